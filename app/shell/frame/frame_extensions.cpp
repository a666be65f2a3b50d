#include "frame/frame_extensions.h"

#include <utility>
#include <vector>

namespace qm::shell {
namespace {

std::vector<FrameExtension>& extensions() {
    static std::vector<FrameExtension> registered;
    return registered;
}

}  // namespace

void registerFrameExtension(FrameExtension extension) {
    if (extension) extensions().push_back(std::move(extension));
}

void runFrameExtensions(CMainFrame& frame) {
    for (const FrameExtension& extension : extensions()) extension(frame);
}

}  // namespace qm::shell
