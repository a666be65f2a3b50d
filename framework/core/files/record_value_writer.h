#pragma once
// Private to the library: which local values of an object its record
// carries, shared by the writers of both binary forms and the XML form.

#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "files/object_record.h"
#include "objects/object_impl.h"
#include "opf/datatype_registry.h"
#include "opf/property.h"

namespace opf {

class compact_mark_sets;

// The local values that go into the record, ascending by property id, with
// their datatype codes. A value goes when its property is declared by the
// object's meta type in the model's meta model and not marked "Non
// Persistent Object/Property". A value of a class no record can carry
// could not be read back (the reader would have to give up the whole file),
// so it stays out as well.
//
// One writer serves one record with its whole sub-tree, all of one model:
// it asks the meta model once per meta type and property instead of once
// per value (millions of times in a large model), and it keeps one list of
// values for every object in turn.
class record_value_writer {
public:
    struct entry {
        std::uint32_t id;
        std::uint32_t code;
        const abstract_property* value;
    };

    // Valid until the next call.
    const std::vector<entry>& persisted_values(const object_impl& o, const property_store& values) {
        entries_.clear();
        type_entry& type = type_of(o);
        if (type.meta == nullptr) return entries_;
        const datatype_registry& registry = datatype_registry::instance();
        for (const auto& [id, value] : values) {
            if (!value) continue;
            if (!persists(type, id)) continue;
            // What has_record_form answers, with the code asked once.
            const abstract_property& held = *value;
            const std::uint32_t code = registry.code_of(held);
            if (code == datatype::none && typeid(held) != typeid(uint_property)) continue;
            entries_.push_back({id, code, &held});
        }
        return entries_;
    }

    // Whether a value element "v" of the property needs its datatype code:
    // not when the one of the same property written before had the same
    // (the readers give it that one). Remembers `code`.
    bool code_changes(std::uint32_t property_id, std::uint32_t code) {
        auto [it, inserted] = written_codes_.try_emplace(property_id, code);
        if (inserted) return true;
        const bool changes = it->second != code;
        it->second = code;
        return changes;
    }

    // Room for the text of a list of ids, used again for every list.
    std::string& id_text() { return id_text_; }

    // The numbered sets of marks of a model file's tree, which the records
    // name instead of listing their marks; null: the records list them.
    const compact_mark_sets* mark_sets = nullptr;

private:
    struct type_entry {
        const meta_object* meta = nullptr;
        std::unordered_map<std::uint32_t, bool> persistent;
    };

    type_entry& type_of(const object_impl& o) {
        if (last_type_ == nullptr || last_type_id_ != o.type()) {
            auto [it, inserted] = types_.try_emplace(o.type());
            if (inserted) it->second.meta = o.meta();
            last_type_ = &it->second;
            last_type_id_ = o.type();
        }
        return *last_type_;
    }

    static bool persists(type_entry& type, std::uint32_t property_id) {
        auto [it, inserted] = type.persistent.try_emplace(property_id, false);
        if (inserted) it->second = object_record_io::type_saves_property(*type.meta, property_id);
        return it->second;
    }

    // Nodes of an unordered_map stay where they are: last_type_ stays valid.
    std::unordered_map<std::uint32_t, type_entry> types_;
    type_entry* last_type_ = nullptr;
    std::uint32_t last_type_id_ = 0;
    std::vector<entry> entries_;
    std::string id_text_;
    std::unordered_map<std::uint32_t, std::uint32_t> written_codes_;
};

}  // namespace opf
