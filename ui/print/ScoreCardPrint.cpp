#include "ui/print/ScoreCardPrint.h"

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
    const Result<std::vector<TQovCardData>> cards = [&] {
        const WaitCursor wait;
        return CardDataOfMatches(AConnection, ATournamentId, AMatches, AKind == TScoreCardKind::Pairs);
    }();
    if (!cards) {
        ShowError(cards.error());
        return nullptr;
    }
    const WaitCursor wait;
    TfrmPreview* preview = OpenPreviewWindow(AArea);
    DrawScoreCards(preview->Preview(), ScoreCardRows(cards.value(), AMatches.front().Printoption, AKind), AKind);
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
    for (const std::vector<TTeamSheetStep>& steps :
         PlanScoreCardPages(ARows, AKind, SheetTextWidth(dpi, ScoreCardFamily()))) {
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
