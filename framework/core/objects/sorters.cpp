// The ready-made object sorters and the meta model's name orders.

#include "opf/sorters.h"

#include <tuple>

#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"

namespace opf {

// --- the key cache -------------------------------------------------------------------

object_key_cache::object_key_cache(object_key_cache&& other) noexcept : entries_(std::move(other.entries_)) {
    other.entries_.clear();
}

object_key_cache& object_key_cache::operator=(object_key_cache&& other) noexcept {
    if (this != &other) {
        entries_ = std::move(other.entries_);
        other.entries_.clear();
    }
    return *this;
}

object_key_cache::identity object_key_cache::identity_of(const object* o) {
    identity who;
    who.id = o->id();
    // Ids are unique only within a model, and a freed model's address can
    // be reused by the next one: the GUID tells two models apart.
    model* m = o->model();
    who.owner_model = m;
    if (m != nullptr) who.model_guid = m->model_id();
    return who;
}

// A cleared map keeps its buckets, and clearing walks them all: a sorter
// reused for many short lists after one long list (a model's tables, then
// each table's columns) would otherwise pay for the long list at every clear.
// Buckets that short lists fill are kept, saving their regrowth.
void object_key_cache::clear() {
    constexpr std::size_t kept_buckets = 1024;
    if (entries_.bucket_count() > kept_buckets)
        entries_ = decltype(entries_)();  // not `= {}`: that assigns an empty list, which clears
    else
        entries_.clear();
}

const std::string& object_key_cache::key(const object* o, key_maker make) {
    static const std::string no_key;
    if (o == nullptr) return no_key;

    const identity who = identity_of(o);
    auto [it, inserted] = entries_.try_emplace(o);
    entry& e = it->second;
    if (inserted || !(e.who == who)) {
        // New, or built for an object that has since been freed and whose
        // address this one now has.
        e.who = who;
        make(o, e.key);
    }
    return e.key;
}

// --- keys of the name sorters ----------------------------------------------------------

namespace {

void name_key(const object* o, std::string& key) { key = fast_unsafe_object_name(o); }

const object* owner_of(const object* o) { return o != nullptr ? o->owner() : nullptr; }

// The names of `levels` owners above the object, outermost first, then the
// object's name, joined with "."; a missing owner gives an empty name.
void owners_key(const object* o, int levels, std::string& key) {
    const object* chain[4] = {o, nullptr, nullptr, nullptr};
    for (int i = 1; i <= levels; ++i) chain[i] = owner_of(chain[i - 1]);
    key.clear();
    for (int i = levels; i >= 0; --i) {
        key += fast_unsafe_object_name(chain[i]);
        if (i > 0) key += '.';
    }
}

void owner_key(const object* o, std::string& key) { owners_key(o, 1, key); }
void owner_owner_key(const object* o, std::string& key) { owners_key(o, 2, key); }
void owner_owner_owner_key(const object* o, std::string& key) { owners_key(o, 3, key); }

void full_path_key(const object* o, std::string& key) { key = object_full_path_name(o, nullptr, false); }

bool less_no_case(const std::string& a, const std::string& b) { return compare_no_case(a, b) < 0; }

}  // namespace

obj_sort_name::obj_sort_name() : cached_key_sorter(name_key) {}

bool obj_sort_name::do_it(const object* a, const object* b) const {
    // Both references stay valid: the cache's entries do not move when
    // another is added.
    const std::string& ka = key(a);
    const std::string& kb = key(b);
    return ka < kb;
}

obj_sort_name_no_case::obj_sort_name_no_case() : cached_key_sorter(name_key) {}

bool obj_sort_name_no_case::do_it(const object* a, const object* b) const {
    const std::string& ka = key(a);
    return less_no_case(ka, key(b));
}

owner_obj_sort_name_no_case::owner_obj_sort_name_no_case() : cached_key_sorter(owner_key) {}

bool owner_obj_sort_name_no_case::do_it(const object* a, const object* b) const {
    const std::string& ka = key(a);
    return less_no_case(ka, key(b));
}

owner_owner_obj_sort_name_no_case::owner_owner_obj_sort_name_no_case() : cached_key_sorter(owner_owner_key) {}

bool owner_owner_obj_sort_name_no_case::do_it(const object* a, const object* b) const {
    const std::string& ka = key(a);
    return less_no_case(ka, key(b));
}

owner_owner_owner_obj_sort_name_no_case::owner_owner_owner_obj_sort_name_no_case()
    : cached_key_sorter(owner_owner_owner_key) {}

bool owner_owner_owner_obj_sort_name_no_case::do_it(const object* a, const object* b) const {
    const std::string& ka = key(a);
    return less_no_case(ka, key(b));
}

obj_sort_full_path_name_no_case::obj_sort_full_path_name_no_case() : cached_key_sorter(full_path_key) {}

bool obj_sort_full_path_name_no_case::do_it(const object* a, const object* b) const {
    const std::string& ka = key(a);
    return less_no_case(ka, key(b));
}

// --- type name and child order ------------------------------------------------------------

const std::string& obj_sort_by_type_name::type_name(const object* o) const {
    static const std::string no_name;
    if (o == nullptr) return no_name;
    auto [it, inserted] = names_.try_emplace(o->type());
    if (inserted) it->second = object_type_as_string(o);
    return it->second;
}

bool obj_sort_by_type_name::do_it(const object* a, const object* b) const {
    const std::string& ka = type_name(a);
    return ka < type_name(b);
}

namespace {

std::tuple<std::uint32_t, std::int32_t> order_key(const object* o) {
    if (o == nullptr) return {0, -1};
    const object* owner = o->owner();
    return {o->type(), owner != nullptr ? owner->child_position(o) : -1};
}

}  // namespace

bool obj_sort_order::do_it(const object* a, const object* b) const { return order_key(a) < order_key(b); }

// --- name orders of the meta model -------------------------------------------------------------

namespace {

bool name_less(const std::string& a, const std::string& b, bool case_sensitive) {
    return case_sensitive ? a < b : less_no_case(a, b);
}

}  // namespace

meta_obj_sort_name::meta_obj_sort_name(meta_obj_sort_name&& other) noexcept
    : case_sensitive_(other.case_sensitive_), display_name_(other.display_name_), keys_(std::move(other.keys_)) {
    other.keys_.clear();
}

meta_obj_sort_name& meta_obj_sort_name::operator=(meta_obj_sort_name&& other) noexcept {
    if (this != &other) {
        case_sensitive_ = other.case_sensitive_;
        display_name_ = other.display_name_;
        keys_ = std::move(other.keys_);
        other.keys_.clear();
    }
    return *this;
}

const std::string& meta_obj_sort_name::key(const meta_object* m) const {
    static const std::string no_key;
    if (m == nullptr) return no_key;
    auto [it, inserted] = keys_.try_emplace(m);
    entry& e = it->second;
    // A meta object of a closed model may leave its address to another one.
    if (inserted || e.id != m->id()) {
        e.id = m->id();
        e.key = display_name_ ? m->display_name() : m->name();
    }
    return e.key;
}

bool meta_obj_sort_name::operator()(const meta_object* a, const meta_object* b) const {
    const std::string& ka = key(a);
    return name_less(ka, key(b), case_sensitive_);
}

bool meta_object_name_sorter::operator()(const meta_object* a, const meta_object* b) const {
    return name_less(a != nullptr ? a->name() : std::string(), b != nullptr ? b->name() : std::string(),
                     case_sensitive_);
}

bool meta_property_name_sorter::operator()(const meta_property* a, const meta_property* b) const {
    return name_less(a != nullptr ? a->name() : std::string(), b != nullptr ? b->name() : std::string(),
                     case_sensitive_);
}

bool meta_composition_name_sorter::operator()(const meta_composition* a, const meta_composition* b) const {
    const auto text = [this](const meta_composition* c) {
        if (c == nullptr) return std::string();
        return display_name_ ? c->display_name() : c->name();
    };
    return name_less(text(a), text(b), case_sensitive_);
}

}  // namespace opf
