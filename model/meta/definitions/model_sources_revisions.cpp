// Type definitions of model sources, revisions and designers.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/revision.h"
#include "hooks/models/model_source.h"
#include "meta/type_definer.h"
#include "nbx/domain_values.h"
#include "opf/property.h"

namespace nbx::definitions {

// Model Source (320)
void define_model_source() {
    type_definer(320)
        .bases({3})
        .attributes({on(1003), on(1001), on(1046), on(14), on(4)})
        .hooks<models::NBXModelSource::ns_obj_create, models::NBXModelSource::ns_pre_prop_set,
               models::NBXModelSource::ns_post_prop_set, models::NBXModelSource::ns_post_prop_delete,
               models::NBXModelSource::ns_post_prop_get>()
        .children({{183}})
        .properties({
            {1251, "File Location", opf::datatype::string, "", {on(1001)}},
            {1262, "Source Model Id", opf::datatype::model_id, "", {on(1001)}},
            {1252, "Source Model", nbx::datatype::model, "", {on(1001)}},
            {1253, "Prev Target Model", nbx::datatype::model, "", {on(1001)}},
            {1281, "Prev Source Model", nbx::datatype::model, "", {on(1001)}},
            {1274, "ID Map", nbx::datatype::id_map, "", {on(1001)}},
            {1275, "Reverse ID Map", nbx::datatype::id_map, "", {on(1001)}},
            {1276, "Target DB Type", opf::datatype::integer, "", {on(1001), on(1021), on(4)}},
            {1277, "Dont Delete Model", opf::datatype::boolean, "", {on(1001), on(1021), on(4), on(5)}},
            {1278, "Store Smart Model Compare Info", opf::datatype::boolean, "", {on(1001)}},
            {1344, "Auto Update", opf::datatype::boolean, "", {on(1001)}},
            {1345, "Last Target Trans", opf::datatype::long_int, "", {on(1001)}},
            {1346, "Last Source Trans", opf::datatype::long_int, "", {on(1001)}},
            {1349, "Auto Refresh", opf::datatype::boolean, "", {on(1001)}},
        });
}

// Revision (273)
void define_revision() {
    type_definer(273)
        .bases({3})
        .hooks<database_objects::NBXRevision::ns_obj_create, database_objects::NBXRevision::ns_update,
               database_objects::NBXRevision::ns_post_prop_set,
               database_objects::NBXRevision::ns_post_prop_get_as_string>()
        .attributes({on(1022), on(1001), on(4)})
        .properties({
            {1186, "Date", opf::datatype::long_long, "", {on(1001)}},
            {1189, "Change Description", opf::datatype::string, "", {on(1001)}},
            {1190, "Change Reason", opf::datatype::string, "", {on(1001)}},
            {1191, "Change Object", opf::datatype::object_reference, "", {on(1001), on(4), on(6)}},
        });
}

// Designer (274)
void define_designer() { type_definer(274).bases({3}).attributes({on(1022), on(1001), on(4), off(1005)}); }

}  // namespace nbx::definitions
