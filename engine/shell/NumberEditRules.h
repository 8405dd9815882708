#pragma once

#include <QChar>
#include <QString>

namespace qov {

// The rules of the number boxes (the numeric edit and the spin edit) without
// a widget: reading and writing their texts and filtering typed keys. The
// decimal separator is the user's locale's.

// --- Numeric edit ---------------------------------------------------------------

// The text as a real number, blanks removed; 0 when it is none.
double NumEditRealValue(const QString& AText, QChar ADecimalSeparator);
// The text as an integer, blanks removed: a whole integer (signed, or
// hexadecimal with "$" or "0x") gives its value; otherwise the leading digits
// read so far, 0 without any (12.5 gives 12).
int NumEditIntValue(const QString& AText);
// The text of a real value: with decimals at most 15 significant digits
// without trailing zeros; without them the value rounded (halves to even).
QString NumEditRealText(double AValue, bool AAllowDec, QChar ADecimalSeparator);
// The SQL form of a text: every "," as ".".
QString NumEditSqlText(const QString& AText);

// What a typed character does in a numeric edit.
enum class TNumEditKey {
    Accept,       // inserted as typed
    Insert,       // Char is inserted instead
    Swallow,      // nothing happens
    Enter,        // OnEnterPressed fires
    ToggleSign,   // the value changes its sign
};
struct TNumEditKeyResult {
    TNumEditKey Action = TNumEditKey::Swallow;
    QChar Char;
};
TNumEditKeyResult NumEditKey(QChar AKey, const QString& AText, int ACaret, bool AAllowDec, bool AAllowNeg,
                             QChar ADecimalSeparator);

// --- Spin edit -------------------------------------------------------------------

enum class TValueType { vtInteger, vtFloat, vtHex };

// Value limits: equal limits mean none.
double LimitSpinValue(double AValue, double AMinValue, double AMaxValue);
// The text read as ATyped; a text that is none reads as AMinValue
// (truncated for the whole-number types).
double SpinValueFromText(const QString& AText, TValueType AType, double AMinValue, QChar ADecimalSeparator);
// The text of a (limited) value: fixed with ADecimal decimals, upper-case
// hexadecimal, or a decimal integer; whole numbers rounded halves to even.
QString SpinTextFromValue(double AValue, TValueType AType, int ADecimal, QChar ADecimalSeparator);
// Whether a typed character is taken (refused ones beep).
bool SpinAcceptsChar(QChar AKey, const QString& AText, TValueType AType, bool AEditorEnabled,
                     QChar ADecimalSeparator);
// Whether (x, y) lies in the lower half of a diagonal button of AWidth x
// AHeight: below the diagonal from the lower left to the upper right corner.
bool SpinLowerHalf(int AX, int AY, int AWidth, int AHeight);

}  // namespace qov
