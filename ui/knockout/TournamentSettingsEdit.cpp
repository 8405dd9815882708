#include "ui/knockout/TournamentSettingsEdit.h"

namespace qov {

bool EditTournamentSettings(TDrawSheet&, TDrawSheet&, QWidget*, DbConnection&)
{
    return false;
}

}  // namespace qov
