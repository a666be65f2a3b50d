// Objects as subjects and as observers. Attaching or detaching an observer
// that is itself an object is recorded (never sent), so that undo restores
// it, and its id is kept with the object for the model file.

#include <algorithm>
#include <typeinfo>

#include "history/message_impl.h"
#include "model/model_impl.h"
#include "model/model_internals.h"
#include "objects/hook_dispatch.h"
#include "objects/object_impl.h"
#include "objects/object_impl_detail.h"
#include "opf/model.h"
#include "opf/subject_object.h"

namespace opf {

namespace {

// An object attached as an observer is always attached through its object
// interface, whichever of its observer parts the caller handed over. The
// observer says itself whether it is an object (every figure made watches
// two), which costs less than a run-time cast across the libraries.
observer* canonical(observer* o, object*& as_object) {
    as_object = o->as_object();
    return as_object ? detail::as_observer(as_object) : o;
}

}  // namespace

object* object_of(subject* s) {
    if (s == nullptr) return nullptr;
    // Every object is an object_impl or a model's root: for those the whole
    // object is reached at the offset the subject's class table keeps.
    const std::type_info& whole = typeid(*s);
    if (whole == typeid(object_impl)) return static_cast<object_impl*>(dynamic_cast<void*>(s));
    if (whole == typeid(model_impl)) return static_cast<object_impl*>(static_cast<model_impl*>(dynamic_cast<void*>(s)));
    return dynamic_cast<object*>(s);
}

const object* object_of(const subject* s) { return object_of(const_cast<subject*>(s)); }

bool object_impl::add_observer(observer* o) {
    if (!o) return false;
    object* watcher = nullptr;
    o = canonical(o, watcher);
    if (!subject_impl::attach(o)) return false;
    if (watcher) {
        if (opf::model* m = model())
            record_message(*m, make_observer_add_message(this, o, detail::impl(watcher)->recorded_id(), m));
    }
    return true;
}

bool object_impl::remove_observer(object* o) { return remove_observer(o ? detail::as_observer(o) : nullptr); }

bool object_impl::remove_observer(observer* o) {
    if (!o) return false;
    object* watcher = nullptr;
    o = canonical(o, watcher);
    if (!subject_impl::detach(o)) return false;
    if (watcher) {
        if (opf::model* m = model()) record_message(*m, make_observer_remove_message(this, o, detail::impl(watcher)->recorded_id()));
    }
    return true;
}

bool object_impl::notify(subject& sender, const message& msg) {
    if (hooks::update(hooks_, this, &sender, msg)) return true;
    rollback_open_transaction();
    return false;
}

std::vector<std::uint32_t> object_impl::observer_ids() const {
    read_tracking::noted(this, read_tracking::read::observers);
    std::vector<std::uint32_t> ids;
    for (observer* o : subject_impl::observers())
        if (const object* watcher = o->as_object()) ids.push_back(watcher->id());
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool object_impl::is_observed_by(std::uint32_t id) const {
    read_tracking::noted(this, read_tracking::read::observers);
    const opf::model* m = model();
    object* watcher = m != nullptr ? m->find_object(id) : nullptr;
    return watcher != nullptr && subject_impl::is_attached(detail::as_observer(watcher));
}

void object_impl::detach_observers_from_the_end() {
    // The list is in address order: taken from its end, nothing behind the
    // observer that leaves has to move up.
    const std::vector<observer*> watchers = subject_impl::observers();
    for (auto it = watchers.rbegin(); it != watchers.rend(); ++it) subject_impl::detach(*it);
}

void object_impl::detach_all_raw() {
    // As a subject: every observer lets go of this object.
    detach_observers_from_the_end();
    // As an observer: leave every subject. Objects are left through their
    // own list, not remove_observer, which would record the change.
    observer* self = detail::as_observer(this);
    for (subject* s : observer_impl::subjects()) {
        if (auto* o = dynamic_cast<object_impl*>(s)) {
            o->subject_impl::detach(self);
        } else {
            s->detach(self);
        }
    }
}

}  // namespace opf
