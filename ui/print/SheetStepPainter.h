#pragma once

#include "domain/print/TeamSheetPlan.h"

#include <QFont>

#include <vector>

class QPainter;

namespace qov {

// A font of the family (Tahoma when empty) whose characters are AHeight
// millimetres high at ADpi.
QFont SheetFont(double AHeight, bool ABold, bool AItalic, int ADpi, const QString& AFamily = {});

// The width in millimetres of a text in that font, as the plans measure it.
TTextWidth SheetTextWidth(int ADpi, const QString& AFamily = {});

// Carries out the steps of a planned page (cards, sheets, tables) in page
// pixels at ADpi.
class TSheetStepPainter {
public:
    TSheetStepPainter(QPainter& APainter, int ADpi) : FPainter(APainter), FDpi(ADpi) {}

    void Draw(const std::vector<TTeamSheetStep>& ASteps);

private:
    double Pix(double AMillimetres) const { return AMillimetres * FDpi / 25.4; }
    QRectF Box(const QRectF& AMillimetres) const;
    void Draw(const TTeamSheetStep& AStep);

    QPainter& FPainter;
    int FDpi;
};

}  // namespace qov
