// The tournament window's commands that take a draw out of the program as
// files (XML, HTML) and bring a draw or its results in from text files.

#include "ui/knockout/DrawWindow.h"

#include "domain/print/PrintTexts.h"
#include "domain/util/MessageBoxes.h"
#include "engine/knockout/DrawFiles.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/TextDrawImport.h"
#include "engine/knockout/TournamentSheets.h"
#include "engine/publishing/QovFTP.h"
#include "platform/Dialogs.h"
#include "platform/TextEncoding.h"
#include "storage/db/ProgramFolders.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawSheetsPage.h"
#include "ui/knockout/NewTournamentDialog.h"
#include "ui/publishing/FtpUploads.h"
#include "ui/widgets/QovDialog.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// What a text file may hold at most.
constexpr qint64 kMaxTextImportBytes = 1024 * 1024;

// The text of a file in any of the encodings text files come in, or why it
// cannot be read.
Result<QString> ReadImportText(const QString& AFilename)
{
    // The reading step of both text imports: the file is taken in as raw bytes, measured against
    // the limit, and only then decoded. Failures come back as text for the caller to show; no
    // message box appears here.
    QFile file(AFilename);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{u"The file %1 cannot be opened: %2"_s.arg(AFilename, file.errorString())};
    // One byte more than the limit is asked for, so the size check can tell a full file from one
    // that goes on. A file of exactly 1048576 bytes passes; a larger one yields 1048577 bytes and
    // is refused, without the rest being loaded.
    const QByteArray bytes = file.read(kMaxTextImportBytes + 1);
    if (bytes.size() > kMaxTextImportBytes)
        return Failure{u"The file %1 is larger than %2 bytes."_s.arg(AFilename).arg(kMaxTextImportBytes)};
    return DecodeText(bytes, AnsiEncoding);
}

// The pairings of a chosen text file; a file that cannot be read or parsed
// is a failure, its parse error led by AParseLead.
Result<TTextDraw> ReadTextDraw(const QString& AFilename, TTextImportKind AKind, const QString& AParseLead)
{
    const Result<QString> text = ReadImportText(AFilename);
    // The failure text already names the file, so it goes out without AParseLead in front.
    if (!text)
        return Failure{text.error()};
    const Result<TTextDraw> parsed = ParseDrawText(text.value(), AKind);
    if (!parsed)
        return Failure{AParseLead + parsed.error()};
    return parsed;
}

// The file chosen in an open dialog of a text file; empty when cancelled.
QString ChooseTextFile(const QString& ATitle)
{
    TQovDialog dialog(TQovFiletypes::ftTextfile);
    dialog.SetTitle(ATitle);
    // The import of a draw and the import of results share this settings value, so the folder used
    // for one is where the other starts.
    dialog.SetInitdir(dialog.Getlastpath(u"TQovTextToDraw"_s));
    if (!dialog.Open())
        return {};
    // Written after the dialog is accepted, so a cancelled choice leaves the remembered folder as
    // it was.
    dialog.Writepath(QFileInfo(dialog.Filename()).absolutePath(), u"TQovTextToDraw"_s);
    return dialog.Filename();
}

}  // namespace

// Builds the drop-down menu of the publish button. The tool bar must be built first, because the
// end of this method looks up cmdPub and its button in tBarFiles. Each item is entered in
// FCommands under its object name, which lets SetCommandEnabled switch it later.
void TfrmDraw::BuildFileCommands()
{
    auto* menu = new QMenu(this);
    // AHandler is a template parameter, so the same helper takes a lambda, where a mode has to be
    // passed, or a plain member function.
    auto add = [this, menu](const char* AName, const QString& ACaption, auto AHandler) {
        QAction* item = menu->addAction(ACaption);
        item->setObjectName(QLatin1StringView(AName));
        // Items start disabled because no draw is open yet. EnableFileCommands switches the ones
        // that need a draw.
        item->setEnabled(false);
        FCommands.insert(QLatin1StringView(AName), item);
        connect(item, &QAction::triggered, this, AHandler);
    };
    // The number is the AMode of SaveDrawHtmlCommand: 0 saves, 1 saves and opens the file, 2 saves
    // and uploads it.
    add("mnuSaveHtml", u"Save draw to html file"_s, [this] { SaveDrawHtmlCommand(0); });
    add("mnuPreHtml", u"Save draw to HTML file and preview"_s, [this] { SaveDrawHtmlCommand(1); });
    add("mnuUp", u"FTP - Save and upload draw in html format"_s, [this] { SaveDrawHtmlCommand(2); });
    menu->addSeparator();
    add("mnuSaveXML", u"Save draw to XML file"_s, &TfrmDraw::SaveDrawXmlCommand);
    add("mnuSavLwDraw", u"Save draw in listview format to HTML"_s, &TfrmDraw::SaveDrawListCommand);
    add("mnuSaveBracket", u"Export draw to HTML"_s, &TfrmDraw::SaveDrawBracketCommand);
    add("mnuImpResults", u"Import results from textfile"_s, &TfrmDraw::ImportTextResultsCommand);
    menu->addSeparator();
    add("mnuUpAny", u"Upload any file to FTP server"_s, &TfrmDraw::UploadAnyFileCommand);
    // Uploading a file picked from disk needs no open draw, so this item is enabled from the start
    // and EnableFileCommands leaves it out.
    Command(u"mnuUpAny"_s)->setEnabled(true);
    QAction* publish = Command(u"cmdPub"_s);
    publish->setMenu(menu);
    // With InstantPopup a press opens the menu at once and does not trigger cmdPub itself. The
    // cast gives nullptr if the bar shows the action with some other widget.
    if (auto* tool = qobject_cast<QToolButton*>(tBarFiles->widgetForAction(publish)))
        tool->setPopupMode(QToolButton::InstantPopup);
}

// The names must match those given in BuildFileCommands. A new menu item that needs an open draw
// has to be added here too, or it stays disabled as it was created.
void TfrmDraw::EnableFileCommands(bool AEnabled)
{
    for (const char* name :
         {"mnuSaveHtml", "mnuPreHtml", "mnuUp", "mnuSaveXML", "mnuSavLwDraw", "mnuSaveBracket", "mnuImpResults"})
        SetCommandEnabled(name, AEnabled);
}

// An import creates its own tournament, so the action is enabled whether or not a draw is open.
void TfrmDraw::HookTextDrawImport(QAction& AImport)
{
    AImport.setEnabled(true);
    connect(&AImport, &QAction::triggered, this, &TfrmDraw::ImportTextDrawCommand);
}

void TfrmDraw::AutosaveXml()
{
    // The condition tests the Result for failure, not the bool it carries; that value is dropped.
    // A failure is shown but does not stop the caller.
    if (const Result<bool> saved = AutosaveDrawXml(FConnection, MainSheet().Sheet()); !saved)
        ShowError(saved.error());
}

void TfrmDraw::SaveDrawXmlCommand()
{
    const DrawSheet& main = MainSheet().Sheet();
    // No check for an open tournament is needed here, since SaveMainSheetFile makes it before its
    // dialog appears.
    SaveMainSheetFile(TQovFiletypes::ftXML, u"Export \""_s + main.Title() + u"\" to XML"_s, u".xml"_s, WriteDrawXml);
}

void TfrmDraw::SaveDrawListCommand()
{
    const DrawSheet& main = MainSheet().Sheet();
    SaveMainSheetFile(TQovFiletypes::ftXML, u"Export \""_s + main.Title() + u"\" to HTML in listview format"_s,
                      u"ld.html"_s, SaveDrawHtmlList);
}

void TfrmDraw::SaveDrawBracketCommand()
{
    SaveMainSheetFile(TQovFiletypes::ftHTML, u"Export draw to HTML"_s, u".html"_s, SaveDrawHtmlBracket);
}

// The common path of the three exports above: check, dialog, then AWriter with the connection, the
// sheet and the chosen name. It takes the main sheet even while the finals are shown. Success is
// silent; a writer's failure is shown.
void TfrmDraw::SaveMainSheetFile(TQovFiletypes AType, const QString& ATitle, const QString& AExtension,
                                 TSheetFileWriter AWriter)
{
    const DrawSheet& main = MainSheet().Sheet();
    if (main.TournamentId() <= 0)
        return;
    TQovDialog dialog(AType);
    dialog.SetTitle(ATitle);
    dialog.SetFilename(DefaultDrawFileName(main, AExtension));
    if (!dialog.Save())
        return;
    if (const Result<void> written = AWriter(FConnection, main, dialog.Filename()); !written)
        ShowError(written.error());
}

// Saves the sheet the user is looking at, unlike the exports above. AMode decides what follows a
// successful save; off the "Draw" page or without an open tournament nothing happens.
void TfrmDraw::SaveDrawHtmlCommand(int AMode)
{
    if (CurrentPage() != TDrawPage::Draw || OpenTournamentId() <= 0)
        return;
    const DrawSheet* finals = tbDraw->VisibleFinals();
    // Sub-page 1 is the finals. Both conditions are needed: without visible finals the main sheet
    // is taken, whatever the sub-page.
    const DrawSheet& sheet = finals && tbDraw->SubPage() == 1 ? *finals : MainSheet().Sheet();
    TQovDialog dialog(TQovFiletypes::ftHTML);
    dialog.SetTitle(u"Save draw to HTML"_s);
    // A title "Summer Cup" becomes "SummerCup" before the player type and the extension are added
    // to the suggested name.
    QString name = sheet.Title();
    name.remove(u' ');
    dialog.SetFilename(TQovUtil::RemoveFromText(name, u"&,/,!,:,'"_s) + sheet.IdPlayertype() + u".html"_s);
    if (!dialog.Save())
        return;
    if (const Result<void> written = SaveDrawHtmlPage(FConnection, sheet, dialog.Filename()); !written) {
        ShowError(written.error());
        return;
    }
    if (AMode == 1) {
        ShellExecute(dialog.Filename(), TQovShellOperation::soOpen);
    } else if (AMode == 2) {
        // The settings are looked at after the file is written, so an aborted upload still leaves
        // the saved file on disk.
        TQovFTP ftp;
        ftp.FillFTPsettings();
        if (ftp.Host.isEmpty() || ftp.UserName.isEmpty() || ftp.Password.isEmpty())
            ShowError(u"Upload aborted. FTP settings not configured properly!"_s);
        else
            UploadFileFtpAndTell(dialog.Filename());
    }
}

void TfrmDraw::UploadAnyFileCommand()
{
    TQovDialog dialog(TQovFiletypes::ftUpload);
    dialog.SetTitle(u"Upload file to FTP server"_s);
    if (dialog.Open())
        UploadFileFtpAndTell(dialog.Filename());
}

void TfrmDraw::ImportTextDrawCommand()
{
    const QString file = ChooseTextFile(u"Import textfile to draw"_s);
    if (file.isEmpty())
        return;
    const Result<TTextDraw> parsed =
        ReadTextDraw(file, TTextImportKind::Draw, u"No valid file tournament file found!\r\n"_s);
    if (!parsed) {
        ShowError(parsed.error());
        return;
    }
    if (!parsed.value().Notes.isEmpty())
        ShowInfo(u"Read from the file:\r\n"_s + parsed.value().Notes.join(u"\r\n"_s));
    const int places = TextDrawPlaces(parsed.value());
    // The smallest size that holds the pairings, counting in doublings of 8: 20 places pass over 8
    // and 16 and stop at 32, index 2. Up to 8 places give index 0.
    int sizeIndex = 0;
    while ((8 << sizeIndex) < places)
        ++sizeIndex;
    TfrmNewTournament form(this);
    form.SetDrawSize(sizeIndex);
    form.ConfigPanels(sizeIndex);
    form.SetMaxPlayers();
    form.LockSinglesWithoutByes();
    form.SetName(QFileInfo(file).completeBaseName());
    if (parsed.value().BestOf > 0)
        form.SetAllRoundsBestOf(2 * parsed.value().BestOf - 1);
    if (Dialogs().runDialog(form) != QDialog::Accepted)
        return;
    TNewTournament settings = form.Settings();
    // Size and seeds are set again after the dialog, so the values worked out from the file win
    // over the form's.
    settings.Drawtype = sizeIndex;
    settings.Seeds = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ResetSheets();
    const Result<int> imported = ImportTextDraw(FConnection, parsed.value(), settings, MainSheet().Sheet());
    QApplication::restoreOverrideCursor();
    if (!imported) {
        ResetSheets();
        ShowError(imported.error());
        return;
    }
    OpenTournament(imported.value());
    RefillTournamentList();
    SelectTournament(imported.value());
}

void TfrmDraw::ImportTextResultsCommand()
{
    DrawSheet& main = MainSheet().Sheet();
    if (main.TournamentId() <= 0)
        return;
    const QString file = ChooseTextFile(u"Import results to draw"_s);
    if (file.isEmpty())
        return;
    const Result<TTextDraw> parsed = ReadTextDraw(file, TTextImportKind::Results, QString());
    if (!parsed) {
        ShowError(parsed.error());
        return;
    }
    // The results go straight into the open main sheet. On failure the tournament is therefore
    // read again, so that the sheet shows what is stored.
    const Result<TTextResultsOutcome> outcome = ImportTextResults(FConnection, parsed.value(), main);
    if (!outcome) {
        ReloadTournament();
        ShowError(outcome.error());
        return;
    }
    AutosaveXml();
    // The report has the count first, then the parser's notes, then the results that were skipped;
    // empty parts add no line.
    QString report = u"%1 results imported."_s.arg(outcome.value().Applied);
    if (!parsed.value().Notes.isEmpty())
        report += u"\r\n"_s + parsed.value().Notes.join(u"\r\n"_s);
    if (!outcome.value().Skipped.isEmpty())
        report += u"\r\n"_s + outcome.value().Skipped.join(u"\r\n"_s);
    ShowInfo(report);
}

}  // namespace qov
