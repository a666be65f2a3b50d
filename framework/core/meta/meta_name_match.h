#pragma once
// Look-ups by name compare the name with every candidate's: this compares
// with the stored name in place instead of copying it out (meta_base::name()
// answers a copy). Lists asked by name again and again (templates ask a type
// for its properties and child types by name for every object) keep an index
// of the names instead.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "meta/meta_property_inheritance.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/property.h"

namespace opf {

// item.name() == text.
inline bool meta_name_equals(const meta_base& item, std::string_view text) {
    const abstract_property* value = item.find_attribute(meta_attr::name);
    if (value == nullptr) return text == meta_base::no_name;
    if (const auto* stored = dynamic_cast<const string_property*>(value)) return stored->value() == text;
    return value->as_string() == text;
}

// The first item of a list with each name. A name is an attribute, found
// on the item, its bases or (for a child type) the child meta type, so the
// index is made again once any attribute anywhere changed after it was made
// (the count of such changes is never 0); the owner of the list resets it
// when the list itself changes.
template <class T>
class meta_name_index {
public:
    T* find(const std::vector<T*>& items, const std::string& name) {
        const std::uint64_t attribute_changes = meta_attribute_changes::current();
        if (made_at_ != attribute_changes) {
            by_name_.clear();
            by_name_.reserve(items.size());
            for (T* item : items) by_name_.try_emplace(item->name(), item);
            made_at_ = attribute_changes;
        }
        const auto found = by_name_.find(name);
        return found != by_name_.end() ? found->second : nullptr;
    }

    void reset() {
        by_name_.clear();
        made_at_ = 0;
    }

private:
    std::unordered_map<std::string, T*> by_name_;
    std::uint64_t made_at_ = 0;
};

}  // namespace opf
