#pragma once
// The two-column property grid (caption, value) of the pages whose
// properties have no fixed control. Every value item carries a row record:
// which property of which objects it edits and with which editor kind. The
// grid turns the objects' values into item texts and colours ("<multiple>"
// in grey where they differ, "Mixed" for a check box) and turns an edited
// item back into one undoable change of all its objects.

#include <QColor>
#include <QStringList>
#include <QTreeWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace opf {
class object;
}

namespace qm::pages::grids {

using selection = std::vector<opf::object*>;
class CPropEditGrid2;

// What a grid sees of the page that holds it.
class IPropEditorPP {
public:
    virtual ~IPropEditorPP() = default;
    virtual const selection& editedObjects() const = 0;
    virtual void applyItem(CPropEditGrid2& grid, QTreeWidgetItem* item) = 0;
    virtual void setEditInProgress(bool editing) = 0;
};

struct CPropGridBaseRow {
    virtual ~CPropGridBaseRow() = default;
    int kind = 0;  // the editor kind; 0 for category rows
};

struct CPropGridCategoryRow : CPropGridBaseRow {
    std::uint32_t typeId = 0;
};

struct CPropGridPropertyRow : CPropGridBaseRow {
    std::uint32_t propertyId = 0;
    selection objects;
    // Reference items: the type a new referenced object would have, and where.
    std::uint32_t creatableType = 0;
    opf::object* creationOwner = nullptr;
    // Choice items: the texts offered and, for references, the object of each
    // (null for an entry that names none).
    QStringList choices;
    std::vector<opf::object*> choiceObjects;
};

class CPropEditGrid2 : public QTreeWidget {
    Q_OBJECT
public:
    enum Column { captionColumn = 0, valueColumn = 1 };

    explicit CPropEditGrid2(QWidget* parent);
    ~CPropEditGrid2() override;

    void setEditor(IPropEditorPP* editor) { editor_ = editor; }

    // A top-level category captioned prefix + caption, made current and expanded.
    QTreeWidgetItem* addCategory(std::uint32_t typeId, const QString& caption, const QString& prefix);
    // The item of a property row under the current category; null when the
    // objects are empty or their type lacks the property.
    QTreeWidgetItem* addItem(std::uint32_t propertyId, int kind, const selection& objects, bool editable,
                             const QString& prefix);
    // addItem with a list of choices: the texts given, else the property's
    // translated texts.
    QTreeWidgetItem* addChoiceItem(std::uint32_t propertyId, int kind, const selection& objects, bool editable,
                                   const QStringList* texts, const QString& prefix);
    // A reference item offering the candidates (by name), the first entry
    // text (when not empty) naming none.
    QTreeWidgetItem* addPropertyItem(std::uint32_t propertyId, const selection& objects,
                                     const selection& candidates, std::uint32_t creatableType, bool editable,
                                     opf::object* creationOwner, const QString& firstEntryText);
    void fillReferenceChoices(QTreeWidgetItem* item, const selection& candidates, const QString& firstEntryText);

    QTreeWidgetItem* findItemByPropId(std::uint32_t propertyId) const;
    CPropGridPropertyRow* propertyRow(const QTreeWidgetItem* item) const;
    // Re-reads the item of the property from its row's objects.
    void refreshItem(std::uint32_t propertyId);
    void refreshAllItems();
    void setItemEditable(QTreeWidgetItem* item, bool editable);
    bool isItemEditable(const QTreeWidgetItem* item) const;
    QColor valueColour(const QTreeWidgetItem* item, const selection& objects, std::uint32_t propertyId,
                       bool mixed) const;
    // Writes the item's value to its objects; false when the model refused.
    bool applyItemValue(QTreeWidgetItem* item);
    // Brings the item's choices up to date before its list opens; the base
    // keeps those it was given.
    virtual void updateChoices(QTreeWidgetItem* item) { (void)item; }
    // The item's value changed in its editor (or its check box was clicked).
    virtual void onItemValueChanged(QTreeWidgetItem* item);
    // The user began typing into an item's edit.
    void onEditStarted();

    void removeItem(QTreeWidgetItem* item);
    void removeItems();

    // A click on a reference row's caption selects the object the row's
    // objects refer to (when they agree on one).
    void followReference(QTreeWidgetItem* item);
    // The object a click on the item's caption selects, null for none.
    const opf::object* referenceTarget(const QTreeWidgetItem* item) const;
    // Whether Ctrl+click on the item's caption may create the object its
    // objects then refer to: a reference row that names the type to create
    // and its owner, over objects that all take the property.
    bool canCreateReferenced(const QTreeWidgetItem* item) const;
    // Ctrl+click on a reference caption: a new object of the row's type
    // under its owner, which all the row's objects then refer to, in one
    // change "Create <type>"; false when nothing was made.
    bool createReferenced(QTreeWidgetItem* item);

    // Check-box items: 0 false, 1 true, 2 "Mixed".
    void setTriState(QTreeWidgetItem* item, int state);

    QTreeWidgetItem* itemOf(const QModelIndex& index) const { return itemFromIndex(index); }

    // Set while the grid writes its own items: their change signals are not edits.
    bool isWriting() const { return writing_; }

protected:
    IPropEditorPP* editor() const { return editor_; }
    // Over a reference caption that leads somewhere the pointer is a hand.
    void mouseMoveEvent(QMouseEvent* event) override;
    // Ctrl+click on a reference caption creates the object it refers to.
    void mousePressEvent(QMouseEvent* event) override;

private:
    void writeValue(QTreeWidgetItem* item, const QString& text, bool mixed);
    void checkClicked(QTreeWidgetItem* item, int column);

    IPropEditorPP* editor_ = nullptr;
    QTreeWidgetItem* currentCategory_ = nullptr;
    std::uint32_t databaseKind_ = 0;
    bool writing_ = false;
    std::map<const QTreeWidgetItem*, std::unique_ptr<CPropGridBaseRow>> rows_;
};

}  // namespace qm::pages::grids
