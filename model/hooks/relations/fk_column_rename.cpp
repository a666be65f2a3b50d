// Renaming and replacing FK columns: which column ends up as the FK column of
// a reference pair, and under which name, when the child table may already
// hold a column with the wanted name.

#include "hooks/columns/table_or_view_column.h"
#include "hooks/columns/table_or_view_column_keys_internal.h"
#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/tables/table.h"
#include "hooks/tables/table_base.h"
#include "nbx/deep_inheritance.h"
#include "nbx/exception_handlers.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::relations {

namespace {

using columns::NBXTableOrViewColumn;
using columns::lineage::migrationCount;
using FK = NBXException::NBXFKReplaceException;

bool usesRelation(const opf::object* column, const opf::object* relation) {
    return referencesContain(column, prop::column_relations, relation);
}

// K stands for the parent side of R: the parent column itself, or (not being
// R's child column) a parent column of P through other relations.
bool unifiedWithParentSide(const opf::object* relation, const opf::object* child, const opf::object* parent) {
    if (child == parent) return true;
    return !usesRelation(child, relation) && NBXTableOrViewColumn::hasParentColumn(parent, child, true);
}

bool mayDeleteOld(const opf::object* column) {
    return NBXRelation::autoDeleteFKs() && !NBXDeepInh::isDeepInhDependent(column);
}

bool deleteColumn(opf::object* column) { return opf::framework::instance().delete_object(column); }

// A new column of the child table that takes the parent column's name when
// that is the wanted name.
opf::object* newChildColumn(opf::object* child_table, const opf::object* parent, const std::string& wanted,
                            bool set_name) {
    opf::object* column = tables::NBXTable::createFKColumn(child_table);
    if (column == nullptr) return nullptr;
    if (opf::equals_no_case(opf::object_name(parent), wanted)) {
        if (!column->delete_property(prop::name)) return nullptr;
    } else if (set_name && !column->set_property(prop::name, opf::string_property(wanted))) {
        return nullptr;
    }
    return column;
}

// The host's answer when the wanted name belongs to an ordinary column. No
// host means no answer: nothing of the user's is deleted or renamed, and the
// rename is refused with the reason.
std::int32_t askHost(FK& question, const opf::object* fk_column, const opf::object* child_table) {
    if (const NBXException::handler ask = NBXException::exceptionHandler(NBXException::FKReplace)) return ask(question);
    NBXException::showWarning("Attempting to rename foreign key column " + opf::object_full_path_name(fk_column) +
                                  " to " + question.wantedName() + ":\n\nThe table " + opf::object_name(child_table) +
                                  " already has a column named " + question.wantedName() + ".",
                              NBXException::MsgBoxOk);
    return FK::cancel;
}

// Makes E the FK column of the pair in place of K.
bool useExistingColumn(opf::object* relation, opf::object* parent, opf::object* old_column, opf::object* existing,
                       const std::string& old_name, opf::object* pair, bool delete_old) {
    if (migrationCount(old_column) == 1) {
        // Handing the pair to E cuts K's inheritance from the parent column,
        // and with it the name K showed: read it first, so that a K the user
        // keeps goes on under that name.
        const std::string shown = opf::object_name(old_column);
        const std::string shown_name = shown.empty() ? "unknown" : shown;
        if (!NBXTableOrViewRelation::addChildColumnToRelation(relation, existing, parent, pair)) return false;
        if (delete_old) return old_column->state() != opf::state_normal || deleteColumn(old_column);
        if (!NBXTableOrViewColumn::removeChildColumnRelation(old_column, relation, &shown_name)) return false;
        return old_column->has_local_property(prop::name) ||
               old_column->set_property(prop::name, opf::string_property(shown_name));
    }
    return NBXTableOrViewColumn::removeChildColumnRelation(old_column, relation, &old_name) &&
           NBXTableOrViewRelation::addChildColumnToRelation(relation, existing, parent, pair);
}

bool finishWithName(opf::object* column, const std::string& wanted) {
    if (column == nullptr || opf::object_name(column) == wanted) return true;
    // A refused name (a naming rule) has rolled back the open transaction,
    // and with it the messages the changes further up are still handing
    // round: the refusal goes up, so that none of them is handed on.
    return column->set_property(prop::name, opf::string_property(wanted));
}

}  // namespace

bool NBXRelation::followParentColumnRename(opf::object* relation, opf::object* parent, opf::object* child,
                                           const std::string& new_name, const std::string& old_name) {
    if (child == nullptr || child->state() != opf::state_normal || child == parent) return true;
    const std::string current = opf::object_name(child);
    // A name of its own (a rolename) stays.
    if (!opf::equals_no_case(current, new_name) && !opf::equals_no_case(current, old_name)) return true;
    return renameRelationColumn(relation, parent, child, new_name, old_name, nullptr);
}

bool NBXRelation::renameRelationColumn(opf::object* relation, opf::object* parent, opf::object* child,
                                       const std::string& new_name, const std::string& old_name, opf::object* pair) {
    if (child != nullptr && child->state() != opf::state_normal) return true;
    if (relation == nullptr || child == nullptr) return false;
    if (opf::equals_no_case(new_name, old_name)) return true;
    const bool shows_new = new_name.empty() || opf::equals_no_case(opf::object_name(child), new_name);
    const bool inherits_from_parent = child->inherits_from_at(0) == parent;
    if (shows_new) {
        if (child->has_local_property(prop::name)) return !inherits_from_parent || child->delete_property(prop::name);
        if (!inherits_from_parent) return true;
    }
    opf::object* child_table = NBXRelationBase::childTable(relation);
    // A column on its way out is no rival: while a deletion spreads it may
    // read the very name the parent column now shows (both fall back to the
    // column template's), and made the FK column it would leave the pair
    // holding a column that is gone.
    opf::object* existing = NBXTableOrViewRelation::sameNamedChildColumn(child_table, new_name, child);

    if (unifiedWithParentSide(relation, child, parent)) {
        if (opf::equals_no_case(opf::object_name(child), new_name)) return true;
        if (existing != nullptr && usesRelation(existing, relation)) return false;
        if (!NBXTableOrViewColumn::removeChildColumnRelation(child, relation)) return false;
        opf::object* column = existing != nullptr ? existing : newChildColumn(child_table, parent, new_name, false);
        if (column == nullptr || !NBXTableOrViewRelation::addChildColumnToRelation(relation, column, parent, nullptr))
            return false;
        return finishWithName(column, new_name);
    }

    if (existing != nullptr) {
        if (NBXTableOrViewColumn::hasParentColumn(parent, existing, true)) {
            if (!NBXTableOrViewColumn::removeChildColumnRelation(child, relation, &old_name) ||
                !NBXTableOrViewRelation::addChildColumnToRelation(relation, existing, parent, pair))
                return false;
            if (migrationCount(child) == 0 && mayDeleteOld(child) && !deleteColumn(child)) return false;
            return finishWithName(existing, new_name);
        }
        if (migrationCount(existing) != 0)
            return useExistingColumn(relation, parent, child, existing, old_name, pair, mayDeleteOld(child));

        FK question(opf::object_name(child_table), opf::object_name(NBXRelationBase::parentTable(relation)), old_name,
                    new_name, true, migrationCount(child) == 1);
        switch (askHost(question, child, child_table)) {
        case FK::replaceExisting: {
            if (!deleteColumn(existing)) return false;
            if (migrationCount(child) == 1) return finishWithName(child, new_name);
            if (!NBXTableOrViewColumn::removeChildColumnRelation(child, relation, &old_name)) return false;
            opf::object* column = newChildColumn(child_table, parent, new_name, false);
            if (column == nullptr ||
                !NBXTableOrViewRelation::addChildColumnToRelation(relation, column, parent, nullptr))
                return false;
            return finishWithName(column, new_name);
        }
        case FK::renameOther:
            if (!existing->set_property(prop::name, opf::string_property(question.newName()))) return false;
            return finishWithName(child, new_name);
        case FK::renameMigrating: return child->set_property(prop::name, opf::string_property(question.newName()));
        case FK::cancel: return false;
        case FK::useExisting:
            if (!useExistingColumn(relation, parent, child, existing, old_name, pair,
                                   question.deleteOld() && !NBXDeepInh::isDeepInhDependent(child)))
                return false;
            return finishWithName(existing, new_name);
        default: return finishWithName(child, new_name);
        }
    }

    if (migrationCount(child) <= 1 && !parent->inherits_from(child, true)) return finishWithName(child, new_name);
    if (!NBXTableOrViewColumn::removeChildColumnRelation(child, relation, &old_name)) return false;
    opf::object* column = newChildColumn(child_table, parent, new_name, true);
    if (column == nullptr || !NBXTableOrViewRelation::addChildColumnToRelation(relation, column, parent, pair))
        return false;
    return finishWithName(column, new_name);
}

bool NBXRelation::replaceChildColumn(opf::object* relation, opf::object* old_column, opf::object* new_column,
                                     opf::object* pair) {
    if (relation == nullptr || old_column == nullptr || new_column == nullptr || pair == nullptr ||
        old_column == new_column)
        return false;
    opf::object* parent = referenceOf(pair, prop::parent_column);
    if (unifiedWithParentSide(relation, old_column, parent)) {
        if (opf::object_name(new_column) == opf::object_name(old_column)) return true;
        if (usesRelation(new_column, relation)) return false;
        return NBXTableOrViewColumn::removeChildColumnRelation(old_column, relation) &&
               NBXTableOrViewRelation::addChildColumnToRelation(relation, new_column, parent, nullptr);
    }
    if (NBXTableOrViewColumn::hasParentColumn(parent, new_column, true)) {
        return NBXTableOrViewColumn::removeChildColumnRelation(old_column, relation) &&
               NBXTableOrViewRelation::addChildColumnToRelation(relation, new_column, parent, pair);
    }
    const bool delete_old = migrationCount(new_column) <= 1 && !NBXDeepInh::isDeepInhDependent(old_column);
    return useExistingColumn(relation, parent, old_column, new_column, opf::object_name(old_column), pair, delete_old);
}

}  // namespace nbx::relations
