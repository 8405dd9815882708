/*
 * Connects the typed settings entries to the registry routines and lists them for code that walks
 * through them all. Read and Write of each entry pass its folder and name to a Reg routine, whose
 * first argument, where it has one, chooses reading (true) or writing (false). The list holds
 * pointers to the entries themselves, built once and then shared by every caller.
 */
#include "storage/db/SettingsCatalogue.h"

#include "storage/db/QovRegistry.h"

#include <vector>

namespace qov {

namespace {

// The list is kept by hand: an entry declared in the header but not added here still reads and
// writes, yet SettingsCatalogue does not show it.
std::vector<TCatalogueEntry> BuildCatalogue()
{
    using namespace Setting;
    std::vector<TCatalogueEntry> entries{
        &DartsOnDoubles, &Transstats, &Bgpicdrawsheet, &Bgpicposition, &Bgpicpositionh, &Max177, &MaxValFrom,
        &clLeft, &Divider, &Rows, &AveSize, &ShWidth, &ShHeight, &Name,
        &ScorePre, &RestPre, &Legend, &Setend, &Matchend, &Dunksound, &Throwforbull, &ShowOutshotTip,
        &ShowStats, &Yourequire, &SoundOn, &Float, &Indstats, &Tiebreaklegs, &LeftFloat, &Flags,
        &PrintOOPinRR, &AutoresultRR, &Groupletter, &RRrestimer, &ShowNamesInScoreSheets, &Noteamduplicates,
        &AddResult, &UseHTTP, &ExportData,
        &Robotic, &Autoplayint, &Langfile, &Lastpicdir, &Charset, &Sortplayers, &Filtertype, &TeamTypeIndex,
        &DefaultTeam, &Div, &Impfilter, &SinglesDisplay, &PairsDisplay, &Bwidth, &ByesEvenly, &ByesOnTop, &Singlesname,
        &Pairssname, &Triplesname, &Upper, &Ownfont, &Printfontsize, &WdfGroups, &WdfTeams, &WdfPteam,
        &WdfDraw, &PlCl, &PlFontCl, &ResCl, &ResFontCl, &BackCl, &NoGroup, &Refresh, &AutoWDFRefresh, &WDFAlt,
        &Autoresult, &BoardTime, &AutosavedrawtoXML, &Hideseeding, &Drawfontsize, &WDFRefresh,
        &Dx, &Dy, &Dw, &Dh, &Ws, &SLPairsStartFrom, &SCwidth, &SCheight, &WMs, &SecureFTP, &frmCricketW,
        &frmCricketH, &RTBwidth, &RTBheight,
        &clDivider, &clScores, &TonColour, &Toncolor, &MaxColour, &Pairstriplcolour, &Namecolour, &Bordercolour,
        &BgroundMainT, &BgroundMainM, &BgroundMainL, &BgroundHS, &FgroundHS, &BgroundS, &FgroundS,
        &Bground, &Fground, &BgroundV, &FgroundV,
    };
    // The loop variable must stay a reference, because its address is stored; the address of a
    // copy would dangle after each round.
    for (const TIntSetting& colour : MenuColours)
        entries.emplace_back(&colour);
    // The list type is spelled out because the pointers are of three different types, from which
    // no common element type could be deduced. Adding these after the menu colours keeps those
    // next to the other entries of folder Colours.
    for (const TCatalogueEntry entry : std::initializer_list<TCatalogueEntry>{
             &WhatToPrint, &Autowidth, &MaxLegs, &MaxDartsBDOstyle, &LeftRight, &Average3, &ShowAverages,
             &Showlegave, &ShowMaximizedScoreSheet, &ShowMaximized, &TiledTop, &WallpaperTop, &ShowTL,
             &StatsPanels, &cfMatchtype, &cfPlayers, &cfPlayertype, &cfLegs, &cfSets, &cfGameType, &cfStartFrom,
             &cfPlayAll, &cfPlayAllSixNat, &cfShowtotallegs, &BoardsOnly, &Filename, &Recovery, &Langpath, &ExpScores,
             &Showteamnameac, &PrintTwo, &CardHeaderFont, &CardHeaderFontSize, &FooterGfx})
        entries.push_back(entry);
    return entries;
}

}  // namespace

bool TBoolSetting::Read(bool AMissing) const
{
    return RegBool(true, Key.FolderName(), Key.ValueName(), AMissing);
}

void TBoolSetting::Write(bool AValue) const
{
    RegBool(false, Key.FolderName(), Key.ValueName(), AValue);
}

int TIntSetting::Read(int AMissing) const
{
    return RegInteger(true, Key.FolderName(), Key.ValueName(), AMissing);
}

void TIntSetting::Write(int AValue) const
{
    RegInteger(false, Key.FolderName(), Key.ValueName(), AValue);
}

QString TTextSetting::Read(const QString& AMissing) const
{
    // Needed only to satisfy the reference parameter of RegString; the returned value is what
    // counts.
    QString result;
    return RegString(true, Key.FolderName(), Key.ValueName(), result, AMissing);
}

void TTextSetting::Write(const QString& AValue) const
{
    RegWriteString(Key.FolderName(), Key.ValueName(), AValue);
}

std::span<const TCatalogueEntry> SettingsCatalogue()
{
    // Built on the first call and never changed afterwards, so the returned span stays valid while
    // the program runs.
    static const std::vector<TCatalogueEntry> entries = BuildCatalogue();
    return entries;
}

TSettingKey KeyOf(const TCatalogueEntry& AEntry)
{
    // One generic lambda serves all three pointer types because each class has a member Key; a
    // further type in the variant would need one too.
    return std::visit([](const auto* ASetting) { return ASetting->Key; }, AEntry);
}

}  // namespace qov
