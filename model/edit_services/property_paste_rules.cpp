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

constexpr int ppaste_set_now = 0;
constexpr int ppaste_later = 1;
constexpr int ppaste_never = 2;
constexpr std::uint32_t ppaste_index_type = 11;
constexpr std::uint32_t ppaste_member_type = 66;

bool ppasteIsBuiltInMark(std::uint32_t property_id) {
    return property_id == ppaste_prop::built_in || property_id == ppaste_prop::cannot_be_deleted;
}

// Not a built-in mark, and the object may not take the value now.
bool ppasteRefusedNow(const opf::object* o, std::uint32_t property_id) {
    return !ppasteIsBuiltInMark(property_id) && !NBXObject::allowsPropToBeSet(o, property_id);
}

opf::object* ppasteReferenceIn(const opf::abstract_property* value) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(value);
    return reference != nullptr ? reference->value() : nullptr;
}

// Partitioning waits for what it depends on.
bool ppastePartitioningDefers(const opf::object* o, std::uint32_t property_id) {
    if (property_id == ppaste_prop::partitioning_type && o->type() == ppaste_index_type &&
        opf::value_of<std::int16_t>(*o, ppaste_prop::locality, -1) == 0)
        return true;
    return !database_objects::NBXOraclePartitionableObject::allowsPropToBeSet(o, property_id);
}

// The relation's members match the key: as many as the key has columns,
// each with its parent column.
bool ppasteMembersMatchKey(const opf::object* relation, const opf::object* key) {
    if (key == nullptr) return false;
    const std::size_t members = relation->num_children_of_type(ppaste_member_type);
    if (members != opf::vector_prop_size(key, ppaste_prop::key_columns)) return false;
    for (std::size_t n = 0; n < members; ++n) {
        const opf::object* member = relation->child_at(ppaste_member_type, static_cast<std::uint32_t>(n));
        if (member == nullptr || !member->has_property(ppaste_prop::parent_column)) return false;
    }
    return true;
}

}  // namespace

int NBXCopier::generic_property_paste_rule::do_it(opf::object* o, std::uint32_t property_id,
                                                  const opf::abstract_property*, bool) {
    if (ppasteIsBuiltInMark(property_id)) return ppaste_never;
    return NBXObject::allowsPropToBeSet(o, property_id) ? ppaste_set_now : ppaste_later;
}

int NBXCopier::oracle_tablespace_prop_paste_rule::do_it(opf::object* o, std::uint32_t property_id,
                                                        const opf::abstract_property*, bool) {
    return ppasteRefusedNow(o, property_id) ? ppaste_later : ppaste_set_now;
}

int NBXCopier::type_user_prop_paste_rule::do_it(opf::object* o, std::uint32_t property_id,
                                                const opf::abstract_property* value, bool last_pass) {
    if (ppasteRefusedNow(o, property_id)) return ppaste_later;
    switch (property_id) {
    case ppaste_prop::precision:
    case ppaste_prop::scale:
    case ppaste_prop::length:
        return !o->has_local_property(ppaste_prop::datatype) && !last_pass ? ppaste_later : ppaste_set_now;
    case ppaste_prop::ref_scope_table: {
        const opf::object* table = ppasteReferenceIn(value);
        if (table == nullptr || tables::NBXTableOrViewDomain::ofType(table) == nullptr ||
            !o->has_property(ppaste_prop::ref_constraint_type))
            return ppaste_later;
        return o->has_property(ppaste_prop::reference_type) ? ppaste_set_now : ppaste_later;
    }
    case ppaste_prop::ref_constraint_type:
        return o->has_property(ppaste_prop::reference_type) ? ppaste_set_now : ppaste_later;
    default: return ppaste_set_now;
    }
}

int NBXCopier::relation_prop_paste_rule::do_it(opf::object* o, std::uint32_t property_id,
                                               const opf::abstract_property* value, bool last_pass) {
    if (ppasteRefusedNow(o, property_id)) return ppaste_later;
    switch (property_id) {
    case ppaste_prop::parent_table:
    case ppaste_prop::parent_key: {
        if (!o->has_property(ppaste_prop::migrate_option) && !last_pass) return ppaste_later;
        if (opf::value_of<std::int16_t>(*o, ppaste_prop::migrate_option, 0) != 0) return ppaste_set_now;
        if (property_id == ppaste_prop::parent_key && ppasteReferenceIn(value) == nullptr) return ppaste_set_now;
        const opf::object* key = property_id == ppaste_prop::parent_table
                                     ? relations::NBXTableOrViewRelation::parentKey(o)
                                     : ppasteReferenceIn(value);
        return ppasteMembersMatchKey(o, key) ? ppaste_set_now : ppaste_later;
    }
    case ppaste_prop::relation_index: {
        const std::size_t members = o->num_children_of_type(ppaste_member_type);
        for (std::size_t n = 0; n < members; ++n) {
            const opf::object* member = o->child_at(ppaste_member_type, static_cast<std::uint32_t>(n));
            if (member != nullptr && !member->has_property(ppaste_prop::child_column)) return ppaste_later;
        }
        return ppaste_set_now;
    }
    default: return ppaste_set_now;
    }
}

int NBXCopier::table_prop_paste_rule::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                            bool last_pass) {
    if (ppastePartitioningDefers(o, property_id)) return ppaste_later;
    return property_id == ppaste_prop::physical_order && !last_pass ? ppaste_later : ppaste_set_now;
}

int NBXCopier::index_prop_paste_rule::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                            bool) {
    if (ppasteRefusedNow(o, property_id)) return ppaste_later;
    return ppastePartitioningDefers(o, property_id) ? ppaste_later : ppaste_set_now;
}

int NBXCopier::attached_type_objects_prop_paste_rule::do_it(opf::object* o, std::uint32_t property_id,
                                                            const opf::abstract_property*, bool) {
    if (ppasteIsBuiltInMark(property_id)) return ppaste_never;
    if (property_id == ppaste_prop::attached_objects && !o->has_property(ppaste_prop::object_type)) return ppaste_later;
    return NBXObject::allowsPropToBeSet(o, property_id) ? ppaste_set_now : ppaste_later;
}

int NBXCopier::filegroup_prop_paste_rule::do_it(opf::object* o, std::uint32_t property_id,
                                                const opf::abstract_property*, bool last_pass) {
    if (ppasteRefusedNow(o, property_id)) return ppaste_later;
    return property_id == ppaste_prop::is_default && !last_pass ? ppaste_later : ppaste_set_now;
}

}  // namespace nbx
