/*
 * Shows a scoreboard window that floats above the others and feeds it from two score sheets.
 * TFloatMatchFeed hooks the update callback of both sheets and pushes their values into
 * TQovFloatwin, which turns them into captions while a TfrmFloat exists. TfrmFloat finds its boxes
 * by name, places them from FloatLayout and refits their fonts after a resize and after certain
 * caption changes. Texts, column switches and window geometry are kept in the registry, so they
 * outlive the window.
 */
#include "ui/scoring/FloatWindow.h"

#include "domain/scoring/ScoreSheet.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"
#include "storage/db/QovRegistry.h"
#include "ui/widgets/QovLabel.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace qov {

namespace {

const QString Settings = QStringLiteral("Settings");

// The boxes of one column, upper box first.
const char* const AverageBoxes[] = {"aveL", "aveR", "labAve"};
const char* const DartsBoxes[] = {"dartsL", "dartsR", "labDarts"};

// Changes the first comma only: "45,32" becomes "45.32", and text without a comma comes back as it
// was.
QString FirstCommaAsPoint(QString AText)
{
    const qsizetype comma = AText.indexOf(QLatin1Char(','));
    if (comma >= 0)
        AText[comma] = QLatin1Char('.');
    return AText;
}

// Pixels at 96 to the inch become points at 72 to the inch: 21 pixels are 15.75, rounded to 16
// points, and 72 pixels are 54. The lower bound of 1 is there because QFont refuses a point size
// of zero or less.
int PointsFromPixels(int APixels)
{
    return std::max(1, static_cast<int>(std::lround(APixels * 72.0 / 96.0)));
}

// Callers derive ASize from box widths, which can come out as 0 for a very narrow box; the size is
// therefore raised to at least 1.
void SetFontSize(TQovLabel& ALabel, int ASize)
{
    QFont font = ALabel.font();
    font.setPointSize(std::max(1, ASize));
    ALabel.SetLabelFont(font);
}

// The width of the whole desktop: the primary screen and every other one.
int DesktopWidth()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return 0;
    // Widths are added whatever the arrangement: screens of 1920 and 1280 give 3200, also when one
    // stands above the other.
    int width = QGuiApplication::primaryScreen()->geometry().width();
    if (screens.size() > 1)
        for (const QScreen* screen : screens)
            if (screen != QGuiApplication::primaryScreen())
                width += screen->geometry().width();
    return width;
}

}  // namespace

// ------------------------------------------------------------------- TfrmFloat

TfrmFloat::TfrmFloat(QWidget* AParent) : QWidget(AParent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Closing the window also destroys it, and the destructor then saves its geometry.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window's own colour is a see-through key: only the boxes show.
    setAttribute(Qt::WA_TranslucentBackground);
    setMinimumSize(600, 130);
    resize(989, 226);

    const Qt::Alignment centre = Qt::AlignHCenter;
    const Qt::Alignment left = Qt::AlignLeft;
    const Qt::Alignment right = Qt::AlignRight;
    // The names are keys. The layout, the callbacks and TQovFloatwin look boxes up by them and use
    // the result without a null check, so a name used there has to be created here.
    AddBox("labAve", "AVERAGE", 0x6E6E6E, 0x000000, 21, "Arial", 0xFFFFFF, centre);
    AddBox("aveL", "00.00", 0xFFFFFF, 0xDDDDDD, 44, "Tahoma", 0x000000, right)->Indent = 3;
    AddBox("aveR", "00.00", 0xFFFFFF, 0xDDDDDD, 44, "Tahoma", 0x000000, right)->Indent = 3;
    AddBox("labDarts", "DARTS", 0x6E6E6E, 0x000000, 21, "Arial", 0xFFFFFF, centre);
    AddBox("dartsL", "0", 0x5151FF, 0x0000FF, 48, "Arial", 0xFFFFFF, centre);
    AddBox("dartsR", "0", 0x5151FF, 0x0000FF, 48, "Arial", 0xFFFFFF, centre);
    AddBox("labBestOf", "-", 0x6E6E6E, 0x000000, 32, "Arial", 0xFFFFFF, left)->Indent = 5;
    for (const char* name : {"labPlayer1", "labPlayer2"}) {
        TQovLabel* player = AddBox(name, "PLAYER", 0xFFFFFF, 0xDDDDDD, 72, "Tahoma", 0x000000, left);
        player->Indent = 2;
        player->Arrow = true;
        player->Arrowdirection = TArrowDirection::adLeft;
        player->Arrowside = TArrowpos::apRight;
        player->DefaultFontSize = 54;
    }
    AddBox("labRest1", "501", 0xFF0000, 0x800000, 80, "Arial", 0xFFFFFF, centre);
    AddBox("labRest2", "501", 0xFF0000, 0x800000, 80, "Arial", 0xFFFFFF, centre);
    AddBox("labLegs", "LEGS", 0x6E6E6E, 0x000000, 21, "Arial", 0xFFFFFF, centre);
    AddBox("legs1", "", 0xFF0000, 0x800000, 67, "Arial", 0xFFFFFF, centre);
    AddBox("legs2", "", 0xFF0000, 0x800000, 67, "Arial", 0xFFFFFF, centre);
    AddBox("labSets", "SETS", 0x6E6E6E, 0x000000, 21, "Arial", 0xFFFFFF, centre);
    AddBox("sets1", "", 0xFF0000, 0x800000, 75, "Arial", 0xFFFFFF, centre);
    AddBox("sets2", "", 0xFF0000, 0x800000, 75, "Arial", 0xFFFFFF, centre);
    for (const char* name : {"arrow1", "arrow2"}) {
        TQovLabel* arrow = AddBox(name, "", 0xFFFFFF, 0xDDDDDD, 67, "Tahoma", 0x000000, centre);
        arrow->Arrow = true;
        arrow->Arrowdirection = TArrowDirection::adLeft;
        arrow->Arrowside = TArrowpos::apRight;
        arrow->Arrowcolour = 0x000000;
        // Hidden until SetThrower shows the arrow of the side at the board; ApplyLayout only
        // places the arrows.
        arrow->hide();
    }
    AddBox("labTourname", "", 0x6E6E6E, 0x000000, 32, "Arial", 0xFFFFFF, left)->Indent = 5;
    for (const char* name : {"labBestOf", "labTourname"})
        Box(QString::fromLatin1(name))->setToolTip(QStringLiteral("Doubleclick to set or edit text"));

    // The title lines, the legs and sets headings and the arrows are left out of this list.
    // ApplyLayout fits the first four itself.
    for (const char* name : {"labPlayer1", "labPlayer2", "labRest1", "labRest2", "sets1", "sets2", "legs1", "legs2",
                             "dartsL", "dartsR", "labAve", "labDarts", "aveL", "aveR"})
        Box(QString::fromLatin1(name))->SetAutosizefont(true);

    // The hooks are set after the start captions, so creating the boxes sets off no refit.
    Box(QStringLiteral("legs1"))->OnChange = [this](TQovLabel&) {
        EqualisePair(*Box(QStringLiteral("legs1")), *Box(QStringLiteral("legs2")));
    };
    Box(QStringLiteral("sets1"))->OnChange = [this](TQovLabel&) {
        EqualisePair(*Box(QStringLiteral("sets1")), *Box(QStringLiteral("sets2")));
    };
    // Either average box can start the refit, and each passes itself first, as the one that
    // changed.
    Box(QStringLiteral("aveL"))->OnChange = [this](TQovLabel&) {
        EqualiseAverages(*Box(QStringLiteral("aveL")), *Box(QStringLiteral("aveR")));
    };
    Box(QStringLiteral("aveR"))->OnChange = [this](TQovLabel&) {
        EqualiseAverages(*Box(QStringLiteral("aveR")), *Box(QStringLiteral("aveL")));
    };
    // A new name needs a new font size; view type 1 does just that for this box. An empty caption
    // leaves the font alone.
    Box(QStringLiteral("labPlayer1"))->OnChange = [this](TQovLabel& ALabel) {
        if (!ALabel.Caption().isEmpty())
            SetTheViewtype(1, 0);
    };
    Box(QStringLiteral("labPlayer2"))->OnChange = [this](TQovLabel& ALabel) {
        if (!ALabel.Caption().isEmpty())
            SetTheViewtype(2, 0);
    };

    FMenu = new QMenu(this);
    connect(FMenu->addAction(QStringLiteral("Enable window resizing")), &QAction::triggered, this,
            [this] { SetResizing(true); });
    connect(FMenu->addAction(QStringLiteral("Disable window resizing")), &QAction::triggered, this,
            [this] { SetResizing(false); });
    FMenu->addSeparator();
    connect(FMenu->addAction(QStringLiteral("Close window")), &QAction::triggered, this, &QWidget::close);

    // The two flags mean read rather than write, and title rather than description.
    Box(QStringLiteral("labTourname"))
        ->SetCaption(TQovFloatwin::GetSetFlotingWinDesc(QString(), false, true));
    Box(QStringLiteral("labBestOf"))->SetCaption(TQovFloatwin::GetTheBestOf());
    // Last, because the layout touches every box and works with their final captions.
    ApplyLayout(Tag);
}

// Saves the geometry that showEvent reads back when a window is next shown.
TfrmFloat::~TfrmFloat()
{
    RegWriteInteger(Settings, QStringLiteral("FloatHeight"), height());
    RegWriteInteger(Settings, QStringLiteral("FloatLeft"), x());
    RegWriteInteger(Settings, QStringLiteral("FloatWidth"), width());
    RegWriteInteger(Settings, QStringLiteral("FloatTop"), y());
    const QList<QScreen*> screens = QGuiApplication::screens();
    // indexOf gives -1 for a screen that is not in the list; 0 is stored then.
    RegWriteInteger(Settings, QStringLiteral("Monitor"), std::max(0, static_cast<int>(screens.indexOf(screen()))));
}

// Creates a box as a child of the window, which owns it, and registers it in FBoxes under its
// name. The size comes in pixels and is stored in points. The box is returned so that the caller
// can set extras such as the indent.
TQovLabel* TfrmFloat::AddBox(const char* AName, const char* ACaption, int AColor, int AColorTo, int APixels,
                             const char* AFont, int AFontColor, Qt::Alignment AAlignment)
{
    auto* box = new TQovLabel(this);
    box->setObjectName(QString::fromLatin1(AName));
    box->setCursor(Qt::PointingHandCursor);
    box->GradientType = TQovLabel::TGradientType::gtFullVertical;
    box->Color = AColor;
    box->ColorTo = AColorTo;
    box->Border = true;
    box->Bordercolour = 0x000000;
    box->SetBorderwidth(1);
    box->VAlignment = TQovLabel::TVAlignment::vaCenter;
    box->FontColor = AFontColor;
    box->SetAlignment(AAlignment);
    QFont font(QString::fromLatin1(AFont));
    font.setBold(true);
    font.setPointSize(PointsFromPixels(APixels));
    box->SetLabelFont(font);
    box->DefaultFontSize = font.pointSize();
    box->SetCaption(QString::fromLatin1(ACaption));
    // The boxes receive the mouse events, so dragging, double clicks and the menu are handled in
    // the window's event filter.
    box->installEventFilter(this);
    FBoxes.insert(box->objectName(), box);
    return box;
}

// Null for an unknown name.
TQovLabel* TfrmFloat::Box(const QString& AName) const
{
    return FBoxes.value(AName, nullptr);
}

// Places, shows and fits all boxes for the present window size. The order matters: geometry first,
// then visibility and the sets caption, then fonts, since fitting depends on the size and text of
// a box. FLayingOut keeps resizeEvent from starting a second pass meanwhile.
void TfrmFloat::ApplyLayout(int AOption)
{
    FLayingOut = true;
    // The switches are read from the registry and not from the boxes, because isVisible is false
    // for every child while the window itself is hidden.
    const bool averages = RegReadBool(Settings, QStringLiteral("WAve"), true);
    const bool darts = RegReadBool(Settings, QStringLiteral("WDarts"), true);
    const TFloatLayout layout = FloatLayout(width(), height(), AOption, averages, darts);
    const std::pair<const char*, QRect> places[] = {
        {"labAve", layout.labAve},       {"aveL", layout.aveL},           {"aveR", layout.aveR},
        {"labDarts", layout.labDarts},   {"dartsL", layout.dartsL},       {"dartsR", layout.dartsR},
        {"labBestOf", layout.labBestOf}, {"labPlayer1", layout.labPlayer1}, {"labPlayer2", layout.labPlayer2},
        {"labRest1", layout.labRest1},   {"labRest2", layout.labRest2},   {"labLegs", layout.labLegs},
        {"legs1", layout.legs1},         {"legs2", layout.legs2},         {"labSets", layout.labSets},
        {"sets1", layout.sets1},         {"sets2", layout.sets2},         {"arrow1", layout.arrow1},
        {"arrow2", layout.arrow2},       {"labTourname", layout.labTourname},
    };
    // A null rectangle means that this layout has no place for the box, which then keeps its old
    // geometry.
    for (const auto& [name, place] : places)
        if (!place.isNull())
            Box(QString::fromLatin1(name))->setGeometry(place);
    for (const char* name : AverageBoxes)
        Box(QString::fromLatin1(name))->setVisible(averages);
    for (const char* name : DartsBoxes)
        Box(QString::fromLatin1(name))->setVisible(darts);
    for (const char* name : {"legs1", "legs2", "labLegs"})
        Box(QString::fromLatin1(name))->setVisible(layout.LegsVisible);
    Box(QStringLiteral("labSets"))->SetCaption(layout.SetsCaption);

    for (const char* name : {"labTourname", "labAve", "labLegs", "labSets", "labBestOf"})
        Box(QString::fromLatin1(name))->SetTheFontsize(true, false);
    EqualiseAverages(*Box(QStringLiteral("aveL")), *Box(QStringLiteral("aveR")));
    // Types 1 and 2 only refit the player names. Types 5, 6 and those up to 0 call ApplyLayout and
    // would recurse from here.
    SetTheViewtype(2, 0);
    SetTheViewtype(1, 0);
    EqualisePair(*Box(QStringLiteral("legs1")), *Box(QStringLiteral("legs2")));
    EqualisePair(*Box(QStringLiteral("sets1")), *Box(QStringLiteral("sets2")));
    EqualisePair(*Box(QStringLiteral("labRest1")), *Box(QStringLiteral("labRest2")));
    // After the fitting above, because it cuts down title fonts that came out too tall and sets
    // the darts heading by its own rule.
    FitTitleLines();
    FLayingOut = false;
}

// Gives both boxes of a column one font size. UpperBoxFits picks from the two captions which box
// is fitted, and the other takes over its point size.
void TfrmFloat::EqualisePair(TQovLabel& AUpper, TQovLabel& ALower)
{
    const bool upper = UpperBoxFits(AUpper.Caption(), ALower.Caption());
    TQovLabel& fitting = upper ? AUpper : ALower;
    TQovLabel& other = upper ? ALower : AUpper;
    fitting.SetTheFontsize(false, false);
    SetFontSize(other, fitting.font().pointSize());
}

// Works like EqualisePair, but the choice depends on which box changed, so the order of the
// arguments matters.
void TfrmFloat::EqualiseAverages(TQovLabel& AChanged, TQovLabel& AOther)
{
    const bool changed = ChangedAverageFits(AChanged.Caption(), AOther.Caption());
    TQovLabel& fitting = changed ? AChanged : AOther;
    TQovLabel& other = changed ? AOther : AChanged;
    fitting.SetTheFontsize(false, false);
    SetFontSize(other, fitting.font().pointSize());
}

void TfrmFloat::FitTitleLines()
{
    for (const char* name : {"labTourname", "labBestOf"}) {
        TQovLabel* box = Box(QString::fromLatin1(name));
        QFont font = box->font();
        // A font 25 pixels high in a box of 20 is set to a pixel size of 20. A box without height
        // is skipped, since a pixel size must be above 0. From then on pointSize() of that font
        // returns -1.
        if (QFontMetrics(font).height() > box->height() && box->height() > 0) {
            font.setPixelSize(box->height());
            box->SetLabelFont(font);
        }
    }
    TQovLabel* darts = Box(QStringLiteral("labDarts"));
    // A heading 100 pixels wide gets 20 points.
    SetFontSize(*darts, darts->width() / 5);
}

// Carries out one view command. AType up to 0 selects layout AOption; 1 and 2 refit a player name;
// 3 and 4 size both averages from the left box; 5 and 6 switch a column on or off; 7 and 8 size
// one average box; 9 and 10 reload a title line. Other values do nothing.
void TfrmFloat::SetTheViewtype(int AType, int AOption)
{
    TQovLabel& aveL = *Box(QStringLiteral("aveL"));
    TQovLabel& aveR = *Box(QStringLiteral("aveR"));
    const auto averageSize = [](const TQovLabel& ALabel, int AOptionOf) {
        // A box 200 pixels wide gives 48 points (48.88 cut off), or 41 for option 3 (41.48 cut
        // off).
        return static_cast<int>(std::trunc(ALabel.width() * (AOptionOf == 3 ? 0.2074 : 0.2444)));
    };
    const auto toggle = [this](const char* const (&ABoxes)[3], const QString& AKey) {
        // A switch that was never stored counts as on, so the first toggle hides the column.
        const bool visible = !RegReadBool(Settings, AKey, true);
        // Written before ApplyLayout, which reads the switch back from the registry.
        RegWriteBool(Settings, AKey, visible);
        for (const char* name : ABoxes)
            Box(QString::fromLatin1(name))->setVisible(visible);
        ApplyLayout(Tag);
    };
    if (AType <= 0) {
        // Tag remembers the layout, so that later resizes and toggles use it again.
        Tag = AOption;
        ApplyLayout(AOption);
        return;
    }
    switch (AType) {
    case 1:
    case 2:
        Box(AType == 1 ? QStringLiteral("labPlayer1") : QStringLiteral("labPlayer2"))->SetTheFontsize(true, false);
        break;
    case 3:
    case 4: {
        const int size = averageSize(aveL, AType);
        if (aveL.font().pointSize() != size || aveR.font().pointSize() != size) {
            SetFontSize(aveL, size);
            // Read back from the left box, because SetFontSize may have raised the size to 1.
            SetFontSize(aveR, aveL.font().pointSize());
        }
        break;
    }
    case 5:
        toggle(AverageBoxes, QStringLiteral("WAve"));
        break;
    case 6:
        toggle(DartsBoxes, QStringLiteral("WDarts"));
        break;
    case 7:
    case 8: {
        TQovLabel& box = AType == 7 ? aveL : aveR;
        // Here the factor follows AOption, whereas types 3 and 4 select it by AType.
        const int size = averageSize(box, AOption);
        if (box.font().pointSize() != size)
            SetFontSize(box, size);
        break;
    }
    case 9:
        Box(QStringLiteral("labBestOf"))->SetCaption(TQovFloatwin::GetTheBestOf());
        break;
    case 10:
        Box(QStringLiteral("labTourname"))
            ->SetCaption(TQovFloatwin::GetSetFlotingWinDesc(QString(), false, true).toUpper());
        break;
    default:
        break;
    }
}

// Brings the window to the size that FloatSizeAfterMove derives from the current layout. The guard
// keeps this resize from laying out the boxes again.
void TfrmFloat::FinishMoveSize()
{
    FLayingOut = true;
    const TFloatLayout layout = FloatLayout(width(), height(), Tag, Box(QStringLiteral("aveL"))->isVisible(),
                                            Box(QStringLiteral("dartsL"))->isVisible());
    resize(FloatSizeAfterMove(layout, size()));
    FLayingOut = false;
}

void TfrmFloat::SetResizing(bool AOn)
{
    // The sizing frame: the window system's own border.
    const bool shown = isVisible();
    // Changing a window flag hides the widget, so its visibility was read beforehand and show()
    // brings it back.
    setWindowFlag(Qt::FramelessWindowHint, !AOn);
    if (shown)
        show();
    if (!AOn)
        FinishMoveSize();
}

void TfrmFloat::EditTitle(bool ATitle)
{
    // The stored text is offered for editing. Cancelling leaves registry and box as they are.
    QString text = TQovFloatwin::GetSetFlotingWinDesc(QString(), false, ATitle);
    if (!TQovFloatwin::SetFloatTitleDesc(text, ATitle))
        return;
    TQovFloatwin::GetSetFlotingWinDesc(text, true, ATitle);
    Box(ATitle ? QStringLiteral("labTourname") : QStringLiteral("labBestOf"))->SetCaption(text);
}

bool TfrmFloat::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    auto* box = qobject_cast<TQovLabel*>(AWatched);
    if (!box || !FBoxes.contains(box->objectName()))
        return QWidget::eventFilter(AWatched, AEvent);
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
        // The window system does the dragging, which makes up for the missing title bar.
        // windowHandle() is null until the native window exists. The press still goes on to the
        // box.
        if (static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton && windowHandle())
            windowHandle()->startSystemMove();
        return false;
    case QEvent::MouseButtonDblClick:
        if (box->objectName() == QLatin1String("labTourname"))
            EditTitle(true);
        else if (box->objectName() == QLatin1String("labBestOf"))
            EditTitle(false);
        // Double clicks are consumed on every box, though only the two title lines react.
        return true;
    case QEvent::ContextMenu:
        FMenu->popup(static_cast<QContextMenuEvent*>(AEvent)->globalPos());
        return true;
    default:
        return false;
    }
}

// View commands can also come as a window message, with the type in WParam and the option in
// LParam. Other messages of this event type are swallowed.
bool TfrmFloat::event(QEvent* AEvent)
{
    if (AEvent->type() != WinMessageEvent::eventType())
        return QWidget::event(AEvent);
    const auto* message = static_cast<WinMessageEvent*>(AEvent);
    if (message->Msg == msg::floatwindow::ViewType)
        SetTheViewtype(static_cast<int>(message->WParam), static_cast<int>(message->LParam));
    return true;
}

void TfrmFloat::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    // Without boxes there is nothing to place, and a resize made by the window's own layout code
    // must not start another pass.
    if (!FLayingOut && !FBoxes.isEmpty())
        ApplyLayout(Tag);
}

void TfrmFloat::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    // The present geometry is passed along as the default for values not yet saved.
    const int height = RegInteger(true, Settings, QStringLiteral("FloatHeight"), this->height());
    const int width = RegInteger(true, Settings, QStringLiteral("FloatWidth"), this->width());
    const int top = RegInteger(true, Settings, QStringLiteral("FloatTop"), y());
    const int left = RegInteger(true, Settings, QStringLiteral("FloatLeft"), x());
    // The saved left edge is checked against the present desktop width, as the screens may differ
    // from those at the time of saving. A changed size leads through resizeEvent to a new layout.
    setGeometry(FloatLeftOnDesktop(left, width, DesktopWidth()), top, width, height);
    for (const char* name : {"legs1", "legs2", "sets1", "sets2"})
        Box(QString::fromLatin1(name))->SetCaption(QStringLiteral("0"));
    TQovLabel* darts = Box(QStringLiteral("labDarts"));
    SetFontSize(*darts, darts->width() / 5);
}

// ---------------------------------------------------------------- TQovFloatwin

TQovFloatwin& Floatwin()
{
    // Created on the first call; all callers share this one controller.
    static TQovFloatwin controller;
    return controller;
}

TQovFloatwin::~TQovFloatwin()
{
    Hide();
}

bool TQovFloatwin::Visible() const
{
    return FFloat && FFloat->isVisible();
}

TfrmFloat* TQovFloatwin::Show()
{
    if (!FFloat)
        FFloat = new TfrmFloat;
    FFloat->show();
    ShowBestof();
    FFloat->setWindowTitle(QStringLiteral("FLOATWIN"));
    return FFloat;
}

// Destroys the window instead of hiding it, so the next Show builds a fresh one. FFloat is cleared
// first, so a call made during the destruction finds no window.
void TQovFloatwin::Hide()
{
    if (!FFloat)
        return;
    TfrmFloat* window = FFloat;
    FFloat = nullptr;
    delete window;
}

// Without a window the text is dropped. Show writes only the best-of line again; the other values
// arrive with the next Push.
void TQovFloatwin::SetCaption(const char* ABox, const QString& AText)
{
    if (FFloat)
        FFloat->Box(QString::fromLatin1(ABox))->SetCaption(AText);
}

void TQovFloatwin::SetBestOf(const QString& AValue)
{
    BestOf = AValue;
    SetCaption("labBestOf", AValue);
}

// Player1 and Player2 keep the names as given, while the boxes show them in capitals and passed
// through GetDutchName.
void TQovFloatwin::SetPlayers(const QString& APlayer1, const QString& APlayer2)
{
    Player1 = APlayer1;
    SetCaption("labPlayer1", GetDutchName(APlayer1.toUpper()));
    Player2 = APlayer2;
    SetCaption("labPlayer2", GetDutchName(APlayer2.toUpper()));
}

void TQovFloatwin::SetPointsleft(int ALeft1, int ALeft2)
{
    PointsLeft1 = ALeft1;
    SetCaption("labRest1", QString::number(ALeft1));
    PointsLeft2 = ALeft2;
    SetCaption("labRest2", QString::number(ALeft2));
}

void TQovFloatwin::SetLegs(int ALegs1, int ALegs2)
{
    Legs1 = ALegs1;
    Legs2 = ALegs2;
    // With sets off, a 3-2 score in legs puts 3 and 2 in the legs boxes and in the sets boxes.
    SetCaption("legs1", QString::number(ALegs1));
    SetCaption("legs2", QString::number(ALegs2));
    // Without sets the sets boxes show the legs.
    if (!SetsActive) {
        SetCaption("sets1", QString::number(ALegs1));
        SetCaption("sets2", QString::number(ALegs2));
    }
}

void TQovFloatwin::SetSets(int ASets1, int ASets2)
{
    Sets1 = ASets1;
    Sets2 = ASets2;
    // With sets off the boxes belong to SetLegs, so only the fields are updated.
    if (SetsActive) {
        SetCaption("sets1", QString::number(ASets1));
        SetCaption("sets2", QString::number(ASets2));
    }
}

void TQovFloatwin::SetAverages(const QString& AAve1, const QString& AAve2)
{
    Ave1 = AAve1;
    Ave2 = AAve2;
    SetCaption("aveL", FirstCommaAsPoint(AAve1));
    SetCaption("aveR", FirstCommaAsPoint(AAve2));
}

void TQovFloatwin::SetDarts(int ADarts1, int ADarts2)
{
    SetCaption("dartsL", QString::number(ADarts1));
    SetCaption("dartsR", QString::number(ADarts2));
}

// Decides which of SetLegs and SetSets fills the sets boxes, so it has to be called before them.
// The flag is kept even without a window.
void TQovFloatwin::SetSetsActive(bool AValue)
{
    SetsActive = AValue;
    if (!FFloat)
        return;
    for (const char* name : {"legs1", "legs2", "labLegs"})
        FFloat->Box(QString::fromLatin1(name))->setVisible(AValue);
}

// 0 is the left side, and any other value counts as the right one.
void TQovFloatwin::SetThrower(int ASide)
{
    if (!FFloat)
        return;
    FFloat->Box(QStringLiteral("arrow1"))->setVisible(ASide == 0);
    FFloat->Box(QStringLiteral("arrow2"))->setVisible(ASide != 0);
    FFloat->Box(QStringLiteral("labPlayer1"))->Arrow = ASide == 0;
    FFloat->Box(QStringLiteral("labPlayer2"))->Arrow = ASide != 0;
    // Arrow is a plain field, so the boxes have to be asked to repaint.
    FFloat->Box(QStringLiteral("labPlayer1"))->update();
    FFloat->Box(QStringLiteral("labPlayer2"))->update();
}

void TQovFloatwin::ShowBestof()
{
    SetBestOf(GetTheBestOf());
}

// 1 and 3 close the window, 2 opens it, 4 toggles the averages and 5 the darts column.
void TQovFloatwin::SetOperation(int AOperation)
{
    switch (AOperation) {
    case 1:
    case 3:
        Hide();
        break;
    case 2:
        Show();
        break;
    case 4:
        SetTheViewtype(5, 0);
        break;
    case 5:
        SetTheViewtype(6, 0);
        break;
    default:
        break;
    }
}

void TQovFloatwin::SetTheViewtype(int AType, int AOption)
{
    // Values of 0 and below pass as well, since they select a layout.
    if (FFloat && AType <= 10)
        FFloat->SetTheViewtype(AType, AOption);
}

// Reads or writes depending on ASet. When reading, AValue is ignored and the default is empty.
QString TQovFloatwin::GetSetFlotingWinDesc(const QString& AValue, bool ASet, bool ATitle)
{
    const QString key = ATitle ? QStringLiteral("Floattitle") : QStringLiteral("Floatdesc");
    if (ASet) {
        RegWriteString(Settings, key, AValue);
        return AValue;
    }
    QString result;
    return RegString(true, Settings, key, result, QString());
}

QString TQovFloatwin::GetSetFloatingWinBestOf(const QString& AValue, bool ASet)
{
    if (ASet) {
        RegWriteString(Settings, QStringLiteral("Floatbestof"), AValue);
        return AValue;
    }
    QString result;
    // Unlike the description, a missing value falls back to AValue here.
    return RegString(true, Settings, QStringLiteral("Floatbestof"), result, AValue);
}

QString TQovFloatwin::GetTheBestOf()
{
    return FloatBestOfText(GetSetFlotingWinDesc(QString(), false, false), GetSetFloatingWinBestOf(QString(), false));
}

// AText is both the preset and the result, and a cancelled input leaves it untouched.
bool TQovFloatwin::SetFloatTitleDesc(QString& AText, bool ATitle)
{
    const std::optional<QString> text = Dialogs().inputText(
        {QStringLiteral("Tolvane"), ATitle ? QStringLiteral("Set title:") : QStringLiteral("Add description:"), AText});
    if (!text)
        return false;
    AText = *text;
    return true;
}

// ------------------------------------------------------------- TFloatMatchFeed

TFloatMatchFeed::TFloatMatchFeed(TQovFloatwin& ABoard, ScoreSheet& ALeft, ScoreSheet& ARight)
    : FBoard(ABoard), FLeft(ALeft), FRight(ARight)
{
    for (ScoreSheet* sheet : {&FLeft, &FRight}) {
        // The earlier callback is kept and called first, so the feed adds to existing listeners
        // instead of replacing them. The new callback holds this, so the feed must live as long as
        // the sheets can call it.
        auto previous = sheet->OnUpdateData();
        sheet->SetOnUpdateData([this, previous](ScoreSheet& ASender) {
            if (previous)
                previous(ASender);
            if (FBoard.Visible())
                Push();
        });
    }
}

// Writes both sides whichever sheet changed. SetSetsActive has to precede SetLegs and SetSets,
// which choose their boxes by that flag; the left sheet answers for both.
void TFloatMatchFeed::Push()
{
    FBoard.SetPlayers(FLeft.PlayerName(), FRight.PlayerName());
    FBoard.SetPointsleft(FLeft.PointsLeft(), FRight.PointsLeft());
    FBoard.SetSetsActive(FLeft.IsSetActive());
    FBoard.SetLegs(FLeft.LegsWon(), FRight.LegsWon());
    FBoard.SetSets(FLeft.SetsWon(), FRight.SetsWon());
    FBoard.SetDarts(FLeft.DartsUsed(), FRight.DartsUsed());
    FBoard.SetAverages(FLeft.Average(), FRight.Average());
    FBoard.SetThrower(FLeft.MyTurnToThrow() ? 0 : 1);
}

}  // namespace qov
