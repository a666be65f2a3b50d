#include "objects/child_selection.h"

#include <algorithm>
#include <utility>

#include "opf/filter.h"
#include "opf/filters.h"
#include "opf/object.h"

namespace opf::detail {

namespace {

struct by_type {
    bool operator()(const object* child, std::uint32_t type) const { return child->type() < type; }
    bool operator()(std::uint32_t type, const object* child) const { return type < child->type(); }
};

using const_range = std::pair<std::vector<object*>::const_iterator, std::vector<object*>::const_iterator>;

const_range group_of(const std::vector<object*>& children, std::uint32_t type) {
    return std::equal_range(children.begin(), children.end(), type, by_type());
}

// The distinct types of a type-list filter, in the filter's order: a type
// listed twice still selects its children once.
std::vector<std::uint32_t> distinct_types(const obj_filter_types& f) {
    std::vector<std::uint32_t> types;
    for (std::uint32_t type : f.types())
        if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    return types;
}

}  // namespace

void collect_children(const std::vector<object*>& children, const filter& f, std::vector<object*>& out) {
    if (const auto* one = dynamic_cast<const obj_filter_type*>(&f); one && !one->include_derived()) {
        const auto [first, end] = group_of(children, one->type());
        out.insert(out.end(), first, end);
        return;
    }
    if (const auto* several = dynamic_cast<const obj_filter_types*>(&f); several && !several->include_derived()) {
        for (std::uint32_t type : distinct_types(*several)) {
            const auto [first, end] = group_of(children, type);
            out.insert(out.end(), first, end);
        }
        return;
    }
    for (object* child : children)
        if (!f.do_it(child)) out.push_back(child);
}

std::size_t count_children(const std::vector<object*>& children, const filter& f) {
    if (const auto* one = dynamic_cast<const obj_filter_type*>(&f); one && !one->include_derived()) {
        const auto [first, end] = group_of(children, one->type());
        return static_cast<std::size_t>(end - first);
    }
    if (const auto* several = dynamic_cast<const obj_filter_types*>(&f); several && !several->include_derived()) {
        std::size_t count = 0;
        for (std::uint32_t type : distinct_types(*several)) {
            const auto [first, end] = group_of(children, type);
            count += static_cast<std::size_t>(end - first);
        }
        return count;
    }
    return static_cast<std::size_t>(
        std::count_if(children.begin(), children.end(), [&f](const object* child) { return !f.do_it(child); }));
}

}  // namespace opf::detail
