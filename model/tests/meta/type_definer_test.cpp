// A slip in the definition data must not pass silently: each step the
// framework refuses, and each value that cannot be what the data says, is a
// definition fault that names the type and the step. Each case here is
// refused without changing the type it names.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace {

using namespace nbx::definitions;

struct definer_fault {
    const char* what;
    std::function<void()> step;
    const char* fault;
};

TEST(TypeDefiner, RefusedStepsAreFaultsThatNameTypeAndStep) {
    nbx_test::domain_framework();
    const std::vector<definer_fault> cases = {
        {"an unknown type", [] { type_definer{999999}; }, "type 999999: no such type"},
        {"a property the type has already",
         [] {
             type_definer(3).properties({{1, "Name", opf::datatype::string, ""}});
         },
         "type 3: property 1 declared twice"},
        {"an override of a property no base has", [] { type_definer(3).overrides({{999999}}); },
         "type 3: override of property 999999: no base has it, or the type has it already"},
        {"an attribute nobody registered", [] { type_definer(3).attributes({on(424242)}); },
         "type 3: class attribute 424242 is not registered"},
        {"a default as a class attribute", [] { type_definer(3).attributes({default_flag(true)}); },
         "type 3: class attribute 7 in a form only properties take"},
        {"an unknown child type", [] { type_definer(3).children({{999999}}); },
         "type 3: child type 999999 is unknown or added twice"},
        {"a kind-of id of no type", [] { type_definer(3).kinds({999999}); }, "type 3: kind-of id 999999 names no type"},
        {"a base that would make a cycle", [] { type_definer(3).bases({3}); },
         "type 3: base 3 is unknown or would make a cycle"},
        {"a number as the default of a text property",
         [] {
             type_definer(3).properties_as_found({{1, {default_number(5)}}});
         },
         "type 3: property 1: a default that datatype 6 cannot hold"},
        {"a property attribute nobody registered",
         [] {
             type_definer(3).properties_as_found({{1, {on(424242)}}});
         },
         "type 3: property 1: attribute 424242 is not registered"},
    };
    for (const definer_fault& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> faults;
        const auto previous =
            setDefinitionFaultHandler([&faults](const std::string& fault) { faults.push_back(fault); });
        c.step();
        setDefinitionFaultHandler(previous);
        EXPECT_EQ(faults, std::vector<std::string>{c.fault});
    }
}

// Without a handler of its own, a fault stops a build with assertions.
TEST(TypeDefiner, DefaultHandlerStopsTheBuild) {
    nbx_test::domain_framework();
#ifdef NDEBUG
    GTEST_SKIP() << "optimised builds log definition faults";
#else
    EXPECT_THROW(type_definer{999999}, std::logic_error);
#endif
}

}  // namespace
