#pragma once
// The Links page: a tree of everything the one edited object is linked with
// (its shortcut links, children, what it references and what references it,
// its templates and what inherits from it, and for tables and relations the
// related tables and relations), each object expandable into its own links;
// and the object's shortcut links, created, deleted, moved and edited here.
//
// The tree keeps model object ids, never pointers: an item looks its object
// up when it is used, so an object deleted by a change or an undo is simply
// not found. After each change of the model (undo and redo included) the
// top level is brought up to date in place: new objects get an item, gone
// ones lose theirs, the rest stay as they are.

#include <QTreeWidget>
#include <cstdint>
#include <vector>

#include "framework/prop_page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace qm::pages {
class CnubixHyperlink;
}

namespace qm::pages::grids {

// What a category of the tree lists.
enum class LinkCategory : int {
    shortcutLinks = 1,
    children = 2,
    inheritFrom = 3,
    inheritedBy = 4,
    referencedBy = 5,
    references = 6,
    parentRelations = 7,
    childRelations = 8,
    parentColumns = 9,
    childColumns = 10,
    parentTables = 11,
    childTables = 12,
};

class CPPModelObjectLinksTreeItem : public QTreeWidgetItem {
public:
    // A category item (no object) or an object item.
    CPPModelObjectLinksTreeItem(LinkCategory category, const opf::object* object);
    LinkCategory category() const { return category_; }
    bool isCategory() const { return objectId_ == 0; }
    // The object, looked up in the model; null when it is gone.
    opf::object* object(const opf::model* model) const;
    std::uint32_t objectId() const { return objectId_; }
    bool filled() const { return filled_; }
    void setFilled() { filled_ = true; }

private:
    LinkCategory category_;
    std::uint32_t objectId_;
    bool filled_;
};

class CPPModelObjectLinksTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CPPModelObjectLinksTree(QWidget* parent = nullptr);

    // Fills the tree for the object when it is not the root already.
    void setRootObject(opf::object* object);
    opf::object* rootObject() const;
    opf::model* model() const { return model_; }
    // Brings the top level up to date with the model (kept items stay).
    void updateTopLevel();
    // The first item of the object, depth first from the top; none when absent.
    CPPModelObjectLinksTreeItem* findObjectItem(const opf::object* object) const;
    CPPModelObjectLinksTreeItem* findCategoryItem(LinkCategory category) const;
    // The next fill lists the shortcut links anew, in their new order.
    void setReorderPending() { reorderPending_ = true; }

signals:
    // The top level was brought up to date with the model.
    void topLevelUpdated();

protected:
    // A tree not shown is brought up to date when it is shown again.
    void showEvent(QShowEvent* event) override;

private:
    void fillLinks(QTreeWidgetItem* parent, opf::object* object, bool update);
    QTreeWidgetItem* addCategory(LinkCategory category, QTreeWidgetItem* parent, bool update,
                                 QTreeWidgetItem* lastCategory, opf::object* object);
    void expanding(QTreeWidgetItem* item);
    void scheduleUpdate();

    opf::model* model_ = nullptr;
    std::uint32_t rootId_ = 0;
    bool reorderPending_ = false;
    bool filling_ = false;
    bool updateQueued_ = false;
    bool updateWhenShown_ = false;
};

class CPPModelObjectLinks : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CPPModelObjectLinks(CnubixPropSheet* sheet);
    ~CPPModelObjectLinks() override;
    CPPModelObjectLinks(const CPPModelObjectLinks&) = delete;
    CPPModelObjectLinks& operator=(const CPPModelObjectLinks&) = delete;

    // Objects of one type: the type of the first object it was given.
    bool accepts(const opf::object* o) const override;
    int dialogId() const override;
    void rebind() override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

    CPPModelObjectLinksTree* tree() const { return tree_; }
    // The object of the tree's current item; null without one.
    opf::object* selectedObject() const;
    // The selected object when it is a shortcut link of the edited object.
    opf::object* selectedLink() const;
    QAction* command(int id) const;
    QComboBox* linkTypeList() const { return linkType_; }
    QLineEdit* linkPathEdit() const { return path_; }
    QPushButton* browseButton() const { return browse_; }
    CnubixHyperlink* targetLink() const { return target_; }

    // The commands (true: the model took the change).
    bool createNewLink();
    bool createNewLinkToObject();
    bool deleteLink();
    bool moveLink(int step);

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;

private:
    opf::object* createLinkUnder(opf::object* owner, const char* transactionName, opf::object* target);
    void selectObject(const opf::object* o);
    void refreshLinkFields();
    void linkTypeChosen(int index);
    // The selected link's target, asked for as its Link Type says.
    void browseTarget();
    void applyLinkPath();

    CPPModelObjectLinksTree* tree_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* linkType_ = nullptr;
    CnubixHyperlink* target_ = nullptr;
    QLineEdit* path_ = nullptr;
    QPushButton* browse_ = nullptr;
    bool pathEdited_ = false;
};

// Makes the program's sheets show the Links page.
void registerObjectLinksPage();

}  // namespace qm::pages::grids
