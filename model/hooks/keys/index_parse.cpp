// Re-parsing an index's member expressions, and the index's completeness.

#include <string>
#include <vector>

#include "hooks/keys/index.h"
#include "hooks/keys/index_domain.h"
#include "hooks/keys/index_member.h"
#include "hooks/keys/key_property_ids.h"
#include "hooks/views/sql_expression.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::keys {

// The mark stays until every expression parsed, so that a parse that failed
// (no parser yet, or a text the parser refuses) is tried again later; the
// caller learns of the failure.
bool NBXIndex::parseIndex(opf::object* index, std::string* error) {
    if (index == nullptr) return false;
    if (!index->has_local_property(prop::ddl_needs_parsing)) return true;
    if (NBXObject::boolProp(index, prop::ddl_needs_parsing, false)) {
        std::vector<opf::object*> members;
        indexMembers(index, members);
        for (const opf::object* member : members) {
            if (member->num_children_of_type(meta_type::table_based_expression) == 0) continue;
            const opf::object* expression = member->child_at(meta_type::table_based_expression, 0);
            if (!views::NBXSQLExpression::parseSQLText(expression, views::NBXSQLExpression::sqlDDL(expression),
                                                       error)) {
                return false;
            }
        }
    }
    return index->delete_property(prop::ddl_needs_parsing);
}

bool NBXIndex::indexComplete(const opf::object* index, std::string* reasons) {
    if (index == nullptr) return true;
    const bool partitioned_as_asked = NBXIndexDomain::indexTemplateComplete(index, reasons);
    if (!partitioned_as_asked && reasons == nullptr) return false;
    if (index->num_children_of_type(meta_type::index_member) != 0) return partitioned_as_asked;
    if (NBXObject::isOracle(index) && isObjectIdIndex(index)) return partitioned_as_asked;
    if (reasons != nullptr) {
        if (!reasons->empty()) *reasons += '\n';
        *reasons +=
            NBXObject::metaName(index) + " " + opf::object_full_path_name(index) + " does not have any members.";
    }
    return false;
}

}  // namespace nbx::keys
