// Type definitions of Oracle physical, segment and storage attributes.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/common_oracle_storage.h"
#include "hooks/database_objects/generic_physical_object.h"
#include "hooks/database_objects/oracle_physical_attributes.h"
#include "hooks/database_objects/oracle_segment_attributes.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Common Oracle Storage (81).
void define_common_oracle_storage() {
    type_definer(81)
        .bases({3 /* Generic Object */})
        .abstract()
        .hooks<database_objects::NBXCommonOracleStorage::ns_post_prop_get_as_string_semantic,
               database_objects::NBXCommonOracleStorage::ns_post_prop_set,
               database_objects::NBXCommonOracleStorage::ns_post_prop_delete,
               database_objects::NBXCommonOracleStorage::ns_validate,
               database_objects::NBXGenericPhysicalObject::ns_post_prop_get_modified_prop_as_string>()
        .properties({
            {120, "DEP INITIAL", opf::datatype::long_int, "", {on(1501), on(4), on(15)}},
            {792,
             "INITIAL",
             opf::datatype::long_long,
             "the size in bytes of the first extent of the object.  Use K or M to specify this size in kilobytes or "
             "megabytes",
             {on(1501)}},
            {114, "INITIAL MODIFIER", opf::datatype::string, "", {on(1501), on(4), on(15)}},
            {121, "DEP NEXT", opf::datatype::long_int, "", {on(1501), on(4), on(15)}},
            {793,
             "NEXT",
             opf::datatype::long_long,
             "the size in bytes of the next extent to be allocated to the object. Use K or M to specify the size in "
             "kilobytes or megabytes",
             {on(1501)}},
            {115, "NEXT MODIFIER", opf::datatype::string, "", {on(1501), on(4), on(15)}},
            {122,
             "MINEXTENTS",
             opf::datatype::long_int,
             "the total number of extents to allocate when the object is created",
             {on(1501)}},
            {393,
             database_objects::NBXCommonOracleStorage::META_NAME,
             opf::datatype::string,
             "",
             {on(1501), on(1015), on(13)}},
            {402, "Local Properties of Storage", opf::datatype::string, "", {on(1501), on(1015), on(13)}},
            {789, "Alter Storage", opf::datatype::string, "", {on(1501), on(1015), on(13)}},
        });
}

// Physical Attributes (200).
void define_physical_attributes() {
    type_definer(200)
        .abstract()
        .bases({3 /* Generic Object */, 86 /* Oracle Storage User */})
        .properties({
            {145,
             "PCTFREE",
             opf::datatype::long_int,
             "a whole number representing the percentage of space in each data block of the database object reserved "
             "for future updates to rows of the object",
             {on(1501), on(1900), on(2200),
              text_value(11010,
                         "Determines the percentage of free space to leave in each nonleaf page and leaf page when "
                         "entries are added to the index or index partition as the result of executing a DB2 utility "
                         "or when creating an index for a table with existing rows.")}},
            {146,
             "PCTUSED",
             opf::datatype::long_int,
             "a whole number representing the minimum percentage of used space that Oracle maintains for each data "
             "block of the database object",
             {on(1501)}},
            {147,
             "INITRANS",
             opf::datatype::long_int,
             "the initial number of concurrent transaction entries allocated within each data block allocated to the "
             "database object",
             {on(1501)}},
            {148, "MAXTRANS", opf::datatype::long_int, "this parameter has been deprecated", {on(1501), off(1503)}},
            {394,
             database_objects::NBXOraclePhysicalAttributes::META_NAME,
             opf::datatype::string,
             "",
             {on(1015), on(13), on(1501)}},
            {401, "Local Properties of Physical Attributes", opf::datatype::string, "", {on(1501), on(1015), on(13)}},
            {788, "Alter Physical Attributes", opf::datatype::string, "", {on(1501), on(1015), on(13)}},
        });
}

// DEP_Physical Attributes (89).
void define_dep_physical_attributes() {
    type_definer(89)
        .bases({3 /* Generic Object */, 86 /* Oracle Storage User */})
        .attributes({on(15)})
        .properties({
            {145,
             "PCTFREE",
             opf::datatype::long_int,
             "a whole number representing the percentage of space in each data block of the database object reserved "
             "for future updates to rows of the object",
             {on(1501)}},
            {146,
             "PCTUSED",
             opf::datatype::long_int,
             "a whole number representing the minimum percentage of used space that Oracle maintains for each data "
             "block of the database object",
             {on(1501)}},
            {147,
             "INITRANS",
             opf::datatype::long_int,
             "the initial number of concurrent transaction entries allocated within each data block allocated to the "
             "database object",
             {on(1501)}},
            {148, "MAXTRANS", opf::datatype::long_int, "this parameter has been deprecated", {on(1501), off(1503)}},
            {394,
             database_objects::NBXOraclePhysicalAttributes::META_NAME,
             opf::datatype::string,
             "",
             {on(1015), on(13), on(1501)}},
            {401, "Local Properties of Physical Attributes", opf::datatype::string, "", {on(1501), on(1015), on(13)}},
            {788, "Alter Physical Attributes", opf::datatype::string, "", {on(1501), on(1015), on(13)}},
        });
}

// Segment Attributes (201).
void define_segment_attributes() {
    type_definer(201)
        .abstract()
        .bases({3 /* Generic Object */, 91 /* Oracle Physical Attributes User */})
        .hooks<database_objects::NBXOracleSegmentAttributes::ns_post_prop_get>()
        .properties({
            {131,
             "TABLESPACE",
             opf::datatype::object_reference,
             "the tablespace in which the database creates the object",
             {on(10), on(1501), on(1600), on(1900), text_value(11005, "Tablespace"),
              text_value(11008, "Identifies the table spaces in which the table will be created."), on(2200),
              text_value(11009, "Table Space"),
              text_value(11010, "Identifies the table spaces in which the table will be created."), on(2101),
              type_value(1044, 37 /* Tablespace */)}},
            {127,
             "LOGGING",
             opf::datatype::boolean,
             "whether the creation of the object will be logged in the redo log file or not",
             {on(1501)}},
            {395,
             database_objects::NBXOracleSegmentAttributes::META_NAME,
             opf::datatype::string,
             "",
             {on(1015), on(13), on(1501)}},
            {400, "Local Properties of Segment Attributes", opf::datatype::string, "", {on(1015), on(13), on(1501)}},
            {787, "Alter Segment Attributes", opf::datatype::string, "", {on(1015), on(13), on(1501)}},
        });
}

// DEP_Segment Attributes (90).
void define_dep_segment_attributes() {
    type_definer(90)
        .bases({3 /* Generic Object */, 91 /* Oracle Physical Attributes User */})
        .attributes({on(15)})
        .properties({
            {131,
             "TABLESPACE",
             opf::datatype::object_reference,
             "the tablespace in which the database creates the object",
             {on(10), on(1501), on(1600)}},
            {127,
             "LOGGING",
             opf::datatype::boolean,
             "whether the creation of the object will be logged in the redo log file or not",
             {on(1501)}},
            {395,
             database_objects::NBXOracleSegmentAttributes::META_NAME,
             opf::datatype::string,
             "",
             {on(1015), on(13), on(1501)}},
            {400, "Local Properties of Segment Attributes", opf::datatype::string, "", {on(1015), on(13), on(1501)}},
            {787, "Alter Segment Attributes", opf::datatype::string, "", {on(1015), on(13), on(1501)}},
        });
}

// Oracle Physical Attributes User (91).
void define_oracle_physical_attributes_user() {
    type_definer(91).abstract().bases({200 /* Physical Attributes */}).children({{89 /* DEP_Physical Attributes */}});
}

// Oracle Segment Attributes User (92).
void define_oracle_segment_attributes_user() {
    type_definer(92).abstract().bases({201 /* Segment Attributes */}).children({{90 /* DEP_Segment Attributes */}});
}

namespace {

// The properties Storage and DEP_Storage both declare.
void storage_properties(type_definer& t) {
    t.properties({
        {123,
         "MAXEXTENTS",
         opf::datatype::long_int,
         "the total number of extents, including the first, that Oracle can allocate for the object",
         {on(1501)}},
        {124,
         "PCTINCREASE",
         opf::datatype::long_int,
         "the percent by which the third and subsequent extents grow over the preceding extent",
         {on(1501)}},
        {160,
         "FREELISTS",
         opf::datatype::long_int,
         "the number of free lists for each of the free list groups",
         {on(1501)}},
        {161,
         "FREELIST GROUPS",
         opf::datatype::long_int,
         "the number of groups of free lists for the database object you are creating",
         {on(1501)}},
        {150, "BUFFER_POOL", opf::datatype::string, "the default buffer pool or cache for a schema object", {on(1501)}},
    });
}

}  // namespace

// Storage (199). Storage names the physical-object hook its base Oracle Storage already has; the inherited one runs.
void define_storage() {
    type_definer t(199);
    t.abstract()
        .bases({81 /* Common Oracle Storage */})
        .hooks<database_objects::NBXGenericPhysicalObject::ns_post_prop_get_modified_prop_as_string>();
    storage_properties(t);
}

// DEP_Storage (82).
void define_dep_storage() {
    type_definer t(82);
    t.bases({81 /* Common Oracle Storage */}).attributes({on(15)});
    storage_properties(t);
}

namespace {

// The properties DEFAULT STORAGE and DEP DEFAULT STORAGE both declare.
void default_storage_properties(type_definer& t) {
    t.properties({
        {123,
         "MAXEXTENTS",
         opf::datatype::long_int,
         "the total number of extents, including the first, that Oracle can allocate for the tablespace",
         {on(1501)}},
        {124,
         "PCTINCREASE",
         opf::datatype::long_int,
         "the percent by which the third and subsequent extents grow over the preceding extent",
         {on(1501)}},
    });
}

}  // namespace

// DEFAULT STORAGE (203).
void define_default_storage() {
    type_definer t(203);
    t.abstract().bases({81 /* Common Oracle Storage */});
    default_storage_properties(t);
}

// DEP DEFAULT STORAGE (83).
void define_dep_default_storage() {
    type_definer t(83);
    t.bases({81 /* Common Oracle Storage */}).attributes({on(15)});
    default_storage_properties(t);
}

namespace {

// The properties Oracle Rollback Segment Storage and its deprecated twin both declare.
void rollback_segment_storage_properties(type_definer& t) {
    t.properties({
        {266,
         "OPTIMAL",
         opf::datatype::long_int,
         "an optimal size in bytes for a rollback segment. Use K or M to specify this size in kilobytes or "
         "megabytes",
         {on(1501)}},
        {116, "OPTIMAL MODIFIER", opf::datatype::string, "", {on(1501), on(4), on(15)}},
    });
}

}  // namespace

// Oracle Rollback Segment Storage (202).
void define_oracle_rollback_segment_storage() {
    type_definer t(202);
    t.abstract().bases({81 /* Common Oracle Storage */});
    rollback_segment_storage_properties(t);
}

// DEP Oracle Rollback Segment Storage (84).
void define_dep_oracle_rollback_segment_storage() {
    type_definer t(84);
    t.bases({81 /* Common Oracle Storage */}).attributes({on(15)});
    rollback_segment_storage_properties(t);
}

// Oracle Storage User (86).
void define_oracle_storage_user() {
    type_definer(86).abstract().bases({199 /* Storage */}).children({{82 /* DEP_Storage */}});
}

// Oracle Tablespace Storage User (87). Declares MAXEXTENTS and PCTINCREASE again as properties of its own, although its
// base has them.
void define_oracle_tablespace_storage_user() {
    type_definer(87)
        .abstract()
        .bases({203 /* DEFAULT STORAGE */})
        .children({{83 /* DEP DEFAULT STORAGE */}})
        .properties({
            {123,
             "MAXEXTENTS",
             opf::datatype::long_int,
             "the total number of extents, including the first, that Oracle can allocate for the tablespace",
             {on(1501)}},
            {124,
             "PCTINCREASE",
             opf::datatype::long_int,
             "the percent by which the third and subsequent extents grow over the preceding extent",
             {on(1501)}},
        });
}

// Oracle Rollback Segment Storage User (88). Declares OPTIMAL and OPTIMAL MODIFIER again as properties of its own,
// although its base has them.
void define_oracle_rollback_segment_storage_user() {
    type_definer(88)
        .abstract()
        .bases({202 /* Oracle Rollback Segment Storage */})
        .children({{84 /* DEP Oracle Rollback Segment Storage */}})
        .properties({
            {266,
             "OPTIMAL",
             opf::datatype::long_int,
             "an optimal size in bytes for a rollback segment. Use K or M to specify this size in kilobytes or "
             "megabytes",
             {on(1501)}},
            {116, "OPTIMAL MODIFIER", opf::datatype::string, "", {on(1501), on(4), on(15)}},
        });
}

}  // namespace nbx::definitions
