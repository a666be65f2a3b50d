#pragma once
// The cells of a row: the value of one displayed property of the row's
// model object as text (a name, a datatype, a null option, a script's
// output) or a check mark, and the key marks of a column. A cell reads the
// model only when it is measured while dirty, never while it is drawn.

#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QRect>
#include <QTextDocument>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QFontMetrics;
class QPainter;

namespace opf {
class object;
}

namespace qm::diagram::rows {

class CClientDisplayedItem;
class CClientDisplayProperty;
class CClientDisplayOption;
class COnDiagramObject;
class DrawnDigest;
struct RowsPaint;

class COnDiagramDisplayedItem {
public:
    COnDiagramDisplayedItem(CClientDisplayedItem* definition, COnDiagramObject* row)
        : definition_(definition), row_(row) {}
    virtual ~COnDiagramDisplayedItem() = default;
    COnDiagramDisplayedItem(const COnDiagramDisplayedItem&) = delete;
    COnDiagramDisplayedItem& operator=(const COnDiagramDisplayedItem&) = delete;

    CClientDisplayedItem* definition() const { return definition_; }
    COnDiagramObject* row() const { return row_; }

    // Recomputes the size when dirty or forced, in the row's font.
    virtual void measure(const QFontMetrics& fm, bool force) = 0;
    // Draws at the top-left corner in the row's font, already selected.
    virtual void draw(const RowsPaint& paint, int x, int y) = 0;
    virtual int width() const { return width_; }
    int height() const { return height_; }
    virtual void setWidth(int width, const QFontMetrics& fm);
    void markDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // The cell as text: what it shows, for tool tips and tests.
    virtual std::string shownText() const = 0;
    // Folds in everything the cell draws as it is measured now.
    virtual void addDrawnState(DrawnDigest& digest) const;
    // Where the cell was drawn last (box coordinates); empty before.
    QRect drawnRect() const { return drawnRect_; }

protected:
    opf::object* rowObject() const;

    CClientDisplayedItem* definition_;
    COnDiagramObject* row_;
    bool dirty_ = true;
    int width_ = 0;
    int height_ = 0;
    int naturalWidth_ = 0;
    QRect drawnRect_;
};

// A displayed property shown as text.
class COnDiagramDisplayedStringProperty : public COnDiagramDisplayedItem {
public:
    COnDiagramDisplayedStringProperty(CClientDisplayProperty* definition, COnDiagramObject* row);

    void measure(const QFontMetrics& fm, bool force) override;
    void draw(const RowsPaint& paint, int x, int y) override;
    // Never wider than the definition's Min Width (2000 when unset).
    int width() const override;
    void setWidth(int width, const QFontMetrics& fm) override;
    std::string shownText() const override { return text_; }
    void addDrawnState(DrawnDigest& digest) const override;
    const std::string& text() const { return text_; }

protected:
    virtual std::string readText() const;
    // The type picture drawn before the text with Display Icon: the
    // definition's unless a kind chooses one per row. Read when the cell is
    // measured, as its text is.
    virtual int iconIndex() const;
    const CClientDisplayProperty* property() const;
    std::uint32_t propertyId() const;
    // Draws the type picture with Display Icon; answers how far the text moves right.
    int drawIcon(const RowsPaint& paint, int x, int y) const;

    std::string text_;
    int textHeight_ = 0;
    // The text last measured and the metrics it was measured with: the same
    // text in the same font is not shaped again when every row of a box is
    // measured anew (a rename in the box's columns, an undo).
    std::optional<QFontMetrics> measuredWith_;
    std::string measuredText_;
    int measuredWidth_ = 0;
    // The picture of the row figure's User Defined Icon, drawn in place of
    // the type picture with Display Icon; read when the cell is measured.
    QImage userIcon_;
    // The type picture shown with Display Icon, -1 for none, as last measured.
    int shownIcon_ = -1;
    // The type picture last drawn and its index, found once rather than at every draw.
    mutable QIcon typeIcon_;
    mutable int typeIconIndex_ = -1;
};

// A rich text (RTF Note, RTF Definition), drawn with its paragraphs,
// alignment, bullets and emphasis, laid out at the definition's Min Width
// and again at every width the row gives it. The text is laid out when the
// cell is measured, never while it is drawn.
class COnDiagramDisplayedRTFStringProperty : public COnDiagramDisplayedStringProperty {
public:
    using COnDiagramDisplayedStringProperty::COnDiagramDisplayedStringProperty;
    void measure(const QFontMetrics& fm, bool force) override;
    void draw(const RowsPaint& paint, int x, int y) override;
    int width() const override;
    void setWidth(int width, const QFontMetrics& fm) override;
    // The words, one paragraph a line.
    std::string shownText() const override;
    void addDrawnState(DrawnDigest& digest) const override;
    // The laid-out text; null for an empty one.
    const QTextDocument* document() const { return document_.get(); }

private:
    void layoutAt(int width);
    std::unique_ptr<QTextDocument> document_;
};

// A template (Template, 466): the name of the object's template, shown
// again when the template is renamed; with Display Icon the picture of the
// template's type, or of the object's own type when it has none.
class COnDiagramDomainProperty : public COnDiagramDisplayedStringProperty {
public:
    using COnDiagramDisplayedStringProperty::COnDiagramDisplayedStringProperty;

protected:
    std::string readText() const override;
    int iconIndex() const override;
};

// Datatype or Template: the column's template when it has one, else its datatype.
class COnDiagramDatatypeOrDomainProperty : public COnDiagramDisplayedStringProperty {
public:
    using COnDiagramDisplayedStringProperty::COnDiagramDisplayedStringProperty;
};

// A property that refers to another object: the referenced object's name,
// shown again when that object is renamed or deleted (the rows watch it
// from the cell's next measure on).
class COnDiagramReferenceProperty : public COnDiagramDisplayedStringProperty {
public:
    using COnDiagramDisplayedStringProperty::COnDiagramDisplayedStringProperty;
    opf::object* referenced() const;

protected:
    std::string readText() const override;
    int iconIndex() const override;
};

class COnDiagramDisplayedNameProperty : public COnDiagramDisplayedStringProperty {
public:
    using COnDiagramDisplayedStringProperty::COnDiagramDisplayedStringProperty;
    // A key's row tells a primary key from an alternate one by its picture.
    int iconIndex() const override;
};

// The datatype text for the model's database, with length, precision and scale.
class COnDiagramDatatypeProperty : public COnDiagramDisplayedStringProperty {
public:
    using COnDiagramDisplayedStringProperty::COnDiagramDisplayedStringProperty;

protected:
    std::string readText() const override;
};

// A boolean property; with Display As Checkbox a 16 by 16 check box.
class COnDiagramCheckboxProperty : public COnDiagramDisplayedStringProperty {
public:
    using COnDiagramDisplayedStringProperty::COnDiagramDisplayedStringProperty;
    void measure(const QFontMetrics& fm, bool force) override;
    void draw(const RowsPaint& paint, int x, int y) override;
    int width() const override;
    std::string shownText() const override;
    void addDrawnState(DrawnDigest& digest) const override;

protected:
    bool asCheckbox() const;
    bool checked_ = false;
    int lineHeight_ = 16;
};

// Not Null: a check box, or under Barker Null "*" for NOT NULL and "o" otherwise.
class COnDiagramNotNullProperty : public COnDiagramCheckboxProperty {
public:
    using COnDiagramCheckboxProperty::COnDiagramCheckboxProperty;
    void measure(const QFontMetrics& fm, bool force) override;
    void draw(const RowsPaint& paint, int x, int y) override;
    int width() const override;
    std::string shownText() const override;

private:
    bool barker_ = false;
};

// SQL text: a script-valued property, whose template runs in the sandboxed
// interpreter when the cell is measured while dirty (after a change of the
// model) and whose output is kept until the next change, or an evaluated
// create or drop script (a view's SQL). Only the first statement shows, and
// without Wrap Text only its first line; it is drawn as the SQL editor
// colours it, line by line, never wrapped again: a narrower column cuts it.
class COnDiagramDisplayedSQLStringProperty : public COnDiagramDisplayedStringProperty {
public:
    using COnDiagramDisplayedStringProperty::COnDiagramDisplayedStringProperty;
    // How many times the template has run: once per change of the model.
    int evaluations() const { return evaluations_; }

    void measure(const QFontMetrics& fm, bool force) override;
    void draw(const RowsPaint& paint, int x, int y) override;
    int width() const override;
    void setWidth(int width, const QFontMetrics& fm) override;
    // The laid-out text; null for an empty one.
    const QTextDocument* document() const { return document_.get(); }

protected:
    std::string readText() const override;

private:
    mutable int evaluations_ = 0;
    std::unique_ptr<QTextDocument> document_;
};

// The key marks of a column: primary, alternate and foreign key.
class COnDiagramDisplayedOption : public COnDiagramDisplayedItem {
public:
    COnDiagramDisplayedOption(CClientDisplayOption* definition, COnDiagramObject* row);
    // The row's column changed its keys: the marks are read again at the next measure.
    void markKeysStale() {
        keysStale_ = true;
        dirty_ = true;
    }

protected:
    void readKeys();
    bool keysStale_ = true;
    bool inPK_ = false;
    bool inAK_ = false;
    bool inFK_ = false;
};

// Small key pictures 6 units apart, the primary key's on top.
class COnDiagramKeyIconOption : public COnDiagramDisplayedOption {
public:
    using COnDiagramDisplayedOption::COnDiagramDisplayedOption;
    void measure(const QFontMetrics& fm, bool force) override;
    void draw(const RowsPaint& paint, int x, int y) override;
    std::string shownText() const override;
};

// Letters: "P" in the primary key, "U" in an alternate key, "F" in a foreign key.
class COnDiagramKeyDesigOption : public COnDiagramDisplayedOption {
public:
    using COnDiagramDisplayedOption::COnDiagramDisplayedOption;
    void measure(const QFontMetrics& fm, bool force) override;
    void draw(const RowsPaint& paint, int x, int y) override;
    std::string shownText() const override { return text_; }

protected:
    std::string text_;
};

// Barker's "#" before a primary-key column.
class COnDiagramBarkerPKColumnOption : public COnDiagramKeyDesigOption {
public:
    using COnDiagramKeyDesigOption::COnDiagramKeyDesigOption;
    void measure(const QFontMetrics& fm, bool force) override;
};

// The cell a definition calls for in a row; null for a definition that is
// neither a displayed property nor one of the three key options.
std::unique_ptr<COnDiagramDisplayedItem> CreateOnDiagramDisplayedItem(CClientDisplayedItem* definition,
                                                                      COnDiagramObject* row);

// A row's cells in the order of its category's definitions.
using COnDiagramDisplayedItems = std::vector<std::unique_ptr<COnDiagramDisplayedItem>>;

}  // namespace qm::diagram::rows
