#pragma once

#include "domain/knockout/DrawHelper.h"
#include "domain/knockout/DrawLabel.h"
#include "domain/knockout/DrawLayout.h"
#include "domain/knockout/EntryNames.h"
#include "domain/knockout/TourFormat.h"
#include "domain/util/QovResult.h"
#include "engine/knockout/DrawSheetView.h"
#include "engine/knockout/KnockoutResult.h"
#include "storage/knockout/DrawEntries.h"
#include "storage/knockout/DrawRows.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qov {

class TQovPlayer;

class DbConnection;

enum class TBoxPosition { bpUpper = 0, bpLower = 1 };

// Where an entry dragged onto a box comes from: a list box (its selected
// item's entry id), a grid of matches (a stored match's id and title) or a
// round-robin table (the entry of its current row and the table's player
// type).
enum class TDrawDragSource { dsListBox = 0, dsMatchGrid = 1, dsRoundRobin = 2 };

struct TDrawDrop {
    TDrawDragSource Source = TDrawDragSource::dsListBox;
    int Id = 0;          // entry id, or the stored match's id from a grid
    int Playertype = 0;  // of a round-robin table
    QString Title;       // of the grid's match
};

// What InsertIntoFirstAvailable did; ioPlaced is 0, so that the outcome
// reads as true when the entry was NOT placed.
enum TInsertOutcome : int { ioPlaced = 0, ioInDraw = 1, ioDrawFull = 2 };
// The operator's text of an entry that was not placed; empty when it was.
QString InsertRefusalText(TInsertOutcome AOutcome);

// A text above the bracket: a round label (the round's name with its best-of
// format) or a group label.
struct TSheetLabel {
    QString Name;
    QString Caption;
    QRect Rect;
};

// The rules and data of one knockout draw as the draw-sheet control shows
// it: the boxes of a draw of 8 to 2048 places with their layout, the labels
// above them, entries placed, moved on and removed, byes, results with the
// winners they advance, walk-overs, boards and times, and the Draw rows the
// sheet itself writes. The control (TDrawSheet) holds one, paints it and
// forwards input to it; whatever needs only the rules (tests, benchmarks)
// uses a sheet of its own without a control.
class DrawSheet {
public:
    DrawSheet();
    ~DrawSheet();
    DrawSheet(const DrawSheet&) = delete;
    DrawSheet& operator=(const DrawSheet&) = delete;

    // Shows the sheet in a view: the labels above the bracket are laid out
    // again with the view's text measures, and the view hears of every
    // change from now on.
    void SetView(DrawSheetView AView);

    // --- Size and layout ---------------------------------------------------
    TDrawType DrawType() const { return FDrawType; }
    // Groups become 1, or one per 32 places from dr64 on; everything is
    // rebuilt.
    void SetDrawType(TDrawType AValue);
    int Groups() const { return FGroups; }
    void SetGroups(int AValue);
    int LabelWidth() const { return FLabelWidth; }
    void SetLabelWidth(int AValue);
    int LabelHeight() const { return FLabelHeight; }
    void SetLabelHeight(int AValue);
    int Space() const { return FSpace; }
    void SetSpace(int AValue);
    int WidthSpace() const { return FWidthSpace; }
    void SetWidthSpace(int AValue);
    int Topstart() const { return FTopstart; }
    void SetTopstart(int AValue);
    int Sessions() const { return FSessions; }
    void SetSessions(int AValue);

    int Places() const;
    // The highest box index (P - 2).
    int GetMaxMatches() const;
    int BoxCount() const { return static_cast<int>(FBoxes.size()); }
    // The box, or nullptr outside the draw.
    TDrawLabel* GetDrawlabel(int iIndex) const;
    QRect BoxRect(int AIndex) const;
    // The extent of everything the sheet shows.
    QSize BracketSize() const { return FGeometry.Size; }
    const TDrawGeometry& Geometry() const { return FGeometry; }
    // The round label of a distance from the final (0 to rounds - 1).
    const TSheetLabel& GetBestOfLable(int iIndex) const;
    const std::vector<TSheetLabel>& RoundLabels() const { return FRoundLabels; }
    const std::vector<TSheetLabel>& GroupLabels() const { return FGroupLabels; }
    QRect TitleRect() const;
    QRect DescriptionRect() const;
    // Rebuilds the round labels with the best-of formats of Tourdata.
    void Showbestof();

    int Roundnum(int AMatchnumber) const;
    // "F", "SF", "QF", "L16" ... of a box's round; empty outside the draw.
    static QString RoundText(int AMatchNum, TDrawType AType);
    // "Final", "SF", "QF", "L16" ... of a box's round; empty outside the draw.
    static QString RoundTextEx(int AMatchNum, TDrawType ADrawtype);

    // --- Properties --------------------------------------------------------
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& AValue);
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& AValue);
    int TournamentId() const { return FTournamentId; }
    void SetTournamentId(int AValue) { FTournamentId = AValue; }
    int Matchtype() const { return FMatchtype; }
    void SetMatchtype(int AValue) { FMatchtype = AValue; }
    int Playertype() const { return FPlayertype; }
    void SetPlayertype(int AValue) { FPlayertype = AValue; }
    int Startfrom() const { return FStartfrom; }
    void SetStartfrom(int AValue) { FStartfrom = AValue; }
    int Seeds() const { return FSeeds; }
    void SetSeeds(int AValue) { FSeeds = AValue; }
    int WDFId() const { return FWDFId; }
    void SetWDFId(int AValue) { FWDFId = AValue; }
    const QString& Header() const { return FHeader; }
    void SetHeader(const QString& AValue) { FHeader = AValue; }
    const QString& Footer() const { return FFooter; }
    void SetFooter(const QString& AValue) { FFooter = AValue; }
    bool ByesEvenly() const { return FByesEvenly; }
    void SetByesEvenly(bool AValue) { FByesEvenly = AValue; }
    bool FirstnameInPairs() const { return FFirstnameInPairs; }
    void SetFirstnameInPairs(bool AValue) { FFirstnameInPairs = AValue; }
    bool ShowTeamName() const { return FShowTeamName; }
    void SetShowTeamName(bool AValue) { FShowTeamName = AValue; }
    TSinglesnameshow Singlesname() const { return FSinglesname; }
    void SetSinglesname(TSinglesnameshow AValue) { FSinglesname = AValue; }
    TPairsnameshow Pairsname() const { return FPairsname; }
    void SetPairsname(TPairsnameshow AValue) { FPairsname = AValue; }
    const TTourData& Tourdata() const { return FTourdata; }
    void SetTourdataValue(const TTourData& AValue) { FTourdata = AValue; }
    bool AllowDrop() const { return FAllowDrop; }
    void SetAllowDrop(bool AValue) { FAllowDrop = AValue; }
    // While loading, the entries placed come from the database: results do
    // not move winners on and nothing is stored.
    bool Loading() const { return FLoading; }
    void SetLoading(bool AValue) { FLoading = AValue; }
    // Ends a load: every box's winner check runs once in box order, so that
    // each box knows the winner it sent on, and a winner not yet in his next
    // place is moved there (and stored).
    void FinishLoading();
    bool Setmaxval() const { return FSetmaxval; }
    void SetSetmaxval(bool AValue) { FSetmaxval = AValue; }
    bool Hideboardtime() const { return FHideboardtime; }
    void SetHideboardtime(bool AValue);
    bool Hideseeds() const { return FHideseeds; }
    void Sethideseed(bool AHide);
    // The legs column's colour: box 0's, yellow without boxes.
    QColor Backcolor() const;
    void SetBackcolor(const QColor& AValue);
    const QColor& Linecolor() const { return FLinecolor; }
    void SetLinecolor(const QColor& AValue);
    // The connection for every read and write; borrowed. A sheet not yet
    // given one (null) reads and writes nothing.
    qov::DbConnection* AdoConnection() const { return FConnection; }
    void SetAdoConnection(qov::DbConnection& AValue) { FConnection = &AValue; }
    // "-" followed by TournamentId, Playertype and Matchtype.
    QString IdPlayertype() const;

    // Back to a fresh 32-place sheet without tournament, shown from its
    // start.
    void Reset();
    // Clears every box, or the box of the index.
    void Clear();
    void Clear(int iIndex);

    // --- Entries -------------------------------------------------------------
    void InsertPlayer(int AId, int AIndex, int AMatchId, int ALegs, int ASeed, bool ASetFormat, bool ATop, bool ASave);
    void InsertSinglesPlayer(const TQovPlayer& APlayer, int AId, int AIndex, int AMatchId, int ALegs, int ASeed,
                             bool ASetFormat, bool ATop, bool ASave);
    // Places an entry under a name already known (no lookup).
    void InsertNamedEntry(int AId, const QString& AName, int AIndex, int AMatchId, int ALegs, int ASeed, bool ATop,
                          bool ASave);
    // The same with the name parts of the player.
    void InsertSinglesPlayer(const TSingleNameParts& AParts, int AId, int AIndex, int AMatchId, int ALegs, int ASeed,
                             bool ATop, bool ASave);
    // ioPlaced, or why the entry was NOT placed (already in the draw, or no
    // free first-round place).
    TInsertOutcome InsertIntoFirstAvailable(int iId);
    // A fill of many entries one after another (InsertIntoFirstAvailable):
    // until EndFill every write of the sheet joins one transaction, the
    // names of AEntries are read at once, and whether an entry stands in
    // the draw is looked up instead of searched.
    void BeginFill(const std::vector<int>& AEntries);
    // Stores the fill whole; when a write of it failed nothing of it is
    // stored, OnWriteRolledBack is raised and the failure given.
    Result<void> EndFill();
    // While a fill runs: the places of the tournament's draw that hold rows,
    // read when it began, for the owner's handler of OnDroppedPlayer
    // (StoreDroppedEntry); null otherwise.
    TDrawFillRows* FillRows() { return FFillRows ? &*FFillRows : nullptr; }
    void RemovePlayer(int iId, int iIndex, bool bTop, bool bSave);
    // ANum byes into lower places: AType 0 in box order, 1 evenly in the
    // groups, 2 on top of each group.
    void SetByePlayers(int ANum, int AGroups, int AType);
    bool IsDrawFull() const;
    bool IsFirstRoundEmpty() const;
    // The byes placed in the first round.
    int FirstRoundByes() const;
    // Fills ARecord with the team of four; without its row ARecord stays. A
    // failure without an open connection or when the row cannot be read.
    Result<void> GetTeamById(int iId, TFourPersTeamData& ARecord) const;
    // Marks every box whose names contain the text; the first hit or -1.
    int SearchForPlayerPos(const QString& APlayerName, int& AHits, int AStartFrom);
    // Whether a drag from the source may be dropped on the box: an entry from
    // a list onto the first round only, a stored match onto a box of two
    // entries only.
    bool AcceptsDrop(int AIndex, TDrawDragSource ASource) const;
    // What a drop of an entry onto a box does (the upper place unless
    // ALower). A failure with the operator's text when the entry stands in
    // the draw already, with an empty text when the drop did nothing (a
    // stored match goes through DropMatchOnBox).
    Result<void> DropOnBox(int AIndex, bool ALower, const TDrawDrop& ADrop);
    // What a drop of a stored match from a grid onto a box does, once the
    // owner has confirmed it: DropMatch. An empty failure when the box
    // takes no match.
    Result<TResultChange> DropMatchOnBox(int AIndex, const TDrawDrop& ADrop);

    // --- Results ---------------------------------------------------------------
    // Results are applied by ApplyKnockoutResult (KnockoutResult.h).
    // A stored match dropped onto the draw: its result goes to the box of its
    // two sides, and in a draw of singles the box shows both players'
    // averages in the match. What the result changed, or the failure (no
    // such box, or the result refused).
    Result<TResultChange> DropMatch(int AMatchId);
    TDrawLabel* FindMatch(int APlayer1, int APlayer2) const;
    void SetMatchId(int iIndex, int iMatchId);
    void MovePlayerToNextPos(int AIndex, int APlayer, bool ASave);
    // The winner check of a box whose legs changed.
    void GetScoreSet(TCustomDrawLabel& ASender);
    bool IsInNextRound(int AIndex) const;
    void CheckForWO(int AIndex);
    void SetIsWalkover();
    // The confirmed board and time editor of a box: sets them and writes both
    // places' rows in one transaction. A failure with an empty text when
    // there is no box or no open connection.
    Result<void> ApplyBoardTime(int iIndex, int iMatchNum, const QString& ABoard, const QString& ATime);
    // A press on a box's legs column over a place with an entry: raises
    // OnClickedResult.
    void ClickedResult(int AIndex, bool AUpper);
    TTourFormat GetPlayFormatFromIndex(int iIndex) const;
    void SetTourdata();
    void SetFinalsTourdata();

    // Lets the window breathe during a long task (nothing without a view).
    void ServeQueue() const;

    // The owner's handler of OnDroppedPlayer reports the row it stored: a
    // failure rolls back the whole operation of the sheet and is told.
    void NoteWrite(const Result<void>& AWritten);
    // The failure of the sheet's last operation that wrote rows; empty when
    // it succeeded.
    const QString& LastWriteError() const { return FWriteError; }

    // --- Events ------------------------------------------------------------
    std::function<void()> OnTournamentTitleClick;
    std::function<void()> OnDescriptionClick;
    std::function<void(TDrawLabel& Sender, int AIndex, int iPlayerId, int iPosition)> OnDroppedPlayer;
    std::function<void(TDrawLabel& Sender, int iPlayer)> OnClickedPlayer;
    std::function<void(TDrawLabel& Sender, int iResult, int iPlayer)> OnClickedResult;
    std::function<void(TDrawLabel& Sender)> OnClickBoard;
    // After an operation whose rows were rolled back (LastWriteError tells
    // why): the boxes still show what the operation did, so the owner tells
    // the operator and shows the stored rows again.
    std::function<void()> OnWriteRolledBack;

private:
    class WriteScope;
    friend class WriteScope;
    friend Result<int> CheckKnockoutResult(const DrawSheet& AMain, const TKnockoutResult& AResult);
    friend Result<TResultChange> ApplyKnockoutResult(DbConnection& AConnection, DrawSheet& AMain,
                                                     const TKnockoutResult& AResult);

    // The view's side (DrawSheetView.cpp): its notices, and its text
    // measures or the fixed ones without it.
    void LayoutChanged() const;
    void BoxChanged(const TCustomDrawLabel& ABox) const;
    void SheetChanged() const;
    void Resetpos() const;
    int TitleHeight() const;
    int DescriptionHeight() const;
    int LabelTextHeight() const;
    int TitleWidth() const;
    int DescriptionWidth() const;

    // Builds the boxes anew (draw type, spacing, groups) or only moves them
    // (box size), then the round and group labels.
    void RebuildBoxes();
    void ReplaceBoxes();
    // The round and group labels over the boxes as they stand.
    void LayOutLabels();
    void BuildRoundLabels();
    void BuildGroupLabels();
    void ApplyGeometry(const TDrawGeometry& AGeometry);
    int UsableGroupCount() const;
    bool Writable() const;

    // Entries.
    // The entry's record; a failure to read it fails the operation's writes.
    TDrawEntry EntryOf(int AId);
    bool StandsInDraw(int AId, int AIndex = -1, bool AUpper = true) const;
    void PutEntry(TDrawLabel& ABox, int AId, const QString& AName, int AMatchId, int ALegs, int ASeed, bool ATop,
                  bool ASave);
    void PlaceEntry(TDrawLabel& ABox, bool AUpper, int AId, const QString& AName);
    void AfterPlacing(TDrawLabel& ABox, bool AUpper, int AId, bool ASave);
    void ClearPlace(TDrawLabel& ABox, bool AUpper);
    Result<void> DropEntry(TDrawLabel& ABox, bool ALower, int AId, bool ALoadEntry);
    Result<TResultChange> DropGridMatch(TDrawLabel& ABox, const TDrawDrop& ADrop);
    // The boxes that take byes, in batches after each of which the window
    // may breathe.
    std::vector<std::vector<int>> ByeBoxes(int ANum, int AGroups, int AType) const;

    // Results.
    int WinnerOf(const TCustomDrawLabel& ABox) const;
    bool HasPlayedOn(int AIndex, int APlayer) const;
    // False for a result that would take a winner who has played on in the
    // next round out of it again, or put another entry in his place.
    bool ResultChangeAllowed(int AIndex, int APlayer1, int APlayer2, int ALegs1, int ALegs2) const;
    void Advance(int AIndex, int AWinner);
    void TakeBack(int AIndex, int APlayer);
    int BestOfWinner(const TCustomDrawLabel& ABox) const;

    void HookBox(TDrawLabel& ABox);

    DrawSheetView FView;
    std::vector<std::unique_ptr<TDrawLabel>> FBoxes;
    TDrawGeometry FGeometry;
    std::vector<TSheetLabel> FRoundLabels;
    std::vector<TSheetLabel> FGroupLabels;
    bool FLabelsReplaced = false;
    int FWriteDepth = 0;
    QString FWriteError;
    // While a fill runs: its writes' scope, the names of its entries, the
    // places each entry holds in the draw, and the first box of the first
    // round that may have a free place (every box before it is full).
    std::unique_ptr<WriteScope> FFill;
    std::unordered_map<int, TDrawEntry> FFillEntries;
    std::unordered_map<int, int> FFillPlaces;
    int FFillFirstFree = 0;
    std::optional<TDrawFillRows> FFillRows;

    TDrawType FDrawType = TDrawType::dr32;
    int FGroups = 1;
    int FLabelWidth = 190;
    int FLabelHeight = 30;
    int FSpace = 20;
    int FWidthSpace = 20;
    int FTopstart = 70;
    int FSessions = 1;
    QString FTitle = QStringLiteral("Tournament title");
    QString FDescription = QStringLiteral("Tournament description");
    int FTournamentId = 0;
    int FMatchtype = 0;
    int FPlayertype = 0;
    int FStartfrom = 501;
    int FSeeds = 0;
    int FWDFId = 0;
    QString FHeader;
    QString FFooter;
    bool FByesEvenly = false;
    bool FFirstnameInPairs = false;
    bool FShowTeamName = false;
    TSinglesnameshow FSinglesname = TSinglesnameshow::snFirstlastShort;
    TPairsnameshow FPairsname = TPairsnameshow::pnLastLastShort;
    TTourData FTourdata;
    bool FAllowDrop = true;
    bool FLoading = false;
    bool FSetmaxval = true;
    bool FHideboardtime = false;
    bool FHideseeds = false;
    QColor FLinecolor = Qt::black;
    qov::DbConnection* FConnection = nullptr;
};

}  // namespace qov
