#include "hooks/views/view.h"

#include <vector>

#include "hooks/tables/table_base.h"
#include "hooks/views/select.h"
#include "hooks/views/sql_expression.h"
#include "hooks/views/view_column.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::views {

namespace type = meta_type;

namespace {

constexpr std::uint32_t view_ddl_needs_parsing = 35;
constexpr std::uint32_t view_can_not_be_deleted = 90;
constexpr std::uint32_t view_constraint_type = 204;
constexpr std::uint32_t view_constraint_name = 566;
constexpr std::uint32_t view_with_oid = 593;
constexpr std::uint32_t view_security_type = 606;
constexpr std::uint32_t view_algorithm = 607;
constexpr std::uint32_t view_definer = 608;
constexpr std::uint32_t view_with_check = 614;
constexpr std::uint32_t view_schema_binding = 741;
constexpr std::uint32_t view_name = 1;

bool withCheckDefaultsToCascaded(std::uint32_t kind) {
    switch (kind) {
    case 166:
    case 167:
    case 196:
    case 305:
    case 357:  // MySQL
    case 228:
    case 229:
    case 230: return true;  // DB2 z/OS
    default: return false;
    }
}

}  // namespace

bool NBXView::isView(std::uint32_t t) {
    switch (t) {
    case type::view:
    case type::materialized_view:
    case type::view_template:
    case type::common_table_expression:
    case type::internal_view: return true;
    default: return false;
    }
}

bool NBXView::isView(const opf::object* o) { return o != nullptr && isView(o->type()); }

bool NBXView::parseView(opf::object* view) {
    if (view == nullptr || !view->has_property(view_ddl_needs_parsing)) return true;
    const bool needed = NBXObject::boolProp(view, view_ddl_needs_parsing, false);
    (void)view->delete_property(view_ddl_needs_parsing);  // a mark that stays asks again next time
    if (!needed) return true;
    std::vector<opf::object*> selects;
    NBXViewOrMView::selects(view, selects);
    for (opf::object* select : selects) NBXSelect::reparseSelectSQLObjects(select);
    return true;
}

bool NBXView::complete(const opf::object* view, std::string* message) {
    bool is_complete = true;
    const std::string prefix = NBXObject::metaName(view) + " " + opf::object_full_path_name(view);
    const auto fail = [&](const std::string& sentence) {
        is_complete = false;
        if (message == nullptr) return;
        if (!message->empty()) message->push_back('\n');
        *message += sentence;
    };
    if (NBXViewOrMView::isUserDefinedView(view)) return true;
    std::vector<opf::object*> selects;
    NBXViewOrMView::selects(view, selects);
    if (selects.empty()) fail(prefix + " does not have any selects.");
    if (!is_complete && message == nullptr) return false;
    const opf::object* core = NBXViewOrMView::select(view);
    if (core == nullptr) {
        fail(prefix + " No Core Select.");
        return is_complete;
    }
    if (!NBXObject::boolProp(core, view_can_not_be_deleted, false))
        fail(prefix + " Core Select should not be allowed to be deleted.");
    for (std::size_t i = 1; i < selects.size(); ++i)
        if (NBXObject::boolProp(selects[i], view_can_not_be_deleted, false))
            fail(prefix + " has a non-core that is not allowed to be deleted.");
    std::vector<opf::object*> columns;
    opf::children_by_type(view, columns, tables::NBXTableBase::columnType(view));
    for (const opf::object* column : columns) {
        if (!is_complete && message == nullptr) return false;
        if (NBXObject::stringProp(column, view_name).empty()) {
            fail(prefix + " has unnamed columns.");
            break;
        }
        const opf::object* item = NBXViewColumn::selectColumn(column);
        if (item != nullptr && !item->is_attached(const_cast<opf::object*>(column)))
            fail(NBXObject::metaName(item) + " is not observed by " + opf::object_full_path_name(column) + ".");
    }
    // Texts that name a column which no longer exists.
    for (const opf::object* select : selects)
        for (const opf::object* child : select->children())
            if (NBXSQLExpression::isViewKind(child->type()) &&
                !NBXSQLExpression::checkReferencesResolve(child, message))
                is_complete = false;
    return is_complete;
}

bool NBXView::ns_pre_prop_set::do_it(opf::object* view, std::uint32_t property_id,
                                     const opf::abstract_property* new_value, opf::object*) {
    if (property_id == view_constraint_type) {
        const auto* kind = dynamic_cast<const opf::int_property*>(new_value);
        const bool read_only = kind != nullptr && kind->value() == 1;
        return !read_only || !view->has_local_property(view_constraint_name) ||
               view->delete_property(view_constraint_name);
    }
    if (property_id == view_constraint_name) {
        // A named constraint is a check option.
        if (view->has_property(view_constraint_type) && NBXObject::longProp(view, view_constraint_type) != 1)
            return true;
        return view->set_property(view_constraint_type, opf::int_property(0));
    }
    return true;
}

bool NBXView::ns_pre_prop_delete::do_it(opf::object* view, std::uint32_t property_id, opf::object*) {
    if (property_id != view_constraint_type || !view->has_local_property(view_constraint_name)) return true;
    return view->delete_property(view_constraint_name);
}

// The option dependency rules are not built yet.
bool NBXView::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                      const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// The option dependency rules are not built yet.
bool NBXView::ns_post_prop_delete::do_it(opf::object*, std::uint32_t, const opf::shared_value&, opf::object*) {
    return true;
}

// The option dependency rules are not built yet.
bool NBXView::ns_pre_replace_inherits_from::do_it(opf::object*, opf::object*, opf::object*) { return true; }

// The option dependency rules are not built yet.
bool NBXView::ns_post_prop_set_not_inheritable::do_it(opf::object*, std::uint32_t, const opf::shared_value&, bool,
                                                      opf::object*) {
    return true;
}

bool NBXView::ns_post_prop_get::do_it(opf::object* view, std::uint32_t property_id,
                                      std::unique_ptr<opf::abstract_property>& value) {
    if (value != nullptr) return true;
    switch (property_id) {
    case view_with_oid: value = std::make_unique<opf::bool_property>(true); break;
    case view_security_type: value = std::make_unique<opf::int_property>(1); break;
    case view_algorithm: value = std::make_unique<opf::int_property>(0); break;
    case view_definer: value = std::make_unique<opf::string_property>("CURRENT_USER"); break;
    case view_with_check:
        if (withCheckDefaultsToCascaded(NBXObject::databaseType(view))) value = std::make_unique<opf::int_property>(0);
        break;
    default: break;
    }
    return true;
}

// An indexed SQL Server view must be bound to its schema.
bool NBXView::ns_post_add_child::do_it(opf::object* view, opf::object* child) {
    if (child->type() != type::index || !NBXObject::isSQLServer(view)) return true;
    return view->set_property(view_schema_binding, opf::bool_property(true));
}

}  // namespace nbx::views
