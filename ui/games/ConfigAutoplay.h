#pragma once

#include "engine/games/AutoplayEditor.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QAction;

namespace qov {

// "Create or edit practice templates": the computer-opponent templates on the
// left, the one being edited on the right (title, highest checkout, scores).
// The rules live in TAutoplayEditor; the window forwards its input there and
// shows the state after each step.
class TfrmConfigAutoplay : public QWidget {
public:
    explicit TfrmConfigAutoplay(QWidget* AParent = nullptr);
    ~TfrmConfigAutoplay() override;

    TAutoplayEditor& Editor() { return FEditor; }

    QListWidget* lstSavePractice = nullptr;
    QLineEdit* txtSettingsName = nullptr;
    QSpinBox* rxCheckout = nullptr;
    QListWidget* lstScore = nullptr;
    QPushButton* cmdAddsc = nullptr;
    std::array<QPushButton*, 10> cmdAddScores{};
    QLabel* txtRating = nullptr;
    QAction* cmdClose = nullptr;
    QAction* cmdNew = nullptr;
    QAction* cmdSave = nullptr;
    QAction* actSaveJPG = nullptr;
    QLabel* stPanel0 = nullptr;
    QLabel* stPanel1 = nullptr;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    // The editor's state into the controls.
    void ShowState();
    void SaveJpg();
    // The editor's offer to save a new or changed template, asked when due;
    // a failed save is shown.
    void OfferSave();
    void NewTemplate();
    void LoadTemplate(int AIndex);
    // "Add custom" and Insert: asks for a score (60 proposed).
    void AddCustomScore();
    void DeleteScore(int AIndex);
    void DeleteTemplate(int AIndex);
    // Nothing is being edited: says how to start and gives true.
    bool RefuseWhenNothingToEdit() const;

    TAutoplayEditor FEditor;
};

}  // namespace qov
