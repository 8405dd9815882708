#pragma once

#include <QString>

namespace qov {

// Sets the author of a finished PDF file (the PDF writer names only the
// title and the creator): the file's information dictionary is written
// again with /Author as an incremental update at its end, which every PDF
// reader takes in place of the first. False, with the reason in AError, when
// the file cannot be read or written or is not a PDF file with a
// cross-reference table and an information dictionary.
bool AddPdfDocumentAuthor(const QString& AFileName, const QString& AAuthor, QString* AError = nullptr);

}  // namespace qov
