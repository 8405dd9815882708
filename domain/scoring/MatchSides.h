#pragma once

#include <QString>

namespace qov {

// The display names and ids of the left and the right side of a stored match
// or leg. An id is a player's, a pair's or an entry's, 0 when not known.
class TPlayers {
public:
    const QString& PlayerLeft() const { return FPlayerLeft; }
    void SetPlayerLeft(const QString& AValue) { FPlayerLeft = AValue; }
    const QString& PlayerRight() const { return FPlayerRight; }
    void SetPlayerRight(const QString& AValue) { FPlayerRight = AValue; }
    int PlayerLefti() const { return FPlayerLefti; }
    void SetPlayerLefti(int AValue) { FPlayerLefti = AValue; }
    int PlayerRighti() const { return FPlayerRighti; }
    void SetPlayerRighti(int AValue) { FPlayerRighti = AValue; }

private:
    QString FPlayerLeft;
    QString FPlayerRight;
    int FPlayerLefti = 0;
    int FPlayerRighti = 0;
};

}  // namespace qov
