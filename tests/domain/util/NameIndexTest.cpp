#include "domain/util/NameIndex.h"

#include "platform/DbConnection.h"
#include "tests/support/EmojiNames.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// "Fam " and an emoji family, its pictographs joined by AJoiner.
QString Fam(const std::u32string& AJoiner)
{
    return u"Fam "_s + EmojiFamily(AJoiner);
}

// "Emoji " and the flag of ACode.
QString Flag(const std::u32string& ACode)
{
    return u"Emoji "_s + SubdivisionFlag(ACode);
}

// A register as earlier builds wrote it, one row a name in the order given
// (ids from 1), and a name asked for: the row it finds (0 none).
struct Lookup {
    const char* Why;
    std::vector<QString> Stored;
    QString Asked;
    int Found;
};

const std::vector<Lookup>& Lookups()
{
    static const std::vector<Lookup> lookups{
        {"its own row first", {u"Ann Smith"_s, u"ann smith"_s}, u"ann smith"_s, 2},
        {"the row of its case", {u"Ann  Smith"_s, u"ann smith"_s}, u"ANN SMITH"_s, 2},
        {"the lowest id of a level", {u"ANN SMITH"_s, u"ann smith"_s}, u"Ann Smith"_s, 1},
        {"the same key", {u"Bo Ray"_s, u"Ann\u00A0Smith"_s}, u"ann smith"_s, 2},
        {"another name", {u"Ann Smith"_s}, u"Ann Smyth"_s, 0},
        {"one case, another key", {u"\u03B1\u0345"_s}, u"\u03B1\u0399"_s, 1},
        {"one case, another key, asked composed", {u"\u03B1\u0399"_s}, u"\u03B1\u0345"_s, 1},
        {"the case before the key", {u"\u1FB3"_s, u"\u03B1\u0399"_s}, u"\u03B1\u0345"_s, 2},
        {"a family stored without its joiners", {u"Bo Ray"_s, Fam(U"")}, Fam(U"\u200D"), 2},
        {"a family stored without its joiners, in capitals", {Fam(U"").toUpper()}, Fam(U"\u200D"), 1},
        {"the family itself before the one without joiners", {Fam(U""), Fam(U"\u200D")}, Fam(U"\u200D"), 2},
        {"a family of another case before the one without joiners",
         {Fam(U""), Fam(U"\u200D").toUpper()},
         Fam(U"\u200D"),
         2},
        {"no family for pictographs without joiners", {Fam(U"\u200D")}, Fam(U""), 0},
        {"a flag stored without its tag letters", {Flag(U"")}, Flag(U"gbsct"), 1},
        {"the flag itself first", {Flag(U""), Flag(U"gbsct")}, Flag(U"gbsct"), 2},
        {"no other flag", {Flag(U"gbeng")}, Flag(U"gbsct"), 0},
        {"no flag for the black flag alone", {Flag(U"gbwls")}, Flag(U""), 0},
    };
    return lookups;
}

class NameIndexTest : public test::TestEnvironment {};

// The names of the rows, kept by their ids as the owner of an index keeps
// them.
class Names {
public:
    NameIndex::NameOf NameOf() const
    {
        return [this](int AId) -> const QString& { return FNames.at(AId); };
    }
    QString& operator[](int AId) { return FNames[AId]; }

private:
    std::map<int, QString> FNames;
};

// The index finds what a lookup by name in SQL finds, in a register whose
// rows were written by plain SQL.
TEST_F(NameIndexTest, FindsTheRowThatALookupInSqlFinds)
{
    DbConnection connection;
    OpenNamesTable(connection, TempPath(u"names.qov"_s));
    for (const Lookup& lookup : Lookups()) {
        SCOPED_TRACE(lookup.Why);
        ASSERT_TRUE(connection.Execute(u"DELETE FROM T"_s));
        Names names;
        NameIndex index(names.NameOf());
        for (std::size_t i = 0; i < lookup.Stored.size(); ++i) {
            const int id = int(i) + 1;
            names[id] = lookup.Stored[i];
            ASSERT_TRUE(connection.Execute(u"INSERT INTO T (Id,Name) VALUES (?,?)"_s, DbParams{id, lookup.Stored[i]}));
            index.Add(lookup.Stored[i], id);
        }
        const int inSql =
            connection
                .ScalarValue(
                    u"SELECT Id FROM T WHERE NameLevel(Name,:N) IS NOT NULL ORDER BY NameLevel(Name,:N),Id LIMIT 1"_s,
                    DbParams().bind(u"N"_s, lookup.Asked))
                .toInt();
        EXPECT_EQ(inSql, lookup.Found);
        EXPECT_EQ(index.Find(lookup.Asked), lookup.Found);
    }
}

// A row renamed or removed is found by its new name only, or not at all.
TEST_F(NameIndexTest, ARenamedOrRemovedRowIsFoundByWhatItHolds)
{
    Names names;
    NameIndex index(names.NameOf());
    names[1] = u"\u03B1\u0345"_s;
    names[2] = Fam(U"");
    names[3] = u"Bo Ray"_s;
    for (int id = 1; id <= 3; ++id)
        index.Add(names[id], id);
    index.Rename(Fam(U""), Fam(U"\u200D"), 2);
    names[2] = Fam(U"\u200D");
    EXPECT_EQ(index.Find(Fam(U"\u200D")), 2);
    EXPECT_EQ(index.Find(Fam(U"")), 0);
    index.Remove(u"\u03B1\u0345"_s, 1);
    EXPECT_EQ(index.Find(u"\u03B1\u0399"_s), 0);
    EXPECT_EQ(index.Find(u"\u1FB3"_s), 0);
    index.Remove(u"Bo Ray"_s, 3);
    EXPECT_FALSE(index.Contains(u"Bo Ray"_s));
}

}  // namespace
