/*
 * Turns Qt values into readable text on a stream for GoogleTest's failure messages; the list
 * printer passes its elements to the text printer, so texts look the same alone and in a list.
 */
#include "tests/support/TestPrinters.h"

void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

void PrintTo(const QStringList& AList, std::ostream* AOut)
{
    *AOut << '{';
    for (qsizetype i = 0; i < AList.size(); ++i) {
        if (i > 0)
            *AOut << ", ";
        PrintTo(AList[i], AOut);
    }
    *AOut << '}';
}

// The size is that of the whole array, while the hex shows at most its first 64 bytes, so a large
// file's content keeps the message short.
void PrintTo(const QByteArray& ABytes, std::ostream* AOut)
{
    *AOut << "bytes(" << ABytes.size() << ") " << ABytes.left(64).toHex(' ').toStdString();
}

void PrintTo(const QVariant& AValue, std::ostream* AOut)
{
    // Tested first because toString() of a null variant is an empty text, which would look like a
    // stored empty string.
    if (AValue.isNull()) {
        *AOut << "NULL";
        return;
    }
    *AOut << AValue.typeName() << '(' << AValue.toString().toStdString() << ')';
}

void PrintTo(const QDate& ADate, std::ostream* AOut)
{
    *AOut << (ADate.isValid() ? ADate.toString(Qt::ISODate).toStdString() : std::string("invalid date"));
}

void PrintTo(const QDateTime& ADateTime, std::ostream* AOut)
{
    *AOut << (ADateTime.isValid() ? ADateTime.toString(Qt::ISODate).toStdString()
                                  : std::string("invalid date-time"));
}

void PrintTo(const QRect& ARect, std::ostream* AOut)
{
    *AOut << "(" << ARect.left() << "," << ARect.top() << " " << ARect.width() << "x" << ARect.height() << ")";
}

void PrintTo(const QSize& ASize, std::ostream* AOut)
{
    *AOut << ASize.width() << "x" << ASize.height();
}
