// Reading the byte form of the copy buffer. The bytes come from the
// clipboard, that is from another process: every count and length is
// bounded by what remains, nesting is bounded, and only datatypes and meta
// types this process knows are accepted.

#include <array>
#include <string>

#include "copy/copy_buffer_records.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/object.h"

namespace opf {
namespace {

// The least bytes each counted item can take, so that a count can be
// checked against what remains before room is reserved for it.
constexpr std::size_t min_id_size = 4;
constexpr std::size_t min_value_size = 4;        // datatype code
constexpr std::size_t min_value_entry_size = 8;  // property id, datatype code
constexpr std::size_t min_record_size = 37;      // five ids, a flag, five counts

// Records as deep as objects may nest; vectors as deep as they read.
constexpr int max_record_depth = static_cast<int>(max_object_depth);
constexpr int max_value_depth = 256;

class buffer_reader {
public:
    buffer_reader(binary_input& in, copy_buffer& into, std::string& reason) : in_(in), into_(into), reason_(reason) {}

    bool read() {
        std::array<std::uint8_t, 16> id{};
        if (!in_.read_bytes(id.data(), id.size()) || !in_.read_uint32(into_.database_type)) return cut_short();
        into_.source_model_id = guid::from_bytes(id);
        if (!read_ids(into_.type_order)) return false;
        std::uint32_t count = 0;
        if (!read_count(count, min_record_size)) return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            auto record = read_record(0);
            if (record == nullptr) return false;
            into_.add_top(std::move(record));
        }
        return read_ids(into_.user_values);
    }

private:
    bool fail(std::string why) {
        in_.fail();
        if (reason_.empty()) reason_ = std::move(why);
        return false;
    }
    bool cut_short() { return fail("the copy buffer is cut short"); }

    bool read_count(std::uint32_t& count, std::size_t min_item_size) {
        if (!in_.read_uint32(count)) return cut_short();
        if (!in_.can_hold(count, min_item_size))
            return fail("a count of " + std::to_string(count) + " is larger than the rest of the copy buffer");
        return true;
    }

    bool read_ids(std::vector<std::uint32_t>& ids) {
        std::uint32_t count = 0;
        if (!read_count(count, min_id_size)) return false;
        ids.reserve(ids.size() + count);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t id = 0;
            if (!in_.read_uint32(id)) return cut_short();
            ids.push_back(id);
        }
        return true;
    }

    bool read_value(value_record& record, int depth) {
        if (depth > max_value_depth) return fail("vectors are nested too deep");
        if (!in_.read_uint32(record.code)) return cut_short();
        if (record.code == datatype::object_reference) return in_.read_uint32(record.target_id) || cut_short();
        if (record.code == datatype::vector) {
            std::uint32_t count = 0;
            if (!read_count(count, min_value_size)) return false;
            record.elements.resize(count);
            for (value_record& element : record.elements)
                if (!read_value(element, depth + 1)) return false;
            return true;
        }
        std::unique_ptr<abstract_property> value(framework::instance().create_property(record.code));
        if (value == nullptr) return fail("datatype code " + std::to_string(record.code) + " is unknown");
        if (!value->read(in_, nullptr, nullptr))
            return fail("a value of datatype code " + std::to_string(record.code) + " is damaged");
        record.value = std::move(value);
        return true;
    }

    // A repeated property id keeps the last value read, or the first one.
    bool read_values(value_records& values, bool keep_last) {
        std::uint32_t count = 0;
        if (!read_count(count, min_value_entry_size)) return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t property_id = 0;
            if (!in_.read_uint32(property_id)) return cut_short();
            value_record record;
            if (!read_value(record, 0)) return false;
            if (keep_last)
                values.insert_or_assign(property_id, std::move(record));
            else
                values.try_emplace(property_id, std::move(record));
        }
        return true;
    }

    bool check_type(std::uint32_t type) {
        const meta_object* meta = framework::instance().meta_model().meta_object(type);
        if (meta == nullptr) return fail("meta type " + std::to_string(type) + " is unknown");
        if (meta->is_abstract()) return fail("meta type " + std::to_string(type) + " is abstract");
        return true;
    }

    std::unique_ptr<copy_record> read_record(int depth) {
        if (depth > max_record_depth) {
            fail("records are nested more than " + std::to_string(max_record_depth) + " levels deep");
            return nullptr;
        }
        auto record = std::make_unique<copy_record>();
        std::uint8_t selected = 0;
        if (!in_.read_uint32(record->type) || !in_.read_uint32(record->id) || !in_.read_uint32(record->owner_id) ||
            !in_.read_uint32(record->position) || !in_.read_byte(selected)) {
            cut_short();
            return nullptr;
        }
        record->selected = selected != 0;
        if (!check_type(record->type)) return nullptr;
        // One record per object: an id twice would leave it unclear which
        // record the pasted copies and references belong to.
        if (into_.find(record->id) != nullptr) {
            fail("object id " + std::to_string(record->id) + " is recorded twice");
            return nullptr;
        }
        into_.enter(record.get());
        if (!read_values(record->values, true)) return nullptr;
        std::uint32_t children = 0;
        if (!read_count(children, min_record_size)) return nullptr;
        record->children.reserve(children);
        for (std::uint32_t i = 0; i < children; ++i) {
            auto child = read_record(depth + 1);
            if (child == nullptr) return nullptr;
            child->parent = record.get();
            record->children.push_back(std::move(child));
        }
        if (!read_ids(record->inherits_from) || !read_values(record->effective, false) ||
            !read_ids(record->not_inheritable))
            return nullptr;
        return record;
    }

    binary_input& in_;
    copy_buffer& into_;
    std::string& reason_;
};

}  // namespace

bool read_copy_buffer(binary_input& in, copy_buffer& into, std::string& reason) {
    return buffer_reader(in, into, reason).read();
}

}  // namespace opf
