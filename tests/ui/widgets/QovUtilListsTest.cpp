/*
 * Checks the lists and ratings that come out of the databases, and the combo box of divisions. The
 * fixture sets a program folder inside the temporary folder after the base class is up and clears
 * it before the base class goes down. Most fills start from a list with a stale "old" entry, which
 * shows up should a fill add to the list instead of replacing it. Template tests call
 * MakeTemplateFile first, since the templates are found through the settings.
 */
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/SideDatabases.h"
#include "storage/games/QovAutoplay.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "ui/widgets/QovUtilControls.h"

#include <QComboBox>
#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qov::TQovItemList;
using namespace qov;

class QovUtilLists : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        QDir().mkpath(TempPath(u"program"_s));
        qov::SetProgramFolder(TempPath(u"program"_s) + u'/');
    }

    void TearDown() override
    {
        qov::SetProgramFolder(QString());
        MatchDatabaseTest::TearDown();
    }

    // The template file with its five default templates, where the settings
    // name it.
    QString MakeTemplateFile()
    {
        const QString file = TempPath(u"templates.mdb"_s);
        // The path has to be in the settings first, because EnsureAutoplayDatabase is given none.
        qov::RegWriteString(u"Database"_s, u"Autoplay"_s, file);
        EXPECT_TRUE(qov::EnsureAutoplayDatabase());
        return file;
    }
};

TEST_F(QovUtilLists, DistinctFormatsOfTheStoredLegs)
{
    TQovItemList list{{u"old"_s, 1}};
    ASSERT_TRUE(TQovUtil::FillDistinctFormats(list, Db()));
    // With no legs stored the list is not empty but offers 501.
    EXPECT_EQ(list, TQovItemList({{u"501"_s, 501}}));

    // Five legs in three formats: doubles fold into one entry, and the entries come in rising
    // order.
    for (const int format : {501, 301, 501, 701, 301})
        Exec(u"INSERT INTO Savedlegs (FGameFormat) VALUES (?)"_s, {format});
    ASSERT_TRUE(TQovUtil::FillDistinctFormats(list, Db()));
    EXPECT_EQ(list, TQovItemList({{u"301"_s, 301}, {u"501"_s, 501}, {u"701"_s, 701}}));

    const auto closed = qov::NewConnection();
    // The connection was not opened. The fill reports failure, yet replaces the three earlier
    // entries with the same fallback of 501.
    EXPECT_FALSE(TQovUtil::FillDistinctFormats(list, *closed));
    EXPECT_EQ(list, TQovItemList({{u"501"_s, 501}}));
}

TEST_F(QovUtilLists, AutoplayListShowsTheLevelsSortedByText)
{
    const QString file = MakeTemplateFile();
    {
        // A weak template stored last sorts first by its text.
        auto connection = qov::NewConnection();
        connection->SetConnectionString(u"Data Source="_s + file + u';');
        ASSERT_TRUE(connection->Open());
        ASSERT_TRUE(connection->Execute(u"INSERT INTO Autoplay (Id,Title,HighestOut,Recnums) VALUES (6,'Zero',170,2)"_s));
        ASSERT_TRUE(connection->Execute(u"INSERT INTO AutoplaySc (Score,AutoplayId) VALUES (3,6),(3,6)"_s));
    }

    TQovItemList list{{u"old"_s, 9}};
    EXPECT_TRUE(TQovUtil::FillAutoplayList(list, file, true));
    // The order is that of the texts, not of the numbers: "1.00" comes before "13.00" because a
    // point sorts before a digit. The object is the template's id, and the leading prompt has 0,
    // which is no template.
    EXPECT_EQ(list, TQovItemList({
                        {u"Select autoplay template/level"_s, 0},
                        {u"Level: 1.00-100% Zero"_s, 6},
                        {u"Level: 13.00-24% Beginners..."_s, 1},
                        {u"Level: 19.20-32% Default..."_s, 2},
                        {u"Level: 21.40-35% Intermediate player..."_s, 3},
                        {u"Level: 22.26-28% Mardens practice..."_s, 4},
                        {u"Level: 28.21-41% Prepare for the championship..."_s, 5},
                    }));

    // Without the prompt, 7 - 1 = 6 entries remain and the first is a real template.
    EXPECT_TRUE(TQovUtil::FillAutoplayList(list, file, false));
    EXPECT_EQ(list.size(), 6);
    EXPECT_EQ(list.first().Object, 6);
}

TEST_F(QovUtilLists, AutoplayListOfAMissingFileIsEmpty)
{
    MakeTemplateFile();
    TQovItemList list{{u"old"_s, 9}};
    EXPECT_FALSE(TQovUtil::FillAutoplayList(list, TempPath(u"missing.mdb"_s), true));
    EXPECT_TRUE(list.isEmpty());
    // Asking for the list must not create the file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(TempPath(u"missing.mdb"_s)));
}

TEST_F(QovUtilLists, TemplateRatings)
{
    MakeTemplateFile();
    TQovAutoplay autoplay;
    autoplay.Fillautoplay(2);
    EXPECT_EQ(autoplay.Id(), 2);
    EXPECT_EQ(autoplay.Title(), u"Default..."_s);
    EXPECT_EQ(autoplay.Highesout(), 55);
    EXPECT_EQ(autoplay.Recordcount(), 15);
    // The same 19.2 stands in this template's list line, "19.20-32%"; the 32 there is the rating
    // of its highest out of 55.
    EXPECT_FLOAT_EQ(autoplay.Rating(), 19.2f);
    EXPECT_EQ(autoplay.Scores().first().Object, 26);
    EXPECT_EQ(autoplay.Scores().last().Object, 100);

    // An unknown id must clear what template 2 left in the object.
    autoplay.Fillautoplay(77);
    EXPECT_EQ(autoplay.Id(), 0);
    EXPECT_TRUE(autoplay.Title().isEmpty());
    EXPECT_EQ(autoplay.Rating(), 0.0f);

    // The rating is the share of 170 in whole percent: 55 * 100 / 170 = 32.35 gives 32, and 85
    // gives 50. For 1 the share is 0.59 and the rating 1, so it is not cut down to 0. Values
    // outside 1 to 170 rate 0.
    const std::pair<int, int> outshots[] = {{55, 32}, {170, 100}, {1, 1}, {0, 0}, {171, 0}, {85, 50}, {-5, 0}};
    for (const auto& [outshot, rating] : outshots)
        EXPECT_EQ(TQovAutoplay::Outshotrating(outshot), rating) << outshot;
}

TEST_F(QovUtilLists, DivisionsComboStartsOnTheHeading)
{
    QComboBox combo;
    combo.addItem(u"old"_s);
    qov::FillDivisions(&combo);
    // The stale item is gone, or the count would be 9.
    EXPECT_EQ(combo.count(), 8);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentText(), u"<select division>"_s);
    EXPECT_EQ(combo.itemText(6), u"Scotland  North"_s);
    // Nothing is checked afterwards; the call just has to return without touching the null
    // pointer.
    qov::FillDivisions(nullptr);
}
