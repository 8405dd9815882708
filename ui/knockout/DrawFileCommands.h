#pragma once

#include "domain/knockout/TextToDraw.h"
#include "domain/util/QovResult.h"

#include <QString>

namespace qov {

class DbConnection;
class DrawSheet;
class TDrawSheetsPage;
enum class TQovFiletypes;

// The file chosen in an open dialog of a text file of a draw or its results
// (in the folder of the last one); empty when cancelled.
QString ChooseTextFile(const QString& ATitle);
// The pairings of a chosen text file; a file that cannot be read or parsed
// is a failure, its parse error led by AParseLead.
Result<TTextDraw> ReadTextDraw(const QString& AFilename, TTextImportKind AKind, const QString& AParseLead);

// The tournament window's commands that take the draw of its sheets out of
// the program as files: XML, HTML pages (saved, previewed or uploaded), and
// any file uploaded to the FTP server.
class TDrawFileCommands {
public:
    TDrawFileCommands(DbConnection& AConnection, const TDrawSheetsPage& ASheets);

    // "Save draw to XML file".
    void SaveDrawXml();
    // "Save draw in listview format to HTML".
    void SaveDrawList();
    // "Export draw to HTML".
    void SaveDrawBracket();
    // The draw page's shown sheet as an HTML page (only while the "Draw" page
    // is shown: AOnDrawPage): 0 saved, 1 saved and opened, 2 saved and
    // uploaded by FTP.
    void SaveDrawHtml(int AMode, bool AOnDrawPage);
    // "Upload any file to FTP server": a file chosen by the operator sent
    // with the stored FTP settings.
    void UploadAnyFile();

private:
    // Asks for the file (default: the export folder's file of the main
    // sheet) and writes the main sheet's draw into it.
    using TSheetFileWriter = Result<void> (*)(DbConnection&, const DrawSheet&, const QString&);
    void SaveMainSheetFile(TQovFiletypes AType, const QString& ATitle, const QString& AExtension,
                           TSheetFileWriter AWriter);

    DbConnection& FConnection;
    const TDrawSheetsPage& FSheets;
};

}  // namespace qov
