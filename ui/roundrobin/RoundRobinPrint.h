#pragma once

#include "domain/roundrobin/GroupPrintPlan.h"

#include <QString>

#include <vector>

class QMdiArea;

namespace qov {

class DbConnection;
class TDartsReport;
class TfrmPreview;
class TQovCanvas;
class TRoundRobin;
class TRoundRobinMulti;

// The groups of a round robin on paper, in a PDF file, uploaded or in a
// preview window: the groups of one choice of the groups' print menu, as
// cross tables (Groups) or as standings grids (Standings), with their order
// of play.
struct TRoundRobinPrintJob {
    // The round robin's title and its number of groups.
    QString Title;
    int GroupCount = 1;
    std::vector<TPrintedGroup> Groups;
    std::vector<TPrintedStandings> Standings;
    bool OnePerPage = true;
    bool OneGroup = false;
    bool PrintOOP = true;
    bool Letters = false;

    bool Empty() const { return Groups.empty() && Standings.empty(); }
    // A single group of several is titled with its caption, else the round
    // robin's title. Standings of all groups begin under the first group's
    // caption: each group's pages carry its own.
    QString PageTitle() const;
};

// The job of menu choice ATag over the page's cross tables: the chosen
// groups with their order of play read from the round robin ARRId. Empty
// groups when the choice prints nothing.
TRoundRobinPrintJob RoundRobinPrintJob(const std::vector<TRoundRobin*>& ATables, int ATag, int ARRId,
                                       const QString& ATitle, bool APdf, DbConnection& AConnection);

// The job of menu choice ATag over the page's standings grids: a group (tag
// = its index from 0) or all groups (100), each with the order of play
// shown beside it under the setting. No groups for any other tag.
TRoundRobinPrintJob StandingsPrintJob(const std::vector<TRoundRobinMulti*>& AGrids, int ATag, const QString& ATitle);

// The tables on the report's device or on the canvas's preview pages.
void PrintRoundRobins(TDartsReport& AReport, const TRoundRobinPrintJob& AJob);
void PrintRoundRobins(TQovCanvas& ACanvas, const TRoundRobinPrintJob& AJob);

// Draws the job on a hidden preview and writes it to AFilename; false (the
// reason shown) when it could not be written or there was nothing to draw.
bool WriteRoundRobinPdf(const TRoundRobinPrintJob& AJob, const QString& AFilename, DbConnection& AConnection);

// The job as PDF: with ADirect into the export folder as the cleaned title
// + ".pdf" without asking, else through the PDF save question. Gives the
// file written; empty when cancelled or not written.
QString SaveRoundRobinToPDF(const TRoundRobinPrintJob& AJob, bool ADirect, DbConnection& AConnection);

// The job's pages in a preview window (A4 portrait, 6 mm margins), opened
// in AArea; none for a job without groups.
TfrmPreview* ShowRoundRobinPreview(const TRoundRobinPrintJob& AJob, QMdiArea* AArea, DbConnection& AConnection);

// A print or PDF choice of the page's menu: with APdf the PDF save question
// for cross tables and the preview window (in AArea) for standings, else
// the print dialog and the printer (landscape for single cross tables or
// all of more than 10 places, portrait otherwise).
void PrintOrSaveRoundRobin(const TRoundRobinPrintJob& AJob, bool APdf, QMdiArea* AArea, DbConnection& AConnection);

// "FTP - Save and upload in PDF format": every group one a page into the
// export folder, uploaded with the stored FTP settings and then deleted.
// A round robin of more than one round, or shown as standings, is refused
// with a message.
void UploadRoundRobinPdf(const std::vector<TRoundRobin*>& ATables, int ARRId, int ARounds, const QString& ATitle,
                         DbConnection& AConnection);

// "Print alphalist of Round Robin players": the players of a singles round
// robin (ADrawtype 0; other kinds print nothing) alphabetically with their
// groups, after the print dialog.
void PrintRoundRobinAlphabetic(bool APaid, bool AEntry, bool ANonPaidOnly, const QString& ATitle, int ADrawtype,
                               int ARRId, DbConnection& AConnection);

}  // namespace qov
