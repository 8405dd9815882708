#include "tests/support/TestEnvironment.h"

#include "platform/SettingsStore.h"

#include <QDir>

namespace qov::test {

void TestEnvironment::SetUp()
{
    ASSERT_TRUE(FDir.isValid());
    UseSettingsFile(TempPath(QStringLiteral("settings.ini")));
    auto dialogs = std::make_unique<ScriptedDialogs>();
    FDialogs = dialogs.get();
    SetDialogLayer(std::move(dialogs));
}

void TestEnvironment::TearDown()
{
    EXPECT_TRUE(FDialogs->AllAnswersUsed()) << "scripted dialog answers left over";
    SetDialogLayer(nullptr);
    FDialogs = nullptr;
    UseSettingsFile(QString());
}

QString TestEnvironment::TempPath(const QString& name) const
{
    return FDir.filePath(name);
}

QString FixturePath(const QString& name)
{
    return QDir(QStringLiteral(TOLVANE_FIXTURES_DIR)).filePath(name);
}

}  // namespace qov::test
