// Operations over vectors of objects, and conversions between objects and
// their ids.

#include <algorithm>
#include <cstdio>

#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace opf {

namespace {

bool has_type(const object* o, std::uint32_t type) { return o != nullptr && o->type() == type; }

}  // namespace

void append_objects_with_type(std::vector<object*>& out, const std::vector<object*>& in, std::uint32_t type) {
    for (object* o : in)
        if (has_type(o, type)) out.push_back(o);
}

std::uint32_t contains_object_type(const std::vector<object*>& objects, std::uint32_t type) {
    return static_cast<std::uint32_t>(
        std::count_if(objects.begin(), objects.end(), [type](const object* o) { return has_type(o, type); }));
}

std::uint32_t object_position(const std::vector<object*>& objects, const object* o) {
    const auto it = std::find(objects.begin(), objects.end(), o);
    return it == objects.end() ? not_found : static_cast<std::uint32_t>(it - objects.begin());
}

bool container_contains_object(const std::vector<object*>& objects, const object* o) {
    return std::find(objects.begin(), objects.end(), o) != objects.end();
}

object* container_contains_object_reference(const std::vector<object*>& objects, std::uint32_t property_id,
                                            const object* target) {
    if (target == nullptr) return nullptr;
    for (object* o : objects) {
        if (o == nullptr) continue;
        const auto value = o->get_property(property_id);
        const auto* reference = dynamic_cast<const reference_property*>(value.get());
        if (reference != nullptr && reference->value() == target) return o;
    }
    return nullptr;
}

bool is_owned(const object* o, const object* other) {
    if (o == nullptr || other == nullptr) return false;
    for (const object* owner = o->owner(); owner != nullptr; owner = owner->owner())
        if (owner == other) return true;
    return false;
}

std::uint32_t homogenous(const std::vector<object*>& objects, std::uint32_t tolerated_type) {
    if (objects.empty() || objects.front() == nullptr) return 0;
    const std::uint32_t common = objects.front()->type();
    for (const object* o : objects) {
        if (o == nullptr) return 0;
        if (o->type() != common && o->type() != tolerated_type) return 0;
    }
    return common;
}

std::vector<object*> remove_object_type(const std::vector<object*>& objects, std::uint32_t type) {
    std::vector<object*> kept;
    kept.reserve(objects.size());
    for (object* o : objects)
        if (!has_type(o, type)) kept.push_back(o);
    return kept;
}

bool set_object_order(std::vector<object*>& objects, object* o, std::uint32_t position) {
    const auto it = std::find(objects.begin(), objects.end(), o);
    if (it != objects.end()) {
        if (static_cast<std::size_t>(it - objects.begin()) == position) return true;
        objects.erase(it);
    }
    if (position > objects.size()) return false;
    objects.insert(objects.begin() + position, o);
    return true;
}

void objs_to_ids(const std::vector<object*>& objects, std::vector<std::uint32_t>& ids) {
    ids.reserve(ids.size() + objects.size());
    for (const object* o : objects) ids.push_back(o != nullptr ? o->id() : 0);
}

void ids_to_objs(const model* m, const std::vector<std::uint32_t>& ids, std::vector<object*>& out) {
    if (m == nullptr) return;
    for (std::uint32_t id : ids)
        if (object* o = m->find_object(id)) out.push_back(o);
}

std::string object_id_to_hex_string(const std::uint32_t& id) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(id));
    return text;
}

std::uint32_t hex_string_to_object_id(const std::string& text) {
    const auto hex_digit = [](char c) -> int {
        if (ascii::is_digit(c)) return c - '0';
        const char u = ascii::to_upper(c);
        return (u >= 'A' && u <= 'F') ? u - 'A' + 10 : -1;
    };

    std::size_t pos = 0;
    while (pos < text.size() && ascii::is_space(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    if (pos + 2 < text.size() && text[pos] == '0' && ascii::to_upper(text[pos + 1]) == 'X' &&
        hex_digit(text[pos + 2]) >= 0)
        pos += 2;

    // Read as a 32-bit unsigned number: too large a value saturates, and a
    // minus sign negates it modulo 2^32, as the C library's conversion does.
    std::uint64_t value = 0;
    bool overflow = false;
    for (; pos < text.size() && hex_digit(text[pos]) >= 0; ++pos) {
        value = value * 16 + static_cast<std::uint64_t>(hex_digit(text[pos]));
        if (value > 0xFFFFFFFFu) {
            overflow = true;
            value = 0xFFFFFFFFu;
        }
    }
    if (overflow) return 0xFFFFFFFFu;
    const auto result = static_cast<std::uint32_t>(value);
    return negative ? static_cast<std::uint32_t>(0u - result) : result;
}

}  // namespace opf
