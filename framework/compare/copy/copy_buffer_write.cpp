// The byte form of the copy buffer: every number little-endian, no padding,
// no magic number and no version. Each record carries its children depth
// first inside its own bytes.

#include "copy/copy_buffer_records.h"
#include "opf/binary_io.h"

namespace opf {
namespace {

void write_count(binary_output& out, std::size_t count) { out.write_uint32(static_cast<std::uint32_t>(count)); }

void write_ids(binary_output& out, const std::vector<std::uint32_t>& ids) {
    write_count(out, ids.size());
    for (std::uint32_t id : ids) out.write_uint32(id);
}

void write_value(binary_output& out, const value_record& record) {
    out.write_uint32(record.code);
    if (record.code == datatype::vector) {
        write_count(out, record.elements.size());
        for (const value_record& element : record.elements) write_value(out, element);
    } else if (record.code == datatype::object_reference) {
        out.write_uint32(record.target_id);
    } else {
        record.value->write(out);
    }
}

void write_values(binary_output& out, const value_records& values) {
    write_count(out, values.size());
    for (const auto& [property_id, record] : values) {
        out.write_uint32(property_id);
        write_value(out, record);
    }
}

void write_record(binary_output& out, const copy_record& record) {
    out.write_uint32(record.type);
    out.write_uint32(record.id);
    out.write_uint32(record.owner_id);
    out.write_uint32(record.position);
    out.write_byte(record.selected ? 1 : 0);
    write_values(out, record.values);
    write_count(out, record.children.size());
    for (const auto& child : record.children) write_record(out, *child);
    write_ids(out, record.inherits_from);
    write_values(out, record.effective);
    write_ids(out, record.not_inheritable);
}

}  // namespace

void write_copy_buffer(const copy_buffer& buffer, binary_output& out) {
    const auto id = buffer.source_model_id.to_bytes();
    out.write_bytes(id.data(), id.size());
    out.write_uint32(buffer.database_type);
    write_ids(out, buffer.type_order);
    const std::vector<copy_record*> top = buffer.top_records();
    write_count(out, top.size());
    for (const copy_record* record : top) write_record(out, *record);
    write_ids(out, buffer.user_values);
}

}  // namespace opf
