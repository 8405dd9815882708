/*
 * Exports one round robin as XML: the stored settings record and the ranked tables handed in are
 * put into one document object, that becomes bytes, and the bytes go to the named file. The record
 * is loaded and checked before anything is written, so a failed load leaves the file untouched.
 * The tables are not computed here; they have to arrive in group order.
 */
#include "engine/roundrobin/RoundRobinXmlFile.h"

#include "domain/roundrobin/RoundRobinXml.h"
#include "engine/knockout/DrawFiles.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/roundrobin/RoundRobinData.h"

namespace qov {

using namespace Qt::StringLiterals;

namespace {

rrxml::TXMLRoundrobinType RoundRobinDocument(const TRoundRobinData& ARecord,
                                             const std::vector<std::vector<QStringList>>& ATables, bool ALetters)
{
    rrxml::TXMLRoundrobinType document;
    rrxml::TXMLDataType& data = document.Data;
    data.Title = ARecord.Title;
    data.Playertype = ARecord.Playertype;
    data.Groups = ARecord.Groups;
    data.Maxplayers = ARecord.Players;
    data.Drawtype = ARecord.Drawtype;
    data.Bestof = ARecord.BestOfLegs;
    data.Ptswin = ARecord.PointsWin;
    data.Ptsdraw = ARecord.PointsDraw;
    data.Ptsprleg = ARecord.Pointprleg;
    data.Wdftype = ARecord.WDFtype;
    data.Startfrom = ARecord.Startfrom;
    data.Rounds = ARecord.Rounds;
    data.Layout = ARecord.Layout;
    data.Bestoflegs = ARecord.Bolegs;
    data.Thedate = ARecord.TheDate;
    // Groups count from 1 and tables from 0, so group 3 takes ATables[2]. The record decides how
    // many groups are written: with 4 groups and 2 tables, groups 3 and 4 get an empty row list,
    // and tables beyond the record's count are ignored.
    for (int group = 1; group <= ARecord.Groups; ++group) {
        const std::size_t index = static_cast<std::size_t>(group - 1);
        document.Groups.push_back(
            rrxml::GroupOfTable(group, ALetters, index < ATables.size() ? ATables[index] : std::vector<QStringList>{}));
    }
    return document;
}

Result<void> WriteRoundRobinDocument(const TRoundRobinData& ARecord,
                                     const std::vector<std::vector<QStringList>>& ATables, const QString& AFileName)
{
    return WriteWholeFile(AFileName,
                          rrxml::RoundRobinXmlBytes(RoundRobinDocument(ARecord, ATables, Setting::Groupletter.Read())));
}

// The round robin's record; a round robin that is gone is a failure, so
// that no file of default settings is written.
Result<TRoundRobinData> LoadExportedRoundRobin(DbConnection& AConnection, int ARRId)
{
    Result<TRoundRobinData> record = LoadRoundRobinData(AConnection, ARRId);
    // A failed read passes through with its own error; only a successful read with an Id of 0 or
    // less becomes the not-found failure.
    if (record && record.value().Id <= 0)
        return Failure{u"Round Robin not found !"_s};
    return record;
}

}  // namespace

Result<void> WriteRoundRobinXml(DbConnection& AConnection, int ARRId,
                                const std::vector<std::vector<QStringList>>& ATables, const QString& AFileName)
{
    const Result<TRoundRobinData> record = LoadExportedRoundRobin(AConnection, ARRId);
    if (!record)
        return Failure{record.error()};
    return WriteRoundRobinDocument(record.value(), ATables, AFileName);
}

}  // namespace qov
