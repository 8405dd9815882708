/*
 * Builds the window for a timed scoring session and the dialog that sets one up or picks a stored
 * one for a report. The window keeps no totals of its own: scores from the input box, the function
 * keys and the buttons meet in AddScore, which hands them to FSession, and ShowData then copies
 * the session's tally into the labels. EnableButtons derives what can be used from the session's
 * Enabled and Running states, so it has to follow each change of them. A session is made by
 * actNewExecute and set going by actStartExecute, which also starts the one-second Timer;
 * TimerTick passes each second to the session until it reports its end.
 */
#include "ui/games/Score24Window.h"

#include "domain/paint/WinColor.h"
#include "domain/scoring/LegalScoreChecks.h"
#include "domain/util/MessageBoxes.h"
#include "engine/scoring/CallerSounds.h"
#include "engine/scoring/QovFkeys.h"
#include "engine/scoring/ScoreBoardRoutines.h"
#include "platform/DelphiFormat.h"
#include "platform/Dialogs.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/reports/ScoreReport.h"
#include "ui/scoring/FunctionKeys.h"
#include "ui/scoring/QtSoundPlayer.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/NumEdit.h"
#include "ui/widgets/ScreenFit.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/StatusBar.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace qov {

namespace {

// The key table counts in Windows virtual key codes, where F1 to F12 are 112 to 123. Captions and
// key presses are both converted with this base.
constexpr int kVirtualF1 = 112;
const QString kScore24FormName = QStringLiteral("frmScore24");
// A stored size below this (or none) opens the window at a usable size.
constexpr QSize kScore24Smallest(640, 420);

QLabel* ValueLabel(QWidget* AParent, const QString& AName)
{
    auto* label = new QLabel(QStringLiteral("0"), AParent);
    label->setObjectName(AName);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #FFFF00; background: black; font: bold;"));
    return label;
}

}  // namespace

// --- The set-up dialog ------------------------------------------------------------------------

TAboutBox::TAboutBox(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("Setup scoring around the clock"));
    auto* layout = new QGridLayout(this);
    txtTitle = new QLineEdit(this);
    txtTitle->setPlaceholderText(QStringLiteral("Click in this box to set title"));
    spHours = new QSpinBox(this);
    spHours->setRange(0, 72);
    spHours->setValue(1);
    spMinutes = new QSpinBox(this);
    // The top is 60, not 59, so that a step up from 59 is possible at all; the valueChanged
    // handler below turns the 60 into the next hour.
    spMinutes->setRange(0, 60);
    cmdList = new QComboBox(this);
    cmdList->setObjectName(QStringLiteral("cmdList"));
    cmdList->setPlaceholderText(QStringLiteral("Select session from list"));
    cmdList->hide();
    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    labTitle = new QLabel(QStringLiteral("Title"), this);
    labHours = new QLabel(QStringLiteral("Hours"), this);
    labMinutes = new QLabel(QStringLiteral("Minutes"), this);
    layout->addWidget(labTitle, 0, 0);
    layout->addWidget(txtTitle, 0, 1, 1, 3);
    // Shares the grid cells of txtTitle, so only one of the two may be visible: the title at
    // set-up, the list in report mode.
    layout->addWidget(cmdList, 0, 1, 1, 3);
    layout->addWidget(labHours, 1, 0);
    layout->addWidget(spHours, 1, 1);
    layout->addWidget(labMinutes, 1, 2);
    layout->addWidget(spMinutes, 1, 3);
    layout->addWidget(cmdOk, 2, 2);
    layout->addWidget(cancel, 2, 3);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtTitle, &QLineEdit::textChanged, this, &TAboutBox::UpdateOk);
    connect(cmdList, &QComboBox::currentIndexChanged, this, &TAboutBox::UpdateOk);
    connect(spHours, &QSpinBox::valueChanged, this, &TAboutBox::UpdateOk);
    connect(spMinutes, &QSpinBox::valueChanged, this, [this](int AValue) {
        // Stepping up from 59 minutes gives the next hour.
        if (AValue == 60) {
            // Without the blocker, setting 0 would run this handler again from inside itself.
            // Example: 1 hour 59 stepped up arrives here as 60 and becomes 0 minutes and 2 hours.
            const QSignalBlocker quiet(spMinutes);
            spMinutes->setValue(0);
            spHours->stepUp();
        }
        UpdateOk();
    });
    // Sets the first state, as no signal has come yet: the title is empty, so OK starts disabled.
    UpdateOk();
}

void TAboutBox::ShowSessionList(const std::vector<TScoring24Session>& ASessions)
{
    // Set before the list is filled, because changes of the list's index call UpdateOk, which must
    // already judge by the selected session.
    FReportMode = true;
    setWindowTitle(QStringLiteral("Show report"));
    for (QWidget* setup : std::initializer_list<QWidget*>{txtTitle, spHours, spMinutes, labHours, labMinutes})
        setup->hide();
    labTitle->setText(QStringLiteral("Report"));
    cmdOk->setText(QStringLiteral("OK"));
    cmdList->clear();
    // The session id travels as the item's data, so SelectedSession needs neither the row number
    // nor the text.
    for (const TScoring24Session& session : ASessions)
        cmdList->addItem(DateTimeToStr(session.TheDate) + QStringLiteral("-") + session.Title, session.Id);
    // A combo box may select its first item by itself when filled. With -1 the placeholder shows
    // and OK stays disabled until the operator chooses.
    cmdList->setCurrentIndex(-1);
    cmdList->show();
    UpdateOk();
}

int TAboutBox::SelectedSession() const
{
    return cmdList->currentIndex() < 0 ? 0 : cmdList->currentData().toInt();
}

// Runs on each change of the title, the list, the hours or the minutes. The mode has to be asked
// first: in report mode the hidden set-up fields still hold their values, an empty title among
// them, and would keep OK disabled.
void TAboutBox::UpdateOk()
{
    if (FReportMode)
        cmdOk->setEnabled(SelectedSession() > 0);
    else
        cmdOk->setEnabled(!txtTitle->text().isEmpty() && (spHours->value() > 0 || spMinutes->value() > 0));
}

// --- The window -------------------------------------------------------------------------------

TfrmScore24::TfrmScore24(DbConnection& AConnection, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection), FKeys(WindowFunctionKeys(AConnection)),
      FSound(std::make_unique<TQtSoundPlayer>())
{
    setWindowTitle(QStringLiteral("Scoring"));
    setObjectName(QStringLiteral("frmScore24"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, WinColor(Setting::BgroundMainM.Read()));
    setPalette(colours);
    FPlaysound = Setting::SoundOn.Read();
    // The widget isn't visible yet, so Qt delays the resize event until it is shown. By then
    // CreateControls has made the controls that ArrangeControls places.
    resize(784, 526);
    MarkArrangesToItsSize(*this);
    // Needs FKeys for the button captions and FPlaysound for the caption of the sound action, so
    // both are set before it.
    CreateControls();
    Timer = new QTimer(this);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &TfrmScore24::TimerTick);
    // ShowData and EnableButtons read the session, so it is cleared first. The timer stays off
    // until actStartExecute.
    FSession.Clear();
    ShowData();
    EnableButtons();
}

// Defined here and not in the header, where TQovFkeys and TSoundPlayer are only declared:
// unique_ptr needs the complete types to delete them.
TfrmScore24::~TfrmScore24() = default;

void TfrmScore24::CreateControls()
{
    auto* tools = new QToolBar(this);
    FToolBar = tools;
    actNew = tools->addAction(QStringLiteral("&New"), this, &TfrmScore24::actNewExecute);
    actStart = tools->addAction(QStringLiteral("&Start"), this, &TfrmScore24::actStartExecute);
    actStop = tools->addAction(QStringLiteral("S&top"), this, &TfrmScore24::actStopExecute);
    actUndo = tools->addAction(QStringLiteral("&Undo"), this, &TfrmScore24::actUndoExecute);
    actUndo->setToolTip(QStringLiteral("Undo last score"));
    actShowrep = tools->addAction(QStringLiteral("&Reports"), this, &TfrmScore24::actShowrepExecute);
    // Without sound files the choice stays as it was and only the message appears; the steps after
    // it run in both cases.
    actSound = tools->addAction(QString(), this, [this] {
        if (!CallerSoundsAvailable())
            ShowInfo(QStringLiteral("No compatible sound files found in \"qovsound\" folder !"));
        else
            FPlaysound = !FPlaysound;
        SetSoundOn(FPlaysound);
        // Switching off also ends a call that is still playing.
        if (!FPlaysound)
            FSound->Silence();
        ShowSound();
    });
    ShowSound();

    FTopPanel = new QWidget(this);
    auto* grid = new QGridLayout(FTopPanel);
    labName = PlainLabel(QString(), FTopPanel);
    labName->setAlignment(Qt::AlignCenter);
    labName->setStyleSheet(QStringLiteral("color: white; font: bold 14pt;"));
    grid->addWidget(labName, 0, 0, 1, 3);
    // Each box takes two grid rows, the heading above its value, below the name in row 0. Example:
    // ARow 1 puts the heading in row 3 and the value in row 4.
    const auto box = [this, grid](const QString& AHeading, const QString& AName, int ARow, int AColumn) {
        auto* heading = new QLabel(AHeading, FTopPanel);
        heading->setAlignment(Qt::AlignCenter);
        heading->setStyleSheet(QStringLiteral("color: white;"));
        grid->addWidget(heading, ARow * 2 + 1, AColumn);
        QLabel* value = ValueLabel(FTopPanel, AName);
        grid->addWidget(value, ARow * 2 + 2, AColumn);
        return value;
    };
    labScore = box(QStringLiteral("SCORE"), QStringLiteral("labScore"), 0, 0);
    labTimer = box(QStringLiteral("TIMER"), QStringLiteral("labTimer"), 0, 1);
    labAverage = box(QStringLiteral("AVERAGE"), QStringLiteral("labAverage"), 0, 2);
    labPrevscore = box(QStringLiteral("LAST SCORE"), QStringLiteral("labPrevscore"), 1, 0);
    labDarts = box(QStringLiteral("DARTS"), QStringLiteral("labDarts"), 1, 1);
    labVisits = box(QStringLiteral("VISITS TO THE OCHE"), QStringLiteral("labVisits"), 1, 2);

    // The labels are made in the order of ScoreBands, and ShowData pairs the two by index. Both
    // loops must keep the same order.
    for (const TScoreBand& band : ScoreBands) {
        QLabel* label = ValueLabel(this, QStringLiteral("labBand%1").arg(band.Tag));
        label->setToolTip(QString::fromLatin1(band.Heading));
        label->setProperty("Tag", band.Tag);
        FBandLabels.push_back(label);
    }
    numScore = new TNumEdit(this);
    numScore->setAlignment(Qt::AlignCenter);
    // The value is read before the box is cleared. A score that isn't legal is dropped without a
    // message, and the box is empty for the next one.
    numScore->OnEnterPressed = [this](TNumEdit& AEdit) {
        const int score = AEdit.iValue();
        AEdit.clear();
        if (IsLegalScore(score, true))
            AddScore(score);
    };
    // While the box has the focus, key presses go to it first. The filter takes the function keys
    // out before the box handles them.
    numScore->installEventFilter(this);

    for (int index = 0; index < TQovFkeys::Keys(); ++index) {
        const TQovScorekey* key = FKeys->Key(index);
        auto* button = new QPushButton(this);
        // A click must not take the focus from the input box, where the operator goes on typing.
        button->setFocusPolicy(Qt::NoFocus);
        // Example: code 112 without Shift and with score 60 reads "F1=60"; code 123 with Shift
        // starts with "Shift+F12=".
        button->setText(QStringLiteral("%1F%2=%3")
                            .arg(key->Shift() ? QStringLiteral("Shift+") : QString())
                            .arg(key->Key() - kVirtualF1 + 1)
                            .arg(key->Score()));
        // The click handler reads the score back from "Tag", and ArrangeControls picks the
        // button's row by "Shift".
        button->setProperty("Tag", key->Score());
        button->setProperty("Shift", key->Shift());
        connect(button, &QPushButton::clicked, this, [this, button] {
            if (FSession.Enabled() && FSession.Running())
                AddScore(button->property("Tag").toInt());
            numScore->setFocus();
        });
        FButtons.push_back(button);
    }
    stBar = new TQovStatusBar(this);
    stBar->AddPanel(0);
}

// Places everything by hand from the current size, since the window itself has no layout. The top
// panel and the bands take shares of the height between tool bar and status bar: of 430 pixels,
// 430 / 2.62 gives 164 for the panel and 430 / 10.75 gives 40 for a band.
void TfrmScore24::ArrangeControls()
{
    const int cw = width();
    const int ch = height();
    const int toolHeight = FToolBar->sizeHint().height();
    const int statusHeight = stBar->sizeHint().height();
    FToolBar->setGeometry(0, 0, cw, toolHeight);
    stBar->setGeometry(0, ch - statusHeight, cw, statusHeight);
    const int clientHeight = ch - toolHeight - statusHeight;
    const int panelHeight = int(std::lround(clientHeight / 2.62));
    FTopPanel->setGeometry(0, toolHeight, cw, panelHeight);
    // Room for ten bands with gaps of 3. Example: a width of 784 gives (784 - 30) / 10 = 75, so
    // the bands start at 3, 81, 159 and so on.
    const int bandWidth = (cw - 30) / 10;
    const int bandHeight = int(std::lround(clientHeight / 10.75));
    const int bandTop = toolHeight + panelHeight + 4;
    for (int i = 0; i < int(FBandLabels.size()); ++i)
        FBandLabels[i]->setGeometry(i * 3 + i * bandWidth + 3, bandTop, bandWidth, bandHeight);
    numScore->setGeometry((cw - 120) / 2, bandTop + bandHeight + 8, 120, 32);
    // The plain keys in the upper row, the shifted ones below.
    const int buttonWidth = (cw - 24) / 12;
    const int buttonHeight = 28;
    // The captions keep their text: the font shrinks until the widest fits.
    QFont font = this->font();
    // Holds the font by reference, so each call measures the captions at the size the loop below
    // has reached. The search starts from the window's own font every time, which lets the
    // captions grow again when the window is widened.
    const auto widest = [&font, this] {
        const QFontMetrics metrics(font);
        int result = 0;
        for (const QPushButton* button : FButtons)
            result = std::max(result, metrics.horizontalAdvance(button->text()));
        return result;
    };
    // Goes down in half points until the widest caption fits with 6 pixels to spare, and stops at
    // 6 points even if it doesn't.
    while (font.pointSizeF() > 6 && widest() + 6 > buttonWidth)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    int plain = 0;
    int shifted = 0;
    for (QPushButton* button : FButtons) {
        button->setFont(font);
        const bool shift = button->property("Shift").toBool();
        // Each row counts its own columns, so plain and shifted keys may come mixed in FButtons.
        int& column = shift ? shifted : plain;
        // A row is 28 high with a gap of 4: the shifted row starts 32 above the status bar, the
        // plain one 64 above it.
        const int top = shift ? ch - statusHeight - buttonHeight - 4 : ch - statusHeight - 2 * buttonHeight - 8;
        button->setGeometry(2 * column + column * buttonWidth + 2, top, buttonWidth, buttonHeight);
        ++column;
    }
}

void TfrmScore24::ShowData()
{
    const TScores24Tally& tally = FSession.Tally();
    labName->setText(FSession.Title());
    labScore->setText(tally.ScoreText());
    labAverage->setText(tally.AverageText());
    labDarts->setText(QString::number(tally.Darts()));
    labVisits->setText(QString::number(tally.Visits()));
    labPrevscore->setText(QString::number(FSession.Lastscore()));
    labTimer->setText(Scores24ClockText(FSession.Duration()));
    for (std::size_t i = 0; i < FBandLabels.size(); ++i)
        FBandLabels[i]->setText(QStringLiteral("%1\n%2")
                                    .arg(QString::fromLatin1(ScoreBands[i].Heading))
                                    .arg(tally.Band(ScoreBands[i].Tag)));
}

// New, Reports and the sound action stay usable in every state. Disabling the input box also shuts
// off the function keys, because FunctionKey tests whether it is enabled.
void TfrmScore24::EnableButtons()
{
    const bool running = FSession.Enabled() && FSession.Running();
    for (QPushButton* button : FButtons)
        button->setEnabled(running);
    numScore->setEnabled(running);
    actStart->setEnabled(FSession.Enabled() && !FSession.Running());
    actStop->setEnabled(running);
    actUndo->setEnabled(running);
}

void TfrmScore24::ShowSound()
{
    actSound->setText(FPlaysound ? QStringLiteral("Sound on") : QStringLiteral("Sound off"));
    actSound->setToolTip(FPlaysound ? QStringLiteral("Caller sound is on") : QStringLiteral("Caller sound is off"));
}

void TfrmScore24::actNewExecute()
{
    TAboutBox dialog(this);
    if (Dialogs().runDialog(dialog) != QDialog::Accepted)
        return;
    // Comes after the Cancel check, so a cancelled dialog leaves a running clock alone. Once a new
    // session is accepted, the clock rests until actStartExecute.
    Timer->stop();
    const Result<void> opened =
        FSession.New(dialog.txtTitle->text(), dialog.spHours->value(), dialog.spMinutes->value(), FConnection);
    if (!opened)
        ShowRecordError(opened.error(), this);
    // Also runs after a failure, so the window shows the state the session is really in.
    ShowData();
    EnableButtons();
}

void TfrmScore24::actStartExecute()
{
    if (!FSession.Enabled())
        return;
    FSession.Start();
    Timer->start();
    EnableButtons();
    // Only after EnableButtons, since a disabled box can't take the focus.
    numScore->setFocus();
}

void TfrmScore24::actStopExecute()
{
    // The clock stops first, so no further tick reaches the session while it is being stopped or
    // an error is on show.
    Timer->stop();
    if (const Result<void> stopped = FSession.Stop(FConnection); !stopped)
        ShowRecordError(stopped.error(), this);
    ShowData();
    EnableButtons();
}

void TfrmScore24::actUndoExecute()
{
    if (const Result<void> undone = FSession.Undo(FConnection); !undone)
        ShowRecordError(undone.error(), this);
    ShowData();
}

void TfrmScore24::actShowrepExecute()
{
    const Result<std::vector<TScoring24Session>> sessions = ListScoring24Sessions(FConnection);
    if (!sessions) {
        ShowRecordError(sessions.error(), this);
        return;
    }
    TAboutBox dialog(this);
    dialog.ShowSessionList(sessions.value());
    if (Dialogs().runDialog(dialog) != QDialog::Accepted || dialog.SelectedSession() == 0)
        return;
    // The parent is a subwindow only when this window was opened inside the MDI area; otherwise
    // the report gets no area.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    ShowScoreReport(dialog.SelectedSession(), FConnection, frame ? frame->mdiArea() : nullptr);
}

void TfrmScore24::AddScore(int AScore)
{
    // On failure it returns before the sound and the redraw, so a score that wasn't added is never
    // called out.
    if (const Result<void> added = FSession.Addscore(AScore, FConnection); !added) {
        ShowRecordError(added.error(), this);
        return;
    }
    if (FPlaysound) {
        const QString prefix = Setting::ScorePre.Read();
        // The upper bound is exclusive, so the variant is 1, 2 or 3.
        const int variant = QRandomGenerator::global()->bounded(1, 4);
        // Looks for a file such as the prefix followed by "180v2". This is tested for every score;
        // Scores24SoundName decides whether the variant matters, and an empty name from it means
        // no sound.
        const bool variantExists =
            QFileInfo::exists(SoundFile(prefix + QStringLiteral("180v") + QString::number(variant)));
        const QString name = Scores24SoundName(prefix, AScore, variant, variantExists);
        if (!name.isEmpty())
            PlaySoundList(*FSound, {name}, false);
    }
    ShowData();
}

// Three outcomes: an error stops the clock and is shown, true means the session has ended, so the
// input is disabled too, and false leaves the clock running. The labels are redrawn in each case.
void TfrmScore24::TimerTick()
{
    const Result<bool> stopped = FSession.Tick(FConnection);
    if (!stopped) {
        Timer->stop();
        ShowRecordError(stopped.error(), this);
    } else if (stopped.value()) {
        Timer->stop();
        EnableButtons();
    }
    ShowData();
}

// Returns true when the key is used up. While the input box is disabled, so while no session runs,
// it leaves every key to the normal handling.
bool TfrmScore24::FunctionKey(QKeyEvent& AEvent)
{
    const int key = AEvent.key();
    if (!numScore->isEnabled() || key < Qt::Key_F1 || key > Qt::Key_F12)
        return false;
    // Qt numbers F1 to F12 in sequence, so the distance from F1 carries over: F5 gives 112 + 4 =
    // 116.
    const int virtualKey = kVirtualF1 + (key - Qt::Key_F1);
    // A function key without a score adds nothing, but still counts as handled and returns the
    // focus to the box.
    if (const std::optional<int> score = FKeys->Score(virtualKey, AEvent.modifiers().testFlag(Qt::ShiftModifier)))
        AddScore(*score);
    numScore->setFocus();
    return true;
}

// Serves key presses that reach the window itself, for example with the focus elsewhere. A key
// used by eventFilter doesn't arrive here, so no score is entered twice.
void TfrmScore24::keyPressEvent(QKeyEvent* AEvent)
{
    if (!FunctionKey(*AEvent))
        QWidget::keyPressEvent(AEvent);
}

bool TfrmScore24::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == numScore && AEvent->type() == QEvent::KeyPress
        && FunctionKey(*static_cast<QKeyEvent*>(AEvent)))
        return true;
    return QWidget::eventFilter(AWatched, AEvent);
}

void TfrmScore24::closeEvent(QCloseEvent* AEvent)
{
    // Stores the size of the surrounding frame, not of this widget, because OpenScore24 applies
    // the stored size to the frame.
    LoadSaveFormSizeXY(kScore24FormName, ChildFrame(*this).size(), false);
    QWidget::closeEvent(AEvent);
}

void TfrmScore24::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    ArrangeControls();
}

TfrmScore24* OpenScore24(QMdiArea* AArea, DbConnection& AConnection)
{
    auto* window = new TfrmScore24(AConnection);
    QWidget& frame = ShowAsChild(*window, AArea);
    // expandedTo raises width and height separately: a stored 300 x 700 opens as 640 x 700.
    frame.resize(LoadSaveFormSizeXY(kScore24FormName, QSize(800, 560), true).expandedTo(kScore24Smallest));
    return window;
}

}  // namespace qov
