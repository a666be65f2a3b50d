// Type definitions of shortcut links, dataspace users, group-buffer-pool options and full-text indexes.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/db2_zos_using_free_gbp_cache.h"
#include "hooks/database_objects/sqs_dataspace_user.h"
#include "hooks/database_objects/sqs_fulltext_index.h"
#include "meta/type_definer.h"

namespace nbx::definitions {

// Full Text Index (194)
void define_full_text_index() {
    type_definer(194)
        .bases({58})  // Generic Physical Object
        .attributes({on(1800), on(1002), off(1804), off(1805)})
        .hooks<database_objects::NBXSQSFulltextIndex::ns_post_prop_set,
               database_objects::NBXSQSFulltextIndex::ns_post_prop_delete,
               database_objects::NBXSQSFulltextIndex::ns_post_prop_get,
               database_objects::NBXSQSFulltextIndex::ns_obj_create,
               database_objects::NBXSQSFulltextIndex::ns_validate>()
        .children({{25}})
        .properties({
            {731, "Change Tracking", opf::datatype::short_int, "", {}},
            {732, "No Population", opf::datatype::boolean, "", {}},
            {726, "Catalog", opf::datatype::object_reference, "", {}},
            {736, "Key Index", opf::datatype::object_reference, "", {}},
        });
}

// SQS Dataspace User (195)
void define_sqs_dataspace_user() {
    type_definer(195)
        .abstract()
        .hooks<database_objects::NBXSQSDataspaceUser::ns_post_prop_get,
               database_objects::NBXSQSDataspaceUser::ns_post_prop_set,
               database_objects::NBXSQSDataspaceUser::ns_post_prop_delete,
               database_objects::NBXSQSDataspaceUser::ns_pre_replace_inherits_from,
               database_objects::NBXSQSDataspaceUser::ns_post_prop_set_not_inheritable,
               database_objects::NBXSQSDataspaceUser::ns_validate,
               database_objects::NBXSQSDataspaceUser::ns_post_prop_get_as_string_semantic>()
        .properties({
            {737,
             "Dataspace",
             opf::datatype::object_reference,
             "Specifies the partition scheme or filegroup on which the table is stored.",
             {on(1802), off(1805), type_value(1044, 192)}},
            {738,
             "TextImage Filegroup",
             opf::datatype::object_reference,
             "",
             {on(1802), off(1805), type_value(1044, 192)}},
            {757,
             "Filestream Dataspace",
             opf::datatype::object_reference,
             "Specifies the placement of FILESTREAM data for the table when a clustered index is created.",
             {on(1801), off(1805), type_value(1044, 192)}},
            {758, "Use Default Filegroup", opf::datatype::boolean, "", {on(1802), off(1805), on(1014)}},
            {759,
             "Use Default TextImage Filegroup",
             opf::datatype::boolean,
             "",
             {on(1800), off(1804), off(1805), on(1014)}},
            {760,
             "Use Default Filestream Filegroup",
             opf::datatype::boolean,
             "",
             {on(1801), on(1014), off(1804), off(1805)}},
        });
}

// Shortcut Link (204)
void define_shortcut_link() {
    type_definer(204)
        .attributes({on(1001), on(14), off(1005), on(1022)})
        .bases({3, 205});  // Generic Object, Shortcut Link Prop Holder
}

// DB2_ZOS_USINGFREEGBPCACHE (239)
void define_db2_zos_usingfreegbpcache() {
    type_definer(239)
        .abstract()
        .hooks<database_objects::NBXDB2zOSUsingFreeGBPCache::ns_post_prop_get,
               database_objects::NBXDB2zOSUsingFreeGBPCache::ns_post_prop_set,
               database_objects::NBXDB2zOSUsingFreeGBPCache::ns_post_prop_delete,
               database_objects::NBXDB2zOSUsingFreeGBPCache::ns_pre_replace_inherits_from,
               database_objects::NBXDB2zOSUsingFreeGBPCache::ns_post_prop_set_not_inheritable>()
        .properties({
            {990,
             "Using",
             opf::datatype::short_int,
             "indicates whether the data sets for the index are to be managed by the user or managed by DB2.",
             {on(2200)}},
            {991,
             "Catalog",
             opf::datatype::object_reference,
             "The data sets defined for the index are linear VSAM data sets cataloged in an integrated catalog "
             "facility catalog identified by catalog-name",
             {on(2200), type_value(1044, 237)}},
            {992,
             "Storage Group",
             opf::datatype::object_reference,
             "data set will be defined on a volume listed in the identified storage group",
             {on(2200), type_value(1044, 238)}},
            {993,
             "PRIQTY",
             opf::datatype::long_int,
             "Specifies the minimum primary space allocation for a DB2-managed data set",
             {on(2200)}},
            {994,
             "SECQTY",
             opf::datatype::long_int,
             "Specifies the minimum secondary space allocation for a DB2-managed data set",
             {on(2200)}},
            {995,
             "Erase",
             opf::datatype::boolean,
             "Indicates whether the DB2-managed data sets are to be erased when they are deleted during the execution "
             "of a utility or an SQL statement that drops the index",
             {on(2200)}},
            {996,
             "FREEPAGE",
             opf::datatype::short_int,
             "Specifies how often to leave a page of free space when index entries are created as the result of "
             "executing a DB2 utility or when creating an index for a table with existing rows.",
             {on(2200)}},
            {145,
             "PCTFREE",
             opf::datatype::long_int,
             "",
             {on(1900), on(2200),
              text_value(11010,
                         "Determines the percentage of free space to leave in each nonleaf page and leaf page when "
                         "entries are added to the index or index partition as the result of executing a DB2 utility "
                         "or when creating an index for a table with existing rows.")}},
            {997,
             "GBPCACHE",
             opf::datatype::short_int,
             "In a data sharing environment, specifies what index pages are written to the group buffer pool. In a "
             "non-data-sharing environment, the option is ignored",
             {on(2200)}},
        });
}

}  // namespace nbx::definitions
