/*
 * Opens the window that lists a draw's singles, pairs or teams entries inside the given MDI area.
 * The public openers first check the sheet's match type and return null if it has no such list;
 * what passes goes to one shared helper that creates, captions, shows and fills the window. The
 * assignment card opener sits on top of them and picks an opener, or an information message, by
 * match type.
 */
#include "ui/knockout/EntryListOpeners.h"

#include "domain/knockout/TournamentRules.h"
#include "domain/util/MessageBoxes.h"
#include "engine/knockout/DrawSheet.h"
#include "ui/players/EntryListWindow.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/ShownText.h"

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The kind alone decides the window class; the rest is common. A new kind needs its own case,
// because window is dereferenced right after the switch.
TEntryListWindow* OpenEntryList(TEntryListKind AKind, const DrawSheet& ASheet, int AMatchIndex, QMdiArea* AArea,
                                DbConnection& AConnection)
{
    TEntryListWindow* window = nullptr;
    switch (AKind) {
    case TEntryListKind::Singles:
        window = new TfrmShowp(AConnection, AArea);
        break;
    case TEntryListKind::Pairs:
        window = new TfrmShowPr(AConnection, AArea);
        break;
    case TEntryListKind::Teams:
        window = new TfrmShowT(AConnection, AArea);
        break;
    }
    SetShownTitle(*window, ASheet.Title() + u" - "_s + ASheet.Description());
    ShowAsChild(*window, AArea);
    // Init gets title and description joined by a plain space, unlike the caption's " - ".
    // Trimming drops the stray space when either part is empty.
    window->Init(ASheet.TournamentId(), ASheet.Sessions(), ASheet.Groups(), AMatchIndex,
                 static_cast<int>(ASheet.DrawType()), QString(ASheet.Title() + u' ' + ASheet.Description()).trimmed());
    return window;
}

}  // namespace

TEntryListWindow* OpenSinglesEntryList(const DrawSheet& ASheet, int AMatchIndex, QMdiArea* AArea,
                                       DbConnection& AConnection)
{
    return OpenEntryList(TEntryListKind::Singles, ASheet, AMatchIndex, AArea, AConnection);
}

TEntryListWindow* OpenPairsEntryList(const DrawSheet& ASheet, int AMatchIndex, QMdiArea* AArea,
                                     DbConnection& AConnection)
{
    // Relies on the order of the match type constants: whatever sorts up to tmSingles has no
    // pairs. The check comes before any window is created, so a refusal leaves nothing to clean
    // up.
    if (ASheet.Matchtype() <= tmSingles)
        return nullptr;
    return OpenEntryList(TEntryListKind::Pairs, ASheet, AMatchIndex, AArea, AConnection);
}

TEntryListWindow* OpenTeamsEntryList(const DrawSheet& ASheet, int AMatchIndex, QMdiArea* AArea,
                                     DbConnection& AConnection)
{
    if (ASheet.Matchtype() != tmFourPlayersTeam)
        return nullptr;
    return OpenEntryList(TEntryListKind::Teams, ASheet, AMatchIndex, AArea, AConnection);
}

TEntryListWindow* OpenAssignmentCards(const DrawSheet& ASheet, int AMatchIndex, bool AFromBox, QMdiArea* AArea,
                                      DbConnection& AConnection)
{
    switch (ASheet.Matchtype()) {
    case tmFourPlayersTeam:
        return OpenTeamsEntryList(ASheet, AMatchIndex, AArea, AConnection);
    case tmTriples:
        ShowInfo(u"Sorry, no support for triples assignment cards yet !"_s);
        return nullptr;
    case tmTeams:
        ShowInfo(AFromBox ? u"Sorry, not supported for generic teams!"_s
                          : u"Sorry, no support for generic teams assignment cards yet !"_s);
        return nullptr;
    case tmSingles:
        return OpenSinglesEntryList(ASheet, AMatchIndex, AArea, AConnection);
    // Remaining match types are taken as pairs. A value below tmSingles also lands here and still
    // ends as null through the check in OpenPairsEntryList.
    default:
        return OpenPairsEntryList(ASheet, AMatchIndex, AArea, AConnection);
    }
}

}  // namespace qov
