#pragma once
// Small stand-ins for operations that other parts of the library do not
// offer yet, and forwarders kept for callers outside this folder. Each one
// names the operation that replaces it.

#include <string>
#include <vector>

namespace opf {
class object;
}

namespace nbx::relations::stand_in {

// Forwarders to the key and table operations, kept while the column key
// files still call them by these names; new code calls the operation named.
// NBXKeyConstraint::usesColumn.
bool keyContains(const opf::object* key, const opf::object* column);
// NBXKeyConstraint::addColumn.
[[nodiscard]] bool keyAddColumn(opf::object* key, opf::object* column);
// NBXKeyConstraint::removeColumn, after NBXKeyConstraint::canRemoveColumn
// has allowed it (so that a removal the key would refuse is answered false
// before anything changes).
[[nodiscard]] bool keyRemoveColumn(opf::object* key, opf::object* column);
// NBXTableOrViewDomain::createPkConstraint.
opf::object* createPkConstraint(opf::object* table);
// NBXTableOrViewDomain::keys.
std::vector<opf::object*> tableKeys(const opf::object* table);
// NBXDomain::isDomain.
bool isTemplate(const opf::object* o);

// The column's own reaction to joining a relation whose parent end is
// mandatory: it becomes NOT NULL unless it already is. Until the column's
// hook on an inserted 306 Relations element does this.
[[nodiscard]] bool makeNotNullForMandatoryParent(opf::object* column, const opf::object* relation);

// The model's 799 Auto Create FKs, false when unset, until the model
// operations give NBXModel::autoCreateFKIndex.
bool autoCreateFKIndex(const opf::object* in_model);

// Whether the object depends on deep inheritance: a local, non-empty 1226
// Inheritence Dependent Parents. Until the deep-inheritance services give
// NBXDeepInh::isDeepInhDependent.
bool isDeepInhDependent(const opf::object* o);
// The child of `o` that corresponds to `template_child`, a child of the
// object `o` copies or inherits from: one of the same type that inherits from
// it, else one of the same type and name. Until the deep-inheritance
// services give NBXDeepInh::matchingChild.
opf::object* matchingChild(const opf::object* o, const opf::object* template_child);

}  // namespace nbx::relations::stand_in
