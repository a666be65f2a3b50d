#include "hooks/database_objects/tablespace_datafile.h"

#include <memory>

#include "hooks/database_objects/storage_completeness.h"
#include "hooks/database_objects/storage_object_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::database_objects {

namespace {

constexpr std::int64_t omf_size = 104857600;
constexpr std::int64_t omf_next_size = 12800;
constexpr std::int64_t omf_max_size = 0x7FFFFC000;

// Without automatic extension there is no next or maximum size.
void dropExtensionSizes(opf::object* o) {
    for (const std::uint32_t id : {storage_prop::next_size, storage_prop::max_size}) {
        if (o->has_local_property(id)) (void)o->delete_property(id);
    }
}

bool usesOracleManagedFiles(const opf::object* o) {
    if (!NBXObject::isOracle(o) || o->model() == nullptr) return false;
    return NBXObject::boolProp(o->model()->as_object(), storage_prop::uses_omf, false);
}

}  // namespace

bool NBXTablespaceDatafile::isOracleDatafile(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::datafile;
}

bool NBXTablespaceDatafile::isDatafileComplete(const opf::object* datafile, std::string* message) {
    if (datafile == nullptr || !NBXObject::isMySQL(datafile) || datafile->has_property(storage_prop::datafile_size)) {
        return true;
    }
    return storageIncomplete(datafile, message, " has not been assigned an initial size.");
}

bool NBXTablespaceDatafile::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                    std::unique_ptr<opf::abstract_property>& value) {
    if (value != nullptr) return true;
    switch (property_id) {
    case storage_prop::datafile_size:
    case storage_prop::autoextend:
    case storage_prop::next_size:
    case storage_prop::max_size: break;
    default: return true;
    }
    if (!usesOracleManagedFiles(o)) return true;
    switch (property_id) {
    case storage_prop::datafile_size: value = std::make_unique<opf::long_long_property>(omf_size); break;
    case storage_prop::autoextend: value = std::make_unique<opf::bool_property>(true); break;
    case storage_prop::next_size: value = std::make_unique<opf::long_long_property>(omf_next_size); break;
    default: value = std::make_unique<opf::long_long_property>(omf_max_size); break;
    }
    return true;
}

bool NBXTablespaceDatafile::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                       const opf::shared_value&, opf::object*) {
    if (property_id == storage_prop::autoextend) dropExtensionSizes(o);
    return true;
}

bool NBXTablespaceDatafile::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                    const opf::abstract_property*, const opf::shared_value&,
                                                    opf::object*, opf::object*) {
    if (property_id == storage_prop::autoextend && !NBXObject::boolProp(o, storage_prop::autoextend, false))
        dropExtensionSizes(o);
    return true;
}

}  // namespace nbx::database_objects
