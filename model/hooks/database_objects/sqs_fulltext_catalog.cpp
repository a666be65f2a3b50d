#include "hooks/database_objects/sqs_fulltext_catalog.h"

#include <memory>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {
namespace {

constexpr std::uint32_t catalog_as_default = 729;
constexpr std::uint32_t catalog_filegroup = 733;
constexpr std::uint32_t sqs_fulltext_catalog_model_default_filegroup = 734;
constexpr std::uint32_t model_default_catalog = 735;

}  // namespace

bool NBXSQSFulltextCatalog::isFulltextCatalog(std::uint32_t type) { return type == meta_type::full_text_catalog; }
bool NBXSQSFulltextCatalog::isFulltextCatalog(const opf::object* o) {
    return o != nullptr && isFulltextCatalog(o->type());
}

// A catalog made the default unmarks the others and becomes the model's.
bool NBXSQSFulltextCatalog::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                    const opf::abstract_property* new_value, const opf::shared_value&,
                                                    opf::object*, opf::object*) {
    if (property_id != catalog_as_default) return true;
    const auto* flag = dynamic_cast<const opf::bool_property*>(new_value);
    opf::object* owner = o->owner();
    if (flag == nullptr || !flag->value() || owner == nullptr) return true;
    std::vector<opf::object*> catalogs;
    opf::children_by_type(owner, catalogs, meta_type::full_text_catalog);
    for (opf::object* other : catalogs) {
        if (other != o && !other->delete_property(catalog_as_default)) return false;
    }
    (void)owner->set_property(model_default_catalog, opf::reference_property(o));
    return true;
}

bool NBXSQSFulltextCatalog::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return property_id == catalog_filegroup && !value_found;
}

bool NBXSQSFulltextCatalog::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                    std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != catalog_filegroup || value != nullptr) return true;
    const opf::object* root = o->model() != nullptr ? o->model()->as_object() : nullptr;
    if (opf::object* filegroup = NBXObject::referenceProp(root, sqs_fulltext_catalog_model_default_filegroup))
        value = std::make_unique<opf::reference_property>(filegroup);
    return true;
}

}  // namespace nbx::database_objects
