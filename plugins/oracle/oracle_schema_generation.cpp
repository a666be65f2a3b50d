// The Oracle generator's type list and its rules on alter scripts.

#include "oracle_schema_generation.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "dbf/context.h"
#include "nbx/meta_type_ids.h"
#include "opf/delta.h"
#include "opf/object.h"

namespace dbf {
namespace {

namespace type = nbx::meta_type;

// Property ids the rules read.
constexpr std::uint32_t oracle_expression_value_property = 436;
constexpr std::uint32_t oracle_organization_property = 371;
constexpr std::uint32_t oracle_computed_value_property = 815;
constexpr std::uint32_t oracle_sort_order_property = 1003;

// Created in every script, in this order; then, in an alter script, the
// types that only change. Roles come before users: a user's script grants it
// its roles, which must exist by then.
constexpr std::uint32_t oracle_forward_types[] = {
    type::profile, type::tablespace, type::schema,   type::sequence,
    type::type,    type::table,      type::view,     type::materialized_view,
    type::synonym, type::procedure,  type::function, type::package,
    type::trigger, type::role,       type::user};
constexpr std::uint32_t oracle_alter_types[] = {type::column,
                                                type::column_check_constraint,
                                                type::default_type,
                                                type::not_null_constraint,
                                                type::table_check_constraint,
                                                type::key_constraint,
                                                type::index,
                                                type::index_member,
                                                type::relation,
                                                type::member,
                                                type::where,
                                                type::connect_by,
                                                type::having,
                                                type::group_by,
                                                type::order_by,
                                                type::expression_column,
                                                type::select_from,
                                                type::lob_storage,
                                                type::system_privilege,
                                                type::object_privilege,
                                                type::role_privilege};

bool oracle_changed(const opf::detail_modified* change, std::uint32_t property) {
    if (change == nullptr) return false;
    const std::vector<std::uint32_t> changed = change->changed_properties();
    return std::find(changed.begin(), changed.end(), property) != changed.end();
}

}  // namespace

std::vector<std::uint32_t> oracle_database_schema_generation::object_types() const {
    if (built_) return types_;
    built_ = true;
    types_.assign(std::begin(oracle_forward_types), std::end(oracle_forward_types));
    if (generation_context() != nullptr && generation_context()->is_alter_script_context())
        types_.insert(types_.end(), std::begin(oracle_alter_types), std::end(oracle_alter_types));
    return types_;
}

void oracle_database_schema_generation::reset() {
    base_schema_generation::reset();
    indexes_handled_.clear();
}

bool oracle_database_schema_generation::do_schema_generation() {
    const bool done = base_schema_generation::do_schema_generation();
    sg_context* run = generation_context();
    if (run == nullptr) return done;
    constexpr std::string_view marker = "-- NOT ALTERED: ";
    for (const std::string& script : generated_scripts()) {
        for (std::size_t at = script.find(marker); at != std::string::npos; at = script.find(marker, at + 1)) {
            if (at != 0 && script[at - 1] != '\n') continue;
            const std::size_t end = script.find_first_of("\r\n", at);
            run->write_warning(
                script.substr(at + marker.size(), end == std::string::npos ? end : end - at - marker.size()));
        }
    }
    return done;
}

bool oracle_database_schema_generation::is_valid_delta(const opf::delta_detail* change) const {
    if (change == nullptr) return false;
    const std::uint32_t changed_type = change->object_type();
    // A LOB storage is written whenever it changes, whatever the filter says.
    if (!base_schema_generation::is_valid_delta(change) && changed_type != type::lob_storage) return false;
    const bool member = changed_type == type::member;
    const bool index_member = changed_type == type::index_member;
    switch (change->kind()) {
    case opf::detail_kind::modified: {
        if (member) return false;
        if (!index_member) return true;
        const auto* modified = dynamic_cast<const opf::detail_modified*>(change);
        if (!oracle_changed(modified, oracle_sort_order_property) &&
            !oracle_changed(modified, oracle_expression_value_property))
            return false;
        // One re-creation of the index covers all its members.
        const opf::object* found = live_object(change->object_id());
        if (found == nullptr || found->owner() == nullptr) return true;
        return indexes_handled_.insert(found->owner()->id()).second;
    }
    case opf::detail_kind::deleted: return !member && !index_member;
    default: return true;
    }
}

void oracle_database_schema_generation::check_for_tables_to_recreate(const entry& change,
                                                                     std::set<std::uint32_t>& ids) const {
    const opf::delta_detail* detail = tpx::referencedChange(change);
    if (detail != nullptr && detail->object_type() == type::column && detail->kind() == opf::detail_kind::modified) {
        if (!is_valid_delta(detail)) return;
        // A column becomes or stops being computed only by building its table again.
        if (oracle_changed(dynamic_cast<const opf::detail_modified*>(detail), oracle_computed_value_property)) {
            const opf::object* column = live_object(detail->object_id());
            const opf::object* table = column != nullptr ? column->owner(type::table) : nullptr;
            if (table != nullptr) {
                ids.insert(table->id());
                return;
            }
        }
    }
    base_schema_generation::check_for_tables_to_recreate(change, ids);
}

bool oracle_database_schema_generation::table_modification_forces_create(const opf::detail_modified* change) const {
    return base_schema_generation::table_modification_forces_create(change) ||
           oracle_changed(change, oracle_organization_property);
}

}  // namespace dbf
