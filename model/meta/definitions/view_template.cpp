// Type definitions of the view template.

#include "meta/definitions/definitions.h"

#include "hooks/views/view.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// View Template (98).
// It overrides 320 "Alter Script", which Generic Physical Object (58) declares, between its properties 743 and
// 905; the override is made only where the type reaches 320 through its bases.
void define_view_template() {
    type_definer(98)
        .bases({3 /* Generic Object */, 107 /* Table Or View Template */})
        .kinds({98 /* View Template */})
        .hooks<views::NBXView::ns_post_prop_get, views::NBXView::ns_pre_prop_set, views::NBXView::ns_pre_prop_delete,
               views::NBXView::ns_post_prop_set, views::NBXView::ns_post_prop_delete,
               views::NBXView::ns_pre_replace_inherits_from, views::NBXView::ns_post_prop_set_not_inheritable>()
        .attributes({on(1020) /* Template Explorer Object */, on(1006) /* Database Object */,
                     on(1014) /* Does not Exist In Database */, off(2300) /* Logical */})
        .properties({
            {195, "User Defined View", opf::datatype::boolean, "", {on(1006)}},
            {609, "User Defined View SQL", opf::datatype::string, "", {on(1006)}},
            {1384, "View Dependency", opf::datatype::object_reference, "", {on(1006), on(14), on(1038)}},
            {204, "Constraint Type", opf::datatype::integer, "", {on(1502), on(1900)}},
            {566, "Constraint Name", opf::datatype::string, "", {on(1502)}},
            {593, "With OID", opf::datatype::boolean, "", {on(1502)}},
            {594, "OID Attributes", opf::datatype::vector, "", {on(1502)}},
            {595, "Supertype", opf::datatype::object_reference, "", {on(1502)}},
            {605, "Updatable", opf::datatype::boolean, "", {on(1600)}},
            {606, "Security Type", opf::datatype::integer, "", {on(1601)}},
            {607, "Algorithm", opf::datatype::integer, "", {on(1600)}},
            {608, "Definer", opf::datatype::string, "", {on(1601)}},
            {614, "With Check", opf::datatype::integer, "", {on(1601), on(1802), on(1900), on(2200)}},
            {740, "Encryption", opf::datatype::boolean, "", {on(1802)}},
            {741, "Schema Binding", opf::datatype::boolean, "", {on(1802)}},
            {742, "View Metadata", opf::datatype::boolean, "", {on(1802)}},
            {743, "With Check Option", opf::datatype::boolean, "", {on(1802), on(2200), on(2400)}},
        })
        .overrides({{320, {off(1700)}}})
        .properties({
            {905, "Extend Subview", opf::datatype::boolean, "", {on(1900)}},
            {906, "Unchecked OID", opf::datatype::boolean, "", {on(1900)}},
            {915,
             "Database Object Id",
             opf::datatype::long_int,
             "",
             {on(2101), on(6), on(1035), on(12), on(14), on(1038), on(4)}},
            {828, "Force", opf::datatype::boolean, "", {on(1501), on(1038)}},
            {1401, "Header Comment", opf::datatype::string, "", {on(1802)}},
        });
}

}  // namespace nbx::definitions
