#pragma once
// The model-subset steps of relations: which model subsets contain a
// relation, and its drawables joining the diagrams that show both of its
// tables or leaving those that no longer do. Internal to the library.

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
// (NBXModel::addRelationDrawablesToModelSubsets); false when the framework
// refuses one.
[[nodiscard]] bool addRelationDrawablesToModelSubsets(opf::model* m, opf::object* relation);

}  // namespace nbx::relations::drawables
