// The containment tree: children grouped by type, positions within a type,
// filters and sorters, child order, the owner change, and their undo.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "objects/object_impl.h"
#include "opf/filters.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "spy_hooks.h"

namespace {

using namespace opf;
using opf_test::name_of;
using opf_test::recording_observer;
using opf_test::scratch_model;
namespace type = opf_test::type;
namespace spy = opf_test::spy;
namespace kind = semantic_kind;

// Asks every object; keeps the ones whose name is not "skip".
struct counting_filter : filter {
    mutable int asked = 0;
    bool do_it(const object* o) const override {
        ++asked;
        return name_of(o) == "skip";
    }
};

struct by_name_descending : sorter {
    bool do_it(const object* a, const object* b) const override { return name_of(a) > name_of(b); }
};

class ObjectChildrenTest : public ::testing::Test {
protected:
    spy::installed_first spies_;
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    spy::journal& j = spy::current();

    object* column(const std::string& name) { return m.create(type::column, table, name); }

    std::vector<std::string> names(const std::vector<object*>& objects) const {
        std::vector<std::string> out;
        for (const object* o : objects) out.push_back(name_of(o));
        return out;
    }

    void commit(const std::function<void()>& edit) {
        transaction_object t(&m.model(), "Edit");
        edit();
        ASSERT_TRUE(t.commit());
    }

    std::vector<std::uint32_t> last_changes() {
        std::vector<std::uint32_t> kinds;
        std::uint32_t i = m->history_size() - 1;
        while (i > 0 && m->history_message(i - 1)->kind() != message_kind::tran_begin) --i;
        for (; i + 1 < m->history_size(); ++i) kinds.push_back(m->history_message(i)->kind());
        return kinds;
    }
};

TEST_F(ObjectChildrenTest, ChildrenAreGroupedByTypeInInsertionOrder) {
    object* root = &m.root();
    object* first = m.create(type::table, nullptr, "second table");
    object* container = m.create(type::container, nullptr, "box");  // a smaller type id, made later
    EXPECT_EQ(root->children(), (std::vector<object*>{container, table, first}));
    EXPECT_EQ(root->child_position(table), 0);
    EXPECT_EQ(root->child_position(first), 1);
    EXPECT_EQ(root->child_position(container), 0);
    EXPECT_EQ(root->child_position(m.create(type::column, table, "elsewhere")), -1);
    EXPECT_EQ(root->child_at(type::table, 1), first);
    EXPECT_EQ(root->child_at(type::table, 2), nullptr);
    EXPECT_EQ(root->child_at(type::view, 0), nullptr);
    EXPECT_EQ(root->num_children_of_type(type::table), 2u);
    EXPECT_EQ(root->num_children_of_type(type::column), 0u);
    EXPECT_TRUE(root->has_children());
    EXPECT_FALSE(container->has_children());
    EXPECT_EQ(first->owner(), root);
    EXPECT_EQ(table->child_at(type::column, 0)->owner(meta_type::model), root);
    EXPECT_EQ(table->child_at(type::column, 0)->owner(type::container), nullptr);
}

TEST_F(ObjectChildrenTest, FiltersAndSorters) {
    object* a = column("a");
    column("skip");
    object* b = column("b");
    object* view = m.create(type::view, nullptr, "v");
    object* root = &m.root();

    counting_filter generic;
    std::vector<object*> out;
    EXPECT_EQ(table->children(out, generic), 2u);
    EXPECT_EQ(out, (std::vector<object*>{a, b}));
    EXPECT_EQ(generic.asked, 3);
    EXPECT_EQ(table->num_children(generic), 2u);

    // The type filters are answered from the type groups, also when the
    // filter would say otherwise for an object of another type.
    const obj_filter_type tables(type::table, false);
    EXPECT_EQ(root->children(tables), std::vector<object*>{table});
    EXPECT_EQ(root->num_children(tables), 1u);
    const obj_filter_type tables_and_derived(type::table, true);
    EXPECT_EQ(root->children(tables_and_derived), (std::vector<object*>{table, view}));
    EXPECT_EQ(root->num_children(tables_and_derived), 2u);
    const obj_filter_types views_then_tables({type::view, type::table, type::view}, false);
    EXPECT_EQ(root->children(views_then_tables), (std::vector<object*>{view, table}));
    EXPECT_EQ(root->num_children(views_then_tables), 2u);
    EXPECT_TRUE(root->has_children(tables));
    EXPECT_FALSE(root->has_children(obj_filter_type(type::column, false)));

    by_name_descending descending;
    out.clear();
    EXPECT_EQ(table->children(out, descending), 3u);
    EXPECT_EQ(names(out), (std::vector<std::string>{"skip", "b", "a"}));
    out.clear();
    EXPECT_EQ(table->children(out, generic, descending), 2u);
    EXPECT_EQ(names(out), (std::vector<std::string>{"b", "a"}));
}

TEST_F(ObjectChildrenTest, ChildrenHooksCanEmptyTheList) {
    column("a");
    std::vector<object*> out{&m.root()};
    j.decide = [&](const spy::call& c) { return !(c.kind == kind::pre_children_get && c.o() == table); };
    EXPECT_EQ(table->children(out), 0u);
    EXPECT_EQ(out, std::vector<object*>{&m.root()});  // the caller's vector as it was
    j.decide = [&](const spy::call& c) { return !(c.kind == kind::post_children_get && c.o() == table); };
    EXPECT_TRUE(table->children().empty());
    j.decide = nullptr;
    EXPECT_EQ(table->children().size(), 1u);
    for (const spy::call& c : j.of(kind::pre_children_get, table)) EXPECT_TRUE(c.suspended);
}

TEST_F(ObjectChildrenTest, ChildOrderWithinTheTypeGroup) {
    object* a = column("a");
    object* b = column("b");
    object* c = column("c");
    object* other = m.create(type::table, nullptr, "other");

    struct order_case {
        const char* what;
        object* child;
        std::uint32_t position;
        std::vector<std::string> after;
        bool recorded;
    };
    const order_case cases[] = {
        {"to the front", c, 0, {"c", "a", "b"}, true},     {"to the end", a, 2, {"b", "c", "a"}, true},
        {"to where it is", b, 1, {"a", "b", "c"}, true},   {"past the end: last", a, 7, {"b", "c", "a"}, true},
        {"not a child", other, 0, {"a", "b", "c"}, false},
    };
    for (const order_case& oc : cases) {
        SCOPED_TRACE(oc.what);
        const std::uint32_t size = m->history_size();
        const std::int32_t old_position = table->child_position(oc.child);
        {
            transaction_object t(&m.model(), "Order");
            EXPECT_TRUE(table->set_child_order(oc.child, oc.position));
            EXPECT_TRUE(t.commit());
        }
        EXPECT_EQ(names(table->children()), oc.after);
        if (!oc.recorded) {
            EXPECT_EQ(m->history_size(), size);
            continue;
        }
        auto* order = dynamic_cast<child_order_message*>(m->history_message(m->history_size() - 2));
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->old_position(), old_position);
        EXPECT_EQ(order->new_position(), table->child_position(oc.child));
        m->undo();
        EXPECT_EQ(names(table->children()), (std::vector<std::string>{"a", "b", "c"}));
        m->redo();
        EXPECT_EQ(names(table->children()), oc.after);
        m->undo();
    }
}

TEST_F(ObjectChildrenTest, RemovingChildren) {
    object* a = column("a");
    object* b = column("b");
    object* stranger = m.create(type::table, nullptr, "stranger");
    j.calls.clear();
    const std::uint32_t size = m->history_size();
    {
        transaction_object t(&m.model(), "Not a child");
        EXPECT_TRUE(table->remove_child(stranger));
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(m->history_size(), size);
    EXPECT_EQ(j.count(kind::pre_remove_child, table), 1u);

    // Remove both; the second refuses. With no transaction to roll back,
    // the first stays removed and the result is false.
    j.decide = [&](const spy::call& c) {
        return !(c.kind == kind::pre_remove_child && c.o() == table && c.objects[1] == b);
    };
    EXPECT_FALSE(table->remove_children(obj_filter_type(type::column, false)));
    EXPECT_EQ(table->children(), std::vector<object*>{b});
    EXPECT_EQ(a->owner(), table);  // removing alone leaves the owner field

    j.decide = nullptr;
    EXPECT_TRUE(table->remove_child(b));
    EXPECT_TRUE(table->children().empty());
    // A removed child belongs to nobody until it is placed again.
    EXPECT_TRUE(table->add_child(b));
    EXPECT_TRUE(table->add_child(a));
    EXPECT_EQ(table->children(), (std::vector<object*>{b, a}));
}

TEST_F(ObjectChildrenTest, ARefusedRemovalInATransactionTakesTheEarlierOnesBack) {
    object* a = column("a");
    object* b = column("b");
    j.decide = [&](const spy::call& c) {
        return !(c.kind == kind::pre_remove_child && c.o() == table && c.objects[1] == b);
    };
    transaction_object t(&m.model(), "Remove");
    EXPECT_FALSE(table->remove_children(obj_filter_type(type::column, false)));
    EXPECT_FALSE(m->in_transaction());
    EXPECT_EQ(table->children(), (std::vector<object*>{a, b}));
}

TEST_F(ObjectChildrenTest, SetOwnerRemovesAddsAndRecordsInThatOrder) {
    object* a = column("a");
    object* target = m.create(type::table, nullptr, "target");
    recording_observer heard;
    opf_test::attached watch(*a, heard);
    commit([&] { EXPECT_TRUE(a->set_owner(target)); });
    EXPECT_EQ(last_changes(), (std::vector<std::uint32_t>{message_kind::child_remove, message_kind::child_add,
                                                          message_kind::owner_set}));
    EXPECT_EQ(heard.kinds(), std::vector<std::uint32_t>{message_kind::owner_set});
    EXPECT_EQ(a->owner(), target);
    EXPECT_TRUE(table->children().empty());
    EXPECT_EQ(target->children(), std::vector<object*>{a});
    const auto post = j.of(kind::post_set_owner, a);
    ASSERT_EQ(post.size(), 1u);
    EXPECT_EQ(post[0].objects, (std::vector<object*>{a, target, table}));

    m->undo();
    EXPECT_EQ(a->owner(), table);
    EXPECT_EQ(table->children(), std::vector<object*>{a});
    EXPECT_TRUE(target->children().empty());
    m->redo();
    EXPECT_EQ(a->owner(), target);
    EXPECT_EQ(target->children(), std::vector<object*>{a});

    // A refused move leaves everything where it was.
    j.decide = [&](const spy::call& c) { return c.kind != kind::pre_add_child; };
    transaction_object t(&m.model(), "Refused");
    EXPECT_FALSE(a->set_owner(table));
    EXPECT_EQ(a->owner(), target);
    EXPECT_EQ(target->children(), std::vector<object*>{a});
    // The model's root has no owner to leave.
    j.decide = nullptr;
    EXPECT_FALSE(m.root().set_owner(table));
}

TEST_F(ObjectChildrenTest, RawPlacementNeverLosesAChild) {
    object* a = column("a");
    object* b = column("b");
    auto& raw = dynamic_cast<object_impl&>(*table);
    ASSERT_EQ(raw.do_remove_child(a), 0);
    EXPECT_EQ(raw.do_remove_child(a), -1);
    raw.do_add_child(a, 5);  // past the end of its group: last
    EXPECT_EQ(table->children(), (std::vector<object*>{b, a}));
    EXPECT_EQ(raw.do_set_child_order(a, 0), 1);
    EXPECT_EQ(table->children(), (std::vector<object*>{a, b}));
    EXPECT_EQ(raw.do_set_child_order(&m.root(), 0), -1);
}

TEST_F(ObjectChildrenTest, AddedChildrenUndoAndRedo) {
    object* a = column("a");
    m->undo();
    EXPECT_TRUE(table->children().empty());
    EXPECT_EQ(a->state(), state_deleted);
    EXPECT_EQ(m->find_object(a->id()), nullptr);
    m->redo();
    EXPECT_EQ(table->children(), std::vector<object*>{a});
    EXPECT_EQ(a->state(), state_normal);
    EXPECT_EQ(m->find_object(a->id()), a);
}

// An owner chain that comes back on itself (a damaged file could make one,
// and undo walks owners) ends the walk up instead of looping: nothing on it
// belongs to a model.
TEST_F(ObjectChildrenTest, AnOwnerChainThatComesBackOnItselfBelongsToNoModel) {
    object* a = column("a");
    object* b = column("b");
    auto raw = [](object* o) -> object_impl& { return dynamic_cast<object_impl&>(*o); };
    struct chain {
        const char* what;
        object* start;
        std::vector<std::pair<object*, object*>> owners;  // object, the owner it is given
    };
    const std::vector<chain> cases = {
        {"its own owner", a, {{a, a}}},
        {"two owning each other", a, {{a, b}, {b, a}}},
        {"a cycle above the start", a, {{a, table}, {table, b}, {b, table}}},
    };
    for (const chain& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [o, owner] : c.owners) raw(o).set_owner_pointer(owner);
        EXPECT_EQ(c.start->model(), nullptr);
        EXPECT_EQ(c.start->owner(type::container), nullptr);
        for (object* o : {a, b}) raw(o).set_owner_pointer(table);
        raw(table).set_owner_pointer(&m.root());
        EXPECT_EQ(c.start->model(), &m.model());
    }
}

// A chain longer than usual is walked with a check on every step: it still
// ends at the model, or ends the walk when it comes back on itself.
TEST_F(ObjectChildrenTest, ALongOwnerChainEndsAtTheModelOrEndsTheWalkWhenItComesBack) {
    std::vector<object*> chain{table};
    commit([&] {
        for (int level = 0; level < 100; ++level)
            chain.push_back(framework::instance().create_object(type::table, chain.back()));
    });
    EXPECT_EQ(chain.back()->model(), &m.model());
    EXPECT_EQ(chain.back()->owner(type::container), nullptr);
    auto& top = dynamic_cast<object_impl&>(*chain.front());
    top.set_owner_pointer(chain.back());
    EXPECT_EQ(chain.back()->model(), nullptr);
    EXPECT_EQ(chain[50]->owner(type::container), nullptr);
    top.set_owner_pointer(&m.root());
    EXPECT_EQ(chain[50]->model(), &m.model());
}

}  // namespace
