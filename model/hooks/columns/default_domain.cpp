// Defaults and Default Templates: storing an expression as a value and a
// quote flag, the values read when none is stored, telling the owning
// column when its default changes, and their completeness.

#include "hooks/columns/default_domain.h"
#include "hooks/columns/column_property_ids.h"

#include <string_view>

#include "hooks/columns/column_domain.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "tables/dependency_tables.h"

namespace nbx::columns {
namespace {

using namespace column_property;

namespace type = meta_type;

const NBXPropertyDependency::rule_table& defaultRules() {
    return tables::dependencyRules(tables::table_owner::default_domain);
}

bool beginsWithBuiltinKeyword(const opf::object* o, const std::string& text) {
    for (const std::string_view keyword : NBXDatabase::builtinDefaultValues(NBXObject::databaseType(o)))
        if (text.size() >= keyword.size() &&
            opf::equals_no_case(std::string_view(text).substr(0, keyword.size()), keyword))
            return true;
    return false;
}

opf::object* owningColumnDomain(const opf::object* o) {
    opf::object* owner = o->owner();
    return NBXColumnDomain::isColumnDomain(owner) ? owner : nullptr;
}

}  // namespace

bool unbindDefaultTemplateNoLongerGenerated(opf::object* template_object) {
    if (template_object->type() != type::default_template || NBXDefaultDomain::generateAsDefault(template_object))
        return true;
    for (opf::object* user : template_object->referencing_objects()) {
        if (user->type() != type::type) continue;
        const auto local = user->get_local_property(type_column_default);
        const auto* bound = dynamic_cast<const opf::reference_property*>(local.get());
        // A binding that cannot be undone is reported: the type would stay
        // bound to a DEFAULT that is no longer generated.
        if (bound != nullptr && bound->value() == template_object && !user->delete_property(type_column_default))
            return false;
    }
    return true;
}

bool NBXDefaultConstraint::isDefaultConstraint(std::uint32_t t) { return t == type::default_type; }

bool NBXDefaultConstraint::isDefaultConstraint(const opf::object* o) {
    return o != nullptr && isDefaultConstraint(o->type());
}

bool NBXDefaultDomain::isDefaultDomain(const opf::object* o) {
    return o != nullptr && (o->type() == type::default_template || o->type() == type::default_type);
}

bool NBXDefaultDomain::generateAsDefault(const opf::object* o) {
    return NBXObject::boolProp(o, generate_as_default, false);
}

bool NBXDefaultDomain::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    switch (property_id) {
    case schema: return generateAsDefault(o);
    case generate_as_default: return NBXDatabaseSQLServer::isSQLServerDatabase(NBXObject::databaseType(o));
    default: return true;
    }
}

bool NBXDefaultDomain::setDefaultValueFromExpression(opf::object* o, const std::string& expression, bool reset_quote) {
    const bool quoted = !expression.empty() && expression.front() == '\'' && expression.back() == '\'';
    if (quoted) {
        if (!o->set_property(quote_default, opf::bool_property(true))) return false;
    } else if (reset_quote && NBXObject::boolProp(o, quote_default, false)) {
        if (!o->set_property(quote_default, opf::bool_property(false))) return false;
    }
    const std::string value = quoted ? opf::strip_delimiter(expression, '\'') : expression;
    return o->set_property(default_value, opf::string_property(value));
}

bool NBXDefaultDomain::checkComplete(const opf::object* o, std::string* reasons) {
    if (o->has_property(default_value)) return true;
    if (o->model() != nullptr && NBXModel::defaultDomain(o->model(), type::default_template) == o) return true;
    if (reasons != nullptr) {
        if (!reasons->empty()) *reasons += '\n';
        *reasons +=
            NBXObject::metaName(o) + " " + opf::object_full_path_name(o) + " has not been assigned a default value.";
    }
    return false;
}

bool NBXDefaultDomain::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                               const opf::abstract_property* new_value,
                                               const opf::shared_value& old_value, opf::object*, opf::object*) {
    if (!defaultRules().apply_rules(o, property_id)) return false;
    if (property_id == default_expression) return o->delete_property(default_expression);
    if (property_id != default_value) return true;
    // The column shows this value as its Computed Default Value: tell its observers.
    opf::object* column = owningColumnDomain(o);
    const auto* text = dynamic_cast<const opf::string_property*>(new_value);
    if (column == nullptr || text == nullptr || text->value() == NBXColumnDomain::defaultExpression(column))
        return true;
    return column->refresh_property(computed_default_value, new_value, old_value.get());
}

bool NBXDefaultDomain::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                                  opf::object*) {
    return defaultRules().apply_rules(o, property_id);
}

bool NBXDefaultDomain::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                               const opf::shared_value&, bool, opf::object*) {
    return defaultRules().apply_rules(o, property_id);
}

// An expression written on the Default is stored as a value and a quote flag.
bool NBXDefaultDomain::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                              const opf::abstract_property* new_value, opf::object*) {
    if (property_id != default_expression) return true;
    const auto* text = dynamic_cast<const opf::string_property*>(new_value);
    return setDefaultValueFromExpression(o, text != nullptr ? text->value() : std::string(), true);
}

bool NBXDefaultDomain::ns_post_prop_get_semantic::do_it(opf::object* o, std::uint32_t property_id,
                                                        std::unique_ptr<opf::abstract_property>& value) {
    if (value != nullptr) return true;
    switch (property_id) {
    case default_expression: {
        if (const opf::object* column = owningColumnDomain(o)) {
            const std::string shown = NBXColumnDomain::defaultExpression(column);
            if (!shown.empty()) {
                value = std::make_unique<opf::string_property>(shown);
                return true;
            }
        }
        const std::string own = NBXObject::stringProp(o, default_value);
        if (!own.empty())
            value = std::make_unique<opf::string_property>(
                NBXObject::boolProp(o, quote_default, false) ? "'" + own + "'" : own);
        return true;
    }
    case quote_default: {
        const std::string own = NBXObject::stringProp(o, default_value);
        if (!own.empty() && beginsWithBuiltinKeyword(o, own)) value = std::make_unique<opf::bool_property>(false);
        return true;
    }
    case generate_as_default: value = std::make_unique<opf::bool_property>(false); return true;
    default: return true;
    }
}

// The column's default disappears with the Default: observers see it go.
bool NBXDefaultDomain::ns_obj_pre_delete::do_it(opf::object* o) {
    // Only a column shows a default; a Default Template under the model has
    // nothing to tell.
    opf::object* owner = owningColumnDomain(o);
    if (owner == nullptr || owner->state() != opf::state_normal) return true;
    if (owner->has_local_property(default_expression)) return owner->delete_property(default_expression);
    const std::string shown = NBXObject::stringProp(owner, default_expression);
    const opf::string_property old_text(shown);
    return owner->refresh_property(default_expression, nullptr, &old_text);
}

}  // namespace nbx::columns
