#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "hooks/database_objects/delete_vec_prop_if_empty.h"
#include "hooks/tables/table.h"
#include "meta/definition_protocol.h"
#include "opf/meta_model.h"
#include "opf/property.h"

namespace {

using nbx::database_objects::NSDeleteVecPropIfEmpty;

// The value of a Boolean attribute the element holds itself, or nothing.
template <class Element>
std::optional<bool> own_flag(const Element& element, std::uint32_t attribute) {
    const opf::abstract_property* value = element.own_attribute(attribute);
    if (!value) return std::nullopt;
    return dynamic_cast<const opf::bool_property&>(*value).value();
}

// The family attributes left untouched; every other one is false.
template <class Element>
void expect_restricted(const Element& element, std::vector<std::uint32_t> untouched) {
    for (std::uint32_t attribute : nbx::family_first_versions) {
        const bool spared = std::find(untouched.begin(), untouched.end(), attribute) != untouched.end();
        if (spared)
            EXPECT_FALSE(own_flag(element, attribute).has_value()) << attribute;
        else
            EXPECT_EQ(own_flag(element, attribute), std::optional<bool>(false)) << attribute;
    }
}

struct DefinitionProtocol : ::testing::Test {
    void SetUp() override { nbx_test::domain_framework(); }
    opf::meta_object* add_type(std::uint32_t id) { return scratch.add_meta_object(id, "T", "", ""); }
    opf::meta_model scratch{7, "Scratch", ""};
};

TEST_F(DefinitionProtocol, PropertyRestrictionSparesOnlyOracleSqlServerAndDb2zOs) {
    const std::pair<std::uint32_t, std::vector<std::uint32_t>> cases[] = {
        {1501, {1501}},  // Oracle only
        {1800, {1800}},  // SQL Server 2005 on: 1804 (Compact 3.5) still false
        {2200, {2200}},  // DB2 zOS only
        {1601, {}},      // any other attribute spares nothing
        {1900, {}},
    };
    opf::meta_object* type = add_type(9101);
    std::uint32_t id = 500;
    for (const auto& [given, untouched] : cases) {
        opf::meta_property* property = type->add_property(++id, "P", opf::datatype::string, "");
        nbx::restrictMetaPropertyToDatabase(property, given);
        expect_restricted(*property, untouched);
    }
}

TEST_F(DefinitionProtocol, ChildTypeRestrictionFollowsThePropertyRule) {
    opf::meta_object* owner = add_type(9102);
    add_type(9103);
    opf::meta_composition* child = owner->add_child_type(9103);
    ASSERT_NE(child, nullptr);
    nbx::restrictMetaPropertyToDatabase(child, 2200);
    expect_restricted(*child, {2200});
}

TEST_F(DefinitionProtocol, ClassRestrictionSparesOnlyOracle8iForOracle) {
    opf::meta_object* oracle_only = add_type(9104);
    nbx::restrictMetaClassToDatabase(oracle_only, 1501);
    expect_restricted(*oracle_only, {1501});

    // A type that exists from MySQL 5.1 on sets 1601 itself; the restriction
    // turns off every family's first version, MySQL 5.0 included.
    opf::meta_object* mysql_51 = add_type(9105);
    mysql_51->set_attribute(1601, opf::bool_property(true));
    nbx::restrictMetaClassToDatabase(mysql_51, 1601);
    expect_restricted(*mysql_51, {});
    EXPECT_EQ(own_flag(*mysql_51, 1601), std::optional<bool>(true));

    // Unlike the property rule, SQL Server 2005 is not spared.
    opf::meta_object* sql_server = add_type(9106);
    nbx::restrictMetaClassToDatabase(sql_server, 1800);
    expect_restricted(*sql_server, {});
}

const NSDeleteVecPropIfEmpty* delete_if_empty_hook(const opf::meta_object& type) {
    return dynamic_cast<const NSDeleteVecPropIfEmpty*>(type.semantic(NSDeleteVecPropIfEmpty::semantic_id));
}

TEST_F(DefinitionProtocol, DeleteIfEmptyHookOnATypeWithoutOneHoldsTheGivenIds) {
    opf::meta_object* type = add_type(9107);
    EXPECT_EQ(delete_if_empty_hook(*type), nullptr);
    std::vector<std::uint32_t> ids = {159, 498, 499};
    nbx::addDeleteVecPropIfEmptySemantic(type, ids);
    ASSERT_NE(delete_if_empty_hook(*type), nullptr);
    EXPECT_EQ(delete_if_empty_hook(*type)->property_ids(), (std::vector<std::uint32_t>{159, 498, 499}));
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{159, 498, 499}));
}

// The arrangement of Oracle Partitionable Object (94), Table Or View (105),
// Table Or MView (118, bases 94 then 105) and Table (6), and of Materialized
// View Log (123, base 94), with the lists their definitions give.
struct DeleteIfEmptyMerge : DefinitionProtocol {
    void SetUp() override {
        DefinitionProtocol::SetUp();
        partitionable = add_type(94);
        table_or_view = add_type(105);
        table_or_mview = add_type(118);
        table = add_type(6);
        mview_log = add_type(123);
        std::vector<std::uint32_t> partitionable_ids = {389, 390, 391};
        nbx::addDeleteVecPropIfEmptySemantic(partitionable, partitionable_ids);
        std::vector<std::uint32_t> table_or_view_ids = {225, 100};
        nbx::addDeleteVecPropIfEmptySemantic(table_or_view, table_or_view_ids);
        table_or_mview->add_base(partitionable);
        table_or_mview->add_base(table_or_view);
        table->add_base(table_or_mview);
        mview_log->add_base(partitionable);
    }
    opf::meta_object* partitionable = nullptr;
    opf::meta_object* table_or_view = nullptr;
    opf::meta_object* table_or_mview = nullptr;
    opf::meta_object* table = nullptr;
    opf::meta_object* mview_log = nullptr;
};

// The type's own hook, with its ids followed by the inherited ones, is the
// one that runs on the type and on the types derived from it; the base keeps
// its own.
TEST_F(DeleteIfEmptyMerge, MergedHookTakesThePlaceOfTheInheritedOne) {
    std::vector<std::uint32_t> ids = {431, 896};
    nbx::addDeleteVecPropIfEmptySemantic(table_or_mview, ids);
    const std::vector<std::uint32_t> merged = {431, 896, 389, 390, 391};
    EXPECT_EQ(ids, merged);
    for (const opf::meta_object* type : {table_or_mview, table}) {
        std::vector<opf::semantic_ptr> hooks;
        ASSERT_TRUE(type->semantics(opf::semantic_kind::post_prop_delete_vecprop, hooks));
        ASSERT_EQ(hooks.size(), 1u);
        EXPECT_EQ(dynamic_cast<const NSDeleteVecPropIfEmpty&>(*hooks.front()).property_ids(), merged);
    }
    EXPECT_EQ(delete_if_empty_hook(*partitionable)->property_ids(), (std::vector<std::uint32_t>{389, 390, 391}));

    std::vector<std::uint32_t> log_ids = {465};
    nbx::addDeleteVecPropIfEmptySemantic(mview_log, log_ids);
    EXPECT_EQ(delete_if_empty_hook(*mview_log)->property_ids(), (std::vector<std::uint32_t>{465, 389, 390, 391}));
}

// A type that already holds its own hook keeps it; the caller's list still
// grows by the ids of the hook found.
TEST_F(DeleteIfEmptyMerge, OwnHookStaysWhenMergedAgain) {
    std::vector<std::uint32_t> more = {7};
    nbx::addDeleteVecPropIfEmptySemantic(table_or_view, more);
    EXPECT_EQ(more, (std::vector<std::uint32_t>{7, 225, 100}));
    EXPECT_EQ(delete_if_empty_hook(*table_or_view)->property_ids(), (std::vector<std::uint32_t>{225, 100}));
}

TEST_F(DefinitionProtocol, AttachHookKeepsTheFirstOfAnIdAndFreesTheRefusedOne) {
    opf::meta_object* type = add_type(9108);
    using nbx::tables::NBXTable;
    EXPECT_TRUE(nbx::attachHook(type, std::make_unique<NBXTable::ns_post_prop_set>()));
    EXPECT_FALSE(nbx::attachHook(type, std::make_unique<NBXTable::ns_post_prop_set>()));  // freed, not leaked
    std::vector<opf::semantic_ptr> hooks;
    ASSERT_TRUE(type->semantics(opf::semantic_kind::post_prop_set, hooks));
    EXPECT_EQ(hooks.size(), 1u);
}

}  // namespace
