// How the domain's hook classes meet when types are merged, on small type
// arrangements that mirror those of the domain's definitions.

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "hooks/diagrams/attached_type.h"
#include "hooks/objects/object.h"
#include "hooks/objects/object_filter_owner.h"
#include "hooks/tables/table.h"
#include "hooks/views/view_column.h"
#include "hooks/views/view_or_mview.h"
#include "meta/definition_protocol.h"
#include "opf/meta_model.h"

namespace {

using nbx::attachHook;

// The classes of a type's merged hooks of one kind, in run order.
std::vector<const std::type_info*> classes_of(const opf::meta_object& type, int kind) {
    std::vector<opf::semantic_ptr> hooks;
    std::vector<const std::type_info*> classes;
    if (type.semantics(kind, hooks))
        for (const auto& hook : hooks) {
            const opf::semantic& h = *hook;
            classes.push_back(&typeid(h));
        }
    return classes;
}

struct HookMerge : ::testing::Test {
    void SetUp() override { nbx_test::domain_framework(); }
    opf::meta_object* add_type(std::uint32_t id) { return scratch.add_meta_object(id, "T", "", ""); }
    opf::meta_model scratch{7, "Scratch", ""};
};

// The two View Column hooks that share 14807 are of different kinds: a type
// keeps both, each in its own list.
TEST_F(HookMerge, ViewColumnHooksSharing14807BothRun) {
    using nbx::views::NBXViewColumn;
    opf::meta_object* view_column = add_type(63);
    EXPECT_TRUE(attachHook(view_column, std::make_unique<NBXViewColumn::ns_post_prop_delete>()));
    EXPECT_TRUE(attachHook(view_column, std::make_unique<NBXViewColumn::ns_post_prop_set>()));
    EXPECT_EQ(view_column->semantic(14807)->type(), opf::semantic_kind::post_prop_set);
    EXPECT_EQ(classes_of(*view_column, opf::semantic_kind::post_prop_set),
              (std::vector<const std::type_info*>{&typeid(NBXViewColumn::ns_post_prop_set)}));
    EXPECT_EQ(classes_of(*view_column, opf::semantic_kind::post_prop_delete),
              (std::vector<const std::type_info*>{&typeid(NBXViewColumn::ns_post_prop_delete)}));
}

// A second object of a hook class is refused on the type that has one, and a
// derived type that attaches one still runs the inherited one, in its place.
TEST_F(HookMerge, SameClassOnBaseAndDerivedRunsOnceWhereInherited) {
    using nbx::tables::NBXTable;
    opf::meta_object* table = add_type(6);
    opf::meta_object* derived = add_type(245);
    derived->add_base(table);
    ASSERT_TRUE(attachHook(table, std::make_unique<NBXTable::ns_post_prop_set>()));
    ASSERT_TRUE(attachHook(table, std::make_unique<nbx::objects::NBXObject::ns_physorder_post_prop_set>()));
    EXPECT_FALSE(attachHook(table, std::make_unique<NBXTable::ns_post_prop_set>()));
    EXPECT_TRUE(attachHook(derived, std::make_unique<NBXTable::ns_post_prop_set>()));

    std::vector<opf::semantic_ptr> on_table;
    std::vector<opf::semantic_ptr> on_derived;
    ASSERT_TRUE(table->semantics(opf::semantic_kind::post_prop_set, on_table));
    ASSERT_TRUE(derived->semantics(opf::semantic_kind::post_prop_set, on_derived));
    ASSERT_EQ(on_derived.size(), 2u);
    EXPECT_EQ(on_derived.front(), on_table.front());  // the inherited object, first
    const opf::semantic& last = *on_derived.back();
    EXPECT_EQ(typeid(last), typeid(nbx::objects::NBXObject::ns_physorder_post_prop_set));
}

// View (14) derives from View Or MView (120) and attaches the validation
// hook of View Or MView again: a view validates once.
TEST_F(HookMerge, ViewRunsTheViewOrMViewValidationOnce) {
    using nbx::views::NBXViewOrMView;
    opf::meta_object* view_or_mview = add_type(120);
    opf::meta_object* view_template = add_type(98);
    opf::meta_object* view = add_type(14);
    view->add_base(view_or_mview);
    view->add_base(view_template);
    ASSERT_TRUE(attachHook(view_or_mview, std::make_unique<NBXViewOrMView::ns_validate>()));
    ASSERT_TRUE(attachHook(view, std::make_unique<NBXViewOrMView::ns_validate>()));
    std::vector<opf::semantic_ptr> validation;
    ASSERT_TRUE(view->semantics(opf::semantic_kind::validate, validation));
    ASSERT_EQ(validation.size(), 1u);
    EXPECT_EQ(validation.front().get(), view_or_mview->semantic(NBXViewOrMView::ns_validate::semantic_id));
}

// Attached Type (261): bases Generic Object (3) and Object Filter Owner (270),
// with the hooks their definitions attach, in their order. The hooks of both
// classes run for an attached type, the inherited ones first.
TEST_F(HookMerge, AttachedTypeRunsItsOwnHooksBesideTheFilterOwnersOnes) {
    using nbx::diagrams::NBXAttachedType;
    using nbx::objects::NBXObjectFilterOwner;
    opf::meta_object* generic = add_type(3);
    opf::meta_object* owner = add_type(270);
    opf::meta_object* attached = add_type(261);
    attached->add_base(generic);
    attached->add_base(owner);

    attachHook(generic, std::make_unique<nbx::objects::NBXObject::ns_post_prop_get>());
    attachHook(owner, std::make_unique<NBXObjectFilterOwner::ns_obj_create>());
    attachHook(owner, std::make_unique<NBXObjectFilterOwner::ns_post_prop_set>());
    attachHook(owner, std::make_unique<NBXObjectFilterOwner::ns_update>());
    attachHook(owner, std::make_unique<NBXObjectFilterOwner::ns_post_prop_get>());
    attachHook(owner, std::make_unique<NBXObjectFilterOwner::ns_post_prop_delete>());
    attachHook(owner, std::make_unique<NBXObjectFilterOwner::ns_post_prop_set_not_inheritable>());
    attachHook(owner, std::make_unique<NBXObjectFilterOwner::ns_post_set_child_order>());
    attachHook(owner, std::make_unique<NBXObjectFilterOwner::ns_post_prop_delete_vecprop>());
    attachHook(owner, std::make_unique<NBXObjectFilterOwner::ns_pre_remove_child>());
    attachHook(owner, std::make_unique<NBXObjectFilterOwner::ns_post_add_child>());

    const bool attached_all[] = {
        attachHook(attached, std::make_unique<NBXAttachedType::ns_pre_prop_delete_vecprop>()),
        attachHook(attached, std::make_unique<NBXAttachedType::ns_post_prop_insert_vecprop>()),
        attachHook(attached, std::make_unique<NBXAttachedType::ns_post_prop_set>()),
        attachHook(attached, std::make_unique<NBXAttachedType::ns_post_prop_get>()),
        attachHook(attached, std::make_unique<NBXAttachedType::ns_post_prop_delete>()),
        attachHook(attached, std::make_unique<NBXAttachedType::ns_post_prop_set_not_inheritable>()),
        attachHook(attached, std::make_unique<NBXAttachedType::ns_post_prop_delete_vecprop>()),
        attachHook(attached, std::make_unique<NBXAttachedType::ns_obj_pre_delete>()),
    };
    for (bool taken : attached_all) EXPECT_TRUE(taken);

    using classes = std::vector<const std::type_info*>;
    EXPECT_EQ(classes_of(*attached, opf::semantic_kind::post_prop_get),
              (classes{&typeid(nbx::objects::NBXObject::ns_post_prop_get),
                       &typeid(NBXObjectFilterOwner::ns_post_prop_get), &typeid(NBXAttachedType::ns_post_prop_get)}));
    EXPECT_EQ(
        classes_of(*attached, opf::semantic_kind::post_prop_delete),
        (classes{&typeid(NBXObjectFilterOwner::ns_post_prop_delete), &typeid(NBXAttachedType::ns_post_prop_delete)}));
    EXPECT_EQ(classes_of(*attached, opf::semantic_kind::post_prop_set_not_inheritable),
              (classes{&typeid(NBXObjectFilterOwner::ns_post_prop_set_not_inheritable),
                       &typeid(NBXAttachedType::ns_post_prop_set_not_inheritable)}));
    EXPECT_EQ(classes_of(*attached, opf::semantic_kind::post_prop_set),
              (classes{&typeid(NBXObjectFilterOwner::ns_post_prop_set), &typeid(NBXAttachedType::ns_post_prop_set)}));
    EXPECT_EQ(classes_of(*attached, opf::semantic_kind::post_prop_delete_vecprop),
              (classes{&typeid(NBXObjectFilterOwner::ns_post_prop_delete_vecprop),
                       &typeid(NBXAttachedType::ns_post_prop_delete_vecprop)}));
    // Object Filter Owner itself is untouched.
    EXPECT_EQ(classes_of(*owner, opf::semantic_kind::post_prop_get),
              (classes{&typeid(NBXObjectFilterOwner::ns_post_prop_get)}));
}

TEST_F(HookMerge, NoDeleteIfEmptyHookOwnOrInherited) {
    opf::meta_object* base = add_type(9201);
    opf::meta_object* type = add_type(9202);
    type->add_base(base);
    attachHook(base, std::make_unique<nbx::tables::NBXTable::ns_post_prop_set>());
    EXPECT_EQ(type->semantic(11405), nullptr);
}

}  // namespace
