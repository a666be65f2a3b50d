#include "hooks/database_objects/tablespace.h"

#include <vector>

#include "hooks/database_objects/oracle_partition.h"
#include "hooks/database_objects/oracle_partitionable_object.h"
#include "hooks/database_objects/partitioning_key_column.h"
#include "hooks/database_objects/storage_completeness.h"
#include "hooks/database_objects/storage_object_ids.h"
#include "hooks/database_objects/tablespace_domain.h"
#include "hooks/relations/live_change.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/dependency_tables.h"

namespace nbx::database_objects {

using Partitioning = NBXOraclePartitionableObjectDomain;

namespace {

constexpr std::int16_t db2_system_temporary = 3;

const NBXPropertyDependency::rule_table& tablespaceRules() {
    return tables::dependencyRules(tables::table_owner::tablespace);
}

std::vector<opf::object*> childrenOfType(const opf::object* o, std::uint32_t type) {
    std::vector<opf::object*> out;
    opf::children_by_type(o, out, type);
    return out;
}

bool hasPartitionCount(const opf::object* o) {
    return o->has_property(storage_prop::max_partitions) || o->has_property(storage_prop::num_partitions);
}

bool notSystemTemporary(const opf::object* o) {
    return NBXObject::shortProp(o, storage_prop::db2_tablespace_type, 0) != db2_system_temporary;
}

// A value the tablespace holds itself or takes from its template; the engine
// a MySQL tablespace merely shows (NDB) when it has none is not one, so the
// completeness check still asks for an engine.
bool holdsValue(const opf::object* o, std::uint32_t property_id) {
    return o->has_local_property(property_id) || o->has_inherited_property(property_id, true);
}

bool isObservingTable(const opf::object* tablespace, opf::object* table) {
    if (table == nullptr) return false;
    for (const opf::subject* s : tablespace->observed_subjects()) {
        if (s == static_cast<const opf::subject*>(table)) return true;
    }
    return false;
}

// The tablespace stops following its table before the table changes.
void stopFollowingTable(opf::object* o) {
    opf::object* table = NBXObject::referenceProp(o, storage_prop::table);
    if (table != nullptr && o->has_local_property(storage_prop::table) && isObservingTable(o, table)) {
        (void)table->remove_observer(o);  // a link that cannot go stays harmless: its messages are ignored
    }
}

// Each partition of the tablespace takes the change of a key column of its
// table; the first refusal answers false.
template <class Step>
bool eachPartition(const opf::object* o, Step step) {
    for (opf::object* partition : childrenOfType(o, meta_type::partition)) {
        if (!step(partition)) return false;
    }
    return true;
}

bool followTableMessage(opf::object* o, const opf::object* table, const opf::message& msg) {
    switch (msg.kind()) {
    case opf::message_kind::obj_pre_delete: return o->delete_property(storage_prop::table);
    case opf::message_kind::child_add: {
        const auto& added = dynamic_cast<const opf::child_add_message&>(msg);
        if (!NBXPartitioningKeyColumn::isPartitioningKeyColumn(added.child())) return true;
        return eachPartition(o, [](opf::object* p) { return NBXOraclePartition::addRangeValueSlot(p); });
    }
    case opf::message_kind::child_pre_remove: {
        const auto& removed = dynamic_cast<const opf::child_pre_remove_message&>(msg);
        if (!NBXPartitioningKeyColumn::isPartitioningKeyColumn(removed.child())) return true;
        const std::int32_t position = table->child_position(removed.child());
        return eachPartition(
            o, [position](opf::object* p) { return NBXOraclePartition::removeRangeValueSlot(p, position); });
    }
    case opf::message_kind::child_order: {
        const auto& moved = dynamic_cast<const opf::child_order_message&>(msg);
        if (!NBXPartitioningKeyColumn::isPartitioningKeyColumn(moved.child())) return true;
        return eachPartition(o, [&moved](opf::object* p) {
            return NBXOraclePartition::moveRangeValueSlot(p, moved.old_position(), moved.new_position());
        });
    }
    default: return true;
    }
}

bool isFileSizeChange(const opf::message& msg) {
    if (msg.kind() != opf::message_kind::property_set && msg.kind() != opf::message_kind::property_delete) {
        return false;
    }
    const auto* change = msg.as_property_change();
    return change != nullptr && change->property_id() == storage_prop::file_size;
}

}  // namespace

bool NBXTablespace::isTablespace(const opf::object* o) { return o != nullptr && o->type() == meta_type::tablespace; }

bool NBXTablespace::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (!NBXTablespaceDomain::allowsPropToBeSet(o, property_id)) return false;
    return property_id != storage_prop::table || (hasPartitionCount(o) && notSystemTemporary(o));
}

bool NBXTablespace::isComplete(const opf::object* o, std::string* message) {
    if (o == nullptr) return true;
    const std::uint32_t kind = NBXObject::databaseType(o);
    const bool has_datafile = o->num_children_of_type(meta_type::datafile) > 0;
    if (NBXDatabaseOracle::isOracleDatabase(kind)) {
        const opf::object* root = o->model() != nullptr ? o->model()->as_object() : nullptr;
        if (!NBXObject::boolProp(root, storage_prop::uses_omf, false) &&
            NBXTablespaceDomain::type(o) == NBXTablespaceDomain::Permanent && !has_datafile) {
            return storageIncomplete(o, message, " does not have any datafiles and OMF not being used.");
        }
        return true;
    }
    if (!NBXDatabaseMySQL::isMySQLDatabase(kind)) return true;
    bool complete = true;
    const auto check = [&](bool passed, const char* fragment) {
        if (passed) return true;
        complete = storageIncomplete(o, message, fragment);
        return message != nullptr;
    };
    if (!check(has_datafile, " does not have any datafiles.")) return false;
    if (!check(holdsValue(o, storage_prop::logfile_group), " has not been assigned a LOGFILE GROUP.")) return false;
    if (!check(holdsValue(o, storage_prop::engine), " has not been assigned an engine.")) return false;
    return complete;
}

bool NBXTablespace::keepSingleDatafile(opf::object* o) {
    if (NBXTablespaceDomain::fileSize(o) != NBXTablespaceDomain::Bigfile) return true;
    const std::vector<opf::object*> datafiles = childrenOfType(o, meta_type::datafile);
    for (std::size_t i = 1; i < datafiles.size(); ++i) {
        // A datafile that cannot go stays; validation then reports the tablespace.
        if (!opf::framework::instance().delete_object(datafiles[i])) break;
    }
    return true;
}

bool NBXTablespace::checkIfExclusive(opf::object* o) {
    const bool exclusive =
        NBXTablespaceDomain::allowsPropToBeSet(o, storage_prop::table) && hasPartitionCount(o) && notSystemTemporary(o);
    if (!exclusive) return !o->has_property(storage_prop::table) || o->delete_property(storage_prop::table);
    if (o->has_property(storage_prop::table)) return true;
    bool found = false;
    const std::int32_t last = NBXObject::longProp(o, storage_prop::last_assigned_table, &found);
    if (!found || last == 0 || o->model() == nullptr) return true;
    opf::object* table = o->model()->find_object(static_cast<std::uint32_t>(last));
    if (table == nullptr) return true;
    return o->set_property(storage_prop::table, opf::reference_property(table));
}

// The partitions become as many as the tablespace's number of partitions,
// ranged; a number equal to the partitions it has leaves it unranged. Every
// creation and deletion must succeed, or the change fails.
bool NBXTablespace::numPartitionsChanged(opf::object* o) {
    const std::int32_t wanted = NBXObject::shortProp(o, storage_prop::num_partitions, 0);
    std::vector<opf::object*> partitions = childrenOfType(o, meta_type::partition);
    const auto have = static_cast<std::int32_t>(partitions.size());
    if (have == wanted)
        return !o->has_local_property(storage_prop::partitioning_type) ||
               o->delete_property(storage_prop::partitioning_type);
    if (!Partitioning::setPartitionType(o, Partitioning::Range)) return false;
    for (std::int32_t i = have; i < wanted; ++i) {
        if (opf::framework::instance().create_object(meta_type::partition, o) == nullptr) return false;
    }
    for (std::int32_t i = have - 1; i >= wanted && i >= 0; --i) {
        if (!opf::framework::instance().delete_object(partitions[static_cast<std::size_t>(i)])) return false;
    }
    return true;
}

bool NBXTablespace::followExclusiveTable(opf::object* o) {
    const bool has_table = NBXObject::referenceProp(o, storage_prop::table) != nullptr;
    std::vector<opf::object*> key_columns;
    NBXOraclePartitionableObject::partitionKeyColumns(o, key_columns);
    const auto k = static_cast<std::int32_t>(key_columns.size());
    for (opf::object* partition : childrenOfType(o, meta_type::partition)) {
        if (!has_table) {
            if (!opf::framework::instance().delete_object(partition)) return false;
            continue;
        }
        const auto r = static_cast<std::int32_t>(opf::vector_prop_size(partition, storage_prop::range_values));
        for (std::int32_t i = r - 1; i >= k; --i) {
            if (!NBXOraclePartition::removeRangeValueSlot(partition, i)) return false;
        }
        for (std::int32_t i = r; i < k; ++i) {
            if (!NBXOraclePartition::addRangeValueSlot(partition)) return false;
        }
    }
    return true;
}

bool NBXTablespace::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                            const opf::shared_value&, opf::object*, opf::object*) {
    if (!tablespaceRules().apply_rules(o, property_id)) return false;
    if (property_id == storage_prop::file_size) return keepSingleDatafile(o);
    if (property_id == storage_prop::table) {
        opf::object* table = NBXObject::referenceProp(o, storage_prop::table);
        if (table != nullptr && !isObservingTable(o, table) && !table->add_observer(o)) return false;
    }
    return true;
}

bool NBXTablespace::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    if (!relations::isLiveChange(o, msg)) return true;
    const opf::object* source = msg.object();
    const opf::object* table = NBXObject::referenceProp(o, storage_prop::table);
    if (source != nullptr && !o->inherits_from(source, false) && NBXObject::isDB2zOS(o) && source == table) {
        return followTableMessage(o, table, msg);
    }
    if (isFileSizeChange(msg)) return keepSingleDatafile(o);
    return true;
}

// A bigfile tablespace has one datafile.
bool NBXTablespace::ns_validate::do_it(opf::object* o, std::string&) {
    return !(NBXTablespaceDomain::fileSize(o) == NBXTablespaceDomain::Bigfile &&
             o->num_children_of_type(meta_type::datafile) > 1);
}

bool NBXTablespace::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                           opf::object*) {
    if (property_id == storage_prop::table) stopFollowingTable(o);
    return true;
}

bool NBXTablespace::ns_pre_prop_delete::do_it(opf::object* o, std::uint32_t property_id, opf::object*) {
    if (property_id == storage_prop::table) stopFollowingTable(o);
    return true;
}

bool NBXTablespace::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                               opf::object*) {
    return tablespaceRules().apply_rules(o, property_id);
}

bool NBXTablespace::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    return tablespaceRules().check_rules(o, new_parent);
}

bool NBXTablespace::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                            const opf::shared_value&, bool, opf::object*) {
    return tablespaceRules().apply_rules(o, property_id);
}

}  // namespace nbx::database_objects
