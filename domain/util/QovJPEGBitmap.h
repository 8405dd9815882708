#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace qov {

// Pictures kept as resources of the program (the logo "qovlogojpg").

class TQovJPEGBitmap {
public:
    // The JPEG picture of the program's resource of that name (any letter
    // case); std::nullopt when there is no such resource or it is no picture.
    static std::optional<QImage> GetResourceAsJpeg(const QString& resname);

    // Loads that picture, gives bmp its width and height and draws the picture
    // at its top left corner. False, with bmp unchanged, when the resource is
    // missing.
    static bool GetJPEGresourceAsBitmapEx(const QString& resname, QImage& bmp);
};

}  // namespace qov
