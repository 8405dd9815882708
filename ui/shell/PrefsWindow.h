#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace qov {

class TALabel;
class TColourBox;
class TIntSetting;
class THLabel;
class TBoolSetting;
class TTextSetting;
class TValueSpinEdit;
class TfrmMDImain;

// The preferences window "Tolvane preferences": every control shows one
// stored setting; a change is stored at once and pushed into the open
// windows. There is no OK or Cancel. It stays on top of the main window,
// which owns it, and frees itself when closed.
class TfrmPrefs : public QWidget {
    Q_OBJECT

public:
    explicit TfrmPrefs(TfrmMDImain& AMainWindow);

    // Every control from the stored settings.
    void LoadSettings();
    // The 24 function-key labels from table Fkeys.
    void LoadFunctionKeys();
    // The ten menu colour boxes.
    void LoadMenuColours();
    // The template of the function-key scores on the labels, drawn on the
    // painter's page.
    void PaintFunctionKeyTemplate(QPainter& APainter) const;

    QToolBar* aBar = nullptr;
    QAction* cmdCloseA = nullptr;
    QAction* actSaveJPG = nullptr;
    QTabWidget* pg1 = nullptr;
    QWidget* tb1 = nullptr;
    QWidget* tb2 = nullptr;
    QWidget* tb3 = nullptr;
    QWidget* tbMenu = nullptr;

    // "Prefs"
    QCheckBox* chkRegDbl = nullptr;
    QCheckBox* chk177 = nullptr;
    TValueSpinEdit* spRows = nullptr;
    QCheckBox* chkDunk = nullptr;
    QCheckBox* chkBull = nullptr;
    QCheckBox* chkShowTip = nullptr;
    QCheckBox* chkShowStats = nullptr;
    QCheckBox* chkYouReq = nullptr;
    QCheckBox* chkSound = nullptr;
    QCheckBox* chkFloat = nullptr;
    QCheckBox* chkInd = nullptr;
    QCheckBox* chkTie = nullptr;
    QCheckBox* chkFlags = nullptr;
    QCheckBox* chkOopRR = nullptr;
    QCheckBox* chkSn = nullptr;
    QCheckBox* chkAllow = nullptr;
    QCheckBox* chkAddRes = nullptr;
    TValueSpinEdit* spAutpl = nullptr;
    QCheckBox* chkAve3 = nullptr;
    QCheckBox* chkShowAve = nullptr;
    QCheckBox* chkShowlegave = nullptr;
    QCheckBox* chkShowscmax = nullptr;
    QCheckBox* chkStartmax = nullptr;
    QCheckBox* chkTotalwon = nullptr;
    QComboBox* cmbAlign = nullptr;
    QLineEdit* txtScPre = nullptr;
    QLineEdit* txtOpre = nullptr;
    QLineEdit* txtLeg = nullptr;
    QLineEdit* txtSet = nullptr;
    QLineEdit* txtGsm = nullptr;
    TColourBox* clLegset = nullptr;
    TColourBox* clFontHls = nullptr;
    TColourBox* clBackLS = nullptr;
    TColourBox* clFontLs = nullptr;
    TColourBox* clHstats = nullptr;
    TColourBox* clFontStats = nullptr;
    TColourBox* clBackStats = nullptr;
    TColourBox* clStatFont = nullptr;
    THLabel* labLs = nullptr;
    THLabel* labStats = nullptr;
    // Kept hidden, as designed.
    QCheckBox* chkFloatAlign = nullptr;
    QCheckBox* chkLive = nullptr;
    QCheckBox* chkExport = nullptr;
    QComboBox* cmbSound = nullptr;
    QComboBox* cmbAveSize = nullptr;

    // "Shortcuts - Printing"
    // F112_0 ... F123_0, then F112_1 ... F123_1.
    std::array<TALabel*, 24> FunctionKeyLabels{};
    QPushButton* cmdPrintTemplate = nullptr;
    QComboBox* cmbWbdo = nullptr;
    QCheckBox* chkAuto = nullptr;
    TValueSpinEdit* spMaxLegs = nullptr;
    TValueSpinEdit* vsMlogBDO = nullptr;
    QCheckBox* chkLeft = nullptr;

    // "Extended settings"
    TValueSpinEdit* spMax = nullptr;
    TColourBox* clLeft = nullptr;
    QComboBox* cmbDivider = nullptr;
    TColourBox* clDivider = nullptr;
    TColourBox* clScores = nullptr;
    TColourBox* clTons = nullptr;
    TColourBox* clMax = nullptr;
    TColourBox* clPairsCol = nullptr;
    TColourBox* clPlNames = nullptr;
    TColourBox* clBorder = nullptr;
    TColourBox* clBackTop = nullptr;
    TColourBox* clBackM = nullptr;
    TColourBox* clBackL = nullptr;
    QComboBox* cmbNames = nullptr;
    QToolButton* cmdStatsLogo = nullptr;
    QMenu* mnuScore = nullptr;
    QAction* mnuSetPic = nullptr;
    QAction* mnuToff = nullptr;
    QAction* mnuTon = nullptr;
    QAction* mnuRempic = nullptr;

    // "Menu and background"
    std::array<TColourBox*, 10> clM{};
    QComboBox* cmbColStyle = nullptr;

private:
    QWidget* BuildPrefsPage();
    QWidget* BuildShortcutsPage();
    QWidget* BuildExtendedPage();
    QWidget* BuildMenuPage();

    // A control bound to a setting: it shows the stored value in
    // LoadSettings and stores a change at once, then applies ACode (0: none).
    QCheckBox* Check(const QString& ACaption, const TBoolSetting& ASetting, int ACode);
    TColourBox* Colour(const TIntSetting& ASetting, int ACode);
    TValueSpinEdit* Spin(const TIntSetting& ASetting, int AMin, int AMax, int ACode);
    QComboBox* Choice(const QStringList& AItems, const TIntSetting& ASetting, int ACode);
    QLineEdit* Prefix(const TTextSetting& ASetting);

    void Apply(int ACode);
    void RefreshSamples();
    void EditFunctionKey(TALabel& ALabel, int AKey, bool AShift);
    void PrintTemplate();
    void SetStatsPicture();
    void RemoveStatsPicture();
    void SetPictureTransparency(bool AOn);

    TfrmMDImain& FMainWindow;
    // What LoadSettings does, control by control.
    std::vector<std::function<void()>> FLoaders;
};

// The "Options" command: a new preferences window, shown.
void ShowPreferences(TfrmMDImain& AMainWindow);

}  // namespace qov
