#include "unattended_host.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "nbx/database_interfaces.h"
#include "nbx/exception_handlers.h"
#include "nbx/model.h"
#include "opf/notifier.h"
#include "tpx/script_evaluator.h"
#include "tpx/script_run.h"

namespace tpx::client {
namespace {

namespace ex = nbx::NBXException;

// Where the client prints; one per process, as the handlers are.
std::ostream* unattendedErr = nullptr;

void printUnattended(const std::string& text) {
    if (unattendedErr != nullptr) *unattendedErr << text << '\n' << std::flush;
}

// The question's text as the program would show it, where its data tells.
std::string questionText(ex::exception_data& data) {
    if (auto* box = dynamic_cast<ex::NBXMessageBoxException*>(&data)) return box->text();
    if (auto* kind = dynamic_cast<ex::NBXObjectTypeChangedException*>(&data)) return kind->text();
    if (auto* deletion = dynamic_cast<ex::NBXReferencedObjectBeingDeletedException*>(&data)) return deletion->text();
    if (auto* name = dynamic_cast<ex::NBXNonUniqueName*>(&data)) return "The name " + name->name() + " is not unique.";
    if (auto* fk = dynamic_cast<ex::NBXFKReplaceException*>(&data)) {
        return "The table " + fk->childTable() + " already has a column named " + fk->wantedName() + ".";
    }
    if (dynamic_cast<ex::NBXRelIllegalCycleException*>(&data) != nullptr) {
        return "An identifying relation would close a cycle of identifying relations.";
    }
    return "A question of the model library.";
}

// Each kind answered as the library answers itself when no program asks the
// user: go on where it goes on, refuse where it refuses.
struct DefaultAnswer {
    ex::ExceptionType type;
    std::int32_t answer;
    const char* said;  // what the log line says was answered; null for a message
};

constexpr std::array<DefaultAnswer, 8> kDefaultAnswers{{
    {ex::FKReplace, ex::NBXFKReplaceException::cancel, "Cancel"},
    {ex::RelIllegalCycle, ex::Acknowledged, nullptr},
    {ex::ObjectTypeChanged, ex::Acknowledged, "Yes"},
    {ex::ReferencedObjectBeingDeleted, ex::Acknowledged, "Yes"},
    {ex::NonUniqueName, ex::NBXNonUniqueName::aborted, "Cancel"},
    {ex::MessageBox, ex::Acknowledged, nullptr},
    {ex::YesNoCancel, ex::NoOrCancel, "No"},
    {ex::YesNoAskAgain, ex::NoOrCancel, "No"},
}};

// The host's preferences a batch run answers: the limits of the scripts
// from their environment variables (whole numbers: seconds, MiB), every
// other one its default.
int environmentIntPref(const char* section, const char* key, int defaultValue) {
    if (section == nullptr || key == nullptr || std::string_view(section) != kScriptTimeLimitSection)
        return defaultValue;
    const std::string_view asked(key);
    const char* variable = asked == kScriptTimeLimitKey      ? kScriptTimeLimitVariable
                           : asked == kScriptRunTimeLimitKey ? kScriptRunTimeLimitVariable
                           : asked == kScriptMemoryLimitKey  ? kScriptMemoryLimitVariable
                                                             : nullptr;
    const char* text = variable != nullptr ? std::getenv(variable) : nullptr;
    if (text == nullptr) return defaultValue;
    int number = 0;
    const char* end = text + std::strlen(text);
    const auto [rest, error] = std::from_chars(text, end, number);
    return error == std::errc() && rest == end ? number : defaultValue;
}

}  // namespace

std::filesystem::path runningExecutable(const char* argv0) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::absolute(argv0) : path;
}

std::filesystem::path pluginFolder(const std::filesystem::path& executable, const char* pluginDirVariable) {
    if (pluginDirVariable != nullptr && *pluginDirVariable != '\0') {
        return std::filesystem::absolute(pluginDirVariable).lexically_normal();
    }
    return (executable.parent_path().parent_path() / "lib").lexically_normal();
}

void answerUnattended(std::ostream& err) {
    unattendedErr = &err;
    for (const DefaultAnswer& entry : kDefaultAnswers) {
        ex::setExceptionHandler(entry.type, [entry](ex::exception_data& data) {
            std::string line = questionText(data);
            if (entry.said != nullptr) line += " [answered " + std::string(entry.said) + "]";
            printUnattended(line);
            return entry.answer;
        });
    }
    opf::set_user_notifier(printUnattended);
    nbx::NBXDBFInterfaces::setMessageCallback(printUnattended);
    nbx::NBXModel::setGetIntPrefCallback(environmentIntPref);
}

std::int32_t defaultButtonOf(std::int32_t buttons) {
    constexpr std::int32_t ok = 1, cancel = 2, abort = 3, retry = 4, ignore = 5, yes = 6, no = 7;
    static constexpr std::array<std::array<std::int32_t, 3>, 6> byKind{{
        {ok, ok, ok},             // vbOKOnly
        {ok, cancel, cancel},     // vbOKCancel
        {abort, retry, ignore},   // vbAbortRetryIgnore
        {yes, no, cancel},        // vbYesNoCancel
        {yes, no, no},            // vbYesNo
        {retry, cancel, cancel},  // vbRetryCancel
    }};
    const std::int32_t kind = buttons & 0xF;
    const std::int32_t position = (buttons & 0xF00) >> 8;  // vbDefaultButton1 .. 3
    if (kind >= static_cast<std::int32_t>(byKind.size()) || position > 2) return ok;
    return byKind[static_cast<std::size_t>(kind)][static_cast<std::size_t>(position)];
}

void answerScriptDialogs(qm::vbscript::runtime::RuntimeContext& runtime, std::ostream& err) {
    runtime.messageBox = [&err](const qm::vbscript::runtime::MessageBoxRequest& request) {
        err << request.prompt << '\n' << std::flush;
        return defaultButtonOf(request.buttons);
    };
    runtime.inputBox = [&err](const qm::vbscript::runtime::InputBoxRequest& request) -> std::optional<std::string> {
        err << request.prompt << " [answered " << request.defaultResponse << "]\n" << std::flush;
        return request.defaultResponse;
    };
}

}  // namespace tpx::client
