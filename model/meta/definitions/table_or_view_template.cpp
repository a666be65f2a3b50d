// Type definitions of the table-or-view template.

#include "meta/definitions/definitions.h"

#include "hooks/tables/table_or_view_domain.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Table Or View Template (107).
// The datatype properties that 103 declares are overridden before the own properties, and only where
// the type has them through its bases.
void define_table_or_view_template() {
    type_definer(107)
        .abstract()
        .bases({102 /* Type User */, 106 /* Template */, 58 /* Generic Physical Object */})
        .hooks<tables::NBXTableOrViewDomain::ns_post_prop_delete, tables::NBXTableOrViewDomain::ns_post_prop_get,
               tables::NBXTableOrViewDomain::ns_post_prop_set,
               tables::NBXTableOrViewDomain::ns_pre_replace_inherits_from, tables::NBXTableOrViewDomain::ns_validate>()
        .overrides_if_inherited({{236, {on(1006)}},
                                 {874, {on(1501), off(1006)}},
                                 {232, {on(1501), off(1006)}},
                                 {233, {on(1501), off(1006)}}})
        .properties({
            {304, "Type", opf::datatype::short_int, "", {on(1501), on(1900), on(1038)}},
            {54,
             "Schema",
             opf::datatype::object_reference,
             "",
             {on(1006), on(10), text_value(11002, "Database"),
              text_value(11011,
                         "A database contains one or more named<br>schemas, which in turn contain tables.<br>They are "
                         "analogous to directories at the<br>operating system level, except that schemas<br>cannot be "
                         "nested."),
              off(1804), type_value(1044, 9 /* Schema */), off(2300)}},
            {753, "Catalog", opf::datatype::string, "", {on(1700)}},
            {165,
             "ROW MOVEMENT",
             opf::datatype::boolean,
             "specifies whether the database can move a table row",
             {on(1501), text_value(11005, "With Row Movement")}},
            {866, "Under Table", opf::datatype::object_reference, "", {on(1900)}},
            {867, "OID Column Name", opf::datatype::string, "", {on(1900)}},
            {928, "Owner", opf::datatype::object_reference, "", {on(2101), on(10), type_value(1044, 9 /* Schema */)}},
            {58,
             "Sync Column Physical Order with Logical",
             opf::datatype::boolean,
             "Indicates whether the Pk/non-PK display<br>order should be kept in sync with the<br>generation order",
             {on(1006), off(2300), on(1038), on(1014)}},
            {59,
             "Column Physical Order Being Synced with Logical",
             opf::datatype::boolean,
             "",
             {on(4), on(5), off(2300)}},
            {314, "Primary Key", opf::datatype::object_reference, "", {on(1021), on(4), on(6), on(1006)}},
            {1220, "Generation Order", opf::datatype::vector, "", {on(1006), on(6), on(1021), off(2300)}},
            {1224, "Logical Order", opf::datatype::vector, "", {on(1001), on(6), on(1021)}},
        });
}

}  // namespace nbx::definitions
