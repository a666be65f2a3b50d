// What a failed host call tells the script: each failure its own error,
// never what an earlier failure told, whether the earlier one was handled
// by the script, failed inside a script class's member called through the
// host interface, or came before a failure that tells nothing itself.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "evaluator_support.h"

namespace qm::vbscript::testing {
namespace {

// A host object whose calls fail as a host's may: Told writes its error
// (number 5, "told", from "Teller"), Silent fails writing nothing, which the
// script sees as an automation error, and Fine succeeds.
class Teller final : public automation::Dispatch {
public:
    automation::HResult memberId(std::string_view name, automation::DispId& id) const override {
        return memberIdAmong(kMembers, name, id);
    }
    automation::HResult invoke(automation::DispId id, automation::InvokeFlags, automation::Arguments,
                               automation::Variant& result, automation::ErrorInfo& error) override {
        switch (id) {
        case 1:
            error.number = 5;
            error.description = "told";
            error.source = "Teller";
            return automation::DISP_E_EXCEPTION;
        case 2: return automation::DISP_E_EXCEPTION;
        case 3: result = automation::Variant::ofLong(1); return automation::S_OK;
        default: return automation::DISP_E_MEMBERNOTFOUND;
        }
    }
    std::string_view typeName() const override { return "Teller"; }

private:
    static constexpr std::array<std::string_view, 3> kMembers{"Told", "Silent", "Fine"};
};

class HostFailureTest : public ScriptTest, public ::testing::WithParamInterface<ScriptCase> {
protected:
    void SetUp() override { engine.addNamedItem("Host", automation::makeDispatch<Teller>(), kNamedItemVisible); }
};

// Every script starts with a Box, `b`: `b.Value = ...` reaches the script
// class through the host interface, as any object's property put does.
constexpr const char* kBox =
    "Class Box\n"
    "  Public Property Let Value(v)\n"
    "    Host.Told\n"
    "  End Property\n"
    "  Public Property Let Quiet(v)\n"
    "    On Error Resume Next\n"
    "    Host.Told\n"
    "  End Property\n"
    "End Class\n"
    "Set b = New Box\n";

TEST_P(HostFailureTest, EachFailureTellsItsOwnError) {
    EXPECT_EQ(run(std::string(kBox) + GetParam().script), GetParam().output);
}

const ScriptCase kFailures[] = {
    {"ATellingFailure",
     "On Error Resume Next\nHost.Told\nOut.Echo Err.Number, Err.Description, Err.Source\n",
     "5 told Teller\n"},
    {"ASilentFailureAfterATellingOne",
     "On Error Resume Next\nHost.Told\nErr.Clear\nHost.Silent\n"
     "Out.Echo Err.Number = 5, Err.Description = \"told\", Err.Source = \"Teller\"\n",
     "False False False\n"},
    {"ASilentFailureAfterCallsThatSucceeded",
     "On Error Resume Next\nHost.Told\nErr.Clear\nx = Host.Fine\nHost.Fine\nHost.Silent\n"
     "Out.Echo x, Err.Number = 5, Err.Description = \"told\"\n",
     "1 False False\n"},
    {"AFailureInsideAClassMemberReachesItsCallerWhole",
     "On Error Resume Next\nb.Value = 1\nOut.Echo Err.Number, Err.Description, Err.Source\n"
     "Err.Clear\nHost.Silent\nOut.Echo Err.Number = 5, Err.Description = \"told\"\n",
     "5 told Teller\nFalse False\n"},
    {"AFailureHandledInsideAClassMemberLeavesNothingBehind",
     "b.Quiet = 1\nOn Error Resume Next\nHost.Silent\nOut.Echo Err.Number = 5, Err.Description = \"told\"\n",
     "False False\n"},
};

INSTANTIATE_TEST_SUITE_P(Evaluator, HostFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::vbscript::testing
