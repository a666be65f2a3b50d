#include "hooks/objects/revision_log.h"

#include <string>

#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "objects/object_property_ids.h"
#include "opf/framework.h"
#include "opf/held_value_census.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"

namespace nbx::objects::revision_log {

namespace {

// Nearly no model sets the flag, and reading it through a column's templates
// on each of its changes cost more than the rest of the log: the stores
// count the flags they hold from the moment the library loads, before any
// object exists. No read hook makes the flag up, and it has no default: an
// object with no flag held anywhere reads false.
const bool flags_counted = opf::held_value_census::watch(object_property::auto_create_revisions);

bool logsRevisions(const opf::object* o) {
    if (flags_counted && !opf::held_value_census::may_be_held(object_property::auto_create_revisions)) return false;
    return o != nullptr && o->state() == opf::state_normal && o->type() != meta_type::revision &&
           nbx::NBXObject::boolProp(o, object_property::auto_create_revisions, false);
}

// Internal and non-persistent properties are bookkeeping, not the user's changes.
bool isBookkeeping(const opf::object* o, std::uint32_t property_id) {
    const opf::meta_property* meta = nbx::NBXObject::metaProp(o, property_id);
    return meta != nullptr && (meta->find_attribute(opf::meta_attr::internal) != nullptr ||
                               meta->find_attribute(opf::meta_attr::non_persistent) != nullptr);
}

std::string propertyDisplayName(const opf::object* o, std::uint32_t property_id) {
    const opf::meta_property* meta = nbx::NBXObject::metaProp(o, property_id);
    return meta != nullptr ? NBXDatabase::metaName(nbx::NBXObject::databaseType(o), *meta) : std::string();
}

// A reference reads as the name of the object it names.
std::string valueText(const opf::abstract_property* value) {
    if (value == nullptr) return {};
    if (const auto* reference = dynamic_cast<const opf::reference_property*>(value)) {
        return opf::object_name(reference->value());
    }
    std::string text;
    value->to_string(text);
    return text;
}

bool addRevision(opf::object* o, const std::string& description, opf::object* changed_child) {
    opf::object* revision = opf::framework::instance().create_object(meta_type::revision, o);
    if (revision == nullptr) return false;
    if (!revision->set_property(object_property::change_description, opf::string_property(description))) return false;
    if (changed_child == nullptr) return true;
    return revision->set_property(object_property::change_object, opf::reference_property(changed_child));
}

}  // namespace

bool propertyDeleted(opf::object* o, std::uint32_t property_id) {
    if (!logsRevisions(o) || isBookkeeping(o, property_id)) return true;
    std::string text = propertyDisplayName(o, property_id) + " value ";
    if (const auto old_value = o->get_property(property_id)) text += "of " + valueText(old_value.get()) + " ";
    text += "was deleted.";
    return addRevision(o, text, nullptr);
}

bool propertySet(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
                 const opf::abstract_property* old_value) {
    if (property_id == object_property::auto_create_revisions) return true;
    if (!logsRevisions(o) || isBookkeeping(o, property_id)) return true;
    std::string text = propertyDisplayName(o, property_id) + " changed ";
    const std::string old_text = valueText(old_value);
    if (old_value != nullptr && !old_text.empty()) text += "from " + old_text + " ";
    const std::string new_text = valueText(new_value);
    if (!new_text.empty()) text += "to " + new_text;
    return addRevision(o, text, nullptr);
}

bool childAdded(opf::object* owner, opf::object* child) {
    if (child == nullptr || child->type() == meta_type::revision || !logsRevisions(owner)) return true;
    return addRevision(owner, nbx::NBXObject::metaName(child) + " " + opf::object_name(child) + " added.", child);
}

bool childRemoved(opf::object* owner, opf::object* child) {
    if (child == nullptr || child->type() == meta_type::revision || !logsRevisions(owner)) return true;
    return addRevision(owner, nbx::NBXObject::metaName(child) + " " + opf::object_name(child) + " removed.", nullptr);
}

}  // namespace nbx::objects::revision_log
