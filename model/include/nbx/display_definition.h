#pragma once
// What a diagram window reads of a diagram's display definition to decide
// the rows and cells of its boxes: the entries of the current perspective
// (Displayed Child Types, Displayed Properties, Displayed Options) in their
// display order, the figure and model object of a box and of its rows, and
// the key membership of the columns a box shows.

#include <cstdint>
#include <string>
#include <vector>

namespace opf {
class object;
}

namespace nbx::diagrams {

class NBXDisplayDefinition {
public:
    NBXDisplayDefinition() = delete;

    // Definition properties the rows read.
    static constexpr std::uint32_t column_order = 201;
    static constexpr std::uint32_t alphabetically = 780;
    static constexpr std::uint32_t display_order = 1155;
    static constexpr std::uint32_t headers = 1156;
    static constexpr std::uint32_t expand_collapse_icon = 1157;
    static constexpr std::uint32_t labels = 1158;
    static constexpr std::uint32_t grid_lines = 1159;
    static constexpr std::uint32_t min_width = 1116;
    static constexpr std::uint32_t display_as_checkbox = 1147;
    static constexpr std::uint32_t barker_null = 1149;
    static constexpr std::uint32_t display_header_icon = 1151;
    static constexpr std::uint32_t display_icon = 1152;
    static constexpr std::uint32_t wrap_text = 1179;
    static constexpr std::uint32_t label = 1183;
    static constexpr std::uint32_t display_label = 1184;
    static constexpr std::uint32_t top_level_only = 1221;
    static constexpr std::uint32_t display_inherited_columns = 1228;
    static constexpr std::uint32_t display_fk_attributes = 1280;
    static constexpr std::uint32_t display_columns_filter = 1381;

    // --- entries -------------------------------------------------------------
    static bool isDisplayedType(const opf::object* entry);
    static bool isDisplayedProp(const opf::object* entry);
    static bool isDiagramDisplayedOption(const opf::object* entry);
    // The object type a Displayed Child Type shows; the property a Displayed
    // Property shows; the kind of a Displayed Option (1 key icon, 2 key
    // designator, 3 Barker primary-key mark).
    static std::uint32_t displayedObjectType(const opf::object* entry);
    static std::uint32_t displayedPropertyId(const opf::object* entry);
    static std::int32_t displayedOptionKind(const opf::object* entry);
    // "Display", true unless set otherwise.
    static bool displayType(const opf::object* entry);
    static bool isLongTextProp(std::uint32_t property_id);
    // The entry's own label, else the one it reads for its model's database.
    static std::string entryLabel(const opf::object* entry);
    // The owner's entries (types, properties, options) in display order; an
    // owner without entries of its own shows its template's.
    static void displayedItems(const opf::object* owner, std::vector<opf::object*>& out);

    // --- diagrams and figures -------------------------------------------------
    // The diagram's current perspective; null when none.
    static opf::object* currentPerspective(const opf::object* diagram);
    // How the current perspective shows columns inside tables: key columns
    // first ("Column Order" 0), and by their leaf order lists (not "Top
    // Level Only"), the orders a drop of columns on the diagram keeps.
    static bool logicalColumnSort(const opf::object* diagram);
    static bool displayLeafOrder(const opf::object* diagram);
    // The perspective's (or a Displayed Child Type's) entry for the object
    // type; null when it shows none.
    static opf::object* displayedType(const opf::object* owner, std::uint32_t object_type);
    // The entry a figure shows its object through; null when it names none.
    static opf::object* figureDisplayedType(const opf::object* drawable);
    static opf::object* modelObject(const opf::object* drawable);
    // The figures of model objects on the diagram (tables, views, ...).
    static void modelObjectDrawables(const opf::object* diagram, std::vector<opf::object*>& out);
    // The figure of a model object inside a box's figure (a column in its
    // table's box); null when there is none.
    static opf::object* childDrawable(const opf::object* box_drawable, const opf::object* o);
    // Finds the object's figure on the diagram, or makes it through the
    // current perspective (with its column figures); null when refused.
    static opf::object* addObjectDrawable(opf::object* diagram, opf::object* o);
    // The drawable type that shows objects of the type inside a figure.
    static std::uint32_t drawableTypeFromObjectType(std::uint32_t object_type, const opf::object* o);

    // --- columns and keys -------------------------------------------------------
    static bool isTableOrViewColumn(std::uint32_t type);
    // The owner's generated leaf columns in Logical Order (1224), or in
    // Generation Order (1220) with `generation`.
    static void leafColumns(const opf::object* owner, bool generation, std::vector<opf::object*>& out);
    // The table's columns that are leaves and generated (76 Generate).
    static bool isGeneratedLeaf(const opf::object* column);
    // A column, or a column whose datatype is an object type holding
    // attribute columns, that is (or holds one that is) in the primary key;
    // or that is (holds one that is) not.
    static bool isOrHasPKCol(const opf::object* column);
    static bool isOrHasNonPKCol(const opf::object* column);
    // The column stands directly under its table or view (not inside another column).
    static bool isTopLevelColumn(const opf::object* column);
    // The column came from a template through deep inheritance, below a
    // table, view or template.
    static bool isInheritedColumn(const opf::object* column);
    // The meta type of the columns of the table or view.
    static std::uint32_t columnType(const opf::object* table);
    static bool isPK(const opf::object* column);
    static bool isAK(const opf::object* column);
    static bool isFK(const opf::object* column);
    // Puts the column into its table's primary key, or takes it out, in a
    // transaction of its own ("Add Column to PK", "Remove Column from PK").
    [[nodiscard]] static bool setInPrimaryKey(opf::object* column, bool add);
    // The column's datatype text for its model's database, with length,
    // precision and scale.
    static std::string datatypeText(const opf::object* column);
    static opf::object* datatype(const opf::object* column);
};

}  // namespace nbx::diagrams
