#pragma once
// What the script classes tell the user (a refused transaction, a file that
// does not open) goes where every message of the domain library goes: the
// message-box handler the program registers. Without one nothing is shown.

#include <string>

namespace tpx {

void tellScriptUser(const std::string& text);

}  // namespace tpx
