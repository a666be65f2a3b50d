#pragma once
// What a property page offers about how its objects are drawn on the active
// diagram: the graphics template kind an object of a type takes, and which
// template of a graphics theme draws that type.

#include <cstdint>

namespace opf {
class object;
}

namespace nbx::diagrams {

class NBXDisplaySettings {
public:
    NBXDisplaySettings() = delete;

    // The kind of graphics template (126 Table Graphics Template, 143 Child
    // Graphics Template, ...) whose templates draw the object; 0 for an
    // object that no template kind draws.
    static std::uint32_t graphicsTemplateType(const opf::object* o);
    // The template of the theme that draws objects of the type; when the
    // theme names none for the type's own figure kind, its child graphics
    // template for the type. Null without theme or template.
    static opf::object* themeTemplateForType(const opf::object* theme, std::uint32_t object_type);
    // Relations of any kind (table, view and REF relations, FROM items of a
    // select): their figures are lines, which a perspective does not list.
    static bool isRelationType(std::uint32_t type);
    // Relations, view relations and their templates: their diagram options
    // are the relation display options.
    static bool isTableOrViewRelationType(std::uint32_t type);
};

}  // namespace nbx::diagrams
