#include "hooks/database_objects/partitioning_key_column.h"

#include "hooks/database_objects/storage_object_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {

bool NBXPartitioningKeyColumn::isPartitioningKeyColumn(std::uint32_t type) {
    return type == meta_type::partitioning_key_column;
}

bool NBXPartitioningKeyColumn::isPartitioningKeyColumn(const opf::object* o) {
    return o != nullptr && isPartitioningKeyColumn(o->type());
}

opf::object* NBXPartitioningKeyColumn::column(const opf::object* entry) {
    return NBXObject::referenceProp(entry, storage_prop::key_column);
}

bool NBXPartitioningKeyColumn::usesColumn(const opf::object* entry, const opf::object* column) {
    return entry != nullptr && NBXPartitioningKeyColumn::column(entry) == column;
}

bool NBXPartitioningKeyColumn::setColumn(opf::object* entry, opf::object* column) {
    if (entry == nullptr) return false;
    return entry->set_property(storage_prop::key_column, opf::reference_property(column));
}

bool NBXPartitioningKeyColumn::isComplete(const opf::object* entry, std::string* message) {
    if (entry == nullptr || entry->has_property(storage_prop::key_column)) return true;
    if (message != nullptr) {
        if (!message->empty()) *message += '\n';
        *message += "Partitioning Key Column ";
        *message += opf::object_full_path_name(entry);
        *message += " has not been assigned a Column";
    }
    return false;
}

}  // namespace nbx::database_objects
