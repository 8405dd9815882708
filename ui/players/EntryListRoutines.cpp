/*
 * Holds the operator dialogs and grid work behind an entry list: tossing matches, building the
 * round menus, moving the footer picture between file and database, and asking about a name that
 * is already stored. A toss copies the grid into plain rows, asks its questions, tosses the copy,
 * and then writes the result back to the grid and to the database. The menu builders read the
 * rounds from the grid, so they have to run after it is filled.
 */
#include "ui/players/EntryListRoutines.h"

#include "domain/knockout/DrawToss.h"
#include "domain/knockout/EntryListRules.h"
#include "domain/util/MessageBoxes.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/FooterPicture.h"
#include "storage/knockout/QovDrawData.h"
#include "ui/widgets/QovDialog.h"
#include "ui/widgets/QovGrid.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRandomGenerator>

#include <climits>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// Entries without a team toss as one team of their own, as the teamless
// players of a list share team 0.
constexpr int NoTeamKey = INT_MAX;

// Row 0 is the header, so the first text in the list belongs to grid row 1.
QStringList RoundCells(const TQovGrid& AGrid, int ARoundCol)
{
    QStringList cells;
    for (int row = 1; row < AGrid.RowCount(); ++row)
        cells << AGrid.Cells(ARoundCol, row);
    return cells;
}

}  // namespace

bool TossMatchesInGrid(TQovGrid& AGrid, DbConnection& AConnection, int ATournamentId, const TTossColumns& AColumns,
                       int ARound, TEntryListKind AKind)
{
    if (AGrid.RowCount() < 2)
        return false;
    std::vector<TDrawTossRow> rows;
    // Runs parallel to rows: rows[i] came from grid row gridRows[i], which is how a toss finds its
    // way back to its cell.
    std::vector<int> gridRows;
    for (int row = 1; row < AGrid.RowCount(); ++row) {
        TDrawTossRow toss;
        toss.Matchnum = AGrid.Cells(AColumns.Matchnum, row).toInt();
        toss.Round = AGrid.Cells(AColumns.Round, row).toInt();
        toss.Toss = AGrid.Cells(AColumns.Toss, row);
        // A match counts as complete only with both names and both ids above 0. Otherwise its keys
        // are not set, and the LeftKey tests below pass over the row.
        const bool both = !AGrid.Cells(AColumns.LeftName, row).isEmpty()
            && !AGrid.Cells(AColumns.RightName, row).isEmpty() && AGrid.Objects(AColumns.LeftId, row) > 0
            && AGrid.Objects(AColumns.RightId, row) > 0;
        if (both) {
            toss.LeftKey = AGrid.Objects(AColumns.LeftId, row);
            toss.RightKey = AGrid.Objects(AColumns.RightId, row);
        }
        rows.push_back(toss);
        gridRows.push_back(row);
    }
    // The question is reached only when IsDrawTossDone finds an earlier toss, so a first toss goes
    // on without it.
    if (IsDrawTossDone(rows, ARound)
        && AskYesNo(u"Yes"_s, u"Cancel"_s,
                    u"Toss has already been done on at least one match.\r\nAre you sure you want to toss again ?"_s)
            != mrYes)
        return false;
    const int answer = AskYesNo(u"Team"_s, u"Random"_s, u"Toss by team (WDF Europe and World Cup) or normal random toss ?"_s);
    if (answer == mrCancel)
        return false;
    const bool byTeam = answer == mrYes;
    if (byTeam) {
        // Replaces the entry ids by team ids, so that the toss compares teams. An entry whose team
        // is 0 gets NoTeamKey, not 0, because a LeftKey of 0 would make the row look incomplete:
        // teams 7 and 0 become 7 and INT_MAX.
        for (TDrawTossRow& row : rows) {
            if (!InTossRound(row, ARound) || row.LeftKey <= 0)
                continue;
            for (int* key : {&row.LeftKey, &row.RightKey}) {
                const Result<int> team = EntryTeamId(AConnection, AKind, *key);
                if (!team) {
                    ShowRecordError(team.error(), &AGrid);
                    // Leaving here is harmless to the list, since so far only the copied rows have
                    // changed and no cell or Draw row has been written.
                    return false;
                }
                *key = team.value() > 0 ? team.value() : NoTeamKey;
            }
        }
    }
    // The function passed in gives a number from 0 to 99, as the bound of bounded() is excluded.
    TossDrawRows(rows, ARound, byTeam, [] { return int(QRandomGenerator::global()->bounded(100)); });
    std::vector<TDrawTossRow> tossed;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The same test as in the team step picks the rows to write back, so matches of other
        // rounds and incomplete ones keep their cells.
        if (!InTossRound(rows[i], ARound) || rows[i].LeftKey <= 0)
            continue;
        AGrid.SetCells(AColumns.Toss, gridRows[i], rows[i].Toss);
        tossed.push_back(rows[i]);
    }
    if (const Result<void> saved = SaveDrawTosses(AConnection, ATournamentId, tossed, ARound); !saved) {
        ShowRecordError(saved.error(), &AGrid);
        return false;
    }
    return true;
}

void BuildTossRoundMenu(QMenu& AMenu, const TQovGrid& AGrid, int ARoundCol, const std::function<void(int)>& AHandler)
{
    // Clearing also deletes the menu's own old actions with their connections, so a rebuilt menu
    // doesn't call a former handler.
    AMenu.clear();
    for (int round : RoundMenuRounds(RoundCells(AGrid, ARoundCol)))
        QObject::connect(AMenu.addAction(u"Toss round %1"_s.arg(round)), &QAction::triggered, &AMenu,
                         [AHandler, round] { AHandler(round); });
}

void BuildPrintCardsMenu(QMenu& AMenu, const TQovGrid& AGrid, int ARoundCol,
                         const std::function<void(int)>& AHandler)
{
    AMenu.clear();
    // Round 0 stands for the whole list, which is why the handler must treat 0 differently from a
    // real round.
    QObject::connect(AMenu.addAction(u"Print all cards"_s), &QAction::triggered, &AMenu, [AHandler] { AHandler(0); });
    AMenu.addSeparator();
    for (int round : RoundMenuRounds(RoundCells(AGrid, ARoundCol)))
        QObject::connect(AMenu.addAction(u"Print round %1 cards"_s.arg(round)), &QAction::triggered, &AMenu,
                         [AHandler, round] { AHandler(round); });
}

QImage LoadFooterPictureFromFile(DbConnection& AConnection)
{
    TQovDialog dialog(TQovFiletypes::ftPics);
    dialog.SetInitdir(Setting::Lastpicdir.Read());
    if (!dialog.Open())
        return {};
    QFile file(dialog.Filename());
    QImage picture;
    if (!file.open(QIODevice::ReadOnly) || !picture.loadFromData(file.readAll())) {
        ShowError(u"Could not read the picture %1 !"_s.arg(dialog.Filename()));
        return {};
    }
    // The decoding above has read the file to its end. Without going back to the start the second
    // readAll would give no bytes, and an empty picture would be stored.
    file.seek(0);
    if (const Result<void> saved = SaveFooterPicture(AConnection, {file.readAll(), dialog.Fileext()}); !saved) {
        ShowError(saved.error());
        return {};
    }
    // Both settings are written only once the picture is stored, so a failure leaves them naming
    // the former file.
    Setting::Lastpicdir.Write(QFileInfo(dialog.Filename()).absolutePath());
    Setting::FooterGfx.Write(dialog.Filename());
    return picture;
}

void SaveFooterPictureToFile(DbConnection& AConnection)
{
    // Loaded before the dialog opens, because the proposed file name needs the stored extension.
    const Result<std::optional<TFooterPicture>> stored = LoadFooterPicture(AConnection);
    if (!stored) {
        ShowError(stored.error());
        return;
    }
    TQovDialog dialog(TQovFiletypes::ftPics);
    dialog.SetInitdir(Setting::Lastpicdir.Read());
    if (stored.value())
        dialog.SetFilename(u"footerpic"_s + stored.value()->Pictype);
    if (!dialog.Save())
        return;
    Setting::Lastpicdir.Write(QFileInfo(dialog.Filename()).absolutePath());
    QFile file(dialog.Filename());
    // The file is opened only when there is a stored picture. Opening it for writing would
    // otherwise create an empty file or cut an existing one to nothing.
    if (stored.value() && (!file.open(QIODevice::WriteOnly) || file.write(stored.value()->Pict) < 0))
        ShowError(u"Could not write the picture %1 !"_s.arg(dialog.Filename()));
}

QImage LoadFooterPictureFromDatabase(DbConnection& AConnection)
{
    const Result<std::optional<TFooterPicture>> stored = LoadFooterPicture(AConnection);
    QImage picture;
    // A failed load and an empty table both end in a null picture, and no message is shown for
    // either.
    if (stored && stored.value())
        picture.loadFromData(stored.value()->Pict);
    return picture;
}

std::optional<TSameName> AskSameName(const QString& AName)
{
    const int answer = AskYesNoCancel(QStringLiteral("Overwrite"), QStringLiteral("New"), QStringLiteral("Cancel"),
                                      SameNameText(AName));
    // The first button answers mrYes and the second mrNo; whatever else comes back counts as
    // cancelled.
    if (answer == mrYes)
        return TSameName::Overwrite;
    if (answer == mrNo)
        return TSameName::New;
    return std::nullopt;
}

}  // namespace qov
