// Back-references: every object-reference value an object holds (alone or
// as an element of a vector value) lists the holder in the target's
// referencing list, once per reference.

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "objects/back_link_batch.h"
#include "objects/object_impl.h"
#include "objects/object_impl_detail.h"
#include "opf/referrers.h"

namespace opf {

using detail::impl;
using detail::reference_target;

// A mark in a back-link list is an address with its lowest bit set.
static_assert(alignof(object) >= 2);

namespace {

// Calls `on_target` for the target of the value, or of each element of a
// vector value, that references an object.
template <class OnTarget>
void for_each_target(const abstract_property* value, OnTarget&& on_target) {
    if (!value || !value->may_reference_objects()) return;
    if (object* target = reference_target(value)) {
        on_target(target);
        return;
    }
    if (const auto* vector = value_as<vector_property>(value))
        for (const abstract_property* element : vector->elements())
            if (object* target = reference_target(element)) on_target(target);
}

}  // namespace

void object_impl::add_back_references(const abstract_property* value) {
    for_each_target(value, [this](object* target) {
        if (object_impl* t = impl(target)) t->add_referencing_object(this);
    });
}

void object_impl::remove_back_references(const abstract_property* value) {
    for_each_target(value, [this](object* target) {
        if (object_impl* t = impl(target)) t->remove_referencing_object(this);
    });
}

namespace {

// The objects whose back-link lists a batch appended to, to settle when it
// ends (an object may stand twice: once per list).
struct gathered_back_links {
    std::vector<object_impl*> targets;
};
// A plain thread-local word at a fixed offset from the thread pointer (the
// initial-exec model, as hook_dispatch.cpp says why): every back-link added
// asks for it.
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local constinit gathered_back_links* gathering = nullptr;

}  // namespace

back_link_batch::back_link_batch() : outermost_(gathering == nullptr) {
    if (outermost_) gathering = new gathered_back_links();
}

back_link_batch::~back_link_batch() {
    if (!outermost_) return;
    std::unique_ptr<gathered_back_links> links(gathering);
    gathering = nullptr;
    for (object_impl* target : links->targets) target->settle_back_links();
}

void object_impl::settle_back_links() {
    referencing_.settle_batch();
    // An object inherits from a parent once.
    if (inheriting_) inheriting_->settle_batch(true);
}

void object_impl::add_referencing_object(object* o) {
    if (referencing_.insert(o, gathering != nullptr)) gathering->targets.push_back(this);
}

void object_impl::take_referencing_objects(std::span<object* const> in_address_order) {
    if (referencing_.empty()) {
        referencing_.assign_in_order(in_address_order);
        return;
    }
    for (object* o : in_address_order) add_referencing_object(o);
}

void object_impl::remove_referencing_object(object* o) { referencing_.erase_one(o); }

void object_impl::add_inheriting_object(object* o) {
    if (!inheriting_) inheriting_ = std::make_unique<back_link_list>();
    if (gathering != nullptr) {
        if (inheriting_->insert_batched(o)) gathering->targets.push_back(this);
        return;
    }
    inheriting_->insert_if_absent(o);
}

void object_impl::remove_inheriting_object(object* o) {
    if (!inheriting_) return;
    inheriting_->erase_one(o);
    if (inheriting_->empty()) inheriting_.reset();
}

// Nothing records the changes of these lists on their object: a recorded
// run that reads them is never applied again.
bool object_impl::has_inheriting_object(const object* o) const {
    read_tracking::noted(this, read_tracking::read::unsafe);
    return inheriting_ && inheriting_->contains(o);
}
bool object_impl::has_referencing_object(const object* o) const {
    read_tracking::noted(this, read_tracking::read::unsafe);
    return referencing_.contains(o);
}

bool is_referenced_by(const object& target, const object& referrer) {
    return impl(&target)->has_referencing_object(&referrer);
}

std::vector<object*> object_impl::referencing_objects() const {
    read_tracking::noted(this, read_tracking::read::unsafe);
    std::vector<object*> result;
    // Sorted: the duplicates of one object stand together.
    for (object* o : referencing_.in_order())
        if (result.empty() || result.back() != o) result.push_back(o);
    detail::in_id_order(result);
    return result;
}

std::vector<object*> object_impl::inheriting_objects() const {
    read_tracking::noted(this, read_tracking::read::unsafe);
    std::vector<object*> result = inheriting_ ? inheriting_->in_order() : std::vector<object*>{};
    detail::in_id_order(result);
    return result;
}

std::vector<object*> object_impl::referenced_objects() const {
    std::vector<object*> result;
    std::unordered_set<const object*> seen;
    for (const auto& [id, value] : raw_effective_properties()) {
        for_each_target(value, [&](object* target) {
            if (seen.insert(target).second) result.push_back(target);
        });
    }
    return result;
}

std::vector<std::uint32_t> object_impl::properties_referencing(const object* target) const {
    std::vector<std::uint32_t> result;
    if (!target) return result;
    for (const auto& [id, value] : raw_effective_properties()) {
        for_each_target(value, [&, property = id](object* found) {
            if (found == target) result.push_back(property);
        });
    }
    return result;
}

}  // namespace opf
