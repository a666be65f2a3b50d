// Object ids and the id limit; property values, vector elements and
// not-inheritable marks through the change protocol; back-references;
// observers; and the undo and redo of each through the model.

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/model_impl.h"
#include "model_fixture.h"
#include "objects/object_impl.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/referrers.h"
#include "opf/subject_object.h"
#include "opf/transaction_object.h"
#include "spy_hooks.h"

namespace {

using namespace opf;
using opf_test::recording_observer;
using opf_test::scratch_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;
namespace spy = opf_test::spy;

class ObjectPropertiesTest : public ::testing::Test {
protected:
    spy::installed_first spies_;
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    object* other = m.create(type::table, nullptr, "Other");
    spy::journal& j = spy::current();

    void commit(const std::function<void()>& edit) {
        transaction_object t(&m.model(), "Edit");
        edit();
        ASSERT_TRUE(t.commit());
    }

    std::string text(const object* o, std::uint32_t id) const {
        auto value = o->get_property(id);
        return value ? value->as_string() : "<none>";
    }

    message* last_message() { return m->history_message(m->history_size() - 1); }

    // The messages of the last transaction, begin and end left out.
    std::vector<message*> last_changes() {
        std::vector<message*> out;
        for (std::uint32_t i = 0; i < m->history_size(); ++i) out.push_back(m->history_message(i));
        std::size_t begin = out.size();
        while (begin > 0 && out[begin - 1]->kind() != message_kind::tran_begin) --begin;
        return std::vector<message*>(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end() - 1);
    }

    static object_impl* impl(object* o) { return dynamic_cast<object_impl*>(o); }
};

TEST_F(ObjectPropertiesTest, IdsStartAtThreeAndStopAtTheLimit) {
    scratch_model fresh;
    EXPECT_EQ(fresh.root().id(), 1u);
    object* first = fresh.create(type::table);
    EXPECT_EQ(first->id(), 3u);
    EXPECT_EQ(fresh->find_object(3), first);

    dynamic_cast<model_impl&>(fresh.model()).set_last_id(0xFFFFFFFDu);
    object* last = fresh.create(type::table);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->id(), 0xFFFFFFFEu);

    std::vector<object*> before;
    fresh->all_objects(before);
    transaction_object t(&fresh.model(), "Too many");
    try {
        EXPECT_TRUE(framework::instance().create_object(type::table, &fresh.root()));
        FAIL() << "the id limit did not stop the creation";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Maximum Number of Model Objects Allowed Has Been Reached....");
    }
    EXPECT_EQ(fresh->last_id(), 0xFFFFFFFEu);
    std::vector<object*> after;
    fresh->all_objects(after);
    EXPECT_EQ(after, before);
    EXPECT_THROW(framework::instance().do_create_object(type::table, &fresh.model(), true), std::runtime_error);
    EXPECT_EQ(fresh->last_id(), 0xFFFFFFFEu);
}

TEST_F(ObjectPropertiesTest, SetRecordsTheOldValueAndItsHolder) {
    object* heir = m.create(type::table, nullptr, "Heir");
    commit([&] {
        EXPECT_TRUE(table->set_property(prop::comment, string_property("parent's")));
        EXPECT_TRUE(heir->add_inherits_from(table));
    });

    struct set_case {
        const char* what;
        object* o;
        std::uint32_t id;
        const char* old_text;  // null: no old value
        object* old_holder;
    };
    const set_case cases[] = {
        {"inherited value", heir, prop::comment, "parent's", table},
        {"local value", table, prop::comment, "parent's", table},
        {"no value at all", table, prop::ratio, nullptr, nullptr},
    };
    for (const set_case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = text(c.o, c.id);
        commit([&] { EXPECT_TRUE(c.o->set_property(c.id, string_property("new"))); });
        const auto changes = last_changes();
        ASSERT_EQ(changes.size(), 1u);
        auto* set = dynamic_cast<property_set_message*>(changes[0]);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->object(), c.o);
        EXPECT_EQ(set->new_value()->as_string(), "new");
        EXPECT_EQ(set->old_owner(), c.old_holder);
        if (c.old_text) {
            ASSERT_NE(set->old_value(), nullptr);
            EXPECT_EQ(set->old_value()->as_string(), c.old_text);
        } else {
            EXPECT_EQ(set->old_value(), nullptr);
        }
        // Undo gives back what there was: an inherited value is inherited
        // again, not copied in.
        m->undo();
        EXPECT_EQ(text(c.o, c.id), before);
        EXPECT_EQ(c.o->has_local_property(c.id), c.o == table && c.id == prop::comment);
        m->redo();
        EXPECT_EQ(text(c.o, c.id), "new");
    }
}

TEST_F(ObjectPropertiesTest, DeletingWhatIsNotLocalRecordsNothing) {
    object* heir = m.create(type::table, nullptr, "Heir");
    commit([&] {
        EXPECT_TRUE(table->set_property(prop::comment, string_property("c")));
        EXPECT_TRUE(heir->add_inherits_from(table));
    });
    const std::uint32_t size = m->history_size();
    transaction_object t(&m.model(), "Nothing");
    EXPECT_TRUE(heir->delete_property(prop::comment));
    EXPECT_TRUE(table->delete_property(prop::width));
    EXPECT_TRUE(t.commit());  // an empty transaction leaves nothing
    EXPECT_EQ(m->history_size(), size);
    EXPECT_EQ(text(heir, prop::comment), "c");

    commit([&] { EXPECT_TRUE(table->delete_property(prop::comment)); });
    auto* deleted = dynamic_cast<property_delete_message*>(last_changes().at(0));
    ASSERT_NE(deleted, nullptr);
    EXPECT_EQ(deleted->old_value()->as_string(), "c");
    EXPECT_EQ(text(heir, prop::comment), "<none>");
    m->undo();
    EXPECT_EQ(text(heir, prop::comment), "c");
}

TEST_F(ObjectPropertiesTest, ADeletedObjectRunsItsPreHooksAndChangesNothing) {
    commit([&] { ASSERT_TRUE(framework::instance().delete_object(table)); });
    ASSERT_EQ(table->state(), state_deleted);
    j.calls.clear();
    const std::uint32_t size = m->history_size();
    transaction_object t(&m.model(), "On a deleted object");
    EXPECT_TRUE(table->set_property(prop::comment, string_property("x")));
    EXPECT_TRUE(table->set_not_inheritable(prop::comment, true));
    EXPECT_EQ(j.count(semantic_kind::pre_prop_set, table), 2u);  // the type probe and the table spy
    EXPECT_EQ(j.count(semantic_kind::post_prop_set, table), 0u);
    EXPECT_FALSE(table->has_local_property(prop::comment));
    EXPECT_FALSE(table->is_not_inheritable(prop::comment));
    EXPECT_TRUE(t.commit());
    EXPECT_EQ(m->history_size(), size);
}

struct vector_case {
    const char* what;
    std::function<bool(object*)> run;
    bool accepted;
    const char* after;   // the list's text afterwards
    std::uint32_t kind;  // the message recorded when accepted
};

TEST_F(ObjectPropertiesTest, VectorElementsChangeOneAtATime) {
    auto s = [](const char* t) { return string_property(t); };
    const vector_case cases[] = {
        {"insert first", [&](object* o) { return o->insert_vecprop_element(prop::tags, s("x"), 0); }, true,
         "x, a, b, c", message_kind::property_insert_vec_prop},
        {"insert at the end", [&](object* o) { return o->insert_vecprop_element(prop::tags, s("x"), 3); }, true,
         "a, b, c, x", message_kind::property_insert_vec_prop},
        {"insert beyond the end", [&](object* o) { return o->insert_vecprop_element(prop::tags, s("x"), 4); }, false,
         "a, b, c", 0},
        {"append", [&](object* o) { return o->append_vecprop_element(prop::tags, s("x")); }, true, "a, b, c, x",
         message_kind::property_insert_vec_prop},
        {"set", [&](object* o) { return o->set_vecprop_element(prop::tags, s("x"), 2); }, true, "a, b, x",
         message_kind::property_set_vec_prop},
        {"set at the count", [&](object* o) { return o->set_vecprop_element(prop::tags, s("x"), 3); }, false, "a, b, c",
         0},
        {"delete", [&](object* o) { return o->delete_vecprop_element(prop::tags, 1); }, true, "a, c",
         message_kind::property_delete_vec_prop},
        {"delete at the count", [&](object* o) { return o->delete_vecprop_element(prop::tags, 3); }, false, "a, b, c",
         0},
        {"move forward", [&](object* o) { return o->move_vecprop_element(prop::tags, 0, 2); }, true, "b, c, a",
         message_kind::element_position_vec_prop},
        {"move back", [&](object* o) { return o->move_vecprop_element(prop::tags, 2, 0); }, true, "c, a, b",
         message_kind::element_position_vec_prop},
        {"move beyond the end", [&](object* o) { return o->move_vecprop_element(prop::tags, 0, 3); }, false, "a, b, c",
         0},
        {"on a missing list", [&](object* o) { return o->insert_vecprop_element(prop::comment, s("x"), 0); }, false,
         "a, b, c", 0},
    };
    commit([&] {
        vector_property tags;
        for (const char* t : {"a", "b", "c"}) tags.push_back(new string_property(t));
        EXPECT_TRUE(table->set_property(prop::tags, tags));
    });
    for (const vector_case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t size = m->history_size();
        {
            transaction_object t(&m.model(), "Element");
            ASSERT_TRUE(table->set_property(prop::width, int_property(1)));
            EXPECT_EQ(c.run(table), c.accepted);
            EXPECT_EQ(text(table, prop::tags), c.after);
            if (c.accepted) {
                EXPECT_EQ(last_message()->kind(), c.kind);
                EXPECT_TRUE(t.commit());
            } else {
                EXPECT_FALSE(m->in_transaction());  // the refusal rolled the transaction back
                EXPECT_FALSE(table->has_local_property(prop::width));
                EXPECT_EQ(m->history_size(), size);
            }
        }
        if (c.accepted) {
            m->undo();
            EXPECT_EQ(text(table, prop::tags), "a, b, c");
            m->redo();
            EXPECT_EQ(text(table, prop::tags), c.after);
            m->undo();
        }
    }
}

TEST_F(ObjectPropertiesTest, AppendMakesTheMissingListAsPartOfTheChange) {
    commit([&] { EXPECT_TRUE(table->append_vecprop_element(prop::tags, string_property("first"))); });
    const auto changes = last_changes();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0]->kind(), message_kind::property_set);
    EXPECT_FALSE(changes[0]->user_created());  // the list is made by the framework
    EXPECT_EQ(changes[1]->kind(), message_kind::property_insert_vec_prop);
    EXPECT_TRUE(changes[1]->user_created());
    EXPECT_EQ(text(table, prop::tags), "first");
    EXPECT_FALSE(framework::instance().semantics_suspended());
    m->undo();
    EXPECT_FALSE(table->has_local_property(prop::tags));
}

// A value that is there but no list takes no element: the append is
// refused as an insert into it is, and the open transaction rolled back.
TEST_F(ObjectPropertiesTest, AppendToAValueThatIsNoListIsRefused) {
    commit([&] { EXPECT_TRUE(table->set_property(prop::comment, string_property("c"))); });
    const std::uint32_t size = m->history_size();
    {
        transaction_object t(&m.model(), "Append");
        ASSERT_TRUE(table->set_property(prop::width, int_property(1)));
        EXPECT_FALSE(table->append_vecprop_element(prop::comment, string_property("x")));
        EXPECT_FALSE(m->in_transaction());
    }
    EXPECT_EQ(text(table, prop::comment), "c");
    EXPECT_FALSE(table->has_local_property(prop::width));
    EXPECT_EQ(m->history_size(), size);
}

struct referring_element_case {
    const char* what;
    bool list_there;  // the list holds "a" before the change
    std::function<bool(object*, object*)> run;
    const char* after;
};

// An element put into a list makes its holder a referrer of what it
// references, on every way in, and undo and redo follow.
TEST_F(ObjectPropertiesTest, AnElementPutInReferencesItsObject) {
    const referring_element_case cases[] = {
        {"insert first", true,
         [](object* o, object* target) { return o->insert_vecprop_element(prop::tags, reference_property(target), 0); },
         "Other, a"},
        {"insert at the end", true,
         [](object* o, object* target) { return o->insert_vecprop_element(prop::tags, reference_property(target), 1); },
         "a, Other"},
        {"append", true,
         [](object* o, object* target) { return o->append_vecprop_element(prop::tags, reference_property(target)); },
         "a, Other"},
        {"append making the list", false,
         [](object* o, object* target) { return o->append_vecprop_element(prop::tags, reference_property(target)); },
         "Other"},
    };
    // The list's elements, a reference by its object's name.
    auto names = [&] {
        const std::shared_ptr<abstract_property> value = table->get_property(prop::tags);
        const auto* list = value != nullptr ? value_as<vector_property>(value.get()) : nullptr;
        std::string out;
        if (list == nullptr) return out;
        for (const abstract_property* element : list->elements()) {
            if (!out.empty()) out += ", ";
            const auto* ref = dynamic_cast<const reference_property*>(element);
            out += ref != nullptr ? object_name(ref->value()) : element->as_string();
        }
        return out;
    };
    for (const referring_element_case& c : cases) {
        SCOPED_TRACE(c.what);
        commit([&] {
            if (!c.list_there) return;
            vector_property tags;
            tags.push_back(new string_property("a"));
            EXPECT_TRUE(table->set_property(prop::tags, tags));
        });
        const std::string before = names();
        commit([&] { EXPECT_TRUE(c.run(table, other)); });
        EXPECT_EQ(names(), c.after);
        EXPECT_TRUE(is_referenced_by(*other, *table));
        m->undo();
        EXPECT_EQ(names(), before);
        EXPECT_FALSE(is_referenced_by(*other, *table));
        m->redo();
        EXPECT_EQ(names(), c.after);
        EXPECT_TRUE(is_referenced_by(*other, *table));
        commit([&] { EXPECT_TRUE(table->delete_property(prop::tags)); });
        EXPECT_FALSE(is_referenced_by(*other, *table));
    }
}

TEST_F(ObjectPropertiesTest, BackReferencesFollowEveryStoredValue) {
    object_impl* target = impl(other);
    object* third = m.create(type::table, nullptr, "Third");
    // The public question answers as the target's own list does.
    auto refers = [&](object* from) {
        const bool listed = target->has_referencing_object(from);
        EXPECT_EQ(is_referenced_by(*other, *from), listed);
        return listed;
    };

    commit([&] { EXPECT_TRUE(table->set_property(prop::buddy, reference_property(other))); });
    EXPECT_TRUE(refers(table));
    EXPECT_EQ(other->referencing_objects(), std::vector<object*>{table});

    // Replacing the value moves the back-reference.
    commit([&] { EXPECT_TRUE(table->set_property(prop::buddy, reference_property(third))); });
    EXPECT_FALSE(refers(table));
    EXPECT_TRUE(impl(third)->has_referencing_object(table));
    m->undo();
    EXPECT_TRUE(refers(table));
    EXPECT_FALSE(impl(third)->has_referencing_object(table));
    m->redo();
    EXPECT_FALSE(refers(table));

    // Two elements of one list: listed twice, reported once.
    commit([&] {
        vector_property refs;
        refs.push_back(new reference_property(other));
        refs.push_back(new string_property("not a reference"));
        refs.push_back(new reference_property(other));
        EXPECT_TRUE(table->set_property(prop::tags, refs));
    });
    EXPECT_EQ(other->referencing_objects(), std::vector<object*>{table});
    EXPECT_EQ(table->properties_referencing(other), (std::vector<std::uint32_t>{prop::tags, prop::tags}));
    // In property id order: the list (103) before the buddy (104).
    EXPECT_EQ(table->referenced_objects(), (std::vector<object*>{other, third}));
    commit([&] { EXPECT_TRUE(table->delete_vecprop_element(prop::tags, 0)); });
    EXPECT_TRUE(refers(table));  // the second element still refers
    commit([&] { EXPECT_TRUE(table->set_vecprop_element(prop::tags, string_property("plain"), 1)); });
    EXPECT_FALSE(refers(table));
    EXPECT_EQ(other->referencing_objects(), std::vector<object*>{});
    m->undo();
    EXPECT_TRUE(refers(table));
    m->undo();
    commit([&] { EXPECT_TRUE(table->insert_vecprop_element(prop::tags, reference_property(third), 0)); });
    commit([&] { EXPECT_TRUE(table->delete_property(prop::tags)); });
    EXPECT_FALSE(refers(table));
    EXPECT_TRUE(impl(third)->has_referencing_object(table));  // through the buddy still
    EXPECT_EQ(third->referencing_objects(), std::vector<object*>{table});
    m->undo();
    EXPECT_TRUE(refers(table));
    EXPECT_EQ(table->properties_referencing(other), (std::vector<std::uint32_t>{prop::tags, prop::tags}));
}

TEST_F(ObjectPropertiesTest, NotInheritableMarks) {
    object* heir = m.create(type::table, nullptr, "Heir");
    commit([&] {
        EXPECT_TRUE(table->set_property(prop::comment, string_property("c")));
        EXPECT_TRUE(heir->add_inherits_from(table));
    });
    recording_observer heard;
    opf_test::attached watch(*heir, heard);
    commit([&] { EXPECT_TRUE(heir->set_not_inheritable(prop::comment, true)); });
    EXPECT_TRUE(heir->is_not_inheritable(prop::comment));
    EXPECT_EQ(heir->not_inheritable_properties(), std::vector<std::uint32_t>{prop::comment});
    EXPECT_EQ(text(heir, prop::comment), "<none>");
    EXPECT_EQ(heard.kinds(), (std::vector<std::uint32_t>{message_kind::property_set_not_inheritable}));
    const auto post = j.of(semantic_kind::post_prop_set_not_inheritable, heir);
    ASSERT_EQ(post.size(), 1u);
    EXPECT_EQ(post[0].values, std::vector<std::optional<std::string>>{"c"});  // the value before

    // The same mark again changes and records nothing.
    const std::uint32_t size = m->history_size();
    EXPECT_TRUE(heir->set_not_inheritable(prop::comment, true));
    EXPECT_EQ(m->history_size(), size);

    m->undo();
    EXPECT_FALSE(heir->is_not_inheritable(prop::comment));
    EXPECT_EQ(text(heir, prop::comment), "c");
    m->redo();
    EXPECT_TRUE(heir->is_not_inheritable(prop::comment));
    commit([&] { EXPECT_TRUE(heir->set_not_inheritable(prop::comment, false)); });
    EXPECT_TRUE(heir->not_inheritable_properties().empty());
}

// Undoing an unmark puts the mark back where it stood, so the object's
// record is the same bytes as before the change.
TEST_F(ObjectPropertiesTest, UndoingAnUnmarkRestoresTheMarksInTheirOrder) {
    commit([&] {
        for (const std::uint32_t id : {prop::flag, prop::comment, prop::ratio, prop::width}) {
            EXPECT_TRUE(table->set_not_inheritable(id, true));
        }
    });
    const std::vector<std::uint32_t> before = table->not_inheritable_properties();
    EXPECT_EQ(before, (std::vector<std::uint32_t>{prop::comment, prop::width, prop::ratio, prop::flag}));
    commit([&] {
        EXPECT_TRUE(table->set_not_inheritable(prop::comment, false));
        EXPECT_TRUE(table->set_not_inheritable(prop::ratio, false));
    });
    m->undo();
    EXPECT_EQ(table->not_inheritable_properties(), before);
}

TEST_F(ObjectPropertiesTest, RefreshReportsWithoutStoring) {
    recording_observer heard;
    opf_test::attached watch(*table, heard);
    const string_property before("before");
    const string_property after("after");
    commit([&] {
        EXPECT_TRUE(table->refresh_property(prop::comment, &after, &before));
        EXPECT_TRUE(table->refresh_property(prop::comment, nullptr, nullptr));
        EXPECT_TRUE(table->refresh_property(prop::comment, nullptr, &before));
    });
    EXPECT_FALSE(table->has_local_property(prop::comment));
    EXPECT_EQ(heard.kinds(), (std::vector<std::uint32_t>{message_kind::property_set, message_kind::property_delete}));
    const auto changes = last_changes();
    ASSERT_EQ(changes.size(), 2u);
    auto* set = dynamic_cast<property_set_message*>(changes[0]);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->new_value()->as_string(), "after");
    EXPECT_EQ(set->old_value()->as_string(), "before");
    // No originator for a refresh with a value.
    const auto pre = j.of(semantic_kind::pre_prop_set, table);
    ASSERT_FALSE(pre.empty());
    EXPECT_EQ(pre.back().objects, (std::vector<object*>{table, nullptr}));
    m->undo();
    EXPECT_FALSE(table->has_local_property(prop::comment));
}

TEST_F(ObjectPropertiesTest, LookupsThroughTheInheritsFromList) {
    object* heir = m.create(type::table, nullptr, "Heir");
    object* column = m.create(type::column, nullptr, "C");
    commit([&] {
        EXPECT_TRUE(other->set_property(prop::comment, string_property("from other")));
        EXPECT_TRUE(other->set_property(prop::local_note, string_property("never passed on")));
        EXPECT_TRUE(heir->add_inherits_from(column));  // a Column has no comment: passed over
        EXPECT_TRUE(heir->add_inherits_from(table));
        EXPECT_TRUE(heir->add_inherits_from(other));
        EXPECT_TRUE(heir->set_property(prop::width, int_property(4)));
    });
    EXPECT_EQ(heir->property_source(prop::comment), other);
    EXPECT_EQ(heir->property_source(prop::width), heir);
    EXPECT_EQ(heir->property_source(prop::local_note), nullptr);
    EXPECT_TRUE(heir->has_inherited_property(prop::comment, false));
    EXPECT_TRUE(heir->has_inherited_property(prop::comment, true));
    EXPECT_FALSE(heir->has_inherited_property(prop::width, true));       // local
    EXPECT_FALSE(heir->has_inherited_property(prop::local_note, true));  // not inheritable by its meta property

    // The first entry that has a value wins.
    commit([&] { EXPECT_TRUE(table->set_property(prop::comment, string_property("from table"))); });
    EXPECT_EQ(text(heir, prop::comment), "from table");

    property_map all;
    EXPECT_EQ(heir->all_properties(all), 3u);  // the name, the width, the comment
    EXPECT_EQ(all.at(prop::comment)->as_string(), "from table");
    property_map local;
    EXPECT_EQ(heir->local_properties(local), 2u);
    EXPECT_EQ(local.count(prop::comment), 0u);
}

// Whether a property is inherited, asked of heirs whose first entries are of
// their own type or of another one (which may or may not declare it),
// property after property and heir after heir, so that no answer about one
// pair of types and property stands for another; a mark on one heir leaves
// the others as they were.
TEST_F(ObjectPropertiesTest, InheritedPresenceIsAskedPerPairOfTypesAndProperty) {
    object* view = m.create(type::view);
    object* column = m.create(type::column);
    // Each heir with the entries it inherits from, in order.
    const auto heir = [&](std::uint32_t heir_type, std::initializer_list<object*> entries) {
        object* made = m.create(heir_type);
        commit([&] {
            for (object* entry : entries) EXPECT_TRUE(made->add_inherits_from(entry));
        });
        return made;
    };
    object* through_view = heir(type::table, {view, table});
    object* through_column = heir(type::table, {column, table});  // a Column has no comment: passed over
    object* through_table = heir(type::table, {table});
    object* column_heir = heir(type::column, {column});
    commit([&] {
        EXPECT_TRUE(table->set_property(prop::comment, string_property("from table")));
        EXPECT_TRUE(table->set_property(prop::local_note, string_property("never passed on")));
        EXPECT_TRUE(view->set_property(prop::width, int_property(3)));
        EXPECT_TRUE(column->set_property(prop::length, long_property(7)));
    });
    struct asked {
        object* heir;
        std::uint32_t property;
        bool inherited;
    };
    const asked cases[] = {
        {through_column, prop::comment, true},  // from the second entry
        {through_view, prop::width, true},      // from the first, of another type declaring it
        {through_table, prop::comment, true},   // from the first, of its own type
        {through_view, prop::comment, true},    // past the first, which holds none
        {through_column, prop::width, false},   // nobody it inherits from holds it
        {through_table, prop::width, false},
        {through_column, prop::local_note, false},  // not inheritable by its meta property
        {through_table, prop::local_note, false},
        {column_heir, prop::length, true},
        {through_column, prop::length, false},  // not a Table's property
        {column_heir, prop::comment, false},    // not a Column's property
        {through_view, prop::width, true},
        {through_column, prop::comment, true},
    };
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const asked& c = cases[i];
            const std::string what = "case " + std::to_string(i);
            EXPECT_EQ(c.heir->has_inherited_property(c.property, false), c.inherited) << what;
            EXPECT_EQ(c.heir->has_inherited_property(c.property, true), c.inherited) << what;
            EXPECT_EQ(impl(c.heir)->has_local_or_inherited(c.property), c.inherited) << what;
        }
    }
    commit([&] { EXPECT_TRUE(through_table->set_not_inheritable(prop::comment, true)); });
    EXPECT_FALSE(through_table->has_inherited_property(prop::comment, true));
    EXPECT_FALSE(impl(through_table)->has_local_or_inherited(prop::comment));
    EXPECT_TRUE(through_column->has_inherited_property(prop::comment, true));
    EXPECT_TRUE(impl(through_column)->has_local_or_inherited(prop::comment));
}

// A subject is an object when it is an object or a model's root, whichever
// of its parts is asked; a meta type or a plain subject is none.
TEST_F(ObjectPropertiesTest, TheObjectASubjectIsAnsweredForObjectsAndModelRootsOnly) {
    subject_impl plain;
    auto* table_type = dynamic_cast<subject*>(framework::instance().meta_model().meta_object(type::table));
    ASSERT_NE(table_type, nullptr);
    struct asked {
        subject* s;
        object* is;
    };
    const asked cases[] = {
        {static_cast<subject*>(table), table},
        {static_cast<subject*>(impl(other)), other},
        {static_cast<subject*>(&m.root()), &m.root()},
        {&plain, nullptr},
        {table_type, nullptr},
        {nullptr, nullptr},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(object_of(cases[i].s), cases[i].is) << "case " << i;
        EXPECT_EQ(object_of(static_cast<const subject*>(cases[i].s)), cases[i].is) << "case " << i;
        EXPECT_EQ(object_of(cases[i].s), dynamic_cast<object*>(cases[i].s)) << "case " << i;
    }
}

TEST_F(ObjectPropertiesTest, ObserversThatAreObjectsAreRecorded) {
    auto* observed = impl(table);
    recording_observer plain;
    const std::uint32_t size = m->history_size();
    EXPECT_TRUE(table->add_observer(&plain));
    EXPECT_FALSE(table->add_observer(&plain));
    EXPECT_EQ(m->history_size(), size);  // a plain observer leaves no trace
    EXPECT_TRUE(observed->observer_ids().empty());
    EXPECT_TRUE(table->remove_observer(&plain));
    EXPECT_FALSE(table->remove_observer(&plain));

    commit([&] {
        EXPECT_TRUE(table->add_observer(other));
        EXPECT_FALSE(table->add_observer(other));
    });
    EXPECT_EQ(last_changes().size(), 1u);
    EXPECT_EQ(last_changes()[0]->kind(), message_kind::observer_add);
    EXPECT_EQ(observed->observer_ids(), std::vector<std::uint32_t>{other->id()});
    EXPECT_EQ(other->observed_subjects(), std::vector<subject*>{static_cast<subject*>(table)});
    m->undo();
    EXPECT_TRUE(observed->observer_ids().empty());
    EXPECT_FALSE(table->is_attached(other));
    m->redo();
    EXPECT_TRUE(table->is_attached(other));
    commit([&] { EXPECT_TRUE(table->remove_observer(other)); });
    EXPECT_EQ(last_changes()[0]->kind(), message_kind::observer_remove);
    EXPECT_TRUE(observed->observer_ids().empty());
    EXPECT_TRUE(other->observed_subjects().empty());
}

}  // namespace
