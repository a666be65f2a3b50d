#include "validation/relation_column_checks.h"

#include <algorithm>

#include "hooks/columns/column_domain.h"
#include "hooks/database_objects/type_user_properties.h"
#include "hooks/keys/index.h"
#include "hooks/relations/relation_base.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "opf/filters.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/sorters.h"
#include "validation/validation_scans.h"

namespace nbx::validation {

namespace {

const std::vector<std::uint32_t> tables_views_mviews = {meta_type::table, meta_type::view,
                                                        meta_type::materialized_view};

// The relation's foreign-key columns, in member order; members without one
// are left out.
std::vector<opf::object*> childColumnsOf(const opf::object* relation) {
    std::vector<opf::object*> out;
    for (const opf::object* member : childrenOfType(relation, meta_type::member)) {
        if (opf::object* child = referencedObject(member, check_prop::child_column)) out.push_back(child);
    }
    return out;
}

// Some index of the table begins with exactly these columns, in this order.
bool someIndexBeginsWith(const opf::object* table, const std::vector<opf::object*>& columns) {
    if (columns.empty()) return false;
    for (const opf::object* index : childrenOfType(table, meta_type::index)) {
        std::vector<opf::object*> index_columns;
        keys::NBXIndex::columns(index, index_columns);
        if (index_columns.size() >= columns.size() &&
            std::equal(columns.begin(), columns.end(), index_columns.begin())) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::size_t NBXRecursiveRelWithNoRolename::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    const opf::obj_sort_name by_name;
    for (const opf::object* o : topLevelObjects(m, tables_views_mviews)) {
        std::vector<opf::object*> relations = relationsOf(o);
        std::stable_sort(relations.begin(), relations.end(),
                         [&by_name](opf::object* a, opf::object* b) { return by_name.do_it(a, b); });
        for (opf::object* relation : relations) {
            if (relations::NBXRelationBase::parentTable(relation, false) !=
                relations::NBXRelationBase::childTable(relation)) {
                continue;
            }
            const std::vector<opf::object*> members = childrenOfType(relation, meta_type::member);
            const bool pairs_with_itself = std::any_of(members.begin(), members.end(), [](const opf::object* member) {
                return referencedObject(member, check_prop::child_column) ==
                       referencedObject(member, check_prop::parent_column);
            });
            if (pairs_with_itself) findings.emplace_back(relation, std::string());
        }
    }
    return findings.size();
}

std::size_t NBXRelsNoMigratedColumns::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    for (const opf::object* o : topLevelObjects(m, tables_views_mviews)) {
        for (opf::object* relation : relationsOf(o)) {
            if (relation->child_at(meta_type::member, 0) == nullptr) findings.emplace_back(relation, std::string());
        }
    }
    return findings.size();
}

std::size_t NBXRelsWithNoFKIndex::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    for (const opf::object* table : topLevelObjects(m, {meta_type::table})) {
        for (opf::object* relation : childrenOfType(table, meta_type::relation)) {
            if (referencedObject(relation, check_prop::index) != nullptr) continue;
            const opf::object* child_table = relations::NBXRelationBase::childTable(relation);
            if (child_table == nullptr) continue;
            if (!someIndexBeginsWith(child_table, childColumnsOf(relation))) {
                findings.emplace_back(relation, std::string());
            }
        }
    }
    return findings.size();
}

std::size_t NBXFKColumnsWithMismatchedDatatype::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    for (const opf::object* o : topLevelObjects(m, tables_views_mviews)) {
        for (const opf::object* relation : relationsOf(o)) {
            for (const opf::object* member : childrenOfType(relation, meta_type::member)) {
                opf::object* child = referencedObject(member, check_prop::child_column);
                if (child == nullptr) continue;
                const opf::object* parent = referencedObject(member, check_prop::parent_column);
                if (referencedObject(child, check_prop::datatype) != referencedObject(parent, check_prop::datatype)) {
                    findings.emplace_back(child, std::string());
                }
            }
        }
    }
    return findings.size();
}

std::size_t NBXColumnsWithPrecisionHigherThanMaxLength::run(opf::model* m,
                                                            std::vector<NBXValidationFinding>& findings) const {
    for (const opf::object* o : topLevelObjects(m, tables_views_mviews)) {
        for (opf::object* column : columnsOf(o)) {
            std::int32_t precision = 0;
            if (!getPropValue(column, check_prop::datatype_precision, precision)) continue;
            const std::int64_t length = database_objects::NBXTypeUserProperties::datatypeLength(column);
            if (static_cast<std::int64_t>(precision) > length) findings.emplace_back(column, std::string());
        }
    }
    return findings.size();
}

std::size_t NBXFKColumnsWithLocallyDefinedDatatype::run(opf::model* m,
                                                        std::vector<NBXValidationFinding>& findings) const {
    for (const opf::object* o : topLevelObjects(m, tables_views_mviews)) {
        for (opf::object* column : columnsOf(o)) {
            if (column->has_local_property(check_prop::datatype)) findings.emplace_back(column, std::string());
        }
    }
    return findings.size();
}

std::size_t NBXColumnsWithNoComment::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    const std::uint32_t text = NBXModelValidators::isLogicalModel(m) ? check_prop::definition : check_prop::comment;
    for (const opf::object* o : topLevelObjects(m, tables_views_mviews)) {
        for (opf::object* column : columnsOf(o)) {
            if (!hasValue(column, text)) findings.emplace_back(column, std::string());
        }
    }
    return findings.size();
}

std::size_t NBXColumnsDefaultNotValidValue::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    for (const opf::object* table : topLevelObjects(m, {meta_type::table})) {
        for (opf::object* column : columnsOf(table)) {
            if (columns::NBXColumnDomain::defaultIsNotValidValue(column)) findings.emplace_back(column, std::string());
        }
    }
    return findings.size();
}

std::size_t NBXKeysWithNoColumns::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    for (const opf::object* o : topLevelObjects(m, {meta_type::table, meta_type::materialized_view})) {
        for (opf::object* key : childrenOfType(o, meta_type::key_constraint)) {
            if (opf::vector_prop_size(key, check_prop::columns) == 0) findings.emplace_back(key, std::string());
        }
    }
    return findings.size();
}

std::size_t NBXIndexesWithNoColumns::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    for (const opf::object* o : topLevelObjects(m, {meta_type::table, meta_type::materialized_view})) {
        for (opf::object* index : childrenOfType(o, meta_type::index)) {
            if (index->child_at(meta_type::index_member, 0) == nullptr) findings.emplace_back(index, std::string());
        }
    }
    return findings.size();
}

}  // namespace nbx::validation
