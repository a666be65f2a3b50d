// Whether a pasted value is set now, later or never. Values that depend on
// others (a column's sizes on its own datatype, a relation's parent on its
// members, partitioning on the table's) wait for a later pass; values the
// object may not take now wait too, and are dropped if they never may.

#include "edit_services/property_paste_rules.h"

#include "hooks/database_objects/oracle_partitionable_object.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx {
namespace {

namespace ppaste_prop {
constexpr std::uint32_t physical_order = 34;
constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t attached_objects = 75;
constexpr std::uint32_t cannot_be_deleted = 90;
constexpr std::uint32_t precision = 232;
constexpr std::uint32_t scale = 233;
constexpr std::uint32_t datatype = 236;
constexpr std::uint32_t reference_type = 301;
constexpr std::uint32_t ref_constraint_type = 302;
constexpr std::uint32_t ref_scope_table = 303;
constexpr std::uint32_t relation_index = 308;
constexpr std::uint32_t parent_key = 309;
constexpr std::uint32_t key_columns = 312;
constexpr std::uint32_t parent_column = 323;
constexpr std::uint32_t child_column = 324;
constexpr std::uint32_t partitioning_type = 381;
constexpr std::uint32_t locality = 404;
constexpr std::uint32_t built_in = 471;
constexpr std::uint32_t migrate_option = 545;
constexpr std::uint32_t is_default = 755;
constexpr std::uint32_t length = 874;
constexpr std::uint32_t object_type = 1117;
}  // namespace ppaste_prop

constexpr int set_now = 0;
constexpr int later = 1;
constexpr int never = 2;
constexpr std::uint32_t index_type = 11;
constexpr std::uint32_t member_type = 66;

bool isBuiltInMark(std::uint32_t property_id) {
    return property_id == ppaste_prop::built_in || property_id == ppaste_prop::cannot_be_deleted;
}

// Not a built-in mark, and the object may not take the value now.
bool refusedNow(const opf::object* o, std::uint32_t property_id) {
    return !isBuiltInMark(property_id) && !NBXObject::allowsPropToBeSet(o, property_id);
}

opf::object* referenceIn(const opf::abstract_property* value) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(value);
    return reference != nullptr ? reference->value() : nullptr;
}

// Partitioning waits for what it depends on.
bool partitioningDefers(const opf::object* o, std::uint32_t property_id) {
    if (property_id == ppaste_prop::partitioning_type && o->type() == index_type &&
        opf::value_of<std::int16_t>(*o, ppaste_prop::locality, -1) == 0)
        return true;
    return !database_objects::NBXOraclePartitionableObject::allowsPropToBeSet(o, property_id);
}

// The relation's members match the key: as many as the key has columns,
// each with its parent column.
bool membersMatchKey(const opf::object* relation, const opf::object* key) {
    if (key == nullptr) return false;
    const std::size_t members = relation->num_children_of_type(member_type);
    if (members != opf::vector_prop_size(key, ppaste_prop::key_columns)) return false;
    for (std::size_t n = 0; n < members; ++n) {
        const opf::object* member = relation->child_at(member_type, static_cast<std::uint32_t>(n));
        if (member == nullptr || !member->has_property(ppaste_prop::parent_column)) return false;
    }
    return true;
}

}  // namespace

int NBXCopier::generic_property_paste_rule::do_it(opf::object* o, std::uint32_t property_id,
                                                  const opf::abstract_property*, bool) {
    if (isBuiltInMark(property_id)) return never;
    return NBXObject::allowsPropToBeSet(o, property_id) ? set_now : later;
}

int NBXCopier::oracle_tablespace_prop_paste_rule::do_it(opf::object* o, std::uint32_t property_id,
                                                        const opf::abstract_property*, bool) {
    return refusedNow(o, property_id) ? later : set_now;
}

int NBXCopier::type_user_prop_paste_rule::do_it(opf::object* o, std::uint32_t property_id,
                                                const opf::abstract_property* value, bool last_pass) {
    if (refusedNow(o, property_id)) return later;
    switch (property_id) {
    case ppaste_prop::precision:
    case ppaste_prop::scale:
    case ppaste_prop::length: return !o->has_local_property(ppaste_prop::datatype) && !last_pass ? later : set_now;
    case ppaste_prop::ref_scope_table: {
        const opf::object* table = referenceIn(value);
        if (table == nullptr || tables::NBXTableOrViewDomain::ofType(table) == nullptr ||
            !o->has_property(ppaste_prop::ref_constraint_type))
            return later;
        return o->has_property(ppaste_prop::reference_type) ? set_now : later;
    }
    case ppaste_prop::ref_constraint_type: return o->has_property(ppaste_prop::reference_type) ? set_now : later;
    default: return set_now;
    }
}

int NBXCopier::relation_prop_paste_rule::do_it(opf::object* o, std::uint32_t property_id,
                                               const opf::abstract_property* value, bool last_pass) {
    if (refusedNow(o, property_id)) return later;
    switch (property_id) {
    case ppaste_prop::parent_table:
    case ppaste_prop::parent_key: {
        if (!o->has_property(ppaste_prop::migrate_option) && !last_pass) return later;
        if (opf::value_of<std::int16_t>(*o, ppaste_prop::migrate_option, 0) != 0) return set_now;
        if (property_id == ppaste_prop::parent_key && referenceIn(value) == nullptr) return set_now;
        const opf::object* key = property_id == ppaste_prop::parent_table
                                     ? relations::NBXTableOrViewRelation::parentKey(o)
                                     : referenceIn(value);
        return membersMatchKey(o, key) ? set_now : later;
    }
    case ppaste_prop::relation_index: {
        const std::size_t members = o->num_children_of_type(member_type);
        for (std::size_t n = 0; n < members; ++n) {
            const opf::object* member = o->child_at(member_type, static_cast<std::uint32_t>(n));
            if (member != nullptr && !member->has_property(ppaste_prop::child_column)) return later;
        }
        return set_now;
    }
    default: return set_now;
    }
}

int NBXCopier::table_prop_paste_rule::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                            bool last_pass) {
    if (partitioningDefers(o, property_id)) return later;
    return property_id == ppaste_prop::physical_order && !last_pass ? later : set_now;
}

int NBXCopier::index_prop_paste_rule::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                            bool) {
    if (refusedNow(o, property_id)) return later;
    return partitioningDefers(o, property_id) ? later : set_now;
}

int NBXCopier::attached_type_objects_prop_paste_rule::do_it(opf::object* o, std::uint32_t property_id,
                                                            const opf::abstract_property*, bool) {
    if (isBuiltInMark(property_id)) return never;
    if (property_id == ppaste_prop::attached_objects && !o->has_property(ppaste_prop::object_type)) return later;
    return NBXObject::allowsPropToBeSet(o, property_id) ? set_now : later;
}

int NBXCopier::filegroup_prop_paste_rule::do_it(opf::object* o, std::uint32_t property_id,
                                                const opf::abstract_property*, bool last_pass) {
    if (refusedNow(o, property_id)) return later;
    return property_id == ppaste_prop::is_default && !last_pass ? later : set_now;
}

}  // namespace nbx
