// The general types as the builder leaves them, read through the meta model
// the way its readers do: attribute lookups through bases, referenced types,
// version attributes, kinds, child types in order, overrides and hooks that
// meet from two bases. The dump shows only what a type declares itself.

#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/property.h"
#include "opf/semantic.h"

namespace {

// What an attribute lookup answers: no value, a flag, a number or a text.
using answer = std::variant<std::monostate, bool, std::int64_t, std::string>;

answer answer_of(const opf::abstract_property* value) {
    if (value == nullptr) return std::monostate{};
    if (const auto* b = dynamic_cast<const opf::bool_property*>(value)) return b->value();
    if (const auto* u = dynamic_cast<const opf::uint_property*>(value)) return std::int64_t{u->value()};
    if (const auto* i = dynamic_cast<const opf::int_property*>(value)) return std::int64_t{i->value()};
    if (const auto* s = dynamic_cast<const opf::string_property*>(value)) return s->value();
    return "<" + std::string(typeid(*value).name()) + ">";
}

std::string text_of(const answer& a) {
    if (std::holds_alternative<std::monostate>(a)) return "none";
    if (const bool* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
    if (const std::int64_t* n = std::get_if<std::int64_t>(&a)) return std::to_string(*n);
    return '"' + std::get<std::string>(a) + '"';
}

const opf::meta_object& generalTypesTestType(std::uint32_t id) {
    const opf::meta_object* t = nbx_test::domain_framework().meta_model().meta_object(id);
    if (t == nullptr) throw std::logic_error("no type " + std::to_string(id));
    return *t;
}

const answer generalTypesTestNone{};
const answer generalTypesTestYes{true};
const answer generalTypesTestNo{false};
answer number(std::int64_t n) { return n; }
answer text(const char* s) { return std::string(s); }

struct type_attribute_case {
    std::uint32_t type;
    std::uint32_t attribute;
    answer expected;
    const char* why;
};

// Class attributes as a reader finds them: inherited ones through the bases,
// the others only where set.
TEST(GeneralTypes, ClassAttributesReadThroughBasesOnlyWhenInherited) {
    const type_attribute_case cases[] = {
        {1, 11007, text("Database"), "the model root's PostgreSQL name"},
        {1, 1026, generalTypesTestYes, "own"},
        {345, 1501, generalTypesTestYes, "Oracle 8i comes from the template type"},
        {345, 1014, generalTypesTestNone, "Does not Exist In Database is not inherited"},
        {345, 1020, generalTypesTestNone, "Template Explorer Object is not inherited"},
        {346, 1020, generalTypesTestYes, "the template type carries it"},
        {175, 1601, generalTypesTestYes, "a logfile group exists from MySQL 5.1"},
        {175, 1014, generalTypesTestNone, "Engine User's class attribute is not inherited"},
        {175, 1034, generalTypesTestYes, "Solve Non Local Properties through Generic Physical Object"},
        {245, 11013, text("Internal Entity"), "Internal Table's logical name"},
        {246, 2300, generalTypesTestNo, "Internal View is not in Logical models"},
        {243, 1003, generalTypesTestNo, "Internal Model Subset is not a Views Object"},
        {4, 1003, generalTypesTestYes, "the public Model Subset is"},
        {269, 4, generalTypesTestYes, "explorer lists are internal"},
        {269, 1005, generalTypesTestNo, "and no reporting objects"},
        {271, 1005, generalTypesTestNone, "a list level sets no reporting flag"},
        {320, 1046, generalTypesTestYes, "a model source is a main explorer object"},
        {259, 14, generalTypesTestYes, "displayed properties are left out of compare"},
        {260, 14, generalTypesTestNone, "displayed child types are not"},
        {174, 1600, generalTypesTestYes, "Character Set"},
        {173, 1014, generalTypesTestYes, "Collation"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_of(answer_of(generalTypesTestType(c.type).find_attribute(c.attribute))), text_of(c.expected))
            << "type " << c.type << " attribute " << c.attribute << ": " << c.why;
}

struct property_attribute_case {
    std::uint32_t type;
    std::uint32_t property;
    std::uint32_t attribute;
    answer expected;
    const char* why;
};

// Property attributes, also through local overrides and inherited properties.
TEST(GeneralTypes, PropertyAttributesAnswerAsDeclared) {
    const property_attribute_case cases[] = {
        {1, 1, 1006, generalTypesTestYes, "the root's Name override reads its base's attribute"},
        {1, 1, 1001, generalTypesTestYes, "the same"},
        {1, 1, 1038, generalTypesTestYes, "own on the override"},
        {1, 1, 14, generalTypesTestYes, "own on the override"},
        {3, 1, 14, generalTypesTestNone, "the base property is compared"},
        {1, 77, 14, generalTypesTestYes, "Not Displayed override"},
        {1, 77, 1001, generalTypesTestYes, "through the override's base"},
        {261, 77, 14, generalTypesTestYes, "Attached Type's override"},
        {320, 1, 1006, generalTypesTestYes, "any type derived from Generic Object"},
        {1, 1296, 1044, number(333), "Default Role Template refers to Role Template"},
        {1, 1298, 1044, number(335), "Default User Template refers to User Template"},
        {1, 1372, 1044, number(346), "Default Profile Template"},
        {1, 91, 1044, generalTypesTestNone, "no declared referenced type"},
        {176, 620, 1044, number(174), "Character Set"},
        {1, 621, 1044, number(173), "Collation, inherited from Character Set User"},
        {1, 91, 11013, text("Default Attribute Template"), "logical name"},
        {1, 164, 2300, generalTypesTestNo, "Default Index Template not in Logical"},
        {1, 223, 2300, generalTypesTestNo, "Default Select From Relation Template not in Logical"},
        {1, 735, 1804, generalTypesTestNo, "no full text catalog in SQL Server CE35"},
        {1, 735, 1805, generalTypesTestNo, "nor in SQL Server Azure"},
        {1, 735, 1800, generalTypesTestYes, "from SQL Server 2005 on"},
        {1, 1354, 1804, generalTypesTestNo, "no synonyms in SQL Server CE35"},
        {1, 1354, 2400, generalTypesTestYes, "but in c-treeACE 10"},
        {1, 96, 2105, generalTypesTestYes, "MView column templates from PostgreSQL 9.3 on"},
        {1, 119, 1502, generalTypesTestYes, "BLOCKSIZE from Oracle 9i on"},
        {1, 587, 5, generalTypesTestYes, "the diagram picture is never stored"},
        {1, 1351, 5, generalTypesTestYes, "nor the editing state"},
        {1, 1121, 5, generalTypesTestYes, "nor the saved connection password"},
        {1, 1120, 5, generalTypesTestNone, "the connection user is stored"},
        {175, 597, 1600, generalTypesTestYes, "Engine, inherited from Engine User"},
        {175, 634, 15, generalTypesTestYes, "the size modifier is deprecated"},
        {175, 633, 15, generalTypesTestNone, "the size is not"},
        {58, 242, 2300, generalTypesTestNo, "scripts do not exist in Logical models"},
        {58, 295, 2300, generalTypesTestNone, "Convert Property carries no such flag"},
        {58, 427, 5, generalTypesTestYes, "evaluated scripts are not stored"},
        {345, 1371, 1501, generalTypesTestYes, "a profile's limits come from the template type"},
        {268, 1168, 6, generalTypesTestYes, "Property Value Name is not inheritable"},
        {273, 1191, 6, generalTypesTestYes, "Change Object is never inherited"},
        {260, 1280, 1001, generalTypesTestNone, "Display FK Attributes is no modelling concept"},
        {260, 1280, 1006, generalTypesTestYes, "but a database property"},
    };
    for (const auto& c : cases) {
        const opf::meta_property* p = generalTypesTestType(c.type).property(c.property);
        ASSERT_NE(p, nullptr) << "type " << c.type << " property " << c.property;
        EXPECT_EQ(text_of(answer_of(p->find_attribute(c.attribute))), text_of(c.expected))
            << "type " << c.type << " property " << c.property << " attribute " << c.attribute << ": " << c.why;
    }
}

// A property id may name different things on different types; a local
// override keeps the base property's name, datatype and help text.
TEST(GeneralTypes, NamesAndDatatypesBelongToTheType) {
    struct row {
        std::uint32_t type;
        std::uint32_t property;
        const char* name;
        std::uint32_t datatype;
    };
    const row rows[] = {
        {4, 92, "Auto Attach New Objects", opf::datatype::boolean},
        {261, 92, "Auto Add Objects", opf::datatype::boolean},
        {270, 1117, "Object Type", opf::datatype::integer},
        {1, 1117, "Deprecated Connection DB Type", opf::datatype::integer},
        {268, 1165, "Object Type", opf::datatype::integer},
        {1, 1, "Name", opf::datatype::string},
        {1, 77, "Not Displayed", opf::datatype::boolean},
        {261, 77, "Not Displayed", opf::datatype::boolean},
        {273, 1186, "Date", opf::datatype::long_long},
        {320, 1262, "Source Model Id", opf::datatype::model_id},
        {320, 1252, "Source Model", 24},
        {320, 1274, "ID Map", 23},
        {1, 119, "BLOCKSIZE", opf::datatype::long_int},
        {1, 494, "Pre Script", opf::datatype::string},
    };
    for (const row& r : rows) {
        const opf::meta_property* p = generalTypesTestType(r.type).property(r.property);
        ASSERT_NE(p, nullptr) << r.type << '/' << r.property;
        EXPECT_EQ(p->name(), r.name) << r.type << '/' << r.property;
        EXPECT_EQ(p->datatype(), r.datatype) << r.type << '/' << r.property;
    }
    EXPECT_EQ(generalTypesTestType(3).property(76)->definition(),
              "Indicates whether the object should<br>be generated to the database");
    EXPECT_EQ(generalTypesTestType(1).property(992)->definition(),
              "Specifies the storage group to be used, as required, as a default storage group to support DASD space "
              "requirements for table spaces and indexes within the database.");
}

std::vector<std::uint32_t> own_property_ids(const opf::meta_object& t) {
    std::vector<std::uint32_t> ids;
    for (const opf::meta_property* p : t.properties())
        if (p->owner() == &t && p->bases().empty()) ids.push_back(p->id());
    return ids;
}

TEST(GeneralTypes, PropertiesInDeclarationOrder) {
    const std::vector<std::uint32_t> generic = own_property_ids(generalTypesTestType(3));
    ASSERT_EQ(generic.size(), 24u);
    EXPECT_EQ(generic[0], 1u);
    EXPECT_EQ(generic[1], 2u);
    EXPECT_EQ(generic[2], 647u);
    EXPECT_EQ(generic[23], 76u);

    const std::vector<std::uint32_t> root = own_property_ids(generalTypesTestType(1));
    ASSERT_EQ(root.size(), 79u);
    EXPECT_EQ(root[0], 91u);
    EXPECT_EQ(root[23], 1298u);
    EXPECT_EQ(root[24], 265u);
    EXPECT_EQ(root[60], 987u);
    EXPECT_EQ(root[61], 1160u);
    EXPECT_EQ(root[78], 1383u);
}

// The child types a type declares itself, in the order reported: those no
// base reaches.
std::vector<std::uint32_t> own_child_ids(const opf::meta_object& t) {
    std::vector<std::uint32_t> ids;
    for (const opf::meta_composition* c : t.child_types()) {
        bool inherited = false;
        for (const opf::meta_object* base : t.bases()) inherited |= base->has_child_type(c->id());
        if (!inherited) ids.push_back(c->id());
    }
    return ids;
}

TEST(GeneralTypes, ChildTypesInTheListedOrder) {
    const std::vector<std::uint32_t> root = own_child_ids(generalTypesTestType(1));
    ASSERT_EQ(root.size(), 140u);
    const std::vector<std::uint32_t> first{49999, 15, 78, 79, 97, 98, 108, 341, 53, 35};
    EXPECT_EQ(std::vector<std::uint32_t>(root.begin(), root.begin() + 10), first);
    EXPECT_EQ(root.back(), 278u);
    EXPECT_EQ(own_child_ids(generalTypesTestType(3)), (std::vector<std::uint32_t>{204, 273}));
    EXPECT_EQ(own_child_ids(generalTypesTestType(4)), (std::vector<std::uint32_t>{5, 261}));
    // A list level owns the next level and, through its base, filters.
    EXPECT_TRUE(generalTypesTestType(271).has_child_type(271));
    EXPECT_TRUE(generalTypesTestType(271).has_child_type(268));
    EXPECT_TRUE(generalTypesTestType(271).has_child_type(273));
}

TEST(GeneralTypes, OnlyTheTriggerAndSchemaContainmentsOfTheRootCarryAttributes) {
    struct row {
        std::uint32_t child;
        std::uint32_t attribute;
        answer expected;
    };
    const row rows[] = {
        {13, 1700, generalTypesTestNo},  {13, 2101, generalTypesTestNo},   {13, 1900, generalTypesTestNo},
        {13, 2200, generalTypesTestNo},  {13, 2000, generalTypesTestNo},   {13, 1804, generalTypesTestNo},
        {13, 2400, generalTypesTestNo},  {13, 1501, generalTypesTestNone}, {9, 2000, generalTypesTestNo},
        {9, 1700, generalTypesTestNone},
    };
    for (const row& r : rows) {
        const opf::meta_composition* c = generalTypesTestType(1).child_type(r.child);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(text_of(answer_of(c->own_attribute(r.attribute))), text_of(r.expected))
            << "child " << r.child << " attribute " << r.attribute;
    }
    for (const opf::meta_composition* c : generalTypesTestType(1).child_types())
        if (c->id() != 13 && c->id() != 9) {
            EXPECT_TRUE(c->own_attributes().empty()) << "child " << c->id();
        }
}

TEST(GeneralTypes, KindsAndAbstractFlags) {
    struct row {
        std::uint32_t type;
        std::uint32_t kind;
        bool expected;
    };
    const row kinds[] = {
        {260, 260, true}, {259, 259, true}, {263, 263, true},  {278, 278, true},  {269, 278, true},
        {346, 346, true}, {345, 346, true}, {259, 260, false}, {271, 278, false},
    };
    for (const row& r : kinds)
        EXPECT_EQ(generalTypesTestType(r.type).is_kind_of(r.kind), r.expected) << r.type << " kind " << r.kind;

    for (const std::uint32_t id : {3u, 58u, 106u, 176u, 177u, 270u})
        EXPECT_TRUE(generalTypesTestType(id).is_abstract()) << id;
    for (const std::uint32_t id : {1u,   4u,   173u, 174u, 175u, 243u, 244u, 245u, 246u, 247u, 248u, 259u,
                                   260u, 261u, 263u, 268u, 269u, 271u, 273u, 274u, 278u, 320u, 345u, 346u})
        EXPECT_FALSE(generalTypesTestType(id).is_abstract()) << id;
    EXPECT_EQ(generalTypesTestType(1).bases().size(), 4u);
}

std::vector<int> hook_ids(const opf::meta_object& t, int kind) {
    std::vector<opf::semantic_ptr> hooks;
    EXPECT_TRUE(t.semantics(kind, hooks) || hooks.empty());
    std::vector<int> ids;
    for (const opf::semantic_ptr& h : hooks) ids.push_back(h->id());
    return ids;
}

// Inherited hooks run first; an attached type runs the filter owner's hooks
// and its own of the same kind.
TEST(GeneralTypes, HooksRunInheritedFirstAndMeetByIdOnly) {
    EXPECT_EQ(hook_ids(generalTypesTestType(261), opf::semantic_kind::post_prop_get),
              (std::vector<int>{8, 12802, 20224, 20234}));
    EXPECT_EQ(hook_ids(generalTypesTestType(261), opf::semantic_kind::post_prop_delete),
              (std::vector<int>{20225, 20235}));
    EXPECT_EQ(hook_ids(generalTypesTestType(268), opf::semantic_kind::pre_prop_set), (std::vector<int>{11401}));
    // The root model: Generic Object's get hooks, then Character Set User's and Engine User's, then its own.
    EXPECT_EQ(hook_ids(generalTypesTestType(1), opf::semantic_kind::post_prop_get),
              (std::vector<int>{8, 12802, 19276, 19300, 12409, 11301}));
    // A profile takes the generic physical object's and the template's hooks.
    EXPECT_EQ(hook_ids(generalTypesTestType(345), opf::semantic_kind::obj_create), (std::vector<int>{12701, 17001}));
}

}  // namespace
