// Construction, identity, meta type and hooks of model objects.

#include "objects/object_impl.h"

#include "model/model_internals.h"
#include "objects/hook_dispatch.h"
#include "objects/object_impl_detail.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object_utils.h"

namespace opf {

object_impl::object_impl(std::uint32_t type, object* owner, bool leave_hooks_unset, bool assign_id)
    : owner_(owner), type_(type) {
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
    // model and answers null.
    const object_impl* root = this;
    while (root->owner_) root = static_cast<const object_impl*>(root->owner_);
    return root->as_model();
}

meta_object* object_impl::meta() const { return meta_type_of(this); }

object* object_impl::owner(std::uint32_t type) const {
    if (type == 0) return owner_;
    for (object* up = owner_; up; up = up->owner())
        if (up->type() == type) return up;
    return nullptr;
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
    if (!property) return false;
    const auto* mark =
        dynamic_cast<const bool_property*>(property->find_attribute(meta_attr::property_not_inheritable));
    return !(mark && mark->value());
}

}  // namespace opf
