// The tournament window's commands that take a draw out of the program as
// files (XML, HTML), and the reading of the text files of draws and results.

#include "ui/knockout/DrawFileCommands.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "engine/knockout/DrawFiles.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/publishing/QovFTP.h"
#include "platform/FileRead.h"
#include "platform/TextEncoding.h"
#include "storage/db/ProgramFolders.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawSheetsPage.h"
#include "ui/publishing/FtpUploads.h"
#include "ui/widgets/QovDialog.h"

#include <QFile>
#include <QFileInfo>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// What a text file may hold at most.
constexpr qint64 kMaxTextImportBytes = 1024 * 1024;

// The text of a file in any of the encodings text files come in, or why it
// cannot be read.
Result<QString> ReadImportText(const QString& AFilename)
{
    QFile file(AFilename);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{u"The file %1 cannot be opened: %2"_s.arg(AFilename, file.errorString())};
    // Reading stops at the limit of 1048576 bytes, so a huge file chosen by mistake is refused
    // instead of being loaded whole.
    const std::optional<QByteArray> bytes = ReadAtMost(file, kMaxTextImportBytes);
    if (!bytes)
        return Failure{u"The file %1 is larger than %2 bytes."_s.arg(AFilename).arg(kMaxTextImportBytes)};
    return DecodeText(*bytes, AnsiEncoding);
}

}  // namespace

Result<TTextDraw> ReadTextDraw(const QString& AFilename, TTextImportKind AKind, const QString& AParseLead)
{
    const Result<QString> text = ReadImportText(AFilename);
    if (!text)
        return Failure{text.error()};
    const Result<TTextDraw> parsed = ParseDrawText(text.value(), AKind);
    // Only parse errors get the lead. A read error is passed on as it is, because its text already
    // names the file.
    if (!parsed)
        return Failure{AParseLead + parsed.error()};
    return parsed;
}

QString ChooseTextFile(const QString& ATitle)
{
    TQovDialog dialog(TQovFiletypes::ftTextfile);
    dialog.SetTitle(ATitle);
    // Reads the same key that is written below once a file is chosen; a cancelled dialog leaves
    // the remembered folder alone.
    dialog.SetInitdir(dialog.Getlastpath(u"TQovTextToDraw"_s));
    if (!dialog.Open())
        return {};
    dialog.Writepath(QFileInfo(dialog.Filename()).absolutePath(), u"TQovTextToDraw"_s);
    return dialog.Filename();
}

// Both are kept as references, so the connection and the sheets page must outlive this object. The
// commands ask the page for its sheet on every call and so follow a change of tournament.
TDrawFileCommands::TDrawFileCommands(DbConnection& AConnection, const TDrawSheetsPage& ASheets)
    : FConnection(AConnection), FSheets(ASheets)
{
}

void TDrawFileCommands::SaveDrawXml()
{
    const DrawSheet& main = FSheets.MainSheet().Sheet();
    // The writer is handed over as a function pointer. SaveMainSheetFile does the checking, asking
    // and error reporting, so a further export needs only a file type, a title, an extension and a
    // writer of the same signature.
    SaveMainSheetFile(TQovFiletypes::ftXML, u"Export \""_s + main.Title() + u"\" to XML"_s, u".xml"_s, WriteDrawXml);
}

void TDrawFileCommands::SaveDrawList()
{
    const DrawSheet& main = FSheets.MainSheet().Sheet();
    SaveMainSheetFile(TQovFiletypes::ftXML, u"Export \""_s + main.Title() + u"\" to HTML in listview format"_s,
                      u"ld.html"_s, SaveDrawHtmlList);
}

void TDrawFileCommands::SaveDrawBracket()
{
    SaveMainSheetFile(TQovFiletypes::ftHTML, u"Export draw to HTML"_s, u".html"_s, SaveDrawHtmlBracket);
}

void TDrawFileCommands::SaveMainSheetFile(TQovFiletypes AType, const QString& ATitle, const QString& AExtension,
                                          TSheetFileWriter AWriter)
{
    const DrawSheet& main = FSheets.MainSheet().Sheet();
    // Guards all three exports in one place: an id of 0 or less ends the command before a dialog
    // opens.
    if (main.TournamentId() <= 0)
        return;
    TQovDialog dialog(AType);
    dialog.SetTitle(ATitle);
    dialog.SetFilename(DefaultDrawFileName(main, AExtension));
    if (!dialog.Save())
        return;
    // Only a failure is told; a written file gives no message.
    if (const Result<void> written = AWriter(FConnection, main, dialog.Filename()); !written)
        ShowFailure(written.error());
}

void TDrawFileCommands::SaveDrawHtml(int AMode, bool AOnDrawPage)
{
    // The tournament id is taken from the main sheet even when the finals are the sheet that gets
    // saved.
    if (!AOnDrawPage || FSheets.MainSheet().Sheet().TournamentId() <= 0)
        return;
    const DrawSheet* finals = FSheets.VisibleFinals();
    // The finals are saved only if there is such a sheet and sub page 1 is in front. VisibleFinals
    // may give null, so that is tested before the dereference.
    const DrawSheet& sheet = finals && FSheets.SubPage() == 1 ? *finals : FSheets.MainSheet().Sheet();
    TQovDialog dialog(TQovFiletypes::ftHTML);
    dialog.SetTitle(u"Save draw to HTML"_s);
    QString name = sheet.Title();
    // Works on a copy, so the sheet keeps its title: "Open A" becomes "OpenA" in the file name
    // only.
    name.remove(u' ');
    dialog.SetFilename(TQovUtil::RemoveFromText(name, u"&,/,!,:,'"_s) + sheet.IdPlayertype() + u".html"_s);
    if (!dialog.Save())
        return;
    if (const Result<void> written = SaveDrawHtmlPage(FConnection, sheet, dialog.Filename()); !written) {
        ShowFailure(written.error());
        // Modes 1 and 2 must not go on from here, or they would open or upload a file that was not
        // written.
        return;
    }
    // Mode 0 matches neither branch and ends with the saved file.
    if (AMode == 1) {
        ShellExecute(dialog.Filename(), TQovShellOperation::soOpen);
    } else if (AMode == 2) {
        TQovFTP ftp;
        // This object serves only to check that host, user and password are filled in; the upload
        // itself is given just the file name. When the check fails, the saved file stays on disk.
        ftp.FillFTPsettings();
        if (ftp.Host.isEmpty() || ftp.UserName.isEmpty() || ftp.Password.isEmpty())
            ShowError(u"Upload aborted. FTP settings not configured properly!"_s);
        else
            UploadFileFtpAndTell(dialog.Filename());
    }
}

void TDrawFileCommands::UploadAnyFile()
{
    // Takes any file and needs no open tournament, so no id is tested as in the other commands.
    TQovDialog dialog(TQovFiletypes::ftUpload);
    dialog.SetTitle(u"Upload file to FTP server"_s);
    if (dialog.Open())
        UploadFileFtpAndTell(dialog.Filename());
}

}  // namespace qov
