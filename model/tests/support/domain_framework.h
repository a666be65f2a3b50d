#pragma once
// The framework as the program starts it: initialised once per process with
// the domain's builder.

namespace opf {
class framework;
}

namespace nbx_test {

opf::framework& domain_framework();

}  // namespace nbx_test
