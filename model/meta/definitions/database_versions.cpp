// Type definitions of the generic database and the Oracle, MySQL, ODBC, c-treeACE and Logical versions.

#include "meta/definitions/definitions.h"

namespace nbx::definitions {

// Generic Database (34): not written yet.
void define_generic_database() {}

// Oracle 8i (53): not written yet.
void define_oracle_8i() {}

// Oracle 9i (35): not written yet.
void define_oracle_9i() {}

// Oracle 10g (61): not written yet.
void define_oracle_10g() {}

// Oracle 11g (62): not written yet.
void define_oracle_11g() {}

// Oracle 12c (343): not written yet.
void define_oracle_12c() {}

// Oracle 18c (358): not written yet.
void define_oracle_18c() {}

// Oracle 19c (359): not written yet.
void define_oracle_19c() {}

// MySQL 5.0 (166): not written yet.
void define_mysql_5_0() {}

// MySQL 5.1 (167): not written yet.
void define_mysql_5_1() {}

// MySQL 5.5 (305): not written yet.
void define_mysql_5_5() {}

// MySQL 5.7 (196): not written yet.
void define_mysql_5_7() {}

// MySQL 8.0 (357): not written yet.
void define_mysql_8_0() {}

// ODBC (168): not written yet.
void define_odbc() {}

// Logical (321): not written yet.
void define_logical() {}

// c-treeACE 10 (337): not written yet.
void define_c_treeace_10() {}

}  // namespace nbx::definitions
