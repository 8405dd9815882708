#pragma once

#include "platform/DbConnection.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

// Names of pictographs as earlier builds stored them and as they are typed.

inline QString Ucs4(const std::u32string& AText)
{
    return QString::fromUcs4(AText.data(), qsizetype(AText.size()));
}

// An emoji family: a man, a woman and a girl, joined by AJoiner (none: the
// three pictographs as earlier builds stored the family).
inline QString EmojiFamily(const std::u32string& AJoiner)
{
    return Ucs4(U"\U0001F468" + AJoiner + U"\U0001F469" + AJoiner + U"\U0001F467");
}

// The black flag with the tag letters of ACode and the cancel tag ("gbsct":
// the flag of Scotland); without a code the black flag alone, as earlier
// builds stored every flag of a subdivision.
inline QString SubdivisionFlag(const std::u32string& ACode)
{
    std::u32string text = U"\U0001F3F4";
    for (const char32_t letter : ACode)
        text += char32_t(0xE0000 + letter);
    if (!ACode.empty())
        text += U'\U000E007F';
    return Ucs4(text);
}

// Opens AConnection on a new file AFile holding the table T (Id, Name) of
// names, as a register keeps them.
inline void OpenNamesTable(qov::DbConnection& AConnection, const QString& AFile)
{
    ASSERT_TRUE(qov::DbConnection::CreateFile(AFile));
    AConnection.SetConnectionString(QStringLiteral("Data Source=") + AFile + u';');
    ASSERT_TRUE(AConnection.Open()) << AConnection.LastError().toStdString();
    ASSERT_TRUE(
        AConnection.Execute(QStringLiteral("CREATE TABLE T (Id INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE)")));
}
