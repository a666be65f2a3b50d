#include "hooks/database_objects/db2_tablespace_partition_range.h"

#include <memory>
#include <string>

#include "nbx/object.h"
#include "nbx/util.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::database_objects {

namespace {

constexpr std::uint32_t range_from = 962;
constexpr std::uint32_t range_to = 963;

std::string partitionNumberText(std::int32_t number) { return NBXUtil::modifiedNumberBestDisplayString(number, ""); }

}  // namespace

// A range is named after its bounds: "From", or "From TO To".
bool NBXDB2TablespacePartitionRange::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                             std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != opf::property_id::name) return true;
    bool has_from = false;
    const std::int32_t from = NBXObject::longProp(o, range_from, &has_from);
    if (!has_from) return true;
    std::string name = partitionNumberText(from);
    bool has_to = false;
    const std::int32_t to = NBXObject::longProp(o, range_to, &has_to);
    if (has_to) name += " TO " + partitionNumberText(to);
    value = std::make_unique<opf::string_property>(name);
    return true;
}

// A new bound renames the range; observers hear of the new name.
bool NBXDB2TablespacePartitionRange::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                             const opf::abstract_property*, const opf::shared_value&,
                                                             opf::object*, opf::object*) {
    if (property_id != range_from && property_id != range_to) return true;
    const std::shared_ptr<opf::abstract_property> name = o->get_property(opf::property_id::name);
    if (!name) return true;
    return o->refresh_property(opf::property_id::name, name.get(), nullptr);
}

}  // namespace nbx::database_objects
