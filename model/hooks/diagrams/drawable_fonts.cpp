#include "hooks/diagrams/drawable_fonts.h"

#include <vector>

#include "filters/reference_lists.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/relations/reference_pair.h"
#include "hooks/relations/table_or_view_relation.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

constexpr std::uint32_t font_name = 105;
constexpr std::uint32_t font_strikeout = 111;
constexpr std::uint32_t font_color = 107;
constexpr std::uint32_t line_color = 212;
constexpr std::uint32_t fk_font_option = 353;
constexpr std::uint32_t fk_font_name = 354;
constexpr std::uint32_t fk_font_strikeout = 360;
constexpr std::uint32_t pk_font_option = 1095;
constexpr std::uint32_t pk_font_name = 1096;
constexpr std::uint32_t pk_font_strikeout = 1102;
constexpr std::uint32_t column_relations = 306;

enum fk_option : std::int16_t { parent_font = 1, relation_colour = 2, own_fk_font = 3 };
enum pk_option : std::int16_t { own_pk_font = 1 };

// A chain of rows each reading its parent column's row ends here; a longer
// one is a circle of foreign keys, read as the ordinary value.
constexpr int max_parent_reads = 64;
thread_local int parent_reads = 0;

bool isColumnRow(const opf::object* o) {
    const std::uint32_t t = o->type();
    return t == type::column_graphics || t == type::view_column_graphics || t == type::mview_column_graphics;
}

opf::object* drawableFontsDiagramAbove(const opf::object* o) {
    for (opf::object* at = o != nullptr ? o->owner() : nullptr; at != nullptr; at = at->owner())
        if (at->type() == type::diagram) return at;
    return nullptr;
}

// The column a row shows, when it is a column in the normal state.
opf::object* rowColumn(const opf::object* row) {
    if (!isColumnRow(row)) return nullptr;
    opf::object* column = NBXDrawable::modelObject(row);
    if (column == nullptr || column->state() != opf::state_normal ||
        !columns::NBXTableOrViewColumn::isTableOrViewColumn(column))
        return nullptr;
    return column;
}

// The row of a column in the diagram: inside its table's figure.
opf::object* rowOf(const opf::object* diagram, const opf::object* column) {
    const opf::object* box =
        column->owner() != nullptr ? NBXDrawable::findObjectDrawable(diagram, column->owner()) : nullptr;
    return box != nullptr ? NBXDrawable::findObjectDrawable(box, column, true) : nullptr;
}

// The figure of the column's first relation that the diagram draws.
opf::object* relationFigure(const opf::object* diagram, const opf::object* column) {
    if (diagram == nullptr) return nullptr;
    for (const opf::object* relation : filters::referencedObjects(column, column_relations))
        if (relation != nullptr)
            if (opf::object* line = NBXDrawable::findObjectDrawable(diagram, relation)) return line;
    return nullptr;
}

void copyInto(const opf::object* source, std::uint32_t id, std::unique_ptr<opf::abstract_property>& value) {
    const std::shared_ptr<opf::abstract_property> held = source->get_property(id);
    value.reset(held != nullptr ? held->clone() : nullptr);
}

bool refresh(opf::object* row, std::uint32_t id, const opf::abstract_property* value) {
    return row->refresh_property(id, value, nullptr);
}

// Every font property that has a value is read again.
bool refreshFonts(opf::object* row) {
    for (std::uint32_t id = font_name; id <= font_strikeout; ++id) {
        const std::shared_ptr<opf::abstract_property> value = row->get_property(id);
        if (value != nullptr && !refresh(row, id, value.get())) return false;
    }
    return true;
}

}  // namespace

bool isFontProperty(std::uint32_t property_id) {
    return (property_id >= font_name && property_id <= font_strikeout) || property_id == line_color;
}

namespace {

// The properties propagateFontChange acts on.
bool concernsRowFonts(std::uint32_t id) {
    return id == fk_font_option || id == pk_font_option || (id >= fk_font_name && id <= fk_font_strikeout) ||
           (id >= pk_font_name && id <= pk_font_strikeout) || isFontProperty(id);
}

}  // namespace

bool ruledFontValue(const opf::object* row, std::uint32_t id, std::unique_ptr<opf::abstract_property>& value) {
    if (id < font_name || id > font_strikeout) return false;
    const opf::object* column = rowColumn(row);
    if (column == nullptr) return false;
    const std::uint32_t offset = id - font_name;
    if (columns::NBXTableOrViewColumn::isPK(column) && NBXDrawableDomain::pkFontColorOption(row) == own_pk_font) {
        copyInto(row, pk_font_name + offset, value);
        return true;
    }
    if (!columns::NBXTableOrViewColumn::isFK(column)) return false;
    switch (NBXDrawableDomain::fkFontColorOption(row)) {
    case parent_font: {
        const opf::object* diagram = drawableFontsDiagramAbove(row);
        if (diagram == nullptr || parent_reads >= max_parent_reads) return false;
        std::vector<opf::object*> parents;
        columns::NBXTableOrViewColumn::parentColumns(column, parents);
        for (const opf::object* parent : parents) {
            const opf::object* parent_row = parent != nullptr ? rowOf(diagram, parent) : nullptr;
            if (parent_row == nullptr) continue;
            if (parent_row == row) return false;
            ++parent_reads;
            copyInto(parent_row, id, value);
            --parent_reads;
            return true;
        }
        return false;
    }
    case relation_colour: {
        const opf::object* line = relationFigure(drawableFontsDiagramAbove(row), column);
        if (line == nullptr) return false;
        copyInto(line, id == font_color ? line_color : id, value);
        return true;
    }
    case own_fk_font: copyInto(row, fk_font_name + offset, value); return true;
    default: return false;
    }
}

bool propagateFontChange(opf::object* figure, std::uint32_t id, const opf::abstract_property* new_value) {
    // Every value a new figure takes from its template, and every name it
    // derives, passes here; only the fonts and the key font options concern
    // the rows, so the others are turned away by their id, before the
    // figure's type is asked or the column it shows looked up.
    if (!concernsRowFonts(id) || !NBXDrawable::isModelObjectDrawable(figure)) return true;
    // Nor do the values of a figure still being made: it shows no object yet,
    // and no row reads its fonts.
    if (NBXDrawable::isFigureBeingMade(figure)) return true;
    opf::object* column = rowColumn(figure);
    if (id == fk_font_option)
        return column == nullptr || !columns::NBXTableOrViewColumn::isFK(column) || refreshFonts(figure);
    if (id == pk_font_option)
        return column == nullptr || !columns::NBXTableOrViewColumn::isPK(column) || refreshFonts(figure);
    if (id >= fk_font_name && id <= fk_font_strikeout) {
        if (column == nullptr || !columns::NBXTableOrViewColumn::isFK(column) ||
            NBXDrawableDomain::fkFontColorOption(figure) != own_fk_font)
            return true;
        return refresh(figure, font_name + (id - fk_font_name), new_value);
    }
    if (id >= pk_font_name && id <= pk_font_strikeout) {
        if (column == nullptr || !columns::NBXTableOrViewColumn::isPK(column) ||
            NBXDrawableDomain::pkFontColorOption(figure) != own_pk_font)
            return true;
        return refresh(figure, font_name + (id - pk_font_name), new_value);
    }
    if (!isFontProperty(id)) return true;
    const opf::object* diagram = drawableFontsDiagramAbove(figure);
    if (diagram == nullptr) return true;
    if (column != nullptr) {
        // The rows of the columns migrated from this one that take its font.
        for (const opf::object* inheriting : column->inheriting_objects()) {
            if (inheriting->state() != opf::state_normal || inheriting->inherits_from_at(0) != column ||
                !columns::NBXTableOrViewColumn::isTableOrViewColumn(inheriting))
                continue;
            opf::object* row = rowOf(diagram, inheriting);
            if (row != nullptr && NBXDrawableDomain::fkFontColorOption(row) == parent_font &&
                !refresh(row, id, new_value))
                return false;
        }
        return true;
    }
    const opf::object* relation = NBXDrawable::modelObject(figure);
    if (!NBXDrawableDomain::isRelationBase(figure) || relation == nullptr || relation->state() != opf::state_normal)
        return true;
    // The rows of the relation's child columns that take the line's colour.
    std::vector<opf::object*> pairs;
    relations::NBXTableOrViewRelation::referencePairs(relation, pairs);
    for (const opf::object* pair : pairs) {
        if (pair == nullptr || pair->state() != opf::state_normal) continue;
        const opf::object* child = relations::NBXReferencePair::childColumn(pair);
        if (child == nullptr || child->state() != opf::state_normal) continue;
        opf::object* row = rowOf(diagram, child);
        if (row == nullptr || NBXDrawableDomain::fkFontColorOption(row) != relation_colour ||
            relationFigure(diagram, child) != figure)
            continue;
        if (!refresh(row, id == line_color ? font_color : id, new_value)) return false;
    }
    return true;
}

}  // namespace nbx::diagrams
