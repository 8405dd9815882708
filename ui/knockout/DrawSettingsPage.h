#pragma once

#include <QTabWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;

namespace qov {

class DbConnection;
class TColourBox;
class TDrawSheetsPage;

// Opens one of the maker's pages of online help.
void OpenHelpPage(const QString& APage);

// The settings beside the tournament list: "Draw sheet settings", "FTP
// settings" and "HTML output settings". Each control shows its stored value
// and, once the settings are read, writes every change; the draw sheet
// settings apply at once to the sheets of the "Draw" page.
class TDrawSettingsPage : public QTabWidget {
    Q_OBJECT

public:
    TDrawSettingsPage(DbConnection& AConnection, QWidget* AParent = nullptr);
    ~TDrawSettingsPage() override;

    // Shows the stored values, applies them to the sheets and from then on
    // writes the changes.
    void ReadSettings(TDrawSheetsPage& ASheets);
    // The first sub-page, with the name of the stored background picture.
    void ShowStoredBackground();
    // Stores the chosen name formats of singles and pairs.
    void SaveDisplayChoices() const;

    // The printout options of the draw sheets.
    bool UpperCase() const;
    bool OwnFontSize() const;
    int PrintFontSize() const;

Q_SIGNALS:
    // The user chose another name format: the open draw's rows are shown
    // again.
    void DisplayNamesChanged();

private:
    QWidget* BuildSheetSettings();
    QWidget* BuildFtpSettings();
    QWidget* BuildHtmlSettings();
    void ShowHtmlColourSample();
    void ShowBackgroundPosition();
    void ChooseBackgroundPicture();

    DbConnection& FConnection;
    TDrawSheetsPage* FSheets = nullptr;

    // "Draw sheet settings".
    QComboBox* cmbSingles = nullptr;
    QComboBox* cmbPairs = nullptr;
    QSpinBox* spBoxWidth = nullptr;
    QSpinBox* spFsize = nullptr;
    QLineEdit* txtBgPic = nullptr;
    QSlider* prPageH = nullptr;
    QSlider* prPageV = nullptr;
    QLabel* labPosH = nullptr;
    QLabel* labPosV = nullptr;
    QCheckBox* chkUpper = nullptr;
    QCheckBox* chkFont = nullptr;
    QSpinBox* spFont = nullptr;
    QCheckBox* chkBgPrint = nullptr;
    QCheckBox* chkAutoset = nullptr;
    QCheckBox* chkHideBT = nullptr;
    QCheckBox* chkSaveXML = nullptr;
    QCheckBox* chkHideSeed = nullptr;
    QCheckBox* chkSecure = nullptr;
    // "FTP settings".
    QLineEdit* edtHost = nullptr;
    QLineEdit* edtUser = nullptr;
    QLineEdit* edtPwd = nullptr;
    QLineEdit* edtPath = nullptr;
    // "HTML output settings".
    TColourBox* csPlayer = nullptr;
    TColourBox* csPlFont = nullptr;
    TColourBox* csResBk = nullptr;
    TColourBox* csResFcol = nullptr;
    TColourBox* csBackground = nullptr;
    QLabel* labPln1 = nullptr;
    QLabel* labRes1 = nullptr;
    QSpinBox* spRefresh = nullptr;
    QComboBox* cmbChar = nullptr;
    QCheckBox* chkNoGroup = nullptr;
};

}  // namespace qov
