// Writing a model file: the header (GUID and id counters), the instance meta
// model record (the model's user-defined properties), the object tree under
// the root, then the change history. The binary and the XML form carry the
// same content in the same order.

#include <vector>

#include "files/object_record.h"
#include "model/model_impl.h"
#include "opf/binary_io.h"
#include "opf/meta_model.h"

namespace opf {
namespace {

void set_text_attribute(xml_element* element, const char* name, const std::string& text) {
    element->set_attribute(name, text);
}

// The meta type's user-defined meta properties, own and inherited, in the
// order of its full property list. Meta type 49999's own five properties
// count as user-defined too, so every file lists them.
std::vector<const meta_property*> user_defined_properties(const meta_object& type) {
    std::vector<const meta_property*> found;
    for (const meta_property* p : type.all_properties())
        if (p != nullptr && p->is_user_defined()) found.push_back(p);
    return found;
}

void write_meta_model_binary(const meta_model& mm, binary_output& out) {
    out.write_int32(mm.version());
    out.write_int32(mm.minor_version());
    const auto& types = mm.meta_object_list();
    out.write_uint32(static_cast<std::uint32_t>(types.size()));
    // Every meta type, ascending by id, even those without any.
    for (const meta_object* type : types) {
        const std::vector<const meta_property*> udps = user_defined_properties(*type);
        out.write_uint32(type->id());
        out.write_uint32(static_cast<std::uint32_t>(udps.size()));
        for (const meta_property* p : udps) p->write(out);
    }
}

void write_meta_model_xml(const meta_model& mm, xml_element* element) {
    xml_element* record = add_xml_elem(element, "meta_model");
    add_xml_att(record, "version", mm.version());
    add_xml_att(record, "minor_version", mm.minor_version());
    xml_element* types = add_xml_elem(record, "meta_objects");
    // Only the meta types that have user-defined properties.
    for (const meta_object* type : mm.meta_object_list()) {
        const std::vector<const meta_property*> udps = user_defined_properties(*type);
        if (udps.empty()) continue;
        xml_element* type_element = add_xml_elem(types, "meta_object");
        add_xml_att(type_element, "id", type->id());
        xml_element* list = add_xml_elem(type_element, "udps");
        for (const meta_property* p : udps) p->write_xml(add_xml_elem(list, "udp"));
    }
}

// Not while a transaction is open, and not a tree deeper than objects may
// nest (made with the raw primitives): no reader would open that file.
bool can_be_written(const model_impl& m) {
    return !m.in_transaction() && m.height(max_object_depth) <= max_object_depth;
}

}  // namespace

bool model_impl::write(binary_output& out, bool save_history, std::int32_t transaction_count, bool reset_modified,
                       xml_element* element) {
    if (!can_be_written(*this)) return false;
    if (reset_modified) this->reset_modified();

    if (element != nullptr) {
        set_text_attribute(element, "model_id", model_id_.to_string());
        add_xml_att(element, "last_id", last_id_);
        add_xml_att(element, "last_udp_id", last_udp_id_);
        write_meta_model_xml(*instance_meta_model_, element);
        object_record_io::write_xml(*this, element);
    } else {
        const auto guid_bytes = model_id_.to_bytes();
        out.write_bytes(guid_bytes.data(), guid_bytes.size());
        out.write_uint32(last_id_);
        out.write_uint32(last_udp_id_);
        write_meta_model_binary(*instance_meta_model_, out);
        object_record_io::write_binary(*this, out);
    }
    history_.write(out, save_history, transaction_count, element);
    return true;
}

bool model_impl::write_with_new_id(binary_output& out, bool save_history, std::int32_t transaction_count,
                                   xml_element* element) {
    if (!can_be_written(*this)) return false;
    new_model_id();
    return write(out, save_history, transaction_count, true, element);
}

}  // namespace opf
