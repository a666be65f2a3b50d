// Values between a model and the copy buffer: references travel as the
// source ids of their targets and are aimed again at the pasted copies.

#include <typeinfo>

#include "copy/copy_buffer_records.h"
#include "opf/framework.h"
#include "opf/object.h"

namespace opf {

value_record record_of(const abstract_property& value) {
    value_record record;
    record.code = framework::instance().datatype_code(value);
    if (const auto* list = dynamic_cast<const vector_property*>(&value)) {
        record.code = datatype::vector;
        record.elements.reserve(list->size());
        // A list never holds a gap the byte form could carry: gaps are left out.
        for (const abstract_property* element : list->elements())
            if (element != nullptr) record.elements.push_back(record_of(*element));
    } else if (const auto* reference = dynamic_cast<const reference_property*>(&value)) {
        record.code = datatype::object_reference;
        // Ids start at 1: 0 stands for a reference without a target.
        record.target_id = reference->value() != nullptr ? reference->value()->id() : 0;
    } else {
        record.value.reset(value.clone());
    }
    return record;
}

void referenced_targets(const abstract_property& value, std::vector<object*>& out) {
    if (const auto* reference = dynamic_cast<const reference_property*>(&value)) {
        if (reference->value() != nullptr) out.push_back(reference->value());
    } else if (const auto* list = dynamic_cast<const vector_property*>(&value)) {
        for (const abstract_property* element : list->elements()) {
            const auto* reference = dynamic_cast<const reference_property*>(element);
            if (reference != nullptr && reference->value() != nullptr) out.push_back(reference->value());
        }
    }
}

made_value make_value(const value_record& record, const target_lookup& lookup) {
    made_value made;
    if (record.code == datatype::object_reference) {
        if (record.target_id == 0) {
            made.value = std::make_unique<reference_property>(nullptr);
            made.complete = true;
        } else if (object* target = lookup(record.target_id)) {
            made.value = std::make_unique<reference_property>(target);
            made.complete = true;
        }
        return made;
    }
    if (record.code == datatype::vector) {
        // An empty list is a value like any other: pasting it empties the list.
        auto list = std::make_unique<vector_property>();
        bool any = record.elements.empty();
        bool all = true;
        for (const value_record& element_record : record.elements) {
            made_value element = make_value(element_record, lookup);
            any = any || element.value != nullptr;
            all = all && element.complete;
            list->push_back(element.value.release());
        }
        if (any) {
            made.value = std::move(list);
            made.complete = all;
        }
        return made;
    }
    if (record.value != nullptr) {
        made.value.reset(record.value->clone());
        made.complete = true;
    }
    return made;
}

bool same_value(const abstract_property* a, const abstract_property* b) {
    if (a == nullptr || b == nullptr) return false;
    return typeid(*a) == typeid(*b) && a->equals(b);
}

}  // namespace opf
