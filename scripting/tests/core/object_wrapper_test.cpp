// The object wrapper's core: binding, the live look-up anew whenever a model
// or an object came or went, the kind check of object arguments, and the
// published dispatch ids.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "objects/object_members.h"
#include "objects/object_wrapper.h"
#include "opf/property.h"
#include "qm/automation/class_registry.h"
#include "script_test_model.h"
#include "values/property_value.h"

namespace tpx {
namespace {

using qm::automation::Variant;
using tpx_test::ask;
using tpx_test::object_test_model;

// The name a script reads through the wrapper; empty when it answers nothing.
std::string nameThrough(TPXObject& wrapper) {
    const tpx_test::MemberAnswer answer = ask(wrapper, "Name");
    return answer.value.isString() ? std::string(answer.value.string()) : std::string();
}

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

// What happens to the object `id` of a model, one step after another, and
// whether it is live after each.
struct ObjectStep {
    const char* what;
    std::function<void()> change;
    bool live;
};

std::vector<ObjectStep> comingsAndGoings(object_test_model& m, std::uint32_t id) {
    const auto remove = [&m, id] {
        m.begin();
        ASSERT_TRUE(opf::framework::instance().delete_object(m.model().find_object(id)));
        m.commit();
    };
    return {
        {"created", [] {}, true},
        {"deleted", remove, false},
        {"brought back by undo", [&m] { m.model().undo(); }, true},
        {"deleted again by redo", [&m] { m.model().redo(); }, false},
        {"back by a second undo", [&m] { m.model().undo(); }, true},
        {"deleted in a transaction rolled back", [&m, id] {
             m.begin();
             ASSERT_TRUE(opf::framework::instance().delete_object(m.model().find_object(id)));
             m.model().rollback_transaction();
         }, true},
        {"its model under a new GUID", [&m] { m.model().new_model_id(); }, false},
    };
}

// Each step is followed by the wrapper's answers, asked right after the
// answers of the step before: what a wrapper found must not outlive the
// object's leaving or hide its coming back.
TEST(ObjectWrapper, FindsItsObjectAgainAfterEachChangeOfTheModelsObjects) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    m.commit();
    const std::uint32_t id = table->id();
    auto wrapper = TPXObject::CreateForObject(table);
    for (const ObjectStep& step : comingsAndGoings(m, id)) {
        step.change();
        const opf::object* found = m.model().find_object(id);
        EXPECT_EQ(wrapper->LiveObject(), step.live ? found : nullptr) << step.what;
        EXPECT_EQ(wrapper->metaObject() != nullptr, step.live) << step.what;
        EXPECT_EQ(nameThrough(*wrapper), step.live ? "T" : "") << step.what;
    }
}

// A reference's object and a wrapper's owner are handed out with the look-up
// their maker just made: each must answer as a wrapper made by id, before
// any change and after each.
TEST(ObjectWrapper, AWrapperHandedOutWithItsLookUpAnswersAsOneMadeById) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    opf::object* column = m.create(nbx::meta_type::column, table, "C");
    m.commit();
    const std::uint32_t id = table->id();
    const opf::guid model = m.model().model_id();
    const auto reference =
        TPXPropertyValue::Create(column->id(), model, std::make_shared<opf::reference_property>(table));
    const auto handedOut = [](const tpx_test::MemberAnswer& answer) {
        TPXObject* wrapper = TPXObject::fromVariant(answer.value);
        return qm::automation::Ref<TPXObject>(wrapper);
    };
    const std::pair<const char*, qm::automation::Ref<TPXObject>> ways[] = {
        {"AsObject of a reference", handedOut(ask(*reference, "AsObject"))},
        {"Owner of its column", handedOut(ask(*TPXObject::CreateForObject(column), "Owner"))},
    };
    const auto byId = TPXObject::Create(id, model);
    for (const auto& [way, wrapper] : ways) ASSERT_TRUE(wrapper) << way;
    for (const ObjectStep& step : comingsAndGoings(m, id)) {
        step.change();
        for (const auto& [way, wrapper] : ways) {
            EXPECT_EQ(wrapper->LiveObject(), byId->LiveObject()) << way << ", " << step.what;
            EXPECT_EQ(wrapper->metaObject(), byId->metaObject()) << way << ", " << step.what;
            EXPECT_EQ(nameThrough(*wrapper), step.live ? "T" : "") << way << ", " << step.what;
        }
    }
}

TEST(ObjectWrapper, FindsTheObjectOfItsModelOpenedAgainFromItsFile) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tpx-wrapper-reopen-" + std::to_string(::getpid()) + ".nbx");
    qm::automation::Ref<TPXObject> wrapper;
    {
        object_test_model m;
        wrapper = TPXObject::CreateForObject(m.create(nbx::meta_type::table, nullptr, "T"));
        m.commit();
        ASSERT_EQ(nameThrough(*wrapper), "T");
        ASSERT_TRUE(nbx::NBXModel::saveFile(&m.model(), file.string(), false, true));
    }
    EXPECT_EQ(wrapper->model(), nullptr);
    EXPECT_EQ(nameThrough(*wrapper), "");

    opf::model* reopened = nbx::NBXModel::readModel(file.string());
    std::filesystem::remove(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->model_id(), wrapper->modelId());
    EXPECT_EQ(wrapper->model(), reopened);
    EXPECT_EQ(nameThrough(*wrapper), "T");
    EXPECT_TRUE(opf::framework::instance().delete_object(reopened->as_object()));
    EXPECT_EQ(wrapper->LiveObject(), nullptr);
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
