#include "nbx/valid_values.h"

#include <algorithm>
#include <cstdint>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "services/object_facts.h"

namespace nbx {
namespace {

constexpr std::uint32_t valid_values_list_name_property = 1;
constexpr std::uint32_t quote_values = 572;  // "Quote Values"

// The names of the list's values, sorted byte-wise.
std::vector<std::string> sortedValueNames(const opf::object* list) {
    std::vector<std::string> names;
    const std::size_t count = list->num_children_of_type(meta_type::valid_value);
    names.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        names.push_back(
            opf::value_of<std::string>(*list->child_at(meta_type::valid_value, i), valid_values_list_name_property));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

bool NBXValidValuesList::isValidValuesList(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::valid_values_list;
}

bool NBXValidValuesList::quote(const opf::object* list) {
    return list != nullptr && opf::value_of<bool>(*list, quote_values, false);
}

opf::object* NBXValidValuesList::validValuesMatch(const opf::object* owner, std::vector<std::string> values,
                                                  bool checkQuote, bool quoteValues) {
    if (owner == nullptr) return nullptr;
    std::sort(values.begin(), values.end());
    const std::size_t lists = owner->num_children_of_type(meta_type::valid_values_list);
    for (std::uint32_t i = 0; i < lists; ++i) {
        opf::object* list = owner->child_at(meta_type::valid_values_list, i);
        if (checkQuote && quote(list) != quoteValues) continue;
        if (list->num_children_of_type(meta_type::valid_value) != values.size()) continue;
        if (sortedValueNames(list) == values) return list;
    }
    return nullptr;
}

bool validValuesListComplete(const opf::object* list, std::string* text) {
    if (list == nullptr || list->num_children_of_type(meta_type::valid_value) > 0) return true;
    if (text != nullptr) {
        if (!text->empty()) *text += '\n';
        *text += services::metaName(list) + " " + opf::object_full_path_name(list) +
                 " does not have any valid values defined.";
    }
    return false;
}

}  // namespace nbx
