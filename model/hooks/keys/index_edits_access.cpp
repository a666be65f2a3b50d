// Indexes and their members as the index pages edit them (nbx/index_edits.h),
// over the hooks of indexes, members, tables and the database rules.

#include "hooks/columns/column_datatype_lookups.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/database_objects/mysql_engine_user.h"
#include "hooks/keys/index.h"
#include "hooks/keys/index_member.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/database.h"
#include "nbx/index_edits.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx {
namespace {

constexpr std::uint32_t kEditsMemberDescending = 64;
constexpr std::uint32_t kEditsMemberSortOrder = 1003;
constexpr std::uint32_t kEditsExpressionText = 191;
constexpr std::uint32_t kEditsIncludedColumns = 688;

}  // namespace

bool NBXIndexEdits::isIndex(const opf::object* o) { return keys::NBXIndex::isIndex(o); }

bool NBXIndexEdits::isFulltextIndex(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::full_text_index;
}

bool NBXIndexEdits::takesLanguage(const opf::object* member) {
    return member != nullptr && NBXObject::isSQLServer(member) && isFulltextIndex(member->owner());
}

bool NBXIndexEdits::takesTypeColumn(const opf::object* member) {
    const opf::object* column = memberColumn(member);
    return takesLanguage(member) && column != nullptr &&
           columns::datatype_lookup::builtin_datatype(column).nameIsOneOf({"varbinary", "image"});
}

std::vector<opf::object*> NBXIndexEdits::typeColumnChoices(const opf::object* member) {
    std::vector<opf::object*> out;
    const opf::object* own = memberColumn(member);
    const opf::object* table = member != nullptr ? NBXObject::ownerTable(member) : nullptr;
    if (table == nullptr) return out;
    for (opf::object* child : table->children())
        if (child != own && child->type() == meta_type::column && child->state() == opf::state_normal &&
            columns::datatype_lookup::builtin_datatype(child).nameIsOneOf({"char", "nchar", "varchar", "nvarchar"}))
            out.push_back(child);
    return out;
}

opf::object* NBXIndexEdits::keyConstraint(const opf::object* index) {
    return index != nullptr && isIndex(index) ? keys::NBXIndex::keyConstraint(index) : nullptr;
}

bool NBXIndexEdits::implementsRelation(const opf::object* index) {
    const opf::object* key = keyConstraint(index);
    return key != nullptr && key->type() == meta_type::relation;
}

bool NBXIndexEdits::syncMemberOrderWithKey(const opf::object* index) {
    return keys::NBXIndex::syncMemberOrderWithKeyConstraint(index);
}

bool NBXIndexEdits::isObjectIdIndex(const opf::object* index) {
    return index != nullptr && isIndex(index) && keys::NBXIndex::isObjectIdIndex(index);
}

bool NBXIndexEdits::allowsPropToBeSet(const opf::object* index, std::uint32_t propertyId) {
    return index != nullptr && keys::NBXIndex::allowsPropToBeSet(index, propertyId);
}

std::string NBXIndexEdits::soleMemberDatatype(const opf::object* index) {
    return index != nullptr ? keys::NBXIndex::soleIndexMemberDatatype(index) : std::string();
}

int NBXIndexEdits::mySqlEngineOfTable(const opf::object* index) {
    const opf::object* table = index != nullptr ? index->owner() : nullptr;
    return table != nullptr ? static_cast<int>(database_objects::NBXMySQLEngineUser::engine(table)) : 0;
}

std::vector<opf::object*> NBXIndexEdits::members(const opf::object* index) {
    std::vector<opf::object*> out;
    if (index != nullptr) keys::NBXIndex::indexMembers(index, out);
    return out;
}

opf::object* NBXIndexEdits::memberOfColumn(const opf::object* index, const opf::object* column) {
    return index != nullptr && column != nullptr ? keys::NBXIndex::usesColumn(index, column) : nullptr;
}

std::vector<opf::object*> NBXIndexEdits::availableColumns(const opf::object* index) {
    std::vector<opf::object*> out;
    const opf::object* table = index != nullptr ? index->owner() : nullptr;
    if (table == nullptr) return out;
    std::vector<opf::object*> leaves;
    tables::NBXTableOrViewDomain::leafColumns(table, leaves, false);
    const std::uint32_t db = NBXObject::databaseType(index);
    const bool fulltext = isFulltextIndex(index);
    for (opf::object* column : leaves)
        if (NBXObject::displayed(column) && keys::NBXIndex::usesColumn(index, column) == nullptr &&
            (fulltext ? NBXDatabase::canBeFulltextIndexMember(db, column) : NBXDatabase::canBeIndexMember(db, column)))
            out.push_back(column);
    return out;
}

opf::object* NBXIndexEdits::memberColumn(const opf::object* member) {
    return member != nullptr ? keys::NBXIndexMember::column(member) : nullptr;
}

bool NBXIndexEdits::isExpressionMember(const opf::object* member) {
    return member != nullptr && keys::NBXIndexMember::isExpressionMember(member);
}

opf::object* NBXIndexEdits::addMember(opf::object* index, opf::object* column) {
    return index != nullptr && column != nullptr ? keys::NBXIndex::addIndexMemberTrans(index, column) : nullptr;
}

bool NBXIndexEdits::deleteMember(opf::object* member) {
    return member != nullptr && keys::NBXIndexMember::deleteIndexMemberTrans(member);
}

bool NBXIndexEdits::descending(const opf::object* member) {
    if (member == nullptr) return false;
    if (member->has_local_property(kEditsMemberSortOrder)) return keys::NBXIndexMember::descending(member);
    return NBXObject::boolProp(member, kEditsMemberDescending, false);
}

bool NBXIndexEdits::setSortOrder(opf::object* member, int order) {
    if (member == nullptr) return false;
    // The member's rule keeps its Descending flag in step with a set order.
    if (order >= 0)
        return member->set_property(kEditsMemberSortOrder, opf::short_property(static_cast<std::int16_t>(order)));
    const auto drop = [member](std::uint32_t property) {
        return !member->has_local_property(property) || member->delete_property(property);
    };
    return drop(kEditsMemberSortOrder) && drop(kEditsMemberDescending);
}

std::vector<opf::object*> NBXIndexEdits::includedColumns(const opf::object* index) {
    std::vector<opf::object*> out;
    const std::uint32_t size = index != nullptr ? opf::vector_prop_size(index, kEditsIncludedColumns) : 0;
    for (std::uint32_t i = 0; i < size; ++i)
        if (opf::object* column = opf::object_at_vector_prop_pos(index, kEditsIncludedColumns, i))
            out.push_back(column);
    return out;
}

std::vector<opf::object*> NBXIndexEdits::includableColumns(const opf::object* index) {
    std::vector<opf::object*> out;
    const opf::object* table = index != nullptr ? index->owner() : nullptr;
    if (table == nullptr) return out;
    std::vector<opf::object*> leaves;
    tables::NBXTableOrViewDomain::leafColumns(table, leaves, false);
    for (opf::object* column : leaves)
        if (keys::NBXIndex::includedNonKeyColumnPosition(index, column) == keys::NBXIndex::not_found &&
            NBXObject::displayed(column) &&
            columns::NBXTableOrViewColumn::canBeIncludedInIndexNonKeyIncludedColumns(column, index))
            out.push_back(column);
    return out;
}

opf::object* NBXIndexEdits::expression(const opf::object* owner) {
    if (owner == nullptr || owner->num_children_of_type(meta_type::table_based_expression) == 0) return nullptr;
    return owner->child_at(meta_type::table_based_expression, 0);
}

std::string NBXIndexEdits::expressionText(const opf::object* owner) {
    const opf::object* e = expression(owner);
    return e != nullptr ? NBXObject::stringProp(e, kEditsExpressionText) : std::string();
}

bool NBXIndexEdits::setExpressionText(opf::object* owner, const std::string& text) {
    if (owner == nullptr) return false;
    opf::object* e = expression(owner);
    if (e == nullptr) e = opf::framework::instance().create_object(meta_type::table_based_expression, owner);
    return e != nullptr && e->set_property(kEditsExpressionText, opf::string_property(text));
}

bool NBXIndexEdits::deleteExpression(opf::object* owner) {
    opf::object* e = expression(owner);
    return e == nullptr || opf::framework::instance().delete_object(e);
}

}  // namespace nbx
