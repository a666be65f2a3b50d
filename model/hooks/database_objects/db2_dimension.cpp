#include "hooks/database_objects/db2_dimension.h"

#include <memory>
#include <string>

#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {
namespace {

constexpr std::uint32_t dimension_columns = 312;

}  // namespace

bool NBXDB2Dimension::isDB2Dimension(std::uint32_t type) { return type == meta_type::dimension; }
bool NBXDB2Dimension::isDB2Dimension(const opf::object* o) { return o != nullptr && isDB2Dimension(o->type()); }

bool NBXDB2Dimension::isComplete(const opf::object* o, std::string* message) {
    if (o == nullptr || opf::vector_prop_size(o, dimension_columns) > 0) return true;
    if (message != nullptr) {
        if (!message->empty()) *message += '\n';
        *message += "Dimension " + opf::object_full_path_name(o) + " has not been assigned any Columns";
    }
    return false;
}

bool NBXDB2Dimension::ns_post_prop_get_semantic::reads(std::uint32_t property_id, bool) const {
    return property_id == opf::property_id::name;
}

// A dimension is named after its columns, whatever name it stores.
bool NBXDB2Dimension::ns_post_prop_get_semantic::do_it(opf::object* o, std::uint32_t property_id,
                                                       std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != opf::property_id::name) return true;
    std::string name;
    const std::uint32_t n = opf::vector_prop_size(o, dimension_columns);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (i > 0) name += ", ";
        if (const opf::object* column = opf::object_at_vector_prop_pos(o, dimension_columns, i))
            name += opf::object_name(column);
    }
    value = std::make_unique<opf::string_property>(n == 0 ? std::string("<empty>") : name);
    return true;
}

}  // namespace nbx::database_objects
