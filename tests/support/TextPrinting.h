#pragma once

#include <QString>

#include <ostream>

using namespace qov;

// Texts in the failure messages as texts. Every test file of the program
// includes this before it compares texts.
inline void PrintTo(const QString& AText, std::ostream* AStream)
{
    *AStream << '"' << AText.toStdString() << '"';
}
