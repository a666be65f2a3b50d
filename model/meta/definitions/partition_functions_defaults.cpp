// Type definitions of partition functions, partition schemes and defaults.

#include "meta/definitions/definitions.h"

#include "hooks/columns/default_domain.h"
#include "hooks/database_objects/sqs_partition_function.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Partition Function (186).
void define_partition_function() {
    type_definer(186)
        .bases({58 /* Generic Physical Object */, 102 /* Type User */})
        .attributes({on(1024), on(1002), on(1800), off(1804), off(1805), on(1048)})
        .hooks<database_objects::NBXSQSPartitionFunction::ns_post_prop_get>()
        .properties({
            {701, "boundary_side", opf::datatype::boolean, "", {on(1800)}},
            {702, "boundary_values", opf::datatype::vector, "", {on(1800)}},
        });
}

// Partition Scheme (187).
void define_partition_scheme() {
    type_definer(187)
        .bases({58 /* Generic Physical Object */})
        .attributes({on(1024), on(1002), on(1800), off(1804), off(1805), on(1048)})
        .properties({
            {703, "Partition Function", opf::datatype::object_reference, "", {on(1800)}},
            {704, "All To", opf::datatype::boolean, "", {on(1800)}},
            {705, "Filegroups", opf::datatype::vector, "", {on(1800)}},
            {755, "Is Default", opf::datatype::boolean, "", {on(1800)}},
        });
}

// Default Template (73).
void define_default_template() {
    type_definer(73)
        .bases({58 /* Generic Physical Object */, 106 /* Template */})
        .kinds({73 /* Default Template */})
        .attributes({on(1020), on(1001), on(1802), text_value(11004, "Default Constraint Template"), on(1051)})
        .hooks<columns::NBXDefaultDomain::ns_post_prop_set, columns::NBXDefaultDomain::ns_post_prop_delete,
               columns::NBXDefaultDomain::ns_post_prop_set_not_inheritable, columns::NBXDefaultDomain::ns_pre_prop_set,
               columns::NBXDefaultDomain::ns_post_prop_get_semantic, columns::NBXDefaultDomain::ns_obj_pre_delete>()
        .properties({
            {55, "Default Value", opf::datatype::string, "", {on(1006), on(1038)}},
            {572, "Quote Default", opf::datatype::boolean, "", {on(1006), on(1014), on(1038)}},
            {808, "Default Expression", opf::datatype::string, "", {on(1006), on(6)}},
            {723, "Generate As Default", opf::datatype::boolean, "", {on(1802), on(1038), off(1805)}},
            {54,
             "Schema",
             opf::datatype::object_reference,
             "",
             {on(1802), on(10), off(1804), off(1805), type_value(1044, 9 /* Schema */)}},
            {117, "Generate Name", opf::datatype::boolean, "", {on(1802), on(1014)}},
        });
}

// Default (206).
void define_default_type() {
    type_definer(206)
        .bases({73 /* Default Template */})
        .kinds({206 /* Default */})
        .attributes({on(1024), on(1002), on(1020), on(1006), on(1141), on(1142), on(1143), on(1145), on(1146), on(1147),
                     on(1149), on(1043), on(1150), on(1051), text_value(11004, "Default Constraint"), off(1001),
                     on(1802), on(1047), on(1053)})
        .properties({
            {321, "Details Script", opf::datatype::string, "", {on(1006), on(1015), on(13), off(2300)}},
        });
}

}  // namespace nbx::definitions
