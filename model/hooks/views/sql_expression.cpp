// The hooks of every SQL expression: parsing a new text, following the
// renames and deletions of what the text names, and the values an
// expression shows without storing them.

#include "hooks/views/sql_expression.h"

#include <algorithm>

#include "hooks/columns/check_constraint.h"
#include "hooks/relations/relation_base.h"
#include "hooks/tables/table_or_view.h"
#include "hooks/views/expression_column.h"
#include "hooks/views/sql_expression_references.h"
#include "hooks/views/view_sql_object.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/naming_options.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"

namespace nbx::views {

namespace type = meta_type;

namespace {

constexpr std::uint32_t expr_name = 1;
constexpr std::uint32_t expr_ddl_needs_parsing = 35;
constexpr std::uint32_t expr_schema = 54;
constexpr std::uint32_t expr_sql_ddl = 191;
constexpr std::uint32_t expr_condition = 196;
constexpr std::uint32_t expr_evaluated_with_owners = 268;
constexpr std::uint32_t expr_allow_parsing = 343;
constexpr std::uint32_t expr_reevaluate = 396;
constexpr std::uint32_t expr_expression_value = 436;
constexpr std::uint32_t expr_referenced_objects = 588;
constexpr std::string_view expr_no_expression = "_no_expression_";

std::string exprText(const opf::abstract_property* value) {
    const auto* text = dynamic_cast<const opf::string_property*>(value);
    return text != nullptr ? text->value() : std::string();
}

opf::object* exprReference(const opf::abstract_property* value) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(value);
    return reference != nullptr ? reference->value() : nullptr;
}

// Set while an expression refreshes the text its owner shows.
bool refreshing_owner_text = false;

bool allowsParsing(const opf::object* e) { return NBXObject::boolProp(e, expr_allow_parsing, true); }

std::vector<opf::object*> expressionSubjects(const opf::object* e) {
    std::vector<opf::object*> out;
    for (opf::subject* subject : e->observed_subjects())
        if (auto* o = dynamic_cast<opf::object*>(subject)) out.push_back(o);
    return out;
}

bool isAnyColumn(std::uint32_t t) { return t == type::column || t == type::view_column || t == type::mview_column; }

// The table or view an expression belongs to: renaming it leaves the text
// alone, since the text names its columns without it.
const opf::object* ownTableOrView(const opf::object* e) {
    const opf::object* sql_object = NBXSQLExpression::owningSQLObject(e);
    if (sql_object == nullptr || NBXSQLExpression::isViewKind(e->type())) return sql_object;
    const opf::object* owner = sql_object->owner();
    if (owner != nullptr && isAnyColumn(owner->type())) owner = owner->owner();
    return tables::NBXTableOrView::isTableOrView(sql_object) ? sql_object : owner;
}

// The old base name of a generated name: a local Name that starts with it
// goes when the text changes, so that the name follows the text again.
bool dropGeneratedName(opf::object* e) {
    if (!e->has_local_property(expr_name)) return true;
    std::string base;
    if (!NBXNamingOptions::NBXNamingOptionsUtil::generateBaseName(e, base) || base.empty()) return true;
    const std::string name = NBXObject::stringProp(e, expr_name);
    if (name.size() < base.size() || !opf::equals_no_case(std::string_view(name).substr(0, base.size()), base))
        return true;
    return e->delete_property(expr_name);
}

bool onColumnAboutToGo(opf::object* e, opf::object* column) {
    if (e->type() == type::expression_column && NBXExpressionColumn::simpleExpressionReferencedColumn(e) == column) {
        if (e->state() != opf::state_normal) return true;
        return opf::framework::instance().delete_object(e);
    }
    // The text keeps the name: removing it would leave broken SQL ("a +").
    // The expression reports it as incomplete instead (checkReferencesResolve).
    return true;
}

bool onNameSet(opf::object* e, opf::object* x, const opf::property_set_message& m) {
    const opf::object* y = m.real_owner();
    if (y != x && !x->inherits_from(y, false)) return true;
    if (y == ownTableOrView(e)) return true;
    const std::string new_name = exprText(m.new_value().get());
    const std::string old_name = exprText(m.old_value().get());
    bool changed = false;
    if (isAnyColumn(x->type())) {
        if (!NBXSQLExpression::renameColumnInSQLText(e, x, new_name, old_name, changed)) return false;
        if (!changed || e->type() != type::expression_column ||
            NBXExpressionColumn::simpleExpressionReferencedColumn(e) == nullptr || e->has_local_property(expr_name) ||
            new_name == old_name)
            return true;
        const opf::string_property now(new_name);
        const opf::string_property was(old_name);
        return e->refresh_property(expr_name, &now, &was);
    }
    if (tables::NBXTableOrView::isTableOrView(x))
        return NBXSQLExpression::renameTableInSQLText(e, x, new_name, old_name, changed);
    if (x->type() == type::select_from)
        return NBXViewSQLObject::renameQualifiedReferences(e, x, new_name, old_name, changed);
    if (x->type() == type::schema) {
        // Every table the text names in that schema is rewritten, not the first only.
        for (opf::object* subject : expressionSubjects(e)) {
            if (subject->type() == type::select_from) subject = relations::NBXRelationBase::parentTable(subject);
            if (!tables::NBXTableOrView::isTableOrView(subject)) continue;
            std::string owner;
            if (!NBXObject::dbOwner(subject, owner) || owner != new_name) continue;
            if (!NBXSQLExpression::renameSchemaInSQLText(e, subject, new_name, old_name, changed)) return false;
        }
    }
    return true;
}

bool onSchemaSet(opf::object* e, opf::object* x, const opf::property_set_message& m) {
    if (m.real_owner() != x) return true;
    opf::object* new_schema = exprReference(m.new_value().get());
    opf::object* old_schema = exprReference(m.old_value().get());
    if (new_schema == nullptr || old_schema == nullptr) return true;
    if (old_schema->is_attached(e)) (void)old_schema->remove_observer(e);
    if (!new_schema->is_attached(e)) (void)new_schema->add_observer(e);
    bool changed = false;
    return NBXSQLExpression::renameSchemaInSQLText(e, x, NBXObject::stringProp(new_schema, expr_name),
                                                   NBXObject::stringProp(old_schema, expr_name), changed);
}

}  // namespace

opf::object* NBXSQLExpression::owningSQLObject(const opf::object* e) {
    if (e == nullptr) return nullptr;
    opf::object* owner = e->owner();
    if (isViewKind(e->type())) return owner != nullptr ? owner->owner() : nullptr;
    if (!isSQLExpression(e->type()) || owner == nullptr) return nullptr;
    return owner->type() == type::index_member ? owner->owner() : owner;
}

bool NBXSQLExpression::checkHasText(const opf::object* e, std::string* message) {
    if (!sqlDDL(e).empty()) return true;
    if (message != nullptr) {
        if (!message->empty()) message->push_back('\n');
        *message +=
            NBXObject::metaName(e) + " " + opf::object_full_path_name(e) + " has not been assigned an expression";
    }
    return false;
}

bool NBXSQLExpression::checkReferencesResolve(const opf::object* e, std::string* message) {
    const std::string text = sqlDDL(e);
    std::vector<NBXParsedReference> names;
    if (e == nullptr || text.empty() || !parseTextAsType(e, text, e->type(), names)) return true;
    bool complete = true;
    for (const NBXParsedReference& name : names) {
        std::string table = name.table;
        NBXReferencedColumnInfo info;
        if (findReferencedColumn(e->owner(), name.schema, table, name.column, info)) continue;
        complete = false;
        if (message == nullptr) return false;
        std::string written = name.column;
        if (!name.table.empty()) written = name.table + "." + written;
        if (!name.schema.empty()) written = name.schema + "." + written;
        if (!message->empty()) message->push_back('\n');
        *message += NBXObject::metaName(e) + " " + opf::object_full_path_name(e) + " refers to " + written +
                    ", which is not a column it can read.";
    }
    return complete;
}

bool NBXSQLExpression::ns_post_prop_set::do_it(opf::object* e, std::uint32_t property_id,
                                               const opf::abstract_property* new_value, const opf::shared_value&,
                                               opf::object*, opf::object*) {
    if (property_id != expr_sql_ddl) return true;
    if (!dropGeneratedName(e)) return false;
    const std::string text = exprText(new_value);
    if (NBXModel::modelState(e->model()) != NBXModel::Normal) {
        if (opf::object* sql_object = owningSQLObject(e);
            sql_object != nullptr && !sql_object->set_property(expr_ddl_needs_parsing, opf::bool_property(true)))
            return false;
        if (e->type() == type::expression_column && !e->set_property(expr_reevaluate, opf::bool_property(true)))
            return false;
        (void)parseSQLText(e, text);  // a text that does not parse stays as written
    } else if (allowsParsing(e)) {
        (void)parseSQLText(e, text);  // a text that does not parse stays as written
    }
    if (e->state() != opf::state_normal || refreshing_owner_text) return true;
    opf::object* owner = e->owner();
    if (owner == nullptr) return true;
    std::uint32_t shown = 0;
    if (columns::NBXCheckConstraint::isCheckConstraint(owner)) shown = expr_condition;
    if (owner->type() == type::index_member) shown = expr_expression_value;
    if (shown == 0) return true;
    // The owner's own hooks may write the text back to the expression while
    // it is refreshed; that write must not refresh the owner again.
    refreshing_owner_text = true;
    const opf::string_property value(text);
    const bool refreshed = owner->refresh_property(shown, &value, nullptr);
    refreshing_owner_text = false;
    return refreshed;
}

bool NBXSQLExpression::ns_update::do_it(opf::object* e, opf::subject*, const opf::message& m) {
    if (!m.flag_a()) return true;
    opf::object* x = m.object();
    if (x == nullptr) return true;
    if (m.kind() == opf::message_kind::obj_pre_delete) {
        if (x->is_attached(e)) (void)x->remove_observer(e);
        return isAnyColumn(x->type()) ? onColumnAboutToGo(e, x) : true;
    }
    if (m.kind() != opf::message_kind::property_set) return true;
    switch (x->type()) {
    case type::column:
    case type::table:
    case type::view:
    case type::materialized_view:
    case type::view_column:
    case type::mview_column:
    case type::select_from:
    case type::schema: break;
    default: return true;
    }
    const auto* set = m.as_property_set();
    if (set == nullptr) return true;
    if (set->property_id() == expr_schema) return onSchemaSet(e, x, *set);
    if (set->property_id() == expr_name) return onNameSet(e, x, *set);
    return true;
}

bool NBXSQLExpression::ns_obj_pre_delete::do_it(opf::object* e) {
    for (opf::object* subject : expressionSubjects(e)) (void)subject->remove_observer(e);  // going anyway
    return true;
}

bool NBXSQLExpression::ns_post_prop_get::do_it(opf::object* e, std::uint32_t property_id,
                                               std::unique_ptr<opf::abstract_property>& value) {
    switch (property_id) {
    case expr_name: {
        if (e->has_local_property(expr_name)) return true;
        const std::string text = sqlDDL(e);
        value = std::make_unique<opf::string_property>(text.empty() ? std::string(expr_no_expression) : text);
        return true;
    }
    // Computed for `e` itself unless it stores a value or inherits a stored
    // one: a value found otherwise was computed by a template's read hook
    // (the expression inherits from its owner's template's expression) and
    // describes the template's text, not this one.
    case expr_evaluated_with_owners:
        if (!NBXObject::needsComputedDefault(e, property_id, value.get())) return true;
        value = std::make_unique<opf::string_property>(addOwnerToColumnNamesInSQLText(e));
        return true;
    case expr_referenced_objects: {
        if (!NBXObject::needsComputedDefault(e, property_id, value.get())) return true;
        value.reset();
        std::vector<opf::object*> subjects = expressionSubjects(e);
        if (subjects.empty()) return true;
        auto list = std::make_unique<opf::vector_property>();
        for (auto it = subjects.rbegin(); it != subjects.rend(); ++it)
            list->push_back(new opf::reference_property(*it));
        value = std::move(list);
        return true;
    }
    default: return true;
    }
}

}  // namespace nbx::views
