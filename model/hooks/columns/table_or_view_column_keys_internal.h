#pragma once
// Steps of the column side of foreign-key lineage that the relation
// semantics share with the column keys; internal to the library.

#include <cstdint>
#include <string>

namespace opf {
class object;
}

namespace nbx::columns::lineage {

// The number of relations of the column's 306 whose reference pair for the
// column names a parent column the column inherits from directly.
std::uint32_t migrationCount(const opf::object* column);

// Whether attaching the column K to relation R would make K an ancestor of
// its own parent column.
bool wouldCreateParentCycle(const opf::object* column, const opf::object* relation);

// Whether a relation of the column's 306 other than `skip` migrates the parent column.
bool otherRelationMigratesParent(const opf::object* column, const opf::object* parent_column, const opf::object* skip);

// Makes a former FK column an ordinary column that keeps its name, datatype,
// length, precision and scale.
[[nodiscard]] bool detachFromParentColumn(opf::object* column, opf::object* former_parent, const std::string& name);

}  // namespace nbx::columns::lineage
