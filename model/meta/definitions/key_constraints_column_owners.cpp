// Type definitions of key constraints and column owners.

#include "meta/definitions/definitions.h"

#include "hooks/columns/column_owner.h"
#include "hooks/editing/deep_inh.h"
#include "hooks/keys/key_constraint.h"
#include "meta/type_definer.h"

namespace nbx::definitions {

// Key Constraint (65)
void define_key_constraint() {
    type_definer(65)
        .bases({58, 163})  // Generic Physical Object, Base Constraint
        .attributes({on(1006), on(1002), on(1024), int_value(1025, 12), off(1001), on(1020)})
        .kinds({65})
        .hooks<keys::NBXKeyConstraint::ns_obj_create, keys::NBXKeyConstraint::ns_pre_prop_set,
               keys::NBXKeyConstraint::ns_post_prop_set, keys::NBXKeyConstraint::ns_obj_pre_delete,
               keys::NBXKeyConstraint::ns_post_prop_insert_vecprop, keys::NBXKeyConstraint::ns_pre_prop_delete_vecprop,
               keys::NBXKeyConstraint::ns_post_prop_delete_vecprop>()
        .delete_if_empty({312})
        .hooks<keys::NBXKeyConstraint::ns_post_prop_delete,
               keys::NBXKeyConstraint::ns_post_prop_change_vecprop_elem_order, keys::NBXKeyConstraint::ns_post_prop_get,
               keys::NBXKeyConstraint::ns_validate, keys::NBXKeyConstraint::ns_update,
               editing::NBXDeepInh::ns_deep_child_update, keys::NBXKeyConstraint::ns_post_replace_inherits_from,
               keys::NBXKeyConstraint::ns_post_add_inherits_from, keys::NBXKeyConstraint::ns_pre_cancel_inherits_from,
               keys::NBXKeyConstraint::ns_pre_replace_inherits_from>()
        .properties({
            {311, "Type", opf::datatype::short_int, "", {on(1021), on(1006)}},
            {312, "Columns", opf::datatype::vector, "", {on(1021), on(1006), on(6), text_value(11013, "Attributes")}},
            {308, "Index", opf::datatype::object_reference, "", {on(1021), on(1006), on(6), off(2300)}},
            {54,
             "Schema",
             opf::datatype::object_reference,
             "",
             {on(1501), text_value(11002, "Database"), off(1804), type_value(1044, 9)}},
            {753, "Catalog", opf::datatype::string, "", {on(1700)}},
            {327, "Originated Column Order Change", opf::datatype::boolean, "", {on(4), on(6), on(5)}},
            {328, "Originated Remove Column", opf::datatype::boolean, "", {on(4), on(6), on(5)}},
            {329, "Originated Add Column", opf::datatype::boolean, "", {on(4), on(6), on(5)}},
            {321, "Details Script", opf::datatype::string, "", {on(1006), on(1015), on(13), off(2300)}},
            {39, "Comment", opf::datatype::string, "", {on(2101), on(1900)}},
            {655, "Escaped Comment", opf::datatype::string, "", {on(2101), on(1900), on(1035), on(12), on(14), on(5)}},
            {915,
             "Database Object Id",
             opf::datatype::long_int,
             "",
             {on(2101), on(6), on(1035), on(12), on(14), on(1038), on(4)}},
            {825, "Recreate Script", opf::datatype::string, "", {on(1802), on(1015), on(13)}},
            {1199, "Designator", opf::datatype::string, "", {on(1001), on(1045), on(5)}},
        });
}

// Column Owner (301)
void define_column_owner() {
    type_definer(301)
        .abstract()
        .hooks<columns::NBXColumnOwner::ns_validate, columns::NBXColumnOwner::ns_post_add_child,
               columns::NBXColumnOwner::ns_post_remove_child, columns::NBXColumnOwner::ns_post_set_child_order,
               columns::NBXColumnOwner::ns_post_prop_change_vecprop_elem_order>()
        .properties({
            {1222, "Leaf Order Being Synced with Physical", opf::datatype::boolean, "", {on(4), on(5)}},
            {1225, "Leaf Order Being Synced with Logical", opf::datatype::boolean, "", {on(4), on(5)}},
        });
}

}  // namespace nbx::definitions
