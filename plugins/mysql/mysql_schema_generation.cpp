// The MySQL generator's type list and its rule on the changes of an alter script.

#include "mysql_schema_generation.h"

#include <algorithm>

#include "dbf/context.h"
#include "nbx/meta_type_ids.h"
#include "opf/delta.h"

namespace dbf {
namespace {

namespace type = nbx::meta_type;

constexpr std::uint32_t mysql_sort_order_property = 1003;

// Created in every script, in this order; then, in an alter script, the
// types that only change.
constexpr std::uint32_t mysql_forward_types[] = {type::schema,   type::table,   type::view, type::procedure,
                                                 type::function, type::trigger, type::user};
constexpr std::uint32_t mysql_alter_types[] = {type::column,         type::column_check_constraint,
                                               type::default_type,   type::table_check_constraint,
                                               type::key_constraint, type::index,
                                               type::index_member,   type::relation,
                                               type::member,         type::where,
                                               type::having,         type::group_by,
                                               type::order_by,       type::expression_column,
                                               type::select_from,    type::object_privilege,
                                               type::role_privilege};

}  // namespace

std::vector<std::uint32_t> mysql_database_schema_generation::object_types() const {
    if (built_) return types_;
    built_ = true;
    types_.assign(std::begin(mysql_forward_types), std::end(mysql_forward_types));
    if (generation_context() != nullptr && generation_context()->is_alter_script_context())
        types_.insert(types_.end(), std::begin(mysql_alter_types), std::end(mysql_alter_types));
    return types_;
}

bool mysql_database_schema_generation::is_valid_delta(const opf::delta_detail* change) const {
    if (change == nullptr || !base_schema_generation::is_valid_delta(change)) return false;
    const std::uint32_t changed_type = change->object_type();
    const bool index_member = changed_type == type::index_member;
    if (!index_member && changed_type != type::member) return true;
    if (change->kind() == opf::detail_kind::modified) {
        // Only a member's direction reaches the server (its index is made again).
        const auto* modified = dynamic_cast<const opf::detail_modified*>(change);
        if (!index_member || modified == nullptr) return false;
        const std::vector<std::uint32_t> changed = modified->changed_properties();
        return std::find(changed.begin(), changed.end(), mysql_sort_order_property) != changed.end();
    }
    if (change->kind() == opf::detail_kind::deleted) {
        // Deleted with its index or relation: the owner's drop covers it.
        const auto* deleted = dynamic_cast<const opf::detail_delete*>(change);
        return deleted != nullptr && deleted->owner() != nullptr;
    }
    return true;
}

}  // namespace dbf
