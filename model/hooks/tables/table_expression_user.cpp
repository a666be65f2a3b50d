#include "hooks/tables/table_expression_user.h"

#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::tables {

opf::object* NBXTableExpressionUser::expression(const opf::object* user) {
    return user != nullptr ? user->child_at(meta_type::table_based_expression, 0) : nullptr;
}

// An expression user has one expression at most.
bool NBXTableExpressionUser::ns_validate::do_it(opf::object* o, std::string& report) {
    if (o->num_children_of_type(meta_type::table_based_expression) < 2) return true;
    if (!report.empty()) report += '\n';
    report += opf::object_full_path_name(o);
    report += " has more than one expression";
    return false;
}

}  // namespace nbx::tables
