// Paste rules of the objects that live inside tables and views: indexes and
// their members, keys, relations and their column pairs, columns, view
// columns, selects, check constraints, LOB storages and partitions. A copy
// lands on the target's own object where the target already has the one it
// stands for (the primary key, the index its key made, the column of the
// same name or template), waits while what it refers to is not pasted yet,
// and is otherwise pasted as new.

#include <string>
#include <vector>

#include "edit_services/paste_rules.h"
#include "edit_services/paste_values_read.h"
#include "hooks/columns/column_domain.h"
#include "hooks/columns/domain.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/database_objects/oracle_partition.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/tables/table_or_mview.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace nbx {
namespace {

using namespace paste_values_read;
using D = NBXCopier::Decision;

namespace member_prop {
constexpr std::uint32_t name = 1;
constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t column = 62;
constexpr std::uint32_t generate = 76;
constexpr std::uint32_t cannot_be_deleted = 90;
constexpr std::uint32_t select_column = 192;
constexpr std::uint32_t user_defined_view = 195;
constexpr std::uint32_t datatype = 236;
constexpr std::uint32_t relations = 306;
constexpr std::uint32_t parent_key = 309;
constexpr std::uint32_t key_kind = 311;
constexpr std::uint32_t key = 313;
constexpr std::uint32_t primary_key = 314;
constexpr std::uint32_t parent_column = 323;
constexpr std::uint32_t child_column = 324;
constexpr std::uint32_t auto_generated_by_key = 325;
constexpr std::uint32_t ref_column = 364;
constexpr std::uint32_t table_id_column = 368;
constexpr std::uint32_t partitioning_type = 381;
constexpr std::uint32_t lob_item = 398;
constexpr std::uint32_t associated_partition = 405;
constexpr std::uint32_t parent_table_name = 565;
constexpr std::uint32_t expression_based = 585;
constexpr std::uint32_t dependent_parents = 1226;
}  // namespace member_prop

namespace member_type {
constexpr std::uint32_t model = 1;
constexpr std::uint32_t table = 6;
constexpr std::uint32_t column = 7;
constexpr std::uint32_t index = 11;
constexpr std::uint32_t index_member = 25;
constexpr std::uint32_t select = 41;
constexpr std::uint32_t partition = 48;
constexpr std::uint32_t lob_storage = 64;
constexpr std::uint32_t member = 66;
constexpr std::uint32_t mview = 75;
constexpr std::uint32_t table_template = 97;
constexpr std::uint32_t mview_column = 119;
constexpr std::uint32_t internal_table = 245;
constexpr std::uint32_t type_table = 302;
}  // namespace member_type

opf::object* memberReference(const opf::object* o, std::uint32_t property_id) {
    return opf::value_of<opf::object*>(*o, property_id, nullptr);
}

// The owner's first child of the type whose reference property names the target.
opf::object* memberFirstChildReferring(const opf::object* owner, std::uint32_t type, std::uint32_t property_id,
                                       const opf::object* target) {
    const std::size_t count = owner->num_children_of_type(type);
    for (std::size_t n = 0; n < count; ++n) {
        opf::object* child = owner->child_at(type, static_cast<std::uint32_t>(n));
        if (child != nullptr && memberReference(child, property_id) == target) return child;
    }
    return nullptr;
}

// An object table or view whose Type is not pasted yet.
bool memberObjectTableWithoutType(const opf::object* owner) {
    return tables::NBXTableOrViewDomain::isObjectType(owner) && tables::NBXTableOrViewDomain::ofType(owner) == nullptr;
}

bool memberIsTableLike(const opf::object* o) {
    switch (o->type()) {
    case member_type::table:
    case member_type::mview:
    case member_type::internal_table:
    case member_type::type_table: return true;
    default: return false;
    }
}

bool memberOwnedByModel(const opf::object* o) {
    const opf::object* owner = o->owner();
    return owner != nullptr && owner->type() == member_type::model;
}

bool memberHasNullEntry(const std::vector<opf::object*>& list) {
    for (const opf::object* entry : list)
        if (entry == nullptr) return true;
    return false;
}

}  // namespace

int NBXCopier::index_paste_rule::do_it(opf::object* owner, std::uint32_t, const opf::paste_values& values,
                                       const std::vector<opf::object*>&, bool last_pass, std::uint32_t) {
    chosen_ = nullptr;
    if (tables::NBXTableOrViewDomain::isObjectType(owner)) {
        if (tables::NBXTableOrViewDomain::ofType(owner) == nullptr) return D::NotNow;
        opf::object* oid_index = tables::NBXTableOrMView::objectIdIndex(owner);
        if (oid_index != nullptr && text(values, member_prop::name) == tables::NBXTableOrMView::ObjectIdIndexStr)
            return choose(oid_index, D::Onto);
    }
    if (!present(values, member_prop::key)) return D::New;
    if (withoutValue(values, member_prop::key)) return last_pass ? D::New : D::NotNow;
    if (holdsNullReference(values, member_prop::key)) return D::NotNow;
    opf::object* same =
        memberFirstChildReferring(owner, member_type::index, member_prop::key, reference(values, member_prop::key));
    if (same == nullptr) return D::New;
    // The copy was not made by its key: neither is the index it lands on.
    if (!present(values, member_prop::auto_generated_by_key))
        (void)same->delete_property(member_prop::auto_generated_by_key);
    return choose(same, D::Onto);
}

int NBXCopier::index_member_paste_rule::do_it(opf::object* owner, std::uint32_t, const opf::paste_values& values,
                                              const std::vector<opf::object*>&, bool, std::uint32_t) {
    chosen_ = nullptr;
    if (present(values, member_prop::expression_based)) return D::New;
    if (!hasValue(values, member_prop::column)) return D::NotNow;
    opf::object* same = memberFirstChildReferring(owner, member_type::index_member, member_prop::column,
                                                  reference(values, member_prop::column));
    return same != nullptr ? choose(same, D::Onto) : D::New;
}

int NBXCopier::key_constraint_paste_rule::do_it(opf::object* owner, std::uint32_t, const opf::paste_values& values,
                                                const std::vector<opf::object*>&, bool, std::uint32_t) {
    chosen_ = nullptr;
    if (memberObjectTableWithoutType(owner)) return D::NotNow;
    const std::int16_t* kind = valueAs<std::int16_t>(values, member_prop::key_kind);
    if (kind == nullptr || *kind != 1) return D::New;
    opf::object* primary = memberReference(owner, member_prop::primary_key);
    return primary != nullptr ? choose(primary, D::Onto) : D::New;
}

int NBXCopier::relation_paste_rule::do_it(opf::object*, std::uint32_t, const opf::paste_values& values,
                                          const std::vector<opf::object*>&, bool, std::uint32_t source_id) {
    chosen_ = nullptr;
    if (ids_ != nullptr && ids_->count(source_id) >= 2) return D::NotNow;
    if (!hasValue(values, member_prop::parent_table) || unresolved(values, member_prop::parent_key)) return D::NotNow;
    if (!present(values, member_prop::ref_column)) return D::New;
    if (!hasValue(values, member_prop::ref_column)) return D::NotNow;
    opf::object* ref = columns::NBXTableOrViewColumn::refRelation(reference(values, member_prop::ref_column));
    return ref != nullptr ? choose(ref, D::Onto) : D::NotNow;
}

int NBXCopier::reference_pair_paste_rule::do_it(opf::object* owner, std::uint32_t, const opf::paste_values& values,
                                                const std::vector<opf::object*>&, bool, std::uint32_t) {
    chosen_ = nullptr;
    if (first_ != nullptr && second_ != nullptr) {
        const auto [from, to] = first_->equal_range(owner->id());
        if (from != to && std::next(from) == to && second_->count(from->second) >= 2) return D::NotNow;
    }
    if (!hasValue(values, member_prop::parent_column) || !hasValue(values, member_prop::child_column)) return D::NotNow;
    opf::object* same = memberFirstChildReferring(owner, member_type::member, member_prop::parent_column,
                                                  reference(values, member_prop::parent_column));
    return same != nullptr ? choose(same, D::Onto) : D::New;
}

int NBXCopier::view_relation_paste_rule::do_it(opf::object*, std::uint32_t, const opf::paste_values& values,
                                               const std::vector<opf::object*>&, bool last_pass, std::uint32_t) {
    chosen_ = nullptr;
    if (present(values, member_prop::parent_table_name)) return D::New;
    return hasValue(values, member_prop::parent_table) || last_pass ? D::New : D::NotNow;
}

int NBXCopier::select_paste_rule::do_it(opf::object* owner, std::uint32_t, const opf::paste_values& values,
                                        const std::vector<opf::object*>&, bool, std::uint32_t) {
    chosen_ = nullptr;
    const bool* fixed = valueAs<bool>(values, member_prop::cannot_be_deleted);
    if (fixed == nullptr || !*fixed) return D::New;
    opf::object* first = owner->child_at(member_type::select, 0);
    return first != nullptr ? choose(first, D::Onto) : D::New;
}

int NBXCopier::view_column_paste_rule::do_it(opf::object* owner, std::uint32_t type, const opf::paste_values& values,
                                             const std::vector<opf::object*>& inherits_from, bool, std::uint32_t) {
    chosen_ = nullptr;
    if (views::NBXViewOrMView::isViewOrMView(owner) &&
        opf::value_of<bool>(*owner, member_prop::user_defined_view, false))
        return D::New;
    if (tables::NBXTableOrViewDomain::isObjectType(owner)) {
        if (inherits_from.empty()) return D::NotNow;
        const std::size_t count = owner->num_children_of_type(type);
        for (std::size_t n = 0; n < count; ++n) {
            opf::object* child = owner->child_at(type, static_cast<std::uint32_t>(n));
            if (child != nullptr && child->inherits_from_at(0) == inherits_from.front()) return choose(child, D::Map);
        }
        return D::New;
    }
    if (!hasValue(values, member_prop::select_column)) return D::NotNow;
    opf::object* same = memberFirstChildReferring(owner, type, member_prop::select_column,
                                                  reference(values, member_prop::select_column));
    return same != nullptr ? choose(same, D::Onto) : D::New;
}

namespace {

// A column of a table directly under the model meets the same-named
// column of the target.
int memberColumnByName(const opf::object* owner, const opf::paste_values& values,
                       const std::vector<opf::object*>& inherits_from, bool last_pass, opf::object*& chosen) {
    std::string name = text(values, member_prop::name);
    if (!hasValue(values, member_prop::name) && !inherits_from.empty() && !memberHasNullEntry(inherits_from))
        name = opf::object_name(inherits_from.front());
    if (!name.empty()) {
        if (opf::object* same = opf::child_by_name(owner, name, member_type::column, true)) {
            chosen = same;
            return D::Map;
        }
    }
    if (unresolved(values, member_prop::datatype) && !last_pass) return D::NotNow;
    if (!present(values, member_prop::relations) || inherits_from.empty()) return D::New;
    if (memberHasNullEntry(inherits_from)) return last_pass ? D::New : D::NotNow;
    for (const opf::object* entry : inherits_from) {
        if (entry->type() == member_type::column || entry->type() == member_type::mview_column)
            return hasValue(values, member_prop::relations) || last_pass ? D::New : D::NotNow;
    }
    return D::New;
}

// Any other column meets the target's column that inherits from the same
// template or parent column.
int memberColumnByInheritance(const opf::object* owner, std::uint32_t type, const opf::paste_values& values,
                              const std::vector<opf::object*>& inherits_from, bool last_pass, opf::object*& chosen) {
    if (memberObjectTableWithoutType(owner)) return D::NotNow;
    if (memberIsTableLike(owner) && !memberOwnedByModel(owner)) {
        const std::string name = text(values, member_prop::name);
        opf::object* special = nullptr;
        bool is_special = true;
        if (name == tables::NBXTableOrMView::NestedTableIdStr)
            special = memberReference(owner, member_prop::table_id_column);
        else if (name == tables::NBXTableOrMView::ColumnValueStr)
            special = tables::NBXTableOrMView::nestedTableColumnValueColumn(owner);
        else
            is_special = false;
        if (is_special) {
            chosen = special;
            return special != nullptr ? D::Onto : D::NotNow;
        }
    }
    for (const opf::object* entry : inherits_from) {
        if (entry == nullptr) continue;
        if (opf::object* heir = NBXObject::findInheritingChild(owner, entry, true, type)) {
            chosen = heir;
            return D::Onto;
        }
    }
    return last_pass ? D::New : D::NotNow;
}

}  // namespace

int NBXCopier::column_paste_rule::do_it(opf::object* owner, std::uint32_t type, const opf::paste_values& values,
                                        const std::vector<opf::object*>& inherits_from, bool last_pass, std::uint32_t) {
    chosen_ = nullptr;
    bool by_name = false;
    if (!present(values, member_prop::dependent_parents)) {
        by_name = (memberIsTableLike(owner) && memberOwnedByModel(owner) &&
                   !tables::NBXTableOrViewDomain::isObjectType(owner)) ||
                  owner->type() == member_type::type_table || owner->type() == member_type::table_template;
    }
    return by_name ? memberColumnByName(owner, values, inherits_from, last_pass, chosen_)
                   : memberColumnByInheritance(owner, type, values, inherits_from, last_pass, chosen_);
}

int NBXCopier::deep_inh_paste_rule::do_it(opf::object* owner, std::uint32_t type, const opf::paste_values&,
                                          const std::vector<opf::object*>& inherits_from, bool last_pass,
                                          std::uint32_t) {
    chosen_ = nullptr;
    for (const opf::object* entry : inherits_from) {
        if (entry == nullptr) return last_pass ? D::New : D::NotNow;
        if (columns::NBXDomain::isDomain(entry)) continue;
        if (opf::object* heir = NBXObject::findInheritingChild(owner, entry, true, type)) return choose(heir, D::Onto);
        if (!last_pass) return D::NotNow;
    }
    return D::New;
}

int NBXCopier::oracle_lob_storage_paste_rule::do_it(opf::object* owner, std::uint32_t, const opf::paste_values& values,
                                                    const std::vector<opf::object*>& inherits_from, bool,
                                                    std::uint32_t) {
    chosen_ = nullptr;
    opf::object* storage = nullptr;
    if (owner->type() == member_type::column &&
        (database_objects::NBXTypeUser::isLob(owner) || database_objects::NBXTypeUser::isVarray(owner))) {
        storage = owner->child_at(member_type::lob_storage, 0);
    } else if (owner->type() == member_type::partition) {
        opf::object* lob_column = nullptr;
        if (present(values, member_prop::lob_item)) {
            if (!hasValue(values, member_prop::lob_item)) return D::NotNow;
            lob_column = reference(values, member_prop::lob_item);
        } else {
            if (memberHasNullEntry(inherits_from)) return D::NotNow;
            for (const opf::object* entry : inherits_from) {
                lob_column = memberReference(entry, member_prop::lob_item);
                if (lob_column != nullptr) break;
            }
            if (lob_column == nullptr) return D::NotNow;
        }
        storage = database_objects::NBXOraclePartition::lobStorage(owner, lob_column);
    } else {
        return D::New;
    }
    if (storage == nullptr) return D::New;
    if (!present(values, member_prop::generate)) (void)storage->delete_property(member_prop::generate);
    return choose(storage, D::Onto);
}

int NBXCopier::computed_column_paste_rule::do_it(opf::object* owner, std::uint32_t, const opf::paste_values&,
                                                 const std::vector<opf::object*>&, bool, std::uint32_t) {
    chosen_ = nullptr;
    opf::object* expression = columns::NBXColumnDomain::computedColumnExpression(owner);
    return expression != nullptr ? choose(expression, D::Onto) : D::NotNow;
}

int NBXCopier::oracle_partition_paste_rule::do_it(opf::object* owner, std::uint32_t, const opf::paste_values& values,
                                                  const std::vector<opf::object*>&, bool, std::uint32_t) {
    chosen_ = nullptr;
    if (opf::value_of<std::int16_t>(*owner, member_prop::partitioning_type, 0) == 0) return D::NotNow;
    if (!present(values, member_prop::associated_partition)) return D::New;
    if (!hasValue(values, member_prop::associated_partition)) return D::NotNow;
    opf::object* associated = reference(values, member_prop::associated_partition);
    opf::object* same =
        memberFirstChildReferring(owner, associated->type(), member_prop::associated_partition, associated);
    // Nothing to land on: a new partition.
    return same != nullptr ? choose(same, D::Onto) : D::New;
}

}  // namespace nbx
