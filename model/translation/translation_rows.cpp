// The display texts of the enumerated properties: one row per translator,
// with the (meta type, property) pairs it is registered under and its
// (value, text) pairs in ascending value order. Generated once from the
// translation tables; edit the tables, not this file.

#include "translation/translation_rows.h"

namespace nbx::translation {
namespace {

// 311 Type
constexpr registration registrations_0[] = {{65, 311}};
constexpr text_pair pairs_0[] = {{0, "Unique"}, {1, "Primary"}};
// 545 Migrate Option
constexpr registration registrations_1[] = {{12, 545}, {76, 545}, {99, 545}, {115, 545}};
constexpr text_pair pairs_1[] = {{0, "Key"}, {1, "User-Defined"}, {2, "None"}, {3, "Index"}};
// 539 Child Cardinality, 542 Parent Cardinality
constexpr registration registrations_2[] = {{12, 539}, {76, 539}, {99, 539}, {115, 539},
                                            {12, 542}, {76, 542}, {99, 542}, {115, 542}};
constexpr text_pair pairs_2[] = {{0, "One"}, {1, "Many"}, {2, "Exact"}};
// 537 Child Optionality, 538 Parent Optionality
constexpr registration registrations_3[] = {{12, 537}, {76, 537}, {99, 537}, {115, 537},
                                            {12, 538}, {76, 538}, {99, 538}, {115, 538}};
constexpr text_pair pairs_3[] = {{0, "Optional"}, {1, "Mandatory"}, {2, "Initially Optional"}};
// 1254 Type
constexpr registration registrations_4[] = {{12, 1254}, {76, 1254}, {43, 1254}, {77, 1254}};
constexpr text_pair pairs_4[] = {{0, "None"},         {1, "Non-Identifying"},    {2, "Identifying"}, {3, "Select"},
                                 {4, "Many to Many"}, {5, "Subcat Type Parent"}, {6, "Subcat Type"}};
// 330 Delete Rule, 361 Update Rule
constexpr registration registrations_5[] = {{76, 330}, {115, 330}, {12, 330}, {99, 330}, {77, 330},
                                            {76, 361}, {115, 361}, {12, 361}, {99, 361}, {77, 361}};
constexpr text_pair pairs_5[] = {
    {0, "No Action"}, {1, "Set Null"}, {2, "Cascade"}, {3, "Restrict"}, {4, "Set Default"}};
// 646 Match Type
constexpr registration registrations_6[] = {{12, 646}, {99, 646}};
constexpr text_pair pairs_6[] = {{0, "MATCH FULL"}, {1, "MATCH PARTIAL"}, {2, "MATCH SIMPLE"}};
// 567 Type
constexpr registration registrations_7[] = {{46, 567}, {189, 567}, {300, 567}, {47, 567}, {190, 567}};
constexpr text_pair pairs_7[] = {{0, "Expression"}, {1, "Script"}, {2, "MinMax"}, {3, "ValidValues"}, {4, "NotNull"}};
// 38 Not Null
constexpr registration registrations_8[] = {{7, 38}, {63, 38}, {119, 38}};
constexpr text_pair pairs_8[] = {{0, "NULL"}, {1, "NOT NULL"}};
// 302 REF Constraint Type
constexpr registration registrations_9[] = {{15, 302}, {7, 302}, {57, 302}};
constexpr text_pair pairs_9[] = {{0, "SCOPE IS"}, {1, "WITH ROWID"}, {2, "REFERENCES"}};
// 1390 Generated Always As Row
constexpr registration registrations_10[] = {{7, 1390}};
constexpr text_pair pairs_10[] = {{1, "START"}, {2, "END"}};
// 1003 Sort Order
constexpr registration registrations_11[] = {{25, 1003}};
constexpr text_pair pairs_11[] = {{0, "ASC"}, {1, "DESC"}, {2, "RANDOM"}};
// 227 Type
constexpr registration registrations_12[] = {{55, 227}};
constexpr text_pair pairs_12[] = {{1, "Scaler"}, {2, "Object"}, {3, "Varray"},  {4, "Table"},
                                  {5, "Alias"},  {6, "Enum"},   {7, "External"}};
// 228 Not Instantiable, 153 CACHE, 154 SINGLE TABLE, 139 Cycle Flag, 140 Order Flag, 605 Updatable
constexpr registration registrations_13[] = {{55, 228}, {39, 153}, {39, 154}, {181, 139}, {181, 140}, {14, 605}};
constexpr text_pair pairs_13[] = {{0, "No"}, {1, "Yes"}};
// 229 Final
constexpr registration registrations_14[] = {{55, 229}};
constexpr text_pair pairs_14[] = {{0, "Not Final"}, {1, "Final"}};
// 304 Type
constexpr registration registrations_15[] = {{6, 304}, {14, 304}, {98, 304}, {97, 304}, {75, 304}, {117, 304}};
constexpr text_pair pairs_15[] = {{0, "Relational"}, {1, "Object"}};
// 194 Select Operator
constexpr registration registrations_16[] = {{41, 194}};
constexpr text_pair pairs_16[] = {{0, "NONE"}, {1, "UNION"}, {2, "UNION ALL"}, {3, "INTERSECT"}, {4, "MINUS"}};
// 204 Constraint Type
constexpr registration registrations_17[] = {{14, 204}};
constexpr text_pair pairs_17[] = {{0, "With Check Option"}, {1, "With Read Only"}};
// 1197 Notation
constexpr registration registrations_18[] = {{1, 1197}};
constexpr text_pair pairs_18[] = {{0, "IDEF1X"}, {1, "IE"}, {2, "Barker"}, {3, "UML"}};
// 353 FK Font And Color Option
constexpr registration registrations_19[] = {{129, 353}, {128, 353}, {133, 353}, {132, 353}, {137, 353}, {136, 353}};
constexpr text_pair pairs_19[] = {{0, "Normal Inheritence"},
                                  {1, "Inherit From Parent Column"},
                                  {2, "Inherit From Parent Relation"},
                                  {3, "Specify FK Font & Color"}};
// 1095 PK Font And Color Option
constexpr registration registrations_20[] = {{129, 1095}, {128, 1095}, {133, 1095},
                                             {132, 1095}, {137, 1095}, {136, 1095}};
constexpr text_pair pairs_20[] = {{0, "Normal Inheritence"}, {1, "Specify PK Font & Color"}};
// 201 Display Columns Option / Column Order, 496 Display View Columns Option, 497 Display MView Columns Option
constexpr registration registrations_21[] = {{260, 201}, {5, 201}, {124, 201}, {5, 496},
                                             {124, 496}, {5, 497}, {124, 497}};
constexpr text_pair pairs_21[] = {{0, "PK/Non-PK Order"}, {1, "Generation Order"}};
// 1381 Display Columns Filter
constexpr registration registrations_22[] = {{260, 1381}};
constexpr text_pair pairs_22[] = {
    {0, "All Columns"}, {1, "PK Columns Only"}, {2, "FK Columns Only"}, {3, "PK and FK Columns Only"}};
// 1155 Display Order
constexpr registration registrations_23[] = {{260, 1155}};
constexpr text_pair pairs_23[] = {{0, "Generation Order"}, {1, "Alphabetical"}};
// 800 Link Type
constexpr registration registrations_24[] = {{160, 800}, {161, 800}, {204, 800}, {255, 800}};
constexpr text_pair pairs_24[] = {{0, "<None>"}, {1, "Model Object"}, {2, "File"}, {3, "URL"}};
// 1033 Auto Position Endpoints
constexpr registration registrations_25[] = {{5, 1033}, {124, 1033}};
constexpr text_pair pairs_25[] = {{0, "Center"}, {1, "Straighten"}, {2, "Track PK/FK"}};
// 1177 Display Option
constexpr registration registrations_26[] = {{263, 1177}};
constexpr text_pair pairs_26[] = {{0, "None"}, {1, "Key Icon"}, {2, "Key Designator"}, {3, "Barker PK"}};
// 1164 Combine Op
constexpr registration registrations_27[] = {{268, 1164}};
constexpr text_pair pairs_27[] = {{0, "Or"}, {1, "And"}};
// 1170 Value Type
constexpr registration registrations_28[] = {{268, 1170}};
constexpr text_pair pairs_28[] = {{0, "Value Is Defined"},
                                  {1, "Value Is Inherited"},
                                  {2, "Value Is Default"},
                                  {3, "Value Is Locally Defined"},
                                  {4, "Create One for Each Value"}};
// 1213 Sort Option
constexpr registration registrations_29[] = {{269, 1213}, {278, 1213}};
constexpr text_pair pairs_29[] = {{0, "Alphabetical"}, {1, "Generation"}};
// 1259 Default Transform
constexpr registration registrations_30[] = {{326, 1259}};
constexpr text_pair pairs_30[] = {{0, "None"}, {1, "Roll Up"}, {2, "Roll Down"}};
// 127 LOGGING
constexpr registration registrations_31[] = {{64, 127}, {37, 127}, {26, 127}};
constexpr text_pair pairs_31[] = {{0, "NOLOGGING"}, {1, "LOGGING"}};
// 126 Type
constexpr registration registrations_32[] = {{37, 126}, {26, 126}};
constexpr text_pair pairs_32[] = {{0, "PERMANENT"}, {1, "TEMPORARY"}, {2, "UNDO"}};
// 420 File Size, 774 Default Tablespace Type
constexpr registration registrations_33[] = {{37, 420}, {26, 420}, {1, 774}};
constexpr text_pair pairs_33[] = {{1, "BIGFILE"}, {2, "SMALLFILE"}};
// 964 Tablespace Type
constexpr registration registrations_34[] = {{37, 964}, {26, 964}};
constexpr text_pair pairs_34[] = {
    {0, ""}, {1, "LARGE"}, {2, "REGULAR"}, {3, "SYSTEM TEMPORARY"}, {4, "USER TEMPORARY"}};
// 964 Tablespace Type
constexpr registration registrations_35[] = {{37, 964}, {26, 964}};
constexpr text_pair pairs_35[] = {{0, ""}, {1, "LARGE"}, {2, "LOB"}};
// 948 Managed By
constexpr registration registrations_36[] = {{37, 948}, {26, 948}};
constexpr text_pair pairs_36[] = {{1, "AUTOMATIC STORAGE"}, {2, "SYSTEM"}, {3, "DATABASE"}};
// 785 Default Instance Type
constexpr registration registrations_37[] = {{1, 785}};
constexpr text_pair pairs_37[] = {{1, "RDBMS"}, {2, "ASM"}};
// 424 STATUS
constexpr registration registrations_38[] = {{37, 424}, {26, 424}};
constexpr text_pair pairs_38[] = {{1, "ONLINE"}, {2, "OFFLINE"}};
// 128 EXTENT MANAGEMENT
constexpr registration registrations_39[] = {{37, 128}, {26, 128}};
constexpr text_pair pairs_39[] = {{1, "DICTIONARY"}, {2, "LOCAL"}};
// 129 ALLOCATION TYPE
constexpr registration registrations_40[] = {{37, 129}, {26, 129}};
constexpr text_pair pairs_40[] = {{1, "AUTOALLOCATE"}, {2, "UNIFORM"}, {3, "USER"}};
// 130 SEGMENT SPACE MANAGEMENT
constexpr registration registrations_41[] = {{37, 130}, {26, 130}};
constexpr text_pair pairs_41[] = {{0, "AUTO"}, {1, "MANUAL"}};
// 423 FLASHBACK, 690 PAD_INDEX, 692 SORT_IN_TEMPDB, 693 IGNORE_DUP_KEY, 694 STATISTICS_NORECOMPUTE, 695 ONLINE, 696
// ALLOW_ROW_LOCKS, 697 ALLOW_PAGE_LOCKS, 699 DROP_EXISTING
constexpr registration registrations_42[] = {{37, 423}, {26, 423}, {11, 690}, {96, 690}, {11, 692}, {96, 692},
                                             {11, 693}, {96, 693}, {11, 694}, {96, 694}, {11, 695}, {96, 695},
                                             {11, 696}, {96, 696}, {11, 697}, {96, 697}, {11, 699}, {96, 699}};
constexpr text_pair pairs_42[] = {{0, "OFF"}, {1, "ON"}};
// 425 RETENTION
constexpr registration registrations_43[] = {{37, 425}, {26, 425}};
constexpr text_pair pairs_43[] = {{0, "NOGUARANTEE"}, {1, "GUARANTEE"}};
// 956 Auto Resize, 955 Dropped Table Recovery
constexpr registration registrations_44[] = {{37, 956}, {26, 956}, {37, 955}, {26, 955}};
constexpr text_pair pairs_44[] = {{0, "OFF"}, {1, "ON"}};
// 153 CACHE
constexpr registration registrations_45[] = {{6, 153}, {97, 153}, {75, 153}, {117, 153}};
constexpr text_pair pairs_45[] = {{0, "NOCACHE"}, {1, "CACHE"}};
// 960 File
constexpr registration registrations_46[] = {{225, 960}};
constexpr text_pair pairs_46[] = {{0, "DEVICE"}, {1, "FILE"}};
// 410 AUTOEXTEND
constexpr registration registrations_47[] = {{95, 410}};
constexpr text_pair pairs_47[] = {{0, "OFF"}, {1, "ON"}};
// 773 COMPRESSION_LEVEL
constexpr registration registrations_48[] = {{64, 773}};
constexpr text_pair pairs_48[] = {{0, "MEDIUM"}, {1, "HIGH"}};
// 1012 Lock Size
constexpr registration registrations_49[] = {{37, 1012}, {26, 1012}};
constexpr text_pair pairs_49[] = {{0, "ANY"}, {1, "TABLE"}, {2, "TABLESPACE"}, {3, "ROW"}, {4, "PAGE"}, {5, "LOB"}};
// 990 Using
constexpr registration registrations_50[] = {{11, 990}, {96, 990}, {48, 990}, {37, 990}, {26, 990}};
constexpr text_pair pairs_50[] = {{0, ""}, {1, "VCAT"}, {2, "STOGROUP"}};
// 997 GBPCACHE
constexpr registration registrations_51[] = {{11, 997}, {96, 997}, {48, 997}, {37, 997}, {26, 997}};
constexpr text_pair pairs_51[] = {
    {0, "GBPCACHE CHANGED"}, {1, "GBPCACHE ALL"}, {2, "GBPCACHE SYSTEM"}, {3, "GBPCACHE NONE"}};
// 381 Partitioning Type
constexpr registration registrations_52[] = {{6, 381},  {97, 381},  {11, 381},  {96, 381},
                                             {75, 381}, {117, 381}, {123, 381}, {122, 381}};
constexpr text_pair pairs_52[] = {{1, "RANGE"}, {2, "LIST"}, {3, "HASH"}, {4, "KEY"}, {5, "SIZE"}};
// 383 Subpartitioning Type
constexpr registration registrations_53[] = {{6, 383}, {97, 383}, {75, 383}, {117, 383}, {123, 383}, {122, 383}};
constexpr text_pair pairs_53[] = {{1, "RANGE"}, {2, "LIST"}, {3, "HASH"}, {4, "KEY"}};
// 404 Locality
constexpr registration registrations_54[] = {{11, 404}, {96, 404}};
constexpr text_pair pairs_54[] = {{1, "LOCAL"}, {2, "GLOBAL"}};
// 371 ORGANIZATION
constexpr registration registrations_55[] = {{6, 371}, {97, 371}, {75, 371}, {117, 371}};
constexpr text_pair pairs_55[] = {{1, "HEAP"},    {2, "INDEX"},     {3, "EXTERNAL"},
                                  {4, "CLUSTER"}, {5, "DIMENSION"}, {6, "KEY SEQUENCE"}};
// 701 boundary_side
constexpr registration registrations_56[] = {{186, 701}};
constexpr text_pair pairs_56[] = {{0, "LEFT"}, {1, "RIGHT"}};
// 447 REFRESH METHOD
constexpr registration registrations_57[] = {{75, 447}, {117, 447}};
constexpr text_pair pairs_57[] = {{0, "FAST"}, {1, "COMPLETE"}, {2, "FORCE"}};
// 904 Maintained By
constexpr registration registrations_58[] = {{75, 904}, {117, 904}};
constexpr text_pair pairs_58[] = {{0, "SYSTEM"}, {1, "USER"}, {2, "FEDERATED_TOOL"}};
// 530 Temporary
constexpr registration registrations_59[] = {{6, 530}};
constexpr text_pair pairs_59[] = {{0, ""}, {1, "Session"}, {2, "Transaction"}};
// 597 Engine
constexpr registration registrations_60[] = {{1, 597},  {6, 597},  {97, 597}, {175, 597},
                                             {26, 597}, {37, 597}, {48, 597}, {49, 597}};
constexpr text_pair pairs_60[] = {{0, "MyISAM"},      {1, "MEMORY"},
                                  {2, "InnoDB"},      {3, "Merge"},
                                  {4, "BerkeleyDB"},  {5, "Blackhole"},
                                  {6, "Example"},     {7, "Archive"},
                                  {8, "Federated"},   {9, "NDB"},
                                  {10, "NDBCLUSTER"}, {11, "CSV"},
                                  {12, "FALCON"},     {13, "PERFORMANCE_SCHEMA"}};
// 604 Storage Type
constexpr registration registrations_61[] = {{11, 604}};
constexpr text_pair pairs_61[] = {{1, "BTREE"}, {2, "HASH"}, {3, "RTREE"}, {4, "CLUSTERED"}};
// 604 Storage Type
constexpr registration registrations_62[] = {{11, 604}, {96, 604}};
constexpr text_pair pairs_62[] = {{1, "BTREE"}, {2, "HASH"}, {5, "GiST"}, {6, "GIN"}};
// 622 Row Format
constexpr registration registrations_63[] = {{6, 622}, {97, 622}};
constexpr text_pair pairs_63[] = {{0, "DEFAULT"},    {1, "DYNAMIC"},   {2, "FIXED"},
                                  {3, "COMPRESSED"}, {4, "REDUNDANT"}, {5, "COMPACT"}};
// 640 Insert Method
constexpr registration registrations_64[] = {{6, 640}, {97, 640}};
constexpr text_pair pairs_64[] = {{0, "NO"}, {1, "FIRST"}, {2, "LAST"}};
// 643 Pack Keys
constexpr registration registrations_65[] = {{6, 643}, {97, 643}};
constexpr text_pair pairs_65[] = {{0, "DEFAULT"}, {1, "0"}, {2, "1"}};
// 606 Security Type
constexpr registration registrations_66[] = {{14, 606}, {98, 606}};
constexpr text_pair pairs_66[] = {{1, "DEFINER"}, {2, "INVOKER"}};
// 614 With Check
constexpr registration registrations_67[] = {{14, 614}};
constexpr text_pair pairs_67[] = {{0, "CASCADED"}, {1, "LOCAL"}};
// 607 Algorithm
constexpr registration registrations_68[] = {{14, 607}, {98, 607}};
constexpr text_pair pairs_68[] = {{0, "UNDEFINED"}, {1, "MERGE"}, {2, "TEMPTABLE"}};
// 895 Distribute By
constexpr registration registrations_69[] = {{6, 895}, {97, 895}, {75, 895}, {117, 895}};
constexpr text_pair pairs_69[] = {{1, "HASH"}, {2, "REPLICATION"}};
// 901 Encoding Scheme, 1049 Parameter CCSID
constexpr registration registrations_70[] = {{6, 901},   {97, 901}, {75, 901},  {117, 901}, {37, 901}, {26, 901},
                                             {236, 901}, {1, 901},  {241, 901}, {18, 1049}, {17, 1049}};
constexpr text_pair pairs_70[] = {{0, ""}, {1, "ASCII"}, {2, "EBCDIC"}, {3, "UNICODE"}};
// 880 Page Split
constexpr registration registrations_71[] = {{11, 880}, {96, 880}};
constexpr text_pair pairs_71[] = {{0, "SYMMETRIC"}, {1, "HIGH"}, {2, "LOW"}};
// 881 Collect Statistics
constexpr registration registrations_72[] = {{11, 881}, {96, 881}};
constexpr text_pair pairs_72[] = {{1, "STATISTICS"}, {2, "DETAILED STATISTICS"}, {3, "SAMPLED DETAILED STATISTICS"}};
// 853 For Data
constexpr registration registrations_73[] = {{7, 853}, {15, 853}, {55, 853}, {57, 853}, {241, 853}};
constexpr text_pair pairs_73[] = {{0, ""}, {1, "SBCS"}, {2, "MIXED"}, {3, "BIT"}};
// 982 Audit
constexpr registration registrations_74[] = {{6, 982}, {97, 982}, {75, 982}, {117, 982}};
constexpr text_pair pairs_74[] = {{0, "NONE"}, {1, "CHANGES"}, {2, "ALL"}};
// 1350 Data Compression
constexpr registration registrations_75[] = {{6, 1350}, {97, 1350}, {11, 1350}, {96, 1350}};
constexpr text_pair pairs_75[] = {{0, "NONE"}, {1, "ROW"}, {2, "PAGE"}};
// 712 Permission Set
constexpr registration registrations_76[] = {{188, 712}};
constexpr text_pair pairs_76[] = {{1, "SAFE"}, {2, "EXTERNAL_ACCESS"}, {3, "UNSAFE"}};
// 711 Generate As
constexpr registration registrations_77[] = {{55, 711}};
constexpr text_pair pairs_77[] = {{0, "Inline"}, {1, "CREATE"}, {2, "sp_add"}};
// 731 Change Tracking
constexpr registration registrations_78[] = {{194, 731}};
constexpr text_pair pairs_78[] = {{1, "MANUAL"}, {2, "AUTO"}, {3, "OFF"}};
// 169 Trigger Type
constexpr registration registrations_79[] = {{13, 169}};
constexpr text_pair pairs_79[] = {{1, "BEFORE"}, {2, "AFTER"}, {3, "INSTEAD OF"}};
// 535 Trigger Level
constexpr registration registrations_80[] = {{13, 535}};
constexpr text_pair pairs_80[] = {{1, "STATEMENT"}, {2, "FOR EACH ROW"}, {3, "EVENT"}};
// 535 Trigger Level
constexpr registration registrations_81[] = {{13, 535}};
constexpr text_pair pairs_81[] = {{1, "EACH STATEMENT"}, {2, "EACH ROW"}};
// 747 Scope
constexpr registration registrations_82[] = {{13, 747}};
constexpr text_pair pairs_82[] = {{0, "DATABASE"}, {1, "ALL SERVER"}};
// 1015 Event
constexpr registration registrations_83[] = {{240, 1015}};
constexpr text_pair pairs_83[] = {{1, "SELECT"}, {2, "UPDATE"}, {3, "INSERT"}, {4, "DELETE"}};
// 1017 Instead
constexpr registration registrations_84[] = {{240, 1017}};
constexpr text_pair pairs_84[] = {{0, "ALSO"}, {1, "INSTEAD"}};
// 933 Volatility
constexpr registration registrations_85[] = {{18, 933}};
constexpr text_pair pairs_85[] = {{1, "IMMUTABLE"}, {2, "STABLE"}, {3, "VOLATILE"}};
// 1085 Type
constexpr registration registrations_86[] = {{17, 1085}};
constexpr text_pair pairs_86[] = {{1, "External"}, {2, "SQL External"}, {3, "SQL Native"}};
// 1051 Type
constexpr registration registrations_87[] = {{18, 1051}};
constexpr text_pair pairs_87[] = {{1, "External Scalar"}, {2, "External Table"}, {3, "Sourced"}, {4, "SQL Scalar"}};
// 1053 Language
constexpr registration registrations_88[] = {{18, 1053}, {17, 1053}};
constexpr text_pair pairs_88[] = {{1, "ASSEMBLE"}, {2, "C"},        {3, "COBOL"}, {4, "JAVA"},
                                  {5, "PLI"},      {6, "COMPJAVA"}, {7, "REXX"},  {8, "SQL"}};
// 1054 Parameter Style
constexpr registration registrations_89[] = {{17, 1054}};
constexpr text_pair pairs_89[] = {{1, "SQL"}, {2, "JAVA"}, {3, "GENERAL"}, {4, "GENERAL WITH NULLS"}};
// 1054 Parameter Style
constexpr registration registrations_90[] = {{18, 1054}};
constexpr text_pair pairs_90[] = {{1, "SQL"}, {2, "JAVA"}};
// 1057 Access Type
constexpr registration registrations_91[] = {{18, 1057}, {17, 1057}};
constexpr text_pair pairs_91[] = {{1, "READS SQL DATA"}, {2, "MODIFIES SQL DATA"}, {3, "CONTAINS SQL"}, {4, "NO SQL"}};
// 1072 Program Type
constexpr registration registrations_92[] = {{18, 1072}, {17, 1072}};
constexpr text_pair pairs_92[] = {{1, "MAIN"}, {2, "SUB"}};
// 1073 Security
constexpr registration registrations_93[] = {{18, 1073}, {17, 1073}};
constexpr text_pair pairs_93[] = {{1, "DB2"}, {2, "USER"}, {3, "DEFINER"}};
// 1074 After Failure
constexpr registration registrations_94[] = {{18, 1074}, {17, 1074}};
constexpr text_pair pairs_94[] = {
    {1, "STOP AFTER SYSTEM DEFAULT FAILURES"}, {2, "STOP AFTER NUM FAILURES"}, {3, "CONTINUE AFTER FAILURE"}};
// 1050 Parameter VARCHAR
constexpr registration registrations_95[] = {{18, 1050}, {17, 1050}};
constexpr text_pair pairs_95[] = {{1, "NULTERM"}, {2, "STRUCTURE"}};
// 1084 Debug Mode
constexpr registration registrations_96[] = {{17, 1084}};
constexpr text_pair pairs_96[] = {{1, "DISALLOW"}, {2, "ALLOW"}, {3, "DISABLE"}};
// 938 Mode
constexpr registration registrations_97[] = {{241, 938}};
constexpr text_pair pairs_97[] = {{0, "IN"}, {1, "OUT"}, {2, "INOUT"}};
// 923 Alignment
constexpr registration registrations_98[] = {{55, 923}};
constexpr text_pair pairs_98[] = {{0, "None"}, {1, "char"}, {2, "int2"}, {3, "int4"}, {4, "double"}};
// 924 Storage
constexpr registration registrations_99[] = {{55, 924}};
constexpr text_pair pairs_99[] = {{0, "NONE"}, {1, "PLAIN"}, {2, "EXTERNAL"}, {3, "MAIN"}, {4, "EXTENDED"}};
// 1290 Authorization Type
constexpr registration registrations_100[] = {{10, 1290}, {333, 1290}, {193, 1290}, {335, 1290}};
constexpr text_pair pairs_100[] = {{0, "None"},     {1, "Password"}, {2, "Package"}, {3, "Externally"},
                                   {4, "Globally"}, {5, "Login"},    {6, "Plugin"}};
// 1283 State
constexpr registration registrations_101[] = {{331, 1283}};
constexpr text_pair pairs_101[] = {{0, "Grant"}, {1, "Grant w/Grant"}, {2, "Deny"}, {3, "Revoke"}};

constexpr translator_row rows[] = {
    {value_kind::short_int, false, 0, false, registrations_0, pairs_0},
    {value_kind::short_int, false, 0, false, registrations_1, pairs_1},
    {value_kind::short_int, false, 0, false, registrations_2, pairs_2},
    {value_kind::short_int, false, 0, false, registrations_3, pairs_3},
    {value_kind::short_int, false, 0, false, registrations_4, pairs_4},
    {value_kind::integer, false, 0, false, registrations_5, pairs_5},
    {value_kind::integer, false, 0, false, registrations_6, pairs_6},
    {value_kind::integer, false, 0, false, registrations_7, pairs_7},
    {value_kind::boolean, false, 0, false, registrations_8, pairs_8},
    {value_kind::short_int, false, 0, false, registrations_9, pairs_9},
    {value_kind::short_int, false, 0, false, registrations_10, pairs_10},
    {value_kind::short_int, false, 0, false, registrations_11, pairs_11},
    {value_kind::integer, false, 0, false, registrations_12, pairs_12},
    {value_kind::boolean, false, 0, false, registrations_13, pairs_13},
    {value_kind::boolean, false, 0, false, registrations_14, pairs_14},
    {value_kind::short_int, false, 0, false, registrations_15, pairs_15},
    {value_kind::integer, false, 0, false, registrations_16, pairs_16},
    {value_kind::integer, false, 0, false, registrations_17, pairs_17},
    {value_kind::short_int, false, 0, false, registrations_18, pairs_18},
    {value_kind::short_int, false, 0, false, registrations_19, pairs_19},
    {value_kind::short_int, false, 0, false, registrations_20, pairs_20},
    {value_kind::short_int, false, 0, false, registrations_21, pairs_21},
    {value_kind::short_int, false, 0, false, registrations_22, pairs_22},
    {value_kind::boolean, false, 0, false, registrations_23, pairs_23},
    {value_kind::short_int, false, 0, false, registrations_24, pairs_24},
    {value_kind::short_int, false, 0, false, registrations_25, pairs_25},
    {value_kind::integer, false, 0, false, registrations_26, pairs_26},
    {value_kind::short_int, false, 0, false, registrations_27, pairs_27},
    {value_kind::short_int, false, 0, false, registrations_28, pairs_28},
    {value_kind::short_int, false, 0, false, registrations_29, pairs_29},
    {value_kind::short_int, false, 0, false, registrations_30, pairs_30},
    {value_kind::boolean, false, 0, true, registrations_31, pairs_31},
    {value_kind::integer, false, 0, false, registrations_32, pairs_32},
    {value_kind::integer, false, 0, false, registrations_33, pairs_33},
    {value_kind::short_int, false, 0, false, registrations_34, pairs_34},
    {value_kind::short_int, false, 228, false, registrations_35, pairs_35},
    {value_kind::short_int, false, 0, false, registrations_36, pairs_36},
    {value_kind::integer, false, 0, false, registrations_37, pairs_37},
    {value_kind::integer, false, 0, false, registrations_38, pairs_38},
    {value_kind::integer, false, 0, false, registrations_39, pairs_39},
    {value_kind::integer, false, 0, false, registrations_40, pairs_40},
    {value_kind::boolean, false, 0, false, registrations_41, pairs_41},
    {value_kind::boolean, false, 0, false, registrations_42, pairs_42},
    {value_kind::boolean, false, 0, false, registrations_43, pairs_43},
    {value_kind::boolean, false, 0, false, registrations_44, pairs_44},
    {value_kind::boolean, false, 0, false, registrations_45, pairs_45},
    {value_kind::boolean, false, 0, false, registrations_46, pairs_46},
    {value_kind::boolean, false, 0, false, registrations_47, pairs_47},
    {value_kind::short_int, false, 0, false, registrations_48, pairs_48},
    {value_kind::short_int, false, 0, false, registrations_49, pairs_49},
    {value_kind::short_int, false, 0, false, registrations_50, pairs_50},
    {value_kind::short_int, false, 0, false, registrations_51, pairs_51},
    {value_kind::short_int, false, 0, false, registrations_52, pairs_52},
    {value_kind::short_int, false, 0, false, registrations_53, pairs_53},
    {value_kind::short_int, false, 0, false, registrations_54, pairs_54},
    {value_kind::short_int, false, 0, false, registrations_55, pairs_55},
    {value_kind::boolean, false, 0, false, registrations_56, pairs_56},
    {value_kind::short_int, false, 0, false, registrations_57, pairs_57},
    {value_kind::short_int, false, 0, false, registrations_58, pairs_58},
    {value_kind::integer, false, 0, false, registrations_59, pairs_59},
    {value_kind::integer, false, 0, false, registrations_60, pairs_60},
    {value_kind::integer, false, 0, false, registrations_61, pairs_61},
    {value_kind::integer, true, 216, false, registrations_62, pairs_62},
    {value_kind::integer, false, 0, false, registrations_63, pairs_63},
    {value_kind::integer, false, 0, false, registrations_64, pairs_64},
    {value_kind::integer, false, 0, false, registrations_65, pairs_65},
    {value_kind::integer, false, 0, false, registrations_66, pairs_66},
    {value_kind::integer, false, 0, false, registrations_67, pairs_67},
    {value_kind::integer, false, 0, false, registrations_68, pairs_68},
    {value_kind::short_int, false, 0, false, registrations_69, pairs_69},
    {value_kind::integer, false, 0, false, registrations_70, pairs_70},
    {value_kind::short_int, false, 0, false, registrations_71, pairs_71},
    {value_kind::short_int, false, 0, false, registrations_72, pairs_72},
    {value_kind::short_int, false, 0, false, registrations_73, pairs_73},
    {value_kind::short_int, false, 0, false, registrations_74, pairs_74},
    {value_kind::short_int, false, 0, false, registrations_75, pairs_75},
    {value_kind::short_int, false, 0, false, registrations_76, pairs_76},
    {value_kind::short_int, false, 0, false, registrations_77, pairs_77},
    {value_kind::short_int, false, 0, false, registrations_78, pairs_78},
    {value_kind::integer, false, 0, false, registrations_79, pairs_79},
    {value_kind::integer, false, 0, false, registrations_80, pairs_80},
    {value_kind::integer, true, 216, false, registrations_81, pairs_81},
    {value_kind::short_int, false, 0, false, registrations_82, pairs_82},
    {value_kind::integer, false, 0, false, registrations_83, pairs_83},
    {value_kind::boolean, false, 0, false, registrations_84, pairs_84},
    {value_kind::integer, false, 0, false, registrations_85, pairs_85},
    {value_kind::short_int, false, 0, false, registrations_86, pairs_86},
    {value_kind::short_int, false, 0, false, registrations_87, pairs_87},
    {value_kind::short_int, false, 0, false, registrations_88, pairs_88},
    {value_kind::short_int, false, 0, false, registrations_89, pairs_89},
    {value_kind::short_int, false, 0, false, registrations_90, pairs_90},
    {value_kind::short_int, false, 0, false, registrations_91, pairs_91},
    {value_kind::short_int, false, 0, false, registrations_92, pairs_92},
    {value_kind::short_int, false, 0, false, registrations_93, pairs_93},
    {value_kind::short_int, false, 0, false, registrations_94, pairs_94},
    {value_kind::short_int, false, 0, false, registrations_95, pairs_95},
    {value_kind::short_int, false, 228, false, registrations_96, pairs_96},
    {value_kind::short_int, false, 0, false, registrations_97, pairs_97},
    {value_kind::short_int, false, 216, false, registrations_98, pairs_98},
    {value_kind::short_int, false, 216, false, registrations_99, pairs_99},
    {value_kind::short_int, false, 0, false, registrations_100, pairs_100},
    {value_kind::short_int, false, 0, false, registrations_101, pairs_101},
};

}  // namespace

std::span<const translator_row> translatorRows() { return rows; }

}  // namespace nbx::translation
