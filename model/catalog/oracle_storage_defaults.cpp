#include "catalog/oracle_storage_defaults.h"

#include <string>

#include "catalog/database_scripts.h"
#include "catalog/oracle_storage_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::catalog {
namespace {

storage_value long_value(std::int32_t v) { return std::make_shared<opf::long_property>(opf::long_int(v)); }

bool is_index_or_template(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::index || o->type() == meta_type::index_template);
}

bool is_mview_log_or_template(const opf::object* o) {
    return o->type() == meta_type::materialized_view_log || o->type() == meta_type::materialized_view_log_template;
}

bool is_tablespace_or_template(const opf::object* o) {
    return o->type() == meta_type::tablespace || o->type() == meta_type::tablespace_template;
}

std::int32_t initrans_default(const opf::object* o) {
    if (is_index_or_template(o) || o->type() == meta_type::cluster) return 2;
    const bool partition = o->type() == meta_type::partition || o->type() == meta_type::subpartition;
    return partition && is_index_or_template(o->owner()) ? 2 : 1;
}

// The first extent takes 8 blocks, every next one 5. The block size of a
// tablespace is its own, every other object's that of the model. The product
// is taken in 64 bits: a block size past 268,435,455 (or 429,496,729 for
// NEXT) multiplied in 32 bits would wrap to a wrong, even negative, size.
storage_value extent_default(const opf::object* o, std::uint32_t property_id) {
    const opf::object* holder = is_tablespace_or_template(o) ? o : (o->model() ? o->model()->as_object() : nullptr);
    opf::long_int blocksize = 0;
    // No block size, or a damaged one of zero or less, gives no extent size.
    if (!getPropValue(holder, oracle_storage_property::blocksize, blocksize) || blocksize <= 0) return nullptr;
    const std::int64_t blocks = property_id == oracle_storage_property::initial ? 8 : 5;
    return std::make_shared<opf::long_long_property>(blocks * static_cast<std::int64_t>(blocksize));
}

// The text of the model's database script for the object's type and the
// property: empty when the script has none; no value without a script.
storage_value script_default(const opf::object* o, std::uint32_t property_id) {
    const opf::object* script = databaseScript(o->model(), o->type(), property_id);
    if (script == nullptr) return nullptr;
    std::string text;
    getStringProperty(script, oracle_storage_property::script_text, text);
    return std::make_shared<opf::string_property>(std::move(text));
}

}  // namespace

storage_value builtinStorageDefault(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return nullptr;
    switch (property_id) {
    case oracle_storage_property::minextents:
    case oracle_storage_property::freelists:
    case oracle_storage_property::freelist_groups: return long_value(1);
    case oracle_storage_property::maxextents: return long_value(2147483645);
    case oracle_storage_property::pctincrease: return long_value(50);
    case oracle_storage_property::logging: return std::make_shared<opf::bool_property>(true);
    case oracle_storage_property::pctfree: return long_value(is_mview_log_or_template(o) ? 60 : 10);
    case oracle_storage_property::pctused:
        if (is_index_or_template(o)) return nullptr;
        return long_value(is_mview_log_or_template(o) ? 30 : 40);
    case oracle_storage_property::initrans: return long_value(initrans_default(o));
    case oracle_storage_property::maxtrans: return long_value(255);
    case oracle_storage_property::buffer_pool: return std::make_shared<opf::string_property>("DEFAULT");
    case oracle_storage_property::initial:
    case oracle_storage_property::next: return extent_default(o, property_id);
    case oracle_storage_property::storage_text:
    case oracle_storage_property::physical_attributes_text:
    case oracle_storage_property::physical_attributes_local_text:
    case oracle_storage_property::physical_attributes_alter_text:
    case oracle_storage_property::segment_attributes_text:
    case oracle_storage_property::segment_attributes_local_text:
    case oracle_storage_property::segment_attributes_alter_text: return script_default(o, property_id);
    default: return nullptr;
    }
}

}  // namespace nbx::catalog
