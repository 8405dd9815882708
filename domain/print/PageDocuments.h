#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace qov {

// Documents that show a printout as one picture a page: a Word document
// (docx) and an HTML page. The pictures are drawn elsewhere; these routines
// only write the texts around them.

struct TPagePicture {
    // The page as a PNG picture.
    QByteArray Png;
    // Its size in pixels at Dpi, which gives the paper's size.
    QSize Pixels;
    int Dpi = 96;
};

// The name of page AIndex's picture (from 0): "page1.png", ...
QString PagePictureName(int AIndex);

// The parts of a docx file, in the order they go into the archive: the
// content types, the package and document relations, the document with one
// page per picture (each page of its picture's paper size and orientation,
// without margins, the picture filling it) and the pictures as
// "word/media/pageN.png".
QList<std::pair<QString, QByteArray>> DocxPageParts(const std::vector<TPagePicture>& APages);

// An HTML page titled ATitle that shows the pictures APictureNames (paths
// relative to the page, percent-encoded in the page) one below the other at
// the paper's size, each page on a sheet of its own when printed.
QByteArray HtmlPagesText(const QString& ATitle, const QStringList& APictureNames,
                         const std::vector<TPagePicture>& APages);

}  // namespace qov
