#include "hooks/views/view.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "hooks/database_objects/type_user.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/views/select.h"
#include "hooks/views/sql_expression.h"
#include "hooks/views/view_column.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::views {

namespace type = meta_type;

namespace {

constexpr std::uint32_t view_ddl_needs_parsing = 35;
constexpr std::uint32_t view_comment = 39;
constexpr std::uint32_t view_row_movement = 165;
constexpr std::uint32_t view_datatype = 236;
constexpr std::uint32_t view_oid_attributes = 594;
constexpr std::uint32_t view_supertype = 595;
constexpr std::uint32_t view_with_check_option = 743;
constexpr std::uint32_t view_under_table = 866;
constexpr std::uint32_t view_oid_column_name = 867;
constexpr std::uint32_t view_extend_subview = 905;
constexpr std::uint32_t view_unchecked_oid = 906;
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

bool viewAllowsDependent(opf::object* view, std::uint32_t property_id) {
    return NBXView::allowsPropToBeSet(view, property_id);
}

NBXPropertyDependency::rule_table buildViewRuleTable() {
    using namespace NBXPropertyDependency;
    rule_table rules;
    const auto simple = [&rules](std::uint32_t trigger, std::initializer_list<std::uint32_t> dependents) {
        for (const std::uint32_t dependent : dependents)
            rules.add_rule(trigger, std::make_unique<simple_dependency_rule>(dependent, &viewAllowsDependent));
    };
    simple(view_datatype, {view_with_oid, view_oid_attributes, view_supertype});
    simple(view_with_oid, {view_oid_attributes, view_supertype});
    simple(view_under_table, {view_extend_subview});
    simple(view_oid_column_name, {view_unchecked_oid});
    simple(view_with_check_option, {view_with_check});
    rules.add_rule(view_comment, std::make_unique<prop_inheritable_from_domain_only>());
    return rules;
}

// Appends one reason (after a line feed when there are some) and answers
// whether the checks go on: only when the reasons are wanted.
bool failViewCheck(std::string* message, bool& is_complete, const std::string& sentence) {
    is_complete = false;
    if (message == nullptr) return false;
    if (!message->empty()) message->push_back('\n');
    *message += sentence;
    return true;
}

// The selects, their core select and the view's columns as DDL generation
// needs them; false (with the reasons when wanted) otherwise.
bool checkViewSelects(const opf::object* view, const std::string& prefix, std::string* message, bool& is_complete) {
    const auto fail = [&](const std::string& sentence) { return failViewCheck(message, is_complete, sentence); };
    std::vector<opf::object*> selects;
    NBXViewOrMView::selects(view, selects);
    if (selects.empty() && !fail(prefix + " does not have any selects.")) return false;
    const opf::object* core = NBXViewOrMView::select(view);
    if (core == nullptr) return fail(prefix + " No Core Select.");
    if (!NBXObject::boolProp(core, view_can_not_be_deleted, false) &&
        !fail(prefix + " Core Select should not be allowed to be deleted."))
        return false;
    for (std::size_t i = 1; i < selects.size(); ++i)
        if (NBXObject::boolProp(selects[i], view_can_not_be_deleted, false) &&
            !fail(prefix + " has a non-core that is not allowed to be deleted."))
            return false;
    std::vector<opf::object*> columns;
    opf::children_by_type(view, columns, tables::NBXTableBase::columnType(view));
    for (const opf::object* column : columns) {
        if (NBXObject::stringProp(column, view_name).empty()) {
            if (!fail(prefix + " has unnamed columns.")) return false;
            break;
        }
        const opf::object* item = NBXViewColumn::selectColumn(column);
        if (item != nullptr && !item->is_attached(const_cast<opf::object*>(column)) &&
            !fail(NBXObject::metaName(item) + " is not observed by " + opf::object_full_path_name(column) + "."))
            return false;
    }
    // Texts that name a column which no longer exists.
    for (const opf::object* select : selects)
        for (const opf::object* child : select->children())
            if (NBXSQLExpression::isViewKind(child->type()) &&
                !NBXSQLExpression::checkReferencesResolve(child, message)) {
                is_complete = false;
                if (message == nullptr) return false;
            }
    return true;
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
    const auto go_on = [&](bool passed) {
        if (!passed) is_complete = false;
        return passed || message != nullptr;
    };
    if (!go_on(tables::NBXTableBase::checkHasColumns(view, message)) ||
        !go_on(database_objects::NBXTypeUser::isDatatypeComplete(view, message)) ||
        !go_on(tables::NBXTableOrViewDomain::typedTableOrViewIsComplete(view, message)))
        return false;
    const std::string prefix = NBXObject::metaName(view) + " " + opf::object_full_path_name(view);
    const bool object_view = tables::NBXTableOrViewDomain::isObjectType(view);
    if (object_view && NBXObject::isDB2(view) && tables::NBXTableOrViewDomain::underTable(view) == nullptr &&
        tables::NBXTableOrViewDomain::oidColumnName(view).empty() &&
        !failViewCheck(message, is_complete, "An OID column name has not been specified for root " + prefix + "."))
        return false;
    if (!NBXViewOrMView::isUserDefinedView(view) && !checkViewSelects(view, prefix, message, is_complete) &&
        message == nullptr)
        return false;
    if (object_view && !withOID(view) && superview(view) == nullptr)
        (void)failViewCheck(message, is_complete, prefix + " has not been assigned a superview.");
    return is_complete;
}

bool NBXView::allowsPropToBeSet(const opf::object* view, std::uint32_t property_id) {
    if (view == nullptr) return false;
    if (!database_objects::NBXTypeUser::allowsPropToBeSet(view, property_id) ||
        !tables::NBXTableOrViewDomain::typedTableAllowsPropToBeSet(view, property_id))
        return false;
    const bool object_view = tables::NBXTableOrViewDomain::isObjectType(view);
    switch (property_id) {
    case view_row_movement: return !NBXObject::isDB2(view) || view->num_children_of_type(type::select) > 1;
    case view_with_oid: return object_view;
    case view_oid_attributes: return object_view && withOID(view);
    case view_supertype: return object_view && !withOID(view);
    case view_with_check: return !NBXObject::isDB2zOS(view) || NBXObject::boolProp(view, view_with_check_option, false);
    case view_extend_subview: return tables::NBXTableOrViewDomain::underTable(view) != nullptr;
    case view_unchecked_oid: return !tables::NBXTableOrViewDomain::oidColumnName(view).empty();
    default: return true;
    }
}

const NBXPropertyDependency::rule_table& NBXView::viewRuleTable() {
    static const NBXPropertyDependency::rule_table rules = buildViewRuleTable();
    return rules;
}

bool NBXView::withOID(const opf::object* view) { return NBXObject::boolProp(view, view_with_oid, true); }

bool NBXView::withOIDDefault(const opf::object* view) {
    return view == nullptr || !view->has_property(view_oid_attributes);
}

opf::object* NBXView::superview(const opf::object* view) { return NBXObject::referenceProp(view, view_supertype); }

int NBXView::oidAttPosition(const opf::object* view, const opf::object* attribute) {
    if (view == nullptr || !view->has_property(view_oid_attributes)) return -1;
    std::vector<opf::object*> attributes;
    getObjectVectorPropValue(view, view_oid_attributes, attributes);
    const auto at = std::find(attributes.begin(), attributes.end(), attribute);
    return at == attributes.end() ? -1 : static_cast<int>(at - attributes.begin());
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

bool NBXView::ns_post_prop_set::do_it(opf::object* view, std::uint32_t property_id, const opf::abstract_property*,
                                      const opf::shared_value&, opf::object*, opf::object*) {
    return viewRuleTable().apply_rules(view, property_id);
}

bool NBXView::ns_post_prop_delete::do_it(opf::object* view, std::uint32_t property_id, const opf::shared_value&,
                                         opf::object*) {
    return viewRuleTable().apply_rules(view, property_id);
}

bool NBXView::ns_pre_replace_inherits_from::do_it(opf::object* view, opf::object* new_parent, opf::object*) {
    return viewRuleTable().check_rules(view, new_parent);
}

bool NBXView::ns_post_prop_set_not_inheritable::do_it(opf::object* view, std::uint32_t property_id,
                                                      const opf::shared_value&, bool, opf::object*) {
    return viewRuleTable().apply_rules(view, property_id);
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
