#include "hooks/relations/relation_stand_ins.h"

#include "hooks/relations/relation_property_ids.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::relations::stand_in {

bool makeNotNullForMandatoryParent(opf::object* column, const opf::object* relation) {
    if (column == nullptr || relation == nullptr) return true;
    if (!opf::defines_property(relation, prop::parent_optionality)) return true;
    const std::int16_t optionality = opf::value_of<std::int16_t>(*relation, prop::parent_optionality, 0);
    if (optionality == 0 || optionality == 2) return true;
    if (opf::value_of<bool>(*column, prop::not_null, false)) return true;
    return column->set_property(prop::not_null, opf::bool_property(true));
}

}  // namespace nbx::relations::stand_in
