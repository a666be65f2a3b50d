// The framework's object operations: creating objects and models, creating
// without hooks, the edits in a transaction of their own, and the lookups.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "objects/object_impl.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "spy_hooks.h"

namespace {

using namespace opf;
using opf_test::name_of;
using opf_test::scratch_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;
namespace spy = opf_test::spy;
namespace kind = semantic_kind;

property_list values_of(std::vector<std::pair<std::uint32_t, abstract_property*>> pairs) {
    property_list list;
    for (auto& [id, value] : pairs) list.emplace_back(id, std::unique_ptr<abstract_property>(value));
    return list;
}

class FrameworkObjectsTest : public ::testing::Test {
protected:
    spy::installed_first spies_;
    framework& fw = framework::instance();
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    spy::journal& j = spy::current();

    std::vector<std::uint32_t> last_changes() {
        std::vector<std::uint32_t> kinds;
        std::uint32_t i = m->history_size() - 1;
        while (i > 0 && m->history_message(i - 1)->kind() != message_kind::tran_begin) --i;
        for (; i + 1 < m->history_size(); ++i) kinds.push_back(m->history_message(i)->kind());
        return kinds;
    }

    std::uint32_t transactions() {
        std::uint32_t count = 0;
        for (std::uint32_t i = 0; i < m->history_size(); ++i)
            if (auto* begin = dynamic_cast<tran_begin_message*>(m->history_message(i)); begin && begin->level() == 0)
                ++count;
        return count;
    }
};

TEST_F(FrameworkObjectsTest, ANewModelStartsClean) {
    for (std::uint32_t root_type : {meta_type::model, meta_type::library}) {
        SCOPED_TRACE(root_type);
        j.calls.clear();
        object* root = fw.create_object(root_type, nullptr);
        ASSERT_NE(root, nullptr);
        model* fresh = root->model();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->as_object(), root);
        EXPECT_EQ(root->id(), 1u);
        EXPECT_EQ(root->state(), state_normal);
        EXPECT_EQ(fw.models().back(), fresh);
        EXPECT_EQ(fresh->history_size(), 0u);
        EXPECT_FALSE(fresh->is_modified());
        EXPECT_FALSE(fresh->in_transaction());
        EXPECT_EQ(fresh->current_transaction_id(), 1u);
        EXPECT_EQ(fresh->find_object(1), root);
        EXPECT_EQ(fw.find_model(fresh->model_id()), fresh);
        EXPECT_EQ(fw.library_of(root), root_type == meta_type::library ? fresh : nullptr);
        EXPECT_EQ(fw.model_of(root), fresh);
        EXPECT_TRUE(fw.delete_object(root));
    }
    EXPECT_EQ(fw.model_of(nullptr), nullptr);
    EXPECT_EQ(fw.find_model(guid{}), nullptr);
}

TEST_F(FrameworkObjectsTest, AbstractUnknownAndHomelessTypesMakeNothing) {
    const std::size_t open = fw.models().size();
    const std::uint32_t size = m->history_size();
    transaction_object t(&m.model(), "Nothing");
    EXPECT_EQ(fw.create_object(meta_type::generic_object, &m.root()), nullptr);
    EXPECT_EQ(fw.create_object(type::annotated, &m.root()), nullptr);
    EXPECT_EQ(fw.create_object(4242, &m.root()), nullptr);
    EXPECT_EQ(fw.create_object(type::table, nullptr), nullptr);  // no model to take an id from
    EXPECT_EQ(fw.do_create_object(meta_type::generic_object, &m.model(), true), nullptr);
    EXPECT_EQ(fw.models().size(), open);
    EXPECT_TRUE(t.commit());
    EXPECT_EQ(m->history_size(), size);
}

TEST_F(FrameworkObjectsTest, CreationRecordsThenRunsHooksThenPlaces) {
    j.calls.clear();
    transaction_object t(&m.model(), "Create");
    object* column = fw.create_object(type::column, table);
    ASSERT_NE(column, nullptr);
    EXPECT_TRUE(t.commit());
    EXPECT_EQ(last_changes(), (std::vector<std::uint32_t>{message_kind::obj_create, message_kind::child_add}));
    const auto created = j.of(kind::obj_create, column);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].state, state_being_created);
    EXPECT_TRUE(created[0].suspended);
    EXPECT_EQ(j.count(kind::pre_add_child, table), 1u);
    EXPECT_EQ(column->state(), state_normal);
    EXPECT_EQ(column->owner(), table);
    EXPECT_EQ(m->find_object(column->id()), column);
    EXPECT_FALSE(fw.semantics_suspended());
    // The child_add message is not the user's: the framework places the object.
    EXPECT_FALSE(m->history_message(m->history_size() - 2)->user_created());
    EXPECT_TRUE(m->history_message(m->history_size() - 3)->user_created());
}

TEST_F(FrameworkObjectsTest, ARefusedCreationLeavesNothing) {
    const std::size_t open = fw.models().size();
    j.decide = [](const spy::call& c) { return c.kind != kind::obj_create; };
    {
        transaction_object t(&m.model(), "Refused");
        EXPECT_EQ(fw.create_object(type::column, table), nullptr);
        EXPECT_FALSE(m->in_transaction());
    }
    EXPECT_TRUE(table->children().empty());
    // A refused model does not stay open.
    EXPECT_EQ(fw.create_object(meta_type::model, nullptr), nullptr);
    EXPECT_EQ(fw.models().size(), open);

    j.decide = [](const spy::call& c) { return c.kind != kind::pre_add_child; };
    transaction_object t(&m.model(), "Not placed");
    EXPECT_EQ(fw.create_object(type::column, table), nullptr);
    EXPECT_FALSE(m->in_transaction());
    EXPECT_TRUE(table->children().empty());
    EXPECT_FALSE(fw.semantics_suspended());
}

TEST_F(FrameworkObjectsTest, EditsInATransactionOfTheirOwn) {
    const std::uint32_t before = transactions();
    EXPECT_TRUE(fw.set_property_in_transaction(table, prop::comment, string_property("c")));
    EXPECT_EQ(transactions(), before + 1);
    EXPECT_EQ(m->undo_name(), "Change Table Comment");
    EXPECT_TRUE(fw.delete_property_in_transaction(table, prop::comment));
    EXPECT_EQ(m->undo_name(), "Delete Table Comment");

    object* column = fw.create_object_in_transaction(
        type::column, table,
        values_of({{property_id::name, new string_property("ID")}, {prop::length, new long_property(9)}}));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(m->undo_name(), "Create Column");
    EXPECT_EQ(name_of(column), "ID");
    EXPECT_EQ(column->get_property(prop::length)->as_string(), "9");
    EXPECT_TRUE(fw.delete_object_in_transaction(column));
    EXPECT_EQ(m->undo_name(), "Delete Column");
    EXPECT_EQ(column->state(), state_deleted);
    EXPECT_EQ(transactions(), before + 4);

    // Inside an open transaction no transaction of their own is made.
    {
        transaction_object t(&m.model(), "Outer");
        EXPECT_TRUE(fw.set_property_in_transaction(table, prop::width, int_property(3)));
        EXPECT_TRUE(fw.delete_property_in_transaction(table, prop::width));
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(transactions(), before + 5);
    EXPECT_EQ(m->undo_name(), "Outer");

    // Refusals leave no transaction behind.
    j.decide = [](const spy::call& c) { return c.kind != kind::pre_prop_set; };
    EXPECT_FALSE(fw.set_property_in_transaction(table, prop::comment, string_property("refused")));
    j.decide = nullptr;
    EXPECT_FALSE(fw.set_property_in_transaction(table, prop::length, long_property(1)));  // not a Table property
    EXPECT_FALSE(fw.set_property_in_transaction(nullptr, prop::comment, string_property("x")));
    EXPECT_FALSE(fw.delete_property_in_transaction(table, 4242));
    EXPECT_FALSE(fw.delete_object_in_transaction(nullptr));
    EXPECT_EQ(fw.create_object_in_transaction(meta_type::generic_object, table, {}), nullptr);
    EXPECT_EQ(transactions(), before + 5);
    EXPECT_FALSE(m->in_transaction());

    // Deleting a model's root closes the model, with no transaction around.
    object* other_root = fw.create_object(meta_type::model, nullptr);
    const guid other_id = other_root->model()->model_id();
    EXPECT_TRUE(fw.delete_object_in_transaction(other_root));
    EXPECT_EQ(fw.find_model(other_id), nullptr);
}

TEST_F(FrameworkObjectsTest, CreateWithPropertiesStopsAtTheFirstRefusal) {
    object* made = nullptr;
    {
        transaction_object t(&m.model(), "Create");
        made = fw.create_object_with_properties(
            type::table, &m.root(),
            values_of({{prop::comment, new string_property("first")}, {prop::width, new int_property(1)}}));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(made->get_property(prop::comment)->as_string(), "first");
    EXPECT_EQ(made->get_property(prop::width)->as_string(), "1");

    j.calls.clear();
    j.decide = [](const spy::call& c) {
        return !(c.kind == kind::pre_prop_set && c.numbers[0] == prop::width &&
                 c.hook_id == spy::all_kinds_id(type::table));
    };
    transaction_object t(&m.model(), "Create");
    made = fw.create_object_with_properties(type::table, &m.root(),
                                            values_of({{prop::comment, new string_property("first")},
                                                       {prop::width, new int_property(1)},
                                                       {prop::ratio, new double_property(2.0)}}));
    EXPECT_EQ(made, nullptr);
    bool comment_set = false;
    for (const spy::call& c : j.of(kind::pre_prop_set)) {
        EXPECT_NE(c.numbers[0], prop::ratio);  // nothing after the refusal
        comment_set = comment_set || c.numbers[0] == prop::comment;
    }
    EXPECT_TRUE(comment_set);
    EXPECT_FALSE(m->in_transaction());  // the refusal rolled the creation back
    EXPECT_EQ(m.root().num_children_of_type(type::table), 2u);
    j.decide = nullptr;

    // A missing value is a refusal too.
    transaction_object again(&m.model(), "Create");
    EXPECT_EQ(fw.create_object_with_properties(type::table, &m.root(), values_of({{prop::comment, nullptr}})), nullptr);
}

TEST_F(FrameworkObjectsTest, CreatingWithoutHooks) {
    j.calls.clear();
    const std::uint32_t last = m->last_id();
    const std::uint32_t recorded = m->history_size();
    object* loose = fw.do_create_object(type::table, &m.model(), false);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->id(), 0u);
    EXPECT_EQ(loose->owner(), nullptr);
    EXPECT_EQ(loose->model(), nullptr);
    EXPECT_EQ(dynamic_cast<object_impl*>(loose)->hooks(), nullptr);
    EXPECT_EQ(m->last_id(), last);
    delete loose;

    object* registered = fw.do_create_object(type::table, &m.model(), true);
    EXPECT_EQ(registered->id(), last + 1);
    EXPECT_EQ(m->find_object(last + 1), registered);
    // A reader places what it made.
    dynamic_cast<object_impl&>(m.root()).do_add_child(registered, 1);
    EXPECT_EQ(m.root().child_at(type::table, 1), registered);
    EXPECT_TRUE(j.calls.empty());
    EXPECT_EQ(m->history_size(), recorded);

    object* root = fw.do_create_object(meta_type::model, nullptr, true);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->id(), 1u);
    EXPECT_EQ(fw.models().back(), root->model());
    EXPECT_EQ(root->model()->find_object(1), root);
    EXPECT_TRUE(fw.delete_object(root));
}

TEST_F(FrameworkObjectsTest, LibrariesAndUserDefinedPropertyObjects) {
    object* library = fw.create_object(meta_type::library, nullptr);
    object* inside = nullptr;
    {
        transaction_object t(library->model(), "Fill");
        inside = fw.create_object(type::container, library);
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(fw.library_of(inside), library->model());
    EXPECT_EQ(fw.library_of(table), nullptr);  // in a model, in no Library
    EXPECT_EQ(fw.library_of(nullptr), nullptr);

    // Raw values: the user-defined property's own hooks are not the point.
    object* udp = fw.do_create_object(meta_type::user_defined_property, &m.model(), true);
    dynamic_cast<object_impl&>(m.root()).do_add_child(udp, 0);
    auto* raw = dynamic_cast<object_impl*>(udp);
    EXPECT_FALSE(fw.udp_applies_to_type(udp, type::table));
    EXPECT_EQ(fw.udp_id(udp), 0u);
    auto* types = new vector_property;
    types->push_back(new int_property(static_cast<std::int32_t>(type::container)));
    types->push_back(new int_property(static_cast<std::int32_t>(type::table)));
    raw->do_set_property(property_id::udp_object_types, types);
    raw->do_set_property(property_id::udp_id, new int_property(50007));
    EXPECT_TRUE(fw.udp_applies_to_type(udp, type::table));
    EXPECT_FALSE(fw.udp_applies_to_type(udp, type::column));
    EXPECT_FALSE(fw.udp_applies_to_type(nullptr, type::table));
    EXPECT_EQ(fw.udp_id(udp), 50007u);
    EXPECT_EQ(fw.udp_id(nullptr), 0u);
    EXPECT_TRUE(fw.delete_object(library));
}

// A Library placed in a model's tree is an open model of its own; these
// follow it through the ways it can leave the tree.
// A Library's root object is its model (`object::model` of a placed one
// answers the owner's model).
const model* as_model(const object* library_root) { return dynamic_cast<const model*>(library_root); }

bool is_open(const model* m) {
    const auto& open = framework::instance().models();
    return std::find(open.begin(), open.end(), m) != open.end();
}

TEST(LibraryPlacementTest, ClosingTheOwnerTakesPlacedLibrariesOffTheOpenModels) {
    framework& fw = framework::instance();
    const model* outer = nullptr;
    const model* inner = nullptr;
    {
        scratch_model m;
        transaction_object t(&m.model(), "Place");
        object* outer_root = fw.create_object(meta_type::library, &m.root());
        outer = as_model(outer_root);
        inner = as_model(fw.create_object(meta_type::library, outer_root));
        ASSERT_TRUE(t.commit());
        EXPECT_TRUE(is_open(outer));
        EXPECT_TRUE(is_open(inner));
    }
    // The list held both after they were freed with the model's tree.
    EXPECT_FALSE(is_open(outer));
    EXPECT_FALSE(is_open(inner));
}

// Undoing the creation of a Library under an owner takes it away like any
// created object: out of the tree and the open models, back with a redo,
// and freed (no leak under LeakSanitizer) once the undone step is dropped.
TEST(LibraryPlacementTest, UndoRedoAndRollbackOfAPlacedLibrary) {
    framework& fw = framework::instance();
    scratch_model m;
    object* library = nullptr;
    {
        transaction_object t(&m.model(), "Place");
        library = fw.create_object(meta_type::library, &m.root());
        ASSERT_TRUE(t.commit());
    }
    m->undo();
    EXPECT_FALSE(is_open(as_model(library)));
    EXPECT_EQ(m.root().children().size(), 0u);
    EXPECT_TRUE(fw.delete_object(library)) << "an undone Library is deleted already";
    m->redo();
    EXPECT_TRUE(is_open(as_model(library)));
    EXPECT_EQ(library->owner(), &m.root());
    EXPECT_EQ(m.root().children().size(), 1u);
    m->undo();
    {
        transaction_object t(&m.model(), "Something else");  // drops the undone placement
        EXPECT_TRUE(fw.create_object(type::table, &m.root()));
        ASSERT_TRUE(t.commit());
    }
    const std::size_t open_before = fw.models().size();
    m->begin_transaction("Rolled back");
    const model* rolled_back = as_model(fw.create_object(meta_type::library, &m.root()));
    EXPECT_EQ(fw.models().size(), open_before + 1);
    m->rollback_transaction();
    EXPECT_EQ(fw.models().size(), open_before);
    EXPECT_FALSE(is_open(rolled_back));
}

}  // namespace
