#include "hooks/diagrams/display_options.h"

#include "hooks/diagrams/model_view.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {

bool NBXDisplayOptions::isDisplayOptions(std::uint32_t type) { return type == meta_type::perspective; }

bool NBXDisplayOptions::isDisplayOptions(const opf::object* o) { return o != nullptr && isDisplayOptions(o->type()); }

// A perspective of a template other than the default shows the template's name.
bool NBXDisplayOptions::ns_post_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    if (new_parent == NBXModel::defaultDomain(o->model(), o->type())) return true;
    if (o->has_local_property(opf::property_id::name)) (void)o->delete_property(opf::property_id::name);
    return true;
}

// The diagram's current perspective going: another one becomes current.
bool NBXDisplayOptions::ns_obj_pre_delete::do_it(opf::object* o) {
    opf::object* diagram = o->owner();
    if (diagram == nullptr || !NBXModelView::isModelView(diagram)) return true;
    if (NBXModelView::currentDisplayOptions(diagram) == o) (void)NBXModelView::selectNextPerspective(diagram, o);
    return true;
}

}  // namespace nbx::diagrams
