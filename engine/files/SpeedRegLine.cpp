/*
 * Takes a speed-registration line apart and settles its team. The team field is looked up through
 * the one TTeam that the object keeps for all lines, and is saved as a new team when nothing
 * matches. As that TTeam outlives a line, Clear has to run between two lines.
 */
#include "engine/files/SpeedRegLine.h"

#include "domain/util/NameText.h"
#include "domain/util/QovUtil.h"
#include "storage/records/QovTeam.h"

#include <QStringList>

namespace qov {

TQovImportplayer::TQovImportplayer(DbConnection& AConn)
    : FTeam(std::make_unique<TTeam>())
    , FConnection(AConn)
{
}

TQovImportplayer::~TQovImportplayer() = default;

void TQovImportplayer::Clear()
{
    FName.clear();
    FPlayertype = 0;
    FTeam->Clear();
}

Result<void> TQovImportplayer::SplitString(const QString& AText, int AFiletype, int APlayertype)
{
    const QStringList fields = AText.split(u';');
    FPlayertype = APlayertype;
    FName = fields.value(0);
    // A line without a semicolon leaves FTeam untouched, so a team from the line before would
    // remain had Clear not run.
    if (fields.size() < 2)
        return {};
    const QString field = fields.at(1);
    FTeam->SetConnection(FConnection);
    if (AFiletype > 2) {
        const Result<bool> byShortName = FTeam->TeamExistShort(field);
        if (!byShortName)
            return Failure{byShortName.error()};
        if (byShortName.value())
            return {};
        const Result<bool> noTeam = FTeam->TeamExist(QStringLiteral("NO TEAM"));
        if (!noTeam)
            return Failure{noTeam.error()};
        if (noTeam.value())
            return {};
        // Neither the short name nor "NO TEAM" was found: the field becomes the new team's name,
        // with an empty short name.
        FTeam->Clear();
        if (const Result<int> saved = FTeam->SaveTeam(0, field, QString(), true); !saved)
            return Failure{saved.error()};
        return {};
    }
    const Result<bool> byName = FTeam->TeamExist(field);
    if (!byName)
        return Failure{byName.error()};
    if (byName.value())
        return {};
    FTeam->Clear();
    if (const Result<int> saved = FTeam->SaveTeam(0, field, SpeedRegShortName(field), true); !saved)
        return Failure{saved.error()};
    return {};
}

QString SpeedRegShortName(const QString& ATeamName)
{
    // The list is comma-separated; its empty first word removes the commas.
    static const QString kRemoved = QString::fromUtf16(u",*, vs , v ,-,&,+, ,/,\\,:,;,',\u00B4,(,),.,`");
    // The cut comes last, so it counts only what the removal leaves: "A-B Club" becomes "ABCLUB",
    // then "ABC".
    return CutAtCharacter(TQovUtil::RemoveFromText(CleanedName(ATeamName).toUpper(), kRemoved), 3);
}

}  // namespace qov
