#pragma once
// The database families: each class answers its family's kind and version
// tests, limits, scripts folder, datatype synonyms and builds its datatype
// catalogs. The version tests are named after the first version they accept
// and hold for every later version of the family. NBXDatabase
// ("nbx/database.h") dispatches to these by kind.
//
// A catalog builder answers a new vector of Meta Datatype values in catalog
// order, every entry naming `versionClass` (the version meta type that stores
// the catalog as the default of its property 118 Database Datatype).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nbx/database.h"

namespace opf {
class abstract_property;
class meta_object;
class model;
class object;
class vector_property;
}  // namespace opf

namespace nbx {

using datatype_catalog = std::unique_ptr<opf::vector_property>;

class NBXDatabaseOracle {
public:
    NBXDatabaseOracle() = delete;
    // The value of 302 REF Constraint Type of a column with a REF datatype.
    enum NBX_REF_CONSTRAINT_TYPE : std::int16_t { ScopeIs = 0, WithRowid = 1, References = 2 };
    static bool isOracleDatabase(std::uint32_t kind);
    static bool is9i(std::uint32_t kind);
    static bool is10g(std::uint32_t kind);
    static bool is11g(std::uint32_t kind);
    static bool is12c(std::uint32_t kind);
    static std::uint16_t maximumNameLength(std::uint32_t type = 0);
    static std::uint32_t maximumCommentLength(std::uint32_t type = 0);
    static std::string specialCharacters();
    static std::string databaseScriptsFolder();
    static bool supportsUsers() { return true; }
    static bool datatypeAreEquivalent(std::string_view name1, std::string_view name2);
    static NBXDatabase::GLOBAL_UNIQUENESS objectTypeNameIsGloballyUnique(std::uint32_t type);
    // Appends the nine Oracle records; answers the number of records now held.
    static std::uint32_t defaultUniqueNameOptions(std::uint32_t kind, std::vector<NBXUniqueNameOption>& records);
    static void objectPrivilegeTypes(std::vector<std::uint32_t>& types);
    static datatype_catalog datatypeCatalog8i(const opf::meta_object* versionClass);
    static datatype_catalog datatypeCatalog(const opf::meta_object* versionClass);
    // Intervals with their precisions, REF with its referenced type, and the
    // CHAR or BYTE semantics of VARCHAR2 and CHAR; else the common text.
    static std::string datatypeDisplayName(const opf::object* o, const opf::object* type, bool resolveAlias);
    // A REF column only with SCOPE IS or REFERENCES and a scope table; else the common index rule.
    static bool canBeIndexMember(const opf::object* o);

    // The effective value of an Oracle storage, physical-attribute or
    // segment-attribute property, as the post-get hooks of those properties
    // ask for it: `value` holds what the read found (null for nothing). An own
    // or inherited value stays; else the value taken from the object's
    // owners, its tablespace or the built-in defaults replaces it, and when
    // none gives one it stays as it was. False, the value untouched, for any
    // other property. Reads the model only; a damaged model whose owners or
    // tablespaces lead in a circle still gets an answer.
    static bool effectiveStorageProperty(const opf::object* o, std::uint32_t property_id,
                                         std::unique_ptr<opf::abstract_property>& value);
    // The nearest owner of the object that is not an Overflow Storage: the
    // object whose type and organization decide its physical attributes.
    // Null when there is none.
    static opf::object* physicalAttributesOwner(const opf::object* o);
    // Sets the property through the object's hooks, in the caller's
    // transaction, unless its effective value already equals `value`. True
    // when nothing had to change, else the answer of the set; `wasSet` (may
    // be null) tells whether a set was made and succeeded.
    [[nodiscard]] static bool setPhysicalProp(opf::object* o, std::uint32_t property_id,
                                              const opf::abstract_property& value, bool* wasSet);
};

class NBXDatabaseMySQL {
public:
    NBXDatabaseMySQL() = delete;
    static bool isMySQLDatabase(std::uint32_t kind);
    static bool is55(std::uint32_t kind);
    static bool is80(std::uint32_t kind);
    static std::uint16_t maximumNameLength();
    // 60 for a table, 255 for a column, else no limit (0): what MySQL 5.0
    // and 5.1 keep.
    static std::uint32_t maximumCommentLength(std::uint32_t type);
    // The same of a kind: from 5.5 on the server keeps 2048 characters of a
    // table's comment and 1024 of a column's.
    static std::uint32_t maximumCommentLength(std::uint32_t kind, std::uint32_t type);
    static std::string specialCharacters();
    static std::string databaseScriptsFolder();
    static bool supportsUsers() { return true; }
    static NBXDatabase::GLOBAL_UNIQUENESS objectTypeNameIsGloballyUnique(std::uint32_t type);
    // TINYTEXT, TEXT, MEDIUMTEXT or LONGTEXT, ignoring case.
    static bool typeIsText(std::string_view name);
    static bool datatypeAreEquivalent(std::string_view name1, std::string_view name2);
    static datatype_catalog datatypeCatalog(const opf::meta_object* versionClass);
    // The character sets a MySQL model starts with, "latin1" its default.
    static const std::vector<std::string_view>& characterSetNames();
    // The 36 character sets (latin1 the model's default) and the InnoDB engine,
    // unless the root already has the character set "big5". Always true.
    static bool createDefaultObjects(opf::model* model);
};

class NBXDatabaseODBC {
public:
    NBXDatabaseODBC() = delete;
    static bool isODBCDatabase(std::uint32_t kind);
    static std::uint16_t maximumNameLength();
    static std::uint32_t maximumCommentLength(std::uint32_t type = 0);
    static std::string specialCharacters();
    static std::string databaseScriptsFolder();
    static bool supportsUsers() { return true; }
    static datatype_catalog datatypeCatalog(const opf::meta_object* versionClass);
    // The name of an ODBC SQL type code; "UNKNOWN" for a code it does not know.
    static std::string typeById(std::int32_t code);
};

class NBXDatabaseSQLServer {
public:
    NBXDatabaseSQLServer() = delete;
    // SQL Server and SQL Server Compact (253 and 254).
    static bool isSQLServerDatabase(std::uint32_t kind);
    static bool isSQLServer2008(std::uint32_t kind);
    static bool is2012(std::uint32_t kind);
    static bool is2016(std::uint32_t kind);
    static bool isSQLServerAzure(std::uint32_t kind);
    static bool isSQLServerCE(std::uint32_t kind);
    // Every SQL Server kind but the Compact ones.
    static bool supportsUsers(std::uint32_t kind);
    static std::uint16_t maximumNameLength();
    static std::uint32_t maximumCommentLength(std::uint32_t type = 0);
    // The shared 31 characters with the full stop moved to the end.
    static std::string specialCharacters();
    static std::string databaseScriptsFolder();
    static bool datatypeAreEquivalent(std::string_view name1, std::string_view name2);
    static bool defaultExpressionsAreEquivalent(std::string_view expression1, std::string_view expression2);
    // timestamp, rowversion and sysname, ignoring case.
    static bool datatypeRequiresNotNull(std::string_view name);
    static void objectPrivilegeTypes(std::vector<std::uint32_t>& types);
    // The 2000 rows, owned by "dbo" for SQL Server 2000 itself and by "sys" for the later catalogs.
    static datatype_catalog datatypeCatalog2000(const opf::meta_object* versionClass, bool for2000);
    static datatype_catalog datatypeCatalog2005(const opf::meta_object* versionClass);
    static datatype_catalog datatypeCatalog2008(const opf::meta_object* versionClass);
    static datatype_catalog datatypeCatalogCompact(const opf::meta_object* versionClass);
    // The default filegroup "PRIMARY", unless the root has one of that name. Always true.
    static bool createDefaultObjects(opf::model* model);
    // Neither column sets, sparse columns nor varchar, nvarchar and varbinary
    // of length MAX; an alias is judged by its own base and length.
    static bool canBeKeyMember(const opf::object* o);
    // Character, text, image, xml and varbinary Types (and non-scalar ones).
    static bool canBeFulltextIndexMember(const opf::object* o);
    // Types by their kind, defaults and rules by their "Generate As" flags; every other object true.
    static bool canGenerateObject(std::uint32_t kind, const opf::object* o);
    // From SQL Server 2008 on back to 2005: the root's Types date, datetime2,
    // datetimeoffset and time, each when present.
    static void versionOnlyTypes(std::uint32_t oldKind, std::uint32_t newKind, std::vector<opf::object*>& types,
                                 opf::model* model);
};

class NBXDatabaseDB2 {
public:
    NBXDatabaseDB2() = delete;
    static bool isDB2Database(std::uint32_t kind);
    static bool is8(std::uint32_t kind);
    static bool is9(std::uint32_t kind);
    static bool is9_5(std::uint32_t kind);
    static bool is9_7(std::uint32_t kind);
    static bool is10_5(std::uint32_t kind);
    static std::uint16_t maximumNameLength();
    static std::uint32_t maximumCommentLength(std::uint32_t type = 0);
    static std::string specialCharacters();
    static std::string databaseScriptsFolder();
    static bool supportsUsers() { return true; }
    static bool datatypeAreEquivalent(std::string_view name1, std::string_view name2);
    // 4K, 8K, 16K or 32K; any other size is refused, and the host's message
    // box handler is told why (when one is registered).
    static bool validatePageSize(std::int32_t pageSize);
    static datatype_catalog datatypeCatalog(const opf::meta_object* versionClass);
    static datatype_catalog datatypeCatalog9(const opf::meta_object* versionClass);
    // The built-in partition groups IBMTEMPGROUP and IBMDEFAULTGROUP and the
    // bufferpool IBMDEFAULTBP, each unless the root has one of that name. Always true.
    static bool createDefaultObjects(opf::model* model);
    // Also the DB2 for z/OS rule: REF(referenced type), else the common text.
    static std::string datatypeDisplayName(const opf::object* o, const opf::object* type, bool resolveAlias);
    // Also the DB2 for z/OS rule: no varray or table Types, aliases followed.
    static bool canBeKeyMember(const opf::object* o);
    // DB2 LUW 9 and later to an earlier version: DECFLOAT and DB2SECURITYLABEL;
    // the other way: DATALINK; each when the root has it.
    static void versionOnlyTypes(std::uint32_t oldKind, std::uint32_t newKind, std::vector<opf::object*>& types,
                                 opf::model* model);
    // The object's children of exactly the Tablespace type, sorted by name.
    static std::vector<opf::object*> storageObjects(const opf::object* owner);
};

class NBXDatabaseDB2zOS {
public:
    NBXDatabaseDB2zOS() = delete;
    static bool isDB2zOSDatabase(std::uint32_t kind);
    static bool is8(std::uint32_t kind);
    static bool is9(std::uint32_t kind);
    // 8 for a bufferpool or tablespace, 24 for a database, 128 for any other type.
    static std::uint16_t maximumNameLength(std::uint32_t type);
    static std::uint32_t maximumCommentLength(std::uint32_t type = 0);
    static std::string databaseScriptsFolder();
    static bool supportsUsers() { return true; }
    static bool datatypeAreEquivalent(std::string_view name1, std::string_view name2);
    static datatype_catalog datatypeCatalog(const opf::meta_object* versionClass);
    // The built-in database DSNDB04, bufferpool BP0 and storage group SYSDEFLT
    // (a new one becomes the root's default), and the UNICODE encoding scheme. Always true.
    static bool createDefaultObjects(opf::model* model);
};

class NBXDatabaseAccess {
public:
    NBXDatabaseAccess() = delete;
    static bool isAccessDatabase(std::uint32_t kind);
    static std::uint16_t maximumNameLength();
    static std::uint32_t maximumCommentLength(std::uint32_t type = 0);
    static std::string specialCharacters();
    static std::string databaseScriptsFolder();
    static bool supportsUsers() { return true; }
    // Access has no synonyms: false for every pair (not consulted by NBXDatabase).
    static bool datatypeAreEquivalent(std::string_view name1, std::string_view name2);
    // The long counterpart of a short character or binary type name, compared
    // exactly; empty when the name has none.
    static std::string_view longTypeName(std::string_view name);
    // The root's Type named by the long counterpart (ignoring case); the Type itself when there is none.
    static opf::object* longType(opf::object* type);
    static datatype_catalog datatypeCatalog(const opf::meta_object* versionClass);
};

class NBXDatabasePSQL {
public:
    NBXDatabasePSQL() = delete;
    static bool isPSQLDatabase(std::uint32_t kind);
    static bool is82(std::uint32_t kind);
    static bool is83(std::uint32_t kind);
    static bool is84(std::uint32_t kind);
    static bool is90(std::uint32_t kind);
    static bool is93(std::uint32_t kind);
    static bool is100(std::uint32_t kind);
    static bool is110(std::uint32_t kind);
    static bool is120(std::uint32_t kind);
    static std::uint16_t maximumNameLength();
    static std::uint32_t maximumCommentLength(std::uint32_t type = 0);
    static std::string specialCharacters();
    static std::string databaseScriptsFolder();
    static bool supportsUsers() { return true; }
    static NBXDatabase::GLOBAL_UNIQUENESS objectTypeNameIsGloballyUnique(std::uint32_t type);
    // Appends the three PostgreSQL records; answers the number of records now held.
    static std::uint32_t defaultUniqueNameOptions(std::uint32_t kind, std::vector<NBXUniqueNameOption>& records);
    static bool datatypeAreEquivalent(std::string_view name1, std::string_view name2);
    static void objectPrivilegeTypes(std::vector<std::uint32_t>& types);
    static datatype_catalog datatypeCatalog(const opf::meta_object* versionClass);
    // Lower-cases the text in place and answers it.
    static std::string& makeLower(std::string& text);
    // time(n) and timestamp(n) with or without time zone, else the common text
    // followed by the array dimensions.
    static std::string datatypeDisplayName(const opf::object* o, const opf::object* type, bool resolveAlias);
    // The one constraint of a chain of inherited column check constraints
    // that is generated; null when none is. A chain of inheritance parents that
    // comes back to a constraint already on it yields nothing.
    static opf::object* generatedCheckConstraint(opf::object* constraint);
};

class NBXDatabaseLogical {
public:
    NBXDatabaseLogical() = delete;
    // Logical and Conceptual.
    static bool isLogicalDatabase(std::uint32_t kind);
    static std::uint16_t maximumNameLength();
    static std::uint32_t maximumCommentLength(std::uint32_t type = 0);
    static std::string specialCharacters();
    static std::string databaseScriptsFolder();
    static bool supportsUsers() { return true; }
    static datatype_catalog datatypeCatalog(const opf::meta_object* versionClass);
};

class NBXDatabaseCtree {
public:
    NBXDatabaseCtree() = delete;
    static bool isCtreeDatabase(std::uint32_t kind);
    static std::uint16_t maximumNameLength();
    static std::uint32_t maximumCommentLength(std::uint32_t type = 0);
    static std::string specialCharacters();
    static std::string databaseScriptsFolder();
    static bool supportsUsers() { return true; }
    static datatype_catalog datatypeCatalog(const opf::meta_object* versionClass);
};

// A family with no kind of its own; nothing selects it by kind.
class NBXDatabaseADO {
public:
    NBXDatabaseADO() = delete;
    static bool isADODatabase(std::uint32_t) { return true; }
    static std::uint16_t maximumNameLength();
    static std::uint32_t maximumCommentLength(std::uint32_t type = 0);
    static std::string specialCharacters();
    static std::string databaseScriptsFolder();
    static bool supportsUsers() { return true; }
};

}  // namespace nbx
