// Names, paths and meta types of objects, and questions to the meta model
// about one object.

#include <vector>

#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace opf {

namespace {

// The meta type of the object in its model's instance meta model; null for
// an object outside any model or of a type the model does not know.
const meta_object* instance_meta_object(const object* o) {
    if (o == nullptr) return nullptr;
    opf::model* m = o->model();
    return m != nullptr ? m->meta_model().meta_object(o->type()) : nullptr;
}

}  // namespace

std::string object_definition(const object* o) {
    if (o == nullptr) return {};
    const auto value = o->get_property(property_id::definition);
    return value ? value->as_string() : std::string();
}

std::string object_full_path_name(const object* o, const object* stop, bool quoted) {
    // The object and its owners up to (not including) the model root, the
    // stop object or the top of the chain, innermost first.
    std::vector<const object*> chain;
    for (const object* level = o; level != nullptr && level->type() != meta_type::model && level != stop;
         level = level->owner())
        chain.push_back(level);

    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // The separator goes only after a non-empty path: an unnamed
        // outermost level leaves no leading ".", as the recursive definition
        // (path of the owner, "." when not empty, the name) has it.
        if (!path.empty()) path += '.';
        if (quoted) path += '"';
        path += fast_unsafe_object_name(*it);
        if (quoted) path += '"';
    }
    return path;
}

std::string object_type_as_string(const object* o) {
    if (o == nullptr) return {};
    if (o->model() == nullptr) return object_type_as_string(o->type());
    const meta_object* meta = instance_meta_object(o);
    return meta != nullptr ? meta->name() : std::string();
}

std::string object_type_as_string(std::uint32_t type) {
    const meta_object* meta = framework::instance().meta_model().meta_object(type);
    return meta != nullptr ? meta->name() : std::string();
}

std::string property_name(std::uint32_t type, std::uint32_t property_id, model* m) {
    const opf::meta_model& mm = m != nullptr ? m->meta_model() : framework::instance().meta_model();
    const meta_object* meta = mm.meta_object(type);
    const meta_property* property = meta != nullptr ? meta->property(property_id) : nullptr;
    return property != nullptr ? property->name() : std::string();
}

std::string meta_name(const object* o) {
    const meta_object* meta = instance_meta_object(o);
    return meta != nullptr ? meta->name() : std::string();
}

meta_object* meta_type_of(const object* o) {
    if (!o) return nullptr;
    if (model* m = o->model())
        if (meta_object* found = m->meta_model().meta_object(o->type())) return found;
    return framework::instance().meta_model().meta_object(o->type());
}

bool bool_meta_attribute(const object* o, std::uint32_t attribute_id, bool default_value) {
    const meta_object* meta = instance_meta_object(o);
    if (meta == nullptr) return default_value;
    const auto value = meta->attribute_value(attribute_id);
    const auto* flag = dynamic_cast<const bool_property*>(value.get());
    return flag != nullptr ? flag->value() : default_value;
}

std::shared_ptr<abstract_property> meta_att(const object* o, std::uint32_t attribute_id) {
    const meta_object* meta = instance_meta_object(o);
    return meta != nullptr ? meta->attribute_value(attribute_id) : nullptr;
}

bool allow_property(object* o, std::uint32_t property_id, bool allow, bool lift) {
    if (o == nullptr) return false;
    if (!allow) {
        if (o->has_local_property(property_id) && !o->delete_property(property_id)) return false;
        return o->set_not_inheritable(property_id, true);
    }
    if (lift && o->is_not_inheritable(property_id)) return o->set_not_inheritable(property_id, false);
    return true;
}

bool defines_property(const object* o, std::uint32_t property_id) {
    return o != nullptr && (o->has_local_property(property_id) || o->has_inherited_property(property_id, true));
}

bool property_can_be_inherited(std::uint32_t type, std::uint32_t property_id, const meta_model& mm) {
    const meta_object* meta = mm.meta_object(type);
    const meta_property* property = meta != nullptr ? meta->property(property_id) : nullptr;
    if (property == nullptr) return false;
    const auto* mark =
        dynamic_cast<const bool_property*>(property->find_attribute(meta_attr::property_not_inheritable));
    return mark == nullptr || !mark->value();
}

}  // namespace opf
