// The ODBC generator's type list and its rules on alter scripts.

#include "odbc_schema_generation.h"

#include <algorithm>
#include <initializer_list>

#include "dbf/context.h"
#include "nbx/meta_type_ids.h"
#include "opf/delta.h"
#include "opf/object.h"

namespace dbf {
namespace {

namespace type = nbx::meta_type;

constexpr std::uint32_t odbc_name_property = 1;
constexpr std::uint32_t odbc_not_null_property = 38;
constexpr std::uint32_t odbc_comment_property = 39;
constexpr std::uint32_t odbc_datatype_precision_property = 232;
constexpr std::uint32_t odbc_datatype_scale_property = 233;
constexpr std::uint32_t odbc_datatype_property = 236;
constexpr std::uint32_t odbc_datatype_length_property = 874;

constexpr std::uint32_t odbc_forward_types[] = {type::table, type::view};
constexpr std::uint32_t odbc_alter_types[] = {
    type::column, type::key_constraint, type::index,    type::index_member, type::relation,          type::member,
    type::where,  type::having,         type::group_by, type::order_by,     type::expression_column, type::select_from};

bool odbc_changed(const std::vector<std::uint32_t>& changed, std::initializer_list<std::uint32_t> wanted) {
    return std::any_of(changed.begin(), changed.end(), [&wanted](std::uint32_t id) {
        return std::find(wanted.begin(), wanted.end(), id) != wanted.end();
    });
}

// The object itself when it is a table, else its nearest table.
const opf::object* odbc_table_of(const opf::object* o) {
    if (o == nullptr) return nullptr;
    return o->type() == type::table ? o : o->owner(type::table);
}

// Whether the column stands last among its table's columns.
bool odbc_is_last_column(const opf::object* table, const opf::object* column) {
    std::vector<opf::object*> children;
    table->children(children);
    const opf::object* last = nullptr;
    for (const opf::object* child : children)
        if (child->type() == type::column) last = child;
    return last == column;
}

}  // namespace

std::vector<std::uint32_t> odbc_database_schema_generation::object_types() const {
    if (built_) return types_;
    built_ = true;
    types_.assign(std::begin(odbc_forward_types), std::end(odbc_forward_types));
    if (generation_context() != nullptr && generation_context()->is_alter_script_context())
        types_.insert(types_.end(), std::begin(odbc_alter_types), std::end(odbc_alter_types));
    return types_;
}

// A modified or deleted relation member is carried by its relation.
bool odbc_database_schema_generation::is_valid_delta(const opf::delta_detail* change) const {
    if (!base_schema_generation::is_valid_delta(change)) return false;
    return !(change->object_type() == type::member && change->kind() != opf::detail_kind::created);
}

void odbc_database_schema_generation::check_for_tables_to_recreate(const entry& change,
                                                                   std::set<std::uint32_t>& ids) const {
    const opf::delta_detail* detail = tpx::referencedChange(change);
    const std::uint32_t changed_type = detail != nullptr ? detail->object_type() : 0;
    if (changed_type != type::column && changed_type != type::index && changed_type != type::index_member) {
        base_schema_generation::check_for_tables_to_recreate(change, ids);
        return;
    }
    switch (detail->kind()) {
    case opf::detail_kind::created: {
        const opf::object* object = live_object(detail->object_id());
        const opf::object* table = odbc_table_of(object != nullptr ? object->owner() : nullptr);
        if (object == nullptr || table == nullptr) break;
        // A column added after the last one is an ADD COLUMN; anything else
        // rebuilds the table.
        if (changed_type == type::column && odbc_is_last_column(table, object)) return;
        ids.insert(table->id());
        return;
    }
    case opf::detail_kind::modified: {
        if (!is_valid_delta(detail)) return;
        const auto* modified = dynamic_cast<const opf::detail_modified*>(detail);
        const opf::object* object = live_object(detail->object_id());
        const opf::object* table = odbc_table_of(object != nullptr ? object->owner() : nullptr);
        // The column's script alters its default only: a new name, type or
        // nullability is made by building the table again, which keeps its
        // rows, rather than left out of the script.
        const bool rebuilds =
            modified != nullptr &&
            (odbc_changed(modified->changed_properties(), {odbc_name_property}) ||
             (changed_type == type::column &&
              odbc_changed(modified->changed_properties(),
                           {odbc_datatype_property, odbc_datatype_length_property, odbc_datatype_precision_property,
                            odbc_datatype_scale_property, odbc_not_null_property})));
        if (rebuilds && object != nullptr && table != nullptr) {
            ids.insert(table->id());
            return;
        }
        break;
    }
    case opf::detail_kind::deleted: {
        const auto* deleted = dynamic_cast<const opf::detail_delete*>(detail);
        if (const opf::object* table = odbc_table_of(deleted != nullptr ? deleted->owner() : nullptr)) {
            ids.insert(table->id());
            return;
        }
        break;
    }
    default: break;
    }
    base_schema_generation::check_for_tables_to_recreate(change, ids);
}

// A renamed or re-commented table cannot be altered in place here, nor can
// its columns be put in another order (the family's rule for moved columns).
bool odbc_database_schema_generation::table_modification_forces_create(const opf::detail_modified* change) const {
    if (base_schema_generation::table_modification_forces_create(change)) return true;
    return change != nullptr && odbc_changed(change->changed_properties(), {odbc_name_property, odbc_comment_property});
}

}  // namespace dbf
