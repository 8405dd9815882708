#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace qov {

class DbConnection;
class TQovLastUsed;
class TQovSetupGame;

// The rows of the match set-up's format list: 0 "Singles", 1 "Pairs", then
// by game type 2 "Team of 4" ... 10 "Triples".
enum class TWizardFormat {
    Singles = 0,
    Pairs = 1,
    TeamOf4 = 2,
    County = 3,
    SixNations = 4,
    SuperLeague = 5,
    CelticCup = 6,
    Premier = 7,
    Cricket = 8,
    SuperLeaguePairs = 9,
    Triples = 10,
};

// A spin box of the set-up as the window shows it.
struct TWizardSpin {
    int Value = 0;
    int Min = 0;
    int Max = 99;
    int Step = 2;
    bool Enabled = true;
};

// A check box of the set-up as the window shows it.
struct TWizardCheck {
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    QString Caption;
};

// The rules of the match set-up's format column: which player type, format,
// start score, legs and sets each choice leads to, what it enables and locks,
// the format line shown over the sides, and the values remembered from one
// set-up to the next. Each operation stands for an operator's change of one
// control; the window shows the fields after it. Every format field is
// mirrored into the set-up record at once.
class TMatchSetupRules {
public:
    // AConnection (may be null) gives the largest stored league team sizes.
    TMatchSetupRules(TQovSetupGame& ASetup, DbConnection& AConnection);

    // The window asks for these while the rules change the sides.
    // The side lists are to be filled again; AQuiet: no notice of an empty
    // list.
    std::function<void(bool AQuiet)> OnFillSides;
    // Both chosen sides are to be cleared.
    std::function<void()> OnClearSides;
    // Whether the side lists hold the single players of the player type.
    std::function<bool(int APlayertype)> ListsHoldSinglesOf;

    // The first state of a new set-up: Men, Singles, Legs, unlimited legs,
    // 501; then the remembered values applied.
    void Create(TQovLastUsed& ALastUsed);

    // The operator's changes.
    void PlayertypeChange(int AIndex);
    void MatchtypeChange(int AIndex);
    void GametypeChange(int AIndex);
    void PlayersChange(int AIndex);
    // The legs box (ASetsBox false) or the sets box was spun up or down to
    // AValue: the spin rules of the format make it a value the format plays.
    void SpinLegs(bool ASetsBox, int AValue);
    // AValue was typed into the box and the box left: taken as it is, within
    // the box's range.
    void TypeLegs(bool ASetsBox, int AValue);
    void SpinFormat(int AValue);
    void SpinHcp(int AValue);
    void SixNatClick(bool AChecked);
    void PlayAllClick(bool AChecked);
    void ShowLegsClick(bool AChecked);

    // The remembered values: read and applied as changes (ending the
    // loading state), and taken from the fields.
    void ApplyLastUsed(TQovLastUsed& ALastUsed);
    void StoreLastUsed(TQovLastUsed& ALastUsed) const;

    TWizardFormat Format() const { return static_cast<TWizardFormat>(cmdMatchtype); }
    // Game type of the format list and the Legs/Sets list.
    int GameTypeOfLists() const;
    bool Loading() const { return bLoading; }
    // The player type names of the list.
    static QStringList PlayerTypeNames();
    static QStringList FormatNames();

    // What the controls show.
    int cmdPlayertype = 0;
    int cmdMatchtype = 0;
    // 0 "Legs", 1 "Sets".
    int cmbGametype = 0;
    bool cmbGametypeEnabled = true;
    TWizardSpin spFormat{501, 201, 10001, 100, true};
    TWizardSpin spHcp{0, 0, 200, 10, true};
    TWizardSpin spLegs{0, 0, 99, 2, true};
    TWizardSpin spSets{0, 0, 99, 2, false};
    QStringList cmbPlayers;
    int cmbPlayersIndex = 0;
    bool cmbPlayersEnabled = false;
    TWizardCheck chkSIxNat{false, false, true, {}};
    TWizardCheck chkPlayAll{false, true, true, QStringLiteral("Play all legs")};
    TWizardCheck chkShowLegs{false, true, false, QStringLiteral("Show total legs won")};
    TWizardCheck chkListAll{false, true, false, QStringLiteral("List all playertypes")};
    TWizardCheck chkPentpoints{false, true, true, QStringLiteral("Show pentathlonpoints")};
    // The computer template list (its chosen row), "Play against match or
    // players", "Resume a match" and "Print order of play".
    int cmbAutoplayIndex = 0;
    bool cmbAutoplayEnabled = true;
    bool cmdMatchEnabled = true;
    bool cmdContEnabled = true;
    bool cmdPrintCEnabled = false;
    // The format line over the sides.
    QString labMatchConfig;
    // The title of the match log row, cleared by a change of format.
    QString txtMatchtitle;

private:
    void ApplyGameType(int AGameType);
    void ApplyPlayerType(int APlayertype, int AGameType);
    void RefreshFormatCaption();
    void ResetCommon(int AGameType);
    void LegsBase();
    void SetsBase();
    void SetupFormat(TWizardFormat AFormat);
    void EndSetup();
    // The legs and sets boxes into the set-up and the format line.
    void TakeLegsAndSets();
    void MixedBecomeMen();
    void SetPlayerType(int AIndex);
    void SetTeamSizes(const QStringList& ASizes, int AIndex, bool AEnabled);
    void UpdatePentpoints();
    void FillSides(bool AQuiet);
    void ClearSides();
    int StoredTeamSize(int ATeamtype, int ADefault) const;

    TQovSetupGame& recSetup;
    DbConnection& FConnection;
    bool bLoading = true;
};

}  // namespace qov
