// What the meta model dump cannot show of the definitions of relations,
// indexes, columns, graphics, compare filters, the schema generation option
// set and the database versions: answers found through bases and
// compositions, kind tests, abstract types refused at creation, the order of
// child types, and the lists the generic hooks were made with.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "hooks/database_objects/property_read_only.h"
#include "hooks/editing/deep_inh.h"
#include "hooks/objects/object.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "opf/transaction_object.h"

namespace {

const opf::meta_object& relationIndexGraphicsDefinitionsTestType(std::uint32_t id) {
    const opf::meta_object* found = nbx_test::domain_framework().meta_model().meta_object(id);
    if (found == nullptr) throw std::logic_error("no type " + std::to_string(id));
    return *found;
}

// An attribute answer as the lookup gives it: none, a flag, a number or a
// text (the kinds of value the definitions store).
struct no_answer {
    bool operator==(const no_answer&) const = default;
};
using definitions_answer = std::variant<no_answer, bool, std::int64_t, std::string>;

definitions_answer relation_index_graphics_definitions_test_answer_of(const opf::abstract_property* value) {
    if (value == nullptr) return no_answer{};
    if (const auto* b = dynamic_cast<const opf::bool_property*>(value)) return b->value();
    if (const auto* s = dynamic_cast<const opf::short_property*>(value)) return std::int64_t{s->value()};
    if (const auto* i = dynamic_cast<const opf::int_property*>(value)) return std::int64_t{i->value()};
    if (const auto* u = dynamic_cast<const opf::uint_property*>(value)) return std::int64_t{u->value()};
    if (const auto* l = dynamic_cast<const opf::long_long_property*>(value)) return std::int64_t{l->value()};
    if (const auto* t = dynamic_cast<const opf::string_property*>(value)) return t->value();
    return "value of another kind: " + value->as_string();
}

std::string relation_index_graphics_definitions_test_text_of(const definitions_answer& a) {
    if (std::holds_alternative<no_answer>(a)) return "none";
    if (const bool* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
    if (const std::int64_t* n = std::get_if<std::int64_t>(&a)) return std::to_string(*n);
    return '"' + std::get<std::string>(a) + '"';
}

struct relation_index_graphics_definitions_test_type_attribute_case {
    std::uint32_t type;
    std::uint32_t attribute;
    definitions_answer expected;
    const char* why;
};

// Class attributes answer from the type, else (for inherited attributes) from
// the bases in order; 1014 is not inherited.
TEST(RelationIndexGraphicsDefinitions, ClassAttributesAnswerThroughTheirBases) {
    const relation_index_graphics_definitions_test_type_attribute_case cases[] = {
        {57, 1006, true, "Type Attribute sets no 1006 and has it through Type Attribute Template"},
        {57, 1014, no_answer{}, "1014 is not inherited from Type Attribute Template"},
        {135, 2200, true, "MView Graphics has DB2 z/OS 7 through MView Graphics Template"},
        {135, 1502, true, "MView Graphics sets Oracle 9i itself"},
        {137, 1003, true, "MView Column Graphics has Views Object through Graphics"},
        {142, 1023, false, "Child Graphics sets 1023 false over its template base"},
        {143, 1023, true, "Child Graphics Template is a drawable template explorer object"},
        {266, 1023, false, "Object Graphics is no drawable template explorer object"},
        {267, 1023, true, "Object Graphics Template is one"},
        {77, 1501, true, "REF Relation keeps 1501 through its family restriction"},
        {77, 1600, false, "the Oracle restriction sets MySQL 5.0 false"},
        {77, 1804, false, "the Oracle restriction sets SQL Server CE35 false"},
        {77, 2400, false, "the Oracle restriction sets c-treeACE 10 false"},
        {76, 1501, no_answer{}, "View Relation leaves 1501 unset"},
        {76, 2300, false, "the Oracle restriction sets Logical false"},
        {115, 1502, true, "View Relation Template carries Oracle 9i"},
        {115, 1501, no_answer{}, "and no other first-version attribute"},
        {12, 1001, false, "Relation is no modelling concept"},
        {99, 1001, true, "Relation Template is one"},
        {12, 1025, std::int64_t{13}, "Relation sorts at priority 13"},
        {11, 1025, std::int64_t{14}, "Index sorts at priority 14"},
        {112, 2300, false, "Index Template Base does not exist in Logical"},
        {7, 11013, std::string("Attribute"), "the table column is named Attribute in Logical models"},
        {127, 11013, std::string("Entity Graphics"), "the table drawable is named Entity Graphics"},
        {326, 2300, true, "Category exists in Logical"},
        {327, 2300, false, "Subcat Parent Relation does not"},
        {55, 1151, true, "Type is never reverse engineered from c-treeACE"},
        {55, 1055, no_answer{}, "yet nothing keeps it out of c-treeACE models"},
        {359, 1501, true, "Oracle 19c carries the version attributes of its predecessors"},
        {359, 1505, true, "Oracle 19c has Oracle 12c through its chain"},
        {359, 14, true, "Skip in Compare comes from Oracle 8i"},
        {359, 1014, true, "every version sets 1014 itself"},
        {61, 4, true, "version types are internal through Generic Database"},
        {61, 1005, false, "and no reporting objects"},
        {196, 1603, true, "MySQL 5.7 derives from MySQL 5.5 (1603)"},
        {196, 1602, true, "and sets its own 1602"},
        {60, 1025, std::int64_t{22}, "the option set sorts at priority 22"},
    };
    for (const relation_index_graphics_definitions_test_type_attribute_case& c : cases) {
        const definitions_answer actual = relation_index_graphics_definitions_test_answer_of(
            relationIndexGraphicsDefinitionsTestType(c.type).find_attribute(c.attribute));
        EXPECT_EQ(relation_index_graphics_definitions_test_text_of(actual),
                  relation_index_graphics_definitions_test_text_of(c.expected))
            << "type " << c.type << ", attribute " << c.attribute << ": " << c.why;
    }
}

struct relation_index_graphics_definitions_test_property_attribute_case {
    std::uint32_t type;
    std::uint32_t property;
    std::uint32_t attribute;
    definitions_answer expected;
    const char* why;
};

// Properties answer on every type that has them, through the bases; a local
// override keeps what it does not set from the property it overrides.
TEST(RelationIndexGraphicsDefinitions, PropertyAttributesAnswerOnTheTypesThatHaveThem) {
    const relation_index_graphics_definitions_test_property_attribute_case cases[] = {
        {11, 54, 10, true, "Index has Index Template Base's Schema, a copied reference"},
        {11, 54, 1044, std::int64_t{9}, "which refers to Schema"},
        {11, 131, 1044, std::int64_t{37}, "Index has Index Template's TABLESPACE, a Tablespace reference"},
        {11, 131, 11005, std::string("Tablespace"), "named Tablespace in DB2 models"},
        {11, 875, 6, true, "Partitioned is not inheritable"},
        {12, 7, 11005, std::string("Enforced"), "Relation has Relation Template's Enabled"},
        {12, 7, 11009, std::string("Enforced"), "also named Enforced in DB2 z/OS models"},
        {12, 54, 11002, std::string("Database"), "Relation's Schema is named Database in MySQL"},
        {12, 54, 1804, false, "and does not exist in SQL Server CE35"},
        {12, 54, 10, no_answer{}, "unlike the index Schema it is not a copied reference"},
        {12, 545, 1038, true, "Migrate Option comes from Table Or View Relation Template"},
        {99, 656, 15, true, "Auto Rename Migrating Column is deprecated"},
        {25, 972, 2102, true, "Operator Class exists from PostgreSQL 8.3"},
        {7, 972, 2101, true, "on a table column 972 is the DB Template, from PostgreSQL 8.2"},
        {96, 604, 11011,
         std::string("The index method to be used. Choices are btree, hash, gist, and gin. The default "
                     "method is btree"),
         "Storage Type carries its PostgreSQL definition"},
        {60, 657, 1011, std::int64_t{9}, "Create Schema governs the CREATE of Schema"},
        {60, 657, 1018, false, "every create option carries 1018 false"},
        {60, 291, 1011, std::int64_t{54}, "Create Oracle Packages governs Package"},
        {60, 1206, 1052, std::int64_t{8}, "Synonym Sort Option orders Synonyms"},
        {60, 1206, 11005, std::string("Alias Sort Option"), "named for DB2 LUW"},
        {60, 30, 1018, no_answer{}, "Is Alter Script Schema Generation carries no 1018"},
        {60, 1392, 1006, no_answer{}, "Create Table Triggers At End carries no attribute at all"},
        {60, 1392, 1018, no_answer{}, "not even 1018"},
        {182, 797, 1006, true, "the database filter's option 797 is a database property"},
        {183, 797, 1001, true, "the model filter's option 797 is a modelling concept"},
        {334, 1317, 1038, true, "Password is excluded from database compare"},
        {23, 1, 14, true, "the local Name of a drawable is skipped in compare"},
        {3, 1, 14, no_answer{}, "while Generic Object's Name is not"},
        {127, 1, 14, true, "the drawables built on Table Or View Graphics inherit the local Name"},
        {34, 874, 7, std::int64_t{20}, "Generic Database's default datatype length"},
        {359, 874, 7, std::int64_t{20}, "which no version overrides"},
        {34, 230, 7, std::string("CHARACTER"), "Generic Database's default type name"},
        {359, 230, 7, std::string("VARCHAR2"), "Oracle 19c answers the type name of Oracle 8i"},
        {321, 230, 7, std::string("Undefined"), "Logical has its own"},
        {359, 112, 7, std::int64_t{1507}, "each version names its version attribute"},
        {196, 112, 7, std::int64_t{1602}, "MySQL 5.7 names 1602"},
        {359, 1, 7, std::string("Oracle19c"), "the display name has no blank"},
        {34, 231, 15, true, "Deprecated Datatype Length is deprecated"},
    };
    for (const relation_index_graphics_definitions_test_property_attribute_case& c : cases) {
        const opf::meta_property* property = relationIndexGraphicsDefinitionsTestType(c.type).property(c.property);
        ASSERT_NE(property, nullptr) << "type " << c.type << " has no property " << c.property;
        const definitions_answer actual =
            relation_index_graphics_definitions_test_answer_of(property->find_attribute(c.attribute));
        EXPECT_EQ(relation_index_graphics_definitions_test_text_of(actual),
                  relation_index_graphics_definitions_test_text_of(c.expected))
            << "type " << c.type << ", property " << c.property << ", attribute " << c.attribute << ": " << c.why;
    }
}

// A local override is a property of its own with the overridden one as its
// base: name, datatype and help text stay those of the base property, and
// the base type keeps its own default.
TEST(RelationIndexGraphicsDefinitions, LocalOverridesKeepNameDatatypeAndHelp) {
    struct override_case {
        std::uint32_t type;
        std::uint32_t base_type;
        std::uint32_t property;
    };
    const override_case cases[] = {{53, 34, 112}, {53, 34, 230}, {359, 34, 1}, {166, 34, 118}, {23, 3, 1}, {198, 3, 1}};
    for (const override_case& c : cases) {
        const opf::meta_property* local = relationIndexGraphicsDefinitionsTestType(c.type).property(c.property);
        const opf::meta_property* inherited =
            relationIndexGraphicsDefinitionsTestType(c.base_type).property(c.property);
        ASSERT_NE(local, nullptr);
        ASSERT_NE(inherited, nullptr);
        EXPECT_NE(local, inherited) << "type " << c.type << " has no local property " << c.property;
        EXPECT_EQ(local->name(), inherited->name());
        EXPECT_EQ(local->datatype(), inherited->datatype());
        EXPECT_EQ(local->definition(), inherited->definition());
    }
    EXPECT_EQ(relation_index_graphics_definitions_test_text_of(relation_index_graphics_definitions_test_answer_of(
                  relationIndexGraphicsDefinitionsTestType(34).property(112)->find_attribute(7))),
              "none");
    EXPECT_EQ(relation_index_graphics_definitions_test_text_of(relation_index_graphics_definitions_test_answer_of(
                  relationIndexGraphicsDefinitionsTestType(34).property(230)->find_attribute(7))),
              "\"CHARACTER\"");
}

TEST(RelationIndexGraphicsDefinitions, PropertiesKeepTheirDatatypes) {
    struct datatype_case {
        std::uint32_t type;
        std::uint32_t property;
        std::uint32_t datatype;
    };
    const datatype_case cases[] = {
        {112, 1000, opf::datatype::long_long}, {34, 874, opf::datatype::long_long},
        {34, 112, opf::datatype::integer},     {182, 822, opf::datatype::vector},
        {183, 1273, 22 /* Ids Filter */},      {183, 659, 20 /* Meta Filter */},
        {255, 1105, 10 /* Point */},           {23, 6, 11 /* Rectangle */},
        {23, 93, 13 /* Transform */},          {23, 211, 12 /* Binary */},
        {55, 235, 14 /* Meta Datatype */},     {11, 34, opf::datatype::vector},
    };
    for (const datatype_case& c : cases) {
        const opf::meta_property* property = relationIndexGraphicsDefinitionsTestType(c.type).property(c.property);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->datatype(), c.datatype) << "type " << c.type << ", property " << c.property;
    }
}

// Kind tests answer a type's own inherits-from ids and those of its bases.
TEST(RelationIndexGraphicsDefinitions, KindTestsAnswerOwnAndBaseIds) {
    struct kind_case {
        std::uint32_t type;
        std::uint32_t kind;
        bool expected;
    };
    const kind_case cases[] = {
        {266, 143, true}, {266, 267, true}, {266, 125, true}, {266, 23, false}, {7, 7, true},
        {7, 15, true},    {109, 57, true},  {63, 78, true},   {63, 57, true},   {12, 99, true},
        {76, 115, true},  {11, 96, true},   {11, 11, true},   {25, 25, true},   {65, 65, true},
        {138, 125, true}, {126, 126, true}, {126, 125, true}, {119, 79, true},  {119, 7, true},
    };
    for (const kind_case& c : cases)
        EXPECT_EQ(relationIndexGraphicsDefinitionsTestType(c.type).is_kind_of(c.kind), c.expected)
            << "type " << c.type << ", kind " << c.kind;
}

std::vector<std::uint32_t> child_type_ids(const opf::meta_object& t) {
    std::vector<std::uint32_t> ids;
    for (const opf::meta_composition* child : t.child_types()) ids.push_back(child->id());
    return ids;
}

// The child types a type declares come first, in the order declared.
TEST(RelationIndexGraphicsDefinitions, ChildTypesComeInTheListedOrder) {
    struct children_case {
        std::uint32_t type;
        std::vector<std::uint32_t> listed;
    };
    const children_case cases[] = {
        {162, {127, 266, 131, 135, 144, 146, 148, 150, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162}},
        {11, {25, 40}},
        {7, {7, 6, 64}},
        {334, {330, 331, 332}},
        {127, {129, 144}},
        {2, {49999, 34}},
        {194, {25}},
        {55, {57, 302}},
    };
    for (const children_case& c : cases) {
        const std::vector<std::uint32_t> actual = child_type_ids(relationIndexGraphicsDefinitionsTestType(c.type));
        ASSERT_GE(actual.size(), c.listed.size()) << "type " << c.type;
        EXPECT_EQ(std::vector<std::uint32_t>(actual.begin(), actual.begin() + static_cast<long>(c.listed.size())),
                  c.listed)
            << "type " << c.type;
    }
}

// A containment rule answers its own attributes, else those of its child type.
TEST(RelationIndexGraphicsDefinitions, ContainmentRulesAnswerOwnThenChildTypeAttributes) {
    struct containment_case {
        std::uint32_t owner;
        std::uint32_t child;
        std::uint32_t attribute;
        definitions_answer expected;
    };
    const containment_case cases[] = {
        {11, 40, 1501, true},  {11, 40, 1801, true},  {11, 40, 1802, false},   {11, 40, 1804, false},
        {11, 40, 1600, false}, {11, 40, 1700, false}, {11, 40, 1014, true},    {11, 40, 1038, true},
        {7, 6, 1700, false},   {7, 6, 2000, false},   {326, 327, 2300, false}, {11, 25, 1006, true},
        {2, 34, 1014, true},
    };
    for (const containment_case& c : cases) {
        const opf::meta_composition* rule = relationIndexGraphicsDefinitionsTestType(c.owner).child_type(c.child);
        ASSERT_NE(rule, nullptr) << c.owner << " owns no " << c.child;
        EXPECT_EQ(relation_index_graphics_definitions_test_text_of(
                      relation_index_graphics_definitions_test_answer_of(rule->find_attribute(c.attribute))),
                  relation_index_graphics_definitions_test_text_of(c.expected))
            << "type " << c.owner << ", child type " << c.child << ", attribute " << c.attribute;
    }
}

std::vector<opf::semantic_ptr> hooks_of(std::uint32_t type_id, int kind) {
    std::vector<opf::semantic_ptr> hooks;
    (void)relationIndexGraphicsDefinitionsTestType(type_id).semantics(kind, hooks);  // an empty list answers false
    return hooks;
}

std::vector<int> relation_index_graphics_definitions_test_hook_ids(std::uint32_t type_id, int kind) {
    std::vector<int> ids;
    for (const opf::semantic_ptr& hook : hooks_of(type_id, kind)) ids.push_back(hook->id());
    return ids;
}

TEST(RelationIndexGraphicsDefinitions, GenericHooksCarryTheirListedProperties) {
    const auto* columns = dynamic_cast<const nbx::database_objects::NSPropertyReadOnly*>(
        relationIndexGraphicsDefinitionsTestType(109).semantic(11401));
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(columns->property_ids(), (std::vector<std::uint32_t>{441, 442, 443, 575}));
    const auto* notes = dynamic_cast<const nbx::database_objects::NSPropertyReadOnly*>(
        relationIndexGraphicsDefinitionsTestType(255).semantic(11401));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->property_ids(), (std::vector<std::uint32_t>{1110}));

    const auto* order = dynamic_cast<const nbx::objects::NBXObject::ns_physorder_post_prop_get*>(
        relationIndexGraphicsDefinitionsTestType(11).semantic(12813));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->child_type(), 25u);

    // Each element deleted from a key constraint's Columns runs the key's own
    // hook first and the delete-if-empty hook on 312 after it.
    EXPECT_EQ(relation_index_graphics_definitions_test_hook_ids(65, opf::semantic_kind::post_prop_delete_vecprop),
              (std::vector<int>{12117, 11405}));
}

TEST(RelationIndexGraphicsDefinitions, DeepInheritanceHooksCarryTheirEntries) {
    using nbx::editing::NBXDeepInh;
    using nbx::editing::NBXDeepInhEntry;
    struct expected_entry {
        std::uint32_t child_type;
        bool flag1, flag2, flag3;
    };
    struct deep_case {
        std::uint32_t type;
        std::vector<expected_entry> entries;
    };
    const deep_case cases[] = {
        {11, {{25, false, true, false}}},
        {334, {{330, true, true, false}, {331, true, true, false}, {332, true, true, false}}},
    };
    for (const deep_case& c : cases) {
        const auto* update = dynamic_cast<const NBXDeepInh::ns_deep_update*>(
            relationIndexGraphicsDefinitionsTestType(c.type).semantic(20314));
        const auto* validate = dynamic_cast<const NBXDeepInh::ns_deep_validate*>(
            relationIndexGraphicsDefinitionsTestType(c.type).semantic(20315));
        ASSERT_NE(update, nullptr) << "type " << c.type;
        ASSERT_NE(validate, nullptr) << "type " << c.type;
        EXPECT_NE(&update->entries(), &validate->entries()) << "each hook keeps its own copy";
        const std::vector<NBXDeepInhEntry>& entries = update->entries();
        ASSERT_EQ(entries.size(), c.entries.size()) << "type " << c.type;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].inherited_child_type, c.entries[i].child_type);
            EXPECT_EQ(entries[i].inheriting_child_type, c.entries[i].child_type);
            EXPECT_EQ(entries[i].flag1, c.entries[i].flag1);
            EXPECT_EQ(entries[i].flag2, c.entries[i].flag2);
            EXPECT_EQ(entries[i].flag3, c.entries[i].flag3);
        }
    }
}

// No object of an abstract type can be created; the concrete types built on
// them can.
TEST(RelationIndexGraphicsDefinitions, AbstractTypesCannotBeCreated) {
    const std::uint32_t abstract_types[] = {114, 112, 110, 195, 239, 109, 125, 138, 140, 23,
                                            139, 141, 328, 164, 198, 205, 301, 334, 34};
    const std::uint32_t concrete_types[] = {99, 115, 96, 126, 128, 143, 152, 160, 204, 192, 53, 359};
    opf::framework& fw = nbx_test::domain_framework();
    opf::object* root = fw.create_object(opf::meta_type::model, nullptr);
    ASSERT_NE(root, nullptr);
    {
        opf::transaction_object t(root->model(), "Create");
        for (const std::uint32_t id : abstract_types) {
            EXPECT_TRUE(relationIndexGraphicsDefinitionsTestType(id).is_abstract()) << "type " << id;
            EXPECT_EQ(fw.create_object(id, root), nullptr) << "type " << id;
        }
        for (const std::uint32_t id : concrete_types) {
            EXPECT_FALSE(relationIndexGraphicsDefinitionsTestType(id).is_abstract()) << "type " << id;
            EXPECT_NE(fw.create_object(id, root), nullptr) << "type " << id;
        }
        ASSERT_TRUE(t.commit());
    }
    EXPECT_TRUE(fw.delete_object(root));
}

}  // namespace
