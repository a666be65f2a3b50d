// Every class of the script engine resolves by its ProgID, versioned and
// version-independent, to an object of that class, and scripts can create
// nothing outside the engine but Scripting.Dictionary.

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "qm/automation/class_registry.h"
#include "qm/automation/dispatch.h"

namespace {

// ProgID suffix and the class name the created object reports.
struct ScriptClass {
    const char* progId;
    const char* className;
};

// Every class of the engine, in the order of their published registration.
constexpr ScriptClass kScriptClasses[] = {
    {"TPX.QMObject", "QMObject"},
    {"TPX.QMObjectCollection", "QMObjectCollection"},
    {"TPX.ScriptContext", "ScriptContext"},
    {"TPX.ScriptDocument", "ScriptDocument"},
    {"TPX.QMPropertyValue", "QMPropertyValue"},
    {"TPX.QMVectorPropertyValue", "QMVectorPropertyValue"},
    {"TPX.ScriptFramework", "ScriptFramework"},
    {"TPX.QMMetaModel", "QMMetaModel"},
    {"TPX.QMMetaObject", "QMMetaObject"},
    {"TPX.QMMetaProperty", "QMMetaProperty"},
    {"TPX.QMModel", "QMModel"},
    {"TPX.QMProperty", "QMProperty"},
    {"TPX.QMPropertyCollection", "QMPropertyCollection"},
    {"TPX.QMMetaObjectCollection", "QMMetaObjectCollection"},
    {"TPX.QMMetaPropertyCollection", "QMMetaPropertyCollection"},
    {"TPX.QMModelCollection", "QMModelCollection"},
    {"TPX.ChildOrderItem", "ChildOrderItem"},
    {"TPX.ChildOrderItemCollection", "ChildOrderItemCollection"},
};
static_assert(std::size(kScriptClasses) == 18);

TEST(ScriptClasses, EveryProgIdResolvesInBothForms) {
    const auto& registry = qm::automation::ClassRegistry::global();
    for (const ScriptClass& c : kScriptClasses) {
        for (const std::string& progId : {std::string(c.progId), std::string(c.progId) + ".1"}) {
            qm::automation::DispatchPtr created;
            ASSERT_EQ(registry.tryCreate(progId, created), qm::automation::S_OK) << progId;
            ASSERT_TRUE(created) << progId;
            EXPECT_EQ(created->typeName(), c.className) << progId;
        }
        EXPECT_FALSE(registry.isRegistered(std::string(c.progId) + ".2")) << c.progId;
    }
}

TEST(ScriptClasses, NothingOutsideTheEngineButTheDictionary) {
    const auto& registry = qm::automation::ClassRegistry::global();
    EXPECT_TRUE(registry.isRegistered("Scripting.Dictionary"));
    for (const char* progId : {"Scripting.FileSystemObject", "WScript.Shell", "WScript.Network", "ADODB.Stream",
                               "Shell.Application", "MSXML2.XMLHTTP"}) {
        qm::automation::DispatchPtr created;
        EXPECT_NE(registry.tryCreate(progId, created), qm::automation::S_OK) << progId;
        EXPECT_FALSE(created) << progId;
    }
}

}  // namespace
