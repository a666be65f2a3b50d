// Construction, identity, meta type and hooks of model objects.

#include "objects/object_impl.h"

#include <cstddef>

#include "meta/meta_property_inheritance.h"
#include "model/model_internals.h"
#include "objects/hook_dispatch.h"
#include "objects/object_impl_detail.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object_utils.h"

namespace opf {
namespace {

// The first object above `o` on its owner chain (`up` gives an object's
// owner) for which `stop` answers true; null when the chain ends first.
//
// A chain that comes back on itself is only ever made by damage (undo
// walking a damaged history, for one), but the walk must end on it all the
// same. Real chains are a few objects long, so the first steps go unchecked;
// past them the walk keeps one object of the chain and moves it up to the
// current one after 1, 2, 4, ... steps, so that a chain that comes back
// meets it within about twice its length.
constexpr int unchecked_steps = 64;

template <class Up, class Stop>
const object_impl* first_owner_where(const object_impl* o, Up up, Stop stop) {
    const object_impl* at = up(*o);
    for (int left = unchecked_steps; at != nullptr && left > 0; at = up(*at), --left)
        if (stop(*at)) return at;
    const object_impl* kept = at;
    std::size_t steps = 0;
    std::size_t span = 1;
    for (; at != nullptr; at = up(*at)) {
        if (stop(*at)) return at;
        if (++steps == span) {
            kept = at;
            span *= 2;
            steps = 0;
        } else if (at == kept) {
            return nullptr;  // came back on itself
        }
    }
    return nullptr;
}

}  // namespace

object_impl::object_impl(std::uint32_t type, object* owner, bool leave_hooks_unset, bool assign_id)
    : object(type), owner_(owner) {
    if (assign_id) {
        if (type == meta_type::model || (type == meta_type::library && !owner)) {
            id_ = 1;  // the root of a model
        } else if (opf::model* m = owner ? owner->model() : nullptr) {
            id_ = take_next_object_id(*m);  // throws at the limit before anything changed
        }
    }
    if (!leave_hooks_unset) {
        if (const meta_object* meta_type = framework::instance().meta_model().meta_object(type))
            hooks_ = meta_type->all_semantics();
    }
}

object_impl::~object_impl() { teardown(); }

opf::model* object_impl::model() const {
    // The root of the owner chain; a plain object without an owner is no
    // model and answers null, and so does one on a chain without a root.
    // Asked for by every change: the usual few steps go as a plain walk,
    // counted only every fourth step.
    const auto up = [](const object_impl* o) { return static_cast<const object_impl*>(o->owner_); };
    const object_impl* root = this;
    for (int left = unchecked_steps / 4; left > 0; --left) {
        for (int step = 0; step < 4; ++step) {
            if (root->owner_ == nullptr) return root->as_model();
            root = up(root);
        }
    }
    if (root->owner_ == nullptr) return root->as_model();
    root = first_owner_where(
        root, [&](const object_impl& o) { return up(&o); }, [](const object_impl& o) { return o.owner_ == nullptr; });
    return root ? root->as_model() : nullptr;
}

meta_object* object_impl::find_meta() const {
    // The count is read before the look-up: a change made meanwhile moves it
    // past the one kept, so the type is looked up again.
    const std::uint32_t at = meta_binding_changes::current();
    meta_ = meta_type_of(this);
    meta_count_ = at;
    return meta_;
}

object* object_impl::owner(std::uint32_t type) const {
    read_tracking::noted(this, read_tracking::read::owner);
    if (type == 0) return owner_;
    const object_impl* found = first_owner_where(
        this, [](const object_impl& o) { return static_cast<const object_impl*>(o.owner_); },
        [type](const object_impl& o) { return o.type_ == type; });
    return const_cast<object_impl*>(found);
}

bool object_impl::semantics(int kind, std::vector<semantic_ptr>& out) const {
    out.clear();
    if (!hooks::has(hooks_, kind)) return false;
    out = (*hooks_)[static_cast<std::size_t>(kind)];
    return true;
}

opf::semantic* object_impl::semantic(int hook_id) const {
    if (!hooks_) return nullptr;
    for (const auto& list : *hooks_)
        for (const semantic_ptr& hook : list)
            if (hook->id() == hook_id) return hook.get();
    return nullptr;
}

void object_impl::rollback_open_transaction() const {
    if (opf::model* m = model(); m && m->in_transaction()) m->rollback_transaction();
}

bool object_impl::can_inherit_property(std::uint32_t id) const {
    const meta_object* meta_type = meta();
    const meta_property* property = meta_type ? meta_type->property(id) : nullptr;
    return property && meta_property_inheritance::can_be_inherited(*property);
}

}  // namespace opf
