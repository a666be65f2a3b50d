// Type definitions of the user-defined property type and the property holder types.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/user_defined_property.h"
#include "hooks/views/singleton_property_holder.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// User Defined Property (49999). Completes the framework's own type: its base, properties and first hooks are the
// framework's.
void define_user_defined_property() {
    type_definer(49999)
        .attributes({on(1002), on(1001), int_value(1025, 21)})
        .hooks<database_objects::NBXUserDefinedProperty::ns_post_prop_set>()
        .properties({
            {76,
             "Generate",
             opf::datatype::boolean,
             "Indicates whether the object should<br>be generated to the database",
             {on(1802), on(1014)}},
        });
}

// Singleton Property Holder (111).
void define_singleton_property_holder() {
    type_definer(111)
        .abstract()
        .attributes({on(1053)})
        .hooks<views::NBXSingletonPropertyHolder::ns_obj_create, views::NBXSingletonPropertyHolder::ns_update,
               views::NBXSingletonPropertyHolder::ns_validate>();
}

// Column References (218).
void define_column_references() {
    type_definer(218).abstract().properties({
        {312, "Columns", opf::datatype::vector, "", {on(1006), text_value(11013, "Attributes")}},
    });
}

// Displayed Property Holder (258).
void define_displayed_property_holder() {
    type_definer(258).attributes({on(1001)}).children({{259 /* Displayed Property */}});
}

}  // namespace nbx::definitions
