/*
 * Builds the preferences window and ties its controls to stored settings. The helpers Check,
 * Colour, Spin, Choice and Prefix make a control, add a loader to FLoaders that shows the stored
 * value, and set a change handler that writes a new value at once; there is no save step. All but
 * Prefix then call Apply, which passes a code on to the open score windows. The constructor builds
 * the four pages first and runs the loaders after that. Function key labels and menu colours have
 * no loader: they are read when their tab is opened.
 */
#include "ui/shell/PrefsWindow.h"

#include "domain/scoring/LegalScoreChecks.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovVersion.h"
#include "engine/shell/FunctionKeyTemplate.h"
#include "engine/shell/MenuColourSchemes.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/scoring/FunctionKeyRows.h"
#include "ui/print/Printers.h"
#include "ui/print/XCanvas.h"
#include "ui/shell/ColourBox.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/PrefsApply.h"
#include "ui/shell/WindowPicture.h"
#include "ui/widgets/HLabel.h"
#include "ui/widgets/QovDialog.h"
#include "ui/widgets/ScreenFit.h"
#include "ui/widgets/ScrolledPage.h"
#include "ui/widgets/ValueLabels.h"
#include "ui/widgets/ValueSpinEdit.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace qov {

namespace {

// Key code of F1. F2 to F12 follow it without a gap, so a key code minus F1Key gives 0 to 11, the
// place of the key in its row of labels.
constexpr int F1Key = 112;
constexpr int FunctionKeys = 12;
// The stats screen's own background picture in table Gfx.
constexpr int StatsPicture = 2;

QGroupBox* Group(const QString& ATitle, QWidget* AParent)
{
    auto* group = new QGroupBox(ATitle, AParent);
    // The layout installs itself on the group through its parent argument. AddTo relies on that,
    // since it uses the group's layout without a test.
    new QVBoxLayout(group);
    return group;
}

void AddTo(QGroupBox* AGroup, QWidget* AWidget)
{
    AGroup->layout()->addWidget(AWidget);
}

QWidget* Labelled(const QString& ACaption, QWidget* AControl)
{
    // The row starts without a parent; the layout it is later added to gives it one. The control,
    // made as a child of the window, moves into the row in the same way.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(ACaption, row));
    layout->addWidget(AControl);
    return row;
}

}  // namespace

TfrmPrefs::TfrmPrefs(TfrmMDImain& AMainWindow) : QWidget(&AMainWindow), FMainWindow(AMainWindow)
{
    setObjectName(QStringLiteral("frmPrefs"));
    setWindowTitle(QStringLiteral("Tolvane preferences"));
    // Qt::Window makes this a window of its own although it has the main window as parent; without
    // it the page would be drawn inside the main window.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // Closing deletes the object, so it has to be created with new, as ShowPreferences does.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(464, 418);

    auto* layout = new QVBoxLayout(this);
    aBar = new QToolBar(this);
    cmdCloseA = aBar->addAction(QStringLiteral("Close"), this, &QWidget::close);
    actSaveJPG = aBar->addAction(QStringLiteral("Save as picture"), this, [this] { SaveFormAsJpeg(*this, QString()); });
    layout->addWidget(aBar);

    pg1 = new QTabWidget(this);
    // The braces fix the order of the four calls from left to right, and with it the order of the
    // loaders. All pages have to exist before LoadSettings, which touches controls on the first
    // and on the last one.
    const std::array<QScrollArea*, 4> pages{ScrolledPage(BuildPrefsPage(), pg1),
                                            ScrolledPage(BuildShortcutsPage(), pg1),
                                            ScrolledPage(BuildExtendedPage(), pg1), ScrolledPage(BuildMenuPage(), pg1)};
    tb1 = pages[0];
    tb2 = pages[1];
    tb3 = pages[2];
    tbMenu = pages[3];
    pg1->addTab(tb1, QStringLiteral("Prefs"));
    pg1->addTab(tb2, QStringLiteral("Shortcuts - Printing"));
    pg1->addTab(tb3, QStringLiteral("Extended settings"));
    pg1->addTab(tbMenu, QStringLiteral("Menu and background"));
    layout->addWidget(pg1);
    // Connected after the tabs were added, so the signal sent for the first tab reaches nobody.
    // The two pages read their data again on each visit.
    connect(pg1, &QTabWidget::currentChanged, this, [this](int AIndex) {
        if (pg1->widget(AIndex) == tb2)
            LoadFunctionKeys();
        else if (pg1->widget(AIndex) == tbMenu)
            LoadMenuColours();
    });

    pg1->setCurrentIndex(0);
    LoadSettings();
    // Tall enough for the tallest page, centred over the main window and
    // fitted to the screen: on a lower screen the pages scroll, and the
    // window stays whole on the screen.
    int areas = 0;
    int contents = 0;
    for (const QScrollArea* page : pages) {
        areas = std::max(areas, page->minimumSizeHint().height());
        contents = std::max(contents, page->widget()->minimumSizeHint().height());
    }
    // The window's minimum height counts the scroll areas at their own small minimum, so the
    // difference is what the tallest page still lacks. With areas at 80 and contents at 600, the
    // minimum height grows by 520. expandedTo keeps the size set above where that is larger.
    resize(size().expandedTo(minimumSizeHint() + QSize(0, contents - areas)));
    // Moved after the resize, because the centre of rect() depends on the final size.
    if (FMainWindow.isVisible())
        move(FMainWindow.geometry().center() - rect().center());
    FitToScreen(*this);
}

// ------------------------------------------------------------------ bindings

QCheckBox* TfrmPrefs::Check(const QString& ACaption, const TBoolSetting& ASetting, int ACode)
{
    auto* box = new QCheckBox(ACaption, this);
    // Both lambdas hold ASetting by reference, so the setting has to outlive the window.
    FLoaders.push_back([box, &ASetting] {
        // Without the blocker, setChecked would send toggled whenever the stored value differs
        // from the box, and loading would write the setting back and push it to the score windows.
        const QSignalBlocker blocker(box);
        box->setChecked(ASetting.Read());
    });
    connect(box, &QCheckBox::toggled, this, [this, &ASetting, ACode](bool AChecked) {
        // Stored before Apply, because the code that Apply reaches reads the setting and not this
        // box.
        ASetting.Write(AChecked);
        Apply(ACode);
    });
    return box;
}

TColourBox* TfrmPrefs::Colour(const TIntSetting& ASetting, int ACode)
{
    auto* box = new TColourBox(this);
    FLoaders.push_back([box, &ASetting] { box->SetSelected(ASetting.Read()); });
    box->OnChange = [this, &ASetting, ACode](TColourBox& ASender) {
        ASetting.Write(ASender.Selected());
        // The samples copy their colours from the boxes, so they are refreshed before the score
        // windows are told. This runs for any colour, also for one the samples do not show, such
        // as the divider's.
        RefreshSamples();
        Apply(ACode);
    };
    return box;
}

TValueSpinEdit* TfrmPrefs::Spin(const TIntSetting& ASetting, int AMin, int AMax, int ACode)
{
    auto* spin = new TValueSpinEdit(this);
    spin->MinValue = AMin;
    spin->MaxValue = AMax;
    FLoaders.push_back([spin, &ASetting] {
        // The handler is a member of the control and not a signal connection, so it is taken out
        // while the stored value goes in and put back afterwards. A load therefore neither writes
        // nor applies anything.
        const auto hold = std::exchange(spin->OnChange, nullptr);
        spin->SetAsInteger(ASetting.Read());
        spin->OnChange = hold;
    });
    spin->OnChange = [this, &ASetting, AMin, AMax, ACode](TValueSpinEdit& ASender) {
        // A number outside the range is stored as the nearest limit: with the limits 4 and 8 of
        // the visible rows, 12 is stored as 8.
        ASetting.Write(std::clamp(ASender.AsInteger(), AMin, AMax));
        Apply(ACode);
    };
    return spin;
}

QComboBox* TfrmPrefs::Choice(const QStringList& AItems, const TIntSetting& ASetting, int ACode)
{
    auto* box = new QComboBox(this);
    box->addItems(AItems);
    FLoaders.push_back([box, &ASetting] {
        const QSignalBlocker blocker(box);
        // A stored number outside the list shows the nearest item: with two items, 5 selects the
        // second and -1 the first. AItems must not be empty, or the upper limit given to clamp
        // would be -1, below the lower one.
        box->setCurrentIndex(std::clamp(ASetting.Read(), 0, static_cast<int>(box->count()) - 1));
    });
    // Qt sends activated only for a choice by the user, also when the same item is picked again.
    // The index itself is stored, so reordering AItems would change the meaning of values already
    // saved.
    connect(box, &QComboBox::activated, this, [this, &ASetting, ACode](int AIndex) {
        ASetting.Write(AIndex);
        Apply(ACode);
    });
    return box;
}

QLineEdit* TfrmPrefs::Prefix(const TTextSetting& ASetting)
{
    auto* edit = new QLineEdit(ASetting.DefaultText(), this);
    FLoaders.push_back([edit, &ASetting] {
        const QSignalBlocker blocker(edit);
        edit->setText(ASetting.Read());
    });
    // textEdited is sent for typing but not for setText, so each edit is stored as it is made. No
    // code goes with it, so open windows are not told of the new text.
    connect(edit, &QLineEdit::textEdited, this, [&ASetting](const QString& AText) { ASetting.Write(AText); });
    return edit;
}

void TfrmPrefs::Apply(int ACode)
{
    // Code 0 marks a setting that is only stored; the helpers still call this method for it, and
    // it ends here.
    if (ACode > 0)
        ApplyToScoreWindows(FMainWindow, ACode);
}

// --------------------------------------------------------------------- pages

QWidget* TfrmPrefs::BuildPrefsPage()
{
    // The controls are made as children of the window and move into a group when its layout takes
    // them. The groups sit in a grid of two columns: the score sheet on the left spans two rows
    // beside the averages and the sound, and the two lower groups span both columns.
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);

    auto* sheet = Group(QStringLiteral("Score sheet"), page);
    chkRegDbl = Check(QStringLiteral("Register darts on doubles"), Setting::DartsOnDoubles, 14);
    chk177 = Check(QStringLiteral("170-180 as a max in Super League"), Setting::Max177, 0);
    chkShowTip = Check(QStringLiteral("Show outshot tip in score sheet"), Setting::ShowOutshotTip, 0);
    chkShowStats = Check(QStringLiteral("Show stats after match end"), Setting::ShowStats, 0);
    chkFloat = Check(QStringLiteral("Show floating window"), Setting::Float, 0);
    chkInd = Check(QStringLiteral("Individual stats in SL and County"), Setting::Indstats, 23);
    chkTie = Check(QStringLiteral("Enable tie-break in leg matches"), Setting::Tiebreaklegs, 26);
    chkFlags = Check(QStringLiteral("Show flags in score sheet"), Setting::Flags, 28);
    chkSn = Check(QStringLiteral("Show names in score sheet (P/T)"), Setting::ShowNamesInScoreSheets, 0);
    chkBull = Check(QStringLiteral("Show \"Throw for bull\" in final leg"), Setting::Throwforbull, 12);
    chkTotalwon = Check(QStringLiteral("BICC - Show total games won"), Setting::ShowTL, 15);
    spRows = Spin(Setting::Rows, 4, 8, 7);
    for (QWidget* control : std::initializer_list<QWidget*>{chkRegDbl, chk177, chkShowTip, chkShowStats, chkFloat, chkInd,
                                                            chkTie, chkFlags, chkSn, chkBull, chkTotalwon})
        AddTo(sheet, control);
    AddTo(sheet, Labelled(QStringLiteral("Visible rows in scoresheet"), spRows));
    grid->addWidget(sheet, 0, 0, 2, 1);

    auto* averages = Group(QStringLiteral("Averages"), page);
    chkAve3 = Check(QStringLiteral("Show 3 dart average"), Setting::Average3, 9);
    chkShowAve = Check(QStringLiteral("Show averages in score sheet"), Setting::ShowAverages, 10);
    chkShowlegave = Check(QStringLiteral("Show average in current leg"), Setting::Showlegave, 31);
    chkShowscmax = Check(QStringLiteral("Start score sheet maximized"), Setting::ShowMaximizedScoreSheet, 0);
    for (QWidget* control : std::initializer_list<QWidget*>{chkAve3, chkShowAve, chkShowlegave, chkShowscmax})
        AddTo(averages, control);
    cmbAveSize = Choice({QStringLiteral("Small"), QStringLiteral("Large")}, Setting::AveSize, 0);
    // The box is a child of the window but in no layout, so without hide() it would appear in the
    // window's top left corner. Its loader runs all the same.
    cmbAveSize->hide();
    grid->addWidget(averages, 0, 1);

    auto* sound = Group(QStringLiteral("Sound and autoplay"), page);
    chkSound = Check(QStringLiteral("Enable sound"), Setting::SoundOn, 13);
    chkYouReq = Check(QStringLiteral("Sound: Enable \"you require\""), Setting::Yourequire, 29);
    chkDunk = Check(QStringLiteral("Enable the \"dunk\" in autoplay"), Setting::Dunksound, 22);
    for (QWidget* control : std::initializer_list<QWidget*>{chkSound, chkYouReq, chkDunk})
        AddTo(sound, control);
    // Built by hand because Spin stores the number as shown, while this setting holds thousandths
    // of a second and the control shows whole seconds.
    spAutpl = new TValueSpinEdit(this);
    spAutpl->MinValue = 1;
    spAutpl->MaxValue = 20;
    FLoaders.push_back([this] {
        const auto hold = std::exchange(spAutpl->OnChange, nullptr);
        // Integer division drops a remainder: 3000 shows as 3, and 4500 would show as 4.
        spAutpl->SetAsInteger(Setting::Autoplayint.Read() / 1000);
        spAutpl->OnChange = hold;
    });
    spAutpl->OnChange = [this](TValueSpinEdit& ASender) {
        // Limited in seconds first and scaled afterwards, so 25 becomes 20 and is stored as 20000.
        Setting::Autoplayint.Write(std::clamp(ASender.AsInteger(), 1, 20) * 1000);
        Apply(30);
    };
    AddTo(sound, Labelled(QStringLiteral("Autoplay speed pr. 3 darts (in seconds)"), spAutpl));
    txtScPre = Prefix(Setting::ScorePre);
    txtOpre = Prefix(Setting::RestPre);
    txtLeg = Prefix(Setting::Legend);
    txtSet = Prefix(Setting::Setend);
    txtGsm = Prefix(Setting::Matchend);
    AddTo(sound, Labelled(QStringLiteral("Score prefix"), txtScPre));
    AddTo(sound, Labelled(QStringLiteral("Outshot prefix"), txtOpre));
    AddTo(sound, Labelled(QStringLiteral("Leg end prefix"), txtLeg));
    AddTo(sound, Labelled(QStringLiteral("Set end prefix"), txtSet));
    AddTo(sound, Labelled(QStringLiteral("Match end prefix"), txtGsm));
    cmbSound = new QComboBox(this);
    cmbSound->addItems({QStringLiteral("Sound from the PxC game"), QStringLiteral("Robotic speech (XP only)")});
    FLoaders.push_back([this] {
        const QSignalBlocker blocker(cmbSound);
        // The setting is a bool and Choice stores an index, so the two are matched by hand: item 1
        // is true, item 0 is false.
        cmbSound->setCurrentIndex(Setting::Robotic.Read() ? 1 : 0);
    });
    connect(cmbSound, &QComboBox::activated, this, [this](int AIndex) {
        Setting::Robotic.Write(AIndex == 1);
        Apply(11);
    });
    cmbSound->hide();
    grid->addWidget(sound, 1, 1);

    auto* other = Group(QStringLiteral("Other"), page);
    chkStartmax = new QCheckBox(QStringLiteral("Start program maximized"), this);
    FLoaders.push_back([this] {
        const QSignalBlocker blocker(chkStartmax);
        chkStartmax->setChecked(Setting::ShowMaximized.Read());
    });
    connect(chkStartmax, &QCheckBox::toggled, this, [this](bool AChecked) {
        Setting::ShowMaximized.Write(AChecked);
        // The main window is told of the new state at once, not just at the next start. A change
        // of its state can bring it to the front, so this window raises and activates itself
        // again.
        SendMessage(&FMainWindow, msg::mainwindow::WindowState, 0,
                    AChecked ? msg::mainwindow::wsMaximised : msg::mainwindow::wsNormal);
        raise();
        activateWindow();
    });
    chkOopRR = Check(QStringLiteral("Print order of play in Round Robin"), Setting::PrintOOPinRR, 0);
    chkAllow = Check(QStringLiteral("Check for duplicate players in teams"), Setting::Noteamduplicates, 0);
    chkAddRes = Check(QStringLiteral("Add results to live score in singles, BICC and Super League matches"),
                      Setting::AddResult, 0);
    // The index 0 to 2 is stored as it stands. Code 16 then acts on the classic windows only.
    cmbAlign = Choice({QStringLiteral("Default alignment"), QStringLiteral("Center align"),
                       QStringLiteral("Hide stats panels")},
                      Setting::StatsPanels, 16);
    for (QWidget* control : std::initializer_list<QWidget*>{chkStartmax, chkOopRR, chkAllow, chkAddRes, cmbAlign})
        AddTo(other, control);
    // Hidden but still bound: their loaders run with the rest, and a change made from code would
    // still be stored and applied.
    chkFloatAlign = Check(QStringLiteral("Left align floating data"), Setting::LeftFloat, 27);
    chkLive = Check(QStringLiteral("Use HTTP protocol for live scoring"), Setting::UseHTTP, 33);
    chkExport = Check(QStringLiteral("Export live matchdata"), Setting::ExportData, 34);
    for (QWidget* hidden : std::initializer_list<QWidget*>{chkFloatAlign, chkLive, chkExport})
        hidden->hide();
    grid->addWidget(other, 2, 0, 1, 2);

    auto* panels = Group(QStringLiteral("Legs/sets and statistics panels"), page);
    // Two sets of four boxes, one set for each sample label. In the grid below, the upper row of a
    // set colours the label's header and the lower row its body, with the background in column 1
    // and the font in column 2. Code 19 goes to the top panel, code 20 to the data panels of the
    // classic windows.
    clLegset = Colour(Setting::BgroundHS, 19);
    clFontHls = Colour(Setting::FgroundHS, 19);
    clBackLS = Colour(Setting::BgroundS, 19);
    clFontLs = Colour(Setting::FgroundS, 19);
    clHstats = Colour(Setting::Bground, 20);
    clFontStats = Colour(Setting::Fground, 20);
    clBackStats = Colour(Setting::BgroundV, 20);
    clStatFont = Colour(Setting::FgroundV, 20);
    // The header and the number are sample text; RefreshSamples supplies the colours.
    labLs = new THLabel(this);
    labLs->SetHeaderText(QStringLiteral("LEGS"));
    labLs->SetCaption(QStringLiteral("3"));
    labStats = new THLabel(this);
    labStats->SetHeaderText(QStringLiteral("TONS"));
    labStats->SetCaption(QStringLiteral("12"));
    auto* colours = new QWidget(panels);
    auto* form = new QGridLayout(colours);
    form->addWidget(HeaderLabelCell(*labLs, colours), 0, 0, 2, 1);
    form->addWidget(clLegset, 0, 1);
    form->addWidget(clFontHls, 0, 2);
    form->addWidget(clBackLS, 1, 1);
    form->addWidget(clFontLs, 1, 2);
    form->addWidget(HeaderLabelCell(*labStats, colours), 2, 0, 2, 1);
    form->addWidget(clHstats, 2, 1);
    form->addWidget(clFontStats, 2, 2);
    form->addWidget(clBackStats, 3, 1);
    form->addWidget(clStatFont, 3, 2);
    AddTo(panels, colours);
    grid->addWidget(panels, 3, 0, 1, 2);
    return page;
}

QWidget* TfrmPrefs::BuildShortcutsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);

    auto* keys = new QGroupBox(QStringLiteral("Function keys"), page);
    auto* grid = new QGridLayout(keys);
    grid->addWidget(new QLabel(QStringLiteral("Function key pressed"), keys), 0, 0, 1, FunctionKeys);
    grid->addWidget(new QLabel(QStringLiteral("Function key + shift key pressed"), keys), 2, 0, 1, FunctionKeys);
    // Captions take grid rows 0 and 2, labels rows 1 and 3. The array holds the plain keys at 0 to
    // 11 and the shifted ones at 12 to 23. Shift with F3 is key 114, shift 1, i 2: index 14, grid
    // row 3, column 2. LoadFunctionKeys and PaintFunctionKeyTemplate count on this order.
    for (int shift = 0; shift < 2; ++shift) {
        for (int i = 0; i < FunctionKeys; ++i) {
            const int key = F1Key + i;
            auto* label = new TALabel(keys);
            label->setObjectName(QStringLiteral("F%1_%2").arg(key).arg(shift));
            label->setToolTip(QStringLiteral("F%1").arg(i + 1));
            label->setMinimumSize(28, 20);
            // key and shift are captured by value, since the loop's variables are gone when a
            // click comes. The cast holds because this handler is set on TALabel objects only.
            label->onClick = [this, key, shift](TValueBox& ASender) {
                EditFunctionKey(static_cast<TALabel&>(ASender), key, shift == 1);
            };
            FunctionKeyLabels[static_cast<size_t>(shift * FunctionKeys + i)] = label;
            grid->addWidget(label, shift * 2 + 1, i);
        }
    }
    cmdPrintTemplate = new QPushButton(QStringLiteral("Print template"), keys);
    connect(cmdPrintTemplate, &QPushButton::clicked, this, &TfrmPrefs::PrintTemplate);
    grid->addWidget(cmdPrintTemplate, 4, 0, 1, 3);
    layout->addWidget(keys);

    auto* printing = Group(QStringLiteral("Printing"), page);
    // The printing controls all carry code 0: their values are stored and no open window is told.
    cmbWbdo = Choice({QStringLiteral("Print both score and points left"), QStringLiteral("Print only scores")},
                     Setting::WhatToPrint, 0);
    spMaxLegs = Spin(Setting::MaxLegs, 1, 60, 0);
    vsMlogBDO = Spin(Setting::MaxDartsBDOstyle, 30, 63, 0);
    chkAuto = Check(QStringLiteral("Automatic"), Setting::Autowidth, 0);
    // The loader of chkAuto blocks its signals, so the connection below does not run during a load
    // and the enabled state has to be set here. This loader must be added after that of chkAuto,
    // whose checked state it reads.
    FLoaders.push_back([this] { vsMlogBDO->setEnabled(!chkAuto->isChecked()); });
    connect(chkAuto, &QCheckBox::toggled, this, [this](bool AChecked) { vsMlogBDO->setEnabled(!AChecked); });
    chkLeft = Check(QStringLiteral("Print from left to right in BICC games"), Setting::LeftRight, 0);
    AddTo(printing, cmbWbdo);
    AddTo(printing, Labelled(QStringLiteral("Max no. of legs pr. page"), spMaxLegs));
    AddTo(printing, chkAuto);
    AddTo(printing, Labelled(QStringLiteral("Max no. of darts pr. leg"), vsMlogBDO));
    AddTo(printing, chkLeft);
    layout->addWidget(printing);
    layout->addStretch();
    return page;
}

QWidget* TfrmPrefs::BuildExtendedPage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);

    spMax = Spin(Setting::MaxValFrom, 101, 180, 25);
    clLeft = Colour(Setting::clLeft, 5);
    clDivider = Colour(Setting::clDivider, 2);
    clScores = Colour(Setting::clScores, 3);
    clTons = Colour(Setting::TonColour, 4);
    clMax = Colour(Setting::MaxColour, 24);
    clPairsCol = Colour(Setting::Pairstriplcolour, 32);
    clPlNames = Colour(Setting::Namecolour, 0);
    clBorder = Colour(Setting::Bordercolour, 0);
    // The three backgrounds share code 21, so the receivers are told that a background changed,
    // but not which one.
    clBackTop = Colour(Setting::BgroundMainT, 21);
    clBackM = Colour(Setting::BgroundMainM, 21);
    clBackL = Colour(Setting::BgroundMainL, 21);

    // This window shows "Hide" while the value is missing, although the
    // score windows then draw the divider.
    cmbDivider = new QComboBox(this);
    // Show comes first, so index 0 means true. Choice would store the index itself and so the
    // opposite.
    cmbDivider->addItems({QStringLiteral("Show"), QStringLiteral("Hide")});
    FLoaders.push_back([this] {
        const QSignalBlocker blocker(cmbDivider);
        cmbDivider->setCurrentIndex(Setting::Divider.Read(false) ? 0 : 1);
    });
    connect(cmbDivider, &QComboBox::activated, this, [this](int AIndex) {
        Setting::Divider.Write(AIndex == 0);
        Apply(6);
    });

    cmbNames = Choice({QStringLiteral("Firstname Lastname"), QStringLiteral("Lastname")}, Setting::Name, 0);

    cmdStatsLogo = new QToolButton(this);
    cmdStatsLogo->setText(QStringLiteral("Stats screen logo"));
    cmdStatsLogo->setPopupMode(QToolButton::InstantPopup);
    mnuScore = new QMenu(cmdStatsLogo);
    mnuSetPic = mnuScore->addAction(QStringLiteral("Set custom background picture"), this, [this] { SetStatsPicture(); });
    QMenu* transparency = mnuScore->addMenu(QStringLiteral("Picture transparency"));
    // An action group is exclusive by default: checking one of the two entries unchecks the other,
    // so it is enough to check the one that applies.
    auto* group = new QActionGroup(transparency);
    mnuToff = transparency->addAction(QStringLiteral("Off"), this, [this] { SetPictureTransparency(false); });
    mnuTon = transparency->addAction(QStringLiteral("On"), this, [this] { SetPictureTransparency(true); });
    for (QAction* action : {mnuToff, mnuTon}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    // setChecked does not send triggered, so showing the stored state does not run
    // SetPictureTransparency.
    FLoaders.push_back([this] { (Setting::Transstats.Read() ? mnuTon : mnuToff)->setChecked(true); });
    mnuRempic = mnuScore->addAction(QStringLiteral("Remove custom background picture"), this, [this] { RemoveStatsPicture(); });
    cmdStatsLogo->setMenu(mnuScore);

    form->addRow(QStringLiteral("Maximum from"), spMax);
    form->addRow(QStringLiteral("Points left colour"), clLeft);
    form->addRow(QStringLiteral("Divider"), cmbDivider);
    form->addRow(QStringLiteral("Divider colour"), clDivider);
    form->addRow(QStringLiteral("Scores colour"), clScores);
    form->addRow(QStringLiteral("Tons colour"), clTons);
    form->addRow(QStringLiteral("Maximum(s) colour"), clMax);
    form->addRow(QStringLiteral("Pairs/Triples colour"), clPairsCol);
    form->addRow(QStringLiteral("Player names colour"), clPlNames);
    form->addRow(QStringLiteral("Border colour"), clBorder);
    form->addRow(QStringLiteral("Top background"), clBackTop);
    form->addRow(QStringLiteral("Middle background"), clBackM);
    form->addRow(QStringLiteral("Data background"), clBackL);
    form->addRow(QStringLiteral("Main screen player names"), cmbNames);
    form->addRow(cmdStatsLogo);
    return page;
}

QWidget* TfrmPrefs::BuildMenuPage()
{
    // Matched by position with clM and Setting::MenuColours. The loop below runs over clM, so a
    // colour added there needs a caption at the same place here.
    static const char* const captions[] = {"Item background", "Separator background", "Separator", "Font",
                                           "Font disabled", "Gutter", "Gradient start", "Gradient end",
                                           "Main screen background", "Main screen font"};
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    cmbColStyle = new QComboBox(page);
    cmbColStyle->addItems(MenuColourSchemeNames());
    connect(cmbColStyle, &QComboBox::activated, this, [this](int AIndex) {
        // When the scheme is not written, the boxes and the main window stay as they are.
        // Otherwise the boxes read the stored colours again before the main window is told to take
        // them.
        if (!WriteMenuColourScheme(AIndex))
            return;
        LoadMenuColours();
        SendMessage(&FMainWindow, msg::mainwindow::ColoursChanged);
    });
    form->addRow(cmbColStyle);
    for (size_t i = 0; i < clM.size(); ++i) {
        auto* box = new TColourBox(page);
        box->setObjectName(QStringLiteral("clM%1").arg(i + 1));
        // These boxes do not use Colour: they have no loader, and a change goes to the main window
        // by message instead of to the score windows through a code.
        box->OnChange = [this, i](TColourBox& ASender) {
            Setting::MenuColours[i].Write(ASender.Selected());
            SendMessage(&FMainWindow, msg::mainwindow::ColoursChanged);
        };
        clM[i] = box;
        form->addRow(QString::fromLatin1(captions[i]), box);
    }
    return page;
}

// ----------------------------------------------------------------- loading

void TfrmPrefs::LoadSettings()
{
    // Just a starting position. setCurrentIndex does not send activated, so no scheme is written
    // over the stored menu colours.
    cmbColStyle->setCurrentIndex(0);
    // Runs in the order in which the controls were made, which matters where one loader reads a
    // control that an earlier one has filled.
    for (const std::function<void()>& load : FLoaders)
        load();
    // Has to follow the loaders, because the samples copy from the colour boxes and not from the
    // settings.
    RefreshSamples();
}

void TfrmPrefs::RefreshSamples()
{
    // The first four boxes belong to the LEGS sample, the others to the TONS sample. The boxes
    // must hold their values already, and both labels must exist.
    labLs->Toplabel()->Color = clLegset->Selected();
    labLs->Toplabel()->FontColor = clFontHls->Selected();
    labLs->Color = clBackLS->Selected();
    labLs->FontColor = clFontLs->Selected();
    labStats->Toplabel()->Color = clHstats->Selected();
    labStats->Toplabel()->FontColor = clFontStats->Selected();
    labStats->Color = clBackStats->Selected();
    labStats->FontColor = clStatFont->Selected();
    for (THLabel* sample : {labLs, labStats}) {
        // The header is a widget of its own, so it needs its own update() besides that of the
        // label.
        sample->update();
        sample->Toplabel()->update();
    }
}

void TfrmPrefs::LoadMenuColours()
{
    // Runs when the menu tab is opened and after a scheme was written, so the ten boxes follow the
    // stored colours in both cases.
    for (size_t i = 0; i < clM.size(); ++i)
        clM[i]->SetSelected(Setting::MenuColours[i].Read());
}

void TfrmPrefs::LoadFunctionKeys()
{
    // Without a connection, or when reading fails, the labels keep the text they have. The same
    // goes for a key that has no row in the result.
    DbConnection* connection = SharedConnection();
    if (!connection)
        return;
    const Result<std::vector<TFunctionKeyRow>> rows = ReadFunctionKeyRows(*connection);
    if (!rows)
        return;
    for (const TFunctionKeyRow& row : rows.value()) {
        // A row for key 114 with shift gives 2 here and label 12 + 2 = 14 below, the place where
        // BuildShortcutsPage put it.
        const int index = row.Key - F1Key;
        // Rows for keys outside F1 to F12 are skipped; their index would fall outside the row of
        // labels or into that of the other shift state.
        if (index < 0 || index >= FunctionKeys)
            continue;
        FunctionKeyLabels[static_cast<size_t>((row.Shift ? FunctionKeys : 0) + index)]->SetText(
            QString::number(row.Score));
    }
}

// ------------------------------------------------------------ function keys

void TfrmPrefs::EditFunctionKey(TALabel& ALabel, int AKey, bool AShift)
{
    // The dialog lives on the stack until the method returns, so the text of edit can still be
    // read after runDialog has ended.
    QDialog dialog(this);
    dialog.setWindowTitle(GetVersionFooter());
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Enter new value"), &dialog));
    auto* edit = new QLineEdit(ALabel.Text(), &dialog);
    edit->setFixedWidth(28 * 2);
    layout->addWidget(edit, 0, Qt::AlignHCenter);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("Save"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    edit->setFocus();
    if (Dialogs().runDialog(dialog) != QDialog::Accepted)
        return;

    ALabel.SetText(edit->text());
    bool ok = false;
    // Text that is not a whole number, an empty one included, counts as 0 and goes through the
    // same legality check as a typed 0.
    int value = edit->text().toInt(&ok);
    if (!ok)
        value = 0;
    // A value that the check refuses is not stored, and the score windows are not told.
    if (!IsLegalScore(value, true))
        return;
    DbConnection* connection = SharedConnection();
    if (!connection)
        return;
    if (const Result<bool> saved = SaveFunctionKey(*connection, AKey, AShift, value); !saved) {
        ShowError(saved.error());
        return;
    }
    // Reached only after the key was saved. The message behind code 1 carries neither key nor
    // score, so it comes after the save and not before it.
    Apply(1);
}

void TfrmPrefs::PrintTemplate()
{
    TPrinter printer(false);
    // Nothing has been started on the printer yet, so leaving here needs no cleaning up.
    if (!ChoosePrinter(printer))
        return;
    // Set before the painter begins, because the orientation has to be known when the first page
    // is started.
    printer.SetPageOrientation(QPageLayout::Landscape);
    printer.SetDocName(QStringLiteral("Tolvane"));
    // Declared after the printer and so destroyed before it: the painter ends the print job while
    // its device still exists.
    QPainter painter;
    if (!painter.begin(printer.Device())) {
        ShowError(QStringLiteral("The printer could not be started."));
        return;
    }
    PaintFunctionKeyTemplate(painter);
}

void TfrmPrefs::PaintFunctionKeyTemplate(QPainter& APainter) const
{
    // The texts come from the labels on the page and not from the database, so the print shows
    // what the window shows. For F2, key is 1: the plain text is label 1 and the shifted one label
    // 13. TemplateKeys must not exceed FunctionKeys, or the plain half would run into the shifted
    // labels.
    std::array<QString, TemplateKeys> plain;
    std::array<QString, TemplateKeys> shifted;
    for (int key = 0; key < TemplateKeys; ++key) {
        plain[std::size_t(key)] = FunctionKeyLabels[std::size_t(key)]->Text();
        shifted[std::size_t(key)] = FunctionKeyLabels[std::size_t(FunctionKeys + key)]->Text();
    }
    // FunctionKeyTemplate works out the frames, boxes and texts; the rest of this method only
    // draws them, first the frames and then the texts.
    const TFunctionKeyTemplate layout = FunctionKeyTemplate(plain, shifted);
    TXCanvas canvas(APainter);
    canvas.SetPenWidth(3);
    for (const QRectF& frame : layout.Frames)
        canvas.PaintRoundRect(frame.left(), frame.top(), frame.width(), frame.height());
    canvas.SetFont(QStringLiteral("Tahoma"), 20, true);
    for (const TTemplateBox& box : layout.Boxes)
        canvas.TextRectangleCenter(box.Rect.left(), box.Rect.top(), box.Rect.width(), box.Rect.height(), box.Text);
}

// ----------------------------------------------------- stats screen picture

void TfrmPrefs::SetStatsPicture()
{
    TQovDialog dialog(TQovFiletypes::ftPics);
    dialog.SetTitle(QStringLiteral("Open background picture"));
    // Ends here when the dialog is cancelled or the name does not lead to an existing file, before
    // the database is touched.
    if (!dialog.Open() || !QFileInfo::exists(dialog.Filename()))
        return;
    DbConnection* connection = SharedConnection();
    if (!connection)
        return;
    // Saved under the fixed number StatsPicture, the same one that RemoveStatsPicture clears, so
    // the two have to stay in step.
    if (const Result<int> saved = TQovUtil::SavePictureToDatabase(dialog.Filename(), StatsPicture, *connection);
        !saved)
        ShowError(saved.error());
}

void TfrmPrefs::RemoveStatsPicture()
{
    DbConnection* connection = SharedConnection();
    if (!connection)
        return;
    // Only a failure is reported; after success there is no message, as in SetStatsPicture.
    if (const Result<void> cleared = TQovUtil::ClearPic(StatsPicture, *connection); !cleared)
        ShowError(cleared.error());
}

void TfrmPrefs::SetPictureTransparency(bool AOn)
{
    // Only stored: no code is applied, so open score windows are not told of the change from here.
    Setting::Transstats.Write(AOn);
    (AOn ? mnuTon : mnuToff)->setChecked(true);
}

void ShowPreferences(TfrmMDImain& AMainWindow)
{
    // The main window owns it until it closes and frees itself.
    auto* window = new TfrmPrefs(AMainWindow);
    // show() returns at once and the window is not modal, so the score windows stay usable and
    // take each change while the preferences are open.
    window->show();
}

}  // namespace qov
