// Type definitions of the SQL Server, DB2, DB2 for z/OS, Access, PostgreSQL and Conceptual versions.

#include "meta/definitions/definitions.h"

#include "meta/definitions/version_catalog.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {
namespace {

// SQL Server 2000 reads the 2000 rows owned by "dbo"; the later versions build them owned by "sys".
datatype_catalog sql_server_2000_catalog(const opf::meta_object* versionClass) {
    return NBXDatabaseSQLServer::datatypeCatalog2000(versionClass, true);
}

}  // namespace

// SQL Server 2000 (197).
void define_sql_server_2000() {
    type_definer(197)
        .bases({34 /* Generic Database */})
        .attributes({on(1802), on(1014), on(14)})
        .overrides({{1, {default_text("SQL Server 2000")}},
                    {112, {default_number(1802)}},
                    {118, {default_made_by(catalog_of<sql_server_2000_catalog, 197>)}},
                    {230, {default_text("nchar")}}});
}

// SQL Server 2005 (169).
void define_sql_server_2005() {
    type_definer(169)
        .bases({197 /* SQL Server 2000 */})
        .attributes({on(1800), on(1014)})
        .overrides({{1, {default_text("SQL Server 2005")}},
                    {112, {default_number(1800)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseSQLServer::datatypeCatalog2005, 169>)}},
                    {230, {default_text("nchar")}}});
}

// SQL Server 2008 (170).
void define_sql_server_2008() {
    type_definer(170)
        .bases({169 /* SQL Server 2005 */})
        .attributes({on(1801), on(1014)})
        .overrides({{1, {default_text("SQL Server 2008")}},
                    {112, {default_number(1801)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseSQLServer::datatypeCatalog2008, 170>)}}});
}

// SQL Server 2012 (306).
void define_sql_server_2012() {
    type_definer(306)
        .bases({170 /* SQL Server 2008 */})
        .attributes({on(1806), on(1014)})
        .overrides({{1, {default_text("SQL Server 2012")}},
                    {112, {default_number(1806)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseSQLServer::datatypeCatalog2008, 306>)}}});
}

// SQL Server 2014 (348).
void define_sql_server_2014() {
    type_definer(348)
        .bases({306 /* SQL Server 2012 */})
        .attributes({on(1807)})
        .overrides({{1, {default_text("SQL Server 2014")}},
                    {112, {default_number(1807)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseSQLServer::datatypeCatalog2008, 348>)}}});
}

// SQL Server 2016 (349).
void define_sql_server_2016() {
    type_definer(349)
        .bases({348 /* SQL Server 2014 */})
        .attributes({on(1808)})
        .overrides({{1, {default_text("SQL Server 2016")}},
                    {112, {default_number(1808)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseSQLServer::datatypeCatalog2008, 349>)}}});
}

// SQL Server 2017 (350).
void define_sql_server_2017() {
    type_definer(350)
        .bases({349 /* SQL Server 2016 */})
        .attributes({on(1809)})
        .overrides({{1, {default_text("SQL Server 2017")}},
                    {112, {default_number(1809)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseSQLServer::datatypeCatalog2008, 350>)}}});
}

// SQL Server 2019 (351).
void define_sql_server_2019() {
    type_definer(351)
        .bases({350 /* SQL Server 2017 */})
        .attributes({on(1810)})
        .overrides({{1, {default_text("SQL Server 2019")}},
                    {112, {default_number(1810)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseSQLServer::datatypeCatalog2008, 351>)}}});
}

// SQL Server Azure (276).
void define_sql_server_azure() {
    type_definer(276)
        .bases({170 /* SQL Server 2008 */})
        .attributes({on(1805), on(1014)})
        .overrides({{1, {default_text("SQL Server Azure")}},
                    {112, {default_number(1805)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseSQLServer::datatypeCatalog2008, 276>)}}});
}

// SQL Server Compact 3.5 (254).
void define_sql_server_compact_3_5() {
    type_definer(254)
        .bases({169 /* SQL Server 2005 */})
        .attributes({on(1804), on(1014)})
        .overrides({{1, {default_text("SQL Server Compact 3.5")}},
                    {112, {default_number(1804)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseSQLServer::datatypeCatalogCompact, 254>)}}});
}

// DB2 LUW 7 (210).
void define_db2_luw_7() {
    type_definer(210)
        .bases({34 /* Generic Database */})
        .attributes({on(1900), on(1014), on(14)})
        .overrides({{1, {default_text("DB2 LUW 7")}},
                    {112, {default_number(1900)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseDB2::datatypeCatalog, 210>)}},
                    {230, {default_text("VARCHAR")}}});
}

// DB2 UDB 8 (211).
void define_db2_udb_8() {
    type_definer(211)
        .bases({210 /* DB2 LUW 7 */})
        .attributes({on(1901), on(1014)})
        .overrides({{1, {default_text("DB2 UDB 8")}}, {112, {default_number(1901)}}});
}

// DB2 LUW 9 (212).
void define_db2_luw_9() {
    type_definer(212)
        .bases({211 /* DB2 UDB 8 */})
        .attributes({on(1902), on(1014)})
        .overrides({{1, {default_text("DB2 LUW 9")}},
                    {112, {default_number(1902)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseDB2::datatypeCatalog9, 212>)}}});
}

// DB2 LUW 9.5 (213).
void define_db2_luw_9_5() {
    type_definer(213)
        .bases({212 /* DB2 LUW 9 */})
        .attributes({on(1903), on(1014)})
        .overrides({{1, {default_text("DB2 LUW 9.5")}}, {112, {default_number(1903)}}});
}

// DB2 LUW 9.7 (252).
void define_db2_luw_9_7() {
    type_definer(252)
        .bases({213 /* DB2 LUW 9.5 */})
        .attributes({on(1904), on(1014)})
        .overrides({{1, {default_text("DB2 LUW 9.7")}},
                    {112, {default_number(1904)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseDB2::datatypeCatalog9, 252>)}}});
}

// DB2 7 for zOS (228).
void define_db2_7_for_zos() {
    type_definer(228)
        .bases({34 /* Generic Database */})
        .attributes({on(2200), on(1014), on(14)})
        .overrides({{1, {default_text("DB2 7 for z/OS")}},
                    {112, {default_number(2200)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseDB2zOS::datatypeCatalog, 228>)}},
                    {230, {default_text("VARCHAR")}}});
}

// DB2 8 for zOS (229).
void define_db2_8_for_zos() {
    type_definer(229)
        .bases({228 /* DB2 7 for zOS */})
        .attributes({on(2201), on(1014)})
        .overrides({{1, {default_text("DB2 8 for z/OS")}}, {112, {default_number(2201)}}});
}

// DB2 9 for zOS (230).
void define_db2_9_for_zos() {
    type_definer(230)
        .bases({229 /* DB2 8 for zOS */})
        .attributes({on(2202), on(1014)})
        .overrides({{1, {default_text("DB2 9 for z/OS")}}, {112, {default_number(2202)}}});
}

// Access 2003 (214).
void define_access_2003() {
    type_definer(214)
        .bases({34 /* Generic Database */})
        .attributes({on(2000), on(1014), on(14)})
        .overrides({{1, {default_text("Access 2003")}},
                    {112, {default_number(2000)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseAccess::datatypeCatalog, 214>)}},
                    {230, {default_text("VARCHAR")}}});
}

// Access 2007 (215).
void define_access_2007() {
    type_definer(215)
        .bases({214 /* Access 2003 */})
        .attributes({on(2001), on(1014)})
        .overrides({{1, {default_text("Access 2007")}},
                    {112, {default_number(2001)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseAccess::datatypeCatalog, 215>)}}});
}

// Access 2010 (277).
void define_access_2010() {
    type_definer(277)
        .bases({215 /* Access 2007 */})
        .attributes({on(2002), on(1014)})
        .overrides({{1, {default_text("Access 2010")}},
                    {112, {default_number(2002)}},
                    {118, {default_made_by(catalog_of<NBXDatabaseAccess::datatypeCatalog, 277>)}}});
}

// PostgreSQL 8.2 (216).
void define_postgresql_8_2() {
    type_definer(216)
        .bases({34 /* Generic Database */})
        .attributes({on(2101), on(1014), on(14)})
        .overrides({{1, {default_text("PostgreSQL 8.2")}},
                    {112, {default_number(2101)}},
                    {118, {default_made_by(catalog_of<NBXDatabasePSQL::datatypeCatalog, 216>)}},
                    {230, {default_text("varchar")}}});
}

// PostgreSQL 8.3 (217).
void define_postgresql_8_3() {
    type_definer(217)
        .bases({216 /* PostgreSQL 8.2 */})
        .attributes({on(2102), on(1014)})
        .overrides({{1, {default_text("PostgreSQL 8.3")}},
                    {112, {default_number(2102)}},
                    {118, {default_made_by(catalog_of<NBXDatabasePSQL::datatypeCatalog, 217>)}}});
}

// PostgreSQL 8.4 (250).
void define_postgresql_8_4() {
    type_definer(250)
        .bases({217 /* PostgreSQL 8.3 */})
        .attributes({on(2103), on(1014)})
        .overrides({{1, {default_text("PostgreSQL 8.4")}},
                    {112, {default_number(2103)}},
                    {118, {default_made_by(catalog_of<NBXDatabasePSQL::datatypeCatalog, 250>)}}});
}

// PostgreSQL 9.0 (275).
void define_postgresql_9_0() {
    type_definer(275)
        .bases({250 /* PostgreSQL 8.4 */})
        .attributes({on(2104), on(1014)})
        .overrides({{1, {default_text("PostgreSQL 9.0")}},
                    {112, {default_number(2104)}},
                    {118, {default_made_by(catalog_of<NBXDatabasePSQL::datatypeCatalog, 275>)}}});
}

// PostgreSQL 9.3 (342).
void define_postgresql_9_3() {
    type_definer(342)
        .bases({275 /* PostgreSQL 9.0 */})
        .attributes({on(2105), on(1014)})
        .overrides({{1, {default_text("PostgreSQL 9.3")}}, {112, {default_number(2105)}}});
}

// PostgreSQL 9.4 (352).
void define_postgresql_9_4() {
    type_definer(352)
        .bases({342 /* PostgreSQL 9.3 */})
        .attributes({on(2106), on(1014)})
        .overrides({{1, {default_text("PostgreSQL 9.4")}}, {112, {default_number(2106)}}});
}

// PostgreSQL 9.5 (353).
void define_postgresql_9_5() {
    type_definer(353)
        .bases({352 /* PostgreSQL 9.4 */})
        .attributes({on(2107), on(1014)})
        .overrides({{1, {default_text("PostgreSQL 9.5")}}, {112, {default_number(2107)}}});
}

// PostgreSQL 9.6 (354).
void define_postgresql_9_6() {
    type_definer(354)
        .bases({353 /* PostgreSQL 9.5 */})
        .attributes({on(2108), on(1014)})
        .overrides({{1, {default_text("PostgreSQL 9.6")}}, {112, {default_number(2108)}}});
}

// PostgreSQL 10 (355).
void define_postgresql_10() {
    type_definer(355)
        .bases({354 /* PostgreSQL 9.6 */})
        .attributes({on(2109), on(1014)})
        .overrides({{1, {default_text("PostgreSQL 10")}}, {112, {default_number(2109)}}});
}

// PostgreSQL 11 (356).
void define_postgresql_11() {
    type_definer(356)
        .bases({355 /* PostgreSQL 10 */})
        .attributes({on(2110), on(1014)})
        .overrides({{1, {default_text("PostgreSQL 11")}}, {112, {default_number(2110)}}});
}

// PostgreSQL 12 (360).
void define_postgresql_12() {
    type_definer(360)
        .bases({356 /* PostgreSQL 11 */})
        .attributes({on(2111), on(1014)})
        .overrides({{1, {default_text("PostgreSQL 12")}}, {112, {default_number(2111)}}});
}

// PostgreSQL 13 (361).
void define_postgresql_13() {
    type_definer(361)
        .bases({360 /* PostgreSQL 12 */})
        .attributes({on(2112), on(1014)})
        .overrides({{1, {default_text("PostgreSQL 13")}}, {112, {default_number(2112)}}});
}

// Conceptual (322). Conceptual answers everything from Logical.
void define_conceptual() { type_definer(322).bases({321 /* Logical */}); }

// DB2 LUW 10.5 (347).
void define_db2_luw_10_5() {
    type_definer(347)
        .bases({252 /* DB2 LUW 9.7 */})
        .attributes({on(1905), on(1014)})
        .overrides({{1, {default_text("DB2 LUW 10.5")}}, {112, {default_number(1905)}}});
}

}  // namespace nbx::definitions
