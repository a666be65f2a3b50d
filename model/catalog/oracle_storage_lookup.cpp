#include "catalog/oracle_storage_lookup.h"

#include "catalog/object_queries.h"
#include "catalog/oracle_storage_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::catalog {
namespace {

opf::object* referenced(const storage_value& value) {
    opf::object* const* target = opf::value_ref(value.get()).as<opf::object*>();
    return target != nullptr ? *target : nullptr;
}

storage_value reference_to(opf::object* target) {
    return target != nullptr ? std::make_shared<opf::reference_property>(target) : nullptr;
}

bool is_index_organized(const opf::object* table) {
    std::int16_t organization = 0;
    return getShortPropValue(table, oracle_storage_property::organization, organization) &&
           organization == index_organized;
}

// The index that implements the table's primary key; null when there is none.
opf::object* primary_key_index(const opf::object* table) {
    opf::object* key = nullptr;
    opf::object* index = nullptr;
    getObjectPropValue(table, oracle_storage_property::primary_key, key);
    getObjectPropValue(key, oracle_storage_property::key_index, index);
    return index;
}

// Where a partition or LOB storage takes what it does not hold: its index,
// else its table, or the table's primary-key index when the table is
// index-organized.
const opf::object* owning_segment(const opf::object* o) {
    if (const opf::object* index = o->owner(meta_type::index)) return index;
    const opf::object* table = o->owner(meta_type::table);
    return table != nullptr && is_index_organized(table) ? primary_key_index(table) : table;
}

// The tablespace given to a table without one: its schema's default
// tablespace, else the model's. A schema or user names its default
// tablespace as a database does for the tables created in it.
storage_value default_tablespace(const opf::object* o) {
    opf::object* tablespace = nullptr;
    if (getObjectPropValue(dbOwner(o), oracle_storage_property::tablespace, tablespace) && tablespace != nullptr)
        return reference_to(tablespace);
    opf::model* m = o->model();
    if (m != nullptr &&
        getObjectPropValue(m->as_object(), oracle_storage_property::model_default_tablespace, tablespace))
        return reference_to(tablespace);
    return nullptr;
}

bool takes_from_owner(std::uint32_t property_id) {
    return property_id == oracle_storage_property::tablespace ||
           property_id == oracle_storage_property::segment_attributes_text ||
           property_id == oracle_storage_property::segment_attributes_local_text ||
           property_id == oracle_storage_property::segment_attributes_alter_text;
}

bool takes_from_tablespace(std::uint32_t property_id) {
    return isOracleStorageProp(property_id) || property_id == oracle_storage_property::logging;
}

}  // namespace

storage_value storedValue(const opf::object* o, std::uint32_t property_id) {
    const opf::object* source = o != nullptr ? o->property_source(property_id) : nullptr;
    return source != nullptr ? source->get_local_property(property_id) : nullptr;
}

storage_value storage_lookup::effective(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return nullptr;
    if (storage_value stored = storedValue(o, property_id)) return stored;
    return derived(o, property_id);
}

storage_value storage_lookup::derived(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return nullptr;
    const auto key = std::make_pair(o, property_id);
    if (const auto known = lookups_.find(key); known != lookups_.end())
        return known->second.open ? nullptr : known->second.value;  // open: a circle, which gives nothing
    if (depth_ >= max_depth) return nullptr;
    lookups_.emplace(key, lookup{});
    ++depth_;
    storage_value value = derive(o, property_id);
    --depth_;
    lookups_[key] = lookup{false, value};
    return value;
}

storage_value storage_lookup::derive(const opf::object* o, std::uint32_t property_id) {
    // A property the object may not inherit takes nothing from elsewhere.
    if (!o->is_not_inheritable(property_id)) {
        if (property_id == oracle_storage_property::tablespace) {
            const std::uint32_t type = o->type();
            storage_value found;
            if (type == meta_type::table || type == meta_type::materialized_view || type == meta_type::table_template ||
                type == meta_type::type_table)
                found = tablespace_of_table(o);
            else if (type == meta_type::index || type == meta_type::partition || type == meta_type::subpartition ||
                     type == meta_type::lob_storage || type == meta_type::materialized_view_log)
                found = tablespace_of_part(o);
            if (found) return found;
        }
        if (takes_from_owner(property_id))
            if (storage_value found = from_owner(o, property_id)) return found;
        if (takes_from_tablespace(property_id))
            if (storage_value found = from_tablespace(o, property_id)) return found;
    }
    return builtinStorageDefault(o, property_id);
}

// An index-organized table keeps its rows in its primary-key index: unless
// told to use the table's own physical properties it is stored where that
// index is. Otherwise its schema's or the model's default tablespace.
storage_value storage_lookup::tablespace_of_table(const opf::object* o) {
    const std::uint32_t type = o->type();
    if ((type == meta_type::table || type == meta_type::materialized_view) && is_index_organized(o) &&
        !boolProp(o, oracle_storage_property::use_iot_table_properties, false)) {
        const opf::object* index = primary_key_index(o);
        if (index != nullptr && index != o &&
            (index->has_local_property(oracle_storage_property::tablespace) ||
             index->has_inherited_property(oracle_storage_property::tablespace, false)))
            if (storage_value stored = storedValue(index, oracle_storage_property::tablespace)) return stored;
    }
    return default_tablespace(o);
}

// An index, partition, subpartition, LOB storage or materialized view log
// lies where the index it belongs to lies, else where its table (or an
// index-organized table's primary-key index) lies.
storage_value storage_lookup::tablespace_of_part(const opf::object* o) {
    if (storage_value found = effective(o->owner(meta_type::index), oracle_storage_property::tablespace)) return found;
    const opf::object* table = o->owner(meta_type::table);
    if (table == nullptr) return nullptr;
    if (is_index_organized(table)) {
        const opf::object* index = primary_key_index(table);
        if (index != nullptr && index != o) return effective(index, oracle_storage_property::tablespace);
    }
    return effective(table, oracle_storage_property::tablespace);
}

storage_value storage_lookup::from_owner(const opf::object* o, std::uint32_t property_id) {
    const opf::object* source = nullptr;
    switch (o->type()) {
    case meta_type::subpartition: source = o->owner(); break;
    case meta_type::index: source = o->owner(meta_type::table); break;
    case meta_type::partition:
    case meta_type::lob_storage: source = owning_segment(o); break;
    default: return nullptr;
    }
    return effective(source, property_id);
}

// The storage settings and LOGGING of a tablespace hold for what lies in it.
// In a tablespace of UNIFORM allocation every extent has its uniform size
// and extents never grow.
storage_value storage_lookup::from_tablespace(const opf::object* o, std::uint32_t property_id) {
    if (o->type() == meta_type::tablespace || o->type() == meta_type::tablespace_template) return nullptr;
    const opf::object* tablespace = referenced(effective(o, oracle_storage_property::tablespace));
    if (tablespace == nullptr || tablespace == o) return nullptr;
    std::int32_t allocation = 0;
    if (getPropValue(tablespace, oracle_storage_property::allocation_type, allocation) &&
        allocation == uniform_allocation) {
        if (property_id == oracle_storage_property::pctincrease)
            return std::make_shared<opf::long_property>(opf::long_int(0));
        std::int64_t size = 0;
        if ((property_id == oracle_storage_property::initial || property_id == oracle_storage_property::next) &&
            getLongLongPropValue(tablespace, oracle_storage_property::uniform_size, size))
            return std::make_shared<opf::long_long_property>(size);
    }
    const opf::meta_object* meta = opf::meta_type_of(tablespace);
    if (meta == nullptr || !meta->has_property(property_id)) return nullptr;
    return effective(tablespace, property_id);
}

bool isOracleStorageProp(std::uint32_t property_id) {
    switch (property_id) {
    case oracle_storage_property::dep_initial:
    case oracle_storage_property::dep_next:
    case oracle_storage_property::minextents:
    case oracle_storage_property::maxextents:
    case oracle_storage_property::pctincrease:
    case oracle_storage_property::buffer_pool:
    case oracle_storage_property::freelists:
    case oracle_storage_property::freelist_groups:
    case oracle_storage_property::optimal:
    case oracle_storage_property::storage_text:
    case oracle_storage_property::lob_storage_local_text:
    case oracle_storage_property::initial:
    case oracle_storage_property::next: return true;
    default: return false;
    }
}

bool isOraclePhysicalAttributesProp(std::uint32_t property_id) {
    switch (property_id) {
    case oracle_storage_property::pctfree:
    case oracle_storage_property::pctused:
    case oracle_storage_property::initrans:
    case oracle_storage_property::maxtrans:
    case oracle_storage_property::physical_attributes_text:
    case oracle_storage_property::physical_attributes_local_text:
    case oracle_storage_property::physical_attributes_alter_text: return true;
    default: return isOracleStorageProp(property_id);
    }
}

bool isOracleSegmentAttributesProp(std::uint32_t property_id) {
    switch (property_id) {
    case oracle_storage_property::logging:
    case oracle_storage_property::tablespace:
    case oracle_storage_property::segment_attributes_text:
    case oracle_storage_property::segment_attributes_local_text:
    case oracle_storage_property::segment_attributes_alter_text: return true;
    default: return isOraclePhysicalAttributesProp(property_id);
    }
}

}  // namespace nbx::catalog
