#include "hooks/database_objects/oracle_cluster_column.h"

#include <initializer_list>
#include <memory>

#include "hooks/database_objects/storage_object_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::database_objects {

bool NBXOracleClusterColumn::isOracleClusterColumn(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::cluster_column;
}

// The default column template gives the datatype, and its dimensions where
// it has them.
bool NBXOracleClusterColumn::ns_obj_create::do_it(opf::object* o) {
    const opf::object* column_template = NBXModel::defaultDomain(o->model(), meta_type::column_template);
    if (column_template == nullptr) return true;
    opf::object* datatype = NBXObject::referenceProp(column_template, storage_prop::datatype);
    if (!o->set_property(storage_prop::datatype, opf::reference_property(datatype))) return false;
    for (const std::uint32_t id :
         {storage_prop::datatype_length, storage_prop::datatype_precision, storage_prop::datatype_scale}) {
        const std::shared_ptr<opf::abstract_property> value = column_template->get_property(id);
        if (value && !o->set_property(id, *value)) return false;
    }
    return true;
}

}  // namespace nbx::database_objects
