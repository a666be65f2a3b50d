#include "opf/object_names.h"

#include <vector>

#include "opf/framework.h"
#include "opf/object.h"
#include "opf/value_read.h"

namespace opf {
namespace {

bool name_cache_on = false;
const cached_names* name_list = nullptr;

std::string& shared_name_buffer() {
    static std::string buffer;
    return buffer;
}

}  // namespace

const std::string& fast_unsafe_object_name(const object* o) {
    std::string& buffer = shared_name_buffer();
    buffer.clear();
    if (!o) return buffer;
    if (name_cache_on && name_list != nullptr) return name_list->name_of(o);
    if (o->state() == state_deleted) {
        // A deleted object has no links left: only its own stored name counts.
        if (auto local = o->get_local_property(property_id::name)) local->to_string(buffer);
        return buffer;
    }
    // Read in place: a copy of the value for every name would cost more
    // than the name (the compare reads every object's name).
    if (const value_ref value = o->read_property(property_id::name)) value->to_string(buffer);
    return buffer;
}

std::string object_name(const object* o) { return fast_unsafe_object_name(o); }

bool name_cache_enabled() { return name_cache_on; }
void set_name_cache_enabled(bool on) { name_cache_on = on; }

const cached_names* cached_name_list() { return name_list; }
void set_cached_name_list(const cached_names* names) { name_list = names; }

void cached_names::refresh(object* root) {
    if (!root) return;
    std::vector<object*> pending{root};
    std::vector<object*> children;
    while (!pending.empty()) {
        object* o = pending.back();
        pending.pop_back();
        names_[o] = fast_unsafe_object_name(o);
        children.clear();
        o->children(children);
        // Depth first in child order: push in reverse.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

const std::string& cached_names::name_of(const object* o) const {
    static const std::string none;
    const auto found = names_.find(o);
    return found != names_.end() ? found->second : none;
}

}  // namespace opf
