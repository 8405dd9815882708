/*
 * Reads the card data of the chosen matches, turns it into rows, and uses the same rows twice:
 * drawn as pages on a preview window, and as a table for that window's workbook export.
 * PrintScoreCards runs these steps in order for both kinds of card, and the two public entry
 * points only choose the kind. DrawScoreCards and ScoreCardSheet need no database, just the
 * finished rows.
 */
#include "ui/print/ScoreCardPrint.h"

#include "domain/util/FreeRoutines.h"
#include "domain/util/MessageBoxes.h"
#include "storage/db/WaitCursor.h"
#include "storage/print/CardData.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewSetup.h"
#include "ui/print/PreviewWindow.h"
#include "ui/print/SheetStepPainter.h"

#include <QPainter>

namespace qov {

namespace {

const QString kTitle = QStringLiteral("Score cards");

TfrmPreview* PrintScoreCards(DbConnection& AConnection, QMdiArea* AArea, int ATournamentId,
                             const std::vector<TQovCardsettings>& AMatches, TScoreCardKind AKind)
{
    if (AMatches.empty())
        return nullptr;
    // The lambda limits this wait cursor to the query, so that it is gone before ShowError reports
    // a failure.
    const Result<std::vector<TQovCardData>> cards = [&] {
        const WaitCursor wait;
        return CardDataOfMatches(AConnection, ATournamentId, AMatches, AKind == TScoreCardKind::Pairs);
    }();
    if (!cards) {
        ShowError(cards.error());
        return nullptr;
    }
    const WaitCursor wait;
    // The window is opened only once the data has been read, so a failed query leaves no empty
    // preview behind.
    TfrmPreview* preview = OpenPreviewWindow(AArea);
    // The first match's Printoption applies to all the cards; front() is valid because an empty
    // list has returned above.
    const std::vector<TScoreCardRow> rows = ScoreCardRows(cards.value(), AMatches.front().Printoption, AKind);
    DrawScoreCards(preview->Preview(), rows, AKind);
    preview->SetSheet(ScoreCardSheet(rows, kTitle));
    preview->setWindowTitle(kTitle);
    preview->Preview().ViewWholePage();
    preview->Preview().GotoFirstPage();
    return preview;
}

}  // namespace

int DrawScoreCards(TNicePreview& APreview, const std::vector<TScoreCardRow>& ARows, TScoreCardKind AKind)
{
    SetupCardPreview(APreview, kTitle);
    const int dpi = APreview.Dpi();
    int pages = 0;
    // The pages are planned with text widths measured at the same dpi that the painter uses below,
    // so the planned positions fit the drawn text.
    for (const std::vector<TTeamSheetStep>& steps :
         PlanScoreCardPages(ARows, AKind, SheetTextWidth(dpi, ScoreCardFamily()))) {
        // Without a painter the drawing stops, and the result counts just the pages begun until
        // then.
        QPainter* painter = APreview.BeginPage();
        if (!painter)
            break;
        ++pages;
        painter->save();
        TSheetStepPainter(*painter, dpi).Draw(steps);
        painter->restore();
        APreview.EndPage();
    }
    return pages;
}

TSheetTable ScoreCardSheet(const std::vector<TScoreCardRow>& ARows, const QString& ATitle)
{
    TSheetTable sheet;
    sheet.SheetName = ATitle;
    sheet.Headers = {
        QStringLiteral("Header"),  QStringLiteral("Board"),     QStringLiteral("Time"),       QStringLiteral("Group"),
        QStringLiteral("Session"), QStringLiteral("PlayerId1"), QStringLiteral("Player1"),    QStringLiteral("Start1"),
        QStringLiteral("Res1"),    QStringLiteral("PlayerId2"), QStringLiteral("Player2"),    QStringLiteral("Start2"),
        QStringLiteral("Res2"),    QStringLiteral("Marker"),    QStringLiteral("GameFormat"), QStringLiteral("Footer")};
    // A group or session of 0 becomes an empty cell instead of a printed 0.
    const auto shown = [](int AValue) { return AValue == 0 ? QString() : QString::number(AValue); };
    // Ids are padded to at least four digits: 7 gives "0007", while 12345 stays as it is.
    const auto entry = [](int AId) { return AId == 0 ? QString() : QStringLiteral("%1").arg(AId, 4, 10, QChar(u'0')); };
    // The cells must keep the order of Headers above, since they are matched by position alone.
    for (const TScoreCardRow& row : ARows)
        sheet.Rows.push_back({row.Header, row.Board, row.Time, shown(row.Group), shown(row.Session),
                              entry(row.PlayerId1), RemoveCarriageReturns(row.Player1), row.Start1, row.Res1,
                              entry(row.PlayerId2), RemoveCarriageReturns(row.Player2), row.Start2, row.Res2,
                              row.Marker, row.GameFormat, RemoveCarriageReturns(row.Footer)});
    // Breaks fall where a new page of cards begins. With n cards a page, 2n rows give one break,
    // at row n, because a full last page needs none after it; 2n + 1 rows give two.
    for (int row = ScoreCardsPerPage; row < int(ARows.size()); row += ScoreCardsPerPage)
        sheet.PageBreaks.push_back(row);
    // Comes last because the widths are worked out from the sheet, which must already hold its
    // headers and rows.
    sheet.ColumnPixels = TextColumnPixels(sheet);
    return sheet;
}

TfrmPreview* PrintSinglesScoreCards(DbConnection& AConnection, QMdiArea* AArea, int ATournamentId,
                                    const std::vector<TQovCardsettings>& AMatches)
{
    return PrintScoreCards(AConnection, AArea, ATournamentId, AMatches, TScoreCardKind::Singles);
}

TfrmPreview* PrintPairsScoreCards(DbConnection& AConnection, QMdiArea* AArea, int ATournamentId,
                                  const std::vector<TQovCardsettings>& AMatches)
{
    return PrintScoreCards(AConnection, AArea, ATournamentId, AMatches, TScoreCardKind::Pairs);
}

}  // namespace qov
