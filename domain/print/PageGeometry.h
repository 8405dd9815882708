#pragma once

#include <QPageSize>
#include <QSize>

namespace qov {

// Pages in numbers: the paper sizes, millimetres in preview pixels, and the
// scale that lets a layout drawn for A4 fit A6, A5 or A3 paper.

enum class TPrinterOrientation { poPortrait, poLandscape };

// The paper sizes of the Windows paper list, in its order.
enum class TPaperType {
    pLetter, pLetterSmall, pTabloid, pLedger, pLegal, pStatement, pExecutive, pA3, pA4, pA4Small, pA5, pB4,
    pB5, pFolio, pQuatro, p10x14, p11x17, pNote, pEnv9, pEnv10, pEnv11, pEnv12, pEnv14, pCSheet, pDSheet,
    pESheet, pEnvDL, pEnvC5, pEnvC3, pEnvC4, pEnvC6, pEnvC65, pEnvB4, pEnvB5, pEnvB6, pEnvItaly, pEnvMonarch,
    pEnvPersonal, pFanfoldUSStd, pFanfoldGermanStd, pFanfoldGermanLegal, pB4ISO, pJapanesePostcard, p9x11,
    p10x11, p15x11, pEnvInvite, pLetterExtra, pLegalExtra, pTabloidExtra, pA4Extra, pLetterTransverse,
    pA4Transverse, pLetterExtraTransverse, pAPlus, pBPlus, pLetterPlus, pA4Plus, pA5Transverse, pB5Transverse,
    pA3Extra, pA5Extra, pB5Extra, pA2, pA3Transverse, pA3ExtraTransverse, pCustom
};

inline constexpr int PaperTypeCount = int(TPaperType::pCustom) + 1;

// One row of the paper table: portrait width and height in tenths of a
// millimetre and the Windows paper number.
struct TPaperEntry {
    int Width = 0;
    int Height = 0;
    int PaperNumber = 0;
};

TPaperEntry PaperEntry(TPaperType APaper);

// Preview pixels per millimetre at ADpi, taken in single precision as the
// preview takes it (3.7795277 at 96).
float PixelsPerMillimetre(int ADpi);

// A length in millimetres in pixels at ADpi, truncated toward zero.
int MMtoPix(double AMillimetre, int ADpi);

// The page of a paper type in pixels at ADpi; landscape swaps the sides.
QSize PagePixels(TPaperType APaper, TPrinterOrientation AOrientation, int ADpi);

// The PDF page size of a paper type: the sizes the PDF writer knows by name,
// A4 for every other.
QPageSize::PageSizeId PaperNumberToPdfSize(TPaperType APaper);

// The factor of a page against A4, from its height and width in tenths of a
// millimetre: about 0.5 for A6, 0.706 for A5, 1.415 for A3, 1 otherwise.
float PaperScaleFactor(int APageHeight, int APageWidth);

// Device pixels in tenths of a millimetre, rounded; 0 when either value is
// not positive.
int PixelsToTenthMM(int APixels, int ADpi);

}  // namespace qov
