#pragma once
// NBXDiagramTheme: a graphics theme names a template for every kind of
// figure and the diagram template it goes with.

#include <cstdint>

namespace opf {
class object;
}

namespace nbx::diagrams {

class NBXDiagramTheme {
public:
    NBXDiagramTheme() = delete;

    static constexpr std::uint32_t diagram_template = 612;

    static bool isDiagramTheme(std::uint32_t type);
    static bool isDiagramTheme(const opf::object* o);
    // "Definition" may always be deleted; other properties unless the theme is built in.
    static bool userCanDeleteProperty(const opf::object* theme, std::uint32_t property_id);
    // Marks the theme built in and gives it the model's default diagram template.
    static bool initialize(opf::object* theme);
    static opf::object* diagramTemplate(const opf::object* theme);
};

}  // namespace nbx::diagrams
