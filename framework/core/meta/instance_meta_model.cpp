#include "meta/instance_meta_model.h"

#include "meta/meta_object_impl.h"
#include "meta/meta_object_proxy.h"

namespace opf {

std::unique_ptr<meta_model> make_instance_meta_model(meta_model& application) {
    auto instance = std::make_unique<meta_model>(meta_model::instance_id, instance_meta_model_name, "");
    instance->set_version(application.version());
    instance->set_minor_version(application.minor_version());
    // The application's list is ascending, so each proxy goes to the end.
    for (meta_object* type : application.meta_object_list()) {
        auto proxy = std::make_unique<meta_object_proxy>(*type, *instance);
        if (instance->insert_meta_object(proxy.get())) proxy.release();
    }
    return instance;
}

std::unique_ptr<meta_object_impl> materialize(meta_model& instance, meta_object& type) {
    auto local = std::make_unique<meta_object_impl>(type.id(), &instance, type.name(), type.definition(), "");
    local->add_base(&type);
    if (const auto* layer = dynamic_cast<const meta_base*>(&type))
        for (const auto& [id, value] : layer->own_attributes()) local->set_attribute(id, *value);
    return local;
}

}  // namespace opf
