// What the definitions of the schema object types give the meta model beyond
// the lines of the meta model dump: answers looked up through bases, kind
// tests, referenced types, the lists the generic hooks were made with,
// creation of abstract and concrete types, and the reported child order.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "hooks/database_objects/delete_vec_prop_if_empty.h"
#include "hooks/database_objects/property_read_only.h"
#include "hooks/editing/deep_inh.h"
#include "hooks/objects/object.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

using answer = std::variant<std::monostate, bool, std::int64_t, std::string>;

const answer schemaDefinitionsTestNone{};

// What an element answers for an attribute, through its bases where the
// attribute is inherited; monostate when it answers nothing.
answer schema_definitions_test_answer_of(const opf::abstract_property* value) {
    if (value == nullptr) return schemaDefinitionsTestNone;
    if (const auto* b = dynamic_cast<const opf::bool_property*>(value)) return b->value();
    if (const auto* i = dynamic_cast<const opf::int_property*>(value)) return std::int64_t{i->value()};
    if (const auto* u = dynamic_cast<const opf::uint_property*>(value)) return std::int64_t{u->value()};
    if (const auto* s = dynamic_cast<const opf::short_property*>(value)) return std::int64_t{s->value()};
    if (const auto* t = dynamic_cast<const opf::string_property*>(value)) return t->value();
    return std::string("<other value>");
}

std::string describe(const answer& a) {
    if (std::holds_alternative<std::monostate>(a)) return "nothing";
    if (const bool* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
    if (const std::int64_t* n = std::get_if<std::int64_t>(&a)) return std::to_string(*n);
    return '"' + std::get<std::string>(a) + '"';
}

opf::meta_object& schemaDefinitionsTestType(std::uint32_t id) {
    opf::meta_object* found = nbx_test::domain_framework().meta_model().meta_object(id);
    if (found == nullptr) throw std::logic_error("no meta type " + std::to_string(id));
    return *found;
}

// The meta property a type answers for the id (own, overridden or inherited).
opf::meta_property& property_of(std::uint32_t type_id, std::uint32_t property_id) {
    opf::meta_property* found = schemaDefinitionsTestType(type_id).property(property_id);
    if (found == nullptr)
        throw std::logic_error("type " + std::to_string(type_id) + " has no property " + std::to_string(property_id));
    return *found;
}

struct SchemaDefinitions : ::testing::Test {
    void SetUp() override { nbx_test::domain_framework(); }
};

// Class attributes: own values, values read through the bases (1006 and the
// version attributes are inherited), and attributes that are not inherited.
TEST_F(SchemaDefinitions, TypesAnswerTheirAttributesThroughTheirBases) {
    struct row {
        std::uint32_t type, attribute;
        answer expected;
    };
    const row rows[] = {
        {6, 11013, std::string("Entity")},  // Table: logical name, set after the child types
        {6, 1025, std::int64_t{0}},
        {6, 1001, false},
        {6, 6, schemaDefinitionsTestNone},
        {14, 1025, std::int64_t{1}},
        {14, 2300, false},
        {14, 1804, false},
        {14, 1043, true},
        {75, 1025, std::int64_t{2}},
        {75, 11005, std::string("Materialized Query")},
        {75, 11009, std::string("Materialized Query")},
        {75, 2104, false},
        {75, 2105, true},
        {117, 11005, std::string("Materialized Query Template")},
        {117, 11009, std::string("Materialized Query Template")},
        {117, 2104, false},
        {122, 1006, false},
        {122, 1014, true},
        {123, 1006, false},                      // sets no 1006 itself: its first base 122 answers
        {123, 1014, schemaDefinitionsTestNone},  // 1014 is not inherited
        {118, 1006, true},                       // abstract table-or-mview: from 97 Table Template
        {118, 1020, schemaDefinitionsTestNone},  // "Template Explorer Object" is not inherited from 97
        {302, 1801, true},
        {302, 1025, schemaDefinitionsTestNone},   // Sort Priority is not inherited from 6
        {302, 11013, schemaDefinitionsTestNone},  // nor the logical name "Entity"
        {121, 11007, std::string("Template")},
        {15, 11007, std::string("Domain")},
        {15, 11013, std::string("Attribute Template")},
        {15, 1031, true},
        {78, 1031, schemaDefinitionsTestNone},  // 121's "Does not Exist In Oracle" is not inherited
        {178, 1601, true},
        {178, 1600, false},
        {178, 1501, false},
        {178, 2400, false},
        {180, 1601, true},
        {180, 1800, false},
        {185, 1802, true},
        {185, 1504, true},
        {185, 1900, true},
        {185, 1501, false},
        {223, 2104, true},
        {223, 1006, false},
        {72, 1810, false},
        {307, 1501, true},
        {222, 1006, false},
        {222, 1900, true},
        {222, 1025, schemaDefinitionsTestNone},  // not inherited from 14 View
        {222, 2300, false},                      // inherited from 14 View
        {221, 1042, true},
        {221, 2200, true},
        {44, 1025, std::int64_t{23}},
        {44, 1026, true},
        {68, 19, true},
        {67, 19, schemaDefinitionsTestNone},
        {272, 1005, false},
        {272, 4, true},
        {171, 1005, false},
        {5, 1020, schemaDefinitionsTestNone},  // the diagram template's 1020 is not inherited by the diagram
        {5, 1033, true},                       // 1033 is
    };
    for (const row& r : rows)
        EXPECT_EQ(
            describe(schema_definitions_test_answer_of(schemaDefinitionsTestType(r.type).find_attribute(r.attribute))),
            describe(r.expected))
            << "type " << r.type << ", attribute " << r.attribute;
}

// Property attributes as types see them, own or inherited: version
// attributes, referenced types, per-database names, and the flags that
// matter most.
TEST_F(SchemaDefinitions, PropertiesAnswerTheirAttributes) {
    struct row {
        std::uint32_t type, property, attribute;
        answer expected;
    };
    const row rows[] = {
        // Table template: PostgreSQL OIDs end with 12; 186 starts with Oracle 10g here.
        {97, 967, 2101, true},
        {97, 967, 2111, false},
        {6, 967, 2111, false},  // a table sees the template's property
        {97, 186, 1503, true},
        {97, 186, 1501, schemaDefinitionsTestNone},
        {97, 371, 11005, std::string("Organize By")},
        {97, 186, 11005, std::string("Compress")},
        {97, 850, 11005, std::string("Index Tablespace")},
        {97, 851, 11005, std::string("Long Tablespace")},
        // Referenced types (1044), and properties that declare none.
        {97, 850, 1044, std::int64_t{37}},
        {97, 851, 1044, std::int64_t{37}},
        {97, 979, 1044, std::int64_t{236}},
        {97, 902, 1044, std::int64_t{231}},
        {97, 144, 1044, schemaDefinitionsTestNone},
        {97, 1387, 1044, schemaDefinitionsTestNone},
        {97, 1389, 1044, schemaDefinitionsTestNone},
        {103, 236, 1044, std::int64_t{55}},
        {103, 301, 1044, schemaDefinitionsTestNone},
        {103, 303, 1044, schemaDefinitionsTestNone},
        {15, 202, 1044, std::int64_t{190}},
        {15, 603, 1044, std::int64_t{44}},
        {15, 1353, 1044, std::int64_t{340}},
        {15, 54, 1044, std::int64_t{9}},
        {15, 928, 1044, std::int64_t{9}},
        {15, 814, 1044, schemaDefinitionsTestNone},
        {15, 682, 1044, schemaDefinitionsTestNone},
        {15, 976, 1044, schemaDefinitionsTestNone},
        {107, 54, 1044, std::int64_t{9}},
        {107, 928, 1044, std::int64_t{9}},
        {105, 34, 1044, std::int64_t{7}},
        {6, 34, 1044, std::int64_t{7}},  // a table's physical order holds columns
        {105, 225, 1044, schemaDefinitionsTestNone},
        {41, 34, 1044, std::int64_t{42}},   // a select's holds expression columns
        {113, 34, 1044, std::int64_t{66}},  // a relation's holds reference pairs
        {113, 54, 1044, std::int64_t{9}},
        {26, 748, 1044, std::int64_t{344}},
        {26, 637, 1044, std::int64_t{175}},
        {26, 946, 1044, std::int64_t{224}},
        {26, 951, 1044, std::int64_t{19}},
        {26, 928, 1044, std::int64_t{9}},
        {26, 979, 1044, std::int64_t{236}},
        // The tablespace template's own 186 "COMPRESS" differs from the table template's.
        {26, 186, 1501, true},
        {26, 186, 2200, true},
        {26, 119, 1501, false},
        {26, 119, 1502, true},
        {26, 416, 1501, false},
        {26, 416, 1502, true},
        {26, 1014, 2202, true},
        {26, 1014, 2200, schemaDefinitionsTestNone},
        {26, 1004, 15, true},
        {26, 1004, 1501, schemaDefinitionsTestNone},
        {26, 655, 5, true},
        {26, 655, 12, true},
        {26, 655, 14, true},
        {26, 655, 1035, true},
        {98, 320, 1700, false},  // the view template's override of "Alter Script"
        {98, 614, 1802, true},
        {98, 743, 2400, true},
        {98, 915, 4, true},
        {98, 1384, 1038, true},
        // Per-database names and definitions.
        {121, 38, 11013, std::string("Required")},
        {15, 599, 11004, std::string("Identity")},
        {15, 599, 11005, std::string("Identity")},
        {15, 599, 11014, std::string("Identity")},
        {15, 599, 11001, std::string("Identity")},
        {15, 815, 11005, std::string("Generation Expression")},
        {107, 54, 11002, std::string("Database")},
        {113, 54, 11002, std::string("Database")},
        {113, 54, 1804, false},
        {105, 225, 11013, std::string("Attribute PK nonPK Order")},
        {171, 347, 11013, std::string("Default Entity Graphics")},
        {171, 351, 11013, std::string("Default Attribute Graphics")},
        {171, 348, 2300, false},
        {124, 82, 11013, std::string("Display Attribute Datatype")},
        {124, 83, 11013, std::string("Display Attribute Template")},
        {124, 84, 11013, schemaDefinitionsTestNone},
        // Version attributes and flags.
        {124, 80, 2300, false},
        {124, 80, 1006, true},
        {124, 564, 1502, true},
        {124, 564, 2105, true},
        {124, 564, 1001, schemaDefinitionsTestNone},
        {94, 385, 1805, false},
        {94, 385, 1800, true},
        {94, 385, 2109, true},
        {94, 385, 6, true},
        {101, 381, 2200, true},
        {101, 383, 2200, schemaDefinitionsTestNone},
        {118, 373, 2300, false},
        {118, 372, 2300, schemaDefinitionsTestNone},
        {15, 76, 1014, false},
        {15, 915, 1038, true},
        {116, 565, 1034, false},
        {116, 565, 9, true},
        {165, 1254, 1021, true},
        {165, 330, 1021, schemaDefinitionsTestNone},
        {78, 655, 5, true},  // from 121
        {78, 655, 12, true},
        {78, 655, 14, true},
        {5, 586, 5, true},
        {5, 528, 6, true},
        {5, 528, 14, true},
    };
    for (const row& r : rows)
        EXPECT_EQ(
            describe(schema_definitions_test_answer_of(property_of(r.type, r.property).find_attribute(r.attribute))),
            describe(r.expected))
            << "type " << r.type << ", property " << r.property << ", attribute " << r.attribute;
}

// A local override has the overridden property as its base: it keeps its
// name, datatype, help text and inherited attributes, and answers its own
// values, while the declaring type keeps its own.
TEST_F(SchemaDefinitions, LocalOverridesChangeOnlyTheirOwnAttributes) {
    struct row {
        std::uint32_t type, property, attribute;
        answer on_type, on_declaring_type;
        std::uint32_t declaring_type;
    };
    const row rows[] = {
        {107, 874, 1501, true, schemaDefinitionsTestNone, 103},
        {107, 874, 1006, false, true, 103},
        {107, 232, 1006, false, true, 103},
        {107, 233, 1006, false, true, 103},
        {107, 236, 1006, true, true, 103},
        {6, 236, 6, true, schemaDefinitionsTestNone, 103},
        {6, 236, 10, true, true, 103},  // inherited through the chain of overrides
        {42, 874, 1038, true, schemaDefinitionsTestNone, 103},
        {42, 236, 1038, true, schemaDefinitionsTestNone, 103},
        {42, 236, 1044, std::int64_t{55}, std::int64_t{55}, 103},
        {40, 1, 1014, true, schemaDefinitionsTestNone, 3},
        {41, 1, 1038, true, schemaDefinitionsTestNone, 3},
        {69, 1, 1038, true, schemaDefinitionsTestNone, 3},
        {307, 1, 1038, true, schemaDefinitionsTestNone, 3},
    };
    for (const row& r : rows) {
        const opf::meta_property& local = property_of(r.type, r.property);
        const opf::meta_property& declared = property_of(r.declaring_type, r.property);
        EXPECT_EQ(local.owner(), &schemaDefinitionsTestType(r.type))
            << "type " << r.type << " overrides " << r.property;
        EXPECT_FALSE(local.bases().empty()) << "type " << r.type << " overrides " << r.property;
        EXPECT_EQ(local.name(), declared.name());
        EXPECT_EQ(local.datatype(), declared.datatype());
        EXPECT_EQ(local.definition(), declared.definition());
        EXPECT_EQ(describe(schema_definitions_test_answer_of(local.find_attribute(r.attribute))), describe(r.on_type))
            << "type " << r.type << ", property " << r.property << ", attribute " << r.attribute;
        EXPECT_EQ(describe(schema_definitions_test_answer_of(declared.find_attribute(r.attribute))),
                  describe(r.on_declaring_type))
            << "type " << r.declaring_type << ", property " << r.property << ", attribute " << r.attribute;
    }
}

// Containment rules answer their own attributes; one without own values
// answers those of its child type, so the tests read the own values.
TEST_F(SchemaDefinitions, ChildTypesCarryTheirRestrictions) {
    struct row {
        std::uint32_t owner, child, attribute;
        std::optional<bool> expected;
    };
    const row rows[] = {
        {105, 77, 1501, true},         {105, 77, 1800, false},         {105, 77, 2300, false},
        {105, 77, 2400, false},        {105, 194, 1800, true},         {105, 194, 1501, false},
        {105, 194, 1804, false},       {105, 240, 1501, std::nullopt}, {105, 240, 1800, std::nullopt},
        {120, 76, 1501, true},         {120, 76, 1802, false},         {120, 41, 1501, std::nullopt},
        {120, 13, 1501, std::nullopt}, {120, 13, 2101, false},         {120, 65, 1501, true},
        {120, 65, 2400, false},        {14, 11, 1802, true},           {14, 11, 1006, false},
        {14, 63, 1006, std::nullopt},  {94, 48, 2200, false},          {94, 221, 2200, std::nullopt},
        {179, 40, 1014, true},         {41, 307, 1501, true},          {41, 42, 1501, std::nullopt},
        {15, 185, 1014, true},         {15, 185, 1038, true},          {15, 185, 1802, true},
        {15, 185, 1504, true},         {15, 185, 1900, true},          {15, 7, 1014, std::nullopt},
        {97, 46, 11, std::nullopt},
    };
    for (const row& r : rows) {
        const opf::meta_composition* child = schemaDefinitionsTestType(r.owner).child_type(r.child);
        ASSERT_NE(child, nullptr) << r.owner << " owns no " << r.child;
        const opf::abstract_property* value = child->own_attribute(r.attribute);
        const std::optional<bool> own =
            value ? std::optional<bool>(dynamic_cast<const opf::bool_property&>(*value).value()) : std::nullopt;
        EXPECT_EQ(own, r.expected) << "child " << r.child << " of " << r.owner << ", attribute " << r.attribute;
    }
}

TEST_F(SchemaDefinitions, KindTests) {
    struct row {
        std::uint32_t type, kind;
        bool expected;
    };
    const row rows[] = {
        {97, 97, true},  {6, 97, true},   {118, 97, true}, {302, 97, true},  {302, 6, true},   {75, 97, true},
        {75, 117, true}, {117, 97, true}, {14, 98, true},  {222, 98, true},  {222, 14, false}, {6, 98, false},
        {14, 97, false}, {5, 124, true},  {124, 5, false}, {265, 264, true}, {264, 264, true}, {171, 171, true},
        {15, 15, true},  {78, 78, true},  {79, 79, true},  {122, 122, true}, {123, 122, true}, {123, 6, false},
    };
    for (const row& r : rows)
        EXPECT_EQ(schemaDefinitionsTestType(r.type).is_kind_of(r.kind), r.expected) << r.type << " of " << r.kind;
}

// The framework reports a type's own child types first, in the order the
// definition added them.
TEST_F(SchemaDefinitions, ChildTypesAreReportedInTheirListedOrder) {
    struct row {
        std::uint32_t type;
        std::vector<std::uint32_t> listed;
    };
    const row rows[] = {
        {5, {127, 266, 131, 135, 144, 303, 146, 148, 150, 152, 153, 154,
             155, 156, 157, 158, 159, 160, 161, 162, 255, 265, 323, 325}},
        {6, {13, 12, 123, 178, 180, 219, 220, 326}},
        {97, {46, 65, 11, 7, 13, 93, 90}},
        {302, {65, 46, 11, 13, 12, 123}},  // then the table's own
        {15, {7, 185, 206, 47, 300}},
        {41, {42, 43, 69, 70, 72, 71, 307}},
        {120, {76, 41, 13, 65}},
        {14, {63, 222, 11, 76, 41, 13, 65}},  // then those of 120
        {265, {204, 273, 260, 259, 263}},     // through 264: Generic Object's, then 262's
        {68, {68, 67}},
    };
    for (const row& r : rows) {
        const std::vector<opf::meta_composition*> reported = schemaDefinitionsTestType(r.type).child_types();
        ASSERT_GE(reported.size(), r.listed.size()) << r.type;
        std::vector<std::uint32_t> first;
        for (std::size_t i = 0; i < r.listed.size(); ++i) first.push_back(reported[i]->id());
        EXPECT_EQ(first, r.listed) << "type " << r.type;
    }
}

TEST_F(SchemaDefinitions, AbstractTypesCannotBeCreatedConcreteOnesCan) {
    const std::uint32_t abstract_types[] = {121, 103, 102, 104, 172, 262, 107, 105, 101,
                                            94,  118, 120, 52,  179, 165, 116, 113};
    const std::uint32_t concrete_types[] = {97, 302, 78,  79,  15,  171, 264, 265, 124, 5,  221, 6,
                                            14, 117, 75,  122, 123, 42,  69,  70,  71,  72, 307, 222,
                                            40, 178, 180, 185, 223, 67,  38,  44,  272, 66};
    opf::framework& fw = nbx_test::domain_framework();
    opf::object* root = fw.create_object(opf::meta_type::model, nullptr);
    ASSERT_NE(root, nullptr);
    {
        opf::transaction_object t(root->model(), "Create");
        for (std::uint32_t id : abstract_types) EXPECT_EQ(fw.create_object(id, root), nullptr) << id;
        for (std::uint32_t id : concrete_types) EXPECT_NE(fw.create_object(id, root), nullptr) << id;
        // A Script Category is concrete too; the root holds only its one "Scripts", so another goes into
        // the user's own category.
        EXPECT_NE(fw.create_object(68, opf::child_by_name(root->child_at(68, 0), "User Defined", 68, true)), nullptr);
        EXPECT_TRUE(t.commit());
    }
    EXPECT_TRUE(fw.delete_object(root));
}

// The escaped comment is shown, never set: the read-only hook of 121 and 105
// refuses it on every type below them, and lets the comment itself through.
TEST_F(SchemaDefinitions, EscapedCommentIsReadOnlyBelowColumnTemplatesAndTablesOrViews) {
    opf::framework& fw = nbx_test::domain_framework();
    opf::object* root = fw.create_object(opf::meta_type::model, nullptr);
    ASSERT_NE(root, nullptr);
    for (std::uint32_t id : {78u, 79u, 15u, 6u, 14u, 75u}) {
        opf::object* o = nullptr;
        {
            opf::transaction_object t(root->model(), "Create");
            o = fw.create_object(id, root);
            ASSERT_NE(o, nullptr) << id;
            EXPECT_TRUE(o->set_property(39, opf::string_property("it's"))) << id;
            ASSERT_TRUE(t.commit());
        }
        {
            opf::transaction_object t(root->model(), "Edit");
            EXPECT_FALSE(o->set_property(655, opf::string_property("it''s"))) << id;
        }
        EXPECT_FALSE(o->has_local_property(655)) << id;
        EXPECT_TRUE(o->has_local_property(39)) << id;
    }
    EXPECT_TRUE(fw.delete_object(root));
}

// The delete-if-empty hook of a type lists its own properties, then those of
// the hook it reaches through its first base that has one.
TEST_F(SchemaDefinitions, DeleteIfEmptyHooksListTheirProperties) {
    using nbx::database_objects::NSDeleteVecPropIfEmpty;
    struct row {
        std::uint32_t type;
        std::vector<std::uint32_t> ids;
    };
    const row rows[] = {
        {94, {389, 390, 391}},          {118, {431, 896, 389, 390, 391}},
        {6, {431, 896, 389, 390, 391}},  // inherited from 118
        {123, {465, 389, 390, 391}},    {124, {159, 498, 499}},
        {5, {159, 498, 499}},           {105, {225, 100}},
    };
    for (const row& r : rows) {
        const auto* hook = dynamic_cast<const NSDeleteVecPropIfEmpty*>(
            schemaDefinitionsTestType(r.type).semantic(NSDeleteVecPropIfEmpty::semantic_id));
        ASSERT_NE(hook, nullptr) << r.type;
        EXPECT_EQ(hook->property_ids(), r.ids) << "type " << r.type;
        std::vector<opf::semantic_ptr> merged;
        ASSERT_TRUE(schemaDefinitionsTestType(r.type).semantics(hook->type(), merged));
        int of_the_id = 0;
        for (const opf::semantic_ptr& h : merged) of_the_id += h->id() == NSDeleteVecPropIfEmpty::semantic_id;
        EXPECT_EQ(of_the_id, 1) << "type " << r.type << " runs one delete-if-empty hook";
    }
}

// The lists and ids the other generic hooks were made with.
TEST_F(SchemaDefinitions, GenericHooksCarryTheirArguments) {
    using nbx::database_objects::NSPropertyReadOnly;
    for (std::uint32_t id : {121u, 105u}) {
        const auto* hook = dynamic_cast<const NSPropertyReadOnly*>(
            schemaDefinitionsTestType(id).semantic(NSPropertyReadOnly::semantic_id));
        ASSERT_NE(hook, nullptr) << id;
        EXPECT_EQ(hook->property_ids(), std::vector<std::uint32_t>{655}) << id;
    }

    using physical_order = nbx::objects::NBXObject::ns_physorder_post_prop_get;
    const std::pair<std::uint32_t, std::uint32_t> ordered_children[] = {
        {6, 7}, {14, 63}, {75, 119}, {41, 42}, {113, 66}};
    for (const auto& [owner, child] : ordered_children) {
        const auto* hook =
            dynamic_cast<const physical_order*>(schemaDefinitionsTestType(owner).semantic(physical_order::semantic_id));
        ASSERT_NE(hook, nullptr) << owner;
        EXPECT_EQ(hook->child_type(), child) << owner;
    }

    using deep_update = nbx::editing::NBXDeepInh::ns_deep_update;
    struct entry {
        std::uint32_t child;
        bool flag1, flag2, flag3;
    };
    const std::pair<std::uint32_t, std::vector<entry>> deep[] = {
        {97,
         {{7, false, true, false},
          {46, false, true, false},
          {13, true, true, false},
          {65, false, true, false},
          {11, false, true, false}}},
        {15, {{7, false, true, false}, {206, false, true, false}, {47, false, true, false}, {300, false, true, false}}},
        {262, {{260, false, true, false}, {259, false, true, false}, {263, false, true, false}}},
    };
    for (const auto& [owner, expected] : deep) {
        const auto* hook =
            dynamic_cast<const deep_update*>(schemaDefinitionsTestType(owner).semantic(deep_update::semantic_id));
        ASSERT_NE(hook, nullptr) << owner;
        ASSERT_EQ(hook->entries().size(), expected.size()) << owner;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const nbx::editing::NBXDeepInhEntry& e = hook->entries()[i];
            EXPECT_EQ(e.inherited_child_type, expected[i].child) << owner << " entry " << i;
            EXPECT_EQ(e.inheriting_child_type, expected[i].child) << owner << " entry " << i;
            EXPECT_EQ(e.flag1, expected[i].flag1) << owner << " entry " << i;
            EXPECT_EQ(e.flag2, expected[i].flag2) << owner << " entry " << i;
            EXPECT_EQ(e.flag3, expected[i].flag3) << owner << " entry " << i;
        }
    }
}

// A hook class a base attaches too runs once, in the base's place.
TEST_F(SchemaDefinitions, HooksSharedWithABaseRunOnce) {
    struct row {
        std::uint32_t type, base;
        int kind, id;
    };
    const row rows[] = {
        {117, 97, opf::semantic_kind::validate, 13904},  // NBXTableDomain::ns_validate
        {14, 120, opf::semantic_kind::validate, 14105},  // NBXViewOrMView::ns_validate
    };
    for (const row& r : rows) {
        std::vector<opf::semantic_ptr> merged, on_base;
        ASSERT_TRUE(schemaDefinitionsTestType(r.type).semantics(r.kind, merged));
        ASSERT_TRUE(schemaDefinitionsTestType(r.base).semantics(r.kind, on_base));
        int count = 0;
        const opf::semantic* kept = nullptr;
        for (const opf::semantic_ptr& h : merged)
            if (h->id() == r.id) ++count, kept = h.get();
        EXPECT_EQ(count, 1) << r.type;
        const opf::semantic* of_base = nullptr;
        for (const opf::semantic_ptr& h : on_base)
            if (h->id() == r.id) of_base = h.get();
        EXPECT_EQ(kept, of_base) << r.type << " runs the hook of " << r.base;
    }
}

}  // namespace
