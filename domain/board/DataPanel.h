#pragma once

#include "domain/board/BoardPlan.h"
#include "domain/board/TopPanelData.h"

#include <array>
#include <functional>

namespace qov {

// The statistics side panel of the classic score window: seven slots from
// top to bottom, each a small caption box over a value box (darts thrown,
// tons, ton-plus visits, maximums, legs won against the throw, best leg,
// highest checkout). The window computes the numbers; the panel shows them.

enum class TQovBoxpos { bpDarts, bpTons, bpTonPlus, bpMaximums, bpLwat, bpBestLeg, bpHighestOut };

struct TDataPanelSlot {
    TBox Caption;
    TBox Value;
};

// The slots of a panel of ACW x ACH: scale s = 1 up to 360 high, else
// height / 360; caption height min(18, Round(s x 12)); pitch height div 7.
std::array<TDataPanelSlot, 7> DataPanelSlots(int ACW, int ACH);

// The panel's client width in a window whose client is AParentWidth wide.
int DataPanelWidthFor(int AParentWidth);

class TQovDataPanelData {
public:
    // The captions of the slots.
    static const std::array<QString, 7>& Captions();

    std::array<TBoardFont, 7> Fonts{TBoardFont{8, 0x00FFFF}, {8, 0x00FFFF}, {8, 0x00FFFF}, {8, 0x00FFFF},
                                    {8, 0x00FFFF},           {8, 0x00FFFF}, {8, 0x00FFFF}};
    TBoardFont Topfont{8, 0x000000};
    TQovPanelSide Panelside = TQovPanelSide::pasLeft;
    int TopBgcolour = 0xEDF1F1;
    int BgColour = 0x000000;
    TQovGradientType Gradienttype = TQovGradientType::grtFullVertical;
    int ColorTo = 0xEBEBEB;
    TQovGradientDirection GradientDirection = TQovGradientDirection::grdLeftToRight;

    int Value(TQovBoxpos ASlot) const { return FValues[static_cast<size_t>(ASlot)]; }
    // A changed value is stored and all seven slots are drawn again
    // (OnRedraw); an equal value does nothing.
    void SetValue(TQovBoxpos ASlot, int AValue);
    // Sets one value to 0 without drawing; AInvalidate repaints.
    void ClearValue(TQovBoxpos ASlot, bool AInvalidate);
    // All seven to 0, then one repaint.
    void ClearData();
    int FontColour() const { return FFontColour; }
    // Gives all seven value fonts this colour and repaints.
    void SetFontColour(int AValue);

    // Puts a reference number into AValue before a value is drawn; the
    // greater of it and the value decides the font size.
    std::function<void(TQovDataPanelData& Sender, int& AValue, TQovBoxpos AValuetype)> OnBeforeDraw;
    // Called where the slots must be drawn again; the panel asks for one
    // paint, so that the values of a visit are drawn together.
    std::function<void()> OnRedraw;

private:
    std::array<int, 7> FValues{};
    int FFontColour = 0x00FFFF;
};

// The paint of the panel as drawing steps; fitting leaves its sizes in the
// slot fonts.
TBoardPlan BuildDataPanelPlan(TQovDataPanelData& AData, int ACW, int ACH, double ADpi, int AColor);

}  // namespace qov
