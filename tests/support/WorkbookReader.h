/*
 * Unpacks a workbook into a folder and gathers its XML parts into one ReadBook for tests to
 * compare. The shared strings, sheet names and styles are read before the sheets, because cells
 * refer to texts by number and the number of names decides how many sheet parts are opened. The
 * per-sheet vectors share the index of the sheet in Sheets, from 0. The fields kept by style index
 * are looked up with the number that Styles gives for a cell.
 */
#pragma once

#include "platform/Zip.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace qov::test {

// What a workbook file holds, read back from its parts: the sheet names and,
// per sheet, every cell by its name ("B3") with its value (shared strings
// resolved) and whether it is stored as text, its style (bold, font size and
// colour, number format, edges with a line), the column widths and the row
// heights.
struct ReadBook {
    QStringList Sheets;
    std::vector<std::map<QString, QString>> Cells;
    std::vector<std::map<QString, bool>> IsText;
    std::vector<std::map<QString, int>> Styles;
    // One entry per col element, not per column: an element with min 2 and max 4 adds one width
    // here but three entries to ColumnWidths.
    std::vector<std::vector<double>> Widths;
    // Column from 1 to its width, for the columns given one.
    std::vector<std::map<int, double>> ColumnWidths;
    // Row from 1 to its height, for the rows given one.
    std::vector<std::map<int, double>> RowHeights;
    QStringList NumberFormats;      // by style index
    std::vector<bool> Bold;         // by style index
    std::vector<double> FontSizes;  // by style index
    QStringList FontColors;         // by style index: "FFFF0000", empty for automatic
    QStringList Edges;              // by style index: the edges with a line, of "LTRB"
};

// Gives empty bytes when the part cannot be opened. The XML loops then end at their first read, so
// a missing part shows as empty results, not as a failure of its own.
inline QByteArray WorkbookPart(const QString& AFolder, const QString& AName)
{
    QFile file(QDir(AFolder).filePath(AName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline ReadBook ReadWorkbook(const QString& AFile, const QString& AFolder)
{
    using namespace Qt::StringLiterals;
    ReadBook book;
    QString error;
    // An expectation, not an assertion: the function returns a value, so after a failed unpacking
    // it goes on with whatever parts the folder holds.
    EXPECT_TRUE(Unzip(AFile, AFolder, nullptr, &error)) << error.toStdString();
    QStringList shared;
    for (QXmlStreamReader xml(WorkbookPart(AFolder, u"xl/sharedStrings.xml"_s)); !xml.atEnd();)
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"t")
            shared << xml.readElementText();
    for (QXmlStreamReader xml(WorkbookPart(AFolder, u"xl/workbook.xml"_s)); !xml.atEnd();)
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet")
            book.Sheets << xml.attributes().value(u"name"_s).toString();
    // These number formats are built into the file format and have no numFmt element, so they are
    // filled in beforehand. An id found neither here nor in the file gives an empty format.
    std::map<int, QString> formats{{0, QString()}, {1, u"0"_s}, {2, u"0.00"_s}, {14, u"m/d/yyyy"_s}};
    std::vector<bool> fontsBold;
    std::vector<double> fontsSize;
    QStringList fontsColor;
    QStringList bordersEdges;
    bool inCellXfs = false;
    bool inFont = false;
    bool inBorder = false;
    for (QXmlStreamReader xml(WorkbookPart(AFolder, u"xl/styles.xml"_s)); !xml.atEnd();) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
            inCellXfs = false;
        if (token == QXmlStreamReader::EndElement && xml.name() == u"font")
            inFont = false;
        if (token == QXmlStreamReader::EndElement && xml.name() == u"border")
            inBorder = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"numFmt")
            formats[xml.attributes().value(u"numFmtId"_s).toInt()] = xml.attributes().value(u"formatCode"_s).toString();
        if (xml.name() == u"font") {
            inFont = true;
            // The defaults are added when the font starts, so that its child elements can change
            // the last entry and a font without them still keeps its place in the numbering.
            fontsBold.push_back(false);
            fontsSize.push_back(0);
            fontsColor << QString();
        }
        if (inFont && xml.name() == u"b")
            fontsBold.back() = true;
        if (inFont && xml.name() == u"sz")
            fontsSize.back() = xml.attributes().value(u"val"_s).toDouble();
        if (inFont && xml.name() == u"color")
            fontsColor.back() = xml.attributes().value(u"rgb"_s).toString();
        if (!inCellXfs && xml.name() == u"border") {
            inBorder = true;
            bordersEdges << QString();
        }
        // Letters are added in the order the edge elements have in the file, not in the order of
        // this list: left, right, top, bottom gives "LRTB". An edge without a style attribute has
        // no line and is left out.
        for (const auto& [edge, letter] :
             {std::pair{u"left", u'L'}, {u"top", u'T'}, {u"right", u'R'}, {u"bottom", u'B'}})
            if (inBorder && xml.name() == QStringView(edge) && !xml.attributes().value(u"style"_s).isEmpty())
                bordersEdges.back() += QChar(letter);
        if (xml.name() == u"cellXfs")
            inCellXfs = true;
        // The xf elements outside cellXfs are skipped, because a cell's s attribute counts those
        // inside it alone. The formats, fonts and borders must come earlier in the part, as this
        // is a single pass.
        if (inCellXfs && xml.name() == u"xf") {
            book.NumberFormats << formats[xml.attributes().value(u"numFmtId"_s).toInt()];
            const int font = xml.attributes().value(u"fontId"_s).toInt();
            book.Bold.push_back(font < int(fontsBold.size()) && fontsBold[std::size_t(font)]);
            book.FontSizes.push_back(font < int(fontsSize.size()) ? fontsSize[std::size_t(font)] : 0);
            book.FontColors << fontsColor.value(font);
            book.Edges << bordersEdges.value(xml.attributes().value(u"borderId"_s).toInt());
        }
    }
    // Sheet n in the order of the names is read from sheetn.xml, counting from 1.
    for (int sheet = 1; sheet <= book.Sheets.size(); ++sheet) {
        auto& cells = book.Cells.emplace_back();
        auto& styles = book.Styles.emplace_back();
        auto& widths = book.Widths.emplace_back();
        auto& isText = book.IsText.emplace_back();
        auto& columnWidths = book.ColumnWidths.emplace_back();
        auto& rowHeights = book.RowHeights.emplace_back();
        QXmlStreamReader xml(WorkbookPart(AFolder, u"xl/worksheets/sheet%1.xml"_s.arg(sheet)));
        QString cell;
        QString type;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"col") {
                widths.push_back(xml.attributes().value(u"width"_s).toDouble());
                for (int col = xml.attributes().value(u"min"_s).toInt();
                     col <= xml.attributes().value(u"max"_s).toInt(); ++col)
                    columnWidths[col] = widths.back();
            }
            if (xml.name() == u"row" && !xml.attributes().value(u"ht"_s).isEmpty())
                rowHeights[xml.attributes().value(u"r"_s).toInt()] = xml.attributes().value(u"ht"_s).toDouble();
            if (xml.name() == u"c") {
                cell = xml.attributes().value(u"r"_s).toString();
                type = xml.attributes().value(u"t"_s).toString();
                styles[cell] = xml.attributes().value(u"s"_s).toInt();
                // Entered before a value is seen, so a cell that has a style but no value is still
                // found, with an empty text.
                cells[cell] = QString();
                isText[cell] = type == u"s" || type == u"str" || type == u"inlineStr";
            }
            if (xml.name() == u"v") {
                const QString value = xml.readElementText();
                // For type "s" the value is a position: "3" stands for the fourth shared string. A
                // position past the end gives an empty text.
                cells[cell] = type == u"s" ? shared.value(value.toInt()) : value;
            }
        }
    }
    return book;
}

}  // namespace qov::test
