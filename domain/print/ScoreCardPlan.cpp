/*
 * Turns match data into printable score cards in two stages. ScoreCardRows picks how many cards a
 * match gets and fills a row for each, seen from the left or right entry. PlanScoreCardPages then
 * feeds the rows to one ScoreCardPlanner, which turns each into frames and texts at fixed places
 * and gives up its collected steps whenever a page is full. Texts that may be too long are
 * measured with the caller's width function and made smaller or cut before their step is stored.
 */
#include "domain/print/ScoreCardPlan.h"

#include <algorithm>
#include <cmath>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

QString CardBoard(const QString& ABoard)
{
    return ABoard == u"0"_s ? QString() : ABoard;
}

QString CardTime(const QString& ATime)
{
    return ATime == u"00:00"_s ? QString() : ATime;
}

QString CardFooter(const TQovCardData& ACard)
{
    // The line break is added only between two texts, so a missing message or footer leaves no
    // blank line.
    if (ACard.Msg.isEmpty())
        return ACard.Footer;
    if (ACard.Footer.isEmpty())
        return ACard.Msg;
    return ACard.Msg + u"\r\n"_s + ACard.Footer;
}

// One side of a card: the entry on top, the one below and the facts of the
// match as that side sees them.
struct CardSide {
    QString Player;
    QString Opponent;
    QString Entry;
    QString OpponentEntry;
    // 1 when this side throws first, 2 when the opponent does; other values mark neither.
    int Start = 0;
    QString Legs;
    QString OpponentLegs;
};

CardSide LeftCardSide(const TQovCardData& ACard)
{
    return {ACard.Player, ACard.Opponent, ACard.Entry1, ACard.Entry2, ACard.Start, ACard.Legs1, ACard.Legs2};
}

CardSide RightCardSide(const TQovCardData& ACard)
{
    // Seen from the other side the starter changes places: 1 becomes 2 and 2 becomes 1.
    const int start = ACard.Start == 1 ? 2 : ACard.Start == 2 ? 1 : 0;
    return {ACard.Opponent, ACard.Player, ACard.Entry2, ACard.Entry1, start, ACard.Legs2, ACard.Legs1};
}

// The card of a match: AOwn is false for a player's later match, which
// shows the player alone without who starts, marker or result.
TScoreCardRow ScoreCardRowOf(const TQovCardData& ACard, const CardSide& ASide, bool AOwn, const QString& ABoard,
                             const QString& ATime, const QString& AFormat, TScoreCardKind AKind)
{
    TScoreCardRow row;
    row.Player1 = ASide.Player;
    // An entry that is not a number converts to 0, which the planner prints as an empty field.
    row.PlayerId1 = ASide.Entry.toInt();
    row.Board = CardBoard(ABoard);
    row.Time = CardTime(ATime);
    row.GameFormat = AFormat;
    row.Header = ACard.Header.toUpper();
    row.Footer = CardFooter(ACard);
    row.Round = ACard.Round;
    row.Session = ACard.Session;
    row.Group = ACard.Group;
    // What is set above appears on later cards too; the fields below keep their empty defaults
    // there.
    if (!AOwn)
        return row;
    row.Player2 = ASide.Opponent;
    row.PlayerId2 = ASide.OpponentEntry.toInt();
    row.Start1 = ASide.Start == 1 ? u"X"_s : QString();
    row.Start2 = ASide.Start == 2 ? u"X"_s : QString();
    row.Marker = ACard.Marker;
    if (AKind == TScoreCardKind::Singles) {
        row.Res1 = ASide.Legs;
        row.Res2 = ASide.OpponentLegs;
    }
    return row;
}

void AddFourScoreCards(std::vector<TScoreCardRow>& ARows, const TQovCardData& ACard, const CardSide& ASide,
                       TScoreCardKind AKind)
{
    // The set is this match plus one card for each entry of Later; nothing here fills it up to
    // four. Later cards take board, time and format from their own match, but header, footer,
    // round, session and group from ACard.
    ARows.push_back(ScoreCardRowOf(ACard, ASide, true, ACard.Board, ACard.Time, ACard.Format, AKind));
    for (const TQovLaterMatch& later : ACard.Later)
        ARows.push_back(ScoreCardRowOf(ACard, ASide, false, later.Board, later.Time, later.Format, AKind));
}

}  // namespace

std::vector<TScoreCardRow> ScoreCardRows(const std::vector<TQovCardData>& ACards, TQovCardPrintOptions AOption,
                                         TScoreCardKind AKind)
{
    std::vector<TScoreCardRow> rows;
    for (const TQovCardData& card : ACards) {
        const TScoreCardRow own =
            ScoreCardRowOf(card, LeftCardSide(card), true, card.Board, card.Time, card.Format, AKind);
        switch (AOption) {
        case TQovCardPrintOptions::cpoNormal:
            rows.push_back(own);
            break;
        case TQovCardPrintOptions::cpoTwo:
        case TQovCardPrintOptions::cpoTwoPlusTwo:
            rows.push_back(own);
            rows.push_back(own);
            break;
        case TQovCardPrintOptions::cpoFour:
            AddFourScoreCards(rows, card, LeftCardSide(card), AKind);
            // Without an opponent there is nobody to hand the second set to.
            if (!card.Opponent.isEmpty())
                AddFourScoreCards(rows, card, RightCardSide(card), AKind);
            break;
        }
    }
    return rows;
}

QString ScoreCardFamily()
{
    return u"Arial"_s;
}

namespace {

// Font heights of the card in millimetres, from pixels at 96 dpi.
constexpr double CardPx(double APixels)
{
    // An inch is 25.4 mm, so 16 pixels come to 4.23 mm.
    return APixels * 25.4 / 96;
}

constexpr double kCardPen = CardPx(2);
constexpr double kCardLabel = CardPx(11);
constexpr double kCardValue = CardPx(13);
constexpr double kCardHeader = CardPx(16);
constexpr double kCardEntry = CardPx(16);
constexpr double kCardMark = CardPx(37);
constexpr double kCardFormat = CardPx(12);
constexpr double kCardFooterText = CardPx(11);
// 12 points for singles names, 11 for pairs.
constexpr double kCardSinglesName = CardPx(16);
// Points become pixels first: 11 x 96 / 72 = 14.67 pixels, or 3.88 mm.
constexpr double kCardPairsName = CardPx(11.0 * 96 / 72);
// Lines of a block stand this many character heights apart.
constexpr double kCardLineStep = 1.2;
// A text that does not fit is made smaller down to this share of its size.
constexpr double kCardSmallest = 0.6;

const QColor kCardRed(Qt::red);

class ScoreCardPlanner {
public:
    // FWidth is kept as a reference, so the function passed in must outlive the planner.
    ScoreCardPlanner(TScoreCardKind AKind, const TTextWidth& AWidth) : FKind(AKind), FWidth(AWidth) {}

    void Card(const TScoreCardRow& ARow, double ATop)
    {
        // Must be set before the first step is added, since Box shifts every band by it.
        FTop = ATop;
        Frame(0, 0.2, 190, 6);
        Text({1, 0.6, 187, 6}, ARow.Header, kCardHeader, true).Align = TSheetAlign::Centre;
        const QString labels[] = {u"BOARD"_s, u"TIME"_s, u"GROUP"_s, u"SESSION"_s};
        // The boxes are 7.5 mm high and stand edge to edge: the last ends at 28.7 + 7.5 = 36.2,
        // where the frame of the format and footer begins. The arrays here are matched by index,
        // so a new box needs an entry in all four and a higher loop bound.
        const double boxTops[] = {6.2, 13.7, 21.2, 28.7};
        const double valueTops[] = {8.9, 16.3, 23.6, 31.3};
        const QString values[] = {ARow.Board, ARow.Time, Shown(ARow.Group), Shown(ARow.Session)};
        for (int box = 0; box < 4; ++box) {
            Frame(0, boxTops[box], 25, 7.5);
            Label({0, boxTops[box], 25, 7.5}, labels[box]);
            // The value in the box under its label.
            const double bottom = boxTops[box] + 7.5;
            Red(Text({0.3, valueTops[box], 24, bottom - valueTops[box]}, Fitted(values[box], kCardValue, true, 24),
                     kCardValue, true));
        }
        // The two sides share the height from 6.2 to 36.2, 15 mm each. The name bands end at 18.2
        // and start again at 24.0, which leaves room for the marker strip from 18.7 to 23.7.
        Side({25, 6.2}, {26, 12.4}, {48.2, 6.2}, ARow.PlayerId1, ARow.Player1);
        Side({25, 21.2}, {26, 28.0}, {48.2, 24.0}, ARow.PlayerId2, ARow.Player2);
        Frame(47, 18.7, 109, 5);
        Text({48, 19.2, 16, 4}, u"MARKER:"_s, kCardLabel, true).Align = TSheetAlign::Left;
        Text({64, 18.7, 91, 5}, Fitted(ARow.Marker, kCardValue, true, 91), kCardValue, true).Align = TSheetAlign::Left;
        // The columns join up across the card: the marker strip ends at 47 + 109 = 156, START at
        // 170 and RESULT at 190, the full width.
        Boxes(156, 14, u"START"_s, ARow.Start1, ARow.Start2, true);
        Boxes(170, 20, u"RESULT"_s, ARow.Res1, ARow.Res2, false);
        Frame(0, 36.2, 190, 17);
        Text({2, 35.7, 186, 5}, Fitted(ARow.GameFormat, kCardFormat, true, 186), kCardFormat, true);
        Footer(ARow.Footer);
    }

    std::vector<TTeamSheetStep> Take()
    {
        std::vector<TTeamSheetStep> steps;
        // The swap leaves FSteps empty, so the next page starts from nothing with the same
        // planner.
        steps.swap(FSteps);
        return steps;
    }

private:
    // Zero stands for no value and leaves the box blank.
    static QString Shown(int AValue) { return AValue == 0 ? QString() : QString::number(AValue); }

    // The page's margins are 10 mm.
    QRectF Box(const QRectF& ABand) const { return ABand.translated(10, 10 + FTop); }

    TTeamSheetStep& Add(TSheetStepKind AKind, const QRectF& ABand)
    {
        TTeamSheetStep step;
        step.Kind = AKind;
        step.Box = Box(ABand);
        step.Pen = kCardPen;
        step.Family = ScoreCardFamily();
        FSteps.push_back(step);
        // The reference points into FSteps and holds only until the next step is added, when the
        // vector may move. Callers therefore finish changing a step before they add another.
        return FSteps.back();
    }

    void Frame(double ALeft, double ATop, double AWidth, double AHeight)
    {
        Add(TSheetStepKind::Frame, {ALeft, ATop, AWidth, AHeight});
    }

    TTeamSheetStep& Text(const QRectF& ABand, const QString& AText, double AHeight, bool ABold)
    {
        TTeamSheetStep& step = Add(TSheetStepKind::Text, ABand);
        step.Text = AText;
        step.TextHeight = AHeight;
        step.Bold = ABold;
        // Centred unless the caller changes the returned step, as the names and the marker do.
        step.Align = TSheetAlign::Centre;
        return step;
    }

    static void Red(TTeamSheetStep& AStep) { AStep.Colour = kCardRed; }

    void Label(const QRectF& ABand, const QString& AText)
    {
        // Only the top edge moves down by 0.3 mm, to keep the label off the frame line; the bottom
        // stays.
        Text(ABand.adjusted(0, 0.3, 0, 0), AText, kCardLabel, true).AtTop = true;
    }

    double Width(const QString& AText, double AHeight, bool ABold) const
    {
        // Without a measuring function each width is 0, so FittingHeight then shrinks a text for
        // its number of lines alone.
        return FWidth ? FWidth(AText, AHeight, ABold) : 0;
    }

    // The text cut at its end to ARoom millimetres.
    QString Fitted(const QString& AText, double AHeight, bool ABold, double ARoom) const
    {
        return FittedText(FWidth, AText, AHeight, ABold, ARoom);
    }

    // The largest height up to AHeight at which the lines fit the box, each
    // on its own line (AWrap false) or broken at its width (AWrap true).
    double FittingHeight(const QStringList& ALines, double AHeight, bool ABold, const QSizeF& ABox, bool AWrap) const
    {
        double height = AHeight;
        // Goes down in steps of 0.1 mm. Three pair-name lines at 3.88 mm need 3 x 3.88 x 1.2 =
        // 13.97 mm, too much for a band of 12; at 3.28 they need 11.81 and the loop stops. If
        // nothing fits, the result is the first height at or just below the smallest share, and
        // the text may still be too large.
        for (; height > AHeight * kCardSmallest; height -= 0.1) {
            double lines = 0;
            bool wide = false;
            for (const QString& line : ALines) {
                const double width = Width(line, height, ABold);
                // The line count is estimated from the width: 400 mm of text in a box of 189
                // counts as 3 lines. An empty paragraph still takes one.
                if (AWrap)
                    lines += std::max(1.0, std::ceil(width / ABox.width()));
                else {
                    lines += 1;
                    wide = wide || width > ABox.width();
                }
            }
            if (!wide && lines * height * kCardLineStep <= ABox.height())
                break;
        }
        return height;
    }

    void Side(const QPointF& ABox, const QPointF& AEntry, const QPointF& ANameAt, int AId, const QString& AName)
    {
        Frame(ABox.x(), ABox.y(), 22, 15);
        Label({ABox.x(), ABox.y(), 22, 15}, u"PLAYER"_s);
        // Padded with zeros to four digits, so 57 prints as 0057; a longer number is printed
        // whole.
        Red(Text({AEntry.x(), AEntry.y(), 20, 6}, AId == 0 ? QString() : u"%1"_s.arg(AId, 4, 10, QChar(u'0')),
                 kCardEntry, true));
        const double nominal = FKind == TScoreCardKind::Singles ? kCardSinglesName : kCardPairsName;
        const QRectF band(ANameAt.x(), ANameAt.y(), 107, 12);
        // Both kinds of line break are brought to one before the split, so no carriage return is
        // left at the end of a line to be measured.
        QStringList lines = QString(AName).replace(u"\r\n"_s, u"\n"_s).split(u'\n');
        // Shrinking comes before cutting: all lines get one common height, and only those still
        // too wide at that height lose their end.
        const double height = FittingHeight(lines, nominal, true, band.size(), false);
        for (QString& line : lines)
            line = Fitted(line, height, true, band.width());
        Text(band, lines.join(u"\r\n"_s), height, true).Align = TSheetAlign::Left;
    }

    void Boxes(double ALeft, double AWidth, const QString& ALabel, const QString& ATop, const QString& ABottom,
               bool ARed)
    {
        Frame(ALeft, 6.2, AWidth, 15);
        Frame(ALeft, 21.2, AWidth, 15);
        // The label stands in the upper box only and serves for both; the upper box belongs to the
        // first player, the lower to the second.
        Label({ALeft, 6.2, AWidth, 15}, ALabel);
        for (const auto& [top, text] : {std::pair{6.2, ATop}, std::pair{21.2, ABottom}}) {
            const QRectF band(ALeft, top, AWidth, 15);
            // The reference is used up before the next pass adds another step.
            TTeamSheetStep& mark = Text(band, Fitted(text, kCardMark, false, AWidth), kCardMark, false);
            if (ARed)
                Red(mark);
        }
    }

    void Footer(const QString& AText)
    {
        const QRectF band(0.1, 38.9, 189, 14);
        const QStringList paragraphs = QString(AText).replace(u"\r\n"_s, u"\n"_s).split(u'\n');
        // The height is measured by paragraph, while the step gets the text unchanged; Wrap must
        // be set to match the line breaking that was assumed. Nothing is cut here, even at the
        // smallest height.
        Text(band, AText, FittingHeight(paragraphs, kCardFooterText, false, band.size(), true), false).Wrap = true;
    }

    TScoreCardKind FKind;
    const TTextWidth& FWidth;
    // Top of the current card, counted from the page's upper margin.
    double FTop = 0;
    std::vector<TTeamSheetStep> FSteps;
};

}  // namespace

std::vector<std::vector<TTeamSheetStep>> PlanScoreCardPages(const std::vector<TScoreCardRow>& ARows,
                                                            TScoreCardKind AKind, const TTextWidth& AWidth)
{
    std::vector<std::vector<TTeamSheetStep>> pages;
    ScoreCardPlanner planner(AKind, AWidth);
    for (std::size_t card = 0; card < ARows.size(); ++card) {
        // Places 0 to 3 give card tops of 0, 69, 138 and 207 mm below the margin.
        const int place = int(card % ScoreCardsPerPage);
        planner.Card(ARows[card], place * ScoreCardHeight);
        // A page is closed after its fourth card or the last card of all: six cards make pages of
        // four and two. Without the second test a part-filled last page would be lost.
        if (place == ScoreCardsPerPage - 1 || card + 1 == ARows.size())
            pages.push_back(planner.Take());
    }
    return pages;
}

}  // namespace qov
