#pragma once
// Helpers of the copier tests: a small source model with values of several
// datatypes, a child, a reference and an inherits-from link; a text of a
// sub-tree that names reference targets, so that a pasted copy can be
// compared with its original; and the byte form of a copier.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "opf/binary_io.h"
#include "opf/copier.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace opf_test::copying {

// Sets a Boolean meta attribute on a meta property of the application meta
// model for the life of the holder.
class property_attribute {
public:
    property_attribute(std::uint32_t type, std::uint32_t property_id, std::uint32_t attribute_id)
        : attribute_id_(attribute_id) {
        ensure_test_framework();
        property_ = opf::framework::instance().meta_model().meta_object(type)->property(property_id);
        property_->set_attribute(attribute_id_, opf::bool_property(true));
    }
    ~property_attribute() { property_->remove_attribute(attribute_id_); }
    property_attribute(const property_attribute&) = delete;
    property_attribute& operator=(const property_attribute&) = delete;

private:
    opf::meta_property* property_ = nullptr;
    std::uint32_t attribute_id_;
};

// Container "Box" holding table "Orders" (values of several datatypes, a
// column "Id", a reference to "Items") and table "Items"; view "Report" in
// the container inherits from "Orders".
struct source_model {
    scratch_model m;
    opf::object* box = nullptr;
    opf::object* orders = nullptr;
    opf::object* id_column = nullptr;
    opf::object* items = nullptr;
    opf::object* report = nullptr;

    source_model() {
        opf::transaction_object t(&m.model(), "Build");
        box = make(type::container, &m.root(), "Box");
        orders = make(type::table, box, "Orders");
        id_column = make(type::column, orders, "Id");
        items = make(type::table, box, "Items");
        report = make(type::view, box, "Report");
        EXPECT_TRUE(orders->set_property(prop::comment, opf::string_property("all orders")));
        EXPECT_TRUE(orders->set_property(prop::width, opf::int_property(42)));
        EXPECT_TRUE(orders->set_property(prop::ratio, opf::double_property(0.5)));
        EXPECT_TRUE(orders->set_property(prop::flag, opf::bool_property(true)));
        EXPECT_TRUE(orders->set_property(prop::big, opf::long_long_property(1LL << 40)));
        EXPECT_TRUE(orders->set_property(prop::buddy, opf::reference_property(items)));
        opf::vector_property tags;
        tags.push_back(new opf::int_property(12));
        tags.push_back(new opf::reference_property(id_column));
        EXPECT_TRUE(orders->set_property(prop::tags, tags));
        EXPECT_TRUE(id_column->set_property(prop::length, opf::long_property(8)));
        EXPECT_TRUE(report->add_inherits_from(orders));
        EXPECT_TRUE(t.commit());
    }

    // "Orders" without its reference to "Items", for copies that leave
    // "Items" out.
    void drop_reference() {
        opf::transaction_object t(&m.model(), "Drop");
        EXPECT_TRUE(orders->delete_property(prop::buddy));
        EXPECT_TRUE(t.commit());
    }

    static opf::object* make(std::uint32_t type, opf::object* owner, const std::string& name) {
        opf::object* o = opf::framework::instance().create_object(type, owner);
        if (o != nullptr && !name.empty()) set_name(o, name);
        return o;
    }
};

// A container "Target Box" in a model, made in a transaction of its own.
inline opf::object* scratch_model_box(scratch_model& m) {
    opf::transaction_object t(&m.model(), "Box");
    opf::object* box = source_model::make(type::container, &m.root(), "Target Box");
    EXPECT_TRUE(t.commit());
    return box;
}

// Bytes of a copy buffer, written one field at a time.
struct byte_builder {
    opf::binary_output out;
    byte_builder& u32(std::uint32_t v) {
        out.write_uint32(v);
        return *this;
    }
    byte_builder& u8(std::uint8_t v) {
        out.write_byte(v);
        return *this;
    }
    byte_builder& guid(const opf::guid& id) {
        const auto bytes = id.to_bytes();
        out.write_bytes(bytes.data(), bytes.size());
        return *this;
    }
    // A value entry: property id, datatype code, then the value's own bytes.
    byte_builder& string_value(std::uint32_t property_id, const std::string& text) {
        u32(property_id).u32(opf::datatype::string).u32(static_cast<std::uint32_t>(text.size()));
        out.write_bytes(text.data(), text.size());
        return *this;
    }
    // A record's fixed head: type, id, owner id, position, selected flag.
    byte_builder& head(const opf::object* o, std::uint32_t owner_id, std::uint32_t position, bool selected) {
        return head(o->type(), o->id(), owner_id, position, selected);
    }
    byte_builder& head(std::uint32_t type, std::uint32_t id, std::uint32_t owner_id = 0, std::uint32_t position = 0,
                       bool selected = true) {
        return u32(type).u32(id).u32(owner_id).u32(position).u8(selected ? 1 : 0);
    }
    // What follows a record's children when it has no links, effective
    // values or marks.
    byte_builder& tail() { return u32(0).u32(0).u32(0); }
    // A record with nothing but its head.
    byte_builder& bare_record(std::uint32_t type, std::uint32_t id) { return head(type, id).u32(0).u32(0).tail(); }
    // The GUID, database type and an empty type order.
    byte_builder& header() { return guid(opf::guid{}).u32(0).u32(0); }
    const std::string& bytes() const { return out.bytes(); }
};

inline std::string bytes_of(const opf::copier& c) {
    opf::binary_output out;
    c.write(out);
    return out.take();
}

inline std::string value_text(const opf::abstract_property* value) {
    if (value == nullptr) return "(none)";
    if (const auto* ref = dynamic_cast<const opf::reference_property*>(value))
        return "->" + (ref->value() ? name_of(ref->value()) : std::string("(null)"));
    if (const auto* list = dynamic_cast<const opf::vector_property*>(value)) {
        std::string text = "[";
        for (const opf::abstract_property* element : list->elements()) text += value_text(element) + ";";
        return text + "]";
    }
    return value->as_string();
}

// The local values, inherits-from links, not-inheritable marks and children
// of a sub-tree, with reference targets by name.
inline std::string describe(const opf::object* o, const std::string& indent = {}) {
    std::string text = indent + std::to_string(o->type()) + " " + name_of(o) + " {";
    opf::property_map values;
    o->local_properties(values);
    for (const auto& [id, value] : values) text += " " + std::to_string(id) + "=" + value_text(value.get());
    std::vector<opf::object*> parents;
    o->inherits_from_list(parents);
    for (const opf::object* parent : parents) text += " inherits " + name_of(parent);
    for (std::uint32_t id : o->not_inheritable_properties()) text += " !" + std::to_string(id);
    text += " }\n";
    for (const opf::object* child : o->children()) text += describe(child, indent + "  ");
    return text;
}

// The children of a model's root as text.
inline std::string describe_children(opf::object& root) {
    std::string text;
    for (const opf::object* child : root.children()) text += describe(child);
    return text;
}

}  // namespace opf_test::copying
