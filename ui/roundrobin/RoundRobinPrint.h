#pragma once

#include "domain/roundrobin/GroupPrintPlan.h"

#include <QString>

#include <vector>

namespace qov {

class DbConnection;
class TDartsReport;
class TQovCanvas;
class TRoundRobin;

// The cross tables of a round robin on paper, in a PDF file or uploaded: the
// groups of one choice of the groups' print menu, with their order of play.
struct TRoundRobinPrintJob {
    // The round robin's title and its number of groups.
    QString Title;
    int GroupCount = 1;
    std::vector<TPrintedGroup> Groups;
    bool OnePerPage = true;
    bool OneGroup = false;
    bool PrintOOP = true;
    bool Letters = false;

    // A single group of several is titled with its caption, else the round
    // robin's title.
    QString PageTitle() const;
};

// The job of menu choice ATag over the page's cross tables: the chosen
// groups with their order of play read from the round robin ARRId. Empty
// groups when the choice prints nothing.
TRoundRobinPrintJob RoundRobinPrintJob(const std::vector<TRoundRobin*>& ATables, int ATag, int ARRId,
                                       const QString& ATitle, bool APdf, DbConnection& AConnection);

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

// A print or PDF choice of the page's menu: with APdf the PDF save
// question, else the print dialog and the printer (landscape for single
// groups or all groups of more than 10 places, portrait otherwise).
void PrintOrSaveRoundRobin(const TRoundRobinPrintJob& AJob, bool APdf, DbConnection& AConnection);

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
