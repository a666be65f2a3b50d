// Type definitions of DB2 storage objects.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/db2_dimension.h"
#include "hooks/database_objects/db2_key_sequence.h"
#include "hooks/database_objects/db2_tablespace_container.h"
#include "hooks/database_objects/db2_tablespace_partition_range.h"
#include "hooks/database_objects/db2_zos_database.h"
#include "hooks/database_objects/db2_zos_sto_group.h"
#include "hooks/database_objects/generic_physical_object.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Dimension (219).
void define_dimension() {
    type_definer(219)
        .bases({3 /* Generic Object */, 218 /* Column References */})
        .attributes({on(1900)})
        .hooks<database_objects::NBXDB2Dimension::ns_post_prop_get_semantic>();
}

// Key Sequence (220).
void define_key_sequence() {
    type_definer(220)
        .bases({3 /* Generic Object */})
        .attributes({on(1900)})
        .hooks<database_objects::NBXDB2KeySequence::ns_post_prop_get_semantic>()
        .properties({
            {882, "Column", opf::datatype::object_reference, "", {on(1006)}},
            {883, "Starting From", opf::datatype::string, "", {on(1006)}},
            {884, "Ending At", opf::datatype::string, "", {on(1006)}},
        });
}

// Bufferpool (19).
void define_bufferpool() {
    type_definer(19)
        .bases({58 /* Generic Physical Object */})
        .attributes({on(1900), on(2200), on(1024), on(1002), on(1148), on(1048)});
}

// Database Partition Group (224).
void define_database_partition_group() {
    type_definer(224).bases({58 /* Generic Physical Object */}).attributes({on(1900), on(1024), on(1002), on(1048)});
}

// Containers (227).
void define_containers() {
    type_definer(227)
        .bases({3 /* Generic Object */})
        .children({{225 /* Container */}, {226 /* Database Partition Range */}})
        .attributes({on(1900), on(1038)});
}

// Container (225).
void define_container() {
    type_definer(225)
        .bases({3 /* Generic Object */})
        .attributes({on(1900), on(1038)})
        .hooks<database_objects::NBXDB2TablespaceContainer::ns_post_prop_get,
               database_objects::NBXGenericPhysicalObject::ns_post_prop_get_modified_prop_as_string>()
        .properties({
            {960, "File", opf::datatype::boolean, "", {on(1900)}},
            {961, "Num Pages", opf::datatype::long_long, "", {on(1900)}},
        });
}

// Database Partition Range (226).
void define_database_partition_range() {
    type_definer(226)
        .bases({3 /* Generic Object */})
        .attributes({on(1900), on(1038)})
        .hooks<database_objects::NBXDB2TablespacePartitionRange::ns_post_prop_get,
               database_objects::NBXDB2TablespacePartitionRange::ns_post_prop_set>()
        .properties({
            {962, "From", opf::datatype::long_int, "", {on(1900)}},
            {963, "To", opf::datatype::long_int, "", {on(1900)}},
        });
}

// Security Policy (231).
void define_security_policy() {
    type_definer(231)
        .bases({58 /* Generic Physical Object */})
        .children({{234 /* Security Label */}})
        .attributes({on(1902), on(1038), on(1024), on(1002), on(1049)});
}

// Security Label (234).
void define_security_label() {
    type_definer(234)
        .bases({58 /* Generic Physical Object */})
        .attributes({on(1902), on(1038), on(1024), on(1002), on(1049)});
}

// Catalog (237).
void define_catalog() {
    type_definer(237)
        .bases({58 /* Generic Physical Object */})
        .attributes({on(2200), on(1024), on(1002), on(1148), on(1048)});
}

// Storage Group (238).
void define_storage_group() {
    type_definer(238)
        .hooks<database_objects::NBXDB2zOSStoGroup::ns_post_prop_set,
               database_objects::NBXDB2zOSStoGroup::ns_post_prop_get>()
        .bases({58 /* Generic Physical Object */})
        .attributes({on(2200), on(1024), on(1002), on(1048)})
        .properties({
            {991,
             "Catalog",
             opf::datatype::object_reference,
             "Identifies the integrated catalog facility catalog for the storage group.",
             {on(2200), on(1038), type_value(1044, 237 /* Catalog */)}},
            {1091, "Catalog Name", opf::datatype::string, "", {on(2200)}},
            {1088,
             "DATACLAS",
             opf::datatype::string,
             "Identifies the name of the SMS data class to associate with the DB2 storage group.",
             {on(2200)}},
            {1089,
             "MGMTCLAS",
             opf::datatype::string,
             "Identifies the name of the SMS management class to associate with the DB2 storage group.",
             {on(2200)}},
            {1090,
             "STORCLAS",
             opf::datatype::string,
             "Identifies the name of the SMS storage class to associate with the DB2 storage group.",
             {on(2200)}},
        });
}

// Database (236).
void define_database() {
    type_definer(236)
        .bases({58 /* Generic Physical Object */})
        .attributes({on(2200), on(1024), on(1002), on(1048)})
        .hooks<database_objects::NBXDB2zOSDatabase::ns_post_prop_set,
               database_objects::NBXDB2zOSDatabase::ns_post_prop_delete,
               database_objects::NBXDB2zOSDatabase::ns_post_prop_get>()
        .properties({
            {901,
             "Encoding Scheme",
             opf::datatype::integer,
             "Specifies the default encoding scheme for data stored in the database.",
             {on(2200)}},
            {951,
             "Bufferpool",
             opf::datatype::object_reference,
             "Specifies the default buffer pool name to be used for table spaces created within the database.",
             {on(2200), on(1038), type_value(1044, 19 /* Bufferpool */)}},
            {1086,
             "BPNAME",
             opf::datatype::string,
             "Specifies the default buffer pool name to be used for table spaces created within the database.",
             {on(2200)}},
            {1041,
             "Index Bufferpool",
             opf::datatype::object_reference,
             "Specifies the default buffer pool name to be used for the indexes created within the database.",
             {on(2200), on(1038), type_value(1044, 19 /* Bufferpool */)}},
            {1087,
             "Index BPNAME",
             opf::datatype::string,
             "Specifies the default buffer pool name to be used for indexes created within the database.",
             {on(2200)}},
            {1042,
             "Workfile",
             opf::datatype::boolean,
             "Specifies the database is a work file database. AS WORKFILE can be specified only in a data sharing "
             "environment.",
             {on(2200)}},
            {1043,
             "Member Name",
             opf::datatype::string,
             "Specifies the member for which this database is to be created. Specify FOR member-name only in a data "
             "sharing environment.",
             {on(2200)}},
            {992,
             "Storage Group",
             opf::datatype::object_reference,
             "Specifies the storage group to be used, as required, as a default storage group to support DASD space "
             "requirements for table spaces and indexes within the database.",
             {on(2200), type_value(1044, 238 /* Storage Group */)}},
        });
}

}  // namespace nbx::definitions
