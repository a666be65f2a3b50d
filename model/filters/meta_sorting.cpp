#include "nbx/meta_sorting.h"

#include <algorithm>
#include <cstring>

#include "nbx/database.h"
#include "nbx/meta_attribute_ids.h"
#include "opf/meta_model.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx {
namespace NBXFiltersSorters {
namespace {


std::int32_t priorityValue(const opf::abstract_property& value) {
    if (const auto* asInt = dynamic_cast<const opf::int_property*>(&value)) return asInt->value();
    if (const auto* asLong = dynamic_cast<const opf::long_property*>(&value)) return asLong->value();
    if (const auto* asShort = dynamic_cast<const opf::short_property*>(&value)) return asShort->value();
    return 0;
}

// Prioritised elements first in ascending priority (equal priorities are
// equivalent), then the others by name.
template <class MetaElement>
bool reportOrder(const MetaElement& a, const MetaElement& b) {
    const opf::abstract_property* aPriority = a.find_attribute(meta_attr::sort_priority);
    const opf::abstract_property* bPriority = b.find_attribute(meta_attr::sort_priority);
    if (aPriority != nullptr) return bPriority == nullptr || priorityValue(*aPriority) < priorityValue(*bPriority);
    return bPriority == nullptr && a.name() < b.name();
}

bool nameOrder(const std::string& a, const std::string& b, bool caseSensitive) {
    return caseSensitive ? std::strcmp(a.c_str(), b.c_str()) < 0 : opf::compare_no_case(a, b) < 0;
}

std::string childTypeName(std::uint32_t databaseType, const opf::meta_composition& composition) {
    const opf::meta_object* child = composition.child_meta_object();
    return child != nullptr ? NBXDatabase::metaName(databaseType, *child) : composition.name();
}

}  // namespace

bool meta_object_report_order_sorter::operator()(const opf::meta_object* a, const opf::meta_object* b) const {
    return reportOrder(*a, *b);
}

bool meta_child_object_report_order_sorter::operator()(const opf::meta_composition* a,
                                                       const opf::meta_composition* b) const {
    return reportOrder(*a, *b);
}

bool meta_child_object_name_order_sorter::operator()(const opf::meta_composition* a,
                                                     const opf::meta_composition* b) const {
    const auto name = [this](const opf::meta_composition* c) -> const std::string& {
        auto found = names_.find(c);
        if (found == names_.end()) {
            found = names_.emplace(c, databaseType_ == 0 ? c->name() : childTypeName(databaseType_, *c)).first;
        }
        return found->second;
    };
    const std::string& aName = name(a);
    return caseSensitive_ ? aName < name(b) : opf::compare_no_case(aName, name(b)) < 0;
}

bool MetaObjectNameSorter::operator()(const opf::meta_object* a, const opf::meta_object* b) const {
    return nameOrder(NBXDatabase::metaName(databaseType_, *a), NBXDatabase::metaName(databaseType_, *b),
                     caseSensitive_);
}

bool MetaChildObjectNameSorter::operator()(const opf::meta_composition* a, const opf::meta_composition* b) const {
    return nameOrder(childTypeName(databaseType_, *a), childTypeName(databaseType_, *b), caseSensitive_);
}

bool MetaPropertyNameSorter::operator()(const opf::meta_property* a, const opf::meta_property* b) const {
    return nameOrder(NBXDatabase::metaName(databaseType_, *a), NBXDatabase::metaName(databaseType_, *b),
                     caseSensitive_);
}

}  // namespace NBXFiltersSorters

void NBXMetaSorting::sortTypes(std::vector<std::pair<SORTER_TYPE, std::string>>& types) {
    // The two alphabetical orders carry one text, as the lists have always
    // shown them.
    static const std::vector<std::pair<SORTER_TYPE, std::string>> offered{
        {Priority, "Priority"},
        {CaseSensitive, "Alphabetically - case insensitive"},
        {CaseInsensitive, "Alphabetically - case insensitive"},
    };
    types = offered;
}

bool NBXMetaSorting::sort(std::vector<opf::meta_composition*>& compositions, SORTER_TYPE type,
                          std::uint32_t databaseType) {
    if (databaseType == 0) {
        std::sort(compositions.begin(), compositions.end(),
                  NBXFiltersSorters::meta_child_object_name_order_sorter(0, type == CaseSensitive));
    } else {
        std::sort(compositions.begin(), compositions.end(),
                  NBXFiltersSorters::MetaChildObjectNameSorter(databaseType, true));
    }
    return true;
}

}  // namespace nbx
