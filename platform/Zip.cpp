#include "platform/Zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

namespace qov {

namespace {

bool Fail(QString* AError, const QString& AText)
{
    if (AError)
        *AError = AText;
    return false;
}

QString ArchiveErrorText(zip_error_t* AError)
{
    return QString::fromLocal8Bit(zip_error_strerror(AError));
}

// An open archive that is discarded unless it was closed (written).
class Archive {
public:
    Archive(const QString& AFile, int AFlags, QString* AError)
    {
        int code = 0;
        FZip = zip_open(QFile::encodeName(AFile).constData(), AFlags, &code);
        if (!FZip) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            Fail(AError, QStringLiteral("Cannot open archive %1: %2").arg(AFile, ArchiveErrorText(&error)));
            zip_error_fini(&error);
        }
    }
    ~Archive()
    {
        if (FZip)
            zip_discard(FZip);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    zip_t* get() const { return FZip; }
    QString errorText() const { return ArchiveErrorText(zip_get_error(FZip)); }
    zip_int64_t entryCount() const { return zip_get_num_entries(FZip, 0); }
    QString entryName(zip_int64_t AIndex) const
    {
        return QString::fromUtf8(zip_get_name(FZip, static_cast<zip_uint64_t>(AIndex), ZIP_FL_ENC_GUESS));
    }

    bool close(QString* AError)
    {
        if (zip_close(FZip) != 0)
            return Fail(AError, QStringLiteral("Cannot write archive: %1").arg(errorText()));
        FZip = nullptr;
        return true;
    }

private:
    zip_t* FZip = nullptr;
};

bool AddEntries(const QString& AArchive, const QList<std::pair<QString, QString>>& AEntries, QString* AError)
{
    for (const auto& entry : AEntries)
        if (!QFileInfo(entry.first).isFile())
            return Fail(AError, QStringLiteral("File not found: %1").arg(entry.first));
    Archive archive(AArchive, ZIP_CREATE, AError);
    if (!archive.get())
        return false;
    for (const auto& [file, name] : AEntries) {
        zip_source_t* source = zip_source_file(archive.get(), QFile::encodeName(file).constData(), 0, -1);
        if (!source)
            return Fail(AError, QStringLiteral("Cannot read %1: %2").arg(file, archive.errorText()));
        if (zip_file_add(archive.get(), name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            return Fail(AError, QStringLiteral("Cannot add %1: %2").arg(file, archive.errorText()));
        }
    }
    return archive.close(AError);
}

// The entry's place below ATarget, or an empty text when it would leave it.
QString SafeTarget(const QDir& ATarget, const QString& AEntry)
{
    if (AEntry.isEmpty() || AEntry.startsWith(QLatin1Char('/')) || AEntry.startsWith(QLatin1Char('\\'))
        || AEntry.contains(QLatin1Char(':')))
        return {};
    const QStringList parts = QString(AEntry).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part == QLatin1String(".."))
            return {};
    return QDir::cleanPath(ATarget.absoluteFilePath(parts.join(QLatin1Char('/'))));
}

}  // namespace

bool ZipAddFile(const QString& AArchive, const QString& AFile, const QString& AEntryName, QString* AError)
{
    return AddEntries(AArchive, {{AFile, AEntryName}}, AError);
}

bool ZipFiles(const QString& AArchive, const QStringList& AFiles, QString* AError)
{
    QList<std::pair<QString, QString>> entries;
    for (const QString& file : AFiles)
        entries.append({file, QFileInfo(file).fileName()});
    return AddEntries(AArchive, entries, AError);
}

QStringList ZipEntryNames(const QString& AArchive, QString* AError)
{
    Archive archive(AArchive, ZIP_RDONLY, AError);
    if (!archive.get())
        return {};
    QStringList names;
    for (zip_int64_t i = 0, count = archive.entryCount(); i < count; ++i)
        names << archive.entryName(i);
    return names;
}

bool Unzip(const QString& AArchive, const QString& ATargetFolder, QStringList* AExtracted, QString* AError)
{
    Archive archive(AArchive, ZIP_RDONLY, AError);
    if (!archive.get())
        return false;
    const QDir target(ATargetFolder);
    if (!QDir().mkpath(target.absolutePath()))
        return Fail(AError, QStringLiteral("Cannot create %1").arg(ATargetFolder));
    for (zip_int64_t i = 0, count = archive.entryCount(); i < count; ++i) {
        const QString name = archive.entryName(i);
        const QString path = SafeTarget(target, name);
        if (path.isEmpty())
            return Fail(AError, QStringLiteral("Unsafe entry name in archive: %1").arg(name));
        if (name.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(path);
            continue;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        zip_file_t* entry = zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (!entry)
            return Fail(AError, QStringLiteral("Cannot read %1: %2").arg(name, archive.errorText()));
        QSaveFile out(path);
        bool ok = out.open(QIODevice::WriteOnly);
        char buffer[65536];
        zip_int64_t read = 0;
        while (ok && (read = zip_fread(entry, buffer, sizeof buffer)) > 0)
            ok = out.write(buffer, read) == read;
        ok = ok && read == 0;
        zip_fclose(entry);
        if (!ok || !out.commit())
            return Fail(AError, QStringLiteral("Cannot extract %1").arg(name));
        if (AExtracted)
            *AExtracted << path;
    }
    return true;
}

}  // namespace qov
