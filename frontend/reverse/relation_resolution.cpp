// Relations a reader made under their child tables, wired to their parents:
// the parent table (read on demand, possibly through a synonym), the parent
// key, the column pairs, identifying and mandatory ends. A relation that
// cannot be resolved is reported and deleted.

#include <cstdint>
#include <vector>

#include "dbf/action_cancelled_exception.h"
#include "dbf/base_reverse_engineer.h"
#include "dbf/re_context.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/reverse_engineering.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace dbf {
namespace {

using nbx::NBXReverseEngineering;

constexpr std::uint32_t relation_table_type = 6;
constexpr std::uint32_t relation_view_type = 14;
constexpr std::uint32_t relation_mview_type = 75;
constexpr std::uint32_t relation_synonym_type = 8;
constexpr std::uint32_t relation_index_type = 11;
constexpr std::uint32_t relation_key_constraint_type = 65;
constexpr std::uint32_t relation_view_relation_type = 76;
constexpr std::uint32_t relation_type_property = 1254;
constexpr std::uint32_t relation_referenced_object_property = 135;
constexpr std::uint32_t relation_referenced_text_property = 555;
constexpr std::int16_t relation_references_constraint = 2;

// What the step knows of the model's database for the whole step.
struct relation_database {
    bool sql_server = false;
    bool oracle = false;
    bool odbc = false;
    std::uint32_t parent_key_type = relation_key_constraint_type;
};

relation_database relation_database_of(opf::model* m) {
    const std::uint32_t kind = nbx::NBXModel::databaseType(m);
    relation_database d;
    d.sql_server =
        nbx::NBXDatabaseSQLServer::isSQLServerDatabase(kind) && !nbx::NBXDatabaseSQLServer::isSQLServerCE(kind);
    d.oracle = nbx::NBXDatabaseOracle::isOracleDatabase(kind);
    d.odbc = nbx::NBXDatabaseODBC::isODBCDatabase(kind);
    d.parent_key_type =
        nbx::NBXDatabase::supportsIndexBasedRelations(kind) ? relation_index_type : relation_key_constraint_type;
    return d;
}

std::string relation_unresolvable(const opf::object* relation, const std::string& what, const std::string& name) {
    return "Relationship " + opf::object_full_path_name(relation, nullptr, false) + " unresolvable. " + what + " " +
           name + " is not part of the model.";
}

const std::string& relation_shown(const std::string& display, const std::string& name) {
    return display.empty() ? name : display;
}

}  // namespace

bool base_reverse_engineer::resolve_relations() {
    if (context_ == nullptr) return false;
    if (pending_relations.empty()) return true;
    log("resolve_relations\n");
    context_->write_message("Resolving Relationships...");
    context_->set_new_progress_range(static_cast<long>(pending_relations.size()), 1);
    // Records are handled in order; a reader that reads a parent on demand
    // may append more, which are handled too. Handled records are erased
    // together, so the step stays linear in the number of records.
    std::size_t handled = 0;
    bool ok = true;
    try {
        while (ok && handled < pending_relations.size()) {
            relation_info record = pending_relations[handled];
            ok = resolve_one_relation(record);
            ++handled;
        }
    } catch (...) {
        pending_relations.erase(pending_relations.begin(),
                                pending_relations.begin() + static_cast<std::ptrdiff_t>(handled));
        throw;
    }
    pending_relations.erase(pending_relations.begin(),
                            pending_relations.begin() + static_cast<std::ptrdiff_t>(handled));
    return ok;
}

opf::object* base_reverse_engineer::load_table_or_view(const std::string& name) {
    opf::model* m = context_->model();
    opf::object* root = m->as_object();
    const relation_database d = relation_database_of(m);
    opf::object* found = load_object(root, relation_view_type, name);
    if (found == nullptr && d.oracle) found = load_object(root, relation_mview_type, name);
    if (found == nullptr) {
        opf::object* synonym = load_object(root, relation_synonym_type, name);
        if (synonym != nullptr) found = retrive_table_or_view_from_synonym({}, synonym);
    }
    return found;
}

opf::object* base_reverse_engineer::find_parent_table(const relation_info& record, opf::object* child) {
    opf::object* parent = object_from_map(relation_table_type, record.parent_table);
    if (logging())
        log("resolve_relations -  child_table_name = " + opf::object_name(child) +
            " parent_tbl_name = " + opf::object_name(parent));
    if (parent != nullptr || !context_->load_referenced_objects()) return parent;
    opf::model* m = context_->model();
    parent = load_object(m->as_object(), relation_table_type, record.parent_table);
    if (parent != nullptr) {
        if (logging())
            log("resolve_relations - successfully loaded parent table -  parent_tbl_name = " +
                opf::object_name(parent));
        return parent;
    }
    if (relation_database_of(m).odbc) return nullptr;
    return load_table_or_view(record.parent_table);
}

bool base_reverse_engineer::resolve_one_relation(relation_info& record) {
    if (context_->is_cancelled()) throw action_cancelled_exception();
    context_->advance_progress(1);
    opf::object* relation = record.relation;
    const relation_database d = relation_database_of(context_->model());
    bool error = false;
    opf::object* child = NBXReverseEngineering::childTable(relation);
    const auto find_column = [&](opf::object* owner, const std::string& name) -> opf::object* {
        if (owner == nullptr) return nullptr;
        const std::uint32_t column_type = NBXReverseEngineering::columnType(owner);
        if (d.sql_server) return object_from_map(column_type, name);
        return opf::child_by_name(owner, name, column_type, true);
    };

    opf::object* parent = find_parent_table(record, child);
    if (parent == nullptr) {
        last_error_ = relation_unresolvable(relation, "Parent table",
                                            relation_shown(record.parent_table_display, record.parent_table));
        error = true;
    }

    opf::object* ref_column = d.oracle && NBXReverseEngineering::isRefRelation(relation)
                                  ? NBXReverseEngineering::refColumn(relation)
                                  : nullptr;
    if (logging()) log("refColumn - " + opf::object_name(ref_column));
    if (ref_column != nullptr) {
        // A REF relation only scopes its REF column; it is never deleted here.
        if (parent != nullptr && !NBXReverseEngineering::setRefScopeTable(ref_column, parent)) return false;
        if (record.references_constraint &&
            !NBXReverseEngineering::setRefConstraintType(ref_column, relation_references_constraint))
            return false;
        return true;
    }
    log("refCol == NULL");

    std::vector<opf::object*> parent_columns;
    std::vector<opf::object*> child_columns;
    opf::object* key = nullptr;
    const auto find_parent_columns = [&]() {
        for (const parent_column_info& column : record.parent_columns) {
            if (logging()) log("colName = " + column.name);
            opf::object* found = find_column(parent, column.name);
            if (found == nullptr) {
                last_error_ = relation_unresolvable(relation, "Parent column", column.name);
                error = true;
                return;
            }
            parent_columns.push_back(found);
        }
    };

    if (!record.parent_key.empty()) {
        log("rinfo.parent_key.empty() == false");
        if (!error) {
            key = object_from_map(d.parent_key_type, record.parent_key);
            if (d.parent_key_type == relation_index_type && key != nullptr) {
                log("keyType == NBX_OBJ_INDEX && parent_key != NULL");
                if (opf::object* implemented = NBXReverseEngineering::keyConstraint(key)) {
                    log("key != NULL");
                    key = implemented;
                }
            }
            if (key == nullptr) {
                last_error_ = relation_unresolvable(relation, "Parent Key",
                                                    relation_shown(record.parent_key_display, record.parent_key));
                error = true;
            } else {
                find_parent_columns();
            }
        }
    } else {
        log("rinfo.parent_key.empty()");
        if (!error) {
            find_parent_columns();
            if (!error) {
                log("error == false && parent_key == NULL");
                std::vector<opf::object*> keys;
                opf::children_by_type(parent, keys, relation_key_constraint_type);
                for (opf::object* candidate : keys) {
                    bool matches = true;
                    for (std::size_t i = 0; matches && i < record.parent_columns.size(); ++i)
                        matches = NBXReverseEngineering::columnAtPosition(
                                      candidate, record.parent_columns[i].position) == parent_columns[i];
                    if (matches) {
                        key = candidate;
                        break;
                    }
                }
            }
        }
    }

    if (!error) {
        for (const std::string& name : record.child_columns) {
            opf::object* found = find_column(child, name);
            if (found == nullptr) {
                last_error_ = relation_unresolvable(relation, "Child column", name);
                error = true;
                break;
            }
            child_columns.push_back(found);
        }
        // A relation that cannot be wired stays as the reader made it.
        if (!error) {
            const bool wired = resolve_relation(relation, parent, key, parent_columns, child_columns);
            (void)wired;
        }
    }

    if (error) {
        context_->write_warning(last_error_);
        if (!opf::framework::instance().delete_object(relation)) return false;
    }
    return true;
}

bool base_reverse_engineer::resolve_relation(opf::object* relation, opf::object* parent, opf::object* key,
                                             const std::vector<opf::object*>& key_columns,
                                             const std::vector<opf::object*>& child_columns) {
    if (logging())
        log("resolve_relation - rel_name = " + opf::object_name(relation) +
            " parent_tbl_name = " + opf::object_name(parent) + " parent_key_name = " + opf::object_name(key));
    if (relation == nullptr || parent == nullptr || key == nullptr) {
        log("resolve_relation - relation == NULL) || (parent_table == NULL) || (parent_key == NULL");
        return false;
    }
    opf::object* child = relation->owner();
    if (logging()) log("resolve_relation - child_tbl_name = " + opf::object_name(child));
    if (child == nullptr) {
        log("resolve_relation - child_table == NULL");
        return false;
    }

    const bool identifying =
        identifying_rel(child_columns) && !NBXReverseEngineering::identifyingWouldIntroduceCycle(parent, child);
    const bool mandatory = identifying || !NBXReverseEngineering::nullsAllowed(child_columns);
    const bool migrated = NBXReverseEngineering::setMigrateOption(relation, key->type() == relation_index_type ? 3 : 0);
    (void)migrated;
    if (key_columns.size() != child_columns.size())
        context_->write_error("parent key column size <> child key size for relation " + opf::object_name(relation) +
                              " parent table = " + opf::object_name(parent) +
                              " child table = " + opf::object_name(child));
    const bool view_relation = relation->type() == relation_view_relation_type;
    for (std::size_t i = 0; i < key_columns.size() && i < child_columns.size(); ++i) {
        opf::object* key_column = key_columns[i];
        opf::object* child_column = child_columns[i];
        if (key_column->state() != 0 || child_column->state() != 0) continue;
        opf::object* pair = NBXReverseEngineering::addParentChildRefPair(relation, key_column, child_column);
        if (view_relation &&
            !NBXReverseEngineering::addChildColumnToRelation(relation, child_column, key_column, pair)) {
            log("resolve_relation - addChildColumnToRelation returned false");
            return false;
        }
    }
    if (!NBXReverseEngineering::setParentOptionality(relation, mandatory ? 1 : 0)) return false;
    if (!relation->set_property(relation_type_property, opf::short_property(identifying ? 2 : 1))) return false;
    if (!NBXReverseEngineering::setParentKey(relation, key)) {
        log("resolve_relation - setParentKey returned false");
        return false;
    }
    if (!NBXReverseEngineering::setParentTable(relation, parent)) {
        log("resolve_relation - setParentTable returned false");
        return false;
    }
    log("resolve_relation - returning true");
    return true;
}

opf::object* base_reverse_engineer::retrive_table_or_view_from_synonym(const std::string& name, opf::object* synonym) {
    if (synonym == nullptr) synonym = object_from_map(relation_synonym_type, name);
    if (synonym == nullptr) return nullptr;
    if (opf::object* referenced = nbx::NBXObject::referenceProp(synonym, relation_referenced_object_property))
        return NBXReverseEngineering::isTableOrView(referenced) ? referenced : nullptr;
    std::string target = nbx::NBXObject::stringProp(synonym, relation_referenced_text_property);
    std::string owner;
    if (nbx::NBXObject::dbOwner(synonym, owner)) target = owner + "." + target;
    if (opf::object* table = object_from_map(relation_table_type, target)) return table;
    if (opf::object* view = object_from_map(relation_view_type, target)) return view;
    if (nbx::NBXDatabaseOracle::isOracleDatabase(nbx::NBXObject::databaseType(synonym)))
        return object_from_map(relation_mview_type, target);
    return nullptr;
}

bool base_reverse_engineer::verify_parent_key(opf::object* key, const std::vector<opf::object*>& columns) {
    if (key == nullptr || columns.empty()) return false;
    if (NBXReverseEngineering::isKeyConstraint(key)) {
        for (const opf::object* column : columns)
            if (!NBXReverseEngineering::usesColumn(key, column)) return false;
        return true;
    }
    return NBXReverseEngineering::isIndex(key);
}

bool base_reverse_engineer::identifying_rel(const std::vector<opf::object*>& columns) {
    for (const opf::object* column : columns)
        if (column == nullptr || !NBXReverseEngineering::isPK(column)) return false;
    return true;
}

}  // namespace dbf
