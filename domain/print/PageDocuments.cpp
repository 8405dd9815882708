/*
 * Builds the text around page pictures for two outputs: the parts of a Word package and a single
 * HTML page. DocxPageParts walks the pages once, adding a relation and a picture paragraph for
 * each, then closes the body with the last page's section and appends the PNG bytes. Word reaches
 * a picture through its relation id, that relation's target and the part's name, so these have to
 * agree. Nothing is written to disk here: zipping the parts and storing the pictures the HTML page
 * points to is left to the caller.
 */
#include "domain/print/PageDocuments.h"

#include <QUrl>

#include <cmath>

namespace qov {

namespace {

// An XML declaration has to be the very first bytes of a part, so this goes in front of the root
// element. It is wrapped in QByteArray where it is used, because two plain character arrays cannot
// be joined with +.
constexpr char kXmlHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Word measures the paper in twentieths of a point and pictures in EMU
// (914400 to the inch, 635 to a twentieth of a point).
constexpr qint64 kEmuPerTwip = 635;

// Pixels over ADpi are inches, and 1440 twentieths of a point make an inch: 794 pixels at 96 dpi
// give 11910. ADpi must be above zero.
qint64 Twips(int APixels, int ADpi)
{
    return std::llround(double(APixels) * 1440.0 / ADpi);
}

QByteArray Number(qint64 AValue)
{
    return QByteArray::number(AValue);
}

// The section of a page: its paper size and orientation, no margins.
QByteArray SectionXml(const TPagePicture& APage)
{
    const qint64 width = Twips(APage.Pixels.width(), APage.Dpi);
    const qint64 height = Twips(APage.Pixels.height(), APage.Dpi);
    QByteArray xml = "<w:sectPr><w:pgSz w:w=\"" + Number(width) + "\" w:h=\"" + Number(height) + '"';
    // The orientation follows from the size itself, and the width and height are already those of
    // the turned paper, so they are not swapped. A square page gets no attribute, which Word reads
    // as portrait.
    if (width > height)
        xml += " w:orient=\"landscape\"";
    xml += "/><w:pgMar w:top=\"0\" w:right=\"0\" w:bottom=\"0\" w:left=\"0\" w:header=\"0\" w:footer=\"0\" "
           "w:gutter=\"0\"/></w:sectPr>";
    return xml;
}

// A paragraph holding page AIndex's picture over the whole page; every page
// but the last ends its own section, so that each keeps its paper.
QByteArray PictureParagraphXml(int AIndex, const TPagePicture& APage, bool ALast)
{
    // Rounded to twentieths of a point first and only then turned into EMU, so that the picture is
    // exactly as large as the paper size in SectionXml: 11910 becomes 7562850. Rounding straight
    // to EMU could make it slightly larger than its page.
    const QByteArray cx = Number(Twips(APage.Pixels.width(), APage.Dpi) * kEmuPerTwip);
    const QByteArray cy = Number(Twips(APage.Pixels.height(), APage.Dpi) * kEmuPerTwip);
    // Drawing ids count from 1. The same number completes the "rIdPage" reference below, which
    // must match the relation id written in DocxPageParts.
    const QByteArray id = Number(AIndex + 1);
    const QByteArray name = PagePictureName(AIndex).toUtf8();
    QByteArray xml = "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>";
    // A section inside a paragraph's properties ends with that paragraph, and the next page starts
    // a new one. The last page is left out because its section belongs at the end of the body; a
    // second one here would add a further section after it.
    if (!ALast)
        xml += SectionXml(APage);
    xml += "</w:pPr><w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"" + cx
           + "\" cy=\"" + cy + "\"/><wp:docPr id=\"" + id + "\" name=\"Page " + id
           + "\"/><a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
             "<pic:pic><pic:nvPicPr><pic:cNvPr id=\""
           + id + "\" name=\"" + name + "\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdPage" + id
           + "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
             "<a:ext cx=\""
           + cx + "\" cy=\"" + cy
           + "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData>"
             "</a:graphic></wp:inline></w:drawing></w:r></w:p>";
    return xml;
}

}  // namespace

QString PagePictureName(int AIndex)
{
    return QStringLiteral("page%1.png").arg(AIndex + 1);
}

QList<std::pair<QString, QByteArray>> DocxPageParts(const std::vector<TPagePicture>& APages)
{
    QList<std::pair<QString, QByteArray>> parts;
    parts.append(
        {QStringLiteral("[Content_Types].xml"),
         QByteArray(kXmlHead)
             + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
               "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
               "<Default Extension=\"png\" ContentType=\"image/png\"/>"
               "<Override PartName=\"/word/document.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
               "</Types>"});
    parts.append({QStringLiteral("_rels/.rels"),
                  QByteArray(kXmlHead)
                      + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" "
                        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                        "Target=\"word/document.xml\"/></Relationships>"});
    // Relations and body grow in the same loop, so picture i gets the same id in both. Targets are
    // relative to the folder of document.xml: "media/page1.png" means the part
    // "word/media/page1.png".
    QByteArray relations =
        QByteArray(kXmlHead) + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    QByteArray body;
    const int count = int(APages.size());
    for (int i = 0; i < count; ++i) {
        relations += "<Relationship Id=\"rIdPage" + Number(i + 1)
                     + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                       "Target=\"media/"
                     + PagePictureName(i).toUtf8() + "\"/>";
        body += PictureParagraphXml(i, APages[std::size_t(i)], i == count - 1);
    }
    relations += "</Relationships>";
    // The closing section stands directly in the body and sets the paper of the last page. The
    // check also keeps back() off an empty vector; without pages the document has an empty body
    // and no picture parts.
    if (count > 0)
        body += SectionXml(APages.back());
    parts.append({QStringLiteral("word/document.xml"),
                  QByteArray(kXmlHead)
                      + "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                        "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
                        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                        "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>"
                      + body + "</w:body></w:document>"});
    parts.append({QStringLiteral("word/_rels/document.xml.rels"), relations});
    // These names must repeat the relation targets above with "word/" in front, or Word cannot
    // find the pictures.
    for (int i = 0; i < count; ++i)
        parts.append({QStringLiteral("word/media/") + PagePictureName(i), APages[std::size_t(i)].Png});
    return parts;
}

QByteArray HtmlPagesText(const QString& ATitle, const QStringList& APictureNames,
                         const std::vector<TPagePicture>& APages)
{
    // The title is escaped so that a < or & in it stays text. On paper the grey background and the
    // gaps go, and a page break follows each picture.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                  "<style>\nbody { margin: 0; background: #808080; }\n"
                                  "img { display: block; margin: 8px auto; background: #ffffff; }\n"
                                  "@media print { body { background: none; } img { margin: 0; break-after: page; } }\n"
                                  "</style>\n</head>\n<body>\n")
                       .arg(ATitle.toHtmlEscaped());
    // Names and pages are paired by index and the shorter list ends the loop, so a surplus name or
    // page is left out.
    for (int i = 0; i < APictureNames.size() && std::size_t(i) < APages.size(); ++i) {
        // Only the size and resolution are read here, not the PNG bytes: 2480 pixels at 300 dpi
        // are shown 794 wide, however fine the picture itself is.
        const TPagePicture& page = APages[std::size_t(i)];
        // At the paper's size: 96 picture elements of the browser to the inch.
        html += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"Page %4\">\n")
                    .arg(QString::fromUtf8(QUrl::toPercentEncoding(APictureNames[i], "/")).toHtmlEscaped())
                    .arg(std::lround(page.Pixels.width() * 96.0 / page.Dpi))
                    .arg(std::lround(page.Pixels.height() * 96.0 / page.Dpi))
                    .arg(i + 1);
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

}  // namespace qov
