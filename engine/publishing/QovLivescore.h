#pragma once

#include <QDateTime>
#include <QString>

namespace qov {

// The snapshot of a running match that the live pages and the export table
// show: a plain value, built on the GUI thread after a visit and handed whole
// to the publisher, which sends it from its worker. Side 1 is the left side
// of the score window, side 2 the right side.
struct TQovLivescore {
    QString MatchId;
    QString Player1;
    QString Player2;
    QString Team1;
    QString Team2;
    int Score1 = 0;
    int Score2 = 0;
    int Left1 = 0;
    int Left2 = 0;
    int Legs1 = 0;
    int Legs2 = 0;
    int Sets1 = 0;
    int Sets2 = 0;
    int Games1 = 0;
    int Games2 = 0;
    int Tons1 = 0;
    int Tons2 = 0;
    int Bleg1 = 0;
    int Bleg2 = 0;
    int HiOut1 = 0;
    int HiOut2 = 0;
    int Tonplus1 = 0;
    int Tonplus2 = 0;
    int Max1 = 0;
    int Max2 = 0;
    int Dartsinleg1 = 0;
    int Dartsinleg2 = 0;
    int Start1 = 0;
    int Start2 = 0;
    int Totaldarts1 = 0;
    int Totaldarts2 = 0;
    int TotalPoints1 = 0;
    int TotalPoints2 = 0;
    int Lwat1 = 0;
    int Lwat2 = 0;
    int Avefactor = 0;
    int MatchType = 0;
    QDateTime Updated;
    // "*" in both when the page's title and message are unchanged since they
    // were last sent.
    QString Title;
    QString MsgText;
    QString Legstext;
    QString Outshots;
    QString Gameformat;
    QString TheUser;
    int Startfrom = 0;
    QString Scores1;
    QString Scores2;
    // Not sent: the snapshot of a game shot, with the visits of the leg just
    // won, which no later snapshot may take the place of.
    bool GameShot = false;
};

// The text that stands for an unchanged title or message.
inline constexpr QLatin1StringView LiveTextUnchanged("*");

// The title and message of the live page as stored with the FTP settings.
class TQovLivescorecfg {
public:
    QString Header;
    QString MsgText;

    // Header from Settings\FTPHeader ("Tolvane Live Scoring" when missing or
    // empty), MsgText from Settings\FTPText.
    void Filltext();
};

// A result line of the live page's message: Texttofind holds the two names
// joined by " v ", Texttopublish the line that replaces it.
class TQovLivetext {
public:
    QString Texttofind;
    QString Texttopublish;
};

}  // namespace qov
