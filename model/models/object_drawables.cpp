// Values given to an object's drawables in every diagram of every model
// subset that holds it (a figure moved or restyled everywhere at once).

#include <cstdint>
#include <utility>
#include <vector>

#include "hooks/diagrams/model_subset.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx {

bool NBXModel::setObjectDrawablesProps(opf::model* m, const opf::object* o, const DrawableValues& values) {
    if (values.empty()) return true;
    if (m == nullptr || o == nullptr) return false;
    std::vector<opf::object*> subsets;
    opf::children_by_type(m->as_object(), subsets, meta_type::model_subset);
    for (opf::object* subset : subsets)
        if (!diagrams::NBXModelSubset::setObjectDrawablesProps(subset, o, values)) return false;
    return true;
}

}  // namespace nbx
