#pragma once
// The default graphics templates that a Drawable Template Referencer (the
// model's root and every graphics theme) names, one property per drawable
// kind ("Default Table Graphics", "Default Column Graphics", ...).

#include <cstdint>

namespace opf {
class object;
}

namespace nbx::diagrams {

class NBXDrawableDomainReferencer {
public:
    NBXDrawableDomainReferencer() = delete;

    // Plain reads for the object services until the diagram semantics own
    // them. The referencer's property that names the default template of a
    // drawable type or of its graphics template type; 0 for none.
    static std::uint32_t defaultTemplateProperty(std::uint32_t type);
    // The template the referencer names for a drawable type or a graphics
    // template type; null when it names none.
    static opf::object* drawableDomain(const opf::object* referencer, std::uint32_t type);
};

}  // namespace nbx::diagrams
