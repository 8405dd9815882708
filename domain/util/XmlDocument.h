#pragma once

#include <QDomDocument>
#include <QString>

#include <memory>

// Qt XML serves only this file: it stands in an object file of its own, so
// that a program that makes no XML document does not load Qt XML.

namespace qov {

// An XML document as the program writes it: its text opens with the
// declaration of version "1.0" and encoding "ISO-8859-15" and has every node
// indented by two blanks a level.
class TQovXMLDocument {
public:
    // The nodes of the document; the declaration is no node of it.
    QDomDocument& Document() { return FDocument; }
    const QDomDocument& Document() const { return FDocument; }

    // The declaration and the indented nodes.
    QString XML() const;
    // Writes the text in ISO-8859-15; a character that code page lacks
    // becomes a character reference ("&#322;"). False when the file cannot
    // be written.
    bool SaveToFile(const QString& AFilename) const;

private:
    QDomDocument FDocument;
};

// A new, empty XML document of the program.
std::unique_ptr<TQovXMLDocument> NewXMLDocument();

}  // namespace qov
