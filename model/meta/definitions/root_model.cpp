// Type definitions of the Model type: the model root with its default templates, options and settings.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/generic_physical_object.h"
#include "hooks/models/model.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Model (1)
void define_model() {
    type_definer(1)
        .bases({172, 176, 177})
        .attributes({on(1003), on(1001), on(1026), text_value(11007, "Database")})
        .hooks<models::NBXModel::ns_obj_create, models::NBXModel::ns_pre_prop_set, models::NBXModel::ns_post_prop_set,
               models::NBXModel::ns_obj_pre_delete, models::NBXModel::ns_post_model_load,
               models::NBXModel::ns_pre_add_child, models::NBXModel::ns_pre_remove_child,
               models::NBXModel::ns_post_prop_get, models::NBXModel::ns_read_newer_model,
               database_objects::NBXGenericPhysicalObject::ns_post_prop_get,
               database_objects::NBXGenericPhysicalObject::ns_post_prop_get_modified_prop_as_string>()
        .children({
            {15},              // Column Template
            {78},              // View Column Template
            {79},              // MView Column Template
            {97},              // Table Template
            {98},              // View Template
            {108},             // Type Attribute Template
            {341},             // Synonym Template
            {53},              // Oracle 8i
            {35},              // Oracle 9i
            {61},              // Oracle 10g
            {62},              // Oracle 11g
            {343},             // Oracle 12c
            {358},             // Oracle 18c
            {359},             // Oracle 19c
            {166},             // MySQL 5.0
            {167},             // MySQL 5.1
            {305},             // MySQL 5.5
            {196},             // MySQL 5.7
            {357},             // MySQL 8.0
            {168},             // ODBC
            {337},             // c-treeACE 10
            {321},             // Logical
            {322},             // Conceptual
            {197},             // SQL Server 2000
            {169},             // SQL Server 2005
            {170},             // SQL Server 2008
            {306},             // SQL Server 2012
            {348},             // SQL Server 2014
            {349},             // SQL Server 2016
            {350},             // SQL Server 2017
            {351},             // SQL Server 2019
            {276},             // SQL Server Azure
            {254},             // SQL Server Compact 3.5
            {210},             // DB2 LUW 7
            {211},             // DB2 UDB 8
            {212},             // DB2 LUW 9
            {213},             // DB2 LUW 9.5
            {252},             // DB2 LUW 9.7
            {347},             // DB2 LUW 10.5
            {214},             // Access 2003
            {215},             // Access 2007
            {277},             // Access 2010
            {216},             // PostgreSQL 8.2
            {217},             // PostgreSQL 8.3
            {250},             // PostgreSQL 8.4
            {275},             // PostgreSQL 9.0
            {342},             // PostgreSQL 9.3
            {352},             // PostgreSQL 9.4
            {353},             // PostgreSQL 9.5
            {354},             // PostgreSQL 9.6
            {355},             // PostgreSQL 10
            {356},             // PostgreSQL 11
            {360},             // PostgreSQL 12
            {361},             // PostgreSQL 13
            {228},             // DB2 7 for z/OS
            {229},             // DB2 8 for z/OS
            {230},             // DB2 9 for z/OS
            {9, {off(2000)}},  // Schema
            {8},               // Synonym
            {249},             // Alias
            {6},               // Table
            {14},              // View
            {75},              // Materialized View
            {17},              // Procedure
            {18},              // Function
            {10},              // Role
            {333},             // Role Template
            {335},             // User Template
            {13, {off(1700), off(2101), off(1900), off(2200), off(2000), off(1804), off(2400)}},  // Trigger
            {55},                                                                                 // Type
            {73},                                                                                 // Default Template
            {190},  // Column Check Constraint Template
            {189},  // Table Check Constraint Template
            {269},  // Explorer List
            {264},  // Perspective Template
            {174},  // Character Set
            {175},  // Logfile Group
            {54},   // Package
            {36},   // Sequence
            {37},   // Tablespace
            {344},  // Tablespace Group
            {51},   // Rollback Segment
            {39},   // Cluster
            {117},  // Materialized View Template
            {122},  // Materialized View Log Template
            {26},   // Tablespace Template
            {96},   // Index Template
            {99},   // Relation Template
            {115},  // View Relation Template
            {181},  // Sequence Template
            {233},  // PGSQL Sequence Template
            {207},  // LOB Storage Template
            {345},  // Profile
            {346},  // Profile Template
            {186},  // Partition Function
            {187},  // Partition Scheme
            {188},  // Assembly
            {191},  // Full Text Catalog
            {192},  // Filegroup
            {193},  // User
            {340},  // XML Schema Collection
            {19},   // Bufferpool
            {224},  // Database Partition Group
            {231},  // Security Policy
            {237},  // Catalog
            {238},  // Storage Group
            {236},  // Database
            {232},  // PGSQL Sequence
            {242},  // Language
            {4},    // Model Subset
            {60},   // Schema Gen Option Set
            {68},   // Script Category
            {182},  // Database Compare Filter
            {183},  // Model Compare Filter
            {44},   // Valid Values List
            {272},  // Explorer Folder
            {274},  // Designer
            {320},  // Model Source
            {339},  // User Defined Icon
            {243},  // Internal Model Subset
            {245},  // Internal Table
            {246},  // Internal View
            {171},  // Graphics Theme
            {126},  // Table Graphics Template
            {130},  // View Graphics Template
            {134},  // MView Graphics Template
            {128},  // Column Graphics Template
            {132},  // View Column Graphics Template
            {136},  // MView Column Graphics Template
            {143},  // Child Graphics Template
            {145},  // Relation Graphics Template
            {304},  // Inherits Relation Graphics Template
            {147},  // View Relation Graphics Template
            {151},  // Select From Graphics Template
            {149},  // REF Relation Graphics Template
            {124},  // Diagram Template
            {256},  // Diagram Note Template
            {267},  // Object Graphics Template
            {278},  // Explorer List Template
        })
        .overrides({{77, {on(14)}}, {1, {on(1038), on(14)}}})
        .properties({
            {91,
             "Default Column Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1006), on(1038), on(1014), text_value(11013, "Default Attribute Template")}},
            {95,
             "Default View Column Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1006), on(1038), on(1014)}},
            {96,
             "Default MView Column Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1502), on(1900), on(2200), on(2105), on(1038), on(1014)}},
            {101,
             "Default MView Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1502), on(1900), on(2200), on(2105), on(1038), on(1014)}},
            {379,
             "Default MView Log Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1502), on(1038), on(1014)}},
            {654,
             "Default Sequence Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1501), on(1900), on(2200), on(1806), on(1038), on(1014)}},
            {1027,
             "Default PostgreSQL Sequence Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(2101), on(1038), on(1014)}},
            {832,
             "Default Oracle LOB Storage Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1501), on(1038), on(1014)}},
            {188, "Default Diagram Template", opf::datatype::object_reference, "", {on(1028), on(1021), on(1001)}},
            {1181,
             "Default Displayed Contents Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1001)}},
            {720,
             "Default Column Check Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1001), on(1006), on(1038), on(1014),
              text_value(11013, "Default Attribute Check Template")}},
            {721,
             "Default Table Check Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1001), on(1006), on(1038), on(1014),
              text_value(11013, "Default Entity Check Template")}},
            {104,
             "Default Table Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1006), on(1038), on(1014), text_value(11013, "Default Entity Template")}},
            {1214,
             "Default Explorer List Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1001), on(1038), on(1014)}},
            {164,
             "Default Index Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1006), off(2300), on(1038), on(1014)}},
            {177,
             "Default View Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1006), on(1038), on(1014)}},
            {222,
             "Default Relation Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1006), on(1038), on(1014)}},
            {437,
             "Default View Relation Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1006), on(1038), on(1014)}},
            {163,
             "Default Type Attribute Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1006), on(1038), on(1014)}},
            {223,
             "Default Select From Relation Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1006), off(2300), on(1038), on(1014)}},
            {103,
             "Default Tablespace Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1501), on(1601), on(1900), on(2200), on(2101), on(1014), on(1038)}},
            {812,
             "Default Default Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1006), on(1038), on(1014)}},
            {1296,
             "Default Role Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1006), on(1014), type_value(1044, 333)}},
            {1298,
             "Default User Template",
             opf::datatype::object_reference,
             "",
             {on(1028), on(1021), on(1006), on(1014), type_value(1044, 335)}},
            {265,
             "Current Forward Engineer Schema Gen Options",
             opf::datatype::object_reference,
             "",
             {on(1021), on(1006), on(1038), on(1014), off(2300)}},
            {267,
             "Current Alter Script Schema Gen Options",
             opf::datatype::object_reference,
             "",
             {on(1021), on(1006), on(1038), on(1014), off(2300)}},
            {43, "Allow Special Chars", opf::datatype::boolean, "", {on(1021), on(1006), on(1038), on(1014)}},
            {44, "Name Case", opf::datatype::integer, "", {on(1021), on(1006), on(1038), on(1014)}},
            {58,
             "Sync Column Physical Order with Logical",
             opf::datatype::boolean,
             "",
             {on(1006), on(1021), on(1038), on(1014), off(2300)}},
            {40, "Author", opf::datatype::string, "", {on(1001)}},
            {41, "Company", opf::datatype::string, "", {on(1001)}},
            {42, "Version", opf::datatype::string, "", {on(1001)}},
            {305,
             "Unique Name Options Obsolete",
             opf::datatype::vector,
             "",
             {on(1021), on(1006), on(1038), on(1014), on(15)}},
            {831, "Unique Name Options", opf::datatype::vector, "", {on(1021), on(1006), on(1038), on(1014)}},
            {336,
             "Current Database",
             opf::datatype::object_reference,
             "",
             {on(4), on(1021), on(1006), on(1038), on(1014)}},
            {587, "Current Diagram As JPEG", opf::datatype::string, "", {on(1005), on(5), on(12), on(14), on(1035)}},
            {611, "Default Graphics Theme", opf::datatype::object_reference, "", {on(1001), on(1028), on(1021)}},
            {951, "Default Bufferpool", opf::datatype::object_reference, "", {on(2200), on(1021)}},
            {1044, "Default LOB Bufferpool", opf::datatype::object_reference, "", {on(2200), on(1021)}},
            {1041, "Default Index Bufferpool", opf::datatype::object_reference, "", {on(2200), on(1021)}},
            {992,
             "Default Storage Group",
             opf::datatype::object_reference,
             "Specifies the storage group to be used, as required, as a default storage group to support DASD space "
             "requirements for table spaces and indexes within the database.",
             {on(2200), on(1021)}},
            {901,
             "Encoding Scheme",
             opf::datatype::integer,
             "Specifies the encoding scheme for tables stored in the table space.",
             {on(2200)}},
            {426, "Default Tablespace", opf::datatype::object_reference, "", {on(1501), on(1601), on(2101), on(1021)}},
            {796, "Default Temp Tablespace", opf::datatype::object_reference, "", {on(1501), on(1021)}},
            {734, "Default Filegroup", opf::datatype::object_reference, "", {on(1802), on(1021)}},
            {1234, "Default Filestream Filegroup", opf::datatype::object_reference, "", {on(1802), on(1021)}},
            {735,
             "Default Full Text Catalog",
             opf::datatype::object_reference,
             "",
             {on(1800), off(1804), off(1805), on(1021)}},
            {767, "Default Collation", opf::datatype::string, "", {on(1802)}},
            {774, "Default Tablespace Type", opf::datatype::integer, "", {on(1501)}},
            {775, "Auto Tablespace Management", opf::datatype::boolean, "", {on(1501), on(1014)}},
            {494, "Pre Script", opf::datatype::string, "", {on(1006), on(1015), on(13)}},
            {495, "Post Script", opf::datatype::string, "", {on(1006), on(1015), on(13)}},
            {119, "BLOCKSIZE", opf::datatype::long_int, "", {on(1502)}},
            {416, "BLOCKSIZE MODIFIER", opf::datatype::string, "", {on(1502), on(4), on(15)}},
            {785, "Default Instance Type", opf::datatype::integer, "", {on(1501)}},
            {786, "Uses OMF", opf::datatype::boolean, "", {on(1501)}},
            {799, "Auto Create FKs", opf::datatype::boolean, "", {on(1501), on(1800), on(1014)}},
            {807, "Auto Naming Macros", opf::datatype::vector, "", {on(1021), on(1038), on(1014), on(1001)}},
            {965, "Allows Automatic Storage", opf::datatype::boolean, "", {on(1900)}},
            {966, "Default Page Size", opf::datatype::long_int, "", {on(1900)}},
            {987, "Pad Indexes", opf::datatype::boolean, "", {on(2200)}},
            {1160, "Connection DB Type", opf::datatype::integer, "", {on(1006), on(1014), off(2300), on(14)}},
            {1117, "Deprecated Connection DB Type", opf::datatype::integer, "", {on(1006), on(1014), on(4), on(15)}},
            {1118, "Connection Using", opf::datatype::short_int, "", {on(1006), on(1014), off(2300), on(14)}},
            {1119, "Connection String", opf::datatype::string, "", {on(1006), on(1014), off(2300), on(14)}},
            {1120, "Connection User", opf::datatype::string, "", {on(1006), on(1014), off(2300), on(14)}},
            {1121,
             "Connection Pwd",
             opf::datatype::string,
             "",
             {on(1006), on(1014), off(2300), on(14),
              on(5)}},  // kept in memory only: a saved password would sit in the file in clear text
            {1122, "Connection Auth", opf::datatype::boolean, "", {on(1006), on(1014), off(2300), on(14)}},
            {1123, "Connection Port", opf::datatype::integer, "", {on(1006), on(1014), off(2300), on(14)}},
            {1197, "Notation", opf::datatype::short_int, "", {on(1001)}},
            {1235, "Print Header", opf::datatype::string, "", {on(1001)}},
            {1236, "Print Footer", opf::datatype::string, "", {on(1001)}},
            {1341, "Save Undo Stack", opf::datatype::boolean, "", {on(1001), on(14)}},
            {1342, "Save Num Transactions", opf::datatype::integer, "", {on(1001), on(14)}},
            {1351, "State", opf::datatype::short_int, "", {on(1001), on(4), on(5)}},
            {1354,
             "Default Synonym Template",
             opf::datatype::object_reference,
             "",
             {on(1501), on(1800), on(1900), on(2200), off(1804), on(2400), on(1021)}},
            {1372,
             "Default Profile Template",
             opf::datatype::object_reference,
             "",
             {on(1501), on(1021), type_value(1044, 346)}},
            {1382, "Sort UDPs Alphabetically", opf::datatype::boolean, "", {on(1001), on(14)}},
            {1383, "Display Only UDPs With a Value", opf::datatype::boolean, "", {on(1001), on(14)}},
        });
}

}  // namespace nbx::definitions
