// The six templates of the role and user page, by database and kind.

#include <array>

#include "role_page.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int roleOutside = widgets::DialogForm::outside;
constexpr int roleUnnamed = widgets::DialogForm::staticId;
constexpr int roleIdentified = 2244;

constexpr std::array<FormControl, 4> kRoleHead = {{
    {1169, FormKind::label, "&Name:", roleOutside, 0},
    {1808, FormKind::edit, "", roleOutside, 0},
    {1317, FormKind::link, "&Template:", roleOutside, 1},
    {1877, FormKind::combo, "", roleOutside, 1},
}};
constexpr FormControl kRoleGenerate = {1573, FormKind::check, "&Generate", roleOutside, 20};

template <std::size_t N>
constexpr auto withHead(const std::array<FormControl, N>& body) {
    std::array<FormControl, N + kRoleHead.size() + 1> all{};
    std::size_t at = 0;
    for (const FormControl& c : kRoleHead) all[at++] = c;
    for (const FormControl& c : body) all[at++] = c;
    all[at] = kRoleGenerate;
    return all;
}

// Oracle's role, and every database without a layout of its own.
constexpr auto kRole = withHead(std::to_array<FormControl>({
    {roleIdentified, FormKind::group, "Identified", roleOutside, 2},
    {2178, FormKind::radio, "By &Password:", roleIdentified, 0},
    {2243, FormKind::edit, "", roleIdentified, 0},
    {2177, FormKind::radio, "&Package", roleIdentified, 1},
    {2050, FormKind::combo, "", roleIdentified, 1},
    {2179, FormKind::radio, "&Externally", roleIdentified, 2},
    {2180, FormKind::radio, "&Globally", roleIdentified, 3},
}));

constexpr auto kOracleUser = withHead(std::to_array<FormControl>({
    {roleIdentified, FormKind::group, "Identified", roleOutside, 2},
    {2178, FormKind::radio, "By &Password:", roleIdentified, 0},
    {2243, FormKind::edit, "", roleIdentified, 0},
    {2179, FormKind::radio, "&Externally", roleIdentified, 1},
    {2248, FormKind::edit, "", roleIdentified, 1},
    {2180, FormKind::radio, "&Globally", roleIdentified, 2},
    {2249, FormKind::edit, "", roleIdentified, 2},
    {1593, FormKind::link, "&Default Tablespace:", roleOutside, 3},
    {1594, FormKind::combo, "", roleOutside, 3},
    {1319, FormKind::link, "Te&mp Tablespace:", roleOutside, 4},
    {1879, FormKind::combo, "", roleOutside, 4},
    {2250, FormKind::link, "&Profile:", roleOutside, 5},
    {1880, FormKind::combo, "", roleOutside, 5},
}));

constexpr auto kSqlServerUser = withHead(std::to_array<FormControl>({
    {roleIdentified, FormKind::group, "Authenticate Using", roleOutside, 2},
    {2178, FormKind::radio, "&Password:", roleIdentified, 0},
    {2243, FormKind::edit, "", roleIdentified, 0},
    {2252, FormKind::radio, "&Login", roleIdentified, 1},
    {2253, FormKind::edit, "", roleIdentified, 1},
    {2254, FormKind::link, "&Default Schema:", roleOutside, 3},
    {2255, FormKind::combo, "", roleOutside, 3},
    {roleUnnamed, FormKind::label, "Default L&anguage:", roleOutside, 4},
    {2256, FormKind::edit, "", roleOutside, 4},
}));

constexpr auto kSqlServerRole = withHead(std::to_array<FormControl>({
    {1318, FormKind::link, "&Owner:", roleOutside, 2},
    {1905, FormKind::combo, "", roleOutside, 2},
}));

constexpr auto kPostgreSqlRole = withHead(std::to_array<FormControl>({
    {1603, FormKind::check, "&Superuser", roleOutside, 2},
    {1604, FormKind::check, "&Create DB", roleOutside, 2},
    {1605, FormKind::check, "Create &Role", roleOutside, 3},
    {1606, FormKind::check, "&Inherit", roleOutside, 3},
    {1607, FormKind::check, "&Login", roleOutside, 4},
    {2258, FormKind::label, "&Connection Linmit:", roleOutside, 5},
    {2257, FormKind::edit, "", roleOutside, 5},
    {1614, FormKind::label, "&Password:", roleOutside, 6},
    {1588, FormKind::edit, "", roleOutside, 6},
    {1608, FormKind::check, "&Encrypted", roleOutside, 7},
    {1615, FormKind::label, "&Valid Until::", roleOutside, 8},
    {1589, FormKind::edit, "", roleOutside, 8},
}));

constexpr int roleRequire = 2245;
constexpr int roleLimits = 2246;
constexpr auto kMySqlUser = withHead(std::to_array<FormControl>({
    {roleUnnamed, FormKind::label, "&Host:", roleOutside, 2},
    {2259, FormKind::edit, "", roleOutside, 2},
    {roleIdentified, FormKind::group, "Identified", roleOutside, 3},
    {2178, FormKind::radio, "By &Password:", roleIdentified, 0},
    {2243, FormKind::edit, "", roleIdentified, 0},
    {2260, FormKind::radio, "&With Plugin:", roleIdentified, 1},
    {2261, FormKind::edit, "", roleIdentified, 1},
    {2262, FormKind::label, "Auth String:", roleIdentified, 2},
    {2263, FormKind::edit, "", roleIdentified, 2},
    {roleRequire, FormKind::group, "Require", roleOutside, 4},
    {1609, FormKind::check, "&None", roleRequire, 0},
    {1610, FormKind::check, "&SSL", roleRequire, 0},
    {1611, FormKind::check, "&X509", roleRequire, 0},
    {1620, FormKind::label, "&Cipher:", roleRequire, 1},
    {2265, FormKind::edit, "", roleRequire, 1},
    {1621, FormKind::label, "&Issuer:", roleRequire, 2},
    {2266, FormKind::edit, "", roleRequire, 2},
    {1622, FormKind::label, "&Subject:", roleRequire, 3},
    {2267, FormKind::edit, "", roleRequire, 3},
    {roleLimits, FormKind::group, "With", roleOutside, 5},
    {roleUnnamed, FormKind::label, "Max &Queries/Hour:", roleLimits, 0},
    {1590, FormKind::edit, "", roleLimits, 0},
    {roleUnnamed, FormKind::label, "Max &Updates/Hour:", roleLimits, 1},
    {1591, FormKind::edit, "", roleLimits, 1},
    {roleUnnamed, FormKind::label, "Max &Connects/Hour:", roleLimits, 2},
    {1592, FormKind::edit, "", roleLimits, 2},
    {roleUnnamed, FormKind::label, "Max User &Connects:", roleLimits, 3},
    {1593, FormKind::edit, "", roleLimits, 3},
}));

}  // namespace

std::span<const FormControl> roleForm(int templateId) {
    switch (templateId) {
    case 1795: return kRole;
    case 1796: return kOracleUser;
    case 1798: return kSqlServerUser;
    case 1799: return kSqlServerRole;
    case 1800: return kPostgreSqlRole;
    case 1801: return kMySqlUser;
    default: return {};
    }
}

QString roleFormCaption(int templateId) {
    switch (templateId) {
    case 1796:
    case 1798:
    case 1801: return "User";
    default: return "Role";
    }
}

}  // namespace qm::pages
