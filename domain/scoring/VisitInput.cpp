#include "domain/scoring/VisitInput.h"

#include "domain/util/MessageBoxes.h"

#include <QRegularExpression>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The whole-number conversion: optional leading blanks and sign, decimal
// digits, 32 bits.
std::optional<int> WholeNumber(const QString& AText)
{
    static const QRegularExpression pattern(u"^ *[+-]?[0-9]+$"_s);
    if (!pattern.match(AText).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = AText.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

void VisitInputKeyPress(const TVisitInputContext& AContext, QChar& AKey)
{
    const char16_t key = AKey.unicode();
    if (key == KeyBackspace || (key >= u'1' && key <= u'9'))
        return;
    switch (key) {
    case u'0':
        // Two zeros into an empty box start a points-left entry.
        if (AContext.Box.Text() == u"0"_s) {
            AContext.Box.SetText(u"L"_s);
            AKey = QChar(0);
        }
        return;
    case KeyEnter:
        ParseVisitInput(AContext, AKey);
        return;
    case KeySpace:
        AKey = QChar(0);
        AContext.Box.SetText(u"0"_s);
        ParseVisitInput(AContext, AKey);
        return;
    case u'L':
    case u'l':
        if (!AContext.Box.Text().isEmpty())
            AKey = QChar(0);
        return;
    default:
        AKey = QChar(0);
    }
}

void ParseVisitInput(const TVisitInputContext& AContext, QChar& AKey)
{
    TVisitInputBox& box = AContext.Box;
    QString text = box.Text();
    if (text.isEmpty() || !box.Enabled())
        return;
    box.SetEnabled(false);
    bool pointsLeft = false;
    if (text.startsWith(u'l', Qt::CaseInsensitive)) {
        pointsLeft = true;
        text.remove(0, 1);
    }
    const std::optional<int> value = WholeNumber(text);
    if (!value) {
        ShowError(text + u" is not a valid score !"_s);
        box.SetEnabled(true);
        box.Show();
        if (!AContext.PanelVisible || !AContext.PanelVisible())
            box.Focus();
        return;
    }
    if (AContext.Enter)
        AContext.Enter(*value, pointsLeft);
    AKey = QChar(0);
    box.SetEnabled(true);
    if (!AContext.AutoplayEnabled)
        box.Focus();
}

QString PointsLeftEntry(const QString& AText)
{
    QString digits = AText;
    digits.remove(QChar(u'L'), Qt::CaseInsensitive);
    return QStringLiteral("L") + digits;
}

}  // namespace qov
