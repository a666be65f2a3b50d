// The Access generator's type list and its rules on alter scripts.

#include "access_schema_generation.h"

#include <algorithm>

#include "dbf/context.h"
#include "nbx/meta_type_ids.h"
#include "opf/delta.h"
#include "opf/object.h"

namespace dbf {
namespace {

namespace type = nbx::meta_type;

// Properties a table's change carries that need no DDL of the table's own.
constexpr std::uint32_t access_name_property = 1;
constexpr std::uint32_t access_parent_to_relations_property = 100;
constexpr std::uint32_t access_column_order_property = 225;
constexpr std::uint32_t access_primary_key_property = 314;

constexpr std::uint32_t access_forward_types[] = {type::schema,
                                                  type::partition_function,
                                                  type::partition_scheme,
                                                  type::assembly,
                                                  type::full_text_catalog,
                                                  type::default_template,
                                                  type::column_check_constraint_template,
                                                  type::type,
                                                  type::table,
                                                  type::view,
                                                  type::synonym,
                                                  type::procedure,
                                                  type::function,
                                                  type::trigger};
// The table's checks before its columns' (the reverse of the other families).
constexpr std::uint32_t access_alter_types[] = {type::column,
                                                type::table_check_constraint,
                                                type::column_check_constraint,
                                                type::key_constraint,
                                                type::index,
                                                type::full_text_index,
                                                type::index_member,
                                                type::relation,
                                                type::member};

}  // namespace

std::vector<std::uint32_t> access_database_schema_generation::object_types() const {
    if (built_) return types_;
    built_ = true;
    types_.assign(std::begin(access_forward_types), std::end(access_forward_types));
    if (generation_context() != nullptr && generation_context()->is_alter_script_context())
        types_.insert(types_.end(), std::begin(access_alter_types), std::end(access_alter_types));
    return types_;
}

bool access_database_schema_generation::is_valid_delta(const opf::delta_detail* change) const {
    if (change == nullptr) return false;
    const std::uint32_t changed_type = change->object_type();
    const std::vector<std::uint32_t> types = object_types();
    if (std::find(types.begin(), types.end(), changed_type) == types.end()) return false;
    const bool member = changed_type == type::index_member || changed_type == type::member;
    if (member && change->kind() != opf::detail_kind::created) return false;
    if (change->kind() == opf::detail_kind::modified &&
        (changed_type == type::table || changed_type == type::view || changed_type == type::materialized_view)) {
        const auto* modified = dynamic_cast<const opf::detail_modified*>(change);
        if (modified == nullptr) return false;
        if (!modified->child_order_changes().empty() || modified->old_owner() != nullptr) return true;
        std::vector<std::uint32_t> changed = modified->changed_properties();
        for (const std::uint32_t bookkeeping :
             {access_parent_to_relations_property, access_primary_key_property, access_column_order_property}) {
            const auto found = std::find(changed.begin(), changed.end(), bookkeeping);
            if (found != changed.end()) changed.erase(found);
        }
        if (changed.empty()) return false;
    }
    // What is left is decided by the kind's filter of generated elements.
    return base_schema_generation::is_valid_delta(change);
}

void access_database_schema_generation::check_for_tables_to_recreate(const entry& change,
                                                                     std::set<std::uint32_t>& ids) const {
    const opf::delta_detail* detail = tpx::referencedChange(change);
    if (detail != nullptr && detail->object_type() == type::column && detail->kind() == opf::detail_kind::modified &&
        is_valid_delta(detail)) {
        const auto* modified = dynamic_cast<const opf::detail_modified*>(detail);
        const std::vector<std::uint32_t> changed =
            modified != nullptr ? modified->changed_properties() : std::vector<std::uint32_t>{};
        const opf::object* column = live_object(detail->object_id());
        const opf::object* table = column != nullptr ? column->owner(type::table) : nullptr;
        if (table != nullptr && std::find(changed.begin(), changed.end(), access_name_property) != changed.end()) {
            ids.insert(table->id());
            return;
        }
    }
    base_schema_generation::check_for_tables_to_recreate(change, ids);
}

// A column moved within its table, or the table renamed (the database
// renames no table by a statement), is made by building the table again.
bool access_database_schema_generation::table_modification_forces_create(const opf::detail_modified* change) const {
    if (change == nullptr) return false;
    const std::vector<std::uint32_t> changed = change->changed_properties();
    if (std::find(changed.begin(), changed.end(), access_name_property) != changed.end()) return true;
    for (const opf::position_change* moved : change->child_order_changes())
        if (moved != nullptr && moved->object != nullptr && moved->object->type() == type::column) return true;
    return false;
}

}  // namespace dbf
