#include "meta/meta_object_proxy.h"

#include <algorithm>
#include <unordered_set>

#include "meta/instance_meta_model.h"
#include "meta/meta_name_match.h"
#include "meta/meta_object_impl.h"
#include "meta/meta_property_inheritance.h"

namespace opf {
namespace {

// A composition of the application meta model seen from an instance meta
// model: its child is the child type's proxy there. It answers every
// attribute of the composition it wraps, the ones that meta attributes do not
// pass on to derived meta things included (for those the plain lookup would
// skip the base and answer the child type's value).
class composition_wrapper final : public meta_composition {
public:
    composition_wrapper(meta_composition& wrapped, const meta_model& instance)
        : meta_composition(wrapped.id(), &instance), wrapped_(wrapped) {
        add_base(&wrapped);
    }

    const abstract_property* find_attribute(std::uint32_t id) const override {
        if (const abstract_property* own = own_attribute(id)) return own;
        return wrapped_.find_attribute(id);
    }

private:
    meta_composition& wrapped_;
};

subject* as_subject(meta_object& type) { return dynamic_cast<subject*>(&type); }

template <class T>
std::vector<T*> meta_object_proxy_sorted_by_id(std::vector<T*> list) {
    std::sort(list.begin(), list.end(), [](const T* a, const T* b) { return a->id() < b->id(); });
    return list;
}

template <class T>
T* meta_object_proxy_find_by_id(const std::vector<T*>& by_id, std::uint32_t id) {
    auto it = std::lower_bound(by_id.begin(), by_id.end(), id,
                               [](const T* item, std::uint32_t key) { return item->id() < key; });
    return it != by_id.end() && (*it)->id() == id ? *it : nullptr;
}

}  // namespace

meta_object_proxy::meta_object_proxy(meta_object& target, meta_model& instance_meta_model)
    : application_type_(&target), target_(&target), instance_meta_model_(&instance_meta_model) {
    observe(target);
}

meta_object_proxy::~meta_object_proxy() {
    // Whatever the proxy still observes lets go of it; the application type
    // may already be gone, so this goes by the subject list, not by target_.
    for (subject* s : subjects()) s->detach(this);
    drop_computed_lists();
    owned_target_.reset();
}

void meta_object_proxy::observe(meta_object& type) {
    if (subject* s = as_subject(type)) s->attach(this);
}

void meta_object_proxy::stop_observing(meta_object& type) {
    if (subject* s = as_subject(type)) s->detach(this);
}

meta_object& meta_object_proxy::materialized_target() {
    if (!owned_target_) {
        stop_observing(*target_);
        owned_target_ = materialize(*instance_meta_model_, *target_);
        target_ = owned_target_.get();
        observe(*target_);
        drop_computed_lists();
    }
    return *target_;
}

bool meta_object_proxy::notify(subject&, const message&) {
    drop_computed_lists();
    return true;
}

void meta_object_proxy::drop_computed_lists() {
    drop_wrappers();
    properties_ = {};
    meta_structure_changes::note();
}

// Names and flags.

std::string meta_object_proxy::name() const { return target_->name(); }
std::string meta_object_proxy::display_name() const { return target_->display_name(); }
std::string meta_object_proxy::definition() const { return target_->definition(); }
std::uint32_t meta_object_proxy::id() const { return target_->id(); }

void meta_object_proxy::set_abstract(bool) {}
bool meta_object_proxy::is_abstract() const { return application_type_->is_abstract(); }
bool meta_object_proxy::is_base_of(std::uint32_t id) const { return application_type_->is_base_of(id); }

// Properties: the application type answers until the model changes them;
// then the model's own meta properties come first, followed by everything
// the application type shows (including what it keeps from derived types,
// which the model-local type, deriving from it, would not see).

const meta_object_proxy::property_lists& meta_object_proxy::model_local_properties() const {
    if (!properties_.valid) {
        std::vector<meta_property*>& ordered = properties_.ordered;
        std::unordered_set<std::uint32_t> seen;
        // The model-local type lists its own meta properties first.
        for (meta_property* p : target_->all_properties()) {
            if (p->owner() != target_) break;
            ordered.push_back(p);
            seen.insert(p->id());
        }
        for (meta_property* p : application_type_->all_properties())
            if (seen.insert(p->id()).second) ordered.push_back(p);
        properties_.by_id = meta_object_proxy_sorted_by_id(ordered);
        properties_.valid = true;
    }
    return properties_;
}

std::vector<meta_property*> meta_object_proxy::properties() const { return all_properties(); }

const std::vector<meta_property*>& meta_object_proxy::all_properties() const {
    return owns_target() ? model_local_properties().ordered : target_->all_properties();
}

meta_property* meta_object_proxy::property_by_name(const std::string& name) const {
    if (!owns_target()) return target_->property_by_name(name);
    for (meta_property* p : model_local_properties().by_id)
        if (meta_name_equals(*p, name)) return p;
    return nullptr;
}

meta_property* meta_object_proxy::property(std::uint32_t id) const {
    // Nearly every read of a value asks through a proxy that forwards: that
    // way is a plain jump to the target, the other kept out of its way.
    if (!owns_target()) [[likely]]
        return target_->property(id);
    return model_local_property(id);
}

meta_property* meta_object_proxy::model_local_property(std::uint32_t id) const {
    return meta_object_proxy_find_by_id(model_local_properties().by_id, id);
}

meta_property* meta_object_proxy::add_property(std::uint32_t id) { return materialized_target().add_property(id); }

meta_property* meta_object_proxy::add_property(std::uint32_t id, const std::string& name, std::uint32_t datatype,
                                               const std::string& definition) {
    return materialized_target().add_property(id, name, datatype, definition);
}

// Done here rather than by the model-local type, which may not see the
// property: the application type can keep it from derived types.
meta_property* meta_object_proxy::override_property(std::uint32_t id) {
    meta_object& local = materialized_target();
    meta_property* inherited = property(id);
    if (!inherited || inherited->owner() == &local) return nullptr;
    auto overriding = std::make_unique<meta_property>(id);
    overriding->add_base(inherited);
    meta_property* added = local.insert_property(overriding.get());
    if (added) overriding.release();
    return added;
}

bool meta_object_proxy::remove_property(std::uint32_t id) { return materialized_target().remove_property(id); }

meta_property* meta_object_proxy::insert_property(meta_property* property) {
    return materialized_target().insert_property(property);
}

// Compositions: answered from wrappers whose children are this instance meta
// model's proxies. The model cannot add compositions of its own.

const std::vector<meta_composition*>& meta_object_proxy::wrappers() const {
    if (!wrappers_made_) {
        const std::vector<meta_composition*> sorted =
            meta_object_proxy_sorted_by_id(application_type_->all_compositions());
        wrappers_.reserve(sorted.size());
        for (meta_composition* wrapped : sorted)
            wrappers_.push_back(new composition_wrapper(*wrapped, *instance_meta_model_));
        wrappers_made_ = true;
    }
    return wrappers_;
}

void meta_object_proxy::drop_wrappers() {
    std::vector<meta_composition*> doomed;
    doomed.swap(wrappers_);
    wrappers_made_ = false;
    wrapper_names_.reset();
    for (meta_composition* wrapper : doomed) delete wrapper;
}

std::vector<meta_composition*> meta_object_proxy::compositions() const { return wrappers(); }
const std::vector<meta_composition*>& meta_object_proxy::all_compositions() const { return wrappers(); }

meta_composition* meta_object_proxy::add_composition(std::uint32_t, const std::string&, const std::string&) {
    return nullptr;
}

meta_composition* meta_object_proxy::composition_by_name(const std::string& name) const {
    return wrapper_names_.find(wrappers(), name);
}

meta_composition* meta_object_proxy::composition(std::uint32_t child_id) const {
    return meta_object_proxy_find_by_id(wrappers(), child_id);
}

meta_composition* meta_object_proxy::composition_by_display_name(const std::string& name) const {
    for (meta_composition* c : wrappers())
        if (c->display_name() == name) return c;
    return nullptr;
}

// Attributes: read from the target; the model cannot change them.

std::shared_ptr<abstract_property> meta_object_proxy::attribute_value(std::uint32_t id) const {
    return target_->attribute_value(id);
}

void meta_object_proxy::set_attribute(std::uint32_t, const abstract_property&) {}
bool meta_object_proxy::remove_attribute(std::uint32_t) { return false; }
void meta_object_proxy::reset_attribute(std::uint32_t) {}
attribute_map meta_object_proxy::attributes() const { return target_->attributes(); }

const abstract_property* meta_object_proxy::find_attribute(std::uint32_t id) const {
    return target_->find_attribute(id);
}

const abstract_property* meta_object_proxy::own_attribute(std::uint32_t id) const { return target_->own_attribute(id); }

// Hooks: objects take theirs from the application meta model; a model adds none.

bool meta_object_proxy::add_semantic(opf::semantic*) { return false; }
bool meta_object_proxy::override_semantic(opf::semantic*) { return false; }

bool meta_object_proxy::semantics(int kind, std::vector<semantic_ptr>& out) const {
    return application_type_->semantics(kind, out);
}

opf::semantic* meta_object_proxy::semantic(int hook_id) const { return application_type_->semantic(hook_id); }

const semantics_table* meta_object_proxy::all_semantics() const { return application_type_->all_semantics(); }

// Derivation and kinds: fixed by the application meta model.

void meta_object_proxy::add_base(meta_object*) {}
void meta_object_proxy::remove_base(meta_object*) {}

bool meta_object_proxy::inherits_from(std::uint32_t id, bool recursive) const {
    return application_type_->inherits_from(id, recursive);
}

std::vector<meta_object*> meta_object_proxy::bases() const { return application_type_->bases(); }

void meta_object_proxy::add_kind(std::uint32_t) {}
const std::vector<std::uint32_t>& meta_object_proxy::kinds() const { return target_->kinds(); }
const std::vector<std::uint32_t>& meta_object_proxy::own_kinds() const { return target_->own_kinds(); }
bool meta_object_proxy::is_kind_of(std::uint32_t id) const { return target_->is_kind_of(id); }

void meta_object_proxy::do_not_inherit_composition(std::uint32_t) {}
void meta_object_proxy::do_not_inherit_property(std::uint32_t) {}
void meta_object_proxy::do_not_inherit_semantic(int) {}

bool meta_object_proxy::composition_not_inherited(std::uint32_t child_id) const {
    return application_type_->composition_not_inherited(child_id);
}

bool meta_object_proxy::property_not_inherited(std::uint32_t id) const {
    return application_type_->property_not_inherited(id);
}

bool meta_object_proxy::semantic_not_inherited(int hook_id) const {
    return application_type_->semantic_not_inherited(hook_id);
}

}  // namespace opf
