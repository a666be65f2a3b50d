// The object wrapper's core: binding, the live look-up anew on every call,
// the kind check of object arguments, and the published dispatch ids.

#include <gtest/gtest.h>

#include "nbx/meta_type_ids.h"
#include "objects/object_members.h"
#include "objects/object_wrapper.h"
#include "qm/automation/class_registry.h"
#include "script_test_model.h"

namespace tpx {
namespace {

using qm::automation::Variant;
using tpx_test::object_test_model;

TEST(ObjectWrapper, BindsToAValidTargetOnly) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    const opf::guid model = m.model().model_id();

    EXPECT_FALSE(TPXObject::Create(std::uint32_t{0}, model));
    EXPECT_FALSE(TPXObject::CreateUnbound()->isBound());
    EXPECT_FALSE(TPXObject::CreateForObject(nullptr)->isBound());

    auto wrapper = TPXObject::CreateForObject(table);
    ASSERT_TRUE(wrapper->isBound());
    EXPECT_EQ(wrapper->modelId(), model);
    EXPECT_EQ(wrapper->LiveObject(), table);
    EXPECT_EQ(wrapper->targetType(), nbx::meta_type::table);
    ASSERT_NE(wrapper->metaObject(), nullptr);

    // Bound to an id the model does not hold: bound, but not live.
    auto stale = TPXObject::Create(std::uint32_t{999999}, model);
    ASSERT_TRUE(stale);
    EXPECT_TRUE(stale->isBound());
    EXPECT_EQ(stale->LiveObject(), nullptr);
    EXPECT_EQ(stale->metaObject(), nullptr);
}

TEST(ObjectWrapper, StopsBeingLiveWhenItsModelCloses) {
    qm::automation::Ref<TPXObject> wrapper;
    {
        object_test_model m;
        wrapper = TPXObject::CreateForObject(m.create(nbx::meta_type::table, nullptr, "T"));
        ASSERT_NE(wrapper->LiveObject(), nullptr);
    }
    EXPECT_TRUE(wrapper->isBound());
    EXPECT_EQ(wrapper->model(), nullptr);
    EXPECT_EQ(wrapper->LiveObject(), nullptr);
    EXPECT_EQ(wrapper->targetType(), 0u);
}

TEST(ObjectWrapper, ReadsAnObjectArgumentOnlyWhenItIsAWrapper) {
    auto wrapper = TPXObject::CreateUnbound();
    EXPECT_EQ(TPXObject::fromVariant(Variant::ofObject(wrapper)), wrapper.get());
    Variant held = Variant::ofObject(wrapper);
    EXPECT_EQ(TPXObject::fromVariant(Variant::referenceTo(held)), wrapper.get());
    for (const Variant& other : {Variant(), Variant::nothing(), Variant::ofLong(7), Variant::ofString("x")}) {
        EXPECT_EQ(TPXObject::fromVariant(other), nullptr);
    }
}

TEST(ObjectWrapper, AScriptCreatesItUnboundByEitherProgId) {
    for (const char* progId : {"TPX.QMObject", "tpx.qmobject.1"}) {
        const auto created = qm::automation::ClassRegistry::global().create(progId);
        auto* wrapper = TPXObject::fromVariant(Variant::ofObject(created));
        ASSERT_NE(wrapper, nullptr) << progId;
        EXPECT_FALSE(wrapper->isBound());
    }
}

TEST(ObjectWrapper, KeepsThePublishedDispatchIds) {
    const auto& members = objectClassDescription();
    const std::pair<const char*, qm::automation::DispId> published[] = {
        {"Name", 1},   {"Property", 2},         {"Owner", 7},     {"IsValid", 11},
        {"Model", 21}, {"Equals", 24},          {"OldOwner", 32}, {"NameShouldBeQuoted", 43},
        {"type", 9},   {"AddInheritsFrom", 45}, {"XML", 46},
    };
    for (const auto& [name, id] : published) EXPECT_EQ(members.idOf(name), id) << name;
    EXPECT_EQ(members.idOf("NoSuchMember"), qm::automation::kDispIdUnknown);
}

}  // namespace
}  // namespace tpx
