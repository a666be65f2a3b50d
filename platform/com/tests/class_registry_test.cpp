// ProgID lookups: plain and versioned, case, unknown classes, removal.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "qm/automation/class_registry.h"
#include "qm/automation/dictionary.h"
#include "test_support.h"

namespace qm::automation {
namespace {

using namespace qm::automation::testing;

// A registry whose factories make dictionaries tagged with a CompareMode, so
// a test can tell which factory ran.
class ClassRegistryTest : public ::testing::Test {
protected:
    static ClassRegistry::Factory taggedFactory(std::int32_t tag) {
        return [tag] {
            auto made = makeDispatch<Dictionary>();
            made->setCompareMode(tag);
            return DispatchPtr(made);
        };
    }
    static std::int32_t tagOf(const DispatchPtr& object) {
        return static_cast<std::int32_t>(static_cast<Dictionary&>(*object).compareMode());
    }

    ClassRegistry registry;
};

TEST_F(ClassRegistryTest, ResolvesPlainAndVersionedProgIds) {
    registry.registerClass("TPX.ScriptContext", 1, taggedFactory(1));
    for (const char* progId :
         {"TPX.ScriptContext", "TPX.ScriptContext.1", "tpx.scriptcontext", "TPX.SCRIPTCONTEXT.1"}) {
        SCOPED_TRACE(progId);
        DispatchPtr object;
        ASSERT_EQ(registry.tryCreate(progId, object), S_OK);
        EXPECT_EQ(tagOf(object), 1);
    }
    for (const char* progId :
         {"TPX.ScriptContext.2", "TPX.ScriptContex", "TPX", "", "TPX.ScriptContext.", "Scripting.Dictionary"}) {
        SCOPED_TRACE(progId);
        DispatchPtr object;
        EXPECT_EQ(registry.tryCreate(progId, object), CLASS_E_CLASSNOTAVAILABLE);
        EXPECT_FALSE(object);
        EXPECT_EQ(errorNumberOf([&] { registry.create(progId); }), 429);
    }
}

TEST_F(ClassRegistryTest, PlainProgIdNamesTheHighestVersion) {
    registry.registerClass("Lib.Thing", 1, taggedFactory(0));
    registry.registerClass("Lib.Thing", 2, taggedFactory(1));
    EXPECT_EQ(tagOf(registry.create("Lib.Thing")), 1);
    EXPECT_EQ(tagOf(registry.create("Lib.Thing.1")), 0);
    EXPECT_TRUE(registry.unregisterClass("lib.thing.2"));
    EXPECT_EQ(tagOf(registry.create("Lib.Thing")), 0);
    EXPECT_FALSE(registry.isRegistered("Lib.Thing.2"));
    EXPECT_TRUE(registry.unregisterClass("LIB.THING"));
    EXPECT_FALSE(registry.isRegistered("Lib.Thing.1"));
    EXPECT_FALSE(registry.unregisterClass("Lib.Thing"));
}

TEST_F(ClassRegistryTest, RejectsMalformedRegistrations) {
    EXPECT_THROW(registry.registerClass("", 1, taggedFactory(0)), std::invalid_argument);
    EXPECT_THROW(registry.registerClass("Lib.Thing.1", 1, taggedFactory(0)), std::invalid_argument);
    EXPECT_THROW(registry.registerClass("Lib.Thing", 0, taggedFactory(0)), std::invalid_argument);
    EXPECT_THROW(registry.registerClass("Lib.Thing", 1, nullptr), std::invalid_argument);
}

TEST_F(ClassRegistryTest, FactoryFailuresReachTheCaller) {
    registry.registerClass("Lib.Empty", 1, [] { return DispatchPtr(); });
    EXPECT_EQ(errorNumberOf([&] { registry.create("Lib.Empty"); }), 429);
    registry.registerClass("Lib.Refusing", 1, []() -> DispatchPtr { throw ScriptError(70, "Permission denied"); });
    EXPECT_EQ(errorNumberOf([&] { registry.create("Lib.Refusing"); }), 70);
}

TEST_F(ClassRegistryTest, EachCreationMakesANewObject) {
    registerStandardClasses(registry);
    const DispatchPtr first = registry.create("Scripting.Dictionary");
    const DispatchPtr second = registry.create("Scripting.Dictionary");
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->referenceCount(), 1u);
}

}  // namespace
}  // namespace qm::automation
