// Type definitions of the generic database and the Oracle, MySQL, ODBC, c-treeACE and Logical versions.

#include "meta/definitions/definitions.h"

#include "hooks/databases/database.h"
#include "meta/definitions/version_catalog.h"
#include "meta/type_definer.h"

namespace nbx::definitions {

// A version that names a datatype catalog of its own makes "Database Datatype" (118) local, with the
// catalog built for that version as its default; a version without one answers its base's catalog.

// Generic Database (34)
void define_generic_database() {
    type_definer(34)
        .bases({3})  // Generic Object
        .abstract()
        .hooks<databases::NBXDatabase::ns_post_prop_get>()
        .attributes({on(1014), on(4), off(1005), on(1006)})
        .properties({
            {230, "Default Type Name", opf::datatype::string, "", {on(1006), default_text("CHARACTER")}},
            {231, "Deprecated Datatype Length", opf::datatype::long_int, "", {on(5), on(15)}},
            {874, "Datatype Length", opf::datatype::long_long, "", {on(1006), default_number(20)}},
            {118, "Database Datatype", opf::datatype::vector, "", {on(1006)}},
            {112, "Database Attribute Value", opf::datatype::integer, "", {on(1006)}},
        });
}

// Oracle 8i (53)
void define_oracle_8i() {
    type_definer(53)
        .bases({34})  // Generic Database
        .attributes({on(1501), on(1014), on(14)})
        .overrides({{1, {default_text("Oracle8i")}},
                    {112, {default_number(1501)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseOracle::datatypeCatalog8i, 53>)}},
                    {230, {default_text("VARCHAR2")}}});
}

// Oracle 9i (35)
void define_oracle_9i() {
    type_definer(35)
        .bases({53})  // Oracle 8i
        .attributes({on(1502), on(1014)})
        .overrides({{1, {default_text("Oracle9i")}},
                    {112, {default_number(1502)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseOracle::datatypeCatalog, 35>)}}});
}

// Oracle 10g (61)
void define_oracle_10g() {
    type_definer(61)
        .bases({35})  // Oracle 9i
        .attributes({on(1503), on(1014)})
        .overrides({{1, {default_text("Oracle10g")}}, {112, {default_number(1503)}}});
}

// Oracle 11g (62)
void define_oracle_11g() {
    type_definer(62)
        .bases({61})  // Oracle 10g
        .attributes({on(1504), on(1014)})
        .overrides({{1, {default_text("Oracle11g")}}, {112, {default_number(1504)}}});
}

// Oracle 12c (343)
void define_oracle_12c() {
    type_definer(343)
        .bases({62})  // Oracle 11g
        .attributes({on(1505), on(1014)})
        .overrides({{1, {default_text("Oracle12c")}}, {112, {default_number(1505)}}});
}

// Oracle 18c (358)
void define_oracle_18c() {
    type_definer(358)
        .bases({343})  // Oracle 12c
        .attributes({on(1506), on(1014)})
        .overrides({{1, {default_text("Oracle18c")}}, {112, {default_number(1506)}}});
}

// Oracle 19c (359)
void define_oracle_19c() {
    type_definer(359)
        .bases({358})  // Oracle 18c
        .attributes({on(1507), on(1014)})
        .overrides({{1, {default_text("Oracle19c")}}, {112, {default_number(1507)}}});
}

// MySQL 5.0 (166)
void define_mysql_5_0() {
    type_definer(166)
        .bases({34})  // Generic Database
        .attributes({on(1600), on(1014), on(14)})
        .overrides({{1, {default_text("MySQL 5.0")}},
                    {112, {default_number(1600)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseMySQL::datatypeCatalog, 166>)}},
                    {230, {default_text("VARCHAR")}}});
}

// MySQL 5.1 (167)
void define_mysql_5_1() {
    type_definer(167)
        .bases({166})  // MySQL 5.0
        .attributes({on(1601), on(1014)})
        .overrides({{1, {default_text("MySQL 5.1")}}, {112, {default_number(1601)}}});
}

// MySQL 5.5 (305)
void define_mysql_5_5() {
    type_definer(305)
        .bases({167})  // MySQL 5.1
        .attributes({on(1603), on(1014)})
        .overrides({{1, {default_text("MySQL 5.5")}}, {112, {default_number(1603)}}});
}

// MySQL 5.7 (196)
void define_mysql_5_7() {
    type_definer(196)
        .bases({305})  // MySQL 5.5
        .attributes({on(1602), on(1014)})
        .overrides({{1, {default_text("MySQL 5.7")}}, {112, {default_number(1602)}}});
}

// MySQL 8.0 (357)
void define_mysql_8_0() {
    type_definer(357)
        .bases({196})  // MySQL 5.7
        .attributes({on(1604), on(1014)})
        .overrides({{1, {default_text("MySQL 8.0")}}, {112, {default_number(1604)}}});
}

// ODBC (168)
void define_odbc() {
    type_definer(168)
        .bases({34})  // Generic Database
        .attributes({on(1700), on(1014), on(14)})
        .overrides({{1, {default_text("ODBC")}},
                    {112, {default_number(1700)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseODBC::datatypeCatalog, 168>)}},
                    {230, {default_text("VARCHAR")}}});
}

// Logical (321)
void define_logical() {
    type_definer(321)
        .bases({34})  // Generic Database
        .attributes({on(2300), on(1014), on(14)})
        .overrides({{1, {default_text("Logical")}},
                    {112, {default_number(2300)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseLogical::datatypeCatalog, 321>)}},
                    {230, {default_text("Undefined")}}});
}

// c-treeACE 10 (337)
void define_c_treeace_10() {
    type_definer(337)
        .bases({34})  // Generic Database
        .attributes({on(2400), on(1014), on(14)})
        .overrides({{1, {default_text("c-treeACE 10")}},
                    {112, {default_number(2400)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseCtree::datatypeCatalog, 337>)}},
                    {230, {default_text("VARCHAR")}}});
}

}  // namespace nbx::definitions
