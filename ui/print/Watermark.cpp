/*
 * Supplies the logo for printing: the picture is read from the program's resources and made
 * see-through on first use, and later calls share that image.
 */
#include "ui/print/Watermark.h"

#include "ui/shell/ProgramResources.h"

namespace qov {

const QImage& WatermarkPicture()
{
    static const QImage picture = [] {
        LoadProgramResources();
        return QImage(QStringLiteral(":/WATERMARK"));
    }();
    return picture;
}

QImage WhiteSeeThrough(const QImage& APicture)
{
    // With 32 bits a pixel and an alpha channel, each line can be walked as QRgb, and writing 0
    // makes a pixel fully transparent.
    QImage picture = APicture.convertToFormat(QImage::Format_ARGB32);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (white & 0xFFFFFF))
                line[x] = 0;
    }
    return picture;
}

const QImage& SeeThroughWatermark()
{
    static const QImage logo = WhiteSeeThrough(WatermarkPicture());
    return logo;
}

}  // namespace qov
