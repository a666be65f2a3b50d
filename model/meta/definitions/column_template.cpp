// Type definitions of the column template.

#include "meta/definitions/definitions.h"

#include "hooks/columns/column_domain.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Column Template (15).
void define_column_template() {
    type_definer(15)
        .bases({121 /* Column Base Template */, 176 /* Character Set User */})
        .attributes({on(1001) /* Modeling Concept */, on(1020) /* Template Explorer Object */,
                     on(1026) /* Object Has Database Script */, on(1006) /* Database Object */,
                     on(1031) /* Does not Exist In Oracle */, on(1032) /* Does not Exist In MySQL */,
                     on(1036) /* Does not Exist In ODBC */, on(1037) /* Does not Exist In SQL Server */,
                     on(1039) /* Does not Exist In DB2 */, on(1042) /* Does not Exist In DB2 zOS */,
                     on(1040) /* Does not Exist In Access */, on(1055) /* Does not Exist In c-treeACE */,
                     text_value(11013, "Attribute Template"), text_value(11007, "Domain")})
        .kinds({15 /* Column Template */})
        .hooks<columns::NBXColumnDomain::ns_post_prop_set, columns::NBXColumnDomain::ns_pre_prop_delete,
               columns::NBXColumnDomain::ns_post_prop_delete, columns::NBXColumnDomain::ns_pre_replace_inherits_from,
               columns::NBXColumnDomain::ns_pre_add_inherits_from,
               columns::NBXColumnDomain::ns_post_prop_set_not_inheritable,
               columns::NBXColumnDomain::ns_post_prop_get_semantic, columns::NBXColumnDomain::ns_pre_prop_set>()
        .deep_inheritance({{7, 7, false, true, false},
                           {206, 206, false, true, false},
                           {47, 47, false, true, false},
                           {300, 300, false, true, false}})
        .children({{7 /* Column */},
                   {185 /* Computed Column Expression */, {on(1014), on(1038), on(1802), on(1504), on(1900)}},
                   {206 /* Default */},
                   {47 /* Column Check Constraint */},
                   {300 /* Not Null Constraint */}})
        .properties({
            {54, "Schema", opf::datatype::object_reference, "", {on(2101), on(10), type_value(1044, 9 /* Schema */)}},
            {811, "Computed Default Value", opf::datatype::string, "", {on(5), on(6), on(1006), on(1014), on(1045)}},
            {55, "Deprecated Default Value", opf::datatype::string, "", {on(5), on(6), on(15)}},
            {808, "Default Expression", opf::datatype::string, "", {on(1006), on(6), on(1144)}},
            {821, "Insert Value For Column", opf::datatype::string, "", {on(1006), on(6), on(1014), off(2300), on(14)}},
            {572, "Deprecated Quote Default", opf::datatype::boolean, "", {on(5), on(15)}},
            {813, "Computed Quote Default", opf::datatype::boolean, "", {on(5), on(1006), on(1014), on(1045)}},
            {814, "Column Default", opf::datatype::object_reference, "", {on(1802), on(10), on(5), on(6)}},
            {682, "Deprecated Column Default", opf::datatype::object_reference, "", {on(1006), on(10), on(15)}},
            {202,
             "Column Rule",
             opf::datatype::object_reference,
             "",
             {on(1802), on(10), type_value(1044, 190 /* Column Check Constraint Template */)}},
            {600, "Unsigned", opf::datatype::boolean, "", {on(1600)}},
            {601, "Binary", opf::datatype::boolean, "", {on(1600)}},
            {602, "Zerofill", opf::datatype::boolean, "", {on(1600)}},
            {603,
             "Enum Values",
             opf::datatype::object_reference,
             "",
             {on(10), on(1600), type_value(1044, 44 /* Valid Values List */)}},
            {599,
             "Auto Increment",
             opf::datatype::boolean,
             "",
             {on(1600), on(1802), text_value(11004, "Identity"), on(1900), on(2200), text_value(11005, "Identity"),
              on(2400), text_value(11014, "Identity"), on(1505), text_value(11001, "Identity")}},
            {1402, "Increment By Default", opf::datatype::boolean, "", {on(1505)}},
            {1403, "Increment On Null", opf::datatype::boolean, "", {on(1505)}},
            {1237, "Is Column Set", opf::datatype::boolean, "", {on(1801)}},
            {1238, "Is Sparse", opf::datatype::boolean, "", {on(1801)}},
            {687, "Identity Seed", opf::datatype::long_int, "", {on(1802), on(1900), on(2200), on(2400)}},
            {680, "Identity Increment", opf::datatype::long_int, "", {on(1802), on(1900), on(2200), on(2400)}},
            {683, "Is RowGUIDCol", opf::datatype::boolean, "", {on(1802), off(1805)}},
            {684, "Not For Replication", opf::datatype::boolean, "", {on(1802)}},
            {686, "Collate", opf::datatype::string, "", {on(1802)}},
            {685, "Is Computed", opf::datatype::boolean, "", {on(1802), on(1504), on(6)}},
            {710, "Is Persisted", opf::datatype::boolean, "", {on(1800)}},
            {35, "DDL Needs Parsing", opf::datatype::boolean, "", {on(4), on(5)}},
            {761, "Uses Filestream", opf::datatype::boolean, "", {on(1801)}},
            {815,
             "Computed Value",
             opf::datatype::string,
             "",
             {on(1802), on(1504), on(1006), on(1900), text_value(11005, "Generation Expression"), off(2300)}},
            {854, "Row Change Timestamp", opf::datatype::boolean, "", {on(1903), on(2202)}},
            {855, "Implicitly Hidden", opf::datatype::boolean, "", {on(1903), on(2202)}},
            {856, "Inline Length", opf::datatype::long_int, "", {on(1903)}},
            {975, "Compress System Default", opf::datatype::boolean, "", {on(1900)}},
            {976, "Secured With", opf::datatype::object_reference, "", {on(1902)}},
            {859, "Generated By Default", opf::datatype::boolean, "", {on(1900), on(2200)}},
            {860, "Identity Min Value", opf::datatype::long_int, "", {on(1900), on(2200)}},
            {861, "Identity Max Value", opf::datatype::long_int, "", {on(1900), on(2200)}},
            {862, "Cycle Identity Values", opf::datatype::boolean, "", {on(1900), on(2200)}},
            {863, "Cache Identity Values", opf::datatype::long_int, "", {on(1900), on(2200)}},
            {864, "Order Identity Values", opf::datatype::boolean, "", {on(1900), on(2200)}},
            {915,
             "Database Object Id",
             opf::datatype::long_int,
             "",
             {on(2101), on(6), on(1035), on(12), on(14), on(1038), on(4)}},
            {928, "Owner", opf::datatype::object_reference, "", {on(2101), on(10), type_value(1044, 9 /* Schema */)}},
            {76,
             "Generate",
             opf::datatype::boolean,
             "Indicates whether the object should<br>be generated to the database",
             {on(2101), on(6), off(1014)}},
            {977, "Field Proc", opf::datatype::string, "", {on(2200)}},
            {978, "As Security Label", opf::datatype::boolean, "", {on(2200)}},
            {1352, "Content", opf::datatype::boolean, "", {on(1800), on(1038)}},
            {1353,
             "Collection",
             opf::datatype::object_reference,
             "",
             {on(1800), on(10), type_value(1044, 340 /* XML Schema Collection */)}},
            {1390, "Generated Always As Row", opf::datatype::short_int, "", {on(1808), on(1805)}},
            {1391, "Hidden", opf::datatype::boolean, "", {on(1808), on(1805)}},
            {1399, "Mask Function", opf::datatype::string, "", {on(1808), on(1805)}},
        });
}

}  // namespace nbx::definitions
