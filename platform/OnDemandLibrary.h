#pragma once

#include <QString>

#include <QtGlobal>

#include <functional>
#include <memory>

namespace qov {

// A shared library that the program loads the first time one of its
// functions is needed, so that a start loads neither it nor the libraries it
// pulls in. Either a module of the program itself (ProgramModuleFile) or a
// library of the system by its file name ("libcurl.so.4"). A library that
// cannot be loaded is a failure with a readable reason, never a crash.
class OnDemandLibrary {
public:
    // The address of ASymbol, loading the library on the first call; nullptr
    // when the library or the symbol is missing (Error() says why).
    QFunctionPointer Resolve(const char* ASymbol);
    // Sets AFunction to the function ASymbol; false when it is missing.
    template <typename F>
    bool Resolve(const char* ASymbol, F*& AFunction)
    {
        AFunction = reinterpret_cast<F*>(Resolve(ASymbol));
        return AFunction != nullptr;
    }
    // The table T of the library's functions (one kind of table for each
    // library), filled by AFill on the first call; nullptr when the library
    // or one of them is missing (Error() says why) or AFill fails.
    template <typename T>
    const T* Functions(bool (*AFill)(OnDemandLibrary&, T&))
    {
        return static_cast<const T*>(FunctionTable([AFill](OnDemandLibrary& ALibrary) -> std::shared_ptr<void> {
            auto table = std::make_shared<T>();
            return AFill(ALibrary, *table) ? table : nullptr;
        }));
    }
    // Why the library or the last symbol asked for is missing; empty when
    // nothing failed.
    QString Error() const;
    const QString& File() const { return FFile; }

    ~OnDemandLibrary();
    OnDemandLibrary(const OnDemandLibrary&) = delete;
    OnDemandLibrary& operator=(const OnDemandLibrary&) = delete;

private:
    friend OnDemandLibrary& LibraryOnDemand(const QString& AFile);
    explicit OnDemandLibrary(QString AFile);
    const void* FunctionTable(const std::function<std::shared_ptr<void>(OnDemandLibrary&)>& AMake);

    struct State;
    QString FFile;
    std::unique_ptr<State> FState;
};

// The library AFile (a path or a file name as the system's loader takes it):
// one object for each file for the whole run, safe to use from any thread.
// A loaded library stays loaded until the program ends.
OnDemandLibrary& LibraryOnDemand(const QString& AFile);

// A library of the system by its file name ("libcurl.so.4"), or the file
// that ReplaceSystemLibrary put in its place.
OnDemandLibrary& SystemLibrary(const QString& AFile);
// Puts AReplacement in the place of the system's library AFile (an empty
// text: the system's again), so that a test sees the program without it.
void ReplaceSystemLibrary(const QString& AFile, const QString& AReplacement);

// The folder of the program's own modules: the program's folder unless
// another one is set (an empty text sets the program's folder again).
void SetModuleFolder(const QString& AFolder);
QString ModuleFolder();

// The file of the program's module ABaseName in ModuleFolder()
// ("libtolvane_sound.so" for "tolvane_sound").
QString ProgramModuleFile(const QString& ABaseName);

}  // namespace qov
