// Objects that implement a user-defined Type: the children they take from
// the Type's attributes (supertypes first), the nested table of a table
// Type, and the steps that follow the Type's later changes.

#include "hooks/database_objects/type_implementor.h"

#include <algorithm>
#include <vector>

#include "catalog/object_queries.h"
#include "hooks/columns/column.h"
#include "hooks/columns/domain.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/database_objects/type.h"
#include "hooks/database_objects/type_observation.h"
#include "hooks/database_objects/type_property_ids.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/database_objects/type_user_properties.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/relations/live_change.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_mview.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/deep_inheritance.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {

namespace {

namespace type = meta_type;

constexpr std::uint32_t type_implementor_meta_type = 104;
constexpr std::uint32_t select = 41;
constexpr std::uint32_t table_check_constraint = 46;
constexpr std::uint32_t column_check_constraint = 47;
constexpr std::uint32_t lob_storage = 64;
constexpr std::uint32_t mview_log = 123;
constexpr std::uint32_t computed_column_expression = 185;
constexpr std::uint32_t default_object = 206;
constexpr std::uint32_t not_null_constraint = 300;
constexpr std::uint32_t auto_generated_by_key = 325;

bool isDeepInhDependent(const opf::object* o) { return NBXDeepInh::isDeepInhDependent(o); }

bool acceptsChildType(const opf::object* owner, std::uint32_t child_type) {
    const opf::meta_object* meta = opf::meta_type_of(owner);
    return meta != nullptr && meta->composition(child_type) != nullptr;
}

bool isDiagramGraphic(std::uint32_t t) { return t == 23 || (t >= 152 && t <= 162) || t == 255 || t == 257 || t == 303; }

bool isTopLevel(const opf::object* o) { return o->model() != nullptr && o->owner() == o->model()->as_object(); }

// A child the Type did not give: it stays when the implemented Type changes.
bool keptOnTypeChange(const opf::object* implementor, const opf::object* child) {
    switch (child->type()) {
    case select:
    case table_check_constraint:
    case column_check_constraint:
    case lob_storage:
    case mview_log:
    case computed_column_expression:
    case default_object:
    case not_null_constraint: return true;
    default: break;
    }
    if (child->type() == type::index && NBXObject::boolProp(child, auto_generated_by_key, false)) return true;
    if (implementor->type() == type::table) {
        if (isTopLevel(implementor) && tables::NBXTableOrViewDomain::isObjectType(implementor) &&
            child == tables::NBXTableOrMView::objectIdIndex(implementor))
            return true;
        if (!isTopLevel(implementor) && child == tables::NBXTableOrMView::nestedTableIdColumn(implementor)) return true;
    }
    const std::uint32_t t = implementor->type();
    if ((t == type::view || t == type::materialized_view || t == type::common_table_expression) &&
        (child->type() == select || child->type() == type::common_table_expression))
        return true;
    return isDeepInhDependent(child);
}

// The meta type of the child made for a source: columns and attributes become
// columns of the owning table's kind.
std::uint32_t inheritedChildType(const opf::object* implementor, const opf::object* source) {
    const std::uint32_t s = source->type();
    if (s != type::type_attribute && s != type::column && s != type::column_template && s != type::mview_column)
        return s;
    const opf::object* table =
        tables::NBXTableBase::isTableBase(implementor) ? implementor : NBXObject::ownerTable(implementor);
    if (table == nullptr) return s;
    const std::uint32_t column_type = tables::NBXTableOrViewDomain::columnType(table->type());
    if (column_type != 0) return column_type;
    if (table->type() == select || table->type() == type::common_table_expression) return type::expression_column;
    return s;
}

std::uint32_t nestedTableTypeFor(std::uint32_t implementor_type) {
    switch (implementor_type) {
    case type::column: return type::table;
    case type::view_column: return type::view;
    case type::mview_column: return type::materialized_view;
    default: return 0;
    }
}

opf::object* referenceIn(const opf::property_ptr_shared& value) {
    const auto* ref = dynamic_cast<const opf::reference_property*>(value.get());
    return ref != nullptr ? ref->value() : nullptr;
}

opf::object* referenceIn(const opf::abstract_property* value) {
    const auto* ref = dynamic_cast<const opf::reference_property*>(value);
    return ref != nullptr ? ref->value() : nullptr;
}

bool deleteChildInheritingFrom(opf::object* implementor, const opf::object* source) {
    opf::object* child = NBXObject::findInheritingChild(implementor, source, false, 0);
    return child == nullptr || child->state() != opf::state_normal || opf::framework::instance().delete_object(child);
}

bool implementChain(opf::object* implementor, opf::object* type, std::vector<const opf::object*>& seen);

bool implementSupertypeFirst(opf::object* implementor, opf::object* type, std::vector<const opf::object*>& seen) {
    opf::object* supertype = NBXType::extends(type);
    return supertype == nullptr || implementChain(implementor, supertype, seen);
}

// Each Type is met once: a circle of supertypes or aliases read from a file
// ends the walk.
bool implementChain(opf::object* implementor, opf::object* type, std::vector<const opf::object*>& seen) {
    // Only Types are implemented: a datatype naming anything else (a damaged
    // file) ends the chain.
    while (NBXType::isType(type)) {
        if (std::find(seen.begin(), seen.end(), type) != seen.end()) return true;
        seen.push_back(type);
        const NBXType::TYPE kind = NBXType::typeType(type);
        if (kind == NBXType::Scaler) return true;
        if (kind == NBXType::Object && !implementSupertypeFirst(implementor, type, seen)) return false;
        if (!startObservingType(implementor, type)) return false;
        if (kind != NBXType::Alias) return NBXTypeImplementor::implementType(implementor, type);
        type = catalog::datatypeOf(type);
    }
    return true;
}

bool stopChain(opf::object* implementor, opf::object* type, std::vector<const opf::object*>& seen) {
    if (type == nullptr || NBXType::typeType(type) == NBXType::Scaler) return true;
    if (std::find(seen.begin(), seen.end(), type) != seen.end()) return true;
    seen.push_back(type);
    if (!stopChain(implementor, NBXType::extends(type), seen)) return false;
    if (!stopObservingType(implementor, type)) return false;
    if (implementor->state() != opf::state_normal) return true;
    for (const opf::object* child : type->children()) {
        if (!deleteChildInheritingFrom(implementor, child)) return false;
    }
    return true;
}

bool chainCheck(const opf::object* implementor, const opf::object* type, std::vector<const opf::object*>& seen) {
    for (; type != nullptr; type = NBXType::extends(type)) {
        if (NBXType::typeType(type) == NBXType::Scaler) return true;
        if (std::find(seen.begin(), seen.end(), type) != seen.end()) return true;
        seen.push_back(type);
        if (!typeObserves(implementor, type)) return false;
        std::vector<opf::object*> attributes;
        opf::children_by_type(type, attributes, type::type_attribute);
        for (const opf::object* attribute : attributes) {
            const opf::object* child = NBXObject::findInheritingChild(implementor, attribute, false, 0);
            if (child == nullptr || !typeObserves(child, attribute)) return false;
        }
    }
    return true;
}

// A child was added to a Type of the chain: the implementor takes it too.
bool afterChildAdded(opf::object* o, opf::object* child) {
    if (NBXObject::findInheritingChild(o, child, false, 0) != nullptr) return true;
    if (!acceptsChildType(o, child->type()) && child->type() != type::type_attribute) return true;
    if (child->type() == lob_storage) {
        opf::object* own = columns::NBXColumn::lobStorage(o);
        if (own != nullptr) return NBXObject::setInheritsFrom(own, child);
    }
    return NBXTypeImplementor::createInheritedChild(o, child) != nullptr;
}

bool afterSourceDeleted(opf::object* o, opf::object* subject) {
    if (!isDeepInhDependent(o) || columns::NBXTableOrViewColumn::isFK(o) || !o->inherits_from(subject, false))
        return true;
    if (NBXObject::isExistenceDependentOnInheritence(o)) return opf::framework::instance().delete_object(o);
    opf::object* next = subject->inherits_from_at(0);
    if (!columns::NBXDomain::isDomain(subject) || next == nullptr || next->state() != opf::state_normal) return true;
    return NBXObject::setInheritsFrom(o, next);
}

// The object's own Type, or the Type of a template it takes its Type from,
// changed its kind.
bool implementsThroughSubject(const opf::object* o, const opf::object* subject) {
    if (o->has_local_property(type_prop::datatype) && NBXObject::referenceProp(o, type_prop::datatype) == subject)
        return true;
    const opf::object* first = o->inherits_from_at(0);
    return first != nullptr && NBXTypeUser::isTypeUser(first) && !NBXTypeImplementor::isTypeImplementor(first) &&
           tables::NBXTableOrViewDomain::ofType(first) == subject;
}

bool afterSubjectPropertySet(opf::object* o, opf::object* subject, const opf::property_set_message& set) {
    switch (set.property_id()) {
    case type_prop::type_kind:
        if (!implementsThroughSubject(o, subject)) return true;
        if (!NBXTypeImplementor::removeTypeChildren(o)) return false;
        if (NBXTypeUser::mustHaveObjectTypeType(o) && NBXType::typeType(subject) != NBXType::Object) return true;
        return NBXTypeImplementor::implementType(o, subject);
    case type_prop::datatype: {
        if (!NBXTypeImplementor::typeChainContains(o, subject) || NBXType::typeType(subject) != NBXType::Table)
            return true;
        opf::object* nested = NBXTypeImplementor::nestedTable(o);
        return nested == nullptr || NBXTypeImplementor::setNestedTableType(nested, referenceIn(set.new_value()));
    }
    case type_prop::extends_type: {
        if (!NBXTypeImplementor::typeChainContains(o, subject)) return true;
        opf::object* old_supertype = referenceIn(set.old_value());
        if (old_supertype != nullptr && !NBXTypeImplementor::stopImplementingType(o, old_supertype)) return false;
        opf::object* new_supertype = referenceIn(set.new_value());
        return new_supertype == nullptr || NBXTypeImplementor::implementTypeChain(o, new_supertype);
    }
    default: return true;
    }
}

}  // namespace

bool NBXTypeImplementor::isTypeImplementor(const opf::object* o) {
    return catalog::isKindOf(o, type_implementor_meta_type);
}

opf::object* NBXTypeImplementor::nestedTable(const opf::object* o) {
    return NBXObject::referenceProp(o, type_prop::nested_table);
}

std::string NBXTypeImplementor::inheritsFromDisplayName(const opf::object* o) {
    const opf::object* first = o != nullptr ? o->inherits_from_at(0) : nullptr;
    return first != nullptr ? opf::object_full_path_name(first) : std::string();
}

bool NBXTypeImplementor::changeImplementedType(opf::object* old_type, opf::object* implementor, opf::object* new_type) {
    if (old_type != nullptr) {
        if (old_type == new_type) return true;
        if (!stopObservingType(implementor, old_type)) return false;
    }
    if (!removeTypeChildren(implementor)) return false;
    if (new_type == nullptr || NBXType::typeType(new_type) == NBXType::Scaler) return true;
    return implementTypeChain(implementor, new_type);
}

bool NBXTypeImplementor::implementTypeChain(opf::object* implementor, opf::object* type) {
    std::vector<const opf::object*> seen;
    return implementChain(implementor, type, seen);
}

bool NBXTypeImplementor::implementType(opf::object* implementor, opf::object* type) {
    if (NBXType::typeType(type) == NBXType::Table) {
        const std::uint32_t nested_type = nestedTableTypeFor(implementor->type());
        // Only columns take table Types; other implementors have no nested table to make.
        if (nested_type == 0) return true;
        opf::object* nested = opf::framework::instance().create_object(nested_type, implementor);
        return nested != nullptr && setNestedTableType(nested, catalog::datatypeOf(type));
    }
    for (opf::object* child : type->children()) {
        const std::uint32_t t = child->type();
        if (nbx::diagrams::NBXDrawable::isModelObjectDrawable(t) || isDiagramGraphic(t)) continue;
        if (!acceptsChildType(implementor, t) && t != type::type_attribute) continue;
        if (createInheritedChild(implementor, child) == nullptr) return false;
    }
    return true;
}

bool NBXTypeImplementor::removeTypeChildren(opf::object* implementor) {
    for (opf::object* child : implementor->children()) {
        if (child->state() != opf::state_normal || keptOnTypeChange(implementor, child)) continue;
        if (!opf::framework::instance().delete_object(child)) return false;
    }
    return true;
}

bool NBXTypeImplementor::stopImplementingType(opf::object* implementor, opf::object* type) {
    std::vector<const opf::object*> seen;
    return stopChain(implementor, type, seen);
}

opf::object* NBXTypeImplementor::createInheritedChild(opf::object* implementor, opf::object* source) {
    const std::uint32_t child_type = inheritedChildType(implementor, source);
    opf::object* child = opf::child_by_name(implementor, opf::object_name(source), child_type, true);
    if (child == nullptr) child = opf::framework::instance().create_object(child_type, implementor);
    if (child == nullptr) return nullptr;
    if (!child->inherits_from(source, false)) {
        const bool linked = child->inherits_from_at(0) != nullptr ? child->insert_inherits_from(source, 0)
                                                                  : NBXObject::setInheritsFrom(child, source);
        if (!linked) return nullptr;
    }
    if (child->has_local_property(type_prop::name) && !child->delete_property(type_prop::name)) return nullptr;
    // Inserted before a template the child already had, the source is not
    // announced as an added template: the child observes it here.
    return observeSource(child, source) ? child : nullptr;
}

bool NBXTypeImplementor::setNestedTableType(opf::object* nested, opf::object* element) {
    if (element == nullptr) return true;
    if (NBXType::typeType(element) == NBXType::Object) {
        return tables::NBXTableOrViewDomain::setType(nested, tables::NBXTableOrViewDomain::Object) &&
               NBXTypeUserProperties::setType(nested, element);
    }
    if (tables::NBXTableOrViewDomain::isObjectType(nested) &&
        !tables::NBXTableOrViewDomain::setType(nested, tables::NBXTableOrViewDomain::Relational))
        return false;
    opf::object* value_column = tables::NBXTableOrMView::nestedTableColumnValueColumn(nested);
    if (value_column == nullptr) value_column = tables::NBXTableOrMView::createColumnValueColumn(nested);
    return value_column != nullptr && NBXTypeUserProperties::setType(value_column, element);
}

bool NBXTypeImplementor::typeChainContains(const opf::object* implementor, const opf::object* type) {
    std::vector<const opf::object*> seen;
    for (const opf::object* step = catalog::datatypeOf(implementor); step != nullptr; step = NBXType::extends(step)) {
        if (step == type) return true;
        if (std::find(seen.begin(), seen.end(), step) != seen.end()) return false;
        seen.push_back(step);
    }
    return false;
}

bool NBXTypeImplementor::checkTypeChain(const opf::object* implementor, const opf::object* type) {
    std::vector<const opf::object*> seen;
    return chainCheck(implementor, type, seen);
}

bool NBXTypeImplementor::onSourceRemoved(opf::object* o, opf::object* source) {
    if (source == nullptr) return true;
    const bool column = o->type() == type::column || o->type() == type::mview_column;
    if (source->state() == opf::state_being_deleted && NBXObject::isExistenceDependentOnInheritence(o) &&
        o->state() == opf::state_normal && !(column && columns::NBXTableOrViewColumn::isFK(o)) &&
        !isDeepInhDependent(o))
        return opf::framework::instance().delete_object(o);
    if (o->state() == opf::state_normal) return stopObservingType(o, source);
    return true;
}

bool NBXTypeImplementor::observeSource(opf::object* o, opf::object* source) { return startObservingType(o, source); }

bool NBXTypeImplementor::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                 const opf::abstract_property* new_value,
                                                 const opf::shared_value& old_value, opf::object*, opf::object*) {
    if (property_id != type_prop::datatype) return true;
    opf::object* old_type = referenceIn(old_value.get());
    opf::object* new_type = referenceIn(new_value);
    // Only Types are implemented; a datatype that names anything else is left alone.
    if (!NBXType::isType(old_type)) old_type = nullptr;
    if (!NBXType::isType(new_type)) new_type = nullptr;
    if (old_type == nullptr && new_type == nullptr) return true;
    return changeImplementedType(old_type, o, new_type);
}

bool NBXTypeImplementor::ns_pre_prop_delete::do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) {
    if (property_id != type_prop::datatype || originator != o) return true;
    opf::object* current = NBXObject::referenceProp(o, type_prop::datatype);
    if (current == nullptr || NBXType::typeType(current) == NBXType::Scaler) return true;
    const opf::object* first = o->inherits_from_at(0);
    if (first != nullptr && NBXTypeUser::isTypeUser(first) && tables::NBXTableOrViewDomain::ofType(first) == current)
        return true;
    return stopImplementingType(o, NBXType::extends(current)) && stopObservingType(o, current);
}

bool NBXTypeImplementor::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                    const opf::shared_value& old_value, opf::object*) {
    if (property_id != type_prop::datatype) return true;
    opf::object* old_type = referenceIn(old_value.get());
    opf::object* now = NBXObject::referenceProp(o, type_prop::datatype);
    if (!NBXType::isType(old_type)) old_type = nullptr;
    if (!NBXType::isType(now)) now = nullptr;
    if (old_type == nullptr && now == nullptr) return true;
    return changeImplementedType(old_type, o, now);
}

bool NBXTypeImplementor::ns_post_add_inherits_from::do_it(opf::object* o, opf::object* parent) {
    return observeSource(o, parent);
}

bool NBXTypeImplementor::ns_post_insert_inherits_from::do_it(opf::object* o, opf::object* parent, std::uint32_t) {
    return observeSource(o, parent);
}

bool NBXTypeImplementor::ns_post_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent,
                                                              opf::object* replaced_parent) {
    return onSourceRemoved(o, replaced_parent) && (o->state() != opf::state_normal || observeSource(o, new_parent));
}

bool NBXTypeImplementor::ns_post_cancel_inherits_from::do_it(opf::object* o, opf::object* parent) {
    return onSourceRemoved(o, parent);
}

bool NBXTypeImplementor::ns_post_add_child::do_it(opf::object* owner, opf::object* child) {
    const std::uint32_t t = child->type();
    if (t != type::table && t != type::materialized_view && t != 245 && t != type::type_table) return true;
    return owner->set_property(type_prop::nested_table, opf::reference_property(child));
}

bool NBXTypeImplementor::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    if (!relations::isLiveChange(o, msg)) return true;
    opf::object* subject = msg.object();
    if (subject == nullptr || subject == o) return true;
    switch (msg.kind()) {
    case opf::message_kind::obj_pre_delete: return afterSourceDeleted(o, subject);
    case opf::message_kind::property_set:
        return afterSubjectPropertySet(o, subject, dynamic_cast<const opf::property_set_message&>(msg));
    case opf::message_kind::property_delete: {
        const auto& deleted = dynamic_cast<const opf::property_delete_message&>(msg);
        if (deleted.property_id() != type_prop::extends_type || !typeChainContains(o, subject)) return true;
        opf::object* old_supertype = referenceIn(deleted.old_value());
        return old_supertype == nullptr || stopImplementingType(o, old_supertype);
    }
    case opf::message_kind::child_add: {
        if (!typeChainContains(o, subject)) return true;
        return afterChildAdded(o, dynamic_cast<const opf::child_add_message&>(msg).child());
    }
    case opf::message_kind::child_remove: {
        if (!typeChainContains(o, subject)) return true;
        return deleteChildInheritingFrom(o, dynamic_cast<const opf::child_remove_message&>(msg).child());
    }
    default: return true;
    }
}

bool NBXTypeImplementor::ns_validate::do_it(opf::object* o, std::string& report) {
    bool valid = true;
    auto fail = [&](const char* why) {
        valid = false;
        if (!report.empty()) report += '\n';
        report += why;
    };
    const opf::object* first = o->inherits_from_at(0);
    opf::object* type = NBXObject::referenceProp(o, type_prop::datatype);
    if (((first != nullptr && first->type() == type::type_attribute) || o->has_local_property(type_prop::datatype)) &&
        !checkTypeChain(o, type))
        fail("the object does not implement its Type's chain");
    if (first != nullptr && !typeObserves(o, first)) fail("the object does not observe its first template");
    if (first != nullptr && first->type() == type::type_attribute) {
        const opf::object* attribute_type = catalog::datatypeOf(first);
        if (attribute_type != nullptr && NBXType::typeType(attribute_type) != NBXType::Scaler &&
            !typeObserves(o, attribute_type))
            fail("the object does not observe its attribute's Type");
    }
    if (type != nullptr && NBXTypeUser::mustHaveObjectTypeType(o) && NBXType::typeType(type) != NBXType::Object)
        fail("an object table's Type is not an object Type");
    return valid;
}

}  // namespace nbx::database_objects
