// Observers learn a message's kind interface from the message itself
// (message::as_*) rather than by a run-time cast: for a message of every
// class the framework makes, each accessor answers what the cast answers,
// the same interface at the same address or null.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "history/mark_runs.h"
#include "history/messages.h"
#include "model_fixture.h"
#include "opf/message.h"
#include "opf/property.h"

namespace {

using namespace opf;

// One accessor against the cast to its interface.
template <class Interface>
void expect_as_casts(const message& msg, const Interface* (message::*as)() const, const char* accessor) {
    EXPECT_EQ((msg.*as)(), dynamic_cast<const Interface*>(&msg)) << accessor;
}

// Every accessor of the message; the count of those answering non-null.
int check_every_accessor(const message& msg) {
#define QM_EXPECT_AS(kind)                                                  \
    expect_as_casts<kind##_message>(msg, &message::as_##kind, "as_" #kind); \
    answering += msg.as_##kind() != nullptr ? 1 : 0
    int answering = 0;
    QM_EXPECT_AS(model_close);
    QM_EXPECT_AS(tran_begin);
    QM_EXPECT_AS(tran_end);
    QM_EXPECT_AS(tran_rollback);
    QM_EXPECT_AS(obj_create);
    QM_EXPECT_AS(obj_pre_delete);
    QM_EXPECT_AS(obj_delete);
    QM_EXPECT_AS(property_change);
    QM_EXPECT_AS(property_set);
    QM_EXPECT_AS(property_delete);
    QM_EXPECT_AS(property_set_vec_prop);
    QM_EXPECT_AS(property_insert_vec_prop);
    QM_EXPECT_AS(property_delete_vec_prop);
    QM_EXPECT_AS(element_position_vec_prop);
    QM_EXPECT_AS(property_set_not_inheritable);
    QM_EXPECT_AS(child_add);
    QM_EXPECT_AS(child_pre_remove);
    QM_EXPECT_AS(child_remove);
    QM_EXPECT_AS(child_order);
    QM_EXPECT_AS(owner_set);
    QM_EXPECT_AS(inherits_add);
    QM_EXPECT_AS(inherits_cancel);
    QM_EXPECT_AS(inherits_insert);
    QM_EXPECT_AS(inherits_replace);
    QM_EXPECT_AS(inherits_from_order);
    QM_EXPECT_AS(observer_add);
    QM_EXPECT_AS(observer_remove);
    QM_EXPECT_AS(udp_add);
    QM_EXPECT_AS(udp_remove);
    QM_EXPECT_AS(udp_set_attribute_value);
#undef QM_EXPECT_AS
    return answering;
}

TEST(MessageKindAccess, EveryAccessorAnswersWhatACastAnswersForEveryMessageClass) {
    opf_test::ensure_test_framework();
    message_arena arena;
    auto* mark = new (arena) property_set_not_inheritable_message_impl(nullptr, 5, true);
    struct message_case {
        const char* what;
        message_impl* msg;
        int interfaces;  // the kind's own, and property_change for property kinds
    };
    const std::vector<message_case> cases{
        {"model close", new (arena) model_close_message_impl(nullptr), 1},
        {"transaction begin", new (arena) tran_begin_message_impl(nullptr, 1, "T"), 1},
        {"transaction end", new (arena) tran_end_message_impl(nullptr), 1},
        {"rollback", new (arena) tran_rollback_message_impl(nullptr, false, nullptr), 1},
        {"creation", new (arena) obj_create_message_impl(nullptr, nullptr), 1},
        {"before deletion", new (arena) obj_pre_delete_message_impl(nullptr, nullptr), 1},
        {"deletion", new (arena) obj_delete_message_impl(nullptr, nullptr), 1},
        {"value set", new (arena) property_set_message_impl(nullptr, nullptr, nullptr, 5, nullptr, nullptr), 2},
        {"refreshed value set", new (arena) property_refresh_set_message_impl(nullptr, nullptr, nullptr, 5), 2},
        {"value deleted", new (arena) property_delete_message_impl(nullptr, nullptr, 5, nullptr), 2},
        {"refreshed value deleted", new (arena) property_refresh_delete_message_impl(nullptr, nullptr, 5), 2},
        {"element set", new (arena) property_set_vec_prop_message_impl(nullptr, nullptr, nullptr, 5, 0), 2},
        {"element inserted", new (arena) property_insert_vec_prop_message_impl(nullptr, nullptr, 5, 0), 2},
        {"element deleted", new (arena) property_delete_vec_prop_message_impl(nullptr, nullptr, 5, 0), 2},
        {"element moved", new (arena) element_position_vec_prop_message_impl(nullptr, 5, 0, 1), 2},
        {"not-inheritable mark", mark, 2},
        {"child added", new (arena) child_add_message_impl(nullptr, nullptr, 0), 1},
        {"child to be removed", new (arena) child_pre_remove_message_impl(nullptr, nullptr), 1},
        {"child removed", new (arena) child_remove_message_impl(nullptr, nullptr, 0), 1},
        {"child moved", new (arena) child_order_message_impl(nullptr, nullptr, 1, 0), 1},
        {"owner set", new (arena) owner_set_message_impl(nullptr, nullptr, nullptr), 1},
        {"inheritance added", new (arena) inherits_add_message_impl(nullptr, nullptr, 0), 1},
        {"inheritance inserted", new (arena) inherits_insert_message_impl(nullptr, nullptr, 0), 1},
        {"inheritance cancelled", new (arena) inherits_cancel_message_impl(nullptr, nullptr, 0), 1},
        {"inheritance moved", new (arena) inherits_from_order_message_impl(nullptr, nullptr, 1, 0), 1},
        {"inheritance replaced", new (arena) inherits_replace_message_impl(nullptr, nullptr, nullptr, 0), 1},
        {"observer added", new (arena) observer_add_message_impl(nullptr, nullptr, 0), 1},
        {"observer removed", new (arena) observer_remove_message_impl(nullptr, nullptr, 0), 1},
        {"user property added", new (arena) udp_add_message_impl(nullptr, nullptr, 9000, "U", 1), 1},
        {"user property removed", new (arena) udp_remove_message_impl(nullptr, nullptr, 9000, "U", 1, nullptr), 1},
        {"user property attribute set",
         new (arena) udp_set_attribute_value_message_impl(nullptr, nullptr, 9000, 1, nullptr, nullptr), 1},
        // The history's own record of marks answers no kind interface.
        {"run of marks", mark_run_message_impl::start(arena, *mark), 0},
    };
    for (const message_case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.msg, nullptr);
        EXPECT_EQ(check_every_accessor(*c.msg), c.interfaces);
    }
    for (const message_case& c : cases) delete c.msg;
}

// The old value a set or delete message holds is handed out in place by
// old_value_ptr (the same value on every call, the one old_value copies)
// and is null where the message holds none, for every class of both kinds.
TEST(MessageKindAccess, TheOldValueIsLookedAtInPlaceWhereOldValueCopiesIt) {
    opf_test::ensure_test_framework();
    message_arena arena;
    struct old_value_case {
        const char* what;
        bool holds_old;
        message_impl* msg;
    };
    const std::vector<old_value_case> cases{
        {"value set", true,
         new (arena) property_set_message_impl(nullptr, new string_property("Old"), nullptr, 5, nullptr, nullptr)},
        {"first value set", false,
         new (arena) property_set_message_impl(nullptr, nullptr, nullptr, 5, nullptr, nullptr)},
        {"refreshed value set", true,
         new (arena) property_refresh_set_message_impl(nullptr, new string_property("Old"), new string_property("New"),
                                                       5)},
        {"first refreshed value", false,
         new (arena) property_refresh_set_message_impl(nullptr, nullptr, new string_property("New"), 5)},
        {"value deleted", true, new (arena) property_delete_message_impl(nullptr, new string_property("Old"), 5, nullptr)},
        {"refreshed value deleted", true,
         new (arena) property_refresh_delete_message_impl(nullptr, new string_property("Old"), 5)},
    };
    for (const old_value_case& c : cases) {
        SCOPED_TRACE(c.what);
        const message& msg = *c.msg;
        const abstract_property* in_place = nullptr;
        property_ptr_shared copied;
        if (const auto* set = msg.as_property_set()) {
            in_place = set->old_value_ptr();
            EXPECT_EQ(set->old_value_ptr(), in_place);
            copied = set->old_value();
        } else if (const auto* deleted = msg.as_property_delete()) {
            in_place = deleted->old_value_ptr();
            EXPECT_EQ(deleted->old_value_ptr(), in_place);
            copied = deleted->old_value();
        } else {
            ADD_FAILURE() << "neither a set nor a delete";
        }
        ASSERT_EQ(in_place != nullptr, c.holds_old);
        ASSERT_EQ(copied != nullptr, c.holds_old);
        if (!c.holds_old) continue;
        EXPECT_NE(copied.get(), in_place) << "old_value answers a copy";
        EXPECT_TRUE(copied->equals(in_place));
        EXPECT_EQ(static_cast<const string_property*>(in_place)->value(), "Old");
    }
    // The values a message owns go with it, as the history lets them go.
    for (const old_value_case& c : cases) {
        c.msg->release_values();
        delete c.msg;
    }
}

}  // namespace
