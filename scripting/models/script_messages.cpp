#include "models/script_messages.h"

#include "nbx/exception_handlers.h"

namespace tpx {

void tellScriptUser(const std::string& text) { nbx::NBXException::showWarning(text, nbx::NBXException::MsgBoxOk); }

}  // namespace tpx
