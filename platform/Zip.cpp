/*
 * Adds files or byte arrays to zip archives, lists their entries and unpacks them through libzip,
 * whose functions are resolved at run time. The public functions each work through an Archive
 * object, which carries the function table and the open handle; changes reach the disk when
 * close() succeeds, and any earlier return discards them. Unpacking runs in two passes: PlanUnzip
 * checks the whole archive against names, links and limits, then Unzip writes the planned entries
 * while counting the bytes that really come out. Errors travel as a false or empty result, with
 * the text placed in an optional AError.
 */
#include "platform/Zip.h"

#include "platform/OnDemandLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace qov {

namespace {

// The functions of libzip, loaded with the first archive.
struct ZipFunctions {
    // Each pointer takes its type from the declaration in zip.h. decltype does not evaluate its
    // operand, so naming a function here makes no call and needs no link to libzip.
    decltype(&zip_open) Open = nullptr;
    decltype(&zip_close) Close = nullptr;
    decltype(&zip_discard) Discard = nullptr;
    decltype(&zip_get_error) GetError = nullptr;
    decltype(&zip_error_strerror) ErrorText = nullptr;
    // ErrorInit and ErrorFini serve a failed open, where there is a bare error code but no archive
    // to ask for its error.
    decltype(&zip_error_init_with_code) ErrorInit = nullptr;
    decltype(&zip_error_fini) ErrorFini = nullptr;
    decltype(&zip_get_num_entries) EntryCount = nullptr;
    decltype(&zip_get_name) EntryName = nullptr;
    decltype(&zip_file_get_external_attributes) ExternalAttributes = nullptr;
    decltype(&zip_stat_init) StatInit = nullptr;
    decltype(&zip_stat_index) StatIndex = nullptr;
    decltype(&zip_file_add) FileAdd = nullptr;
    decltype(&zip_source_file) SourceFile = nullptr;
    decltype(&zip_source_buffer) SourceBuffer = nullptr;
    decltype(&zip_source_free) SourceFree = nullptr;
    decltype(&zip_fopen_index) OpenEntry = nullptr;
    decltype(&zip_fread) ReadEntry = nullptr;
    decltype(&zip_fclose) CloseEntry = nullptr;
};

// The chain stops at the first name that does not resolve and gives false, so true means that the
// whole table is filled. A function added to ZipFunctions needs its line here too, or its pointer
// stays null and the first call through it crashes.
bool fillZip(OnDemandLibrary& ALibrary, ZipFunctions& AFunctions)
{
    return ALibrary.Resolve("zip_open", AFunctions.Open) && ALibrary.Resolve("zip_close", AFunctions.Close)
           && ALibrary.Resolve("zip_discard", AFunctions.Discard)
           && ALibrary.Resolve("zip_get_error", AFunctions.GetError)
           && ALibrary.Resolve("zip_error_strerror", AFunctions.ErrorText)
           && ALibrary.Resolve("zip_error_init_with_code", AFunctions.ErrorInit)
           && ALibrary.Resolve("zip_error_fini", AFunctions.ErrorFini)
           && ALibrary.Resolve("zip_get_num_entries", AFunctions.EntryCount)
           && ALibrary.Resolve("zip_get_name", AFunctions.EntryName)
           && ALibrary.Resolve("zip_file_get_external_attributes", AFunctions.ExternalAttributes)
           && ALibrary.Resolve("zip_stat_init", AFunctions.StatInit)
           && ALibrary.Resolve("zip_stat_index", AFunctions.StatIndex)
           && ALibrary.Resolve("zip_file_add", AFunctions.FileAdd)
           && ALibrary.Resolve("zip_source_file", AFunctions.SourceFile)
           && ALibrary.Resolve("zip_source_buffer", AFunctions.SourceBuffer)
           && ALibrary.Resolve("zip_source_free", AFunctions.SourceFree)
           && ALibrary.Resolve("zip_fopen_index", AFunctions.OpenEntry)
           && ALibrary.Resolve("zip_fread", AFunctions.ReadEntry)
           && ALibrary.Resolve("zip_fclose", AFunctions.CloseEntry);
}

// The result is false in every case, so that a caller can set the text and leave in one statement.
// A null AError means that the caller does not want the text.
bool Fail(QString* AError, const QString& AText)
{
    if (AError)
        *AError = AText;
    return false;
}

// An open archive that is discarded unless it was closed (written). The
// first archive loads libzip; without it no archive opens.
class Archive {
public:
    Archive(const QString& AFile, int AFlags, QString* AError)
    {
        OnDemandLibrary& library = SystemLibrary(QString::fromLatin1(kZipLibrary));
        // A null table leaves FZip null as well, so callers need to test get() alone, whether the
        // library or the archive failed.
        FApi = library.Functions(&fillZip);
        if (!FApi) {
            Fail(AError, QStringLiteral("Cannot open archive %1: %2").arg(AFile, library.Error()));
            return;
        }
        int code = 0;
        FZip = FApi->Open(QFile::encodeName(AFile).constData(), AFlags, &code);
        if (!FZip) {
            zip_error_t error;
            // Without a handle the text has to be built from the code. ErrorFini comes after
            // errorText has copied the text into a QString, since the error object owns the string
            // it gives out.
            FApi->ErrorInit(&error, code);
            Fail(AError, QStringLiteral("Cannot open archive %1: %2").arg(AFile, errorText(&error)));
            FApi->ErrorFini(&error);
        }
    }
    ~Archive()
    {
        // FZip is null after a successful close() and after a failed open, so neither is
        // discarded. Discarding drops the pending changes and leaves the file on disk as it was.
        if (FZip)
            FApi->Discard(FZip);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    zip_t* get() const { return FZip; }
    // The functions of libzip; only for an archive that opened.
    const ZipFunctions& api() const { return *FApi; }
    QString errorText() const { return errorText(FApi->GetError(FZip)); }
    zip_int64_t entryCount() const { return FApi->EntryCount(FZip, 0); }
    QString entryName(zip_int64_t AIndex) const
    {
        // libzip guesses the stored encoding and hands out UTF-8. A null result becomes an empty
        // QString, which EntryParts refuses.
        return QString::fromUtf8(FApi->EntryName(FZip, static_cast<zip_uint64_t>(AIndex), ZIP_FL_ENC_GUESS));
    }

    bool close(QString* AError)
    {
        // A failed close does not free the handle: errorText() can still ask it for the reason,
        // and the destructor then discards it. FZip is cleared only on success, where libzip has
        // freed it.
        if (FApi->Close(FZip) != 0)
            return Fail(AError, QStringLiteral("Cannot write archive: %1").arg(errorText()));
        FZip = nullptr;
        return true;
    }

private:
    QString errorText(zip_error_t* AError) const { return QString::fromLocal8Bit(FApi->ErrorText(AError)); }

    const ZipFunctions* FApi = nullptr;
    zip_t* FZip = nullptr;
};

// Adds ASource (of AWhat: a file, or the entry's bytes) under the entry name
// AName, replacing an entry of the name; a source the archive did not take
// is freed.
bool AddSource(Archive& AArchive, const QString& AName, zip_source_t* ASource, const QString& AWhat, QString* AError)
{
    // A null source comes from a failed SourceFile or SourceBuffer call in the caller's argument;
    // both were given the archive, so the reason is read from there.
    if (!ASource)
        return Fail(AError, QStringLiteral("Cannot read %1: %2").arg(AWhat, AArchive.errorText()));
    // FileAdd gives the entry's index, from 0 up, or a negative value on failure. On success the
    // archive owns the source, which must then not be freed here.
    if (AArchive.api().FileAdd(AArchive.get(), AName.toUtf8().constData(), ASource, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
        < 0) {
        AArchive.api().SourceFree(ASource);
        return Fail(AError, QStringLiteral("Cannot add %1: %2").arg(AWhat, AArchive.errorText()));
    }
    return true;
}

bool AddEntries(const QString& AArchive, const QList<std::pair<QString, QString>>& AEntries, QString* AError)
{
    // All files are checked before the archive is opened, so a missing file or a folder in the
    // list ends the call with the archive untouched.
    for (const auto& entry : AEntries)
        if (!QFileInfo(entry.first).isFile())
            return Fail(AError, QStringLiteral("File not found: %1").arg(entry.first));
    // ZIP_CREATE without ZIP_TRUNCATE opens an existing archive with its entries kept, or starts a
    // new one.
    Archive archive(AArchive, ZIP_CREATE, AError);
    if (!archive.get())
        return false;
    for (const auto& [file, name] : AEntries)
        if (!AddSource(archive, name,
                       archive.api().SourceFile(archive.get(), QFile::encodeName(file).constData(), 0, -1), file,
                       AError))
            return false;
    return archive.close(AError);
}

// The parts of an entry's name below the target folder; nullopt when the
// name would leave it (absolute, a drive, ".."). A folder entry may name the
// target folder itself ("./"), a file entry may not.
std::optional<QStringList> EntryParts(const QString& AEntry)
{
    // A colon is refused anywhere in the name, not only after a drive letter: "C:x" and "a:b" both
    // fail.
    if (AEntry.isEmpty() || AEntry.startsWith(QLatin1Char('/')) || AEntry.startsWith(QLatin1Char('\\'))
        || AEntry.contains(QLatin1Char(':')))
        return std::nullopt;
    QStringList parts;
    // Backslashes count as separators on every system, so that "a\..\b" is split and its ".."
    // found where a backslash is an ordinary character too.
    const QString name = QString(AEntry).replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Any ".." refuses the name, even one that would stay inside, such as "a/../b". Blank and
        // "." parts are dropped instead: "./docs//a.txt" gives "docs" and "a.txt".
        if (part == QLatin1String(".."))
            return std::nullopt;
        if (part != QLatin1String("."))
            parts << part;
    }
    // With no parts left, "./" passes as the target folder itself, while "." has no closing slash
    // and is refused as a file without a name.
    if (parts.isEmpty() && !name.endsWith(QLatin1Char('/')))
        return std::nullopt;
    return parts;
}

// Whether the entry is a symbolic link: the Unix file type kept in the high
// half of its external attributes (the same values on every system).
bool IsLinkEntry(const Archive& AArchive, zip_uint64_t AIndex)
{
    constexpr zip_uint32_t kUnixTypeMask = 0170000;
    constexpr zip_uint32_t kUnixLink = 0120000;
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (AArchive.api().ExternalAttributes(AArchive.get(), AIndex, 0, &opsys, &attributes) != 0)
        return false;
    // The mode is in the high 16 bits: 0xA1FF0000 shifted gives octal 0120777, and the mask leaves
    // 0120000, a link. A regular file of mode 0100644 leaves 0100000. Entries from other systems
    // are not judged by these bits.
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & kUnixTypeMask) == kUnixLink;
}

// Whether a part of the path below the target folder is a link already on
// disk: writing through it would land wherever the link points.
bool PassesThroughLink(const QString& ATarget, const QStringList& AParts)
{
    // Every prefix is tested, the last part included: for "a/b" first ATarget/a, then ATarget/a/b.
    // ATarget itself is not tested, so the caller may unpack into a folder reached through a link.
    QString path = ATarget;
    for (const QString& part : AParts) {
        path += QLatin1Char('/') + part;
        if (QFileInfo(path).isSymLink())
            return true;
    }
    return false;
}

// One entry to unpack, checked.
struct PlannedEntry {
    // Index finds the entry again in the same open archive, Name is the stored name for messages,
    // and Path is the cleaned absolute place to write to.
    zip_uint64_t Index = 0;
    QString Name;
    QString Path;
    bool Folder = false;
};

QString TooManyEntriesText(const QString& AArchive, int AMaxEntries)
{
    return QStringLiteral("The archive %1 holds more than %2 entries and is not unpacked.")
        .arg(AArchive)
        .arg(AMaxEntries);
}

QString TooLargeText(const QString& AArchive, qint64 AMaxBytes)
{
    return QStringLiteral("The archive %1 unpacks to more than %2 MiB and is not unpacked.")
        .arg(AArchive)
        .arg(AMaxBytes / (1024 * 1024));
}

// Checks every entry of the archive before anything is written: names, links
// and the sizes the archive declares. nullopt with AError set on a refusal.
std::optional<std::vector<PlannedEntry>> PlanUnzip(const Archive& AArchive, const QString& AArchiveName,
                                                   const QString& ATarget, const UnzipLimits& ALimits,
                                                   QString* AError)
{
    const zip_int64_t count = AArchive.entryCount();
    // Folder entries count too, and the limit is tested before any name is read, so the plan never
    // grows beyond MaxEntries.
    if (count > ALimits.MaxEntries) {
        Fail(AError, TooManyEntriesText(AArchiveName, ALimits.MaxEntries));
        return std::nullopt;
    }
    std::vector<PlannedEntry> planned;
    qint64 declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        PlannedEntry entry{index, AArchive.entryName(i), {}, false};
        const std::optional<QStringList> parts = EntryParts(entry.Name);
        if (!parts || PassesThroughLink(ATarget, *parts)) {
            Fail(AError, QStringLiteral("Unsafe entry name in archive: %1").arg(entry.Name));
            return std::nullopt;
        }
        if (IsLinkEntry(AArchive, index)) {
            Fail(AError, QStringLiteral("Unsafe entry in archive: %1 is a link").arg(entry.Name));
            return std::nullopt;
        }
        zip_stat_t stat;
        AArchive.api().StatInit(&stat);
        if (AArchive.api().StatIndex(AArchive.get(), index, 0, &stat) != 0) {
            Fail(AError, QStringLiteral("Cannot read %1: %2").arg(entry.Name, AArchive.errorText()));
            return std::nullopt;
        }
        // Each size is cut to MaxBytes + 1 before it is added: with a limit of 100, a declared
        // size of 2^63 adds 101, enough to refuse the archive without the cast turning it
        // negative. An entry that declares no size adds nothing here; Unzip counts its bytes as
        // they come.
        if (stat.valid & ZIP_STAT_SIZE)
            declared += static_cast<qint64>(std::min<zip_uint64_t>(stat.size, zip_uint64_t(ALimits.MaxBytes) + 1));
        if (declared > ALimits.MaxBytes) {
            Fail(AError, TooLargeText(AArchiveName, ALimits.MaxBytes));
            return std::nullopt;
        }
        // Taken from the stored name, because EntryParts drops the closing separator that marks a
        // folder.
        entry.Folder = entry.Name.endsWith(QLatin1Char('/')) || entry.Name.endsWith(QLatin1Char('\\'));
        entry.Path = QDir::cleanPath(ATarget + QLatin1Char('/') + parts->join(QLatin1Char('/')));
        planned.push_back(entry);
    }
    return planned;
}

// The files an unpacking made; removed again unless it succeeds, so that a
// refused archive leaves no part of itself behind.
class MadeFiles {
public:
    ~MadeFiles()
    {
        // Runs on each early return from Unzip's loop, as the object is declared before it.
        if (!FKeep)
            for (const QString& file : FFiles)
                QFile::remove(file);
    }
    void add(const QString& AFile) { FFiles << AFile; }
    void keep() { FKeep = true; }

private:
    QStringList FFiles;
    bool FKeep = false;
};

}  // namespace

bool ZipAddFile(const QString& AArchive, const QString& AFile, const QString& AEntryName, QString* AError)
{
    return AddEntries(AArchive, {{AFile, AEntryName}}, AError);
}

bool ZipFiles(const QString& AArchive, const QStringList& AFiles, QString* AError)
{
    QList<std::pair<QString, QString>> entries;
    // Only the file name is kept, without its folders. Two files of the same name from different
    // folders share one entry, and the later replaces the earlier.
    for (const QString& file : AFiles)
        entries.append({file, QFileInfo(file).fileName()});
    return AddEntries(AArchive, entries, AError);
}

bool ZipWriteEntries(const QString& AArchive, const QList<std::pair<QString, QByteArray>>& AEntries, QString* AError)
{
    // ZIP_TRUNCATE ignores what an existing archive holds, so the result has just the given
    // entries, unlike AddEntries, which adds to it.
    Archive archive(AArchive, ZIP_CREATE | ZIP_TRUNCATE, AError);
    if (!archive.get())
        return false;
    // The sources read the entries' bytes when the archive is closed, while
    // AEntries still holds them.
    for (const auto& [name, bytes] : AEntries)
        if (!AddSource(archive, name,
                       archive.api().SourceBuffer(archive.get(), bytes.constData(), zip_uint64_t(bytes.size()), 0),
                       name, AError))
            return false;
    return archive.close(AError);
}

QStringList ZipEntryNames(const QString& AArchive, QString* AError)
{
    Archive archive(AArchive, ZIP_RDONLY, AError);
    // An empty list can also mean an archive without entries; AError is set only when the opening
    // failed.
    if (!archive.get())
        return {};
    QStringList names;
    for (zip_int64_t i = 0, count = archive.entryCount(); i < count; ++i)
        names << archive.entryName(i);
    return names;
}

bool Unzip(const QString& AArchive, const QString& ATargetFolder, QStringList* AExtracted, QString* AError,
           const UnzipLimits& ALimits)
{
    Archive archive(AArchive, ZIP_RDONLY, AError);
    if (!archive.get())
        return false;
    // Made absolute once, so that the link checks and the planned paths start from the same
    // folder.
    const QString target = QDir(ATargetFolder).absolutePath();
    const std::optional<std::vector<PlannedEntry>> planned = PlanUnzip(archive, AArchive, target, ALimits, AError);
    if (!planned)
        return false;
    if (!QDir().mkpath(target))
        return Fail(AError, QStringLiteral("Cannot create %1").arg(ATargetFolder));
    MadeFiles made;
    QStringList written;
    // Summed over all entries from the bytes really read, since a declared size may be absent or
    // wrong.
    qint64 unpacked = 0;
    for (const PlannedEntry& entry : *planned) {
        if (entry.Folder) {
            QDir().mkpath(entry.Path);
            continue;
        }
        // An archive need not have entries for its folders, so the parents of each file are made
        // here.
        QDir().mkpath(QFileInfo(entry.Path).absolutePath());
        zip_file_t* file = archive.api().OpenEntry(archive.get(), entry.Index, 0);
        if (!file)
            return Fail(AError, QStringLiteral("Cannot read %1: %2").arg(entry.Name, archive.errorText()));
        // Asked before the commit below, which puts a file at this path and would make the answer
        // true each time.
        const bool existed = QFileInfo::exists(entry.Path);
        // QSaveFile writes to a temporary file and takes the final name on commit; leaving before
        // that keeps an earlier file at the path as it was.
        QSaveFile out(entry.Path);
        bool ok = out.open(QIODevice::WriteOnly);
        char buffer[65536];
        zip_int64_t read = 0;
        while (ok && (read = archive.api().ReadEntry(file, buffer, sizeof buffer)) > 0) {
            unpacked += read;
            // Tested before the write, so the block that passes the limit never reaches the
            // output.
            if (unpacked > ALimits.MaxBytes)
                break;
            ok = out.write(buffer, read) == read;
        }
        // Closed ahead of the checks, so that both failing returns below have released the entry.
        archive.api().CloseEntry(file);
        if (unpacked > ALimits.MaxBytes)
            return Fail(AError, TooLargeText(AArchive, ALimits.MaxBytes));
        // The loop leaves read at 0 only at the end of the entry; a negative value is a read
        // error, and commit is not reached then.
        if (!ok || read != 0 || !out.commit())
            return Fail(AError, QStringLiteral("Cannot extract %1").arg(entry.Name));
        // A file that was there before is not listed, or a later failure would delete it. When an
        // archive holds a name twice, the first pass has already listed the file.
        if (!existed)
            made.add(entry.Path);
        written << entry.Path;
    }
    // Reached only after the last entry; from here on the destructor of made leaves the files.
    // AExtracted is likewise appended to only on success, with files but no folders.
    made.keep();
    if (AExtracted)
        *AExtracted << written;
    return true;
}

}  // namespace qov
