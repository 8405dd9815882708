#pragma once

#include <QString>

#include <optional>

namespace qov {

class DbConnection;
class DrawSheet;
class TQovTournaments;

// The tournament window's commands of the draw exchange file: the draw of
// the open or of the selected tournament exported, and a file imported as a
// new tournament.
class TDrawExchangeCommands {
public:
    explicit TDrawExchangeCommands(DbConnection& AConnection);

    // "Export draw to file": the draw of the main sheet's tournament.
    void ExportDraw(const DrawSheet& AMain);
    // "Export selected draw to file": the selected tournament of the list;
    // none selected (nullptr) is an error.
    void ExportSelectedDraw(const TQovTournaments* ATournament);
    // "Import draw": gives the id of the new tournament, none when the
    // operator cancelled or the import failed (told).
    std::optional<int> ImportDraw();

private:
    void ExportDrawFile(int ATournamentId, const QString& AFilename);

    DbConnection& FConnection;
};

}  // namespace qov
