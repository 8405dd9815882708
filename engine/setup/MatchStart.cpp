/*
 * Carries a finished set-up to the start of the match: the state of the Start menu, the last
 * fields copied from the rules, the question to the operator and the match log row. CompleteSetup
 * has to run before StartQuestion and CreateStartedMatchRow, as these read the computer level,
 * start score and display options it writes.
 */
#include "engine/setup/MatchStart.h"

#include "domain/util/QovUtil.h"
#include "engine/setup/MatchFormatText.h"
#include "engine/setup/MatchSetupRules.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovSetupGame.h"

#include <QDateTime>

namespace qov {

using namespace Qt::StringLiterals;

bool ClassicWindowPlays(const TQovSetupGame& ASetup)
{
    return static_cast<TWizardFormat>(ASetup.GameType) != TWizardFormat::Cricket;
}

TStartMenu StartMenuState(const TMatchSetupRules& ARules, const TQovSetupGame& ASetup)
{
    // The format comes from the rules while ClassicWindowPlays reads the set-up's GameType, so the
    // two must agree when this is called.
    const TWizardFormat format = ARules.Format();
    const bool cricket = format == TWizardFormat::Cricket;
    const bool sets = ARules.cmbGametype == 1;
    TStartMenu menu;
    menu.ClassicCaption = cricket ? u"Start cricket match"_s : u"Classic score sheet"_s;
    // Cricket starts in a window of its own.
    menu.ClassicEnabled = cricket || ClassicWindowPlays(ASetup);
    // Singles played in legs leaves this off while the classic and simple items stay on; the same
    // match in sets turns it on.
    menu.ChainEnabled = !cricket && menu.ClassicEnabled && sets
                     && (format == TWizardFormat::Singles || format == TWizardFormat::Pairs
                         || format == TWizardFormat::SuperLeague || format == TWizardFormat::SuperLeaguePairs
                         || format == TWizardFormat::Triples);
    // The simple window plays every format the classic one does.
    menu.SimpleEnabled = !cricket && menu.ClassicEnabled;
    return menu;
}

void CompleteSetup(const TMatchSetupRules& ARules, TQovSetupGame& ASetup, int AAutoplayLevel, int AAutoplayIndex)
{
    ASetup.GameFormat = ARules.spFormat.Value;
    // A stored-match opponent has to be put into MatchAg after this call, or it is lost here.
    ASetup.MatchAg.Clear();
    ASetup.Autoplaylevel = AAutoplayLevel;
    ASetup.AutoplayIndex = AAutoplayIndex;
    // A tick counts only while its box is enabled, and for the total legs below only while its box
    // is visible, so a leftover tick has no effect.
    ASetup.Showpentpoints = ARules.chkPentpoints.Checked && ARules.chkPentpoints.Enabled;
    ASetup.Handicap = ARules.spHcp.Value;
    ASetup.IsSetMatch = ARules.cmbGametype == 1;
    ASetup.ShowTotalLegs = ARules.chkShowLegs.Checked && ARules.chkShowLegs.Visible;
}

QString StartQuestion(const TQovSetupGame& ASetup)
{
    QString text = MatchFormatText(TQovUtil::PlayertypeName(ASetup.PlayerType),
                                   TQovUtil::MatchFormatName(ASetup.MatchType), ASetup, false);
    if (ASetup.Autoplaylevel > 0 || ASetup.ModalResult == TQovSetupGame::mrStart)
        text.prepend(u"PLAYING AGINST THE COMPUTER\r\n"_s);
    return text + u"Is this correct ?"_s;
}

Result<int> CreateStartedMatchRow(const TQovSetupGame& ASetup, DbConnection& AConnection, int AResultLeft,
                                  int AResultRight)
{
    TQovMatchlog match(AConnection);
    // A set-up without a valid start time is logged with the current time.
    match.SetNewMatch(ASetup.Matchtitle, ASetup.StartTime.isValid() ? ASetup.StartTime : QDateTime::currentDateTime(),
                      ASetup.MatchType, ASetup.GameFormat, ASetup.PlayerType, ASetup.GameType, ASetup.Playalllegs);
    match.Showpentpoints = ASetup.Showpentpoints;
    match.Showtotallegs = ASetup.ShowTotalLegs;
    match.ResultLeft = AResultLeft;
    match.ResultRight = AResultRight;
    if (Result<void> saved = match.Save(0); !saved)
        return Failure{saved.error()};
    // Read after the save; the set-up is const and does not receive the id, so the caller must
    // keep it.
    return match.MatchId;
}

}  // namespace qov
