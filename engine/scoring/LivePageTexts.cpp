/*
 * Turns match figures from the database into result lines and orders of play, and folds them into
 * one stored message. Building a text and merging it into a message are separate steps: the Build
 * and With routines return strings and store nothing, while the Publish routines read the message,
 * merge and save it. The shapes depend on each other, since the merge routines find a line by the
 * names that LivetextOf and BuildOrderOfPlayText wrote into it. A change to one pattern therefore
 * has to be checked against the searches.
 */
#include "engine/scoring/LivePageTexts.h"

#include "domain/util/QovUtil.h"
#include "platform/DbConnection.h"
#include "platform/DelphiFormat.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/RegisterRows.h"
#include "storage/stats/MatchStatsRows.h"

#include <QRegularExpression>

namespace qov {

namespace {

using namespace Qt::StringLiterals;

// Written between lines on every join; LiveTextLines also accepts a lone CR or LF, so a merged
// message comes out with uniform breaks.
const QString LineBreak = u"\r\n"_s;

// A player's points, darts and legs won in the match.
struct MatchFigures {
    int Points = 0;
    int Darts = 0;
    int Won = 0;
    double Average(int AFactor) const { return TQovUtil::Average(Points, Darts, AFactor); }
};

Result<MatchFigures> figures(int AMatchId, int APlayerId, DbConnection& AConnection)
{
    const Result<TSingleStatsCounters> row = ReadSingleStatsTotals(AConnection, AMatchId, APlayerId);
    if (!row)
        return Failure{row.error()};
    return MatchFigures{row.value().Points, row.value().Darts, row.value().Legswon};
}

Result<TQovLivetext> livetext(int AMatchId, int ALeftPlayer, int ARightPlayer, bool ABold, bool ALegsWon,
                              DbConnection& AConnection)
{
    // Read once, so that both averages are scaled by the same factor.
    const int factor = TQovUtil::AveFactor();
    const Result<MatchFigures> leftRead = figures(AMatchId, ALeftPlayer, AConnection);
    if (!leftRead)
        return Failure{leftRead.error()};
    const Result<MatchFigures> rightRead = figures(AMatchId, ARightPlayer, AConnection);
    if (!rightRead)
        return Failure{rightRead.error()};
    const MatchFigures& left = leftRead.value();
    const MatchFigures& right = rightRead.value();
    int leftCount = left.Won;
    int rightCount = right.Won;
    // The log result replaces the legs counted in the statistics; the averages come from the
    // statistics in both cases.
    if (!ALegsWon) {
        TQovMatchlog log(AConnection);
        if (const Result<bool> found = log.FillMatchData(AMatchId, false); !found)
            return Failure{found.error()};
        leftCount = log.ResultLeft;
        rightCount = log.ResultRight;
    }
    const Result<QString> leftName = ReadPlayerName(AConnection, ALeftPlayer);
    if (!leftName)
        return Failure{leftName.error()};
    const Result<QString> rightName = ReadPlayerName(AConnection, ARightPlayer);
    if (!rightName)
        return Failure{rightName.error()};
    return LivetextOf(leftName.value(), rightName.value(), left.Average(factor), right.Average(factor), leftCount,
                      rightCount, ABold);
}

// The two names of a pairing ("A v B", or "A vs B"); empty unless exactly two.
QStringList pairingNames(const QString& ATexttofind)
{
    // A " vs " title holds no " v ", because the v is followed by an s, so the first split leaves
    // it whole and the second is tried. "Ann v Bob" gives two names; a title with two separators
    // gives three parts and is refused, which the callers take as no line to look for.
    QStringList names = ATexttofind.split(u" v "_s);
    if (names.size() == 1)
        names = ATexttofind.split(u" vs "_s);
    return names.size() == 2 ? names : QStringList();
}

// AText first, then the old message once.
QString resultFirst(const QString& AText, const QString& AMessage)
{
    // A message of blanks alone is dropped instead of leaving an empty line under the result; any
    // other message is kept untrimmed.
    return AMessage.trimmed().isEmpty() ? AText : AText + LineBreak + AMessage;
}

struct OrderPair {
    QString First;
    QString Second;
};

}  // namespace

bool ReadAddResult()
{
    return Setting::AddResult.Read();
}

QString GetLiveText()
{
    return NewRegistry(u"Settings"_s)->Read(u"FTPText"_s, QString());
}

void SaveLiveText(const QString& AText)
{
    NewRegistry(u"Settings"_s)->Write(u"FTPText"_s, AText);
}

// The prefix leads the whole message in both cases, even when the new text goes to the end. With
// "B" stored, text "A" and no prefix, the result is A above B, or B above A when AAtEnd is set.
void AppendLiveText(const QString& AText, bool AAtEnd, const QString& APrefix)
{
    const QString old = GetLiveText();
    SaveLiveText(AAtEnd ? APrefix + old + LineBreak + AText : APrefix + AText + LineBreak + old);
}

QStringList LiveTextLines(const QString& AText)
{
    // Splitting an empty string would give one empty line, and a result put before it would then
    // drag a blank line along.
    if (AText.isEmpty())
        return {};
    // CR LF has to be the first alternative: with the lone CR tried first, each Windows break
    // would count as two and add an empty line.
    static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
    return AText.split(lineBreak);
}

QString JoinLiveTextLines(const QStringList& ALines)
{
    return ALines.join(LineBreak);
}

// Both texts name the left player first and the right player after. That order lets a later
// publish recognise its own earlier line and replace it instead of adding a second one.
TQovLivetext LivetextOf(const QString& ALeftName, const QString& ARightName, double ALeftAverage,
                        double ARightAverage, int ALeftCount, int ARightCount, bool ABold)
{
    TQovLivetext text;
    text.Texttofind = Format(u"%s v %s"_s, {ALeftName, ARightName});
    const QString pattern = ABold ? u"%s (%s) <b>%d-%d</b> (%s) %s"_s : u"%s (%s) %d-%d (%s) %s"_s;
    // The averages are formatted on their own first, since the outer pattern takes them as ready
    // strings.
    text.Texttopublish = Format(pattern, {ALeftName, Format(u"%2.2f"_s, {ALeftAverage}), ALeftCount, ARightCount,
                                          Format(u"%2.2f"_s, {ARightAverage}), ARightName});
    return text;
}

Result<TQovLivetext> BuildLivetextPlayers(int AMatchId, int ALeftPlayer, int ARightPlayer, bool ABold,
                                          DbConnection& AConnection)
{
    return livetext(AMatchId, ALeftPlayer, ARightPlayer, ABold, false, AConnection);
}

Result<TQovLivetext> BuildLivetextStats(int AMatchId, int ALeftPlayer, int ARightPlayer, bool ABold,
                                        DbConnection& AConnection)
{
    return livetext(AMatchId, ALeftPlayer, ARightPlayer, ABold, true, AConnection);
}

QString WithMatchResultLine(const QString& AMessage, const TQovLivetext& AText)
{
    QStringList lines = LiveTextLines(AMessage);
    const QStringList names = pairingNames(AText.Texttofind);
    const QString result = AText.Texttopublish.trimmed();
    bool replaced = false;
    // Names may stand in either order here, and the loop does not stop at the first hit, so each
    // line with both names becomes the result. The check for an empty list also keeps at(0) and
    // at(1) within range.
    if (!names.isEmpty())
        for (QString& line : lines)
            if (line.contains(names.at(0)) && line.contains(names.at(1))) {
                line = result;
                replaced = true;
            }
    // For an empty message the list is empty too, and the result becomes its single line.
    if (!replaced)
        lines.prepend(result);
    return JoinLiveTextLines(lines).trimmed();
}

// Works line by line on two kinds of line: the pairing of the players and the running score of the
// teams. It fits the plain order of play, where "Ann v Bob" turns into the result line and
// "<b>Kent-Essex</b>" into "<b>Kent 3-2 Essex</b>" when the team names passed in are those of the
// header.
QString WithTeamResultLine(const QString& AMessage, const TQovLivetext& AText, const QString& ALeftTeam,
                           const QString& ARightTeam, int ALeftCount, int ARightCount)
{
    QStringList lines = LiveTextLines(AMessage);
    const QStringList names = pairingNames(AText.Texttofind);
    bool replaced = false;
    for (QString& line : lines) {
        // The second name is searched only behind the first, so a second name that is part of the
        // first, such as Ann in Annabel, does not match by itself. Unlike in the singles routine,
        // the order of the names counts.
        if (!names.isEmpty() && line.startsWith(names.at(0))
            && line.indexOf(names.at(1), names.at(0).size()) >= 0) {
            line = AText.Texttopublish;
            replaced = true;
        } else if (!ALeftTeam.isEmpty() && line.mid(3).startsWith(ALeftTeam)
                   && line.indexOf(ARightTeam, 3 + ALeftTeam.size()) >= 0) {
            // The test skips three characters, the length of "<b>", without comparing them. In
            // "<b>Kent 2-1 Essex</b>" Kent starts at 3 and Essex is sought from 7. An empty left
            // team is ruled out beforehand, as each line would start with it. The new line keeps
            // this shape, so the next game finds it again.
            line = Format(u"<b>%s %d-%d %s</b>"_s, {ALeftTeam, ALeftCount, ARightCount, ARightTeam});
            replaced = true;
        }
    }
    // One flag serves both kinds of line: a message in which just the team line was found gets no
    // result line added.
    if (!replaced)
        return resultFirst(AText.Texttopublish, AMessage);
    return JoinLiveTextLines(lines);
}

Result<void> PublishMatchResultLine(int AMatchId, int ALeftPlayer, int ARightPlayer, DbConnection& AConnection)
{
    // The text is built before the message is touched, so a failed read leaves the stored page as
    // it was.
    const Result<TQovLivetext> text = BuildLivetextPlayers(AMatchId, ALeftPlayer, ARightPlayer, true, AConnection);
    if (!text)
        return Failure{text.error()};
    SaveLiveText(WithMatchResultLine(GetLiveText(), text.value()));
    return {};
}

// The right team and the right count come before the left ones here, but after them in
// WithTeamResultLine. The types are alike, so the compiler does not notice a swap.
Result<void> PublishTeamResultLine(int AMatchId, int ALeftPlayer, int ARightPlayer, const QString& ARightTeam,
                                   const QString& ALeftTeam, int ARightCount, int ALeftCount,
                                   DbConnection& AConnection)
{
    // With the setting off this counts as success and the database is not read.
    // PublishMatchResultLine has no such check.
    if (!ReadAddResult())
        return {};
    const Result<TQovLivetext> text = BuildLivetextStats(AMatchId, ALeftPlayer, ARightPlayer, true, AConnection);
    if (!text)
        return Failure{text.error()};
    SaveLiveText(WithTeamResultLine(GetLiveText(), text.value(), ALeftTeam, ARightTeam, ALeftCount, ARightCount));
    return {};
}

Result<QString> BuildOrderOfPlayText(int ALeftTeam, int ARightTeam, bool AAtForm, DbConnection& AConnection)
{
    const Result<std::unique_ptr<TQovTeamData>> leftEntry =
        FillTeamData(ALeftTeam, true, TSaveTeamtype::stCountySuperLeague, AConnection);
    if (!leftEntry)
        return Failure{leftEntry.error()};
    const Result<std::unique_ptr<TQovTeamData>> rightEntry =
        FillTeamData(ARightTeam, true, TSaveTeamtype::stCountySuperLeague, AConnection);
    if (!rightEntry)
        return Failure{rightEntry.error()};
    // Plain views into the two results above, which own the entries and must outlive these
    // pointers.
    const TQovTeamData* left = leftEntry.value().get();
    const TQovTeamData* right = rightEntry.value().get();
    if (left->Players() != right->Players())
        return Failure{QString(OrderOfPlayUneven)};
    QStringList lines{
        Format(AAtForm ? u"%s@%s"_s : u"<b>%s-%s</b>"_s, {left->Team().Display(), right->Team().Display()})};
    // Bounded by MaxMembers as well as by the number of players, so the index stays below both.
    for (int i = 0; i < std::min(left->Players(), TQovTeamData::MaxMembers); ++i)
        lines << Format(AAtForm ? u"%s@%s"_s : u"%s v %s"_s, {left->Player(i)->PName(), right->Player(i)->PName()});
    return JoinLiveTextLines(lines).trimmed();
}

bool OrderOfPlayExists(const QStringList& AOrder, const QStringList& AMessage)
{
    if (AMessage.size() < AOrder.size())
        return false;
    std::vector<OrderPair> pairs;
    for (const QString& line : AOrder) {
        // Cut at the first @, so "Ann@Bob" gives Ann and Bob. Lines of up to four characters, and
        // lines with no name before the @, yield no pair.
        const qsizetype at = line.indexOf(u'@');
        if (line.size() > 4 && at > 0)
            pairs.push_back({line.left(at), line.mid(at + 1)});
    }
    // Needed before the search, which takes the front pair without asking.
    if (pairs.empty())
        return false;
    // Looks for names and not for whole lines, so an order is still recognised after its pairings
    // have been replaced by results: "Ann (...) 3-1 (...) Bob" holds both names.
    const auto holds = [](const QString& ALine, const OrderPair& APair) {
        return ALine.contains(APair.First) && ALine.indexOf(APair.Second, 1) >= 0;
    };
    // The first line that holds the front pair decides. From there pair k must stand k lines
    // further down; a gap or the end of the message means the order is not there, and later lines
    // are not tried. For the order from BuildOrderOfPlayText the front pair is the header with the
    // two teams.
    for (qsizetype start = 0; start < AMessage.size(); ++start) {
        if (!holds(AMessage.at(start), pairs.front()))
            continue;
        for (size_t k = 1; k < pairs.size(); ++k) {
            const qsizetype row = start + qsizetype(k);
            if (row >= AMessage.size() || !holds(AMessage.at(row), pairs.at(k)))
                return false;
        }
        return true;
    }
    return false;
}

// Builds the order twice: the at-form, whose separator splits cleanly into names, is for
// comparing, and the plain form is for the page. An order already present is reported as an
// ordinary text, not as a Failure, so callers must not take success as proof that the message
// changed.
Result<QString> PublishOrderOfPlay(int ALeftTeam, int ARightTeam, DbConnection& AConnection)
{
    const Result<QString> plain = BuildOrderOfPlayText(ALeftTeam, ARightTeam, false, AConnection);
    if (!plain.ok())
        return plain;
    const Result<QString> atForm = BuildOrderOfPlayText(ALeftTeam, ARightTeam, true, AConnection);
    if (OrderOfPlayExists(LiveTextLines(atForm.value()), LiveTextLines(GetLiveText())))
        return QString(OrderOfPlayExistsText);
    AppendLiveText(plain.value(), false, QString());
    return QString(OrderOfPlayInserted);
}

}  // namespace qov
