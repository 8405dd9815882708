/*
 * Renders a knockout draw to disk as draw XML or as one of three HTML pages. Each export starts
 * from a snapshot that joins the sheet's boxes in memory with the tournament record read from the
 * database, then hands finished bytes to WriteWholeFile, the one place here that writes them. The
 * list page alone takes a detour: it is converted from an XML file read back through LoadDrawXml,
 * while both bracket pages render the snapshot directly. Errors travel upwards as texts inside
 * Result, so a failed step ends the export.
 */
#include "engine/knockout/DrawFiles.h"

#include "domain/knockout/TournamentRules.h"
#include "domain/print/PrintTexts.h"
#include "domain/util/QovUtil.h"
#include "engine/knockout/DrawSheet.h"
#include "platform/FileRead.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/QovTournaments.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// Name and description come from the stored tournament row, not from the title and description the
// sheet shows; the boxes come from the sheet as it stands.
Result<TXMLDrawType> DocumentOfSheet(DbConnection& AConnection, const DrawSheet& ASheet)
{
    TQovTournaments tournament;
    if (const Result<void> filled = tournament.FillTournament(AConnection, ASheet.TournamentId()); !filled)
        return Failure{filled.error()};
    return DrawDocumentOf(ASheet, tournament, QDateTime::currentDateTime());
}

}  // namespace

// One index runs through the matches of all rounds in turn and is used as the box number, so
// EmptyDrawRounds must list the matches in box order. A draw of 8 places has boxes 0 to 6, the
// last being the final.
TXMLDrawType DrawDocumentOf(const DrawSheet& ASheet, const TQovTournaments& ATournament, const QDateTime& AUpdated)
{
    TXMLDrawType draw;
    draw.Id = ATournament.Id;
    draw.Name = ATournament.Tournamentname;
    draw.Description = ATournament.Desc;
    draw.Updated = TQovUtil::DateTimeToXML(AUpdated);
    draw.Drawtype = ASheet.Places();
    draw.Rounds = EmptyDrawRounds(draw.Drawtype);
    int index = 0;
    for (TXMLRoundType& round : draw.Rounds) {
        for (TXMLMatchType& match : round.Matches) {
            // A match without a box keeps the blank values EmptyDrawRounds gave it.
            if (const TDrawLabel* box = ASheet.GetDrawlabel(index)) {
                match.Player = box->Player1();
                match.LegSetL = box->Legs1();
                match.Opponent = box->Player2();
                match.LegSetR = box->Legs2();
                match.Board = box->Board();
                match.Time = box->Time();
                match.BestOfLegs = box->BestOfLegs();
                match.BestOfSets = box->BestOfSets();
            }
            // Counted outside the test, so that matches and boxes stay paired even after a missing
            // box.
            ++index;
        }
    }
    return draw;
}

// The key keeps files of different tournaments with the same title apart: a cleaned title "Open"
// with tournament 12, player type 0 and match type 1 gives "Open-1201.xml".
QString DefaultDrawFileName(const DrawSheet& ASheet, const QString& AExtension)
{
    return GetExportFolder(false) + u'/' + CleanFileTitle(ASheet.Title()) + ASheet.IdPlayertype() + AExtension;
}

Result<void> WriteWholeFile(const QString& AFilename, const QByteArray& ABytes)
{
    // QSaveFile collects the bytes in a temporary file and puts it in place of the target on
    // commit. Leaving early drops the temporary file, so an older target survives a failure.
    QSaveFile file(AFilename);
    // The tests run from left to right: commit is reached only after a complete write, and a short
    // write counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(ABytes) != ABytes.size() || !file.commit())
        return Failure{u"The file %1 cannot be written: %2"_s.arg(AFilename, file.errorString())};
    return {};
}

Result<void> WriteDrawXml(DbConnection& AConnection, const DrawSheet& ASheet, const QString& AFilename)
{
    // This success leaves no file behind, which the result does not tell; AutosaveDrawXml
    // therefore tests the id itself before it reports true.
    if (ASheet.TournamentId() <= 0)
        return {};
    const Result<TXMLDrawType> draw = DocumentOfSheet(AConnection, ASheet);
    if (!draw)
        return Failure{draw.error()};
    return WriteWholeFile(AFilename, DrawXmlBytes(draw.value()));
}

Result<TXMLDrawType> LoadDrawXml(const QString& AFilename)
{
    QFile file(AFilename);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{u"The file %1 cannot be opened: %2"_s.arg(AFilename, file.errorString())};
    // The limit applies while reading, so an oversized file is refused before any parsing.
    const std::optional<QByteArray> bytes = ReadAtMost(file, MaxDrawXmlBytes);
    if (!bytes)
        return Failure{
            u"The file %1 is no draw XML file: it is larger than %2 bytes"_s.arg(AFilename).arg(MaxDrawXmlBytes)};
    Result<TXMLDrawType> draw = ReadDrawXml(*bytes);
    if (!draw)
        return Failure{u"The file %1 is no draw XML file: %2"_s.arg(AFilename, draw.error())};
    return draw;
}

Result<bool> AutosaveDrawXml(DbConnection& AConnection, const DrawSheet& ASheet)
{
    // False here means there was nothing to do, not that something failed; a failed write comes
    // back as a Failure.
    if (!Setting::AutosavedrawtoXML.Read() || ASheet.TournamentId() <= 0)
        return false;
    if (const Result<void> written = WriteDrawXml(AConnection, ASheet, DefaultDrawFileName(ASheet, u".xml"_s));
        !written)
        return Failure{written.error()};
    return true;
}

Result<void> DrawXmlToListHtml(const QString& AXmlFilename, const QString& AHtmlFilename)
{
    const Result<TXMLDrawType> draw = LoadDrawXml(AXmlFilename);
    if (!draw)
        return Failure{draw.error()};
    QString target = AHtmlFilename;
    // completeBaseName cuts off the last suffix only, so "cup.2.xml" becomes "cup.2.html" in the
    // same folder.
    if (target.isEmpty()) {
        const QFileInfo info(AXmlFilename);
        target = info.path() + u'/' + info.completeBaseName() + u".html"_s;
    }
    return WriteWholeFile(target, DrawListHtml(draw.value()).toLatin1());
}

Result<void> SaveDrawHtmlList(DbConnection& AConnection, const DrawSheet& ASheet, const QString& AHtmlFilename)
{
    const QFileInfo info(AHtmlFilename);
    const QString xmlFile = info.path() + u'/' + info.completeBaseName() + u".xml"_s;
    if (const Result<void> written = WriteDrawXml(AConnection, ASheet, xmlFile); !written)
        return written;
    // The result is held back until the XML file is removed, so that a failed conversion does not
    // leave it behind either.
    const Result<void> converted = DrawXmlToListHtml(xmlFile, AHtmlFilename);
    QFile::remove(xmlFile);
    return converted;
}

Result<void> SaveDrawHtmlBracket(DbConnection& AConnection, const DrawSheet& ASheet, const QString& AFilename)
{
    const Result<TXMLDrawType> draw = DocumentOfSheet(AConnection, ASheet);
    if (!draw)
        return Failure{draw.error()};
    // Copied because the pages are headed by the sheet's title, where the XML file keeps the
    // stored tournament name.
    TXMLDrawType shown = draw.value();
    shown.Name = ASheet.Title();
    return WriteWholeFile(AFilename, DrawBracketScriptPage(shown, ASheet.Matchtype() == 1, TQovUtil::GetHtmlCharset()).toLatin1());
}

Result<void> SaveDrawHtmlPage(DbConnection& AConnection, const DrawSheet& ASheet, const QString& AFilename)
{
    const Result<TXMLDrawType> draw = DocumentOfSheet(AConnection, ASheet);
    if (!draw)
        return Failure{draw.error()};
    TXMLDrawType shown = draw.value();
    shown.Name = ASheet.Title();
    TDrawRefreshPage page;
    page.Charset = TQovUtil::GetHtmlCharset();
    page.Refresh = Setting::Refresh.Read();
    page.Background = Setting::BackCl.Read();
    page.PlayerColour = Setting::PlCl.Read();
    page.PlayerText = Setting::PlFontCl.Read();
    page.ResultColour = Setting::ResCl.Read();
    page.ResultText = Setting::ResFontCl.Read();
    page.Groups = ASheet.Groups();
    page.NoGroup = Setting::NoGroup.Read();
    const int rounds = static_cast<int>(shown.Rounds.size());
    const std::vector<TSheetLabel>& labels = ASheet.RoundLabels();
    for (int round = 1; round <= rounds; ++round) {
        // The page lists rounds from the first to the final, the sheet's labels from the final
        // outwards. With 5 rounds, round 1 takes label 4 and round 5 takes label 0; a round
        // without a label falls back to its own description.
        const auto distance = static_cast<std::size_t>(rounds - round);
        page.RoundLabels << (distance < labels.size() ? labels[distance].Caption : shown.Rounds[static_cast<std::size_t>(round - 1)].Description);
    }
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    page.Updated = locale.toString(now.date(), QLocale::ShortFormat) + u' ' + locale.toString(now.time(), QLocale::LongFormat);
    page.Description = ASheet.Description();
    // join puts line ends between the lines only, so the last one is added by hand.
    return WriteWholeFile(AFilename, DrawRefreshPageLines(shown, page).join(u"\r\n"_s).toLatin1() + "\r\n");
}

}  // namespace qov
