#pragma once

#include <QChar>
#include <QStringView>

#include <cstddef>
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
