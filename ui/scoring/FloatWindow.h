#pragma once

#include "domain/board/FloatLayout.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QMenu;

namespace qov {

class ScoreSheet;
class TQovLabel;

// The floating scoreboard: a borderless window that stays on top and repeats
// the essentials of the running match in large type (averages, darts, names
// with a thrower marker, points left, legs and sets, a best-of line on top
// and a title line at the bottom). Only its boxes are visible; the space
// between them is see-through. Every box is a scoreboard label.
class TfrmFloat : public QWidget {
    Q_OBJECT

public:
    explicit TfrmFloat(QWidget* AParent = nullptr);
    ~TfrmFloat() override;

    // The box of that name ("labAve", "aveL", ..., "labTourname").
    TQovLabel* Box(const QString& AName) const;
    // The option of the last layout: 1 for a set match.
    int Tag = 0;

    // Places the boxes for the window's size and option AOption.
    void ApplyLayout(int AOption);
    // View types 0 to 10 with their option; others do nothing.
    void SetTheViewtype(int AType, int AOption);
    // The correction after the operator moved or sized the window.
    void FinishMoveSize();

    QMenu* mnuMsg() const { return FMenu; }

protected:
    bool event(QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    TQovLabel* AddBox(const char* AName, const char* ACaption, int AColor, int AColorTo, int APixels,
                      const char* AFont, int AFontColor, Qt::Alignment AAlignment);
    void EqualisePair(TQovLabel& AUpper, TQovLabel& ALower);
    void EqualiseAverages(TQovLabel& AChanged, TQovLabel& AOther);
    void FitTitleLines();
    void EditTitle(bool ATitle);
    void SetResizing(bool AOn);

    QHash<QString, TQovLabel*> FBoxes;
    QMenu* FMenu = nullptr;
    bool FLayingOut = false;
};

// The controller of the floating scoreboard: the program keeps one
// (Floatwin()), without a window until the first Show. The score windows
// push the match into it; setters of a controller without a window only
// store their value.
class TQovFloatwin {
public:
    TQovFloatwin() = default;
    ~TQovFloatwin();
    TQovFloatwin(const TQovFloatwin&) = delete;
    TQovFloatwin& operator=(const TQovFloatwin&) = delete;

    TfrmFloat* Float() const { return FFloat; }
    // Whether a window exists and is shown.
    bool Visible() const;
    bool Alive() const { return !FFloat.isNull(); }
    QWidget* Sourcehandle = nullptr;

    // Opens the window (made when none exists) and shows the best-of line.
    TfrmFloat* Show();
    // Frees the window.
    void Hide();

    void SetBestOf(const QString& AValue);
    void SetPlayers(const QString& APlayer1, const QString& APlayer2);
    void SetPointsleft(int ALeft1, int ALeft2);
    void SetLegs(int ALegs1, int ALegs2);
    void SetSets(int ASets1, int ASets2);
    void SetAverages(const QString& AAve1, const QString& AAve2);
    void SetDarts(int ADarts1, int ADarts2);
    void SetSetsActive(bool AValue);
    // The thrower: the marker box of that side and the name box's marker.
    void SetThrower(int ASide);
    void ShowBestof();
    // 1 and 3 hide, 2 shows, 4 and 5 switch the averages or the darts.
    void SetOperation(int AOperation);
    void SetTheViewtype(int AType, int AOption);

    QString BestOf;
    QString Player1, Player2;
    int PointsLeft1 = 0, PointsLeft2 = 0;
    int Sets1 = 0, Sets2 = 0;
    int Legs1 = 0, Legs2 = 0;
    QString Ave1, Ave2;
    bool SetsActive = false;

    // The stored title (ATitle) or description; with ASet AValue is written.
    static QString GetSetFlotingWinDesc(const QString& AValue, bool ASet, bool ATitle);
    static QString GetSetFloatingWinBestOf(const QString& AValue, bool ASet);
    static QString GetTheBestOf();
    // Asks for the title ("Set title:") or the description ("Add
    // description:"); true with the entered text on OK.
    static bool SetFloatTitleDesc(QString& AText, bool ATitle);

private:
    void SetCaption(const char* ABox, const QString& AText);

    QPointer<TfrmFloat> FFloat;
};

// The program's one controller.
TQovFloatwin& Floatwin();

// Follows a running match: after every change of either sheet the names,
// points left, legs, sets, averages, darts of the leg and the thrower go to
// the board while it is visible.
class TFloatMatchFeed {
public:
    TFloatMatchFeed(TQovFloatwin& ABoard, ScoreSheet& ALeft, ScoreSheet& ARight);
    // Pushes everything at once.
    void Push();

private:
    TQovFloatwin& FBoard;
    ScoreSheet& FLeft;
    ScoreSheet& FRight;
};

}  // namespace qov
