#include "domain/util/XmlDocument.h"

#include "platform/TextEncoding.h"

#include <QSaveFile>

namespace qov {

namespace {

constexpr int kXMLIndent = 2;

// The text in ISO-8859-15, each character the code page lacks written as a
// character reference.
QByteArray Iso8859_15WithReferences(const QString& AText)
{
    QByteArray bytes;
    bytes.reserve(AText.size());
    for (const char32_t code : AText.toUcs4()) {
        if (code < 0x80) {
            bytes += static_cast<char>(code);
            continue;
        }
        const QByteArray encoded = FromUnicode(QString::fromUcs4(&code, 1), TextEncoding::Iso8859_15);
        if (encoded == "?")
            bytes += "&#" + QByteArray::number(static_cast<uint>(code)) + ';';
        else
            bytes += encoded;
    }
    return bytes;
}

}  // namespace

QString TQovXMLDocument::XML() const
{
    // The declaration is written here rather than kept as a node: Qt's own
    // writer knows no ISO-8859-15 and would complain about it.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n") + FDocument.toString(kXMLIndent);
}

bool TQovXMLDocument::SaveToFile(const QString& AFilename) const
{
    QSaveFile file(AFilename);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(Iso8859_15WithReferences(XML()));
    return file.commit();
}

std::unique_ptr<TQovXMLDocument> NewXMLDocument()
{
    return std::make_unique<TQovXMLDocument>();
}

}  // namespace qov
