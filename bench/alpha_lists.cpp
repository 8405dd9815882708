// A tournament's alphabetical lists written as PDF files for a full draw of
// 2,048 places (goal: under 2 s each): the list grouped under the initial
// letters, and the list of singles in its own layout (entries, boxes and
// "Page n of m").

#include "bench/support/BenchMatchFile.h"
#include "domain/knockout/DrawHelper.h"
#include "platform/DbTransaction.h"
#include "storage/knockout/AlphaList.h"
#include "ui/print/MatchPdf.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewSetup.h"
#include "ui/print/TournamentAlphaList.h"

#include <QTemporaryDir>

using namespace qov;
using qov::bench::MatchFile;
using namespace Qt::StringLiterals;

namespace {

// The draw type dr2048 stored by FillDraw and the size check on the singles list both go with this
// number, so the three have to change together.
constexpr int kPlaces = 2048;

// A singles tournament of 2,048 places, every place a player with a board
// and a time, last names over 20 first letters.
bool FillDraw(DbConnection& ADb)
{
    // One transaction holds the tournament, the team and two inserts for each place, which spares
    // a commit per row. Any insert that fails leaves the function before the commit.
    DbTransaction transaction(ADb);
    if (!transaction.Active()
        || !ADb.Execute(u"INSERT INTO Tournament (Id,Name,Description,TheDate,Drawtype,Matchtype,Groups,Sessions) "
                        "VALUES (1,'Open','Singles',DATE('now'),%1,0,8,2)"_s.arg(static_cast<int>(TDrawType::dr2048)))
        || !ADb.Execute(u"INSERT INTO Teams (Name,ShortName) VALUES ('Club','CLB')"_s))
        return false;
    // 7919 is odd and so shares no factor with 2048, which gives each place its own number and no
    // last name twice. Place 21 gets the letter B (21 % 20 = 1) and the number 166299 % 2048 =
    // 411, so "Blast411".
    for (int place = 0; place < kPlaces; ++place) {
        const QString last = QChar(u'A' + place % 20) + u"last%1"_s.arg(place * 7919 % kPlaces);
        if (!ADb.Execute(u"INSERT INTO Players (Name,Firstname,Lastname,Playertype,Team,Entry) VALUES (?,?,?,0,1,?)"_s,
                         {QString(u"First "_s + last), u"First"_s, last, place + 1}))
            return false;
        // The id has to be read before the next insert, as the Draw row refers to the player just
        // added.
        const int id = int(ADb.LastInsertId());
        // Two neighbouring places make one match: the even place is stored with position -1, the
        // odd one with 0. Boards run from 1 to 32 and start again, so place 65 is in match 32 at
        // position 0 on board 1.
        if (!ADb.Execute(u"INSERT INTO Draw (TournamentId,Matchnum,PlayerId,Playerpos,Board,BTime) "
                         "VALUES (1,?,?,?,?,'19:00')"_s,
                         {place / 2, id, place % 2 == 0 ? -1 : 0, QString::number(place / 2 % 32 + 1)}))
            return false;
    }
    return transaction.Commit();
}

// The draw is filled before the loop, so only reading and writing the list is timed. Each pass
// writes to the same path.
void BM_DrawAlphaListToPdf(benchmark::State& AState)
{
    MatchFile file;
    if (!FillDraw(file.Db())) {
        AState.SkipWithError("no draw");
        return;
    }
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"list.pdf"_s);
    for (auto _ : AState) {
        if (!SaveDrawListToPDF(1, kPlaces, pdf, nullptr, file.Db())) {
            AState.SkipWithError("not written");
            return;
        }
    }
}
BENCHMARK(BM_DrawAlphaListToPdf)->Unit(benchmark::kMillisecond);

void BM_SinglesTournamentAlphaListToPdf(benchmark::State& AState)
{
    MatchFile file;
    if (!FillDraw(file.Db())) {
        AState.SkipWithError("no draw");
        return;
    }
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"list.pdf"_s);
    for (auto _ : AState) {
        // Reading the table is part of the timed work. The 8 and the 2 repeat the Groups and
        // Sessions that FillDraw stored for tournament 1.
        const Result<TAlphaListTable> table =
            FillAlphaListTable(file.Db(), TAlphaListKind::Singles, 1, 8, static_cast<int>(TDrawType::dr2048), 2);
        // A list that is short of places would give a time that is too good, so it ends the run.
        // The result is tested first because value() needs a successful read.
        if (!table || table.value().size() != kPlaces) {
            AState.SkipWithError("list not read");
            return;
        }
        TNicePreview preview;
        SetupHiddenPreview(preview, TPrinterOrientation::poPortrait, 96);
        // The target is set before the first page is drawn, and SaveAsPDF below is given the same
        // path.
        preview.WriteStraightToPDF(pdf);
        DrawTournamentAlphaList(preview, table.value(), TAlphaListKind::Singles,
                                {u"Open"_s, u"Singles"_s, u"Tolvane"_s, u"(c)"_s, u"14/03/2026 19:30:00"_s});
        if (!preview.SaveAsPDF(pdf)) {
            AState.SkipWithError("not written");
            return;
        }
    }
}
BENCHMARK(BM_SinglesTournamentAlphaListToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
