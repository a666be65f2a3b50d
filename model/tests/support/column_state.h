#pragma once
// What a column is, as far as its rules decide it, as one text to compare:
// its not-inheritable marks, every value it reads (own "=", inherited or
// given "~"; the name left out), and its children counted by type.

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "opf/object.h"
#include "opf/property.h"

namespace nbx_test {

inline std::string columnState(const opf::object* column) {
    constexpr std::uint32_t name_id = 1;
    std::ostringstream out;
    std::vector<std::uint32_t> marks = column->not_inheritable_properties();
    std::sort(marks.begin(), marks.end());
    out << "marks:";
    for (const std::uint32_t id : marks) out << ' ' << id;
    opf::property_map values;
    column->all_properties(values);
    out << "\nvalues:";
    for (const auto& [id, value] : values) {
        if (id == name_id) continue;
        std::string text;
        out << ' ' << id << (column->has_local_property(id) ? "=" : "~")
            << (column->get_property_as_string(id, text) ? text : std::string("?"));
    }
    std::vector<opf::object*> children;
    column->children(children, nullptr, nullptr);
    std::map<std::uint32_t, int> by_type;
    for (const opf::object* child : children) ++by_type[child->type()];
    out << "\nchildren:";
    for (const auto& [child_type, count] : by_type) out << ' ' << child_type << 'x' << count;
    return out.str();
}

}  // namespace nbx_test
