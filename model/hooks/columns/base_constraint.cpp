// The shared behaviour of constraints: the values read when a constraint
// holds none of its own, Deferred following Deferrable, and the change of
// "Generate Name" a rename makes.

#include "hooks/columns/base_constraint.h"

#include "hooks/columns/column_property_ids.h"
#include "hooks/objects/object.h"
#include "naming/naming_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "objects/object_rules.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::columns {
namespace {

using namespace column_property;

namespace type = meta_type;

bool isViewLike(const opf::object* o) {
    if (o == nullptr) return false;
    switch (o->type()) {
    case type::view:
    case type::materialized_view:
    case type::view_template:
    case type::common_table_expression:
    case type::internal_view: return true;
    default: return false;
    }
}

// A constraint of a view, or a view relation, is not enforced by default.
bool enabledByDefault(const opf::object* constraint) {
    const std::uint32_t t = constraint->type();
    return !isViewLike(constraint->owner()) && t != type::view_relation && t != type::view_relation_template;
}

// The constraint's own value of a flag, true when it holds none.
bool ownFlagOrTrue(const opf::object* constraint, std::uint32_t property_id) {
    const auto local = constraint->get_local_property(property_id);
    const auto* flag = dynamic_cast<const opf::bool_property*>(local.get());
    return flag == nullptr || flag->value();
}

}  // namespace

bool NBXBaseConstraint::isConstraint(const opf::object* o) {
    if (o == nullptr) return false;
    switch (o->type()) {
    case type::relation:
    case type::view_relation:
    case type::relation_template:
    case type::view_relation_template:
    case type::ref_relation:
    case type::trigger:
    case type::table_check_constraint:
    case type::column_check_constraint:
    case type::key_constraint:
    case type::table_check_constraint_template:
    case type::column_check_constraint_template:
    case type::not_null_constraint: return true;
    default: return false;
    }
}

bool NBXBaseConstraint::isDeferrable(const opf::object* constraint) {
    return NBXObject::boolProp(constraint, deferrable, false);
}

bool NBXBaseConstraint::isDeferred(const opf::object* constraint) {
    return NBXObject::boolProp(constraint, deferred, false);
}

bool NBXBaseConstraint::isEnabled(const opf::object* constraint) {
    return NBXObject::boolProp(constraint, enable, true);
}

bool NBXBaseConstraint::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    switch (property_id) {
    case schema:
    case enable:
    case deferrable:
    case deferred:
    case validate:
    case rely: return true;
    default: return false;
    }
}

bool NBXBaseConstraint::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                std::unique_ptr<opf::abstract_property>& value) {
    switch (property_id) {
    case schema:
    case enable:
    case deferrable:
    case deferred:
    case validate:
    case rely: break;
    default: return true;
    }
    // A value a template derives for itself is not the constraint's: only
    // what is stored, here or in a template, counts as read.
    if (opf::defines_property(o, property_id)) {
        // A deferred constraint is deferred only while it is deferrable.
        if (property_id == deferred && !isDeferrable(o)) value = std::make_unique<opf::bool_property>(false);
        return true;
    }
    value.reset();
    switch (property_id) {
    case schema: {
        const opf::object* owner = o->owner();
        if (owner == nullptr || !object_rules::isTableBase(owner->type())) return true;
        if (opf::object* owner_schema = NBXObject::referenceProp(owner, schema))
            value = std::make_unique<opf::reference_property>(owner_schema);
        return true;
    }
    case enable: value = std::make_unique<opf::bool_property>(enabledByDefault(o)); return true;
    case validate: value = std::make_unique<opf::bool_property>(enabledByDefault(o) && isEnabled(o)); return true;
    case deferrable:
    case deferred:
    case rely: value = std::make_unique<opf::bool_property>(false); return true;
    default: return true;
    }
}

// Deferred reads false while the constraint is not deferrable, so a change
// of Deferrable changes what Deferred reads: observers and undo are told.
bool NBXBaseConstraint::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                const opf::abstract_property* new_value,
                                                const opf::shared_value& old_value, opf::object*, opf::object*) {
    if (property_id == naming::name) {
        // A constraint given a name of its own is written with it: what its
        // "Generate Name" reads changes with the name.
        const auto* was = dynamic_cast<const opf::string_property*>(old_value.get());
        return was == nullptr || objects::generated_names::renamed(o, was->value());
    }
    if (property_id != deferrable) return true;
    const auto* flag = dynamic_cast<const opf::bool_property*>(new_value);
    const opf::bool_property own(ownFlagOrTrue(o, deferred));
    const opf::bool_property off(false);
    if (flag != nullptr && flag->value()) return o->refresh_property(deferred, &own, &off);
    return o->refresh_property(deferred, &off, &own);
}

}  // namespace nbx::columns
