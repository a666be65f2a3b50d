// Writing a model file: the header (GUID and id counters), the instance meta
// model record (the model's user-defined properties), the object tree under
// the root, then the change history. The binary and the XML form carry the
// same content in the same order.

#include <vector>

#include "files/mark_set_numbers.h"
#include "files/object_record.h"
#include "model/model_impl.h"
#include "opf/binary_io.h"
#include "opf/meta_model.h"
#include "xml/xml_writer.h"

namespace opf {
namespace {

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

void write_meta_model_xml(const meta_model& mm, xml_writer& out) {
    out.start_element("meta_model");
    out.attribute("version", std::int64_t{mm.version()});
    out.attribute("minor_version", std::int64_t{mm.minor_version()});
    out.start_element("meta_objects");
    // Only the meta types that have user-defined properties.
    for (const meta_object* type : mm.meta_object_list()) {
        const std::vector<const meta_property*> udps = user_defined_properties(*type);
        if (udps.empty()) continue;
        out.start_element("meta_object");
        out.attribute("id", std::int64_t{type->id()});
        out.start_element("udps");
        for (const meta_property* p : udps) {
            p->write_xml(out.start_tree_element("udp"));
            out.end_tree_element();
        }
        out.end_element();
        out.end_element();
    }
    out.end_element();
    out.end_element();
}

// Not while a transaction is open, and not a tree deeper than objects may
// nest (made with the raw primitives): no reader would open that file.
bool can_be_written(const model_impl& m) {
    return !m.in_transaction() && m.height(max_object_depth) <= max_object_depth;
}

}  // namespace

// The XML form onto the writer's current element, the caller's "model".
void model_impl::write_xml(xml_writer& out, bool save_history, std::int32_t transaction_count) {
    out.attribute("model_id", model_id_.to_string());
    out.attribute("last_id", std::int64_t{last_id_});
    out.attribute("last_udp_id", std::int64_t{last_udp_id_});
    compact_mark_sets sets;
    object_record_io::collect_mark_sets(*this, sets);
    object_record_io::write_xml_attributes(*this, out, sets);
    write_meta_model_xml(*instance_meta_model_, out);
    object_record_io::write_xml_mark_sets(sets, out);
    object_record_io::write_xml_content(*this, out, sets);
    history_.write_xml(out, save_history, transaction_count);
}

bool model_impl::write(binary_output& out, bool save_history, std::int32_t transaction_count, bool reset_modified,
                       xml_element* element) {
    if (!can_be_written(*this)) return false;
    if (reset_modified) this->reset_modified();

    if (element != nullptr) {
        xml_tree_writer tree(element);
        write_xml(tree, save_history, transaction_count);
        return true;
    }
    const auto guid_bytes = model_id_.to_bytes();
    out.write_bytes(guid_bytes.data(), guid_bytes.size());
    out.write_uint32(last_id_);
    out.write_uint32(last_udp_id_);
    write_meta_model_binary(*instance_meta_model_, out);
    object_record_io::write_compact_tree(*this, out);
    history_.write(out, save_history, transaction_count, nullptr);
    return true;
}

// Model files are written without white space between tags: in a large
// model the indentation was a third of the file and the line ends another
// fifteenth, and readers skip it.
constexpr xml_layout model_file_layout = xml_layout::flat;

void model_impl::write_xml_document(xml_text_writer& writer, bool save_history, std::int32_t transaction_count) {
    writer.start_element("model");
    write_xml(writer, save_history, transaction_count);
    writer.end_element();
}

bool model_impl::write_xml_text(std::string& text, bool save_history, std::int32_t transaction_count,
                                bool reset_modified) {
    if (!can_be_written(*this)) return false;
    if (reset_modified) this->reset_modified();
    xml_text_writer writer(true, model_file_layout);
    write_xml_document(writer, save_history, transaction_count);
    writer.finish(text);
    return true;
}

bool model_impl::write_xml_text(std::ostream& out, bool save_history, std::int32_t transaction_count,
                                bool reset_modified) {
    if (!can_be_written(*this)) return false;
    if (reset_modified) this->reset_modified();
    xml_text_writer writer(out, true, model_file_layout);
    write_xml_document(writer, save_history, transaction_count);
    writer.finish();
    return true;
}

bool model_impl::write_with_new_id(binary_output& out, bool save_history, std::int32_t transaction_count,
                                   xml_element* element) {
    if (!can_be_written(*this)) return false;
    new_model_id();
    return write(out, save_history, transaction_count, true, element);
}

}  // namespace opf
