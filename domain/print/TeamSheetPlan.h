#pragma once

#include <QColor>
#include <QDate>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace qov {

// The team match card of a fixture between two teams of four: 16 legs in a
// fixed order of play and a 17th as tie-breaker, one A4 portrait page per
// card. The plan says what is drawn where, step by step, in millimetres
// from the paper's top-left corner; a painter only carries the steps out.

enum class TQovTeamside { tsLeft, tsRight };

inline constexpr int TeamSheetLegs = 16;

// One fixture as its card shows it.
struct TTeamSheet {
    // The home and away team: display name, team name and the numbered
    // player list ("1. name" per line).
    std::array<QString, 2> Display;
    std::array<QString, 2> TeamName;
    std::array<QString, 2> Players;
    // The name of each side's player of legs 1 to 16.
    std::array<QStringList, 2> Order;
    // 1: the home side starts the odd legs, 2: the away side does, anything
    // else: no marks.
    int Start = 0;
    // Kept with the fixture; the card does not print it.
    QString Board;

    // The player of leg ALegnum (from 1) on a side; empty beyond the order.
    QString Player(int ALegnum, TQovTeamside ASide) const;
    // "HOME vs AWAY" of the display names.
    QString Header() const;
};

enum class TSheetStepKind {
    // One line in the box, vertically centred (or at its top).
    Text,
    // Lines (joined by line breaks) from the box's top.
    Block,
    // The box's outline.
    Frame,
    // The box filled with Fill, then outlined.
    FilledFrame,
    // The box filled black (a drop shadow).
    Shadow,
    // A line along the box's top edge.
    Rule,
    // The program's logo stretched into the box.
    Watermark,
};

enum class TSheetAlign { Left, Centre, Right };

struct TTeamSheetStep {
    TSheetStepKind Kind = TSheetStepKind::Text;
    QRectF Box;
    QString Text;
    // The height of the characters in millimetres.
    double TextHeight = 0;
    bool Bold = false;
    bool Italic = false;
    TSheetAlign Align = TSheetAlign::Centre;
    bool AtTop = false;
    // A block's lines are broken at blanks to the box's width.
    bool Wrap = false;
    // The pen in millimetres of frames and rules.
    double Pen = 0.2;
    QColor Fill;
    // The colour of a text; black when not set.
    QColor Colour;
    // The font family of a text; Tahoma when empty.
    QString Family;
};

// The width in millimetres of a text on one line at a character height.
using TTextWidth = std::function<double(const QString& AText, double AHeight, bool ABold)>;

// AText cut at its end until it is at most ARoom millimetres wide at that
// height; the text as it is without AWidth.
QString FittedText(const TTextWidth& AWidth, const QString& AText, double AHeight, bool ABold, double ARoom);

// The texts around the cards of one job.
struct TTeamCardJob {
    QString Title;
    QString Footer;
    QString Copyright;
    QDate Date;
};

// The header band of a printed page (10 to ARight mm across, 8 to 18 mm
// down; ARight is 200 on A4 portrait): framed with a drop shadow, the title
// centred in 5 mm characters (3.8 mm when it is wider than the band less
// 40 mm), the logo at its left.
std::vector<TTeamSheetStep> PlanPageHeader(const QString& ATitle, const TTextWidth& AWidth, double ARight = 200);

// The whole card of ASheet as page APage of the job.
std::vector<TTeamSheetStep> PlanTeamSheet(const TTeamSheet& ASheet, int APage, const TTeamCardJob& AJob,
                                          const TTextWidth& AWidth);

// The fixtures a toss gives, each as (home team, away team): without a toss
// (0) one card with each team first, with toss 1 the first team first, with
// toss 2 the second team first.
std::vector<std::pair<int, int>> TeamSheetFixtures(int AFirstTeam, int ASecondTeam, int AToss);

// The board line of a card: the board, "  Time: " and the time unless it is
// empty or "00:00", "  Marker: " and the marker when there is one; a board
// line that is just "0" is empty.
QString TeamSheetBoardText(const QString& ABoard, const QString& ATime, const QString& AMarker);

// The print job's name: the name without the separators, blanks and
// punctuation of a job title; "TeamCard" when nothing is left.
QString TeamCardJobName(const QString& AName);

}  // namespace qov
