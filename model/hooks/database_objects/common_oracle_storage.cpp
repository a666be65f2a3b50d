#include "hooks/database_objects/common_oracle_storage.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXCommonOracleStorage::ns_validate::do_it(opf::object*, std::string&) { return true; }

// Not built yet: does nothing.
bool NBXCommonOracleStorage::ns_post_prop_get_as_string_semantic::do_it(opf::object*, std::uint32_t, std::string&,
                                                                        opf::shared_value&) {
    return true;
}

// Not built yet: does nothing.
bool NBXCommonOracleStorage::ns_post_prop_delete::do_it(opf::object*, std::uint32_t, const opf::shared_value&,
                                                        opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXCommonOracleStorage::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                     const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

}  // namespace nbx::database_objects
