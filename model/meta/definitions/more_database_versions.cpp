// Type definitions of the SQL Server, DB2, DB2 for z/OS, Access, PostgreSQL and Conceptual versions.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// SQL Server 2000 (197): not written yet.
void define_sql_server_2000() {}

// SQL Server 2005 (169): not written yet.
void define_sql_server_2005() {}

// SQL Server 2008 (170): not written yet.
void define_sql_server_2008() {}

// SQL Server 2012 (306): not written yet.
void define_sql_server_2012() {}

// SQL Server 2014 (348): not written yet.
void define_sql_server_2014() {}

// SQL Server 2016 (349): not written yet.
void define_sql_server_2016() {}

// SQL Server 2017 (350): not written yet.
void define_sql_server_2017() {}

// SQL Server 2019 (351): not written yet.
void define_sql_server_2019() {}

// SQL Server Azure (276): not written yet.
void define_sql_server_azure() {}

// SQL Server Compact 3.5 (254): not written yet.
void define_sql_server_compact_3_5() {}

// DB2 LUW 7 (210): not written yet.
void define_db2_luw_7() {}

// DB2 UDB 8 (211): not written yet.
void define_db2_udb_8() {}

// DB2 LUW 9 (212): not written yet.
void define_db2_luw_9() {}

// DB2 LUW 9.5 (213): not written yet.
void define_db2_luw_9_5() {}

// DB2 LUW 9.7 (252): not written yet.
void define_db2_luw_9_7() {}

// DB2 7 for zOS (228): not written yet.
void define_db2_7_for_zos() {}

// DB2 8 for zOS (229): not written yet.
void define_db2_8_for_zos() {}

// DB2 9 for zOS (230): not written yet.
void define_db2_9_for_zos() {}

// Access 2003 (214): not written yet.
void define_access_2003() {}

// Access 2007 (215): not written yet.
void define_access_2007() {}

// Access 2010 (277): not written yet.
void define_access_2010() {}

// PostgreSQL 8.2 (216): not written yet.
void define_postgresql_8_2() {}

// PostgreSQL 8.3 (217): not written yet.
void define_postgresql_8_3() {}

// PostgreSQL 8.4 (250): not written yet.
void define_postgresql_8_4() {}

// PostgreSQL 9.0 (275): not written yet.
void define_postgresql_9_0() {}

// PostgreSQL 9.3 (342): not written yet.
void define_postgresql_9_3() {}

// PostgreSQL 9.4 (352): not written yet.
void define_postgresql_9_4() {}

// PostgreSQL 9.5 (353): not written yet.
void define_postgresql_9_5() {}

// PostgreSQL 9.6 (354): not written yet.
void define_postgresql_9_6() {}

// PostgreSQL 10 (355): not written yet.
void define_postgresql_10() {}

// PostgreSQL 11 (356): not written yet.
void define_postgresql_11() {}

// PostgreSQL 12 (360): not written yet.
void define_postgresql_12() {}

// PostgreSQL 13 (361): not written yet.
void define_postgresql_13() {}

// Conceptual (322): not written yet.
void define_conceptual() {}

// DB2 LUW 10.5 (347): not written yet.
void define_db2_luw_10_5() {}

}  // namespace nbx::definitions
