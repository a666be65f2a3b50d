// Reading schema generation option sets, finding the option of an object
// type, and copying the alter-script options between models.

#include "nbx/schema_gen_options.h"

#include <algorithm>

#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "nbx/util.h"
#include "opf/filter.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/sorters.h"
#include "opf/transaction_object.h"
#include "sqlgen/schema_gen_option_ids.h"

namespace nbx {
namespace {

namespace option = schema_gen_option;

// The number an attribute holds (a type id is an unsigned int, a sort
// option's a short); -1 when it holds none.
std::int64_t attribute_number(const opf::meta_property& property, std::uint32_t attribute) {
    const opf::abstract_property* value = property.find_attribute(attribute);
    if (const auto* type = dynamic_cast<const opf::uint_property*>(value)) return type->value();
    if (const auto* number = dynamic_cast<const opf::short_property*>(value)) return number->value();
    if (const auto* number = dynamic_cast<const opf::int_property*>(value)) return number->value();
    return -1;
}

// Leaves out what is not a set of `type` of the asked kind.
class SchemaGenOptionSetByType final : public opf::filter {
public:
    SchemaGenOptionSetByType(std::uint32_t type, bool alter) : type_(type), alter_(alter) {}
    bool do_it(const opf::object* o) const override {
        return o == nullptr || o->type() != type_ || NBXUtil::boolProp(o, option::is_alter_script) != alter_;
    }

private:
    std::uint32_t type_;
    bool alter_;
};

bool is_object_reference(const opf::abstract_property& value) {
    if (dynamic_cast<const opf::reference_property*>(&value) != nullptr) return true;
    const auto* vector = dynamic_cast<const opf::vector_property*>(&value);
    return vector != nullptr && !vector->empty() &&
           dynamic_cast<const opf::reference_property*>(vector->element_at(0)) != nullptr;
}

}  // namespace

bool NBXSchemaGenOptionSet::isSchemaGenOptionSet(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::schema_gen_option_set;
}

bool NBXSchemaGenOptionSet::isAlterScriptSchemaGenOptionSet(const opf::object* set) {
    return NBXUtil::boolProp(set, option::is_alter_script);
}

bool NBXSchemaGenOptionSet::setAsAlterScriptSchemaGenOptionSet(opf::object* set, bool alter) {
    return set != nullptr && set->set_property(option::is_alter_script, opf::bool_property(alter));
}

bool NBXSchemaGenOptionSet::generatePreScript(const opf::object* set) {
    return NBXUtil::boolProp(set, option::pre_scripts);
}
bool NBXSchemaGenOptionSet::generatePostScript(const opf::object* set) {
    return NBXUtil::boolProp(set, option::post_scripts);
}
bool NBXSchemaGenOptionSet::tablesInAlphaOrder(const opf::object* set) {
    return NBXUtil::boolProp(set, option::alphabetical_tables);
}
bool NBXSchemaGenOptionSet::tablesInDependencyOrder(const opf::object* set) { return !tablesInAlphaOrder(set); }
bool NBXSchemaGenOptionSet::createPkConstraint(const opf::object* set) {
    return NBXUtil::boolProp(set, option::generate_pk);
}
bool NBXSchemaGenOptionSet::createUkConstraint(const opf::object* set) {
    return NBXUtil::boolProp(set, option::generate_uk);
}
bool NBXSchemaGenOptionSet::createFkConstraint(const opf::object* set) {
    return NBXUtil::boolProp(set, option::generate_fk);
}
bool NBXSchemaGenOptionSet::createPkIndex(const opf::object* set) { return NBXUtil::boolProp(set, option::pk_index); }
bool NBXSchemaGenOptionSet::createUkIndex(const opf::object* set) { return NBXUtil::boolProp(set, option::uk_index); }
bool NBXSchemaGenOptionSet::createFkIndex(const opf::object* set) { return NBXUtil::boolProp(set, option::fk_index); }
bool NBXSchemaGenOptionSet::pkConstraintAsAlter(const opf::object* set) {
    return NBXUtil::boolProp(set, option::pk_with_alter);
}
bool NBXSchemaGenOptionSet::ukConstraintAsAlter(const opf::object* set) {
    return NBXUtil::boolProp(set, option::uk_with_alter);
}
bool NBXSchemaGenOptionSet::fkConstraintAsAlter(const opf::object* set) {
    return NBXUtil::boolProp(set, option::fk_with_alter);
}
bool NBXSchemaGenOptionSet::useAlterForColumNotNull(const opf::object* set) {
    return NBXUtil::boolProp(set, option::alter_column_not_null);
}
bool NBXSchemaGenOptionSet::useAlterForNewNotNullColum(const opf::object* set) {
    return NBXUtil::boolProp(set, option::alter_table_new_not_null);
}
bool NBXSchemaGenOptionSet::useAlterForColumDecreaseSize(const opf::object* set) {
    return NBXUtil::boolProp(set, option::alter_column_decrease_size);
}

bool NBXSchemaGenOptionSet::setCreateFKConstraint(opf::object* set, bool create) {
    if (set == nullptr) return false;
    return create ? set->set_property(option::generate_fk, opf::bool_property(true))
                  : set->delete_property(option::generate_fk);
}

bool NBXSchemaGenOptionSet::setFKConstraintAsAlter(opf::object* set, bool as_alter) {
    if (set == nullptr) return false;
    return as_alter ? set->set_property(option::fk_with_alter, opf::bool_property(true))
                    : set->delete_property(option::fk_with_alter);
}

std::uint32_t NBXSchemaGenOptionSet::objectPropertyType(std::uint32_t meta_type, std::uint32_t object_type,
                                                        std::uint32_t attribute) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(meta_type);
    if (meta == nullptr) return 0;
    for (const opf::meta_property* property : meta->properties())
        if (property != nullptr && attribute_number(*property, attribute) == object_type) return property->id();
    return 0;
}

std::uint32_t NBXSchemaGenOptionSet::createObjectPropertyType(std::uint32_t meta_type, std::uint32_t object_type) {
    return objectPropertyType(meta_type, object_type, option::generate_create_of_type);
}

std::uint32_t NBXSchemaGenOptionSet::dropObjectPropertyType(std::uint32_t meta_type, std::uint32_t object_type) {
    return objectPropertyType(meta_type, object_type, option::generate_drop_of_type);
}

std::uint32_t NBXSchemaGenOptionSet::sortOrderObjectPropertyType(std::uint32_t meta_type, std::uint32_t object_type) {
    return objectPropertyType(meta_type, object_type, option::generate_sort_order);
}

bool NBXSchemaGenOptionSet::createObjectType(const opf::object* set, std::uint32_t object_type) {
    const std::uint32_t property = createObjectPropertyType(meta_type::schema_gen_option_set, object_type);
    return property != 0 && NBXUtil::boolProp(set, property);
}

bool NBXSchemaGenOptionSet::dropObjectType(const opf::object* set, std::uint32_t object_type) {
    const std::uint32_t property = dropObjectPropertyType(meta_type::schema_gen_option_set, object_type);
    return property != 0 && NBXUtil::boolProp(set, property);
}

bool NBXSchemaGenOptionSet::sortObjectType(const opf::object* set, std::uint32_t object_type, SORT_TYPE& sort) {
    const std::uint32_t property = sortOrderObjectPropertyType(meta_type::schema_gen_option_set, object_type);
    if (property == 0) return false;
    std::int16_t value = 0;
    if (set == nullptr || !getShortPropValue(set, property, value)) value = 0;
    sort = value == SORT_GENERATION_ORDER ? SORT_GENERATION_ORDER : SORT_ALPHABETICAL;
    return true;
}

bool NBXSchemaGenOptionSet::hasOptionToGenerateObjectType(const opf::object* set, std::uint32_t object_type) {
    if (set == nullptr || set->model() == nullptr) return false;
    const opf::meta_object* meta = set->model()->meta_model().meta_object(set->type());
    if (meta == nullptr) return false;
    for (const opf::meta_property* property : meta->properties()) {
        if (property == nullptr) continue;
        std::int64_t named = attribute_number(*property, option::generate_create_of_type);
        if (named < 0) named = attribute_number(*property, option::generate_drop_of_type);
        if (named == object_type && set->has_property(property->id())) return true;
    }
    return false;
}

std::size_t NBXSchemaGenOptionSet::schemaGenOptionSets(opf::model* m, std::vector<opf::object*>& out, bool alter) {
    out.clear();
    if (m == nullptr || m->as_object() == nullptr) return 0;
    const SchemaGenOptionSetByType by_type(meta_type::schema_gen_option_set, alter);
    const opf::obj_sort_name by_name;
    m->as_object()->children(out, by_type, by_name);
    return out.size();
}

bool NBXSchemaGenOptionSet::optionMustExistForAlterScript(const opf::meta_property& property) {
    const auto* value = dynamic_cast<const opf::bool_property*>(property.find_attribute(option::must_exist_for_alter));
    return value != nullptr && !value->value();
}

bool NBXSchemaGenOptionSet::copyAlterScriptOptionsFromModelToModel(opf::model* source, opf::model* target) {
    if (source == nullptr || target == nullptr || target->as_object() == nullptr) return false;
    std::vector<opf::object*> sets;
    if (schemaGenOptionSets(source, sets, true) == 0) return false;
    const opf::meta_object* meta = source->meta_model().meta_object(meta_type::schema_gen_option_set);
    if (meta == nullptr) return false;
    const std::vector<opf::meta_property*> properties = meta->properties();
    opf::transaction_object transaction(target, "Copy Alter Script Options");
    opf::object* target_root = target->as_object();
    for (const opf::object* from : sets) {
        opf::object* to =
            opf::child_by_name(target_root, opf::object_name(from), meta_type::schema_gen_option_set, true);
        if (to == nullptr) to = opf::framework::instance().create_object(meta_type::schema_gen_option_set, target_root);
        if (to == nullptr) return false;
        for (const opf::meta_property* property : properties) {
            if (property == nullptr) continue;
            const std::uint32_t id = property->id();
            if (!from->has_property(id)) {
                if (!to->delete_property(id)) return false;
                continue;
            }
            const std::shared_ptr<opf::abstract_property> value = from->get_property(id);
            if (value == nullptr || is_object_reference(*value)) continue;
            if (!to->set_property(id, *value)) return false;
        }
    }
    return transaction.commit();
}

}  // namespace nbx
