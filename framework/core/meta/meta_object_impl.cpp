#include "meta/meta_object_impl.h"

#include <algorithm>
#include <unordered_set>

#include "meta/meta_name_match.h"
#include "meta/meta_property_inheritance.h"
#include "opf/meta_attribute.h"

namespace opf {
namespace {

template <class T>
auto lower_bound_by_id(const std::vector<T*>& list, std::uint32_t id) {
    return std::lower_bound(list.begin(), list.end(), id,
                            [](const T* item, std::uint32_t key) { return item->id() < key; });
}

template <class T>
T* find_by_id(const std::vector<T*>& list, std::uint32_t id) {
    auto it = lower_bound_by_id(list, id);
    return it != list.end() && (*it)->id() == id ? *it : nullptr;
}

template <class T>
void insert_by_id(std::vector<T*>& list, T* item) {
    list.insert(lower_bound_by_id(list, item->id()), item);
}

// Merges the inherited entries of one base into a type's ordered list: the
// entries the base passes on whose id is not yet listed, in the base's order.
template <class T, class Excluded>
void merge_inherited(const std::vector<T*>& base_list, Excluded excluded, std::vector<T*>& ordered,
                     std::unordered_set<std::uint32_t>& seen) {
    for (T* item : base_list) {
        if (excluded(item->id())) continue;
        if (seen.insert(item->id()).second) ordered.push_back(item);
    }
}

template <class T>
std::vector<T*> sorted_by_id(std::vector<T*> list) {
    std::sort(list.begin(), list.end(), [](const T* a, const T* b) { return a->id() < b->id(); });
    return list;
}

}  // namespace

meta_object_impl::meta_object_impl(std::uint32_t id, meta_model* owner) : meta_base(id), owner_(owner) {}

meta_object_impl::meta_object_impl(std::uint32_t id, meta_model* owner, const std::string& name,
                                   const std::string& definition, const std::string& alternative_name)
    : meta_base(id, name, definition, alternative_name), owner_(owner) {}

meta_object_impl::~meta_object_impl() {
    // Hook tables and properties go with the type: nothing may keep answers
    // about them.
    meta_structure_changes::note();
    for (meta_property* p : properties_by_id_) delete p;
    for (meta_composition* c : compositions_by_id_) delete c;
}

std::string meta_object_impl::display_name() const {
    // The alternative name is not inherited: only the type's own counts.
    if (const abstract_property* alternative = own_attribute(meta_attr::alternative_name))
        return alternative->as_string();
    return name();
}

bool meta_object_impl::is_base_of(std::uint32_t id) const {
    const meta_object* other = owner_ ? owner_->meta_object(id) : nullptr;
    if (!other || other == this) return false;
    return other->inherits_from(this->id(), true);
}

bool meta_object_impl::inherits_from(std::uint32_t id, bool recursive) const {
    if (recursive) {
        const std::vector<std::uint32_t>& ancestors = ancestor_ids();
        return std::binary_search(ancestors.begin(), ancestors.end(), id);
    }
    for (const meta_object* base : bases_)
        if (base->id() == id) return true;
    return false;
}

const std::vector<std::uint32_t>& meta_object_impl::ancestor_ids() const {
    if (!ancestors_valid_) {
        std::vector<std::uint32_t> all;
        std::vector<const meta_object*> pending(bases_.begin(), bases_.end());
        while (!pending.empty()) {
            const meta_object* base = pending.back();
            pending.pop_back();
            all.push_back(base->id());
            for (const meta_object* further : base->bases()) pending.push_back(further);
        }
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        ancestors_cache_ = std::move(all);
        ancestors_valid_ = true;
    }
    return ancestors_cache_;
}

// Properties.

namespace {

// Ids up to this one are looked up by a table; user-defined properties and
// anything larger by a search.
constexpr std::uint32_t small_property_id_limit = 4096;

}  // namespace

void meta_object_impl::index_small_property_ids(property_lists& lists) {
    lists.slot_of_small_id.clear();
    if (lists.ids.size() >= 0xFFFFu) return;  // positions would not fit: searched
    std::uint32_t largest = 0;
    for (const std::uint32_t id : lists.ids)
        if (id < small_property_id_limit) largest = id;
    if (lists.ids.empty() || lists.ids.front() >= small_property_id_limit) return;
    lists.slot_of_small_id.assign(std::size_t{largest} + 1, 0);
    for (std::size_t i = 0; i < lists.ids.size() && lists.ids[i] <= largest; ++i)
        lists.slot_of_small_id[lists.ids[i]] = static_cast<std::uint16_t>(i + 1);
}

const std::vector<meta_property*>& meta_object_impl::all_properties() const {
    if (!property_cache_.valid) {
        std::vector<meta_property*>& ordered = property_cache_.ordered;
        ordered = own_properties_;
        std::unordered_set<std::uint32_t> seen;
        for (const meta_property* p : ordered) seen.insert(p->id());
        for (const meta_object* base : bases_)
            merge_inherited(
                base->all_properties(), [base](std::uint32_t id) { return base->property_not_inherited(id); }, ordered,
                seen);
        property_cache_.by_id = sorted_by_id(ordered);
        property_cache_.ids.clear();
        property_cache_.ids.reserve(property_cache_.by_id.size());
        for (const meta_property* p : property_cache_.by_id) property_cache_.ids.push_back(p->id());
        index_small_property_ids(property_cache_);
        property_cache_.valid = true;
    }
    return property_cache_.ordered;
}

meta_property* meta_object_impl::property(std::uint32_t id) const {
    // Asked on nearly every read of a value: a small id of lists made
    // already is one load, with nothing else here that needs a frame.
    const std::vector<std::uint16_t>& slots = property_cache_.slot_of_small_id;
    if (property_cache_.valid && id < slots.size()) [[likely]]
        return slots[id] != 0 ? property_cache_.by_id[slots[id] - 1u] : nullptr;
    return property_not_in_slots(id);
}

meta_property* meta_object_impl::property_not_in_slots(std::uint32_t id) const {
    if (!property_cache_.valid) all_properties();
    const std::vector<std::uint16_t>& slots = property_cache_.slot_of_small_id;
    if (id < slots.size()) return slots[id] != 0 ? property_cache_.by_id[slots[id] - 1u] : nullptr;
    const std::vector<std::uint32_t>& ids = property_cache_.ids;
    const auto at = std::lower_bound(ids.begin(), ids.end(), id);
    return at != ids.end() && *at == id ? property_cache_.by_id[static_cast<std::size_t>(at - ids.begin())] : nullptr;
}

meta_property* meta_object_impl::property_by_name(const std::string& name) const {
    all_properties();
    return property_cache_.by_name.find(property_cache_.by_id, name);
}

meta_property* meta_object_impl::insert_property(meta_property* property) {
    if (!property || find_by_id(properties_by_id_, property->id())) return nullptr;
    property->set_owner(this);
    own_properties_.push_back(property);
    insert_by_id(properties_by_id_, property);
    clear_property_caches();
    notify_changed();
    return property;
}

meta_property* meta_object_impl::add_property(std::uint32_t id) {
    if (find_by_id(properties_by_id_, id)) return nullptr;
    return insert_property(new meta_property(id));
}

meta_property* meta_object_impl::add_property(std::uint32_t id, const std::string& name, std::uint32_t datatype,
                                              const std::string& definition) {
    if (find_by_id(properties_by_id_, id)) return nullptr;
    auto* property = new meta_property(id, name, definition, {});
    property->set_attribute(meta_attr::property_class, uint_property(datatype));
    return insert_property(property);
}

meta_property* meta_object_impl::override_property(std::uint32_t id) {
    meta_property* inherited = property(id);
    if (!inherited || find_by_id(properties_by_id_, id)) return nullptr;
    auto* property = new meta_property(id);
    property->add_base(inherited);
    return insert_property(property);
}

bool meta_object_impl::remove_property(std::uint32_t id) {
    meta_property* property = find_by_id(properties_by_id_, id);
    if (!property) return false;
    properties_by_id_.erase(lower_bound_by_id(properties_by_id_, id));
    own_properties_.erase(std::find(own_properties_.begin(), own_properties_.end(), property));
    delete property;
    clear_property_caches();
    notify_changed();
    return true;
}

// Compositions.

const std::vector<meta_composition*>& meta_object_impl::all_compositions() const {
    if (!composition_cache_.valid) {
        std::vector<meta_composition*>& ordered = composition_cache_.ordered;
        ordered = own_compositions_;
        std::unordered_set<std::uint32_t> seen;
        for (const meta_composition* c : ordered) seen.insert(c->id());
        for (const meta_object* base : bases_)
            merge_inherited(
                base->all_compositions(), [base](std::uint32_t id) { return base->composition_not_inherited(id); },
                ordered, seen);
        composition_cache_.by_id = sorted_by_id(ordered);
        composition_cache_.valid = true;
    }
    return composition_cache_.ordered;
}

meta_composition* meta_object_impl::add_composition(std::uint32_t child_id, const std::string& name,
                                                    const std::string& definition) {
    if (!owner_ || !owner_->meta_object(child_id) || find_by_id(compositions_by_id_, child_id)) return nullptr;
    auto* composition = name.empty() ? new meta_composition(child_id, owner_)
                                     : new meta_composition(child_id, owner_, name, definition);
    own_compositions_.push_back(composition);
    insert_by_id(compositions_by_id_, composition);
    clear_composition_caches();
    notify_changed();
    return composition;
}

meta_composition* meta_object_impl::composition(std::uint32_t child_id) const {
    all_compositions();
    return find_by_id(composition_cache_.by_id, child_id);
}

meta_composition* meta_object_impl::composition_by_name(const std::string& name) const {
    all_compositions();
    return composition_cache_.by_name.find(composition_cache_.by_id, name);
}

meta_composition* meta_object_impl::composition_by_display_name(const std::string& name) const {
    all_compositions();
    for (meta_composition* c : composition_cache_.by_id)
        if (c->display_name() == name) return c;
    return nullptr;
}

// Hooks.

bool meta_object_impl::add_semantic(opf::semantic* hook) { return attach_semantic(hook, false); }

bool meta_object_impl::override_semantic(opf::semantic* hook) { return attach_semantic(hook, true); }

bool meta_object_impl::attach_semantic(opf::semantic* hook, bool in_place_of_inherited) {
    if (!hook || hook->type() < 0 || hook->type() >= semantic_kind_count) return false;
    if (!own_semantics_) own_semantics_ = std::make_unique<semantics_table>();
    auto& hooks = (*own_semantics_)[static_cast<std::size_t>(hook->type())];
    for (const semantic_ptr& existing : hooks)
        if (existing->id() == hook->id()) return false;
    hooks.emplace_back(hook);
    if (in_place_of_inherited) in_place_semantics_.emplace_back(hook->type(), hook->id());
    retire_semantics_cache();
    notify_changed();
    return true;
}

bool meta_object_impl::runs_in_place_of_inherited(const opf::semantic& hook) const {
    return std::find(in_place_semantics_.begin(), in_place_semantics_.end(), std::make_pair(hook.type(), hook.id())) !=
           in_place_semantics_.end();
}

const semantics_table* meta_object_impl::all_semantics() const {
    if (!semantics_valid_) {
        auto merged = std::make_unique<semantics_table>();
        bool any = false;
        // A hook whose id is already listed is skipped, unless it is an own
        // hook that takes the listed one's place.
        auto merge = [&](const semantics_table& table, auto excluded, auto replaces) {
            for (std::size_t kind = 0; kind < table.size(); ++kind) {
                auto& target = (*merged)[kind];
                for (const semantic_ptr& hook : table[kind]) {
                    if (excluded(hook->id())) continue;
                    auto listed = std::find_if(target.begin(), target.end(),
                                               [&](const semantic_ptr& h) { return h->id() == hook->id(); });
                    if (listed == target.end()) {
                        target.push_back(hook);
                        any = true;
                    } else if (replaces(*hook)) {
                        *listed = hook;
                    }
                }
            }
        };
        for (const meta_object* base : bases_)
            if (const semantics_table* table = base->all_semantics())
                merge(
                    *table, [base](int id) { return base->semantic_not_inherited(id); },
                    [](const opf::semantic&) { return false; });
        if (own_semantics_)
            merge(
                *own_semantics_, [](int) { return false; },
                [this](const opf::semantic& hook) { return runs_in_place_of_inherited(hook); });
        if (!any) {
            merged.reset();
        } else if (!retired_semantics_.empty() && *retired_semantics_.back() == *merged) {
            merged = std::move(retired_semantics_.back());
            retired_semantics_.pop_back();
        }
        semantics_cache_ = std::move(merged);
        semantics_valid_ = true;
    }
    return semantics_cache_.get();
}

bool meta_object_impl::semantics(int kind, std::vector<semantic_ptr>& out) const {
    const semantics_table* table = all_semantics();
    if (!table || kind < 0 || kind >= semantic_kind_count) return false;
    const auto& hooks = (*table)[static_cast<std::size_t>(kind)];
    if (hooks.empty()) return false;
    out = hooks;
    return true;
}

opf::semantic* meta_object_impl::semantic(int hook_id) const {
    const semantics_table* table = all_semantics();
    if (!table) return nullptr;
    for (const auto& hooks : *table)
        for (const semantic_ptr& hook : hooks)
            if (hook->id() == hook_id) return hook.get();
    return nullptr;
}

// Bases and kinds.

void meta_object_impl::add_base(meta_object* base) {
    if (!base) return;
    bases_.push_back(base);
    // Attribute lookup and change notices go through the shared layer.
    add_base_link(dynamic_cast<meta_base*>(base));
    clear_all_caches();
    notify_changed();
}

void meta_object_impl::remove_base(meta_object* base) {
    auto it = std::find(bases_.begin(), bases_.end(), base);
    if (it == bases_.end()) return;
    bases_.erase(it);
    remove_base_link(dynamic_cast<meta_base*>(base));
    clear_all_caches();
    notify_changed();
}

void meta_object_impl::add_kind(std::uint32_t id) {
    auto it = std::lower_bound(own_kinds_.begin(), own_kinds_.end(), id);
    if (it != own_kinds_.end() && *it == id) return;
    own_kinds_.insert(it, id);
    kinds_valid_ = false;
    notify_changed();
}

const std::vector<std::uint32_t>& meta_object_impl::kinds() const {
    if (!kinds_valid_) {
        std::vector<std::uint32_t> all = own_kinds_;
        for (const meta_object* base : bases_) {
            const auto& inherited = base->kinds();
            all.insert(all.end(), inherited.begin(), inherited.end());
        }
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        kinds_cache_ = std::move(all);
        kinds_valid_ = true;
    }
    return kinds_cache_;
}

bool meta_object_impl::is_kind_of(std::uint32_t id) const {
    const auto& all = kinds();
    return std::binary_search(all.begin(), all.end(), id);
}

// What derived types do not inherit. These change nothing this type shows,
// only what types deriving from it see.

void meta_object_impl::do_not_inherit_composition(std::uint32_t child_id) {
    uninherited_compositions_.push_back(child_id);
    notify_changed();
}

void meta_object_impl::do_not_inherit_property(std::uint32_t id) {
    uninherited_properties_.push_back(id);
    notify_changed();
}

void meta_object_impl::do_not_inherit_semantic(int hook_id) {
    uninherited_semantics_.push_back(hook_id);
    notify_changed();
}

bool meta_object_impl::composition_not_inherited(std::uint32_t child_id) const {
    return std::find(uninherited_compositions_.begin(), uninherited_compositions_.end(), child_id) !=
           uninherited_compositions_.end();
}

bool meta_object_impl::property_not_inherited(std::uint32_t id) const {
    return std::find(uninherited_properties_.begin(), uninherited_properties_.end(), id) !=
           uninherited_properties_.end();
}

bool meta_object_impl::semantic_not_inherited(int hook_id) const {
    return std::find(uninherited_semantics_.begin(), uninherited_semantics_.end(), hook_id) !=
           uninherited_semantics_.end();
}

// Caches.

void meta_object_impl::clear_property_caches() {
    property_cache_ = {};
    meta_structure_changes::note();
}

void meta_object_impl::clear_composition_caches() { composition_cache_ = {}; }

void meta_object_impl::retire_semantics_cache() {
    if (semantics_cache_) retired_semantics_.push_back(std::move(semantics_cache_));
    semantics_valid_ = false;
    meta_structure_changes::note();
}

void meta_object_impl::clear_all_caches() {
    clear_property_caches();
    clear_composition_caches();
    retire_semantics_cache();
    kinds_cache_.clear();
    kinds_valid_ = false;
    ancestors_cache_.clear();
    ancestors_valid_ = false;
}

bool meta_object_impl::notify(subject&, const message&) {
    clear_all_caches();
    notify_changed();
    return true;
}

}  // namespace opf
