#include "hooks/database_objects/oracle_overflow_storage.h"

#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::database_objects {

bool NBXOracleOverflowStorage::isOracleOverflowStorage(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::overflow_storage;
}

opf::object* NBXOracleOverflowStorage::overflowStorageOf(const opf::object* owner) {
    return owner != nullptr ? owner->child_at(meta_type::overflow_storage, 0) : nullptr;
}

bool NBXOracleOverflowStorage::keepOverflowStorage(opf::object* owner, bool wanted) {
    opf::object* storage = overflowStorageOf(owner);
    if (wanted) {
        return storage != nullptr ||
               opf::framework::instance().create_object(meta_type::overflow_storage, owner) != nullptr;
    }
    return storage == nullptr || opf::framework::instance().delete_object(storage);
}

bool NBXOracleOverflowStorage::ns_obj_create::do_it(opf::object* o) {
    return o->set_property(opf::property_id::name, opf::string_property("Overflow Storage"));
}

}  // namespace nbx::database_objects
