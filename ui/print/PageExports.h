#pragma once

#include "domain/print/PageDocuments.h"
#include "domain/util/QovResult.h"

#include <QString>

#include <functional>
#include <vector>

namespace qov {

class TNicePreview;

// The exports of a preview's pages besides the PDF file: a Word document and
// an HTML page with a picture of each page, and the pages as a PDF file
// mailed to an address. A file is written whole or not at all: a failure
// gives its reason and leaves an earlier file of the name as it was.

// The pages drawn as PNG pictures, at the preview's resolution or 150 dots
// to the inch when that is coarser.
std::vector<TPagePicture> PagePictures(const TNicePreview& APreview);

// A docx file of the preview's pages, one picture a page.
Result<void> SavePagesAsDocx(const TNicePreview& APreview, const QString& AFileName);

// The folder of an HTML file's page pictures: "<name>.files" beside it.
QString HtmlPicturesFolder(const QString& AFileName);

// An HTML file of the preview's pages, their pictures in the folder
// HtmlPicturesFolder (an earlier folder of the name is replaced).
Result<void> SavePagesAsHtml(const TNicePreview& APreview, const QString& AFileName);

// The port of the report mail's server.
inline constexpr int ReportMailPort = 25;

// The report mail of the preview's pages: the pages as a PDF file named
// after the preview's title, attached to a mail to AAddress with the title
// as subject, sent by the program's mail sender to the mail server of the
// settings on APort, the whole exchange within 60 seconds. ADone runs on
// the GUI thread with the outcome; a PDF that could not be written has been
// shown to the operator already and ends with an empty failure.
void SendPagesAsMail(TNicePreview& APreview, const QString& AAddress, int APort,
                     std::function<void(const Result<void>&)> ADone);

}  // namespace qov
