#pragma once
// Which model objects are figures of a diagram and which are the graphics
// templates figures take their look from: the type tests a caller outside
// the domain library asks to tell them from the objects of the model.

#include <cstdint>

namespace opf {
class object;
}

namespace nbx::diagrams {

// The type tests of drawables (the rest of NBXDrawable is the library's own).
class NBXDrawableTypes {
public:
    NBXDrawableTypes() = delete;

    static bool isDrawable(std::uint32_t type);
    static bool isDrawable(const opf::object* o);
};

// The type tests of graphics templates (the rest of NBXDrawableDomain is the library's own).
class NBXDrawableDomainTypes {
public:
    NBXDrawableDomainTypes() = delete;

    // The template types; for any other type, unless `templates_only`, the
    // drawable types.
    static bool isDrawableDomain(std::uint32_t type, bool templates_only);
    static bool isDrawableDomain(const opf::object* o, bool templates_only);
};

}  // namespace nbx::diagrams
