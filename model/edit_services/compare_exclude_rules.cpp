// The exclude rules, node filters and merge-time rules of the compare.

#include "edit_services/compare_exclude_rules.h"

#include <algorithm>

#include "hooks/columns/table_or_view_column.h"
#include "nbx/completeness_manager.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/object.h"
#include "nbx/script_properties.h"
#include "opf/compare_impl.h"
#include "opf/compare_nodes.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "services/object_facts.h"

namespace nbx::compare_rules {
namespace {

constexpr std::uint32_t default_type = 206;
constexpr std::uint32_t not_null_type = 300;
constexpr std::uint32_t type_type = 55;
constexpr std::uint32_t generate_name = 117;
constexpr std::uint32_t sql_ddl_with_owners = 268;
constexpr std::uint32_t builtin = 471;
constexpr std::uint32_t column_relations = 306;
constexpr std::uint32_t dependent_parents = 1226;
constexpr std::uint32_t exclude_attached_object_type = 1117;
constexpr std::uint32_t exclude_in_database_compare = 1038;  // meta attribute
constexpr std::uint32_t first_user_defined_property = 49999;

bool isOracleKind(std::uint32_t kind) { return NBXDatabaseOracle::isOracleDatabase(kind); }

bool isNormal(const opf::object* o) { return o == nullptr || o->state() == opf::state_normal; }

}  // namespace

bool NBXObjectExcludeInDBCompare::do_it(const opf::object* o) {
    if (o->type() == default_type)
        return !NBXCompletenessManager::instance().isComplete(const_cast<opf::object*>(o), nullptr);
    return opf::bool_meta_attribute(o, exclude_in_database_compare, false);
}

bool NBXColumnCheckConstraintExclude::do_it(const opf::object* o) {
    return !NBXDatabase::objectIsGeneratedToDb(services::databaseKind(o), o);
}

bool NBXDefaultConstraintExclude::do_it(const opf::object* o) {
    if (!NBXDatabasePSQL::is82(services::databaseKind(o)) || !o->has_local_property(dependent_parents)) return false;
    const opf::vector_property* parents = o->read_property(dependent_parents).as_vector();
    return parents != nullptr && !parents->empty();
}

bool NBXFilterNotNullConstraint::do_it(const opf::object*) { return !isOracleKind(leftKind_); }

bool NBXDrawableExclude::do_it(const opf::object* o) {
    std::uint32_t drawn = 0;
    switch (o->type()) {
    case 127:
    case 144:
    case 148: drawn = 6; break;
    case 131:
    case 146:
    case 150: drawn = 14; break;
    default: return false;
    }
    return !types_.no_set() && !types_.top_item().has_child(drawn);
}

bool NBXAttachedTypeExclude::do_it(const opf::object* o) {
    const auto* auxiliary = dynamic_cast<const opf::compare_impl*>(auxiliary_);
    if (auxiliary == nullptr || o->model() == nullptr) return false;
    bool found = false;
    const std::int32_t attached = NBXObject::intProp(o, exclude_attached_object_type, &found);
    const opf::meta_object* meta =
        found ? o->model()->meta_model().meta_object(static_cast<std::uint32_t>(attached)) : nullptr;
    if (meta == nullptr) return false;
    const opf::meta_filter* modelFilter = auxiliary->left_insert_filter();
    for (const opf::meta_filter* filter : {auxiliary->compared_meta_filter(), modelFilter})
        if (filter != nullptr && !filter->evaluate(*meta)) return true;
    return false;
}

bool NBXGenericPropertExclude::do_it(std::uint32_t, std::uint32_t property_id) {
    return property_id == sql_ddl_with_owners;
}

bool NBXDefaultDBPropertExclude::do_it(std::uint32_t, std::uint32_t property_id) {
    return isTypeScriptProperty(property_id);
}

bool NBXDefaultDBObjectNodeFilter::do_it(const opf::object_node& node) {
    const opf::object* left = node.left();
    const opf::object* right = node.right();
    if (left != nullptr && right == nullptr) return !NBXDatabase::canGenerateObject(leftKind_, left);
    if (left == nullptr) return false;
    if (NBXDatabase::canGenerateObject(leftKind_, left)) return false;
    return !NBXDatabase::canGenerateObject(leftKind_, right);
}

bool NBXDefaultM2MObjectNodeFilter::do_it(const opf::object_node& node) {
    const opf::object* left = node.left();
    const opf::object* right = node.right();
    if (selection_ != nullptr && right != nullptr && right->owner() != nullptr &&
        right->owner()->type() == opf::meta_type::model) {
        const auto selected = selection_->find(right->type());
        if (selected != selection_->end() &&
            std::find(selected->second.begin(), selected->second.end(), right->id()) == selected->second.end())
            return true;
    }
    if (!isNormal(left) || !isNormal(right)) return true;
    for (const opf::object* o : {left, right}) {
        if (o == nullptr) continue;
        if (o->type() == type_type && NBXObject::boolProp(o, builtin, false)) return true;
        if (o->type() == not_null_type && !isOracleKind(NBXObject::databaseType(o))) return true;
    }
    return false;
}

bool NBXGenericAllowsPropertyFilter::do_it(const opf::property_node& node) {
    const std::uint32_t property = node.property_id();
    const opf::abstract_property* lv = node.left_value();
    const opf::abstract_property* rv = node.right_value();
    if (property >= first_user_defined_property) {
        const auto emptyText = [](const opf::abstract_property* v) {
            std::string text;
            if (v != nullptr) v->to_string(text);
            return v != nullptr && text.empty();
        };
        if ((emptyText(lv) && rv == nullptr) || (emptyText(rv) && lv == nullptr)) return true;
    }
    const opf::object* left = node.left();
    const opf::object* right = node.right();
    if (localPropertiesOnly_ && left != nullptr && right != nullptr && !left->has_local_property(property) &&
        !right->has_local_property(property))
        return true;
    if ((left != nullptr && !propertyCanBeCompared(left, property)) ||
        (right != nullptr && !propertyCanBeCompared(right, property)))
        return true;
    if (lv != nullptr && right != nullptr && !NBXObject::allowsPropToBeSet(right, property)) return true;
    if (rv == nullptr) return false;
    return left != nullptr && !NBXObject::allowsPropToBeSet(left, property);
}

bool NBXExcludePropertyNodeFilter::do_it(const opf::property_node& node) {
    return node.type() == type_ && node.property_id() == property_;
}

bool NBXDefaultDifferentModelTypesSetPropRule::do_it(std::uint32_t property_id, opf::object* source,
                                                     opf::object* target, const opf::abstract_property& value,
                                                     opf::compare&, bool source_is_left) {
    bool done = false;
    const std::uint32_t to = source_is_left ? rightKind_ : leftKind_;
    const std::uint32_t from = source_is_left ? leftKind_ : rightKind_;
    if (!NBXObject::convertProp(source, target, property_id, value, to, from, &done)) return false;
    return done || target->set_property(property_id, value);
}

bool NBXCompareAlsoSetGenerateName::do_it(opf::object*, opf::object* target, std::uint32_t, bool, opf::compare&) {
    return target->set_property(generate_name, opf::bool_property(true));
}

std::vector<opf::object*>& NBXColumnDependency::do_it(std::vector<opf::object*>& out, opf::object* o) {
    if (!columns::NBXTableOrViewColumn::isFK(o)) return out;
    if (const opf::vector_property* relations = o->read_property(column_relations).as_vector())
        for (const opf::abstract_property* element : relations->elements())
            if (const auto* ref = dynamic_cast<const opf::reference_property*>(element); ref && ref->value())
                out.push_back(ref->value());
    return out;
}

}  // namespace nbx::compare_rules
