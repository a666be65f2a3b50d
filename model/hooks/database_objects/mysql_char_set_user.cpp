#include "hooks/database_objects/mysql_char_set_user.h"

#include <vector>

#include "hooks/columns/domain.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/tables/table_or_view.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"
#include "tables/dependency_tables.h"

namespace nbx::database_objects {
namespace {

constexpr std::uint32_t char_set_prop = 620;
constexpr std::uint32_t collation_prop = 621;
constexpr std::uint32_t default_collation_prop = 618;
constexpr std::uint32_t object_schema = 54;
// Deeper than any column, table, schema and model chain: a damaged model
// whose references lead in a circle still gets an answer.
constexpr int max_owner_steps = 16;

opf::object* referenceOf(const opf::object* o, std::uint32_t id) {
    if (o == nullptr) return nullptr;
    const opf::value_ref v = o->read_property(id);
    opf::object* const* held = v.as<opf::object*>();
    return held != nullptr ? *held : nullptr;
}

// Column, table, schema, model object; others after all four.
int charSetLevel(const opf::object* o) {
    switch (o->type()) {
    case meta_type::column: return 0;
    case meta_type::table: return 1;
    case meta_type::schema: return 2;
    case opf::meta_type::model: return 3;
    default: return 4;
    }
}

// Looked up once: every value a column takes and every mark it gets asks
// for the table (the tables, once built, stay).
const NBXPropertyDependency::rule_table& charSetRules() {
    static const NBXPropertyDependency::rule_table& table =
        tables::dependencyRules(tables::table_owner::mysql_char_set_user);
    return table;
}

bool charSetRulesApply(opf::object* o, std::uint32_t property_id) {
    return charSetRules().apply_rules(o, property_id);
}

// The shown character set or collation; null when the object shows its own or none.
opf::object* shownCharSetValue(const opf::object* o, std::uint32_t property_id) {
    const opf::object* char_set_owner = NBXMySQLCharSetUser::propertyOwner(o, char_set_prop);
    if (property_id == char_set_prop) {
        return char_set_owner != nullptr && char_set_owner != o ? referenceOf(char_set_owner, char_set_prop) : nullptr;
    }
    const opf::object* collation_owner = NBXMySQLCharSetUser::propertyOwner(o, collation_prop);
    if (char_set_owner == nullptr || collation_owner == nullptr || collation_owner == o) return nullptr;
    // A character set chosen closer to the object than the collation brings its own default collation.
    if (charSetLevel(char_set_owner) < charSetLevel(collation_owner))
        return referenceOf(referenceOf(char_set_owner, char_set_prop), default_collation_prop);
    return referenceOf(collation_owner, collation_prop);
}

}  // namespace

opf::object* NBXMySQLCharSetUser::charSet(const opf::object* o) { return referenceOf(o, char_set_prop); }

const opf::object* NBXMySQLCharSetUser::propertyOwner(const opf::object* o, std::uint32_t property_id) {
    const opf::object* at = o;
    for (int step = 0; at != nullptr && step < max_owner_steps; ++step) {
        if (at->has_local_property(property_id)) return at;
        const std::uint32_t type = at->type();
        if (type == opf::meta_type::model) return at;
        if (type == meta_type::column || type == meta_type::mview_column || type == meta_type::schema) {
            at = at->owner();
        } else if (tables::NBXTableOrView::isTableOrView(at)) {
            const opf::object* schema = referenceOf(at, object_schema);
            at = schema != nullptr ? schema : at->owner();
        } else {
            return nullptr;
        }
    }
    return nullptr;
}

bool NBXMySQLCharSetUser::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (property_id != collation_prop || o == nullptr || !o->has_local_property(collation_prop)) return true;
    const opf::object* collation = referenceOf(o, collation_prop);
    const opf::object* char_set = charSet(o);
    return collation != nullptr && char_set != nullptr && collation->owner() == char_set;
}

bool NBXMySQLCharSetUser::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                  const opf::abstract_property* new_value, const opf::shared_value&,
                                                  opf::object*, opf::object*) {
    if (!charSetRulesApply(o, property_id)) return false;
    if ((property_id != char_set_prop && property_id != collation_prop) || o->type() != opf::meta_type::model)
        return true;
    // A new model-wide value reaches the first schema that shows it.
    std::vector<opf::object*> children;
    o->children(children);
    for (opf::object* schema : children) {
        if (schema->type() != meta_type::schema || schema->has_local_property(property_id)) continue;
        return schema->refresh_property(property_id, new_value, nullptr);
    }
    return true;
}

bool NBXMySQLCharSetUser::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return !value_found && (property_id == char_set_prop || property_id == collation_prop);
}

bool NBXMySQLCharSetUser::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                  std::unique_ptr<opf::abstract_property>& value) {
    if (value != nullptr || (property_id != char_set_prop && property_id != collation_prop)) return true;
    if (!NBXObject::isMySQL(o) || columns::NBXDomain::isDomain(o)) return true;
    if ((o->type() == meta_type::column || o->type() == meta_type::mview_column) && !NBXTypeUser::isCharacterType(o))
        return true;
    if (opf::object* shown = shownCharSetValue(o, property_id))
        value = std::make_unique<opf::reference_property>(shown);
    return true;
}

bool NBXMySQLCharSetUser::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                     const opf::shared_value&, opf::object*) {
    return charSetRulesApply(o, property_id);
}

bool NBXMySQLCharSetUser::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    return charSetRules().check_rules(o, new_parent);
}

bool NBXMySQLCharSetUser::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                                  const opf::shared_value&, bool, opf::object*) {
    return charSetRulesApply(o, property_id);
}

}  // namespace nbx::database_objects
