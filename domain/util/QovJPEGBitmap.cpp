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
    QImage sized(picture->size(), bmp.isNull() ? QImage::Format_RGB32 : bmp.format());
    sized.fill(Qt::white);
    QPainter painter(&sized);
    painter.drawImage(0, 0, *picture);
    painter.end();
    bmp = sized;
    return true;
}

}  // namespace qov
