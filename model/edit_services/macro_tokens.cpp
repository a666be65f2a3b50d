// The macro language: which objects take a macro, which tokens each naming
// object type resolves, what each token stands for, and resolving a text.

#include <array>
#include <memory>
#include <unordered_map>

#include "edit_services/auto_naming_ids.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/relations/relation_base.h"
#include "nbx/auto_naming.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "services/object_facts.h"

namespace nbx::NBXAutoNaming {
namespace {

namespace id = auto_naming;
using MP = MacroProcessing;

bool isMacroFKColumn(const opf::object* o) {
    return o != nullptr && o->type() == id::column &&
           (o->has_local_property(id::parent_column_of_migrated) || columns::NBXTableOrViewColumn::isFK(o));
}

std::string nameOfObject(const opf::object* o) { return o != nullptr ? opf::object_name(o) : std::string(); }

// The column an FK column is named after: the one it is being migrated
// from while that is recorded, else its first parent column.
const opf::object* macroParentColumn(const opf::object* column) {
    if (column->has_local_property(id::parent_column_of_migrated))
        return NBXObject::referenceProp(column, id::parent_column_of_migrated);
    std::vector<opf::object*> parents;
    columns::NBXTableOrViewColumn::parentColumns(column, parents);
    return parents.empty() ? nullptr : parents.front();
}

class MacroHandler {
public:
    virtual ~MacroHandler() = default;
    virtual std::string value(const opf::object* o) const = 0;
};

class TableMacroHandler final : public MacroHandler {
public:
    std::string value(const opf::object* o) const override {
        return MP::objectTypeAllowsMacros(o->type()) ? nameOfObject(NBXObject::ownerTable(o)) : std::string();
    }
};

class SchemaMacroHandler final : public MacroHandler {
public:
    std::string value(const opf::object* o) const override {
        switch (o->type()) {
        case id::index:
        case id::relation:
        case id::table_check:
        case id::column_check:
        case id::key_constraint:
        case id::not_null: break;
        default: return {};
        }
        const opf::meta_object* meta = services::metaTypeOf(o);
        if (meta == nullptr || meta->property(id::schema) == nullptr) return {};
        if (NBXObject::referenceProp(o, id::schema) == nullptr) return {};
        std::string text;
        NBXObject::dbOwner(o, text);
        return text;
    }
};

class ColumnMacroHandler final : public MacroHandler {
public:
    std::string value(const opf::object* o) const override {
        switch (o->type()) {
        case id::column_check:
        case id::default_constraint:
        case id::not_null: return nameOfObject(o->owner(id::column));
        default: return {};
        }
    }
};

class N_MacroHandler final : public MacroHandler {
public:
    std::string value(const opf::object* o) const override {
        if (!o->has_property(id::n_value)) return {};
        std::string number = std::to_string(NBXObject::intProp(o, id::n_value));
        opf::model* m = o->model();
        const std::int32_t width = m != nullptr ? NBXObject::intProp(m->as_object(), id::n_macro_width) : 0;
        if (width >= 1 && width <= 9 && number.size() < static_cast<std::size_t>(width))
            number.insert(0, static_cast<std::size_t>(width) - number.size(), '0');
        return number;
    }
};

class ParentTableMacroHandler final : public MacroHandler {
public:
    std::string value(const opf::object* o) const override {
        if (o->type() == id::relation) return nameOfObject(relations::NBXRelationBase::parentTable(o));
        if (!isMacroFKColumn(o)) return {};
        const opf::object* parent = macroParentColumn(o);
        return parent != nullptr ? nameOfObject(parent->owner()) : std::string();
    }
};

class ChildTableMacroHandler final : public MacroHandler {
public:
    std::string value(const opf::object* o) const override {
        return o->type() == id::relation ? nameOfObject(relations::NBXRelationBase::childTable(o)) : std::string();
    }
};

class ParentColumnMacroHandler final : public MacroHandler {
public:
    std::string value(const opf::object* o) const override {
        return isMacroFKColumn(o) ? nameOfObject(macroParentColumn(o)) : std::string();
    }
};

class KeyConstraintMacroHandler final : public MacroHandler {
public:
    std::string value(const opf::object* o) const override {
        return o->type() == id::index ? nameOfObject(NBXObject::referenceProp(o, id::index_key)) : std::string();
    }
};

const std::unordered_map<std::string, std::unique_ptr<MacroHandler>>& macroHandlers() {
    static const auto table = [] {
        std::unordered_map<std::string, std::unique_ptr<MacroHandler>> t;
        t.emplace(MP::TABLE_MACRO, std::make_unique<TableMacroHandler>());
        t.emplace(MP::SCHEMA_MACRO, std::make_unique<SchemaMacroHandler>());
        t.emplace(MP::COLUMN_MACRO, std::make_unique<ColumnMacroHandler>());
        t.emplace(MP::N_MACRO, std::make_unique<N_MacroHandler>());
        t.emplace(MP::PARENTTABLE_MACRO, std::make_unique<ParentTableMacroHandler>());
        t.emplace(MP::CHILDTABLE_MACRO, std::make_unique<ChildTableMacroHandler>());
        t.emplace(MP::PARENTCOLUMN_MACRO, std::make_unique<ParentColumnMacroHandler>());
        t.emplace(MP::KEYCONSTRAINT_MACRO, std::make_unique<KeyConstraintMacroHandler>());
        return t;
    }();
    return table;
}

// A token of an allowed list: "%Schema" carries the meta type whose schema
// qualification decides whether it is resolved.
struct AllowedToken {
    const char* token;
    std::uint32_t schemaType;  // 0: always allowed
};

constexpr std::uint32_t always = 0;

const std::vector<AllowedToken>& allowedTokensOf(MP::ObjectType type) {
    static const std::array<std::vector<AllowedToken>, 10> rows = {{
        {{MP::TABLE_MACRO, always}, {MP::SCHEMA_MACRO, id::key_constraint}},
        {{MP::TABLE_MACRO, always}, {MP::SCHEMA_MACRO, id::key_constraint}, {MP::N_MACRO, always}},
        {{MP::PARENTTABLE_MACRO, always},
         {MP::CHILDTABLE_MACRO, always},
         {MP::TABLE_MACRO, always},
         {MP::SCHEMA_MACRO, id::relation},
         {MP::N_MACRO, always}},
        {{MP::TABLE_MACRO, always}, {MP::SCHEMA_MACRO, id::index}, {MP::N_MACRO, always}},
        {{MP::TABLE_MACRO, always},
         {MP::KEYCONSTRAINT_MACRO, always},
         {MP::SCHEMA_MACRO, id::index},
         {MP::N_MACRO, always}},
        {{MP::TABLE_MACRO, always},
         {MP::COLUMN_MACRO, always},
         {MP::SCHEMA_MACRO, id::not_null},
         {MP::N_MACRO, always}},
        {{MP::TABLE_MACRO, always},
         {MP::COLUMN_MACRO, always},
         {MP::SCHEMA_MACRO, id::column_check},
         {MP::N_MACRO, always}},
        {{MP::TABLE_MACRO, always}, {MP::SCHEMA_MACRO, id::table_check}, {MP::N_MACRO, always}},
        {{MP::PARENTTABLE_MACRO, always},
         {MP::PARENTCOLUMN_MACRO, always},
         {MP::TABLE_MACRO, always},
         {MP::N_MACRO, always}},
        {{MP::TABLE_MACRO, always}, {MP::COLUMN_MACRO, always}},
    }};
    return rows[static_cast<std::size_t>(type)];
}

bool isNamingType(MP::ObjectType type) { return type >= MP::PrimaryKey && type <= MP::DefaultConstraint; }

}  // namespace

MP::ObjectType MacroProcessing::translateObjectType(const opf::object* o) {
    if (o == nullptr) return None;
    switch (o->type()) {
    case id::key_constraint: {
        const opf::value_ref kind = o->read_property(id::key_kind);
        const auto* value = kind.as<std::int16_t>();
        if (value == nullptr) return None;
        return *value == 1 ? PrimaryKey : UniqueKey;
    }
    case id::relation: return Relation;
    case id::index: return NBXObject::referenceProp(o, id::index_key) == nullptr ? Index : KeysIndex;
    case id::not_null: return NotNullConstraint;
    case id::column_check: return ColumnCheckConstraint;
    case id::table_check: return TableCheckConstraint;
    case id::column: return isMacroFKColumn(o) ? FKColumn : None;
    case id::default_constraint: return DefaultConstraint;
    default: return None;
    }
}

bool MacroProcessing::objectTypeAllowsMacros(std::uint32_t meta_type) {
    switch (meta_type) {
    case id::column:
    case id::index:
    case id::relation:
    case id::table_check:
    case id::column_check:
    case id::key_constraint:
    case id::default_constraint:
    case id::not_null: return true;
    default: return false;
    }
}

bool MacroProcessing::allowedMacros(opf::model* m, ObjectType type, std::vector<std::string>& out) {
    if (!isNamingType(type)) return false;
    for (const AllowedToken& t : allowedTokensOf(type)) {
        if (t.schemaType != always && !NBXModel::objectTypeUsesSchema(m, t.schemaType)) continue;
        out.emplace_back(t.token);
    }
    return true;
}

bool MacroProcessing::containsMacro(const std::string& text, const std::string& token) {
    return !token.empty() && text.find(token) != std::string::npos;
}

bool MacroProcessing::macroValue(const opf::object* o, const std::string& token, std::string& value) {
    const auto& handlers = macroHandlers();
    const auto found = handlers.find(token);
    if (found == handlers.end() || o == nullptr) return false;
    value = found->second->value(o);
    return true;
}

namespace {

// Replaces every occurrence of the token with the value, searching on
// behind each inserted value; true when one was replaced.
bool replaceToken(std::string& text, const std::string& token, const std::string& value) {
    bool replaced = false;
    std::size_t at = text.find(token);
    while (at != std::string::npos) {
        text.replace(at, token.size(), value);
        replaced = true;
        at = text.find(token, at + value.size());
    }
    return replaced;
}

}  // namespace

bool MacroProcessing::resolveMacroName(const opf::object* o, ObjectType type, std::string& text) {
    if (o == nullptr) return false;
    std::vector<std::string> tokens;
    if (!allowedMacros(o->model(), type, tokens)) return false;
    bool replaced = false;
    for (const std::string& token : tokens) {
        if (text.find(token) == std::string::npos) continue;
        std::string value;
        (void)macroValue(o, token, value);  // every allowed token has a handler
        replaced = replaceToken(text, token, value) || replaced;
    }
    return replaced;
}

bool MacroProcessing::resolveMacroName(opf::model* m, ObjectType type, std::string& text,
                                       const std::map<std::string, std::string>& values) {
    std::vector<std::string> tokens;
    if (!allowedMacros(m, type, tokens)) return false;
    for (const std::string& token : tokens) {
        if (text.find(token) == std::string::npos) continue;
        const auto found = values.find(token);
        if (found == values.end() || found->second.empty()) return false;
        (void)replaceToken(text, token, found->second);
    }
    return true;
}

}  // namespace nbx::NBXAutoNaming
