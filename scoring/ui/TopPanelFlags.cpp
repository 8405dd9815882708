/*
 * Puts a flag, found by name or by id, on the left or right side of the top panel. An empty name
 * or an id of 0 or below returns before anything is touched, so the picture already there stays.
 */
#include "scoring/ui/TopPanelFlags.h"

#include "core/db/QovFlags.h"
#include "scoring/ui/TopPanel.h"

namespace qov {

namespace {

void SetSidePicture(TQovTopPanel& AStrip, const TQovFlags& AFlags, bool ARight)
{
    (ARight ? AStrip.Picright : AStrip.Picleft) = QPixmap::fromImage(AFlags.Flag());
    AStrip.update();
}

}  // namespace

void SetPanelFlag(TQovTopPanel& AStrip, const QString& AFlagName, bool ARight)
{
    if (AFlagName.isEmpty())
        return;
    TQovFlags flags;
    flags.Fillflag(AFlagName);
    SetSidePicture(AStrip, flags, ARight);
}

void SetPanelFlagById(TQovTopPanel& AStrip, int AFlagId, bool ARight)
{
    if (AFlagId <= 0)
        return;
    TQovFlags flags;
    flags.Fillflag(AFlagId);
    SetSidePicture(AStrip, flags, ARight);
}

}  // namespace qov
