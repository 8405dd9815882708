#pragma once

#include "domain/knockout/DrawHtml.h"
#include "domain/knockout/DrawXml.h"
#include "domain/util/QovResult.h"

#include <QDateTime>
#include <QString>

namespace qov {

class DbConnection;
class DrawSheet;
class TQovTournaments;

// The files that take a knockout draw out of the program: the draw XML file
// and the HTML pages made from it. Every file is written whole or not at all.

// The draw of the sheet as the files hold it: the tournament's identity and
// every box as the sheet shows it, written at AUpdated.
TXMLDrawType DrawDocumentOf(const DrawSheet& ASheet, const TQovTournaments& ATournament, const QDateTime& AUpdated);

// The export folder's file of the sheet: the cleaned title, the sheet's key
// (IdPlayertype) and AExtension (".xml").
QString DefaultDrawFileName(const DrawSheet& ASheet, const QString& AExtension);

// Writes the draw XML file of the sheet's tournament; nothing for a sheet
// without a tournament.
Result<void> WriteDrawXml(DbConnection& AConnection, const DrawSheet& ASheet, const QString& AFilename);
// The draw of a draw XML file, or why it is refused (the file named).
Result<TXMLDrawType> LoadDrawXml(const QString& AFilename);
// After a stored change of a box: the default file of the sheet is written
// again when "Autosave draw to XML file" is on. True when it was written.
Result<bool> AutosaveDrawXml(DbConnection& AConnection, const DrawSheet& ASheet);

// The list-view fragment of a draw XML file into AHtmlFilename (the XML
// name with ".html" when empty).
Result<void> DrawXmlToListHtml(const QString& AXmlFilename, const QString& AHtmlFilename);
// The list-view fragment of the sheet's draw, written by way of a draw XML
// file beside it that is deleted afterwards.
Result<void> SaveDrawHtmlList(DbConnection& AConnection, const DrawSheet& ASheet, const QString& AHtmlFilename);
// The script bracket page of the sheet's draw.
Result<void> SaveDrawHtmlBracket(DbConnection& AConnection, const DrawSheet& ASheet, const QString& AFilename);
// The bracket page with refresh of the sheet's draw, with the HTML output
// settings.
Result<void> SaveDrawHtmlPage(DbConnection& AConnection, const DrawSheet& ASheet, const QString& AFilename);

// Writes the bytes to the file, replacing it only when all were written.
Result<void> WriteWholeFile(const QString& AFilename, const QByteArray& ABytes);

}  // namespace qov
