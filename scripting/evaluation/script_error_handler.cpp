// The one text every script error is reported as, and where it goes.

#include <cstdio>
#include <string>

#include "nbx/exception_handlers.h"
#include "tpx/script_evaluator.h"

namespace tpx {
namespace {

// The longest error text; a longer one is cut.
constexpr std::size_t kMaxErrorMessage = 1023;
// Marker lines point at characters 1 to 254 of the source line.
constexpr std::int32_t kLastMarkedCharacter = 254;

}  // namespace

TPXScriptErrorHandler& TPXScriptErrorHandler::ScriptErrorHandler() {
    static TPXScriptErrorHandler handler;
    return handler;
}

std::string TPXScriptErrorHandler::MarkerLine(std::int32_t character) {
    if (character < 1 || character > kLastMarkedCharacter) return {};
    return std::string(static_cast<std::size_t>(character - 1), '-') + "v";
}

std::string TPXScriptErrorHandler::FormatMessage(const ScriptErrorDetails& error) {
    std::string message = "Source: '" + error.source + "'\r\nLine: " + std::to_string(error.line) +
                          "\r\nChar: " + std::to_string(error.character) + "\r\nError: " + std::to_string(error.code) +
                          " '" + error.description + "'\r\n" + MarkerLine(error.character) + "\r\n" + error.sourceLine;
    if (message.size() > kMaxErrorMessage) message.resize(kMaxErrorMessage);
    return message;
}

void TPXScriptErrorHandler::HandleError(const ScriptErrorDetails& error) const {
    const std::string message = FormatMessage(error);
    if (sink_ != nullptr) {
        sink_->Output(message);
        return;
    }
    nbx::NBXException::showWarning(message, nbx::NBXException::MsgBoxOk);
}

}  // namespace tpx
