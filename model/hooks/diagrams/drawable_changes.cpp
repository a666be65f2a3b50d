// How drawables follow the model without the diagram windows doing
// anything: a figure takes its model object's template and its theme's,
// watches its model object and its display entry, re-reads its derived
// name when the object is renamed, copies the object's "Not Displayed",
// shows the children its entry describes, goes with its object or its
// entry, and a line moved to another side of a box loses its bends. Every
// change is an ordinary change inside the caller's transaction, so undo
// takes it back with the change that caused it.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "hooks/diagrams/displayed_type_owner.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/drawable_domain_referencer.h"
#include "hooks/diagrams/drawable_fonts.h"
#include "hooks/diagrams/model_view.h"
#include "hooks/relations/live_change.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

constexpr std::uint32_t source_endpoint_position = 552;
constexpr std::uint32_t target_endpoint_position = 553;
constexpr std::uint32_t vertex_offset = 666;
constexpr std::uint32_t vertex_offset_2 = 667;
constexpr std::uint32_t source_port_side = 669;
constexpr std::uint32_t target_port_side = 670;
constexpr std::uint32_t default_graphics_template = 1347;
constexpr std::uint32_t not_displayed = 77;
constexpr std::uint32_t discriminator = 1265;
constexpr std::uint32_t name_offset = 548;

// Deleting a value the drawable does not hold succeeds.
bool clearValue(opf::object* o, std::uint32_t id) { return !o->has_local_property(id) || o->delete_property(id); }

// A watcher already attached is refused, and nothing is recorded.
void watch(opf::object* drawable, opf::object* watched) {
    if (watched != nullptr) (void)watched->add_observer(drawable);
}

void stopWatching(opf::object* drawable, opf::object* watched) {
    if (watched != nullptr && watched->is_attached(drawable)) (void)watched->remove_observer(drawable);
}

opf::object* diagramAbove(const opf::object* o) {
    for (opf::object* at = o != nullptr ? o->owner() : nullptr; at != nullptr; at = at->owner())
        if (at->type() == type::diagram) return at;
    return nullptr;
}

// Every new figure is given its object and its entry: the value says
// itself whether it is a reference, where a run-time cast searched its
// class for each.
opf::object* referenceIn(const opf::abstract_property* value) {
    const opf::reference_property* reference = value != nullptr ? value->as_reference() : nullptr;
    return reference != nullptr ? reference->value() : nullptr;
}

std::string textIn(const opf::abstract_property* value) {
    std::string text;
    if (value != nullptr) value->to_string(text);
    return text;
}

// The name the drawable reads now, showing `shown`. Without a name of its
// own that is the one derived from what it shows, which the read hook puts
// in the place of whatever the read found through the figure's templates:
// derived here, the read and its walk are spared. Where none is derived the
// read keeps what it found, so it is asked.
std::shared_ptr<opf::abstract_property> nameRead(const opf::object* drawable, const opf::object* shown) {
    if (drawable->has_local_property(opf::property_id::name)) return drawable->get_property(opf::property_id::name);
    const std::string name =
        shown != nullptr ? opf::value_of<std::string>(*shown, opf::property_id::name) : std::string();
    std::optional<std::string> derived = NBXDrawable::derivedName(drawable, shown, name);
    if (!derived) return drawable->get_property(opf::property_id::name);
    return std::make_shared<opf::string_property>(std::move(*derived));
}

// Figures re-read the drawable's name: the current one, with the name it
// had when it was derived from `shown` named `old_name` as the old value.
// Every new column row and every rename of a column passes here, so the
// name derived is handed on as it is made, not held in a shared copy and
// copied again as text for the comparison. A name of its own, or none
// derived, is what the read finds (through the figure's templates).
bool refreshDerivedName(opf::object* drawable, const opf::object* shown, const std::string* old_name) {
    std::optional<std::string> derived;
    if (!drawable->has_local_property(opf::property_id::name))
        derived = NBXDrawable::derivedName(
            drawable, shown,
            shown != nullptr ? opf::value_of<std::string>(*shown, opf::property_id::name) : std::string());
    const std::shared_ptr<opf::abstract_property> found =
        derived ? nullptr : drawable->get_property(opf::property_id::name);
    const opf::string_property derived_value(derived ? std::move(*derived) : std::string());
    const opf::abstract_property* current = derived ? &derived_value : found.get();
    if (old_name == nullptr) return drawable->refresh_property(opf::property_id::name, current, nullptr);
    const std::optional<std::string> before = NBXDrawable::derivedName(drawable, shown, *old_name);
    if (!before) return true;
    if (derived ? *before == derived_value.value() : *before == textIn(current)) return true;
    const opf::string_property old_value(*before);
    return drawable->refresh_property(opf::property_id::name, current, &old_value);
}

// A box or row of a diagram reads the name of what it shows as it is (a
// line joins its relation's owner to it, a template figure frames it).
bool readsNameAsIs(const opf::object* drawable, const opf::object* shown) {
    return shown != nullptr && !NBXDrawableDomain::isRelationBase(drawable) && diagramAbove(drawable) != nullptr;
}

// The notice of the name a figure reads when it first shows an object,
// with none before: every new column row passes here, and a box or row of
// a diagram hands on the name of what it shows as it reads it, where
// deriving it would copy it once more.
bool noticeFirstName(opf::object* drawable, const opf::object* shown) {
    if (!drawable->has_local_property(opf::property_id::name) && readsNameAsIs(drawable, shown)) {
        std::string now = opf::value_of<std::string>(*shown, opf::property_id::name);
        if (!now.empty()) {
            const opf::string_property current(std::move(now));
            return drawable->refresh_property(opf::property_id::name, &current, nullptr);
        }
    }
    return refreshDerivedName(drawable, shown, nullptr);
}

// The drawable shows a new model object: its templates, its watch, its name.
bool followModelObject(opf::object* drawable, opf::object* shown, const opf::object* previous) {
    if (shown == nullptr) return true;
    opf::object* chosen = opf::value_of<opf::object*>(*shown, default_graphics_template, nullptr);
    if (chosen != nullptr && chosen != drawable->inherits_from_at(0) && !NBXObject::setInheritsFrom(drawable, chosen))
        return false;
    if (drawable->type() == type::child_graphics || drawable->type() == type::object_graphics) {
        const opf::object* diagram = diagramAbove(drawable);
        const opf::object* theme =
            diagram != nullptr ? opf::value_of<opf::object*>(*diagram, NBXModelView::graphics_theme, nullptr) : nullptr;
        opf::object* themed = theme != nullptr ? NBXDrawableDomainReferencer::drawableDomain(theme, drawable->type(),
                                                                                             shown->type(), shown)
                                               : nullptr;
        // A figure that cannot take its theme's template keeps the one it has.
        if (themed != nullptr && themed != drawable->inherits_from_at(0))
            (void)NBXObject::setInheritsFrom(drawable, themed);
    }
    watch(drawable, shown);
    if (previous == nullptr) return noticeFirstName(drawable, shown);
    const std::string previous_name = opf::value_of<std::string>(*previous, opf::property_id::name);
    const std::shared_ptr<opf::abstract_property> current = nameRead(drawable, shown);
    const std::optional<std::string> before = NBXDrawable::derivedName(drawable, previous, previous_name);
    if (!before || *before == textIn(current.get())) return true;
    const opf::string_property old_value(*before);
    return drawable->refresh_property(opf::property_id::name, current.get(), &old_value);
}

// A rename of what a figure without a name of its own shows, the figure
// reading the name as it is: every column's rename passes here, so the name
// before is looked at in the message and the name after is handed on as it
// is read, where deriving each would copy both once more.
bool followRenameAsIs(opf::object* drawable, const opf::object* shown, const std::string& old_name) {
    // A figure that read no name derived from the old one notices none.
    if (old_name.empty()) return true;
    std::string now = opf::value_of<std::string>(*shown, opf::property_id::name);
    if (now.empty()) return refreshDerivedName(drawable, shown, &old_name);  // it reads its templates' name
    if (now == old_name) return true;
    const opf::string_property current(std::move(now));
    const opf::string_property before(old_name);
    return drawable->refresh_property(opf::property_id::name, &current, &before);
}

// The values whose change a figure acts on: the name, "Not Displayed" and
// the discriminator of what it shows, and the object type an entry's child
// describes. Any other change leaves every figure as it is.
bool concernsFigures(std::uint32_t id) {
    return id == opf::property_id::name || id == not_displayed || id == discriminator ||
           id == NBXDisplayedTypeOwner::displayed_type_key;
}

// A change of the model object the drawable shows.
bool followModelObjectChange(opf::object* drawable, opf::object* shown, const opf::message& msg,
                             const opf::property_change_message& change) {
    const std::uint32_t id = change.property_id();
    if (id == opf::property_id::name) {
        if (drawable->has_local_property(opf::property_id::name)) return true;
        // Every column's rename passes here: the old name is looked at in
        // the message, not copied out of it.
        const opf::abstract_property* old_name = nullptr;
        if (const auto* set = msg.as_property_set())
            old_name = set->old_value_ptr();
        else if (const auto* deleted = msg.as_property_delete())
            old_name = deleted->old_value_ptr();
        if (old_name == nullptr) return refreshDerivedName(drawable, shown, nullptr);
        if (const auto* old_text = opf::value_as<opf::string_property>(old_name);
            old_text != nullptr && readsNameAsIs(drawable, shown))
            return followRenameAsIs(drawable, shown, old_text->value());
        const std::string before = textIn(old_name);
        return refreshDerivedName(drawable, shown, &before);
    }
    if (id == not_displayed) {
        const bool hidden = opf::value_of<bool>(*shown, not_displayed, false);
        if (opf::value_of<bool>(*drawable, not_displayed, false) == hidden) return true;
        return drawable->set_property(not_displayed, opf::bool_property(hidden));
    }
    if (id == discriminator && msg.kind() == opf::message_kind::property_delete)
        return clearValue(drawable, name_offset);
    return true;
}

// A new child of the model object gets its figure when the entry has a
// nested entry for its type (the entry itself does not count: a table
// owned by a table is drawn beside it, not inside). A figure that cannot be
// made is no reason to refuse the child.
void showNewChild(opf::object* drawable, opf::object* child) {
    const opf::object* entry = NBXDrawable::displayedType(drawable);
    opf::object* child_entry =
        entry != nullptr && child != nullptr ? NBXDisplayedTypeOwner::displayedType(entry, child->type()) : nullptr;
    if (child_entry == nullptr || child_entry == entry || NBXDrawable::findObjectDrawable(drawable, child, false))
        return;
    (void)NBXDrawable::createObjectDrawable(drawable, child, child_entry);
}

}  // namespace

// The figure follows its model object and its display entry as they change.
bool NBXDrawable::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    // Most messages a figure hears are marks the column rules set on the
    // object it shows: their kind turns them away before the figure's kind
    // and the model's undo state are asked, and before its model object and
    // entry are looked up.
    const std::uint32_t kind = msg.kind();
    const opf::property_change_message* change = nullptr;
    switch (kind) {
    case opf::message_kind::obj_pre_delete:
    case opf::message_kind::child_add: break;
    case opf::message_kind::property_set:
    case opf::message_kind::property_delete: {
        // So are the values it does not act on (every other value its
        // column takes), by their id.
        change = msg.as_property_change();
        if (change == nullptr || !concernsFigures(change->property_id())) return true;
        break;
    }
    default: return true;
    }
    if (!isModelObjectDrawable(o) || !relations::isLiveChange(o, msg)) return true;
    opf::object* about = msg.object();
    if (about == nullptr) return true;
    // The model object and the entry are read only where the change may
    // concern them: a figure hears every value and child its model object
    // takes.
    switch (kind) {
    case opf::message_kind::obj_pre_delete: {
        opf::object* shown = modelObject(o);
        opf::object* entry = displayedType(o);
        const bool same_figure =
            isModelObjectDrawable(about) && modelObject(about) == shown && o->inherits_from_at(0) == about;
        if ((about != shown && about != entry && !same_figure) || o->state() != opf::state_normal) return true;
        return opf::framework::instance().delete_object(o);
    }
    case opf::message_kind::property_set:
    case opf::message_kind::property_delete: {
        // A figure acts on four values of what it hears (the others were
        // turned away above).
        opf::object* shown = modelObject(o);
        // An entry's child says which of the entry's children it shows.
        const bool entry_child = about->type() == type::displayed_child_type && about->owner() != nullptr &&
                                 about->owner() == displayedType(o);
        if (entry_child && change->property_id() == NBXDisplayedTypeOwner::displayed_type_key) {
            stopWatching(o, about);
            // Figures that cannot be made leave the entry's change standing.
            (void)NBXDisplayedTypeOwner::showDisplayedChildren(about, shown, o);
            return true;
        }
        return about == shown ? followModelObjectChange(o, shown, msg, *change) : true;
    }
    case opf::message_kind::child_add: {
        const auto* added = msg.as_child_add();
        if (added == nullptr) return true;
        opf::object* child = added->child();
        opf::object* shown = modelObject(o);
        const bool entry_child = child != nullptr && child->type() == type::displayed_child_type;
        opf::object* entry = entry_child ? displayedType(o) : nullptr;
        if (about == shown) showNewChild(o, child);
        if (entry_child && about == entry) watch(o, child);
        return true;
    }
    default: return true;
    }
}

// The figure stops watching the entry it leaves. The entry is never
// inherited, so a figure without one of its own (every figure as it is
// made) has none to leave.
bool NBXDrawable::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                         opf::object*) {
    if (property_id == displayed_type && o->has_local_property(displayed_type)) stopWatching(o, displayedType(o));
    return true;
}

// A line moved to another side of a box loses its hand-placed bends and the
// position of that end; a figure follows the model object and the entry it
// is given.
bool NBXDrawable::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                          const opf::abstract_property* new_value, const opf::shared_value& old_value,
                                          opf::object*, opf::object*) {
    switch (property_id) {
    case source_port_side:
        return clearValue(o, vertex_offset) && clearValue(o, vertex_offset_2) &&
               clearValue(o, source_endpoint_position);
    case target_port_side:
        return clearValue(o, vertex_offset) && clearValue(o, vertex_offset_2) &&
               clearValue(o, target_endpoint_position);
    case model_object:
        if (!isModelObjectDrawable(o)) return true;
        return followModelObject(o, referenceIn(new_value), referenceIn(old_value.get()));
    case displayed_type: {
        opf::object* entry = referenceIn(new_value);
        watch(o, entry);
        // A figure just made has no rows to let go, and an entry that nests
        // none (a column's) none to give it: its model object is not asked.
        if (!o->has_children() && (entry == nullptr || entry->num_children_of_type(type::displayed_child_type) == 0))
            return true;
        return NBXDisplayedTypeOwner::applyDisplayedType(modelObject(o), true, entry, o);
    }
    default: return propagateFontChange(o, property_id, new_value);
    }
}

// Rows read their fonts again when a font option goes.
bool NBXDrawable::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                             opf::object*) {
    if (property_id != 353 && property_id != 1095) return true;  // FK and PK font options
    return propagateFontChange(o, property_id, nullptr);
}

// A figure with a name of its own stops watching; one with a derived name
// tells its figures that the name goes.
bool NBXDrawable::ns_obj_pre_delete::do_it(opf::object* o) {
    if (!isModelObjectDrawable(o)) return true;
    if (o->has_local_property(opf::property_id::name)) {
        stopWatching(o, displayedType(o));
        stopWatching(o, modelObject(o));
        return true;
    }
    const std::shared_ptr<opf::abstract_property> derived = o->get_property(opf::property_id::name);
    if (derived != nullptr) (void)o->refresh_property(opf::property_id::name, nullptr, derived.get());
    return true;
}

// A note or line added below a figure takes its place in the diagram's paint order.
bool NBXDrawable::ns_post_add_child::do_it(opf::object* owner, opf::object* child) {
    if (!isDrawable(child) || !isTopLevelDrawable(child) || child->owner() == nullptr ||
        child->owner()->type() == type::diagram)
        return true;
    opf::object* diagram = diagramAbove(owner);
    if (diagram == nullptr || NBXModelView::drawablePosition(diagram, child) != static_cast<std::uint32_t>(-1))
        return true;
    return NBXModelView::insertIntoZOrder(diagram, child);
}

bool NBXDrawable::ns_validate::do_it(opf::object*, std::string&) { return true; }

}  // namespace nbx::diagrams
