// What an entry answers, for a live object and for the changes of a summary:
// a deleted object is read from its deletion detail, its owner is the live
// owner it had or that owner's own deletion, and a script property it never
// recorded reads as the database's generic text.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "delta_fixture.h"
#include "generation_probe.h"
#include "nbx/meta_type_ids.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"

namespace {

namespace type = nbx::meta_type;
using dbf::entry;

constexpr std::uint32_t name_property = 1;
constexpr std::uint32_t create_script = 242;
constexpr std::uint32_t never_set = 60001;  // a user-defined property no type has

struct entries_fixture : ::testing::Test {
    tpx_test::delta_fixture d;
    dbf::sg_context_impl context{&d.m.model(), d.summary, true};
    dbf_test::probe_generator g{{type::table, type::column}};

    entries_fixture() { g.set_context(&context); }

    std::vector<std::string> names(const std::vector<entry>& entries) const {
        std::vector<std::string> out;
        for (const entry& e : entries) out.push_back(g.entry_name(e));
        return out;
    }
};

TEST_F(entries_fixture, IdAndDetailAnswerTheirObjectsIdNameAndType) {
    const opf::delta_detail* legacy = d.deleted(type::table, "Legacy");
    const opf::delta_detail* total = d.modified(type::column, "Total");
    ASSERT_NE(legacy, nullptr);
    ASSERT_NE(total, nullptr);
    struct row {
        entry e;
        std::uint32_t id;
        std::string name;
        std::uint32_t type;
    };
    const row rows[] = {
        {entry(d.orders->id()), d.orders->id(), "Orders", type::table},
        {entry(const_cast<opf::delta_detail*>(legacy)), legacy->object_id(), "Legacy", type::table},
        {entry(const_cast<opf::delta_detail*>(total)), d.amount->id(), "Total", type::column},
    };
    for (const row& r : rows) {
        EXPECT_EQ(g.entry_id(r.e), r.id) << r.name;
        EXPECT_EQ(g.entry_name(r.e), r.name);
        const opf::meta_object* meta = g.entry_meta_type(r.e);
        ASSERT_NE(meta, nullptr) << r.name;
        EXPECT_EQ(meta->id(), r.type) << r.name;
    }
}

TEST_F(entries_fixture, LiveObjectOfADeletedObjectIsNone) {
    EXPECT_EQ(g.live_object(entry(d.orders->id())), d.orders);
    EXPECT_EQ(g.live_object(entry(d.modified(type::column, "Total"))), d.amount);
    EXPECT_EQ(g.live_object(entry(d.created(type::table, "Fresh"))), d.fresh);
    EXPECT_EQ(g.live_object(entry(d.deleted(type::table, "Legacy"))), nullptr);
    EXPECT_EQ(g.live_object(entry(std::uint32_t{0})), nullptr);
    EXPECT_EQ(g.entry_meta_type(entry(std::uint32_t{0})), nullptr);
}

TEST_F(entries_fixture, OwnerOfATopLevelObjectIsTheModelAndTheModelHasNone) {
    entry owner;
    ASSERT_TRUE(g.entry_owner(entry(d.orders->id()), owner));
    EXPECT_EQ(tpx::referencedId(owner), d.m.root()->id());
    EXPECT_FALSE(g.entry_owner(entry(d.m.root()->id()), owner));
    ASSERT_TRUE(g.entry_owner(entry(d.modified(type::column, "Total")), owner));
    EXPECT_EQ(tpx::referencedId(owner), d.orders->id());
}

TEST_F(entries_fixture, OwnerOfADeletedObjectIsItsLiveOwnerElseTheOwnersDeletion) {
    entry owner;
    ASSERT_TRUE(g.entry_owner(entry(d.deleted(type::column, "Stale")), owner));
    EXPECT_EQ(tpx::referencedId(owner), d.orders->id());
    ASSERT_TRUE(g.entry_owner(entry(d.deleted(type::column, "L1")), owner));
    EXPECT_EQ(tpx::referencedChange(owner), d.deleted(type::table, "Legacy"));
    ASSERT_TRUE(g.entry_owner(entry(d.deleted(type::table, "Legacy")), owner));
    EXPECT_EQ(tpx::referencedId(owner), d.m.root()->id());
}

TEST_F(entries_fixture, ChildrenOfALiveObjectInChildOrderOfADeletedOneAsDetails) {
    EXPECT_EQ(names(g.entry_children(entry(d.orders->id()), type::column)),
              (std::vector<std::string>{"Id", "Note", "Total", "Added"}));
    const std::vector<entry> legacy_columns = g.entry_children(entry(d.deleted(type::table, "Legacy")), type::column);
    ASSERT_EQ(legacy_columns.size(), 2u);
    for (const entry& e : legacy_columns) EXPECT_NE(tpx::referencedChange(e), nullptr);
    std::vector<std::string> legacy_names = names(legacy_columns);
    std::sort(legacy_names.begin(), legacy_names.end());
    EXPECT_EQ(legacy_names, (std::vector<std::string>{"L1", "L2"}));
    EXPECT_GE(g.entry_children(entry(d.deleted(type::table, "Legacy")), 0).size(), 2u);
    EXPECT_TRUE(g.entry_children(entry(d.deleted(type::table, "Legacy")), type::index).empty());
}

TEST_F(entries_fixture, PropertyTextOfADeletedObjectFallsBackToTheGenericScript) {
    std::string text;
    const entry legacy(d.deleted(type::table, "Legacy"));
    ASSERT_TRUE(g.entry_property_text(legacy, name_property, text));
    EXPECT_EQ(text, "Legacy");
    // Never recorded: a script property is still found, any other is not.
    EXPECT_TRUE(g.entry_property_text(legacy, create_script, text));
    EXPECT_FALSE(g.entry_property_text(entry(d.deleted(type::column, "L1")), never_set, text));
    EXPECT_TRUE(text.empty());
    ASSERT_TRUE(g.entry_property_text(entry(d.orders->id()), name_property, text));
    EXPECT_EQ(text, "Orders");
    EXPECT_FALSE(g.entry_property_text(entry(std::uint32_t{0}), name_property, text));
}

}  // namespace
