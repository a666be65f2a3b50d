#include "hooks/views/singleton_property_holder.h"

#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/singleton_holders.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/object.h"

namespace nbx::views {
namespace {

const opf::meta_object* holder_meta_object(std::uint32_t type) {
    return opf::framework::instance().meta_model().meta_object(type);
}

opf::object* first_inherits_from(const opf::object* o) {
    std::vector<opf::object*> entries;
    return o != nullptr && o->inherits_from_list(entries) != 0 ? entries.front() : nullptr;
}

opf::object* first_child_of_type(const opf::object* o, std::uint32_t type) {
    return o != nullptr && o->num_children_of_type(type) != 0 ? o->child_at(type, 0) : nullptr;
}

// The holder's counterpart: the child of its type under its owner's first template.
opf::object* holder_counterpart(const opf::object* holder) {
    return first_child_of_type(first_inherits_from(holder->owner()), holder->type());
}

bool holder_observes_owner(const opf::object* holder) {
    const opf::object* owner = holder->owner();
    return owner != nullptr && owner->is_attached(holder);
}

// The holder types below `type` are searched depth first; `seen` stops a
// meta model whose holder types contain each other.
bool type_carries_property(const opf::meta_object* meta, std::uint32_t property, std::vector<std::uint32_t>& seen) {
    if (meta == nullptr) return false;
    if (meta->has_property(property)) return true;
    for (const opf::meta_composition* composition : meta->all_compositions()) {
        const std::uint32_t child = composition->id();
        if (!NBXSingletonPropertyHolder::isSingletonPropertyHolder(child)) continue;
        bool visited = false;
        for (const std::uint32_t s : seen) visited = visited || s == child;
        if (visited) continue;
        seen.push_back(child);
        if (type_carries_property(holder_meta_object(child), property, seen)) return true;
    }
    return false;
}

opf::object* object_carrying_property(const opf::object* o, std::uint32_t property, std::size_t depth) {
    const opf::meta_object* meta = o != nullptr ? holder_meta_object(o->type()) : nullptr;
    if (meta == nullptr) return nullptr;
    if (meta->has_property(property)) return const_cast<opf::object*>(o);
    // Objects nest no deeper than their model; the bound only guards a broken meta model.
    if (depth > 64) return nullptr;
    for (const opf::meta_composition* composition : meta->all_compositions()) {
        if (!NBXSingletonPropertyHolder::isSingletonPropertyHolder(composition->id())) continue;
        if (opf::object* found =
                object_carrying_property(first_child_of_type(o, composition->id()), property, depth + 1))
            return found;
    }
    return nullptr;
}

}  // namespace

bool NBXSingletonPropertyHolder::isSingletonPropertyHolder(std::uint32_t type) {
    const opf::meta_object* meta = holder_meta_object(type);
    return meta != nullptr && (meta->id() == meta_type::singleton_property_holder ||
                               meta->inherits_from(meta_type::singleton_property_holder, true));
}

bool NBXSingletonPropertyHolder::isSingletonPropertyHolder(const opf::object* o) {
    return o != nullptr && isSingletonPropertyHolder(o->type());
}

bool NBXSingletonPropertyHolder::isSingletonPropertyHolderUser(std::uint32_t type) {
    const opf::meta_object* meta = holder_meta_object(type);
    if (meta == nullptr) return false;
    for (const opf::meta_composition* composition : meta->all_compositions())
        if (isSingletonPropertyHolder(composition->id())) return true;
    return false;
}

bool NBXSingletonPropertyHolder::isSingletonPropertyHolderUserOfProp(std::uint32_t type, std::uint32_t property) {
    std::vector<std::uint32_t> seen{type};
    return type_carries_property(holder_meta_object(type), property, seen);
}

opf::object* NBXSingletonPropertyHolder::isSingletonPropertyHolderUserOfProp(const opf::object* o,
                                                                             std::uint32_t property) {
    return object_carrying_property(o, property, 0);
}

bool NBXSingletonPropertyHolder::isAncestorOfSingleton(const opf::object* o, const opf::object* candidate) {
    for (const opf::object* c = candidate; c != nullptr; c = c->owner()) {
        if (c == o) return true;
        if (!isSingletonPropertyHolder(c)) return false;
    }
    return false;
}

bool NBXSingletonPropertyHolder::synchronizeInheritsFrom(opf::object* holder) {
    if (holder == nullptr) return false;
    opf::object* counterpart = holder_counterpart(holder);
    if (counterpart == nullptr) return true;
    const opf::object* current = first_inherits_from(holder);
    if (current == counterpart) return true;
    return current == nullptr ? holder->add_inherits_from(counterpart) : holder->insert_inherits_from(counterpart, 0);
}

// A new holder follows its owner from the start.
bool NBXSingletonPropertyHolder::ns_obj_create::do_it(opf::object* o) {
    opf::object* owner = o->owner();
    if (owner != nullptr && !owner->is_attached(o) && !owner->add_observer(o)) return false;
    return synchronizeInheritsFrom(o);
}

// The owner's first template decides the holder's. An owner that cancels an
// entry leaves the holder without any, and the holder then follows whatever
// template the owner still has first; an entry inserted or moved to the front
// is followed like one added.
bool NBXSingletonPropertyHolder::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    if (!msg.flag_a() || msg.object() == nullptr || msg.object() != o->owner()) return true;
    switch (msg.kind()) {
    case opf::message_kind::inherits_add:
    case opf::message_kind::inherits_insert:
    case opf::message_kind::inherits_from_order:
    case opf::message_kind::inherits_replace: return synchronizeInheritsFrom(o);
    case opf::message_kind::inherits_cancel:
        if (first_inherits_from(o) != nullptr && !o->cancel_inherits_from()) return false;
        return synchronizeInheritsFrom(o);
    default: return true;
    }
}

bool NBXSingletonPropertyHolder::ns_validate::do_it(opf::object* o, std::string& report) {
    const char* fault = nullptr;
    if (!holder_observes_owner(o))
        fault = "the holder does not observe its owner";
    else if (first_inherits_from(o->owner()) != nullptr && first_inherits_from(o) != holder_counterpart(o))
        fault = "the holder does not inherit from its owner's template's holder";
    if (fault == nullptr) return true;
    if (!report.empty()) report += '\n';
    report += fault;
    return false;
}

}  // namespace nbx::views

namespace nbx {

bool isSingletonPropertyHolderType(std::uint32_t type) {
    return views::NBXSingletonPropertyHolder::isSingletonPropertyHolder(type);
}

}  // namespace nbx
