#pragma once
// The domain's datatypes as the framework learns them: the builder's first
// step installs the domain's XML callbacks and registers datatypes 10 to 24.

namespace nbx {

void registerDomainDatatypes();

}  // namespace nbx
