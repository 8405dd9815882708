/*
 * Loads a flag by name or by id into a TQovFlags that lives for the one call, then hands its image
 * as a pixmap to one side of the strip.
 */
#include "ui/scoring/TopPanelFlags.h"

#include "storage/db/QovFlags.h"
#include "ui/scoring/TopPanel.h"

namespace qov {

namespace {

void SetSidePicture(TQovTopPanel& AStrip, const TQovFlags& AFlags, bool ARight)
{
    (ARight ? AStrip.Picright : AStrip.Picleft) = QPixmap::fromImage(AFlags.Flag());
    // Assigning the pixmap, a plain member, does not repaint by itself.
    AStrip.update();
}

}  // namespace

void SetPanelFlag(TQovTopPanel& AStrip, const QString& AFlagName, bool ARight)
{
    if (AFlagName.isEmpty())
        return;
    TQovFlags flags;
    if (!flags.Fillflag(AFlagName))
        return;  // an unreadable flag leaves the side without one
    SetSidePicture(AStrip, flags, ARight);
}

void SetPanelFlagById(TQovTopPanel& AStrip, int AFlagId, bool ARight)
{
    if (AFlagId <= 0)
        return;
    TQovFlags flags;
    if (!flags.Fillflag(AFlagId))
        return;
    SetSidePicture(AStrip, flags, ARight);
}

}  // namespace qov
