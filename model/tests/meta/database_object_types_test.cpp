// The database object types as the builder leaves them: what the golden dump
// cannot show, because it reads only what each element declares itself:
// attribute lookups through bases, containment rules and overrides, child
// types in the order a type reports them, kinds, referenced types, and the
// hooks a type ends up running.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "hooks/database_objects/delete_vec_prop_if_empty.h"
#include "hooks/database_objects/property_read_only.h"
#include "hooks/editing/deep_inh.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

opf::meta_object& databaseObjectTypesTestType(std::uint32_t id) {
    opf::meta_object* found = nbx_test::domain_framework().meta_model().meta_object(id);
    if (found == nullptr) throw std::logic_error("no type " + std::to_string(id));
    return *found;
}

opf::meta_property& property(std::uint32_t type_id, std::uint32_t property_id) {
    opf::meta_property* found = databaseObjectTypesTestType(type_id).property(property_id);
    if (found == nullptr)
        throw std::logic_error("type " + std::to_string(type_id) + " has no property " + std::to_string(property_id));
    return *found;
}

// What the attribute lookup answers for a flag: true, false or nothing.
template <class Element>
std::optional<bool> flag(const Element& element, std::uint32_t attribute) {
    const opf::abstract_property* value = element.find_attribute(attribute);
    if (value == nullptr) return std::nullopt;
    return dynamic_cast<const opf::bool_property&>(*value).value();
}

constexpr std::optional<bool> databaseObjectTypesTestYes = true;
constexpr std::optional<bool> databaseObjectTypesTestNo = false;
constexpr std::optional<bool> databaseObjectTypesTestNone = std::nullopt;

struct flag_case {
    std::uint32_t type;
    std::uint32_t property;  // 0: the type itself
    std::uint32_t attribute;
    std::optional<bool> expected;
    const char* why;
};

// The version and existence flags a type or property answers, own or through
// its bases (the database catalog decides from these which versions see it).
TEST(DatabaseObjectTypes, FlagLookupsThroughBasesAndOverrides) {
    const flag_case cases[] = {
        {335, 0, 2101, databaseObjectTypesTestNone, "user template: no PostgreSQL"},
        {333, 0, 1600, databaseObjectTypesTestNone, "role template: no MySQL"},
        {330, 0, 2101, databaseObjectTypesTestNone, "system privilege: no PostgreSQL"},
        {193, 0, 1501, databaseObjectTypesTestYes, "user takes Oracle from its template"},
        {193, 0, 1014, databaseObjectTypesTestNo, "user sets 1014 false itself"},
        {10, 0, 1014, databaseObjectTypesTestNone, "1014 does not pass from the role template"},
        {10, 0, 1020, databaseObjectTypesTestNone, "1020 does not pass from the role template"},
        {10, 0, 1024, databaseObjectTypesTestNone, "role sets no naming option"},
        {193, 915, 6, databaseObjectTypesTestYes, "user's object id is not inheritable"},
        {10, 915, 6, databaseObjectTypesTestNone, "role's object id is inheritable"},
        {332, 1292, 1600, databaseObjectTypesTestNo, "As Default: not in MySQL"},
        {8, 0, 1804, databaseObjectTypesTestNo, "synonym: no SQL Server Compact, through its template"},
        {8, 0, 2400, databaseObjectTypesTestYes, "synonym: c-treeACE, through its template"},
        {8, 135, 2200, databaseObjectTypesTestNo, "referenced object: not in DB2 zOS"},
        {8, 135, 2400, databaseObjectTypesTestNone, "referenced object: no c-treeACE flag"},
        {341, 54, 2200, databaseObjectTypesTestNo, "template schema: not in DB2 zOS"},
        {249, 135, 1006, databaseObjectTypesTestYes, "alias reference: a database property without version flag"},
        {186, 0, 1805, databaseObjectTypesTestNo, "partition function: not in Azure"},
        {206, 0, 1802, databaseObjectTypesTestYes, "default takes SQL Server 2000 from its template"},
        {206, 0, 1051, databaseObjectTypesTestYes, "default sets 1051 itself"},
        {206, 0, 1144, databaseObjectTypesTestNone, "default is reverse engineered from SQL Server"},
        {36, 0, 1501, databaseObjectTypesTestYes, "sequence takes Oracle from its template"},
        {36, 0, 1014, databaseObjectTypesTestNone, "1014 does not pass from the sequence template"},
        {36, 0, 1006, databaseObjectTypesTestNo, "the sequence template says -1006 and it is inherited"},
        {233, 236, 2101, databaseObjectTypesTestNone, "PostgreSQL sequence datatype exists only from 10"},
        {233, 236, 2109, databaseObjectTypesTestYes, "PostgreSQL sequence datatype from 10 on"},
        {200, 148, 1503, databaseObjectTypesTestNo, "MAXTRANS not from Oracle 10g on"},
        {89, 145, 1900, databaseObjectTypesTestNone, "deprecated PCTFREE: Oracle only"},
        {200, 145, 1900, databaseObjectTypesTestYes, "plain PCTFREE: DB2 LUW too"},
        {90, 131, 2101, databaseObjectTypesTestNone, "deprecated TABLESPACE: Oracle and MySQL only"},
        {92, 131, 2101, databaseObjectTypesTestYes, "a segment attributes user has the plain TABLESPACE"},
        {82, 0, 15, databaseObjectTypesTestYes, "DEP_Storage is deprecated"},
        {199, 0, 15, databaseObjectTypesTestNone, "Storage is not"},
        {37, 0, 1006, databaseObjectTypesTestNo, "tablespace is not a database object by itself"},
        {37, 915, 6, databaseObjectTypesTestNone, "tablespace object id is inheritable"},
        {13, 175, 2104, databaseObjectTypesTestYes, "Update Columns from PostgreSQL 9.0"},
        {13, 175, 2101, databaseObjectTypesTestNone, "Update Columns not before"},
        {13, 174, 15, databaseObjectTypesTestYes, "Referencing Names is deprecated"},
        {13, 170, 1006, databaseObjectTypesTestNone, "Depricated Triggering Event carries nothing"},
        {13, 0, 2300, databaseObjectTypesTestNo, "no triggers in Logical"},
        {18, 0, 2300, databaseObjectTypesTestNo, "function: no Logical, through Function or Procedure"},
        {17, 0, 2101, databaseObjectTypesTestNo, "procedure: not in PostgreSQL"},
        {18, 0, 2101, databaseObjectTypesTestNone, "function: no own PostgreSQL answer"},
        {18, 934, 2102, databaseObjectTypesTestYes, "Cost from PostgreSQL 8.3"},
        {17, 752, 1801, databaseObjectTypesTestYes, "For Replication from SQL Server 2008"},
        {18, 655, 5, databaseObjectTypesTestYes, "routine comment escape is not persisted"},
        {241, 808, 2103, databaseObjectTypesTestYes, "parameter default expression from PostgreSQL 8.4"},
        {47, 722, 1802, databaseObjectTypesTestNo, "column check: Generate As Rule overridden off for SQL Server 2000"},
        {47, 722, 1805, databaseObjectTypesTestNo, "the override keeps the inherited Azure flag"},
        {47, 54, 10, databaseObjectTypesTestYes, "the Schema override keeps Copy Referenced Object"},
        {190, 722, 1802, databaseObjectTypesTestYes, "the template keeps its own flag"},
        {46, 0, 1700, databaseObjectTypesTestNo, "table check constraint: no ODBC"},
        {46, 0, 1020, databaseObjectTypesTestYes, "table check constraint sets 1020 itself"},
        {45, 35, 1006, databaseObjectTypesTestNone, "check constraint DDL flag: no version sees it"},
        {13, 35, 1006, databaseObjectTypesTestYes, "trigger DDL flag: a database property"},
        {13, 197, 1501, databaseObjectTypesTestYes, "constraint flags reach the trigger"},
        {300, 574, 1015, databaseObjectTypesTestYes, "not-null constraint redeclares Search Condition"},
        {64, 131, 1501, databaseObjectTypesTestNo, "LOB storage TABLESPACE not in Oracle 8i, through its template"},
        {64, 131, 1502, databaseObjectTypesTestYes, "from Oracle 9i"},
        {49, 131, 1900, databaseObjectTypesTestNone, "subpartition TABLESPACE is its own: no DB2 LUW"},
        {48, 131, 1900, databaseObjectTypesTestYes, "partition keeps the inherited TABLESPACE"},
        {49, 0, 1009, databaseObjectTypesTestYes, "subpartition must be reverse engineered"},
        {48, 0, 1009, databaseObjectTypesTestNone, "partition need not"},
        {9, 0, 2300, databaseObjectTypesTestNo, "no schemas in Logical"},
        {9, 0, 1148, databaseObjectTypesTestYes, "schema not reverse engineered from DB2 zOS"},
        {231, 0, 1900, databaseObjectTypesTestNone, "security policy: not in DB2 LUW 7"},
        {231, 0, 1902, databaseObjectTypesTestYes, "security policy from DB2 LUW 9"},
        {19, 0, 2200, databaseObjectTypesTestYes, "bufferpool: DB2 zOS too"},
        {219, 0, 1006, databaseObjectTypesTestNone, "dimension is no database object"},
        {348, 0, 1802, databaseObjectTypesTestYes, "SQL Server 2014 carries its predecessors' attributes"},
        {348, 0, 14, databaseObjectTypesTestYes, "skip in compare comes from the family's first version"},
        {348, 0, 1014, databaseObjectTypesTestNone, "SQL Server 2014 sets no 1014, and 1014 is not inherited"},
        {306, 0, 1014, databaseObjectTypesTestYes, "SQL Server 2012 does"},
        {276, 0, 1806, databaseObjectTypesTestNone, "Azure does not follow SQL Server 2012"},
        {254, 0, 1801, databaseObjectTypesTestNone, "Compact 3.5 does not follow SQL Server 2008"},
        {347, 0, 1904, databaseObjectTypesTestYes, "DB2 LUW 10.5 follows 9.7"},
        {49999, 76, 1802, databaseObjectTypesTestYes, "Generate: SQL Server only"},
        {339, 211, 1021, databaseObjectTypesTestYes, "icon image cannot be reset"},
        {338, 0, 1501, databaseObjectTypesTestNone, "result column: c-treeACE only"},
    };
    for (const flag_case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.property == 0)
            EXPECT_EQ(flag(databaseObjectTypesTestType(c.type), c.attribute), c.expected)
                << c.type << " attribute " << c.attribute;
        else
            EXPECT_EQ(flag(property(c.type, c.property), c.attribute), c.expected)
                << c.type << "/" << c.property << " attribute " << c.attribute;
    }
}

// A property restriction on a child type: a tablespace owns partitions in
// DB2 zOS only; every other family's first version is false on the rule.
TEST(DatabaseObjectTypes, PartitionsUnderATablespaceOnlyInDb2zOs) {
    const opf::meta_composition* partitions = databaseObjectTypesTestType(37).child_type(48);
    ASSERT_NE(partitions, nullptr);
    for (std::uint32_t attribute : {1501u, 1600u, 1800u, 1900u, 2000u, 2101u, 1700u, 1804u, 2300u, 2400u})
        EXPECT_EQ(flag(*partitions, attribute), databaseObjectTypesTestNo) << attribute;
    // The rule sets nothing for DB2 zOS; without a value of its own it answers
    // its child type's, and the partition type says DB2 zOS.
    EXPECT_EQ(partitions->own_attribute(2200), nullptr);
    EXPECT_EQ(flag(*partitions, 2200), databaseObjectTypesTestYes);
    EXPECT_EQ(flag(*databaseObjectTypesTestType(37).child_type(227), 1900), databaseObjectTypesTestYes);
}

struct text_case {
    std::uint32_t type;
    std::uint32_t property;
    std::uint32_t attribute;
    const char* expected;  // null: no value
};

// Per-database names and definitions, and which of them pass through bases.
TEST(DatabaseObjectTypes, PerDatabaseNamesAndDefinitions) {
    const text_case cases[] = {
        {341, 0, 11005, "Alias"},
        {8, 0, 11005, nullptr},  // 11005 is not inherited
        {37, 0, 11009, "Table Space"},
        {206, 0, 11004, "Default Constraint"},
        {73, 0, 11004, "Default Constraint Template"},
        {233, 0, 11007, "Sequence Template"},
        {232, 0, 11007, "Sequence"},
        {240, 0, 11007, "Rule"},
        {9, 0, 11002, "Database"},
        {9, 0, 11014, "User"},
        {46, 0, 11013, "Entity Check"},
        {189, 0, 11013, "Entity Check Template"},
        {47, 0, 11013, "Attribute Check"},
        {201, 131, 11005, "Tablespace"},
        {201, 131, 11009, "Table Space"},
        {92, 131, 11009, "Table Space"},  // inherited along with the property itself
        {218, 312, 11013, "Attributes"},
        {45, 7, 11005, "Enforced"},
        {341, 54, 11002, "Database"},
        {233, 54, 11002, nullptr},
        {18, 627, 11010, "Identifies the output of the function."},
    };
    for (const text_case& c : cases) {
        const opf::abstract_property* value = c.property == 0
                                                  ? databaseObjectTypesTestType(c.type).find_attribute(c.attribute)
                                                  : property(c.type, c.property).find_attribute(c.attribute);
        if (c.expected == nullptr) {
            EXPECT_EQ(value, nullptr) << c.type << "/" << c.property << " " << c.attribute;
        } else {
            ASSERT_NE(value, nullptr) << c.type << "/" << c.property << " " << c.attribute;
            EXPECT_EQ(value->as_string(), c.expected);
        }
    }
}

// The type an object reference refers to (1044), or none.
TEST(DatabaseObjectTypes, ReferencedTypesOfObjectReferences) {
    struct reference_case {
        std::uint32_t type;
        std::uint32_t property;
        std::uint32_t referenced;  // 0: none declared
    };
    const reference_case cases[] = {
        {335, 131, 37}, {335, 1303, 37}, {335, 1375, 345}, {335, 1305, 9},  {333, 928, 9}, {332, 1287, 10},
        {331, 1286, 0}, {331, 1310, 0},  {187, 703, 0},    {181, 236, 55},  {233, 236, 0}, {233, 1028, 0},
        {37, 1039, 0},  {39, 131, 37},   {39, 54, 9},      {18, 970, 242},  {18, 928, 9},  {18, 1080, 0},
        {13, 969, 18},  {190, 573, 44},  {47, 54, 9},      {207, 131, 37},  {49, 131, 37}, {201, 131, 37},
        {90, 131, 0},   {238, 991, 237}, {236, 951, 19},   {236, 992, 238}, {220, 882, 0}, {241, 236, 55},
    };
    for (const reference_case& c : cases) {
        const opf::meta_property& p = property(c.type, c.property);
        EXPECT_EQ(p.datatype(), opf::datatype::object_reference) << c.type << "/" << c.property;
        const opf::abstract_property* value = p.find_attribute(1044);
        if (c.referenced == 0) {
            EXPECT_EQ(value, nullptr) << c.type << "/" << c.property;
        } else {
            ASSERT_NE(value, nullptr) << c.type << "/" << c.property;
            EXPECT_EQ(dynamic_cast<const opf::uint_property&>(*value).value(), c.referenced);
        }
    }
}

// One id, two meanings: a property id names different things on different
// types, so nothing may look a property up by its id alone.
TEST(DatabaseObjectTypes, SharedPropertyIdsKeepTheirOwnNamesAndDatatypes) {
    struct property_case {
        std::uint32_t type;
        std::uint32_t property;
        const char* name;
        std::uint32_t datatype;
        const char* help;
    };
    const property_case cases[] = {
        {39, 168, "DEGREE", opf::datatype::long_int,
         "indicates the degree of parallelism, which is the number of parallel threads used in the parallel "
         "operation"},
        {18, 168, "DEGREE", opf::datatype::boolean,
         "to select a degree of parallelism equal to the number of CPUs available on all participating instances "
         "times the value of the PARALLEL_THREADS_PER_CPU initialization parameter"},
        {330, 1288, "Privilege Type", opf::datatype::integer, ""},
        {331, 1282, "Privilege Type", opf::datatype::integer, ""},
        {181, 136, "Min Value", opf::datatype::real, ""},
        {233, 907, "Min Value", opf::datatype::long_long, "determines the minimum value a sequence can generate"},
        {199, 123, "MAXEXTENTS", opf::datatype::long_int,
         "the total number of extents, including the first, that Oracle can allocate for the object"},
        {87, 123, "MAXEXTENTS", opf::datatype::long_int,
         "the total number of extents, including the first, that Oracle can allocate for the tablespace"},
        {199, 393, "Storage", opf::datatype::string, ""},
        {201, 395, "Segment Attributes", opf::datatype::string, ""},
        {339, 211, "Image Data", 12, ""},  // the domain's binary datatype
        {240, 1015, "Event", opf::datatype::integer, "The event is one of SELECT, INSERT, UPDATE, or DELETE"},
        {225, 961, "Num Pages", opf::datatype::long_long, ""},
        {226, 962, "From", opf::datatype::long_int, ""},
        {49999, 76, "Generate", opf::datatype::boolean,
         "Indicates whether the object should<br>be generated to the database"},
    };
    for (const property_case& c : cases) {
        const opf::meta_property& p = property(c.type, c.property);
        EXPECT_EQ(p.name(), c.name) << c.type << "/" << c.property;
        EXPECT_EQ(p.datatype(), c.datatype) << c.type << "/" << c.property;
        EXPECT_EQ(p.definition(), c.help) << c.type << "/" << c.property;
    }
    // A redeclared property is the type's own, not the one its base has.
    EXPECT_NE(databaseObjectTypesTestType(87).property(123), databaseObjectTypesTestType(203).property(123));
    EXPECT_NE(databaseObjectTypesTestType(300).property(574), databaseObjectTypesTestType(45).property(574));
    EXPECT_EQ(databaseObjectTypesTestType(48).property(131), databaseObjectTypesTestType(201).property(131));
}

// A local override keeps the overridden property's name, datatype and help
// text, and the base type keeps its own values.
TEST(DatabaseObjectTypes, OverridesKeepTheBasePropertysNameAndDatatype) {
    for (std::uint32_t id : {722u, 54u}) {
        const opf::meta_property& local = property(47, id);
        const opf::meta_property& base = property(190, id);
        EXPECT_NE(&local, &base);
        EXPECT_EQ(local.name(), base.name());
        EXPECT_EQ(local.datatype(), base.datatype());
        EXPECT_EQ(local.definition(), base.definition());
        EXPECT_EQ(flag(local, 1802), databaseObjectTypesTestNo);
        EXPECT_EQ(flag(base, 1802), databaseObjectTypesTestYes);
    }
}

std::vector<std::uint32_t> ids_of(const std::vector<opf::meta_composition*>& children) {
    std::vector<std::uint32_t> ids;
    for (const opf::meta_composition* child : children) ids.push_back(child->id());
    return ids;
}

// True when the ids appear in the list in that order (others may stand between).
bool in_order(const std::vector<std::uint32_t>& list, const std::vector<std::uint32_t>& ids) {
    auto at = list.begin();
    for (std::uint32_t id : ids) {
        at = std::find(at, list.end(), id);
        if (at == list.end()) return false;
        ++at;
    }
    return true;
}

// Child types in the order the type reports them: its own first, in
// declaration order, then those of its bases in base order.
TEST(DatabaseObjectTypes, ChildTypesInTheListedOrder) {
    const std::pair<std::uint32_t, std::vector<std::uint32_t>> own[] = {
        {37, {95, 227, 48}}, {48, {49, 64, 93}}, {39, {16, 24}}, {13, {223, 241}}, {227, {225, 226}},
        {231, {234}},        {251, {241}},       {17, {338}},    {45, {40}},       {91, {89}},
        {92, {90}},          {86, {82}},         {87, {83}},     {88, {84}},       {258, {259}},
    };
    for (const auto& [owner, expected] : own) {
        const std::vector<std::uint32_t> all = ids_of(databaseObjectTypesTestType(owner).all_child_types());
        ASSERT_GE(all.size(), expected.size()) << owner;
        EXPECT_EQ(std::vector<std::uint32_t>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(expected.size())),
                  expected)
            << owner;
    }
    const std::pair<std::uint32_t, std::vector<std::uint32_t>> reached[] = {
        {48, {49, 64, 93, 90, 89, 82}},
        {39, {16, 24, 89, 82}},
        {17, {338, 241}},
        {18, {241}},
        {46, {40}},
        {92, {90, 89, 82}},
        {90, {89, 82}},
    };
    for (const auto& [owner, expected] : reached)
        EXPECT_TRUE(in_order(ids_of(databaseObjectTypesTestType(owner).all_child_types()), expected)) << owner;
    EXPECT_FALSE(databaseObjectTypesTestType(199).has_child_type(82));  // the plain clause types own no twins
    // The containment rule of the table-based expression under a check
    // constraint carries its own attributes.
    EXPECT_EQ(flag(*databaseObjectTypesTestType(46).child_type(40), 1014), databaseObjectTypesTestYes);
    EXPECT_EQ(flag(*databaseObjectTypesTestType(46).child_type(40), 1038), databaseObjectTypesTestYes);
}

TEST(DatabaseObjectTypes, KindsAndAbstractFlags) {
    const std::pair<std::uint32_t, std::vector<std::uint32_t>> kinds[] = {
        {37, {26}},   {36, {181}},     {232, {233}}, {13, {13}},  {335, {335}},
        {193, {335}}, {47, {47, 190}}, {300, {300}}, {64, {207}}, {206, {73, 206}},
    };
    for (const auto& [id, of] : kinds)
        for (std::uint32_t kind : of)
            EXPECT_TRUE(databaseObjectTypesTestType(id).is_kind_of(kind)) << id << " of " << kind;
    EXPECT_FALSE(databaseObjectTypesTestType(8).is_kind_of(8));  // a synonym sets no kind of its own

    for (std::uint32_t id : {163u, 45u, 251u, 111u, 218u, 81u, 199u, 200u, 201u, 202u, 203u, 86u, 87u, 88u, 91u, 92u})
        EXPECT_TRUE(databaseObjectTypesTestType(id).is_abstract()) << id;
    for (std::uint32_t id : {82u, 83u, 84u, 89u, 90u, 258u, 18u, 17u, 46u, 47u, 300u, 48u, 9u, 197u, 322u})
        EXPECT_FALSE(databaseObjectTypesTestType(id).is_abstract()) << id;
}

// Objects of the abstract types cannot be created; their deprecated twins
// and the concrete types that derive from them can.
TEST(DatabaseObjectTypes, AbstractTypesCannotBeCreated) {
    opf::framework& fw = nbx_test::domain_framework();
    opf::object* root = fw.create_object(opf::meta_type::model, nullptr);
    ASSERT_NE(root, nullptr);
    {
        opf::transaction_object t(root->model(), "Create");
        for (std::uint32_t id : {163u, 45u, 251u, 111u, 218u, 81u, 199u, 200u, 201u, 202u, 203u, 86u, 87u, 88u})
            EXPECT_EQ(fw.create_object(id, root), nullptr) << id;
        for (std::uint32_t id : {82u, 83u, 84u, 89u, 90u, 46u, 18u, 258u}) {
            opf::object* o = fw.create_object(id, root);
            ASSERT_NE(o, nullptr) << id;
            EXPECT_EQ(o->type(), id);
        }
        EXPECT_TRUE(t.commit());
    }
    EXPECT_TRUE(fw.delete_object(root));
}

std::vector<int> hook_ids(std::uint32_t type_id, int kind) {
    std::vector<opf::semantic_ptr> hooks;
    std::vector<int> ids;
    if (databaseObjectTypesTestType(type_id).semantics(kind, hooks))
        for (const opf::semantic_ptr& hook : hooks) ids.push_back(hook->id());
    return ids;
}

// The hooks a type runs, inherited ones first; a hook class a base already
// attached runs once.
TEST(DatabaseObjectTypes, HooksRunInTheListedOrder) {
    // The read-only hook of Function or Procedure refuses "Escaped Comment"
    // before the routine's own pre-set hook sees it.
    const std::vector<int> pre_sets = hook_ids(18, opf::semantic_kind::pre_prop_set);
    EXPECT_TRUE(in_order(std::vector<std::uint32_t>(pre_sets.begin(), pre_sets.end()), {11401, 20140}));
    const auto* read_only =
        dynamic_cast<const nbx::database_objects::NSPropertyReadOnly*>(databaseObjectTypesTestType(18).semantic(11401));
    ASSERT_NE(read_only, nullptr);
    EXPECT_EQ(read_only->property_ids(), (std::vector<std::uint32_t>{655}));

    // User Defined Property: the framework's post-set hook, then the domain's.
    const std::vector<int> udp = hook_ids(49999, opf::semantic_kind::post_prop_set);
    EXPECT_TRUE(in_order(std::vector<std::uint32_t>(udp.begin(), udp.end()), {2, 20810}));

    // Partition: the delete-if-empty hook holds its three lists, nothing else.
    const auto* lists = dynamic_cast<const nbx::database_objects::NSDeleteVecPropIfEmpty*>(
        databaseObjectTypesTestType(48).semantic(11405));
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(lists->property_ids(), (std::vector<std::uint32_t>{384, 888, 386}));

    // Lob Storage follows the Lob Storage of its template, with its own copy
    // of the one entry in each of its two deep-inheritance hooks.
    for (int id : {20311, 20314}) {
        const opf::semantic* hook = databaseObjectTypesTestType(64).semantic(id);
        ASSERT_NE(hook, nullptr) << id;
        const auto* post_add = dynamic_cast<const nbx::editing::NBXDeepInh::ns_deep_post_add_inherits_from*>(hook);
        const auto* update = dynamic_cast<const nbx::editing::NBXDeepInh::ns_deep_update*>(hook);
        const std::vector<nbx::editing::NBXDeepInhEntry>& entries =
            post_add != nullptr ? post_add->entries() : update->entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].inherited_child_type, 64u);
        EXPECT_EQ(entries[0].inheriting_child_type, 64u);
        EXPECT_TRUE(entries[0].flag1);
        EXPECT_TRUE(entries[0].flag2);
        EXPECT_FALSE(entries[0].flag3);
    }

    // Column Check Constraint Template attaches the check constraint's post-get
    // hook that its base has: it runs once. The same for Storage and the
    // physical-object hook of Oracle Storage.
    const std::vector<int> gets = hook_ids(190, opf::semantic_kind::post_prop_get);
    EXPECT_EQ(std::count(gets.begin(), gets.end(), 17509), 1);
    const std::vector<int> texts = hook_ids(199, opf::semantic_kind::post_prop_get_as_string);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), 11302), 1);
}

}  // namespace
