#include "engine/compare_detail.h"

#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace opf::compare_detail {

bool name_text(const object* o, std::string& out) {
    out.clear();
    // Read in place, without the copy get_property would make: names are
    // read for every candidate of a match.
    const value_ref value = o ? o->read_property(property_id::name) : value_ref();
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
