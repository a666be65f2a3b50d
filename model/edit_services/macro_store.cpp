// The macro store (the model root's "Auto Naming Macros": at most one
// macro per naming object type, in the order the types first got one) and
// the rows of the naming page.

#include "edit_services/auto_naming_ids.h"
#include "nbx/auto_naming.h"
#include "nbx/database_families.h"
#include "nbx/domain_values.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "services/object_facts.h"

namespace nbx::NBXAutoNaming {
namespace {

namespace id = auto_naming;
using MP = MacroProcessing;

const NBXLongStringPair* macroPair(const opf::abstract_property* element) {
    const auto* pair = opf::value_as<long_string_pair_property>(element);
    return pair != nullptr ? &pair->value() : nullptr;
}

// The position of the type's element; -1 without one.
int macroPosition(const opf::vector_property* macros, MP::ObjectType type) {
    if (macros == nullptr) return -1;
    for (std::size_t i = 0; i < macros->size(); ++i) {
        const NBXLongStringPair* pair = macroPair(macros->element_at(i));
        if (pair != nullptr && pair->number == type) return static_cast<int>(i);
    }
    return -1;
}

opf::object* rootOf(const opf::model* m) { return m != nullptr ? const_cast<opf::model*>(m)->as_object() : nullptr; }

}  // namespace

const opf::vector_property* MacroProcessing::autoNamingOptions(const opf::model* m) {
    const opf::object* root = rootOf(m);
    if (root == nullptr) return nullptr;
    return root->read_property(id::auto_naming_macros).as_vector();
}

bool MacroProcessing::hasMacroForObjectType(const opf::vector_property* macros, ObjectType type) {
    return macroPosition(macros, type) >= 0;
}

bool MacroProcessing::macroForObjectType(const opf::vector_property* macros, ObjectType type, std::string& text) {
    const int at = macroPosition(macros, type);
    if (at < 0) return false;
    text = macroPair(macros->element_at(static_cast<std::size_t>(at)))->text;
    return true;
}

bool MacroProcessing::macroByObjectType(const opf::model* m, ObjectType type, std::string& text) {
    return macroForObjectType(autoNamingOptions(m), type, text);
}

std::string MacroProcessing::getMacroOptionValue(const opf::model* m, ObjectType type) {
    std::string text;
    (void)macroByObjectType(m, type, text);
    return text;
}

bool MacroProcessing::setMacroOptionValue(opf::model* m, ObjectType type, const std::string& text) {
    opf::object* root = rootOf(m);
    if (root == nullptr) return false;
    const opf::vector_property* macros = autoNamingOptions(m);
    const int at = macroPosition(macros, type);
    if (text.empty()) {
        if (at < 0) return true;
        if (macros->size() == 1) return root->delete_property(id::auto_naming_macros);
        return root->delete_vecprop_element(id::auto_naming_macros, static_cast<std::uint32_t>(at));
    }
    const long_string_pair_property element(NBXLongStringPair{type, text});
    const bool stored = at >= 0
                            ? root->set_vecprop_element(id::auto_naming_macros, element, static_cast<std::uint32_t>(at))
                            : root->append_vecprop_element(id::auto_naming_macros, element);
    if (!stored) return false;
    return updateAllNamesOnMacroChange(m, type, false);
}

namespace {

bool isMySQLKind(std::uint32_t kind) { return kind == 166 || kind == 167 || kind == 196 || kind == 305 || kind == 357; }
bool isLogicalKind(std::uint32_t kind) { return kind == 321 || kind == 322; }
bool isOracleKind(std::uint32_t kind) {
    switch (kind) {
    case 35:
    case 53:
    case 61:
    case 62:
    case 343:
    case 358:
    case 359: return true;
    default: return false;
    }
}

struct NamingRow {
    MP::ObjectType type;
    std::uint32_t schemaType;
    const char* withSchema;
    const char* withoutSchema;
};

constexpr NamingRow naming_rows[] = {
    {MP::PrimaryKey, id::key_constraint, "%Table, %Schema", "%Table"},
    {MP::UniqueKey, id::key_constraint, "%Table, %Schema, %N (max order number when created)",
     "%Table %N (max order number when created)"},
    {MP::Relation, id::relation, "%Table, %ParentTable, %ChildTable, %Schema, %N (max order number when created)",
     "%Table, %ParentTable, %ChildTable, %N (max order number when created)"},
    {MP::Index, id::index, "%Table, %Schema, %N (max order number when created)",
     "%Table, %N (max order number when created)"},
    {MP::KeysIndex, id::index, "%Table, %Schema, %Key, %N (max order number when created)",
     "%Table, %Key, %N (max order number when created)"},
    {MP::TableCheckConstraint, id::table_check, "%Table, %Schema, %N (max order number when created)",
     "%Table, %N (max order number when created)"},
    {MP::ColumnCheckConstraint, id::column_check, "%Table, %Column, %Schema, %N (max order number when created)",
     "%Table, %Column, %N (max order number when created)"},
    {MP::NotNullConstraint, id::not_null, "%Table, %Column, %Schema, %N", "%Table, %Column, %N"},
    {MP::FKColumn, 0, "%Table, %ParentTable, %ParentColumn, %N (max order number when created)",
     "%Table, %ParentTable, %ParentColumn, %N (max order number when created)"},
    {MP::DefaultConstraint, 0, "%Table, %Column", "%Table, %Column"},
};

bool rowIncluded(MP::ObjectType type, std::uint32_t kind) {
    switch (type) {
    case MP::PrimaryKey: return !isMySQLKind(kind);
    case MP::Index:
    case MP::KeysIndex: return !isLogicalKind(kind);
    case MP::NotNullConstraint: return isOracleKind(kind);
    case MP::DefaultConstraint: return NBXDatabaseSQLServer::isSQLServerDatabase(kind);
    default: return true;
    }
}

std::string displayName(opf::model* m, MP::ObjectType type, std::uint32_t kind) {
    switch (type) {
    case MP::PrimaryKey: return "Primary Key Constraint";
    case MP::UniqueKey: return "Unique Key Constraint";
    case MP::Relation: return "Relation";
    case MP::Index: return "Index";
    case MP::KeysIndex: return "Key's Index";
    case MP::NotNullConstraint: return "Not Null Constraint";
    case MP::ColumnCheckConstraint: return NBXModel::metaNameObj(m, id::column, kind) + " Check Constraint";
    case MP::TableCheckConstraint: return NBXModel::metaNameObj(m, id::table, kind) + " Check Constraint";
    case MP::FKColumn: return "Foreign Key " + NBXModel::metaNameObj(m, id::column, kind);
    case MP::DefaultConstraint: return NBXModel::metaNameObj(m, id::column, kind) + " Default Constraint";
    default: return {};
    }
}

}  // namespace

std::vector<MP::AutoNamingOptions> MacroProcessing::objectTypes(opf::model* m) {
    std::vector<AutoNamingOptions> rows;
    if (m == nullptr) return rows;
    const std::uint32_t kind = services::databaseKind(m);
    for (const NamingRow& row : naming_rows) {
        if (!rowIncluded(row.type, kind)) continue;
        const bool schema = row.schemaType != 0 && NBXModel::objectTypeUsesSchema(m, row.schemaType);
        rows.push_back({row.type, displayName(m, row.type, kind), schema ? row.withSchema : row.withoutSchema});
    }
    return rows;
}

}  // namespace nbx::NBXAutoNaming
