// Type definitions of the generic physical object, the template base and the internal types.

#include "meta/definitions/definitions.h"

#include "hooks/columns/domain.h"
#include "hooks/database_objects/generic_physical_object.h"
#include "hooks/objects/naming_options.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Generic Physical Object (58)
void define_generic_physical_object() {
    type_definer(58)
        .bases({3})
        .abstract()
        .attributes({on(1034)})
        .hooks<database_objects::NBXGenericPhysicalObject::ns_post_prop_get, objects::NBXNamingOptions::NSPreNameOption,
               objects::NBXNamingOptions::NSPostNameOption, objects::NBXNamingOptions::NSPostNameDeleteOption,
               objects::NBXNamingOptions::NSPostNameSetNotInheritableOption>()
        .properties({
            {242, "Create Script", opf::datatype::string, "", {on(1006), off(2300), on(1015), on(13)}},
            {320, "Alter Script", opf::datatype::string, "", {on(1006), off(2300), on(1015), on(13)}},
            {299, "Drop Script", opf::datatype::string, "", {on(1006), off(2300), on(1015), on(13)}},
            {494, "Pre Script", opf::datatype::string, "", {on(1006), off(2300), on(1015), on(13)}},
            {495, "Post Script", opf::datatype::string, "", {on(1006), off(2300), on(1015), on(13)}},
            {295, "Convert Property", opf::datatype::string, "", {on(1006), on(1015), on(13)}},
            {427,
             "Evaluated Create Script",
             opf::datatype::string,
             "",
             {on(1006), off(2300), on(1019), on(1035), on(12), on(14), on(5)}},
            {428,
             "Evaluated Drop Script",
             opf::datatype::string,
             "",
             {on(1006), off(2300), on(1019), on(1035), on(12), on(14), on(5)}},
            {370, "Auto Created", opf::datatype::boolean, "", {on(1006), on(4)}},
        });
}

// Template (106)
void define_template_type() {
    type_definer(106)
        .abstract()
        .hooks<columns::NBXDomain::ns_obj_create, columns::NBXDomain::ns_pre_add_inherits_from,
               columns::NBXDomain::ns_deep_post_cancel_inherits_from>();
}

// Internal Model Subset (243)
void define_internal_model_subset() {
    type_definer(243).bases({4}).attributes({on(4), off(1003), off(1005), on(1001)});
}

// Internal Diagram (244)
void define_internal_diagram() { type_definer(244).bases({5}).attributes({on(4), on(1001), on(14)}); }

// Internal Table (245)
void define_internal_table() {
    type_definer(245).bases({6}).attributes({on(4), on(14), off(1005), on(1001), text_value(11013, "Internal Entity")});
}

// Internal View (246)
void define_internal_view() {
    type_definer(246).bases({14}).attributes({on(4), on(14), off(1005), on(1006), off(2300)});
}

// Internal Relation (247)
void define_internal_relation() { type_definer(247).bases({12}).attributes({on(4), on(14), off(1005), on(1006)}); }

// Internal Select Relation (248)
void define_internal_select_relation() {
    type_definer(248).bases({43}).attributes({on(4), on(14), off(1005), on(1006), off(2300)});
}

}  // namespace nbx::definitions
