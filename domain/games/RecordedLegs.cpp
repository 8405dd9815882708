/*
 * Turns recorded legs into the bytes of the recorded-legs file and back. Writing builds all the
 * bytes in memory before the file is opened; reading loads the whole file and parses it with a
 * cursor that refuses to run past the end. The writer cuts and clamps what the format cannot hold,
 * so that the parser accepts its output. The parser gives all the legs or none.
 */
#include "domain/games/RecordedLegs.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

constexpr char NameMarker = char(0xFF);
// The length byte counts bytes, not characters: 127 units take 254, the largest even number that
// fits.
constexpr qsizetype MaxNameChars = 127;
// The file stores the count less one, so 256 visits become 255 and still fit one byte.
constexpr qsizetype MaxVisits = 256;
constexpr int MaxVisitScore = 180;

// The name as it is written: at most 127 UTF-16 units, never half a pair.
QString WrittenName(const QString& AName)
{
    if (AName.size() <= MaxNameChars)
        return AName;
    qsizetype size = MaxNameChars;
    // The last unit kept would be the first half of a pair whose second half is cut off, so it
    // goes too and 126 units remain.
    if (AName.at(size - 1).isHighSurrogate())
        --size;
    return AName.left(size);
}

// Reads the bytes of a file in order; every read checks that the bytes are
// there.
class ByteReader {
public:
    explicit ByteReader(const QByteArray& ABytes) : FBytes(ABytes) {}

    bool Byte(quint8& AValue)
    {
        if (FAt >= FBytes.size())
            return false;
        AValue = quint8(FBytes.at(FAt++));
        return true;
    }
    bool Int32(qint32& AValue)
    {
        if (FBytes.size() - FAt < 4)
            return false;
        AValue = qFromLittleEndian<qint32>(FBytes.constData() + FAt);
        FAt += 4;
        return true;
    }
    bool Bytes(qsizetype ACount, QByteArrayView& AValue)
    {
        if (FBytes.size() - FAt < ACount)
            return false;
        AValue = QByteArrayView(FBytes).sliced(FAt, ACount);
        FAt += ACount;
        return true;
    }

private:
    // Only a reference is kept, and Bytes hands out views into the same buffer, so the array must
    // outlive the reader and its views.
    const QByteArray& FBytes;
    qsizetype FAt = 0;
};

bool ReadLeg(ByteReader& AReader, TThelegs& ALeg)
{
    quint8 marker = 0;
    if (!AReader.Byte(marker))
        return false;
    // The first byte is used up whether or not it is the marker; without a marker the next byte is
    // already the index of the last visit.
    if (marker == quint8(NameMarker)) {
        quint8 length = 0;
        QByteArrayView name;
        if (!AReader.Byte(length) || length % 2 != 0 || !AReader.Bytes(length, name))
            return false;
        ALeg.Who = QString(length / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < length / 2; ++i)
            ALeg.Who[i] = QChar(qFromLittleEndian<quint16>(name.data() + 2 * i));
    }
    quint8 last = 0;
    QByteArrayView visits;
    // A stored index of 2 means three visits, so a leg read here has at least one.
    if (!AReader.Byte(last) || !AReader.Bytes(qsizetype(last) + 1, visits))
        return false;
    ALeg.Scores.reserve(visits.size());
    for (const char visit : visits) {
        // The cast matters where char is signed: a visit of 180 would otherwise compare as -76.
        if (quint8(visit) > MaxVisitScore)
            return false;
        ALeg.Scores.append(quint8(visit));
    }
    return true;
}

}  // namespace

QByteArray RecordedLegsBytes(const QVector<TThelegs>& ALegs)
{
    QByteArray bytes;
    qint32 count = 0;
    // Room for the leg count, which is known only after the loop has passed over the legs without
    // visits; it is filled in at the end.
    bytes.append(4, '\0');
    for (const TThelegs& leg : ALegs) {
        if (leg.Scores.isEmpty())
            continue;
        ++count;
        const QString name = WrittenName(leg.Who);
        bytes.append(NameMarker);
        bytes.append(char(2 * name.size()));
        for (const QChar letter : name) {
            bytes.append(char(letter.unicode() & 0xFF));
            bytes.append(char(letter.unicode() >> 8));
        }
        const qsizetype visits = std::min(leg.Scores.size(), MaxVisits);
        bytes.append(char(visits - 1));
        for (qsizetype i = 0; i < visits; ++i)
            bytes.append(char(std::clamp(leg.Scores.at(i), 0, MaxVisitScore)));
    }
    qToLittleEndian(count, bytes.data());
    return bytes;
}

Result<void> WriteRecordedLegs(const QString& AFilename, const QVector<TThelegs>& ALegs)
{
    const QByteArray bytes = RecordedLegsBytes(ALegs);
    QSaveFile file(AFilename);
    // QSaveFile replaces the target only on commit, so a failed open or write leaves an existing
    // file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Failure{u"Cannot write \"%1\": %2"_s.arg(AFilename, file.errorString())};
    return {};
}

std::optional<QVector<TThelegs>> ParseRecordedLegs(const QByteArray& ABytes)
{
    ByteReader reader(ABytes);
    qint32 count = 0;
    if (!reader.Int32(count))
        return std::nullopt;
    QVector<TThelegs> legs;
    // The count is not trusted for reserving memory: a count larger than the data ends at the
    // first leg that cannot be read. Bytes after the last leg are ignored.
    for (qint32 i = 0; i < count; ++i) {
        TThelegs leg;
        if (!ReadLeg(reader, leg))
            return std::nullopt;
        legs.append(std::move(leg));
    }
    return legs;
}

Result<QVector<TThelegs>> ReadRecordedLegs(const QString& AFilename)
{
    QFile file(AFilename);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{u"Cannot read \"%1\": %2"_s.arg(AFilename, file.errorString())};
    std::optional<QVector<TThelegs>> legs = ParseRecordedLegs(file.readAll());
    if (!legs)
        return Failure{u"\"%1\" is no autoplay match data file or it is damaged."_s.arg(AFilename)};
    return std::move(*legs);
}

}  // namespace qov
