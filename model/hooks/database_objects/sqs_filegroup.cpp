#include "hooks/database_objects/sqs_filegroup.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXSQSFilegroup::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                              const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

}  // namespace nbx::database_objects
