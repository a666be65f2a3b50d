// The Err object: the last run-time error that On Error Resume Next passed
// over, and Err.Raise.

#include "interpreter.h"

namespace qm::vbscript::detail {

using automation::Arity;
using automation::ClassBuilder;
using automation::RuntimeError;

namespace {

class ErrObject final : public automation::DispatchObject {
public:
    explicit ErrObject(Interpreter& interpreter) : DispatchObject(description()), life_(interpreter.life()) {}

    static const automation::ClassDescription& description() {
        static const automation::ClassDescription members =
            ClassBuilder<ErrObject>("ErrObject")
                .property(
                    "Number", [](ErrObject& self, Arguments) { return Variant::ofLong(self.state().number); },
                    [](ErrObject& self, Arguments, const Variant& v) { self.state().number = automation::toLong(v); })
                .property(
                    "Description",
                    [](ErrObject& self, Arguments) { return Variant::ofString(self.state().description); },
                    [](ErrObject& self, Arguments, const Variant& v) {
                        self.state().description = automation::toString(v);
                    })
                .property(
                    "Source", [](ErrObject& self, Arguments) { return Variant::ofString(self.state().source); },
                    [](ErrObject& self, Arguments, const Variant& v) { self.state().source = automation::toString(v); })
                .property(
                    "HelpFile", [](ErrObject& self, Arguments) { return Variant::ofString(self.state().helpFile); },
                    [](ErrObject& self, Arguments, const Variant& v) {
                        self.state().helpFile = automation::toString(v);
                    })
                .property(
                    "HelpContext", [](ErrObject& self, Arguments) { return Variant::ofLong(self.state().helpContext); },
                    [](ErrObject& self, Arguments, const Variant& v) {
                        self.state().helpContext = automation::toLong(v);
                    })
                .method("Clear", Arity(0),
                        [](ErrObject& self, Arguments) {
                            self.state().clear();
                            return Variant();
                        })
                .method("Raise", Arity(1, 5), [](ErrObject& self, Arguments a) { return self.raise(a); })
                .defaultMember("Number")
                .build();
        return members;
    }

private:
    Interpreter::ErrState& state() {
        if (life_->interpreter == nullptr) throw ScriptError(RuntimeError::AutomationError);
        return life_->interpreter->err;
    }

    static bool passed(Arguments a, std::size_t i) { return i < a.size() && !a[i].isMissing(); }

    Variant raise(Arguments a) {
        if (a[0].isMissing()) throw ScriptError(RuntimeError::ArgumentNotOptional);
        const std::int32_t number = automation::toLong(a[0]);
        if (number == 0) throw ScriptError(RuntimeError::InvalidProcedureCall);
        std::string source = passed(a, 1) ? automation::toString(a[1]) : std::string(automation::kRuntimeErrorSource);
        std::string text = passed(a, 2) ? automation::toString(a[2]) : std::string();
        Interpreter::ErrState& err = state();
        err.pendingNumber = number;
        err.pendingHelpFile = passed(a, 3) ? automation::toString(a[3]) : std::string();
        err.pendingHelpContext = passed(a, 4) ? automation::toLong(a[4]) : 0;
        // An empty description takes the standard text of the number.
        throw ScriptError(number, std::move(text), std::move(source));
    }

    std::shared_ptr<EngineLife> life_;
};

}  // namespace

DispatchPtr makeErrObject(Interpreter& interpreter) { return automation::makeDispatch<ErrObject>(interpreter); }

}  // namespace qm::vbscript::detail
