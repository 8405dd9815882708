/*
 * Lets the user enter or edit a tournament's settings and hands them back as one TNewTournament.
 * The chosen draw size drives the rest: it sets the limits for byes and seeds, the group choices,
 * and which rounds and ranking positions are in use. Match type and player type adjust each other,
 * and teams of four fix the format of the rounds. FSeedMax, FGroupsTag and FCopying carry state
 * between the slots. Callers that preset values should set the draw size first, since a change of
 * size resets byes, seeds and groups.
 */
#include "ui/knockout/NewTournamentDialog.h"

#include "domain/knockout/TournamentRules.h"
#include "platform/Dialogs.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/shell/WindowPicture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace qov {

namespace {

constexpr int DefaultLegs = 5;
constexpr int TeamOfFourLegs = 17;
constexpr int SetsWhenTicked = 5;
constexpr int FewestSets = 3;
// An index into the list of draw sizes, not a number of players.
constexpr int DefaultSizeIndex = 2;

const QStringList& PointLabels()
{
    static const QStringList labels{QStringLiteral("Winner"),   QStringLiteral("Runner up"),
                                    QStringLiteral("Semi finals"), QStringLiteral("Quarter finals"),
                                    QStringLiteral("Last 16"),  QStringLiteral("Last 32"),
                                    QStringLiteral("Last 64"),  QStringLiteral("Last 128"),
                                    QStringLiteral("Last 256"), QStringLiteral("Last 512")};
    return labels;
}

QString TodayText()
{
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

}  // namespace

// Single steps go through the Stepped function, which picks the next value from the current one
// and the direction. Larger steps, such as the ten of Page Up, and boxes without a function keep
// the normal QSpinBox behaviour. setValue still clamps the result to the range.
void TStepSpinBox::stepBy(int ASteps)
{
    if (!Stepped || (ASteps != 1 && ASteps != -1)) {
        QSpinBox::stepBy(ASteps);
        return;
    }
    setValue(Stepped(value(), ASteps > 0));
}

TfrmNewTournament::TfrmNewTournament(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmNewTournament"));
    setWindowTitle(QStringLiteral("Create a new tournament"));
    BuildControls();
    // The slots are already connected, and the first item added to an empty combo box becomes
    // current. DrawSizeChosen(0) therefore runs here, while the type lists are still empty and
    // their index is -1.
    for (int index = 0; index < DrawSizeCount; ++index)
        cmbNumPlayers->addItem(DrawSizeText(index), PlacesOfSize(index));
    // List positions double as type values: currentIndex() is compared with constants such as
    // tmFourPlayersTeam and returned by Settings(), so the texts must stay in the order of those
    // constants.
    cmbPlayerType->addItems(TourPlayertypeTexts());
    cmdMatchtype->addItems(TourMatchtypeTexts());
    {
        // With signals blocked DrawSizeChosen does not run, so the calls below do its work. The
        // index has to be set before them, because ConfigPanels also reads the size from the list.
        const QSignalBlocker blockSize(cmbNumPlayers);
        cmbNumPlayers->setCurrentIndex(DefaultSizeIndex);
    }
    ConfigPanels(DefaultSizeIndex);
    SetMaxSeedsOfSize(DefaultSizeIndex);
    spSeeds->setValue(0);
    txtTourname->setText(QStringLiteral("Tolvane Open %1").arg(QDate::currentDate().year()));
    txtDesc->setText(QStringLiteral("Singles ") + TodayText());
    {
        // Blocked so that showing the stored choice does not run ByePlacementChosen and write the
        // settings again.
        const QSignalBlocker blockByes(cmdByes);
        cmdByes->setCurrentIndex(Setting::ByesOnTop.Read() ? 1 : 0);
    }
    cmdByes->setEnabled(Places() >= 32);
    CheckTexts();
}

void TfrmNewTournament::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    cmdOk = new QPushButton(QStringLiteral("Ok and close"), bar);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("Close"), bar);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    bar->addWidget(cmdOk);
    bar->addWidget(cmdCancel);
    auto* actSaveJPG = new QAction(QStringLiteral("Save this form to JPG"), this);
    actSaveJPG->setObjectName(QStringLiteral("actSaveJPG"));
    bar->addAction(actSaveJPG);
    layout->addWidget(bar);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(actSaveJPG, &QAction::triggered, this, [this] { SaveFormAsJpeg(*this, QString()); });

    auto* top = new QHBoxLayout;
    auto* form = new QFormLayout;
    // Sets the object name and returns the same pointer with its own type, so that creating,
    // naming and assigning a widget fit in one statement.
    const auto named = [this](auto* AWidget, const char* AName) {
        AWidget->setObjectName(QLatin1StringView(AName));
        return AWidget;
    };
    txtTourname = named(new QLineEdit(this), "txtTourname");
    txtTourname->setMaxLength(60);
    txtDesc = named(new QLineEdit(this), "txtDesc");
    txtDesc->setMaxLength(40);
    cmbNumPlayers = named(new QComboBox(this), "cmbNumPlayers");
    txtNumPlayers = named(new QPushButton(this), "txtNumPlayers");
    txtNumPlayers->setFlat(true);
    txtNumPlayers->setToolTip(QStringLiteral("Click to type the number of players"));
    spBye = named(new QSpinBox(this), "spBye");
    spSeeds = named(new TStepSpinBox(this), "spSeeds");
    // FSeedMax is read at the time of the step, so a limit changed later by another draw size or a
    // window message applies without setting the function again.
    spSeeds->Stepped = [this](int AOld, bool AUp) { return SeedsAfterStep(AOld, AUp, FSeedMax); };
    cmbGroups = named(new QComboBox(this), "cmbGroups");
    spSessions = named(new TStepSpinBox(this), "spSessions");
    spSessions->setRange(1, 4);
    spSessions->Stepped = [](int AOld, bool AUp) { return SessionsAfterStep(AOld, AUp); };
    cmdByes = named(new QComboBox(this), "cmdByes");
    // Filled before its signal is connected further down. Adding the first item selects index 0,
    // and a connected ByePlacementChosen would then overwrite the stored placement before the
    // constructor has read it.
    cmdByes->addItems({QStringLiteral("Place bye's evenly in the groups"), QStringLiteral("Place bye's on top of each group")});
    cmbPlayerType = named(new QComboBox(this), "cmbPlayerType");
    cmdMatchtype = named(new QComboBox(this), "cmdMatchtype");
    spStartfrom = named(new QSpinBox(this), "spStartfrom");
    spStartfrom->setRange(201, 2001);
    spStartfrom->setSingleStep(100);
    spStartfrom->setValue(501);
    // With typing switched off, the user moves from 501 in steps of 100 and so stays on 201, 301
    // and so on up to 2001. SetStartfrom can still set a value in between.
    spStartfrom->findChild<QLineEdit*>()->setReadOnly(true);

    form->addRow(QStringLiteral("Tournament name"), txtTourname);
    form->addRow(QStringLiteral("Description"), txtDesc);
    form->addRow(QStringLiteral("Number of players"), cmbNumPlayers);
    form->addRow(QStringLiteral("Players"), txtNumPlayers);
    form->addRow(QStringLiteral("Byes"), spBye);
    form->addRow(QStringLiteral("Bye placement"), cmdByes);
    form->addRow(QStringLiteral("Seeds"), spSeeds);
    form->addRow(QStringLiteral("Groups"), cmbGroups);
    form->addRow(QStringLiteral("Sessions"), spSessions);
    form->addRow(QStringLiteral("Player type"), cmbPlayerType);
    form->addRow(QStringLiteral("Match type"), cmdMatchtype);
    form->addRow(QStringLiteral("Start score"), spStartfrom);
    top->addLayout(form);
    top->addWidget(BuildPoints());
    layout->addLayout(top);
    chkSameFormat = named(new QCheckBox(QStringLiteral("All matches same format"), this), "chkSameFormat");
    layout->addWidget(chkSameFormat);
    layout->addWidget(BuildRounds());

    // The size, group and bye lists use currentIndexChanged, so setting them from code runs their
    // slots too. The two type lists use activated, which is raised by the user's choice alone;
    // that lets ApplyTypes set both without calling itself again, and obliges SetMatchtype to lock
    // the rounds itself.
    connect(cmbNumPlayers, &QComboBox::currentIndexChanged, this, &TfrmNewTournament::DrawSizeChosen);
    connect(spBye, &QSpinBox::valueChanged, this, &TfrmNewTournament::ShowNumberOfPlayers);
    connect(txtNumPlayers, &QPushButton::clicked, this, &TfrmNewTournament::AskNumberOfPlayers);
    connect(cmbGroups, &QComboBox::currentIndexChanged, this, &TfrmNewTournament::GroupChosen);
    connect(cmdMatchtype, &QComboBox::activated, this, &TfrmNewTournament::MatchtypeChosen);
    connect(cmbPlayerType, &QComboBox::activated, this, &TfrmNewTournament::PlayertypeChosen);
    connect(cmdByes, &QComboBox::currentIndexChanged, this, &TfrmNewTournament::ByePlacementChosen);
    connect(txtTourname, &QLineEdit::textChanged, this, &TfrmNewTournament::CheckTexts);
    connect(txtDesc, &QLineEdit::textChanged, this, &TfrmNewTournament::CheckTexts);
    txtTourname->installEventFilter(this);
    txtDesc->installEventFilter(this);
}

// Creates the controls for the largest draw once; ConfigPanels later hides the rounds a smaller
// draw lacks. The boxes stand three to a row, so round index 4 goes to row 1, column 1.
QWidget* TfrmNewTournament::BuildRounds()
{
    auto* rounds = new QWidget(this);
    auto* grid = new QGridLayout(rounds);
    for (int round = 0; round < Rounds; ++round) {
        const QString number = QString::number(round + 1);
        auto* box = new QGroupBox(rounds);
        box->setObjectName(QStringLiteral("grpR") + number);
        auto* row = new QHBoxLayout(box);
        lR[round] = new QSpinBox(box);
        lR[round]->setObjectName(QStringLiteral("lR") + number);
        lR[round]->setRange(MinRoundLegs, MaxRoundLegs);
        // Stepping by two from the default of 5 gives 3 or 7, which keeps a best-of count odd.
        lR[round]->setSingleStep(2);
        lR[round]->setValue(DefaultLegs);
        chkS[round] = new QCheckBox(QStringLiteral("Sets"), box);
        chkS[round]->setObjectName(QStringLiteral("chkS") + number);
        sR[round] = new QSpinBox(box);
        sR[round]->setObjectName(QStringLiteral("sR") + number);
        sR[round]->setRange(0, MaxRoundSets);
        sR[round]->setSingleStep(2);
        sR[round]->setEnabled(false);
        row->addWidget(new QLabel(QStringLiteral("Legs"), box));
        row->addWidget(lR[round]);
        row->addWidget(chkS[round]);
        row->addWidget(sR[round]);
        grpR[round] = box;
        grid->addWidget(box, round / 3, round % 3);
        // Connected after the start values are set, so RoundChanged cannot run while the arrays
        // are still partly filled. The round number is captured by value, as the loop variable is
        // gone when the signals arrive.
        connect(chkS[round], &QCheckBox::toggled, this, [this, round](bool AOn) { SetsTicked(round, AOn); });
        connect(lR[round], &QSpinBox::valueChanged, this, [this, round] { RoundChanged(round); });
        connect(sR[round], &QSpinBox::valueChanged, this, [this, round] { RoundChanged(round); });
    }
    return rounds;
}

QWidget* TfrmNewTournament::BuildPoints()
{
    auto* box = new QGroupBox(QStringLiteral("Ranking points"), this);
    box->setObjectName(QStringLiteral("grpPoints"));
    auto* form = new QFormLayout(box);
    // PointLabels is indexed by position and holds ten texts, so Positions must not go beyond ten
    // without more labels.
    for (int position = 0; position < Positions; ++position) {
        spP[position] = new QSpinBox(box);
        spP[position]->setObjectName(QStringLiteral("spP") + QString::number(position + 1));
        spP[position]->setRange(0, 99);
        labP[position] = new QLabel(PointLabels()[position], box);
        form->addRow(labP[position], spP[position]);
    }
    return box;
}

int TfrmNewTournament::SizeIndex() const
{
    // An empty list has index -1; it is read as the first size so that the lookups by size get a
    // valid index.
    return std::max(cmbNumPlayers->currentIndex(), 0);
}

int TfrmNewTournament::Places() const
{
    return PlacesOfSize(SizeIndex());
}

// Adapts the dialog to size iNum. The size list must already stand at iNum, because SetMaxPlayers,
// ShowNumberOfPlayers, LockRounds and FillGroups read the size from there.
void TfrmNewTournament::ConfigPanels(int iNum)
{
    spBye->setValue(0);
    const QStringList names = RoundNamesOfSize(iNum);
    const int points = RankingPositionsOfSize(iNum);
    for (int position = 0; position < Positions; ++position) {
        spP[position]->setEnabled(position < points);
        labP[position]->setEnabled(position < points);
    }
    for (int round = 0; round < Rounds; ++round) {
        const bool shown = round < names.size();
        grpR[round]->setVisible(shown);
        grpR[round]->setEnabled(shown);
        grpR[round]->setTitle(shown ? names[round] + QStringLiteral(" - Best of ") : QString());
    }
    SetMaxPlayers();
    ShowNumberOfPlayers();
    // Must follow the loop above, which enables the rounds of the draw; for teams of four this
    // disables them again.
    LockRounds(cmdMatchtype->currentIndex() == tmFourPlayersTeam);
    FillGroups();
}

// Here the seed limit can fall but not rise: with a limit of 32 and 16 places it becomes 16.
// SetMaxSeedsOfSize is what raises it again, which is why it is called after ConfigPanels.
void TfrmNewTournament::SetMaxPlayers()
{
    spBye->setRange(0, ByeMaximum(Places()));
    FSeedMax = std::min(FSeedMax, Places());
    spSeeds->setRange(0, FSeedMax);
}

// Takes a size index, not a number of seeds. The new range also pulls down a seed value that is
// now too high.
void TfrmNewTournament::SetMaxSeedsOfSize(int ASizeIndex)
{
    FSeedMax = MaxSeedsOfSize(ASizeIndex);
    spSeeds->setRange(0, FSeedMax);
}

void TfrmNewTournament::DrawSizeChosen(int AIndex)
{
    ConfigPanels(AIndex);
    cmdByes->setEnabled(Places() >= 32);
    ShowNumberOfPlayers();
    SetMaxSeedsOfSize(AIndex);
    spSeeds->setValue(0);
}

void TfrmNewTournament::FillGroups()
{
    const TGroupChoice choice = GroupChoicesOfSize(SizeIndex());
    // Clearing and filling would run GroupChosen with passing selections, index -1 among them.
    // With signals blocked, FGroupsTag and the state of the sessions box are set by hand below.
    const QSignalBlocker block(cmbGroups);
    cmbGroups->clear();
    if (choice.Counts.empty()) {
        cmbGroups->setEnabled(false);
        FGroupsTag = 1;
        return;
    }
    for (const int count : choice.Counts)
        cmbGroups->addItem(count == 1 ? QStringLiteral("1 group") : QStringLiteral("%1 groups").arg(count), count);
    cmbGroups->setEnabled(true);
    // Finds the item by the group count stored as its data. Preselected should be one of Counts,
    // or findData gives -1 and no group is selected.
    cmbGroups->setCurrentIndex(cmbGroups->findData(choice.Preselected));
    FGroupsTag = choice.Preselected;
    spSessions->setEnabled(FGroupsTag > 1);
}

// Sessions depend on having more than one group, so going back to one group also resets them to 1.
void TfrmNewTournament::GroupChosen()
{
    FGroupsTag = cmbGroups->currentIndex() < 0 ? 1 : cmbGroups->currentData().toInt();
    spSessions->setEnabled(FGroupsTag > 1);
    if (FGroupsTag <= 1)
        spSessions->setValue(1);
}

void TfrmNewTournament::ShowNumberOfPlayers()
{
    // With 32 places and 5 byes the button shows 27.
    txtNumPlayers->setText(QString::number(Places() - spBye->value()));
}

// Turns a typed number of players into byes. Cancelling, text that is not a whole number, or a
// number for which ByesForPlayers gives no result leaves everything as it was. The button's text
// is not set here: it follows from the change of spBye.
void TfrmNewTournament::AskNumberOfPlayers()
{
    const std::optional<QString> typed = Dialogs().inputText(
        {QStringLiteral("Tolvane"), QStringLiteral("Players:"), txtNumPlayers->text(), false});
    if (!typed)
        return;
    bool number = false;
    const int players = typed->trimmed().toInt(&number);
    if (!number)
        return;
    if (const std::optional<int> byes = ByesForPlayers(Places(), players))
        spBye->setValue(*byes);
}

// Shows a pair of types that has already been made consistent. It also rewrites the description,
// so a text the user typed there is replaced after a choice of type.
void TfrmNewTournament::ApplyTypes(const TTypeChoice& AChoice)
{
    cmbPlayerType->setCurrentIndex(AChoice.Playertype);
    cmdMatchtype->setCurrentIndex(AChoice.Matchtype);
    cmbPlayerType->setEnabled(PlayertypeListEnabled(AChoice));
    DescribeByType();
}

// Teams of four get best of 17 in all rounds, without sets, and the rounds are locked. On leaving
// that type, a first round still at 17 is the sign to put all rounds back to best of 5; if it
// holds 7, for example, the formats stay as they are.
void TfrmNewTournament::MatchtypeChosen()
{
    const TTypeChoice choice = AfterMatchtypeChosen({cmbPlayerType->currentIndex(), cmdMatchtype->currentIndex()});
    if (choice.Matchtype == tmFourPlayersTeam) {
        SetAllRoundsBestOf(TeamOfFourLegs);
        chkSameFormat->setChecked(true);
        LockRounds(true);
    } else {
        LockRounds(false);
        if (lR[0]->value() == TeamOfFourLegs)
            SetAllRoundsBestOf(DefaultLegs);
    }
    ApplyTypes(choice);
}

void TfrmNewTournament::PlayertypeChosen()
{
    // A locked match type stays whatever the player type.
    if (!cmdMatchtype->isEnabled())
        return;
    const TTypeChoice chosen{cmbPlayerType->currentIndex(), cmdMatchtype->currentIndex()};
    const TTypeChoice choice = AfterPlayertypeChosen(chosen);
    // The player type forced another match type. Both lists are set first because MatchtypeChosen
    // reads them, and it is called directly because setCurrentIndex does not raise activated. It
    // ends in ApplyTypes itself, hence the return.
    if (choice.Matchtype != chosen.Matchtype) {
        cmdMatchtype->setCurrentIndex(choice.Matchtype);
        cmbPlayerType->setCurrentIndex(choice.Playertype);
        MatchtypeChosen();
        return;
    }
    ApplyTypes(choice);
}

void TfrmNewTournament::DescribeByType()
{
    txtDesc->setText(cmdMatchtype->currentText() + u' ' + TodayText());
}

// Unlocking enables just the rounds the current size has; those beyond it stay disabled. Disabling
// a group box disables the legs and sets controls inside it.
void TfrmNewTournament::LockRounds(bool ALocked)
{
    const int rounds = RoundNamesOfSize(SizeIndex()).size();
    for (int round = 0; round < Rounds; ++round)
        grpR[round]->setEnabled(!ALocked && round < rounds);
    chkSameFormat->setEnabled(!ALocked);
}

void TfrmNewTournament::SetsTicked(int ARound, bool AOn)
{
    QSpinBox* sets = sR[ARound];
    if (AOn) {
        sets->setEnabled(true);
        // The value goes to 5 before the minimum rises to 3. The other way round, the 0 would
        // first be pushed up to 3 and send an extra change signal.
        sets->setValue(SetsWhenTicked);
        sets->setMinimum(FewestSets);
    } else {
        // The minimum has to drop first, or setValue(0) would be clamped to 3.
        sets->setMinimum(0);
        sets->setValue(0);
        sets->setEnabled(false);
    }
    RoundChanged(ARound);
}

// FCopying stops the recursion: writing to the other rounds raises their change signals, which
// come back here and would start another copy from each of them.
void TfrmNewTournament::RoundChanged(int ARound)
{
    if (!FCopying && chkSameFormat->isChecked())
        CopyRoundToAll(ARound);
}

// Covers the hidden rounds as well, so they already have the common format if a larger draw is
// chosen later. It may clear FCopying at the end because RoundChanged calls it only while the flag
// is off.
void TfrmNewTournament::CopyRoundToAll(int ARound)
{
    FCopying = true;
    for (int round = 0; round < Rounds; ++round) {
        if (round != ARound)
            SetRound(round, lR[ARound]->value(), chkS[ARound]->isChecked() ? sR[ARound]->value() : 0);
    }
    FCopying = false;
}

// Sets one round without spreading it to the others. The former FCopying is restored rather than
// cleared, so the method also works inside a running copy.
void TfrmNewTournament::SetRound(int ARound, int ALegs, int ASets)
{
    const bool copying = FCopying;
    FCopying = true;
    // Ticking runs SetsTicked at once, which puts the sets at 5, so the wanted number has to come
    // afterwards: for 3 sets the box goes to 5 and then to 3. Zero sets unticks the box, which
    // resets the number to 0.
    chkS[ARound]->setChecked(ASets > 0);
    if (ASets > 0)
        sR[ARound]->setValue(ASets);
    lR[ARound]->setValue(ALegs);
    FCopying = copying;
}

void TfrmNewTournament::SetAllRoundsBestOf(int ALegs)
{
    const bool copying = FCopying;
    FCopying = true;
    for (int round = 0; round < Rounds; ++round)
        SetRound(round, ALegs, 0);
    FCopying = copying;
}

// Yellow marks a text that is still missing, and the tournament can't be confirmed until both are
// filled.
void TfrmNewTournament::CheckTexts()
{
    for (QLineEdit* edit : {txtTourname, txtDesc})
        edit->setStyleSheet(edit->text().isEmpty() ? QStringLiteral("background-color: yellow;")
                                                   : QStringLiteral("background-color: white;"));
    cmdOk->setEnabled(!txtTourname->text().isEmpty() && !txtDesc->text().isEmpty());
}

// Written as soon as the list changes, not on Ok, so the choice is kept even if the dialog is
// cancelled. The two settings are kept opposite; the constructor reads ByesOnTop.
void TfrmNewTournament::ByePlacementChosen(int AIndex)
{
    Setting::ByesEvenly.Write(AIndex == 0);
    Setting::ByesOnTop.Write(AIndex == 1);
}

void TfrmNewTournament::SetDrawSize(int ASizeIndex)
{
    // An index outside the list is moved to the nearest end. A real change runs DrawSizeChosen.
    cmbNumPlayers->setCurrentIndex(std::clamp(ASizeIndex, 0, DrawSizeCount - 1));
}

void TfrmNewTournament::SetPlayertype(int AValue)
{
    cmbPlayerType->setCurrentIndex(AValue);
}

// Does not run MatchtypeChosen, so the legs, the description and the player type stay as they are;
// just the lock on the rounds follows the type.
void TfrmNewTournament::SetMatchtype(int AValue)
{
    cmdMatchtype->setCurrentIndex(AValue);
    LockRounds(AValue == tmFourPlayersTeam);
}

void TfrmNewTournament::SetName(const QString& AValue)
{
    txtTourname->setText(AValue);
}

void TfrmNewTournament::SetDescription(const QString& AValue)
{
    txtDesc->setText(AValue);
}

void TfrmNewTournament::SetStartfrom(int AValue)
{
    spStartfrom->setValue(AValue);
}

void TfrmNewTournament::SetSessions(int AValue)
{
    spSessions->setValue(AValue);
}

// Clamped to the current seed limit, so a value set before the draw size may be cut and is then
// reset to 0.
void TfrmNewTournament::SetSeeds(int AValue)
{
    spSeeds->setValue(AValue);
}

// A count that is in the list is selected there. One that is not leaves the selection alone but is
// still kept in FGroupsTag, which Settings() returns; 0 or less becomes 1.
void TfrmNewTournament::SetGroups(int AValue)
{
    const int item = cmbGroups->findData(AValue);
    if (item >= 0)
        cmbGroups->setCurrentIndex(item);
    FGroupsTag = std::max(AValue, 1);
}

// Surplus entries are ignored and rounds without an entry keep their format. Going through
// SetRound lets the rounds differ even while the same-format box is ticked.
void TfrmNewTournament::SetRoundFormats(const std::vector<TTourFormat>& ARounds)
{
    for (int round = 0; round < Rounds && round < static_cast<int>(ARounds.size()); ++round)
        SetRound(round, ARounds[static_cast<std::size_t>(round)].BestOfLegs,
                 ARounds[static_cast<std::size_t>(round)].BestOfSets);
}

void TfrmNewTournament::SetRankingPoints(const std::vector<int>& APoints)
{
    for (int position = 0; position < Positions && position < static_cast<int>(APoints.size()); ++position)
        spP[position]->setValue(APoints[static_cast<std::size_t>(position)]);
}

// Prepares the dialog for editing an existing tournament. Call it after the size and groups are
// set: the byes are clamped to the range for the size, and sessions stay editable only from 32
// places up with more than one group.
void TfrmNewTournament::LockDrawShape(int AByes)
{
    setWindowTitle(QStringLiteral("Edit tournament settings"));
    spBye->setValue(AByes);
    cmbPlayerType->setEnabled(false);
    cmdMatchtype->setEnabled(false);
    cmbNumPlayers->setEnabled(false);
    spBye->setEnabled(false);
    txtNumPlayers->setEnabled(false);
    spSessions->setEnabled(Places() >= 32 && FGroupsTag > 1);
}

void TfrmNewTournament::LockSinglesWithoutByes()
{
    SetMatchtype(tmSingles);
    cmdMatchtype->setEnabled(false);
    spBye->setValue(0);
    spBye->setEnabled(false);
    txtNumPlayers->setEnabled(false);
    // Ticking copies nothing by itself; the next change to a round is what spreads its format to
    // the others.
    chkSameFormat->setChecked(true);
}

TNewTournament TfrmNewTournament::Settings() const
{
    TNewTournament settings;
    settings.Name = txtTourname->text();
    settings.Description = txtDesc->text();
    settings.Playertype = cmbPlayerType->currentIndex();
    settings.Matchtype = cmdMatchtype->currentIndex();
    settings.Drawtype = SizeIndex();
    // Taken from the tag and not from the list, which is empty for sizes without a choice of
    // groups.
    settings.Groups = FGroupsTag;
    settings.Sessions = spSessions->value();
    settings.Startfrom = spStartfrom->value();
    settings.Seeds = spSeeds->value();
    settings.Byes = spBye->value();
    settings.ByePlacement = cmdByes->currentIndex();
    const int rounds = RoundNamesOfSize(SizeIndex()).size();
    // Limited to the rounds of this draw, although the hidden boxes hold values too. Sets of 0
    // mean that the round is played in legs alone.
    for (int round = 0; round < rounds; ++round)
        settings.Rounds.push_back({lR[round]->value(), chkS[round]->isChecked() ? sR[round]->value() : 0});
    for (int position = 0; position < RankingPositionsOfSize(SizeIndex()); ++position)
        settings.RankingPoints.push_back(spP[position]->value());
    return settings;
}

// Handles window messages delivered as Qt events. For the maximum seeds command LParam is a size
// index, for the best-of command the number of legs. Result becomes 1 for the Command message even
// if WParam matches neither, and other window messages are consumed without a result.
bool TfrmNewTournament::event(QEvent* AEvent)
{
    if (AEvent->type() != WinMessageEvent::eventType())
        return QDialog::event(AEvent);
    auto* message = static_cast<WinMessageEvent*>(AEvent);
    if (message->Msg == msg::newtournament::Command) {
        if (message->WParam == msg::newtournament::ncMaxSeeds)
            SetMaxSeedsOfSize(static_cast<int>(message->LParam));
        else if (message->WParam == msg::newtournament::ncBestOfLegs)
            SetAllRoundsBestOf(static_cast<int>(message->LParam));
        message->Result = 1;
    }
    return true;
}

bool TfrmNewTournament::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::FocusIn && (AWatched == txtTourname || AWatched == txtDesc)) {
        auto* edit = static_cast<QLineEdit*>(AWatched);
        // The filter runs before the edit handles the focus event, and a mouse click that follows
        // would clear a selection made now. The zero timer selects the text once the pending
        // events are done, and is dropped if the edit is destroyed first.
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

}  // namespace qov
