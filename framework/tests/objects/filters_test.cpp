// The ready-made filters: true leaves an object out. The combinations, the
// type filters with and without derived types, the name filters and the
// adapters for the standard algorithms.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "opf/filters.h"
#include "opf/object.h"

namespace {

namespace type = opf_test::type;
using opf::object;

// A model with a container holding a table and a view, and a table with two
// columns directly under the root.
class FiltersTest : public ::testing::Test {
protected:
    void SetUp() override {
        container_ = make(type::container, root_, "Box");
        table_ = make(type::table, container_, "Customer");
        view_ = make(type::view, container_, "Customers");
        orders_ = make(type::table, root_, "Orders");
        id_ = make(type::column, orders_, "ID");
        customer_id_ = make(type::column, orders_, "customer");
        ASSERT_TRUE(container_ && table_ && view_ && orders_ && id_ && customer_id_);
        all_ = {container_, table_, view_, orders_, id_, customer_id_};
    }

    object* make(std::uint32_t t, object* owner, const std::string& name) { return model_.create(t, owner, name); }

    // The objects of all_ that the filter keeps, in order.
    std::vector<object*> kept(const opf::filter& f) const {
        std::vector<object*> result = all_;
        result.erase(std::remove_if(result.begin(), result.end(), opf::object_filter(f)), result.end());
        return result;
    }

    opf_test::scratch_model model_;
    object* root_ = &model_.root();
    object* container_ = nullptr;
    object* table_ = nullptr;
    object* view_ = nullptr;
    object* orders_ = nullptr;
    object* id_ = nullptr;
    object* customer_id_ = nullptr;
    std::vector<object*> all_;
};

// Leaves out whatever it is asked about, and counts the questions.
class leave_out_all : public opf::filter {
public:
    bool do_it(const object*) const override {
        ++asked;
        return true;
    }
    mutable int asked = 0;
};

class keep_all : public opf::filter {
public:
    bool do_it(const object*) const override {
        ++asked;
        return false;
    }
    mutable int asked = 0;
};

TEST_F(FiltersTest, AndLeavesOutOnlyWhatBothLeaveOutAndOrWhatEitherDoes) {
    const opf::obj_filter_type tables_only(type::table, false);  // leaves out all but tables
    const opf::not_filter no_tables(&tables_only);               // leaves out tables
    EXPECT_EQ(kept(opf::and_filter(&no_tables, &tables_only)), all_);
    EXPECT_TRUE(kept(opf::or_filter(&no_tables, &tables_only)).empty());
    EXPECT_EQ(kept(no_tables), (std::vector<object*>{container_, view_, id_, customer_id_}));
}

TEST_F(FiltersTest, CombinationsAskTheSecondFilterOnlyWhenNeeded) {
    keep_all keep;
    leave_out_all drop;
    EXPECT_FALSE(opf::and_filter(&keep, &drop).do_it(table_));
    EXPECT_EQ(keep.asked, 1);
    EXPECT_EQ(drop.asked, 0);  // a keeps it: both cannot leave it out
    EXPECT_TRUE(opf::or_filter(&drop, &keep).do_it(table_));
    EXPECT_EQ(drop.asked, 1);
    EXPECT_EQ(keep.asked, 1);  // a leaves it out already
    EXPECT_TRUE(opf::and_filter(&drop, &drop).do_it(table_));
    EXPECT_EQ(drop.asked, 3);
}

TEST_F(FiltersTest, TypeFilterWithDerivedTypesFollowsBasesAtAnyDepth) {
    // View derives from Table, which (like every type here) derives from
    // Generic Object.
    EXPECT_EQ(kept(opf::obj_filter_type(type::table, false)), (std::vector<object*>{table_, orders_}));
    EXPECT_EQ(kept(opf::obj_filter_type(type::table, true)), (std::vector<object*>{table_, view_, orders_}));
    EXPECT_EQ(kept(opf::obj_filter_type(opf::meta_type::generic_object, true)), all_);
    // A type's own bases are not derived from it.
    EXPECT_EQ(kept(opf::obj_filter_type(type::view, true)), (std::vector<object*>{view_}));
    // The abstract mix-in has no objects of its own, only derived ones.
    EXPECT_EQ(kept(opf::obj_filter_type(type::annotated, true)), (std::vector<object*>{view_}));
    EXPECT_TRUE(kept(opf::obj_filter_type(type::annotated, false)).empty());
    // A type the meta model does not know matches nothing here.
    EXPECT_TRUE(kept(opf::obj_filter_type(9999, true)).empty());
}

TEST_F(FiltersTest, TypeListFilter) {
    EXPECT_TRUE(kept(opf::obj_filter_types({}, false)).empty());
    EXPECT_TRUE(kept(opf::obj_filter_types({}, true)).empty());
    EXPECT_EQ(kept(opf::obj_filter_types({type::column, type::container}, false)),
              (std::vector<object*>{container_, id_, customer_id_}));
    EXPECT_EQ(kept(opf::obj_filter_types({type::column, type::table}, true)),
              (std::vector<object*>{table_, view_, orders_, id_, customer_id_}));
    EXPECT_EQ(kept(opf::obj_filter_types({9999, type::view}, true)), (std::vector<object*>{view_}));

    const opf::obj_filter_types f({type::table, type::column}, true);
    EXPECT_EQ(f.types(), (std::vector<std::uint32_t>{type::table, type::column}));
    EXPECT_TRUE(f.include_derived());
}

TEST_F(FiltersTest, NameAndTypeFilters) {
    EXPECT_EQ(kept(opf::obj_filter_name_and_type(type::table, "Customer")), (std::vector<object*>{table_}));
    EXPECT_TRUE(kept(opf::obj_filter_name_and_type(type::table, "customer")).empty());
    EXPECT_TRUE(kept(opf::obj_filter_name_and_type(type::table, "Custome")).empty());
    EXPECT_EQ(kept(opf::obj_filter_name_and_type_no_case(type::table, "customer")), (std::vector<object*>{table_}));
    EXPECT_EQ(kept(opf::obj_filter_name_and_type_no_case(type::column, "CUSTOMER")),
              (std::vector<object*>{customer_id_}));
    // The type must match exactly: the view "Customers" is no table.
    EXPECT_TRUE(kept(opf::obj_filter_name_and_type_no_case(type::table, "customers")).empty());
}

TEST_F(FiltersTest, TypeAndObjectFilterKeepsEverySiblingButTheObject) {
    opf::object* twin = make(type::column, orders_, "ID");
    ASSERT_NE(twin, nullptr);
    all_.push_back(twin);
    EXPECT_EQ(kept(opf::filter_type_and_obj(type::column, id_)), (std::vector<object*>{customer_id_, twin}));
    EXPECT_EQ(kept(opf::filter_type_and_obj(type::column, nullptr)), (std::vector<object*>{id_, customer_id_, twin}));
}

TEST_F(FiltersTest, NullObjectsAreLeftOutAndUnsetSubFiltersKeepEverything) {
    EXPECT_TRUE(opf::obj_filter_type(type::table, true).do_it(nullptr));
    EXPECT_TRUE(opf::obj_filter_types({type::table}, false).do_it(nullptr));
    EXPECT_TRUE(opf::obj_filter_name_and_type(type::table, "").do_it(nullptr));
    EXPECT_TRUE(opf::obj_filter_name_and_type_no_case(type::table, "").do_it(nullptr));
    EXPECT_TRUE(opf::filter_type_and_obj(type::table, nullptr).do_it(nullptr));

    EXPECT_FALSE(opf::or_filter().do_it(table_));
    EXPECT_FALSE(opf::and_filter().do_it(table_));
    EXPECT_TRUE(opf::not_filter().do_it(table_));
}

TEST_F(FiltersTest, MovingTakesListsAndNamesAndLeavesTheSourceEmpty) {
    opf::obj_filter_types types({type::table, type::column}, true);
    opf::obj_filter_types copy = types;
    EXPECT_EQ(copy.types(), types.types());
    opf::obj_filter_types moved = std::move(types);
    EXPECT_EQ(moved.types(), copy.types());
    EXPECT_TRUE(types.types().empty());  // NOLINT(bugprone-use-after-move): documented state
    EXPECT_TRUE(types.do_it(view_));     // an empty list leaves everything out
    EXPECT_FALSE(moved.do_it(view_));

    opf::obj_filter_name_and_type_no_case by_name(type::table, "Customer");
    opf::obj_filter_name_and_type_no_case other(type::column, "x");
    other = std::move(by_name);
    EXPECT_EQ(other.name(), "Customer");
    EXPECT_EQ(other.type(), type::table);
    EXPECT_TRUE(by_name.name().empty());  // NOLINT(bugprone-use-after-move)
}

TEST_F(FiltersTest, AdaptersServeTheStandardAlgorithms) {
    const opf::obj_filter_type columns(type::column, false);
    std::vector<object*> objects = all_;
    objects.erase(std::remove_if(objects.begin(), objects.end(), opf::object_filter(&columns)), objects.end());
    EXPECT_EQ(objects, (std::vector<object*>{id_, customer_id_}));

    // A copied adapter still asks the same filter.
    const opf::object_filter adapter(columns);
    const opf::object_filter copied = adapter;
    EXPECT_FALSE(copied(id_));
    EXPECT_TRUE(copied(table_));
}

}  // namespace
