#include "engine/shell/StartupRoutines.h"

#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovDatabase.h"

#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

using namespace qov;

namespace {

class StartupRoutinesTest : public test::TestEnvironment {};

TEST_F(StartupRoutinesTest, CommandLineNamesTheDatabaseAndTheNewDatabaseRequest)
{
    struct Case {
        QStringList arguments;
        QString databaseFile;
        bool newDatabase;
    };
    const QString program = QStringLiteral("tolvane");
    const Case cases[] = {
        {{program}, {}, false},
        {{program, QStringLiteral("/data/club.qov")}, QStringLiteral("/data/club.qov"), false},
        // The extension test is case-sensitive.
        {{program, QStringLiteral("/data/CLUB.QOV")}, {}, false},
        // Only the first argument can name the file.
        {{program, QStringLiteral("/x"), QStringLiteral("/data/club.qov")}, {}, false},
        {{program, QStringLiteral("/NEWDB")}, {}, true},
        {{program, QStringLiteral("/data/club.qov"), QStringLiteral("/other"), QStringLiteral("/NewDb")},
         QStringLiteral("/data/club.qov"), true},
        // Argument 0 is the program, never a request.
        {{QStringLiteral("/newdb")}, {}, false},
        {{program, QStringLiteral("/newdb2")}, {}, false},
    };
    for (const Case& c : cases) {
        const TStartupCommandLine result = ParseStartupCommandLine(c.arguments);
        EXPECT_EQ(result.DatabaseFile, c.databaseFile) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(result.NewDatabase, c.newDatabase) << c.arguments.join(u' ').toStdString();
    }
}

TEST_F(StartupRoutinesTest, NormalWindowIsCentredVerticallyInTheWorkAreaAndHorizontallyOnTheScreen)
{
    struct Case {
        QSize window;
        QRect workArea;
        int screenWidth;
        QPoint expected;
    };
    const Case cases[] = {
        {{800, 600}, {0, 0, 1920, 1040}, 1920, {560, 220}},
        // Odd differences are cut toward zero.
        {{801, 601}, {0, 0, 1920, 1040}, 1920, {559, 219}},
        // The work area starts lower (a panel at the top): its bottom edge counts.
        {{800, 600}, {0, 40, 1920, 1000}, 1920, {560, 220}},
        // The horizontal centre uses the full screen, not a narrower work area.
        {{800, 600}, {100, 0, 1000, 1040}, 1920, {560, 220}},
        // A window as high as the work area's bottom edge, or higher, sits at the top.
        {{800, 1040}, {0, 0, 1920, 1040}, 1920, {560, 0}},
        {{800, 1200}, {0, 0, 1920, 1040}, 1920, {560, 0}},
        // A window wider than the screen gets a negative left edge.
        {{2000, 600}, {0, 0, 1920, 1040}, 1920, {-40, 220}},
        {{2001, 600}, {0, 0, 1920, 1040}, 1920, {-40, 220}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalWindowPosition(c.window, c.workArea, c.screenWidth), c.expected)
            << c.window.width() << "x" << c.window.height();
}

TEST_F(StartupRoutinesTest, VersionStringsCarryTheProductAndTheVersion)
{
    QString longText;
    QString shortText;
    GetVersionStrings(longText, shortText);
    EXPECT_FALSE(shortText.isEmpty());
    EXPECT_TRUE(longText.startsWith(QStringLiteral("Tolvane v.") + shortText + QLatin1Char(' ')))
        << longText.toStdString();
}

TEST_F(StartupRoutinesTest, TemplatesDatabaseIsMadeInAFolderOfOneMissingLevel)
{
    const QString folder = TempPath(QStringLiteral("Templates"));
    EnsureTemplatesDatabase(folder + QLatin1Char('/'));
    const QString file = folder + QStringLiteral("/tolvane.qov");
    ASSERT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(TQovDatabase::DatabaseValidation(file), TDbReturnval::rvOpen);

    // An existing file is left as it is.
    const QDateTime written = QFileInfo(file).lastModified();
    const qint64 size = QFileInfo(file).size();
    EnsureTemplatesDatabase(folder + QLatin1Char('/'));
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
    EXPECT_EQ(QFileInfo(file).size(), size);
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(StartupRoutinesTest, TemplatesFolderThatCannotBeMadeIsIgnoredSilently)
{
    // Two missing levels: only one is created.
    const QString deep = TempPath(QStringLiteral("a/b/"));
    EnsureTemplatesDatabase(deep);
    EXPECT_FALSE(QDir(deep).exists());

    // A plain file where the folder should be.
    const QString blocked = TempPath(QStringLiteral("blocked"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EnsureTemplatesDatabase(blocked + QLatin1Char('/'));
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(StartupRoutinesTest, TemplatesFolderCanBePointedElsewhere)
{
    SetTemplatesFolder(TempPath(QStringLiteral("tpl")));
    EXPECT_EQ(GetTemplatesFolder(), TempPath(QStringLiteral("tpl/")));
    SetTemplatesFolder(QString());
    EXPECT_NE(GetTemplatesFolder(), TempPath(QStringLiteral("tpl/")));
}

TEST_F(StartupRoutinesTest, TheTemplatesFolderIsOneOfTheProgramsOwn)
{
    SetProgramFolder(TempPath(QStringLiteral("program")));
    EXPECT_EQ(GetTemplatesFolder(), TempPath(QStringLiteral("program/templates/")));
    EXPECT_NE(GetTemplatesFolder(), WithTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::TemplatesLocation)));
    SetProgramFolder(QString());
}

}  // namespace
