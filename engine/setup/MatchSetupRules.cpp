/*
 * Keeps the controls of the match set-up and the set-up record in step while the operator changes
 * one control at a time. A change normally passes through a reset of the shared controls, then a
 * base for legs or sets, then the set-up of the chosen format, which copies the boxes into the
 * record and rebuilds the caption from it. Later steps overwrite earlier ones, so their order
 * matters. The window is reached through optional callbacks that clear and refill the sides.
 * Remembered values are replayed through the same change methods, with a loading flag that keeps
 * the refills quiet until the replay ends.
 */
#include "engine/setup/MatchSetupRules.h"

#include "domain/scoring/MatchFormats.h"
#include "domain/util/QovItemList.h"
#include "domain/util/QovUtil.h"
#include "engine/scoring/PentathlonPoints.h"
#include "engine/setup/MatchFormatText.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovSetupGame.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

constexpr int kLegs = 0;
constexpr int kSets = 1;
constexpr int kMen = 0;
constexpr int kPlayerTypes = 7;
// Must match the number of TWizardFormat values, because a row accepted by MatchtypeChange is cast
// straight to that enum.
constexpr int kFormats = 11;

// Men and boys field the larger teams, women and girls the smaller ones.
int BySex(int APlayertype, int AMale, int AFemale)
{
    return APlayertype % 2 == 0 ? AMale : AFemale;
}

// Sets value and lock only; range and step stay as they were, and the value is not clamped, so
// callers must pass one that fits.
void SetSpin(TWizardSpin& ASpin, int AValue, bool AEnabled)
{
    ASpin.Value = AValue;
    ASpin.Enabled = AEnabled;
}

}  // namespace

// Both arguments are kept as references, so the record and the connection must outlive this
// object.
TMatchSetupRules::TMatchSetupRules(TQovSetupGame& ASetup, DbConnection& AConnection)
    : recSetup(ASetup), FConnection(AConnection)
{
}

QStringList TMatchSetupRules::PlayerTypeNames()
{
    QStringList names;
    for (int i = 0; i < kPlayerTypes; ++i)
        names << TQovUtil::PlayertypeName(i);
    return names;
}

QStringList TMatchSetupRules::FormatNames()
{
    QStringList names;
    for (int i = 0; i < kFormats; ++i)
        names << TQovUtil::MatchFormatName(i);
    return names;
}

// The plain defaults are set up completely before ApplyLastUsed runs, because that method replays
// only the values that differ from the current fields. The loading flag stays on until it
// finishes.
void TMatchSetupRules::Create(TQovLastUsed& ALastUsed)
{
    bLoading = true;
    recSetup.Clear();
    cmdMatchtype = 0;
    cmbGametype = kLegs;
    SetPlayerType(kMen);
    recSetup.GameFormat = 501;
    recSetup.MatchType = 0;
    recSetup.GameType = 0;
    spFormat.Value = 501;
    spLegs.Value = 0;
    spSets.Value = 0;
    RefreshFormatCaption();
    ApplyGameType(0);
    FillSides(true);
    ClearSides();
    ApplyLastUsed(ALastUsed);
}

int TMatchSetupRules::GameTypeOfLists() const
{
    // From Team of 4 onwards the list row is itself the game type. Singles and Pairs are no game
    // types of their own: both give 0 for legs or 1 for sets.
    if (cmdMatchtype >= static_cast<int>(TWizardFormat::TeamOf4))
        return cmdMatchtype;
    return cmbGametype == kSets ? 1 : 0;
}

// --- The format set-ups -------------------------------------------------------------

void TMatchSetupRules::ResetCommon(int AGameType)
{
    chkListAll.Visible = false;
    spLegs.Min = 0;
    spLegs.Max = 99;
    spLegs.Step = 2;
    cmbAutoplayEnabled = true;
    cmdMatchEnabled = true;
    spFormat.Enabled = true;
    cmdContEnabled = true;
    cmbGametypeEnabled = AGameType == 0 || AGameType == 1;
    chkSIxNat = {false, false, true, {}};
    chkPlayAll.Checked = false;
    chkPlayAll.Enabled = false;
    chkShowLegs.Checked = false;
    chkShowLegs.Visible = false;
    recSetup.Playalllegs = false;
}

void TMatchSetupRules::ApplyGameType(int AGameType)
{
    ResetCommon(AGameType);
    int gameType = AGameType;
    // MatchtypeChange passes a list row, and row 1 is Pairs while game type 1 is a set match. It
    // has put the list on Legs beforehand, so row 1 becomes game type 0 here and Pairs starts as a
    // leg match.
    if (gameType == 1 && cmbGametype == kLegs)
        gameType = 0;
    if (gameType > 1) {
        SetupFormat(static_cast<TWizardFormat>(gameType));
        return;
    }
    if (gameType == 0)
        LegsBase();
    else
        SetsBase();
    // Mixed youth and mixed pair types cannot play singles, so they end up as Pairs whatever row
    // was chosen; the format list is moved along to agree.
    if (!IsMixedYouthOrPairs(recSetup.PlayerType) && Format() != TWizardFormat::Pairs) {
        SetupFormat(TWizardFormat::Singles);
    } else {
        cmdMatchtype = static_cast<int>(TWizardFormat::Pairs);
        SetupFormat(TWizardFormat::Pairs);
    }
}

void TMatchSetupRules::LegsBase()
{
    recSetup.GameType = 0;
    SetSpin(spLegs, 0, true);
    SetSpin(spSets, 0, false);
    spFormat.Value = 501;
    chkPlayAll.Enabled = true;
    EndSetup();
}

void TMatchSetupRules::SetsBase()
{
    // GametypeChange also calls this for Triples played in sets, whose game type must survive;
    // otherwise the record would turn into an ordinary set match.
    if (recSetup.GameType != static_cast<int>(TGameType::gtTriples))
        recSetup.GameType = 1;
    SetSpin(spLegs, 5, true);
    SetSpin(spSets, 5, true);
    spFormat.Value = 501;
    chkPlayAll.Enabled = true;
    EndSetup();
}

void TMatchSetupRules::SetupFormat(TWizardFormat AFormat)
{
    // Read before the cases below overwrite the Legs/Sets list, so it holds the operator's choice
    // for Singles, Pairs and Triples, the formats that allow both.
    const bool sets = cmbGametype == kSets;
    const int gameType = static_cast<int>(AFormat);
    switch (AFormat) {
    case TWizardFormat::Singles:
    case TWizardFormat::Pairs: {
        const bool pairs = AFormat == TWizardFormat::Pairs;
        recSetup.MatchType = pairs ? 1 : 0;
        SetSpin(spLegs, sets ? 5 : 0, true);
        // Leg matches step by 2 to stay on odd counts; within sets each count can be reached.
        spLegs.Step = sets ? 1 : 2;
        SetSpin(spSets, sets ? 5 : 0, sets);
        SetTeamSizes({pairs ? u"2"_s : u"1"_s}, 0, false);
        cmbGametypeEnabled = true;
        chkPlayAll.Enabled = true;
        if (!pairs) {
            chkListAll.Visible = true;
            MixedBecomeMen();
        }
        spFormat.Value = 501;
        break;
    }
    case TWizardFormat::TeamOf4:
        recSetup.GameType = gameType;
        recSetup.MatchType = 2;
        SetSpin(spLegs, 17, true);
        SetSpin(spSets, 0, false);
        SetTeamSizes({u"4"_s}, 0, false);
        cmbGametype = kLegs;
        cmbGametypeEnabled = false;
        MixedBecomeMen();
        spFormat.Value = 501;
        break;
    case TWizardFormat::County: {
        recSetup.GameType = gameType;
        recSetup.MatchType = 0;
        // The player type has to be settled first, since the team sizes, legs and sets below are
        // all looked up by it.
        MixedBecomeMen();
        TQovItemList sizes;
        TQovUtil::FillNumberOfCountyPlayers(recSetup.PlayerType, sizes);
        QStringList texts;
        for (const TQovListItem& size : sizes)
            texts << size.Text;
        SetTeamSizes(texts, 0, texts.size() > 1);
        SetSpin(spLegs, TQovUtil::BestOfLegs(recSetup.PlayerType, 0), true);
        // The sets box carries the number of players in the team and is locked; it follows the
        // team size chosen in PlayersChange.
        SetSpin(spSets, TQovUtil::PlayersInTeam(recSetup.PlayerType, 0), false);
        cmbGametype = kSets;
        cmbGametypeEnabled = false;
        spFormat.Value = 501;
        break;
    }
    case TWizardFormat::SixNations: {
        recSetup.GameType = gameType;
        recSetup.MatchType = 2;
        const TPlayerType type = PlayerTypeFromIndex(recSetup.PlayerType);
        // The leg count is fixed by the player type. The check box decides later whether the
        // record keeps it or gets 0 for playing all legs.
        SetSpin(spLegs, SixNationsFixedLegs(type), false);
        SetSpin(spSets, 0, false);
        SetTeamSizes({QString::number(SixNationsTeamSize(type))}, 0, false);
        cmbGametype = kLegs;
        cmbGametypeEnabled = false;
        chkSIxNat = {false, true, true, u"Best of %1 legs"_s.arg(spLegs.Value)};
        spFormat.Value = 501;
        break;
    }
    case TWizardFormat::SuperLeague: {
        recSetup.GameType = gameType;
        recSetup.MatchType = 0;
        SetSpin(spLegs, 5, true);
        const int players = StoredTeamSize(gameType, BySex(recSetup.PlayerType, 7, 5));
        SetSpin(spSets, players, false);
        QStringList texts;
        for (int i = 2; i <= 13; ++i)
            texts << QString::number(i);
        // The rows run from 2 to 13, so a size of 7 is row 5. A stored size outside that range is
        // not found (-1) and falls back to the first row.
        SetTeamSizes(texts, std::max(0, static_cast<int>(texts.indexOf(QString::number(players)))), true);
        cmbGametype = kSets;
        cmbGametypeEnabled = false;
        chkShowLegs.Visible = true;
        chkPlayAll.Enabled = true;
        spFormat.Value = 501;
        break;
    }
    case TWizardFormat::CelticCup: {
        recSetup.GameType = gameType;
        recSetup.MatchType = 0;
        MixedBecomeMen();
        const int players = BySex(recSetup.PlayerType, 13, 7);
        SetSpin(spLegs, 5, false);
        SetSpin(spSets, players, false);
        SetTeamSizes({QString::number(players)}, 0, false);
        cmbGametype = kSets;
        cmbGametypeEnabled = false;
        spFormat.Value = 501;
        break;
    }
    case TWizardFormat::Premier:
        recSetup.GameType = gameType;
        recSetup.MatchType = 0;
        // Value 12, range 2 to 36, step 2: spinning stays on even leg counts.
        spLegs = {12, 2, 36, 2, true};
        SetSpin(spSets, 0, false);
        SetTeamSizes({u"1"_s}, 0, false);
        cmbGametype = kLegs;
        cmbGametypeEnabled = false;
        chkPlayAll.Enabled = true;
        MixedBecomeMen();
        spFormat.Value = 501;
        break;
    case TWizardFormat::Cricket:
        recSetup.GameType = gameType;
        recSetup.MatchType = 0;
        // Cricket starts with unlimited legs and a step of 1; SpinLegs changes the step as the
        // value moves.
        spLegs = {0, 0, 999, 1, true};
        SetSpin(spSets, 0, false);
        SetTeamSizes({u"1"_s}, 0, false);
        cmbGametype = kLegs;
        cmbGametypeEnabled = false;
        cmbAutoplayIndex = 0;
        cmbAutoplayEnabled = false;
        cmdMatchEnabled = false;
        spFormat.Enabled = false;
        cmdContEnabled = false;
        MixedBecomeMen();
        spFormat.Value = 501;
        break;
    case TWizardFormat::SuperLeaguePairs:
        recSetup.GameType = gameType;
        recSetup.MatchType = 1;
        SetSpin(spLegs, 1, true);
        spLegs.Step = 1;
        SetSpin(spSets, StoredTeamSize(gameType, 4), true);
        spSets.Step = 1;
        SetTeamSizes({u"2"_s}, 0, false);
        cmbGametype = kSets;
        cmbGametypeEnabled = false;
        chkShowLegs.Visible = true;
        chkPlayAll.Enabled = true;
        // This start score has its own setting, written by SpinFormat, so it comes back whenever
        // the format is chosen again.
        spFormat.Value = Setting::SLPairsStartFrom.Read();
        break;
    case TWizardFormat::Triples:
        recSetup.GameType = gameType;
        recSetup.MatchType = 4;
        spLegs.Step = 1;
        spLegs.Enabled = true;
        spSets.Step = 1;
        // Legs keep the value they had, but a leg match must not carry a set count over from
        // before.
        if (!sets)
            spSets.Value = 0;
        spSets.Enabled = sets;
        SetTeamSizes({u"3"_s}, 0, false);
        cmbGametypeEnabled = true;
        // Types 0 and 1 and those above kMixedYouth stay as they are; the types between them fall
        // back to Men.
        if (recSetup.PlayerType >= 2 && recSetup.PlayerType <= kMixedYouth)
            SetPlayerType(kMen);
        chkSIxNat.Visible = false;
        break;
    }
    EndSetup();
}

// Copies the boxes into the record. It must come after the Legs/Sets list has its final value,
// since the set-match flag is taken from it, and the caption comes last because it reads the
// record.
void TMatchSetupRules::EndSetup()
{
    recSetup.BestOfLegs = spLegs.Value;
    recSetup.BestOfSets = spSets.Value;
    recSetup.IsSetMatch = cmbGametype == kSets;
    recSetup.GameFormat = spFormat.Value;
    RefreshFormatCaption();
}

void TMatchSetupRules::ApplyPlayerType(int APlayertype, int AGameType)
{
    SetPlayerType(APlayertype);
    int gameType = AGameType;
    // This runs before the Triples test, so a mixed pair chosen while Triples is set has its game
    // type lowered to 0 and ends as a Pairs leg match.
    if (IsMixedYouthOrPairs(APlayertype)) {
        cmdMatchtype = static_cast<int>(TWizardFormat::Pairs);
        if (gameType > 1) {
            cmbGametype = kLegs;
            gameType = 0;
        }
    }
    if (APlayertype == kMixedTriples || gameType == static_cast<int>(TGameType::gtTriples)) {
        cmdMatchtype = static_cast<int>(TWizardFormat::Triples);
        gameType = static_cast<int>(TGameType::gtTriples);
    }
    recSetup.GameType = gameType;
    ApplyGameType(gameType);
}

void TMatchSetupRules::MixedBecomeMen()
{
    if (IsMixedYouthOrPairs(recSetup.PlayerType))
        SetPlayerType(kMen);
}

void TMatchSetupRules::SetPlayerType(int AIndex)
{
    cmdPlayertype = AIndex;
    recSetup.PlayerType = AIndex;
}

void TMatchSetupRules::SetTeamSizes(const QStringList& ASizes, int AIndex, bool AEnabled)
{
    cmbPlayers = ASizes;
    cmbPlayersIndex = AIndex;
    cmbPlayersEnabled = AEnabled;
}

int TMatchSetupRules::StoredTeamSize(int ATeamtype, int ADefault) const
{
    const Result<int> stored = TQovSetupGame::GetSuperLeagueIndex(recSetup.PlayerType, ATeamtype, FConnection);
    // A failed read and a stored size of 0 both give the default, so a caller gets a usable size
    // without handling the error.
    return stored.valueOr(0) > 0 ? stored.value() : ADefault;
}

void TMatchSetupRules::RefreshFormatCaption()
{
    // The caption is built from the record, not from the boxes, so a change to legs, sets or
    // handicap has to be written to the record before this call.
    recSetup.GameFormat = spFormat.Value;
    labMatchConfig = MatchFormatText(TQovUtil::PlayertypeName(cmdPlayertype),
                                     TQovUtil::MatchFormatName(recSetup.MatchType), recSetup, false);
}

void TMatchSetupRules::UpdatePentpoints()
{
    chkPentpoints.Enabled = PentathlonPointsAllowed(cmdPlayertype, cmbGametype, cmdMatchtype);
}

void TMatchSetupRules::FillSides(bool AQuiet)
{
    // The callbacks are optional; calling an empty std::function would throw.
    if (OnFillSides)
        OnFillSides(AQuiet);
}

void TMatchSetupRules::ClearSides()
{
    if (OnClearSides)
        OnClearSides();
}

// --- The operator's changes ---------------------------------------------------------

void TMatchSetupRules::MatchtypeChange(int AIndex)
{
    if (AIndex < 0 || AIndex >= kFormats)
        return;
    cmdMatchtype = AIndex;
    cmbGametype = kLegs;
    // Assigning the whole struct drops tick, lock and caption, while the visibility is carried
    // over.
    chkSIxNat = {false, false, chkSIxNat.Visible, {}};
    const TWizardFormat format = Format();
    // Must happen before ApplyGameType, which would otherwise see the mixed type and turn a chosen
    // Singles back into Pairs.
    if (IsMixedYouthOrPairs(cmdPlayertype)
        && (format == TWizardFormat::Singles || format == TWizardFormat::Premier || format == TWizardFormat::Cricket
            || format == TWizardFormat::Triples))
        SetPlayerType(kMen);
    // Only types 0 and 1 are kept for the Celtic Cup; the others become Men.
    if (format == TWizardFormat::CelticCup && cmdPlayertype > 1)
        SetPlayerType(kMen);
    ApplyGameType(AIndex);
    if (format == TWizardFormat::SixNations) {
        chkSIxNat.Enabled = true;
        chkSIxNat.Caption = u"Best of %1 legs"_s.arg(spLegs.Value);
        chkPlayAll.Checked = false;
        chkPlayAll.Enabled = false;
    }
    ClearSides();
    // Cricket needs the single players only, so lists that already hold them for this player type
    // are not filled again. Without the callback the lists are always filled.
    if (!(format == TWizardFormat::Cricket && ListsHoldSinglesOf && ListsHoldSinglesOf(cmdPlayertype)))
        FillSides(bLoading);
    txtMatchtitle.clear();
    cmdPrintCEnabled = format == TWizardFormat::County || format == TWizardFormat::SixNations
                    || format == TWizardFormat::SuperLeague;
    RefreshFormatCaption();
    UpdatePentpoints();
}

void TMatchSetupRules::PlayertypeChange(int AIndex)
{
    if (AIndex < 0 || AIndex >= kPlayerTypes)
        return;
    ClearSides();
    SetPlayerType(AIndex);
    // The row has to move first, because GameTypeOfLists reads it two statements later and must
    // return the Triples game type.
    if (AIndex == kMixedTriples)
        cmdMatchtype = static_cast<int>(TWizardFormat::Triples);
    recSetup.GameType = cmbGametype;
    ApplyPlayerType(AIndex, GameTypeOfLists());
    RefreshFormatCaption();
    FillSides(bLoading);
    UpdatePentpoints();
}

void TMatchSetupRules::GametypeChange(int AIndex)
{
    if (AIndex != kLegs && AIndex != kSets)
        return;
    // Set before anything else, since GameTypeOfLists, SetupFormat and EndSetup all read this
    // list.
    cmbGametype = AIndex;
    ApplyPlayerType(cmdPlayertype, GameTypeOfLists());
    // SetupFormat leaves the Triples boxes at their old values, so the base is applied again to
    // give 5 sets of 5 legs.
    if (cmbGametype == kSets)
        SetsBase();
    UpdatePentpoints();
    recSetup.IsSetMatch = cmbGametype == kSets;
    chkPlayAll.Checked = false;
    // Playing all legs needs a known number of them, so unlimited legs (0) lock the box.
    chkPlayAll.Enabled = spLegs.Value > 0;
    RefreshFormatCaption();
}

void TMatchSetupRules::PlayersChange(int AIndex)
{
    if (AIndex < 0 || AIndex >= cmbPlayers.size())
        return;
    ClearSides();
    cmbPlayersIndex = AIndex;
    if (Format() == TWizardFormat::County) {
        // For County the row itself is the lookup index, whereas for Super League the number is
        // read from the row's text: row 5 holds "7" and gives 7 sets.
        spLegs.Value = TQovUtil::BestOfLegs(recSetup.PlayerType, AIndex);
        spSets.Value = TQovUtil::PlayersInTeam(recSetup.PlayerType, AIndex);
    } else if (Format() == TWizardFormat::SuperLeague) {
        bool number = false;
        const int players = cmbPlayers.at(AIndex).toInt(&number);
        spSets.Value = number ? players : 2;
    }
    recSetup.BestOfLegs = spLegs.Value;
    recSetup.BestOfSets = spSets.Value;
    RefreshFormatCaption();
    FillSides(bLoading);
}

void TMatchSetupRules::SpinLegs(bool ASetsBox, int AValue)
{
    TWizardSpin& box = ASetsBox ? spSets : spLegs;
    const TWizardFormat format = Format();
    int value = AValue;
    if (recSetup.MatchType == 2) {
        // A team match has two lengths only. From 17, spinning up to 19 gives 33; from 33,
        // spinning down to 31 gives 17.
        value = value > recSetup.BestOfLegs ? 33 : 17;
    } else if (format == TWizardFormat::Cricket) {
        if (value == 2)
            value = 3;
        // The steps run 0, 1, 3, 5: from 1 the step of 1 gives 2, which becomes 3 and raises the
        // step to 2. Going down, 3 leads to 1, where the step falls back to 1 so that 0 can be
        // reached.
        box.Step = value > 1 ? 2 : 1;
    } else {
        // Spinning up from unlimited (0) by 2 would land on an even count, so 2 becomes 3 and the
        // following values stay odd. Premier plays even counts and is left out.
        if (value == 2 && format != TWizardFormat::Premier && spLegs.Step == 2)
            value = 3;
        // In County this works with the rule for sets below: 3 spun down gives 1, which becomes 0
        // here and then 3 again, so the legs stay at 3.
        if (value == 1 && spLegs.Step == 2 && format != TWizardFormat::Singles && format != TWizardFormat::Pairs
            && format != TWizardFormat::SuperLeague && format != TWizardFormat::SuperLeaguePairs)
            value = 0;
        // Spinning the sets down to 0, which means unlimited, puts the legs of each set at 5.
        if (ASetsBox && value == 0)
            spLegs.Value = 5;
        // A set needs a fixed length, so unlimited legs are not offered within sets.
        if (!ASetsBox && value == 0 && cmbGametype == kSets && format != TWizardFormat::SuperLeaguePairs)
            value = 3;
        if (format == TWizardFormat::SuperLeaguePairs && value == 0)
            value = 1;
    }
    // Clamping comes last so that the format's range has the final word: Premier's 2 spun down
    // gives 0 and returns to its minimum of 2.
    box.Value = std::clamp(value, box.Min, box.Max);
    TakeLegsAndSets();
}

void TMatchSetupRules::TypeLegs(bool ASetsBox, int AValue)
{
    TWizardSpin& box = ASetsBox ? spSets : spLegs;
    // The spin rules are skipped, so a typed 4 stays 4 legs.
    box.Value = std::clamp(AValue, box.Min, box.Max);
    TakeLegsAndSets();
}

void TMatchSetupRules::TakeLegsAndSets()
{
    recSetup.BestOfLegs = spLegs.Value;
    recSetup.BestOfSets = spSets.Value;
    // The flag depends on the leg count alone, whatever the format: 12 sets it and another count
    // clears it.
    recSetup.Legends = spLegs.Value == 12;
    RefreshFormatCaption();
    if (Format() == TWizardFormat::SuperLeaguePairs)
        FillSides(bLoading);
    chkPlayAll.Visible = spLegs.Value > 0;
}

void TMatchSetupRules::SpinFormat(int AValue)
{
    spFormat.Value = std::clamp(AValue, spFormat.Min, spFormat.Max);
    recSetup.GameFormat = spFormat.Value;
    if (Format() == TWizardFormat::SuperLeaguePairs)
        Setting::SLPairsStartFrom.Write(spFormat.Value);
    RefreshFormatCaption();
}

void TMatchSetupRules::SpinHcp(int AValue)
{
    spHcp.Value = std::clamp(AValue, spHcp.Min, spHcp.Max);
    recSetup.Handicap = spHcp.Value;
    RefreshFormatCaption();
}

void TMatchSetupRules::SixNatClick(bool AChecked)
{
    chkSIxNat.Checked = AChecked;
    // The tick is kept for each format, but the record's legs and sets are touched only in Six
    // Nations; elsewhere they belong to the boxes.
    if (Format() != TWizardFormat::SixNations)
        return;
    // Unticking writes 0, which the caption reads as playing all legs. The legs box keeps its
    // number, so ticking again restores it.
    recSetup.BestOfLegs = AChecked ? spLegs.Value : 0;
    recSetup.BestOfSets = 0;
    RefreshFormatCaption();
}

void TMatchSetupRules::PlayAllClick(bool AChecked)
{
    chkPlayAll.Checked = AChecked;
    recSetup.Playalllegs = AChecked;
    RefreshFormatCaption();
}

void TMatchSetupRules::ShowLegsClick(bool AChecked)
{
    chkShowLegs.Checked = AChecked;
    // A remembered tick may meet a format that hides this box; it must not reach the record then.
    recSetup.ShowTotalLegs = AChecked && chkShowLegs.Visible;
    recSetup.Playalllegs = chkPlayAll.Checked;
    RefreshFormatCaption();
}

// --- Remembered values ------------------------------------------------------------------

void TMatchSetupRules::ApplyLastUsed(TQovLastUsed& ALastUsed)
{
    ALastUsed.ReadSettingsFromregistry();
    if (ALastUsed.Playertype != cmdPlayertype)
        PlayertypeChange(ALastUsed.Playertype);
    if (ALastUsed.Matchtype != cmdMatchtype)
        MatchtypeChange(ALastUsed.Matchtype);
    if (ALastUsed.GameType != cmbGametype && cmbGametypeEnabled)
        GametypeChange(ALastUsed.GameType);
    // Sets go before legs, because spinning the sets to 0 overwrites the legs with 5.
    if (ALastUsed.Sets != spSets.Value && spSets.Enabled)
        SpinLegs(true, ALastUsed.Sets);
    // The spin rules apply here too: a remembered 33 for Team of 4 is above the record's 17 and so
    // comes back as 33.
    if (ALastUsed.Legs != spLegs.Value && spLegs.Enabled)
        SpinLegs(false, ALastUsed.Legs);
    if (ALastUsed.Players != cmbPlayersIndex && cmbPlayersEnabled)
        PlayersChange(ALastUsed.Players);
    // The start score comes after the format, whose set-ups start from 501.
    if (ALastUsed.StartFrom != spFormat.Value && spFormat.Enabled)
        SpinFormat(ALastUsed.StartFrom);
    if (Format() == TWizardFormat::SixNations)
        SixNatClick(ALastUsed.PlayAllSixNat);
    // The ticks come last, since each format set-up before this clears them.
    PlayAllClick(ALastUsed.PlayAll);
    ShowLegsClick(ALastUsed.Showtotallegs);
    // Only now may refills give notice of an empty list; the ones made during the replay were
    // quiet.
    bLoading = false;
}

void TMatchSetupRules::StoreLastUsed(TQovLastUsed& ALastUsed) const
{
    ALastUsed.Playertype = cmdPlayertype;
    ALastUsed.StartFrom = spFormat.Value;
    // The list's row is stored, not the record's game type, because ApplyLastUsed compares it with
    // the same list.
    ALastUsed.GameType = cmbGametype;
    ALastUsed.Players = cmbPlayersIndex;
    ALastUsed.Legs = spLegs.Value;
    ALastUsed.Sets = spSets.Value;
    ALastUsed.Matchtype = cmdMatchtype;
    ALastUsed.PlayAll = chkPlayAll.Checked;
    ALastUsed.PlayAllSixNat = chkSIxNat.Checked;
    ALastUsed.Showtotallegs = chkShowLegs.Checked && chkShowLegs.Visible;
}

}  // namespace qov
