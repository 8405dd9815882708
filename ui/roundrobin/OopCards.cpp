/*
 * Builds the card controls of an order-of-play tool bar and turns matches or team fixtures into
 * print previews. The check boxes and the picture's file name are kept in the settings, so a
 * choice outlives the window that made it. The print functions do not look at the tool bar: entry
 * type, options and copies reach them as arguments. They gather the data of the whole batch before
 * opening a preview, so a failed read ends in a message and a null result.
 */
#include "ui/roundrobin/OopCards.h"

#include "domain/util/MessageBoxes.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/print/CardData.h"
#include "storage/print/TeamSheetData.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewWindow.h"
#include "ui/print/TeamCardPrint.h"
#include "ui/widgets/QovDialog.h"
#include "ui/widgets/ToolActions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSpinBox>
#include <QToolBar>

namespace qov {

namespace {

constexpr int SinglesType = 0;
constexpr int PairsType = 1;
constexpr int MixedPairsType = 2;
constexpr int TriplesType = 4;

// Exchanges start values 1 and 2 and passes others through, so a 0 stays 0.
int SwappedStart(int AStart)
{
    return AStart == 1 ? 2 : AStart == 2 ? 1 : AStart;
}

// The card seen from the other side: the right entry on top.
TQovCardData OtherSide(TQovCardData ACard)
{
    // ACard is the function's own copy, so the caller's card keeps its order while these swaps
    // run.
    std::swap(ACard.Player, ACard.Opponent);
    std::swap(ACard.Entry1, ACard.Entry2);
    std::swap(ACard.Team, ACard.Oteam);
    std::swap(ACard.Legs1, ACard.Legs2);
    // The start counts by position, so it must follow the swap: if entry 1 starts, that same side
    // is entry 2 on the turned card.
    ACard.Start = SwappedStart(ACard.Start);
    return ACard;
}

Result<TQovCardData> CardOf(DbConnection& AConnection, int AEntryType, const TQovCardsettings& ASettings)
{
    switch (AEntryType) {
    case SinglesType:
        return SinglesCardData(AConnection, ASettings);
    case PairsType:
    case MixedPairsType:
        return PairsCardData(AConnection, ASettings);
    // Triples end up here together with any unknown type. PrintOopCards turns unknown types away
    // first, so a new card type needs both a case here and an entry in OopPrintsCards.
    default:
        return TriplesCardData(AConnection, ASettings);
    }
}

}  // namespace

TOopCardTools::TOopCardTools(QToolBar& ABar, QObject* AParent, const std::function<void()>& APrintAll)
    : QObject(AParent)
{
    cmdPic = ABar.addAction(QStringLiteral("Picture"), this, [this] { LoadPicture(); });
    cmdPic->setObjectName(QStringLiteral("cmdPic"));
    cmdPic->setToolTip(QStringLiteral("Load assignment card picture/graphics from file"));
    cmdClearpic = ABar.addAction(QStringLiteral("Clear picture"), this, [this] { ClearPicture(); });
    cmdClearpic->setObjectName(QStringLiteral("cmdClearpic"));
    cmdClearpic->setToolTip(QStringLiteral("Clear assignment card picture"));
    chkTwo = new QCheckBox(QStringLiteral("Print one card pr player"), &ABar);
    chkTwo->setObjectName(QStringLiteral("chkTwo"));
    chkTwo->setChecked(Setting::PrintTwo.Read() != 0);
    // Connected after setChecked, so restoring the stored state does not write it straight back.
    connect(chkTwo, &QCheckBox::toggled, this, [](bool AOn) { Setting::PrintTwo.Write(AOn ? 1 : 0); });
    // A widget in a tool bar is shown and hidden through the action addWidget returns, so
    // ShowForType needs this action and not the check box.
    FTwoAction = ABar.addWidget(chkTwo);
    if (APrintAll)
        AddToolAction(ABar, AParent, "cmdPrintAll", QStringLiteral("Print all"),
                      QStringLiteral("Print all assignment cards"), APrintAll);
    ABar.addWidget(new QLabel(QStringLiteral("Copies"), &ABar));
    spCopies = new QSpinBox(&ABar);
    spCopies->setObjectName(QStringLiteral("spCopies"));
    spCopies->setToolTip(QStringLiteral("Team sheet copies"));
    spCopies->setRange(1, 10);
    spCopies->setValue(1);
    spCopies->setEnabled(false);
    ABar.addWidget(spCopies);
    chkST = new QCheckBox(QStringLiteral("Show team"), &ABar);
    chkST->setObjectName(QStringLiteral("chkST"));
    chkST->setToolTip(QStringLiteral("Show team names on assignment cards"));
    chkST->setChecked(Setting::Showteamnameac.Read());
    connect(chkST, &QCheckBox::toggled, this, [](bool AOn) { Setting::Showteamnameac.Write(AOn); });
    FTeamAction = ABar.addWidget(chkST);
    const QString file = Setting::FooterGfx.Read();
    if (!file.isEmpty()) {
        // A name whose file has gone is dropped from the settings. A file that exists but does not
        // load keeps its name and leaves the picture null.
        if (QFileInfo::exists(file))
            FPicture.load(file);
        else
            Setting::FooterGfx.Write(QString());
    }
}

void TOopCardTools::ShowForType(int AEntryType)
{
    chkTwo->setText(AEntryType == PairsType ? QStringLiteral("Print one card pr pair")
                                            : QStringLiteral("Print one card pr player"));
    const bool cards = OopPrintsCards(AEntryType);
    // The copies box is not in this list, so it stays visible for types without cards.
    for (QAction* action : {cmdPic, cmdClearpic, FTwoAction, FTeamAction})
        action->setVisible(cards);
}

void TOopCardTools::LoadPicture()
{
    TQovDialog dialog(TQovFiletypes::ftPics);
    dialog.SetInitdir(Setting::Lastpicdir.Read());
    if (!dialog.Open())
        return;
    // Loading into a local image keeps the current picture and the stored names unchanged when the
    // file cannot be read.
    QImage picture;
    if (!picture.load(dialog.Filename())) {
        ShowError(QStringLiteral("Could not read the picture %1 !").arg(dialog.Filename()));
        return;
    }
    FPicture = picture;
    Setting::Lastpicdir.Write(QFileInfo(dialog.Filename()).absolutePath());
    Setting::FooterGfx.Write(dialog.Filename());
}

void TOopCardTools::ClearPicture()
{
    FPicture = QImage();
    Setting::FooterGfx.Write(QString());
}

bool OopPrintsCards(int AEntryType)
{
    return AEntryType == SinglesType || AEntryType == PairsType || AEntryType == MixedPairsType
        || AEntryType == TriplesType;
}

TfrmPreview* PrintOopCards(DbConnection& AConnection, QMdiArea* AArea, const std::vector<TQovCardsettings>& AMatches,
                           const TOopCardPrint& APrint)
{
    if (AMatches.empty() || !OopPrintsCards(APrint.EntryType))
        return nullptr;
    // Override cursors stack, so each return below this line has to restore it once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<TQovCardData> cards;
    for (const TQovCardsettings& match : AMatches) {
        const Result<TQovCardData> card = CardOf(AConnection, APrint.EntryType, match);
        if (!card) {
            // Restored before the message, which would otherwise appear under the wait cursor.
            QApplication::restoreOverrideCursor();
            ShowError(card.error());
            return nullptr;
        }
        cards.push_back(card.value());
        // With OneEach, three pairs matches give six cards, each match followed by its turned
        // copy. Three singles matches stay three cards, because their doubling is left to the
        // print option below.
        if (APrint.OneEach && APrint.EntryType != SinglesType)
            cards.push_back(OtherSide(card.value()));
    }
    const TQovCardPrintOptions option = APrint.OneEach && APrint.EntryType == SinglesType
        ? APrint.SinglesOneEach
        : TQovCardPrintOptions::cpoNormal;
    // Opened after the last read, so an error above never leaves an empty preview behind.
    TfrmPreview* preview = OpenPreviewWindow(AArea);
    DrawAssignmentCards(preview->Preview(), cards, option, APrint.Job);
    preview->SetSheet(AssignmentCardSheet(cards, option, QStringLiteral("Assignment cards")));
    preview->setWindowTitle(QStringLiteral("Assignment cards"));
    preview->Preview().GotoFirstPage();
    QApplication::restoreOverrideCursor();
    return preview;
}

TfrmPreview* PrintOopTeamSheets(DbConnection& AConnection, QMdiArea* AArea,
                                const std::vector<TOopSheetFixture>& AFixtures, const QString& ATitle,
                                const QString& AJobname, int ACopies)
{
    // Collects the sheets of the fixtures in order. The first failure discards what was gathered
    // so far, and no preview opens.
    std::vector<TTeamSheet> sheets;
    for (const TOopSheetFixture& fixture : AFixtures)
        if (const Result<void> added =
                AddTeamsheets(AConnection, fixture.Home, fixture.Away, fixture.Toss, sheets, fixture.Board);
            !added) {
            ShowError(added.error());
            return nullptr;
        }
    return ShowTeamCards(AArea, sheets, ATitle, AJobname, ACopies);
}

}  // namespace qov
