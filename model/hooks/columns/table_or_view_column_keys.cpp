// Column keys: whether a column is a primary, foreign or alternate key member,
// whether it must be in the primary key or NOT NULL, and making it a key
// member or taking it out.

#include "hooks/columns/column_property_ids.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation_base_domain.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "objects/object_rules.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx::columns {

namespace {

using relations::NBXRelationBaseDomain;

std::vector<opf::object*> tableKeys(const opf::object* table) {
    std::vector<opf::object*> out;
    tables::NBXTableOrViewDomain::keys(table, out);
    return out;
}

constexpr std::int32_t nested_table_type = 4;  // 227 Type (an Integer) of a Type

bool keysIsColumnType(std::uint32_t type) {
    return type == meta_type::column || type == meta_type::view_column || type == meta_type::mview_column;
}

// The table whose keys count for the column: its owner, or the owner's table
// when the owner is not a table or view kind (a nested column).
opf::object* keyTable(const opf::object* column) {
    opf::object* owner = column->owner();
    if (owner == nullptr) return nullptr;
    if (object_rules::isTableOrViewDomain(owner->type())) return owner;
    return NBXObject::ownerTable(owner);
}

bool holdsNestedTable(const opf::object* column) {
    const opf::object* datatype = relations::referenceOf(column, relations::prop::datatype);
    return datatype != nullptr && opf::value_of<std::int32_t>(*datatype, 227, 0) == nested_table_type;
}

bool isDB2Kind(std::uint32_t kind) {
    switch (kind) {
    case 210:
    case 211:
    case 212:
    case 213:
    case 252:
    case 347:
    case 228:
    case 229:
    case 230: return true;
    default: return false;
    }
}

bool isDB2zOSKind(std::uint32_t kind) { return kind == 228 || kind == 229 || kind == 230; }

void setReason(std::string* reason, const char* text) {
    if (reason != nullptr) *reason = text;
}

}  // namespace

bool NBXTableOrViewColumn::isTableOrViewColumn(const opf::object* o) {
    return o != nullptr && keysIsColumnType(o->type());
}

bool NBXTableOrViewColumn::isFK(const opf::object* column) {
    return column != nullptr && keysIsColumnType(column->type()) && object_rules::isForeignKeyColumn(column);
}

bool NBXTableOrViewColumn::isFK(const std::vector<opf::object*>& columns) {
    for (const opf::object* column : columns)
        if (isFK(column)) return true;
    return false;
}

bool NBXTableOrViewColumn::isPK(const opf::object* column) {
    if (column == nullptr) return false;
    // A column being made that nothing references yet is in no key. Asked
    // while it takes its template, the table's primary key would tie the
    // recorded take to the key: setting the key would drop the recording,
    // and the foreign-key columns made after it would each take their
    // template for real.
    if (column->state() == opf::state_being_created && column->referencing_objects().empty()) return false;
    const opf::object* table = keyTable(column);
    if (table == nullptr) return false;
    return keys::NBXKeyConstraint::usesColumn(relations::referenceOf(table, relations::prop::primary_key), column);
}

bool NBXTableOrViewColumn::isAK(const opf::object* column) {
    if (column == nullptr) return false;
    const opf::object* table = NBXObject::ownerTable(column);
    if (table == nullptr || table->type() == meta_type::table_template) return false;
    for (const opf::object* key : tableKeys(table)) {
        if (opf::value_of<std::int16_t>(*key, relations::prop::key_type, 0) == 0 &&
            keys::NBXKeyConstraint::usesColumn(key, column))
            return true;
    }
    return false;
}

opf::object* NBXTableOrViewColumn::idRelation(const opf::object* column) {
    for (opf::object* relation : relations::references(column, relations::prop::column_relations)) {
        const std::int16_t type = NBXRelationBaseDomain::type(relation);
        if (type == NBXRelationBaseDomain::Identifying || type == NBXRelationBaseDomain::SubcatType) return relation;
    }
    return nullptr;
}

bool NBXTableOrViewColumn::mustBePk(const opf::object* column) { return idRelation(column) != nullptr; }

bool NBXTableOrViewColumn::mustBePk(const std::vector<opf::object*>& columns) {
    for (const opf::object* column : columns)
        if (mustBePk(column)) return true;
    return false;
}

bool NBXTableOrViewColumn::mustBeNotNull(const opf::object* column, std::string* reason) {
    if (column == nullptr) return false;
    if (holdsNestedTable(column)) return false;
    if (isPK(column)) {
        setReason(reason, "is a PK Column");
        return true;
    }
    for (const opf::object* relation : relations::references(column, relations::prop::column_relations)) {
        // Only a mandatory end someone chose counts, not the meta default.
        if (!NBXRelationBaseDomain::parentIsOptional(relation) &&
            opf::defines_property(relation, relations::prop::parent_optionality)) {
            setReason(reason, "is an FK Column of a relation that does not allow NULLs");
            return true;
        }
    }
    const std::uint32_t kind = NBXObject::databaseType(column);
    const std::uint32_t type = column->type();
    if (isDB2Kind(kind) &&
        (type == meta_type::column || type == meta_type::column_template || type == meta_type::mview_column) &&
        opf::value_of<bool>(*column, column_property::auto_increment, false)) {
        setReason(reason, "Identity Column is not allowed to have NULLs");
        return true;
    }
    if (isDB2zOSKind(kind) && (type == meta_type::column || type == meta_type::mview_column) &&
        opf::value_of<bool>(*column, column_property::as_security_label, false)) {
        setReason(reason, "Security Label Column is not allowed to have NULLs");
        return true;
    }
    return false;
}

bool NBXTableOrViewColumn::mustBeNotNull(const std::vector<opf::object*>& columns) {
    for (const opf::object* column : columns)
        if (mustBeNotNull(column)) return true;
    return false;
}

bool NBXTableOrViewColumn::setIsPk(opf::object* column, bool add) {
    if (column == nullptr || column->model() == nullptr) return false;
    if (add) {
        if (isPK(column)) return true;
        opf::transaction_object transaction(column->model(), "Add Column to PK");
        opf::object* owner = NBXObject::tableDomainOwner(column);
        if (owner == nullptr) return false;
        opf::object* key = relations::referenceOf(owner, relations::prop::primary_key);
        if (key == nullptr) key = tables::NBXTableOrViewDomain::createPkConstraint(owner);
        if (key == nullptr || !keys::NBXKeyConstraint::addColumn(key, column)) return false;
        return transaction.commit();
    }
    if (!isPK(column)) return true;
    const std::uint32_t table_type = column->type() == meta_type::column         ? meta_type::table
                                     : column->type() == meta_type::view_column  ? meta_type::view
                                     : column->type() == meta_type::mview_column ? meta_type::materialized_view
                                                                                 : 0;
    opf::object* table = table_type != 0 ? column->owner(table_type) : nullptr;
    if (table == nullptr) return true;
    opf::transaction_object transaction(column->model(), "Remove Column from PK");
    if (!keys::NBXKeyConstraint::removeColumn(relations::referenceOf(table, relations::prop::primary_key), column))
        return false;
    return transaction.commit();
}

bool NBXTableOrViewColumn::setIsAk(opf::object* column, bool add) {
    if (column == nullptr || column->model() == nullptr) return false;
    if (add) {
        if (isAK(column)) return true;
        opf::transaction_object transaction(column->model(), "Create Unique Key and Add Column");
        opf::object* owner = NBXObject::tableDomainOwner(column);
        if (owner == nullptr) return false;
        // Always a new key: a column never joins an existing unique key here.
        opf::object* key = opf::framework::instance().create_object(meta_type::key_constraint, owner);
        if (key == nullptr || !keys::NBXKeyConstraint::addColumn(key, column)) return false;
        return transaction.commit();
    }
    if (!isAK(column)) return true;
    opf::object* owner = NBXObject::tableDomainOwner(column);
    if (owner == nullptr) return true;
    opf::transaction_object transaction(column->model(), "Remove Column from Unique Keys");
    for (opf::object* key : tableKeys(owner)) {
        if (opf::value_of<std::int16_t>(*key, relations::prop::key_type, 0) == 1 ||
            !keys::NBXKeyConstraint::usesColumn(key, column))
            continue;
        if (!keys::NBXKeyConstraint::removeColumn(key, column)) return false;
    }
    return transaction.commit();
}

void NBXTableOrViewColumn::relations(const opf::object* column, std::vector<opf::object*>& out) {
    const std::vector<opf::object*> found = relations::references(column, relations::prop::column_relations);
    out.insert(out.end(), found.begin(), found.end());
}

bool NBXTableOrViewColumn::usesRelation(const opf::object* column, const opf::object* relation) {
    return relations::referencesContain(column, relations::prop::column_relations, relation);
}

}  // namespace nbx::columns
