#include "domain_framework.h"

#include "nbx/meta_builder.h"
#include "opf/framework.h"

namespace nbx_test {

opf::framework& domain_framework() {
    opf::framework& fw = opf::framework::instance();
    nbx::NBXMetaBuilder builder;
    fw.initialize(builder);  // does nothing after the first call
    return fw;
}

}  // namespace nbx_test
