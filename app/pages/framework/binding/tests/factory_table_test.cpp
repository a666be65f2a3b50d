// The descriptor factory against the table of bound controls, row by row:
// each control id gives its kind, property, label, limits, units and special
// values as written down here, independently of the factory's own table.

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "create_prop_vis.h"
#include "domain_framework.h"
#include "nbx/meta_type_ids.h"
#include "prop_vis_categories.h"
#include "prop_vis_columns.h"
#include "prop_vis_generic.h"

namespace qm::pages {
namespace {

constexpr std::int64_t kNoLimit = -9999;

enum class CheckKind { check, notNull, generate };
struct CheckCase {
    int control;
    std::uint32_t property;
    bool managed;
    int label;
    CheckKind kind;
};
struct EditCase {
    int control;
    std::uint32_t property;
    int label;
    bool emptyResets;
    bool stretchRight;
    bool labelFirst;
    int maxLength;
    bool collapseLayout;
};
struct NumericCase {
    int control;
    std::uint32_t property;
    int label;
    const char* extra;  // null: by the database type
    std::int64_t minimum;
    std::int64_t maximum;
    int maxLength;
    bool managed;
    bool collapseLayout;
    int third;
    std::vector<std::int64_t> allowed;
};
struct RefCase {
    int control;
    std::uint32_t property;
    int label;
    std::uint32_t objectType;
    bool fullPathNames;
    bool noneItem;
    bool collapses;
    int rightMargin;
};
struct TranslatedCase {
    int control;
    std::uint32_t property;
    int label;
    bool collapses;
    int third;
    bool hideWhenNotApplicable;
};
struct SpecialText {
    const char* text;
    std::int64_t value;
};
struct SpecialCase {
    int control;
    bool single;
    std::uint32_t property;
    int label;
    std::vector<SpecialText> values;
    const char* extra;
};
enum class FixedType { shortValue, intValue, boolValue, onCategory };
struct FixedCase {
    int control;
    std::uint32_t property;
    FixedType type;
    int value;
};

const CheckCase kCheckBoxCases[] = {
    {1073, 117, false, -1, CheckKind::check},   {1289, 58, true, -1, CheckKind::check},
    {1448, 198, true, -1, CheckKind::check},    {1450, 199, true, -1, CheckKind::check},
    {1537, 689, true, -1, CheckKind::check},    {1545, 984, true, -1, CheckKind::check},
    {1546, 985, true, -1, CheckKind::check},    {1574, 967, true, -1, CheckKind::check},
    {1603, 781, false, -1, CheckKind::check},   {1604, 899, true, -1, CheckKind::check},
    {1630, 813, false, -1, CheckKind::check},   {1646, 853, false, -1, CheckKind::check},
    {1766, 988, true, -1, CheckKind::check},    {1767, 989, true, -1, CheckKind::check},
    {1768, 186, true, -1, CheckKind::check},    {1771, 998, true, -1, CheckKind::check},
    {1772, 999, true, -1, CheckKind::check},    {1773, 1001, true, -1, CheckKind::check},
    {1789, 1006, true, -1, CheckKind::check},   {1792, 875, true, -1, CheckKind::check},
    {1811, 1005, true, -1, CheckKind::check},   {1814, 1010, true, -1, CheckKind::check},
    {1815, 1200, true, -1, CheckKind::check},   {1852, 897, true, -1, CheckKind::check},
    {1853, 65, true, -1, CheckKind::check},     {1854, 1002, true, -1, CheckKind::check},
    {1858, 995, false, -1, CheckKind::check},   {1874, 927, true, -1, CheckKind::check},
    {1879, 1026, true, -1, CheckKind::check},   {1921, 910, true, -1, CheckKind::check},
    {1935, 932, true, -1, CheckKind::check},    {1936, 930, true, -1, CheckKind::check},
    {1953, 852, true, -1, CheckKind::check},    {1965, 1042, true, -1, CheckKind::check},
    {1969, 189, true, -1, CheckKind::check},    {1994, 1055, true, -1, CheckKind::check},
    {1995, 1058, true, -1, CheckKind::check},   {1996, 1059, true, 1993, CheckKind::check},
    {1997, 1061, true, -1, CheckKind::check},   {1999, 1063, true, -1, CheckKind::check},
    {2000, 1064, true, -1, CheckKind::check},   {2001, 764, true, -1, CheckKind::check},
    {2002, 1065, true, -1, CheckKind::check},   {2003, 1066, true, 2004, CheckKind::check},
    {2007, 1069, true, 2008, CheckKind::check}, {2009, 1071, true, -1, CheckKind::check},
    {2019, 1077, true, -1, CheckKind::check},   {2033, 1083, true, -1, CheckKind::check},
    {2224, 1267, true, -1, CheckKind::check},   {2235, 1278, true, -1, CheckKind::check},
    {2236, 1349, true, -1, CheckKind::check},   {2529, 1393, true, -1, CheckKind::check},
    {1193, 38, true, -1, CheckKind::notNull},   {1573, 76, true, -1, CheckKind::generate},
};
const EditCase kEditCases[] = {
    {1010, 337, 1140, true, true, true, 0, true},   {1011, 346, 1141, true, true, true, 0, true},
    {1670, 876, -1, true, false, false, 0, false},  {1671, 1025, 1872, true, true, false, 0, true},
    {1672, 921, 1873, true, false, false, 0, true}, {1809, 629, 1170, true, true, false, 0, true},
    {1812, 981, 1846, true, true, false, 0, true},  {1847, 980, 1845, true, true, false, 0, true},
    {1885, 972, 1884, true, true, false, 0, true},  {1903, 1016, 1902, true, true, true, 0, true},
    {1906, 929, 1907, true, true, false, 0, true},  {1925, 627, 1926, true, true, false, 0, true},
    {1928, 1047, 1927, true, true, false, 0, true}, {1948, 1034, 1950, true, true, false, 0, true},
    {1949, 39, 1951, true, true, false, 0, true},   {1961, 1043, 1960, true, true, false, 24, true},
    {1986, 1052, 1170, true, true, false, 0, true}, {1993, 1060, -1, true, true, false, 0, false},
    {2004, 1067, -1, true, true, false, 0, false},  {2005, 1068, 2006, true, true, false, 0, true},
    {2018, 1076, 2017, true, true, false, 0, true}, {2023, 1079, 1929, true, true, true, 0, true},
    {2038, 1088, 1170, true, true, false, 0, true}, {2039, 1089, 1171, true, true, false, 0, true},
    {2040, 1090, 1172, true, true, false, 0, true}, {2041, 877, -1, true, false, false, 0, false},
    {2198, 808, 2197, true, true, false, 0, true},  {1808, 1, 1169, false, true, false, 0, true},
};
const NumericCase kNumericCases[] = {
    {1044, 874, 1043, nullptr, kNoLimit, kNoLimit, 0, false, false, 0, {}},
    {1046, 232, 1045, "-", kNoLimit, kNoLimit, 0, false, false, 0, {}},
    {1209, 233, 1208, "-", kNoLimit, kNoLimit, 0, false, false, 0, {}},
    {1257, 145, 1697, "", 0, 99, 2, true, true, 0, {}},
    {1258, 878, 1698, "", 0, 99, 2, true, true, 0, {}},
    {1259, 941, 1699, "", 0, 99, 2, true, true, 0, {}},
    {1260, 1000, 1791, "KMG", kNoLimit, kNoLimit, 0, true, true, 0, {}},
    {1777, 993, 1776, "-", kNoLimit, kNoLimit, 0, false, false, 0, {}},
    {1779, 994, 1778, "-", kNoLimit, kNoLimit, 0, false, false, 0, {}},
    {1782, 996, 1781, "", 0, 255, 3, true, true, 0, {}},
    {1813, 1007, 1976, "", kNoLimit, kNoLimit, 2, true, true, 1794, {1, 2, 4, 8, 16, 32, 64}},
    {1817, 1013, 1806, "", 1, 255, 3, true, true, 0, {}},
    {1818, 1014, 1807, "", 4, 64, 2, true, true, 0, {}},
    {1850, 983, 1851, "", kNoLimit, kNoLimit, 0, true, true, 0, {}},
    {1856, 968, 1855, "", 10, 100, 3, true, true, 0, {}},
    {1870, 923, 1869, "", kNoLimit, kNoLimit, 3, true, true, 0, {1, 2, 4, 8, 16, 32, 64, 128}},
    {1875, 1008, 1803, "", 1, 4096, 4, true, true, 0, {}},
    {1876, 1009, 1804, "", 1, 4096, 4, true, true, 0, {}},
    {1914, 909, 1909, "-", kNoLimit, kNoLimit, 0, true, true, 0, {}},
    {1920, 911, 1912, "", kNoLimit, kNoLimit, 0, true, true, 0, {}},
    {1930, 934, 1932, ".", kNoLimit, kNoLimit, 0, true, true, 0, {}},
    {1931, 935, 1933, "", kNoLimit, kNoLimit, 0, true, true, 0, {}},
    {1998, 1062, -1, "", 1, 32767, 5, false, false, 0, {}},
    {2008, 1070, -1, "", 1, 2147483647, 0, true, false, 0, {}},
    {2016, 1075, -1, "", 1, 32767, 0, true, false, 0, {}},
    {2025, 1081, 2024, "", 1, 2147483647, 0, true, true, 0, {}},
};
const RefCase kRefCases[] = {
    {1018, 54, 1217, 9, false, true, true, 0},      {1019, 918, 1860, 18, true, false, true, 0},
    {1020, 919, 1861, 18, true, false, true, 0},    {1021, 926, 1862, 18, true, false, true, 0},
    {1022, 925, 1863, 18, true, false, true, 0},    {1023, 1022, 1864, 18, true, false, true, 0},
    {1528, 131, 1529, 37, false, true, true, 0},    {1737, 991, -1, 237, false, false, false, -10},
    {1738, 992, -1, 238, false, false, false, -10}, {1770, 951, 1769, 19, true, false, true, 0},
    {1784, 979, 1810, 236, true, false, true, 0},   {1905, 928, 1318, 193, false, true, true, 0},
    {1937, 969, 1218, 18, true, false, true, 0},    {1939, 970, 1927, 242, true, false, true, 0},
    {1962, 992, 1963, 238, true, false, true, 0},   {1964, 1041, 1771, 19, true, false, true, 0},
    {1971, 1044, 1970, 19, true, false, true, 0},   {2026, 1080, 1218, 18, true, false, true, 0},
    {2036, 991, 2037, 237, true, false, true, 0},   {2044, 1092, 1318, 232, true, false, true, 0},
    {2124, 1023, 1865, 18, true, false, true, 0},   {2125, 1024, 1866, 18, true, false, true, 0},
    {2126, 920, 1218, 55, true, false, true, 0},    {2201, 236, 2200, 0, false, true, true, 0},
};
const TranslatedCase kTranslatedCases[] = {
    {1296, 535, 1892, true, -1, false}, {1432, 169, 1891, true, -1, false},   {1732, 880, 1733, true, -1, true},
    {1735, 881, 1734, true, -1, true},  {1760, 853, 1761, false, -1, true},   {1816, 901, 1815, true, -1, true},
    {1848, 982, 1849, true, -1, true},  {1880, 604, 1881, true, -1, true},    {1923, 938, 1922, true, -1, true},
    {1924, 933, 1929, true, -1, true},  {1941, 924, 1871, true, -1, true},    {1943, 646, 1942, true, -1, true},
    {1977, 1049, 1978, true, -1, true}, {1980, 1050, 1979, true, -1, true},   {1988, 1053, 1987, true, -1, true},
    {1990, 1054, 1989, true, -1, true}, {1992, 1057, 1991, true, -1, true},   {2011, 1072, 2010, true, -1, true},
    {2013, 1073, 2012, true, -1, true}, {2015, 1074, 2014, true, 2016, true}, {2035, 1084, 2034, true, -1, true},
};
const SpecialCase kSpecialCases[] = {
    {1867, true, 922, 1868, {{"VARIABLE", -1}}, ""},
    {1917, true, 907, 1910, {{"NO MINVALUE", -9223372036854775807}}, "-"},
    {1918, true, 908, 1911, {{"NO MAXVALUE", 9223372036854775807}}, "-"},
    {1975, true, 1011, 1974, {{"SYSTEM", -1}}, ""},
    {1919, false, 912, 1908, {{"MINVALUE", -9223372036854775807}, {"MAXVALUE", 9223372036854775807}}, "-1"},
    {2485, false, 1356, 2484, {{"UNLIMITED", 0}, {"DEFAULT", 0}}, ""},
    {2487, false, 1362, 2486, {{"UNLIMITED", 0}, {"DEFAULT", 0}}, ""},
    {2489, false, 1363, 2488, {{"UNLIMITED", 0}, {"DEFAULT", 0}}, ""},
    {2491, false, 1364, 2490, {{"UNLIMITED", 0}, {"DEFAULT", 0}}, "KMGTPE"},
    {2493, false, 1365, 2492, {{"UNLIMITED", 0}, {"DEFAULT", 0}}, ""},
    {2495, false, 1366, 2494, {{"UNLIMITED", 0}, {"DEFAULT", 0}}, ""},
    {2497, false, 1367, 2496, {{"UNLIMITED", 0}, {"DEFAULT", 0}}, ""},
    {2499, false, 1368, 2498, {{"UNLIMITED", 0}, {"DEFAULT", 0}}, ""},
    {2501, false, 1369, 2500, {{"UNLIMITED", 0}, {"DEFAULT", 0}}, ""},
    {2503, false, 1370, 2502, {{"UNLIMITED", 0}, {"DEFAULT", 0}}, ""},
    {2505, false, 1371, 2504, {{"NULL", 0}, {"DEFAULT", 0}}, ""},
    {2509, false, 1357, 2508, {{"UNLIMITED", 0}, {"DEFAULT", 0}}, ""},
    {2511, false, 1358, 2510, {{"UNLIMITED", 0}, {"DEFAULT", 0}}, ""},
    {2513, false, 1359, 2512, {{"UNLIMITED", 0}, {"DEFAULT", 0}}, ""},
    {2515, false, 1360, 2514, {{"UNLIMITED", 0}, {"DEFAULT", 0}}, ""},
    {2517, false, 1361, 2516, {{"UNLIMITED", 0}, {"DEFAULT", 0}}, ""},
};
const FixedCase kFixedCases[] = {
    {1696, 990, FixedType::shortValue, 2},  {1775, 990, FixedType::shortValue, 1},
    {1795, 1012, FixedType::shortValue, 0}, {1796, 1012, FixedType::shortValue, 1},
    {1797, 1012, FixedType::shortValue, 3}, {1798, 1012, FixedType::shortValue, 2},
    {1799, 1012, FixedType::shortValue, 4}, {1800, 1012, FixedType::shortValue, 5},
    {1955, 964, FixedType::shortValue, 1},  {1956, 964, FixedType::shortValue, 2},
    {1981, 1051, FixedType::shortValue, 1}, {1982, 1051, FixedType::shortValue, 2},
    {1983, 1051, FixedType::shortValue, 4}, {1985, 1051, FixedType::shortValue, 3},
    {1718, 904, FixedType::shortValue, 0},  {1719, 904, FixedType::shortValue, 1},
    {1720, 904, FixedType::shortValue, 2},  {2029, 1085, FixedType::shortValue, 1},
    {2030, 1085, FixedType::shortValue, 2},
    {2031, 1085, FixedType::shortValue, 3}, {1152, 227, FixedType::intValue, 5},
    {1154, 227, FixedType::intValue, 2},    {1155, 227, FixedType::intValue, 6},
    {1156, 227, FixedType::intValue, 7},    {1894, 1015, FixedType::intValue, 1},
    {1895, 1015, FixedType::intValue, 3},   {1896, 1015, FixedType::intValue, 2},
    {1897, 1015, FixedType::intValue, 4},   {2528, 227, FixedType::intValue, 1},
    {1658, 858, FixedType::boolValue, 1},   {1659, 858, FixedType::boolValue, 0},
    {1662, 857, FixedType::boolValue, 1},   {1663, 857, FixedType::boolValue, 0},
    {1729, 879, FixedType::boolValue, 0},   {1730, 879, FixedType::boolValue, 1},
    {1900, 1017, FixedType::boolValue, 0},  {1901, 1017, FixedType::boolValue, 1},
    {2176, 199, FixedType::boolValue, 0},   {2532, 199, FixedType::boolValue, 1},
    {2229, 1259, FixedType::onCategory, 0}, {2230, 1259, FixedType::onCategory, 1},
    {2231, 1259, FixedType::onCategory, 2},
};

template <class Kind>
Kind* made(const std::unique_ptr<CPPPropVis>& descriptor) {
    return dynamic_cast<Kind*>(descriptor.get());
}

TEST(DescriptorFactory, CheckBoxes) {
    for (const CheckCase& c : kCheckBoxCases) {
        SCOPED_TRACE(c.control);
        const std::unique_ptr<CPPPropVis> d = CreatePropVis(c.control, 0);
        auto* box = made<CPPPropVis_BoolCheckbox>(d);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->controlId, c.control);
        EXPECT_EQ(box->propertyId, c.property);
        EXPECT_EQ(box->manageVisibility, c.managed);
        EXPECT_EQ(box->labelId, c.label);
        EXPECT_FALSE(box->inverted);
        EXPECT_FALSE(box->clearOnDefault);
        EXPECT_FALSE(box->keepVisible);
        EXPECT_EQ(made<CPPPropVis_NotNull>(d) != nullptr, c.kind == CheckKind::notNull);
        EXPECT_EQ(made<CPPPropVisProp_Generate>(d) != nullptr, c.kind == CheckKind::generate);
    }
}

// Three controls were bound wrongly: "As Locator" of parameters to a property
// of functions, "Dyn. Result Sets" to Cardinality (which 2025 edits), and
// "Not Partitioned" to Partitioned without inverting it.
TEST(DescriptorFactory, MendedBindings) {
    const std::unique_ptr<CPPPropVis> locator = CreatePropVis(2020, 0);
    auto* asLocator = made<CPPPropVis_BoolCheckbox>(locator);
    ASSERT_NE(asLocator, nullptr);
    EXPECT_EQ(asLocator->propertyId, 1048u);
    EXPECT_TRUE(asLocator->manageVisibility);
    EXPECT_FALSE(asLocator->inverted);

    const std::unique_ptr<CPPPropVis> resultSets = CreatePropVis(2028, 0);
    auto* dynamicResultSets = made<CPPPropVis_NumericEdit>(resultSets);
    ASSERT_NE(dynamicResultSets, nullptr);
    EXPECT_EQ(dynamicResultSets->propertyId, 1082u);
    EXPECT_EQ(dynamicResultSets->labelId, 2027);
    EXPECT_EQ(dynamicResultSets->minimum, 0);
    EXPECT_EQ(dynamicResultSets->maximum, 32767);

    const std::unique_ptr<CPPPropVis> partitioned = CreatePropVis(1793, 0);
    auto* notPartitioned = made<CPPPropVis_BoolCheckbox>(partitioned);
    ASSERT_NE(notPartitioned, nullptr);
    EXPECT_EQ(notPartitioned->propertyId, 875u);
    EXPECT_TRUE(notPartitioned->inverted);
}

TEST(DescriptorFactory, TextEdits) {
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.control);
        const std::unique_ptr<CPPPropVis> d = CreatePropVis(c.control, 0);
        auto* edit = made<CPPPropVis_EditString>(d);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->controlId, c.control);
        EXPECT_EQ(edit->propertyId, c.property);
        EXPECT_EQ(edit->labelId, c.label);
        EXPECT_EQ(edit->emptyResets, c.emptyResets);
        EXPECT_EQ(edit->stretchRight, c.stretchRight);
        EXPECT_EQ(edit->labelFirst, c.labelFirst);
        EXPECT_EQ(edit->maxLength, c.maxLength);
        EXPECT_EQ(edit->collapseLayout, c.collapseLayout);
        EXPECT_EQ(made<CPPPropVisProp_Name>(d) != nullptr, c.control == 1808);
    }
}

TEST(DescriptorFactory, NumericEdits) {
    for (const NumericCase& c : kNumericCases) {
        SCOPED_TRACE(c.control);
        const std::unique_ptr<CPPPropVis> d = CreatePropVis(c.control, 0);
        auto* edit = made<CPPPropVis_NumericEdit>(d);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->controlId, c.control);
        EXPECT_EQ(edit->propertyId, c.property);
        EXPECT_EQ(edit->labelId, c.label);
        if (c.extra != nullptr) {
            EXPECT_EQ(edit->extraCharacters, QString::fromLatin1(c.extra));
        }
        EXPECT_EQ(edit->minimum, c.minimum);
        EXPECT_EQ(edit->maximum, c.maximum);
        EXPECT_EQ(edit->maxLength, c.maxLength);
        EXPECT_EQ(edit->manageVisibility, c.managed);
        EXPECT_EQ(edit->collapseLayout, c.collapseLayout);
        EXPECT_EQ(edit->thirdControlId, c.third);
        EXPECT_EQ(edit->allowedValues, c.allowed);
    }
}

// The datatype length takes "-max" on SQL Server, K, M and G on DB2, else
// only a minus sign besides the digits.
TEST(DescriptorFactory, LengthCharactersFollowTheDatabase) {
    nbx_test::domain_framework();
    struct Case {
        std::uint32_t database;
        const char* extra;
        bool units;
    };
    const Case cases[] = {
        {nbx::meta_type::sql_server_2008, "-max", false},
        {nbx::meta_type::db2_luw_9, "-KMG", true},
        {nbx::meta_type::postgresql_9_5, "-", false},
        {nbx::meta_type::oracle_12c, "-", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.database);
        const std::unique_ptr<CPPPropVis> d = CreatePropVis(1044, c.database);
        auto* length = made<CPPPropVis_NumericEdit>(d);
        ASSERT_NE(length, nullptr);
        EXPECT_EQ(length->extraCharacters, QString::fromLatin1(c.extra));
        EXPECT_EQ(length->units(), c.units);
    }
}

TEST(DescriptorFactory, ReferenceCombos) {
    for (const RefCase& c : kRefCases) {
        SCOPED_TRACE(c.control);
        const std::unique_ptr<CPPPropVis> d = CreatePropVis(c.control, 0);
        auto* combo = made<CPPPropVis_RefCombo>(d);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->controlId, c.control);
        EXPECT_EQ(combo->propertyId, c.property);
        EXPECT_EQ(combo->labelId, c.label);
        EXPECT_EQ(combo->objectType, c.objectType);
        EXPECT_EQ(combo->fullPathNames, c.fullPathNames);
        EXPECT_EQ(combo->noneItem, c.noneItem);
        EXPECT_EQ(combo->collapses, c.collapses);
        EXPECT_EQ(combo->rightMargin, c.rightMargin);
        EXPECT_FALSE(combo->showDefinitions);
        EXPECT_TRUE(combo->resetList);
    }
    // Table Like lists tables and views by their full path names.
    const std::unique_ptr<CPPPropVis> d = CreatePropVis(2022, 0);
    auto* like = made<CPPPropVis_RefTypesCombo>(d);
    ASSERT_NE(like, nullptr);
    EXPECT_EQ(like->propertyId, 1078u);
    EXPECT_EQ(like->labelId, 2021);
    EXPECT_EQ(like->objectTypes, (std::vector<std::uint32_t>{6, 14}));
    EXPECT_TRUE(like->fullPathNames);
    EXPECT_TRUE(like->resetList);
    EXPECT_FALSE(like->noneItem);
    EXPECT_FALSE(like->ownerPrefix);
    EXPECT_TRUE(like->collapses);
}

TEST(DescriptorFactory, TranslatedCombos) {
    for (const TranslatedCase& c : kTranslatedCases) {
        SCOPED_TRACE(c.control);
        const std::unique_ptr<CPPPropVis> d = CreatePropVis(c.control, 0);
        auto* combo = made<CPPPropVis_TranslaterCombo>(d);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->controlId, c.control);
        EXPECT_EQ(combo->propertyId, c.property);
        EXPECT_EQ(combo->labelId, c.label);
        EXPECT_EQ(combo->collapses, c.collapses);
        EXPECT_EQ(combo->thirdControlId, c.third);
        EXPECT_EQ(combo->hideWhenNotApplicable, c.hideWhenNotApplicable);
    }
}

TEST(DescriptorFactory, NumericCombosWithSpecialValues) {
    for (const SpecialCase& c : kSpecialCases) {
        SCOPED_TRACE(c.control);
        const std::unique_ptr<CPPPropVis> d = CreatePropVis(c.control, 0);
        auto* combo = made<CPPPropVis_NumericOrSpecialValuesCombo>(d);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(made<CPPPropVis_NumericOrSpecialValueCombo>(d) != nullptr, c.single);
        EXPECT_EQ(combo->controlId, c.control);
        EXPECT_EQ(combo->propertyId, c.property);
        EXPECT_EQ(combo->labelId, c.label);
        EXPECT_EQ(combo->extraCharacters, QString::fromLatin1(c.extra));
        ASSERT_EQ(combo->specialValues.size(), c.values.size());
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(combo->specialValues[i].text, QString::fromLatin1(c.values[i].text));
            // The profile limits are texts: only the texts count.
            if (c.property < 1356 || c.property > 1371) {
                EXPECT_EQ(combo->specialValues[i].value, c.values[i].value);
            }
        }
    }
}

TEST(DescriptorFactory, FixedValueButtons) {
    for (const FixedCase& c : kFixedCases) {
        SCOPED_TRACE(c.control);
        const std::unique_ptr<CPPPropVis> d = CreatePropVis(c.control, 0);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->propertyId, c.property);
        EXPECT_EQ(d->controlId, c.control);
        switch (c.type) {
        case FixedType::shortValue: {
            auto* button = made<CPPPropVis_StaticValSetter<std::int16_t>>(d);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->value, c.value);
            break;
        }
        case FixedType::intValue: {
            auto* button = made<CPPPropVis_StaticValSetter<std::int32_t>>(d);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->value, c.value);
            break;
        }
        case FixedType::boolValue: {
            auto* button = made<CPPPropVis_StaticValSetter<bool>>(d);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->value, c.value != 0);
            break;
        }
        case FixedType::onCategory: {
            auto* button = made<CPPPropVis_SubcatTransformStaticValSetter>(d);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->value, c.value);
            break;
        }
        }
    }
}

TEST(DescriptorFactory, KeyAndDatatypeControls) {
    struct Case {
        int control;
        std::uint32_t property;
        bool (*isKind)(const CPPPropVis*);
    };
    const Case cases[] = {
        {1048, 441, [](const CPPPropVis* d) { return dynamic_cast<const CPPPropVis_PKCheck*>(d) != nullptr; }},
        {1088, 443, [](const CPPPropVis* d) { return dynamic_cast<const CPPPropVis_UKCheck*>(d) != nullptr; }},
        {1042, 236, [](const CPPPropVis* d) { return dynamic_cast<const CPPPropVisProp_Datatype*>(d) != nullptr; }},
        {1877, 671, [](const CPPPropVis* d) { return dynamic_cast<const CPPPropVisProp_Inherits*>(d) != nullptr; }},
        {1819, 426,
         [](const CPPPropVis* d) { return dynamic_cast<const CPPPropVis_DefaultTablespaceCheck*>(d) != nullptr; }},
        {1938, 917, [](const CPPPropVis* d) { return dynamic_cast<const CPPPropVis_ArrayDimensions*>(d) != nullptr; }},
        {1889, 1003,
         [](const CPPPropVis* d) { return dynamic_cast<const CPPPropVis_IndexMemberDescendingCheck*>(d) != nullptr; }},
        {1657, 857,
         [](const CPPPropVis* d) { return dynamic_cast<const CPPPropVisProp_DB2LOBOptionsGbx*>(d) != nullptr; }},
        {2223, 1259,
         [](const CPPPropVis* d) { return dynamic_cast<const CPPPropVisPropCategoryTransformGbx*>(d) != nullptr; }},
        {1774, 990,
         [](const CPPPropVis* d) { return dynamic_cast<const CPPPropVisPropDB2zOSUsingClause*>(d) != nullptr; }},
        {1736, 990,
         [](const CPPPropVis* d) { return dynamic_cast<const CPPPropVisPropDB2zOSUsingGbx*>(d) != nullptr; }},
        {1805, 1012, [](const CPPPropVis* d) { return dynamic_cast<const CPPPropVis_RadioGroup*>(d) != nullptr; }},
        {1857, 227, [](const CPPPropVis* d) { return dynamic_cast<const CPPPropVis_RadioGroup*>(d) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const std::unique_ptr<CPPPropVis> d = CreatePropVis(c.control, 0);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->propertyId, c.property);
        EXPECT_TRUE(c.isKind(d.get()));
    }
}

// NULLS FIRST of PostgreSQL index members is shown again when the sort
// order changes.
TEST(DescriptorFactory, NullsFirstFollowsTheSortOrder) {
    const std::unique_ptr<CPPPropVis> d = CreatePropVis(1890, 0);
    auto* box = made<CPPPropVis_BoolCheckbox>(d);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->propertyId, 971u);
    EXPECT_TRUE(box->manageVisibility);
    EXPECT_EQ(box->labelId, -1);
    EXPECT_EQ(box->alsoShownFor, 1003u);
}

// The GBPCACHE combo of DB2 for z/OS is a translated combo, hidden where it
// does not apply.
TEST(DescriptorFactory, GbpCacheCombo) {
    const std::unique_ptr<CPPPropVis> d = CreatePropVis(1786, 0);
    auto* combo = made<CPPPropVis_TranslaterCombo>(d);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->propertyId, 997u);
    EXPECT_EQ(combo->labelId, 1785);
    EXPECT_EQ(combo->thirdControlId, -1);
    EXPECT_TRUE(combo->collapses);
    EXPECT_TRUE(combo->hideWhenNotApplicable);
}

// The radio groups check the button of the stored value; some show a value
// when none is stored.
TEST(DescriptorFactory, RadioGroups) {
    struct Case {
        int control;
        std::uint32_t property;
        std::vector<std::pair<int, int>> buttons;  // button, value
        std::optional<int> unset;
        bool hideWhenNotApplicable;
    };
    const Case cases[] = {
        {1805, 1012, {{1795, 0}, {1796, 1}, {1798, 2}, {1797, 3}, {1799, 4}, {1800, 5}}, std::nullopt, true},
        {1857, 227, {{1154, 2}, {1155, 6}, {1156, 7}, {1152, 5}, {2528, 1}}, std::nullopt, false},
        {1731, 879, {{1729, 0}, {1730, 1}}, std::nullopt, true},
        {1954, 964, {{1955, 1}, {1956, 2}}, 1, false},
        {2032, 1085, {{2029, 1}, {2030, 2}, {2031, 3}}, 0, false},
        {1984, 1051, {{1981, 1}, {1982, 2}, {1985, 3}, {1983, 4}}, std::nullopt, true},
        {1717, 904, {{1718, 0}, {1719, 1}, {1720, 2}}, 0, true},
        {2525, 199, {{2176, 0}, {2532, 1}}, 0, true},
        {1898, 1015, {{1894, 1}, {1895, 3}, {1896, 2}, {1897, 4}}, std::nullopt, true},
        {1899, 1017, {{1900, 0}, {1901, 1}}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const std::unique_ptr<CPPPropVis> d = CreatePropVis(c.control, 0);
        auto* group = made<CPPPropVis_RadioGroup>(d);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->propertyId, c.property);
        ASSERT_EQ(group->choices.size(), c.buttons.size());
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            EXPECT_EQ(group->choices[i].button, c.buttons[i].first);
            EXPECT_EQ(group->choices[i].value, c.buttons[i].second);
        }
        EXPECT_EQ(group->unsetValue, c.unset);
        EXPECT_EQ(group->hideWhenNotApplicable, c.hideWhenNotApplicable);
        EXPECT_EQ(group->groupControls.front(), c.control);
    }
    // The third "Maintained By" button is not laid out with the group.
    const std::unique_ptr<CPPPropVis> maintained = CreatePropVis(1717, 0);
    EXPECT_EQ(made<CPPPropVis_RadioGroup>(maintained)->groupControls, (std::vector<int>{1717, 1718, 1719}));
}

// Every even id from 1820 to 1842 opens a category, every odd id up to 1843
// closes one; none edits a property.
TEST(DescriptorFactory, CategoryMarkers) {
    for (int id = 1820; id <= 1843; ++id) {
        SCOPED_TRACE(id);
        const std::unique_ptr<CPPPropVis> d = CreatePropVis(id, 0);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->propertyId, 0u);
        EXPECT_EQ(made<CPPPropVis_Category>(d) != nullptr, id % 2 == 0);
        EXPECT_EQ(made<CPPPropVis_CategoryEnd>(d) != nullptr, id % 2 == 1);
    }
}

TEST(DescriptorFactory, UnknownControlsGetNoDescriptor) {
    for (const int id : {0, 999, 1030, 1529, 1530, 1531, 1532, 1533, 1534, 1535, 1536, 1844, 2533, 3000, -1}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(CreatePropVis(id, 0), nullptr);
    }
}

}  // namespace
}  // namespace qm::pages
