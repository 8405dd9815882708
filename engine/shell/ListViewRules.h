#pragma once

#include <QString>

namespace qov {

// The result of a draw match in the list view: the legs (or sets) of the
// left and the right player. Stored with a result cell as one 32-bit value,
// the left count in the high 16 bits and the right count in the low 16 bits,
// as the messages between the score and draw windows carry it, and shown as
// "left-right".
struct TLegsResult {
    int Left = 0;
    int Right = 0;

    friend bool operator==(const TLegsResult&, const TLegsResult&) = default;
};

int PackLegsResult(const TLegsResult& AResult);
TLegsResult UnpackLegsResult(int AValue);
// "%d-%d" of the left and the right count.
QString LegsResultText(const TLegsResult& AResult);

// Whether a result cell is marked as played: a text that is neither empty
// nor "0-0".
bool IsPlayedResult(const QString& AText);

}  // namespace qov
