/*
 * Builds the display text of a draw entry from its name parts and a chosen style. Pairs and
 * triples share one style switch, TeamName, which takes the member count and the conditions for
 * the short-name and display parts from its callers; single players have a switch of their own.
 * MemberNamesFormatted uses the same joining of members for the pair formats, but counts the
 * members from the lists instead of taking a fixed number. Nothing is stored between calls.
 */
#include "domain/knockout/EntryNames.h"

#include <algorithm>

namespace qov {

namespace {

// "-" and the text, when the condition holds.
QString DashPart(bool AShow, const QString& AText)
{
    return AShow ? u'-' + AText : QString();
}

// The text and "-", when the condition holds.
QString PartDash(bool AShow, const QString& AText)
{
    return AShow ? AText + u'-' : QString();
}

// A member's part of a name: its last name, its initial and last name
// ("%s.%s"), its first two letters and last name, or its first and last
// name ("%s %s").
enum class Member { Last, InitialLast, TwoLettersLast, FirstLast };

// Joins the first ACount members with a slash. First names Abc and Def with last names One and Two
// give "A.One/D.Two" as InitialLast and "Ab.One/De.Two" as TwoLettersLast.
QString Members(const TTeamNameParts& AParts, int ACount, Member AKind)
{
    QStringList parts;
    for (int i = 0; i < ACount; ++i) {
        // value gives an empty text past the end of a list, so short lists are no error here; a
        // pair with the single last name One becomes "One/".
        const QString first = AParts.FirstNames.value(i);
        const QString last = AParts.LastNames.value(i);
        switch (AKind) {
        case Member::Last:
            parts << last;
            break;
        case Member::InitialLast:
            parts << first.left(1) + u'.' + last;
            break;
        case Member::TwoLettersLast:
            parts << first.left(2) + u'.' + last;
            break;
        case Member::FirstLast:
            parts << first + u' ' + last;
            break;
        }
    }
    return parts.join(u'/');
}

// The names of pairs and triples by style; the short-name and display parts
// are added under the given conditions.
QString TeamName(const TTeamNameParts& AParts, int ACount, TPairsnameshow AStyle, bool AShowShort,
                 bool AShowDisplay)
{
    // Each part carries its own dash and is empty when its condition is false, so the styles below
    // can append it without leaving a stray dash.
    const QString dashShort = DashPart(AShowShort, AParts.TeamShort);
    const QString dashDisplay = DashPart(AShowDisplay, AParts.Display);
    switch (AStyle) {
    case TPairsnameshow::pnLastLastShort:
        return Members(AParts, ACount, Member::Last) + dashShort;
    case TPairsnameshow::pnLastLastDisplay:
        return Members(AParts, ACount, Member::Last) + dashDisplay;
    case TPairsnameshow::pnShortLastLast:
        return PartDash(AShowShort, AParts.TeamShort) + Members(AParts, ACount, Member::Last);
    case TPairsnameshow::pnDisplayLastLast:
        return PartDash(AShowDisplay, AParts.Display) + Members(AParts, ACount, Member::Last);
    case TPairsnameshow::pnDisplayOnly:
        return AParts.Display;
    case TPairsnameshow::pnFirstTwoLastShort:
        return Members(AParts, ACount, Member::InitialLast) + dashShort;
    case TPairsnameshow::pnFirstTwoLastDisplay:
        return Members(AParts, ACount, Member::InitialLast) + dashDisplay;
    case TPairsnameshow::pnLastLastEntry:
        return Members(AParts, ACount, Member::Last) + u' ' + QString::number(AParts.Entry);
    case TPairsnameshow::pnLastLast:
        return Members(AParts, ACount, Member::Last);
    case TPairsnameshow::pnFirstLastFirstLast:
        return Members(AParts, ACount, Member::FirstLast);
    case TPairsnameshow::pnFLastFLast:
        return Members(AParts, ACount, Member::InitialLast);
    }
    // A value outside the enumeration, for example 11 cast to it, ends here with an empty name.
    return {};
}

}  // namespace

QString SinglesName(const TSingleNameParts& AParts, TSinglesnameshow AStyle)
{
    if (AParts.Name.isEmpty())
        return {};
    // Also decides whether the styles with the full team name print it, so a team without a short
    // name is left out there too. The exception is snFirstLastTeamSuffix, which tests TeamName
    // itself.
    const bool hasShort = !AParts.TeamShort.isEmpty();
    const bool hasSuffix = !AParts.Suffix.isEmpty();
    switch (AStyle) {
    case TSinglesnameshow::snFirstlastShort:
        return AParts.Name + DashPart(hasShort, AParts.TeamShort);
    case TSinglesnameshow::snFirstLastFull:
        return AParts.Name + DashPart(hasShort, AParts.TeamName);
    case TSinglesnameshow::snShortFirstLast:
        return PartDash(hasShort, AParts.TeamShort) + AParts.Name;
    case TSinglesnameshow::snFullFirstLast:
        return PartDash(hasShort, AParts.TeamName) + AParts.Name;
    case TSinglesnameshow::snLastFirstShort:
        return AParts.LastName + QStringLiteral(", ") + AParts.FirstName + DashPart(hasShort, AParts.TeamShort);
    case TSinglesnameshow::snLastFirstFull:
        return AParts.LastName + QStringLiteral(", ") + AParts.FirstName + DashPart(hasShort, AParts.TeamName);
    case TSinglesnameshow::snFirstLast:
        return AParts.Name;
    case TSinglesnameshow::snLastFirst:
        return AParts.LastName + u' ' + AParts.FirstName;
    case TSinglesnameshow::snFirstLastEntry:
        return AParts.Name + u' ' + QString::number(AParts.Entry);
    case TSinglesnameshow::snFirstLastSuffix:
        // With a suffix the name is put together from first and last name; without one Name is
        // used, and the two need not read alike.
        return hasSuffix ? AParts.FirstName + u' ' + AParts.LastName + u' ' + AParts.Suffix : AParts.Name;
    case TSinglesnameshow::snSuffixFirstLast:
        return hasSuffix ? AParts.Suffix + u'-' + AParts.Name : AParts.Name;
    case TSinglesnameshow::snFirstLastTeamSuffix:
        // Each optional part brings its own leading blank, so a missing team leaves no double
        // blank: first name A, last name B and suffix 2 give "A B 2".
        return AParts.FirstName + u' ' + AParts.LastName
            + (AParts.TeamName.isEmpty() ? QString() : u' ' + AParts.TeamName)
            + (hasSuffix ? u' ' + AParts.Suffix : QString());
    case TSinglesnameshow::snFirstLastShortteamSuffix:
        return AParts.FirstName + u' ' + AParts.LastName + (hasShort ? u' ' + AParts.TeamShort : QString())
            + (hasSuffix ? u' ' + AParts.Suffix : QString());
    }
    return {};
}

QString PairsName(const TTeamNameParts& AParts, TPairsnameshow AStyle)
{
    if (AParts.Display.isEmpty())
        return {};
    const bool hasShort = !AParts.TeamShort.isEmpty();
    // The short name governs the display part as well. A pair without one shows just its last
    // names in pnLastLastDisplay, where a triple would still add its display name.
    return TeamName(AParts, 2, AStyle, hasShort, hasShort);
}

QString TriplesName(const TTeamNameParts& AParts, TPairsnameshow AStyle)
{
    return TeamName(AParts, 3, AStyle, !AParts.TeamShort.isEmpty(), !AParts.Display.isEmpty());
}

TDrawEntryKind EntryKindOf(int AMatchtype)
{
    switch (AMatchtype) {
    case 1:
    case 2:
    case 3:
        return TDrawEntryKind::Pair;
    case 4:
        return TDrawEntryKind::TeamOfFour;
    case 5:
        return TDrawEntryKind::Triple;
    case 6:
        return TDrawEntryKind::CountyTeam;
    // Match type 0 and every number not listed above, negative ones included, count as a single
    // player.
    default:
        break;
    }
    return TDrawEntryKind::Single;
}

QString MemberNamesFormatted(const TTeamNameParts& AParts, TPairformat AFormat)
{
    // The shorter list sets the count, which keeps the index in the loop below valid for both
    // lists; surplus names in the longer one are ignored.
    const qsizetype members = std::min(AParts.FirstNames.size(), AParts.LastNames.size());
    // One name that is too short empties the whole result. The check stands before the pfDisplay
    // branch, so it holds for the display name too, although that format prints no member name.
    for (qsizetype i = 0; i < members; ++i)
        if (AParts.FirstNames[i].size() < 2 || AParts.LastNames[i].size() < 2)
            return {};
    if (AFormat == TPairformat::pfDisplay)
        return AParts.Display.isEmpty() ? AParts.TeamName : AParts.Display;
    const Member kind = [AFormat] {
        switch (AFormat) {
        case TPairformat::pfFirstletterLastname:
        case TPairformat::pfFirstletterLastnameShortT:
            return Member::InitialLast;
        case TPairformat::pfFirstTwoLettersLastname:
            return Member::TwoLettersLast;
        case TPairformat::pfLastnames:
        case TPairformat::pfLastnamesShortT:
            return Member::Last;
        default:
            // A format without a case above is written with full first and last names.
            return Member::FirstLast;
        }
    }();
    QString text = Members(AParts, int(members), kind);
    if (AFormat == TPairformat::pfLastnamesShortT || AFormat == TPairformat::pfFirstletterLastnameShortT)
        text += u' ' + AParts.TeamShort;
    return text;
}

}  // namespace qov
