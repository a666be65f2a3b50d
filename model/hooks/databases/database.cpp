#include "hooks/databases/database.h"

namespace nbx::databases {

// Not built yet: does nothing.
bool NBXDatabase::ns_post_prop_get::do_it(opf::object*, std::uint32_t, std::unique_ptr<opf::abstract_property>&) {
    return true;
}

}  // namespace nbx::databases
