#pragma once
// The object types that have database scripts, as the script categories and
// the master script files walk them: the model's meta types in ascending id
// order, abstract ones left out, each with its script properties (meta
// attribute 1015 "Is Database Script") in the type's property order.

#include <vector>

namespace opf {
class meta_filter;
class meta_object;
class meta_property;
class model;
}  // namespace opf

namespace nbx::catalog {

struct scripted_type {
    const opf::meta_object* type;
    std::vector<const opf::meta_property*> scripts;
};

// The types `filter` passes. With `scriptsMustPass` a type keeps only the
// script properties the filter passes too, and a type without any is left
// out; without it every type the filter passes is listed, with all its
// script properties.
std::vector<scripted_type> scriptedTypes(opf::model& m, const opf::meta_filter& filter, bool scriptsMustPass);

}  // namespace nbx::catalog
