// The alter selection: which changes of a summary need DDL (is_valid_delta)
// and which lists they go to.

#include <gtest/gtest.h>

#include <algorithm>

#include "generation_fixture.h"
#include "nbx/database.h"

namespace {

using dbf::entry;
using dbf::generation_lists_probe;
using dbf_test::names_of;
namespace type = nbx::meta_type;

// A modification detail made up for the rule that reads only its changed
// properties, its child moves and its former owner.
class made_up_modification : public opf::delta_detail,
                             public opf::detail_modified,
                             public opf::detail_base_original_properties {
public:
    made_up_modification(std::uint32_t type, std::vector<std::uint32_t> changed, bool moved_child, bool moved)
        : type_(type), changed_(std::move(changed)), moved_(moved) {
        if (moved_child) moves_.push_back(&move_);
    }

    int kind() const override { return opf::detail_kind::modified; }
    std::string object_name() const override { return "Made Up"; }
    std::uint32_t object_type() const override { return type_; }
    std::uint32_t object_id() const override { return 0; }
    opf::delta* delta() const override { return nullptr; }

    std::vector<opf::position_change*> child_order_changes() const override { return moves_; }
    std::vector<std::uint32_t> changed_properties() const override { return changed_; }
    std::vector<opf::position_change*> inherits_from_changes() const override { return {}; }
    opf::object* old_owner() const override { return moved_ ? reinterpret_cast<opf::object*>(&move_) : nullptr; }

    bool has_original_entry(std::uint32_t) const override { return false; }
    bool has_original_value(std::uint32_t) const override { return false; }
    std::shared_ptr<opf::abstract_property> original_value(std::uint32_t,
                                                           opf::original_properties_semantics*) const override {
        return nullptr;
    }
    std::string original_value_as_string(std::uint32_t, opf::original_properties_as_string_semantics*) const override {
        return {};
    }

private:
    std::uint32_t type_;
    std::vector<std::uint32_t> changed_;
    bool moved_;
    mutable opf::position_change move_;
    std::vector<opf::position_change*> moves_;
};

TEST(AlterSelection, ATableOrViewChangeThatOtherObjectsCarryIsNotValid) {
    constexpr std::uint32_t parent_to_relations = 100;
    constexpr std::uint32_t primary_key = 314;
    constexpr std::uint32_t pk_order = 225;
    constexpr std::uint32_t name = 1;
    struct row {
        std::uint32_t type;
        std::vector<std::uint32_t> changed;
        bool moved_child;
        bool moved;
        bool valid;
    };
    const row rows[] = {
        {type::table, {parent_to_relations}, false, false, false},
        {type::table, {primary_key, pk_order, parent_to_relations}, false, false, false},
        {type::table, {parent_to_relations}, true, false, true},
        {type::table, {primary_key}, false, true, true},
        {type::table, {parent_to_relations, name}, false, false, true},
        {type::table, {parent_to_relations, parent_to_relations}, false, false, true},
        {type::view, {primary_key}, false, false, false},
        {type::materialized_view, {pk_order}, false, false, false},
        {type::column, {parent_to_relations}, false, false, true},
        {type::table, {}, false, false, false},
    };
    dbf_test::generation_model gm;
    dbf::sg_context_impl context(&gm.m.model(), nullptr, true);
    dbf_test::probe_generator g({type::table, type::view, type::materialized_view, type::column});
    g.set_context(&context);
    for (const row& r : rows) {
        const made_up_modification change(r.type, r.changed, r.moved_child, r.moved);
        EXPECT_EQ(generation_lists_probe::is_valid(g, &change), r.valid)
            << "type " << r.type << " changes " << r.changed.size() << " moved child " << r.moved_child;
    }
    const made_up_modification index_change(type::index, {1}, false, false);
    EXPECT_FALSE(generation_lists_probe::is_valid(g, &index_change)) << "a type the plug-in does not generate";
}

TEST(AlterSelection, TheMetaFilterOfTheDatabaseDecides) {
    dbf_test::generation_model gm;
    dbf::sg_context_impl context(&gm.m.model(), nullptr, true);
    dbf_test::probe_generator g({type::table, type::package});
    g.set_context(&context);
    g.set_meta_filter(nbx::NBXDatabase::databaseMetaFilter(type::sql_server_2005, true));
    const made_up_modification table(type::table, {1}, false, false);
    const made_up_modification package(type::package, {1}, false, false);  // an Oracle object
    EXPECT_TRUE(generation_lists_probe::is_valid(g, &table));
    EXPECT_FALSE(generation_lists_probe::is_valid(g, &package));
}

TEST(AlterSelection, AReorderedTableIsValidAndOneWhoseRelationsChangedIsNot) {
    dbf_test::generation_model gm;
    opf::object* parent = gm.table("Parent");
    opf::object* child = gm.table("Child");
    gm.column(child, "C1");
    opf::object* c2 = gm.column(child, "C2");
    gm.begin_span();
    ASSERT_NE(gm.relation(parent, child), nullptr);
    ASSERT_TRUE(child->set_child_order(c2, 0));
    const std::shared_ptr<opf::delta> summary = gm.end_span();
    ASSERT_NE(summary, nullptr);
    dbf::sg_context_impl context(&gm.m.model(), summary, true);
    dbf_test::probe_generator g({type::table, type::column, type::relation});
    g.set_context(&context);
    const opf::delta_detail* parent_change = nullptr;
    const opf::delta_detail* child_change = nullptr;
    for (const opf::delta_detail* d : summary->modified()) {
        if (d->object_id() == parent->id()) parent_change = d;
        if (d->object_id() == child->id()) child_change = d;
    }
    ASSERT_NE(parent_change, nullptr);
    ASSERT_NE(child_change, nullptr);
    EXPECT_FALSE(generation_lists_probe::is_valid(g, parent_change));
    EXPECT_TRUE(generation_lists_probe::is_valid(g, child_change));
}

TEST(AlterSelection, AMemberOfAnIndexThatAKeyConstraintGeneratesIsNotGenerated) {
    constexpr std::uint32_t generated_by_key = 325;
    dbf_test::generation_model gm;
    opf::object* table = gm.table("Orders");
    opf::object* column = gm.column(table, "Id");
    opf::object* key_index = gm.m.create(type::index, table, "PkIndex");
    opf::object* own_index = gm.m.create(type::index, table, "OwnIndex");
    ASSERT_TRUE(gm.m.set(key_index, generated_by_key, opf::bool_property(true)));
    gm.begin_span();
    opf::object* key_member = gm.m.create(type::index_member, key_index);
    opf::object* own_member = gm.m.create(type::index_member, own_index);
    ASSERT_NE(key_member, nullptr);
    ASSERT_NE(own_member, nullptr);
    ASSERT_NE(column, nullptr);
    const std::shared_ptr<opf::delta> summary = gm.end_span();
    ASSERT_NE(summary, nullptr);
    dbf::sg_context_impl context(&gm.m.model(), summary, true);
    dbf_test::probe_generator g({type::table, type::index, type::index_member});
    g.set_context(&context);
    generation_lists_probe::initialize(g);
    const std::vector<opf::object*>& created = generation_lists_probe::objects_to_create(g);
    EXPECT_EQ(std::count(created.begin(), created.end(), key_member), 0);
    EXPECT_EQ(std::count(created.begin(), created.end(), own_member), 1);
}

TEST(AlterSelection, DeletedCreatedAndModifiedObjectsGoToTheirLists) {
    dbf_test::generation_model gm;
    opf::object* orders = gm.table("Orders");
    opf::object* amount = gm.column(orders, "Amount");
    opf::object* legacy = gm.table("Legacy");
    opf::object* old_view = gm.m.create(type::view, nullptr, "OldView");
    gm.begin_span();
    ASSERT_TRUE(opf::framework::instance().delete_object(legacy));
    ASSERT_TRUE(opf::framework::instance().delete_object(old_view));
    gm.table("Fresh");
    gm.m.create(type::view, nullptr, "NewView");
    ASSERT_TRUE(gm.m.set(amount, 1, opf::string_property("Total")));
    const std::shared_ptr<opf::delta> summary = gm.end_span();
    ASSERT_NE(summary, nullptr);
    dbf::sg_context_impl context(&gm.m.model(), summary, true);
    dbf_test::probe_generator g({type::table, type::column, type::view});
    g.set_context(&context);
    generation_lists_probe::initialize(g);
    EXPECT_EQ(names_of(g, generation_lists_probe::tables_to_drop(g)), std::vector<std::string>{"Legacy"});
    EXPECT_EQ(names_of(g, generation_lists_probe::views_to_drop(g)), std::vector<std::string>{"OldView"});
    EXPECT_EQ(names_of(generation_lists_probe::tables_to_create(g)), std::vector<std::string>{"Fresh"});
    EXPECT_EQ(names_of(generation_lists_probe::views_to_create(g)), std::vector<std::string>{"NewView"});
    EXPECT_EQ(names_of(g, generation_lists_probe::objects_to_alter(g)), std::vector<std::string>{"Total"});
    for (const entry& e : generation_lists_probe::objects_to_alter(g)) EXPECT_NE(tpx::referencedChange(e), nullptr);
    EXPECT_TRUE(generation_lists_probe::tables_to_recreate(g).empty());
}

TEST(AlterSelection, AnEmptySummarySelectsNothing) {
    dbf_test::generation_model gm;
    gm.table("Orders");
    gm.m.commit();
    dbf::sg_context_impl context(&gm.m.model(), nullptr, true);
    dbf_test::probe_generator g({type::table, type::column});
    g.set_context(&context);
    generation_lists_probe::initialize(g);
    EXPECT_TRUE(generation_lists_probe::tables_to_create(g).empty());
    EXPECT_TRUE(generation_lists_probe::tables_to_drop(g).empty());
    EXPECT_TRUE(generation_lists_probe::objects_to_alter(g).empty());
}

}  // namespace
