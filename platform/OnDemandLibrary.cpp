/*
 * Loads shared libraries at the first request for one of their functions and keeps one shared
 * object for each file name. SystemLibrary maps the name through the replacements and hands it to
 * LibraryOnDemand, whose object then serves Resolve and FunctionTable. The outcome of the load and
 * of making the table is remembered, failures included. The replacements and the module folder
 * share one mutex, while each library guards its own state.
 */
#include "platform/OnDemandLibrary.h"

#include <QCoreApplication>
#include <QLibrary>

#include <map>
#include <mutex>

namespace qov {

namespace {

// Guards the module folder and the replaced libraries.
std::mutex& settingsMutex()
{
    static std::mutex mutex;
    return mutex;
}

QString& moduleFolderSetting()
{
    static QString folder;
    return folder;
}

// The files put in the place of system libraries.
std::map<QString, QString>& replacedLibraries()
{
    static std::map<QString, QString> replaced;
    return replaced;
}

}  // namespace

// Where both mutexes are needed, TableMutex is taken before Mutex. The opposite order could
// deadlock with FunctionTable.
struct OnDemandLibrary::State {
    std::mutex Mutex;
    QLibrary Library;
    bool Tried = false;
    QString Error;
    // The table of functions, made once, apart from Mutex: making it
    // resolves the functions.
    std::mutex TableMutex;
    bool TableMade = false;
    std::shared_ptr<void> Table;
};

OnDemandLibrary::OnDemandLibrary(QString AFile) : FFile(std::move(AFile)), FState(std::make_unique<State>()) {}

// Defined here because unique_ptr needs the complete State to destroy it.
OnDemandLibrary::~OnDemandLibrary() = default;

QFunctionPointer OnDemandLibrary::Resolve(const char* ASymbol)
{
    const std::lock_guard lock(FState->Mutex);
    // Tried is set before loading, so a failed load is not repeated. Its reason stays in Error, as
    // later calls return before the symbol lookup writes there.
    if (!FState->Tried) {
        FState->Tried = true;
        FState->Library.setFileName(FFile);
        if (!FState->Library.load())
            FState->Error = QStringLiteral("%1 could not be loaded: %2").arg(FFile, FState->Library.errorString());
    }
    if (!FState->Library.isLoaded())
        return nullptr;
    const QFunctionPointer function = FState->Library.resolve(ASymbol);
    // A symbol that is found clears the error an earlier missing one left.
    FState->Error =
        function ? QString() : QStringLiteral("%1 has no function %2").arg(FFile, QString::fromLatin1(ASymbol));
    return function;
}

const void* OnDemandLibrary::FunctionTable(const std::function<std::shared_ptr<void>(OnDemandLibrary&)>& AMake)
{
    const std::lock_guard lock(FState->TableMutex);
    if (!FState->TableMade) {
        FState->TableMade = true;
        // AMake calls Resolve, which locks Mutex, so only TableMutex is held here. AMake must not
        // ask this library for its table again: the mutex is not recursive.
        FState->Table = AMake(*this);
        const std::lock_guard stateLock(FState->Mutex);
        // A reason left by Resolve is more exact and is kept. The general text serves where the
        // symbols were found but the filling still failed.
        if (!FState->Table && FState->Error.isEmpty())
            FState->Error = QStringLiteral("%1 could not be started").arg(FFile);
    }
    return FState->Table.get();
}

QString OnDemandLibrary::Error() const
{
    const std::lock_guard lock(FState->Mutex);
    return FState->Error;
}

OnDemandLibrary& LibraryOnDemand(const QString& AFile)
{
    static std::mutex mutex;
    // Never freed: a loaded library stays until the process ends, and
    // QLibrary must not outlive Qt's own store of libraries at exit.
    static auto* libraries = new std::map<QString, std::unique_ptr<OnDemandLibrary>>;
    const std::lock_guard lock(mutex);
    std::unique_ptr<OnDemandLibrary>& library = (*libraries)[AFile];
    // The constructor is private and this function is a friend, so make_unique could not call it.
    if (!library)
        library.reset(new OnDemandLibrary(AFile));
    return *library;
}

OnDemandLibrary& SystemLibrary(const QString& AFile)
{
    QString file = AFile;
    {
        const std::lock_guard lock(settingsMutex());
        const auto replaced = replacedLibraries().find(AFile);
        if (replaced != replacedLibraries().end())
            file = replaced->second;
    }
    return LibraryOnDemand(file);
}

void ReplaceSystemLibrary(const QString& AFile, const QString& AReplacement)
{
    // Affects later SystemLibrary calls only; a reference already handed out still means the
    // earlier file.
    const std::lock_guard lock(settingsMutex());
    if (AReplacement.isEmpty())
        replacedLibraries().erase(AFile);
    else
        replacedLibraries()[AFile] = AReplacement;
}

void SetModuleFolder(const QString& AFolder)
{
    const std::lock_guard lock(settingsMutex());
    moduleFolderSetting() = AFolder;
}

QString ModuleFolder()
{
    const std::lock_guard lock(settingsMutex());
    return moduleFolderSetting().isEmpty() ? QCoreApplication::applicationDirPath() : moduleFolderSetting();
}

QString ProgramModuleFile(const QString& ABaseName)
{
#ifdef Q_OS_WIN
    return ModuleFolder() + u'/' + ABaseName + QStringLiteral(".dll");
#else
    return ModuleFolder() + QStringLiteral("/lib") + ABaseName + QStringLiteral(".so");
#endif
}

}  // namespace qov
