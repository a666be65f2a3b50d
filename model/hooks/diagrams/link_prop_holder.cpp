#include "hooks/diagrams/link_prop_holder.h"

#include <memory>
#include <string>

#include "hooks/relations/live_change.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

constexpr std::uint32_t object_about_to_be_deleted = 5;  // message kind

bool observes(const opf::object* holder, const opf::object* linked) {
    for (const opf::subject* observed : holder->observed_subjects())
        if (observed == static_cast<const opf::subject*>(linked)) return true;
    return false;
}

void stopObserving(opf::object* holder, opf::object* linked) {
    if (linked != nullptr && observes(holder, linked))
        (void)linked->remove_observer(holder);  // never holds anything up
}

// Deleting a property that has no value of its own succeeds.
bool clear(opf::object* o, std::uint32_t id) { return !o->has_local_property(id) || o->delete_property(id); }

// Only the property the link type uses keeps a value.
bool clearUnused(opf::object* holder, std::int16_t type) {
    switch (type) {
    case NBXLinkPropHolder::None:
        return clear(holder, NBXLinkPropHolder::link_path) && clear(holder, NBXLinkPropHolder::link_reference);
    case NBXLinkPropHolder::ModelObject: return clear(holder, NBXLinkPropHolder::link_path);
    case NBXLinkPropHolder::File:
    case NBXLinkPropHolder::URL: return clear(holder, NBXLinkPropHolder::link_reference);
    default: return true;
    }
}

std::string readableName(const opf::object* holder) {
    const NBXLinkPropHolder::LINK_TYPE type = NBXLinkPropHolder::linkType(holder);
    if (type == NBXLinkPropHolder::ModelObject) {
        if (const opf::object* linked = NBXLinkPropHolder::linkRef(holder)) {
            const std::string path = NBXModel::isModel(linked)
                                         ? opf::value_of<std::string>(*linked, opf::property_id::name)
                                         : opf::object_full_path_name(linked);
            return NBXObject::metaName(linked) + ": " + path;
        }
    } else if (type == NBXLinkPropHolder::File || type == NBXLinkPropHolder::URL) {
        std::string path = NBXLinkPropHolder::linkPath(holder);
        if (!path.empty()) return path;
    }
    return "Shortcut Link";
}

}  // namespace

bool NBXLinkPropHolder::isLinkPropHolder(std::uint32_t type) {
    return type == meta_type::text || type == meta_type::image || type == 204 || type == meta_type::diagram_note;
}

bool NBXLinkPropHolder::isLinkPropHolder(const opf::object* o) { return o != nullptr && isLinkPropHolder(o->type()); }

NBXLinkPropHolder::LINK_TYPE NBXLinkPropHolder::linkType(const opf::object* holder) {
    return holder != nullptr ? static_cast<LINK_TYPE>(opf::value_of<std::int16_t>(*holder, link_type, None)) : None;
}

std::string NBXLinkPropHolder::linkPath(const opf::object* holder) {
    return holder != nullptr ? opf::value_of<std::string>(*holder, link_path) : std::string();
}

opf::object* NBXLinkPropHolder::linkRef(const opf::object* holder) {
    return holder != nullptr ? opf::value_of<opf::object*>(*holder, link_reference, nullptr) : nullptr;
}

bool NBXLinkPropHolder::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return !value_found && (property_id == opf::property_id::name || property_id == link_type);
}

bool NBXLinkPropHolder::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                std::unique_ptr<opf::abstract_property>& value) {
    if (!reads(property_id, value != nullptr)) return true;
    if (property_id == link_type)
        value = std::make_unique<opf::short_property>(None);
    else
        value = std::make_unique<opf::string_property>(readableName(o));
    return true;
}

bool NBXLinkPropHolder::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                const opf::abstract_property* new_value, const opf::shared_value&,
                                                opf::object*, opf::object*) {
    if (property_id == link_type) {
        const auto* type = dynamic_cast<const opf::short_property*>(new_value);
        return clearUnused(o, type != nullptr ? type->value() : std::int16_t{None});
    }
    if (property_id == link_reference) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(new_value);
        opf::object* linked = reference != nullptr ? reference->value() : nullptr;
        if (linked != nullptr && !observes(o, linked)) return linked->add_observer(o);
    }
    return true;
}

bool NBXLinkPropHolder::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                                   opf::object*) {
    return property_id != link_type || clearUnused(o, linkType(o));
}

bool NBXLinkPropHolder::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                               opf::object*) {
    if (property_id == link_reference) stopObserving(o, linkRef(o));
    return true;
}

bool NBXLinkPropHolder::ns_pre_prop_delete::do_it(opf::object* o, std::uint32_t property_id, opf::object*) {
    if (property_id == link_reference) stopObserving(o, linkRef(o));
    return true;
}

// The linked object going away: the holder stops observing it.
bool NBXLinkPropHolder::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    if (msg.kind() != object_about_to_be_deleted || !relations::isLiveChange(o, msg)) return true;
    if (msg.object() != nullptr && msg.object() == linkRef(o)) stopObserving(o, msg.object());
    return true;
}

}  // namespace nbx::diagrams
