#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

// GoogleTest printers of the Qt types, so that a failed expectation shows the
// values as text instead of their bytes. They live in the global namespace,
// beside the Qt types, where GoogleTest looks for them.

void PrintTo(const QString& AText, std::ostream* AOut);
void PrintTo(const QStringList& AList, std::ostream* AOut);
void PrintTo(const QByteArray& ABytes, std::ostream* AOut);
void PrintTo(const QVariant& AValue, std::ostream* AOut);
void PrintTo(const QDate& ADate, std::ostream* AOut);
void PrintTo(const QDateTime& ADateTime, std::ostream* AOut);
void PrintTo(const QRect& ARect, std::ostream* AOut);
void PrintTo(const QSize& ASize, std::ostream* AOut);
