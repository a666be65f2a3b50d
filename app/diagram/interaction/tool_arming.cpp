#include "tool_arming.h"

namespace qm::diagram::interaction {

void ToolArming::arm(Tool tool, std::int64_t nowMs) {
    const bool withinWindow = windowEnd_ >= 0 && nowMs < windowEnd_;
    tool_ = tool;
    if (withinWindow) {
        // The window keeps running from the first choice.
        sticky_ = tool != Tool::select;
        return;
    }
    sticky_ = false;
    windowEnd_ = nowMs + kStickyWindowMs;
}

void ToolArming::used() {
    if (!sticky_ && tool_ != Tool::zoom && tool_ != Tool::pan) tool_ = Tool::select;
}

void ToolArming::cancel() {
    tool_ = Tool::select;
    sticky_ = false;
    windowEnd_ = -1;
}

}  // namespace qm::diagram::interaction
