// Type definitions of SQL Server assemblies, full-text catalogs and filegroups.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/sqs_filegroup.h"
#include "hooks/database_objects/sqs_fulltext_catalog.h"
#include "meta/type_definer.h"

namespace nbx::definitions {

// Assembly (188)
void define_assembly() {
    type_definer(188)
        .bases({58})  // Generic Physical Object
        .attributes({on(1800), off(1805), on(1002), on(1024), off(1804), on(1047)})
        .properties({
            {730, "Authorization", opf::datatype::string, "", {on(1800)}},
            {713, "Specifiers", opf::datatype::vector, "", {on(1800)}},
            {712, "Permission Set", opf::datatype::short_int, "", {on(1800)}},
        });
}

// Full Text Catalog (191)
void define_full_text_catalog() {
    type_definer(191)
        .bases({58})  // Generic Physical Object
        .attributes({on(1800), off(1805), on(1002), on(1024), off(1804), on(1048)})
        .hooks<database_objects::NBXSQSFulltextCatalog::ns_post_prop_set,
               database_objects::NBXSQSFulltextCatalog::ns_post_prop_get>()
        .properties({
            {733, "Filegroup", opf::datatype::object_reference, "", {on(1800), type_value(1044, 192)}},
            {727, "In Path", opf::datatype::string, "", {on(1800)}},
            {728, "Accent Sensitivity", opf::datatype::boolean, "", {on(1800)}},
            {729, "As Default", opf::datatype::boolean, "", {on(1800)}},
            {730, "Authorization", opf::datatype::string, "", {on(1800)}},
        });
}

// Filegroup (192)
void define_filegroup() {
    type_definer(192)
        .bases({3})  // Generic Object
        .attributes({on(1024), on(1802), on(1002), off(1804), off(1805), on(1048)})
        .hooks<database_objects::NBXSQSFilegroup::ns_post_prop_set>()
        .properties({
            {755, "Is Default", opf::datatype::boolean, "", {on(1801)}},
            {756, "Contains Filestream", opf::datatype::boolean, "", {on(1801)}},
        });
}

}  // namespace nbx::definitions
