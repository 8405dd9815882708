#include "domain/util/QovJPEGBitmap.h"

#include <QFile>
#include <QPainter>

namespace qov {

std::optional<QImage> TQovJPEGBitmap::GetResourceAsJpeg(const QString& resname)
{
    QFile resource(QStringLiteral(":/") + resname.toLower());
    if (resname.isEmpty() || !resource.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImage picture;
    if (!picture.loadFromData(resource.readAll(), "JPEG"))
        return std::nullopt;
    return picture;
}

bool TQovJPEGBitmap::GetJPEGresourceAsBitmapEx(const QString& resname, QImage& bmp)
{
    const std::optional<QImage> picture = GetResourceAsJpeg(resname);
    if (!picture)
        return false;
    const QImage::Format format = bmp.isNull() ? QImage::Format_RGB32 : bmp.format();
    // An opaque picture in the wanted format is already what the white
    // ground with the picture over it would give.
    if (picture->format() == format && !picture->hasAlphaChannel()) {
        bmp = *picture;
        return true;
    }
    QImage sized(picture->size(), format);
    sized.fill(Qt::white);
    QPainter painter(&sized);
    painter.drawImage(0, 0, *picture);
    painter.end();
    bmp = sized;
    return true;
}

}  // namespace qov
