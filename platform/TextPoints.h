#pragma once

#include <QChar>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qov {

// Reads the code points of a UTF-8 text; a byte that starts no valid
// sequence reads as itself, so that every text has a defined reading.
class Utf8Points {
public:
    explicit Utf8Points(std::string_view AText, std::size_t AFrom = 0) : FText(AText), FAt(AFrom) {}

    bool AtEnd() const { return FAt >= FText.size(); }

    char32_t Next()
    {
        const auto lead = static_cast<unsigned char>(FText[FAt++]);
        if (lead < 0x80)
            return lead;
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (extra == 0 || FAt + std::size_t(extra) > FText.size())
            return lead;
        char32_t point = lead & (0x3F >> extra);
        for (int i = 0; i < extra; ++i) {
            const auto follow = static_cast<unsigned char>(FText[FAt + std::size_t(i)]);
            if ((follow & 0xC0) != 0x80)
                return lead;
            point = (point << 6) | (follow & 0x3F);
        }
        FAt += std::size_t(extra);
        return point;
    }

private:
    std::string_view FText;
    std::size_t FAt;
};

// Whether the bytes are a text in UTF-8: every sequence complete, none
// longer than it needs, no surrogate and nothing beyond U+10FFFF.
inline bool IsUtf8(std::string_view AText)
{
    std::size_t at = 0;
    const std::size_t size = AText.size();
    while (at < size) {
        // A run of ASCII eight bytes at a time: none of them has its high
        // bit.
        for (std::uint64_t eight = 0; at + 8 <= size; at += 8) {
            std::memcpy(&eight, AText.data() + at, 8);
            if (eight & 0x8080808080808080U)
                break;
        }
        if (at >= size)
            break;
        const auto lead = static_cast<unsigned char>(AText[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        const int extra = lead >= 0xC2 && lead <= 0xDF   ? 1
                          : lead >= 0xE0 && lead <= 0xEF ? 2
                          : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                         : 0;
        if (extra == 0 || at + std::size_t(extra) >= size)
            return false;
        char32_t point = lead & (0x3F >> extra);
        for (int i = 1; i <= extra; ++i) {
            const auto follow = static_cast<unsigned char>(AText[at + std::size_t(i)]);
            if ((follow & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (follow & 0x3F);
        }
        const char32_t least = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        at += std::size_t(extra) + 1;
    }
    return true;
}

// Reads the code points of a UTF-16 text; a lone surrogate reads as itself.
class Utf16Points {
public:
    explicit Utf16Points(QStringView AText, qsizetype AFrom = 0) : FText(AText), FAt(AFrom) {}

    bool AtEnd() const { return FAt >= FText.size(); }

    char32_t Next()
    {
        const char16_t unit = FText[FAt++].unicode();
        if (QChar::isHighSurrogate(unit) && FAt < FText.size() && FText[FAt].isLowSurrogate())
            return QChar::surrogateToUcs4(unit, FText[FAt++].unicode());
        return unit;
    }

private:
    QStringView FText;
    qsizetype FAt;
};

}  // namespace qov
