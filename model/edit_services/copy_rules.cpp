// What travels with a copied object, the order of pasted members, and the
// SQL read again before a paste is committed.

#include "edit_services/copy_rules.h"

#include "hooks/columns/check_constraint.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/diagrams/drawable_domain_referencer.h"
#include "hooks/keys/index.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/views/view.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace nbx {
namespace {

namespace copy_prop {
constexpr std::uint32_t model_object = 36;
constexpr std::uint32_t column = 62;
constexpr std::uint32_t dont_sync_member_order = 310;
constexpr std::uint32_t index_key = 313;
constexpr std::uint32_t parent_column = 323;
constexpr std::uint32_t originated_order_change = 327;
constexpr std::uint32_t migrate_option = 545;
constexpr std::uint32_t enum_values = 603;
constexpr std::uint32_t column_default = 814;
}  // namespace copy_prop

namespace copy_type {
constexpr std::uint32_t table = 6;
constexpr std::uint32_t column = 7;
constexpr std::uint32_t index = 11;
constexpr std::uint32_t relation = 12;
constexpr std::uint32_t table_check = 46;
constexpr std::uint32_t column_check = 47;
constexpr std::uint32_t mview = 75;
constexpr std::uint32_t index_member = 25;
constexpr std::uint32_t key_constraint = 65;
constexpr std::uint32_t member = 66;
}  // namespace copy_type

opf::object* copyRulesReference(const opf::object* o, std::uint32_t property_id) {
    return opf::value_of<opf::object*>(*o, property_id, nullptr);
}

void copyRulesAppendInheritsFrom(const opf::object* o, std::vector<opf::object*>& out) { o->inherits_from_list(out); }

void copyRulesAppendReference(const opf::object* o, std::uint32_t property_id, std::vector<opf::object*>& out) {
    if (opf::object* target = copyRulesReference(o, property_id)) out.push_back(target);
}

// Moves the first child of the type whose reference property names each
// column to the column's place. `before_first_move` runs once, before the
// first move; false from it or a refused move answers false.
template <class BeforeMove>
bool copyRulesFollowColumns(opf::object* owner, std::uint32_t child_type, std::uint32_t reference_property,
                            const std::vector<opf::object*>& columns, BeforeMove before_first_move) {
    const std::size_t count = owner->num_children_of_type(child_type);
    bool moved = false;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        opf::object* member = nullptr;
        for (std::size_t n = 0; n < count && member == nullptr; ++n) {
            opf::object* child = owner->child_at(child_type, static_cast<std::uint32_t>(n));
            if (child != nullptr && copyRulesReference(child, reference_property) == columns[i]) member = child;
        }
        if (member == nullptr || i >= count) continue;
        if (owner->child_position(member) == static_cast<std::int32_t>(i)) continue;
        if (!moved && !before_first_move()) return false;
        moved = true;
        if (!owner->set_child_order(member, static_cast<std::uint32_t>(i))) return false;
    }
    return true;
}

}  // namespace

bool NBXCopier::copy_inherits_from_rule::do_it(opf::object* copied, std::vector<opf::object*>& also_copy) {
    copyRulesAppendInheritsFrom(copied, also_copy);
    return true;
}

bool NBXCopier::model_object_drawable_copy_rule::do_it(opf::object* copied, std::vector<opf::object*>& also_copy) {
    copyRulesAppendInheritsFrom(copied, also_copy);
    copyRulesAppendReference(copied, copy_prop::model_object, also_copy);
    return true;
}

bool NBXCopier::graphics_theme_copy_rule::do_it(opf::object* copied, std::vector<opf::object*>& also_copy) {
    copyRulesAppendInheritsFrom(copied, also_copy);
    const opf::meta_object* meta = opf::meta_type_of(copied);
    if (meta == nullptr) return true;
    for (const opf::meta_property* property : meta->all_properties()) {
        const std::uint32_t id = property->id();
        if (diagrams::NBXDrawableDomainReferencer::drawableDomainTypeFromDDRefProp(id) != 0)
            copyRulesAppendReference(copied, id, also_copy);
    }
    return true;
}

bool NBXCopier::column_copy_rule::do_it(opf::object* copied, std::vector<opf::object*>& also_copy) {
    if (!columns::NBXTableOrViewColumn::isFK(copied)) copyRulesAppendInheritsFrom(copied, also_copy);
    copyRulesAppendReference(copied, copy_prop::enum_values, also_copy);
    copyRulesAppendReference(copied, copy_prop::column_default, also_copy);
    return true;
}

bool NBXCopier::reference_pair_order_rule::do_it(opf::object* relation, std::uint32_t,
                                                 const opf::positioned_children&) {
    if (opf::value_of<bool>(*relation, copy_prop::dont_sync_member_order, false)) return true;
    opf::object* key = relations::NBXTableOrViewRelation::parentKey(relation);
    if (key == nullptr) return true;
    std::vector<opf::object*> key_columns;
    if (opf::value_of<std::int16_t>(*relation, copy_prop::migrate_option, 0) == 3)
        keys::NBXIndex::columns(key, key_columns);
    else
        keys::NBXKeyConstraint::columns(key, key_columns);
    return copyRulesFollowColumns(relation, copy_type::member, copy_prop::parent_column, key_columns,
                                  [] { return true; });
}

bool NBXCopier::index_member_order_rule::do_it(opf::object* index, std::uint32_t, const opf::positioned_children&) {
    opf::object* key = copyRulesReference(index, copy_prop::index_key);
    if (key == nullptr || (key->type() != copy_type::key_constraint && key->type() != copy_type::relation) ||
        opf::value_of<bool>(*index, copy_prop::dont_sync_member_order, false))
        return true;
    std::vector<opf::object*> key_columns;
    if (key->type() == copy_type::key_constraint)
        keys::NBXKeyConstraint::columns(key, key_columns);
    else
        relations::NBXTableOrViewRelation::childColumns(key, key_columns);
    if (key_columns.empty()) return true;
    bool flagged = false;
    const bool moved = copyRulesFollowColumns(index, copy_type::index_member, copy_prop::column, key_columns, [&] {
        flagged = true;
        return key->set_property(copy_prop::originated_order_change, opf::bool_property(true));
    });
    if (!moved) return false;
    return !flagged || key->delete_property(copy_prop::originated_order_change);
}

bool NBXCopier::nbx_end_transaction_rule::do_it(opf::model* target) {
    if (target == nullptr) return true;
    opf::object* root = target->as_object();
    // Only a materialized view's parse decides; the others are read again
    // for their side effects.
    for (opf::object* table : root->children()) {
        if (table->type() == copy_type::table) {
            for (opf::object* child : table->children()) {
                if (child->type() == copy_type::index) {
                    (void)keys::NBXIndex::parseIndex(child);
                } else if (child->type() == copy_type::table_check) {
                    (void)columns::NBXCheckConstraint::parseConstraint(child);
                } else if (child->type() == copy_type::column) {
                    std::vector<opf::object*> checks;
                    opf::children_by_type(child, checks, copy_type::column_check);
                    for (opf::object* check : checks) (void)columns::NBXCheckConstraint::parseConstraint(check);
                }
            }
        } else if (table->type() == copy_type::mview) {
            if (!views::NBXView::parseView(table)) return false;
            std::vector<opf::object*> checks;
            opf::children_by_type(table, checks, copy_type::table_check);
            for (opf::object* check : checks) (void)columns::NBXCheckConstraint::parseConstraint(check);
        }
    }
    return true;
}

}  // namespace nbx
