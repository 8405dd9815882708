/*
 * Keeps the built-in menu colour schemes and copies a chosen one into the settings, colour by
 * colour.
 */
#include "engine/shell/MenuColourSchemes.h"

#include "storage/db/SettingsCatalogue.h"

#include <array>

namespace qov {

namespace {

constexpr int InfoTipColour = static_cast<int>(0xFF000018);

// Each row is in the order of Setting::MenuColours. Row n belongs to name n + 1 in
// MenuColourSchemeNames, because the prompt takes place 0; a new scheme needs an entry in both.
constexpr std::array<std::array<int, 10>, 2> Schemes{{
    {16777215, 5685498, 557032, 279161, 13741512, 5160442, 8704507, 3979257, InfoTipColour, 4210752},
    {16448250, 15656925, 12961221, 7214336, 14599640, 15658729, 15722724, 14599608, 8421504, 16777215},
}};

}  // namespace

const QStringList& MenuColourSchemeNames()
{
    static const QStringList names{QStringLiteral("<select style>"), QStringLiteral("New style (sand)"),
                                   QStringLiteral("Old Style (blue)")};
    return names;
}

bool WriteMenuColourScheme(int AIndex)
{
    if (AIndex < 1 || AIndex > static_cast<int>(Schemes.size()))
        return false;
    const std::array<int, 10>& scheme = Schemes[static_cast<size_t>(AIndex - 1)];
    for (size_t i = 0; i < scheme.size(); ++i)
        Setting::MenuColours[i].Write(scheme[i]);
    return true;
}

}  // namespace qov
