/*
 * Turns stored codes into display names, fills choice lists from fixed tables, and edits names and
 * other texts. A code is a position in a table: tableText looks one up and gives an empty text
 * outside the table, while fillRange lists a stretch and stores the position with each item. The
 * order of the name tables therefore carries meaning and must stay as it is. The county routines
 * read tables by player type and choice, and validChoice checks both before a lookup.
 */
#include "domain/util/QovUtil.h"

#include "domain/util/FreeRoutines.h"
#include "domain/util/NameText.h"
#include "platform/DelphiFormat.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace qov {

// Display texts of the stored codes, the fixed team sizes and formats, and
// the text editing routines.

namespace {

using namespace Qt::StringLiterals;

// Positions 0 to 3 are also the player types that select a row in the county tables below.
const std::array PlayerTypes = {u"Mens"_s, u"Women"_s, u"Boys"_s, u"Girls"_s,
                                u"Mixed Youth"_s, u"Mixed Pairs"_s, u"Mixed Triples"_s};
// Agrees with PlayerTypes up to position 3; position 4 is "All" here but "Mixed Youth" there.
const std::array SinglesPlayerTypes = {u"Mens"_s, u"Women"_s, u"Boys"_s, u"Girls"_s, u"All"_s};
const std::array MatchTypes = {u"Singles"_s, u"Pairs"_s, u"Team"_s, u"N/A"_s, u"Triples"_s};
// GameTypeToText names some of these positions as plain numbers, so moving an entry means changing
// that routine too.
const std::array GameTypeNames = {u"Singles"_s,        u"Pairs"_s,       u"Team of 4"_s,  u"County"_s,
                                  u"Six Nations"_s,    u"Super League"_s, u"Celtic Cup"_s, u"Premier League"_s,
                                  u"Cricket"_s,        u"Super League Pairs"_s, u"Triples"_s};
const std::array TeamTypes = {u"Teams and countries"_s, u"Counties - BICC"_s, u"All"_s,
                              u"Teams-Country"_s,       u"BICC County"_s,     u"Super League"_s};
const std::array TriplesTypes = {u"Men's Triples"_s, u"Womens Triples"_s, u"Mixed Triples"_s};
const std::array Divisions = {u"<select division>"_s, u"Premier Division"_s, u"Division 1"_s,
                              u"Division 2"_s,        u"Division 3"_s,       u"Division 4"_s,
                              u"Scotland  North"_s,   u"Scotland  South"_s};
const std::array TossValues = {u"N"_s, u"L"_s, u"R"_s};

// County team sizes and best-of legs by player type (Mens, Women, Boys,
// Girls) and choice. The men's and women's third sizes are kept but not
// offered in the list of choices.
constexpr int CountyPlayers[4][3] = {{12, 6, 13}, {6, 4, 7}, {9, 7, 5}, {3, 5, 7}};
// How many sizes of each row FillNumberOfCountyPlayers offers. validChoice does not look here, so
// the third size of the men and women can still be asked for.
constexpr int CountyChoices[4] = {2, 2, 3, 3};
constexpr int CountyBestOfLegs[4][3] = {{5, 5, 5}, {5, 3, 5}, {3, 3, 5}, {3, 3, 3}};

// Best-of legs by division (rows 1..7) and column (player type + match, the
// second match one column further).
constexpr int DivisionBestOfLegs[7][4] = {
    {7, 5, 7, 5}, {7, 5, 5, 5}, {7, 5, 5, 5}, {7, 5, 5, 5}, {7, 5, 5, 5}, {7, 5, 5, 3}, {7, 5, 5, 3},
};

template <typename Table>
QString tableText(const Table& ATable, int AIndex)
{
    return AIndex >= 0 && AIndex < int(ATable.size()) ? ATable[std::size_t(AIndex)] : QString();
}

// Both ends are clipped to the table, so a range wholly outside it leaves the list empty. Each
// item keeps its table position: a list that begins at 2 has the number 2 in its first item, not
// 0.
template <typename Table>
void fillRange(const Table& ATable, int AFrom, int ATo, TQovItemList& AList)
{
    AList.clear();
    for (int i = std::max(AFrom, 0); i <= ATo && i < int(ATable.size()); ++i)
        AList.append({ATable[std::size_t(i)], i});
}

// Must hold before the county tables are indexed, as they have four rows of three columns.
bool validChoice(int APlayertype, int AChoice)
{
    return APlayertype >= 0 && APlayertype < 4 && AChoice >= 0 && AChoice < 3;
}

// The lines of a text as a list of the classic string list sees them: split
// at every line break, without the empty line after a final break.
QStringList textLines(const QString& AText)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype at = 0; at < AText.size(); ++at) {
        const QChar ch = AText.at(at);
        if (ch != u'\r' && ch != u'\n')
            continue;
        lines.append(AText.mid(start, at - start));
        // A carriage return with a line feed is one break; without this skip the pair would add an
        // empty line.
        if (ch == u'\r' && at + 1 < AText.size() && AText.at(at + 1) == u'\n')
            ++at;
        start = at + 1;
    }
    lines.append(AText.mid(start));
    // Only one empty line is dropped, and only at the end: empty lines in the middle stay, and an
    // empty text gives no lines at all.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

QString TQovUtil::PlayertypeToText(int APlayertype)
{
    return tableText(PlayerTypes, APlayertype).toUpper();
}

QString TQovUtil::PlayertypeName(int APlayertype)
{
    return tableText(PlayerTypes, APlayertype);
}

QString TQovUtil::MatchFormatName(int AIndex)
{
    return tableText(GameTypeNames, AIndex);
}

QString TQovUtil::MatchTypeToText(int AMatchtype)
{
    return tableText(MatchTypes, AMatchtype).toUpper();
}

QString TQovUtil::GameTypeToText(int AGametype, int AMatchtype)
{
    int index = AMatchtype;
    // Position 4 of the game names is "Six Nations", so match type 4 has to move to 10, "Triples".
    if (AMatchtype == 4)
        index = 10;
    if (AMatchtype == 1)
        index = AGametype == 9 ? 9 : 1;
    if (AMatchtype == 2 && AGametype == 4)
        index = 4;
    // Comes last so that these games win over the match type: game 7 with match type 1 gives
    // "PREMIER LEAGUE", not "PAIRS".
    if (AGametype == 3 || AGametype == 5 || AGametype == 6 || AGametype == 7)
        index = AGametype;
    return tableText(GameTypeNames, index).toUpper();
}

QString TQovUtil::LegSetText(bool ALegorset)
{
    return ALegorset ? u"SETS"_s : u"LEGS"_s;
}

QString TQovUtil::WinDrawLose(int AHome, int AAway)
{
    if (AHome > AAway)
        return u"W"_s;
    if (AHome < AAway)
        return u"L"_s;
    return u"D"_s;
}

int TQovUtil::Tossvalue(const QString& AValue)
{
    // The position in TossValues is the code. The comparison minds case, so "l" gives 0 like an
    // unknown text.
    for (int i = 0; i < int(TossValues.size()); ++i)
        if (AValue == TossValues[std::size_t(i)])
            return i;
    return 0;
}

QString TQovUtil::Num2Char(int ANumber)
{
    if (ANumber < 1)
        return QString();
    if (ANumber <= 26)
        return QString(QChar(u'A' + ANumber - 1));
    // 26 itself was answered above; here it would come out as "Z0". 27 leaves letter 1 and number
    // 1, "A1", and 53 gives "A2".
    const int letter = ANumber % 26;
    // A multiple of 26 closes its run of letters: 52 is "Z1", after "Y1" (51).
    if (letter == 0)
        return u"Z"_s + QString::number(ANumber / 26 - 1);
    return QString(QChar(u'A' + letter - 1)) + QString::number(ANumber / 26);
}

QString TQovUtil::FirstChar(const QString& AText)
{
    return AText.isEmpty() ? QString() : AText.left(1).toUpper();
}

QString TQovUtil::CapitalizeString(const QString& AText)
{
    QString result;
    result.reserve(AText.size());
    bool nextUpper = true;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        // In "O'Sullivan" a letter follows the s, so it is raised; in "Malley's" the s ends the
        // word and stays lower case.
        const QChar c = AText.at(i);
        // The possessive "'s" at the end of a word is no new word.
        const bool possessive = i > 0 && AText.at(i - 1) == u'\'' && c.toLower() == u's'
                                && (i + 1 == AText.size() || !AText.at(i + 1).isLetter());
        if (nextUpper) {
            // Cased as a string and not as a single character, because an upper-case form can be
            // longer: the German sharp s becomes "SS".
            result += possessive ? QString(c).toLower() : QString(c).toUpper();
            nextUpper = false;
        } else {
            result += QString(c).toLower();
            nextUpper = c == u' ' || c == u'\'' || c == u'-' || c == u'.';
        }
    }
    return result;
}

QString TQovUtil::ReturnNotBlank(const QString& AText1, const QString& AText2)
{
    // Only an empty text counts as missing; a text of blanks is returned as it stands.
    return AText2.isEmpty() ? AText1 : AText2;
}

QString TQovUtil::FormatPlayerlist(int ASort, int AEntry, const QString& AFirstname, const QString& ALastname,
                                   const QString& ATeamname, const QString& ATeamShort, const QString& ASuffix)
{
    // Holds team and suffix for layouts 0 and 1, which end with them. Layouts 2 to 5 put the team
    // in front, so there it holds the suffix alone: "Team Suffix - Last, First".
    QString part;
    // Compared in upper case, so "No team" in any spelling of its case is left out.
    if ((ASort == 0 || ASort == 1) && ATeamname.toUpper() != u"NO TEAM"_s)
        part = u" - "_s + ATeamname;
    if (!ASuffix.isEmpty())
        part += u' ' + ASuffix;
    switch (ASort) {
    case 1:
        return AFirstname + u' ' + ALastname + part;
    case 2:
        return ATeamname + part + u" - "_s + ALastname + u", "_s + AFirstname;
    case 3:
        return ATeamname + part + u" - "_s + AFirstname + u' ' + ALastname;
    case 4:
        return ATeamShort + part + u" - "_s + ALastname + u", "_s + AFirstname;
    case 5:
        return ATeamShort + part + u" - "_s + AFirstname + u' ' + ALastname;
    case 6:
        // Entry 7 is written as "0007". This layout does not use part, so the suffix is not shown.
        return Format(u"%4.4d"_s, {AEntry}) + u" - "_s + AFirstname + u' ' + ALastname + u", "_s + ATeamname;
    // Layout 0 is handled here, together with any number outside 1 to 6.
    default:
        return ALastname + u", "_s + AFirstname + part;
    }
}

int TQovUtil::PlayersInTeam(int APlayertype, int APlayers)
{
    // 0 players means that the player type or the choice lies outside the table.
    return validChoice(APlayertype, APlayers) ? CountyPlayers[APlayertype][APlayers] : 0;
}

int TQovUtil::BestOfLegs(int APlayertype, int APlayers)
{
    return validChoice(APlayertype, APlayers) ? CountyBestOfLegs[APlayertype][APlayers] : 0;
}

int TQovUtil::BestOfLegsEx(int APlayertype, int ADivision, int AMatch)
{
    // Columns 0 and 1 are the first match of men and women, 2 and 3 the second. The women's second
    // match is 1 + 1 + 1 = 3, which in division 6 gives best of 3.
    const int column = APlayertype + AMatch + (AMatch == 1 ? 1 : 0);
    if (ADivision < 1 || ADivision > 7 || column < 0 || column > 3)
        return 0;
    return DivisionBestOfLegs[ADivision - 1][column];
}

void TQovUtil::FillPlayerTypes(int AFrom, int ATo, TQovItemList& AList, bool ASinglesonly)
{
    // The singles names run from AFrom to the end of their table; ATo plays no part in this case.
    if (ASinglesonly)
        fillRange(SinglesPlayerTypes, AFrom, 4, AList);
    else
        fillRange(PlayerTypes, AFrom, ATo, AList);
}

void TQovUtil::FillTeamTypes(int AFrom, int ATo, TQovItemList& AList)
{
    fillRange(TeamTypes, AFrom, ATo, AList);
}

void TQovUtil::FillTriplesTypes(int AFrom, int ATo, TQovItemList& AList)
{
    fillRange(TriplesTypes, AFrom, ATo, AList);
}

void TQovUtil::FillDivisions(TQovItemList& AList)
{
    AList.clear();
    // Each item carries the number 0, so the division is told by its position in the list: 1 to 7,
    // the range that BestOfLegsEx takes.
    for (const QString& name : Divisions)
        AList.append({name, 0});
}

void TQovUtil::FillNumberOfCountyPlayers(int APlayertype, TQovItemList& AList)
{
    AList.clear();
    if (APlayertype < 0 || APlayertype > 3)
        return;
    // The position in the list is the choice that PlayersInTeam and BestOfLegs take: player type 0
    // lists "12" and "6", and choice 1 stands for 6 players.
    for (int i = 0; i < CountyChoices[APlayertype]; ++i)
        AList.append({QString::number(CountyPlayers[APlayertype][i]), 0});
}

void TQovUtil::FillCountyTeamTypes(int APlayertype, const QString& ATeamName, TQovItemList& AList)
{
    AList.clear();
    // Without a team name the list stays wholly empty, without even the line that asks for a
    // selection.
    if (ATeamName.isEmpty() || APlayertype < 0 || APlayertype > 3)
        return;
    static const std::array<QStringList, 4> sides = {QStringList{u"MA"_s, u"MB"_s}, QStringList{u"WA"_s, u"WB"_s},
                                                     QStringList{u"U18"_s, u"U21"_s}, QStringList{u"Ladies"_s}};
    AList.append({u"<select team>"_s, 0});
    for (const QString& side : sides[std::size_t(APlayertype)])
        AList.append({ATeamName + u' ' + side, 0});
}

QString TQovUtil::Replace(const QString& AText, const QString& AFind, const QString& AReplacewith)
{
    // An empty search text would match at every position and put AReplacewith between the
    // characters.
    if (AFind.isEmpty())
        return AText;
    QString result = AText;
    return result.replace(AFind, AReplacewith, Qt::CaseInsensitive);
}

bool TQovUtil::ReplaceInTextFile(const QString& AFilename, const QString& AFind, const QString& AReplace)
{
    // Opened without the Text flag for reading and writing alike, so the line ends pass through
    // unchanged.
    QFile file(AFilename);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    // An empty file has nothing to replace: it counts as success and is not written.
    if (bytes.isEmpty())
        return true;
    // The file is written back in the encoding it was read in: UTF-8 when it
    // reads as such, else one byte per character.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder does its work when its result becomes a QString, so hasError may be asked only
    // after this line.
    QString text = utf8.decode(bytes);
    const bool isUtf8 = !utf8.hasError();
    // Latin-1 maps each byte to the character of the same number, so toLatin1 below gives back the
    // bytes that no replacement touched.
    if (!isUtf8)
        text = QString::fromLatin1(bytes);
    text = Replace(text, AFind, AReplace);
    const QByteArray out = isUtf8 ? text.toUtf8() : text.toLatin1();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A write that stores fewer bytes than asked for counts as a failure.
    return file.write(out) == out.size();
}

QString TQovUtil::RemoveFromText(const QString& AText, const QString& ARepl)
{
    if (AText.isEmpty())
        return QString();
    // Each word is removed from what the words before it left, so their order can matter: "acb"
    // without "c,ab" is empty, but without "ab,c" it is "ab".
    QString result = AText;
    for (const QString& word : textLines(QString(ARepl).replace(u',', u'\n'))) {
        // No text but the word itself matches a word of ASCII characters
        // other than letters when case is ignored: the cheaper exact search
        // finds the same.
        const bool caseless =
            std::ranges::all_of(word, [](QChar AChar) { return AChar.unicode() < 0x80 && !AChar.isLetter(); });
        // Commas separate the words, so only an empty word can stand for the comma itself: "x,,y"
        // removes x, the commas and y. In "x," the empty end is dropped by textLines, and commas
        // stay.
        if (word.isEmpty())
            result.remove(u',');
        else
            result.remove(word, caseless ? Qt::CaseSensitive : Qt::CaseInsensitive);
    }
    return result;
}

QString TQovUtil::ReplaceApostrophe(const QString& AText)
{
    return EscapeApostrophes(AText);
}

bool TQovUtil::RemoveItemFromList(TQovItemList& AList, const QString& AMatch)
{
    for (int i = 0; i < AList.size(); ++i) {
        if (AList.at(i).Text.compare(AMatch, Qt::CaseInsensitive) == 0) {
            AList.removeAt(i);
            // Leaving at once keeps the loop simple: the later items have just moved down by one,
            // and further matches stay in the list.
            return true;
        }
    }
    return false;
}

QString TQovUtil::StripValueFromTag(const QString& AText)
{
    QString result;
    bool inTag = false;
    for (int i = 0; i < AText.size(); ++i) {
        const QChar c = AText.at(i);
        if (c == u'<') {
            inTag = true;
        } else if (c == u'>') {
            inTag = false;
        } else if (!inTag) {
            result += c;
            // Stops when a tag follows text already collected; otherwise the text behind later
            // tags would be joined on. Tags in front of the first text are passed over, as they
            // add nothing to the result.
            if (i + 1 < AText.size() && AText.at(i + 1) == u'<')
                break;
        }
    }
    return result;
}

bool TQovUtil::SplitPair(const QString& AText, QString& APlayer1, QString& APlayer2)
{
    // AText must not be one of the output strings, since they are emptied before it is read.
    APlayer1.clear();
    APlayer2.clear();
    const int slash = AText.indexOf(u'/');
    if (slash < 0)
        return false;
    APlayer1 = AText.left(slash).trimmed();
    // Only the first slash divides, so "A / B / C" gives "A" and "B / C".
    APlayer2 = CutName(AText.mid(slash + 1), 255).trimmed();
    return true;
}

bool TQovUtil::SplitTriples(const QString& AText, QString& APlayer1, QString& APlayer2, QString& APlayer3)
{
    APlayer1.clear();
    APlayer2.clear();
    APlayer3.clear();
    // The count below cannot replace this test: a text of three lines without a slash would pass
    // it.
    if (!AText.contains(u'/'))
        return false;
    // Slashes become line breaks so that textLines can split them. It drops an empty last line, so
    // "A/B/" yields two names and fails.
    const QStringList lines = textLines(QString(AText).replace(u'/', u'\n'));
    if (lines.size() != 3)
        return false;
    APlayer1 = lines.at(0).trimmed();
    APlayer2 = lines.at(1).trimmed();
    APlayer3 = lines.at(2).trimmed();
    return true;
}

}  // namespace qov
