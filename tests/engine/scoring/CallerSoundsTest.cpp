// The caller: which sounds an event announces, in which order, and which of
// them sound with the files that the sound folder holds.

#include "domain/games/AutoplayRandom.h"
#include "engine/scoring/CallerSounds.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "tests/domain/scoring/SheetFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace qov;

namespace {

// Records what would sound: the file's base name, and "+wait" when the
// player waited for its end.
class RecordingPlayer final : public TSoundPlayer {
public:
    void Play(const QString& AFile, bool AWait) override
    {
        // completeBaseName drops the folder and the extension, so the expectations hold plain
        // sound names and do not depend on the temporary folder.
        Played << QFileInfo(AFile).completeBaseName() + (AWait ? QStringLiteral("+wait") : QString());
    }
    QStringList Played;
};

class CallerSoundsTest : public TwoSheets {
protected:
    void SetUp() override
    {
        TwoSheets::SetUp();
        const QString program = TempPath(QStringLiteral("program")) + u'/';
        // The sound folder must exist before a test installs files, since QFile::open creates a
        // missing file but not a missing folder.
        QDir().mkpath(program + QStringLiteral("qovsound"));
        SetProgramFolder(program);
        Format(TGameType::gtLegMatch, 0);
    }

    void TearDown() override
    {
        // The program folder is set through a free function and outlives the fixture object, so it
        // is cleared here; otherwise the next test would start with this test's folder.
        SetProgramFolder(QString());
        TwoSheets::TearDown();
    }

    // The files stay empty, because the tests depend on a sound's presence and not on its content.
    // ASSERT_TRUE needs a function that returns void, and a failure ends Install alone, not the
    // test that called it.
    static void Install(const QStringList& ANames)
    {
        for (const QString& name : ANames) {
            QFile file(SoundFile(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    // Calls for side 0 come back with "ann" and calls for side 1 with "bob", although "bob" is
    // passed first. ACode is either the points of a visit or one of the codes CallLegEnd and
    // CallSetEnd. The prefixes are read on each call, so a test can change the settings
    // beforehand.
    QStringList Call(int ASide, int ACode, bool ARequire = true)
    {
        // A new generator with the same seed for each call keeps the result independent of how
        // many calls went before.
        TAutoplayRandom random(3);
        return CallVisitSounds(ASide, ACode, ReadCallerPrefixes(), Left, Right, QStringLiteral("bob"),
                               QStringLiteral("ann"), ARequire, random);
    }

    RecordingPlayer Player;
};

TEST_F(CallerSoundsTest, AVisitIsCalledAndThePointsRequiredOnAFinish)
{
    Visit(Left, 180);
    Visit(Right, 60);
    Visit(Left, 180);
    Visit(Right, 60);
    Visit(Left, 60);
    // The left side is on 81, a finish; the right side on 381.
    EXPECT_EQ(Call(0, 60), (QStringList{QStringLiteral("an_60"), QStringLiteral("ann"), QStringLiteral("yr_81")}));
    EXPECT_EQ(Call(0, 60, false), QStringList{QStringLiteral("an_60")});
    // A rest of 381 cannot be finished in one visit, so the score stands alone although the points
    // required are asked for.
    EXPECT_EQ(Call(1, 60), QStringList{QStringLiteral("an_60")});
    Right.SetPlayerName(QString());
    TAutoplayRandom random(3);
    // A visit of 0 is called like any other score. With both names empty "Player1" stands in for
    // side 0, and the rest is still 81 because no visit was added since.
    EXPECT_EQ(CallVisitSounds(0, 0, ReadCallerPrefixes(), Left, Right, QString(), QString(), true, random),
              (QStringList{QStringLiteral("an_0"), QStringLiteral("Player1"), QStringLiteral("yr_81")}));
}

TEST_F(CallerSoundsTest, A180CallsOneOfItsVariantsOrThePlainSound)
{
    // Just one variant is installed and the plain "180" is not, yet both are expected below: the
    // list is chosen here, and whether the plain file exists is left to the playing.
    Install({QStringLiteral("an_180v2")});
    QMap<QString, int> heard;
    // One generator serves all 300 calls. A fresh one per call, as in Call, would repeat the same
    // draw and show a single outcome.
    TAutoplayRandom random(11);
    for (int i = 0; i < 300; ++i)
        ++heard[CallVisitSounds(1, 180, ReadCallerPrefixes(), Left, Right, {}, {}, false, random).join(u',')];
    // QMap returns its keys sorted. As each list is joined into one key, a call that announced two
    // sounds would also show up here as an extra key.
    EXPECT_EQ(heard.keys(), (QStringList{QStringLiteral("180"), QStringLiteral("an_180v2")}));
    EXPECT_GT(heard.value(QStringLiteral("180")), heard.value(QStringLiteral("an_180v2")));
}

TEST_F(CallerSoundsTest, LegAndSetEndsAreNumberedUntilTheyTurnIntoGameshot)
{
    // The number called is the sum of both sides' legs, with the leg just won already counted: 2 +
    // 1 gives gl_3.
    Left.SetLegsWon(2);
    Right.SetLegsWon(1);
    Left.SetGameShot(true);
    EXPECT_EQ(Call(0, CallLegEnd), (QStringList{QStringLiteral("gl_3"), QStringLiteral("ann")}));
    // The upper limit from both sides: 20 + 16 = 36 falls back to the plain gameshot, while 20 +
    // 15 = 35 is still numbered.
    Left.SetLegsWon(20);
    Right.SetLegsWon(16);
    EXPECT_EQ(Call(0, CallLegEnd).first(), QStringLiteral("gameshot"));
    Left.SetLegsWon(20);
    Right.SetLegsWon(15);
    EXPECT_EQ(Call(0, CallLegEnd).first(), QStringLiteral("gl_35"));

    // The game shot moves to the right side, so the calls for side 1 now end with its name. Sets
    // have a lower limit than legs: 12 + 7 = 19 is numbered, 12 + 8 = 20 is not.
    Left.SetGameShot(false);
    Right.SetGameShot(true);
    Left.SetSetsWon(12);
    Right.SetSetsWon(7);
    EXPECT_EQ(Call(1, CallSetEnd), (QStringList{QStringLiteral("gls_19"), QStringLiteral("bob")}));
    Right.SetSetsWon(8);
    EXPECT_EQ(Call(1, CallSetEnd).first(), QStringLiteral("gameshot"));
}

TEST_F(CallerSoundsTest, TheMatchEndSoundsInPlaceOfTheLegNumber)
{
    // One leg decides this format, so the leg end is also the match end and gsm takes the place of
    // a numbered call.
    Format(TGameType::gtLegMatch, 1);
    WinLeg(Left);
    ASSERT_TRUE(Left.Matchend());
    EXPECT_EQ(Call(0, CallLegEnd), (QStringList{QStringLiteral("gsm"), QStringLiteral("ann")}));
}

TEST_F(CallerSoundsTest, PrefixesComeFromTheSettings)
{
    RegWriteString(QStringLiteral("Settings"), QStringLiteral("ScorePre"), QStringLiteral("uk_"));
    RegWriteString(QStringLiteral("Settings"), QStringLiteral("RestPre"), QStringLiteral("req_"));
    // 501 - 180 - 180 - 101 leaves 40, a finish, so both prefixes appear in one list.
    Visit(Left, 180);
    Visit(Left, 180);
    Visit(Left, 101);
    EXPECT_EQ(Call(0, 101), (QStringList{QStringLiteral("uk_101"), QStringLiteral("ann"), QStringLiteral("req_40")}));
}

TEST_F(CallerSoundsTest, TheListPlaysInOrderWaitingForAllButTheLastAndSkipsMissingFiles)
{
    Install({QStringLiteral("an_60"), QStringLiteral("ann"), QStringLiteral("yr_81")});
    // "gone" has no file and drops out without disturbing the waits of its neighbours. The final
    // false concerns the last sound, which then plays without a wait.
    PlaySoundList(Player, {QStringLiteral("an_60"), QStringLiteral("gone"), QStringLiteral("ann"),
                           QStringLiteral("yr_81")},
                  false);
    EXPECT_EQ(Player.Played,
              (QStringList{QStringLiteral("an_60+wait"), QStringLiteral("ann+wait"), QStringLiteral("yr_81")}));
    Player.Played.clear();
    PlaySoundList(Player, {QStringLiteral("an_60")}, true);
    EXPECT_EQ(Player.Played, QStringList{QStringLiteral("an_60+wait")});
    Player.Played.clear();
    PlaySoundList(Player, {}, true);
    EXPECT_TRUE(Player.Played.isEmpty());
}

TEST_F(CallerSoundsTest, TheCallerIsOffWithoutFilesOrWhenSilent)
{
    EXPECT_FALSE(CallerSoundsAvailable());
    // The file for the score is present, so silence in the cases below comes from the flags and
    // not from a missing sound.
    Install({QStringLiteral("an_60")});
    TAutoplayRandom random(1);
    const TCallerPrefixes prefixes = ReadCallerPrefixes();
    // The first row allows the sound, and each later row changes one flag of it, so each flag is
    // shown to silence the caller by itself.
    const struct {
        bool on;
        bool available;
        bool silent;
        bool sounds;
    } cases[] = {{true, true, false, true}, {false, true, false, false}, {true, false, false, false},
                 {true, true, true, false}};
    for (const auto& c : cases) {
        Player.Played.clear();
        CallVisit(Player, 1, c.on, c.available, false, c.silent, 60, prefixes, Left, Right, {}, {}, false, random);
        EXPECT_EQ(!Player.Played.isEmpty(), c.sounds) << c.on << c.available << c.silent;
    }

    Install({QStringLiteral("100")});
    EXPECT_TRUE(CallerSoundsAvailable());
    // Removing the plain file makes the next check rest on the prefixed an_100 alone.
    QFile::remove(SoundFile(QStringLiteral("100")));
    Install({QStringLiteral("an_100")});
    EXPECT_TRUE(CallerSoundsAvailable());

    SetSoundOn(true);
    EXPECT_TRUE(SoundOn());
    SetSoundOn(false);
    EXPECT_FALSE(SoundOn());
}

TEST_F(CallerSoundsTest, RoundTheBoardCallsTheHitsAndTheLegEnd)
{
    const TCallerPrefixes prefixes = ReadCallerPrefixes();
    // The code is the number of hits or CallLegEnd. At a leg end the name follows in the rows with
    // a game shot; the row without one gives the call alone. Leg 36 is past the last numbered
    // sound, and a match end wins over the number of leg 3.
    const struct {
        bool leftThrew;
        bool matchEnd;
        bool gameShot;
        int code;
        int leg;
        const char* sounds;
    } cases[] = {
        {true, false, false, 2, 4, "an_2,Player1"},
        {false, false, false, 0, 4, "an_0,Player2"},
        {true, false, true, CallLegEnd, 4, "gl_4,Player1"},
        {false, false, false, CallLegEnd, 36, "gameshot"},
        {false, true, true, CallLegEnd, 3, "gsm,Player2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CallRtbVisitSounds(c.leftThrew, c.matchEnd, c.gameShot, c.code, c.leg, prefixes, {}, {}).join(u','),
                  QString::fromLatin1(c.sounds))
            << c.sounds;
    Install({QStringLiteral("an_2"), QStringLiteral("Player1")});
    // The two calls differ in one flag, the last before the hits: set, it silences sounds whose
    // files are installed; cleared, both play in order and the last is not waited for.
    CallRtbVisit(Player, true, false, false, false, true, 2, 1, prefixes, {}, {});
    EXPECT_TRUE(Player.Played.isEmpty());
    CallRtbVisit(Player, true, false, false, false, false, 2, 1, prefixes, {}, {});
    EXPECT_EQ(Player.Played, (QStringList{QStringLiteral("an_2+wait"), QStringLiteral("Player1")}));
}

}  // namespace
