// Type definitions of the table or view.

#include "meta/definitions/definitions.h"

#include "hooks/tables/table_or_view.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Table Or View (105).
void define_table_or_view() {
    type_definer(105)
        .abstract()
        .bases({104 /* Type Implementor */, 107 /* Table Or View Template */, 328 /* Parent to Rels */})
        .hooks<tables::NBXTableOrView::ns_pre_prop_set, tables::NBXTableOrView::ns_post_prop_set,
               tables::NBXTableOrView::ns_post_prop_change_vecprop_elem_order,
               tables::NBXTableOrView::ns_post_add_child, tables::NBXTableOrView::ns_update,
               tables::NBXTableOrView::ns_post_prop_get, tables::NBXTableOrView::ns_pre_set_child_order,
               tables::NBXTableOrView::ns_post_set_child_order, tables::NBXTableOrView::ns_pre_remove_child>()
        .read_only({655})
        .delete_if_empty({225, 100})
        .hooks<tables::NBXTableOrView::ns_validate>()
        .children({{77 /* REF Relation */, {only_in(1501), on(1501)}},
                   {194 /* Full Text Index */, {only_in(1800), on(1800)}},
                   {240 /* PGSQL Rule */}})
        .properties({
            {39, "Comment", opf::datatype::string, "", {on(1006), off(2300)}},
            {655, "Escaped Comment", opf::datatype::string, "", {on(1035), on(1021), off(2300), on(12), on(14), on(5)}},
            {225,
             "Column PK nonPK Order",
             opf::datatype::vector,
             "",
             {on(6), on(1006), on(1021), on(16), on(1014), text_value(11013, "Attribute PK nonPK Order"), on(1038)}},
            {34,
             "Column Physical Order",
             opf::datatype::vector,
             "",
             {on(1006), on(1021), on(12), on(6), on(16), off(2300), type_value(1044, 7 /* Column */)}},
            {327, "Originated Column Order Change", opf::datatype::boolean, "", {on(4), on(6), on(5)}},
            {795, "Model Subsets", opf::datatype::vector, "", {on(1001), on(1021), on(6), on(12), on(14), on(5)}},
        });
}

}  // namespace nbx::definitions
