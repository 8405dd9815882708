// The settings of the tournament window's "Tournaments" page: the draw
// sheets, FTP and HTML output.

#include "ui/knockout/DrawSettingsPage.h"

#include "domain/paint/WinColor.h"
#include "domain/util/FreeRoutines.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovVersion.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/publishing/QovFTP.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawSheetsPage.h"
#include "ui/shell/ColourBox.h"
#include "ui/widgets/QovDialog.h"
#include "ui/widgets/ScrolledPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>

namespace qov {

namespace {

// In seconds. Applied to the stored rate when ReadSettings loads it, not to what the user types
// afterwards.
constexpr int MinimumRefresh = 60;
// Has to lie within the 8 to 300 of spBoxWidth, otherwise the spin box would clip it on the first
// start.
constexpr int FirstStartBoxWidth = 200;
// The picture type of the draw sheet's background in Gfx.
constexpr int DrawBackgroundPicture = 1;

// Reads the setting once and connects nothing. Writing a change back is left to ReadSettings, so
// building the page never stores a value.
QCheckBox* StoredCheckBox(const QString& AText, const TBoolSetting& ASetting, QWidget* AParent)
{
    auto* box = new QCheckBox(AText, AParent);
    box->setChecked(ASetting.Read());
    return box;
}

QSpinBox* RangeSpinBox(int AMinimum, int AMaximum, int AValue, QWidget* AParent)
{
    auto* spin = new QSpinBox(AParent);
    // The range has to come before the value: a new QSpinBox ends at 99, so the 200 of the box
    // width would be cut to 99.
    spin->setRange(AMinimum, AMaximum);
    spin->setValue(AValue);
    return spin;
}

// The position in this list is what gets stored in SinglesDisplay and cast to TSinglesnameshow. An
// entry put in the middle would shift the meaning of stored choices, so the order must match that
// type.
QStringList SinglesNameFormats()
{
    return {QStringLiteral("Firstname Lastname - short team name"),
            QStringLiteral("Firstname Lastname - full team name"),
            QStringLiteral("short team name - Firstname Lastname"),
            QStringLiteral("full team name - Firstname Lastname"),
            QStringLiteral("Lastname, Firstname - short team name"),
            QStringLiteral("Lastname, Firstname - full team name"),
            QStringLiteral("Firstname Lastname"),
            QStringLiteral("Lastname Firstname"),
            QStringLiteral("Firstname Lastname - entry number"),
            QStringLiteral("Firstname Lastname -suffix"),
            QStringLiteral("suffix-Firstname Lastname"),
            QStringLiteral("Firstname Lastname Teamname Suffix"),
            QStringLiteral("Firstname Lastname short team name Suffix")};
}

// Bound to TPairsnameshow and PairsDisplay in the same way as the singles list is to its own: the
// index is the value, so the order must not change on its own.
QStringList PairsNameFormats()
{
    return {QStringLiteral("Lastname/Lastname - Short team name"),
            QStringLiteral("Lastname/Lastname - Display name"),
            QStringLiteral("short team name -Lastname/Lastname"),
            QStringLiteral("Display name - Lastname/Lastname"),
            QStringLiteral("Display name only"),
            QStringLiteral("F.Lastname/F.Lastname-Short team name"),
            QStringLiteral("F.Lastname/F.Lastname-Display name"),
            QStringLiteral("Lastname/Lastname - entry #"),
            QStringLiteral("Lastname/Lastname"),
            QStringLiteral("First Lastname/First Lastname"),
            QStringLiteral("F.Lastname/F.Lastname")};
}

const QString BackgroundHelpPage = QStringLiteral("/help/background-pictures");

}  // namespace

void OpenHelpPage(const QString& APage)
{
    // Nothing is put between the address and APage, so APage has to begin with a slash, as
    // BackgroundHelpPage does.
    ShellExecute(QStringLiteral("https://") + GetWebSiteAddress() + APage, TQovShellOperation::soOpen);
}

TDrawSettingsPage::TDrawSettingsPage(DbConnection& AConnection, QWidget* AParent)
    : QTabWidget(AParent), FConnection(AConnection)
{
    setObjectName(QStringLiteral("pgS"));
    // Every tab shows its whole caption and every control its whole text:
    // the page is at least as wide as its tabs and its rows.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    // The three build methods create the controls that the rest of the constructor and
    // ReadSettings use, so they have to run first. The sheet settings must stay the first tab,
    // because ShowStoredBackground selects index 0.
    addTab(ScrolledPage(BuildSheetSettings(), this), QStringLiteral("Draw sheet settings"));
    addTab(ScrolledPage(BuildFtpSettings(), this), QStringLiteral("FTP settings"));
    addTab(ScrolledPage(BuildHtmlSettings(), this), QStringLiteral("HTML output settings"));
    // Measured after the tabs are added, since the hint depends on them. 380 is the least width,
    // used when the tabs need less.
    setMinimumWidth(std::max(380, minimumSizeHint().width()));
    // A stored index outside the list is pulled to its nearest end: with 13 formats, 20 selects
    // index 12 and -1 selects index 0. Nothing is connected to the box yet, so the correction is
    // not stored here.
    cmbSingles->setCurrentIndex(std::clamp(Setting::SinglesDisplay.Read(), 0, cmbSingles->count() - 1));
    cmbPairs->setCurrentIndex(std::clamp(Setting::PairsDisplay.Read(), 0, cmbPairs->count() - 1));
    // Only the entries are filled in here; ReadSettings selects the stored character set, and
    // needs the count of this list to limit the index.
    QStringList charsets;
    FillCharsetList(charsets);
    cmbChar->addItems(charsets);
}

TDrawSettingsPage::~TDrawSettingsPage() = default;

// Gives the state of the check box rather than of the setting, so a printout follows what the page
// shows.
bool TDrawSettingsPage::UpperCase() const
{
    return chkUpper->isChecked();
}

bool TDrawSettingsPage::OwnFontSize() const
{
    return chkFont->isChecked();
}

// Gives the number even while the spin box is disabled. The print options therefore also need
// OwnFontSize to know whether it applies.
int TDrawSettingsPage::PrintFontSize() const
{
    return spFont->value();
}

// Builds the first tab. The check boxes already show their stored state when this returns, while
// the sliders and spin boxes hold only starting values until ReadSettings loads them.
QWidget* TDrawSettingsPage::BuildSheetSettings()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tbDs"));
    auto* form = new QFormLayout(page);
    form->addRow(new QLabel(QStringLiteral("Draw sheet display filters"), page));
    cmbSingles = new QComboBox(page);
    cmbSingles->setObjectName(QStringLiteral("cmbSingles"));
    cmbSingles->addItems(SinglesNameFormats());
    form->addRow(QStringLiteral("Singles"), cmbSingles);
    cmbPairs = new QComboBox(page);
    cmbPairs->setObjectName(QStringLiteral("cmbPairs"));
    cmbPairs->addItems(PairsNameFormats());
    form->addRow(QStringLiteral("Pairs/Triples"), cmbPairs);
    // The 200 is a placeholder until ReadSettings loads the stored width. The limits matter
    // longer: they also clip a stored value, so 400 would show and apply as 300.
    spBoxWidth = RangeSpinBox(8, 300, 200, page);
    spBoxWidth->setObjectName(QStringLiteral("spBoxWidth"));
    form->addRow(QStringLiteral("Box width"), spBoxWidth);
    spFsize = RangeSpinBox(7, 12, 8, page);
    spFsize->setObjectName(QStringLiteral("spFsize"));
    form->addRow(QStringLiteral("Drawsheet fontsize"), spFsize);
    auto* picture = new QHBoxLayout;
    txtBgPic = new QLineEdit(page);
    txtBgPic->setObjectName(QStringLiteral("txtBgPic"));
    // Read-only because the name only mirrors the picture in the database. It changes through
    // ChooseBackgroundPicture, the delete button and ShowStoredBackground.
    txtBgPic->setReadOnly(true);
    txtBgPic->setToolTip(QStringLiteral("Draw sheet background picture name"));
    picture->addWidget(txtBgPic);
    auto* cmdOpenPic = new QPushButton(QStringLiteral("..."), page);
    cmdOpenPic->setToolTip(QStringLiteral("Set background picture in draw sheet"));
    auto* cmdDelbg = new QPushButton(QStringLiteral("Delete"), page);
    cmdDelbg->setToolTip(QStringLiteral("Delete background picture from database"));
    auto* cmdHelpBg = new QPushButton(QStringLiteral("?"), page);
    cmdHelpBg->setToolTip(QStringLiteral("Background image help"));
    for (QPushButton* button : {cmdOpenPic, cmdDelbg, cmdHelpBg}) {
        // The captions are never cut.
        button->setMinimumWidth(button->sizeHint().width());
        picture->addWidget(button);
    }
    form->addRow(QStringLiteral("Background image"), picture);
    connect(cmdOpenPic, &QPushButton::clicked, this, &TDrawSettingsPage::ChooseBackgroundPicture);
    // Acts on the database as soon as the button is clicked, without asking first and without
    // waiting for a save.
    connect(cmdDelbg, &QPushButton::clicked, this, [this] {
        if (const Result<void> cleared = TQovUtil::ClearPic(DrawBackgroundPicture, FConnection); !cleared)
            ShowRecordError(cleared.error(), nullptr);
        txtBgPic->clear();
    });
    connect(cmdHelpBg, &QPushButton::clicked, this, [] { OpenHelpPage(BackgroundHelpPage); });
    auto* position = new QGridLayout;
    prPageH = new QSlider(Qt::Horizontal, page);
    prPageH->setObjectName(QStringLiteral("prPageH"));
    prPageH->setRange(0, 290);
    // The vertical position has a horizontal slider too: its left end is marked U and its right
    // end D.
    prPageV = new QSlider(Qt::Horizontal, page);
    prPageV->setObjectName(QStringLiteral("prPageV"));
    prPageV->setRange(0, 210);
    // Both labels stay empty until ShowBackgroundPosition writes the slider values into them.
    labPosH = new QLabel(page);
    labPosV = new QLabel(page);
    position->addWidget(new QLabel(QStringLiteral("Horizontal"), page), 0, 0);
    position->addWidget(new QLabel(QStringLiteral("L"), page), 0, 1);
    position->addWidget(prPageH, 0, 2);
    position->addWidget(new QLabel(QStringLiteral("R"), page), 0, 3);
    position->addWidget(labPosH, 0, 4);
    position->addWidget(new QLabel(QStringLiteral("Vertical"), page), 1, 0);
    position->addWidget(new QLabel(QStringLiteral("U"), page), 1, 1);
    position->addWidget(prPageV, 1, 2);
    position->addWidget(new QLabel(QStringLiteral("D"), page), 1, 3);
    position->addWidget(labPosV, 1, 4);
    form->addRow(QStringLiteral("Background position"), position);
    // ReadSettings takes the states of chkFont, chkAutoset and chkHideBT from these boxes and not
    // from the settings again, so they must be loaded here.
    chkUpper = StoredCheckBox(QStringLiteral("Print in upper case"), Setting::Upper, page);
    chkFont = StoredCheckBox(QStringLiteral("Override font size in printout"), Setting::Ownfont, page);
    spFont = RangeSpinBox(6, 30, 10, page);
    spFont->setObjectName(QStringLiteral("spFont"));
    chkBgPrint = StoredCheckBox(QStringLiteral("Background picture in printout"), Setting::Bgpicdrawsheet, page);
    chkAutoset = StoredCheckBox(QStringLiteral("Autoset opponent result"), Setting::Autoresult, page);
    chkHideBT = StoredCheckBox(QStringLiteral("Hide board and time"), Setting::BoardTime, page);
    chkHideBT->setToolTip(QStringLiteral("Show or hide the board and time in the draw sheet"));
    chkSaveXML = StoredCheckBox(QStringLiteral("Autosave draw to XML file"), Setting::AutosavedrawtoXML, page);
    chkSaveXML->setToolTip(QStringLiteral("Autosave the draw to an XML file every time it is updated."));
    chkHideSeed = StoredCheckBox(QStringLiteral("Hide seeding number in draw"), Setting::Hideseeding, page);
    chkSecure = StoredCheckBox(QStringLiteral("Use FTPS"), Setting::SecureFTP, page);
    chkUpper->setObjectName(QStringLiteral("chkUpper"));
    chkFont->setObjectName(QStringLiteral("chkFont"));
    chkBgPrint->setObjectName(QStringLiteral("chkBgPrint"));
    chkAutoset->setObjectName(QStringLiteral("chkAutoset"));
    chkHideBT->setObjectName(QStringLiteral("chkHideBT"));
    chkSaveXML->setObjectName(QStringLiteral("chkSaveXML"));
    chkHideSeed->setObjectName(QStringLiteral("chkHideSeed"));
    chkSecure->setObjectName(QStringLiteral("chkSecure"));
    form->addRow(chkUpper);
    // The check box takes the place of the row's label, which puts the font size it switches on
    // and off right beside it.
    form->addRow(chkFont, spFont);
    for (QCheckBox* box : {chkBgPrint, chkAutoset, chkHideBT, chkSaveXML, chkHideSeed, chkSecure})
        form->addRow(box);
    return page;
}

// Builds the FTP tab with empty fields, which ReadSettings fills. Unlike the other settings on
// this page, these are stored only on the button, so half-typed values are never written.
QWidget* TDrawSettingsPage::BuildFtpSettings()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tbFtp"));
    auto* form = new QFormLayout(page);
    form->addRow(new QLabel(QStringLiteral("FTP settings for uploading files to your own server"), page));
    edtHost = new QLineEdit(page);
    edtUser = new QLineEdit(page);
    edtPwd = new QLineEdit(page);
    edtPwd->setEchoMode(QLineEdit::Password);
    edtPath = new QLineEdit(page);
    edtHost->setObjectName(QStringLiteral("edtHost"));
    edtUser->setObjectName(QStringLiteral("edtUser"));
    edtPwd->setObjectName(QStringLiteral("edtPwd"));
    edtPath->setObjectName(QStringLiteral("edtPath"));
    form->addRow(QStringLiteral("Host"), edtHost);
    form->addRow(QStringLiteral("Username"), edtUser);
    form->addRow(QStringLiteral("Password"), edtPwd);
    form->addRow(QStringLiteral("Destination path"), edtPath);
    auto* cmdSaveFtp = new QPushButton(QStringLiteral("Save"), page);
    cmdSaveFtp->setObjectName(QStringLiteral("cmdSaveFtp"));
    form->addRow(cmdSaveFtp);
    connect(cmdSaveFtp, &QPushButton::clicked, this, [this] {
        TQovFTP ftp;
        // The stored settings are loaded first and then overwritten with the four fields, so that
        // anything else the object holds is saved as it was loaded.
        ftp.FillFTPsettings();
        ftp.UserName = edtUser->text();
        ftp.Password = edtPwd->text();
        ftp.Path = edtPath->text();
        ftp.Host = edtHost->text();
        // A false result is reported as a password that could not be stored; the fields keep their
        // text, so the user can press the button again.
        if (!ftp.SaveFTPsettings())
            qov::ShowError(QStringLiteral("The FTP password could not be stored !"));
    });
    return page;
}

QWidget* TDrawSettingsPage::BuildHtmlSettings()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tbHtml"));
    auto* form = new QFormLayout(page);
    // Creates one colour row. ABox is a reference to the member pointer, so the call sets the
    // member. The handler keeps a reference to ASetting, which must therefore outlive the box.
    const auto colour = [this, page, form](TColourBox*& ABox, const char* AName, const QString& ALabel,
                                           const TIntSetting& ASetting) {
        ABox = new TColourBox(page);
        ABox->setObjectName(QLatin1StringView(AName));
        ABox->SetSelected(ASetting.Read());
        // Assigned after SetSelected, so that loading the stored colour neither writes it back nor
        // calls ShowHtmlColourSample, which needs all the boxes and the sample labels that are
        // created further down.
        ABox->OnChange = [this, &ASetting](TColourBox& ASender) {
            ASetting.Write(ASender.Selected());
            ShowHtmlColourSample();
        };
        form->addRow(ALabel, ABox);
    };
    colour(csPlayer, "csPlayer", QStringLiteral("Player background colour"), Setting::PlCl);
    colour(csPlFont, "csPlFont", QStringLiteral("Player font colour"), Setting::PlFontCl);
    colour(csResBk, "csResBk", QStringLiteral("Results background colour"), Setting::ResCl);
    colour(csResFcol, "csResFcol", QStringLiteral("Results font colour"), Setting::ResFontCl);
    colour(csBackground, "csBackground", QStringLiteral("Background colour"), Setting::BackCl);
    auto* sample = new QHBoxLayout;
    labPln1 = new QLabel(QStringLiteral("Firstname Lastname"), page);
    labRes1 = new QLabel(QStringLiteral("0"), page);
    for (QLabel* label : {labPln1, labRes1}) {
        // A QLabel does not fill its background by itself; without this the Window colour set by
        // ShowHtmlColourSample would not show.
        label->setAutoFillBackground(true);
        label->setMargin(3);
        sample->addWidget(label);
    }
    sample->addStretch();
    form->addRow(QStringLiteral("Sample"), sample);
    // The range starts at 0 and not at MinimumRefresh, because ReadSettings lets a stored 0
    // through unchanged.
    spRefresh = RangeSpinBox(0, 9999, 180, page);
    spRefresh->setObjectName(QStringLiteral("spRefresh"));
    form->addRow(QStringLiteral("HTML page autorefresh rate in seconds"), spRefresh);
    cmbChar = new QComboBox(page);
    cmbChar->setObjectName(QStringLiteral("cmbChar"));
    form->addRow(QStringLiteral("Characterset"), cmbChar);
    chkNoGroup = StoredCheckBox(QStringLiteral("Exclude group numbers in HTML output"), Setting::NoGroup, page);
    chkNoGroup->setObjectName(QStringLiteral("chkNoGroup"));
    chkNoGroup->setVisible(false);
    form->addRow(chkNoGroup);
    return page;
}

// Loads the stored values into the controls, applies them to both sheets and only then connects
// the controls. It should run once: a second call would connect the handlers again, and each
// change would be handled twice. ASheets is kept as a pointer that the handlers use, so it must
// stay alive as long as the page can change.
void TDrawSettingsPage::ReadSettings(TDrawSheetsPage& ASheets)
{
    FSheets = &ASheets;
    // The horizontal slider belongs to Bgpicposition and the vertical one to Bgpicpositionh,
    // whatever the names suggest. The handlers below write the same pairs, so both places have to
    // change together.
    prPageH->setValue(Setting::Bgpicposition.Read());
    prPageV->setValue(Setting::Bgpicpositionh.Read());
    spFont->setValue(Setting::Printfontsize.Read());
    TQovFTP ftp;
    ftp.FillFTPsettings();
    edtHost->setText(ftp.Host);
    edtPath->setText(ftp.Path);
    edtUser->setText(ftp.UserName);
    edtPwd->setText(ftp.Password);
    // A first start stores the window's own box width, which every sheet
    // opened from now on takes.
    if (Setting::Bwidth.Read(-1) < 0)
        Setting::Bwidth.Write(FirstStartBoxWidth);
    // Read again after the first-start check, so a new installation gets 200 here. The spin box
    // clips what is out of range, and the sheets later get the clipped value.
    spBoxWidth->setValue(Setting::Bwidth.Read());
    const int refresh = Setting::Refresh.Read();
    // Only rates from 1 to 59 are raised: 30 becomes 60, while 0 and 180 stay. The raised value is
    // shown but not stored, because spRefresh is not connected yet.
    spRefresh->setValue(refresh > 0 && refresh < MinimumRefresh ? MinimumRefresh : refresh);
    // The inner maximum keeps the upper limit at 0 when the list is empty; with -1 the limits
    // would be reversed, which std::clamp does not allow.
    cmbChar->setCurrentIndex(std::clamp(Setting::Charset.Read(), 0, std::max(0, cmbChar->count() - 1)));
    spFsize->setValue(Setting::Drawfontsize.Read());
    // The sheets get the value of the spin box and not of the setting, so a stored 20 reaches them
    // as 12, the top of the range.
    FSheets->ApplyDrawFontSize(spFsize->value());
    // Needed once by hand, because the toggle handler that does this later is not connected yet.
    spFont->setEnabled(chkFont->isChecked());
    // Both sheets start with the same two switches; the handlers below keep them equal when a box
    // is toggled.
    for (DrawSheet* sheet : {&FSheets->MainSheet().Sheet(), &FSheets->FinalsSheet().Sheet()}) {
        sheet->SetSetmaxval(chkAutoset->isChecked());
        sheet->SetHideboardtime(chkHideBT->isChecked());
    }
    FSheets->ApplyBoxWidth(spBoxWidth->value());
    ShowHtmlColourSample();

    // From here on the controls write their values.
    connect(prPageH, &QSlider::valueChanged, this, [this](int AValue) {
        Setting::Bgpicposition.Write(AValue);
        ShowBackgroundPosition();
    });
    connect(prPageV, &QSlider::valueChanged, this, [this](int AValue) {
        Setting::Bgpicpositionh.Write(AValue);
        ShowBackgroundPosition();
    });
    connect(chkUpper, &QCheckBox::toggled, this, [](bool AOn) { Setting::Upper.Write(AOn); });
    connect(chkFont, &QCheckBox::toggled, this, [this](bool AOn) {
        Setting::Ownfont.Write(AOn);
        spFont->setEnabled(AOn);
    });
    connect(chkBgPrint, &QCheckBox::toggled, this, [](bool AOn) { Setting::Bgpicdrawsheet.Write(AOn); });
    connect(chkSaveXML, &QCheckBox::toggled, this, [](bool AOn) { Setting::AutosavedrawtoXML.Write(AOn); });
    connect(chkSecure, &QCheckBox::toggled, this, [](bool AOn) { Setting::SecureFTP.Write(AOn); });
    connect(chkNoGroup, &QCheckBox::toggled, this, [](bool AOn) { Setting::NoGroup.Write(AOn); });
    connect(spFont, &QSpinBox::valueChanged, this, [](int AValue) { Setting::Printfontsize.Write(AValue); });
    // Takes effect on the open sheets at once, besides being stored; the print font size above is
    // only stored, since the print commands read it from the page.
    connect(spFsize, &QSpinBox::valueChanged, this, [this](int AValue) {
        Setting::Drawfontsize.Write(AValue);
        FSheets->ApplyDrawFontSize(AValue);
    });
    connect(spBoxWidth, &QSpinBox::valueChanged, this, [this](int AValue) {
        FSheets->ApplyBoxWidth(AValue);
        Setting::Bwidth.Write(AValue);
    });
    connect(spRefresh, &QSpinBox::valueChanged, this, [](int AValue) { Setting::Refresh.Write(AValue); });
    connect(cmbChar, &QComboBox::currentIndexChanged, this, [](int AIndex) {
        // A combo box reports -1 when it loses its selection, for instance when it is cleared.
        // That must not replace the stored choice.
        if (AIndex >= 0)
            Setting::Charset.Write(AIndex);
    });
    // The activated signal comes only from a choice by the user, even when the same entry is
    // picked again, so setting the index in code neither stores it nor emits DisplayNamesChanged.
    connect(cmbSingles, &QComboBox::activated, this, [this](int AIndex) {
        FSheets->MainSheet().Sheet().SetSinglesname(static_cast<TSinglesnameshow>(AIndex));
        Setting::SinglesDisplay.Write(AIndex);
        // Emitted after the sheet and the setting have the new format, so a receiver that reads
        // either one finds the new choice.
        Q_EMIT DisplayNamesChanged();
    });
    connect(cmbPairs, &QComboBox::activated, this, [this](int AIndex) {
        // As for singles, the index is cast straight to the enum, and only the main sheet is told
        // here; anything else that shows names has to react to the signal.
        FSheets->MainSheet().Sheet().SetPairsname(static_cast<TPairsnameshow>(AIndex));
        Setting::PairsDisplay.Write(AIndex);
        Q_EMIT DisplayNamesChanged();
    });
    connect(chkHideBT, &QCheckBox::toggled, this, [this](bool AOn) {
        Setting::BoardTime.Write(AOn);
        FSheets->MainSheet().Sheet().SetHideboardtime(AOn);
        // The finals sheet copies what the main sheet holds after its setter, not AOn itself, so
        // the two end up equal.
        FSheets->FinalsSheet().Sheet().SetHideboardtime(FSheets->MainSheet().Sheet().Hideboardtime());
    });
    connect(chkHideSeed, &QCheckBox::toggled, this, [this](bool AOn) {
        Setting::Hideseeding.Write(AOn);
        FSheets->MainSheet().Sheet().Sethideseed(AOn);
        FSheets->FinalsSheet().Sheet().Sethideseed(AOn);
    });
    connect(chkAutoset, &QCheckBox::toggled, this, [this](bool AOn) {
        Setting::Autoresult.Write(AOn);
        FSheets->MainSheet().Sheet().SetSetmaxval(AOn);
        FSheets->FinalsSheet().Sheet().SetSetmaxval(FSheets->MainSheet().Sheet().Setmaxval());
    });
}

// Brings the sheet settings to the front and reads the picture name from the database. On a
// failure the error is shown and the old text stays.
void TDrawSettingsPage::ShowStoredBackground()
{
    setCurrentIndex(0);
    if (const Result<QString> picture = TQovUtil::PicName(DrawBackgroundPicture, FConnection); picture)
        txtBgPic->setText(picture.value());
    else
        ShowRecordError(picture.error(), nullptr);
    // Loading the sliders in ReadSettings happened before their handlers were connected, so the
    // position labels have to be filled here.
    ShowBackgroundPosition();
}

// Stores what the two boxes show, including an index that the constructor had to limit, which the
// activated handlers would not have written.
void TDrawSettingsPage::SaveDisplayChoices() const
{
    Setting::SinglesDisplay.Write(cmbSingles->currentIndex());
    Setting::PairsDisplay.Write(cmbPairs->currentIndex());
}

// Repaints the two sample labels from the boxes' current colours. The page background colour,
// csBackground, has no part in the sample. All four boxes and both labels must exist when this is
// called.
void TDrawSettingsPage::ShowHtmlColourSample()
{
    const auto paint = [](QLabel* ALabel, int ABackground, int AText) {
        // The palette is copied, changed and set again, because QWidget hands it out as const; the
        // other colour roles stay as they were.
        QPalette palette = ALabel->palette();
        palette.setColor(QPalette::Window, WinColor(ABackground));
        palette.setColor(QPalette::WindowText, WinColor(AText));
        ALabel->setPalette(palette);
    };
    paint(labPln1, csPlayer->Selected(), csPlFont->Selected());
    paint(labRes1, csResBk->Selected(), csResFcol->Selected());
}

void TDrawSettingsPage::ShowBackgroundPosition()
{
    labPosV->setText(QString::number(prPageV->value()));
    labPosH->setText(QString::number(prPageH->value()));
}

// Replaces the background picture in the database with a file the user picks. The name on the page
// changes only after a successful save, so it keeps matching the stored picture.
void TDrawSettingsPage::ChooseBackgroundPicture()
{
    TQovDialog dialog(TQovFiletypes::ftPics);
    dialog.SetTitle(QStringLiteral("Open background picture"));
    // A cancelled dialog ends here, and so does a typed name that matches no file, in both cases
    // without a message.
    if (!dialog.Open() || !QFileInfo::exists(dialog.Filename()))
        return;
    // Three outcomes: an error is shown, a count above 0 puts the bare file name without its
    // folder in the field, and 0 leaves the old name standing without a message.
    const Result<int> saved = TQovUtil::SavePictureToDatabase(dialog.Filename(), DrawBackgroundPicture, FConnection);
    if (!saved)
        ShowRecordError(saved.error(), nullptr);
    else if (saved.value() > 0)
        txtBgPic->setText(QFileInfo(dialog.Filename()).fileName());
}

}  // namespace qov
