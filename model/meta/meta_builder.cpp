#include "nbx/meta_builder.h"

#include <memory>

#include "meta/attribute_catalogue.h"
#include "meta/definition_order.h"
#include "meta/type_catalogue.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/property.h"
#include "translation/enumerated_properties.h"
#include "values/domain_datatypes.h"

namespace nbx {
namespace {

std::unique_ptr<opf::abstract_property> default_value_of(attribute_default kind) {
    switch (kind) {
    case attribute_default::none: return nullptr;
    case attribute_default::yes: return std::make_unique<opf::bool_property>(true);
    case attribute_default::zero_unsigned: return std::make_unique<opf::uint_property>(0u);
    case attribute_default::zero_short: return std::make_unique<opf::short_property>(std::int16_t{0});
    }
    return nullptr;
}

}  // namespace

void NBXMetaBuilder::register_property_types() { registerDomainDatatypes(); }

void NBXMetaBuilder::register_meta_attributes() {
    opf::framework& fw = opf::framework::instance();
    for (const meta_attribute_row& row : domainMetaAttributes()) {
        if (const auto value = default_value_of(row.default_value))
            fw.add_meta_attribute(row.id, row.name, *value, row.inherited);
        else
            fw.add_meta_attribute(row.id, row.name, row.inherited);
    }
}

void NBXMetaBuilder::register_meta_objects() {
    opf::meta_model& application = opf::framework::instance().meta_model();
    application.set_version(meta_model_version);
    application.set_minor_version(meta_model_minor_version);
    // Every type exists before the first definition runs, so that a definition
    // can name as base or child type one whose own definition comes later.
    for (const meta_type_row& row : domainMetaTypes())
        application.add_meta_object(row.id, row.name, row.definition, row.alternative_name);
    for (const type_definition& definition : typeDefinitionOrder()) definition.define();
    // With the types' defaults in place, so that a file is read strictly from the first.
    translation::declareEnumeratedProperties();
}

}  // namespace nbx
