/*
 * Builds the form bodies, match keys and paths of the live-score uploads. Each field is encoded as
 * a name and value pair and gathered as text in a FormBody, whose Finish adds the submit field and
 * converts the whole to single bytes. Nothing here sends anything or reads settings; the time
 * comes in as a parameter.
 */
#include "engine/publishing/LiveForm.h"

#include "platform/TextEncoding.h"

namespace qov {

namespace {

// "=" is not in the list because UrlEncodePair gets name and value joined by it, and it must come
// out unchanged.
bool encodedAsCode(char16_t c)
{
    switch (c) {
    case u' ':
    case u'#':
    case u'%':
    case u'&':
    case u'*':
    case u'+':
    case u'<':
    case u'>':
        return true;
    default:
        // Accented letters such as U+00E9 lie between the two limits and are left to the code page
        // conversion in Finish.
        return c < 0x20 || c >= 0x20AC;
    }
}

QString timeText(const QDateTime& ANow)
{
    return ANow.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Collects the encoded fields, "&" between them, "Submit=Submit" last.
class FormBody {
public:
    void Add(QStringView AName, const QString& AValue)
    {
        FText += UrlEncodePair(AName.toString() + QLatin1Char('=') + AValue);
        // A "&" inside a value has become %26 by now, so a bare one always separates fields. It
        // follows each field, which lets Finish append without a test: "title=A" gives
        // "title=A&Submit=Submit".
        FText += QLatin1Char('&');
    }
    void Add(QStringView AName, int AValue) { Add(AName, QString::number(AValue)); }
    QByteArray Finish()
    {
        FText += UrlEncodePair(QStringLiteral("Submit=Submit"));
        // Converted once at the end; characters from U+20AC up are plain ASCII escapes by then.
        return FromUnicode(FText, AnsiEncoding);
    }

private:
    QString FText;
};

}  // namespace

QString LiveUpper(QString AText)
{
    for (QChar& c : AText)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return AText;
}

QString UrlEncodePair(const QString& APair)
{
    QString encoded;
    encoded.reserve(APair.size() + 16);
    for (const QChar ch : APair) {
        const char16_t c = ch.unicode();
        // Once the form is decoded this reads "&#39;", the HTML entity of the apostrophe. The test
        // has to stay apart from encodedAsCode, which would give a plain code.
        if (c == u'\'')
            encoded += QLatin1StringView("%26%2339;");
        else if (encodedAsCode(c))
            encoded += QLatin1Char('%') + QString::number(c, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            encoded += ch;
    }
    return encoded;
}

QString LiveMatchKey(const QString& ASerial, const QString& AUser)
{
    // Identifier "12" and user "joan" give "12JOA"; a user name shorter than three characters is
    // used whole.
    return QString(ASerial + LiveUpper(AUser.left(3))).trimmed();
}

QString LiveSnapshotPath(const TQovLivescore& ASnapshot)
{
    return ASnapshot.Title == LiveTextUnchanged && ASnapshot.MsgText == LiveTextUnchanged
               ? QStringLiteral("/liveup/uploaddata.php")
               : QStringLiteral("/liveup/uploadlive.php");
}

QByteArray LiveSnapshotBody(const TQovLivescore& s, const QDateTime& ANow)
{
    FormBody body;
    body.Add(u"matchid", s.MatchId);
    body.Add(u"player1", s.Player1);
    body.Add(u"player2", s.Player2);
    body.Add(u"team1", s.Team1);
    body.Add(u"team2", s.Team2);
    body.Add(u"score1", s.Score1);
    body.Add(u"score2", s.Score2);
    body.Add(u"left1", s.Left1);
    body.Add(u"left2", s.Left2);
    body.Add(u"legs1", s.Legs1);
    body.Add(u"legs2", s.Legs2);
    body.Add(u"sets1", s.Sets1);
    body.Add(u"sets2", s.Sets2);
    body.Add(u"games1", s.Games1);
    body.Add(u"games2", s.Games2);
    body.Add(u"tons1", s.Tons1);
    body.Add(u"tons2", s.Tons2);
    body.Add(u"tonplus1", s.Tonplus1);
    body.Add(u"tonplus2", s.Tonplus2);
    body.Add(u"max1", s.Max1);
    body.Add(u"max2", s.Max2);
    body.Add(u"dil1", s.Dartsinleg1);
    body.Add(u"dil2", s.Dartsinleg2);
    body.Add(u"start1", s.Start1);
    body.Add(u"start2", s.Start2);
    body.Add(u"avefact", s.Avefactor);
    body.Add(u"totalpts1", s.TotalPoints1);
    body.Add(u"totalpts2", s.TotalPoints2);
    body.Add(u"totaldrt1", s.Totaldarts1);
    body.Add(u"totaldrt2", s.Totaldarts2);
    body.Add(u"lwat1", s.Lwat1);
    body.Add(u"lwat2", s.Lwat2);
    body.Add(u"matchtype", s.MatchType);
    // The two texts travel as a pair or not at all. LivePublisher::StartLiveUpload makes the same
    // test to decide whether a digest is stored, so both tests must change together.
    if (s.Title != LiveTextUnchanged && s.MsgText != LiveTextUnchanged) {
        body.Add(u"title", s.Title);
        body.Add(u"message", s.MsgText);
    }
    body.Add(u"updated", timeText(ANow));
    body.Add(u"legstext", s.Legstext);
    body.Add(u"outshots", s.Outshots);
    body.Add(u"gameformat", s.Gameformat);
    body.Add(u"theuser", s.TheUser);
    body.Add(u"startfrom", s.Startfrom);
    body.Add(u"hiout1", s.HiOut1);
    body.Add(u"hiout2", s.HiOut2);
    body.Add(u"bleg1", s.Bleg1);
    body.Add(u"bleg2", s.Bleg2);
    body.Add(u"scores1", s.Scores1);
    body.Add(u"scores2", s.Scores2);
    return body.Finish();
}

QByteArray LiveTextBody(const QString& AUser, const QString& ASerial, const QString& ATitle, const QString& AText,
                        const QDateTime& ANow)
{
    FormBody body;
    // Built by LiveMatchKey here, while LiveSnapshotBody sends the snapshot's MatchId as it
    // stands.
    body.Add(u"matchid", LiveMatchKey(ASerial, AUser));
    body.Add(u"title", ATitle);
    body.Add(u"message", AText);
    body.Add(u"updated", timeText(ANow));
    body.Add(u"theuser", AUser);
    return body.Finish();
}

}  // namespace qov
