/*
 * Builds a window that registers entries of one TSpeedKind quickly: a line typed and confirmed
 * with Enter goes to AddSpeedEntry, and a text file goes through ImportFile to ImportLines. Both
 * ways read the player type and team from the combo boxes at the moment of saving and run the save
 * inside RunAskingSameNames. Saved entries are then added to the list, the count in the status bar
 * is renewed and the main window is told to reload its registers. Captions, hints, width and menu
 * texts come from SpeedKindTexts, so one layout serves every kind.
 */
#include "ui/players/SpeedRegWindow.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "domain/util/QovVersion.h"
#include "engine/players/SpeedRegistration.h"
#include "platform/TextEncoding.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/WaitCursor.h"
#include "storage/records/PlayerLists.h"
#include "ui/players/EntryListRoutines.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/KeysTypedAhead.h"
#include "ui/widgets/NameBox.h"
#include "ui/widgets/QovDialog.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TeamDialog.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QDesktopServices>
#include <QMenu>
#include <QUrl>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qov {

TfrmSpeedreg::TfrmSpeedreg(DbConnection& AConnection, TSpeedKind AKind, QWidget* AMainWindow, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection), FKind(AKind), FMainWindow(AMainWindow)
{
    // FKind has to be set before this point, because BuildWindow and FillTeams look up their texts
    // by it too.
    const TSpeedKindTexts& texts = SpeedKindTexts(FKind);
    setObjectName(texts.ObjectName);
    setWindowTitle(texts.Caption);
    BuildWindow();
    setFixedWidth(texts.Width);
}

TfrmSpeedreg::~TfrmSpeedreg() = default;

void TfrmSpeedreg::BuildWindow()
{
    const TSpeedKindTexts& texts = SpeedKindTexts(FKind);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    advBar = new QToolBar(this);
    advBar->setObjectName(u"advBar"_s);
    advBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* close = advBar->addAction(u"Close"_s);
    close->setObjectName(u"cmdCloseA"_s);
    connect(close, &QAction::triggered, this, [this] { ChildFrame(*this).close(); });
    QAction* help = advBar->addAction(u"Help"_s);
    help->setObjectName(u"cmdHelp"_s);
    help->setToolTip(u"Help - Must be connected to the internet"_s);
    connect(help, &QAction::triggered, this, [path = texts.HelpPath] {
        QDesktopServices::openUrl(QUrl(u"https://"_s + GetWebSiteAddress() + path));
    });
    QAction* open = advBar->addAction(u"Open"_s);
    open->setObjectName(u"cmdOpen"_s);
    open->setToolTip(texts.ImportHint);
    auto* menu = new QMenu(this);
    menu->setObjectName(u"mnuOpen"_s);
    // The format number is one higher than both the text index and the number in the object name:
    // format 2 shows ImportItems[1], is called mnuF1 and runs ImportFile(2).
    for (int format = 1; format <= 3; ++format) {
        QAction* item = menu->addAction(texts.ImportItems.at(std::size_t(format - 1)));
        item->setObjectName(u"mnuF%1"_s.arg(format - 1));
        connect(item, &QAction::triggered, this, [this, format] { ImportFile(format); });
    }
    menu->actions().constFirst()->setToolTip(u"Format: First Last/First Last"_s);
    open->setMenu(menu);
    // The action itself has no handler, so a press on the button has to open the menu at once.
    if (auto* button = qobject_cast<QToolButton*>(advBar->widgetForAction(open)))
        button->setPopupMode(QToolButton::InstantPopup);
    layout->addWidget(advBar);

    auto* fields = new QFormLayout;
    fields->setContentsMargins(6, 6, 6, 0);
    cmbTType = new QComboBox(this);
    cmbTType->setObjectName(u"cmbTType"_s);
    TQovItemList types;
    TQovUtil::FillTeamTypes(0, 2, types);
    // The type number travels as item data; FillTeams reads it back from there, so it need not
    // equal the item's position.
    for (const TQovListItem& type : types)
        cmbTType->addItem(type.Text, type.Object);
    // The stored index may not fit the list: with 4 types, 9 selects index 3 and -2 selects index
    // 0.
    cmbTType->setCurrentIndex(std::clamp(Setting::TeamTypeIndex.Read(), 0, int(cmbTType->count()) - 1));
    fields->addRow(u"Team filter"_s, cmbTType);
    cmbTeams = new QComboBox(this);
    cmbTeams->setObjectName(u"cmbTeams"_s);
    auto* cmdNew = new QToolButton(this);
    cmdNew->setObjectName(u"cmdNew"_s);
    cmdNew->setText(u"+"_s);
    cmdNew->setToolTip(u"Add new team(s) to list"_s);
    auto* team = new QHBoxLayout;
    team->addWidget(cmbTeams, 1);
    team->addWidget(cmdNew);
    fields->addRow(u"Team"_s, team);
    cmbPlayerType = new QComboBox(this);
    cmbPlayerType->setObjectName(u"cmbPlayerType"_s);
    for (const TQovListItem& type : SpeedTypeItems(FKind))
        cmbPlayerType->addItem(type.Text, type.Object);
    fields->addRow(texts.TypeLabel, cmbPlayerType);
    txtName = new QLineEdit(this);
    txtName->setObjectName(u"txtName"_s);
    LimitNameBox(*txtName, texts.InputLength);
    txtName->setToolTip(texts.InputHint);
    fields->addRow(texts.InputLabel, txtName);
    layout->addLayout(fields);

    lstPlayers = new QListWidget(this);
    lstPlayers->setObjectName(u"lstPlayers"_s);
    // Each new entry moves to its sorted place, so the list does not show the order of saving.
    lstPlayers->setSortingEnabled(true);
    layout->addWidget(lstPlayers, 1);
    labInfo = new QLabel(texts.Info, this);
    labInfo->setObjectName(u"labInfo"_s);
    labInfo->setWordWrap(true);
    layout->addWidget(labInfo);
    stBar = new TQovStatusBar(this);
    stBar->setObjectName(u"stBar"_s);
    stBar->AddPanel(0);
    layout->addWidget(stBar);

    FillTeams();
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // TeamChosen has to be called by hand. Item 0 replaces the selection that FillTeams made.
    connect(cmbTType, &QComboBox::activated, this, [this] {
        FillTeams();
        cmbTeams->setCurrentIndex(0);
        TeamChosen();
    });
    connect(cmbTeams, &QComboBox::activated, this, &TfrmSpeedreg::TeamChosen);
    // Choosing a type, even the same one again, empties the list and the count text. Only the
    // display is cleared; the saved entries stay in the database.
    connect(cmbPlayerType, &QComboBox::activated, this, [this] {
        txtName->setFocus();
        lstPlayers->clear();
        stBar->SetPanelText(0, QString());
    });
    // The teams are relisted only when the editor returns true. TeamChosen runs either way, which
    // brings the focus back to the name box.
    connect(cmdNew, &QToolButton::clicked, this, [this] {
        if (OpenTeamEditor(false)) {
            FillTeams();
            cmbTeams->setCurrentIndex(0);
        }
        TeamChosen();
    });
    // The box is emptied as its line is taken, before the entry is saved,
    // asked about or reported: whatever reaches it meanwhile is the next line.
    connect(txtName, &QLineEdit::returnPressed, this, [this] {
        const QString line = txtName->text();
        txtName->clear();
        AddSpeedEntry(line);
    });
}

// Relists the teams of the chosen team type, without keeping the earlier selection. "NO TEAM" is
// selected when it is listed, in any letter case; otherwise the kind decides between the first
// team and no selection (-1). An error is shown last, when the box is already in its new state.
void TfrmSpeedreg::FillTeams()
{
    TQovStringList teams;
    const Result<void> filled = ListTeams(teams, cmbTType->currentData().toInt(), true, FConnection);
    cmbTeams->clear();
    for (const TQovStringItem& team : teams)
        cmbTeams->addItem(team.Text, team.Id);
    const int noTeam = cmbTeams->findText(u"NO TEAM"_s, Qt::MatchFixedString);
    cmbTeams->setCurrentIndex(noTeam >= 0 ? noTeam : (SpeedKindTexts(FKind).FirstTeamWithoutNoTeam ? 0 : -1));
    if (!filled)
        ShowError(filled.error());
}

void TfrmSpeedreg::TeamChosen()
{
    txtName->setFocus();
    // Open is enabled from the second item on; item 0 and an empty selection (-1) disable it. The
    // action is found by its object name, which must stay the one given in BuildWindow.
    findChild<QAction*>(u"cmdOpen"_s)->setEnabled(cmbTeams->currentIndex() > 0);
}

int TfrmSpeedreg::ChosenTeam() const
{
    // Without a selection the item data is invalid and converts to 0.
    return cmbTeams->currentData().toInt();
}

QString TfrmSpeedreg::StatusText() const
{
    return stBar->PanelText(0);
}

void TfrmSpeedreg::ShowCount()
{
    // Counts the lines in the list, not the entries in the database.
    stBar->SetPanelText(0, u"%1 %2"_s.arg(lstPlayers->count()).arg(SpeedKindTexts(FKind).Noun));
}

void TfrmSpeedreg::TellMainWindow()
{
    if (FMainWindow)
        SendMessage(FMainWindow, msg::mainwindow::Command, 0, msg::mainwindow::mcRegistersReload);
}

// Saves one line and returns true only when it was stored. The count and the message to the main
// window follow in every case, also after an error or a cancelled question.
bool TfrmSpeedreg::AddSpeedEntry(const QString& AText)
{
    const Result<TSpeedEntry> saved = RunAskingSameNames<TSpeedEntry>([&](const TSameNameAnswers& AAnswers) {
        // The player type is passed as its position in the box, the team as its id, so the order
        // of the type items matters here.
        return SaveSpeedEntry(FConnection, FKind, AText, cmbPlayerType->currentIndex(), ChosenTeam(), AAnswers);
    });
    if (saved) {
        // Passing the list as parent inserts the item and makes the list its owner.
        auto* line = new QListWidgetItem(saved.value().Text, lstPlayers);
        line->setData(Qt::UserRole, saved.value().Id);
    } else if (!saved.error().isEmpty()) {
        ShowError(saved.error());
    } else {
        // A name cancelled at the same-name question comes back to be
        // changed, after the keys typed ahead of the question.
        PutLineBack(*txtName, AText);
    }
    ShowCount();
    TellMainWindow();
    return bool(saved);
}

void TfrmSpeedreg::ImportFile(int AFormat)
{
    TQovDialog dialog(TQovFiletypes::ftTextfile);
    const TSpeedKindTexts& texts = SpeedKindTexts(FKind);
    dialog.SetTitle(texts.DialogTitle);
    dialog.SetInitdir(dialog.Getlastpath(texts.FolderKey));
    if (!dialog.Open())
        return;
    // The folder is remembered before the file is opened, so it is kept even when opening fails.
    dialog.Writepath(dialog.Filepath(), texts.FolderKey);
    QFile file(dialog.Filename());
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(file.errorString());
        return;
    }
    const QStringList lines = DecodeText(file.readAll(), AnsiEncoding).split(u'\n');
    ImportLines(lines, AFormat);
}

void TfrmSpeedreg::ImportLines(const QStringList& ALines, int AFormat)
{
    // The first line decides: unless the format detected from it equals the chosen one, nothing is
    // imported. An empty file still gives one empty line after the split, so it reaches this
    // detection as well.
    if (ALines.isEmpty() || DetectSpeedImportFormat(FKind, ALines.constFirst(), AFormat == sifShortTeamNames) != AFormat)
        return;
    const Result<TSpeedImport> imported = RunAskingSameNames<TSpeedImport>([&](const TSameNameAnswers& AAnswers) {
        // The wait cursor lasts for one run of the import only and ends when the lambda returns,
        // before the report is shown.
        const WaitCursor wait;
        return ImportSpeedEntries(FConnection, FKind, ALines, TSpeedImportFormat(AFormat),
                                  cmbPlayerType->currentIndex(), ChosenTeam(), AAnswers);
    });
    if (!imported) {
        ShowError(imported.error());
        return;
    }
    for (const TSpeedEntry& entry : imported.value().Saved) {
        auto* line = new QListWidgetItem(entry.Text, lstPlayers);
        line->setData(Qt::UserRole, entry.Id);
    }
    ShowCount();
    TellMainWindow();
    // The team name goes into the report only for the plain format; the other formats pass an
    // empty text.
    ShowInfo(SpeedImportReport(FKind, imported.value(), cmbPlayerType->currentText(),
                               AFormat == sifPlain ? cmbTeams->currentText() : QString()));
}

TfrmSpeedreg* OpenSpeedRegistration(QWidget* AMainWindow, QMdiArea* AArea, DbConnection& AConnection,
                                    TSpeedKind AKind)
{
    auto* window = new TfrmSpeedreg(AConnection, AKind, AMainWindow);
    ShowAsChild(*window, AArea);
    // The focus is set after the window is shown, so the operator can type the first name at once.
    window->NameBox()->setFocus();
    return window;
}

}  // namespace qov
