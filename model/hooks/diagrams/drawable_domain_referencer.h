#pragma once
// The default graphics templates that a Drawable Template Referencer (the
// model's root and every graphics theme) names, one property per drawable
// kind ("Default Table Graphics", "Default Column Graphics", ...).

#include <cstdint>
#include <vector>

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

    // The referencer property for a drawable, template or object type; for
    // any other type "Default Object Graphics" when the object is owned by
    // the model root and "Default Child Graphics" when it has another owner;
    // 0 without object or owner.
    static std::uint32_t drawableTypeToDDRefPropType(std::uint32_t type, const opf::object* o);
    // The template type a referencer property names; 0 for any other id.
    static std::uint32_t drawableDomainTypeFromDDRefProp(std::uint32_t property_id);
    // The drawable type a referencer property serves; 0 for any other id.
    static std::uint32_t drawableTypeFromDDRefProp(std::uint32_t property_id);
    // The template a figure of the drawable type takes: for child and object
    // figures the template whose default list holds the object type, else
    // the built-in one, else the one the referencer names.
    static opf::object* drawableDomain(const opf::object* referencer, std::uint32_t drawable_type,
                                       std::uint32_t object_type, const opf::object* o);
};

}  // namespace nbx::diagrams
