// Every class of the script engine resolves by its ProgID, versioned and
// version-independent, and scripts can create nothing outside the engine but
// Scripting.Dictionary.

#include <gtest/gtest.h>

#include "qm/automation/class_registry.h"
#include "qm/automation/dispatch.h"

namespace {

// ProgID suffix and the class name the created object reports.
struct ScriptClass {
    const char* progId;
    const char* className;
};

constexpr ScriptClass kScriptClasses[] = {
    {"TPX.QMObject", "QMObject"},
    {"TPX.QMModel", "QMModel"},
    {"TPX.QMModelCollection", "QMModelCollection"},
    {"TPX.ScriptFramework", "ScriptFramework"},
};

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
