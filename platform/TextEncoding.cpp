#include "platform/TextEncoding.h"

#include "platform/TextPoints.h"

#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <utility>

namespace qov {

namespace {

const char* IconvName(TextEncoding AEncoding)
{
    return AEncoding == TextEncoding::Iso8859_15 ? "ISO-8859-15" : "WINDOWS-1252";
}

// One iconv conversion, closed on every path.
class Converter {
public:
    Converter(const char* ATo, const char* AFrom)
        : FHandle(iconv_open(ATo, AFrom))
    {
    }
    ~Converter()
    {
        if (valid())
            iconv_close(FHandle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return FHandle != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; stops at a sequence it cannot convert (the
    // return value is then false and AIn points at it).
    bool convert(char*& AIn, size_t& AInLeft, QByteArray& AOut)
    {
        char buffer[4096];
        while (AInLeft > 0) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(FHandle, &AIn, &AInLeft, &out, &outLeft);
            AOut.append(buffer, static_cast<qsizetype>(out - buffer));
            if (result == static_cast<size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t FHandle;
};

// Length of the UTF-8 sequence that starts with ALead.
size_t Utf8Length(unsigned char ALead)
{
    if (ALead >= 0xF0)
        return 4;
    if (ALead >= 0xE0)
        return 3;
    if (ALead >= 0xC0)
        return 2;
    return 1;
}

// The stand-in of a byte that is no part of a text: the lone surrogate
// U+DC00 plus the byte, which no text holds (NotTextFault finds it).
QChar NoTextByte(char AByte)
{
    return QChar(char16_t(0xDC00 + static_cast<unsigned char>(AByte)));
}

// The text of UTF-8 bytes, each byte that starts or continues no valid
// sequence kept as NoTextByte, so that two files of other bytes never read
// as one text.
QString MarkedUtf8Text(QByteArrayView ABytes)
{
    const std::string_view bytes(ABytes.data(), std::size_t(ABytes.size()));
    if (IsUtf8(bytes))
        return QString::fromUtf8(ABytes);
    QString text;
    std::size_t run = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = lead < 0x80                    ? 1
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        if (length > 0 && at + length <= bytes.size() && IsUtf8(bytes.substr(at, length))) {
            at += length;
            continue;
        }
        text += QString::fromUtf8(ABytes.sliced(qsizetype(run), qsizetype(at - run)));
        text += NoTextByte(bytes[at]);
        run = ++at;
    }
    return text + QString::fromUtf8(ABytes.sliced(qsizetype(run)));
}

// The text of UTF-16 bytes as they stand, a lone surrogate kept; an odd
// byte at the end is kept as NoTextByte.
QString MarkedUtf16Text(QByteArrayView ABytes, bool ABigEndian)
{
    QString text;
    text.reserve(ABytes.size() / 2 + 1);
    qsizetype at = 0;
    for (; at + 1 < ABytes.size(); at += 2) {
        const auto first = static_cast<unsigned char>(ABytes[at]);
        const auto second = static_cast<unsigned char>(ABytes[at + 1]);
        text += QChar(char16_t(ABigEndian ? first << 8 | second : second << 8 | first));
    }
    if (at < ABytes.size())
        text += NoTextByte(ABytes[at]);
    return text;
}

}  // namespace

QByteArray FromUnicode(const QString& AText, TextEncoding AEncoding)
{
    // Both code pages hold ASCII as it is.
    if (std::all_of(AText.begin(), AText.end(), [](QChar AChar) { return AChar.unicode() < 0x80; }))
        return AText.toLatin1();
    QByteArray utf8 = AText.toUtf8();
    Converter converter(IconvName(AEncoding), "UTF-8");
    if (!converter.valid())
        return AText.toLatin1();
    QByteArray out;
    char* in = utf8.data();
    size_t left = static_cast<size_t>(utf8.size());
    while (!converter.convert(in, left, out)) {
        out.append('?');
        const size_t skip = std::min(Utf8Length(static_cast<unsigned char>(*in)), left);
        in += skip;
        left -= skip;
    }
    return out;
}

QString ToUnicode(const QByteArray& ABytes, TextEncoding AEncoding)
{
    if (AEncoding == TextEncoding::Iso8859_15) {
        // Latin-1 but for eight letters and signs; every byte is defined.
        QString text = QString::fromLatin1(ABytes);
        static constexpr std::pair<char16_t, char16_t> kLatin9[] = {{0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161},
                                                                    {0xB4, 0x017D}, {0xB8, 0x017E}, {0xBC, 0x0152},
                                                                    {0xBD, 0x0153}, {0xBE, 0x0178}};
        for (QChar& character : text) {
            if (character.unicode() < 0xA4 || character.unicode() > 0xBE)
                continue;
            for (const auto& [latin1, latin9] : kLatin9) {
                if (character.unicode() == latin1)
                    character = QChar(latin9);
            }
        }
        return text;
    }
    QByteArray bytes = ABytes;
    Converter converter("UTF-8", IconvName(AEncoding));
    if (!converter.valid())
        return QString::fromLatin1(ABytes);
    QByteArray utf8;
    char* in = bytes.data();
    size_t left = static_cast<size_t>(bytes.size());
    while (!converter.convert(in, left, utf8)) {
        // An undefined byte stands for the control character of its number.
        utf8 += QString(QChar(static_cast<char16_t>(static_cast<unsigned char>(*in)))).toUtf8();
        ++in;
        --left;
    }
    return QString::fromUtf8(utf8);
}

QString EncodingName(TextEncoding AEncoding)
{
    return AEncoding == TextEncoding::Iso8859_15 ? QStringLiteral("ISO-8859-15") : QStringLiteral("windows-1252");
}

std::optional<TextEncoding> EncodingFromName(const QString& AName)
{
    QString name = AName.trimmed().toLower();
    name.remove(QLatin1Char('-'));
    name.remove(QLatin1Char('_'));
    if (name == QLatin1String("iso885915") || name == QLatin1String("latin9"))
        return TextEncoding::Iso8859_15;
    if (name == QLatin1String("windows1252") || name == QLatin1String("cp1252"))
        return TextEncoding::Windows1252;
    return std::nullopt;
}

QString DecodeText(const QByteArray& ABytes, TextEncoding AEncoding)
{
    std::optional<QStringConverter::Encoding> marked;
    if (ABytes.startsWith("\xEF\xBB\xBF"))
        marked = QStringConverter::Utf8;
    else if (ABytes.startsWith("\xFF\xFE"))
        marked = QStringConverter::Utf16LE;
    else if (ABytes.startsWith("\xFE\xFF"))
        marked = QStringConverter::Utf16BE;
    if (!marked) {
        // Files saved by today's editors are UTF-8 without a mark. Text in
        // the code page with letters outside ASCII is almost never valid
        // UTF-8, so valid UTF-8 is read as such and anything else in the code
        // page.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8.decode(ABytes);
        return utf8.hasError() ? ToUnicode(ABytes, AEncoding) : text;
    }
    const QByteArrayView body = QByteArrayView(ABytes).sliced(*marked == QStringConverter::Utf8 ? 3 : 2);
    return *marked == QStringConverter::Utf8 ? MarkedUtf8Text(body)
                                             : MarkedUtf16Text(body, *marked == QStringConverter::Utf16BE);
}

}  // namespace qov
