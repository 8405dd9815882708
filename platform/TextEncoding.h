#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qov {

// Conversion between Unicode text and the 8-bit code pages that files of the
// program are written in. The ANSI code page of the program is Windows-1252.

enum class TextEncoding { Windows1252, Iso8859_15 };

inline constexpr TextEncoding AnsiEncoding = TextEncoding::Windows1252;

// The bytes of the text in the code page; a character that the code page
// lacks becomes "?".
QByteArray FromUnicode(const QString& AText, TextEncoding AEncoding);

// The text of bytes in the code page. The five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control characters of
// the same number, as Windows reads them.
QString ToUnicode(const QByteArray& ABytes, TextEncoding AEncoding);

// The name of the code page as files declare it: "windows-1252",
// "ISO-8859-15".
QString EncodingName(TextEncoding AEncoding);

// The code page a declared name stands for, in any letter case
// ("ISO-8859-15", "iso8859-15", "Windows-1252", "cp1252"); std::nullopt for
// other names.
std::optional<TextEncoding> EncodingFromName(const QString& AName);

// The text of a file's bytes as the classic text files are read: a UTF-8 or
// UTF-16 (either byte order) byte-order mark decides, and is dropped; bytes
// without one are read as UTF-8 when they are valid UTF-8, else in AEncoding.
// In a file marked UTF-8 each byte that is no part of a valid sequence reads
// as the lone surrogate U+DC00 plus the byte, and a lone surrogate of a file
// marked UTF-16 stays as it is: such a text is no text, and the readers of
// names refuse it (NotTextFault) rather than take a replacement character
// that another file's other bytes would meet.
QString DecodeText(const QByteArray& ABytes, TextEncoding AEncoding);

}  // namespace qov
