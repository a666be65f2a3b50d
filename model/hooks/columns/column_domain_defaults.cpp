// A column's default lives in its Default object (206). The column reads it
// through 808, 811, 813 and 814, and a value written there goes to the
// Default object; 821 gives NOT NULL columns a value to insert.

#include "hooks/columns/column_domain_defaults.h"
#include "hooks/database_objects/type_user.h"

#include <string>
#include <string_view>
#include <vector>

#include "hooks/columns/column.h"
#include "hooks/columns/column_datatype_lookups.h"
#include "hooks/columns/column_domain.h"
#include "hooks/columns/column_nullability.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/columns/default_domain.h"
#include "hooks/columns/table_or_view_column.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::columns {
namespace {

using namespace column_property;

namespace type = meta_type;

std::string stringOf(const opf::abstract_property* value) {
    const auto* text = dynamic_cast<const opf::string_property*>(value);
    return text != nullptr ? text->value() : std::string();
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && opf::equals_no_case(text.substr(0, prefix.size()), prefix);
}

opf::object* defaultObjectOrNew(opf::object* column) {
    opf::object* existing = NBXColumnDomain::defaultConstraint(column);
    return existing != nullptr ? existing : NBXColumnDomain::createDefaultConstraint(column);
}

// 813 inferred from the text 811 reads: functions, keywords and quoted or
// bracketed texts are written as they are; otherwise character and
// date-time columns quote their default.
bool inferQuote(const opf::object* column, const std::string& v) {
    if (!v.empty()) {
        if (v.find('(') != std::string::npos) return false;
        for (const std::string_view keyword : NBXDatabase::builtinDefaultValues(NBXObject::databaseType(column)))
            if (startsWithNoCase(v, keyword)) return false;
        if (v.front() == '\'' || v.front() == '[' || startsWithNoCase(v, "N'")) return false;
    }
    return database_objects::NBXTypeUser::isCharacterType(column) ||
           database_objects::NBXTypeUser::isDateTimeType(column);
}

bool readQuote(const opf::object* column) {
    if (const opf::object* default_object = NBXColumnDomain::defaultConstraint(column)) {
        const opf::value_ref quote = default_object->read_property(quote_default);
        if (const bool* flag = quote.as<bool>()) return *flag;
    }
    return inferQuote(column, NBXColumnDomain::defaultValue(column));
}

// What a NOT NULL column inserts when it has no default.
bool insertValue(const opf::object* column, std::string& out) {
    out = NBXColumnDomain::defaultExpression(column);
    if (!out.empty()) return true;
    const std::uint32_t kind = NBXObject::databaseType(column);
    if (database_objects::NBXTypeUser::isCharacterType(column) ||
        (NBXDatabaseMySQL::isMySQLDatabase(kind) &&
         NBXDatabaseMySQL::typeIsText(database_objects::NBXTypeUser::builtinTypeName(column)))) {
        out = "' '";
        return true;
    }
    if (database_objects::NBXTypeUser::isIntegralType(column)) {
        out = "0";
        return true;
    }
    if (database_objects::NBXTypeUser::isNumericType(column)) {
        out = "0.0";
        return true;
    }
    return false;
}

}  // namespace

opf::object* NBXColumnDomain::defaultConstraint(const opf::object* o) {
    return o != nullptr ? o->child_at(type::default_type, 0) : nullptr;
}

opf::object* NBXColumnDomain::createDefaultConstraint(opf::object* o) {
    return o != nullptr ? opf::framework::instance().create_object(type::default_type, o) : nullptr;
}

bool NBXColumnDomain::setDefaultExpression(opf::object* o, const std::string& text) {
    return o->set_property(default_expression, opf::string_property(text));
}

std::string NBXColumnDomain::defaultExpression(const opf::object* o) {
    return NBXObject::stringProp(o, default_expression);
}

std::string NBXColumnDomain::defaultValue(const opf::object* o) {
    return NBXObject::stringProp(o, computed_default_value);
}

bool NBXColumnDomain::quoteDefaultValue(const opf::object* o) {
    return NBXObject::boolProp(o, computed_quote_default, false);
}

bool NBXColumnDomain::defaultIsNotValidValue(const opf::object* o) {
    // The list first: most columns have none, and the default is read
    // through the hooks that resolve it (the explorer asks this of every
    // column shown after each change).
    const opf::object* list = validValuesList(o);
    if (list == nullptr) return false;
    const std::string expression = defaultExpression(o);
    if (expression.empty()) return false;
    const bool quoted = NBXObject::boolProp(list, quote_default, false);
    const std::size_t count = list->num_children_of_type(type::valid_value);
    for (std::size_t i = 0; i < count; ++i) {
        std::string value = opf::object_name(list->child_at(type::valid_value, static_cast<std::uint32_t>(i)));
        if (quoted) value = "'" + value + "'";
        if (value == expression) return false;
    }
    return true;
}

namespace column_defaults {

bool beforeSet(opf::object* column, std::uint32_t property_id, const opf::abstract_property* value) {
    switch (property_id) {
    case computed_default_value: {
        opf::object* default_object = defaultObjectOrNew(column);
        return default_object != nullptr &&
               NBXDefaultDomain::setDefaultValueFromExpression(default_object, stringOf(value), false);
    }
    case computed_quote_default: {
        opf::object* default_object = defaultObjectOrNew(column);
        const auto* flag = dynamic_cast<const opf::bool_property*>(value);
        return default_object != nullptr && flag != nullptr &&
               default_object->set_property(quote_default, opf::bool_property(flag->value()));
    }
    case column_default: {
        opf::object* default_object = NBXColumnDomain::defaultConstraint(column);
        if (default_object != nullptr) {
            if (!default_object->delete_property(default_value) || !default_object->delete_property(quote_default))
                return false;
        } else {
            default_object = NBXColumnDomain::createDefaultConstraint(column);
            if (default_object == nullptr) return false;
        }
        const auto* target = dynamic_cast<const opf::reference_property*>(value);
        // The binding follows the template's own rules; the column's set goes on either way.
        (void)NBXObject::setInheritsFrom(default_object, target != nullptr ? target->value() : nullptr);
        return true;
    }
    default: return true;
    }
}

bool afterSet(opf::object* column, std::uint32_t property_id, const opf::abstract_property* value) {
    switch (property_id) {
    case default_expression: {
        opf::object* default_object = defaultObjectOrNew(column);
        return default_object != nullptr &&
               NBXDefaultDomain::setDefaultValueFromExpression(default_object, stringOf(value), true);
    }
    case computed_default_value:
    case computed_quote_default:
    case column_default: return column->delete_property(property_id);
    default: return true;
    }
}

bool beforeDelete(opf::object* column, std::uint32_t property_id) {
    if (property_id != default_expression) return true;
    opf::object* default_object = NBXColumnDomain::defaultConstraint(column);
    if (default_object == nullptr || default_object->state() != opf::state_normal) return true;
    return opf::framework::instance().delete_object(default_object);
}

bool reads(std::uint32_t property_id) {
    switch (property_id) {
    case computed_default_value:
    case default_expression:
    case computed_quote_default:
    case column_default:
    case insert_value_for_column: return true;
    default: return false;
    }
}

bool read(const opf::object* column, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) {
    if (!reads(property_id)) return false;
    const opf::object* default_object = NBXColumnDomain::defaultConstraint(column);
    switch (property_id) {
    case computed_default_value: {
        if (column->has_local_property(property_id) && NBXColumn::isColumn(column) &&
            NBXTableOrViewColumn::isFK(column)) {
            value = std::make_unique<opf::string_property>("");
            return true;
        }
        const std::string text = NBXObject::stringProp(default_object, default_value);
        if (!text.empty()) value = std::make_unique<opf::string_property>(text);
        return true;
    }
    case default_expression: {
        const std::string text = NBXColumnDomain::defaultValue(column);
        if (!text.empty()) value = std::make_unique<opf::string_property>(readQuote(column) ? "'" + text + "'" : text);
        return true;
    }
    case computed_quote_default: value = std::make_unique<opf::bool_property>(readQuote(column)); return true;
    case column_default: {
        if (default_object == nullptr) return true;
        value.reset();
        if (default_object->has_local_property(default_value)) return true;
        opf::object* bound = default_object->inherits_from_at(0);
        if (bound != nullptr && bound->type() == type::default_template)
            value = std::make_unique<opf::reference_property>(bound);
        return true;
    }
    case insert_value_for_column: {
        if (!NBXBaseColumnDomain::isNotNull(column)) return true;
        std::string text;
        if (insertValue(column, text))
            value = std::make_unique<opf::string_property>(text);
        else
            value.reset();
        return true;
    }
    default: return false;
    }
}

}  // namespace column_defaults

bool NBXColumnDomain::checkComplete(const opf::object* o, std::string* reasons) {
    bool complete = true;
    auto fail = [&](const std::string& reason) {
        complete = false;
        if (reasons == nullptr) return;
        if (!reasons->empty()) *reasons += '\n';
        *reasons += reason;
    };
    if (defaultIsNotValidValue(o)) {
        fail(opf::object_type_as_string(o) + " " + opf::object_full_path_name(o) +
             " has a Default value that is inconsistent with its allowed Valid Values.");
        if (reasons == nullptr) return false;
    }
    const std::uint32_t kind = NBXObject::databaseType(o);
    if (NBXDatabasePSQL::isPSQLDatabase(kind) && o->type() == type::column_template &&
        NBXDatabase::canGenerateObject(kind, o)) {
        const std::string name = database_objects::NBXTypeUser::builtinTypeName(o);
        if (opf::equals_no_case(name, "serial") || opf::equals_no_case(name, "bigserial"))
            fail(name + " " + opf::object_full_path_name(o) + " has serial datatype.");
    }
    return complete;
}

}  // namespace nbx::columns
