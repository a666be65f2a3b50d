#include "hooks/views/select_clause.h"

#include "hooks/views/expression_column.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::views {

namespace {

constexpr std::uint32_t clause_name = 1;

const char* clauseKeyword(std::uint32_t t) {
    switch (t) {
    case meta_type::where: return "WHERE";
    case meta_type::having: return "HAVING";
    case meta_type::group_by: return "GROUP BY";
    case meta_type::order_by: return "ORDER BY";
    case meta_type::connect_by: return "CONNECT BY";
    default: return nullptr;
    }
}

}  // namespace

// A clause reads as its keyword; it has no name of its own.
bool NBXSelectClause::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                              std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != clause_name || value != nullptr) return true;
    if (const char* keyword = clauseKeyword(o->type())) value = std::make_unique<opf::string_property>(keyword);
    return true;
}

// A select holds at most one clause of each kind.
bool NBXSelectClause::ns_obj_create::do_it(opf::object* o) {
    const opf::object* select = o->owner();
    if (select == nullptr) return true;
    for (const opf::object* sibling : select->children())
        if (sibling != o && sibling->type() == o->type()) return false;
    return true;
}

bool NBXSelectClause::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                              const opf::shared_value&, opf::object*, opf::object*) {
    return property_id != clause_name || o->delete_property(clause_name);
}

bool NBXSelectClause::ns_obj_pre_delete::do_it(opf::object* o) { return NBXExpressionColumn::reportDerivedNameGone(o); }

}  // namespace nbx::views
