// What an entry answers: a live object is read in the context's model; a
// change reads its object there too, except a deleted object, which exists
// only as the values its deletion detail recorded.
#include <algorithm>

#include "dbf/base_schema_generation.h"
#include "dbf/context.h"
#include "nbx/proxy_dependency.h"
#include "nbx/script_properties.h"
#include "nbx/scripts.h"
#include "opf/delta.h"
#include "opf/filters.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"

namespace dbf {

namespace {

// The detail of a deleted object; null for an id and for other changes.
const opf::delta_detail* deleted_change_of_entry(const entry& e) {
    const opf::delta_detail* change = tpx::referencedChange(e);
    return change != nullptr && change->kind() == opf::detail_kind::deleted ? change : nullptr;
}

// A deleted object's property as its detail recorded it. Script properties
// are seldom recorded; without a recorded entry they read as the database's
// generic script text for the object's type, which is always found.
bool recorded_property_text(opf::model* model, const opf::delta_detail& change, std::uint32_t property,
                            std::string& text) {
    const auto* record = dynamic_cast<const opf::detail_base_original_properties*>(&change);
    if (record == nullptr) return false;
    if (nbx::isTypeScriptProperty(property) && !record->has_original_entry(property)) {
        text = nbx::NBXScript::getGenericScriptText(model, change.object_type(), property);
        return true;
    }
    nbx::NBXProxyObject::NBXProxyObjectAsStringSemantics described(model);
    text = record->original_value_as_string(property, &described);
    return !text.empty();
}

}  // namespace

opf::object* base_schema_generation::live_object(std::uint32_t id) const {
    if (id == 0 || context_ == nullptr || context_->model() == nullptr) return nullptr;
    return context_->model()->find_object(id);
}

opf::object* base_schema_generation::live_object(const entry& e) const {
    if (deleted_change_of_entry(e) != nullptr) return nullptr;
    return live_object(entry_id(e));
}

std::uint32_t base_schema_generation::entry_id(const entry& e) const {
    if (const opf::delta_detail* change = tpx::referencedChange(e)) return change->object_id();
    return tpx::referencedId(e);
}

const opf::meta_object* base_schema_generation::entry_meta_type(const entry& e) const {
    opf::model* model = context_ != nullptr ? context_->model() : nullptr;
    if (model == nullptr) return nullptr;
    if (const opf::delta_detail* change = tpx::referencedChange(e))
        return model->meta_model().meta_object(change->object_type());
    const opf::object* o = live_object(tpx::referencedId(e));
    return o != nullptr ? model->meta_model().meta_object(o->type()) : nullptr;
}

std::string base_schema_generation::entry_name(const entry& e) const {
    if (const opf::delta_detail* change = tpx::referencedChange(e)) return change->object_name();
    return opf::object_name(live_object(tpx::referencedId(e)));
}

bool base_schema_generation::entry_owner(const entry& e, entry& owner) const {
    if (const opf::delta_detail* change = deleted_change_of_entry(e)) {
        const auto* deletion = dynamic_cast<const opf::detail_delete*>(change);
        if (deletion == nullptr) return false;
        if (const opf::object* existing = deletion->owner()) {
            owner = existing->id();
            return true;
        }
        if (opf::delta_detail* deleted_owner = deletion->parent()) {
            owner = deleted_owner;
            return true;
        }
        return false;
    }
    const opf::object* o = live_object(e);
    if (o == nullptr || o->type() == opf::meta_type::model) return false;
    const opf::object* parent = o->owner();
    if (parent == nullptr) return false;
    owner = parent->id();
    return true;
}

std::vector<entry> base_schema_generation::entry_children(const entry& e, std::uint32_t type,
                                                          const opf::sorter* order) const {
    std::vector<entry> out;
    if (const opf::delta_detail* change = deleted_change_of_entry(e)) {
        const auto* deletion = dynamic_cast<const opf::detail_delete*>(change);
        if (deletion == nullptr) return out;
        for (opf::delta_detail* child : deletion->children())
            if (child != nullptr && (type == 0 || child->object_type() == type)) out.emplace_back(child);
        return out;
    }
    const opf::object* o = live_object(e);
    if (o == nullptr) return out;
    std::vector<opf::object*> children;
    if (type == 0) {
        o->children(children, nullptr, order);
    } else {
        const opf::obj_filter_type of_type(type, false);
        o->children(children, &of_type, order);
    }
    out.reserve(children.size());
    for (const opf::object* child : children) out.emplace_back(child->id());
    return out;
}

bool base_schema_generation::entry_property_text(const entry& e, std::uint32_t property, std::string& text) const {
    text.clear();
    if (const opf::delta_detail* change = deleted_change_of_entry(e)) {
        opf::model* model = context_ != nullptr ? context_->model() : nullptr;
        return model != nullptr && recorded_property_text(model, *change, property, text);
    }
    const opf::object* o = live_object(e);
    return o != nullptr && o->get_property_as_string(property, text);
}

}  // namespace dbf
