// Datatypes read by name: the model's Types made findable by owner and name
// (built-in ones under their alternative names too), the readers' pending
// datatype references resolved, and one datatype assigned with its length,
// precision and scale.

#include <vector>

#include "dbf/action_cancelled_exception.h"
#include "dbf/base_reverse_engineer.h"
#include "dbf/re_context.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "nbx/reverse_engineering.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace dbf {
namespace {

using nbx::NBXReverseEngineering;

constexpr std::uint32_t datatype_type_type = 55;
constexpr std::uint32_t datatype_schema_type = 9;
constexpr std::uint32_t datatype_function_type = 18;
constexpr std::uint32_t datatype_view_column_type = 63;
constexpr std::uint32_t datatype_mview_column_type = 119;
constexpr std::uint32_t datatype_param_type = 241;
constexpr std::uint32_t datatype_reference_type_property = 301;
constexpr std::uint32_t datatype_precision_property = 232;
constexpr std::uint32_t datatype_scale_property = 233;
constexpr std::int32_t datatype_object_kind = 2;
constexpr std::int32_t datatype_varray_kind = 3;
constexpr std::int32_t datatype_table_kind = 4;
constexpr std::int32_t datatype_alias_kind = 5;

std::string datatype_owner_name(const opf::object* type) {
    std::string owner;
    nbx::NBXObject::dbOwner(type, owner);
    return owner;
}

void datatype_set_unless_same(opf::object* user, opf::object* datatype) {
    if (NBXReverseEngineering::datatype(user) == datatype) return;
    const bool set = NBXReverseEngineering::setDatatype(user, datatype);
    (void)set;
}

}  // namespace

void base_reverse_engineer::load_types_from_model(opf::object* owner) {
    if (owner == nullptr) return;
    std::vector<opf::object*> types;
    opf::children_by_type(owner, types, datatype_type_type);
    // A name keeps the first Type that claimed it.
    for (opf::object* type : types) {
        const std::string owner_name = datatype_owner_name(type);
        const std::string key = owner_name + "." + opf::object_name(type);
        if (!is_object_in_map(datatype_type_type, key)) add_object_to_map(datatype_type_type, key, type);
        if (!owner_name.empty() && !is_object_in_map(datatype_schema_type, owner_name))
            add_object_to_map(datatype_schema_type, owner_name, nbx::dbOwner(type));
    }
    for (opf::object* type : types) {
        const std::optional<nbx::NBXMetaDatatype> meta = NBXReverseEngineering::metaDatatype(type);
        if (!meta) continue;
        const std::string owner_name = datatype_owner_name(type);
        for (const std::string& alternative : meta->altNames()) {
            const std::string key = owner_name + "." + alternative;
            if (!is_object_in_map(datatype_type_type, key)) add_object_to_map(datatype_type_type, key, type);
        }
    }
}

bool base_reverse_engineer::resolve_types(std::vector<dbf_resolve_type_info>& records) {
    if (context_ == nullptr) return false;
    if (records.empty()) return true;
    bool result = true;
    opf::object* root = context_->model()->as_object();
    std::size_t handled = 0;
    try {
        for (; handled < records.size(); ++handled) {
            if (context_->is_cancelled()) throw action_cancelled_exception();
            const dbf_resolve_type_info& record = records[handled];
            const std::string key = record.schema + "." + record.type_name;
            opf::object* datatype = object_from_map(datatype_type_type, key);
            if (datatype == nullptr) datatype = load_object(root, datatype_type_type, key);
            if (datatype == nullptr) {
                last_error_ = "Type " + opf::object_full_path_name(record.object, nullptr, false) +
                              " unresolvable. Extended type " + key + " is not part of the model.";
                result = false;
                continue;
            }
            if (NBXReverseEngineering::isRef(record.object)) {
                const bool set =
                    record.object->set_property(datatype_reference_type_property, opf::reference_property(datatype));
                (void)set;
            } else {
                set_obj_type(record.object, datatype, record.length, record.length_is_null, record.precision,
                             record.precision_is_null, record.scale, record.scale_is_null);
            }
        }
    } catch (...) {
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(handled));
        throw;
    }
    records.clear();
    return result;
}

void base_reverse_engineer::set_obj_type(opf::object* user, opf::object* datatype, long length, bool length_is_null,
                                         long precision, bool precision_is_null, long scale, bool scale_is_null) {
    if (user == nullptr || datatype == nullptr) return;
    switch (user->type()) {
    case datatype_type_type: {
        const std::int32_t kind = NBXReverseEngineering::typeKind(user);
        if (kind == datatype_object_kind) {
            const bool extended = NBXReverseEngineering::setExtends(user, datatype);
            (void)extended;
        } else if (kind == datatype_varray_kind || kind == datatype_table_kind || kind == datatype_alias_kind) {
            datatype_set_unless_same(user, datatype);
        }
        break;
    }
    case datatype_function_type:
    case datatype_view_column_type:
    case datatype_mview_column_type:
    case datatype_param_type: datatype_set_unless_same(user, datatype); break;
    default: {
        const bool set = NBXReverseEngineering::setDatatype(user, datatype);
        (void)set;
    }
    }

    // A user-defined Type takes no length, precision or scale from here.
    const std::optional<nbx::NBXMetaDatatype> meta = NBXReverseEngineering::metaDatatype(datatype);
    if (!meta) return;
    // Refused values are left out; the datatype itself is assigned.
    if (!length_is_null && length != 0 && meta->allowsLen()) {
        const bool set = NBXReverseEngineering::setDatatypeLength(user, length);
        (void)set;
    }
    // datetime2 is the one datatype whose precision 0 means something (no
    // fractional seconds) rather than "none".
    if (!precision_is_null && meta->allowsPrecis() &&
        (precision > 0 || (precision == 0 && meta->name() == "datetime2"))) {
        const bool set =
            user->set_property(datatype_precision_property, opf::long_property(static_cast<std::int32_t>(precision)));
        (void)set;
    }
    if (!scale_is_null && scale >= 1 && meta->allowsScale()) {
        const bool set =
            user->set_property(datatype_scale_property, opf::long_property(static_cast<std::int32_t>(scale)));
        (void)set;
    }
}

}  // namespace dbf
