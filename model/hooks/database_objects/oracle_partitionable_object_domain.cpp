#include "hooks/database_objects/oracle_partitionable_object_domain.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXOraclePartitionableObjectDomain::ns_post_prop_delete::do_it(opf::object*, std::uint32_t,
                                                                    const opf::shared_value&, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXOraclePartitionableObjectDomain::ns_post_prop_set::do_it(opf::object*, std::uint32_t,
                                                                 const opf::abstract_property*,
                                                                 const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXOraclePartitionableObjectDomain::ns_validate::do_it(opf::object*, std::string&) { return true; }

// Not built yet: does nothing.
bool NBXOraclePartitionableObjectDomain::ns_pre_replace_inherits_from::do_it(opf::object*, opf::object*, opf::object*) {
    return true;
}

}  // namespace nbx::database_objects
