#pragma once

#include <QString>

#include <array>
#include <span>
#include <string_view>
#include <variant>

namespace qov {

// The catalogue of the settings that several windows and routines share:
// each one entry with its folder under "Software\Qov", its name, its type and
// the default that a reader gets while it is missing. Code reads and writes
// these settings only through the entries below, so every name is spelled
// once.

enum class TSettingType { Boolean, Integer, Colour, Text };

struct TSettingKey {
    std::u16string_view Folder;  // empty: the root "Software\Qov" itself
    std::u16string_view Name;

    QString FolderName() const { return QString::fromUtf16(Folder.data(), Folder.size()); }
    QString ValueName() const { return QString::fromUtf16(Name.data(), Name.size()); }
};

class TBoolSetting {
public:
    constexpr TBoolSetting(TSettingKey AKey, bool ADefault) : Key(AKey), Default(ADefault) {}

    bool Read() const { return Read(Default); }
    // For the few readers that treat a missing value otherwise.
    bool Read(bool AMissing) const;
    void Write(bool AValue) const;

    TSettingKey Key;
    bool Default;
};

// An integer, or a Windows colour value (0x00BBGGRR; 0xFF in the top byte for
// a system colour).
class TIntSetting {
public:
    constexpr TIntSetting(TSettingKey AKey, int ADefault, TSettingType AType = TSettingType::Integer)
        : Key(AKey), Default(ADefault), Type(AType)
    {
    }

    int Read() const { return Read(Default); }
    int Read(int AMissing) const;
    void Write(int AValue) const;

    TSettingKey Key;
    int Default;
    TSettingType Type;
};

class TTextSetting {
public:
    constexpr TTextSetting(TSettingKey AKey, std::u16string_view ADefault) : Key(AKey), Default(ADefault) {}

    QString Read() const { return Read(DefaultText()); }
    QString Read(const QString& AMissing) const;
    void Write(const QString& AValue) const;
    QString DefaultText() const { return QString::fromUtf16(Default.data(), Default.size()); }

    TSettingKey Key;
    std::u16string_view Default;
};

namespace Setting {

constexpr std::u16string_view SettingsFolder = u"Settings";
constexpr std::u16string_view ColoursFolder = u"Colours";

constexpr TIntSetting Colour(std::u16string_view AName, int ADefault)
{
    return {{ColoursFolder, AName}, ADefault, TSettingType::Colour};
}

// Folder Settings.
inline constexpr TBoolSetting DartsOnDoubles{{SettingsFolder, u"DartsOnDoubles"}, false};
inline constexpr TBoolSetting Transstats{{SettingsFolder, u"Transstats"}, false};
// The stored background picture on printouts, and its place: the centre at
// 290ths of the page width, the top at 210ths of the page height.
inline constexpr TBoolSetting Bgpicdrawsheet{{SettingsFolder, u"Bgpicdrawsheet"}, true};
inline constexpr TIntSetting Bgpicposition{{SettingsFolder, u"Bgpicposition"}, 145};
inline constexpr TIntSetting Bgpicpositionh{{SettingsFolder, u"Bgpicpositionh"}, 105};
inline constexpr TBoolSetting Max177{{SettingsFolder, u"Max177"}, false};
inline constexpr TIntSetting MaxValFrom{{SettingsFolder, u"MaxValFrom"}, 180};
// Kept in Settings although it is a colour: every reader looks there.
inline constexpr TIntSetting clLeft{{SettingsFolder, u"clLeft"}, 0, TSettingType::Colour};
// The score windows draw the divider while the value is missing.
inline constexpr TBoolSetting Divider{{SettingsFolder, u"Divider"}, true};
inline constexpr TIntSetting Rows{{SettingsFolder, u"Rows"}, 5};
inline constexpr TIntSetting AveSize{{SettingsFolder, u"AveSize"}, 1};
// The client size of the last leg viewer closed.
inline constexpr TIntSetting ShWidth{{SettingsFolder, u"ShWidth"}, 980};
inline constexpr TIntSetting ShHeight{{SettingsFolder, u"ShHeight"}, 560};
// 0 "Firstname Lastname", 1 "Lastname".
inline constexpr TIntSetting Name{{SettingsFolder, u"Name"}, 0};
inline constexpr TTextSetting ScorePre{{SettingsFolder, u"ScorePre"}, u"an_"};
inline constexpr TTextSetting RestPre{{SettingsFolder, u"RestPre"}, u"yr_"};
inline constexpr TTextSetting Legend{{SettingsFolder, u"Legend"}, u"gl_"};
inline constexpr TTextSetting Setend{{SettingsFolder, u"Setend"}, u"gls_"};
inline constexpr TTextSetting Matchend{{SettingsFolder, u"Matchend"}, u"gsm"};
inline constexpr TBoolSetting Dunksound{{SettingsFolder, u"Dunksound"}, true};
inline constexpr TBoolSetting Throwforbull{{SettingsFolder, u"Throwforbull"}, false};
inline constexpr TBoolSetting ShowOutshotTip{{SettingsFolder, u"ShowOutshotTip"}, true};
inline constexpr TBoolSetting ShowStats{{SettingsFolder, u"ShowStats"}, true};
inline constexpr TBoolSetting Yourequire{{SettingsFolder, u"Yourequire"}, true};
inline constexpr TBoolSetting SoundOn{{SettingsFolder, u"SoundOn"}, false};
// Opens the floating scoreboard with a match.
inline constexpr TBoolSetting Float{{SettingsFolder, u"float"}, false};
inline constexpr TBoolSetting Indstats{{SettingsFolder, u"Indstats"}, false};
inline constexpr TBoolSetting Tiebreaklegs{{SettingsFolder, u"Tiebreaklegs"}, false};
inline constexpr TBoolSetting LeftFloat{{SettingsFolder, u"LeftFloat"}, false};
inline constexpr TBoolSetting Flags{{SettingsFolder, u"Flags"}, true};
inline constexpr TBoolSetting PrintOOPinRR{{SettingsFolder, u"PrintOOPinRR"}, true};
// The result dialog of a round-robin match fills in the winner's legs.
inline constexpr TBoolSetting AutoresultRR{{SettingsFolder, u"AutoresultRR"}, true};
// Round-robin groups named by letters (A, B, ...) instead of numbers.
inline constexpr TBoolSetting Groupletter{{SettingsFolder, u"Groupletter"}, false};
// The group order of play re-reads its results on a timer.
inline constexpr TBoolSetting RRrestimer{{SettingsFolder, u"RRrestimer"}, false};
inline constexpr TBoolSetting ShowNamesInScoreSheets{{SettingsFolder, u"ShowNamesInScoreSheets"}, true};
inline constexpr TBoolSetting Noteamduplicates{{SettingsFolder, u"Noteamduplicates"}, true};
inline constexpr TBoolSetting AddResult{{SettingsFolder, u"AddResult"}, true};
inline constexpr TBoolSetting UseHTTP{{SettingsFolder, u"UseHTTP"}, true};
inline constexpr TBoolSetting ExportData{{SettingsFolder, u"ExportData"}, false};
inline constexpr TBoolSetting Robotic{{SettingsFolder, u"Robotic"}, false};
// Milliseconds between the computer opponent's visits.
inline constexpr TIntSetting Autoplayint{{SettingsFolder, u"Autoplayint"}, 5000};
inline constexpr TTextSetting Langfile{{SettingsFolder, u"Langfile"}, u""};
// The character set declared by generated HTML pages, 0 to 4 (GetHtmlCharset).
inline constexpr TIntSetting Charset{{SettingsFolder, u"charset"}, 0};
inline constexpr TTextSetting Lastpicdir{{SettingsFolder, u"Lastpicdir"}, u""};
// The order of every player list, 0 .. 6 (last name first ... entry number).
inline constexpr TIntSetting Sortplayers{{SettingsFolder, u"Sortplayers"}, 0};
// The register: its text filter is on the team name (else the last name),
// the team type listed, the chosen team kept after a save, the county
// division.
inline constexpr TBoolSetting Filtertype{{SettingsFolder, u"Filtertype"}, true};
inline constexpr TIntSetting TeamTypeIndex{{SettingsFolder, u"TeamTypeIndex"}, 0};
inline constexpr TBoolSetting DefaultTeam{{SettingsFolder, u"DefaultTeam"}, true};
inline constexpr TIntSetting Div{{SettingsFolder, u"Div"}, 0};
// The register's import grid is filtered on the team name (else the name).
inline constexpr TBoolSetting Impfilter{{SettingsFolder, u"Impfilter"}, true};
// The draws: the name styles of single players and of pairs and triples
// (ordinals of TSinglesnameshow and TPairsnameshow), the width of a box, and
// where the new-tournament dialog places byes (evenly in the groups, or on
// top of each group).
inline constexpr TIntSetting SinglesDisplay{{SettingsFolder, u"SinglesDisplay"}, 0};
inline constexpr TIntSetting PairsDisplay{{SettingsFolder, u"PairsDisplay"}, 0};
inline constexpr TIntSetting Bwidth{{SettingsFolder, u"Bwidth"}, 190};
inline constexpr TBoolSetting ByesEvenly{{SettingsFolder, u"ByesEvenly"}, true};
inline constexpr TBoolSetting ByesOnTop{{SettingsFolder, u"ByesOnTop"}, false};
// The tournament window: printing (upper case, an own font size), the WDF
// draw page, the HTML colours (Windows colour values) and group numbers, the
// HTML refresh in seconds, the draw sheets (opponent's result set, board and
// time hidden, seeds hidden, font size), the draw XML autosave, the WDF
// tables' refresh (seconds) and the window's place, size and state.
inline constexpr TBoolSetting Upper{{SettingsFolder, u"Upper"}, false};
inline constexpr TBoolSetting Ownfont{{SettingsFolder, u"Ownfont"}, false};
inline constexpr TIntSetting Printfontsize{{SettingsFolder, u"Printfontsize"}, 10};
inline constexpr TIntSetting WdfGroups{{SettingsFolder, u"WdfGroups"}, 4};
inline constexpr TIntSetting WdfTeams{{SettingsFolder, u"WdfTeams"}, 25};
inline constexpr TIntSetting WdfPteam{{SettingsFolder, u"WdfPteam"}, 4};
inline constexpr TIntSetting WdfDraw{{SettingsFolder, u"WdfDraw"}, 128};
inline constexpr TIntSetting PlCl{{SettingsFolder, u"PlCl"}, 0, TSettingType::Colour};
inline constexpr TIntSetting PlFontCl{{SettingsFolder, u"PlFontCl"}, 16777215, TSettingType::Colour};
inline constexpr TIntSetting ResCl{{SettingsFolder, u"ResCl"}, 65535, TSettingType::Colour};
inline constexpr TIntSetting ResFontCl{{SettingsFolder, u"ResFontCl"}, 255, TSettingType::Colour};
inline constexpr TIntSetting BackCl{{SettingsFolder, u"BackCl"}, 16777215, TSettingType::Colour};
inline constexpr TBoolSetting NoGroup{{SettingsFolder, u"NoGroup"}, false};
inline constexpr TIntSetting Refresh{{SettingsFolder, u"Refresh"}, 180};
inline constexpr TBoolSetting AutoWDFRefresh{{SettingsFolder, u"AutoWDFRefresh"}, false};
inline constexpr TBoolSetting WDFAlt{{SettingsFolder, u"WDFAlt"}, false};
inline constexpr TBoolSetting Autoresult{{SettingsFolder, u"Autoresult"}, true};
inline constexpr TBoolSetting BoardTime{{SettingsFolder, u"BoardTime"}, false};
inline constexpr TBoolSetting AutosavedrawtoXML{{SettingsFolder, u"AutosavedrawtoXML"}, false};
inline constexpr TBoolSetting Hideseeding{{SettingsFolder, u"Hideseeding"}, false};
inline constexpr TIntSetting Drawfontsize{{SettingsFolder, u"Drawfontsize"}, 8};
inline constexpr TIntSetting WDFRefresh{{SettingsFolder, u"WDFRefresh"}, 120};
inline constexpr TIntSetting Dx{{SettingsFolder, u"Dx"}, 0};
inline constexpr TIntSetting Dy{{SettingsFolder, u"Dy"}, 0};
inline constexpr TIntSetting Dw{{SettingsFolder, u"Dw"}, 902};
inline constexpr TIntSetting Dh{{SettingsFolder, u"Dh"}, 573};
inline constexpr TIntSetting Ws{{SettingsFolder, u"Ws"}, 0};
// The name styles of round-robin entries: singles, pairs and triples.
inline constexpr TIntSetting Singlesname{{SettingsFolder, u"Singlesname"}, 1};
inline constexpr TIntSetting Pairssname{{SettingsFolder, u"Pairssname"}, 1};
inline constexpr TIntSetting Triplesname{{SettingsFolder, u"Triplesname"}, 1};
// The start score of the last Super League pairs match set up.
inline constexpr TIntSetting SLPairsStartFrom{{SettingsFolder, u"SLPairsStartFrom"}, 1001};
// The classic score window's size when last closed (its designed size while
// missing) and its state then (0 normal, 1 minimised, 2 maximised).
inline constexpr TIntSetting SCwidth{{SettingsFolder, u"SCwidth"}, 784};
inline constexpr TIntSetting SCheight{{SettingsFolder, u"SCheight"}, 526};
inline constexpr TIntSetting WMs{{SettingsFolder, u"WMs"}, 0};
// FTP uploads with explicit TLS: the password never goes out in clear text
// unless the operator turned this off.
inline constexpr TBoolSetting SecureFTP{{SettingsFolder, u"SecureFTP"}, true};
// The cricket window's size when last closed (its designed size while
// missing).
inline constexpr TIntSetting frmCricketW{{SettingsFolder, u"frmCricketW"}, 774};
inline constexpr TIntSetting frmCricketH{{SettingsFolder, u"frmCricketH"}, 533};
// The round-the-board window's size when last closed.
inline constexpr TIntSetting RTBwidth{{SettingsFolder, u"RTBwidth"}, 775};
inline constexpr TIntSetting RTBheight{{SettingsFolder, u"RTBheight"}, 526};

// Folder Colours: the score sheets and the score windows.
inline constexpr TIntSetting clDivider = Colour(u"clDivider", 12632256);
inline constexpr TIntSetting clScores = Colour(u"clScores", 255);
inline constexpr TIntSetting TonColour = Colour(u"TonColour", 16711680);
// Tons drawn in the ton colour.
inline constexpr TBoolSetting Toncolor{{ColoursFolder, u"Toncolor"}, true};
inline constexpr TIntSetting MaxColour = Colour(u"MaxColour", 16711680);
inline constexpr TIntSetting Pairstriplcolour = Colour(u"Pairstriplcolour", 12632256);
inline constexpr TIntSetting Namecolour = Colour(u"Namecolour", 16777215);
inline constexpr TIntSetting Bordercolour = Colour(u"Bordercolour", 65535);
inline constexpr TIntSetting BgroundMainT = Colour(u"BgroundMainT", 2631720);
inline constexpr TIntSetting BgroundMainM = Colour(u"BgroundMainM", 2631720);
inline constexpr TIntSetting BgroundMainL = Colour(u"BgroundMainL", 2631720);
// The legs/sets panel.
inline constexpr TIntSetting BgroundHS = Colour(u"BgroundHS", 15593969);
inline constexpr TIntSetting FgroundHS = Colour(u"FgroundHS", 0);
inline constexpr TIntSetting BgroundS = Colour(u"BgroundS", 0);
inline constexpr TIntSetting FgroundS = Colour(u"FgroundS", 65535);
// The statistics panels.
inline constexpr TIntSetting Bground = Colour(u"Bground", 15593969);
inline constexpr TIntSetting Fground = Colour(u"Fground", 0);
inline constexpr TIntSetting BgroundV = Colour(u"BgroundV", 0);
inline constexpr TIntSetting FgroundV = Colour(u"FgroundV", 65535);

// The main menu and the main window (clM1 ... clM10): item background,
// separator background, separator line, font, disabled font, gutter,
// gradient start, gradient end, main window colour, main window font.
inline constexpr std::array<TIntSetting, 10> MenuColours{
    Colour(u"clM1", static_cast<int>(0xFF000018)), Colour(u"clM2", 5685498), Colour(u"clM3", 557032),
    Colour(u"clM4", 279161), Colour(u"clM5", 14599640), Colour(u"clM6", 8704507),
    Colour(u"clM7", 8704507), Colour(u"clM8", 3979257), Colour(u"clM9", static_cast<int>(0xFF000018)),
    Colour(u"clM10", 4210752)};

// Folder Printing.
// 0 scores and points left, 1 scores only.
inline constexpr TIntSetting WhatToPrint{{u"Printing", u"WhatToPrint"}, 1};
inline constexpr TBoolSetting Autowidth{{u"Printing", u"Autowidth"}, true};
inline constexpr TIntSetting MaxLegs{{u"Printing", u"MaxLegs"}, 25};
inline constexpr TIntSetting MaxDartsBDOstyle{{u"Printing", u"MaxDartsBDOstyle"}, 39};
inline constexpr TBoolSetting LeftRight{{u"Printing", u"LeftRight"}, false};

// Folder Average.
inline constexpr TBoolSetting Average3{{u"Average", u"Average3"}, false};
inline constexpr TBoolSetting ShowAverages{{u"Average", u"ShowAverages"}, true};
inline constexpr TBoolSetting Showlegave{{u"Average", u"Showlegave"}, false};
inline constexpr TBoolSetting ShowMaximizedScoreSheet{{u"Average", u"ShowMaximizedScoreSheet"}, false};

// Folder Layout.
inline constexpr TBoolSetting ShowMaximized{{u"Layout", u"ShowMaximized"}, true};
inline constexpr TIntSetting TiledTop{{u"Layout", u"TiledTop"}, 0};
inline constexpr TTextSetting WallpaperTop{{u"Layout", u"WallpaperTop"}, u""};

// Folder Showlegs: a County match's top panel shows the games won.
inline constexpr TBoolSetting ShowTL{{u"Showlegs", u"ShowTL"}, false};

// Folder Align: 0 default alignment, 1 centred, 2 statistics panels hidden.
inline constexpr TIntSetting StatsPanels{{u"Align", u"StatsPanels"}, 0};

// Folder MatchWiz: what the match set-up chose last (TQovLastUsed).
constexpr std::u16string_view MatchWizFolder = u"MatchWiz";
inline constexpr TIntSetting cfMatchtype{{MatchWizFolder, u"cfMatchtype"}, 0};
inline constexpr TIntSetting cfPlayers{{MatchWizFolder, u"cfPlayers"}, 1};
inline constexpr TIntSetting cfPlayertype{{MatchWizFolder, u"cfPlayertype"}, 0};
inline constexpr TIntSetting cfLegs{{MatchWizFolder, u"cfLegs"}, 0};
inline constexpr TIntSetting cfSets{{MatchWizFolder, u"cfSets"}, 0};
inline constexpr TIntSetting cfGameType{{MatchWizFolder, u"cfGameType"}, 0};
inline constexpr TIntSetting cfStartFrom{{MatchWizFolder, u"cfStartFrom"}, 501};
inline constexpr TBoolSetting cfPlayAll{{MatchWizFolder, u"cfPlayAll"}, false};
inline constexpr TBoolSetting cfPlayAllSixNat{{MatchWizFolder, u"cfPlayAllSixNat"}, false};
inline constexpr TBoolSetting cfShowtotallegs{{MatchWizFolder, u"cfShowtotallegs"}, false};

// The boards and times window saves the boards without the times.
inline constexpr TBoolSetting BoardsOnly{{SettingsFolder, u"BoardsOnly"}, false};

// The database file of the last run and the crash-recovery flag.
inline constexpr TTextSetting Filename{{u"Database", u"Filename"}, u""};
inline constexpr TBoolSetting Recovery{{u"Recover", u"Recovery"}, false};

// Directly under the root: the last folder of the language-file dialogs and
// of the score XML files.
inline constexpr TTextSetting Langpath{{u"", u"Langpath"}, u""};
inline constexpr TTextSetting ExpScores{{u"", u"ExpScores"}, u""};

// The assignment cards of the entry lists: team names on the cards, the
// print option (0 one card a match, 1 one a player, 2 four a player), the
// card title font and its size, and the file of the footer picture.
inline constexpr TBoolSetting Showteamnameac{{SettingsFolder, u"Showteamnameac"}, true};
inline constexpr TIntSetting PrintTwo{{SettingsFolder, u"PrintTwo"}, 0};
inline constexpr TTextSetting CardHeaderFont{{SettingsFolder, u"CardHeaderFont"}, u"Tahoma"};
inline constexpr TTextSetting CardHeaderFontSize{{SettingsFolder, u"CardHeaderFontSize"}, u"26"};
inline constexpr TTextSetting FooterGfx{{SettingsFolder, u"FooterGfx"}, u""};

}  // namespace Setting

using TCatalogueEntry = std::variant<const TBoolSetting*, const TIntSetting*, const TTextSetting*>;

// Every entry above, folder by folder.
std::span<const TCatalogueEntry> SettingsCatalogue();

TSettingKey KeyOf(const TCatalogueEntry& AEntry);

}  // namespace qov
