// How a key constraint keeps its index in step with its column list, and the
// key's step of a database change.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "hooks/keys/index.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/keys/key_index_sync.h"
#include "hooks/keys/key_property_ids.h"
#include "hooks/tables/table_or_mview.h"
#include "nbx/database_families.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "objects/object_rules.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::keys {

namespace key_index {

bool isNormal(const opf::object* o) { return o != nullptr && o->state() == opf::state_normal; }

bool ownedByTable(const opf::object* key) {
    return key != nullptr && key->owner() != nullptr && object_rules::isTableKind(key->owner()->type());
}

bool createKeyIndex(opf::object* key, opf::object* index) {
    if (NBXObject::isLogical(key)) return true;  // logical models have no indexes
    if (index == nullptr) {
        index = opf::framework::instance().create_object(meta_type::index, key->owner());
        if (index == nullptr) return false;
        std::vector<opf::object*> key_columns;
        NBXKeyConstraint::columns(key, key_columns);
        for (opf::object* column : key_columns) {
            if (NBXIndex::addColumn(index, column) == nullptr) return false;
        }
    }
    if (!NBXKeyConstraint::setIndex(key, index)) return false;
    return index->set_property(prop::auto_generated_by_key, opf::bool_property(true));
}

bool deleteGeneratedIndex(opf::object* key) {
    opf::object* index = NBXKeyConstraint::index(key);
    if (!isNormal(index)) return true;
    if (!index->delete_property(prop::index_key)) return false;
    if (!NBXIndex::generatedByKeyConstraint(index) || !isNormal(index)) return true;
    return opf::framework::instance().delete_object(index);
}

bool checkPrimaryKeyChange(const opf::object* key) {
    if (NBXKeyConstraint::type(key) != NBXKeyConstraint::Primary || !ownedByTable(key)) return true;
    if (!tables::NBXTableOrMView::dependent(key->owner())) return true;
    NBXException::showWarning(
        "Attempting to change/delete the Primary Key Constraint, " + opf::object_full_path_name(key) +
            ":\n\nThe primary key constraint can not be changed/deleted when identifying relations are coming into "
            "the table.  If you want to change/delete the primary key constraint, first change the type of any "
            "incoming identifying relations to non-identifying.",
        NBXException::MsgBoxOk);
    return false;
}

bool syncIndexMemberOrder(opf::object* key) {
    opf::object* index = NBXKeyConstraint::index(key);
    if (index == nullptr) return true;
    std::vector<opf::object*> key_columns;
    NBXKeyConstraint::columns(key, key_columns);
    if (!key->set_property(prop::originated_column_order_change, opf::bool_property(true))) return false;
    if (!NBXIndex::orderMembersByColumns(index, key_columns)) return false;
    return key->delete_property(prop::originated_column_order_change);
}

bool removeKeyColumnFromIndex(opf::object* key, opf::object* column) {
    opf::object* index = NBXKeyConstraint::index(key);
    if (index == nullptr || NBXObject::boolProp(index, prop::originated_remove_column, false)) return true;
    opf::object* member = NBXIndex::usesColumn(index, column);
    if (!isNormal(member)) return true;
    if (!key->set_property(prop::originated_remove_column, opf::bool_property(true))) return false;
    if (!opf::framework::instance().delete_object(member)) return false;
    return key->delete_property(prop::originated_remove_column);
}

bool syncIndexWithKeyColumns(opf::object* key) {
    opf::object* index = NBXKeyConstraint::index(key);
    if (index == nullptr) return true;
    std::vector<opf::object*> key_columns;
    NBXKeyConstraint::columns(key, key_columns);
    for (opf::object* column : key_columns) {
        if (NBXIndex::usesColumn(index, column) == nullptr && NBXIndex::addColumn(index, column) == nullptr) {
            return false;
        }
    }
    std::vector<opf::object*> member_columns;
    NBXIndex::columns(index, member_columns);
    for (opf::object* column : member_columns) {
        if (std::find(key_columns.begin(), key_columns.end(), column) != key_columns.end()) continue;
        if (!removeKeyColumnFromIndex(key, column)) return false;
    }
    if (NBXObject::boolProp(index, prop::originated_column_order_change, false) ||
        !NBXIndex::syncMemberOrderWithKeyConstraint(index)) {
        return true;
    }
    return syncIndexMemberOrder(key);
}

bool copyKeyColumns(opf::object* key, const opf::object* parent_key) {
    const opf::object* parent_table = NBXObject::ownerTable(parent_key);
    const opf::object* own_table = NBXObject::ownerTable(key);
    if (parent_table == nullptr || own_table == nullptr) return true;
    std::vector<opf::object*> parent_columns;
    NBXKeyConstraint::columns(parent_key, parent_columns);
    for (const opf::object* parent_column : parent_columns) {
        opf::object* column = NBXObject::findInheritingChild(own_table, parent_column, true, parent_column->type());
        if (column == nullptr || NBXKeyConstraint::usesColumn(key, column)) continue;
        if (!NBXKeyConstraint::addColumn(key, column)) return false;
    }
    return true;
}

}  // namespace key_index

namespace {

bool isLogicalKind(std::uint32_t kind) { return kind == meta_type::logical || kind == meta_type::conceptual; }

std::string keyIndexUpperCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

bool NBXKeyConstraint::onKeyDatabaseChanged(opf::object* key, std::uint32_t new_kind, std::uint32_t old_kind) {
    if (key == nullptr) return false;
    if (NBXDatabaseMySQL::isMySQLDatabase(new_kind) && !NBXDatabaseMySQL::isMySQLDatabase(old_kind) &&
        type(key) == Primary && keyIndexUpperCased(NBXObject::stringProp(key, prop::name)) != "PRIMARY" &&
        !key->set_property(prop::name, opf::string_property("PRIMARY"))) {
        return false;
    }
    if (isLogicalKind(old_kind) && !isLogicalKind(new_kind) && index(key) == nullptr) {
        return key_index::createKeyIndex(key, nullptr);
    }
    return true;
}

}  // namespace nbx::keys
