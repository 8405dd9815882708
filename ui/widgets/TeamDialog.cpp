/*
 * Asks for a team's name, short name, kind and flag in one dialog that three openers use in
 * different ways. OpenTeamEditor saves from inside the dialog through cmdSaveClick and keeps it
 * open, EditTeamDialog loads a team, fills the boxes and saves after OK, and AskNewTeam hands the
 * typed names to its caller unsaved. The openers that change boxes or buttons do so between
 * constructing and showing the dialog. NameKeyUp switches OK while the user types; both save paths
 * then apply the length test of NamesLongEnough.
 */
#include "ui/widgets/TeamDialog.h"

#include "platform/Dialogs.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/NameText.h"
#include "domain/util/QovUtil.h"
#include "engine/players/RegisterSaving.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovFlags.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/QovTeam.h"
#include "ui/widgets/FlagCommands.h"
#include "ui/widgets/NameBox.h"

#include <QAction>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QValidator>

namespace qov {

namespace {

const QString kSaveAborted = QStringLiteral("Save aborted. Team name or short name too short or blank !");

// Whether the typed names can be saved: a name of two characters or more and
// a short name.
bool NamesLongEnough(const QString& AName, const QString& AShortName)
{
    return AName.size() >= 2 && !AShortName.isEmpty();
}

// The name cleaned as the register keeps names; one of several words is
// stored capitalised word by word.
QString StoredTeamName(const QString& AName)
{
    const QString name = CleanedName(AName);
    // The search starts at index 1, so a leading space does not count as a word break; a single
    // word such as "ABC" skips the capitalising.
    return name.indexOf(u' ', 1) > 0 ? TQovUtil::CapitalizeString(name) : name;
}

// Shows and keeps a box's text in upper case, typed or set.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& AInput, int&) const override
    {
        // QLineEdit takes over what validate writes into AInput. The answer is Acceptable for
        // every input, so nothing is refused here and the length limit stays with the box.
        AInput = AInput.toUpper();
        return Acceptable;
    }
};

QString WithoutChars(QString AText, const QString& AChars)
{
    for (const QChar c : AChars)
        AText.remove(c);
    return AText;
}

}  // namespace

TfrmNewTeam::TfrmNewTeam(QWidget* AParent)
    : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("Teams"));
    setModal(true);

    txtTeamName = new QLineEdit(this);
    txtTeamName->setObjectName(QStringLiteral("txtTeamName"));
    LimitNameBox(*txtTeamName, 40);
    txtTeamName->setToolTip(QStringLiteral("Name of team or country"));
    txtShortName = new QLineEdit(this);
    txtShortName->setObjectName(QStringLiteral("txtShortName"));
    txtShortName->setMaxLength(3);
    txtShortName->setToolTip(QStringLiteral("Max 3 characters"));
    txtShortName->setValidator(new UpperCaseValidator(txtShortName));
    cmbType = new QComboBox(this);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    // The index of an entry is stored as the team's County, "BICC County" being 1, so changing the
    // order would change the kind of teams already stored.
    cmbType->addItems({QStringLiteral("Teams-Country"), QStringLiteral("BICC County"), QStringLiteral("Super League")});
    cmbType->setCurrentIndex(0);
    cmbFlags = new QComboBox(this);
    cmbFlags->setObjectName(QStringLiteral("cmbFlags"));
    cmbFlags->setToolTip(QStringLiteral("Right click for options"));
    // Without a flags file the box stays empty; its index is then -1, which SelectedFlagId answers
    // with 0.
    if (TQovFlags::Exists(QString::fromUtf16(FlagsDatabaseName)))
        FillFlags(0);
    cmbFlags->setContextMenuPolicy(Qt::ActionsContextMenu);
    QAction* addFlag = new QAction(QStringLiteral("Add flag, logo or graphics"), cmbFlags);
    addFlag->setObjectName(QStringLiteral("mnuAddFlag"));
    connect(addFlag, &QAction::triggered, this, &TfrmNewTeam::mnuAddFlagClick);
    QAction* editName = new QAction(QStringLiteral("Edit name"), cmbFlags);
    editName->setObjectName(QStringLiteral("mnuEdName"));
    connect(editName, &QAction::triggered, this, &TfrmNewTeam::mnuEdNameClick);
    cmbFlags->addActions({addFlag, editName});

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdNew = new QPushButton(QStringLiteral("New"), this);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    cmdNew->hide();
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->hide();
    // Buttons in a QDialog are auto-default, so Enter in a name box would press one of them
    // besides moving on to the next field.
    for (QPushButton* button : {cmdOk, cmdCancel, cmdNew, cmdSave})
        button->setAutoDefault(false);
    stBar = new QStatusBar(this);
    stBar->setSizeGripEnabled(false);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Teamname"), txtTeamName);
    fields->addRow(QStringLiteral("Shortname"), txtShortName);
    fields->addRow(QStringLiteral("Team type"), cmbType);
    fields->addRow(QStringLiteral("Flag"), cmbFlags);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdNew, cmdSave, cmdOk, cmdCancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(stBar);

    // textEdited fires for typing, not for setText or clear, so an opener that fills the boxes
    // must set the state of OK itself. The connection is kept so that RemoveTeamNameKeyUp can end
    // it alone; the one of the short name stays.
    FTeamNameKeyUp = connect(txtTeamName, &QLineEdit::textEdited, this, &TfrmNewTeam::NameKeyUp);
    connect(txtShortName, &QLineEdit::textEdited, this, &TfrmNewTeam::NameKeyUp);
    for (QLineEdit* edit : {txtTeamName, txtShortName})
        connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(cmdSave, &QPushButton::clicked, this, &TfrmNewTeam::cmdSaveClick);
    txtTeamName->setFocus();
}

void TfrmNewTeam::NameKeyUp()
{
    const QString name = txtTeamName->text();
    // A name of spaces and dots or a blank short name keeps OK off: ". ." leaves nothing after the
    // removal. "No team", in upper or lower case, needs no short name.
    const bool named = !WithoutChars(name, QStringLiteral(" .")).isEmpty()
        && !WithoutChars(txtShortName->text(), QStringLiteral(" ")).isEmpty();
    cmdOk->setEnabled(named || name.toUpper() == u"NO TEAM");
}

void TfrmNewTeam::RemoveTeamNameKeyUp()
{
    disconnect(FTeamNameKeyUp);
}

void TfrmNewTeam::FillFlags(int ASelectId)
{
    TQovItemList flags;
    // A flags file that cannot be read offers no flags, as none would.
    static_cast<void>(TQovFlags().Fillflagslist(flags));
    cmbFlags->clear();
    if (flags.isEmpty())
        cmbFlags->addItem(QStringLiteral("Right click to add"), 0);
    for (const TQovListItem& flag : flags)
        cmbFlags->addItem(flag.Text, flag.Object);
    // findData gives -1 for an id that is not listed; the outer max turns it into 0, the first
    // entry, which SelectedFlagId reads as no flag.
    cmbFlags->setCurrentIndex(std::max(ASelectId > 0 ? cmbFlags->findData(ASelectId) : 0, 0));
}

void TfrmNewTeam::mnuAddFlagClick()
{
    TQovFlags flag;
    if (!AddFlagFromFile(flag, 0))
        return;
    FillFlags(flag.Id());
    cmbFlags->setEnabled(true);
}

void TfrmNewTeam::mnuEdNameClick()
{
    const int index = cmbFlags->currentIndex();
    if (index <= 0 || cmbFlags->count() < 2)
        return;
    QString name;
    // Just the shown text changes; the entry keeps its flag id as its data, so the list need not
    // be read again.
    if (EditFlagName(cmbFlags->currentData().toInt(), name))
        cmbFlags->setItemText(index, name);
}

int TfrmNewTeam::SelectedFlagId() const
{
    return cmbFlags->currentIndex() > 0 ? cmbFlags->currentData().toInt() : 0;
}

void TfrmNewTeam::SelectFlag(int AFlagId)
{
    const int index = cmbFlags->findData(AFlagId);
    if (index >= 0)
        cmbFlags->setCurrentIndex(index);
}

void TfrmNewTeam::cmdSaveClick()
{
    // NameKeyUp does not govern the Save button, so the names are tested here.
    if (!NamesLongEnough(txtTeamName->text(), txtShortName->text())) {
        ShowError(kSaveAborted);
        return;
    }
    TTeam team;
    team.SetConnection(*SharedConnection());
    team.SetCounty(cmbType->currentIndex());
    team.SetFlagId(SelectedFlagId());
    if (const Result<int> saved = team.SaveTeam(0, StoredTeamName(txtTeamName->text()), txtShortName->text(), true);
        !saved) {
        ShowRecordError(saved.error(), this);
        return;
    }
    stBar->showMessage(QStringLiteral("Last team added: ") + team.TeamName());
    txtTeamName->clear();
    txtShortName->clear();
    txtTeamName->setFocus();
    cmbFlags->setCurrentIndex(0);
}

int ShowTeamDialog(TfrmNewTeam& ADialog)
{
    ADialog.setWindowModality(Qt::ApplicationModal);
    return Dialogs().runDialog(ADialog);
}

// The OK button serves as "Done" and needs no typed name, so it starts enabled. Teams are stored
// by cmdSaveClick while the dialog is open, so false does not mean that nothing was added.
bool OpenTeamEditor(bool ASetTag)
{
    TfrmNewTeam dialog;
    if (ASetTag)
        dialog.SetTag(1);
    dialog.cmdOk->setText(QStringLiteral("Done"));
    dialog.cmdOk->setEnabled(true);
    dialog.cmdCancel->hide();
    dialog.cmdNew->show();
    dialog.cmdSave->show();
    dialog.RemoveTeamNameKeyUp();
    return ShowTeamDialog(dialog) == mrOk;
}

// ATeamId is written after a successful save and keeps its value on every other way out.
bool EditTeamDialog(int& ATeamId, int ATypeIndex)
{
    TfrmNewTeam dialog;
    TTeam team;
    team.SetConnection(*SharedConnection());
    team.SetId(ATeamId);
    if (const Result<bool> loaded = team.LoadTeam(TLoadTeamBy::ltLoadById); !loaded) {
        ShowRecordError(loaded.error(), nullptr);
        return false;
    }
    dialog.SelectFlag(team.FlagId());
    dialog.txtTeamName->setText(team.TeamName());
    dialog.txtShortName->setText(team.TeamShort());
    dialog.cmdOk->setEnabled(!team.TeamName().isEmpty() && !team.TeamShort().isEmpty());
    dialog.cmbType->setCurrentIndex(team.Id() != 0 ? team.County() : ATypeIndex);
    if (ShowTeamDialog(dialog) != mrOk)
        return false;

    // Trimmed before the length test, so "A " counts as one character and is refused.
    const QString name = dialog.txtTeamName->text().trimmed();
    if (!NamesLongEnough(name, dialog.txtShortName->text())) {
        ShowError(kSaveAborted);
        return true;
    }
    // Any change of the stored text, of case alone too, reaches the rows that
    // keep the team's name.
    const QString storedName = StoredTeamName(name);
    // Compared before SetTeamName overwrites the loaded name; "north end" against "North End"
    // counts as renamed.
    const bool renamed = team.TeamName() != storedName;
    team.SetTeamName(storedName);
    team.SetTeamShort(dialog.txtShortName->text());
    team.SetCounty(dialog.cmbType->currentIndex());
    // With the first entry selected the team keeps the flag id it was loaded with, for example one
    // that is missing from the list.
    if (dialog.cmbFlags->currentIndex() > 0)
        team.SetFlagId(dialog.SelectedFlagId());
    if (const Result<int> saved = SaveEditedTeam(team, renamed, *SharedConnection()); !saved) {
        ShowRecordError(saved.error(), &dialog);
        return false;
    }
    ATeamId = team.Id();
    return true;
}

// The pointer is never null; without OK the names stay unset, which is how a caller can tell. The
// names are handed over without StoredTeamName, and the chosen kind and flag are not passed on.
std::unique_ptr<TTeam> AskNewTeam()
{
    auto team = std::make_unique<TTeam>();
    team->SetConnection(*SharedConnection());
    TfrmNewTeam dialog;
    if (ShowTeamDialog(dialog) == mrOk) {
        team->SetTeamName(dialog.txtTeamName->text());
        team->SetTeamShort(dialog.txtShortName->text());
    }
    return team;
}

}  // namespace qov
