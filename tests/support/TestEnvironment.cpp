/*
 * Gives each test its own settings file and dialog script, and offers helpers for files, Qt
 * warnings and cases that need a separate process. SetUp puts the script into the dialog layer and
 * TearDown takes it out again after checking that its answers were used up. RunCaseAlone and
 * RunAsAUserWhomReadOnlyFoldersStop both rely on RunCase, which starts this same program with a
 * filter for one case and judges it by exit code and output.
 */
#include "tests/support/TestEnvironment.h"

#include "platform/Clock.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace qov::test {

void TestEnvironment::SetUp()
{
    ASSERT_TRUE(FDir.isValid());
    UseSettingsFile(TempPath(QStringLiteral("settings.ini")));
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // Taken before the move, which leaves dialogs null. The layer owns the object from then on;
    // FDialogs only points to it.
    FDialogs = dialogs.get();
    SetDialogLayer(std::move(dialogs));
}

void TestEnvironment::TearDown()
{
    // Must come before the layer is reset, as the script belongs to the layer.
    EXPECT_TRUE(FDialogs->AllAnswersUsed()) << "scripted dialog answers left over";
    SetDialogLayer(nullptr);
    FDialogs = nullptr;
    UseSettingsFile(QString());
    FixClock(QDateTime());
}

namespace {

// Qt's message handler is a plain function with no argument for an object, so the list is reached
// through this pointer. It is null while nothing collects.
QStringList* CollectedWarnings = nullptr;

// Nothing is passed on to the previous handler: while a collector lives, messages of other types
// are dropped.
void CollectWarning(QtMsgType AType, const QMessageLogContext&, const QString& AMessage)
{
    if (AType == QtWarningMsg && CollectedWarnings)
        CollectedWarnings->append(AMessage);
}

}  // namespace

// The list must outlive this object. There is one pointer for the whole process, so collectors
// must not overlap: the first to end would set it to null for the other.
CollectWarnings::CollectWarnings(QStringList& AWarnings)
{
    CollectedWarnings = &AWarnings;
    FPrevious = qInstallMessageHandler(CollectWarning);
}

CollectWarnings::~CollectWarnings()
{
    qInstallMessageHandler(FPrevious);
    CollectedWarnings = nullptr;
}

QStringList LoadedLibraries(const QStringList& ANames)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    const QString mapped = QString::fromLocal8Bit(maps.readAll());
    QStringList loaded;
    // The slash ties the match to the start of a name in the path: "libQt6Multi" is found in
    // "/usr/lib/libQt6Multimedia.so.6", "Multimedia" is not.
    for (const QString& name : ANames)
        if (mapped.contains(u'/' + name))
            loaded.append(name);
    return loaded;
}

QString TestEnvironment::TempPath(const QString& name) const
{
    return FDir.filePath(name);
}

QString TestEnvironment::TempFile(const QString& AName, const QByteArray& ABytes) const
{
    return WriteFileBytes(TempPath(AName), ABytes);
}

namespace {

class CaseEndListener : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // A null receiver means the pending deletions of any object. They are sent by hand because
        // no event loop runs between cases to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

void ListenForCaseEnds()
{
    // The listeners own what they are given.
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseEndListener);
}

void EndApplicationExit()
{
    // The application's loop clears the quitting state as it starts and as it
    // ends; the exit posted before it ends it at once.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

namespace {

// The case ACase run alone with AEnvironment, by AUser when one is given.
CaseRun RunCase(const QString& ACase, QProcessEnvironment AEnvironment, const struct passwd* AUser = nullptr)
{
    // The child must not inherit the sharding. With 4 shards and index 2, its single filtered case
    // would be number 0, belong to shard 0 and not run.
    AEnvironment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    AEnvironment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    QProcess run;
    run.setProcessEnvironment(AEnvironment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    if (AUser) {
        // In the child before the program starts: only system calls. A child
        // that cannot give up root ends before it runs anything.
        run.setChildProcessModifier([uid = AUser->pw_uid, gid = AUser->pw_gid] {
            // The order matters: once setuid has given up root, the groups could no longer be
            // changed. The last call tries to get root back and has to fail. The exit code 126
            // makes the run count as not passed.
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 || ::setuid(0) == 0)
                ::_exit(126);
        });
    }
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + ACase});
    CaseRun result;
    // Waits two minutes at most. After that finished is false, the case counts as failed, and the
    // end of run kills the child.
    const bool finished = run.waitForFinished(120000);
    result.Output = QString::fromLocal8Bit(run.readAll());
    // The exit code alone is not enough: a skipped case also exits with 0, but is not counted in
    // the "1 test." line.
    result.Passed = finished && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0
                    && result.Output.contains(QStringLiteral("[  PASSED  ] 1 test."));
    return result;
}

}  // namespace

// Must be called from within a running case, whose name it reads. In the child the effective user
// is no longer root, so the same call gives RunsHere and the body runs there instead of starting
// another process.
UserRun RunAsAUserWhomReadOnlyFoldersStop()
{
    UserRun user;
    if (::geteuid() != 0) {
        user.RunsHere = true;
        return user;
    }
    const struct passwd* nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) {
        user.Impossible = QStringLiteral("runs as root, whom read-only folders do not stop, and there is no user "
                                         "\"nobody\" to run it as");
        return user;
    }
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QString::fromLatin1(info->test_suite_name()) + u'.' + QString::fromLatin1(info->name());
    // HOME stays root's, which nobody cannot write: the case keeps what it
    // writes in its own temporary folder.
    user.Run = RunCase(name, QProcessEnvironment::systemEnvironment(), nobody);
    return user;
}

// A variable that is already set is replaced. A case that runs itself this way needs one of
// AVariables to recognise the child, or each child would start another.
CaseRun RunCaseAlone(const QString& ACase, const QList<std::pair<QString, QString>>& AVariables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : AVariables)
        environment.insert(name, value);
    return RunCase(ACase, environment);
}

QString FixturePath(const QString& name)
{
    return QDir(QStringLiteral(TOLVANE_FIXTURES_DIR)).filePath(name);
}

void ExpectFixtureText(const QString& AText, const QString& AFixture)
{
    const QString path = FixturePath(AFixture);
    // Being set is enough, even to an empty value. Nothing is compared then, so the case passes
    // this check as long as the file can be written.
    if (qEnvironmentVariableIsSet("TOLVANE_UPDATE_EXPECTED")) {
        WriteFileBytes(path, AText.toUtf8());
        return;
    }
    EXPECT_EQ(AText.toStdString(), QString::fromUtf8(FileBytes(path)).toStdString()) << AFixture.toStdString();
}

// Empty bytes can mean an empty file or a failed read; only the latter adds a failure.
QByteArray FileBytes(const QString& AFile)
{
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << AFile.toStdString();
        return {};
    }
    return file.readAll();
}

QString WriteFileBytes(const QString& AFile, const QByteArray& ABytes)
{
    // The result is not looked at, because a folder that could not be made shows up as a failed
    // open below.
    QDir().mkpath(QFileInfo(AFile).absolutePath());
    QFile file(AFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(ABytes) != ABytes.size())
        ADD_FAILURE() << "cannot write " << AFile.toStdString();
    return AFile;
}

}  // namespace qov::test
