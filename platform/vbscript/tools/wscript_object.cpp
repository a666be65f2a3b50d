#include "wscript_object.h"

#include <filesystem>

#include "qm/automation/conversions.h"
#include "qm/automation/invoke.h"
#include "qm/automation/script_error.h"
#include "qm/automation/variant_array.h"

namespace qm::vbscript::tools {

using automation::Arguments;
using automation::Arity;
using automation::ClassBuilder;
using automation::ClassDescription;
using automation::DispatchObject;
using automation::Variant;

std::string echoText(const Variant& value) {
    const Variant& v = value.deref();
    if (v.isNull()) return "Null";
    if (v.isEmpty()) return {};
    return automation::toString(v);
}

namespace {

class TextStream final : public DispatchObject {
public:
    explicit TextStream(std::ostream& stream) : DispatchObject(description()), stream_(&stream) {}

    static const ClassDescription& description() {
        static const ClassDescription members = ClassBuilder<TextStream>("TextStream")
                                                    .method("Write", Arity(1),
                                                            [](TextStream& self, Arguments a) {
                                                                *self.stream_ << echoText(a[0]);
                                                                self.stream_->flush();
                                                                return Variant();
                                                            })
                                                    .method("WriteLine", Arity(0, 1),
                                                            [](TextStream& self, Arguments a) {
                                                                if (!a.empty()) *self.stream_ << echoText(a[0]);
                                                                *self.stream_ << '\n';
                                                                self.stream_->flush();
                                                                return Variant();
                                                            })
                                                    .build();
        return members;
    }

private:
    std::ostream* stream_;
};

class ArgumentList final : public DispatchObject {
public:
    explicit ArgumentList(std::vector<std::string> items) : DispatchObject(description()), items_(std::move(items)) {}

    static const ClassDescription& description() {
        static const ClassDescription members =
            ClassBuilder<ArgumentList>("Arguments")
                .method("Item", Arity(1), [](ArgumentList& self, Arguments a) { return self.item(a[0]); })
                .property("Count", [](ArgumentList& self, Arguments) { return self.count(); })
                .property("Length", [](ArgumentList& self, Arguments) { return self.count(); })
                .defaultMember("Item")
                .enumerable([](ArgumentList& self) {
                    std::vector<Variant> values;
                    for (const std::string& item : self.items_) values.push_back(Variant::ofString(item));
                    return automation::enumerateForEach(
                        Variant::ofArray(automation::VariantArray::fromElements(std::move(values))));
                })
                .build();
        return members;
    }

private:
    Variant count() const { return Variant::ofLong(static_cast<std::int32_t>(items_.size())); }
    Variant item(const Variant& index) const {
        const std::int32_t i = automation::toLong(index);
        if (i < 0 || static_cast<std::size_t>(i) >= items_.size()) {
            throw automation::ScriptError(automation::RuntimeError::SubscriptOutOfRange);
        }
        return Variant::ofString(items_[static_cast<std::size_t>(i)]);
    }

    std::vector<std::string> items_;
};

class WScriptObject final : public DispatchObject {
public:
    WScriptObject(std::string path, std::vector<std::string> arguments, std::ostream& out, std::ostream& err)
        : DispatchObject(description()),
          path_(std::move(path)),
          arguments_(automation::makeDispatch<ArgumentList>(std::move(arguments))),
          out_(&out),
          stdOut_(automation::makeDispatch<TextStream>(out)),
          stdErr_(automation::makeDispatch<TextStream>(err)) {}

    static const ClassDescription& description() {
        static const ClassDescription members =
            ClassBuilder<WScriptObject>("WScript")
                .method("Echo", Arity(0, Arity::kUnbounded),
                        [](WScriptObject& self, Arguments a) {
                            for (std::size_t i = 0; i < a.size(); ++i) {
                                if (i > 0) *self.out_ << ' ';
                                *self.out_ << echoText(a[i]);
                            }
                            *self.out_ << '\n';
                            self.out_->flush();
                            return Variant();
                        })
                .property("Arguments",
                          [](WScriptObject& self, Arguments) { return Variant::ofObject(self.arguments_); })
                .property("ScriptName",
                          [](WScriptObject& self, Arguments) {
                              return Variant::ofString(std::filesystem::path(self.path_).filename().string());
                          })
                .property("ScriptFullName",
                          [](WScriptObject& self, Arguments) {
                              std::error_code ignored;
                              return Variant::ofString(std::filesystem::absolute(self.path_, ignored).string());
                          })
                .property("StdOut", [](WScriptObject& self, Arguments) { return Variant::ofObject(self.stdOut_); })
                .property("StdErr", [](WScriptObject& self, Arguments) { return Variant::ofObject(self.stdErr_); })
                .method("Quit", Arity(0, 1),
                        [](WScriptObject&, Arguments a) -> Variant {
                            const bool passed = !a.empty() && !a[0].isMissing();
                            throw QuitRequest{passed ? automation::toLong(a[0]) : 0};
                        })
                .build();
        return members;
    }

private:
    std::string path_;
    automation::DispatchPtr arguments_;
    std::ostream* out_;
    automation::DispatchPtr stdOut_;
    automation::DispatchPtr stdErr_;
};

}  // namespace

automation::DispatchPtr makeWScriptObject(std::string scriptPath, std::vector<std::string> arguments, std::ostream& out,
                                          std::ostream& err) {
    return automation::makeDispatch<WScriptObject>(std::move(scriptPath), std::move(arguments), out, err);
}

}  // namespace qm::vbscript::tools
