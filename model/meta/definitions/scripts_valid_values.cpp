// Type definitions of scripts, valid values and explorer folders.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/generic_physical_object.h"
#include "hooks/views/script.h"
#include "hooks/views/script_cat.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Script (67).
void define_script() {
    type_definer(67)
        .bases({3 /* Generic Object */})
        .attributes({on(1016) /* Scripts Explorer Object */, on(1001) /* Modeling Concept */,
                     on(1022) /* Object/Property Not Searchable */, on(1015) /* Is Database Script */})
        .hooks<views::NBXScript::ns_post_prop_get, views::NBXScript::ns_pre_prop_set,
               views::NBXScript::ns_pre_prop_delete, views::NBXScript::ns_post_prop_set>()
        .properties({
            {469, "External Script", opf::datatype::boolean, "", {on(4), on(1001)}},
            {339, "Text", opf::datatype::string, "", {on(13), on(1038)}},
            {470, "Database Script", opf::datatype::boolean, "", {on(4), on(1001)}},
        });
}

// Script Category (68).
void define_script_category() {
    type_definer(68)
        .bases({3 /* Generic Object */})
        .attributes({on(1016) /* Scripts Explorer Object */, on(1001) /* Modeling Concept */,
                     on(1022) /* Object/Property Not Searchable */, on(19) /* Skip in Compare Other */})
        .hooks<views::NBXScriptCat::ns_pre_add_child, views::NBXScriptCat::ns_pre_remove_child,
               views::NBXScriptCat::ns_pre_prop_set, views::NBXScriptCat::ns_pre_prop_delete>()
        .children({{68 /* Script Category */}, {67 /* Script */}})
        .properties({
            {473, "External Script Category", opf::datatype::boolean, "", {on(4), on(1001)}},
        });
}

// Valid Value (38).
void define_valid_value() {
    type_definer(38)
        .bases({3 /* Generic Object */})
        .attributes({on(1001) /* Modeling Concept */, on(1002) /* Model Explorer Object */})
        .properties({
            {76,
             "Generate",
             opf::datatype::boolean,
             "Indicates whether the Value should<br>be generated to the database",
             {on(1006), on(6), on(1014)}},
        });
}

// Valid Values List (44).
void define_valid_values_list() {
    type_definer(44)
        .bases({3 /* Generic Object */})
        .attributes({on(1001) /* Modeling Concept */, on(1002) /* Model Explorer Object */,
                     on(1026) /* Object Has Database Script */, int_value(1025, 23) /* Sort Priority */,
                     on(1050) /* Model Explorer Misc Modeling Object */})
        .hooks<database_objects::NBXGenericPhysicalObject::ns_post_prop_get>()
        .children({{38 /* Valid Value */}})
        .properties({
            {572, "Quote Values", opf::datatype::boolean, "", {on(1006), on(1038)}},
            {242, "Create Script", opf::datatype::string, "", {on(1006), on(1015), on(13)}},
        });
}

// Explorer Folder (272).
void define_explorer_folder() {
    type_definer(272)
        .bases({3 /* Generic Object */})
        .attributes({on(1001) /* Modeling Concept */, on(1022) /* Object/Property Not Searchable */,
                     on(4) /* Internal Object/Property */, off(1005) /* Reporting Object */})
        .children({{272 /* Explorer Folder */}, {269 /* Explorer List */}});
}

}  // namespace nbx::definitions
