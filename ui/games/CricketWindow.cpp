/*
 * Shows a cricket match for two sides and turns keys, clicks and spin changes into calls on
 * FMatch, which holds the marks, points, legs and the side to throw. Scoring input goes through
 * Outcome, which redraws with ShowMatch and then reports a full turn or a won leg; changes of side
 * call ShowMatch directly. The cells are created once, stored in FControls by component name and
 * found again by type, number and side. OpenCricketWindow loads the players, then sends the flags
 * and the starting side as messages, which event() handles.
 */
#include "ui/games/CricketWindow.h"

#include "domain/paint/WinColor.h"
#include "domain/util/MessageBoxes.h"
#include "engine/scoring/RoundTheBoardSides.h"
#include "platform/Dialogs.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovSetupGame.h"
#include "storage/records/QovTeam.h"
#include "ui/scoring/ScoreWindowShared.h"
#include "ui/scoring/TopPanel.h"
#include "ui/scoring/TopPanelFlags.h"
#include "ui/shell/MainRoutines.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/ScreenFit.h"
#include "ui/widgets/StatusBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QSpinBox>

#include <cmath>

namespace qov {

namespace {

constexpr int kCricketWidth = 774;
constexpr int kCricketHeight = 506;
constexpr int kCricketStripHeight = 140;
constexpr int kBackground = 2631720;
// The low byte is red and the next one green: 255 is full red, and 32768 = 128 * 256 is a
// half-bright green.
constexpr int kMarkColour = 32768;   // green: a hit
constexpr int kOpenColour = 255;     // red: an open mark
constexpr int kSilver = 12632256;
constexpr int kGameShotMs = 3000;
// WindowShake handles events at each 50th move, counted from 0, so 501 moves make the last one,
// number 500, such a move too.
constexpr int kShakeMoves = 501;

const char* const kNumberProperty = "Int";
const char* const kSideProperty = "Side";

QString ColourSheet(int AWinColour) { return WinColor(AWinColour).name(); }

void SetLabelColours(QLabel& ALabel, int AText, int ABack)
{
    // Replaces the label's whole style sheet, so both colours have to be given each time.
    ALabel.setStyleSheet(QStringLiteral("color: %1; background: %2;").arg(ColourSheet(AText), ColourSheet(ABack)));
}

// A control without the property gives 0, which is why eventFilter checks that the property is
// valid before it relies on the number.
int NumberOf(const QObject& AControl) { return AControl.property(kNumberProperty).toInt(); }
TCricketside SideOf(const QObject& AControl)
{
    // 0 is left and any other value right, matching the SideIndex stored by CreateControls; a
    // control without the property would read as left.
    return AControl.property(kSideProperty).toInt() == 0 ? TCricketside::csLeft : TCricketside::csRight;
}

}  // namespace

TfrmCricket::TfrmCricket(QWidget* AParent) : QWidget(AParent)
{
    setWindowTitle(QStringLiteral("Cricket"));
    setObjectName(QStringLiteral("frmCricket"));
    setFocusPolicy(Qt::StrongFocus);
    SetWindowTag(this, 2);
    // -1 stands for no stored colour and selects the default background.
    const int background = Setting::Bground.Read(-1);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, WinColor(background == -1 ? kBackground : background));
    setPalette(colours);
    setMinimumSize(726, 500);
    MarkArrangesToItsSize(*this);
    // The window is still hidden, so Qt holds the resize event back until it is shown.
    // LayoutControls uses the controls without null checks and must not run before CreateControls.
    resize(kCricketWidth, kCricketHeight);
    CreateControls();
    TQovTopPanelData& strip = FTop->Data();
    strip.LegsetText = QStringLiteral("LEGS");
    strip.SetCricket(true);
    strip.Avesizesmall = true;
    strip.ShowAverages = true;
    strip.Showdivider = false;
    strip.ShowFlags = true;
    strip.Leg = FMatch.OpenMarks();
    // Comes after the strip's settings and needs every control to exist, because it looks each of
    // them up by name.
    ShowMatch();
}

TfrmCricket::~TfrmCricket() = default;

QString TfrmCricket::MaxHitsText()
{
    return QStringLiteral("Maximum number of hits (%1) pr. turn has been reached, press SPACE to switch side!")
        .arg(TQovCricketEngine::MaxThrows());
}

void TfrmCricket::CreateControls()
{
    FTop = new TQovTopPanel(this);
    imgV = new QLabel(QStringLiteral("\u25C0"), FTop);
    imgH = new QLabel(QStringLiteral("\u25B6"), FTop);
    // One arrow is visible at a time, chosen in ShowMatch; both get their clicks through
    // eventFilter.
    for (QLabel* arrow : {imgV, imgH}) {
        arrow->setToolTip(QStringLiteral("Click to change side"));
        arrow->setAlignment(Qt::AlignCenter);
        SetLabelColours(*arrow, 0x00FFFF, 0);
        arrow->installEventFilter(this);
    }
    const auto panel = [this](const char* AName) {
        auto* widget = new QWidget(this);
        widget->setObjectName(QString::fromLatin1(AName));
        return widget;
    };
    panL = panel("panL");
    panAL = panel("panAL");
    panAR = panel("panAR");
    panR = panel("panR");
    // Registers a control under its component name, which is also its object name. The names must
    // be unique, or a later control would replace an earlier one in FControls and the earlier one
    // would no longer be updated.
    const auto add = [this](QWidget* AControl, const QString& AName) {
        AControl->setObjectName(AName);
        FControls[AName] = AControl;
    };
    for (const int number : TQovCricketEngine::Numbers) {
        auto* label = new QLabel(number == 25 ? QStringLiteral("B") : QString::number(number), this);
        label->setAlignment(Qt::AlignCenter);
        SetLabelColours(*label, 0x00FFFF, 0);
        // There is one number label for both sides, registered as csLeft, so lookups have to use
        // csLeft too.
        add(label, TQovCricketEngine::ComponentName(TComptype::ctNumbers, number, TCricketside::csLeft));
        for (const TCricketside side : {TCricketside::csLeft, TCricketside::csRight}) {
            QWidget* spinPanel = side == TCricketside::csLeft ? panL : panR;
            QWidget* markPanel = side == TCricketside::csLeft ? panAL : panAR;
            auto* spin = new QSpinBox(spinPanel);
            spin->setRange(0, 99);
            // Keeps the keyboard focus on the window, so that Space, F5 to F10 and the letter keys
            // reach keyPressEvent after a click on a spin.
            spin->setFocusPolicy(Qt::NoFocus);
            spin->setProperty(kNumberProperty, number);
            spin->setProperty(kSideProperty, SideIndex(side));
            add(spin, TQovCricketEngine::ComponentName(TComptype::ctSpin, number, side));
            connect(spin, &QSpinBox::valueChanged, this, [this, spin](int AValue) {
                // ShowMatch also changes the spin's value; FShowing keeps that from being entered
                // as a new score.
                if (!FShowing)
                    Outcome(FMatch.SetMarks(SideOf(*spin), NumberOf(*spin), AValue));
            });
            for (int mark = 1; mark <= 3; ++mark) {
                auto* label = new QLabel(QStringLiteral("-"), markPanel);
                label->setAlignment(Qt::AlignCenter);
                label->setToolTip(QStringLiteral("Click to mark/unmark"));
                label->setProperty(kNumberProperty, number);
                label->setProperty(kSideProperty, SideIndex(side));
                label->installEventFilter(this);
                // Number and mark are packed into one value: the third mark of 20 is 203, the
                // first of the bull is 251. Lookups in LayoutControls and ShowMatch must build it
                // the same way.
                add(label, TQovCricketEngine::ComponentName(TComptype::ctHits, number * 10 + mark, side));
            }
            auto* points = new QLabel(QStringLiteral("0"), markPanel);
            points->setAlignment(Qt::AlignCenter);
            points->setToolTip(QStringLiteral("LEFT click to increase or mark, RIGHT click to decrease or unmark"));
            points->setProperty(kNumberProperty, number);
            points->setProperty(kSideProperty, SideIndex(side));
            // The points cells share the filter with the mark cells, and eventFilter tells them
            // apart by their object name.
            points->installEventFilter(this);
            add(points, TQovCricketEngine::ComponentName(TComptype::ctPoints, number, side));
        }
    }
    stBar = new TQovStatusBar(this);
    stBar->AddPanel(0);
    stBar->setStyleSheet(QStringLiteral("color: white;"));
}

// Null when nothing is registered under the name. The callers here use the result unchecked, which
// holds because they ask for the same types, numbers and sides that CreateControls registers.
QWidget* TfrmCricket::FindTheComponent(TComptype AType, int ANumber, TCricketside ASide) const
{
    const auto found = FControls.find(TQovCricketEngine::ComponentName(AType, ANumber, ASide));
    return found == FControls.end() ? nullptr : found->second;
}

// Places everything from the current width and height, mirrored around the number column. It
// creates nothing, so it can run on each resize and each show.
void TfrmCricket::LayoutControls()
{
    const int cw = width();
    const int statusHeight = stBar->sizeHint().height();
    stBar->setGeometry(0, height() - statusHeight, cw, statusHeight);
    FTop->setGeometry(0, 0, cw, kCricketStripHeight);
    const int arrowSize = 24;
    imgV->setGeometry(cw / 2 - arrowSize - 2, kCricketStripHeight - arrowSize - 4, arrowSize, arrowSize);
    imgH->setGeometry(cw / 2 + 2, kCricketStripHeight - arrowSize - 4, arrowSize, arrowSize);

    // The number labels set the measure of every row and column.
    const int numberWidth = int(std::lround(cw / 6.93));
    // The height left for seven rows. At a height of 506 with a 22-pixel status bar this is (506 -
    // 140 - 22 - 8) / 7 = 48.
    const int fitting = (height() - kCricketStripHeight - statusHeight - 8) / 7;
    // The smaller of the proportional and the fitting height, but at least 16. In the same example
    // 506 / 10.33 rounds to 49, so 48 wins and the rows end at 144 + 7 * 48 = 480, above the
    // status bar at 484.
    const int rowHeight = std::max(16, std::min(int(std::lround(height() / 10.33)), fitting));
    const int top = kCricketStripHeight + 4;
    const int numberLeft = (cw - numberWidth) / 2;
    const int spinWidth = std::max(48, numberWidth / 2);
    // A quarter of the room beside the spins, as three marks and the points share it. At a width
    // of 774 the number column is 112 wide and starts at 331, the spin takes 56, and a mark gets
    // (331 - 56 - 16) / 4 = 64.
    const int markWidth = std::max(16, (numberLeft - spinWidth - 16) / 4);
    QFont numberFont(QStringLiteral("Arial"));
    numberFont.setBold(true);
    numberFont.setPixelSize(std::max(8, rowHeight * 3 / 4));
    QFont markFont = numberFont;
    markFont.setPixelSize(std::max(8, rowHeight * 2 / 3));

    // Both mark panels get the same width, so the area width read from panAL in the loop also
    // holds for panAR.
    const int sideWidth = numberLeft - 4;
    panL->setGeometry(2, top, spinWidth, rowHeight * 7);
    panAL->setGeometry(spinWidth + 6, top, sideWidth - spinWidth - 6, rowHeight * 7);
    panAR->setGeometry(numberLeft + numberWidth + 2, top, sideWidth - spinWidth - 6, rowHeight * 7);
    panR->setGeometry(cw - spinWidth - 2, top, spinWidth, rowHeight * 7);
    for (std::size_t row = 0; row < TQovCricketEngine::Numbers.size(); ++row) {
        const int number = TQovCricketEngine::Numbers[row];
        const int y = int(row) * rowHeight;
        QWidget* label = FindTheComponent(TComptype::ctNumbers, number, TCricketside::csLeft);
        QFont font = numberFont;
        // Set here as well as in ShowMatch, because the new font would otherwise remove the line
        // through a number closed on both sides.
        font.setStrikeOut(FMatch.ClosedOnBoth(number));
        label->setFont(font);
        label->setGeometry(numberLeft, top + y, numberWidth, rowHeight - 2);
        for (const TCricketside side : {TCricketside::csLeft, TCricketside::csRight}) {
            const bool left = side == TCricketside::csLeft;
            FindTheComponent(TComptype::ctSpin, number, side)->setGeometry(0, y + 2, spinWidth, rowHeight - 4);
            // Left: marks 1 to 3 then the points next to the numbers; right:
            // the points next to the numbers, then marks 1 to 3.
            const int areaWidth = panAL->width();
            for (int mark = 1; mark <= 3; ++mark) {
                QWidget* markLabel = FindTheComponent(TComptype::ctHits, number * 10 + mark, side);
                // With an area of 265 and marks of 64, the left side has its marks at 0, 64 and
                // 128, and the right side at 73, 137 and 201.
                const int x = left ? (mark - 1) * markWidth : areaWidth - (4 - mark) * markWidth;
                markLabel->setFont(markFont);
                markLabel->setGeometry(x, y, markWidth - 2, rowHeight - 2);
            }
            QWidget* points = FindTheComponent(TComptype::ctPoints, number, side);
            points->setFont(markFont);
            // The points take what the marks leave: 265 - 192 - 4 = 69 pixels, starting at 194 on
            // the left side and at 0 on the right.
            const int pointsWidth = areaWidth - 3 * markWidth - 4;
            points->setGeometry(left ? 3 * markWidth + 2 : 0, y, pointsWidth, rowHeight - 2);
        }
    }
}

// Copies the whole state of FMatch into the cells and the strip, whatever has changed, so callers
// need not say what to redraw.
void TfrmCricket::ShowMatch()
{
    // Must be set before the first setValue, whose valueChanged signal would otherwise enter the
    // marks again and come back here through Outcome.
    FShowing = true;
    const TCricketside active = FMatch.Active();
    for (const int number : TQovCricketEngine::Numbers) {
        auto* label = static_cast<QLabel*>(FindTheComponent(TComptype::ctNumbers, number, TCricketside::csLeft));
        QFont font = label->font();
        font.setStrikeOut(FMatch.ClosedOnBoth(number));
        label->setFont(font);
        for (const TCricketside side : {TCricketside::csLeft, TCricketside::csRight}) {
            const int marks = FMatch.Marks(side, number);
            auto* spin = static_cast<QSpinBox*>(FindTheComponent(TComptype::ctSpin, number, side));
            spin->setValue(marks);
            for (int mark = 1; mark <= 3; ++mark) {
                auto* markLabel = static_cast<QLabel*>(FindTheComponent(TComptype::ctHits, number * 10 + mark, side));
                // Two marks give X, X and a dash; with more than three all the cells stay X and
                // only the spin shows the full count.
                const bool hit = marks >= mark;
                markLabel->setText(hit ? QStringLiteral("X") : QStringLiteral("-"));
                SetLabelColours(*markLabel, hit ? kMarkColour : kOpenColour, 0xFFFFFF);
            }
            auto* points = static_cast<QLabel*>(FindTheComponent(TComptype::ctPoints, number, side));
            points->setText(QString::number(FMatch.Points(side, number)));
            SetLabelColours(*points, 0, 0xEDF1F1);
        }
    }
    // Only the side to throw can be marked.
    for (const TCricketside side : {TCricketside::csLeft, TCricketside::csRight}) {
        const bool on = side == active;
        (side == TCricketside::csLeft ? panL : panR)->setEnabled(on);
        (side == TCricketside::csLeft ? panAL : panAR)->setEnabled(on);
        for (const int number : TQovCricketEngine::Numbers) {
            auto* spin = FindTheComponent(TComptype::ctSpin, number, side);
            spin->setStyleSheet(QStringLiteral("color: %1;").arg(ColourSheet(on ? 0 : kSilver)));
        }
    }
    // The visible arrow points to the side that is to throw.
    imgV->setVisible(active == TCricketside::csLeft);
    imgH->setVisible(active == TCricketside::csRight);

    TQovTopPanelData& strip = FTop->Data();
    const TQovCricketEngine& engine = FMatch.Engine();
    for (const TCricketside side : {TCricketside::csLeft, TCricketside::csRight}) {
        const int index = SideIndex(side);
        strip.Legs.SetValue(index, FMatch.Legs(side));
        strip.Darts.SetValue(index, FMatch.Darts(side));
        strip.Hits.SetValue(index, FMatch.Hits(side));
        strip.Points.SetValue(index, FMatch.Points(side));
        // The cricket view shows the points in the boxes captioned "POINTS".
        strip.Pentpoints.SetValue(index, FMatch.Points(side));
        // Only the side to throw shows its key count; the other side shows 0.
        strip.Games.SetValue(index, side == active ? engine.Keypress.Value(side) : 0);
        // Two decimals, so 2.5 hits a turn reads 2.50.
        strip.SetLegaverage(index, QString::number(FMatch.HitsPerTurn(side), 'f', 2));
    }
    strip.Leg = FMatch.OpenMarks();
    strip.Bulletside = FMatch.LegStarter() == TCricketside::csLeft ? TQovPanelSide::pasLeft : TQovPanelSide::pasRight;
    FTop->update();
    FShowing = false;
}

void TfrmCricket::Outcome(TCricketEntry AEntry)
{
    // Redrawn before any message, so the board is up to date behind it. This also puts a spin back
    // to the marks FMatch holds when it did not take the new value.
    ShowMatch();
    if (AEntry == TCricketEntry::MaxHits) {
        ShowMaxHits();
    } else if (AEntry == TCricketEntry::GameShot) {
        MessageRequest message;
        message.kind = MsgKind::Information;
        message.caption = QStringLiteral("Cricket");
        message.text = QStringLiteral("Game Shot, leg %1").arg(FMatch.LegsPlayed());
        message.timeoutMs = kGameShotMs;
        Dialogs().message(message);
    }
}

void TfrmCricket::ShowMaxHits()
{
    WindowShake();
    QApplication::beep();
    MessageRequest message;
    message.kind = MsgKind::Information;
    message.text = MaxHitsText();
    Dialogs().message(message);
}

// Moves the frame in small random steps and returns only when it is back in place, so a caller's
// next statement runs after the shaking.
void TfrmCricket::WindowShake()
{
    QWidget& frame = ChildFrame(*this);
    const QPoint start = frame.pos();
    QPoint at = start;
    QRandomGenerator& random = *QRandomGenerator::global();
    for (int move = 0; move < kShakeMoves; ++move) {
        // Gives -3 to 3 pixels. Called separately for x and y, so the two directions are
        // independent.
        const auto step = [&random] { return random.bounded(4) * (random.bounded(2) == 0 ? -1 : 1); };
        at += QPoint(step(), step());
        frame.move(at);
        // Lets the moves be painted. User input is left out, so a key or click made meanwhile
        // waits and cannot change the match in the middle of the shaking.
        if (move % 50 == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The steps add up to a random drift, which this takes back.
    frame.move(start);
}

void TfrmCricket::FirstThrower(bool ALeftStarts)
{
    FMatch.Start(ALeftStarts);
    // The strip shows the key counts from the moment a starter is known; set before ShowMatch so
    // that the same redraw includes it.
    FTop->Data().ShowGames = true;
    ShowMatch();
}

bool TfrmCricket::event(QEvent* AEvent)
{
    if (AEvent->type() != WinMessageEvent::eventType())
        return QWidget::event(AEvent);
    const auto* message = static_cast<WinMessageEvent*>(AEvent);
    switch (message->Msg) {
    case msg::cricketwindow::ShowFlag:
        // WParam is the side, 0 for left, and LParam the flag's id.
        SetPanelFlagById(*FTop, int(message->LParam), message->WParam != 0);
        return true;
    case msg::cricketwindow::FirstThrower:
        // LParam 0 means that the left side starts, the reverse of the bool passed on;
        // OpenCricketWindow encodes it the same way.
        FirstThrower(message->LParam == 0);
        return true;
    default:
        return QWidget::event(AEvent);
    }
}

void TfrmCricket::keyPressEvent(QKeyEvent* AEvent)
{
    const int key = AEvent->key();
    if (key == Qt::Key_Space) {
        FMatch.ChangeSide();
        ShowMatch();
    } else if (key >= Qt::Key_F5 && key <= Qt::Key_F10) {
        // F5 to F10 follow one another in Qt's key codes, so F5 marks 15, F7 marks 15 + 2 = 17 and
        // F10 marks 20. The bull has its own key, B.
        Outcome(FMatch.KeyMark(15 + (key - Qt::Key_F5)));
    } else if (key == Qt::Key_B) {
        Outcome(FMatch.KeyMark(25));
    } else if (key == Qt::Key_M || key == Qt::Key_N) {
        // Shakes first, so the miss is entered and shown once the window is still again.
        WindowShake();
        Outcome(FMatch.Miss());
    }
    // Every key is the window's.
    AEvent->accept();
}

bool TfrmCricket::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == imgV || AWatched == imgH) {
        if (AEvent->type() == QEvent::MouseButtonPress) {
            // Hands the throw to the other side: imgV is visible while the left side throws, so a
            // click on it makes the right side active.
            FMatch.MakeActive(AWatched == imgV ? TCricketside::csRight : TCricketside::csLeft);
            ShowMatch();
            return true;
        }
        return false;
    }
    const auto* label = qobject_cast<QLabel*>(AWatched);
    // Leaves alone whatever is not a scoring cell, since the number and side read below would be
    // meaningless for it.
    if (!label || !label->property(kNumberProperty).isValid())
        return QWidget::eventFilter(AWatched, AEvent);
    const TCricketside side = SideOf(*label);
    const int number = NumberOf(*label);
    const int marks = FMatch.Marks(side, number);
    // A capital P in the component name marks a points cell, so the names that ComponentName gives
    // to mark cells must not contain one.
    const bool points = label->objectName().contains(u'P');
    if (!points && AEvent->type() == QEvent::MouseButtonPress) {
        // A "-" adds a mark, an "X" takes one away.
        Outcome(FMatch.SetMarks(side, number, label->text() == u"X" ? marks - 1 : marks + 1));
        return true;
    }
    if (points && AEvent->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(AEvent);
        // Any button other than the left one takes a mark away. The check for marks above 0 is
        // needed here because, unlike an X, a points cell can be clicked with no marks.
        if (mouse->button() == Qt::LeftButton)
            Outcome(FMatch.SetMarks(side, number, marks + 1));
        else if (marks > 0)
            Outcome(FMatch.SetMarks(side, number, marks - 1));
        return true;
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

void TfrmCricket::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    LayoutControls();
}

void TfrmCricket::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    const QWidget& frame = ChildFrame(*this);
    // The current frame size is the default, so without stored values the window keeps its size.
    const int width = Setting::frmCricketW.Read(frame.width());
    const int height = Setting::frmCricketH.Read(frame.height());
    if (width > 0 && height > 0)
        ResizeChildFrame(*this, QSize(width, height));
    LayoutControls();
    // The window itself takes the focus, because keyPressEvent is where the scoring keys are
    // handled.
    setFocus();
}

void TfrmCricket::closeEvent(QCloseEvent* AEvent)
{
    const QWidget& frame = ChildFrame(*this);
    // Stores the size of the frame, the same measure that showEvent restores; saving the inner
    // size instead would shrink the window by its borders each time.
    Setting::frmCricketW.Write(frame.width());
    Setting::frmCricketH.Write(frame.height());
    QWidget::closeEvent(AEvent);
}

// Opens the window in AArea, or as a window of its own when that is null, and asks who starts
// before showing it. The pointer returned is valid only until the window closes, since
// WA_DeleteOnClose is set either way.
TfrmCricket* OpenCricketWindow(const TQovSetupGame& ASetup, QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmCricket;
    // In an area the sub-window gets this attribute instead and takes the form with it.
    if (!AArea)
        window->setAttribute(Qt::WA_DeleteOnClose);
    TQovTopPanelData& strip = window->panTop().Data();
    const int players[] = {ASetup.PlayerLeft, ASetup.PlayerRight};
    // A player who cannot be loaded keeps 0; the error is shown and the window still opens.
    int flags[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        if (const Result<void> shown = ShowRtbPlayer(players[side], strip, side, AConnection); !shown)
            ShowError(shown.error());
        const Result<std::unique_ptr<TQovPlayer>> player = LoadPlayer(players[side], AConnection);
        if (player)
            flags[side] = player.value()->Team().FlagId();
        else
            ShowRecordError(player.error(), window);
    }
    if (AArea) {
        QMdiSubWindow* child = AArea->addSubWindow(window);
        child->setAttribute(Qt::WA_DeleteOnClose);
    }
    for (int side = 0; side < 2; ++side)
        SendMessage(window, msg::cricketwindow::ShowFlag, side, flags[side]);
    // The answer is turned into LParam, 0 for left. This message starts the match, so it has to be
    // sent before the window is used.
    SendMessage(window, msg::cricketwindow::FirstThrower, 0, AskLeftSideStarts(false) ? 0 : 1);
    if (AArea)
        ChildFrame(*window).show();
    else {
        FitToScreen(*window);
        window->show();
    }
    return window;
}

}  // namespace qov
