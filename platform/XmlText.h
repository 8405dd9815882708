#pragma once

#include "platform/TextEncoding.h"

#include <QByteArray>
#include <QString>

class QXmlStreamReader;

namespace qov {

// The text of XML files that the program writes in an 8-bit code page and
// reads back in whatever encoding they declare.

// The declaration line "<?xml version="1.0" encoding="..."?>" of the code page.
QString XmlDeclaration(TextEncoding AEncoding);

// The text escaped for an element's text or an attribute value in a file of
// the code page: the markup characters and both quotation marks as entities,
// tab, CR and LF and every character the code page lacks as numeric
// character references, so that nothing of a name is lost, changed or read
// as markup. What XML 1.0 cannot hold at all is left out: the other control
// characters, U+FFFE and U+FFFF.
QString XmlEscaped(const QString& AText, TextEncoding AEncoding);

// Hands a file's bytes to the reader: a byte-order mark or the declared
// encoding decides (ISO-8859-15 and Windows-1252 are decoded here, since the
// reader of Qt lacks them). The reason when the encoding is not one the
// program reads; empty when the reader has the text.
QString FeedXmlReader(QXmlStreamReader& AReader, const QByteArray& ABytes);

}  // namespace qov
