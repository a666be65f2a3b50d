#pragma once
// The tree of what one perspective puts on a diagram: its display entries
// level by level (the object types it draws, inside each their properties,
// key marks and nested types), each checked, and beside them, unchecked,
// every type, property and option that could still be added. A click on a
// box is one named transaction: checking a candidate creates its entry,
// unchecking an entry deletes it. The box changes only when the model
// accepted the change; the rows follow the model through the page, which
// turns candidates into entries and back as the model reports them.

#include <cstdint>
#include <string>
#include <vector>

#include "check_tree.h"

namespace opf {
class meta_filter;
class meta_object;
class meta_property;
}  // namespace opf

namespace qm::pages::settings {

// Row kinds of this tree.
namespace display_row {
inline constexpr int type = 1;
inline constexpr int option = 2;
inline constexpr int property = 3;
inline constexpr int header = 5;
}  // namespace display_row

class CnubixDiagramDisplayTree : public CheckBoxTree {
    Q_OBJECT
public:
    explicit CnubixDiagramDisplayTree(QWidget* parent = nullptr);

    // Where a row goes among its siblings: appended, first, at its
    // alphabetical place (before the "Other " headers), or after a row.
    enum class At { last, first, sorted };
    struct Place {
        At at = At::last;
        TreeRow* after = nullptr;
    };

    // The perspective or perspective template shown, and the database kind
    // of its model, whose names the rows show.
    void setRoot(opf::object* perspective, std::uint32_t databaseKind);
    opf::object* root() const { return root_; }

    void rebuild(const opf::meta_filter* filter);
    void fillLevel(TreeRow* parent, const opf::meta_object& level, bool expandNow, const opf::meta_filter* filter,
                   bool tablesAndViewsOnly);

    TreeRow* addTypeItem(TreeRow* parent, const opf::meta_object& meta, opf::object* object, Place place,
                         bool hasChildren);
    TreeRow* addPropertyItem(TreeRow* parent, const opf::meta_property& meta, opf::object* object, Place place);
    // A listed entry of a property its type lacks (a value the boxes compute,
    // as a column's datatype text): shown by the entry's label.
    TreeRow* addPropertyItem(TreeRow* parent, std::uint32_t propertyId, const QString& text, opf::object* object,
                             Place place);
    TreeRow* addOptionItem(TreeRow* parent, std::int32_t kind, opf::object* object, Place place);
    TreeRow* addHeaderItem(TreeRow* parent, const QString& text);

    // The object of the row, else of its nearest ancestor that has one.
    static opf::object* itemObject(const TreeRow* row);
    // The row shows an entry of its own, not a candidate of its parent's entry.
    static bool isOwnEntry(const TreeRow* row);
    static int itemDepth(const TreeRow* row);
    static bool isOtherHeader(const TreeRow* row);

    TreeRow* findTypeItem(TreeRow* start, const opf::object* owner, std::uint32_t type) const;
    TreeRow* findPropertyItem(TreeRow* start, const opf::object* owner, std::uint32_t property) const;
    TreeRow* findOptionItem(TreeRow* start, const opf::object* owner, std::int32_t option) const;
    TreeRow* findTypeItemByMetaType(TreeRow* start, std::uint32_t type, bool descend) const;
    static TreeRow* findOtherHeader(TreeRow* start, const QString& suffix);
    // The order in which the page re-sorts one row's rows after a move.
    static int compareItems(const TreeRow* a, const TreeRow* b);
    // Selects the type row the owner-type path names; an empty path only
    // clears the selection.
    void selectOwnerMetaTypePath(const std::vector<std::uint32_t>& path);

    // The click on a row's box (what the user's click runs); true when the
    // model accepted the change.
    bool toggle(TreeRow* row);

    // The transaction name of a toggle of the row to the value.
    static std::string toggleName(const TreeRow* row, bool display);

private:
    void insertRow(TreeRow* parent, TreeRow* row, Place place);
    QString typeName(const opf::meta_object& meta) const;

    opf::object* root_ = nullptr;
    std::uint32_t kind_ = 0;
};

}  // namespace qm::pages::settings
