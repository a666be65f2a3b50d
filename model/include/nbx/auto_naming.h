#pragma once
// NBXAutoNaming: names made from the model's name macros. A macro is a text
// kept in the model per naming object type, in which tokens such as %Table or
// %N stand for the names of related objects and an order number. This header
// is the macro language, the naming of one object, the macro store and the
// renames that keep macro-made names current when a name they depend on
// changes. Nothing here shows a message: a refused rename is answered false
// and the caller's transaction is rolled back.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "opf/filter.h"

namespace opf {
class model;
class object;
class vector_property;
}  // namespace opf

namespace nbx::NBXAutoNaming {

class MacroProcessing {
public:
    MacroProcessing() = default;
    MacroProcessing(const MacroProcessing&) {}
    MacroProcessing& operator=(const MacroProcessing&) { return *this; }

    // The naming object type of an object: which macro names it.
    enum ObjectType : std::int32_t {
        PrimaryKey = 0,
        UniqueKey = 1,
        Relation = 2,
        Index = 3,
        KeysIndex = 4,
        NotNullConstraint = 5,
        ColumnCheckConstraint = 6,
        TableCheckConstraint = 7,
        FKColumn = 8,
        DefaultConstraint = 9,
        None = 1000,
    };

    static constexpr const char* TABLE_MACRO = "%Table";
    static constexpr const char* SCHEMA_MACRO = "%Schema";
    static constexpr const char* COLUMN_MACRO = "%Column";
    static constexpr const char* N_MACRO = "%N";
    static constexpr const char* PARENTTABLE_MACRO = "%ParentTable";
    static constexpr const char* CHILDTABLE_MACRO = "%ChildTable";
    static constexpr const char* PARENTCOLUMN_MACRO = "%ParentColumn";
    static constexpr const char* KEYCONSTRAINT_MACRO = "%Key";

    // One row of the naming page: the type, its display name and the tokens
    // the user may write.
    struct AutoNamingOptions {
        ObjectType objectType = None;
        std::string displayName;
        std::string hint;
    };

    static ObjectType translateObjectType(const opf::object* o);
    static bool objectTypeAllowsMacros(std::uint32_t meta_type);

    // The tokens a type resolves, in resolution order; false for a type
    // outside 0 to 9. %Schema only where the model's database qualifies the
    // named meta type by a schema.
    static bool allowedMacros(opf::model* m, ObjectType type, std::vector<std::string>& out);
    static bool containsMacro(const std::string& text, const std::string& token);
    // False (value untouched) for a token without a handler.
    static bool macroValue(const opf::object* o, const std::string& token, std::string& value);
    // True when at least one token was replaced.
    static bool resolveMacroName(const opf::object* o, ObjectType type, std::string& text);
    // The same with the values given; false at the first allowed token that
    // occurs without a non-empty value, the rest of the text left as it is.
    static bool resolveMacroName(opf::model* m, ObjectType type, std::string& text,
                                 const std::map<std::string, std::string>& values);

    // One more than the largest "N Value" among the object's like objects.
    static std::int32_t nextN_Val(const opf::object* o);
    static bool generateName(const opf::object* o, std::string& text);
    [[nodiscard]] static bool setNameFromMacro(opf::object* o, ObjectType type, std::string macro);
    static bool generateFKColumnName(const opf::object* column, std::string& text, const std::string& table,
                                     const std::string& parentTable, const std::string& parentColumn);
    [[nodiscard]] static bool setFKColumnNameFromMacro(opf::object* column, opf::object* parentColumn,
                                                       const std::string& macro);

    // The macro store: the model root's "Auto Naming Macros".
    static const opf::vector_property* autoNamingOptions(const opf::model* m);
    static bool hasMacroForObjectType(const opf::vector_property* macros, ObjectType type);
    static bool macroForObjectType(const opf::vector_property* macros, ObjectType type, std::string& text);
    static bool macroByObjectType(const opf::model* m, ObjectType type, std::string& text);
    static std::string getMacroOptionValue(const opf::model* m, ObjectType type);
    // Stores (or, with an empty text, removes) the type's macro; a stored
    // macro renames the objects whose names follow it.
    [[nodiscard]] static bool setMacroOptionValue(opf::model* m, ObjectType type, const std::string& text);
    static std::vector<AutoNamingOptions> objectTypes(opf::model* m);

    static bool allowMacroProcessing(const opf::model* m);
    static bool objecHasMacroName(const opf::object* o);

    // Renames that follow from a changed name, schema, key kind, parent or
    // macro. Each runs inside the caller's transaction and answers false at
    // the first refused rename.
    [[nodiscard]] static bool updateObjectNames(const std::vector<opf::object*>& objects, ObjectType type,
                                                const std::string& macro, bool allowDefault, const opf::filter* f,
                                                bool force);
    [[nodiscard]] static bool updateChildrenNames(const opf::object* owner, std::uint32_t meta_type, ObjectType type,
                                                  const std::string& macro, bool allowDefault, const opf::filter* f,
                                                  bool force);
    [[nodiscard]] static bool regenerateDependentNames(opf::object* o);
    [[nodiscard]] static bool regenerateNameOnSchemaChange(opf::object* o);
    [[nodiscard]] static bool updateAllNamesOnMacroChange(opf::model* m, ObjectType type, bool force);
    [[nodiscard]] static bool updateKeyConstraintNameOnTypeChange(opf::object* key, std::int16_t newType);
    [[nodiscard]] static bool updateRelationNameOnParentChange(opf::object* relation);
    [[nodiscard]] static bool updateIndexNameOnKeyChange(opf::object* index);
    [[nodiscard]] static bool updateConstraintNameOnNotNullChangeChange(opf::object* constraint);

private:
    [[nodiscard]] static bool regenerateDependentNamesOnTableNameChange(opf::object* table);
    [[nodiscard]] static bool regenerateDependentNamesOnKeyNameChange(opf::object* key);
    [[nodiscard]] static bool regenerateDependentNamesOnColumnNameChange(opf::object* column);
    [[nodiscard]] static bool regenerateDependentNamesOnSchemaNameChange(opf::object* schema);
};

// Leaves out every object that is not a foreign-key column.
class fk_columns_filter final : public opf::filter {
public:
    bool do_it(const opf::object* o) const override;
};

// Leaves out key constraints of another key kind (none counts as 0).
class key_type_filter final : public opf::filter {
public:
    explicit key_type_filter(std::int16_t kind) : kind_(kind) {}
    bool do_it(const opf::object* o) const override;

private:
    std::int16_t kind_;
};

// false leaves out indexes that belong to a key constraint, true those that do not.
class keyindex_filter final : public opf::filter {
public:
    explicit keyindex_filter(bool withKey) : withKey_(withKey) {}
    bool do_it(const opf::object* o) const override;

private:
    bool withKey_;
};

}  // namespace nbx::NBXAutoNaming
