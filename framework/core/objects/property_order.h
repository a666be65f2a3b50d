#pragma once
// The properties of a meta type that a few ids name, in the order of the
// type's list of all its properties. Internal to the framework library.
//
// Taking an entry (a column its template) asks the properties of the
// object's type that the objects above hold: a handful of about a hundred.
// Walking the whole list to find them cost more than asking them; but the
// notices and hooks they lead to run in the list's order, so the handful
// must come in that order too.

#include <cstdint>
#include <span>

#include <boost/container/small_vector.hpp>

namespace opf {

class meta_object;
class meta_property;

// A property and where it stands in its type's list.
struct placed_property {
    std::uint32_t position = 0;
    const meta_property* property = nullptr;
    bool operator<(const placed_property& other) const { return position < other.position; }
};

// A column's template holds a handful of values: kept without an allocation.
using placed_properties = boost::container::small_vector<placed_property, 16>;

// Fills `out` with the properties of type's list whose ids `ids` (ascending)
// names, in the list's order; ids the list lacks are left out.
void properties_in_list_order(const meta_object& type, std::span<const std::uint32_t> ids, placed_properties& out);

}  // namespace opf
