// The factory of descriptors: every bound control id of the page templates
// with its property, label, limits, units and special values.

#include "create_prop_vis.h"

#include <array>
#include <limits>

#include "nbx/database_families.h"
#include "prop_vis_categories.h"
#include "prop_vis_controls.h"
#include "prop_vis_model_source.h"
#include "prop_vis_columns.h"
#include "prop_vis_generic.h"
#include "prop_vis_registry.h"

namespace qm::pages {
namespace {

constexpr int none = -1;
constexpr std::int64_t noLimit = CPPPropVis_NumericEdit::noLimit;
constexpr std::int64_t int64Min = -std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

struct CheckRow {
    int control;
    std::uint32_t property;
    bool manageVisibility;
    int label;
};
// Check boxes; the not-null and generate boxes have kinds of their own.
constexpr std::array kCheckBoxes = {
    CheckRow{1073, 117, false, none},
    CheckRow{1289, 58, true, none},
    CheckRow{1448, 198, true, none},
    CheckRow{1450, 199, true, none},
    CheckRow{1537, 689, true, none},
    CheckRow{1545, 984, true, none},
    CheckRow{1546, 985, true, none},
    CheckRow{1574, 967, true, none},
    CheckRow{1603, 781, false, none},
    CheckRow{1604, 899, true, none},
    CheckRow{1630, 813, false, none},
    CheckRow{1646, 853, false, none},
    CheckRow{1766, 988, true, none},
    CheckRow{1767, 989, true, none},
    CheckRow{1768, 186, true, none},
    CheckRow{1771, 998, true, none},
    CheckRow{1772, 999, true, none},
    CheckRow{1773, 1001, true, none},
    CheckRow{1789, 1006, true, none},
    CheckRow{1792, 875, true, none},
    CheckRow{1811, 1005, true, none},
    CheckRow{1814, 1010, true, none},
    CheckRow{1815, 1200, true, none},
    CheckRow{1852, 897, true, none},
    CheckRow{1853, 65, true, none},
    CheckRow{1854, 1002, true, none},
    CheckRow{1858, 995, false, none},
    CheckRow{1874, 927, true, none},
    CheckRow{1879, 1026, true, none},
    CheckRow{1921, 910, true, none},
    CheckRow{1935, 932, true, none},
    CheckRow{1936, 930, true, none},
    CheckRow{1953, 852, true, none},
    CheckRow{1965, 1042, true, none},
    CheckRow{1969, 189, true, none},
    CheckRow{1994, 1055, true, none},
    CheckRow{1995, 1058, true, none},
    CheckRow{1996, 1059, true, 1993},
    CheckRow{1997, 1061, true, none},
    CheckRow{1999, 1063, true, none},
    CheckRow{2000, 1064, true, none},
    CheckRow{2001, 764, true, none},
    CheckRow{2002, 1065, true, none},
    CheckRow{2003, 1066, true, 2004},
    CheckRow{2007, 1069, true, 2008},
    CheckRow{2009, 1071, true, none},
    CheckRow{2019, 1077, true, none},
    CheckRow{2033, 1083, true, none},
    CheckRow{2224, 1267, true, none},
    CheckRow{2235, 1278, true, none},
    CheckRow{2236, 1349, true, none},
    CheckRow{2529, 1393, true, none},
    // A parameter's "As Locator" edits the parameter's own property.
    CheckRow{2020, 1048, true, none},
};

struct EditRow {
    int control;
    std::uint32_t property;
    int label;
    bool emptyResets;
    bool stretchRight;
    bool labelFirst;
    int maxLength;
    bool collapseLayout;
};
constexpr std::array kEdits = {
    EditRow{1010, 337, 1140, true, true, true, 0, true},    EditRow{1011, 346, 1141, true, true, true, 0, true},
    EditRow{1670, 876, none, true, false, false, 0, false}, EditRow{1671, 1025, 1872, true, true, false, 0, true},
    EditRow{1672, 921, 1873, true, false, false, 0, true},  EditRow{1809, 629, 1170, true, true, false, 0, true},
    EditRow{1812, 981, 1846, true, true, false, 0, true},   EditRow{1847, 980, 1845, true, true, false, 0, true},
    EditRow{1885, 972, 1884, true, true, false, 0, true},   EditRow{1903, 1016, 1902, true, true, true, 0, true},
    EditRow{1906, 929, 1907, true, true, false, 0, true},   EditRow{1925, 627, 1926, true, true, false, 0, true},
    EditRow{1928, 1047, 1927, true, true, false, 0, true},  EditRow{1948, 1034, 1950, true, true, false, 0, true},
    EditRow{1949, 39, 1951, true, true, false, 0, true},    EditRow{1961, 1043, 1960, true, true, false, 24, true},
    EditRow{1986, 1052, 1170, true, true, false, 0, true},  EditRow{1993, 1060, none, true, true, false, 0, false},
    EditRow{2004, 1067, none, true, true, false, 0, false}, EditRow{2005, 1068, 2006, true, true, false, 0, true},
    EditRow{2018, 1076, 2017, true, true, false, 0, true},  EditRow{2023, 1079, 1929, true, true, true, 0, true},
    EditRow{2038, 1088, 1170, true, true, false, 0, true},  EditRow{2039, 1089, 1171, true, true, false, 0, true},
    EditRow{2040, 1090, 1172, true, true, false, 0, true},  EditRow{2041, 877, none, true, false, false, 0, false},
    EditRow{2198, 808, 2197, true, true, false, 0, true},
};

struct NumericRow {
    int control;
    std::uint32_t property;
    int label;
    const char* extra;  // null: by the database type
    std::int64_t minimum;
    std::int64_t maximum;
    int maxLength;
    bool manageVisibility;
    bool collapseLayout;
    int third;
};
constexpr std::array kNumerics = {
    NumericRow{1044, 874, 1043, nullptr, noLimit, noLimit, 0, false, false, 0},
    NumericRow{1046, 232, 1045, "-", noLimit, noLimit, 0, false, false, 0},
    NumericRow{1209, 233, 1208, "-", noLimit, noLimit, 0, false, false, 0},
    NumericRow{1257, 145, 1697, "", 0, 99, 2, true, true, 0},
    NumericRow{1258, 878, 1698, "", 0, 99, 2, true, true, 0},
    NumericRow{1259, 941, 1699, "", 0, 99, 2, true, true, 0},
    NumericRow{1260, 1000, 1791, "KMG", noLimit, noLimit, 0, true, true, 0},
    NumericRow{1777, 993, 1776, "-", noLimit, noLimit, 0, false, false, 0},
    NumericRow{1779, 994, 1778, "-", noLimit, noLimit, 0, false, false, 0},
    NumericRow{1782, 996, 1781, "", 0, 255, 3, true, true, 0},
    NumericRow{1813, 1007, 1976, "", noLimit, noLimit, 2, true, true, 1794},
    NumericRow{1817, 1013, 1806, "", 1, 255, 3, true, true, 0},
    NumericRow{1818, 1014, 1807, "", 4, 64, 2, true, true, 0},
    NumericRow{1850, 983, 1851, "", noLimit, noLimit, 0, true, true, 0},
    NumericRow{1856, 968, 1855, "", 10, 100, 3, true, true, 0},
    NumericRow{1870, 923, 1869, "", noLimit, noLimit, 3, true, true, 0},
    NumericRow{1875, 1008, 1803, "", 1, 4096, 4, true, true, 0},
    NumericRow{1876, 1009, 1804, "", 1, 4096, 4, true, true, 0},
    NumericRow{1914, 909, 1909, "-", noLimit, noLimit, 0, true, true, 0},
    NumericRow{1920, 911, 1912, "", noLimit, noLimit, 0, true, true, 0},
    NumericRow{1930, 934, 1932, ".", noLimit, noLimit, 0, true, true, 0},
    NumericRow{1931, 935, 1933, "", noLimit, noLimit, 0, true, true, 0},
    NumericRow{1998, 1062, none, "", 1, 32767, 5, false, false, 0},
    NumericRow{2008, 1070, none, "", 1, 2147483647, 0, true, false, 0},
    NumericRow{2016, 1075, none, "", 1, 32767, 0, true, false, 0},
    NumericRow{2025, 1081, 2024, "", 1, 2147483647, 0, true, true, 0},
    // "Dyn. Result Sets" of a procedure edits its Dynamic Result Sets.
    NumericRow{2028, 1082, 2027, "", 0, 32767, 0, true, true, 0},
};

struct RefRow {
    int control;
    std::uint32_t property;
    int label;
    std::uint32_t objectType;
    bool fullPathNames;
    bool noneItem;
    bool collapses;
    int rightMargin;
};
constexpr std::array kRefCombos = {
    RefRow{1018, 54, 1217, 9, false, true, true, 0},        RefRow{1019, 918, 1860, 18, true, false, true, 0},
    RefRow{1020, 919, 1861, 18, true, false, true, 0},      RefRow{1021, 926, 1862, 18, true, false, true, 0},
    RefRow{1022, 925, 1863, 18, true, false, true, 0},      RefRow{1023, 1022, 1864, 18, true, false, true, 0},
    RefRow{1528, 131, 1529, 37, false, true, true, 0},      RefRow{1737, 991, none, 237, false, false, false, -10},
    RefRow{1738, 992, none, 238, false, false, false, -10}, RefRow{1770, 951, 1769, 19, true, false, true, 0},
    RefRow{1784, 979, 1810, 236, true, false, true, 0},     RefRow{1905, 928, 1318, 193, false, true, true, 0},
    RefRow{1937, 969, 1218, 18, true, false, true, 0},      RefRow{1939, 970, 1927, 242, true, false, true, 0},
    RefRow{1962, 992, 1963, 238, true, false, true, 0},     RefRow{1964, 1041, 1771, 19, true, false, true, 0},
    RefRow{1971, 1044, 1970, 19, true, false, true, 0},     RefRow{2026, 1080, 1218, 18, true, false, true, 0},
    RefRow{2036, 991, 2037, 237, true, false, true, 0},     RefRow{2044, 1092, 1318, 232, true, false, true, 0},
    RefRow{2124, 1023, 1865, 18, true, false, true, 0},     RefRow{2125, 1024, 1866, 18, true, false, true, 0},
    RefRow{2126, 920, 1218, 55, true, false, true, 0},      RefRow{2201, 236, 2200, 0, false, true, true, 0},
};

struct TranslatedRow {
    int control;
    std::uint32_t property;
    int label;
    bool collapses;
    int third;
    bool hideWhenNotApplicable;
};
constexpr std::array kTranslated = {
    TranslatedRow{1296, 535, 1892, true, none, false}, TranslatedRow{1432, 169, 1891, true, none, false},
    TranslatedRow{1732, 880, 1733, true, none, true},  TranslatedRow{1735, 881, 1734, true, none, true},
    TranslatedRow{1760, 853, 1761, false, none, true}, TranslatedRow{1816, 901, 1815, true, none, true},
    TranslatedRow{1848, 982, 1849, true, none, true},  TranslatedRow{1880, 604, 1881, true, none, true},
    TranslatedRow{1923, 938, 1922, true, none, true},  TranslatedRow{1924, 933, 1929, true, none, true},
    TranslatedRow{1941, 924, 1871, true, none, true},  TranslatedRow{1943, 646, 1942, true, none, true},
    TranslatedRow{1977, 1049, 1978, true, none, true}, TranslatedRow{1980, 1050, 1979, true, none, true},
    TranslatedRow{1988, 1053, 1987, true, none, true}, TranslatedRow{1990, 1054, 1989, true, none, true},
    TranslatedRow{1992, 1057, 1991, true, none, true}, TranslatedRow{2011, 1072, 2010, true, none, true},
    TranslatedRow{2013, 1073, 2012, true, none, true}, TranslatedRow{2015, 1074, 2014, true, 2016, true},
    TranslatedRow{2035, 1084, 2034, true, none, true},
};

struct SingleSpecialRow {
    int control;
    std::uint32_t property;
    int label;
    const char* text;
    std::int64_t value;
    const char* extra;
};
constexpr std::array kSingleSpecials = {
    SingleSpecialRow{1867, 922, 1868, "VARIABLE", -1, ""},
    SingleSpecialRow{1917, 907, 1910, "NO MINVALUE", int64Min, "-"},
    SingleSpecialRow{1918, 908, 1911, "NO MAXVALUE", int64Max, "-"},
    SingleSpecialRow{1975, 1011, 1974, "SYSTEM", -1, ""},
};

struct ProfileLimitRow {
    int control;
    std::uint32_t property;
    int label;
    const char* extra;
};
// Oracle profile limits: string properties that store the chosen text.
constexpr std::array kProfileLimits = {
    ProfileLimitRow{2485, 1356, 2484, ""}, ProfileLimitRow{2487, 1362, 2486, ""},
    ProfileLimitRow{2489, 1363, 2488, ""}, ProfileLimitRow{2491, 1364, 2490, "KMGTPE"},
    ProfileLimitRow{2493, 1365, 2492, ""}, ProfileLimitRow{2495, 1366, 2494, ""},
    ProfileLimitRow{2497, 1367, 2496, ""}, ProfileLimitRow{2499, 1368, 2498, ""},
    ProfileLimitRow{2501, 1369, 2500, ""}, ProfileLimitRow{2503, 1370, 2502, ""},
    ProfileLimitRow{2505, 1371, 2504, ""}, ProfileLimitRow{2509, 1357, 2508, ""},
    ProfileLimitRow{2511, 1358, 2510, ""}, ProfileLimitRow{2513, 1359, 2512, ""},
    ProfileLimitRow{2515, 1360, 2514, ""}, ProfileLimitRow{2517, 1361, 2516, ""},
};

enum class ValueType { shortValue, intValue, boolValue, categoryShort };
struct FixedValueRow {
    int control;
    std::uint32_t property;
    ValueType type;
    int value;
};
constexpr std::array kFixedValues = {
    FixedValueRow{1696, 990, ValueType::shortValue, 2},     FixedValueRow{1775, 990, ValueType::shortValue, 1},
    FixedValueRow{1795, 1012, ValueType::shortValue, 0},    FixedValueRow{1796, 1012, ValueType::shortValue, 1},
    FixedValueRow{1797, 1012, ValueType::shortValue, 3},    FixedValueRow{1798, 1012, ValueType::shortValue, 2},
    FixedValueRow{1799, 1012, ValueType::shortValue, 4},    FixedValueRow{1800, 1012, ValueType::shortValue, 5},
    FixedValueRow{1955, 964, ValueType::shortValue, 1},     FixedValueRow{1956, 964, ValueType::shortValue, 2},
    FixedValueRow{1981, 1051, ValueType::shortValue, 1},    FixedValueRow{1982, 1051, ValueType::shortValue, 2},
    FixedValueRow{1983, 1051, ValueType::shortValue, 4},    FixedValueRow{1985, 1051, ValueType::shortValue, 3},
    FixedValueRow{1718, 904, ValueType::shortValue, 0},     FixedValueRow{1719, 904, ValueType::shortValue, 1},
    FixedValueRow{1720, 904, ValueType::shortValue, 2},     FixedValueRow{2029, 1085, ValueType::shortValue, 1},    FixedValueRow{2030, 1085, ValueType::shortValue, 2},
    FixedValueRow{2031, 1085, ValueType::shortValue, 3},    FixedValueRow{1152, 227, ValueType::intValue, 5},
    FixedValueRow{1154, 227, ValueType::intValue, 2},       FixedValueRow{1155, 227, ValueType::intValue, 6},
    FixedValueRow{1156, 227, ValueType::intValue, 7},       FixedValueRow{1894, 1015, ValueType::intValue, 1},
    FixedValueRow{1895, 1015, ValueType::intValue, 3},      FixedValueRow{1896, 1015, ValueType::intValue, 2},
    FixedValueRow{1897, 1015, ValueType::intValue, 4},      FixedValueRow{2528, 227, ValueType::intValue, 1},
    FixedValueRow{1658, 858, ValueType::boolValue, 1},      FixedValueRow{1659, 858, ValueType::boolValue, 0},
    FixedValueRow{1662, 857, ValueType::boolValue, 1},      FixedValueRow{1663, 857, ValueType::boolValue, 0},
    FixedValueRow{1729, 879, ValueType::boolValue, 0},      FixedValueRow{1730, 879, ValueType::boolValue, 1},
    FixedValueRow{1900, 1017, ValueType::boolValue, 0},     FixedValueRow{1901, 1017, ValueType::boolValue, 1},
    FixedValueRow{2176, 199, ValueType::boolValue, 0},      FixedValueRow{2532, 199, ValueType::boolValue, 1},
    FixedValueRow{2229, 1259, ValueType::categoryShort, 0}, FixedValueRow{2230, 1259, ValueType::categoryShort, 1},
    FixedValueRow{2231, 1259, ValueType::categoryShort, 2},
};

template <class Row, std::size_t N>
const Row* findRow(const std::array<Row, N>& rows, int controlId) {
    for (const Row& row : rows) {
        if (row.control == controlId) return &row;
    }
    return nullptr;
}

// The characters the datatype length takes besides the digits.
QString lengthCharacters(std::uint32_t databaseType) {
    if (nbx::NBXDatabaseSQLServer::isSQLServerDatabase(databaseType)) return QStringLiteral("-max");
    if (nbx::NBXDatabaseDB2::isDB2Database(databaseType)) return QStringLiteral("-KMG");
    return QStringLiteral("-");
}

std::vector<std::int64_t> allowedValuesOf(int controlId) {
    if (controlId == 1813) return {1, 2, 4, 8, 16, 32, 64};
    if (controlId == 1870) return {1, 2, 4, 8, 16, 32, 64, 128};
    return {};
}

}  // namespace

std::unique_ptr<CPPPropVis> CreatePropVis(int controlId, std::uint32_t databaseType) {
    using Choice = CPPPropVis_RadioGroup::Choice;
    // A control whose widget a page library provides is that library's.
    if (const PropVisMaker* registered = registeredPropVis(controlId)) return (*registered)(databaseType);
    if (const CheckRow* row = findRow(kCheckBoxes, controlId)) {
        return std::make_unique<CPPPropVis_BoolCheckbox>(row->property, row->control, row->manageVisibility,
                                                         row->label);
    }
    // "Not Partitioned" shows the Partitioned property the other way round.
    if (controlId == 1793) return std::make_unique<CPPPropVis_BoolCheckbox>(875, 1793, true, none, true);
    if (const EditRow* row = findRow(kEdits, controlId)) {
        return std::make_unique<CPPPropVis_EditString>(row->property, row->control, row->label, row->emptyResets,
                                                       row->stretchRight, row->labelFirst, row->maxLength,
                                                       row->collapseLayout);
    }
    if (const NumericRow* row = findRow(kNumerics, controlId)) {
        const QString extra = row->extra != nullptr ? QString::fromLatin1(row->extra) : lengthCharacters(databaseType);
        return std::make_unique<CPPPropVis_NumericEdit>(row->property, row->control, row->label, extra, row->minimum,
                                                        row->maximum, row->maxLength, row->manageVisibility,
                                                        row->collapseLayout, row->third, allowedValuesOf(controlId));
    }
    if (const RefRow* row = findRow(kRefCombos, controlId)) {
        return std::make_unique<CPPPropVis_RefCombo>(row->property, row->control, row->label, row->objectType,
                                                     row->fullPathNames, row->noneItem, row->collapses,
                                                     row->rightMargin);
    }
    if (controlId == 2022)
        return std::make_unique<CPPPropVis_RefTypesCombo>(1078, 2022, 2021, std::vector<std::uint32_t>{6, 14});
    if (const TranslatedRow* row = findRow(kTranslated, controlId)) {
        return std::make_unique<CPPPropVis_TranslaterCombo>(row->property, row->control, row->label, row->collapses,
                                                            row->third, row->hideWhenNotApplicable);
    }
    if (const SingleSpecialRow* row = findRow(kSingleSpecials, controlId)) {
        return std::make_unique<CPPPropVis_NumericOrSpecialValueCombo>(row->property, row->control, row->label,
                                                                       QString::fromLatin1(row->text), row->value,
                                                                       QString::fromLatin1(row->extra));
    }
    if (controlId == 1919) {
        return std::make_unique<CPPPropVis_NumericOrSpecialValuesCombo>(
            912, 1919, 1908,
            std::vector<SpecialValue>{{QStringLiteral("MINVALUE"), int64Min}, {QStringLiteral("MAXVALUE"), int64Max}},
            QStringLiteral("-1"));
    }
    if (const ProfileLimitRow* row = findRow(kProfileLimits, controlId)) {
        const char* first = row->property == 1371 ? "NULL" : "UNLIMITED";
        return std::make_unique<CPPPropVis_NumericOrSpecialValuesCombo>(
            row->property, row->control, row->label,
            std::vector<SpecialValue>{{QString::fromLatin1(first), 0}, {QStringLiteral("DEFAULT"), 0}},
            QString::fromLatin1(row->extra));
    }
    if (const FixedValueRow* row = findRow(kFixedValues, controlId)) {
        switch (row->type) {
        case ValueType::shortValue:
            return std::make_unique<CPPPropVis_StaticValSetter<std::int16_t>>(row->property, row->control,
                                                                              static_cast<std::int16_t>(row->value));
        case ValueType::intValue:
            return std::make_unique<CPPPropVis_StaticValSetter<std::int32_t>>(row->property, row->control, row->value);
        case ValueType::boolValue:
            return std::make_unique<CPPPropVis_StaticValSetter<bool>>(row->property, row->control, row->value != 0);
        case ValueType::categoryShort:
            return std::make_unique<CPPPropVis_SubcatTransformStaticValSetter>(row->control,
                                                                               static_cast<std::int16_t>(row->value));
        }
    }
    switch (controlId) {
    case 1808: return std::make_unique<CPPPropVisProp_Name>();
    case 1193: return std::make_unique<CPPPropVis_NotNull>();
    case 1573: return std::make_unique<CPPPropVisProp_Generate>();
    case 1048: return std::make_unique<CPPPropVis_PKCheck>();
    case 1088: return std::make_unique<CPPPropVis_UKCheck>();
    case 1042: return std::make_unique<CPPPropVisProp_Datatype>();
    case 1877: return std::make_unique<CPPPropVisProp_Inherits>();
    case 1819: return std::make_unique<CPPPropVis_DefaultTablespaceCheck>();
    case 1938: return std::make_unique<CPPPropVis_ArrayDimensions>();
    case 1657: return std::make_unique<CPPPropVisProp_DB2LOBOptionsGbx>();
    case 2223: return std::make_unique<CPPPropVisPropCategoryTransformGbx>();
    case 1889: return std::make_unique<CPPPropVis_IndexMemberDescendingCheck>();
    case 1890: {
        // PostgreSQL NULLS FIRST follows the sort order too.
        auto nullsFirst = std::make_unique<CPPPropVis_BoolCheckbox>(971, 1890, true, none);
        nullsFirst->alsoShownFor = 1003;
        return nullsFirst;
    }
    case 1898:
        // A PostgreSQL rule's event: Select, Insert, Update, Delete.
        return std::make_unique<CPPPropVis_RadioGroup>(
            1015, 1898, std::vector<Choice>{{1894, 1}, {1895, 3}, {1896, 2}, {1897, 4}}, true);
    case 1899: {
        // A PostgreSQL rule's ALSO (false) or INSTEAD (true).
        auto instead =
            std::make_unique<CPPPropVis_RadioGroup>(1017, 1899, std::vector<Choice>{{1900, 0}, {1901, 1}}, true);
        instead->unsetValue = 0;
        return instead;
    }
    case 1786:
        // DB2 for z/OS GBPCACHE: a translated value.
        return std::make_unique<CPPPropVis_TranslaterCombo>(997, 1786, 1785, true, -1, true);
    case 1774: return std::make_unique<CPPPropVisPropDB2zOSUsingClause>();
    case 1736: return std::make_unique<CPPPropVisPropDB2zOSUsingGbx>();
    case 2525: {
        // PostgreSQL constraint timing: INITIALLY IMMEDIATE (false) or DEFERRED (true).
        auto timing =
            std::make_unique<CPPPropVis_RadioGroup>(199, 2525, std::vector<Choice>{{2176, 0}, {2532, 1}}, true);
        timing->unsetValue = 0;
        return timing;
    }
    case 1805:
        // DB2 for z/OS lock size: Any, Table, Tablespace, Row, Page, Lob.
        return std::make_unique<CPPPropVis_RadioGroup>(
            1012, 1805, std::vector<Choice>{{1795, 0}, {1796, 1}, {1798, 2}, {1797, 3}, {1799, 4}, {1800, 5}}, true);
    case 1731:
        // DB2 reverse scans: Allow (false), Disallow (true).
        return std::make_unique<CPPPropVis_RadioGroup>(879, 1731, std::vector<Choice>{{1729, 0}, {1730, 1}}, true);
    case 1954: {
        // A DB2 for z/OS tablespace's type, Large unless set; shown disabled where it does not apply.
        auto type =
            std::make_unique<CPPPropVis_RadioGroup>(964, 1954, std::vector<Choice>{{1955, 1}, {1956, 2}}, false);
        type->unsetValue = 1;
        return type;
    }
    case 2032: {
        // A DB2 for z/OS procedure's type: External, SQL External, SQL Native.
        auto type = std::make_unique<CPPPropVis_RadioGroup>(
            1085, 2032, std::vector<Choice>{{2029, 1}, {2030, 2}, {2031, 3}}, false);
        type->unsetValue = 0;
        return type;
    }
    case 1984:
        // A DB2 for z/OS function's type: External Scalar, External Table, Sourced, SQL Scalar.
        return std::make_unique<CPPPropVis_RadioGroup>(
            1051, 1984, std::vector<Choice>{{1981, 1}, {1982, 2}, {1985, 3}, {1983, 4}}, true);
    case 1717: {
        // Who maintains a DB2 for z/OS materialized query table; the third
        // button, where a dialog has it, is not part of the laid-out group.
        auto maintained = std::make_unique<CPPPropVis_RadioGroup>(
            904, 1717, std::vector<Choice>{{1718, 0}, {1719, 1}, {1720, 2}}, true, std::vector<int>{1717, 1718, 1719});
        maintained->unsetValue = 0;
        return maintained;
    }
    case 1857: {
        // The kind of a PostgreSQL type: Composite, Enumerated, External, Alias, Base.
        auto kinds = std::make_unique<CPPPropVis_RadioGroup>(
            227, 1857, std::vector<Choice>{{1154, 2}, {1155, 6}, {1156, 7}, {1152, 5}, {2528, 1}}, false);
        kinds->alwaysShown = true;
        return kinds;
    }
    // Links: Default Tablespace shows the database page; Owned By names its object.
    case 1612: return std::make_unique<CPPPropVis_Hyperlink>(426, 1612, 550, -1, false, false);
    case 2043: return std::make_unique<CPPPropVis_Hyperlink>(1028, 2043, 0, 1318, true, true);
    case 1859: return std::make_unique<CPPPropVis_ListCtrl>(916, 1859);
    case 2214: return std::make_unique<CPPPropVis_LibraryFile>();
    case 2222: return std::make_unique<CPPPropVis_OpenModelSource>();
    case 2221: return std::make_unique<CPPPropVis_SyncModelSource>();
    case 2479: return std::make_unique<CPPPropVis_RefreshModelSource>();
    case 2480: return std::make_unique<CPPPropVis_UpdateModelSource>();
    default: break;
    }
    if (controlId >= 1820 && controlId <= 1843) {
        if (controlId % 2 == 0) return std::make_unique<CPPPropVis_Category>(controlId);
        return std::make_unique<CPPPropVis_CategoryEnd>(controlId);
    }
    return nullptr;
}

}  // namespace qm::pages
