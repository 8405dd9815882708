#pragma once

#include <QStringList>

namespace qov {

// The colour schemes of the main menu that the preferences offer. Item 0 is
// the prompt "<select style>", the others are schemes of the ten menu
// colours (clM1 ... clM10).

const QStringList& MenuColourSchemeNames();

// Stores the ten colours of the scheme at AIndex; the prompt (and an index
// outside the list) stores nothing. True when it stored them.
bool WriteMenuColourScheme(int AIndex);

}  // namespace qov
