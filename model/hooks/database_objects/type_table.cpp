// Type Tables (302): the table a table Type keeps for its columns.

#include "hooks/database_objects/type_table.h"

#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::database_objects {

bool NBXTypeTable::isTypeTable(std::uint32_t meta_type) { return meta_type == meta_type::type_table; }

bool NBXTypeTable::isTypeTable(const opf::object* o) { return o != nullptr && isTypeTable(o->type()); }

bool NBXTypeTable::ns_obj_create::do_it(opf::object* o) {
    return o->set_property(opf::property_id::name, opf::string_property("Type_Table"));
}

}  // namespace nbx::database_objects
