// Type definitions of the diagram display options.

#include "meta/definitions/definitions.h"

#include "hooks/diagrams/displayed_option.h"
#include "hooks/diagrams/displayed_prop.h"
#include "hooks/diagrams/displayed_type.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Displayed Child Type (260)
void define_displayed_child_type() {
    type_definer(260)
        .attributes({on(1001), on(1027)})
        .bases({3, 262})
        .kinds({260})
        .hooks<diagrams::NBXDisplayedType::ns_obj_create, diagrams::NBXDisplayedType::ns_validate,
               diagrams::NBXDisplayedType::ns_post_prop_get>()
        .properties({
            {1114, "Displayed Type", opf::datatype::integer, "", {on(1001)}},
            {1154, "Display", opf::datatype::boolean, "", {on(1001)}},
            {201, "Column Order", opf::datatype::short_int, "", {on(1001)}},
            {1381, "Display Columns Filter", opf::datatype::short_int, "", {on(1001)}},
            {1155, "Display Order", opf::datatype::boolean, "", {on(1001)}},
            {1156, "Headers", opf::datatype::boolean, "", {on(1001)}},
            {1157, "Expand Collapse Icon", opf::datatype::boolean, "", {on(1001)}},
            {1158, "Labels", opf::datatype::boolean, "", {on(1001)}},
            {1159, "Grid Lines", opf::datatype::boolean, "", {on(1001)}},
            {780, "Alphabetically", opf::datatype::boolean, "", {on(1001)}},
            {1221, "Top Level Only", opf::datatype::boolean, "", {on(1001)}},
            {1228, "Display Inherited Columns", opf::datatype::boolean, "", {on(1001)}},
            {1280, "Display FK Attributes", opf::datatype::boolean, "", {on(1006)}},
        });
}

// Displayed Property (259)
void define_displayed_property() {
    type_definer(259)
        .attributes({on(1001)})
        .bases({3})
        .kinds({259})
        .hooks<diagrams::NBXDisplayedProp::ns_obj_create, diagrams::NBXDisplayedProp::ns_post_prop_get,
               diagrams::NBXDisplayedProp::ns_post_prop_set>()
        .attributes({on(14)})
        .properties({
            {1115, "Displayed Property", opf::datatype::integer, "", {on(1001)}},
            {1116, "Min Width", opf::datatype::integer, "", {on(1001)}},
            {1179, "Wrap Text", opf::datatype::boolean, "", {on(1001)}},
            {1183, "Label", opf::datatype::string, "", {on(1001)}},
            {1184, "Display Label", opf::datatype::boolean, "", {on(1001)}},
            {1147, "Display As Checkbox", opf::datatype::boolean, "", {on(1001)}},
            {1148, "Max Stmts", opf::datatype::integer, "", {on(1001)}},
            {1149, "Barker Null", opf::datatype::boolean, "", {on(1001)}},
            {1151, "Display Header Icon", opf::datatype::boolean, "", {on(1001)}},
            {1152, "Display Icon", opf::datatype::boolean, "", {on(1001)}},
        });
}

// Displayed Option (263)
void define_displayed_option() {
    type_definer(263)
        .attributes({on(1001)})
        .bases({3})
        .kinds({263})
        .hooks<diagrams::NBXDisplayedOption::ns_post_prop_get>()
        .attributes({on(14)})
        .properties({
            {1177, "Display Option", opf::datatype::integer, "", {on(1001)}},
        });
}

}  // namespace nbx::definitions
