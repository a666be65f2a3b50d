// MsgBox, InputBox, CreateObject, GetObject, RGB, ScriptEngine* and the
// locale functions.

#include "qm/automation/class_registry.h"
#include "qm/automation/dictionary.h"
#include "qm/automation/invoke.h"
#include "test_support.h"

namespace qm::vbscript::runtime::testing {
namespace {

class InteractionFunctions : public BuiltinTest {};

TEST_F(InteractionFunctions, MsgBoxWithoutAHostAnswersOk) { EXPECT_EQ(call("MsgBox", {str("Done")}), i16(1)); }

TEST_F(InteractionFunctions, MsgBoxAsksTheHost) {
    std::vector<MessageBoxRequest> requests;
    context().messageBox = [&](const MessageBoxRequest& request) {
        requests.push_back(request);
        return 7;  // vbNo
    };
    EXPECT_EQ(call("MsgBox", {str("Drop table?"), i16(4 + 32), str("Confirm")}), i16(7));
    EXPECT_EQ(call("MsgBox", {i16(42)}), i16(7));
    EXPECT_EQ(call("MsgBox", {str("x"), missing(), str("Title only")}), i16(7));
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].prompt, "Drop table?");
    EXPECT_EQ(requests[0].buttons, 36);
    EXPECT_EQ(requests[0].title, "Confirm");
    EXPECT_EQ(requests[1].prompt, "42");
    EXPECT_EQ(requests[1].buttons, 0);
    EXPECT_FALSE(requests[1].title.has_value());
    EXPECT_EQ(requests[2].title, "Title only");
    expectErrors({
        {"Null prompt", "MsgBox", {null()}, 94},
        {"buttons that are no number", "MsgBox", {str("x"), str("many")}, 13},
    });
}

TEST_F(InteractionFunctions, InputBoxAnswersTheHostsTextOrTheDefault) {
    EXPECT_EQ(call("InputBox", {str("Name?")}), str(""));
    EXPECT_EQ(call("InputBox", {str("Name?"), str("Title"), str("SCOTT")}), str("SCOTT"));

    std::vector<InputBoxRequest> requests;
    std::optional<std::string> answer = "TIGER";
    context().inputBox = [&](const InputBoxRequest& request) {
        requests.push_back(request);
        return answer;
    };
    EXPECT_EQ(call("InputBox", {str("Password?"), str("Login"), str("x"), i16(100), i16(200)}), str("TIGER"));
    answer.reset();  // cancelled
    EXPECT_EQ(call("InputBox", {str("Password?")}), str(""));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].prompt, "Password?");
    EXPECT_EQ(requests[0].title, "Login");
    EXPECT_EQ(requests[0].defaultResponse, "x");
    EXPECT_FALSE(requests[1].title.has_value());
    EXPECT_EQ(errorOf("InputBox", {str("a"), str("b"), str("c"), str("left")}), 13);
}

TEST_F(InteractionFunctions, CreateObjectUsesTheClassRegistry) {
    const Variant dictionary = call("CreateObject", {str("scripting.dictionary")});
    ASSERT_TRUE(dictionary.isObject());
    EXPECT_EQ(call("TypeName", {dictionary}), str("Dictionary"));
    EXPECT_EQ(call("CreateObject", {str("Scripting.Dictionary"), str("")}).isObject(), true);
    expectErrors({
        {"unknown ProgID", "CreateObject", {str("No.SuchClass")}, 429},
        {"a remote server", "CreateObject", {str("Scripting.Dictionary"), str("dbserver")}, 462},
        {"Null ProgID", "CreateObject", {null()}, 94},
        {"GetObject of a file", "GetObject", {str("C:\\model.dm1")}, 429},
        {"GetObject of a class", "GetObject", {str(""), str("Scripting.Dictionary")}, 429},
        {"GetObject without arguments", "GetObject", {}, 429},
    });
}

// An untrusted script (a document's own) creates only the classes open to
// every script; any other is refused as a class that does not exist, the
// error naming the ProgID asked for. A trusted script creates both.
TEST_F(InteractionFunctions, CreateObjectOfAnUntrustedScriptFindsOnlyTheClassesOpenToIt) {
    automation::ClassRegistry& registry = automation::ClassRegistry::global();
    registry.registerClass("RuntimeTest.FileReacher", 1,
                           [] { return automation::DispatchPtr(automation::makeDispatch<automation::Dictionary>()); });
    struct Asked {
        const char* progId;
        bool trustedCreates;
        bool untrustedCreates;
    };
    for (const Asked& asked : {Asked{"Scripting.Dictionary", true, true}, Asked{"scripting.dictionary.1", true, true},
                               Asked{"RuntimeTest.FileReacher", true, false},
                               Asked{"RUNTIMETEST.FILEREACHER.1", true, false}, Asked{"No.SuchClass", false, false}}) {
        for (const automation::ScriptTrust trust :
             {automation::ScriptTrust::trusted, automation::ScriptTrust::untrusted}) {
            SCOPED_TRACE(std::string(asked.progId) +
                         (trust == automation::ScriptTrust::trusted ? " trusted" : " untrusted"));
            context().scriptTrust = trust;
            const bool creates =
                trust == automation::ScriptTrust::trusted ? asked.trustedCreates : asked.untrustedCreates;
            try {
                EXPECT_TRUE(call("CreateObject", {str(asked.progId)}).isObject());
                EXPECT_TRUE(creates);
            } catch (const automation::ScriptError& error) {
                EXPECT_FALSE(creates) << error.description();
                EXPECT_EQ(error.number(), 429);
                EXPECT_EQ(error.description(),
                          std::string("ActiveX component can't create object: '") + asked.progId + "'");
            }
        }
    }
    registry.unregisterClass("RuntimeTest.FileReacher");
}

TEST_F(InteractionFunctions, RgbPacksRedGreenAndBlue) {
    expectCases({
        {"red", "RGB", {i16(255), i16(0), i16(0)}, i32(255)},
        {"blue", "RGB", {i16(0), i16(0), i16(255)}, i32(0xFF0000)},
        {"mixed", "RGB", {i16(0x12), i16(0x34), i16(0x56)}, i32(0x563412)},
        {"components above 255 count as 255", "RGB", {i16(300), i16(256), i32(100000)}, i32(0xFFFFFF)},
    });
    expectErrors({
        {"negative", "RGB", {i16(-1), i16(0), i16(0)}, 5},
        {"Null", "RGB", {i16(0), null(), i16(0)}, 94},
    });
}

TEST_F(InteractionFunctions, ScriptEngineIdentifiesVbScript58) {
    EXPECT_EQ(call("ScriptEngine"), str("VBScript"));
    EXPECT_EQ(call("ScriptEngineMajorVersion"), i32(5));
    EXPECT_EQ(call("ScriptEngineMinorVersion"), i32(8));
    EXPECT_GT(automation::toLong(call("ScriptEngineBuildVersion")), 0);
}

TEST_F(InteractionFunctions, TheLocaleIsFixedToUsEnglish) {
    EXPECT_EQ(call("GetLocale"), i32(1033));
    EXPECT_EQ(call("SetLocale", {i32(1033)}), i32(1033));
    EXPECT_EQ(call("SetLocale", {str("EN-us")}), i32(1033));
    EXPECT_EQ(call("SetLocale", {i16(0)}), i32(1033));
    EXPECT_EQ(call("SetLocale", {str("1033")}), i32(1033));
    expectErrors({
        {"German", "SetLocale", {i32(1031)}, 5},
        {"German by name", "SetLocale", {str("de-de")}, 5},
    });
}

}  // namespace
}  // namespace qm::vbscript::runtime::testing
