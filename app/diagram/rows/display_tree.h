#pragma once
// The displayed-items tree of one box: a mirror of the diagram's display
// definition below the entry of the box's object type. Categories
// (Displayed Child Types) own the rows drawn inside the box and a header;
// properties and options are the columns of those rows; properties directly
// below the root are rows of their own (the name row among them). The tree
// decides what the box shows and in which order, lays it out, draws it and
// hit-tests it.

#include <QFontMetrics>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace opf {
class object;
}

namespace qm::diagram::rows {

class COnDiagramObject;
class COnDiagramObjectContainer;
class COnDiagramCatHeader;
class COnDiagramObjectName;
class COnDiagramTopLevelProp;
class RowsArea;
struct RowsPaint;

// How a definition entry talks to the item that mirrors it.
class IDisplayedItemHandler {
public:
    virtual ~IDisplayedItemHandler() = default;
    // A definition property changed; answers whether the item handled it.
    virtual bool definitionPropertyChanged(std::uint32_t propId) = 0;
    // Fills a category's rows from the model.
    virtual void rebuild() = 0;
};

class CClientDisplayCategory;
class CClientTopLevelDisplayCategory;

class CClientDisplayedItem : public IDisplayedItemHandler {
public:
    CClientDisplayedItem(opf::object* info, CClientDisplayCategory* parent);
    ~CClientDisplayedItem() override = default;
    CClientDisplayedItem(const CClientDisplayedItem&) = delete;
    CClientDisplayedItem& operator=(const CClientDisplayedItem&) = delete;

    bool definitionPropertyChanged(std::uint32_t) override { return false; }
    void rebuild() override {}

    opf::object* info() const { return info_; }
    CClientDisplayCategory* parent() const { return parent_; }
    RowsArea* area() const;
    // The width the item needs; 0 takes no column.
    int width = 0;

    virtual bool isCategory() const { return false; }
    virtual bool isProperty() const { return false; }
    virtual bool isOption() const { return false; }
    virtual bool isTopLevel() const;
    // False for the top-level name property: its row is the box's name row.
    virtual bool occupiesRow() const { return true; }
    virtual int layout() { return width; }
    virtual int currentWidth() const { return width; }
    virtual int height() const { return 0; }
    virtual void resetWidths() { width = 0; }
    virtual void distributeWidth(int, const QFontMetrics&) {}
    virtual void draw(const RowsPaint&, int, int&) {}
    virtual COnDiagramObject* hitTest(int x, int y, double zoom, bool printing);
    virtual void reloadDefinition() {}
    virtual COnDiagramObject* row() const { return nullptr; }
    virtual void requestLayout();
    virtual void fontChanged() {}

protected:
    opf::object* info_;
    CClientDisplayCategory* parent_;
};

class CClientDisplayProperty : public CClientDisplayedItem {
public:
    CClientDisplayProperty(opf::object* info, CClientDisplayCategory* parent);

    bool isProperty() const override { return true; }
    bool definitionPropertyChanged(std::uint32_t propId) override;
    void reloadDefinition() override;
    virtual bool matchesProperty(std::uint32_t propId) const { return propId == propertyId; }
    void fontChanged() override { labelDirty = true; }
    // The header row widens the column to its label.
    void measureLabel(const QFontMetrics& fm);

    std::uint32_t displayedTypeId = 0;
    std::uint32_t propertyId = 0;
    std::string label;
    int labelWidth = 0;
    int labelHeight = 0;
    bool labelDirty = true;
    // Min Width of a long-text property; -1 for none.
    int maxWidth = -1;
    bool asCheckbox = false;
    bool wrapText = false;
    bool showIcon = false;
    bool showHeaderIcon = false;
    bool barkerNull = false;
    // The type picture of the header and of the cells with Display Icon
    // (125, the plain object, when the property refers to nothing).
    int headerIconImage = 125;
};

class CClientDisplayNameProperty : public CClientDisplayProperty {
public:
    using CClientDisplayProperty::CClientDisplayProperty;
};

// A property directly below the root: a row of its own.
class CClientDisplayTopLevelProperty : public CClientDisplayProperty {
public:
    CClientDisplayTopLevelProperty(opf::object* info, CClientDisplayCategory* parent);
    ~CClientDisplayTopLevelProperty() override;

    int layout() override;
    int currentWidth() const override;
    int height() const override;
    void distributeWidth(int width, const QFontMetrics& fm) override;
    void draw(const RowsPaint& paint, int x, int& y) override;
    COnDiagramObject* hitTest(int x, int y, double zoom, bool printing) override;
    COnDiagramObject* row() const override;
    void setRow(std::unique_ptr<COnDiagramObject> row);
    void reloadDefinition() override;
    void fontChanged() override;

protected:
    std::unique_ptr<COnDiagramObject> row_;
};

// The top-level Name: the box's name row.
class CClientDisplayTopLevelNameProperty : public CClientDisplayTopLevelProperty {
public:
    CClientDisplayTopLevelNameProperty(opf::object* info, CClientDisplayCategory* parent);
    bool occupiesRow() const override { return false; }
    COnDiagramObjectName* nameRow() const;
};

class CClientDisplayOption : public CClientDisplayedItem {
public:
    CClientDisplayOption(opf::object* info, CClientDisplayCategory* parent);
    bool isOption() const override { return true; }
    std::int32_t optionKind = 0;
};

class CClientDisplayCategory : public CClientDisplayedItem {
public:
    CClientDisplayCategory(opf::object* info, CClientDisplayCategory* parent);
    ~CClientDisplayCategory() override;

    bool isCategory() const override { return true; }
    bool isTopLevel() const override { return parent_ == nullptr; }
    bool definitionPropertyChanged(std::uint32_t propId) override;
    void rebuild() override;
    void reloadDefinition() override;
    int layout() override;
    int height() const override { return height_; }
    void resetWidths() override;
    void distributeWidth(int width, const QFontMetrics& fm) override;
    void draw(const RowsPaint& paint, int x, int& y) override;
    COnDiagramObject* hitTest(int x, int y, double zoom, bool printing) override;
    void requestLayout() override;
    void fontChanged() override;

    virtual void createContainers();
    virtual void refreshRows();
    virtual int computeHeight(int gap);
    // The rows containers measure the rows they stack (2 units apart).
    virtual void measureContainers();
    virtual int rowsHeight(int gap) const;
    virtual void drawRows(const RowsPaint& paint, int x, int& y);
    virtual COnDiagramObject* findRowForObject(const opf::object* o) const;
    // Every row of the category (all areas), in drawing order, hidden ones included.
    virtual void allRows(std::vector<COnDiagramObject*>& out) const;
    virtual void sortRows();
    void setExpanded(bool expanded);
    bool expanded() const { return expanded_; }
    COnDiagramCatHeader* header() const { return header_.get(); }

    // The children, in the definition's display order.
    const std::vector<std::unique_ptr<CClientDisplayedItem>>& children() const { return children_; }
    CClientDisplayedItem* CreateDisplayItem(opf::object* info);
    void buildFromInfo(opf::object* info);
    CClientDisplayCategory* findCategory(std::uint32_t typeId);
    CClientDisplayProperty* findProperty(std::uint32_t propId) const;
    CClientDisplayOption* findOption(std::int32_t kind) const;
    // The item that mirrors the entry, searched depth first; null when none.
    CClientDisplayedItem* itemForInfo(const opf::object* info);
    int computeWidth();
    // The lines between the cells of a row from `left` to `right`, reaching
    // two units above `top` and below `bottom`, added to `lines`.
    void addColumnSeparators(std::vector<QLine>& lines, int left, int top, int right, int bottom) const;
    // The left offset of a child's cell inside a row (cells sit 8 units apart).
    int cellOffset(const CClientDisplayedItem* child) const;

    std::uint32_t displayedTypeId = 0;
    std::int16_t columnOrder = 0;
    std::int16_t columnsFilter = 0;
    bool sortByName = false;
    bool showHeader = false;
    bool showExpandIcon = false;
    bool showLabels = false;
    bool gridLines = false;
    bool needsSort = true;

protected:
    void addRowsFromDrawables();
    // The row under the point of a category nested in this one (of the
    // root: of any child); null when none.
    COnDiagramObject* hitNestedCategories(int x, int y, double zoom, bool printing);
    // The header band at `y`, and below it the line to the rows while expanded.
    void drawHeader(const RowsPaint& paint, int x, int& y, int boxWidth);
    std::vector<std::unique_ptr<CClientDisplayedItem>> children_;
    std::unique_ptr<COnDiagramObjectContainer> rows_;
    std::unique_ptr<COnDiagramCatHeader> header_;
    bool expanded_ = true;
    int height_ = 0;
};

// A Displayed Child Type of table or view columns: a key area above a
// non-key area (Column Order 0), or one list (1).
class CClientDisplayColumnCategory : public CClientDisplayCategory {
public:
    CClientDisplayColumnCategory(opf::object* info, CClientDisplayCategory* parent);
    ~CClientDisplayColumnCategory() override;

    bool definitionPropertyChanged(std::uint32_t propId) override;
    void rebuild() override;
    void reloadDefinition() override;
    void createContainers() override;
    void refreshRows() override;
    void measureContainers() override;
    int rowsHeight(int gap) const override;
    void drawRows(const RowsPaint& paint, int x, int& y) override;
    COnDiagramObject* hitTest(int x, int y, double zoom, bool printing) override;
    COnDiagramObject* findRowForObject(const opf::object* o) const override;
    void allRows(std::vector<COnDiagramObject*>& out) const override;
    void sortRows() override;
    bool acceptsObject(const opf::object* column) const;

    COnDiagramObjectContainer* keyArea() const { return keyArea_.get(); }
    COnDiagramObjectContainer* nonKeyArea() const { return nonKeyArea_.get(); }

    bool topLevelOnly = false;
    bool showInheritedColumns = false;
    bool showFkAttributes = true;

private:
    // The row or rows (one per area for a structured column) of an accepted column.
    void addColumnRow(opf::object* drawable, opf::object* column);
    std::unique_ptr<COnDiagramObjectContainer> keyArea_;
    std::unique_ptr<COnDiagramObjectContainer> nonKeyArea_;
};

// The root of a box's tree: its children are the box's own properties and
// the categories of its rows.
class CClientTopLevelDisplayCategory : public CClientDisplayCategory {
public:
    CClientTopLevelDisplayCategory(opf::object* info, RowsArea* area);

    RowsArea* owner() const { return area_; }
    void createContainers() override {}
    void rebuild() override;
    int rowsHeight(int gap) const override;
    int computeHeight(int gap) override;
    void draw(const RowsPaint& paint, int x, int& y) override;
    void distributeWidth(int width, const QFontMetrics& fm) override;
    void requestLayout() override;
    void resetWidths() override;
    // Lays out the box's own rows alone (its name and the properties above
    // the categories), the categories keeping their rows' measures from the
    // last layout; answers the width as layout() does.
    int layoutTopRows();

    int widestLabel = 0;
    int widestValue = 0;

private:
    RowsArea* area_;
};

}  // namespace qm::diagram::rows
