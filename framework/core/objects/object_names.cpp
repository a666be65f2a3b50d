#include "opf/object_names.h"

#include <vector>

#include "objects/object_impl.h"
#include "opf/framework.h"
#include "opf/value_read.h"

namespace opf {
namespace {

bool name_cache_on = false;

std::string& shared_name_buffer() {
    static std::string buffer;
    return buffer;
}

}  // namespace

const std::string& fast_unsafe_object_name(const object* o) {
    std::string& buffer = shared_name_buffer();
    buffer.clear();
    if (!o) return buffer;
    if (name_cache_on) {
        if (const auto* impl = dynamic_cast<const object_impl*>(o)) return impl->cached_name();
    }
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

void refresh_cached_names(object* root) {
    if (!root) return;
    std::vector<object*> pending{root};
    std::vector<object*> children;
    while (!pending.empty()) {
        object* o = pending.back();
        pending.pop_back();
        if (auto* impl = dynamic_cast<object_impl*>(o)) impl->set_cached_name(fast_unsafe_object_name(o));
        children.clear();
        o->children(children);
        // Depth first in child order: push in reverse.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

}  // namespace opf
