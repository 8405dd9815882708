#pragma once

namespace qov {

// The darts and points of one side, with its average.
class TQovDartsPoints {
public:
    // Takes the average factor (3 for three-dart averages, else 1) and starts
    // at 0 darts and 0 points.
    explicit TQovDartsPoints(int AAvefactor);

    // Darts and points to 0; the factor stays.
    void Clear();

    int Darts() const { return FDarts; }
    void SetDarts(int AValue) { FDarts = AValue; }
    int Points() const { return FPoints; }
    void SetPoints(int AValue) { FPoints = AValue; }
    int Avefactor() const { return FAvefactor; }
    void SetAvefactor(int AValue) { FAvefactor = AValue; }
    // Points / darts x factor; 0 when darts or points are not positive.
    float Average() const;

private:
    int FDarts = 0;
    int FPoints = 0;
    int FAvefactor = 1;
};

}  // namespace qov
