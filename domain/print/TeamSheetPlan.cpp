/*
 * Plans a match card page as a flat list of drawing steps in millimetres and paints nothing
 * itself. PlanTeamSheet takes the header steps from PlanPageHeader first, then appends the titles,
 * the leg grid, the start marks, the order of play, the signature lines and the footer. The helper
 * class collects the steps and hands each one back, so that callers can set its less common
 * fields. Text is measured through the caller's width function, which may be empty. The remaining
 * functions work out fixtures, board lines and job names without touching the layout.
 */
#include "domain/print/TeamSheetPlan.h"

#include "domain/print/PrintTexts.h"

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The page: A4 portrait, usable from 10 to 200 mm across, centre 105 mm.
constexpr double kSheetLeft = 10;
constexpr double kSheetRight = 200;
constexpr double kSheetCentre = 105;
constexpr double kSheetLine = 7;
constexpr double kSheetTitleTop = 30;
constexpr double kSheetTeamTop = 48;
constexpr double kSheetGridTop = kSheetTeamTop + 28;
constexpr int kSheetRows = TeamSheetLegs + 1;
// The grid runs from 76 mm to 76 + 17 * 7 = 195 mm. The order of play (199) and everything from
// the manager lines (242) down stand at fixed heights, so a change of row height or row count does
// not move them.
constexpr double kSheetGridBottom = kSheetGridTop + kSheetRows * kSheetLine;

// Takes the four edges, whereas QRectF's own four-number constructor takes a width and a height.
QRectF SheetEdgesMm(double ALeft, double ATop, double ARight, double ABottom)
{
    return QRectF(QPointF(ALeft, ATop), QPointF(ARight, ABottom));
}

class TeamSheetSteps {
public:
    std::vector<TTeamSheetStep> Steps;

    // The reference points into the vector and is valid only until the next step is added, since
    // growth may move the elements. Set the extra fields at once and don't keep it.
    TTeamSheetStep& Add(TSheetStepKind AKind, const QRectF& ABox)
    {
        TTeamSheetStep step;
        step.Kind = AKind;
        step.Box = ABox;
        Steps.push_back(step);
        return Steps.back();
    }

    TTeamSheetStep& Text(const QRectF& ABox, const QString& AText, double AHeight, bool ABold,
                         TSheetAlign AAlign = TSheetAlign::Centre, TSheetStepKind AKind = TSheetStepKind::Text)
    {
        TTeamSheetStep& step = Add(AKind, ABox);
        step.Text = AText;
        step.TextHeight = AHeight;
        step.Bold = ABold;
        step.Align = AAlign;
        return step;
    }

    void Frame(const QRectF& ABox, double APen = 0.2) { Add(TSheetStepKind::Frame, ABox).Pen = APen; }
};

// The 17 framed rows of a column from the grid's top.
QRectF TeamSheetCell(double ALeft, double ARight, int ARow)
{
    // Rows count from 1, like the legs: row 1 spans 76 to 83 mm, row 17 spans 188 to 195 mm.
    const double top = kSheetGridTop + (ARow - 1) * kSheetLine;
    return SheetEdgesMm(ALeft, top, ARight, top + kSheetLine);
}

// The START and WIN columns of one side: the framed cells, the labels
// above them and the X of the legs this side starts.
void PlanTeamSheetMarks(TeamSheetSteps& AList, double AWinLeft, double AStartLeft, const std::vector<int>& AStarts)
{
    const double labelTop = kSheetGridTop - 4;
    AList.Text(SheetEdgesMm(AWinLeft, labelTop, AWinLeft + 7.5, kSheetGridTop), u"WIN"_s, 2.5, false);
    AList.Text(SheetEdgesMm(AStartLeft, labelTop, AStartLeft + 7.5, kSheetGridTop), u"START"_s, 2.5, false);
    for (int row = 1; row <= kSheetRows; ++row) {
        AList.Frame(TeamSheetCell(AWinLeft, AWinLeft + 7.5, row));
        TTeamSheetStep& start =
            AList.Add(TSheetStepKind::FilledFrame, TeamSheetCell(AStartLeft, AStartLeft + 7.5, row));
        start.Fill = QColor(0xC0, 0xC0, 0xC0);
    }
    // The marks are added after the grey cells, so they follow the fills in the list. The legs end
    // at 16, which leaves the START cell of row 17 without an X.
    for (int leg : AStarts)
        AList.Text(TeamSheetCell(AStartLeft, AStartLeft + 7.5, leg), u"X"_s, 6, true);
}

// The legs (1 to 16) whose first throw is the home side's (ASide 0) or the
// away side's.
std::vector<int> TeamSheetStartingLegs(int AStart, int ASide)
{
    if (AStart != 1 && AStart != 2)
        return {};
    // Start 1: home in the odd legs; start 2: home in the even legs.
    const int firstOdd = AStart == 1 ? 0 : 1;
    std::vector<int> legs;
    for (int leg = 1; leg <= TeamSheetLegs; ++leg) {
        // With start 2, firstOdd is 1: leg 3 goes to side 1 (away) and leg 4 to side 0 (home).
        const int oddSide = leg % 2 == 1 ? firstOdd : 1 - firstOdd;
        if (oddSide == ASide)
            legs.push_back(leg);
    }
    return legs;
}

}  // namespace

QString TTeamSheet::Player(int ALegnum, TQovTeamside ASide) const
{
    const QStringList& order = Order[ASide == TQovTeamside::tsLeft ? 0 : 1];
    // Leg 1 reads index 0; the range check also covers an order list shorter than 16 names.
    return ALegnum >= 1 && ALegnum <= order.size() ? order[ALegnum - 1] : QString();
}

QString TTeamSheet::Header() const
{
    return Display[0].toUpper() + u" vs "_s + Display[1].toUpper();
}

QString FittedText(const TTextWidth& AWidth, const QString& AText, double AHeight, bool ABold, double ARoom)
{
    // The test for an empty width function must come first, because calling an empty std::function
    // throws.
    if (!AWidth || AText.isEmpty() || AWidth(AText, AHeight, ABold) <= ARoom)
        return AText;
    QString text = AText;
    // Drops one character at a time and measures the rest again, so the loop ends with an empty
    // text when not even the first character fits. No ellipsis is added.
    while (!text.isEmpty() && AWidth(text, AHeight, ABold) > ARoom)
        text.chop(1);
    return text;
}

std::vector<TTeamSheetStep> PlanPageHeader(const QString& ATitle, const TTextWidth& AWidth, double ARight)
{
    TeamSheetSteps list;
    const QRectF band = SheetEdgesMm(kSheetLeft, 8, ARight, 18);
    list.Frame(band, 0.3);
    // Two strips 0.6 mm thick, below and to the right of the band. Each starts 0.6 mm in from the
    // band's corner, which makes the shadow look shifted down and right.
    list.Add(TSheetStepKind::Shadow,
             SheetEdgesMm(band.left() + 0.6, band.bottom(), band.right() + 0.6, band.bottom() + 0.6));
    list.Add(TSheetStepKind::Shadow, SheetEdgesMm(band.right(), band.top() + 0.6, band.right() + 0.6, band.bottom()));
    const QRectF text = SheetEdgesMm(band.left() + 20, band.top(), band.right(), band.bottom());
    // On A4 portrait the band is 190 mm wide, so a title over 150 mm at 5 mm height drops to 3.8
    // mm. Without a width function it stays at 5 mm.
    const double height = AWidth && AWidth(ATitle, 5, true) > band.width() - 40 ? 3.8 : 5;
    list.Text(text, ATitle, height, true);
    // The logo: 0.5 mm inside the band, 3.15 times as wide as high.
    const double logoHeight = band.height() - 1;
    // The band is 10 mm high, so the logo is 9 mm high and 28.35 mm wide.
    list.Add(
        TSheetStepKind::Watermark,
        SheetEdgesMm(band.left() + 0.5, band.top() + 0.5, band.left() + 0.5 + logoHeight * 3.15, band.bottom() - 0.5));
    return list.Steps;
}

std::vector<TTeamSheetStep> PlanTeamSheet(const TTeamSheet& ASheet, int APage, const TTeamCardJob& AJob,
                                          const TTextWidth& AWidth)
{
    TeamSheetSteps list;
    // This assignment replaces the whole list, so it has to come before any other step is added.
    list.Steps = PlanPageHeader(AJob.Title, AWidth);

    list.Text(SheetEdgesMm(kSheetLeft, kSheetTitleTop, kSheetRight, kSheetTitleTop + kSheetLine), ASheet.Header(), 6,
              true, TSheetAlign::Centre, TSheetStepKind::Block);
    list.Text(SheetEdgesMm(kSheetLeft + 10, kSheetTeamTop, kSheetCentre, kSheetTeamTop + 20), ASheet.Players[0], 3.5,
              true, TSheetAlign::Left, TSheetStepKind::Block);
    list.Text(SheetEdgesMm(kSheetCentre + 4.5, kSheetTeamTop, kSheetRight, kSheetTeamTop + 20), ASheet.Players[1], 3.5,
              true, TSheetAlign::Left, TSheetStepKind::Block);
    for (double y : {kSheetTeamTop - 3, kSheetTeamTop - 3 + 22.5})
        list.Add(TSheetStepKind::Rule, SheetEdgesMm(kSheetLeft, y, kSheetRight, y));

    // The names, the leg numbers between them.
    const double homeLeft = kSheetLeft + 15, homeRight = kSheetCentre - 2.5;
    // Names fill 25 to 102.5 mm and 109.5 to 185 mm, with the 7 mm leg number column between them.
    // The outer 15 mm on each side are left for the WIN and START columns.
    const double awayLeft = kSheetCentre + 4.5, awayRight = kSheetRight - 15;
    for (int row = 1; row <= kSheetRows; ++row) {
        list.Frame(TeamSheetCell(homeLeft, homeRight, row));
        list.Frame(TeamSheetCell(awayLeft, awayRight, row));
        list.Frame(TeamSheetCell(homeRight, awayLeft, row));
        list.Text(TeamSheetCell(homeRight, awayLeft, row), QString::number(row), 3.5, true);
        // The tie-breaker row gets its frames and number but no names, as the order covers only
        // legs 1 to 16.
        if (row > TeamSheetLegs)
            continue;
        const QString home = ASheet.Player(row, TQovTeamside::tsLeft);
        const QString away = ASheet.Player(row, TQovTeamside::tsRight);
        if (!home.isEmpty())
            list.Text(TeamSheetCell(homeLeft + 1, homeRight - 1, row), home, 3.5, true, TSheetAlign::Left);
        if (!away.isEmpty())
            list.Text(TeamSheetCell(awayLeft + 1, awayRight - 1, row), away, 3.5, true, TSheetAlign::Left);
    }

    // The sides mirror each other: WIN is at the page edge and START next to the names, 17.5 to 25
    // mm for home and 185 to 192.5 mm for away.
    PlanTeamSheetMarks(list, kSheetLeft, kSheetLeft + 7.5, TeamSheetStartingLegs(ASheet.Start, 0));
    PlanTeamSheetMarks(list, kSheetRight - 7.5, kSheetRight - 15, TeamSheetStartingLegs(ASheet.Start, 1));
    for (const QRectF& box :
         {SheetEdgesMm(kSheetLeft, kSheetGridBottom, kSheetLeft + 15, kSheetGridBottom + 2 * kSheetLine),
          SheetEdgesMm(kSheetRight - 15, kSheetGridBottom, kSheetRight, kSheetGridBottom + 2 * kSheetLine)}) {
        list.Frame(box);
        list.Text(box, u"RESULT"_s, 2.5, false).AtTop = true;
    }

    list.Text(SheetEdgesMm(kSheetCentre - 20, kSheetGridBottom, kSheetCentre + 20, kSheetGridBottom + 3.5),
              u"Order of play"_s, 2.5, true)
        .AtTop = true;
    // Together the two lists pair each left-hand number from 1 to 4 with each right-hand one
    // exactly once. They are fixed text and don't follow TeamSheetLegs.
    const QString homeOrder = QStringList{u"1. 1 vs 2"_s, u"2. 2 vs 1"_s, u"3. 3 vs 4"_s, u"4. 4 vs 3"_s,
                                          u"5. 2 vs 2"_s, u"6. 1 vs 4"_s, u"7. 4 vs 1"_s, u"8. 3 vs 3"_s}
                                  .join(u"\r\n"_s);
    const QString awayOrder = QStringList{u" 9. 4 vs 4"_s, u"10. 1 vs 1"_s, u"11. 2 vs 3"_s, u"12. 3 vs 2"_s,
                                          u"13. 1 vs 3"_s, u"14. 2 vs 4"_s, u"15. 3 vs 1"_s, u"16. 4 vs 2"_s}
                                  .join(u"\r\n"_s);
    list.Text(SheetEdgesMm(homeRight - 14, 199, homeRight, 225), homeOrder, 2.5, true, TSheetAlign::Left,
              TSheetStepKind::Block);
    list.Text(SheetEdgesMm(awayLeft, 199, awayLeft + 14, 225), awayOrder, 2.5, true, TSheetAlign::Right,
              TSheetStepKind::Block);

    const double managerTop = 242;
    const std::array<QRectF, 2> managers{SheetEdgesMm(kSheetLeft, managerTop, kSheetCentre - 19, managerTop + 4),
                                         SheetEdgesMm(kSheetCentre + 19, managerTop, kSheetRight, managerTop + 4)};
    for (int side = 0; side < 2; ++side) {
        list.Text(managers[size_t(side)], u"Team manager "_s + ASheet.TeamName[size_t(side)], 2.7, true);
        // A rule runs along the top edge of its box, so the line stands above the caption.
        list.Add(TSheetStepKind::Rule, managers[size_t(side)]);
    }

    list.Text(SheetEdgesMm(kSheetLeft, 256, kSheetRight, 259.5),
              u"The 17th and final leg must be started under the match Tie-Breaker Rule"_s, 3, true)
        .AtTop = true;
    list.Text(SheetEdgesMm(kSheetLeft, 264, kSheetRight, 267.5),
              u"THIS MATCH SHEET MUST BE RETURNED IMMEDIATELY TO THE CONTROL DESK BY THE BOARD OFFICIAL"_s, 3, true)
        .AtTop = true;

    const QRectF footer = SheetEdgesMm(kSheetLeft, 284, kSheetRight, 289);
    list.Text(footer, AJob.Footer, 2.5, true).AtTop = true;
    const QRectF narrowed = footer.adjusted(1, 0, -1, 0);
    list.Text(narrowed, AJob.Copyright, 2, false, TSheetAlign::Left);
    list.Text(narrowed, FooterPageStamp(APage, AJob.Date), 2, false, TSheetAlign::Right).Italic = true;
    return list.Steps;
}

std::vector<std::pair<int, int>> TeamSheetFixtures(int AFirstTeam, int ASecondTeam, int AToss)
{
    switch (AToss) {
    case 1:
        return {{AFirstTeam, ASecondTeam}};
    case 2:
        return {{ASecondTeam, AFirstTeam}};
    default:
        break;
    }
    // Any toss other than 1 or 2 ends here: teams 7 and 9 give the cards (7, 9) and (9, 7).
    return {{AFirstTeam, ASecondTeam}, {ASecondTeam, AFirstTeam}};
}

QString TeamSheetBoardText(const QString& ABoard, const QString& ATime, const QString& AMarker)
{
    QString text = ABoard;
    if (!ATime.isEmpty() && ATime != u"00:00"_s)
        text += u"  Time: "_s + ATime;
    if (!AMarker.isEmpty())
        text += u"  Marker: "_s + AMarker;
    // Compared after the additions, so board "0" with time "00:00" and no marker gives an empty
    // line, while a time or marker keeps the "0".
    return text == u"0"_s ? QString() : text;
}

QString TeamCardJobName(const QString& AName)
{
    const QString name = CleanFileTitle(AName);
    return name.isEmpty() ? u"TeamCard"_s : name;
}

}  // namespace qov
