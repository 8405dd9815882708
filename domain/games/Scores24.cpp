/*
 * Keeps the running sums of a scoring session and derives texts, sound names and report positions
 * from plain numbers. The tally stores no single visits, so taking one off needs the same score
 * that was added.
 */
#include "domain/games/Scores24.h"

#include <QLocale>

#include <algorithm>

namespace qov {

void TScores24Tally::AddDecScore(int AScore, int AAdd)
{
    FTotal += AScore * AAdd;
    FDarts += 3 * AAdd;
    // The bands overlap, so the search goes on after a hit: 120 counts in both "TONS" and
    // "100-125".
    for (std::size_t i = 0; i < ScoreBands.size(); ++i)
        if (AScore >= ScoreBands[i].Low && AScore <= ScoreBands[i].High)
            FBands[i] += AAdd;
}

void TScores24Tally::Clear()
{
    *this = TScores24Tally{};
}

int TScores24Tally::Band(int ATag) const
{
    for (std::size_t i = 0; i < ScoreBands.size(); ++i)
        if (ScoreBands[i].Tag == ATag)
            return FBands[i];
    return 0;
}

QString TScores24Tally::ScoreText() const
{
    QLocale locale;
    // Clears options such as omitted group separators that the default locale may carry.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(FTotal);
}

QString TScores24Tally::AverageText() const
{
    if (FTotal <= 0 || FDarts <= 0)
        return QStringLiteral("0.00");
    return QString::number(double(FTotal) / double(FDarts), 'f', 2);
}

QString Scores24ClockText(int ASeconds)
{
    if (ASeconds <= 0)
        return QStringLiteral("00:00:00");
    // 3725 seconds give "01:02:05"; from 100 hours on the first field grows wider.
    return QStringLiteral("%1:%2:%3")
        .arg(ASeconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(ASeconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(ASeconds % 60, 2, 10, QLatin1Char('0'));
}

QString Scores24SoundName(const QString& APrefix, int AScore, int AVariant, bool AVariantExists)
{
    if (AScore < 0 || AScore > 180)
        return {};
    if (AScore < 180)
        return APrefix + QString::number(AScore);
    if (AVariantExists)
        return APrefix + QStringLiteral("180v") + QString::number(AVariant);
    return QStringLiteral("180");
}

TScores24ReportCell Scores24ReportCell(int AIndex, int ARowsPerColumn)
{
    const int rows = std::max(ARowsPerColumn, 1);
    // With 10 rows a page holds 40 visits, so index 57 lands on page 1, column 1, row 7.
    const int perPage = rows * Scores24ReportColumns;
    return {AIndex / perPage, AIndex % perPage / rows, AIndex % rows};
}

}  // namespace qov
