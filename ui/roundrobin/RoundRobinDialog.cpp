/*
 * Asks the operator for the settings of a round robin and for the result of a single match. The
 * settings dialog keeps its fields consistent through handlers that react to type, rounds, groups,
 * players and check boxes. These also run while code fills the fields, so the order in which
 * values are set matters. One function opens it for a new round robin and returns all settings,
 * another opens it on a stored record and changes that record only after OK. The result dialog is
 * built by hand at fixed positions and returns the two leg counts, or nothing when cancelled.
 */
#include "ui/roundrobin/RoundRobinDialog.h"

#include "domain/roundrobin/OrderOfPlayRows.h"
#include "platform/Dialogs.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "ui/knockout/NumberEdit.h"
#include "ui/widgets/ShownText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>

#include <algorithm>

namespace qov {

namespace {

// Must equal the code given to "Team of 4 or 5" in the type list of the constructor, since
// TypeChanged compares the two.
constexpr int DialogTeamOfFourType = 3;
constexpr int TeamOfFourBestOf = 17;
constexpr int TitleLength = 50;

QSpinBox* NewSpin(QWidget* AParent, const char* AName, int AMin, int AMax, int AValue, int AStep = 1)
{
    // The range is set before the value because a spin box cuts a value to its range. With the
    // default maximum of 99 a format of 501 would end as 99.
    auto* spin = new QSpinBox(AParent);
    spin->setObjectName(QLatin1StringView(AName));
    spin->setRange(AMin, AMax);
    spin->setSingleStep(AStep);
    spin->setValue(AValue);
    return spin;
}

QCheckBox* NewCheck(QWidget* AParent, const char* AName, const QString& ACaption, const QString& AHint)
{
    auto* check = new QCheckBox(ACaption, AParent);
    check->setObjectName(QLatin1StringView(AName));
    check->setToolTip(AHint);
    return check;
}

// True for the powers of two from 2 to 128, which have a single bit set: 8 & 7 is 0 and passes, 12
// & 11 is 8 and fails. The lower bound keeps out 1, which would pass the bit test.
bool IsSeedGroupCount(int AGroups)
{
    return AGroups >= 2 && AGroups <= 128 && (AGroups & (AGroups - 1)) == 0;
}

}  // namespace

TfrmDlgRR::TfrmDlgRR(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmDlgRR"));
    setWindowTitle(QStringLiteral("Round Robin"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Enter title and select type"), this), 0, 0, 1, 4);
    txtTitle = new QLineEdit(this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setPlaceholderText(QStringLiteral("Enter Round Robin title..."));
    txtTitle->setMaxLength(TitleLength);
    grid->addWidget(txtTitle, 1, 0, 1, 4);
    cmbType = new QComboBox(this);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    // The code is kept as the item's data and need not match its place in the list: "Teams" is the
    // sixth item but has code 7.
    const std::pair<const char*, int> types[] = {{"Singles", 0},        {"Pairs", 1},   {"Mixed Pairs", 2},
                                                 {"Team of 4 or 5", 3}, {"Triples", 4}, {"Teams", 7}};
    for (const auto& [caption, code] : types)
        cmbType->addItem(QLatin1StringView(caption), code);
    grid->addWidget(cmbType, 2, 0, 1, 4);

    spFormat = NewSpin(this, "spFormat", 201, 3001, 501, 100);
    spRounds = NewSpin(this, "spRounds", 1, 8, 1);
    spRounds->setToolTip(QStringLiteral("Max players pr. group is 32 with 1 round.\r\n2 or more rounds, max. 72 "
                                        "players pr. group."));
    spGroups = NewSpin(this, "spGroups", 1, 128, 1);
    spMaxPlayers = NewSpin(this, "spMaxPlayers", 3, 40, 4);
    spBestOf = NewSpin(this, "spBestOf", 1, 33, 5);
    spWinP = NewSpin(this, "spWinP", 0, 5, 1);
    spWinP->setToolTip(QStringLiteral("Points pr. match won"));
    spDrawP = NewSpin(this, "spDrawP", 0, 5, 1);
    spDrawP->setToolTip(QStringLiteral("Points pr draw. Only available when a match is set to best of even number of "
                                       "legs."));
    spSeeds = NewSpin(this, "spSeeds", 0, 4, 0);
    spSeeds->setToolTip(QStringLiteral("Number of seeded players pr group"));
    labSeed = new QLabel(QStringLiteral("Seeds pr group"), this);
    labSeed->setObjectName(QStringLiteral("labSeed"));
    const std::pair<const char*, QSpinBox*> spins[] = {
        {"Format", spFormat}, {"Rounds", spRounds},       {"Groups", spGroups},         {"Max players pr group", spMaxPlayers},
        {"Best of", spBestOf}, {"Win points", spWinP}, {"Draw points", spDrawP},
    };
    // The seven spin boxes take rows 3 to 9 and the seeds row 10. The buttons are fixed at row 11,
    // so another spin box here means moving them down.
    int row = 3;
    for (const auto& [caption, spin] : spins) {
        grid->addWidget(new QLabel(QLatin1StringView(caption), this), row, 0);
        grid->addWidget(spin, row, 1);
        ++row;
    }
    grid->addWidget(labSeed, row, 0);
    grid->addWidget(spSeeds, row, 1);

    chkBestOf = NewCheck(this, "chkBestOf", QStringLiteral("Play best of"),
                         QStringLiteral("Check this box if the match is best of the number of legs or sets.\r\nUncheck "
                                        "this box if set to play even legs in \"Premier League\" format."));
    chkBestOf->setChecked(true);
    chkPointP = NewCheck(this, "chkPointP", QStringLiteral("Point pr. leg won"), QString());
    chkMulti = NewCheck(this, "chkMulti", QStringLiteral("Multiround layout"),
                        QStringLiteral("Check this box if you want to use the multiround layout in \r\na singel round "
                                       "Round Robin."));
    chkEven = NewCheck(this, "chkEven", QStringLiteral("Play all legs"),
                       QStringLiteral("If all legs must be played, check this box."));
    // Starts again at row 3, as the check boxes stand beside the spin boxes in columns 2 and 3.
    row = 3;
    for (QCheckBox* check : {chkBestOf, chkPointP, chkMulti, chkEven})
        grid->addWidget(check, row++, 2, 1, 2);

    auto* buttons = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setToolTip(QStringLiteral("Use selected settings and close the form"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Cancel and close form"));
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 11, 0, 1, 4);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Connected after the starting values are set, so no handler runs during construction. Whoever
    // fills the dialog later does set them off.
    connect(cmbType, &QComboBox::currentIndexChanged, this, &TfrmDlgRR::TypeChanged);
    connect(spRounds, &QSpinBox::valueChanged, this, &TfrmDlgRR::RoundsChanged);
    connect(spGroups, &QSpinBox::valueChanged, this, &TfrmDlgRR::GroupsChanged);
    connect(spMaxPlayers, &QSpinBox::valueChanged, this, &TfrmDlgRR::MaxPlayersChanged);
    connect(chkMulti, &QCheckBox::toggled, this, &TfrmDlgRR::MultiClicked);
    connect(chkPointP, &QCheckBox::toggled, this, &TfrmDlgRR::PointPerLegClicked);
    // This and the next connection let at most one of the two boxes be ticked. Unticking one does
    // not tick the other, so both may be off, and the exchange ends after one step.
    connect(chkBestOf, &QCheckBox::toggled, this, [this](bool AChecked) {
        if (AChecked)
            chkEven->setChecked(false);
    });
    connect(chkEven, &QCheckBox::toggled, this, [this](bool AChecked) {
        if (AChecked)
            chkBestOf->setChecked(false);
    });
    setFixedSize(sizeHint());
}

void TfrmDlgRR::SelectType(int ACode)
{
    // An unknown code gives -1 and falls back to the first item, Singles.
    const int index = cmbType->findData(ACode);
    cmbType->setCurrentIndex(index < 0 ? 0 : index);
    // Called directly because the combo box sends no signal when the index stays the same, as it
    // does for Singles in a new dialog.
    TypeChanged();
}

int TfrmDlgRR::SelectedType() const
{
    return cmbType->currentData().toInt();
}

void TfrmDlgRR::TypeChanged()
{
    // This type has a fixed best of: the range shrinks to the single value 17 and the field is
    // locked. Going to another type must therefore widen the range before a new value can be set.
    if (SelectedType() == DialogTeamOfFourType) {
        spBestOf->setRange(TeamOfFourBestOf, TeamOfFourBestOf);
        spBestOf->setValue(TeamOfFourBestOf);
        spBestOf->setEnabled(false);
        return;
    }
    spBestOf->setRange(1, 33);
    // A best of 17 turns into 5 when another type is selected.
    if (spBestOf->value() == TeamOfFourBestOf)
        spBestOf->setValue(5);
    spBestOf->setEnabled(true);
}

void TfrmDlgRR::RoundsChanged()
{
    const int rounds = spRounds->value();
    // One round allows 40 players a group, more rounds allow 80. The range is touched only when
    // that limit changes, and going back to one round cuts a value such as 60 to 40.
    if (rounds < 2 && spMaxPlayers->maximum() > 40)
        spMaxPlayers->setRange(3, 40);
    else if (rounds > 1 && spMaxPlayers->maximum() <= 40)
        spMaxPlayers->setRange(3, 80);
    // The box is a choice for a single round only. With more rounds it is cleared and locked, and
    // the readers of the dialog set the layout to 1 from the number of rounds.
    chkMulti->setEnabled(rounds == 1);
    if (!chkMulti->isEnabled())
        chkMulti->setChecked(false);
}

void TfrmDlgRR::GroupsChanged()
{
    // The multiround layout has its seeds locked by MultiClicked, so a change of groups must not
    // unlock them.
    if (chkMulti->isChecked())
        return;
    const int groups = spGroups->value();
    // Seeds can be typed only for a group count that is a power of two, so 8 groups open the field
    // and 6 close it.
    spSeeds->setEnabled(IsSeedGroupCount(groups));
    // Up to 32 groups take 4 seeds each, more groups take 2. Going from 32 to 64 groups with 3
    // seeds set leaves 2.
    const int most = groups <= 32 ? 4 : 2;
    if (spSeeds->value() > most)
        spSeeds->setValue(2);
    spSeeds->setMaximum(most);
    labSeed->setEnabled(spSeeds->isEnabled());
}

void TfrmDlgRR::MaxPlayersChanged()
{
    // Limits the seeds by the size of the group: 3 players allow 3 seeds, 4 or more allow 4.
    spSeeds->setMaximum(std::min(spMaxPlayers->value(), 4));
}

void TfrmDlgRR::MultiClicked()
{
    // Ticking the box locks the seeds and sets them to 0, so no hidden number is stored. Unticking
    // it opens the field from 2 groups up, but does not bring the old number back.
    spSeeds->setEnabled(!chkMulti->isChecked() && spGroups->value() > 1);
    if (!spSeeds->isEnabled())
        spSeeds->setValue(0);
    labSeed->setEnabled(spSeeds->isEnabled());
}

void TfrmDlgRR::PointPerLegClicked()
{
    spDrawP->setEnabled(!chkPointP->isChecked());
    // With a point for each leg the win itself starts at 0, and without it at 1. This overwrites
    // what was typed, so code that loads stored points must set them after this handler.
    spWinP->setValue(chkPointP->isChecked() ? 0 : 1);
}

TQovRoundRobin NewRoundRobinDialog(int AType, int AStartFrom, QWidget* AParent)
{
    TQovRoundRobin settings;
    TfrmDlgRR dialog(AParent);
    dialog.txtTitle->setText(settings.Title);
    dialog.txtTitle->selectAll();
    dialog.txtTitle->setFocus();
    dialog.spFormat->setValue(AStartFrom);
    dialog.SelectType(AType);
    // The dialog opens with one group, which takes no seeds. GroupsChanged opens the field when a
    // fitting number is chosen.
    dialog.spSeeds->setEnabled(false);
    dialog.labSeed->setEnabled(false);
    // The settings below are filled in after Cancel as well, so the caller has to look at
    // Modalresult before using them.
    settings.Modalresult = Dialogs().runDialog(dialog);
    settings.Title = dialog.txtTitle->text();
    // One code serves for the index, the draw type and the player type.
    settings.Index = dialog.SelectedType();
    settings.Drawtype = settings.Index;
    settings.Playertype = settings.Index;
    settings.Groups = dialog.spGroups->value();
    settings.Players = dialog.spMaxPlayers->value();
    settings.BestOfLegs = dialog.spBestOf->value();
    settings.PointsWin = dialog.spWinP->value();
    settings.PointsDraw = dialog.spDrawP->value();
    settings.Pointprleg = dialog.chkPointP->isChecked();
    settings.Bolegs = dialog.chkBestOf->isChecked();
    settings.Startfrom = dialog.spFormat->value();
    // Must come before Layout is worked out, which reads settings.Rounds: 3 rounds give layout 1
    // even with the box unticked.
    settings.SetRounds(dialog.spRounds->value());
    settings.PlayAllLegs = dialog.chkEven->isChecked();
    settings.Seeds = dialog.spSeeds->value();
    settings.Layout = dialog.chkMulti->isChecked() || settings.Rounds > 1 ? 1 : 0;
    return settings;
}

int EditRoundRobinDialog(TRoundRobinData& ARecord, QString& ATitle, QWidget* AParent)
{
    TfrmDlgRR dialog(AParent);
    dialog.setWindowTitle(QStringLiteral("Edit Round Robin"));
    // ARecord and ATitle are only read up to the point where OK is known, so Cancel leaves both as
    // they were.
    dialog.txtTitle->setText(ATitle);
    dialog.txtTitle->selectAll();
    dialog.txtTitle->setFocus();
    dialog.spFormat->setValue(ARecord.Startfrom);
    dialog.spBestOf->setValue(ARecord.BestOfLegs);
    dialog.SelectType(ARecord.Drawtype);
    dialog.spGroups->setValue(ARecord.Groups);
    // A round robin of several cycles takes up to 80 entries a group: the
    // range is widened before the value is shown, so none is cut.
    if (ARecord.Rounds > 1)
        dialog.spMaxPlayers->setRange(3, 80);
    dialog.spMaxPlayers->setValue(ARecord.Players);
    dialog.spWinP->setValue(ARecord.PointsWin);
    dialog.spDrawP->setValue(ARecord.PointsDraw);
    dialog.chkPointP->setChecked(ARecord.Pointprleg);
    dialog.chkEven->setChecked(ARecord.PlayAllLegs);
    dialog.spSeeds->setValue(0);
    // Called directly since the tick above sends no signal when the box does not change. It resets
    // the win points, which is why they are set once more after it: a stored 2 without leg points
    // goes to 2, then 1, then 2 again.
    dialog.PointPerLegClicked();
    if (ARecord.PointsWin > 0)
        dialog.spWinP->setValue(ARecord.PointsWin);
    // Set after "Play all legs", so if a record holds both, ticking this one clears the other.
    dialog.chkBestOf->setChecked(ARecord.Bolegs);
    dialog.cmbType->setEnabled(false);
    // Editing cannot turn a round robin of several cycles into one of a single cycle or the
    // reverse: the first keeps a minimum of 2, the second is held at 1.
    if (ARecord.Rounds > 1) {
        dialog.spRounds->setMinimum(2);
        dialog.spRounds->setValue(ARecord.Rounds);
        dialog.spSeeds->setEnabled(false);
    } else {
        dialog.spRounds->setMaximum(1);
        dialog.spRounds->setValue(1);
        dialog.spRounds->setEnabled(false);
        dialog.chkMulti->setChecked(ARecord.Layout == 1);
        // Comes after groups, players and layout, because their handlers change the limit of this
        // field and can set it to 0.
        dialog.spSeeds->setValue(ARecord.Seeds);
    }
    // The layout cannot be changed on a stored round robin, but the locked box still keeps its
    // tick and is read again after OK.
    dialog.chkMulti->setEnabled(false);
    dialog.labSeed->setEnabled(dialog.spSeeds->isEnabled());
    const int result = Dialogs().runDialog(dialog);
    if (result != QDialog::Accepted)
        return 0;
    ATitle = dialog.txtTitle->text();
    ARecord.Title = ATitle;
    ARecord.Groups = dialog.spGroups->value();
    ARecord.Players = dialog.spMaxPlayers->value();
    ARecord.BestOfLegs = dialog.spBestOf->value();
    ARecord.PointsWin = dialog.spWinP->value();
    ARecord.PointsDraw = dialog.spDrawP->value();
    ARecord.Pointprleg = dialog.chkPointP->isChecked();
    ARecord.Bolegs = dialog.chkBestOf->isChecked();
    ARecord.Startfrom = dialog.spFormat->value();
    ARecord.Rounds = dialog.spRounds->value();
    // A round robin of several cycles keeps the multi-group layout it was
    // made with.
    ARecord.Layout = dialog.chkMulti->isChecked() || ARecord.Rounds > 1 ? 1 : 0;
    ARecord.PlayAllLegs = dialog.chkEven->isChecked();
    ARecord.Seeds = dialog.spSeeds->value();
    return result;
}

namespace {

// Enter on a button of the result dialog presses it: neither button is the
// default one.
class TButtonEnter : public QObject {
public:
    explicit TButtonEnter(QObject* AParent) : QObject(AParent) {}

protected:
    // Works for both the main and the keypad Enter key. Returning true ends the key press here, so
    // the dialog does not act on it a second time; everything else goes on to the button.
    bool eventFilter(QObject* AObject, QEvent* AEvent) override
    {
        auto* button = qobject_cast<QPushButton*>(AObject);
        if (!button || AEvent->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(AEvent)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        button->click();
        return true;
    }
};

}  // namespace

// The legs that end the entry by themselves, or 0 for no automatic result. The setting is read on
// each call, so a change applies to the next dialog.
int RoundRobinAutoWins(bool AAuto, const TResultFormat& AFormat)
{
    // An even best of may end level: no automatic result there.
    return AAuto && !AFormat.DrawAllowed && Setting::AutoresultRR.Read() ? WinsNeeded(AFormat.BestOf) : 0;
}

std::optional<TEnteredLegs> EnterMatchResult(bool AAuto, int ALegs1, int ALegs2, int AFocus, const TResultFormat& AFormat,
                                             const QString& AName1, const QString& AName2, QWidget* AParent)
{
    return EnterResultLegs(RoundRobinAutoWins(AAuto, AFormat), ALegs1, ALegs2, AFocus, AFormat, AName1, AName2,
                           AParent);
}

// The legs come back in the order of the names, ALegs1 with AName1. An empty optional means
// cancelled, which differs from an entered 0-0.
std::optional<TEnteredLegs> EnterResultLegs(int AAutoWins, int ALegs1, int ALegs2, int AFocus,
                                            const TResultFormat& AFormat, const QString& AName1, const QString& AName2,
                                            QWidget* AParent)
{
    const int bestOf = AFormat.BestOf;
    QDialog dialog(AParent);
    // The names in bold, each whole: the dialog grows with the longer one
    // (to a limit, past which a name is cut with an ellipsis).
    QFont bold = dialog.font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    constexpr int narrowestNames = 150;
    // The name column is 150 to 450 wide and the dialog grows by the same amount, from 280 to 580.
    // The extra 4 leave a little room beside the text.
    const int nameWidth =
        std::clamp(std::max(boldMetrics.horizontalAdvance(AName1), boldMetrics.horizontalAdvance(AName2)) + 4,
                   narrowestNames, 450);
    const int width = 280 + nameWidth - narrowestNames;
    dialog.setObjectName(QStringLiteral("EnterMatchResult"));
    dialog.setWindowTitle(QStringLiteral("Enter match result"));
    auto* icon = new QLabel(&dialog);
    icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setGeometry(10, 4, 32, 32);
    auto* message = new QLabel(QStringLiteral("Best of %1 - Enter result").arg(bestOf), &dialog);
    message->setObjectName(QStringLiteral("Message"));
    message->setGeometry(59, 8, width - 69, 18);
    const int wins = WinsNeeded(bestOf);
    // The highest number a side can have. If a draw is allowed it is the full best of, so 6 in a
    // best of 6; otherwise it is the legs needed to win, such as 3 in a best of 5.
    const int most = AFormat.DrawAllowed ? bestOf : wins;
    TNumberEdit* edits[2];
    const int legs[2] = {ALegs1, ALegs2};
    const QString names[2] = {AName1, AName2};
    for (int i = 0; i < 2; ++i) {
        edits[i] = new TNumberEdit(&dialog);
        edits[i]->setObjectName(i == 0 ? QStringLiteral("L1") : QStringLiteral("L2"));
        edits[i]->setAlignment(Qt::AlignCenter);
        edits[i]->setMaxLength(2);
        edits[i]->setGeometry(width - 60, 30 + i * 24, 26, 22);
        edits[i]->SetiValue(legs[i]);
        // textEdited is sent for typing only, so the correction does not call itself again. The
        // field and the limit are captured by value, as the loop variables are gone when it runs.
        // With a limit of 3, a typed 8 becomes 3.
        QObject::connect(edits[i], &QLineEdit::textEdited, edits[i], [edit = edits[i], most] {
            if (edit->iValue() > most)
                edit->SetiValue(most);
        });
        auto* name = PlainLabel(boldMetrics.elidedText(names[i], Qt::ElideRight, nameWidth), &dialog);
        name->setObjectName(i == 0 ? QStringLiteral("Name1") : QStringLiteral("Name2"));
        name->setFont(bold);
        name->setGeometry(59, 33 + i * 24, nameWidth, 18);
    }
    auto* ok = new QPushButton(QStringLiteral("Ok"), &dialog);
    ok->setObjectName(QStringLiteral("OK"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a number field
    // would then press one of them.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setAutoDefault(false);
    const int buttonWidth = 75;
    // Centres the two buttons as a pair. At a width of 280 Ok starts at 67 and Cancel at 147, both
    // 82 down, and the dialog becomes 82 + 25 + 8 = 115 high.
    ok->setGeometry((width - 2 * buttonWidth + 5) / 2, 30 + 2 * 24 + 4, buttonWidth, 25);
    cancel->setGeometry(ok->x() + buttonWidth + 5, ok->y(), buttonWidth, 25);
    // As high as its contents: no empty band below the buttons.
    constexpr int bottomMargin = 8;
    dialog.setFixedSize(width, ok->y() + ok->height() + bottomMargin);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QWidget::setTabOrder(edits[0], edits[1]);
    QWidget::setTabOrder(edits[1], ok);
    QWidget::setTabOrder(ok, cancel);
    // Created once the fields hold their starting legs and Ok exists, as it is handed all three.
    // An AAutoWins of 0 turns the automatic result off.
    new TResultFields(dialog, *edits[0], *edits[1], *ok, AFormat, AAutoWins);
    auto* keys = new TButtonEnter(&dialog);
    ok->installEventFilter(keys);
    cancel->installEventFilter(keys);
    // 1 picks the second field and any other value the first. The text is selected, so the first
    // digit typed replaces the old number.
    TNumberEdit* focused = edits[AFocus == 1 ? 1 : 0];
    focused->setFocus();
    focused->selectAll();
    if (Dialogs().runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return TEnteredLegs{edits[0]->iValue(), edits[1]->iValue()};
}

}  // namespace qov
