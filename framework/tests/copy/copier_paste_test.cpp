// Copy and paste of object sub-trees: what a paste reproduces, in another
// model and in the same one, as one undoable transaction, with references
// re-aimed at the pasted copies and what a paste leaves out reported.

#include <gtest/gtest.h>

#include "copier_test_helpers.h"

namespace {

using namespace opf_test;
using namespace opf_test::copying;
using opf::object;

std::shared_ptr<opf::copier> copier_for(opf::model& m) { return opf::framework::instance().new_copier(&m); }

// The buffer moved through bytes, as the clipboard moves it, into a copier
// of the receiving model.
std::shared_ptr<opf::copier> through_bytes(const opf::copier& from, opf::model& to) {
    const std::string bytes = bytes_of(from);
    auto received = copier_for(to);
    opf::binary_input in(std::string_view{bytes});
    EXPECT_TRUE(received->read(in));
    return received;
}

object* only_child(object& owner) {
    const std::vector<object*> children = owner.children();
    return children.size() == 1 ? children.front() : nullptr;
}

object* child_named(object* owner, const std::string& name) {
    for (object* child : owner->children())
        if (name_of(child) == name) return child;
    return nullptr;
}

TEST(CopierPasteTest, PasteIntoAnEmptyModelReproducesTheCopiedObjects) {
    source_model source;
    auto c = copier_for(source.m.model());
    ASSERT_TRUE(c->copy(source.box, true));
    const std::string expected = describe(source.box);

    for (const bool via_bytes : {false, true}) {
        SCOPED_TRACE(via_bytes ? "through the byte form" : "from the same copier");
        scratch_model target;
        auto into = via_bytes ? through_bytes(*c, target.model()) : c;
        std::vector<object*> pasted;
        opf::paste_report report;
        ASSERT_TRUE(into->paste(&target.model(), {&target.root()}, &pasted, &report));
        EXPECT_TRUE(report.complete());
        EXPECT_EQ(describe_children(target.root()), expected);
        ASSERT_EQ(pasted.size(), 1u);
        EXPECT_EQ(pasted[0], only_child(target.root()));

        // References point into the target model, at the pasted copies.
        object* orders = child_named(pasted[0], "Orders");
        object* items = child_named(pasted[0], "Items");
        object* report_view = child_named(pasted[0], "Report");
        ASSERT_NE(orders, nullptr);
        auto buddy = orders->get_local_property(prop::buddy);
        EXPECT_EQ(static_cast<opf::reference_property&>(*buddy).value(), items);
        auto tags = orders->get_local_property(prop::tags);
        EXPECT_EQ(
            static_cast<opf::reference_property*>(static_cast<opf::vector_property&>(*tags).element_at(1))->value(),
            only_child(*orders));
        EXPECT_TRUE(report_view->inherits_from(orders, false));
        EXPECT_EQ(target->find_object(orders->id()), orders);
    }
}

TEST(CopierPasteTest, PasteWithinTheSameModelMakesNewObjectsAimedAtEachOther) {
    source_model source;
    auto c = copier_for(source.m.model());
    ASSERT_TRUE(c->copy(source.orders, true));
    std::vector<object*> pasted;
    ASSERT_TRUE(c->paste(&source.m.model(), {source.box}, &pasted));

    ASSERT_EQ(pasted.size(), 1u);
    object* copy = pasted[0];
    EXPECT_NE(copy, source.orders);
    EXPECT_EQ(copy->owner(), source.box);
    EXPECT_EQ(name_of(copy), "Orders");
    EXPECT_EQ(source.box->num_children_of_type(type::table), 3u);
    // The column went along; the tags now reach the copy's own column.
    object* copied_column = only_child(*copy);
    ASSERT_NE(copied_column, nullptr);
    EXPECT_NE(copied_column, source.id_column);
    auto tags = copy->get_local_property(prop::tags);
    EXPECT_EQ(static_cast<opf::reference_property*>(static_cast<opf::vector_property&>(*tags).element_at(1))->value(),
              copied_column);
    // "Items" was not copied: the reference to it is left unset.
    EXPECT_FALSE(copy->has_local_property(prop::buddy));
    // The original is untouched.
    EXPECT_EQ(only_child(*source.orders), source.id_column);
}

TEST(CopierPasteTest, PasteIsOneUndoableTransaction) {
    source_model source;
    auto c = copier_for(source.m.model());
    ASSERT_TRUE(c->copy(source.box, true));
    scratch_model target;
    const std::uint32_t history_before = target->history_size();
    ASSERT_TRUE(c->paste(&target.model(), {&target.root()}, nullptr));
    const std::string pasted = describe_children(target.root());
    EXPECT_FALSE(target->in_transaction());
    EXPECT_EQ(target->undo_name(), "Paste Objects");
    EXPECT_GT(target->history_size(), history_before);

    target->undo();
    EXPECT_EQ(describe_children(target.root()), "");
    EXPECT_EQ(target->redo_name(), "Paste Objects");
    target->redo();
    EXPECT_EQ(describe_children(target.root()), pasted);
    EXPECT_EQ(describe_children(target.root()), describe(source.box));
}

TEST(CopierPasteTest, ReferencesToObjectsPastedLaterResolveInALaterPass) {
    source_model source;
    auto c = copier_for(source.m.model());
    // Pasted in this order: "Orders" waits for "Items", "Report" for "Orders".
    ASSERT_TRUE(c->copy(source.report, true));
    ASSERT_TRUE(c->copy(source.orders, true));
    ASSERT_TRUE(c->copy(source.items, true));
    scratch_model target;
    object* box = scratch_model_box(target);
    std::vector<object*> pasted;
    ASSERT_TRUE(c->paste(&target.model(), {box}, &pasted));
    ASSERT_EQ(pasted.size(), 3u);
    object* report = pasted[0];
    object* orders = pasted[1];
    object* items = pasted[2];
    EXPECT_EQ(static_cast<opf::reference_property&>(*orders->get_local_property(prop::buddy)).value(), items);
    EXPECT_TRUE(report->inherits_from(orders, false));
    EXPECT_EQ(describe(report), describe(source.report));
}

TEST(CopierPasteTest, ReferencedObjectsComeAlongWhenTheMetaPropertyAsks) {
    property_attribute copy_target(type::table, prop::buddy, opf::meta_attr::copy_referenced_object);
    source_model source;
    auto c = copier_for(source.m.model());
    ASSERT_TRUE(c->copy(source.orders, true));
    std::vector<opf::selected_object> selected;
    c->selected_objects(selected);
    EXPECT_EQ(selected, (std::vector<opf::selected_object>{{type::table, source.orders->id()}}));
    EXPECT_TRUE(c->is_selected(source.orders->id()));
    EXPECT_FALSE(c->is_selected(source.items->id()));
    EXPECT_FALSE(c->copy(source.items, true)) << "came along already";

    scratch_model target;
    std::vector<object*> pasted;
    ASSERT_TRUE(c->paste(&target.model(), {&target.root()}, &pasted));
    ASSERT_EQ(pasted.size(), 1u) << "only the selected object is handed back";
    object* items = child_named(&target.root(), "Items");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(static_cast<opf::reference_property&>(*pasted[0]->get_local_property(prop::buddy)).value(), items);
}

TEST(CopierPasteTest, CopyingAChildThenItsOwnerLeavesOneTopRecord) {
    source_model source;
    source.drop_reference();
    auto c = copier_for(source.m.model());
    ASSERT_TRUE(c->copy(source.id_column, true));
    ASSERT_TRUE(c->copy(source.orders, false));
    EXPECT_FALSE(c->copy(source.orders, true)) << "already in the buffer";
    EXPECT_FALSE(c->copy(source.id_column, true));
    std::vector<opf::selected_object> selected;
    c->selected_objects(selected);
    EXPECT_TRUE(selected.empty()) << "the column is no longer a top record";

    scratch_model target;
    ASSERT_TRUE(c->paste(&target.model(), {&target.root()}, nullptr));
    EXPECT_EQ(describe_children(target.root()), describe(source.orders));
}

TEST(CopierPasteTest, EffectiveValuesAndMarksTravelWithTheObject) {
    source_model source;
    {
        opf::transaction_object t(&source.m.model(), "Mark");
        EXPECT_TRUE(source.report->set_not_inheritable(prop::width, true));
        EXPECT_TRUE(t.commit());
    }
    auto c = copier_for(source.m.model());
    c->add_effective_property(type::view, prop::comment);
    ASSERT_TRUE(c->copy(source.report, true));

    scratch_model target;
    object* box = scratch_model_box(target);
    std::vector<object*> pasted;
    ASSERT_TRUE(c->paste(&target.model(), {&target.root(), box}, &pasted));
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0]->owner(), box) << "the first owner that can hold a view";
    // The inherited comment arrives as a value of its own; the link could not.
    EXPECT_EQ(value_text(pasted[0]->get_local_property(prop::comment).get()), "all orders");
    EXPECT_EQ(pasted[0]->inherits_from_list(type::table).size(), 0u);
    EXPECT_TRUE(pasted[0]->is_not_inheritable(prop::width));
}

TEST(CopierPasteTest, AnEmptyListIsPastedLikeAnyOtherValue) {
    source_model source;
    {
        opf::transaction_object t(&source.m.model(), "Empty");
        EXPECT_TRUE(source.items->set_property(prop::tags, opf::vector_property()));
        EXPECT_TRUE(t.commit());
    }
    auto c = copier_for(source.m.model());
    ASSERT_TRUE(c->copy(source.items, true));
    scratch_model target;
    std::vector<object*> pasted;
    opf::paste_report report;
    ASSERT_TRUE(c->paste(&target.model(), {&target.root()}, &pasted, &report));
    ASSERT_EQ(pasted.size(), 1u);
    ASSERT_TRUE(pasted[0]->has_local_property(prop::tags));
    EXPECT_EQ(value_text(pasted[0]->get_local_property(prop::tags).get()), "[]");
    EXPECT_TRUE(report.complete());
}

TEST(CopierPasteTest, RecordsThatNoOwnerAcceptsAreReported) {
    source_model source;
    auto c = copier_for(source.m.model());
    ASSERT_TRUE(c->copy(source.id_column, true));
    ASSERT_TRUE(c->copy(source.items, true));
    scratch_model target;
    EXPECT_TRUE(c->can_paste_into(&target.root()));
    auto columns_only = copier_for(source.m.model());
    ASSERT_TRUE(columns_only->copy(source.id_column, true));
    EXPECT_FALSE(columns_only->can_paste_into(&target.root()));
    EXPECT_TRUE(columns_only->can_paste_into(source.items));
    opf::paste_report report;
    std::vector<object*> pasted;
    ASSERT_TRUE(c->paste(&target.model(), {&target.root()}, &pasted, &report));
    EXPECT_EQ(report.records_without_owner, std::vector<std::uint32_t>{source.id_column->id()});
    EXPECT_FALSE(report.complete());
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(name_of(pasted[0]), "Items");
}

TEST(CopierPasteTest, ObjectsWhoseRequiredReferenceStaysUnresolvedAreDeletedAndReported) {
    property_attribute must_exist(type::table, prop::buddy, opf::meta_attr::property_must_exist);
    source_model source;
    auto c = copier_for(source.m.model());
    ASSERT_TRUE(c->copy(source.orders, true));
    ASSERT_TRUE(c->copy(source.items, false));
    scratch_model target;
    opf::paste_report report;
    // "Orders" without "Items": its reference cannot resolve.
    auto alone = copier_for(source.m.model());
    ASSERT_TRUE(alone->copy(source.orders, true));
    std::vector<object*> pasted;
    ASSERT_TRUE(alone->paste(&target.model(), {&target.root()}, &pasted, &report));
    EXPECT_TRUE(pasted.empty());
    EXPECT_EQ(report.removed_incomplete, std::vector<std::uint32_t>{source.orders->id()});
    EXPECT_EQ(describe_children(target.root()), "");
    EXPECT_FALSE(target->in_transaction());

    // With its target in the buffer, nothing is removed.
    scratch_model complete;
    ASSERT_TRUE(c->paste(&complete.model(), {&complete.root()}, nullptr, &report));
    EXPECT_TRUE(report.complete());
    EXPECT_NE(child_named(&complete.root(), "Orders"), nullptr);
}

TEST(CopierPasteTest, AnObjectWithoutALocalNameIsPastedWithoutOne) {
    source_model source;
    source.drop_reference();
    object* unnamed = nullptr;
    {
        opf::transaction_object t(&source.m.model(), "Unnamed");
        unnamed = opf::framework::instance().create_object(type::column, source.orders);
        EXPECT_TRUE(t.commit());
    }
    auto c = copier_for(source.m.model());
    ASSERT_TRUE(c->copy(source.orders, true));
    scratch_model target;
    std::vector<object*> pasted;
    ASSERT_TRUE(c->paste(&target.model(), {&target.root()}, &pasted));
    ASSERT_EQ(pasted.size(), 1u);
    ASSERT_EQ(pasted[0]->num_children_of_type(type::column), 2u);
    EXPECT_FALSE(pasted[0]->child_at(type::column, 1)->has_local_property(opf::property_id::name));
    EXPECT_EQ(describe(pasted[0]), describe(source.orders));
    EXPECT_FALSE(unnamed->has_local_property(opf::property_id::name));
}

TEST(CopierPasteTest, TargetModelIdIsZeroOutsideAPaste) {
    source_model source;
    auto c = copier_for(source.m.model());
    EXPECT_EQ(c->target_model_id(), opf::guid{});
    EXPECT_EQ(c->source_model_id(), source.m->model_id());
    EXPECT_EQ(opf::framework::instance().new_copier(nullptr), nullptr);
}

}  // namespace
