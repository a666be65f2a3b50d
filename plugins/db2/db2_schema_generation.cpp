// The DB2 generator's type list and its rule on the changes of an alter script.

#include "db2_schema_generation.h"

#include <iterator>

#include "db2_generation_rules.h"
#include "dbf/context.h"
#include "nbx/meta_type_ids.h"
#include "opf/delta.h"

namespace dbf {
namespace {

namespace type = nbx::meta_type;

// Created in every script, in this order; then, in an alter script, the
// types that only change. Sequences come before the tables whose defaults
// and triggers use them.
constexpr std::uint32_t db2_forward_types[] = {
    type::tablespace,        type::schema,  type::type,      type::sequence, type::table,  type::view,
    type::materialized_view, type::synonym, type::procedure, type::function, type::trigger};
constexpr std::uint32_t db2_alter_types[] = {type::type_attribute,
                                             type::column,
                                             type::column_check_constraint,
                                             type::default_type,
                                             type::table_check_constraint,
                                             type::key_constraint,
                                             type::index,
                                             type::index_member,
                                             type::relation,
                                             type::member,
                                             type::where,
                                             type::having,
                                             type::group_by,
                                             type::order_by,
                                             type::expression_column,
                                             type::select_from,
                                             type::system_privilege,
                                             type::object_privilege,
                                             type::role_privilege};

}  // namespace

std::vector<std::uint32_t> db2_database_schema_generation::object_types() const {
    if (built_) return types_;
    built_ = true;
    types_.assign(std::begin(db2_forward_types), std::end(db2_forward_types));
    if (generation_context() != nullptr && generation_context()->is_alter_script_context())
        types_.insert(types_.end(), std::begin(db2_alter_types), std::end(db2_alter_types));
    return types_;
}

bool db2_database_schema_generation::is_valid_delta(const opf::delta_detail* change) const {
    if (!base_schema_generation::is_valid_delta(change) || !db2_member_change_is_own(change)) return false;
    db2_report_unsafe_change(change, db2_family::luw, generation_context(), reported_);
    return true;
}

}  // namespace dbf
