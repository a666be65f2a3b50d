// The column a name in a table-based expression refers to.

#include <string>
#include <vector>

#include "hooks/tables/table_base.h"
#include "hooks/tables/table_expression.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"

namespace nbx::tables {

namespace {

constexpr std::uint32_t expression_columns_name = 1;
constexpr std::uint32_t schema = 54;

bool sameName(const std::string& a, const std::string& b) { return opf::compare_no_case(a, b) == 0; }

// Until the filters of the edit services give ObjectByTypeNameDbOwner here:
// the object is in the schema so named (its 54 Schema's name, ignoring
// case).
bool inSchemaNamed(const opf::object* o, const std::string& schema_name) {
    const opf::object* owner_schema = NBXObject::referenceProp(o, schema);
    return owner_schema != nullptr &&
           sameName(NBXObject::stringProp(owner_schema, expression_columns_name), schema_name);
}

// The one top-level object of the owner's type so named; null when there is
// none or more than one.
const opf::object* tableNamed(const opf::object* owner, const std::string& schema_name, const std::string& table_name) {
    const opf::model* m = owner->model();
    const opf::object* root = m != nullptr ? const_cast<opf::model*>(m)->as_object() : nullptr;
    if (root == nullptr) return nullptr;
    std::vector<opf::object*> candidates;
    opf::children_by_type(root, candidates, owner->type());
    const opf::object* found = nullptr;
    for (const opf::object* candidate : candidates) {
        if (!sameName(NBXObject::stringProp(candidate, expression_columns_name), table_name)) continue;
        if (!schema_name.empty() && !inSchemaNamed(candidate, schema_name)) continue;
        if (found != nullptr) return nullptr;
        found = candidate;
    }
    return found;
}

}  // namespace

bool NBXTableExpression::findReferencedColumn(const opf::object* owner, const std::string& schema_name,
                                              const std::string& table_name, const std::string& column_name,
                                              views::NBXSQLExpression::NBXReferencedColumnInfo& info) {
    if (owner == nullptr) return false;
    const opf::object* table = table_name.empty() ? owner : tableNamed(owner, schema_name, table_name);
    if (table == nullptr) return false;
    std::vector<opf::object*> columns;
    opf::children_by_type(table, columns, NBXTableBase::columnType(table));
    for (opf::object* column : columns) {
        if (!sameName(NBXObject::stringProp(column, expression_columns_name), column_name)) continue;
        info.column = column;
        info.table = const_cast<opf::object*>(table);
        info.schema = schema_name.empty() ? nullptr : NBXModel::schema(table->model(), schema_name);
        info.selectFrom = nullptr;
        return true;
    }
    return false;
}

}  // namespace nbx::tables
