#include <algorithm>

#include "meta/meta_binding_changes.h"
#include "meta/meta_object_impl.h"
#include "opf/meta_model.h"

namespace opf {

std::atomic<std::uint32_t> meta_binding_changes::count{1};

namespace {

// The application's meta types have ids of a few hundred; the index of a
// meta model never grows past this many entries (32 KiB).
constexpr std::uint32_t small_id_limit = 4096;

auto position_of(const std::vector<meta_object*>& list, std::uint32_t id) {
    return std::lower_bound(list.begin(), list.end(), id,
                            [](const meta_object* m, std::uint32_t key) { return m->id() < key; });
}

}  // namespace

meta_model::meta_model(std::uint32_t id, const std::string& name, const std::string& definition)
    : meta_base(id, name, definition, {}) {
    meta_objects_.reserve(100);
}

meta_model::~meta_model() { clear(); }

meta_object* meta_model::meta_object(std::uint32_t id) const {
    if (id < small_id_limit) return id < by_small_id_.size() ? by_small_id_[id] : nullptr;
    auto it = position_of(meta_objects_, id);
    return it != meta_objects_.end() && (*it)->id() == id ? *it : nullptr;
}

meta_object* meta_model::meta_object_by_name(const std::string& name) const {
    for (opf::meta_object* m : meta_objects_)
        if (m->name() == name) return m;
    return nullptr;
}

meta_object* meta_model::add_meta_object(std::uint32_t id, const std::string& name, const std::string& definition,
                                         const std::string& alternative_name) {
    auto it = position_of(meta_objects_, id);
    if (it != meta_objects_.end() && (*it)->id() == id) return nullptr;
    opf::meta_object* created = new meta_object_impl(id, this, name, definition, alternative_name);
    meta_objects_.insert(it, created);
    index(created);
    meta_binding_changes::note();
    return created;
}

meta_object* meta_model::insert_meta_object(opf::meta_object* meta) {
    if (!meta) return nullptr;
    auto it = position_of(meta_objects_, meta->id());
    if (it != meta_objects_.end() && (*it)->id() == meta->id()) return nullptr;
    meta_objects_.insert(it, meta);
    index(meta);
    meta_binding_changes::note();
    return meta;
}

void meta_model::index(opf::meta_object* meta) {
    const std::uint32_t id = meta->id();
    if (id >= small_id_limit) return;
    if (id >= by_small_id_.size()) by_small_id_.resize(id + 1, nullptr);
    by_small_id_[id] = meta;
}

void meta_model::clear() {
    std::vector<opf::meta_object*> doomed;
    doomed.swap(meta_objects_);
    by_small_id_.clear();
    // Objects that kept one of these types look theirs up again.
    meta_binding_changes::note();
    for (opf::meta_object* m : doomed) delete m;
}

}  // namespace opf
