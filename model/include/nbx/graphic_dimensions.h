#pragma once
// The host's answer to a drawn table's or view's "Dimensions" when the
// figure holds none: the symbol's bounds on its diagram as text. The
// program installs it while it can answer (during a report) and removes it
// with an empty function.

#include <functional>
#include <string>

namespace opf {
class object;
}

namespace nbx {

using GraphicDimensionsCallback = std::function<std::string(opf::object* drawable)>;
void setGraphicDimensionsCallback(GraphicDimensionsCallback callback);

}  // namespace nbx
