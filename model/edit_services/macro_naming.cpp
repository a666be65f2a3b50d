// Naming one object from a macro: its order number, the generated name, a
// name set and marked as macro-made, and the names of migrated FK columns.

#include <algorithm>
#include <vector>

#include "edit_services/auto_naming_ids.h"
#include "naming/sibling_names.h"
#include "nbx/auto_naming.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::NBXAutoNaming {
namespace {

namespace id = auto_naming;

std::int32_t nValueOf(const opf::object* o) {
    bool found = false;
    const std::int32_t n = NBXObject::intProp(o, id::n_value, &found);
    return found ? n : 0;
}

// The largest "N Value" among the owner's children of the type, the object
// itself included; 0 without one. The per-model sibling index answers, so
// numbering n new children stays linear.
std::int32_t largestNValueAmong(const opf::object* owner, std::uint32_t type, const opf::object* member) {
    if (member == nullptr) {
        if (owner->num_children_of_type(type) == 0) return 0;
        member = owner->child_at(type, 0);
    }
    return std::max(naming::sibling_names::largestNValue(member), nValueOf(member));
}

}  // namespace

std::int32_t MacroProcessing::nextN_Val(const opf::object* o) {
    const opf::object* owner = o != nullptr ? o->owner() : nullptr;
    if (owner == nullptr) return 1;
    const std::uint32_t type = o->type();
    // Not-null and column check constraints are numbered through the whole
    // table: every column's constraints of the kind count.
    if ((type == id::not_null || type == id::column_check) && owner->owner() != nullptr) {
        // Taken in one pass: a look-up by position finds the columns among
        // the table's children again for each one.
        std::vector<opf::object*> columns;
        opf::children_by_type(owner->owner(), columns, owner->type());
        std::int32_t largest = 0;
        for (const opf::object* column : columns)
            largest = std::max(largest, largestNValueAmong(column, type, column == owner ? o : nullptr));
        return largest + 1;
    }
    return largestNValueAmong(owner, type, o) + 1;
}

bool MacroProcessing::generateName(const opf::object* o, std::string& text) {
    if (o == nullptr || o->model() == nullptr) return false;
    const ObjectType type = translateObjectType(o);
    if (type == None) return false;
    if (!macroByObjectType(o->model(), type, text)) return false;
    (void)resolveMacroName(o, type, text);  // a macro without tokens is its literal text
    return true;
}

bool MacroProcessing::setNameFromMacro(opf::object* o, ObjectType type, std::string macro) {
    if (o == nullptr) return false;
    if (!resolveMacroName(o, type, macro)) return true;
    if (!o->set_property(id::name, opf::string_property(macro))) return false;
    // The naming options may have changed the name while it was set (case,
    // length, special characters, uniqueness): then it is not the macro's.
    if (opf::object_name(o) != macro) return true;
    return o->set_property(id::name_has_macro_value, opf::bool_property(true));
}

bool MacroProcessing::generateFKColumnName(const opf::object* column, std::string& text, const std::string& table,
                                           const std::string& parentTable, const std::string& parentColumn) {
    if (containsMacro(text, N_MACRO)) return false;
    const std::map<std::string, std::string> values = {
        {TABLE_MACRO, table}, {PARENTTABLE_MACRO, parentTable}, {PARENTCOLUMN_MACRO, parentColumn}};
    // A token left without a value would stay in the name as literal text.
    std::string resolved = text;
    if (!resolveMacroName(column != nullptr ? column->model() : nullptr, FKColumn, resolved, values)) return false;
    text = resolved;
    return true;
}

bool MacroProcessing::setFKColumnNameFromMacro(opf::object* column, opf::object* parentColumn,
                                               const std::string& macro) {
    if (column == nullptr) return false;
    if (!column->set_property(id::parent_column_of_migrated, opf::reference_property(parentColumn))) return false;
    if (!setNameFromMacro(column, FKColumn, macro)) return false;
    return column->delete_property(id::parent_column_of_migrated);
}

bool MacroProcessing::allowMacroProcessing(const opf::model* m) {
    return m == nullptr || NBXObject::shortProp(const_cast<opf::model*>(m)->as_object(), id::model_state, 0) == 0;
}

bool MacroProcessing::objecHasMacroName(const opf::object* o) {
    return o != nullptr && NBXObject::boolProp(o, id::name_has_macro_value, false);
}

}  // namespace nbx::NBXAutoNaming
