#pragma once
// What the table semantics ask of other semantics that do not give it yet,
// read straight from the model. Each helper names the function it stands in
// for; when that function arrives, its callers switch to it and the helper
// goes.

#include <cstdint>

namespace opf {
class object;
}

namespace nbx::tables::stand_in {

// For NBXViewOrMView::isViewOrMView, until the view services give it: 14
// View, 75 Materialized View, 222 Common Table Expression and 246 Internal
// View.
bool isViewOrMView(std::uint32_t type);

}  // namespace nbx::tables::stand_in
