#pragma once
// A page's link label that goes to an object: active while there is one,
// a click selects it (queued as the model and the object's id, so that the
// page, which the new selection may replace, is left first).

#include <functional>

namespace opf {
class object;
}

namespace qm::widgets {
class HyperlinkLabel;
}

namespace qm::pages::partitioning {

void linkToObject(widgets::HyperlinkLabel* link, std::function<opf::object*()> target);

}  // namespace qm::pages::partitioning
