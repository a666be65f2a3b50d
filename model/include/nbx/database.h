#pragma once
// The database catalog: for every database kind (the meta type id of one DBMS
// product version) what that database has and allows. NBXDatabase answers the
// general questions by the kind's family; the family classes in
// "nbx/database_families.h" hold each family's own rules. Nothing here keeps
// per-model state; the tables are constant data of the library.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nbx/unique_name_option.h"
#include "opf/meta_filter.h"

namespace opf {
class meta_object;
class meta_property;
class model;
class object;
class vector_property;
}  // namespace opf

namespace nbx {

class NBXDatabase {
public:
    NBXDatabase() = delete;

    // --- Kinds and families ------------------------------------------------

    // The kind new models get when the host names none that is a kind (Oracle 11g).
    static constexpr std::uint32_t defaultType = 62;

    // True for every database kind and for 253; false for 34 Generic Database and any other id.
    static bool isDatabaseObject(std::uint32_t kind);
    // DB2 LUW and DB2 for z/OS.
    static bool isDB2Family(std::uint32_t kind);
    // Whether the user-defined types of a model survive a change of its kind
    // from `from` to `to`. Not symmetric for SQL Server kinds.
    static bool isSameDatabaseFamily(std::uint32_t from, std::uint32_t to);
    // Whether the scripts of the two kinds are the same family's (symmetric;
    // two Access versions are not, so a change between them rebuilds the script tree).
    static bool sameScriptFamily(std::uint32_t first, std::uint32_t second);
    // The version's display name (the default of its property 1 Name, its own
    // or its base's); empty for an id without a version class (253 among them).
    static std::string databaseName(std::uint32_t kind);
    // The version attribute (the default of its property 112); 1500 "---First
    // Database" for an id without one.
    static std::uint32_t databaseAttribute(std::uint32_t kind);
    // The family's folder of database scripts; empty for any other id.
    static std::string databaseScriptsFolder(std::uint32_t kind);
    // The default type name (the default of property 230 of the version
    // class); 253, which has no class, answers its family's; "CHARACTER", the
    // Generic Database's, for any other id.
    static std::string defaultTypeName(std::uint32_t kind);
    // A new database object of the kind under the model's root (its create
    // hooks run); null when the framework cannot create it. It is not made
    // the model's current database.
    static opf::object* createDatabase(opf::model* m, std::uint32_t kind);

    // --- What exists in a kind ---------------------------------------------

    // Version membership: an element exists in a version when it is flagged
    // true for it or an earlier version of the family, or failing that is a
    // Database Object (1006); a false flag removes it from that version on.
    static opf::meta_filter_ptr databaseMetaFilter1(std::uint32_t kind);
    // databaseMetaFilter1, without internal elements when asked, never with deprecated ones.
    static opf::meta_filter_ptr databaseMetaFilter(std::uint32_t kind, bool excludeInternal);
    // 1014 first, then the family's "Does not Exist In" attributes.
    static std::vector<std::uint32_t> doesNotExistInDatabaseAttributes(std::uint32_t kind);
    // 1140 first, then the family's "Does not Reverse Engineer from" attributes.
    static std::vector<std::uint32_t> databasShouldNotBeReversedEngineeredAttributes(std::uint32_t kind);
    // What a compare with a database read back from the server looks at. The flag has no effect.
    static opf::meta_filter_ptr databaseRECompareMetaModelFilter(std::uint32_t kind, bool flag);
    // The type must be a registered meta type id; false otherwise.
    static bool supportsObjectType(std::uint32_t kind, std::uint32_t type);
    static bool supportsPartitioning(std::uint32_t kind);
    // False when the type has no meta type or the meta type no such property.
    static bool supportsObjectProperty(std::uint32_t kind, std::uint32_t type, std::uint32_t property);

    // --- Capabilities and limits -------------------------------------------

    static bool supportsViews(std::uint32_t kind);
    static bool supportsIndexes(std::uint32_t kind);
    static bool supportsIndexMemberAscDescOption(std::uint32_t kind);
    static bool supportsSchemas(std::uint32_t kind);
    static bool allowsObjectTypeWithNoAtts(std::uint32_t kind);
    static bool userCanChangePKConstraintName(std::uint32_t kind);
    static bool datatypesAreUpperCase(std::uint32_t kind);
    static bool expandsSelectStarToAllColumns(std::uint32_t kind);
    static bool requiresIndexColumnsToBeInSameOrderAsKey(std::uint32_t kind);
    static bool supportsCompositeType(std::uint32_t kind);
    static bool supportsComputedColumns(std::uint32_t kind);
    static bool supportsArrayTypes(std::uint32_t kind);
    static bool supportsTableTypes(std::uint32_t kind);
    static bool supportsExternalTypes(std::uint32_t kind);
    static bool supportsAliasTypes(std::uint32_t kind);
    static bool supportsStorage(std::uint32_t kind);
    static bool supportsNotNullConstraints(std::uint32_t kind);
    static bool supportsDefaultConstraints(std::uint32_t kind);
    static bool usesODBC(std::uint32_t kind);
    static bool supportsExternalAuthentication(std::uint32_t kind);
    static bool supportsPortsConnection(std::uint32_t kind);
    static bool supportsREFDatatype(std::uint32_t kind);
    static bool allowsDatatypeLengthModifiers(std::uint32_t kind);
    static bool supportsTableInheritence(std::uint32_t kind);
    static bool supportsDatabaseObjectIds(std::uint32_t kind);
    static bool supportsIndexClusterOption(std::uint32_t kind);
    static bool supportsSequences(std::uint32_t kind);
    static bool supportsIndexBasedRelations(std::uint32_t kind);
    static bool supportsIndexMemberExpressions(std::uint32_t kind);
    static bool autoCreatesFKIndexes(std::uint32_t kind);

    // The longest name of an object of the meta type (DB2 for z/OS limits some types more).
    static std::uint16_t maximumNameLength(std::uint32_t kind, std::uint32_t type);
    // The longest comment; 0 means no limit.
    static std::uint32_t maximumCommentLength(std::uint32_t kind, std::uint32_t type);
    // -1 when the kind connects without a port.
    static std::int32_t defaultPortsConnection(std::uint32_t kind);
    // The meta type of the kind's storage objects and the property through
    // which an object refers to its storage object; 0 when the kind has none.
    static std::uint32_t storageObjectType(std::uint32_t kind);
    static std::uint32_t storagePropertyType(std::uint32_t kind);
    // The model's display name of the kind's storage object type; empty when
    // the kind has none.
    static std::string storageTypeName(std::uint32_t kind, opf::model* m);
    static std::string progLangName(std::uint32_t kind);
    // The characters that force quoting of a name.
    static std::string specialCharacters(std::uint32_t kind);
    // Whether the kind's server reads the name, written as it stands, as one
    // identifier: ASCII letters, digits and "_" only, no leading digit, and not
    // one of the family's reserved words (in any letter case). Every other name
    // must be quoted, whatever the options say.
    static bool isPlainIdentifier(std::uint32_t kind, std::string_view name);
    static bool isReservedWord(std::uint32_t kind, std::string_view name);
    // Why the kind's server cannot hold the name for an object of the meta
    // type (0 for the kind's general limit): it is empty, holds a NUL, is
    // longer than maximumNameLength (bytes for PostgreSQL, characters
    // elsewhere), or is a MySQL name ending in white space or holding a
    // character beyond U+FFFF. Empty when it can.
    static std::string nameCannotBeHeld(std::uint32_t kind, std::uint32_t type, std::string_view name);
    // The text as one string literal of the kind, quotes included, that ends
    // where the text ends in every setting of the server: a quote inside is
    // doubled, and where the server may read a backslash as an escape
    // (PostgreSQL, MySQL) the backslash is doubled too (a PostgreSQL literal
    // with one is written E'...', read the same whatever
    // standard_conforming_strings says); MySQL's carriage return is written
    // \r, as its client folds CR LF into LF. Nullopt for a text holding a
    // NUL, which no literal carries.
    static std::optional<std::string> stringLiteral(std::uint32_t kind, std::string_view text);
    // The text made harmless inside an SQL comment of any form: line ends,
    // NULs and other control characters become blanks, and "*/" and "/*" are
    // split by a blank so that they neither end nor nest a block comment.
    static std::string commentText(std::string_view text);
    // The statement delimiters as the option sets store them: a backslash and
    // the letter n stand for a line end.
    static std::string statementDelim(std::uint32_t kind);
    static std::string statementProgLangDelim(std::uint32_t kind);
    // The statements that open procedural code, each with its trailing blank.
    static std::span<const std::string_view> progLangCommands(std::uint32_t kind);
    // The default-value keywords offered for columns.
    static std::span<const std::string_view> builtinDefaultValues(std::uint32_t kind);
    // Whether a schema of that name belongs to the database system. Whole
    // names, ignoring case: a user's schema "dbowner" or "SYSTEMS" is not one.
    static bool isSystemSchema(std::uint32_t kind, const char* name);
    static std::span<const std::string_view> schemasThatAreNotAllowedInDDLCreates(std::uint32_t kind);
    // The text shown when connecting.
    static std::string connectHint(std::uint32_t kind);

    // --- Datatypes ---------------------------------------------------------

    // The version class whose catalog the kind reads (its own or its nearest
    // base's that declares one); 0 for an id without a catalog.
    static std::uint32_t catalogClass(std::uint32_t kind);
    // A copy of the kind's datatype catalog, the default of property 118 its
    // version class declares (its own or its base's), its entries naming
    // `catalogClass`'s meta type; empty for an id without one.
    static opf::vector_property databaseDatatypes(std::uint32_t kind);
    // Names equal ignoring case, or synonyms by the family's rule.
    static bool datatypeAreEquivalent(std::uint32_t kind, std::string_view name1, std::string_view name2);
    static bool defaultExpressionsAreEquivalent(std::uint32_t kind, std::string_view expression1,
                                                std::string_view expression2);
    static bool datatypeRequiresNotNull(std::uint32_t kind, std::string_view datatypeName);

    // --- Names ---------------------------------------------------------------

    enum GLOBAL_UNIQUENESS : std::int32_t {
        NotOffered = 0,     // the Global flag is not offered for the type
        OfferedOff = 1,     // offered and off by default
        GlobalDefault = 2,  // the type's names are global by default
    };
    static GLOBAL_UNIQUENESS objectTypeNameIsGloballyUnique(std::uint32_t kind, std::uint32_t type);
    // Empties `records`, appends the kind's default unique-name records and answers their number.
    static std::uint32_t defaultUniqueNameOptions(std::uint32_t kind, std::vector<NBXUniqueNameOption>& records);

    // The meta attribute that holds the kind's own names of meta types and
    // properties; 0 when it has none.
    static std::uint32_t dbmsNameAttribute(std::uint32_t kind);
    // The meta attribute of the kind's own definition texts; 0 when it has none.
    static std::uint32_t dbmsDefinitionAttribute(std::uint32_t kind);
    static std::string metaName(std::uint32_t kind, const opf::meta_object& type);
    static std::string metaName(std::uint32_t kind, const opf::meta_property& property);
    static std::string metaDefinition(std::uint32_t kind, const opf::meta_object& type);
    static std::string metaDefinition(std::uint32_t kind, const opf::meta_property& property);
    // By its name, else (in kinds with a name attribute) by its name in the kind.
    static opf::meta_property* metaPropertyByName(std::uint32_t kind, const opf::meta_object& type,
                                                  const std::string& name);
    // What the kind calls a schema; empty when the framework does not know the Schema type.
    static std::string schemaName(std::uint32_t kind);
    // The names SQL Server shows in place of a type's own; empty otherwise.
    static std::string specialDisplayName(std::uint32_t kind, std::uint32_t type);
    static std::string displayName(std::uint32_t kind, const opf::meta_object& type);
    static std::string displayName(std::uint32_t kind, const opf::meta_property& property);

    // --- Privileges ----------------------------------------------------------

    // Privilege kinds index the system- and object-privilege keyword tables.
    static std::span<const std::uint32_t> sysPrivs(std::uint32_t kind);
    // The privileges ALL PRIVILEGES stands for (a set) and those it does not.
    static std::span<const std::uint32_t> allPrivsSysPrivs(std::uint32_t kind);
    static std::span<const std::uint32_t> nonAllPrivsSysPrivs(std::uint32_t kind);
    struct object_privilege {
        std::uint32_t kind;
        std::string_view keyword;
    };
    // The object privileges that apply to objects of the meta type; empty when none.
    static std::span<const object_privilege> objPrivs(std::uint32_t kind, std::uint32_t type);
    // Appends the meta types among which the object of an object privilege is looked up by name.
    static void objectPrivilegeTargetTypes(std::uint32_t kind, std::vector<std::uint32_t>& types);
    // Whether objects of the meta type are qualified by a schema in the model's kind.
    using object_type_uses_schema = bool (*)(opf::model* model, std::uint32_t type);
    // The object an object privilege names: among the model's root and its
    // top-level objects of the given types (null: objectPrivilegeTargetTypes
    // of the kind), in order, the first whose name is `objectName`. Where
    // `usesSchema` says a type is qualified by a schema, its name and its
    // schema's name must both be equal (a null `schemaName` asks for no
    // schema); elsewhere the name is compared ignoring case, and a type is
    // skipped when a schema name is given. Null when none is found.
    static opf::object* findObjectPrivObjByName(std::uint32_t kind, opf::model* model, const char* schemaName,
                                                const std::string& objectName, const std::vector<std::uint32_t>* types,
                                                object_type_uses_schema usesSchema);

    // --- Datatypes of model objects -------------------------------------------

    // The display text of the datatype `type` that object `o` uses: the
    // family's form, else the common text. "UNKNOWN_DATATYPE" without a Type.
    static std::string datatypeDisplayName(std::uint32_t kind, const opf::object* o, const opf::object* type,
                                           bool resolveAlias);
    // The common text: the Type's name, then in brackets the object's length,
    // precision and scale where they differ from the catalog entry's defaults
    // (a required length always). With `resolveAlias`, an alias shows its
    // base's name with its own length.
    static std::string genericDatatypeDisplayName(const opf::object* o, const opf::object* type, bool resolveAlias);
    // The common index rule: the object's Type, aliases followed, is external,
    // or scalar or enum with an indexable catalog entry (or none).
    static bool canBeIndexedByDatatype(const opf::object* o);
    static bool canBeIndexMember(std::uint32_t kind, const opf::object* o);
    static bool canBeFulltextIndexMember(std::uint32_t kind, const opf::object* o);
    static bool canBeKeyMember(std::uint32_t kind, const opf::object* o);
    // DB2 LUW refuses varrays of some built-in types; every other kind accepts any Type.
    static bool canBeVarrayElementType(std::uint32_t kind, const opf::object* type);

    // --- What is generated ------------------------------------------------------

    // False when the object's "Generate" is false; else by the family's rule.
    static bool canGenerateObject(std::uint32_t kind, const opf::object* o);
    // Whether the kind can create a Type of this Type kind.
    static bool canGenerateType(std::uint32_t kind, const opf::object* type);
    // False only for a PostgreSQL column check constraint that another one of
    // its inheritance chain stands for.
    static bool objectIsGeneratedToDb(std::uint32_t kind, const opf::object* o);
    // Why the kind's database cannot hold the generated object as the model
    // has it, which a script would only find out on the server: a table
    // without generated columns (every family with DDL but PostgreSQL); in
    // MySQL a relation of or to a partitioned table, and a partition of a
    // RANGE or LIST table without its bound or values. Empty when it can,
    // and for an object whose "Generate" is false.
    static std::string objectCannotBeHeld(std::uint32_t kind, const opf::object* o);

    // --- Setting up a model for a kind ---------------------------------------

    // The family's set-up of a model that takes the kind: the built-in objects
    // its product always has (MySQL character sets, the SQL Server filegroup,
    // the DB2 groups and bufferpools); MySQL models first lose their primary
    // key name macro. Runs in the caller's transaction; false when a change
    // was refused. Kinds without a set-up answer true and change nothing.
    static bool applyDatabaseKindDefaults(std::uint32_t kind, opf::model* model);
    // Appends the model's built-in Types that the new kind's version of the
    // same family lacks (SQL Server and DB2 LUW); nothing for other kinds.
    static void collectReplacedBuiltinTypes(std::uint32_t oldKind, std::uint32_t newKind,
                                            std::vector<opf::object*>& types, opf::model* model);

    // --- Database scripts ----------------------------------------------------

    // The types and properties that have database scripts in the database
    // object's kind: what exists in the kind (without internal and deprecated
    // elements; the Database Objects without a database object), and what is
    // flagged 1026 "Object Has Database Script".
    static opf::meta_filter_ptr scriptedTypesFilter(const opf::object* database);
    // Builds the database's part of the script tree below the root script
    // category: "Database", in it the category named by the kind's scripts
    // folder, in that one category per object type (its name in the kind) and
    // in each one Script per script property; "Trigger Body" beside them
    // where the kind has triggers. Without `reuse` an existing family
    // category and "Trigger Body" are deleted and built anew; with it what
    // exists is kept and completed. `major` and `minor` are the meta model
    // version of the file the model came from (0 and 0 for a new model or a
    // change of database): files of 3.9 and before lose their five old
    // storage categories in one undoable transaction "Remove Deprecated
    // Scripts". Runs in the caller's transaction; false when a change was
    // refused (what was built before stays).
    [[nodiscard]] static bool setupDatabaseScriptsCategory(opf::object* database, opf::object* rootCategory, bool reuse,
                                                           std::int32_t major, std::int32_t minor);
    // Writes the database's built-in scripts, as its front-end plug-in holds
    // them, into the user's scripts folder (NBXModel::userScriptsFolder):
    // "Database/<scripts folder>/<type>/<script>.vbs", with a folder per type
    // and a "Trigger Body" folder. A file the user has changed since it was
    // last written here is kept, and the host's message-box handler is told
    // which files were kept. False with `error` set when a folder or file
    // cannot be made, or a name would lead out of the scripts folder; false
    // with `error` empty when the plug-in's scripts cannot be bound.
    [[nodiscard]] static bool writeDatabaseMasterScripts(const opf::object* database, std::string& error);

    // --- Privileges on objects and connections ------------------------------------

    // False for a built-in object, and in Oracle and SQL Server kinds for a
    // Type that is not an object type; true otherwise.
    static bool canSetObjPrivsOn(std::uint32_t kind, const opf::object* o);
    // The shared client library a connection of the kind loads (named in the
    // hint when a connection library cannot be loaded); empty for kinds that
    // need none of their own.
    static std::string clientLibraryName(std::uint32_t kind);
};

}  // namespace nbx
