// MsgBox, InputBox, CreateObject, GetObject, RGB, ScriptEngine,
// ScriptEngineMajorVersion, ScriptEngineMinorVersion,
// ScriptEngineBuildVersion, GetLocale and SetLocale.
//
// MsgBox and InputBox go to the host through the context's hooks; without a
// hook MsgBox answers vbOK and InputBox its default text, so unattended runs
// never wait for a user.
//
// CreateObject creates classes registered in the process-wide ProgID
// registry (class_registry.h), in an untrusted engine only those open to every
// script; an unknown or closed ProgID raises 429 naming it. A server name
// other than "" raises 462: objects are never created on another machine.
// GetObject always raises 429: it would open a file or attach to a running
// application, and scripts here reach neither.
//
// Our locale is fixed (US English, LCID 1033). GetLocale answers 1033;
// SetLocale accepts that locale (as 1033, "en-us", or 0 for the system's)
// and answers 1033; any other locale raises 5 rather than leaving the script
// to believe its numbers and dates are formatted another way.

#include <algorithm>
#include <string>

#include "arguments.h"
#include "function_families.h"
#include "qm/automation/class_registry.h"
#include "qm/vbscript/runtime/context.h"

namespace qm::vbscript::runtime::detail {
namespace {

namespace av = qm::automation;

constexpr std::int32_t kMessageBoxOk = 1;
constexpr std::int32_t kUsEnglishLocale = 1033;
constexpr std::int32_t kRemoteServerUnavailable = 462;
constexpr std::int32_t kBuildVersion = 18000;

std::string textArgument(const Variant& argument) {
    const ArgumentValue value(argument);
    return av::toString(*value);
}

std::optional<std::string> optionalText(BuiltinArguments arguments, std::size_t index) {
    if (!isPassed(arguments, index)) return std::nullopt;
    return textArgument(arguments[index]);
}

Variant messageBox(BuiltinArguments arguments, RuntimeContext& context) {
    MessageBoxRequest request;
    request.prompt = textArgument(required(arguments, 0));
    request.buttons = optionalLong(arguments, 1, 0);
    request.title = optionalText(arguments, 2);
    optionalText(arguments, 3);     // help file: checked, no help viewer
    optionalLong(arguments, 4, 0);  // help context
    const std::int32_t answer = context.messageBox ? context.messageBox(request) : kMessageBoxOk;
    return Variant::ofInteger(static_cast<std::int16_t>(answer));
}

Variant inputBox(BuiltinArguments arguments, RuntimeContext& context) {
    InputBoxRequest request;
    request.prompt = textArgument(required(arguments, 0));
    request.title = optionalText(arguments, 1);
    request.defaultResponse = optionalText(arguments, 2).value_or(std::string());
    optionalLong(arguments, 3, 0);  // position: checked, the host places its dialog
    optionalLong(arguments, 4, 0);
    optionalText(arguments, 5);  // help file and context: checked only
    optionalLong(arguments, 6, 0);
    if (!context.inputBox) return Variant::ofString(std::move(request.defaultResponse));
    return Variant::ofString(context.inputBox(request).value_or(std::string()));
}

Variant createObject(BuiltinArguments arguments, RuntimeContext& context) {
    const std::string progId = textArgument(required(arguments, 0));
    if (const auto server = optionalText(arguments, 1); server && !server->empty()) {
        throw av::ScriptError(kRemoteServerUnavailable, "The remote server machine does not exist or is unavailable");
    }
    return Variant::ofObject(av::ClassRegistry::global().create(progId, context.scriptTrust));
}

Variant getObject(BuiltinArguments arguments, RuntimeContext&) {
    optionalText(arguments, 0);
    optionalText(arguments, 1);
    automation::raise(RuntimeError::CannotCreateObject);
}

// RGB(red, green, blue): a component above 255 counts as 255; a negative one
// raises 5.
Variant rgb(BuiltinArguments arguments, RuntimeContext&) {
    std::int32_t color = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::int32_t component = longOf(required(arguments, i));
        if (component < 0) invalidArgument();
        color |= std::min(component, 255) << (8 * i);
    }
    return Variant::ofLong(color);
}

Variant scriptEngine(BuiltinArguments, RuntimeContext&) { return Variant::ofString("VBScript"); }
Variant scriptEngineMajorVersion(BuiltinArguments, RuntimeContext&) { return Variant::ofLong(5); }
Variant scriptEngineMinorVersion(BuiltinArguments, RuntimeContext&) { return Variant::ofLong(8); }
Variant scriptEngineBuildVersion(BuiltinArguments, RuntimeContext&) { return Variant::ofLong(kBuildVersion); }

Variant getLocale(BuiltinArguments, RuntimeContext&) { return Variant::ofLong(kUsEnglishLocale); }

Variant setLocale(BuiltinArguments arguments, RuntimeContext&) {
    const ArgumentValue value(required(arguments, 0));
    bool supported = false;
    if (value->isString() && !av::isNumeric(*value)) {
        supported = av::equalsIgnoringAsciiCase(value->string(), "en-us");
    } else {
        const std::int32_t locale = longOf(*value);
        supported = locale == 0 || locale == kUsEnglishLocale;
    }
    if (!supported) invalidArgument();
    return Variant::ofLong(kUsEnglishLocale);
}

constexpr BuiltinDescriptor kInteractionFunctions[] = {
    {"MsgBox", 1, 5, &messageBox},
    {"InputBox", 1, 7, &inputBox},
    {"CreateObject", 1, 2, &createObject},
    {"GetObject", 0, 2, &getObject},
    {"RGB", 3, 3, &rgb},
    {"ScriptEngine", 0, 0, &scriptEngine},
    {"ScriptEngineMajorVersion", 0, 0, &scriptEngineMajorVersion},
    {"ScriptEngineMinorVersion", 0, 0, &scriptEngineMinorVersion},
    {"ScriptEngineBuildVersion", 0, 0, &scriptEngineBuildVersion},
    {"GetLocale", 0, 0, &getLocale},
    {"SetLocale", 1, 1, &setLocale},
};

}  // namespace

std::span<const BuiltinDescriptor> interactionFunctions() { return kInteractionFunctions; }

}  // namespace qm::vbscript::runtime::detail
