#pragma once
// The engine's own order of children: by name ignoring ASCII case, ties in
// their given order. It is the order of a stable sort with
// obj_sort_name_no_case, made without that sorter's per-comparison lookups:
// each name is read and folded to lower case once, and the sort compares
// the folded names byte by byte (unsigned, a proper prefix first), which is
// what the sorter's case-insensitive comparison does.

#include <vector>

namespace opf {

class object;

void sort_by_name_no_case(std::vector<object*>& objects);

}  // namespace opf
