#include "hooks/tables/table_domain_stand_ins.h"

namespace nbx::tables::stand_in {

bool dataspaceUserAllowsPropToBeSet(const opf::object*, std::uint32_t) { return true; }


}  // namespace nbx::tables::stand_in
