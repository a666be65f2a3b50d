// The datatype catalogs: which version reads which catalog, row counts, order
// and flags as the family rules state them, and the synonym rules.

#include <gtest/gtest.h>

#include <functional>

#include "domain_framework.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/domain_values.h"
#include "opf/property.h"

namespace nbx {
namespace {

std::vector<NBXMetaDatatype> entries(const opf::vector_property& catalog) {
    std::vector<NBXMetaDatatype> out;
    for (const opf::abstract_property* element : catalog.elements())
        out.push_back(static_cast<const opf::property<NBXMetaDatatype>*>(element)->value());
    return out;
}

// A kind's catalog is the default its version type declares: it needs the meta model.
std::vector<NBXMetaDatatype> catalog_of(std::uint32_t kind) {
    nbx_test::domain_framework();
    return entries(NBXDatabase::databaseDatatypes(kind));
}

const NBXMetaDatatype& row(const std::vector<NBXMetaDatatype>& catalog, const std::string& name) {
    for (const NBXMetaDatatype& d : catalog)
        if (d.name() == name) return d;
    throw std::runtime_error("no row " + name);
}

std::size_t count_if(const std::vector<NBXMetaDatatype>& catalog,
                     const std::function<bool(const NBXMetaDatatype&)>& p) {
    return static_cast<std::size_t>(std::count_if(catalog.begin(), catalog.end(), p));
}

TEST(DatatypeCatalogs, EveryKindReadsItsCatalogClassWithTheStatedRowCount) {
    nbx_test::domain_framework();  // the catalog class is the version type that declares the catalog
    struct row_count {
        std::uint32_t kind, catalogClass;
        std::size_t rows;
        const char* first;
        const char* last;
    };
    const row_count cases[] = {
        {53, 53, 21, "VARCHAR2", "DATALINK"},
        {35, 35, 77, "VARCHAR2", "ANYDATASET"},
        {359, 35, 77, "VARCHAR2", "ANYDATASET"},
        {357, 166, 42, "BIT", "MULTIPOLYGON"},
        {168, 168, 27, "BIT", "UNKNOWN"},
        {197, 197, 27, "bigint", "sysname"},
        {169, 169, 28, "bigint", "xml"},
        {351, 351, 35, "bigint", "hierarchyid"},
        {276, 276, 35, "bigint", "hierarchyid"},
        {254, 254, 20, "bigint", "uniqueidentifier"},
        {253, 0, 0, "", ""},
        {211, 210, 24, "SMALLINT", "ROWID"},
        {213, 212, 26, "SMALLINT", "DB2SECURITYLABEL"},
        {347, 252, 26, "SMALLINT", "DB2SECURITYLABEL"},
        {230, 228, 20, "SMALLINT", "ROWID"},
        {277, 277, 28, "BIT", "COUNTER"},
        {361, 275, 52, "boolean", "opaque"},
        {217, 217, 52, "boolean", "opaque"},
        {322, 321, 30, "Boolean", "Undefined"},
        {337, 337, 22, "char", "blob"},
        {34, 0, 0, "", ""},
    };
    for (const row_count& c : cases) {
        EXPECT_EQ(NBXDatabase::catalogClass(c.kind), c.catalogClass) << c.kind;
        const auto catalog = catalog_of(c.kind);
        ASSERT_EQ(catalog.size(), c.rows) << c.kind;
        if (catalog.empty()) continue;
        EXPECT_EQ(catalog.front().name(), c.first) << c.kind;
        EXPECT_EQ(catalog.back().name(), c.last) << c.kind;
    }
}

TEST(DatatypeCatalogs, Oracle9iFlagsAndRows) {
    const auto nine = catalog_of(62);
    EXPECT_EQ(count_if(nine, [](const NBXMetaDatatype& d) { return d.internal(); }), 35u);
    EXPECT_EQ(count_if(nine, [](const NBXMetaDatatype& d) { return !d.canBeUsedForIndex(); }), 6u);
    EXPECT_EQ(count_if(nine, [](const NBXMetaDatatype& d) { return d.isLob(); }), 5u);
    EXPECT_EQ(count_if(nine, [](const NBXMetaDatatype& d) { return !d.owner().empty(); }), 1u);
    EXPECT_EQ(row(nine, "XMLTYPE").owner(), "SYS");
    // The internal rows are one block at the end.
    std::size_t first_internal = 0;
    while (!nine[first_internal].internal()) ++first_internal;
    EXPECT_EQ(nine[first_internal].name(), "SIGNED BINARY INTEGER(8)");
    for (std::size_t i = first_internal; i < nine.size(); ++i) EXPECT_TRUE(nine[i].internal()) << nine[i].name();

    const NBXMetaDatatype& varchar2 = row(nine, "VARCHAR2");
    EXPECT_TRUE(varchar2.requiresLen());
    EXPECT_EQ(varchar2.defaultLen(), 0);
    EXPECT_EQ(varchar2.defaultModelLen(), 20);
    EXPECT_EQ(varchar2.maxLen(), 4000);
    EXPECT_EQ(varchar2.altQualifiers(), (std::vector<std::string>{"BYTE", "CHAR"}));
    EXPECT_EQ(row(nine, "CHAR").maxLen(), 2000);
    EXPECT_EQ(row(nine, "CHAR").defaultModelLen(), 1);
    EXPECT_EQ(row(nine, "CHARACTER").maxLen(), 254);
    EXPECT_EQ(row(nine, "RAW").defaultModelLen(), 100);
    const NBXMetaDatatype& urowid = row(nine, "UROWID");
    EXPECT_TRUE(urowid.allowsLen());
    EXPECT_FALSE(urowid.requiresLen());
    EXPECT_EQ(urowid.defaultLen(), 4000);
    EXPECT_EQ(row(nine, "VARGRAPHIC").defaultLen(), 2147483647);
    EXPECT_TRUE(row(nine, "REAL").represents().empty());
    EXPECT_EQ(row(nine, "DBCLOB").represents().size(), 1u);
    EXPECT_TRUE(row(nine, "CLOB").represents().empty());
    const NBXMetaDatatype& timestamp = row(nine, "TIMESTAMP");
    EXPECT_FALSE(timestamp.allowsLen());
    EXPECT_TRUE(timestamp.allowsScale());
    EXPECT_EQ(timestamp.defaultScale(), 6);
    EXPECT_EQ(timestamp.maxScale(), 9);
    EXPECT_EQ(row(nine, "DECIMAL").altNames(), (std::vector<std::string>{"DEC", "NUMERIC", "NUM"}));
}

TEST(DatatypeCatalogs, Oracle8iDiffersFrom9iInSixRows) {
    const auto eight = catalog_of(53);
    const auto nine = catalog_of(35);
    const NBXMetaDatatype& blob = row(eight, "BLOB");
    EXPECT_TRUE(blob.isLob());
    EXPECT_TRUE(blob.canBeUsedForIndex());
    EXPECT_EQ(blob.altNames(), (std::vector<std::string>{"CLOB", "DBCLOB"}));
    EXPECT_TRUE(row(eight, "TIMESTAMP").allowsLen());
    EXPECT_FALSE(row(eight, "TIMESTAMP").allowsScale());
    EXPECT_EQ(row(eight, "REAL").represents().size(), 1u);
    EXPECT_EQ(count_if(eight, [](const NBXMetaDatatype& d) { return d.internal(); }), 0u);
    for (const char* same : {"VARCHAR2", "NUMBER", "DATE", "DECIMAL", "VARCHAR", "DATALINK"}) {
        const NBXMetaDatatype& a = row(eight, same);
        const NBXMetaDatatype& b = row(nine, same);
        EXPECT_EQ(a.text(), b.text()) << same;
    }
}

TEST(DatatypeCatalogs, FamilyRowsAsTheRulesStateThem) {
    const auto access = catalog_of(214);
    for (const char* name : {"BIT", "UNIQUEIDENTIFIER", "GUID"}) EXPECT_TRUE(row(access, name).represents().empty());
    EXPECT_TRUE(row(access, "TEXT").allowsLen());
    EXPECT_EQ(row(access, "TEXT").defaultLen(), 0);

    const auto ctree = catalog_of(337);
    const NBXMetaDatatype& bit = row(ctree, "bit");
    EXPECT_FALSE(bit.allowsLen() || bit.allowsPrecis() || bit.allowsScale());
    EXPECT_TRUE(row(ctree, "numeric").matches("number", false));
    EXPECT_FALSE(row(ctree, "decimal").matches("number", false));

    const auto db2 = catalog_of(212);
    EXPECT_EQ(row(db2, "DB2SECURITYLABEL").owner(), "SYSPROC");
    EXPECT_EQ(row(db2, "CLOB").altQualifiers(), (std::vector<std::string>{"K", "M", "G"}));
    EXPECT_EQ(count_if(db2, [](const NBXMetaDatatype& d) { return d.name() == "DATALINK"; }), 0u);
    const auto zos = catalog_of(229);
    EXPECT_TRUE(row(zos, "VARGRAPHIC").matches("LONGVARG", false));
    EXPECT_FALSE(row(zos, "XML").canBeUsedForIndex());

    const auto logical = catalog_of(322);
    EXPECT_TRUE(row(logical, "Var Chars").requiresLen());
    EXPECT_EQ(row(logical, "Var Chars").defaultModelLen(), 1024);
    EXPECT_EQ(row(logical, "Chars").defaultLen(), 1);
    for (const char* name : {"Image", "Boolean", "Undefined"}) EXPECT_TRUE(row(logical, name).represents().empty());

    const auto mysql = catalog_of(166);
    EXPECT_EQ(count_if(mysql, [](const NBXMetaDatatype& d) { return d.represents().empty(); }),
              10u);  // BIT, BOOL and the eight spatial types
    for (const char* name : {"YEAR", "ENUM", "SET"}) {
        EXPECT_TRUE(row(mysql, name).allowsLen());
        EXPECT_EQ(row(mysql, name).maxLen(), 0);
    }
    EXPECT_EQ(row(mysql, "INT").defaultPrecis(), 11);

    const auto odbc = catalog_of(168);
    EXPECT_EQ(row(odbc, "VARBINARY").defaultLen(), 10);
    EXPECT_EQ(row(odbc, "VARBINARY").defaultModelLen(), 0);
    EXPECT_EQ(row(odbc, "VARCHAR").defaultModelLen(), 20);
    EXPECT_EQ(row(odbc, "UNKNOWN").represents().at(0).kind, 8);

    const auto pg = catalog_of(361);
    EXPECT_EQ(count_if(pg, [](const NBXMetaDatatype& d) { return d.owner() == "pg_catalog"; }), 26u);
    EXPECT_EQ(count_if(pg, [](const NBXMetaDatatype& d) { return d.represents().empty(); }), 30u);

    const auto s2000 = catalog_of(197);
    EXPECT_EQ(count_if(s2000, [](const NBXMetaDatatype& d) { return d.owner() == "dbo"; }), 27u);
    const auto s2005 = catalog_of(169);
    EXPECT_EQ(count_if(s2005, [](const NBXMetaDatatype& d) { return d.owner() == "sys"; }), 28u);
    EXPECT_TRUE(row(s2005, "ntext").internal());
    EXPECT_FALSE(row(s2005, "text").internal());
    EXPECT_FALSE(row(s2005, "text").canBeUsedForIndex());
    const auto compact = catalog_of(254);
    EXPECT_FALSE(row(compact, "ntext").internal());
    for (const char* absent : {"smallmoney", "smalldatetime", "char", "varchar", "text", "sql_variant", "sysname"})
        EXPECT_EQ(count_if(compact, [absent](const NBXMetaDatatype& d) { return d.name() == absent; }), 0u) << absent;
}

TEST(DatatypeCatalogs, EntriesNameTheVersionClassGiven) {
    const auto catalog = NBXDatabasePSQL::datatypeCatalog(nullptr);
    for (const auto& d : entries(*catalog)) EXPECT_EQ(d.metaObj(), nullptr);
}

TEST(DatatypeEquivalence, NamesEqualIgnoringCaseOrFamilySynonyms) {
    struct row {
        std::uint32_t kind;
        const char* a;
        const char* b;
        bool equivalent;
    };
    const row rows[] = {
        {214, "char", "CHAR", true},
        {214, "CHAR", "CHARACTER", false},
        {168, "int", "INTEGER", false},
        {62, "varchar2", "VARCHAR", true},
        {62, "CHAR VARYING", "VARCHAR2", false},
        {62, "VARCHAR", "NVARCHAR2", false},
        {166, "int", "INTEGER", true},
        {166, "TINYINT", "bool", true},
        {166, "BOOLEAN", "TINYINT", false},
        {166, "REAL", "DOUBLE PRECISION", false},
        {212, "char varying", "VARCHAR", true},
        {212, "CHAR VARYING", "CHARACTER VARYING", false},
        {229, "int", "integer", true},
        {361, "DOUBLE PRECISION", "REAL", true},
        {361, "Serial", "INTEGER", true},
        {361, "DOUBLE PRECISION", "FLOAT", false},
        {361, "integer", "int4", false},
        {361, "timestamp with time zone", "timestamp", false},
        {351, "ROWVERSION", "timestamp", true},
        {254, "float", "double precision", false},
        {337, "numeric", "decimal", false},
        {321, "Text", "text", true},
    };
    for (const row& r : rows)
        EXPECT_EQ(NBXDatabase::datatypeAreEquivalent(r.kind, r.a, r.b), r.equivalent)
            << r.kind << " " << r.a << "/" << r.b;
    EXPECT_FALSE(NBXDatabaseDB2::datatypeAreEquivalent("INT", "INT"));
    EXPECT_FALSE(NBXDatabaseMySQL::datatypeAreEquivalent("INT", "INT"));
    EXPECT_FALSE(NBXDatabaseAccess::datatypeAreEquivalent("CHAR", "CHAR"));
}

TEST(DatatypeEquivalence, SqlServerDefaultExpressionsAndNotNullTypes) {
    EXPECT_TRUE(NBXDatabase::defaultExpressionsAreEquivalent(351, "GETDATE()", "current_timestamp"));
    EXPECT_TRUE(NBXDatabase::defaultExpressionsAreEquivalent(254, "((0))", "(0)"));
    EXPECT_FALSE(NBXDatabase::defaultExpressionsAreEquivalent(351, "0", "((0))"));
    EXPECT_FALSE(NBXDatabase::defaultExpressionsAreEquivalent(62, "GETDATE()", "current_timestamp"));
    EXPECT_TRUE(NBXDatabase::defaultExpressionsAreEquivalent(62, "sysdate", "SYSDATE"));
    EXPECT_TRUE(NBXDatabase::datatypeRequiresNotNull(351, "SysName"));
    EXPECT_FALSE(NBXDatabase::datatypeRequiresNotNull(351, "int"));
    EXPECT_FALSE(NBXDatabase::datatypeRequiresNotNull(361, "timestamp"));
}

TEST(FamilyLists, MySqlOdbcAndAccessLists) {
    const auto& sets = NBXDatabaseMySQL::characterSetNames();
    ASSERT_EQ(sets.size(), 36u);
    EXPECT_EQ(sets.front(), "big5");
    EXPECT_EQ(sets[5], "latin1");
    EXPECT_EQ(sets.back(), "eucjpms");
    EXPECT_TRUE(NBXDatabaseMySQL::typeIsText("longtext"));
    EXPECT_FALSE(NBXDatabaseMySQL::typeIsText("TEXTS"));
    EXPECT_FALSE(NBXDatabaseMySQL::typeIsText("BLOB"));

    struct code {
        std::int32_t id;
        const char* name;
    };
    for (const code& c : {code{9, "DATETIME"}, code{91, "DATE"}, code{92, "TIME"}, code{10, "TIME"}, code{102, ""},
                          code{107, "UNKNOWN"}, code{0, "UNKNOWN"}, code{-11, "GUID"}})
        EXPECT_EQ(NBXDatabaseODBC::typeById(c.id), c.name) << c.id;

    EXPECT_EQ(NBXDatabaseAccess::longTypeName("CHAR"), "LONGCHAR");
    EXPECT_EQ(NBXDatabaseAccess::longTypeName("VARBINARY"), "LONGBINARY");
    EXPECT_EQ(NBXDatabaseAccess::longTypeName("varchar"), "");
    EXPECT_EQ(NBXDatabaseAccess::longTypeName("LONGCHAR"), "");
    EXPECT_TRUE(NBXDatabaseDB2::validatePageSize(4096));
    EXPECT_FALSE(NBXDatabaseDB2::validatePageSize(4000));
}

}  // namespace
}  // namespace nbx
