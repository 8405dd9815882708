/*
 * Computes where the parts of the empty main window's background go and which legend row a point
 * hits. Logo, bands, lines and version line are measured from the bottom edge, the legend from the
 * top. LegendRow and LegendRowAt use the same row numbers, and LegendTexts and LegendCommand the
 * same row order, so the two of a pair must be changed together.
 */
#include "engine/shell/MainBackground.h"

namespace qov {

namespace {

QRect LegendRow(int ARow)
{
    // Neighbouring rows share an edge: row 1 spans y 10 to 26, row 2 spans 26 to 42.
    const int top = 10 + 16 * (ARow - 1);
    return QRect(QPoint(10, top), QPoint(150, top + 16));
}

}  // namespace

TMainBackground MainBackgroundLayout(int ACW, int ACH, int AStatusBarHeight, const QSize& ALogo)
{
    TMainBackground layout;
    layout.Logo = QRect(ACW - ALogo.width() - 8, ACH - ALogo.height() - (AStatusBarHeight + 33), ALogo.width(),
                        ALogo.height());
    layout.Band1 = QRect(0, ACH - 50, ACW, 5);
    layout.Band2 = QRect(0, ACH - 40, ACW, 5);
    layout.Lines = {{{ACH - 43, 4210752}, {ACH - 35, 557032}, {ACH - 40, 557032}, {ACH - 45, 326907},
                     {ACH - 50, 326907}}};
    layout.Version = QRect(QPoint(3, ACH - 67), QPoint(ACW, ACH - 20));
    for (int k = 1; k <= 6; ++k)
        layout.Legend[static_cast<size_t>(k - 1)] = LegendRow(k);
    return layout;
}

QStringList LegendTexts()
{
    return {QStringLiteral("CTRL-P * Add &player(s)"), QStringLiteral("CTRL-N * &New match"),
            QStringLiteral("CTRL-D * &Downloads"),     QStringLiteral("CTRL-M * &Match log"),
            QStringLiteral("CTRL-T * &Tournaments"),   QStringLiteral("CTRL-O * &Open database")};
}

int LegendRowAt(int AX, int AY)
{
    if (AX < 10 || AX > 150)
        return 0;
    // Counting upwards settles a shared edge: y = 26 fits rows 1 and 2 and returns 1.
    for (int k = 1; k <= 8; ++k)
        if (AY >= 10 + 16 * (k - 1) && AY <= 26 + 16 * (k - 1))
            return k;
    return 0;
}

QString LegendCommand(int ARow)
{
    static const QStringList commands{QStringLiteral("mnuSubAdd"), QStringLiteral("M1_1"),
                                      QStringLiteral("mnuDownlDb"), QStringLiteral("Matchlog2"),
                                      QStringLiteral("M1_2"),      QStringLiteral("mnuOpenDb")};
    return ARow >= 1 && ARow <= commands.size() ? commands.at(ARow - 1) : QString();
}

}  // namespace qov
