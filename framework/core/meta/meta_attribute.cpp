#include "opf/meta_attribute.h"

#include "meta/meta_property_inheritance.h"
#include "opf/binary_io.h"
#include "opf/datatype_registry.h"

namespace opf {

meta_attribute::meta_attribute(std::uint32_t id, std::string name, property_ptr default_value, bool inherited)
    : id_(id), name_(std::move(name)), default_value_(std::move(default_value)), inherited_(inherited) {}

void meta_attribute::write(binary_output& out) const {
    out.write_uint32(id_);
    out.write_string(name_);
    out.write_byte(inherited_ ? 1 : 0);
    out.write_byte(default_value_ ? 1 : 0);
    if (default_value_) {
        out.write_uint32(datatype_registry::instance().code_of(*default_value_));
        default_value_->write(out);
    }
}

std::unique_ptr<meta_attribute> meta_attribute::read(binary_input& in) {
    std::uint32_t id = 0;
    std::string name;
    bool inherited = false;
    bool has_default = false;
    if (!in.read_uint32(id) || !in.read_string(name) || !in.read_bool(inherited) || !in.read_bool(has_default))
        return nullptr;
    property_ptr value;
    if (has_default) {
        std::uint32_t code = 0;
        if (!in.read_uint32(code)) return nullptr;
        value.reset(datatype_registry::instance().create(code));
        if (!value || !value->read(in, nullptr, nullptr)) {
            in.fail();
            return nullptr;
        }
    }
    return std::make_unique<meta_attribute>(id, std::move(name), std::move(value), inherited);
}

meta_attribute_registry& meta_attribute_registry::instance() {
    static meta_attribute_registry registry;
    return registry;
}

meta_attribute* meta_attribute_registry::insert(std::unique_ptr<meta_attribute> attribute) {
    auto [it, inserted] = attributes_.try_emplace(attribute->id(), nullptr);
    if (!inserted) return nullptr;
    it->second = std::move(attribute);
    // Whether bases pass the attribute on is now known: answers held from
    // attribute values are worked out again.
    meta_attribute_changes::note();
    return it->second.get();
}

meta_attribute* meta_attribute_registry::add(std::uint32_t id, const std::string& name, bool inherited) {
    return insert(std::make_unique<meta_attribute>(id, name, nullptr, inherited));
}

meta_attribute* meta_attribute_registry::add(std::uint32_t id, const std::string& name,
                                             const abstract_property& default_value, bool inherited) {
    return insert(std::make_unique<meta_attribute>(id, name, property_ptr(default_value.clone()), inherited));
}

meta_attribute* meta_attribute_registry::find(std::uint32_t id) const {
    auto it = attributes_.find(id);
    return it == attributes_.end() ? nullptr : it->second.get();
}

void meta_attribute_registry::ids(std::vector<std::uint32_t>& out) const {
    for (const auto& entry : attributes_) out.push_back(entry.first);
}

bool meta_attribute_registry::is_inherited(std::uint32_t id) const {
    const meta_attribute* attribute = find(id);
    return attribute && attribute->is_inherited();
}

}  // namespace opf
