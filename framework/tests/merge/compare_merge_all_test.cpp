// Merging every difference of a compare, in either direction, as an action
// list built from the result tree or as one pair synchronization of the
// roots: afterwards a compare finds nothing, the receiving model has one
// transaction "Execute Compare Actions", and undoing it restores the model
// exactly while the result tree follows.

#include "merge/compare_merge_fixture.h"

namespace {

using namespace opf;
using namespace opf_test::merging;
using opf_test::files::describe_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

struct how {
    const char* name;
    bool left_to_right;
    bool by_synchronization;
};

class MergeAllTest : public merge_models, public ::testing::WithParamInterface<how> {
protected:
    // A container BOX of tables and a view on both sides, with these
    // differences: ORDERS has another comment, a longer ID column, a column
    // TOTAL only on the left and OLD_COL only on the right, a reference to
    // ZED (left only, copied after ORDERS) and other tags; ITEMS has a width
    // only on the left, a ratio only on the right and an empty list of tags
    // on the left; ALPHA (left only) inherits from ZED (copied after it); OLD
    // is only on the right.
    void SetUp() override {
        for (opf_test::scratch_model* m : {&left_model, &right_model}) {
            const bool left = m == &left_model;
            edit(m->model(), [&] {
                framework& fw = framework::instance();
                object* box = fw.create_object(type::container, &m->root());
                opf_test::set_name(box, "BOX");
                object* orders = named(type::table, box, "ORDERS");
                object* items = named(type::table, box, "ITEMS");
                object* id = named(type::column, orders, "ID");
                EXPECT_TRUE(id->set_property(prop::length, long_property(left ? 8 : 4)));
                named(type::column, orders, left ? "TOTAL" : "OLD_COL");
                set_text(orders, prop::comment, left ? "all orders" : "some orders");
                vector_property tags;
                tags.push_back(new string_property("a"));
                tags.push_back(new reference_property(items));
                if (left) tags.push_back(new reference_property(id));
                EXPECT_TRUE(orders->set_property(prop::tags, tags));
                vector_property item_tags;
                if (!left) item_tags.push_back(new string_property("x"));
                EXPECT_TRUE(items->set_property(prop::tags, item_tags));
                if (left) {
                    EXPECT_TRUE(items->set_property(prop::width, int_property(3)));
                    object* zed = named(type::table, box, "ZED");
                    EXPECT_TRUE(zed->set_property(prop::buddy, reference_property(orders)));
                    EXPECT_TRUE(zed->set_not_inheritable(prop::comment, true));
                    named(type::column, zed, "Z1");
                    EXPECT_TRUE(orders->set_property(prop::buddy, reference_property(zed)));
                    EXPECT_TRUE(named(type::table, box, "ALPHA")->add_inherits_from(zed));
                } else {
                    EXPECT_TRUE(items->set_property(prop::ratio, double_property(0.25)));
                    EXPECT_TRUE(orders->set_property(prop::buddy, reference_property(items)));
                    named(type::table, box, "OLD");
                }
                object* report = named(type::view, box, "REPORT");
                EXPECT_TRUE(report->add_inherits_from(orders));
            });
        }
        compare_now();
    }

    static object* named(std::uint32_t t, object* owner, const std::string& name) {
        object* o = framework::instance().create_object(t, owner);
        opf_test::set_name(o, name);
        return o;
    }

    opf_test::scratch_model& receiving() { return GetParam().left_to_right ? right_model : left_model; }
    object* source_root() { return GetParam().left_to_right ? left_root() : right_root(); }
    object* target_root() { return GetParam().left_to_right ? right_root() : left_root(); }

    std::vector<compare_action> all_differences() {
        if (GetParam().by_synchronization) return {action(kind::synchronize, source_root(), target_root(), 0, true)};
        return actions_for_all_differences(GetParam().left_to_right);
    }
};

TEST_P(MergeAllTest, LeavesNoDifferenceAndUndoesExactly) {
    ASSERT_TRUE(engine->has_differences(left_root(), right_root()));
    const std::string tree_before = sorted_picture(*engine->root_node());
    const std::string model_before = describe_model(receiving().model());
    const std::string source_before = describe_model((GetParam().left_to_right ? left_model : right_model).model());

    ASSERT_TRUE(merge(all_differences()));
    EXPECT_TRUE(engine->actions().empty());
    EXPECT_TRUE(engine->root_node()->is_same()) << picture();
    EXPECT_FALSE(differ_afresh()) << picture_afresh();
    EXPECT_TRUE(impl().last_merge_report().complete());
    EXPECT_EQ(receiving()->undo_name(), "Execute Compare Actions");
    EXPECT_FALSE(receiving()->in_transaction());
    EXPECT_EQ(describe_model((GetParam().left_to_right ? left_model : right_model).model()), source_before)
        << "the source side is only read";

    // What the receiving side holds now: ORDERS refers to the copy of ZED,
    // which kept its reference, mark and column; ALPHA inherits from it.
    object* box = child_by_name(target_root(), "BOX");
    if (GetParam().left_to_right) {
        object* zed = child_by_name(box, "ZED");
        ASSERT_NE(zed, nullptr);
        EXPECT_EQ(target_of(child_by_name(box, "ORDERS"), prop::buddy), zed);
        EXPECT_EQ(target_of(zed, prop::buddy), child_by_name(box, "ORDERS"));
        EXPECT_TRUE(zed->is_not_inheritable(prop::comment));
        EXPECT_NE(child_by_name(zed, "Z1"), nullptr);
        EXPECT_TRUE(child_by_name(box, "ALPHA")->inherits_from(zed, false));
        EXPECT_EQ(list_of(child_by_name(box, "ITEMS"), prop::tags), "") << "the list was emptied";
        EXPECT_EQ(child_by_name(box, "OLD"), nullptr);
    } else {
        EXPECT_EQ(child_by_name(box, "ZED"), nullptr);
        EXPECT_NE(child_by_name(box, "OLD"), nullptr);
        EXPECT_EQ(list_of(child_by_name(box, "ITEMS"), prop::tags), "[x]");
    }

    receiving()->undo();
    EXPECT_EQ(describe_model(receiving().model()), model_before);
    EXPECT_EQ(sorted_picture(*engine->root_node()), tree_before) << "the tree follows the undo";
    EXPECT_TRUE(receiving()->can_redo());
}

INSTANTIATE_TEST_SUITE_P(Ways, MergeAllTest,
                         ::testing::Values(how{"LeftToRightByActions", true, false},
                                           how{"LeftToRightBySynchronization", true, true},
                                           how{"RightToLeftByActions", false, false},
                                           how{"RightToLeftBySynchronization", false, true}),
                         [](const ::testing::TestParamInfo<how>& info) { return std::string(info.param.name); });

}  // namespace
