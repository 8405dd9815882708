/*
 * Drives the team dialog by key and mouse events and compares what the user sees with the rows
 * left in the database. A test first scripts its answer with Answer, then calls the function that
 * shows the dialog, so the checks inside the answer run in the middle of that call. The checks
 * after the call cover the returned id, the Teams row and the tables that repeat a team's name as
 * plain text. Two tests also build the dialog directly and look at its controls without showing
 * it.
 */
#include "domain/util/MessageBoxes.h"
#include "storage/records/QovTeam.h"
#include "tests/storage/db/RegisterFixture.h"
#include "ui/widgets/TeamDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace qov;

namespace {

// GoogleTest builds a new fixture for each test, so FShown starts from 0 and no scripted answer is
// shared through this object.
class TeamDialogTest : public RegisterTest {
protected:
    // Answers the next showing of the dialog: AAction works on it, then
    // the dialog closes with its result (OK when AAction clicked it).
    void Answer(std::function<void(TfrmNewTeam&)> AAction)
    {
        // The answer runs after Answer has returned, so AAction is captured by value. The cast to
        // a reference throws when some other dialog turns up, which fails the test instead of
        // working on the wrong window.
        Script().Dialog([this, AAction](QDialog& ADialog) {
            ++FShown;
            auto& team = dynamic_cast<TfrmNewTeam&>(ADialog);
            AAction(team);
            return team.result();
        });
    }

    // Replaces the box's text by keys, as the operator does.
    static void Type(QLineEdit* AEdit, const QString& AText)
    {
        // Clearing is a step of its own because keyClicks sends nothing for an empty text.
        // Type(box, "") therefore still empties the box.
        AEdit->selectAll();
        QTest::keyClick(AEdit, Qt::Key_Delete);
        QTest::keyClicks(AEdit, AText);
    }

    // A disabled button ignores the click, so a test that clicks OK also depends on the dialog
    // having enabled it.
    static void Click(QPushButton* AButton) { QTest::mouseClick(AButton, Qt::LeftButton); }

    // Tells one long showing from several short ones, which the stored rows alone would not
    // reveal.
    int FShown = 0;
};

TEST_F(TeamDialogTest, OkIsOfferedOnlyForANameAndAShortName)
{
    TfrmNewTeam dialog;
    EXPECT_FALSE(dialog.cmdOk->isEnabled());
    struct Case {
        const char16_t* name;
        const char16_t* shortName;
        bool ok;
    };
    // Blanks and dots alone do not make a name, though a dot inside one does no harm, as in "St.
    // Ives". The name "no team" is the one case here that passes without a short name.
    const Case cases[] = {{u"Kent", u"KEN", true},   {u"Kent", u"", false},    {u"", u"KEN", false},
                          {u" . .", u"K", false},     {u"Kent", u"  ", false},  {u"no team", u"", true},
                          {u"St. Ives", u"SI", true}};
    // One dialog serves all the cases, so the button has to follow the text both ways: it is on
    // after Kent/KEN, off again once the short name is emptied, and on again at "no team".
    for (const Case& c : cases) {
        Type(dialog.txtShortName, QString::fromUtf16(c.shortName));
        Type(dialog.txtTeamName, QString::fromUtf16(c.name));
        EXPECT_EQ(dialog.cmdOk->isEnabled(), c.ok) << QString::fromUtf16(c.name).toStdString();
    }
    EXPECT_EQ(dialog.cmbType->count(), 3);
    EXPECT_EQ(dialog.cmbType->itemText(1), QStringLiteral("BICC County"));
    EXPECT_EQ(dialog.txtShortName->maxLength(), 3);
    // setText is cut to the box's maximum length just as typing is, so 100 characters leave 40.
    dialog.txtTeamName->setText(QString(100, u'x'));
    EXPECT_EQ(dialog.txtTeamName->text().size(), 40) << "the box holds a name to its column";
}

TEST_F(TeamDialogTest, EditingAStoredTeamRenamesItEverywhere)
{
    // The last argument is the stored kind. It comes back below as index 1 of cmbType, although
    // EditTeamDialog is called with kind 0: for a stored team the row decides.
    const int id = AddTeam(QStringLiteral("north west"), QStringLiteral("nw"), 1);
    Insert(QStringLiteral("INSERT INTO Pairs (TeamName) VALUES ('north west')"));
    Answer([](TfrmNewTeam& ADialog) {
        EXPECT_EQ(ADialog.txtTeamName->text(), QStringLiteral("north west"));
        // The short name is already in capitals when the dialog opens, while the name is shown as
        // stored. Saving therefore writes NW although nobody typed in that box.
        EXPECT_EQ(ADialog.txtShortName->text(), QStringLiteral("NW"));
        EXPECT_EQ(ADialog.cmbType->currentIndex(), 1);
        EXPECT_TRUE(ADialog.cmdOk->isEnabled());
        // The outer blanks are dropped and each word is capitalised on saving, which gives "North
        // West Rovers".
        Type(ADialog.txtTeamName, QStringLiteral("  north west rovers "));
        Click(ADialog.cmdOk);
    });
    // The id goes in and out by reference. For a stored team it must come back unchanged, or the
    // edit would have made a second row.
    int teamId = id;
    EXPECT_TRUE(EditTeamDialog(teamId, 0));
    EXPECT_EQ(teamId, id);
    const QString stored = QStringLiteral("North West Rovers");
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Teams WHERE Id=?"), {id}), stored);
    // The Pairs row was inserted with a name and no team id, so the rename can reach it only
    // through the old name.
    EXPECT_EQ(Text(QStringLiteral("SELECT TeamName FROM Pairs")), stored);
    EXPECT_EQ(Text(QStringLiteral("SELECT ShortName FROM Teams WHERE Id=?"), {id}), QStringLiteral("NW"));
}

// Any change of the stored name renames the rows that keep it, of case
// alone too, so that a later rename finds them again.
TEST_F(TeamDialogTest, ARenameOfCaseAloneReachesTheRowsOfTheName)
{
    const std::pair<QString, QString> renames[] = {
        {QStringLiteral("ALPHA2"), QStringLiteral("Alpha2")},
        {QStringLiteral("north west"), QStringLiteral("North West")},
    };
    for (const auto& [stored, typed] : renames) {
        SCOPED_TRACE(typed.toStdString());
        const int id = AddTeam(stored, QStringLiteral("AL"));
        Insert(QStringLiteral("INSERT INTO Pairs (TeamName) VALUES (?)"), {stored});
        Insert(QStringLiteral("INSERT INTO Savedlegs (FCountry,FTeamId) VALUES (?,?)"), {stored, id});
        // Each team is renamed twice through the same id: ALPHA2 to Alpha2, then Alpha2 to Gamma
        // Rays. The second pass starts from what the first one stored.
        for (const QString& name : {typed, QStringLiteral("Gamma Rays")}) {
            Answer([name](TfrmNewTeam& ADialog) {
                Type(ADialog.txtTeamName, name);
                Click(ADialog.cmdOk);
            });
            int teamId = id;
            EXPECT_TRUE(EditTeamDialog(teamId, 0));
            EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Teams WHERE Id=?"), {id}), name);
            EXPECT_EQ(Text(QStringLiteral("SELECT TeamName FROM Pairs")), name);
            EXPECT_EQ(Text(QStringLiteral("SELECT FCountry FROM Savedlegs")), name);
        }
        // The selects on Pairs and Savedlegs name no row, so rows left from one case could answer
        // for the next. A table name cannot be bound as a parameter, hence the text replacement
        // from this fixed list.
        for (const char* table : {"Pairs", "Savedlegs", "Teams"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
}

TEST_F(TeamDialogTest, ARenameWhoseTeamRowCannotBeSavedRenamesNothing)
{
    const int id = AddTeam(QStringLiteral("Rovers"), QStringLiteral("ROV"));
    Insert(QStringLiteral("INSERT INTO Pairs (TeamName) VALUES ('Rovers')"));
    // The name stands in two columns here and in the Savedlegs row below, so a rename undone in
    // just one of them would still be noticed.
    Insert(QStringLiteral("INSERT INTO CountyTeam (TeamName,DisplayName) VALUES ('Rovers','Rovers')"));
    Insert(QStringLiteral("INSERT INTO Savedlegs (FCountry,FPlayerName) VALUES ('Rovers','Rovers')"));
    // ABORT undoes the failing statement but leaves earlier changes of the same transaction in
    // place. The other tables have no trigger, so their old names show that the rename as a whole
    // was given up.
    Exec(QStringLiteral("CREATE TRIGGER KeepTeams BEFORE UPDATE ON Teams BEGIN SELECT RAISE(ABORT,'kept'); END"));
    Answer([](TfrmNewTeam& ADialog) {
        Type(ADialog.txtTeamName, QStringLiteral("Red Rovers"));
        Click(ADialog.cmdOk);
    });
    int teamId = id;
    EXPECT_FALSE(EditTeamDialog(teamId, 0));
    // An assertion that stops the test, because constFirst below must not be called on an empty
    // list.
    ASSERT_EQ(Script().MessageTexts().size(), 1);
    EXPECT_TRUE(Script().MessageTexts().constFirst().startsWith(QStringLiteral("Could not write to the database")))
        << Script().MessageTexts().constFirst().toStdString();
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Teams WHERE Id=?"), {id}), QStringLiteral("Rovers"));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Pairs WHERE TeamName='Rovers'")), 1);
    EXPECT_EQ(
        Number(QStringLiteral("SELECT COUNT(*) FROM CountyTeam WHERE TeamName='Rovers' AND DisplayName='Rovers'")), 1);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Savedlegs WHERE FCountry='Rovers' AND FPlayerName='Rovers'")),
              1);
}

TEST_F(TeamDialogTest, ANewTeamIsStoredWithItsKindAndFlag)
{
    Answer([](TfrmNewTeam& ADialog) {
        // For a new team the kind passed to EditTeamDialog is preselected, and it is stored as
        // County 2 below.
        EXPECT_EQ(ADialog.cmbType->currentIndex(), 2);
        Type(ADialog.txtTeamName, QStringLiteral("Rovers"));
        Type(ADialog.txtShortName, QStringLiteral("rOv"));
        Click(ADialog.cmdOk);
    });
    int teamId = 0;
    EXPECT_TRUE(EditTeamDialog(teamId, 2));
    // The call writes the new row's id into teamId. The queries below need it, so the test stops
    // here without one.
    ASSERT_GT(teamId, 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Teams WHERE Id=?"), {teamId}), QStringLiteral("Rovers"));
    EXPECT_EQ(Text(QStringLiteral("SELECT ShortName FROM Teams WHERE Id=?"), {teamId}), QStringLiteral("ROV"));
    EXPECT_EQ(Number(QStringLiteral("SELECT County FROM Teams WHERE Id=?"), {teamId}), 2);
}

TEST_F(TeamDialogTest, ANameTooShortIsNotSaved)
{
    // Counted beforehand and compared afterwards, so the test does not depend on how many teams
    // the fixture brings along.
    const qint64 teams = Number(QStringLiteral("SELECT COUNT(*) FROM Teams"));
    Answer([](TfrmNewTeam& ADialog) {
        // One letter is enough to enable OK but not enough to save: the button's rule is looser
        // than the check made when storing.
        Type(ADialog.txtTeamName, QStringLiteral(" X "));
        Type(ADialog.txtShortName, QStringLiteral("X"));
        Click(ADialog.cmdOk);
    });
    int teamId = 0;
    // True says that the dialog was closed with OK, not that a team was stored. Callers learn that
    // from teamId, which stays 0.
    EXPECT_TRUE(EditTeamDialog(teamId, 0));
    EXPECT_EQ(teamId, 0);
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{QStringLiteral("Save aborted. Team name or short name too short or blank !")});
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Teams")), teams);

    // An answer serves one showing, so the second call needs its own. Cancel makes the call return
    // false.
    Answer([](TfrmNewTeam& ADialog) { Click(ADialog.cmdCancel); });
    EXPECT_FALSE(EditTeamDialog(teamId, 0));
}

TEST_F(TeamDialogTest, TheEditorAddsTeamsOneAfterAnother)
{
    Answer([](TfrmNewTeam& ADialog) {
        EXPECT_EQ(ADialog.Tag(), 1);
        EXPECT_EQ(ADialog.cmdOk->text(), QStringLiteral("Done"));
        EXPECT_TRUE(ADialog.cmdOk->isEnabled());
        // isHidden asks for the control's own state, whereas isVisible would also depend on its
        // parents being on screen.
        EXPECT_TRUE(ADialog.cmdCancel->isHidden());
        EXPECT_FALSE(ADialog.cmdSave->isHidden());
        ADialog.cmbType->setCurrentIndex(1);
        Type(ADialog.txtTeamName, QStringLiteral("east riding"));
        // In the editor the button only closes the dialog, so a name without a short name does not
        // disable it as it does when a single team is edited.
        EXPECT_TRUE(ADialog.cmdOk->isEnabled());
        Type(ADialog.txtShortName, QStringLiteral("ER"));
        Click(ADialog.cmdSave);
        EXPECT_TRUE(ADialog.txtTeamName->text().isEmpty());
        EXPECT_TRUE(ADialog.txtShortName->text().isEmpty());
        EXPECT_EQ(ADialog.stBar->currentMessage(), QStringLiteral("Last team added: East Riding"));
        Type(ADialog.txtTeamName, QStringLiteral("Hull"));
        Type(ADialog.txtShortName, QStringLiteral("hul"));
        // The capitals appear while typing, before anything is saved.
        EXPECT_EQ(ADialog.txtShortName->text(), QStringLiteral("HUL"));
        Click(ADialog.cmdSave);
        // The first click saved Hull and emptied both boxes, so this one finds them blank and
        // causes the single message checked at the end. Done then closes with blank boxes and adds
        // no message.
        Click(ADialog.cmdSave);
        Click(ADialog.cmdOk);
    });
    EXPECT_TRUE(OpenTeamEditor(true));
    EXPECT_EQ(FShown, 1);
    EXPECT_EQ(Number(QStringLiteral("SELECT County FROM Teams WHERE Name='East Riding'")), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT ShortName FROM Teams WHERE Name='Hull'")), QStringLiteral("HUL"));
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{QStringLiteral("Save aborted. Team name or short name too short or blank !")});
}

TEST_F(TeamDialogTest, ANameIsStoredInTheRegistersOneSpelling)
{
    // Adding: capitalised word by word, the possessive "'s" kept.
    Answer([](TfrmNewTeam& ADialog) {
        // The letter after the first apostrophe is capitalised and the final s is not, so the name
        // becomes "O'Malley's Arrows".
        Type(ADialog.txtTeamName, QStringLiteral("o'malley's arrows"));
        Type(ADialog.txtShortName, QStringLiteral("OMA"));
        Click(ADialog.cmdSave);
        EXPECT_EQ(ADialog.stBar->currentMessage(), QStringLiteral("Last team added: O'Malley's Arrows"));
        Click(ADialog.cmdOk);
    });
    EXPECT_TRUE(OpenTeamEditor(true));
    const QString stored = QStringLiteral("O'Malley's Arrows");
    const int id = static_cast<int>(Number(QStringLiteral("SELECT Id FROM Teams WHERE Name=?"), {stored}));
    ASSERT_GT(id, 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Teams WHERE Id=?"), {id}), stored);

    // The same name typed with typographic apostrophes is that team.
    Answer([](TfrmNewTeam& ADialog) {
        // Set directly, since QTest's key clicks pass Latin-1 characters and U+2019 is not one of
        // them.
        ADialog.txtTeamName->setText(QString::fromUtf16(u"O\u2019Malley\u2019s Arrows"));
        Type(ADialog.txtShortName, QStringLiteral("OMA"));
        Click(ADialog.cmdOk);
    });
    int teamId = 0;
    EXPECT_TRUE(EditTeamDialog(teamId, 0));
    // teamId went in as 0 and comes back as the id of the row already there, so no second team was
    // added.
    EXPECT_EQ(teamId, id);
    // The pattern leaves the apostrophe open, so a duplicate stored with the typographic one would
    // be counted too.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Teams WHERE Name LIKE 'O%Malley%'")), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Teams WHERE Id=?"), {id}), stored);
}

TEST_F(TeamDialogTest, TheFlagsComeFromTheFlagsFile)
{
    // Without a flags file the list is empty. With a file that holds no flags it has one hint
    // line, whose flag id is 0.
    EXPECT_EQ(TfrmNewTeam().cmbFlags->count(), 0);
    MakeFlagsFile({});
    {
        TfrmNewTeam dialog;
        ASSERT_EQ(dialog.cmbFlags->count(), 1);
        EXPECT_EQ(dialog.cmbFlags->itemText(0), QStringLiteral("Right click to add"));
        EXPECT_EQ(dialog.SelectedFlagId(), 0);
    }
    MakeFlagsFile({{3, QStringLiteral("Wales"), 4}, {8, QStringLiteral("Austria"), 4}});
    const int id = AddTeam(QStringLiteral("Vienna"), QStringLiteral("VIE"));
    Db().Execute(QStringLiteral("UPDATE Teams SET Flagid=8 WHERE Id=?"), {id});
    Answer([](TfrmNewTeam& ADialog) {
        // A failed ASSERT leaves only this lambda. The dialog then closes without OK and the
        // checks after the call fail as well. The three lines are the prompt and the two flags.
        ASSERT_EQ(ADialog.cmbFlags->count(), 3);
        EXPECT_EQ(ADialog.cmbFlags->itemText(0), QStringLiteral("<select flag from list>"));
        EXPECT_EQ(ADialog.cmbFlags->currentText(), QStringLiteral("Austria"));
        // Chosen by its text, so the order of the list does not matter. What is stored is the
        // flag's id 3, not its place in the list.
        ADialog.cmbFlags->setCurrentIndex(ADialog.cmbFlags->findText(QStringLiteral("Wales")));
        Click(ADialog.cmdOk);
    });
    int teamId = id;
    EXPECT_TRUE(EditTeamDialog(teamId, 0));
    EXPECT_EQ(Number(QStringLiteral("SELECT Flagid FROM Teams WHERE Id=?"), {id}), 3);
}

TEST_F(TeamDialogTest, ANewTeamAskedForIsNotStored)
{
    const qint64 teams = Number(QStringLiteral("SELECT COUNT(*) FROM Teams"));
    Answer([](TfrmNewTeam& ADialog) {
        Type(ADialog.txtTeamName, QStringLiteral("Draw Team"));
        Type(ADialog.txtShortName, QStringLiteral("DT"));
        // The choice of kind does not reach the record: County is 0 below.
        ADialog.cmbType->setCurrentIndex(2);
        Click(ADialog.cmdOk);
    });
    auto team = AskNewTeam();
    EXPECT_EQ(team->TeamName(), QStringLiteral("Draw Team"));
    EXPECT_EQ(team->TeamShort(), QStringLiteral("DT"));
    EXPECT_EQ(team->County(), 0);
    EXPECT_EQ(team->Id(), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Teams")), teams);

    Answer([](TfrmNewTeam& ADialog) {
        Type(ADialog.txtTeamName, QStringLiteral("Draw Team"));
        Click(ADialog.cmdCancel);
    });
    // After Cancel there is still a record to look at, so a caller recognises the cancel by the
    // empty name and not by a null pointer.
    EXPECT_TRUE(AskNewTeam()->TeamName().isEmpty());
}

}  // namespace
