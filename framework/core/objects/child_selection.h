#pragma once
// Selecting children by a filter. The type filters of the filter library
// are recognised and answered from the type groups of the children list
// (binary search) instead of asking the filter about every child. Internal.

#include <cstddef>
#include <vector>

namespace opf {
class filter;
class object;
}  // namespace opf

namespace opf::detail {

// Appends the children the filter keeps (its do_it answers false) to `out`.
// `children` is grouped by ascending meta type id.
void collect_children(const std::vector<object*>& children, const filter& f, std::vector<object*>& out);
// The number of children the filter keeps; no hooks.
std::size_t count_children(const std::vector<object*>& children, const filter& f);

}  // namespace opf::detail
