// The static functions of NBXIndex over its members: finding, adding,
// removing and ordering the members of an index, and comparing them with a
// list of columns.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hooks/keys/index.h"
#include "hooks/keys/index_member.h"
#include "hooks/keys/key_property_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "objects/object_rules.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx::keys {

namespace {

opf::object* memberAt(const opf::object* index, std::size_t i) {
    return index->child_at(meta_type::index_member, static_cast<std::uint32_t>(i));
}

}  // namespace

bool NBXIndex::isIndex(const opf::object* o) { return o != nullptr && o->type() == meta_type::index; }

opf::object* NBXIndex::keyConstraint(const opf::object* index) {
    return NBXObject::referenceProp(index, prop::index_key);
}

bool NBXIndex::syncMemberOrderWithKeyConstraint(const opf::object* index) {
    return !NBXObject::boolProp(index, prop::dont_sync_key_member_order, false);
}

bool NBXIndex::generatedByKeyConstraint(const opf::object* index) {
    return NBXObject::boolProp(index, prop::auto_generated_by_key, false);
}

bool NBXIndex::isFKIndex(const opf::object* index) {
    const opf::object* key = keyConstraint(index);
    return key != nullptr && key->type() == meta_type::relation;
}

bool NBXIndex::isFunctionBased(const opf::object* index) {
    if (index == nullptr) return false;
    const std::size_t count = index->num_children_of_type(meta_type::index_member);
    for (std::size_t i = 0; i < count; ++i) {
        if (NBXIndexMember::isExpressionMember(memberAt(index, i))) return true;
    }
    return false;
}

bool NBXIndex::isObjectIdIndex(const opf::object* index) {
    const opf::object* owner = index != nullptr ? index->owner() : nullptr;
    return owner != nullptr && object_rules::isTableKind(owner->type()) &&
           NBXObject::referenceProp(owner, prop::object_identifier_index) == index;
}

std::uint32_t NBXIndex::includedNonKeyColumnPosition(const opf::object* index, const opf::object* column) {
    if (index == nullptr || column == nullptr) return not_found;
    const std::uint32_t position = opf::vector_prop_object_position(index, column, prop::included_columns);
    return position < opf::vector_prop_size(index, prop::included_columns) ? position : not_found;
}

bool NBXIndex::allowPropToBeCompared(const opf::object* index, std::uint32_t property_id) {
    return property_id != prop::index_key || !isFKIndex(index);
}

void NBXIndex::indexMembers(const opf::object* index, std::vector<opf::object*>& out) {
    if (index == nullptr) return;
    const std::size_t count = index->num_children_of_type(meta_type::index_member);
    for (std::size_t i = 0; i < count; ++i) out.push_back(memberAt(index, i));
}

opf::object* NBXIndex::usesColumn(const opf::object* index, const opf::object* column) {
    if (index == nullptr || column == nullptr) return nullptr;
    const std::size_t count = index->num_children_of_type(meta_type::index_member);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* member = memberAt(index, i);
        if (NBXIndexMember::column(member) == column) return member;
    }
    return nullptr;
}

std::size_t NBXIndex::columns(const opf::object* index, std::vector<opf::object*>& out) {
    if (index == nullptr) return out.size();
    const std::size_t count = index->num_children_of_type(meta_type::index_member);
    for (std::size_t i = 0; i < count; ++i) {
        if (opf::object* column = NBXIndexMember::column(memberAt(index, i))) out.push_back(column);
    }
    return out.size();
}

bool NBXIndex::hasSameColumns(const opf::object* index, const std::vector<opf::object*>& columns) {
    if (index == nullptr || index->num_children_of_type(meta_type::index_member) != columns.size()) return false;
    std::vector<opf::object*> member_columns;
    NBXIndex::columns(index, member_columns);
    std::sort(member_columns.begin(), member_columns.end());
    for (const opf::object* column : columns) {
        if (!std::binary_search(member_columns.begin(), member_columns.end(), column)) return false;
    }
    return true;
}

bool NBXIndex::isContainedAsLeadingPrefix(const opf::object* a, const opf::object* b) {
    std::vector<opf::object*> a_columns;
    std::vector<opf::object*> b_columns;
    columns(a, a_columns);
    columns(b, b_columns);
    if (a_columns.empty() || a_columns.size() > b_columns.size()) return false;
    return std::equal(a_columns.begin(), a_columns.end(), b_columns.begin());
}

opf::object* NBXIndex::addColumn(opf::object* index, opf::object* column) {
    if (index == nullptr || column == nullptr) return nullptr;
    opf::property_list values;
    values.emplace_back(prop::member_column, std::make_unique<opf::reference_property>(column));
    opf::object* member =
        opf::framework::instance().create_object_with_properties(meta_type::index_member, index, std::move(values));
    if (member == nullptr) return nullptr;
    if (!member->delete_property(prop::name)) return nullptr;  // a member's name is always derived
    const opf::string_property empty;
    if (!column->refresh_property(prop::index_designator, &empty, &empty)) return nullptr;
    return member;
}

opf::object* NBXIndex::addIndexMemberTrans(opf::object* index, opf::object* column) {
    if (index == nullptr || index->model() == nullptr) return nullptr;
    opf::transaction_object transaction(index->model(), "Add Index Member");
    opf::object* member = addColumn(index, column);
    if (member == nullptr || !transaction.commit()) return nullptr;
    return member;
}

bool NBXIndex::removeIndexColumn(opf::object* index, opf::object* column) {
    if (opf::object* member = usesColumn(index, column)) return opf::framework::instance().delete_object(member);
    if (column == nullptr) return false;
    const opf::string_property empty;
    return column->refresh_property(prop::index_designator, &empty, &empty);
}

bool NBXIndex::orderMembersByColumns(opf::object* index, const std::vector<opf::object*>& columns) {
    std::uint32_t position = 0;
    for (const opf::object* column : columns) {
        opf::object* member = usesColumn(index, column);
        if (member == nullptr) continue;
        if (memberAt(index, position) != member && !index->set_child_order(member, position)) {
            return false;
        }
        ++position;
    }
    return true;
}

bool NBXIndex::membersFollowColumnOrder(const opf::object* index, const std::vector<opf::object*>& columns) {
    if (index == nullptr) return false;
    if (index->num_children_of_type(meta_type::index_member) < columns.size()) return false;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (NBXIndexMember::column(memberAt(index, i)) != columns[i]) return false;
    }
    return true;
}

}  // namespace nbx::keys
