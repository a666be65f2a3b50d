// Keeping macro-made names current: the names that follow a renamed table,
// key, column or schema, a changed schema, key kind, parent or key, and a
// changed macro. Every rename goes through setNameFromMacro, whose own name
// change starts the naming options' rule again, so a rename cascades down
// (a table's FK columns, the FK columns migrating from those, ...). A name
// the user typed (806 gone) stops the cascade at its object.

#include "edit_services/auto_naming_ids.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/relation.h"
#include "hooks/tables/table_or_view.h"
#include "nbx/auto_naming.h"
#include "nbx/naming_options.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace nbx::NBXAutoNaming {
namespace {

namespace id = auto_naming;
using MP = MacroProcessing;

// The type's macro when the model has macros, the type has one and it holds the token.
bool macroWithToken(const opf::model* m, MP::ObjectType type, const char* token, std::string& macro) {
    return MP::macroByObjectType(m, type, macro) && MP::containsMacro(macro, token);
}

std::vector<opf::object*> childrenOfType(const opf::object* owner, std::uint32_t type) {
    std::vector<opf::object*> out;
    opf::children_by_type(owner, out, type);
    return out;
}

// The children of the type of each of the owner's children of the column type.
std::vector<opf::object*> columnChildren(const opf::object* owner, std::uint32_t columnType, std::uint32_t type) {
    std::vector<opf::object*> out;
    for (const opf::object* column : childrenOfType(owner, columnType)) {
        const std::vector<opf::object*> some = childrenOfType(column, type);
        out.insert(out.end(), some.begin(), some.end());
    }
    return out;
}

bool firstInheritsFrom(const opf::object* o, const opf::object* source) { return o->inherits_from_at(0) == source; }

bool isTableCascadeType(std::uint32_t type) {
    switch (type) {
    case id::table:
    case id::internal_table:
    case id::type_table:
    case id::materialized_view:
    case id::view:
    case id::common_table_expression:
    case id::internal_view: return true;
    default: return false;
    }
}

std::uint32_t columnTypeOf(std::uint32_t tableType) {
    switch (tableType) {
    case id::view: return 63;
    case id::materialized_view: return 119;
    default: return id::column;
    }
}

// The relations the table is the parent of, named by a macro that holds %ParentTable.
bool renameRelationsParentedBy(const opf::object* t, const opf::model* m) {
    std::string macro;
    if (!macroWithToken(m, MP::Relation, MP::PARENTTABLE_MACRO, macro)) return true;
    std::vector<opf::object*> parentTo;
    if (const opf::vector_property* list = t->read_property(id::parent_to_relations).as_vector()) {
        for (const opf::abstract_property* element : list->elements())
            if (const auto* ref = dynamic_cast<const opf::reference_property*>(element))
                if (ref->value() != nullptr) parentTo.push_back(ref->value());
    }
    return MP::updateObjectNames(parentTo, MP::Relation, macro, false, nullptr, false);
}

bool eligibleForSingleUpdate(opf::object* o) {
    return MP::allowMacroProcessing(o->model()) &&
           (NBXNamingOptions::NBXNamingOptionsUtil::hasModelDefaultName(o) || MP::objecHasMacroName(o));
}

}  // namespace

bool fk_columns_filter::do_it(const opf::object* o) const {
    return !(o != nullptr && o->type() == id::column &&
             (o->has_local_property(id::parent_column_of_migrated) || columns::NBXTableOrViewColumn::isFK(o)));
}

bool key_type_filter::do_it(const opf::object* o) const { return NBXObject::shortProp(o, id::key_kind, 0) != kind_; }

bool keyindex_filter::do_it(const opf::object* o) const {
    const bool hasKey = NBXObject::referenceProp(o, id::index_key) != nullptr;
    return withKey_ ? !hasKey : hasKey;
}

bool MacroProcessing::updateObjectNames(const std::vector<opf::object*>& objects, ObjectType type,
                                        const std::string& macro, bool allowDefault, const opf::filter* f, bool force) {
    for (opf::object* o : objects) {
        const bool eligible = force || objecHasMacroName(o) ||
                              (allowDefault && NBXNamingOptions::NBXNamingOptionsUtil::hasModelDefaultName(o));
        if (!eligible) continue;
        if (f != nullptr && f->do_it(o)) continue;
        if (!setNameFromMacro(o, type, macro)) return false;
    }
    return true;
}

bool MacroProcessing::updateChildrenNames(const opf::object* owner, std::uint32_t meta_type, ObjectType type,
                                          const std::string& macro, bool allowDefault, const opf::filter* f,
                                          bool force) {
    if (owner == nullptr) return true;
    return updateObjectNames(childrenOfType(owner, meta_type), type, macro, allowDefault, f, force);
}

bool MacroProcessing::regenerateDependentNames(opf::object* o) {
    if (o == nullptr) return true;
    const std::uint32_t type = o->type();
    if (isTableCascadeType(type)) return regenerateDependentNamesOnTableNameChange(o);
    switch (type) {
    case id::key_constraint:
    case id::relation: return regenerateDependentNamesOnKeyNameChange(o);
    case id::column: return regenerateDependentNamesOnColumnNameChange(o);
    case id::schema_type: return regenerateDependentNamesOnSchemaNameChange(o);
    default: return true;
    }
}

bool MacroProcessing::regenerateDependentNamesOnTableNameChange(opf::object* t) {
    const opf::model* m = t->model();
    // Besides the relations it is the parent of, only a table's children and
    // the columns migrated from them follow its name: for a table without
    // children (every table as it is made and first named) the model's
    // macros are not looked up for them.
    if (!t->has_children()) return renameRelationsParentedBy(t, m);
    std::string macro;
    const fk_columns_filter fkColumns;
    if (macroWithToken(m, FKColumn, TABLE_MACRO, macro) &&
        !updateChildrenNames(t, id::column, FKColumn, macro, false, &fkColumns, false))
        return false;
    if (macroWithToken(m, FKColumn, PARENTTABLE_MACRO, macro)) {
        std::vector<opf::object*> migrated;
        tables::NBXTableOrView::allChildColumns(t, migrated, false);
        std::vector<opf::object*> direct;
        for (opf::object* column : migrated) {
            const opf::object* source = column->inherits_from_at(0);
            if (source != nullptr && source->owner() == t) direct.push_back(column);
        }
        if (!updateObjectNames(direct, FKColumn, macro, false, nullptr, false)) return false;
    }
    const keyindex_filter withoutKey(false);
    if (macroWithToken(m, Index, TABLE_MACRO, macro) &&
        !updateChildrenNames(t, id::index, Index, macro, false, &withoutKey, false))
        return false;
    const keyindex_filter withKey(true);
    if (macroWithToken(m, KeysIndex, TABLE_MACRO, macro) &&
        !updateChildrenNames(t, id::index, KeysIndex, macro, false, &withKey, false))
        return false;
    const key_type_filter primary(1);
    if (macroWithToken(m, PrimaryKey, TABLE_MACRO, macro) &&
        !updateChildrenNames(t, id::key_constraint, PrimaryKey, macro, false, &primary, false))
        return false;
    const key_type_filter unique(0);
    if (macroWithToken(m, UniqueKey, TABLE_MACRO, macro) &&
        !updateChildrenNames(t, id::key_constraint, UniqueKey, macro, false, &unique, false))
        return false;
    if ((macroWithToken(m, Relation, TABLE_MACRO, macro) || macroWithToken(m, Relation, CHILDTABLE_MACRO, macro)) &&
        !updateChildrenNames(t, id::relation, Relation, macro, false, nullptr, false))
        return false;
    if (!renameRelationsParentedBy(t, m)) return false;
    if (macroWithToken(m, TableCheckConstraint, TABLE_MACRO, macro) &&
        !updateChildrenNames(t, id::table_check, TableCheckConstraint, macro, false, nullptr, false))
        return false;
    const std::uint32_t columnType = id::column;
    if (macroWithToken(m, ColumnCheckConstraint, TABLE_MACRO, macro) &&
        !updateObjectNames(columnChildren(t, columnType, id::column_check), ColumnCheckConstraint, macro, false,
                           nullptr, false))
        return false;
    if (macroWithToken(m, NotNullConstraint, TABLE_MACRO, macro) &&
        !updateObjectNames(columnChildren(t, columnType, id::not_null), NotNullConstraint, macro, false, nullptr,
                           false))
        return false;
    if (macroWithToken(m, DefaultConstraint, TABLE_MACRO, macro) &&
        !updateObjectNames(columnChildren(t, columnType, id::default_constraint), DefaultConstraint, macro, false,
                           nullptr, false))
        return false;
    return true;
}

bool MacroProcessing::regenerateDependentNamesOnKeyNameChange(opf::object* k) {
    std::string macro;
    if (!macroWithToken(k->model(), KeysIndex, KEYCONSTRAINT_MACRO, macro)) return true;
    opf::object* index =
        k->type() == id::relation ? relations::NBXRelation::index(k) : keys::NBXKeyConstraint::index(k);
    if (index == nullptr) return true;
    return updateObjectNames({index}, KeysIndex, macro, false, nullptr, false);
}

bool MacroProcessing::regenerateDependentNamesOnColumnNameChange(opf::object* c) {
    const opf::model* m = c->model();
    std::string macro;
    // A column without constraints of a kind has none to rename: its macro
    // is not looked up (a read of the model's macros each). Most columns,
    // and every column as it is made, have none.
    auto constraintsFollow = [&](std::uint32_t constraint_type, ObjectType type) {
        return c->num_children_of_type(constraint_type) == 0 || !macroWithToken(m, type, COLUMN_MACRO, macro) ||
               updateChildrenNames(c, constraint_type, type, macro, false, nullptr, false);
    };
    // Most columns have no children at all: one question answers for the three kinds.
    if (c->has_children() && (!constraintsFollow(id::column_check, ColumnCheckConstraint) ||
                              !constraintsFollow(id::not_null, NotNullConstraint) ||
                              !constraintsFollow(id::default_constraint, DefaultConstraint)))
        return false;
    // Only a column some column inherits from can have FK columns migrated
    // from it: for the others (every column as it is made) the FK column
    // macro is not looked up.
    if (!c->inheriting_objects().empty() && macroWithToken(m, FKColumn, PARENTCOLUMN_MACRO, macro)) {
        std::vector<opf::object*> migrated;
        columns::NBXTableOrViewColumn::allChildColumns(c, migrated, false);
        std::vector<opf::object*> direct;
        for (opf::object* column : migrated)
            if (firstInheritsFrom(column, c)) direct.push_back(column);
        if (!updateObjectNames(direct, FKColumn, macro, false, nullptr, false)) return false;
    }
    return true;
}

bool MacroProcessing::regenerateDependentNamesOnSchemaNameChange(opf::object* s) {
    const opf::model* m = s->model();
    if (autoNamingOptions(m) == nullptr) return true;
    for (opf::object* o : s->referencing_objects()) {
        switch (o->type()) {
        case id::key_constraint:
        case id::relation:
        case id::table_check:
        case id::column_check:
        case id::not_null:
        case id::index: break;
        default: continue;
        }
        const ObjectType type = translateObjectType(o);
        if (type == None) return false;  // a key constraint without a key kind
        std::string macro;
        if (macroWithToken(m, type, SCHEMA_MACRO, macro) && !updateObjectNames({o}, type, macro, false, nullptr, false))
            return false;
    }
    return true;
}

bool MacroProcessing::regenerateNameOnSchemaChange(opf::object* o) {
    if (o == nullptr) return true;
    const ObjectType type = translateObjectType(o);
    std::string macro;
    if (type == None || !macroWithToken(o->model(), type, SCHEMA_MACRO, macro)) return true;
    return updateObjectNames({o}, type, macro, false, nullptr, false);
}

bool MacroProcessing::updateAllNamesOnMacroChange(opf::model* m, ObjectType type, bool force) {
    std::string macro;
    if (type < PrimaryKey || type > DefaultConstraint || !macroByObjectType(m, type, macro)) return true;
    const opf::object* root = m->as_object();
    const fk_columns_filter fkColumns;
    const keyindex_filter withoutKey(false);
    const keyindex_filter withKey(true);
    const key_type_filter primary(1);
    const key_type_filter unique(0);
    for (const std::uint32_t tableType : {id::table, id::view, id::materialized_view}) {
        for (const opf::object* t : childrenOfType(root, tableType)) {
            const std::uint32_t columnType = columnTypeOf(tableType);
            bool done = true;
            switch (type) {
            case FKColumn: done = updateChildrenNames(t, id::column, type, macro, true, &fkColumns, force); break;
            case Index: done = updateChildrenNames(t, id::index, type, macro, true, &withoutKey, force); break;
            case KeysIndex: done = updateChildrenNames(t, id::index, type, macro, true, &withKey, force); break;
            case PrimaryKey:
                done = updateChildrenNames(t, id::key_constraint, type, macro, true, &primary, force);
                break;
            case UniqueKey: done = updateChildrenNames(t, id::key_constraint, type, macro, true, &unique, force); break;
            case Relation: done = updateChildrenNames(t, id::relation, type, macro, true, nullptr, force); break;
            case TableCheckConstraint:
                done = updateChildrenNames(t, id::table_check, type, macro, false, nullptr, force);
                break;
            case ColumnCheckConstraint:
                done = updateObjectNames(columnChildren(t, columnType, id::column_check), type, macro, false, nullptr,
                                         force);
                break;
            case NotNullConstraint:
                done =
                    updateObjectNames(columnChildren(t, columnType, id::not_null), type, macro, false, nullptr, force);
                break;
            case DefaultConstraint:
                done = updateObjectNames(columnChildren(t, columnType, id::default_constraint), type, macro, false,
                                         nullptr, force);
                break;
            default: break;
            }
            if (!done) return false;
        }
    }
    return true;
}

bool MacroProcessing::updateKeyConstraintNameOnTypeChange(opf::object* key, std::int16_t newType) {
    if (key == nullptr || !eligibleForSingleUpdate(key)) return true;
    const ObjectType type = newType == 1 ? PrimaryKey : UniqueKey;
    const std::string macro = getMacroOptionValue(key->model(), type);
    return macro.empty() || setNameFromMacro(key, type, macro);
}

bool MacroProcessing::updateRelationNameOnParentChange(opf::object* relation) {
    if (relation == nullptr || !eligibleForSingleUpdate(relation)) return true;
    const std::string macro = getMacroOptionValue(relation->model(), Relation);
    if (macro.empty() || !containsMacro(macro, PARENTTABLE_MACRO)) return true;
    return setNameFromMacro(relation, Relation, macro);
}

bool MacroProcessing::updateIndexNameOnKeyChange(opf::object* index) {
    if (index == nullptr || !eligibleForSingleUpdate(index)) return true;
    const std::string macro = getMacroOptionValue(index->model(), KeysIndex);
    if (macro.empty() || !containsMacro(macro, KEYCONSTRAINT_MACRO)) return true;
    return setNameFromMacro(index, KeysIndex, macro);
}

bool MacroProcessing::updateConstraintNameOnNotNullChangeChange(opf::object* constraint) {
    if (constraint == nullptr || !allowMacroProcessing(constraint->model())) return true;
    if (opf::object_name(constraint) != "Not_Null_Constraint" && !objecHasMacroName(constraint)) return true;
    const std::string macro = getMacroOptionValue(constraint->model(), NotNullConstraint);
    return macro.empty() || setNameFromMacro(constraint, NotNullConstraint, macro);
}

}  // namespace nbx::NBXAutoNaming
