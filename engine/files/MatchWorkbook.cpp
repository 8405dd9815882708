#include "engine/files/MatchWorkbook.h"

#include "domain/reports/MatchWorkbookLayout.h"
#include "engine/files/GridWorkbook.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovMatchlog.h"

namespace qov {

Result<void> WriteMatchWorkbook(int AMatchId, const std::vector<TStreamRec>& ALegs, const QString& AFileName,
                                DbConnection& AConnection)
{
    const Result<std::unique_ptr<TQovMatchlog>> match = LoadMatchlog(AMatchId, AConnection);
    if (!match)
        return Failure{match.error()};
    const TQovMatchlog& log = *match.value();
    return WriteStyledWorkbook(MatchWorkbookSheet(log.MatchTitle, log.ResultLeft, log.ResultRight, ALegs), AFileName);
}

}  // namespace qov
