// The id-map pair between two models: entries kept in insertion order per
// key, pairs added and removed in both maps at once, pairs of deleted objects
// turned into "lost its counterpart", the pairing a merged compare tree
// shows, and whether a property changed since a previous version.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "model_test_support.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_id_maps.h"
#include "opf/compare_nodes.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx {
namespace {

using IdMap = NBXModelToModelCompare::IdMap;
using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

Pairs idMapEntries(const IdMap& map) { return Pairs(map.begin(), map.end()); }

IdMap idMapFrom(const Pairs& pairs) {
    IdMap map;
    for (const auto& [key, value] : pairs) map.emplace(key, value);
    return map;
}

TEST(ModelIdMaps, FindAppendsTheValuesOfAKeyInInsertionOrderAndLeavesOthersAlone) {
    IdMap map;
    NBXModelToModelCompare::insert(map, 4, 7);
    NBXModelToModelCompare::insert(map, 9, 1);
    NBXModelToModelCompare::insert(map, 4, 3);
    std::vector<std::uint32_t> found = {99};
    NBXModelToModelCompare::find(map, 4, found);
    EXPECT_EQ(found, (std::vector<std::uint32_t>{99, 7, 3}));
    NBXModelToModelCompare::find(map, 5, found);
    EXPECT_EQ(found, (std::vector<std::uint32_t>{99, 7, 3}));
    EXPECT_TRUE(NBXModelToModelCompare::is_pair(map, 4, 3));
    EXPECT_FALSE(NBXModelToModelCompare::is_pair(map, 3, 4));
}

TEST(ModelIdMaps, RemoveTakesOneCopyOfAnEntryAndNothingWhenAbsent) {
    IdMap map = idMapFrom({{4, 7}, {4, 3}, {4, 7}});
    NBXModelToModelCompare::remove(map, 4, 7);
    EXPECT_EQ(idMapEntries(map), (Pairs{{4, 3}, {4, 7}}));
    NBXModelToModelCompare::remove(map, 4, 8);
    NBXModelToModelCompare::remove(map, 5, 7);
    EXPECT_EQ(idMapEntries(map), (Pairs{{4, 3}, {4, 7}}));
}

TEST(ModelIdMaps, APairInsertedTwiceIsHeldTwiceAndOneRemovalTakesOneCopyFromEachMap) {
    IdMap forward;
    IdMap reverse;
    NBXModelToModelCompare::insert_pair(forward, reverse, 5, 9);
    NBXModelToModelCompare::insert_pair(forward, reverse, 5, 9);
    EXPECT_EQ(idMapEntries(forward), (Pairs{{5, 9}, {5, 9}}));
    EXPECT_EQ(idMapEntries(reverse), (Pairs{{9, 5}, {9, 5}}));
    NBXModelToModelCompare::remove_pair(forward, reverse, 5, 9);
    EXPECT_EQ(idMapEntries(forward), (Pairs{{5, 9}}));
    EXPECT_EQ(idMapEntries(reverse), (Pairs{{9, 5}}));
    // Each side only where it is present.
    NBXModelToModelCompare::remove(reverse, 9, 5);
    NBXModelToModelCompare::remove_pair(forward, reverse, 5, 9);
    EXPECT_TRUE(forward.empty());
    EXPECT_TRUE(reverse.empty());
}

// --- pairs of deleted objects -------------------------------------------------------------------

class DanglingIds : public ::testing::Test {
protected:
    void SetUp() override {
        m = nbx_test::new_model();
        ASSERT_NE(m, nullptr);
        opf::transaction_object transaction(m.get(), "Create Table");
        opf::object* table = opf::framework::instance().create_object(meta_type::table, m->as_object());
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(table->set_property(1, opf::string_property("KEPT")));
        ASSERT_TRUE(transaction.commit());
        kept = table->id();
        gone = m->last_id() + 1000;
        ASSERT_EQ(m->find_object(gone), nullptr);
    }
    nbx_test::model_handle m;
    std::uint32_t kept = 0;
    std::uint32_t gone = 0;
};

struct dangling_case {
    const char* what;
    // Ids: 1 stands for the existing object, 2 for a deleted one; other values as they are.
    Pairs forward;
    Pairs reverse;
    Pairs forward_after;
    Pairs reverse_after;
};

class DanglingIdsCases : public DanglingIds, public ::testing::WithParamInterface<dangling_case> {
protected:
    std::uint32_t idOf(std::uint32_t code) const { return code == 1 ? kept : code == 2 ? gone : code; }
    Pairs resolved(const Pairs& pairs) const {
        Pairs out;
        for (const auto& [a, b] : pairs) out.emplace_back(idOf(a), idOf(b));
        return out;
    }
};

TEST_P(DanglingIdsCases, SettlesThePairsOfTheSourceSide) {
    const dangling_case& c = GetParam();
    IdMap forward = idMapFrom(resolved(c.forward));
    IdMap reverse = idMapFrom(resolved(c.reverse));
    NBXModelToModelCompare::remove_dangling_ids(forward, reverse, m.get());
    EXPECT_EQ(idMapEntries(forward), idMapEntries(idMapFrom(resolved(c.forward_after)))) << c.what;
    EXPECT_EQ(idMapEntries(reverse), idMapEntries(idMapFrom(resolved(c.reverse_after)))) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DanglingIdsCases,
    ::testing::Values(
        dangling_case{"a deleted source object's target loses its counterpart", {{2, 9}}, {{9, 2}}, {{0, 9}}, {{9, 0}}},
        dangling_case{"an existing source object drops its pairing with 0", {{1, 0}}, {{0, 1}}, {}, {}},
        dangling_case{"a deleted source object paired with 0 leaves nothing", {{2, 0}}, {{0, 2}}, {}, {}},
        dangling_case{"an existing pair stays", {{1, 9}}, {{9, 1}}, {{1, 9}}, {{9, 1}}},
        dangling_case{"entries keyed 0 stay as they are", {{0, 9}, {0, 0}}, {{9, 0}}, {{0, 9}, {0, 0}}, {{9, 0}}},
        dangling_case{"each copy of a doubled pair is settled",
                      {{2, 9}, {2, 9}},
                      {{9, 2}, {9, 2}},
                      {{0, 9}, {0, 9}},
                      {{9, 0}, {9, 0}}}));

TEST_F(DanglingIds, WithoutAModelEverySourceObjectCountsAsDeleted) {
    IdMap forward = idMapFrom({{kept, 9}});
    IdMap reverse = idMapFrom({{9, kept}});
    NBXModelToModelCompare::remove_dangling_ids(forward, reverse, nullptr);
    EXPECT_EQ(idMapEntries(forward), (Pairs{{0, 9}}));
    EXPECT_EQ(idMapEntries(reverse), (Pairs{{9, 0}}));
}

// --- the pairing a merged compare tree shows ----------------------------------------------------

// A compare node over two given objects, with children of its own.
class pairing_node final : public opf::object_node {
public:
    pairing_node(opf::object* left, opf::object* right) : left_(left), right_(right) {}
    ~pairing_node() override = default;
    pairing_node(const pairing_node&) = delete;
    pairing_node& operator=(const pairing_node&) = delete;

    pairing_node& add(opf::object* left, opf::object* right) {
        children_.push_back(std::make_unique<pairing_node>(left, right));
        return *children_.back();
    }

    bool has_both() const override { return left_ != nullptr && right_ != nullptr; }
    bool is_same() const override { return false; }
    std::uint32_t type() const override { return (left_ != nullptr ? left_ : right_)->type(); }
    std::uint32_t id() const override { return 0; }
    opf::object_node* parent() const override { return nullptr; }
    std::size_t children(std::vector<opf::object_node*>& out, const opf::object_node_filter&) const override {
        return children(out);
    }
    std::size_t children(std::vector<opf::object_node*>& out) const override {
        for (const auto& child : children_) out.push_back(child.get());
        return out.size();
    }
    std::size_t property_nodes(std::vector<opf::property_node*>& out, const opf::property_node_filter&) const override {
        return out.size();
    }
    std::size_t property_nodes(std::vector<opf::property_node*>& out) const override { return out.size(); }
    opf::object* left() const override { return left_; }
    opf::object* right() const override { return right_; }
    std::int32_t user_data() const override { return 0; }
    std::int32_t user_data2() const override { return 0; }
    void set_user_data(std::int32_t) override {}
    void set_user_data2(std::int32_t) override {}

private:
    opf::object* left_;
    opf::object* right_;
    std::vector<std::unique_ptr<pairing_node>> children_;
};

// Objects whose ids the tests choose, in a model of their own.
class CommittedPairs : public ::testing::Test {
protected:
    void SetUp() override {
        m = nbx_test::new_model();
        ASSERT_NE(m, nullptr);
        opf::transaction_object transaction(m.get(), "Create Tables");
        for (int i = 0; i < 4; ++i) {
            opf::object* table = opf::framework::instance().create_object(meta_type::table, m->as_object());
            ASSERT_NE(table, nullptr);
            ASSERT_TRUE(table->set_property(1, opf::string_property("T" + std::to_string(i))));
            tables.push_back(table);
        }
        ASSERT_TRUE(transaction.commit());
    }
    std::uint32_t id(int i) const { return tables[i]->id(); }
    nbx_test::model_handle m;
    std::vector<opf::object*> tables;
};

// Exposes the node commit on its own.
struct node_committer : NBXModelToModelCompare {
    using NBXModelToModelCompare::commitNode;
};

TEST_F(CommittedPairs, ANodeKeepsOnlyItsPairingForTheLeftKey) {
    // L paired with R while the map also held another counterpart.
    IdMap forward = idMapFrom({{id(0), 2}, {id(0), id(1)}});
    IdMap reverse;
    node_committer::commitNode(std::make_unique<pairing_node>(tables[0], tables[1]).get(), forward, reverse);
    EXPECT_EQ(idMapEntries(forward), (Pairs{{id(0), id(1)}}));
    EXPECT_EQ(idMapEntries(reverse), (Pairs{{id(1), id(0)}}));
    // Only another counterpart: it is replaced.
    forward = idMapFrom({{id(0), 2}});
    reverse = idMapFrom({{id(1), id(0)}, {id(1), id(0)}});
    node_committer::commitNode(std::make_unique<pairing_node>(tables[0], tables[1]).get(), forward, reverse);
    EXPECT_EQ(idMapEntries(forward), (Pairs{{id(0), id(1)}}));
    EXPECT_EQ(idMapEntries(reverse), (Pairs{{id(1), id(0)}, {id(1), id(0)}}));
}

TEST_F(CommittedPairs, AOneSidedNodeRecordsItsSideWithZeroAndLeavesTheOtherMapAlone) {
    IdMap forward = idMapFrom({{id(0), id(2)}});
    IdMap reverse = idMapFrom({{id(2), id(0)}});
    node_committer::commitNode(std::make_unique<pairing_node>(tables[0], nullptr).get(), forward, reverse);
    EXPECT_EQ(idMapEntries(forward), (Pairs{{id(0), 0}}));
    EXPECT_EQ(idMapEntries(reverse), (Pairs{{id(2), id(0)}}));
    node_committer::commitNode(std::make_unique<pairing_node>(nullptr, tables[3]).get(), forward, reverse);
    EXPECT_EQ(idMapEntries(forward), (Pairs{{id(0), 0}}));
    EXPECT_EQ(idMapEntries(reverse), (Pairs{{id(2), id(0)}, {id(3), 0}}));
}

TEST_F(CommittedPairs, ATreeIsCommittedDepthFirstAndTheChildVariantLeavesTheNodeOut) {
    pairing_node root(m->as_object(), m->as_object());
    pairing_node& first = root.add(tables[0], tables[1]);
    first.add(tables[2], tables[3]);
    root.add(tables[1], nullptr);
    IdMap forward;
    IdMap reverse;
    NBXModelToModelCompare::commitChildCompareIDMaps(&root, forward, reverse);
    const std::uint32_t root_id = m->as_object()->id();
    EXPECT_FALSE(NBXModelToModelCompare::is_pair(forward, root_id, root_id));
    EXPECT_EQ(idMapEntries(forward), idMapEntries(idMapFrom({{id(0), id(1)}, {id(2), id(3)}, {id(1), 0}})));
    EXPECT_EQ(idMapEntries(reverse), idMapEntries(idMapFrom({{id(1), id(0)}, {id(3), id(2)}})));
    NBXModelToModelCompare::commitCompareIDMaps(&root, forward, reverse);
    EXPECT_TRUE(NBXModelToModelCompare::is_pair(forward, root_id, root_id));
    EXPECT_TRUE(NBXModelToModelCompare::is_pair(reverse, root_id, root_id));
    EXPECT_EQ(forward.size(), 4u);
}

// --- a property changed since the previous version ----------------------------------------------

TEST_F(CommittedPairs, APropertyChangedSinceThePreviousVersion) {
    const nbx_test::model_handle previous(NBXModel::copyModel(m.get()));
    ASSERT_NE(previous, nullptr);
    constexpr std::uint32_t comment = 39;
    opf::transaction_object transaction(m.get(), "Edit");
    ASSERT_TRUE(tables[0]->set_property(1, opf::string_property("RENAMED")));
    ASSERT_TRUE(tables[1]->set_property(comment, opf::string_property("a comment")));
    opf::object* added = opf::framework::instance().create_object(meta_type::table, m->as_object());
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(transaction.commit());
    const auto changed = [&](std::uint32_t object, std::uint32_t property) {
        return NBXModelToModelCompare::propChangedSincePrevVersion(m.get(), previous.get(), object, property);
    };
    EXPECT_TRUE(changed(id(0), 1)) << "a new value";
    EXPECT_TRUE(changed(id(1), comment)) << "a value only the model has";
    EXPECT_FALSE(changed(id(2), 1)) << "an equal value";
    EXPECT_FALSE(changed(id(2), comment)) << "no value in either";
    EXPECT_TRUE(changed(added->id(), 1)) << "a new object";
    // An object missing from the model is no change, even when the previous version has it.
    opf::transaction_object removal(m.get(), "Delete");
    ASSERT_TRUE(opf::framework::instance().delete_object(tables[3]));
    ASSERT_TRUE(removal.commit());
    EXPECT_FALSE(changed(id(3), 1));
    EXPECT_NE(previous->find_object(id(3)), nullptr);
}

}  // namespace
}  // namespace nbx
