#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "hook_class_table.h"

namespace {

using nbx_test::hook_classes;

// Every hook class answers, from any of its objects, the id and the kind of
// its row.
TEST(HookIds, EveryClassAnswersItsIdAndKind) {
    // The domain's hook classes, the type implementor's hook for an entry
    // inserted into its inherits-from list, and the display-order owner's hook
    // that hands a move in its order to its heirs.
    EXPECT_EQ(std::size(hook_classes), 584u);
    for (const auto& row : hook_classes) {
        const auto first = row.make();
        const auto second = row.make();
        EXPECT_EQ(first->id(), row.id) << row.name;
        EXPECT_EQ(second->id(), row.id) << row.name;
        EXPECT_EQ(first->type(), row.kind) << row.name;
        EXPECT_GE(row.id, 10001) << row.name;
        EXPECT_LE(row.id, 20810) << row.name;
    }
}

const nbx_test::hook_class_row& row_of(const std::string& name) {
    for (const auto& row : hook_classes)
        if (name == row.name) return row;
    throw std::runtime_error("no hook class " + name);
}

// Ids as the numbering gives them, its irregular ones included.
TEST(HookIds, SpotIds) {
    const std::pair<const char*, int> expected[] = {
        {"NBXTable::ns_post_add_child", 10001},
        {"NBXTable::ns_pre_cancel_inherits_from", 10011},
        {"NBXAttributeDomain::ns_post_prop_get", 10151},
        {"NBXDrawableDomain::ns_update", 10851},
        {"NSPropertyReadOnly", 11401},
        {"NSDeleteVecPropIfEmpty", 11405},
        {"NBXTranslatePropertyAsString", 14501},
        {"NBXModelViewDomain::ns_post_prop_set", 12651},
        {"NBXNamingOptions::NSInitialName", 12701},
        {"NBXObject::generate_name_prop_get", 12814},
        {"NBXRelation::ns_pre_set_owner", 13208},
        {"NBXRelationBaseDomain::ns_post_prop_get", 13251},
        {"NBXViewColumn::ns_post_prop_set", 14807},
        {"NBXViewColumn::ns_post_prop_delete", 14807},
        {"NBXColumnCheckConstraintDomain::ns_post_prop_set", 17581},
        {"NBXTableOrViewGraphic::ns_post_prop_get", 19100},
        {"NBXDatabase::ns_post_prop_get", 19200},
        {"NBXSQSDataspaceUser::ns_post_prop_get_as_string_semantic", 19524},
        {"NBXSQSDataspaceUser::ns_post_prop_set_not_inheritable", 19524},
        {"NBXObjectFilterOwner::ns_post_prop_get", 20224},
        {"NBXDeepInh::ns_deep_child_update", 20317},
        {"NBXUserDefinedProperty::ns_post_prop_set", 20810},
    };
    for (const auto& [name, id] : expected) EXPECT_EQ(row_of(name).id, id) << name;
}

// Hook classes whose name does not tell their kind.
TEST(HookIds, KindsNotNamedByTheClass) {
    const std::pair<const char*, int> expected[] = {
        {"NSPropertyReadOnly", opf::semantic_kind::pre_prop_set},
        {"NSDeleteVecPropIfEmpty", opf::semantic_kind::post_prop_delete_vecprop},
        {"NBXTranslatePropertyAsString", opf::semantic_kind::post_prop_get_as_string},
        {"NBXNamingOptions::NSInitialName", opf::semantic_kind::obj_create},
        {"NBXNamingOptions::NSPostNameSetNotInheritableOption", opf::semantic_kind::post_prop_set_not_inheritable},
        {"NBXObject::ns_physorder_post_prop_get", opf::semantic_kind::post_prop_get},
        {"NBXObject::generate_name_prop_get", opf::semantic_kind::post_prop_get},
        {"NBXGenericPhysicalObject::ns_post_prop_get_modified_prop_as_string",
         opf::semantic_kind::post_prop_get_as_string},
        {"NBXDeepInh::ns_deep_update", opf::semantic_kind::update},
        {"NBXDeepInh::ns_deep_child_pre_prop_set", opf::semantic_kind::pre_prop_set},
        {"NBXDomain::ns_deep_post_cancel_inherits_from", opf::semantic_kind::post_cancel_inherits_from},
    };
    for (const auto& [name, kind] : expected) EXPECT_EQ(row_of(name).kind, kind) << name;
}

// Two hooks of one kind and id meet as one hook on a type that reaches both,
// and one of them never runs. No two classes may do that: the classes that
// share an id are of different kinds.
TEST(HookIds, NoTwoClassesShareKindAndId) {
    std::map<std::pair<int, int>, std::string> seen;
    for (const auto& row : hook_classes) {
        const auto [it, inserted] = seen.emplace(std::make_pair(row.kind, row.id), row.name);
        EXPECT_TRUE(inserted) << row.name << " and " << it->second << " are both of kind " << row.kind << " with id "
                              << row.id;
    }
}

// The Attached Type hooks keep the ids they share with Object Filter Owner
// only where the kinds differ; the three of a shared kind have ids of their own.
TEST(HookIds, AttachedTypeHooksOfTheFilterOwnersKindsHaveTheirOwnIds) {
    const std::pair<const char*, const char*> same_kind[] = {
        {"NBXAttachedType::ns_post_prop_get", "NBXObjectFilterOwner::ns_post_prop_get"},
        {"NBXAttachedType::ns_post_prop_delete", "NBXObjectFilterOwner::ns_post_prop_delete"},
        {"NBXAttachedType::ns_post_prop_set_not_inheritable", "NBXObjectFilterOwner::ns_post_prop_set_not_inheritable"},
    };
    for (const auto& [attached, owner] : same_kind) {
        EXPECT_EQ(row_of(attached).kind, row_of(owner).kind);
        EXPECT_NE(row_of(attached).id, row_of(owner).id) << attached;
    }
    EXPECT_EQ(row_of("NBXAttachedType::ns_pre_prop_delete_vecprop").id, 20220);
    EXPECT_EQ(row_of("NBXObjectFilterOwner::ns_post_prop_set").id, 20220);
    EXPECT_EQ(row_of("NBXAttachedType::ns_post_prop_delete_vecprop").id, 20227);
}

}  // namespace
