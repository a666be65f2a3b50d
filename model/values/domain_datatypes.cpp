#include "values/domain_datatypes.h"

#include <typeinfo>

#include "nbx/nbx_qmxml.h"
#include "opf/framework.h"
#include "values/domain_datatype_rows.h"

namespace nbx {

void registerDomainDatatypes() {
    opf::framework& fw = opf::framework::instance();
    // The framework keeps its own copy of the callbacks.
    fw.set_xml_callbacks(nbx_qmxml());
    values::visit_domain_datatypes([&fw]<class Value>(std::uint32_t code, const char* name) {
        fw.register_datatype(
            code, typeid(Value), [] { return new Value; }, name);
    });
}

}  // namespace nbx
