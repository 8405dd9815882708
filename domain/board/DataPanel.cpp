/*
 * Keeps the seven numbers of a statistics panel and turns them into drawing steps. Changes to the
 * data ask for a repaint through OnRedraw, which may be unset; BuildDataPanelPlan lays the slots
 * out with DataPanelSlots and reads the values back. TQovBoxpos, the captions, the fonts and the
 * slots share one index, so their orders must agree.
 */
#include "domain/board/DataPanel.h"

#include "domain/paint/WinColor.h"
#include "platform/DelphiFormat.h"

namespace qov {

std::array<TDataPanelSlot, 7> DataPanelSlots(int ACW, int ACH)
{
    const float scale = ACH <= 360 ? 1.0f : float(ACH) / 360.0f;
    const int caption = std::min(18, static_cast<int>(Round(scale * 12)));
    const int pitch = ACH / 7;
    std::array<TDataPanelSlot, 7> slots;
    for (int k = 0; k < 7; ++k) {
        // At 360 high the caption is 12 and the pitch 360 / 7 = 51: slot 0 has its caption from 0
        // to 12 and its value from 13 to 49, and the caption of slot 1 starts at 51. The 2 pixels
        // between them take the two frames, each drawn 1 pixel outside its box.
        const int top = caption + 1 + k * pitch;
        TDataPanelSlot& slot = slots[static_cast<size_t>(k)];
        slot.Value = {2, top, ACW - 2, top + pitch - caption - 3};
        slot.Caption = {2, top - 1 - caption, ACW - 2, top - 1};
    }
    return slots;
}

int DataPanelWidthFor(int AParentWidth)
{
    return static_cast<int>(Round(AParentWidth / 14.481));
}

const std::array<QString, 7>& TQovDataPanelData::Captions()
{
    static const std::array<QString, 7> captions{QStringLiteral("DARTS"), QStringLiteral("TONS"),
                                                 QStringLiteral("TON+"),  QStringLiteral("180"),
                                                 QStringLiteral("BREAKS"), QStringLiteral("BLEG"),
                                                 QStringLiteral("HIOUT")};
    return captions;
}

void TQovDataPanelData::SetValue(TQovBoxpos ASlot, int AValue)
{
    int& value = FValues[static_cast<size_t>(ASlot)];
    if (value == AValue)
        return;
    value = AValue;
    if (OnRedraw)
        OnRedraw();
}

void TQovDataPanelData::ClearValue(TQovBoxpos ASlot, bool AInvalidate)
{
    FValues[static_cast<size_t>(ASlot)] = 0;
    if (AInvalidate && OnRedraw)
        OnRedraw();
}

void TQovDataPanelData::ClearData()
{
    FValues.fill(0);
    if (OnRedraw)
        OnRedraw();
}

void TQovDataPanelData::SetFontColour(int AValue)
{
    FFontColour = AValue;
    // The paint reads the colour from the fonts, not from FFontColour, so both must change
    // together.
    for (TBoardFont& font : Fonts)
        font.Color = AValue;
    if (OnRedraw)
        OnRedraw();
}

TBoardPlan BuildDataPanelPlan(TQovDataPanelData& AData, int ACW, int ACH, double ADpi, int AColor)
{
    TBoardPlan plan;
    plan.reserve(64);
    TBoardPainter painter(plan, ADpi);
    painter.Fill({0, 0, ACW, ACH}, WinColor(AColor));
    const bool reversed = AData.GradientDirection == TQovGradientDirection::grdRightToLeft;
    const QColor start = WinColor(reversed ? AData.ColorTo : AData.TopBgcolour);
    const QColor end = WinColor(reversed ? AData.TopBgcolour : AData.ColorTo);
    const std::array<TDataPanelSlot, 7> slots = DataPanelSlots(ACW, ACH);
    for (size_t k = 0; k < slots.size(); ++k) {
        const TDataPanelSlot& slot = slots[k];
        painter.Gradient(slot.Caption, start, end, AData.Gradienttype == TQovGradientType::grtFullHorizontal);
        painter.RoundFrame(slot.Caption, WinColor(0xB99D7F), QSize(2, 2));
        AData.Topfont.Size = slot.Caption.Height() - 3;
        painter.CentredText(slot.Caption, TQovDataPanelData::Captions()[k], AData.Topfont);

        painter.Fill(slot.Value, WinColor(AData.BgColour));
        painter.RoundFrame(slot.Value, QColor(0xC0, 0xC0, 0xC0), QSize(2, 2));
        TBoardFont& font = AData.Fonts[k];
        // Starting again from the box height on each paint keeps a shrink made for an earlier,
        // wider number from sticking.
        font.Size = slot.Value.Height() - 4;
        const auto position = static_cast<TQovBoxpos>(k);
        int reference = 0;
        if (AData.OnBeforeDraw)
            AData.OnBeforeDraw(AData, reference, position);
        // The reference affects the size only, and can't make it fit less than the value: a value
        // of 7 with a reference of 120 is measured as "120" but drawn as "7". Single digits keep
        // the full size.
        reference = std::max(reference, AData.Value(position));
        if (reference > 9)
            font.Size = ShrinkFontByFivePercent(font.Size, slot.Value.Width(),
                                                painter.Measure(QString::number(reference), font.Bold));
        painter.CentredText(slot.Value, QString::number(AData.Value(position)), font);
    }
    return plan;
}

}  // namespace qov
