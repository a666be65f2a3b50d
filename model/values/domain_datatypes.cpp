#include "values/domain_datatypes.h"

namespace nbx {

// The domain value types are not registered yet.
void registerDomainDatatypes() {}

}  // namespace nbx
