#pragma once
// A small fixture for evaluator tests: an engine with an `Out` object whose
// Echo writes its arguments separated by blanks, one line per call, and the
// errors the engine reported.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "qm/automation/automation.h"
#include "qm/vbscript/script_engine.h"

namespace qm::vbscript::testing {

// One row of a table of scripts and the output they print.
struct ScriptCase {
    const char* name;
    const char* script;
    const char* output;
};

// Test names in listings show the case, not its bytes.
inline void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

// What Out.Echo prints for one value: Empty as nothing, Null as "Null".
inline std::string echoText(const automation::Variant& value) {
    const automation::Variant& v = value.deref();
    if (v.isNull()) return "Null";
    if (v.isEmpty()) return {};
    return automation::toString(v);
}

// A host object's answer to memberId() from a member table of its own:
// the members' ids are their positions from 1, names compared ignoring case.
template <class Names>
automation::HResult memberIdAmong(const Names& members, std::string_view name, automation::DispId& id) {
    automation::DispId position = 0;
    for (const auto& member : members) {
        ++position;
        if (automation::equalsIgnoringAsciiCase(member, name)) {
            id = position;
            return automation::S_OK;
        }
    }
    id = automation::kDispIdUnknown;
    return automation::DISP_E_UNKNOWNNAME;
}

class EchoObject final : public automation::DispatchObject {
public:
    EchoObject() : DispatchObject(description()) {}
    static const automation::ClassDescription& description() {
        static const automation::ClassDescription members =
            automation::ClassBuilder<EchoObject>("Out")
                .method("Echo", automation::Arity(0, automation::Arity::kUnbounded),
                        [](EchoObject& self, automation::Arguments a) {
                            for (std::size_t i = 0; i < a.size(); ++i) {
                                if (i > 0) self.text += ' ';
                                self.text += echoText(a[i]);
                            }
                            self.text += '\n';
                            return automation::Variant();
                        })
                // Out.Store(target, value): writes the value to a ByRef target, as host
                // out-arguments do, and answers what the target holds then.
                .method("Store", automation::Arity(2),
                        [](EchoObject&, automation::Arguments a) {
                            if (automation::Variant* target = a[0].referenceTarget()) *target = a[1].deref();
                            return automation::Variant(a[0].deref());
                        })
                .build();
        return members;
    }
    std::string text;
};

class ScriptTest : public ::testing::Test {
protected:
    ScriptTest() : out_(automation::makeDispatch<EchoObject>()) {
        // (members are initialised in declaration order: out_, errors, engine)
        engine.setErrorHandler([this](const ScriptErrorReport& e) { errors.push_back(e); });
        addOut();
    }

    // Adds the `Out` object (again, after engine.reset() dropped it).
    void addOut() { engine.addNamedItem("Out", out_, kNamedItemVisible); }

    // Runs a script; answers what it echoed. A reported error fails the test
    // unless the test expects one (then read `errors`).
    std::string run(std::string_view script, bool errorExpected = false) {
        out_->text.clear();
        const ScriptStatus status = engine.addText(script, "test");
        if (!errorExpected && status != ScriptStatus::Success) {
            ADD_FAILURE() << "error " << errors.back().number << " '" << errors.back().description << "' at line "
                          << errors.back().line << " in:\n"
                          << script;
        }
        return out_->text;
    }

    // The value of an expression after `setup` ran; "error <number>" when it fails.
    std::string valueOf(std::string_view expression) {
        automation::Variant result;
        if (engine.evaluate(expression, result) != ScriptStatus::Success) {
            return "error " + std::to_string(errors.back().number);
        }
        return automation::typeName(result) + ":" + echoText(result);
    }

    const ScriptErrorReport& lastError() const { return errors.back(); }
    // Everything echoed since the last run() began.
    const std::string& output() const { return out_->text; }

private:
    automation::Ref<EchoObject> out_;  // declared first: the engine holds it until its end

protected:
    std::vector<ScriptErrorReport> errors;
    ScriptEngine engine;
};

}  // namespace qm::vbscript::testing
