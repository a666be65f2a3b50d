#include "hooks/relations/relation_stand_ins.h"

#include "hooks/columns/domain.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/tables/table_or_view_domain.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::relations::stand_in {

bool keyContains(const opf::object* key, const opf::object* column) {
    return keys::NBXKeyConstraint::usesColumn(key, column);
}

bool keyAddColumn(opf::object* key, opf::object* column) { return keys::NBXKeyConstraint::addColumn(key, column); }

bool keyRemoveColumn(opf::object* key, opf::object* column) {
    if (key == nullptr) return false;
    if (!keys::NBXKeyConstraint::usesColumn(key, column)) return true;
    if (!keys::NBXKeyConstraint::canRemoveColumn(key, column)) return false;
    return keys::NBXKeyConstraint::removeColumn(key, column);
}

opf::object* createPkConstraint(opf::object* table) { return tables::NBXTableOrViewDomain::createPkConstraint(table); }

std::vector<opf::object*> tableKeys(const opf::object* table) {
    std::vector<opf::object*> keys;
    tables::NBXTableOrViewDomain::keys(table, keys);
    return keys;
}

bool isTemplate(const opf::object* o) { return columns::NBXDomain::isDomain(o); }

bool makeNotNullForMandatoryParent(opf::object* column, const opf::object* relation) {
    if (column == nullptr || relation == nullptr) return true;
    if (!opf::defines_property(relation, prop::parent_optionality)) return true;
    const std::int16_t optionality = opf::value_of<std::int16_t>(*relation, prop::parent_optionality, 0);
    if (optionality == 0 || optionality == 2) return true;
    if (opf::value_of<bool>(*column, prop::not_null, false)) return true;
    return column->set_property(prop::not_null, opf::bool_property(true));
}

bool autoCreateFKIndex(const opf::object* in_model) {
    opf::model* m = in_model != nullptr ? in_model->model() : nullptr;
    const opf::object* root = m != nullptr ? m->as_object() : nullptr;
    return root != nullptr && opf::value_of<bool>(*root, prop::auto_create_fks, false);
}

bool isDeepInhDependent(const opf::object* o) {
    if (o == nullptr) return false;
    const std::shared_ptr<opf::abstract_property> local = o->get_local_property(prop::inheritance_dependent_parents);
    const auto* vec = dynamic_cast<const opf::vector_property*>(local.get());
    return vec != nullptr && !vec->empty();
}

opf::object* matchingChild(const opf::object* o, const opf::object* template_child) {
    if (o == nullptr || template_child == nullptr) return nullptr;
    const std::uint32_t type = template_child->type();
    const std::size_t count = o->num_children_of_type(type);
    const std::string name = opf::object_name(template_child);
    opf::object* same_named = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* child = o->child_at(type, static_cast<std::uint32_t>(i));
        if (child->inherits_from(template_child, false)) return child;
        if (same_named == nullptr && opf::equals_no_case(opf::object_name(child), name)) same_named = child;
    }
    return same_named;
}

}  // namespace nbx::relations::stand_in
