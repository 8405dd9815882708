/*
 * Builds the texts of printed match cards from card settings and the database. The singles, pairs
 * and triples builders follow one path: load the left side, take its texts, load the right side,
 * add the opponent's texts only if that side has names, then copy the settings. CardDataOfMatches
 * runs the singles or pairs builder for each match and, for four-card prints, hands the finished
 * card to FillLaterMatches. That step starts from the card's Matchnum, so it must come after the
 * settings are copied. The first failed read ends the work, and its error is returned instead of
 * cards.
 */
#include "storage/print/CardData.h"

#include "domain/util/FreeRoutines.h"
#include "domain/util/QovUtil.h"
#include "platform/DbQuery.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"

namespace qov {

using namespace Qt::StringLiterals;

namespace {

void CopySettings(const TQovCardsettings& ASettings, TQovCardData& ACard)
{
    ACard.Board = ASettings.Board;
    ACard.Time = ASettings.Time;
    ACard.Format = ASettings.Matchformat;
    ACard.Marker = ASettings.Marker;
    ACard.Header = ASettings.Cardheader;
    ACard.Footer = ASettings.Cardfooter;
    ACard.Group = ASettings.Groupnum;
    ACard.Start = ASettings.Start;
    ACard.Matchnum = ASettings.Matchnum;
    ACard.Session = ASettings.Session;
    ACard.Legs1 = ASettings.Legs1;
    ACard.Legs2 = ASettings.Legs2;
    ACard.Msg = ASettings.Msg;
    // A Start of exactly 0 sets the flag; any other value leaves it false.
    ACard.Ignorestart = ASettings.Start == 0;
}

}  // namespace

Result<TQovCardData> SinglesCardData(DbConnection& AConnection, const TQovCardsettings& ASettings)
{
    TQovCardData card;
    TQovPlayer player;
    player.SetConnection(AConnection);
    const Result<bool> left = player.LoadStoredPlayer(ASettings.PlayerLeft);
    if (!left)
        return Failure{left.error()};
    // The left player's texts have to be taken before the next load, because the same player
    // object is then filled with the right player.
    card.Player = player.GetPlayernameForCard(ASettings.Showteamname);
    card.Entry1 = QString::number(player.Entry());
    card.Team = player.Team().TeamName();
    card.Filetext = player.PName();
    const Result<bool> right = player.LoadStoredPlayer(ASettings.PlayerRight);
    if (!right)
        return Failure{right.error()};
    // Both tests must hold: the load reports true and the player has a name. Otherwise Opponent,
    // Entry2 and Oteam stay empty and Filetext holds the left name alone. With "Smith" and "Jones"
    // Filetext becomes "SmithJones", without a separator.
    if (right.value() && !player.PName().isEmpty()) {
        card.Opponent = player.GetPlayernameForCard(ASettings.Showteamname);
        card.Entry2 = QString::number(player.Entry());
        card.Oteam = player.Team().TeamName();
        card.Filetext += player.PName();
    }
    CopySettings(ASettings, card);
    return card;
}

Result<TQovCardData> PairsCardData(DbConnection& AConnection, const TQovCardsettings& ASettings)
{
    TQovCardData card;
    TQovPairs pair;
    pair.SetConnection(AConnection);
    // One pair object serves both sides in turn, so everything needed from the left pair is copied
    // into the card before the second FillPair.
    if (const Result<void> left = pair.FillPair(ASettings.PlayerLeft, 0); !left)
        return Failure{left.error()};
    card.Player = pair.GetPairnameForCard(ASettings.Showteamname);
    card.Entry1 = QString::number(pair.Entry());
    card.Team = pair.Team().TeamName();
    // Pairs and triples put team names into Filetext, where a singles card uses the players' own
    // names.
    card.Filetext = pair.Team().TeamName();
    if (const Result<void> right = pair.FillPair(ASettings.PlayerRight, 0); !right)
        return Failure{right.error()};
    // FillPair returns no value that tells whether a pair was found, so the opponent is recognised
    // by a positive id together with a non-empty name text.
    if (pair.Id() > 0 && !pair.GetPairNamesFormated(TPairformat::pfFirstletterLastname).isEmpty()) {
        card.Opponent = pair.GetPairnameForCard(ASettings.Showteamname);
        card.Entry2 = QString::number(pair.Entry());
        card.Oteam = pair.Team().TeamName();
        card.Filetext += pair.Team().TeamName();
    }
    CopySettings(ASettings, card);
    return card;
}

namespace {

constexpr int TripleMembers = 3;

// The members of a triple one a line; empty when it has no first member.
QString TripleNames(const TQovTeamData& ATriple, bool AShowteamname)
{
    const TQovPlayer* first = ATriple.Player(0);
    // The null test on the first member comes before its name is read, since Player can give null.
    if (ATriple.Id() <= 0 || !first || first->PName().isEmpty())
        return {};
    QStringList names;
    // A missing or nameless second or third member is skipped without a blank line: a triple with
    // members 0 and 2 gives two lines.
    for (int member = 0; member < TripleMembers; ++member)
        if (const TQovPlayer* player = ATriple.Player(member); player && !player->PName().isEmpty())
            names << player->GetPlayernameForCard(AShowteamname);
    return names.join(u"\r\n"_s);
}

}  // namespace

Result<TQovCardData> TriplesCardData(DbConnection& AConnection, const TQovCardsettings& ASettings)
{
    TQovCardData card;
    TQovTeamData triple;
    triple.SetConnection(AConnection);
    if (const Result<void> left = triple.FillTheTeam(ASettings.PlayerLeft, TSaveTeamtype::stTriples, true); !left)
        return Failure{left.error()};
    card.Player = TripleNames(triple, ASettings.Showteamname);
    card.Entry1 = QString::number(triple.Entry());
    card.Team = triple.Team().TeamName();
    card.Filetext = triple.Team().TeamName();
    // The opponent has an object of its own here, so the left triple stays loaded until the card
    // is complete.
    TQovTeamData opponent;
    opponent.SetConnection(AConnection);
    if (const Result<void> right = opponent.FillTheTeam(ASettings.PlayerRight, TSaveTeamtype::stTriples, true);
        !right)
        return Failure{right.error()};
    card.Opponent = TripleNames(opponent, ASettings.Showteamname);
    // The name text doubles as the test for an opponent: TripleNames gives an empty one for an id
    // of 0 or less or a nameless first member, and the entry number and team are then left out.
    if (!card.Opponent.isEmpty()) {
        card.Entry2 = QString::number(opponent.Entry());
        card.Oteam = opponent.Team().TeamName();
        card.Filetext += opponent.Team().TeamName();
    }
    CopySettings(ASettings, card);
    return card;
}

// Walks forward from the card's own box, each step starting at the box the previous one reached,
// and fills one slot of Later for each step. A read error returns at once, with the slots before
// it already filled.
Result<void> FillLaterMatches(DbConnection& AConnection, int ATournamentId, int ADrawtype, TQovCardData& ACard)
{
    int box = ACard.Matchnum;
    for (TQovLaterMatch& later : ACard.Later) {
        // The slot is reset first, so one that is skipped below ends up empty whatever the card
        // held before.
        later = TQovLaterMatch();
        // A negative box means that no match follows. It is not advanced again, so if the second
        // step gives -1, the first slot can be filled and the second and third stay empty.
        if (box >= 0)
            box = TQovUtil::NextMatchnum(ADrawtype, box);
        if (box < 0)
            continue;
        DbQuery query(&AConnection);
        // The format comes from the Tourformat row with the lowest FormatTo that is not below the
        // match number: with rows for 8 and 16, match 8 takes the first and match 10 the second.
        // The board and time are read from the match's Draw row with the lowest Playerpos.
        if (!query.Open(u"SELECT D.Board,D.BTime,(SELECT BestOfLegs FROM Tourformat WHERE TournamentId=D.TournamentId "
                        "AND FormatTo>=D.Matchnum ORDER BY FormatTo LIMIT 1) AS BestOfLegs,(SELECT BestOfSets FROM "
                        "Tourformat WHERE TournamentId=D.TournamentId AND FormatTo>=D.Matchnum ORDER BY FormatTo "
                        "LIMIT 1) AS BestOfSets FROM Draw AS D WHERE D.TournamentId=? AND D.Matchnum=? "
                        "ORDER BY D.Playerpos"_s,
                        {ATournamentId, box}))
            return Failure{query.LastError()};
        // A box without a Draw row leaves its slot empty, but the walk goes on from it to the next
        // box.
        if (query.IsEmpty())
            continue;
        const QString board = query.AsString(u"Board"_s);
        const QString time = query.AsString(u"BTime"_s);
        later.Board = board == u"0"_s ? QString() : board;
        later.Time = time == u"00:00"_s ? QString() : time;
        later.Format = BestOfText(query.AsInteger(u"BestOfLegs"_s), query.AsInteger(u"BestOfSets"_s));
    }
    return {};
}

Result<std::vector<TQovCardData>> CardDataOfMatches(DbConnection& AConnection, int ATournamentId,
                                                    const std::vector<TQovCardsettings>& AMatches, bool APairs)
{
    std::vector<TQovCardData> cards;
    if (AMatches.empty())
        return cards;
    // The first match alone decides for the whole print; the Printoption of the others is not
    // looked at.
    const bool later = AMatches.front().Printoption == TQovCardPrintOptions::cpoFour && ATournamentId > 0;
    // The draw type is the same for every card of the tournament, so it is loaded once before the
    // loop. The 0 is never used, as FillLaterMatches runs only when later is true.
    const int drawtype = later ? LoadTournament(ATournamentId, AConnection).Drawtype : 0;
    for (const TQovCardsettings& match : AMatches) {
        const Result<TQovCardData> card =
            APairs ? PairsCardData(AConnection, match) : SinglesCardData(AConnection, match);
        if (!card)
            return Failure{card.error()};
        cards.push_back(card.value());
        // The later matches go into the copy already stored in the vector, because the result of
        // the builder is const.
        if (later)
            if (const Result<void> filled = FillLaterMatches(AConnection, ATournamentId, drawtype, cards.back());
                !filled)
                return Failure{filled.error()};
    }
    return cards;
}

}  // namespace qov
