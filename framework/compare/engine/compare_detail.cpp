#include "engine/compare_detail.h"

#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "objects/object_impl.h"
#include "opf/property.h"

namespace opf::compare_detail {

bool name_text(const object* o, std::string& out) {
    out.clear();
    // The object's own read without the copy get_property would make: names
    // are read for every candidate of a match.
    if (const auto* impl = dynamic_cast<const object_impl*>(o)) {
        const abstract_property* value = nullptr;
        bool is_new = false;
        if (!impl->find_property(property_id::name, value, is_new)) return false;
        value->to_string(out);
        if (is_new) delete value;
        return true;
    }
    std::shared_ptr<abstract_property> value = o ? o->get_property(property_id::name) : nullptr;
    if (!value) return false;
    value->to_string(out);
    return true;
}

bool is_true(const abstract_property* value) {
    const auto* flag = dynamic_cast<const bool_property*>(value);
    return flag && flag->value();
}

meta_object* meta_of(const object* o) {
    if (!o) return nullptr;
    if (model* m = o->model()) return m->meta_model().meta_object(o->type());
    return framework::instance().meta_model().meta_object(o->type());
}

}  // namespace opf::compare_detail
