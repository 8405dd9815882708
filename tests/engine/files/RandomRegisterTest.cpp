#include "domain/knockout/TextToDraw.h"
#include "engine/downloads/LeagueDownload.h"
#include "engine/files/ExchangeFile.h"
#include "engine/files/MatchTransfer.h"
#include "engine/files/PairsFile.h"
#include "engine/files/PlayersFile.h"
#include "engine/files/RegisterTransfer.h"
#include "engine/knockout/DrawExchange.h"
#include "engine/knockout/TextDrawImport.h"
#include "engine/players/SpeedRegistration.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovDatabase.h"
#include "tests/engine/knockout/PlayedDrawFixture.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// Random registers of what clubs bring, and sources made of them, through
// every source and export, checked against what a careful secretary holds:
// a source that tells persons apart keeps a row for each with his own
// fields, the register's own exports read back change no row, the lines of
// a source give the same rows in any order, and a line gives its own
// person's row and no other.

// One person: his name as spelt, his team (an index of kTeams) and the
// fields that tell him from others of his name.
struct Person {
    QString First;
    QString Last;
    int Team = 0;
    int Playertype = 0;
    QString Suf;
    QString League;
    QDate Birth;

    QString Name() const { return First + u' ' + Last; }
};

// Teams of look-alike names too: of letter case alone, and of composed and
// decomposed letters.
const QString kTeams[] = {u"Lions"_s, u"Tigers"_s, u"Harbour DC"_s,    u"Dockside"_s,
                          u"Delta"_s, u"DELTA"_s,  u"Zo\u00EB Club"_s, u"Zoe\u0308 Club"_s};
const QString kShortNames[] = {u"LIO"_s, u"TIG"_s, u"HDC"_s, u"DOC"_s, u"DLT"_s, u"DLU"_s, u"ZOC"_s, u"ZOD"_s};

// The id of the team of that index, beyond the rows of a new file.
int TeamId(int AIndex)
{
    return 201 + AIndex;
}

// Names of both cases and of composed and decomposed letters, few enough
// that one name comes in several teams and twice in one.
const QString kFirstNames[] = {u"Sam"_s,        u"sam"_s,      u"SAM"_s,       u"Jos\u00E9"_s,
                               u"Jose\u0301"_s, u"Zo\u00EB"_s, u"Zoe\u0308"_s, u"Ann"_s};
const QString kLastNames[] = {u"Lee"_s, u"Ruiz"_s, u"smith"_s};

// The seeds of a run: "QOV_RANDOM_REGISTER_SEEDS=first:count" runs others
// by hand.
std::vector<unsigned> Seeds()
{
    unsigned first = 1;
    unsigned count = 4;
    if (const char* asked = std::getenv("QOV_RANDOM_REGISTER_SEEDS")) {
        const QStringList parts = QString::fromLatin1(asked).split(u':');
        first = parts.value(0).toUInt();
        count = parts.value(1, u"1"_s).toUInt();
    }
    std::vector<unsigned> seeds;
    for (unsigned seed = first; seed < first + count; ++seed)
        seeds.push_back(seed);
    return seeds;
}

class RandomRegisterTest : public RegisterTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        FRandom.seed(GetParam());
    }

    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        RegisterTest::TearDown();
    }

    int Pick(int ACount) { return std::uniform_int_distribution<int>(0, ACount - 1)(FRandom); }
    bool Chance(int APercent) { return Pick(100) < APercent; }

    // Persons the players file tells apart: no two of one spelling, team
    // and fields; league ids of their own, sorting either way against the
    // order of the rows.
    std::vector<Person> MakePersons()
    {
        std::vector<Person> persons;
        const int count = 4 + Pick(9);
        int league = 100 + Pick(50);
        while (int(persons.size()) < count) {
            Person person;
            person.First = kFirstNames[Pick(std::size(kFirstNames))];
            person.Last = kLastNames[Pick(std::size(kLastNames))];
            person.Team = Pick(std::size(kTeams));
            person.Playertype = Pick(2);
            if (Chance(40))
                person.Suf = Chance(50) ? u"Sr"_s : u"Jr"_s;
            if (Chance(50))
                person.League = u"L-%1"_s.arg(Chance(50) ? ++league : 999 - ++league);
            if (Chance(40))
                person.Birth = QDate(1950 + Pick(60), 1 + Pick(12), 1 + Pick(28));
            const auto same = [&person](const Person& AOther) {
                return AOther.Name() == person.Name() && AOther.Team == person.Team && AOther.Suf == person.Suf
                       && AOther.League == person.League && AOther.Birth == person.Birth;
            };
            if (std::ranges::none_of(persons, same))
                persons.push_back(person);
        }
        return persons;
    }

    // Stores the teams and the persons in AConnection in their order; the
    // ids of their rows.
    static std::vector<int> Store(DbConnection& AConnection, const std::vector<Person>& APersons)
    {
        for (std::size_t team = 0; team < std::size(kTeams); ++team)
            EXPECT_TRUE(AConnection.Execute(u"INSERT INTO Teams (Id,Name,ShortName,County) VALUES (?,?,?,1)"_s,
                                            {TeamId(int(team)), kTeams[team], kShortNames[team]}));
        std::vector<int> ids;
        for (const Person& person : APersons) {
            EXPECT_TRUE(AConnection.Execute(
                u"INSERT INTO Players (Name,Firstname,Lastname,Playertype,Team,Suf,Player,BirthDate,Entry) "
                "VALUES (?,?,?,?,?,?,?,?,?)"_s,
                {person.Name(), person.First, person.Last, person.Playertype, TeamId(person.Team), person.Suf,
                 person.League, person.Birth.isValid() ? QVariant(person.Birth) : QVariant(), int(ids.size()) + 1}))
                << AConnection.LastError().toStdString();
            ids.push_back(int(AConnection.LastInsertId()));
        }
        return ids;
    }

    // Every player row by id, with every column a source writes.
    static QStringList Rows(DbConnection& AConnection)
    {
        return QueryRows(AConnection, u"SELECT P.Id,P.Name,P.Firstname,P.Lastname,P.Playertype,P.Suf,P.Player,"
                                      "P.BirthDate,P.Entry,P.Soundfile,T.Name FROM Players P "
                                      "LEFT JOIN Teams T ON T.Id=P.Team ORDER BY P.Id"_s);
    }

    // The persons a register holds, sorted: names, type, team and fields
    // without the ids the order of writing gives. AWithFields false leaves
    // the fields out (a source that carries none).
    static QStringList Register(DbConnection& AConnection, bool AWithFields = true)
    {
        QStringList rows = QueryRows(
            AConnection, AWithFields ? u"SELECT P.Name,P.Firstname,P.Lastname,P.Playertype,T.Name,IFNULL(P.Suf,''),"
                                       "IFNULL(P.Player,''),IFNULL(substr(P.BirthDate,1,10),'') FROM Players P "
                                       "LEFT JOIN Teams T ON T.Id=P.Team"_s
                                     : u"SELECT P.Name,P.Firstname,P.Lastname,P.Playertype,T.Name FROM Players P "
                                       "LEFT JOIN Teams T ON T.Id=P.Team"_s);
        rows.sort();
        return rows;
    }

    static QStringList Register(const std::vector<Person>& APersons, bool AWithFields = true)
    {
        QStringList rows;
        for (const Person& person : APersons) {
            QStringList row{person.Name(), person.First, person.Last, QString::number(person.Playertype),
                            kTeams[person.Team]};
            if (AWithFields)
                row << person.Suf << person.League << person.Birth.toString(Qt::ISODate);
            rows << row.join(u'|');
        }
        rows.sort();
        rows.removeDuplicates();
        return rows;
    }

    std::unique_ptr<DbConnection> EmptyRegister()
    {
        auto empty = OpenNewDatabase(TempPath(u"empty%1.qov"_s.arg(++FFiles)));
        EXPECT_TRUE(empty);
        if (empty)
            Store(*empty, {});
        return empty;
    }

    QString WriteLines(QStringList ALines)
    {
        return TempFile(u"lines%1.csv"_s.arg(++FFiles), "\xEF\xBB\xBF" + ALines.join(u"\r\n"_s).toUtf8());
    }

    // The lines of a file in another order, some of them twice.
    QStringList Shuffled(QStringList ALines, bool ADoubled = true)
    {
        if (ADoubled)
            for (qsizetype index = 0, count = ALines.size(); index < count; ++index)
                if (Chance(25))
                    ALines << ALines.at(index);
        std::shuffle(ALines.begin(), ALines.end(), FRandom);
        return ALines;
    }

    // A players file line of the person with the fields AKept keeps (suffix,
    // league id, date of birth) in the team ATeam.
    static QString PlayersLine(const Person& APerson, int ATeam, std::array<bool, 3> AKept = {true, true, true})
    {
        return u"%1;%2;%3;%4;%5;%6;%7;%8"_s.arg(APerson.Playertype)
            .arg(APerson.First, APerson.Last, kTeams[ATeam], kShortNames[ATeam], AKept[0] ? APerson.Suf : QString(),
                 AKept[1] ? APerson.League : QString(),
                 AKept[2] && APerson.Birth.isValid() ? APerson.Birth.toString(u"dd/MM/yyyy"_s) : QString());
    }

    // A database file holding APersons as its register: its name.
    QString SourceDatabase(const std::vector<Person>& APersons)
    {
        const QString file = TempPath(u"source%1.qov"_s.arg(++FFiles));
        const auto source = OpenNewDatabase(file);
        EXPECT_TRUE(source);
        if (source)
            Store(*source, APersons);
        return file;
    }

    // Whether a line of the person carrying AKept of his fields names his
    // row alone among APersons: the one row of his spelling that holds
    // every field it carries, and for a line carrying none, the one row of
    // his spelling.
    static bool Identifies(const std::vector<Person>& APersons, std::size_t AIndex, std::array<bool, 3> AKept)
    {
        const Person& person = APersons[AIndex];
        const std::array<QString, 3> carried{AKept[0] ? person.Suf : QString(), AKept[1] ? person.League : QString(),
                                             AKept[2] ? person.Birth.toString(Qt::ISODate) : QString()};
        int found = 0;
        for (const Person& other : APersons) {
            if (other.Name() != person.Name())
                continue;
            const std::array<QString, 3> held{other.Suf, other.League, other.Birth.toString(Qt::ISODate)};
            bool holds = true;
            for (std::size_t field = 0; field < 3; ++field)
                holds = holds && (carried[field].isEmpty() || carried[field] == held[field]);
            found += holds ? 1 : 0;
        }
        return found == 1;
    }

    // Whether APerson is the one person of his spelling in his team: a
    // source that carries names and teams alone tells him apart.
    static bool ToldByNameAndTeam(const std::vector<Person>& APersons, const Person& APerson)
    {
        return std::ranges::count_if(APersons,
                                     [&APerson](const Person& AOther) {
                                         return AOther.Name() == APerson.Name() && AOther.Team == APerson.Team;
                                     })
               == 1;
    }

    std::mt19937 FRandom;
    int FFiles = 0;
};

// The register's players export read back into its own database changes no
// row; into an empty one, in any order of its lines and with lines doubled,
// it keeps every person apart with his own fields.
TEST_P(RandomRegisterTest, ThePlayersExportReadBackKeepsEveryPerson)
{
    const std::vector<Person> persons = MakePersons();
    Store(Db(), persons);
    const QStringList before = Rows(Db());
    const QString file = TempPath(u"export.csv"_s);
    ASSERT_EQ(ExportPlayers(Db(), file, -1).value(), int(persons.size()));
    const QStringList lines = QString::fromUtf8(ReadRegisterFile(file).value()).split(u"\r\n"_s, Qt::SkipEmptyParts);

    for (int round = 0; round < 3; ++round) {
        const QString shuffled = WriteLines(Shuffled(lines));
        const Result<TImportCounts> again = ImportPlayers(Db(), shuffled);
        ASSERT_TRUE(again) << again.error().toStdString();
        EXPECT_EQ(Rows(Db()), before);

        const auto empty = EmptyRegister();
        const Result<TImportCounts> fresh = ImportPlayers(*empty, shuffled);
        ASSERT_TRUE(fresh) << fresh.error().toStdString();
        EXPECT_EQ(Register(*empty), Register(persons));
    }
}

// Players of another database: the register itself as the source gives a
// copy of it every row as it is, and an empty register every person.
TEST_P(RandomRegisterTest, AnotherDatabaseOfTheRegisterKeepsEveryPerson)
{
    std::vector<Person> persons = MakePersons();
    std::shuffle(persons.begin(), persons.end(), FRandom);
    const QString source = SourceDatabase(persons);
    const Result<TSourcePlayers> read = ReadSourcePlayers(source, TQovSortOrder::soFirstnameLastname);
    ASSERT_TRUE(read) << read.error().toStdString();
    ASSERT_EQ(read.value().Players.size(), persons.size());

    Store(Db(), persons);
    const QStringList before = Rows(Db());
    ASSERT_TRUE(ImportSourcePlayers(read.value().Players, Db()));
    EXPECT_EQ(Rows(Db()), before);

    const auto empty = EmptyRegister();
    ASSERT_TRUE(ImportSourcePlayers(read.value().Players, *empty));
    EXPECT_EQ(Register(*empty), Register(persons));
}

// A club's file of some of the persons, lines doubled and in any order,
// with fields left blank and clubs changed where the line still names its
// person: each line gives its own person's row his team and keeps his
// fields; no row is added and no other row changes. The same through the
// players file, another database and the BDO file.
TEST_P(RandomRegisterTest, AClubsFileGivesEachPersonHisOwnRow)
{
    const std::vector<Person> persons = MakePersons();
    QStringList lines;
    std::vector<Person> given;
    std::vector<Person> bdo;
    std::vector<Person> expected = persons;
    std::vector<Person> bdoExpected = persons;
    for (std::size_t index = 0; index < persons.size(); ++index) {
        if (Chance(30))
            continue;
        std::array<bool, 3> kept{Chance(60), Chance(60), Chance(60)};
        if (!Identifies(persons, index, kept))
            kept = {true, true, true};
        if (!Identifies(persons, index, kept))
            continue;
        // A line that carries the league id, or of the one person of his
        // spelling, names him in any team.
        int team = persons[index].Team;
        if ((kept[1] && !persons[index].League.isEmpty()) || Identifies(persons, index, {false, false, false}))
            if (Chance(30))
                team = Pick(std::size(kTeams));
        expected[index].Team = team;
        lines << PlayersLine(persons[index], team, kept);
        Person line = persons[index];
        line.Team = team;
        line.Suf = kept[0] ? line.Suf : QString();
        line.League = kept[1] ? line.League : QString();
        line.Birth = kept[2] ? line.Birth : QDate();
        given.push_back(line);
        // The BDO file carries the league id alone.
        if (Identifies(persons, index, {false, true, false})) {
            bdo.push_back(Person{line.First, line.Last, team, line.Playertype, QString(), persons[index].League, {}});
            bdoExpected[index].Team = team;
        }
    }
    // A register of the persons, and each row as the careful secretary
    // holds it after a source.
    const auto target = [&] {
        auto file = OpenNewDatabase(TempPath(u"target%1.qov"_s.arg(++FFiles)));
        EXPECT_TRUE(file);
        if (file)
            Store(*file, persons);
        return file;
    };
    const auto expectRows = [&](DbConnection& AConnection, const std::vector<Person>& AExpected) {
        EXPECT_EQ(AConnection.ScalarValue(u"SELECT COUNT(*) FROM Players"_s).toInt(), int(persons.size()));
        for (std::size_t index = 0; index < persons.size(); ++index) {
            const Person& person = AExpected[index];
            EXPECT_EQ(AConnection
                          .ScalarValue(u"SELECT P.Name||'|'||T.Name||'|'||IFNULL(P.Suf,'')||'|'||IFNULL(P.Player,'')"
                                       "||'|'||IFNULL(substr(P.BirthDate,1,10),'') FROM Players P JOIN Teams T "
                                       "ON T.Id=P.Team WHERE P.Id=?"_s,
                                       {int(index) + 1})
                          .toString(),
                      QStringList({person.Name(), kTeams[person.Team], person.Suf, person.League,
                                   person.Birth.toString(Qt::ISODate)})
                          .join(u'|'))
                << "the row of person " << index;
        }
    };

    {
        SCOPED_TRACE("players file");
        const auto file = target();
        const Result<TImportCounts> counts = ImportPlayers(*file, WriteLines(Shuffled(lines)));
        ASSERT_TRUE(counts) << counts.error().toStdString();
        expectRows(*file, expected);
    }
    {
        SCOPED_TRACE("another database");
        const auto file = target();
        std::vector<Person> rows = given;
        std::shuffle(rows.begin(), rows.end(), FRandom);
        const Result<TSourcePlayers> read = ReadSourcePlayers(SourceDatabase(rows), TQovSortOrder::soLastnameFirstname);
        ASSERT_TRUE(read) << read.error().toStdString();
        ASSERT_TRUE(ImportSourcePlayers(read.value().Players, *file));
        expectRows(*file, expected);
    }
    {
        SCOPED_TRACE("BDO file");
        const auto file = target();
        QString xml = u"<Players><Group>"_s;
        std::shuffle(bdo.begin(), bdo.end(), FRandom);
        for (const Person& person : bdo)
            xml += u"<Team Teamname=\"%1\"><Player Firstname=\"%2\" Lastname=\"%3\" iSex=\"%4\" PlayerId=\"%5\"/>"
                   "</Team>"_s.arg(kTeams[person.Team], person.First, person.Last)
                       .arg(person.Playertype)
                       .arg(person.League);
        const Result<TBdoXmlPlayers> read = ReadBdoXmlPlayers((xml + u"</Group></Players>"_s).toUtf8());
        ASSERT_TRUE(read) << read.error().toStdString();
        ASSERT_TRUE(ImportBdoXmlPlayers(read.value().Players, *file));
        expectRows(*file, bdoExpected);
    }
}

// A league's list of the persons' counties, in any order, into the empty
// register of a "ready to go" file: it tells persons apart by name and county
// alone, and each person it tells apart is a row of his own in his county.
TEST_P(RandomRegisterTest, TheLeagueListGivesEachPersonItTellsApartHisOwnRow)
{
    const std::vector<Person> persons = MakePersons();
    std::vector<Person> told;
    std::vector<TLeaguePlayer> list;
    for (const Person& person : persons) {
        if (!ToldByNameAndTeam(persons, person))
            continue;
        told.push_back(person);
        list.push_back(
            TLeaguePlayer{kShortNames[person.Team], person.Playertype, person.First, person.Last, person.Name()});
    }
    std::shuffle(list.begin(), list.end(), FRandom);

    const auto empty = EmptyRegister();
    const Result<TLeaguePlayersSaved> fresh = FillLeaguePlayers(*empty, list);
    ASSERT_TRUE(fresh) << fresh.error().toStdString();
    EXPECT_EQ(fresh.value().Saved, int(told.size()));
    EXPECT_EQ(Register(*empty, false), Register(told, false));
}

// A speed file of the persons' names and teams, in any order, into an empty
// register, the operator saying "New" to each name asked about: each name and
// team is a row of its own in its team, whatever its letter case or
// composition.
TEST_P(RandomRegisterTest, ASpeedFileGivesEachNameOfATeamItsOwnRow)
{
    const std::vector<Person> persons = MakePersons();
    QStringList lines;
    std::vector<Person> told;
    for (const Person& person : persons) {
        if (!ToldByNameAndTeam(persons, person))
            continue;
        lines << person.Name() + u';' + kTeams[person.Team];
        told.push_back(Person{person.First, person.Last, person.Team, 0, {}, {}, {}});
    }
    const auto empty = EmptyRegister();
    lines = Shuffled(lines, false);
    // A name the file brought already, in another team, is asked about: the
    // operator says it is a new player.
    TSameNameAnswers answers;
    Result<TSpeedImport> imported = ImportSpeedEntries(*empty, TSpeedKind::skPlayers, lines, sifTeamNames, 0, 0);
    while (imported && !imported.value().TakenName.isEmpty() && answers.size() < lines.size()) {
        answers << std::optional<TSameName>(TSameName::New);
        imported = ImportSpeedEntries(*empty, TSpeedKind::skPlayers, lines, sifTeamNames, 0, 0, answers);
    }
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_TRUE(imported.value().TakenName.isEmpty()) << imported.value().TakenName.toStdString();
    EXPECT_TRUE(imported.value().Skipped.empty());
    EXPECT_EQ(Register(*empty, false), Register(told, false));
}

// A Super League score file between two of the teams (look-alike names
// too), each side thrown for by persons of names of their own in the file
// (alike in no letter case or composition),
// into an empty register: each side is its team, and each player a row of
// his own in his side's team.
TEST_P(RandomRegisterTest, AScoreFileGivesEachSideAndItsPlayersTheirRows)
{
    std::vector<Person> persons = MakePersons();
    const int left = Pick(int(std::size(kTeams)));
    int right = Pick(int(std::size(kTeams)) - 1);
    right += right >= left ? 1 : 0;
    std::array<QStringList, 2> sides;
    std::vector<Person> expected;
    // The file tells its players apart by name: two names alike in letter
    // case or composition that no stored row holds apart are one player.
    const auto key = [](const Person& APerson) {
        return APerson.Name().normalized(QString::NormalizationForm_C).toCaseFolded();
    };
    for (const Person& person : persons) {
        if (std::ranges::count_if(persons, [&](const Person& AOther) { return key(AOther) == key(person); }) != 1)
            continue;
        const QString name = person.Name();
        const std::size_t side = sides[0].size() <= sides[1].size() ? 0 : 1;
        sides[side] << name;
        expected.push_back(Person{person.First, person.Last, side == 0 ? left : right, 0, {}, {}, {}});
    }
    if (sides[1].isEmpty())
        return;
    TScoreXmlBody body;
    body.Format.PlayerLeft = kTeams[left];
    body.Format.PlayerRight = kTeams[right];
    body.Format.GameType = u"SUPER LEAGUE"_s;
    body.Format.BoSets = int(std::max(sides[0].size(), sides[1].size()));
    for (int game = 0; game < body.Format.BoSets; ++game) {
        TScoreXmlLeg leg;
        leg.Left.Player = sides[0].at(game % sides[0].size());
        leg.Right.Player = sides[1].at(game % sides[1].size());
        body.Legs.push_back(leg);
    }
    const auto empty = EmptyRegister();
    const Result<TScoreXmlTeamsImport> imported = ImportScoreXmlTeams(body, {}, *empty);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_TRUE(imported.value().TakenName.isEmpty()) << imported.value().TakenName.toStdString();
    EXPECT_EQ(Register(*empty, false), Register(expected, false));
}

// The pairs export of pairs whose players their names and teams tell apart
// read back changes no row and adds no pair; into an empty register it
// gives each player once.
TEST_P(RandomRegisterTest, ThePairsExportReadBackKeepsEveryPair)
{
    const std::vector<Person> persons = MakePersons();
    const std::vector<int> ids = Store(Db(), persons);
    // The persons the pairs file tells apart: by name and team alone.
    std::vector<std::size_t> told;
    for (std::size_t index = 0; index < persons.size(); ++index)
        if (ToldByNameAndTeam(persons, persons[index]))
            told.push_back(index);
    std::shuffle(told.begin(), told.end(), FRandom);
    TQovItemList pairs;
    std::vector<Person> paired;
    for (std::size_t at = 0; at + 1 < told.size(); at += 2) {
        const Person& first = persons[told[at]];
        Exec(u"INSERT INTO Pairs (Player1,Player2,DisplayName,TeamId,Playertype,Entry) VALUES (?,?,?,?,0,?)"_s,
             {ids[told[at]], ids[told[at + 1]], u"Pair %1"_s.arg(at), TeamId(first.Team), int(at) + 1});
        pairs << TQovListItem{QString(), int(Db().LastInsertId())};
        paired.push_back(first);
        paired.push_back(persons[told[at + 1]]);
    }
    if (pairs.isEmpty())
        return;
    const QString file = TempPath(u"pairs.csv"_s);
    ASSERT_TRUE(ExportPairsToFile(Db(), file, pairs, 0));
    const QStringList before = Rows(Db());
    const QStringList pairRows = QueryRows(Db(), u"SELECT * FROM Pairs ORDER BY Id"_s);
    const Result<TPairsImportCounts> again = ImportPairs(Db(), file);
    ASSERT_TRUE(again) << again.error().toStdString();
    EXPECT_EQ(again.value().Added, 0);
    EXPECT_EQ(Rows(Db()), before);
    EXPECT_EQ(QueryRows(Db(), u"SELECT * FROM Pairs ORDER BY Id"_s), pairRows);

    const auto empty = EmptyRegister();
    const Result<TPairsImportCounts> fresh = ImportPairs(*empty, file);
    ASSERT_TRUE(fresh) << fresh.error().toStdString();
    EXPECT_EQ(fresh.value().Added, pairs.size());
    EXPECT_EQ(Register(*empty, false), Register(paired, false));
}

// A match of two sides of persons (singles, pairs, triples, teams of four)
// exported into a file of its own and imported back credits its legs to its own sides and
// changes no row; into an empty register it brings each person with his own
// fields.
TEST_P(RandomRegisterTest, AnExportedMatchIsCreditedToItsOwnPersons)
{
    const std::vector<Person> persons = MakePersons();
    const std::vector<int> ids = Store(Db(), persons);
    const struct {
        const char* What;
        int MatchType;
        const char* Table;
        const char* Display;
        std::size_t Members;
    } kinds[] = {{"singles", 0, nullptr, nullptr, 1},
                 {"pairs", 1, "Pairs", "DisplayName", 2},
                 {"triples", 4, "Triples", "DisplayName", 3},
                 {"team of four", 2, "FourPersTeam", "Display", 4}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.What);
        if (persons.size() < 2 * kind.Members)
            continue;
        std::vector<std::size_t> chosen(persons.size());
        std::iota(chosen.begin(), chosen.end(), std::size_t(0));
        std::shuffle(chosen.begin(), chosen.end(), FRandom);
        chosen.resize(2 * kind.Members);
        // Each side's id: a player's own, or the entry of its members.
        std::array<int, 2> sides{};
        for (std::size_t side = 0; side < 2; ++side) {
            const std::size_t first = chosen[side * kind.Members];
            if (!kind.Table) {
                sides[side] = ids[first];
                continue;
            }
            QStringList columns;
            DbParams params;
            for (std::size_t member = 0; member < kind.Members; ++member) {
                columns << u"Player%1"_s.arg(member + 1);
                params.positional.push_back(ids[chosen[side * kind.Members + member]]);
            }
            params.positional.push_back(u"Side %1"_s.arg(side));
            params.positional.push_back(TeamId(persons[first].Team));
            sides[side] = int(Insert(u"INSERT INTO %1 (%2,%3,TeamId) VALUES (%4?,?)"_s.arg(
                                         QLatin1StringView(kind.Table), columns.join(u','),
                                         QLatin1StringView(kind.Display), QString(u"?,"_s).repeated(int(kind.Members))),
                                     params));
        }
        const int match = int(Insert(u"INSERT INTO Matchlog (Title,TheDate,MatchType,Gametype,LegFormat,Playertype,"
                                     "LegSetL,LegSetR) VALUES ('Left v Right','2026-05-01 20:00:00',?,0,501,0,1,0)"_s,
                                     {kind.MatchType}));
        // The left side wins the one leg in three visits.
        for (const int side : {0, 1}) {
            const Person& first = persons[chosen[std::size_t(side) * kind.Members]];
            Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FPlayerName,FTeamId,FMatchType,"
                 "FGametype,FLegswon,FLegStartPoints,FPointsleft,FDartsUsed,Gridtext) "
                 "VALUES (?,1,?,?,?,?,?,0,?,501,?,?,?)"_s,
                 {match, side, sides[std::size_t(side)], kind.Table ? u"Side %1"_s.arg(side) : first.Name(),
                  TeamId(first.Team), kind.MatchType, side == 0 ? 1 : 0, side == 0 ? 0 : 401, side == 0 ? 9 : 6,
                  side == 0 ? u"180;321;180;141;141;0;"_s : u"60;441;40;401;"_s});
        }
        const QString file = TempPath(u"match-%1.qov"_s.arg(QLatin1StringView(kind.What)));
        const Result<void> exported = ExportMatchToDatabase(Db(), match, file);
        ASSERT_TRUE(exported) << exported.error().toStdString();
        const QStringList before = Rows(Db());
        const QString entries =
            kind.Table ? u"SELECT * FROM %1 ORDER BY Id"_s.arg(QLatin1StringView(kind.Table)) : QString();
        const QStringList entriesBefore = kind.Table ? QueryRows(Db(), entries) : QStringList();
        const QString credited = u"SELECT group_concat(FPlayerId,',') FROM (SELECT FPlayerId FROM Savedlegs "
                                 "WHERE FMatchId=? ORDER BY FScoreside)"_s;
        std::vector<Person> members;
        for (const std::size_t index : chosen)
            members.push_back(persons[index]);

        for (const bool intoEmpty : {false, true}) {
            SCOPED_TRACE(intoEmpty ? "into an empty register" : "into its own register");
            const auto empty = intoEmpty ? EmptyRegister() : nullptr;
            DbConnection& target = intoEmpty ? *empty : Db();
            auto source = OpenMatchSource(file, target.FileName());
            ASSERT_TRUE(source) << source.error().toStdString();
            const Result<TImportedMatches> imported =
                ImportMatchesFromDatabase({1}, false, source.value()->Connection(), target, file);
            ASSERT_TRUE(imported) << imported.error().toStdString();
            ASSERT_EQ(imported.value().Ids.size(), 1u) << imported.value().Refused.join(u'\n').toStdString();
            const QString legs = target.ScalarValue(credited, {imported.value().Ids.front()}).toString();
            if (!intoEmpty) {
                EXPECT_EQ(Rows(Db()), before);
                if (kind.Table) {
                    EXPECT_EQ(QueryRows(Db(), entries), entriesBefore);
                }
                EXPECT_EQ(legs, u"%1,%2"_s.arg(sides[0]).arg(sides[1]));
            } else {
                EXPECT_EQ(Register(target), Register(members));
            }
        }
    }
}

// A draw of eight of the persons written to a draw file and read back: into
// its own register it changes no row, into an empty one it brings each drawn
// person with his own fields.
TEST_P(RandomRegisterTest, ADrawFileKeepsEveryPersonOfItsDraw)
{
    std::vector<Person> persons = MakePersons();
    for (int pad = 1; persons.size() < 8; ++pad)
        persons.push_back(Person{u"Pad%1"_s.arg(pad), u"Extra"_s, 0, 0, {}, {}, {}});
    const std::vector<int> ids = Store(Db(), persons);
    std::vector<std::size_t> drawn(persons.size());
    std::iota(drawn.begin(), drawn.end(), std::size_t(0));
    std::shuffle(drawn.begin(), drawn.end(), FRandom);
    drawn.resize(8);
    DrawSheet main;
    main.SetAdoConnection(Db());
    StoreSheetPlacements(main, Db());
    const int tournament = CreateTournament(Db(), PlayedDrawSettings(0), main).valueOr(0);
    ASSERT_GT(tournament, 0);
    DrawSheet finals;
    ASSERT_TRUE(LoadTournamentIntoSheets(Db(), tournament, main, finals));
    std::vector<Person> members;
    {
        DbTransaction transaction(Db());
        for (const std::size_t index : drawn) {
            EXPECT_FALSE(main.InsertIntoFirstAvailable(ids[index]));
            members.push_back(persons[index]);
        }
        ASSERT_TRUE(transaction.Commit());
    }
    const QString file = TempPath(u"draw.dre"_s);
    const Result<TDrawExport> exported = ExportDrawToFile(Db(), tournament, file);
    ASSERT_TRUE(exported) << exported.error().toStdString();

    const QStringList before = Rows(Db());
    const Result<int> again = ImportDrawFile(Db(), file);
    ASSERT_TRUE(again) << again.error().toStdString();
    EXPECT_EQ(Rows(Db()), before);

    const auto empty = EmptyRegister();
    const Result<int> fresh = ImportDrawFile(*empty, file);
    ASSERT_TRUE(fresh) << fresh.error().toStdString();
    EXPECT_EQ(Register(*empty), Register(members));
}

// A text draw of eight persons whose spelling the register holds once, their
// pairings in any order: into the register it places each on his own row and
// changes none; into an empty one each name is a row of his own.
TEST_P(RandomRegisterTest, ATextDrawPlacesEachNameOnItsOwnRow)
{
    std::vector<Person> persons = MakePersons();
    QStringList names;
    for (const Person& person : persons)
        if (std::ranges::count_if(persons, [&](const Person& AOther) { return AOther.Name() == person.Name(); }) == 1)
            names << person.Name();
    // A draw of four first-round matches.
    for (int pad = 1; names.size() < 8; ++pad) {
        persons.push_back(Person{u"Pad%1"_s.arg(pad), u"Extra"_s, 0, 0, {}, {}, {}});
        names << persons.back().Name();
    }
    Store(Db(), persons);
    std::shuffle(names.begin(), names.end(), FRandom);
    names.resize(8);
    QString text;
    for (qsizetype at = 0; at + 1 < names.size(); at += 2)
        text += names.at(at) + u" v "_s + names.at(at + 1) + u'\n';
    const Result<TTextDraw> parsed = ParseDrawText(text, TTextImportKind::Draw);
    ASSERT_TRUE(parsed) << parsed.error().toStdString();

    const auto import = [&](DbConnection& AConnection) {
        DrawSheet sheet;
        sheet.SetAdoConnection(AConnection);
        StoreSheetPlacements(sheet, AConnection);
        return ImportTextDraw(AConnection, parsed.value(), PlayedDrawSettings(0), sheet);
    };
    const QStringList before = Rows(Db());
    const Result<int> again = import(Db());
    ASSERT_TRUE(again) << again.error().toStdString();
    EXPECT_EQ(Rows(Db()), before);

    const auto empty = EmptyRegister();
    ASSERT_TRUE(empty->Execute(u"INSERT INTO Teams (Name,ShortName) VALUES ('NO TEAM','')"_s));
    const Result<int> fresh = import(*empty);
    ASSERT_TRUE(fresh) << fresh.error().toStdString();
    QStringList stored = QueryRows(*empty, u"SELECT Name FROM Players"_s);
    stored.sort();
    names.sort();
    EXPECT_EQ(stored, names);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRegisterTest, ::testing::ValuesIn(Seeds()));

}  // namespace
