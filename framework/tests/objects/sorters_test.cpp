// The ready-made sorters: strict weak orders for std::sort, their key caches
// (built once, kept until clear, never handed to another object at a reused
// address) and the meta model's name orders.

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "objects/object_impl.h"
#include "opf/filters.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/sorters.h"
#include "opf/transaction_object.h"

namespace {

namespace type = opf_test::type;
using opf::object;
using objects = std::vector<object*>;

void rename(object* o, const std::string& name) {
    EXPECT_TRUE(o->set_property(opf::property_id::name, opf::string_property(name)));
}

objects sorted(objects list, const opf::sorter& s) {
    std::sort(list.begin(), list.end(), opf::object_sorter(s));
    return list;
}

// A model named "M", with a transaction open for the test's edits.
class SortersTest : public ::testing::Test {
protected:
    void SetUp() override { rename(root_, "M"); }
    void TearDown() override { EXPECT_TRUE(tx_.commit()); }

    object* make(std::uint32_t t, object* owner, const std::string& name) { return model_.create(t, owner, name); }

    opf_test::scratch_model model_;
    object* root_ = &model_.root();
    opf::transaction_object tx_{&model_.model(), "Edit"};
};

TEST_F(SortersTest, NameOrdersWithAndWithoutCase) {
    object* alpha = make(type::table, root_, "alpha");
    object* zeta = make(type::table, root_, "Zeta");
    object* a = make(type::table, root_, "a");
    object* ab = make(type::table, root_, "ab");
    object* upper_ab = make(type::table, root_, "AB");

    // Byte order: upper case first, a proper prefix first.
    EXPECT_EQ(sorted({alpha, zeta, ab, a, upper_ab}, opf::obj_sort_name()), (objects{upper_ab, zeta, a, ab, alpha}));

    const opf::obj_sort_name_no_case no_case;
    EXPECT_TRUE(no_case.do_it(alpha, zeta));
    EXPECT_FALSE(no_case.do_it(zeta, alpha));
    EXPECT_TRUE(no_case.do_it(a, ab));
    // "AB" and "ab" are equivalent: neither comes first.
    EXPECT_FALSE(no_case.do_it(ab, upper_ab));
    EXPECT_FALSE(no_case.do_it(upper_ab, ab));
    EXPECT_FALSE(no_case.do_it(a, a));
}

TEST_F(SortersTest, OwnerSortersJoinTheOwnersNames) {
    object* b = make(type::table, root_, "B");
    object* a = make(type::table, root_, "A");
    object* b_id = make(type::column, b, "ID");
    object* a_id = make(type::column, a, "ID");
    object* a_name = make(type::column, a, "Name");
    EXPECT_EQ(sorted({b_id, a_name, a_id}, opf::owner_obj_sort_name_no_case()), (objects{a_id, a_name, b_id}));

    // Directly under the root, the model's name is the owner's: a column's
    // key is "A.ID", a table's "M.A".
    const opf::owner_obj_sort_name_no_case by_owner;
    EXPECT_TRUE(by_owner.do_it(a_id, a));  // "A.ID" < "M.A"

    object* box = make(type::container, root_, "Box");
    object* in_box = make(type::table, box, "T");
    object* col = make(type::column, in_box, "C");
    const opf::owner_owner_obj_sort_name_no_case two_levels;
    const opf::owner_owner_owner_obj_sort_name_no_case three_levels;
    // Keys "Box.T.C" / "M.A.ID", and "M.Box.T.C" / ".M.A.ID" (nothing above the root).
    EXPECT_TRUE(two_levels.do_it(col, a_id));
    EXPECT_TRUE(three_levels.do_it(a_id, col));
}

TEST_F(SortersTest, FullPathOrder) {
    object* box = make(type::container, root_, "b");
    object* inner = make(type::table, box, "z");
    object* outer = make(type::table, root_, "B");
    object* column = make(type::column, outer, "a");
    // Keys "b.z", "B", "B.a": case-insensitive, a proper prefix first.
    EXPECT_EQ(sorted({inner, column, outer}, opf::obj_sort_full_path_name_no_case()), (objects{outer, column, inner}));
}

TEST_F(SortersTest, TypeNameOrderAndChildOrder) {
    object* t1 = make(type::table, root_, "t1");
    object* t2 = make(type::table, root_, "t2");
    object* box = make(type::container, root_, "box");
    object* c1 = make(type::column, t1, "c1");
    object* c2 = make(type::column, t1, "c2");
    object* c3 = make(type::column, t2, "c3");
    object* v = make(type::view, box, "v");

    // "Column" < "Container" < "Table" < "View"; same type: equivalent.
    const objects by_type = sorted({v, t1, c1, box}, opf::obj_sort_by_type_name());
    EXPECT_EQ(by_type, (objects{c1, box, t1, v}));
    EXPECT_FALSE(opf::obj_sort_by_type_name().do_it(t1, t2));

    // Type ids first (container 10, table 11, column 12, view 14), then the
    // position among the owner's children of that type, whatever the owner.
    const opf::obj_sort_order order;
    const objects by_order = sorted({v, c2, c3, t2, c1, box, t1}, order);
    ASSERT_EQ(by_order.size(), 7u);
    EXPECT_EQ(objects(by_order.begin(), by_order.begin() + 3), (objects{box, t1, t2}));
    // c1 and c3 are both first among their owners' columns: either order.
    EXPECT_TRUE((by_order[3] == c1 && by_order[4] == c3) || (by_order[3] == c3 && by_order[4] == c1));
    EXPECT_EQ(objects(by_order.begin() + 5, by_order.end()), (objects{c2, v}));
    EXPECT_FALSE(order.do_it(c1, c3));
    EXPECT_FALSE(order.do_it(c3, c1));
    EXPECT_TRUE(order.do_it(nullptr, box));
}

TEST_F(SortersTest, KeysStayCachedUntilClear) {
    object* a = make(type::table, root_, "a");
    object* b = make(type::table, root_, "b");
    const opf::obj_sort_name_no_case s;
    EXPECT_TRUE(s.do_it(a, b));
    EXPECT_EQ(s.cached_keys(), 2u);

    rename(a, "c");
    EXPECT_TRUE(s.do_it(a, b));  // still sorted by the old name
    s.clear();
    EXPECT_EQ(s.cached_keys(), 0u);
    EXPECT_FALSE(s.do_it(a, b));
    EXPECT_TRUE(s.do_it(b, a));

    // A copy has the cache; a move takes it and leaves the source empty.
    const opf::obj_sort_name_no_case copy = s;
    EXPECT_EQ(copy.cached_keys(), 2u);
    opf::obj_sort_name_no_case source = s;
    opf::obj_sort_name_no_case moved = std::move(source);
    EXPECT_EQ(moved.cached_keys(), 2u);
    EXPECT_EQ(source.cached_keys(), 0u);  // NOLINT(bugprone-use-after-move): documented state
}

// Clearing forgets every key whatever the cache held before: a few keys, or
// more than its kept buckets hold (the cache then starts over), and a short
// list sorted again after a long one.
TEST_F(SortersTest, ClearForgetsEveryKeyOfShortAndLongLists) {
    const opf::obj_sort_name_no_case s;
    for (const int count : {3, 3000, 2}) {
        SCOPED_TRACE(count);
        objects list;
        for (int i = 0; i < count; ++i) list.push_back(make(type::table, root_, "t" + std::to_string(100000 + i)));
        EXPECT_EQ(sorted(list, s), list);
        EXPECT_EQ(s.cached_keys(), list.size());

        object* first = list.front();
        rename(first, "z");
        EXPECT_EQ(sorted(list, s).front(), first);  // the old key still holds
        s.clear();
        EXPECT_EQ(s.cached_keys(), 0u);
        const objects again = sorted(list, s);
        EXPECT_EQ(again.back(), first);
        EXPECT_EQ(again.front(), list[1]);
        EXPECT_EQ(s.cached_keys(), list.size());
        s.clear();
    }
}

TEST_F(SortersTest, EachKeyIsBuiltOnceWhileSorting) {
    objects list;
    for (int i = 0; i < 200; ++i) list.push_back(make(type::table, root_, "t" + std::to_string((i * 37) % 200)));
    const opf::obj_sort_full_path_name_no_case s;
    const objects result = sorted(list, s);
    EXPECT_EQ(s.cached_keys(), list.size());
    EXPECT_TRUE(std::is_sorted(result.begin(), result.end(), opf::object_sorter(s)));
}

// An object built in place at a fixed address, to play a freed object whose
// address the allocator hands to the next one.
class reused_address {
public:
    ~reused_address() { destroy(); }

    object* build(std::uint32_t id, const std::string& name, object* owner) {
        destroy();
        auto* o = new (storage_) opf::object_impl(type::table, nullptr, true, false);
        o->set_id(id);
        o->set_owner_pointer(owner);  // counts for model(), without joining the owner's children
        delete o->do_set_property(opf::property_id::name, new opf::string_property(name));
        live_ = o;
        return o;
    }

    void destroy() {
        if (live_ == nullptr) return;
        live_->set_owner_pointer(nullptr);
        live_->~object_impl();
        live_ = nullptr;
    }

private:
    alignas(opf::object_impl) unsigned char storage_[sizeof(opf::object_impl)];
    opf::object_impl* live_ = nullptr;
};

TEST_F(SortersTest, AReusedAddressNeverGetsTheFreedObjectsKey) {
    object* m = make(type::table, root_, "m");
    reused_address slot;
    const opf::obj_sort_name s;

    object* first = slot.build(1000, "a", root_);
    EXPECT_TRUE(s.do_it(first, m));

    // A new object with another id at the same address.
    object* second = slot.build(1001, "z", root_);
    ASSERT_EQ(first, second);
    EXPECT_FALSE(s.do_it(second, m));
    EXPECT_TRUE(s.do_it(m, second));

    // The same id at the same address, but in another model.
    opf_test::scratch_model other;
    object* third = slot.build(1001, "a", &other.root());
    ASSERT_EQ(third, second);
    EXPECT_TRUE(s.do_it(third, m));
    slot.destroy();
}

TEST_F(SortersTest, AModelClosedAndReopenedAtTheSameAddressIsNotConfused) {
    // Models made the same way in a row tend to reuse the same memory for
    // the same objects with the same ids: only the model's identity differs.
    const opf::obj_sort_name s;
    object* pivot = make(type::table, root_, "m");
    object* seen = nullptr;
    for (const char* name : {"a", "z"}) {
        opf_test::scratch_model other;
        object* o = other.create(type::table, nullptr, name);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(s.do_it(o, pivot), std::string(name) == "a") << name << (o == seen ? " (address reused)" : "");
        seen = o;
    }
}

TEST(MetaNameOrdersTest, NamesDisplayNamesAndCase) {
    opf_test::ensure_test_framework();
    opf::meta_model mm(7, "Sorting", "");
    opf::meta_object* beta = mm.add_meta_object(101, "beta", "", "Zulu");
    opf::meta_object* alpha = mm.add_meta_object(102, "Alpha", "", "");
    opf::meta_object* gamma = mm.add_meta_object(103, "Gamma", "", "Able");
    ASSERT_TRUE(beta && alpha && gamma);
    std::vector<const opf::meta_object*> list{gamma, beta, alpha};

    std::sort(list.begin(), list.end(), opf::meta_obj_sort_name());
    EXPECT_EQ(list, (std::vector<const opf::meta_object*>{alpha, beta, gamma}));
    std::sort(list.begin(), list.end(), opf::meta_obj_sort_name(false, true));  // Able, Alpha, Zulu
    EXPECT_EQ(list, (std::vector<const opf::meta_object*>{gamma, alpha, beta}));
    std::sort(list.begin(), list.end(), opf::meta_obj_sort_name(true, false));  // byte order: upper case first
    EXPECT_EQ(list, (std::vector<const opf::meta_object*>{alpha, gamma, beta}));

    std::sort(list.begin(), list.end(), opf::meta_object_name_sorter());
    EXPECT_EQ(list, (std::vector<const opf::meta_object*>{alpha, gamma, beta}));
    std::sort(list.begin(), list.end(), opf::meta_object_name_sorter(false));
    EXPECT_EQ(list, (std::vector<const opf::meta_object*>{alpha, beta, gamma}));

    opf::meta_property* p1 = beta->add_property(1, "width", opf::datatype::integer, "");
    opf::meta_property* p2 = beta->add_property(2, "Name", opf::datatype::string, "");
    ASSERT_TRUE(p1 && p2);
    EXPECT_TRUE(opf::meta_property_name_sorter()(p2, p1));
    EXPECT_FALSE(opf::meta_property_name_sorter(false)(p1, p2));
}

TEST(MetaNameOrdersTest, CompositionsByNameOrDisplayName) {
    opf_test::ensure_test_framework();
    opf::meta_model mm(7, "Sorting", "");
    opf::meta_object* owner = mm.add_meta_object(201, "Owner", "", "");
    mm.add_meta_object(202, "Child", "", "zebra");
    mm.add_meta_object(203, "other", "", "");
    opf::meta_composition* to_child = owner->add_composition(202, "Children", "");
    opf::meta_composition* to_other = owner->add_composition(203, "others", "");
    ASSERT_TRUE(to_child && to_other);

    EXPECT_TRUE(opf::meta_composition_name_sorter()(to_child, to_other));             // "Children" < "others"
    EXPECT_FALSE(opf::meta_composition_name_sorter(true, true)(to_child, to_other));  // "zebra" > "others"
    EXPECT_TRUE(opf::meta_composition_name_sorter(false, false)(to_child, to_other));
}

TEST(MetaNameOrdersTest, CacheKeepsKeysUntilClearAndMovesWithTheSorter) {
    opf_test::ensure_test_framework();
    opf::meta_model mm(7, "Sorting", "");
    opf::meta_object* a = mm.add_meta_object(301, "a", "", "");
    opf::meta_object* b = mm.add_meta_object(302, "b", "", "");
    const opf::meta_obj_sort_name s;
    EXPECT_TRUE(s(a, b));
    a->set_attribute(0, opf::string_property("c"));
    EXPECT_TRUE(s(a, b));
    opf::meta_obj_sort_name copy = s;
    EXPECT_TRUE(copy(a, b));
    s.clear();
    EXPECT_FALSE(s(a, b));
    opf::meta_obj_sort_name moved = std::move(copy);
    EXPECT_TRUE(moved(a, b));  // the cache came along
    EXPECT_FALSE(copy(a, b));  // NOLINT(bugprone-use-after-move): the source starts afresh
}

}  // namespace
