// The object types that have database scripts.

#include "catalog/scripted_types.h"

#include "nbx/meta_attribute_ids.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/property.h"

namespace nbx::catalog {
namespace {

bool is_script_property(const opf::meta_property& property) {
    const auto* flag = dynamic_cast<const opf::bool_property*>(property.find_attribute(meta_attr::is_database_script));
    return flag != nullptr && flag->value();
}

}  // namespace

std::vector<scripted_type> scriptedTypes(opf::model& m, const opf::meta_filter& filter, bool scriptsMustPass) {
    std::vector<scripted_type> types;
    for (const opf::meta_object* type : m.meta_model().meta_object_list()) {
        if (type->is_abstract() || !filter.evaluate(*type)) continue;
        scripted_type entry{type, {}};
        for (const opf::meta_property* property : type->all_properties())
            if (is_script_property(*property) && (!scriptsMustPass || filter.evaluate(*property)))
                entry.scripts.push_back(property);
        if (scriptsMustPass && entry.scripts.empty()) continue;
        types.push_back(std::move(entry));
    }
    return types;
}

}  // namespace nbx::catalog
