#pragma once

#include <QString>

class QImage;
class QWidget;

namespace qov {

// Pictures of windows saved as JPEG files.

// The window's picture as it is on screen, the size of the window. False,
// with ABitmap untouched, for a window that cannot be drawn.
bool CaptureWindowBitmap(QWidget& AWindow, QImage& ABitmap);

// Saves the window's picture as a JPEG file (quality 95) after letting
// pending paints run. Without AFilename the picture save question asks for
// it, starting in the folder of the value Lastpicdir (folder Settings) and
// proposing the window's name + the date as "yyyymmdd" + ".jpg". Gives the
// file written; empty when the question was cancelled or the file could not
// be written.
QString SaveFormAsJpeg(QWidget& AForm, const QString& AFilename);

// Saves the window's picture as the Facebook picture file, which the main
// window posts. False, with the operator told, when it could not be written.
bool SaveFacebookPicture(QWidget& AForm);

}  // namespace qov
