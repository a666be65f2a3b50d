#include "meta/builtin_meta_types.h"

#include "meta/udp_semantics.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/property.h"

namespace opf {

void register_framework_meta_attributes() {
    auto& attributes = meta_attribute_registry::instance();
    const string_property no_name(meta_base::no_name);
    const bool_property yes(true);
    const bool_property no(false);

    attributes.add(meta_attr::name, "Name", no_name, true);
    attributes.add(meta_attr::definition, "Definition", string_property(""), true);
    // The datatype code of a meta property; a value class with no code of its own.
    attributes.add(meta_attr::property_class, "Property Class", uint_property(0), true);
    attributes.add(meta_attr::generic_object, "Generic Object", yes, true);
    attributes.add(meta_attr::internal, "Internal Object/Property", yes, true);
    attributes.add(meta_attr::non_persistent, "Non Persistent Object/Property", yes, true);
    attributes.add(meta_attr::property_not_inheritable, "Property Not Inheritable", yes, true);
    attributes.add(meta_attr::property_default_value, "Property Default Value", true);
    attributes.add(meta_attr::property_default_value_choices, "Property Default Value Choices", true);
    attributes.add(meta_attr::property_must_exist, "Property Must Exist", yes, true);
    attributes.add(meta_attr::copy_referenced_object, "Copy Referenced Object", yes, true);
    attributes.add(meta_attr::alternative_name, "Alternative Name", no_name, false);
    attributes.add(meta_attr::skip_in_transaction_summary, "Skip in Transaction Summary", no, true);
    attributes.add(meta_attr::skip_in_transaction_summary_unless_local, "Skip in Transaction Summary Unless Local", no,
                   true);
    attributes.add(meta_attr::skip_in_compare, "Skip in Compare", no, true);
    attributes.add(meta_attr::deprecated, "Deprecated", no, false);
    attributes.add(meta_attr::use_in_compare_if_incomplete, "Use in compare even if is incomplete", no, false);
    attributes.add(meta_attr::multiline_property, "Multiline Property", no, false);
    attributes.add(meta_attr::skip_in_compare_other, "Skip in Compare Other", no, true);
}

void register_framework_meta_types(meta_model& application) {
    meta_object* generic = application.add_meta_object(meta_type::generic_object, "Generic Object", "", "");
    generic->set_abstract(true);
    generic->add_property(property_id::name, "Name", datatype::string, "");
    generic->add_property(property_id::definition, "Definition", datatype::string, "");
    generic->add_semantic(new udp_default_value);

    meta_object* model = application.add_meta_object(meta_type::model, "Model", "", "");
    model->add_base(generic);
    meta_object* library = application.add_meta_object(meta_type::library, "Library", "", "");
    library->add_base(generic);
    meta_object* udp = application.add_meta_object(meta_type::user_defined_property, "User Defined Property", "", "");
    udp->add_base(generic);

    model->add_composition(meta_type::user_defined_property);
    library->add_composition(meta_type::user_defined_property);

    udp->add_property(property_id::udp_default_value, "Default Value", datatype::string, "");
    udp->add_property(property_id::udp_object_types, "Object Types", datatype::vector, "");
    udp->add_property(property_id::udp_default_value_choices, "Default Value Choices", datatype::vector, "");
    udp->add_property(property_id::udp_id, "User Defined Property Id", datatype::integer, "");
    udp->add_property(property_id::udp_multiline_value, "Multiline Value", datatype::boolean, "");

    udp->add_semantic(new udp_scratch_post_set_prop);
    udp->add_semantic(new udp_scratch_pre_prop_delete);
    udp->add_semantic(new udp_scratch_post_prop_insert_vecprop);
    udp->add_semantic(new udp_scratch_pre_prop_delete_vecprop);
    udp->add_semantic(new udp_scratch_post_prop_set_vecprop);
    udp->add_semantic(new udp_scratch_post_prop_change_vecprop_elem_order);
}

}  // namespace opf
