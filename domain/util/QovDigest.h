#pragma once

#include <QString>

namespace qov {

// The MD5 digest by which a pair of players is recognised.

class TQovEncrypt {
public:
    // The MD5 digest (RFC 1321) of the text in 7-bit ASCII, every character
    // above 127 taken as "?", as 32 upper-case hexadecimal digits.
    static QString CreateHash(const QString& AText);
};

}  // namespace qov
