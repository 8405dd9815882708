/*
 * Carries tournaments between the database and the draw sheets: it loads a stored tournament,
 * creates a new one, and saves a sheet's values as a tournament row. A load runs from the
 * tournament row through the settings and round formats to the draw rows, and each step reads what
 * it needs, such as the tournament id, from the sheet the step before has prepared. The finals
 * sheet is filled from the boxes of the main sheet, so it comes last. Failures return as results,
 * except for placements stored from the sheet's callback, whose errors are noted on the sheet and
 * have to be asked for there.
 */
#include "engine/knockout/TournamentSheets.h"

#include "domain/knockout/BoxNumbering.h"
#include "domain/knockout/TournamentRules.h"
#include "domain/util/QovUtil.h"
#include "engine/knockout/DrawSheet.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/DrawEntries.h"
#include "storage/knockout/DrawRows.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/knockout/TourFormats.h"

#include <QHash>

#include <algorithm>

namespace qov {

namespace {

// The finals sheet has this size. It is kept as a number because it is compared with the draw type
// numbers of the tournament row.
constexpr int FinalsDrawtype = static_cast<int>(TDrawType::dr32);

// The rows of one side of a box go into the box; a later row of a box sets
// its board and time again.
void PlaceRow(DrawSheet& ASheet, const TDrawRow& ARow, const QString& AName)
{
    ASheet.InsertNamedEntry(ARow.PlayerId, AName, ARow.Matchnum, ARow.MatchId, ARow.Legswon, ARow.Seed, ARow.Upper,
                            false);
    TDrawLabel* box = ASheet.GetDrawlabel(ARow.Matchnum);
    // A row whose Matchnum has no box on this sheet is passed over without an error.
    if (!box)
        return;
    if (ARow.Upper)
        box->SetSeed1(ARow.Seed);
    else
        box->SetSeed2(ARow.Seed);
    box->SetBoard(ARow.Board);
    box->SetTime(ARow.BTime);
}

// A load that always ends: the sheet leaves its loading state also when the
// rows could not be read.
class LoadingScope {
public:
    explicit LoadingScope(DrawSheet& ASheet) : FSheet(ASheet) { FSheet.SetLoading(true); }
    ~LoadingScope()
    {
        // Asks first, so that a load already ended by Finish is not ended a second time.
        if (FSheet.Loading())
            FSheet.SetLoading(false);
    }
    // A copy would end the loading state when it is destroyed, while the load is still running.
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

    void Finish() { FSheet.FinishLoading(); }

private:
    DrawSheet& FSheet;
};

}  // namespace

// Loads entries of any match type and looks their names up one by one. The sheet must already hold
// the tournament id, match type and name settings, because the name lookup uses them. A failed
// lookup ends the load halfway, with the rows placed so far still on the sheet.
Result<void> LoadDrawRows(DrawSheet& ASheet, DbConnection& AConnection)
{
    LoadingScope loading(ASheet);
    Result<std::vector<TDrawRow>> rows = ReadDrawRows(AConnection, ASheet.TournamentId());
    if (!rows)
        return Failure{rows.error()};
    // An entry stands in a box of every round it reached: it is named once.
    QHash<int, QString> names;
    for (const TDrawRow& row : rows.value()) {
        auto name = names.constFind(row.PlayerId);
        if (name == names.constEnd()) {
            QString found;
            // Other ids have no record to read; they are kept with an empty name, so they too are
            // settled once.
            if (IsRealEntry(row.PlayerId)) {
                const Result<TDrawEntry> entry = LoadDrawEntry(AConnection, ASheet.Matchtype(), row.PlayerId,
                                                               ASheet.Singlesname(), ASheet.Pairsname());
                if (!entry)
                    return Failure{entry.error()};
                found = entry.value().Name;
            }
            // Points the iterator at the new item, so the line that places the row works alike for
            // a cached and a fresh name.
            name = names.insert(row.PlayerId, found);
        }
        PlaceRow(ASheet, row, *name);
    }
    loading.Finish();
    return {};
}

// The loader for singles: the names come along with the draw rows, so no entry is looked up on its
// own, and each side also gets its average from the points and darts of its row.
Result<void> LoadDrawIntoSheet(DrawSheet& ASheet, DbConnection& AConnection)
{
    LoadingScope loading(ASheet);
    Result<std::vector<TDrawRow>> rows =
        ReadDrawRows(AConnection, ASheet.TournamentId(), 0, TDrawRowNames::Singles);
    if (!rows)
        return Failure{rows.error()};
    // Read once here and used for each row, so all averages of one load rest on the same factor.
    const int factor = TQovUtil::AveFactor();
    int count = 0;
    for (const TDrawRow& row : rows.value()) {
        ASheet.InsertSinglesPlayer(SingleNameParts(row), row.PlayerId, row.Matchnum, row.MatchId, row.Legswon, row.Seed, row.Upper,
                                   false);
        if (TDrawLabel* box = ASheet.GetDrawlabel(row.Matchnum)) {
            const float average = TQovUtil::Average(row.Points, row.Darts, factor);
            if (row.Upper) {
                box->SetSeed1(row.Seed);
                box->SetAve1(average);
            } else {
                box->SetSeed2(row.Seed);
                box->SetAve2(average);
            }
            box->SetBoard(row.Board);
            box->SetTime(row.BTime);
        }
        // The count goes up with each row, whether or not its box exists. With 25 rows the queue
        // is served after rows 10 and 20, while the sheet is partly filled and still marked as
        // loading.
        if (++count % 10 == 0)
            ASheet.ServeQueue();
    }
    loading.Finish();
    return {};
}

// Copies the late rounds of the main sheet, box by box, onto the finals sheet. It reads nothing
// from the database, so the main sheet must be loaded first.
void LoadFinalsRows(const DrawSheet& AMain, DrawSheet& AFinals)
{
    const int places = AMain.Places();
    if (places < PlacesOfSize(FinalsDrawtype))
        return;
    AFinals.SetLoading(true);
    for (int index = 0; index <= AMain.GetMaxMatches(); ++index) {
        const int finalsIndex = FinalsIndexOf(places, index);
        const TDrawLabel* source = AMain.GetDrawlabel(index);
        TDrawLabel* target = AFinals.GetDrawlabel(finalsIndex);
        // A draw of 64 has 63 matches and one of 32 only 31, so main boxes without a counterpart
        // are normal and skipped.
        if (!source || !target)
            continue;
        // Empty places are skipped below and would not overwrite anything, so a box whose entries
        // differ is cleared first. Otherwise an entry since removed from the main sheet would stay
        // on the finals sheet.
        if (target->PlayerId1() != source->PlayerId1() || target->PlayerId2() != source->PlayerId2())
            AFinals.Clear(finalsIndex);
        for (const bool upper : {true, false}) {
            const int id = upper ? source->PlayerId1() : source->PlayerId2();
            if (id == EmptyPlace)
                continue;
            AFinals.InsertNamedEntry(id, upper ? source->Player1() : source->Player2(), finalsIndex,
                                     source->MatchId(), upper ? source->Legs1() : source->Legs2(),
                                     upper ? source->Seed1() : source->Seed2(), upper, false);
        }
        // Set for both sides, also where a place is empty and nothing was inserted, so no older
        // seed or average remains.
        target->SetSeed1(source->Seed1());
        target->SetSeed2(source->Seed2());
        target->SetAve1(source->Ave1());
        target->SetAve2(source->Ave2());
        target->SetMatchId(source->MatchId());
        target->SetBoard(source->Board());
        target->SetTime(source->Time());
        target->SetIsWalkover(source->IsWalkover());
    }
    // No return lies between this and the start of the loading state, so the pair needs no scope
    // object.
    AFinals.SetLoading(false);
}

Result<void> LoadTourFormatIntoSheet(DbConnection& AConnection, int ATournamentId, DrawSheet& ASheet, bool AFinals)
{
    // AFinals picks the query here and the matching setter below; the two must stay in step. When
    // the read fails, the sheet keeps the formats it had.
    Result<TTourData> formats =
        AFinals ? LoadFinalsTourFormat(AConnection, ATournamentId) : LoadTourFormat(AConnection, ATournamentId);
    if (!formats)
        return Failure{formats.error()};
    ASheet.SetTourdataValue(formats.value());
    if (AFinals)
        ASheet.SetFinalsTourdata();
    else
        ASheet.SetTourdata();
    return {};
}

void AssignFirstRoundGroups(DrawSheet& ASheet)
{
    const std::vector<int> groups = FirstRoundGroups(ASheet.Places(), ASheet.Groups());
    for (int index = 0; index < static_cast<int>(groups.size()); ++index) {
        // The position in the list is the box index. A group of 0 or less leaves the box as it is,
        // and the sheet must have a box for each index with a group.
        if (groups[static_cast<std::size_t>(index)] > 0)
            ASheet.GetDrawlabel(index)->SetGroup(groups[static_cast<std::size_t>(index)]);
    }
}

void ApplySheetDisplaySettings(DrawSheet& AMain, DrawSheet* AFinals)
{
    // The setting is a plain number that is cast to an enum, so a value outside the list is pulled
    // to the nearest end: -1 becomes 0.
    const auto singles = static_cast<TSinglesnameshow>(
        std::clamp(Setting::SinglesDisplay.Read(), 0, static_cast<int>(TSinglesnameshow::snFirstLastShortteamSuffix)));
    const auto pairs = static_cast<TPairsnameshow>(
        std::clamp(Setting::PairsDisplay.Read(), 0, static_cast<int>(TPairsnameshow::pnFLastFLast)));
    AMain.SetSinglesname(singles);
    AMain.SetPairsname(pairs);
    // This drops any widening done for the match type, so callers that want wider boxes must apply
    // it after this call.
    AMain.SetLabelWidth(Setting::Bwidth.Read());
    if (AFinals) {
        AFinals->SetSinglesname(singles);
        AFinals->SetPairsname(pairs);
        AFinals->SetLabelWidth(AMain.LabelWidth());
    }
}

bool HasFinalsSheet(int ADrawtype)
{
    // Strictly greater: a draw of 32 is already the size of the finals sheet and gets none of its
    // own.
    return ADrawtype > FinalsDrawtype;
}

Result<void> LoadTournamentIntoSheets(DbConnection& AConnection, int ATournamentId, DrawSheet& AMain,
                                      DrawSheet& AFinals)
{
    TQovTournaments tournament;
    if (const Result<void> read = tournament.FillTournament(AConnection, ATournamentId); !read)
        return read;
    // A read that succeeds may still have found no row, so the id decides. The test stands before
    // Clear, which leaves both sheets as they were when the tournament does not exist.
    if (tournament.Id != ATournamentId || ATournamentId <= 0)
        return Failure{QStringLiteral("Tournament not found !")};
    AMain.Clear();
    AMain.SetDrawType(TDDrawhelper::IntToDrawtype(tournament.Drawtype));
    // Comes before the rows, because LoadDrawRows builds the names in the form these settings ask
    // for. The finals sheet gets its copy further down, hence the null.
    ApplySheetDisplaySettings(AMain, nullptr);
    const int settingsWidth = AMain.LabelWidth();
    AMain.SetPlayertype(tournament.Playertype);
    AMain.SetMatchtype(tournament.Matchtype);
    AMain.SetTournamentId(tournament.Id);
    AMain.SetTitle(tournament.Tournamentname);
    AMain.SetDescription(tournament.Desc);
    AMain.SetGroups(tournament.Groups);
    AMain.SetSessions(tournament.Sessions);
    AMain.SetFooter(tournament.Footer);
    AMain.SetHeader(tournament.Header);
    AMain.SetWDFId(tournament.WDFTable);
    AMain.SetSeeds(tournament.Seeds);
    AMain.SetStartfrom(tournament.Startfrom);
    // From here on a failure leaves the main sheet cleared and only partly loaded.
    if (const Result<void> formats = LoadTourFormatIntoSheet(AConnection, tournament.Id, AMain, false); !formats)
        return formats;
    // Singles take the loader that also fills the averages; other match types need a lookup for
    // each entry's name.
    const Result<void> rows = tournament.Matchtype == tmSingles ? LoadDrawIntoSheet(AMain, AConnection)
                                                                : LoadDrawRows(AMain, AConnection);
    if (!rows)
        return rows;
    AMain.SetLabelWidth(BoxWidthForMatchtype(tournament.Matchtype, AMain.LabelWidth()));
    // The width from the settings is the lower limit, whatever the match type and the load made of
    // it.
    if (AMain.LabelWidth() < settingsWidth)
        AMain.SetLabelWidth(settingsWidth);
    AMain.Showbestof();
    // For a draw of 32 or fewer places the finals sheet is not touched and keeps what it showed
    // before.
    if (HasFinalsSheet(tournament.Drawtype)) {
        AFinals.Clear();
        AFinals.SetDrawType(TDrawType::dr32);
        AFinals.SetSinglesname(AMain.Singlesname());
        AFinals.SetPairsname(AMain.Pairsname());
        AFinals.SetLabelWidth(AMain.LabelWidth());
        AFinals.SetPlayertype(tournament.Playertype);
        AFinals.SetMatchtype(tournament.Matchtype);
        AFinals.SetTournamentId(tournament.Id);
        AFinals.SetTitle(FinalsTitle(tournament.Tournamentname));
        AFinals.SetDescription(tournament.Desc);
        AFinals.SetFooter(tournament.Footer);
        AFinals.SetHeader(tournament.Header);
        AFinals.SetWDFId(tournament.WDFTable);
        AFinals.SetStartfrom(tournament.Startfrom);
        AFinals.SetHideboardtime(AMain.Hideboardtime());
        if (const Result<void> formats = LoadTourFormatIntoSheet(AConnection, tournament.Id, AFinals, true); !formats)
            return formats;
        // Needs the finals draw type set above and the main sheet's rows, since it copies from one
        // sheet's boxes to the other's.
        LoadFinalsRows(AMain, AFinals);
        AFinals.Showbestof();
    }
    AMain.SetIsWalkover();
    AssignFirstRoundGroups(AMain);
    return {};
}

TQovTournaments TournamentRowOfSheet(const DrawSheet& ASheet, const QDate& ADate)
{
    TQovTournaments tournament;
    tournament.Id = ASheet.TournamentId();
    tournament.Tournamentname = ASheet.Title();
    tournament.Desc = ASheet.Description();
    tournament.Playertype = ASheet.Playertype();
    tournament.Matchtype = ASheet.Matchtype();
    tournament.Drawtype = static_cast<int>(ASheet.DrawType());
    tournament.Groups = ASheet.Groups();
    tournament.Sessions = ASheet.Sessions();
    tournament.WDFTable = ASheet.WDFId();
    tournament.Header = ASheet.Header();
    tournament.Footer = ASheet.Footer();
    tournament.Seeds = ASheet.Seeds();
    tournament.Startfrom = ASheet.Startfrom();
    // A date that is not valid, such as a default QDate, stands for today.
    tournament.TheDate = ADate.isValid() ? ADate : QDate::currentDate();
    return tournament;
}

Result<int> SaveTournamentFromSheet(DbConnection& AConnection, const DrawSheet& ASheet, const QDate& ADate)
{
    TQovTournaments tournament = TournamentRowOfSheet(ASheet, ADate);
    if (const Result<void> saved = tournament.Save(AConnection, ASheet.TournamentId()); !saved)
        return Failure{saved.error()};
    // The id is read after Save and not taken from the sheet: CreateTournament saves with id 0 and
    // gets the new row's id from here.
    return tournament.Id;
}

Result<int> CreateTournament(DbConnection& AConnection, const TNewTournament& ASettings, DrawSheet& AMain)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    // ImportTextDraw calls this inside a transaction of its own, so this one must also be able to
    // begin while another is open on the connection.
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    AMain.Reset();
    AMain.SetAdoConnection(AConnection);
    AMain.SetDrawType(TDDrawhelper::IntToDrawtype(ASettings.Drawtype));
    // Id 0 makes the save below store a new row.
    AMain.SetTournamentId(0);
    AMain.SetDescription(ASettings.Description);
    AMain.SetTitle(ASettings.Name);
    AMain.SetPlayertype(ASettings.Playertype);
    AMain.SetMatchtype(ASettings.Matchtype);
    AMain.SetStartfrom(ASettings.Startfrom);
    AMain.SetSessions(ASettings.Sessions);
    AMain.SetGroups(ASettings.Groups);
    AMain.SetSeeds(ASettings.Seeds);
    const Result<int> id = SaveTournamentFromSheet(AConnection, AMain, QDate::currentDate());
    if (!id)
        return id;
    // Must be set before the byes are placed: the handler of StoreSheetPlacements stores each
    // placement under the id the sheet holds at that moment.
    AMain.SetTournamentId(id.value());
    if (const Result<void> points =
            SaveWdfMatchPoints(AConnection, id.value(), ASettings.Drawtype, ASettings.RankingPoints);
        !points)
        return Failure{points.error()};
    const TTourData formats = RoundFormatsOfDraw(id.value(), ASettings.Startfrom, ASettings.Drawtype, ASettings.Rounds);
    if (const Result<void> saved = SaveTourFormat(AConnection, formats); !saved)
        return Failure{saved.error()};
    AMain.SetTourdataValue(formats);
    AMain.SetTourdata();
    AMain.Showbestof();
    // The chosen placement counts only from 32 places up, shifted by one because 0 is the layout
    // of smaller draws: choice 0 gives 1 for 64 places and 0 for 16.
    const int layout = AMain.Places() >= 32 ? ASettings.ByePlacement + 1 : 0;
    AMain.SetByePlayers(ASettings.Byes, AMain.Groups(), layout);
    // The handler that stores placements has no return value, so an error while placing the byes
    // shows only here. The id goes back to 0 because the uncommitted tournament will not exist.
    if (!AMain.LastWriteError().isEmpty()) {
        AMain.SetTournamentId(0);
        return Failure{AMain.LastWriteError()};
    }
    if (!transaction.Commit()) {
        AMain.SetTournamentId(0);
        return WriteFailed(AConnection.LastError());
    }
    return id;
}

void StoreSheetPlacements(DrawSheet& ASheet, DbConnection& AConnection)
{
    // The handler keeps references to the sheet and the connection, so the connection must live as
    // long as the sheet can call it. It replaces a handler set earlier.
    ASheet.OnDroppedPlayer = [&ASheet, &AConnection](TDrawLabel&, int AIndex, int APlayerId, int APosition) {
        // A fill of the sheet on this connection knows the places that hold rows.
        TDrawFillRows* const rows = ASheet.AdoConnection() == &AConnection ? ASheet.FillRows() : nullptr;
        // NoteWrite keeps the outcome on the sheet, where CreateTournament finds it through
        // LastWriteError.
        ASheet.NoteWrite(StoreDroppedEntry(AConnection, ASheet.TournamentId(), AIndex, APosition, APlayerId, rows));
    };
}

int FindBoxOfPair(const DrawSheet& ASheet, const TDrawLabel& ABox)
{
    // Runs from the highest index down, so when a pair stands in more than one box the
    // highest-numbered one is found. The two ids may stand in either order.
    for (int index = ASheet.GetMaxMatches(); index >= 0; --index) {
        const TDrawLabel& box = *ASheet.GetDrawlabel(index);
        if ((box.PlayerId1() == ABox.PlayerId1() && box.PlayerId2() == ABox.PlayerId2())
            || (box.PlayerId1() == ABox.PlayerId2() && box.PlayerId2() == ABox.PlayerId1()))
            return index;
    }
    return -1;
}

void SetMatchIdOfPair(int AEntry1, int AEntry2, int AMatchId, DrawSheet& ASheet)
{
    if (ASheet.TournamentId() <= 0)
        return;
    // Searches in the same direction as FindBoxOfPair and stops at the first hit, so one box at
    // most gets the match id. A pair found nowhere changes nothing.
    for (int index = ASheet.GetMaxMatches(); index >= 0; --index) {
        const TDrawLabel& box = *ASheet.GetDrawlabel(index);
        if ((box.PlayerId1() == AEntry1 && box.PlayerId2() == AEntry2)
            || (box.PlayerId1() == AEntry2 && box.PlayerId2() == AEntry1)) {
            ASheet.SetMatchId(index, AMatchId);
            return;
        }
    }
}

TDrawLabel* MatchingFinalsLabel(const DrawSheet& AMain, const DrawSheet& AFinals, const TDrawLabel& ABox)
{
    // Sheets of one size share their box numbers, so the index needs no conversion.
    if (AMain.DrawType() == AFinals.DrawType())
        return AFinals.GetDrawlabel(ABox.Index());
    // The conversion below is made for a finals sheet of 32 places; for another size there is no
    // matching box.
    if (AFinals.Places() != PlacesOfSize(FinalsDrawtype))
        return nullptr;
    return AFinals.GetDrawlabel(FinalsIndexOf(AMain.Places(), ABox.Index()));
}

QString StartMatchRefusal(int AMatchtype, const TDrawLabel& ABox)
{
    if (AMatchtype == tmTeams)
        return QStringLiteral("Sorry, not supported for generic teams!");
    // An empty place is tested before a bye, so a box holding one of each is reported as missing a
    // player. The empty text at the end means the match may start.
    if (ABox.PlayerId1() == EmptyPlace || ABox.PlayerId2() == EmptyPlace)
        return QStringLiteral("Sorry, match not playable. One player is missing");
    if (ABox.PlayerId1() == ByeId || ABox.PlayerId2() == ByeId)
        return QStringLiteral("Sorry, a \"bye\" match is not playable :)");
    return {};
}

}  // namespace qov
