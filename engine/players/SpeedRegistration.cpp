#include "engine/players/SpeedRegistration.h"

#include "engine/files/SpeedRegLine.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"

using namespace Qt::StringLiterals;

namespace qov {

TSpeedImportFormat DetectSpeedImportFormat(const QString& AFirstLine, bool AShortNames)
{
    const QString line = AFirstLine.trimmed();
    const qsizetype semicolons = line.count(u';');
    const qsizetype commas = line.count(u',');
    const bool blank = line.contains(u' ');
    if (line.isEmpty() || !blank)
        return sifNone;
    if (semicolons == 0 && commas == 0)
        return sifPlain;
    if (semicolons + commas == 1)
        return AShortNames ? sifShortTeamNames : sifTeamNames;
    return sifNone;
}

QString SpeedNameRefusal(int ATeamId, const QString& AName)
{
    const QString name = AName.trimmed();
    if (ATeamId <= 0)
        return u"No team selected!"_s;
    if (name.isEmpty())
        return u"Blank name not allowed!"_s;
    if (!name.contains(u' '))
        return u"First or last name missing!\r\nName must contain first and last name."_s;
    return {};
}

Result<TSpeedEntry> SaveSpeedPlayer(DbConnection& AConnection, const QString& AName, int APlayertype, int ATeamId)
{
    if (const QString refusal = SpeedNameRefusal(ATeamId, AName); !refusal.isEmpty())
        return Failure{refusal};
    TQovPlayer player;
    player.SetConnection(AConnection);
    player.SplitName(AName.trimmed());
    player.Team().SetId(ATeamId);
    const Result<bool> team = player.Team().LoadTeam(TLoadTeamBy::ltLoadById);
    if (!team)
        return Failure{team.error()};
    if (!team.value())
        return Failure{u"No team selected!"_s};
    player.SetPlayertype(APlayertype);
    const Result<int> saved = player.SavePlayer(true, false);
    if (!saved)
        return Failure{saved.error()};
    QString text = player.LastName() + u", "_s + player.FirstName();
    if (player.Team().TeamName().toUpper() != u"NO TEAM"_s)
        text += u"-"_s + player.Team().TeamName();
    return TSpeedEntry{saved.value(), text};
}

Result<TSpeedImport> ImportSpeedPlayers(DbConnection& AConnection, const QStringList& ALines,
                                        TSpeedImportFormat AFormat, int APlayertype, int ATeamId)
{
    TSpeedImport import;
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    TQovImportplayer splitter(AConnection);
    for (int index = 0; index < ALines.size(); ++index) {
        const QString line = ALines.at(index).trimmed();
        if (line.isEmpty())
            continue;
        QString name = line;
        int team = ATeamId;
        if (AFormat != sifPlain) {
            splitter.Clear();
            if (const Result<void> split = splitter.SplitString(line, AFormat, APlayertype); !split)
                return Failure{split.error()};
            name = splitter.Name();
            team = splitter.Team().Id();
        }
        const Result<TSpeedEntry> saved = SaveSpeedPlayer(AConnection, name, APlayertype, team);
        if (saved) {
            import.Saved.push_back(saved.value());
            continue;
        }
        // A refused name or a cancelled question skips the line; a refusal
        // of the database ends the import with nothing written.
        if (!SpeedNameRefusal(team, name).isEmpty() || saved.error().isEmpty())
            import.Skipped.push_back({index + 1, line,
                                      saved.error().isEmpty() ? u"not saved"_s : saved.error().section(u'\r', 0, 0)});
        else
            return Failure{saved.error()};
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return import;
}

QString SpeedImportReport(const TSpeedImport& AImport, const QString& APlayertype, const QString& ATeam)
{
    QString text = u"%1 players imported.\r\nPlayer type: %2"_s.arg(AImport.Saved.size()).arg(APlayertype);
    if (!ATeam.isEmpty())
        text += u"\r\nTeam: %1"_s.arg(ATeam);
    if (AImport.Skipped.empty())
        return text;
    text += u"\r\n\r\n%1 lines skipped:"_s.arg(AImport.Skipped.size());
    for (const TSpeedSkippedLine& skipped : AImport.Skipped)
        text += u"\r\nLine %1 \"%2\": %3"_s.arg(skipped.Line).arg(skipped.Text, skipped.Reason);
    return text;
}

}  // namespace qov
