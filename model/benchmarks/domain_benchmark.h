#pragma once
// What the domain library's benchmarks share: the framework started once per
// process with the domain's builder, and objects made with a name.

#include <cstdint>
#include <string>

#include "nbx/meta_builder.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx_bench {

inline void startDomainFramework() {
    static const bool started = [] {
        nbx::NBXMetaBuilder builder;
        opf::framework::instance().initialize(builder);
        return true;
    }();
    (void)started;
}

// An object of the type under the owner, given the name; a name the model
// refuses stays unset.
inline opf::object* createNamed(opf::object* owner, std::uint32_t object_type, const std::string& text) {
    constexpr std::uint32_t name = 1;
    opf::object* o = opf::framework::instance().create_object(object_type, owner);
    if (o != nullptr) (void)o->set_property(name, opf::string_property(text));
    return o;
}

}  // namespace nbx_bench
