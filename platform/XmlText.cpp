#include "platform/XmlText.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <unordered_map>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The encoding named in the XML declaration at the start of the bytes; empty
// without a declaration or a name.
QString DeclaredXmlEncoding(const QByteArray& ABytes)
{
    static const QRegularExpression declaration(
        u"^\\s*<\\?xml[^>]*?\\bencoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"_s);
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(ABytes.left(256)));
    return match.hasMatch() ? match.captured(1) : QString();
}

bool StartsWithByteOrderMark(const QByteArray& ABytes)
{
    return ABytes.startsWith("\xEF\xBB\xBF") || ABytes.startsWith("\xFE\xFF") || ABytes.startsWith("\xFF\xFE");
}

// An encoding that the XML reader of Qt decodes itself.
bool QtDecodesXmlEncoding(const QString& AName)
{
    static const QRegularExpression names(u"^(UTF-?8|UTF-?16(LE|BE)?|ISO[-_]?8859-1|LATIN-?1|US-ASCII)$"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    return names.match(AName).hasMatch();
}

// Whether the code page holds the character, found out once per character
// and code page (each finding converts it there and back).
bool CodePageHolds(char32_t ACode, TextEncoding AEncoding)
{
    thread_local std::unordered_map<char32_t, bool> known[2];
    std::unordered_map<char32_t, bool>& ofPage = known[AEncoding == TextEncoding::Iso8859_15 ? 1 : 0];
    if (const auto found = ofPage.find(ACode); found != ofPage.end())
        return found->second;
    const QString text = QString::fromUcs4(&ACode, 1);
    return ofPage[ACode] = ToUnicode(FromUnicode(text, AEncoding), AEncoding) == text;
}

}  // namespace

QString XmlDeclaration(TextEncoding AEncoding)
{
    return u"<?xml version=\"1.0\" encoding=\""_s + EncodingName(AEncoding) + u"\"?>"_s;
}

QString XmlEscaped(const QString& AText, TextEncoding AEncoding)
{
    // Most texts are plain ASCII without markup: they are given back as they
    // are, and a text is escaped from its first character that needs it on.
    const auto plain = [](QChar AChar) {
        const char16_t unit = AChar.unicode();
        return unit >= 0x20 && unit < 0x7F && unit != u'&' && unit != u'<' && unit != u'>' && unit != u'"'
               && unit != u'\'';
    };
    const QStringView text(AText);
    const auto first = std::find_if_not(text.begin(), text.end(), plain);
    if (first == text.end())
        return AText;
    QString escaped;
    escaped.reserve(AText.size() + 16);
    escaped += text.first(first - text.begin());
    for (const char32_t code : text.sliced(first - text.begin()).toUcs4()) {
        switch (code) {
        case U'&': escaped += u"&amp;"_s; continue;
        case U'<': escaped += u"&lt;"_s; continue;
        case U'>': escaped += u"&gt;"_s; continue;
        case U'"': escaped += u"&quot;"_s; continue;
        case U'\'': escaped += u"&apos;"_s; continue;
        // A reader turns a tab or a line end of an attribute into a blank,
        // and a CR anywhere into a LF: as references they read back as
        // they were written.
        case U'\t': escaped += u"&#9;"_s; continue;
        case U'\n': escaped += u"&#10;"_s; continue;
        case U'\r': escaped += u"&#13;"_s; continue;
        default: break;
        }
        const bool control = code < 0x20;
        const bool noCharacter = code == 0xFFFE || code == 0xFFFF;
        if (control || noCharacter) {
            // XML 1.0 has no place for these, not even as a reference: they
            // are left out.
            continue;
        }
        if (code < 0x80)
            escaped += QChar(char16_t(code));
        else if (code != 0xFFFD && CodePageHolds(code, AEncoding))
            escaped += QString::fromUcs4(&code, 1);
        else
            escaped += u"&#%1;"_s.arg(static_cast<uint>(code));
    }
    return escaped;
}

QString FeedXmlReader(QXmlStreamReader& AReader, const QByteArray& ABytes)
{
    const QString declared = DeclaredXmlEncoding(ABytes);
    if (StartsWithByteOrderMark(ABytes) || declared.isEmpty() || QtDecodesXmlEncoding(declared)) {
        AReader.addData(ABytes);
        return {};
    }
    if (const std::optional<TextEncoding> encoding = EncodingFromName(declared)) {
        // The text is decoded here; the reader then keeps to it whatever the
        // declaration says.
        AReader.addData(ToUnicode(ABytes, *encoding));
        return {};
    }
    return u"its encoding %1 is not one the program reads"_s.arg(declared);
}

}  // namespace qov
