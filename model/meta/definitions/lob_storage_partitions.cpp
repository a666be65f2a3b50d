// Type definitions of LOB storage and partitions.

#include "meta/definitions/definitions.h"

#include <vector>

#include "hooks/database_objects/oracle_lob_storage.h"
#include "hooks/database_objects/oracle_lob_storage_domain.h"
#include "hooks/database_objects/oracle_overflow_storage.h"
#include "hooks/database_objects/oracle_partition.h"
#include "hooks/database_objects/subpartition.h"
#include "hooks/editing/deep_inh.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

namespace {

// A Lob Storage under an inheriting object follows the Lob Storage under
// its template; a follower that loses its counterpart is deleted.
std::vector<editing::NBXDeepInhEntry> lob_storage_follows_its_template() { return {{64, 64, true, true, false}}; }

}  // namespace

// LOB Storage Template (207).
void define_lob_storage_template() {
    type_definer(207)
        .bases({58 /* Generic Physical Object */, 86 /* Oracle Storage User */, 106 /* Template */})
        .attributes({on(1501), on(1020), on(1014)})
        .kinds({207 /* LOB Storage Template */})
        .hooks<database_objects::NBXOracleLobStorageDomain::ns_pre_prop_set,
               database_objects::NBXOracleLobStorageDomain::ns_post_prop_set,
               database_objects::NBXOracleLobStorageDomain::ns_post_prop_delete,
               database_objects::NBXOracleLobStorageDomain::ns_post_prop_get,
               database_objects::NBXOracleLobStorageDomain::ns_pre_replace_inherits_from,
               database_objects::NBXOracleLobStorageDomain::ns_validate,
               database_objects::NBXOracleLobStorageDomain::ns_post_prop_set_not_inheritable>()
        .properties({
            {117, "Generate Name", opf::datatype::boolean, "", {on(1006), on(1014)}},
            {131,
             "TABLESPACE",
             opf::datatype::object_reference,
             "the tablespace in which Oracle Database creates LOB storage",
             {off(1501), on(1502), on(1503), on(10), type_value(1044, 37 /* Tablespace */)}},
            {69,
             "DISABLE STORAGE IN ROW",
             opf::datatype::boolean,
             "select if you want the LOB value to be stored outside of the row out of line regardless of the length of "
             "the LOB value",
             {on(1501)}},
            {70,
             "CHUNK",
             opf::datatype::long_int,
             "the number of bytes to be allocated for LOB manipulation",
             {on(1501)}},
            {71,
             "PCTVERSION",
             opf::datatype::long_int,
             "the maximum percentage of overall LOB storage space used for maintaining old versions of the LOB",
             {on(1501)}},
            {72,
             "RETENTION",
             opf::datatype::boolean,
             "indicates that Oracle Database should retain old versions of this LOB column",
             {on(1501)}},
            {73,
             "FREEPOOLS",
             opf::datatype::long_int,
             "the number of groups of free lists for the LOB segment",
             {on(1501)}},
            {63,
             "CACHE",
             opf::datatype::string,
             "indicates how Oracle Database should store blocks in the buffer cache",
             {on(1501)}},
            {127,
             "LOGGING",
             opf::datatype::boolean,
             "whether the creation of the LOB storage will be logged in the redo log file or not",
             {on(1501)}},
            {398, "LOB_item", opf::datatype::object_reference, "", {on(1021), on(1501)}},
            {672, "Index Name", opf::datatype::string, "", {on(1501)}},
            {769,
             "SECUREFILE",
             opf::datatype::boolean,
             "specify this type of LOB storage to be high-performance LOB (SecureFile)",
             {on(1504)}},
            {770,
             "ENCRYPT",
             opf::datatype::boolean,
             "Specify ENCRYPT to encrypt all LOBs in the column. De-select to keep the LOB in cleartext",
             {on(1504)}},
            {771,
             "ENCRYPTION_SPEC",
             opf::datatype::string,
             "specify the name of the algorithm to be used",
             {on(1504), on(14)}},
            {772,
             "DEDUPLICATE",
             opf::datatype::boolean,
             "enable or disable LOB deduplication, which is the elimination of duplicate LOB data",
             {on(1504)}},
            {186, "COMPRESS", opf::datatype::boolean, "enable or disable server-side LOB compression", {on(1504)}},
            {773,
             "COMPRESSION_LEVEL",
             opf::datatype::short_int,
             "specify MEDIUM or HIGH to vary the degree of compression",
             {on(1504)}},
            {403, "Local Properties of LOB Storage", opf::datatype::string, "", {on(1501), on(1015), on(13)}},
            {119, "BLOCKSIZE", opf::datatype::long_int, "", {on(1502), on(4)}},
        });
}

// Lob Storage (64).
void define_lob_storage() {
    type_definer(64)
        .bases({207 /* LOB Storage Template */, 58 /* Generic Physical Object */})
        .hooks<database_objects::NBXOracleLobStorage::ns_update,
               database_objects::NBXOracleLobStorage::ns_post_prop_set>()
        .hook<editing::NBXDeepInh::ns_deep_post_add_inherits_from>(lob_storage_follows_its_template())
        .hook<editing::NBXDeepInh::ns_deep_update>(lob_storage_follows_its_template())
        .attributes({on(1024), on(1501), on(1002)})
        .properties({
            // Another clause of the same table whose storage this one repeats.
            {399, "Same As", opf::datatype::object_reference, "", {on(1501), type_value(1044, 64)}},
        });
}

// Partition (48).
void define_partition() {
    type_definer(48)
        .bases({58 /* Generic Physical Object */, 92 /* Oracle Segment Attributes User */, 177 /* Engine User */,
                239 /* DB2_ZOS_USINGFREEGBPCACHE */})
        .hooks<database_objects::NBXOraclePartition::ns_obj_create,
               database_objects::NBXOraclePartition::ns_post_prop_delete,
               database_objects::NBXOraclePartition::ns_post_prop_set, database_objects::NBXOraclePartition::ns_update,
               database_objects::NBXOraclePartition::ns_post_prop_set_not_inheritable,
               database_objects::NBXOraclePartition::ns_pre_replace_inherits_from,
               database_objects::NBXOraclePartition::ns_post_add_child,
               database_objects::NBXOraclePartition::ns_post_prop_get>()
        .delete_if_empty({384, 888, 386})
        .hooks<database_objects::NBXOraclePartition::ns_validate>()
        .attributes({on(1024), on(1501), on(1601), on(1902), on(2200), on(1002), on(2109)})
        .children({{49 /* Subpartition */}, {64 /* Lob Storage */}, {93 /* Overflow Storage */}})
        .properties({
            {117, "Generate Name", opf::datatype::boolean, "", {on(1006), on(1014)}},
            {405, "Associated Table Partition", opf::datatype::object_reference, "", {on(6), on(1006)}},
            {384, "Range Values", opf::datatype::vector, "", {on(1021), on(1006)}},
            {472, "Range Value", opf::datatype::string, "", {on(1006)}},
            {386, "List Values", opf::datatype::vector, "", {on(1006)}},
            {186,
             "COMPRESS",
             opf::datatype::boolean,
             "instructs the database whether to compress data segments to reduce disk use",
             {on(1501), on(2200)}},
            {189, "KEY COMPRESSION", opf::datatype::boolean, "", {on(1501)}},
            {187, "PREFIX LENGTH", opf::datatype::long_int, "", {on(1501)}},
            {434, "OVERFLOW", opf::datatype::boolean, "", {on(1501)}},
            {626, "Max Rows", opf::datatype::long_int, "", {on(1600)}},
            {645, "Min Rows", opf::datatype::long_int, "", {on(1600)}},
            {638, "Data Directory", opf::datatype::string, "", {on(1600)}},
            {639, "Index Directory", opf::datatype::string, "", {on(1600)}},
            {474, "Node Group", opf::datatype::string, "", {on(1601)}},
            {613, "Hash Subpartition Tablespaces", opf::datatype::vector, "", {on(10), on(1501)}},
            {649, "Subpartition Quantity", opf::datatype::long_int, "", {on(1501), on(1601)}},
            {888, "Range End Values", opf::datatype::vector, "", {on(1021), on(1900)}},
            {889, "Start Is Inclusive", opf::datatype::boolean, "", {on(1900)}},
            {890, "End Is Inclusive", opf::datatype::boolean, "", {on(1900), on(2200)}},
            {891, "Every", opf::datatype::string, "", {on(1900)}},
            {892, "Duration", opf::datatype::string, "", {on(1900)}},
            {1006,
             "Track Mod",
             opf::datatype::boolean,
             "Specifies whether DB2 tracks modified pages in the space map pages of the table space or partition.",
             {on(2200)}},
            {380, "Physical Properties", opf::datatype::string, "", {on(1015), on(2200), on(13)}},
        });
}

// Subpartition (49).
void define_subpartition() {
    type_definer(49)
        .bases({58 /* Generic Physical Object */, 92 /* Oracle Segment Attributes User */, 177 /* Engine User */})
        .attributes({on(1024), on(1501), on(1601), on(1002), on(1009), on(1010)})
        .hooks<database_objects::NBXSubpartition::ns_validate>()
        .properties({
            {117, "Generate Name", opf::datatype::boolean, "", {on(1006), on(1014)}},
            {131,
             "TABLESPACE",
             opf::datatype::object_reference,
             "the tablespace in which Oracle Database creates the subpartition",
             {on(1601), on(1501), on(10), type_value(1044, 37 /* Tablespace */)}},
            {626, "Max Rows", opf::datatype::long_int, "", {on(1600)}},
            {645, "Min Rows", opf::datatype::long_int, "", {on(1600)}},
            {638, "Data Directory", opf::datatype::string, "", {on(1600)}},
            {639, "Index Directory", opf::datatype::string, "", {on(1600)}},
            {474, "Node Group", opf::datatype::string, "", {on(1601)}},
            {386, "List Values", opf::datatype::vector, "", {on(1501)}},
        });
}

// Overflow Storage (93).
void define_overflow_storage() {
    type_definer(93)
        .bases({3 /* Generic Object */, 92 /* Oracle Segment Attributes User */})
        .hooks<database_objects::NBXOracleOverflowStorage::ns_obj_create>()
        .attributes({on(1024), on(1501)});
}

}  // namespace nbx::definitions
