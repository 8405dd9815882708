#pragma once

#include <QString>

#include <array>
#include <vector>

namespace qov {

// One member box of the register: the name shown and the id of the player
// or pair in it (0 = empty).
struct TMemberBox {
    QString Text;
    int Id = 0;
    bool Enabled = false;
};

// The thirteen member boxes of the register, numbered 1 to 13, as plain
// data: the window shows them, the placing and saving rules read and fill
// them.
class TMemberBoxes {
public:
    static constexpr int Count = 13;

    // Empties every box; boxes 1 .. AEnabled are enabled, the rest not.
    void Layout(int AEnabled);
    // Empties every box (text and id).
    void Clear();

    // Box ANumber (1 .. 13).
    const TMemberBox& Box(int ANumber) const;
    void Set(int ANumber, const QString& AText, int AId);
    int EnabledCount() const;

    // The box a pick goes to: ATarget when it is enabled, else (ATarget 0)
    // the first enabled box of 1 .. ABound without an id or a text; 0 when
    // there is none.
    int TargetBox(int ATarget, int ABound) const;
    // Whether AId stands in one of the boxes 1 .. ABound other than AExcept.
    bool HoldsId(int AId, int ABound, int AExcept) const;

    // Exchange the boxes holding AId1 and AId2, or empty the one holding
    // AId; both search from box 1 up to the first disabled box. False when a
    // box is not found.
    bool SwapIds(int AId1, int AId2);
    bool RemoveId(int AId);
    // Exchange the texts and ids of two boxes (1 .. 13).
    void SwapBoxes(int AFirst, int ASecond);
    // The number of the box holding AId among the enabled boxes from 1; 0
    // when none does.
    int FindId(int AId) const;

    // The ids of boxes 1 .. ACount.
    std::vector<int> Ids(int ACount) const;

private:
    std::array<TMemberBox, Count> FBoxes;
};

}  // namespace qov
