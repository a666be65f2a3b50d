// The meta-model wrappers: meta objects by id and by name, child types
// through the containment rules, meta properties, the published ids, the
// classes a script creates by ProgID, and a model's meta model that is gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "com/script_classes.h"
#include "meta/meta_wrappers.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "qm/automation/class_registry.h"
#include "script_test_model.h"

namespace tpx {
namespace {

namespace type = nbx::meta_type;
using qm::automation::DispatchPtr;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;
using tpx_test::ask;
using tpx_test::object_test_model;

// The object answered; the test fails (and the answer is Nothing) otherwise.
DispatchPtr objectOf(const tpx_test::MemberAnswer& answer) {
    EXPECT_EQ(answer.status, S_OK);
    if (!answer.value.isObject() || answer.value.isNothing()) {
        ADD_FAILURE() << "no object answered";
        return qm::automation::makeDispatch<TPXMetaObject>();
    }
    return answer.value.object();
}

class MetaWrappers : public ::testing::Test {
protected:
    object_test_model m;  // starts the framework with the domain's meta model
    opf::meta_model& application = opf::framework::instance().meta_model();
    DispatchPtr metaModel = newMetaModelWrapper(&application);
};

TEST_F(MetaWrappers, FindsMetaObjectsByIdAndByExactName) {
    ASSERT_TRUE(metaModel);
    EXPECT_FALSE(newMetaModelWrapper(nullptr));

    const DispatchPtr table = objectOf(ask(*metaModel, "MetaObjectById", {Variant::ofLong(type::table)}));
    EXPECT_EQ(ask(*table, "Type").value, Variant::ofLong(type::table));
    EXPECT_EQ(ask(*table, "Name").value, Variant::ofString("Table"));
    EXPECT_EQ(ask(*objectOf(ask(*metaModel, "MetaObject", {Variant::ofString("Table")})), "type").value,
              Variant::ofLong(type::table));

    for (const auto& missing : {ask(*metaModel, "MetaObjectById", {Variant::ofLong(987654)}),
                                ask(*metaModel, "MetaObject", {Variant::ofString("table")}),
                                ask(*metaModel, "MetaObjectById", {Variant::ofString("not a number")})}) {
        EXPECT_EQ(missing.status, S_FALSE);
        EXPECT_TRUE(missing.value.isNothing());
    }

    const DispatchPtr all = objectOf(ask(*metaModel, "MetaObjects"));
    EXPECT_EQ(ask(*all, "Count").value, Variant::ofLong(static_cast<std::int32_t>(application.meta_objects().size())));
    EXPECT_EQ(ask(*objectOf(ask(*all, "Item", {Variant::ofLong(1)})), "Type").value,
              Variant::ofLong(static_cast<std::int32_t>(application.meta_objects().front()->id())));
}

TEST_F(MetaWrappers, ReachesChildTypesOnlyThroughTheContainmentRules) {
    const DispatchPtr table = objectOf(ask(*metaModel, "MetaObjectById", {Variant::ofLong(type::table)}));
    EXPECT_EQ(ask(*objectOf(ask(*table, "MetaObjectById", {Variant::ofLong(type::column)})), "Name").value,
              Variant::ofString("Column"));
    EXPECT_EQ(ask(*objectOf(ask(*table, "MetaObject", {Variant::ofString("Column")})), "Type").value,
              Variant::ofLong(type::column));
    // A schema exists, but a table holds none.
    const auto schema = ask(*table, "MetaObjectById", {Variant::ofLong(type::schema)});
    EXPECT_EQ(schema.status, S_FALSE);
    EXPECT_TRUE(schema.value.isNothing());
    EXPECT_EQ(ask(*table, "MetaObject", {Variant::ofString("Schema")}).status, S_FALSE);

    const opf::meta_object* tableMeta = application.meta_object(type::table);
    const DispatchPtr childTypes = objectOf(ask(*table, "MetaObjects"));
    ASSERT_EQ(ask(*childTypes, "Count").value,
              Variant::ofLong(static_cast<std::int32_t>(tableMeta->compositions().size())));
    EXPECT_EQ(ask(*objectOf(ask(*childTypes, "Item", {Variant::ofLong(1)})), "Type").value,
              Variant::ofLong(static_cast<std::int32_t>(tableMeta->compositions().front()->id())));
}

TEST_F(MetaWrappers, MetaPropertiesTellTheirIdNameAndWhetherUserDefined) {
    const DispatchPtr table = objectOf(ask(*metaModel, "MetaObjectById", {Variant::ofLong(type::table)}));
    const DispatchPtr name = objectOf(ask(*table, "MetaProperty", {Variant::ofString("Name")}));
    EXPECT_EQ(ask(*name, "Type").value, Variant::ofLong(1));
    EXPECT_EQ(ask(*name, "IsUserDefined").value, Variant::ofBoolean(false));
    EXPECT_EQ(ask(*objectOf(ask(*table, "MetaPropertyById", {Variant::ofLong(1)})), "Name").value,
              Variant::ofString("Name"));
    EXPECT_EQ(ask(*table, "MetaPropertyById", {Variant::ofLong(987654)}).status, S_FALSE);
    EXPECT_EQ(ask(*table, "MetaProperty", {Variant::ofString("name")}).status, S_FALSE);

    const DispatchPtr properties = objectOf(ask(*table, "MetaProperties"));
    EXPECT_EQ(ask(*properties, "Count").value,
              Variant::ofLong(static_cast<std::int32_t>(application.meta_object(type::table)->properties().size())));
    // Only a collection of changed properties answers HasProperty.
    const auto has = ask(*properties, "HasProperty", {Variant::ofString("Name")});
    EXPECT_EQ(has.status, S_FALSE);
    EXPECT_EQ(has.value, Variant::ofBoolean(false));

    const DispatchPtr userDefined =
        objectOf(ask(*metaModel, "MetaObjectById", {Variant::ofLong(opf::meta_type::user_defined_property)}));
    const opf::meta_object* udp = application.meta_object(opf::meta_type::user_defined_property);
    const std::vector<opf::meta_property*> udpProperties = udp->properties();
    const auto found = std::find_if(udpProperties.begin(), udpProperties.end(),
                                    [](const opf::meta_property* p) { return p->is_user_defined(); });
    ASSERT_NE(found, udpProperties.end());
    const opf::meta_property* own = *found;
    EXPECT_EQ(
        ask(*objectOf(ask(*userDefined, "MetaPropertyById", {Variant::ofLong(static_cast<std::int32_t>(own->id()))})),
            "IsUserDefined")
            .value,
        Variant::ofBoolean(true));
}

TEST_F(MetaWrappers, AModelsMetaModelAnswersNothingOnceTheModelIsClosed) {
    DispatchPtr instance;
    DispatchPtr table;
    {
        object_test_model closing;
        instance = newMetaModelWrapper(&closing.model().meta_model());
        const auto found = ask(*instance, "MetaObjectById", {Variant::ofLong(type::table)});
        ASSERT_EQ(found.status, S_OK);
        table = found.value.object();
        EXPECT_EQ(ask(*table, "Name").value, Variant::ofString("Table"));
    }
    EXPECT_EQ(ask(*instance, "MetaObjects").status, S_FALSE);
    EXPECT_EQ(ask(*instance, "MetaObjectById", {Variant::ofLong(type::table)}).status, S_FALSE);
    const auto name = ask(*table, "Name");
    EXPECT_EQ(name.status, S_FALSE);
    EXPECT_EQ(name.value, Variant::ofString(""));
    EXPECT_EQ(ask(*table, "Type").value, Variant::ofLong(0));
}

TEST_F(MetaWrappers, ScriptsCreateEveryClassByEitherProgIdAndGetNothingFromIt) {
    auto& registry = qm::automation::ClassRegistry::global();
    for (const char* name :
         {"QMMetaModel", "QMMetaObject", "QMMetaProperty", "QMMetaObjectCollection", "QMMetaPropertyCollection",
          "QMObjectCollection", "ChildOrderItem", "ChildOrderItemCollection"}) {
        for (const std::string& progId : {std::string("TPX.") + name, std::string("TPX.") + name + ".1"}) {
            EXPECT_TRUE(registry.create(progId)) << progId;
        }
    }
    const DispatchPtr meta = registry.create("TPX.QMMetaObject");
    EXPECT_EQ(ask(*meta, "Type").status, S_FALSE);
    EXPECT_EQ(ask(*meta, "MetaProperties").status, S_FALSE);
    const DispatchPtr item = registry.create("TPX.ChildOrderItem");
    EXPECT_EQ(ask(*item, "Child").status, S_FALSE);
    EXPECT_EQ(ask(*item, "OldPosition").value, Variant::ofLong(0));
    EXPECT_EQ(ask(*registry.create("TPX.ChildOrderItemCollection"), "Count").value, Variant::ofLong(0));
}

TEST_F(MetaWrappers, KeepThePublishedDispatchIds) {
    auto idOf = [](const DispatchPtr& object, const char* member) {
        qm::automation::DispId id = qm::automation::kDispIdUnknown;
        EXPECT_EQ(object->memberId(member, id), S_OK) << member;
        return id;
    };
    auto& registry = qm::automation::ClassRegistry::global();
    const DispatchPtr meta = registry.create("TPX.QMMetaObject");
    const char* metaObjectMembers[] = {"type",           "Name",       "MetaObjects",      "MetaProperties",
                                       "MetaObjectById", "MetaObject", "MetaPropertyById", "MetaProperty"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(idOf(meta, metaObjectMembers[i]), i + 1) << metaObjectMembers[i];
    const DispatchPtr model = registry.create("TPX.QMMetaModel");
    EXPECT_EQ(idOf(model, "MetaObjects"), 1);
    EXPECT_EQ(idOf(model, "MetaObject"), 3);
    const DispatchPtr property = registry.create("TPX.QMMetaProperty");
    EXPECT_EQ(idOf(property, "IsUserDefined"), 3);
    const DispatchPtr properties = registry.create("TPX.QMMetaPropertyCollection");
    EXPECT_EQ(idOf(properties, "Item"), 0);
    EXPECT_EQ(idOf(properties, "Count"), 1);
    EXPECT_EQ(idOf(properties, "HasProperty"), 2);
    const DispatchPtr item = registry.create("TPX.ChildOrderItem");
    EXPECT_EQ(idOf(item, "Child"), 1);
    EXPECT_EQ(idOf(item, "NewPosition"), 2);
    EXPECT_EQ(idOf(item, "OldPosition"), 3);
}

}  // namespace
}  // namespace tpx
