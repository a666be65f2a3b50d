// What follows a change of a column's datatype: LOB storages in Oracle,
// leaving keys and indexes that can no longer hold the column (after
// asking the user), the serial types of PostgreSQL, and datatypes that
// require NOT NULL.

#include <vector>

#include "catalog/object_queries.h"
#include "hooks/columns/column.h"
#include "hooks/columns/column_datatype_lookups.h"
#include "hooks/columns/column_nullability.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/columns/remove_from_keys_question.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/database_objects/oracle_partition.h"
#include "hooks/database_objects/oracle_partitionable_object.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/tables/table.h"
#include "hooks/tables/table_domain.h"
#include "hooks/tables/table_or_view.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "objects/object_rules.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "tables/rule_run_memo.h"

namespace nbx::columns {
namespace {

using namespace column_property;

namespace type = meta_type;

constexpr std::uint32_t table_template = 97;
constexpr std::int32_t answer_yes = 1;

// The model's database kind, once for a run of rules (a column taking its
// template takes its datatype in one).
std::uint32_t databaseKindOf(const opf::object* column) {
    return NBXPropertyDependency::runDatabaseKind(column, &NBXObject::databaseType);
}

bool inNormalModelState(const opf::object* o) {
    return o->model() != nullptr && NBXModel::modelState(o->model()) == NBXModel::Normal;
}

opf::object* owningTable(const opf::object* column) {
    opf::object* owner = column->owner();
    if (owner == nullptr) return nullptr;
    return object_rules::isTableOrViewDomain(owner->type()) ? owner : NBXObject::ownerTable(owner);
}

bool canBeIndexMember(const opf::object* column) {
    return NBXDatabase::canBeIndexMember(NBXObject::databaseType(column), column);
}

bool inAnyKeyOrIndex(const opf::object* column, const opf::object* table) {
    std::vector<opf::object*> found;
    if (table->type() != table_template) NBXColumn::keys(column, found);
    if (found.empty()) NBXColumn::indexes(column, found);
    return !found.empty();
}

// A column whose new datatype cannot partition the table leaves its
// partitioning key.
bool leavePartitioningKeyIfItCannotBeOne(opf::object* column) {
    opf::object* table = owningTable(column);
    if (table == nullptr || NBXObject::shortProp(table, partitioning_type, 0) == 0 ||
        database_objects::NBXTypeUser::canBePartitionKeyColumn(column))
        return true;
    if (opf::object* key_column =
            database_objects::NBXOraclePartitionableObject::partitioningKeyColumnThatUsesColumn(table, column)) {
        if (!opf::framework::instance().delete_object(key_column)) return false;
    }
    if (NBXObject::referenceProp(table, partitioning_key_column) == column)
        return table->delete_property(partitioning_key_column);
    return true;
}

// The table's TextImage filegroup exists only while the table may have one.
bool allowTextImageFilegroupAsTheTableDecides(opf::object* column) {
    opf::object* owner = column->owner();
    if (owner == nullptr) return true;
    opf::object* table = object_rules::isTableOrViewDomain(owner->type()) ? owner : NBXObject::ownerTable(owner);
    if (table == nullptr) return true;
    // A table that keeps the filegroup blocked has no large-value column (or
    // is partitioned by a scheme), so one of its columns that is no
    // large-value column after the change leaves it so: no look at every
    // other column, which made creating the columns of one table quadratic.
    if (owner == table && table->is_not_inheritable(textimage_filegroup) &&
        !tables::NBXTable::isLargeValueColumn(column))
        return true;
    return opf::allow_property(table, textimage_filegroup,
                               tables::NBXTableDomain::allowsPropToBeSet(table, textimage_filegroup), true);
}

// Every partition of the table keeps the column's LOB storage too,
// inheriting from the column's own: also the partitions of a table whose
// partitioning type is unset now, which a partition's validation checks the
// same way.
bool givePartitionsLobStorage(opf::object* table, opf::object* column, opf::object* storage) {
    std::vector<opf::object*> partitions;
    const std::size_t count = table->num_children_of_type(type::partition);
    for (std::size_t i = 0; i < count; ++i)
        partitions.push_back(table->child_at(type::partition, static_cast<std::uint32_t>(i)));
    for (opf::object* partition : partitions) {
        if (database_objects::NBXOraclePartition::lobStorage(partition, column) != nullptr) continue;
        opf::object* own = opf::framework::instance().create_object(type::lob_storage, partition);
        if (own == nullptr || !own->set_property(lob_item, opf::reference_property(column))) return false;
        if (!own->add_inherits_from(storage)) return false;
    }
    return true;
}

bool ensureOracleLobStorage(opf::object* column) {
    opf::object* storage = NBXColumn::lobStorage(column);
    if (storage == nullptr) storage = opf::framework::instance().create_object(type::lob_storage, column);
    if (storage == nullptr) return false;
    if (NBXObject::referenceProp(storage, lob_item) != column &&
        !storage->set_property(lob_item, opf::reference_property(column)))
        return false;
    opf::object* table = owningTable(column);
    return table == nullptr || givePartitionsLobStorage(table, column, storage);
}

}  // namespace

std::string NBXColumn::removalFromKeysQuestion(const opf::object* column) {
    return "This change will cause " + NBXObject::metaName(column) + " " + opf::object_full_path_name(column) +
           " to be removed from any key constraints or indexes.  Are you sure you want to continue?";
}

bool NBXColumn::confirmRemovalFromKeys(opf::object* column) {
    if (column->state() != opf::state_normal || canBeIndexMember(column)) return true;
    opf::object* table = owningTable(column);
    if (table == nullptr) return true;
    if (inNormalModelState(column) && !NBXTableOrViewColumn::isFK(column) && inAnyKeyOrIndex(column, table)) {
        const NBXException::handler ask = NBXException::exceptionHandler(NBXException::YesNoAskAgain);
        NBXMessageBoxYesNoAskAgainExceptionData question(removalFromKeysQuestion(column), "RemoveColumnFromKeys",
                                                         "AskRemoveColumnFromKeys", 12);
        // Without a host to ask, the column stays in its keys and indexes and
        // the change that would have taken it out is refused.
        if (!ask) {
            NBXException::showWarning(question.text(), NBXException::MsgBoxWarningOk);
            return false;
        }
        if (ask(question) != answer_yes) return false;
    }
    return tables::NBXTableOrView::removeColumnFromKeysAndIndexes(table, column);
}

bool NBXColumn::replaceSerialDatatype(opf::object* column) {
    if (!NBXTableOrViewColumn::isFK(column) || column->has_local_property(datatype)) return true;
    const opf::object* current = catalog::datatypeOf(column);
    if (current == nullptr) return true;
    const std::string name = catalog::nameOf(current);
    const char* plain = opf::equals_no_case(name, "serial")      ? "integer"
                        : opf::equals_no_case(name, "bigserial") ? "bigint"
                                                                 : nullptr;
    if (plain == nullptr) return true;
    opf::object* replacement = datatype_lookup::modelTypeNamed(column, plain);
    return replacement == nullptr || column->set_property(datatype, opf::reference_property(replacement));
}

bool NBXColumn::afterDatatypeChange(opf::object* column) {
    if (!inNormalModelState(column)) return true;
    if (!confirmRemovalFromKeys(column)) return false;
    if (!leavePartitioningKeyIfItCannotBeOne(column)) return false;
    const std::uint32_t kind = databaseKindOf(column);
    if (NBXDatabaseOracle::isOracleDatabase(kind)) {
        // The REF relation follows on its own terms; the datatype change stands.
        (void)NBXTableOrViewColumn::updateRefRelation(column);
    }
    if (NBXDatabaseSQLServer::isSQLServerDatabase(kind)) return allowTextImageFilegroupAsTheTableDecides(column);
    if (NBXDatabasePSQL::is82(kind)) return replaceSerialDatatype(column);
    return true;
}

bool NBXColumn::keepLobStorage(opf::object* column) {
    if (!NBXDatabaseOracle::isOracleDatabase(databaseKindOf(column)) || owningTable(column) == nullptr ||
        !isLobItem(column))
        return true;
    return ensureOracleLobStorage(column);
}

bool NBXColumn::onDatatypeSet(opf::object* column, opf::object* new_datatype) {
    const std::uint32_t kind = databaseKindOf(column);
    if (new_datatype != nullptr && !keepLobStorage(column)) return false;
    if (new_datatype != nullptr && !afterDatatypeChange(column)) return false;
    const std::string name = new_datatype != nullptr ? catalog::nameOf(new_datatype) : std::string();
    if (!NBXDatabase::datatypeRequiresNotNull(kind, name)) return true;
    return NBXBaseColumnDomain::isNotNull(column) || NBXBaseColumnDomain::setNotNull(column, true);
}

}  // namespace nbx::columns
