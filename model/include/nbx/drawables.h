#pragma once
// Which model objects are figures of a diagram and which are the graphics
// templates figures take their look from: the type tests a caller outside
// the domain library asks to tell them from the objects of the model.

#include <cstdint>

#include "nbx/geometry.h"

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

    // Where the type stands in the template's "Default For Object Types";
    // -1 when the template is not the default for it.
    static std::int32_t defaultForTypePosition(const opf::object* template_object, std::uint32_t type);
    // The property through which a drawn object of the type finds its
    // graphics template: 527 (Default Child Graphics), 1161 (Default Object
    // Graphics), a property of the figure kinds with templates of their own,
    // or 0 for a type no figure kind names.
    static std::uint32_t templateReferenceProperty(std::uint32_t type);
};

// What a diagram window asks of a diagram and of the figures on it: the
// object a figure shows, the kind of a figure, where it stands in the
// diagram's paint order and the diagram's notation.
class NBXDiagramFigures {
public:
    NBXDiagramFigures() = delete;

    // The model object the figure shows (its "Model Object"), or null.
    static opf::object* modelObject(const opf::object* drawable);
    // Figures that show a model object (table, view, column, relation and
    // object figures).
    static bool isModelObjectDrawable(std::uint32_t type);
    // The type of model object the figures (or templates) of the type show,
    // 0 for figures that show none.
    static std::uint32_t modelObjectType(std::uint32_t type);
    // Table, view and materialized-view figures and their templates.
    static bool isTableBase(std::uint32_t type);
    // Relation figures and their templates, note relations and inheritance lines.
    static bool isRelationBase(std::uint32_t type);
    // Column figures of tables, views and materialized views and their templates.
    static bool isColumnBase(std::uint32_t type);
    static bool isGroup(const opf::object* o);
    static bool isModelView(const opf::object* o);
    // The figure takes a place of its own in its diagram's paint order.
    static bool isTopLevelDrawable(const opf::object* drawable);
    // The nearest table figure at or above the figure; null when none.
    static opf::object* tableDrawable(opf::object* drawable);
    // Index of the figure in the diagram's "Z Order"; -1 when absent.
    static std::int32_t drawablePosition(const opf::object* diagram, const opf::object* drawable);
    // Whether one step towards the front (back) keeps the figure inside its
    // layer of the paint order (notes and shapes, lines, tables).
    static bool canMoveForward(const opf::object* diagram, const opf::object* drawable);
    static bool canMoveBackward(const opf::object* diagram, const opf::object* drawable);
    // The front-most (back-most) index of the figure's layer; -1 when absent.
    static std::int32_t frontPosition(const opf::object* diagram, const opf::object* drawable);
    static std::int32_t backPosition(const opf::object* diagram, const opf::object* drawable);
    // The figure showing the object inside the diagram or figure (groups
    // searched through), or null.
    static opf::object* findObjectDrawable(const opf::object* container, const opf::object* o);
    // The tables at the two ends of a relation (a category's supertype table
    // in place of the category when `replaceCategory`); null when missing.
    static opf::object* relationParentTable(const opf::object* relation, bool replaceCategory);
    static opf::object* relationChildTable(const opf::object* relation);
    // A table that is the child of an identifying relation.
    static bool isDependentTable(const opf::object* table);
    // The notation the diagram draws in: 0 IDEF1X, 1 IE, 2 Barker, 3 UML.
    static int notation(const opf::object* diagram);
    // The Graphics Theme of a diagram or diagram template; null when none.
    static opf::object* theme(const opf::object* diagram_or_template);
    // The graphics template a figure of an object of the type takes from
    // the referencer (a Graphics Theme, or the model root for the model's
    // own defaults); null when it names none.
    static opf::object* templateForObjectType(const opf::object* referencer, std::uint32_t object_type);
    // Gives the figures that show the same model object on the model's other
    // diagrams this figure's look, in one change "Make Same In Other
    // Diagrams" (none when nothing differs); false when the model refused.
    [[nodiscard]] static bool makeSameInOtherDiagrams(opf::object* drawable);

    // The program's answer to how large a figure is drawn, (width, height)
    // in diagram units; the library asks it for layout and reports.
    // (0, 0) for a figure on no open diagram.
    using DrawnSizeHandler = OPFPoint (*)(opf::object* drawable);
    // A later registration replaces the earlier one; null empties the slot.
    static void setDrawnSizeHandler(DrawnSizeHandler handler);
    // The program's answer for the figure; (0, 0) without a handler.
    static OPFPoint drawnSize(opf::object* drawable);
    // The program's word that it may draw the figure at another size (it
    // is to lay it out again), and that it draws none of the diagram's
    // figures any more: what the library keeps of drawn sizes (where new
    // figures go) is asked again.
    static void drawnSizeMayChange(const opf::object* diagram, opf::object* drawable);
    static void drawnSizesGone(const opf::object* diagram);
};

}  // namespace nbx::diagrams
