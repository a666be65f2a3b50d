#pragma once
// The model-subset steps of relations: which model subsets contain a
// relation, and its drawables leaving the diagrams that no longer show both
// of its tables. Each stands in for the diagram semantics' operation it
// names, until those exist here. Internal to the library.

#include <vector>

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx::relations::drawables {

// The model subsets (top-level 4 children of the root, in child order) that
// contain the object (NBXModelSubset::modelSubsetsForObject).
std::vector<opf::object*> modelSubsetsFor(const opf::object* o);

// The relation's drawable leaves every diagram of the subset; false when a
// deletion is refused (NBXModelSubset::removeRelationDrawables).
[[nodiscard]] bool removeRelationDrawables(opf::object* subset, const opf::object* relation);

// The relation's drawables leave the subsets that do not show both tables
// (NBXModel::removeRelationDrawablesFromModelSubsets).
[[nodiscard]] bool removeRelationDrawablesFromModelSubsets(opf::model* m, const opf::object* relation,
                                                           const opf::object* child, const opf::object* parent);

// The relation's drawables join the diagrams that show both of its tables
// (NBXModel::addRelationDrawablesToModelSubsets). Drawing a relation belongs
// to the diagram semantics; until they exist here nothing is drawn, and the
// step answers true as the operation always does.
[[nodiscard]] bool addRelationDrawablesToModelSubsets(opf::model* m, const opf::object* relation);

}  // namespace nbx::relations::drawables
