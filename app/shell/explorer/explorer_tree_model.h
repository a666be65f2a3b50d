#pragma once
// The item model of an explorer tree over one model's objects. Items are
// made only when the view asks for them, so a model of thousands of tables
// costs nothing until its category is opened. Two shapes:
//   Objects:  the model's objects grouped by type into categories ("Tables"),
//             each object's children grouped the same way; only the types the
//             model's explorer shows.
//   Diagrams: the model subsets, and under each its diagrams.
//   Templates, GraphicTemplates, Scripts: as Objects, over the types of the
//             template explorer, the graphic templates and the script explorer.
// A change of the model resets the items (the view keeps its open branches,
// see ModelExplorer). The program's explorer library gives the Model Explorer
// trees of its own, which follow each change message (followsChanges), made
// through the maker it registers at start-up (explorer_tree_maker.h).

#include <QAbstractItemModel>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "explorer/explorer_sorting.h"
#include "opf/meta_filter.h"

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::shell {

class TemplateSortState;

class ExplorerTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum class Shape { Objects, Diagrams, Templates, GraphicTemplates, Scripts };
    // The object an item shows (null for a category), as a void pointer.
    static constexpr int ObjectRole = Qt::UserRole + 1;
    // A key of the item that survives a reset: "o<id>" or "c<type>".
    static constexpr int KeyRole = Qt::UserRole + 2;

    explicit ExplorerTreeModel(Shape shape, QObject* parent = nullptr);
    ~ExplorerTreeModel() override;

    // Shows the model (null: nothing).
    virtual void setModel(opf::model* model);
    opf::model* model() const { return model_; }
    // Forgets every item; the view asks again.
    virtual void refresh();
    // True for a tree that brings its items up to date with each change
    // message: the pane need not refresh it when a change ends.
    virtual bool followsChanges() const { return false; }
    // For a tree that does not follow them: whether a change since it was
    // last made may have touched what it lists (when it cannot tell, true).
    virtual bool listChanged() const { return true; }
    // The "Explorer" display settings changed (the note hint): a tree that
    // follows changes shows them at once; the others at their next refresh.
    virtual void applyDisplayOptions() {}
    // Limits the tree to the tables, views and materialized views the model
    // subset holds (null: no limit); a tree that lists no such objects by
    // lists ignores it.
    virtual void setSubsetLimit(opf::object* subset) { (void)subset; }

    virtual opf::object* objectAt(const QModelIndex& index) const;
    // The sort modes of a template tree that can list its categories
    // hierarchically; null for a tree that lists them only by name.
    virtual TemplateSortState* templateSortState() { return nullptr; }
    // How many items exist so far: they are made as the view asks for them.
    virtual std::size_t madeItemCount() const { return nodes_.size(); }

    // How the objects tree orders categories and their members; a change
    // shows at the next refresh.
    const ExplorerSortOptions& sortOptions() const { return sortOptions_; }
    virtual void setSortOptions(const ExplorerSortOptions& options);
    Shape shape() const { return shape_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    // The model shown, for trees that keep their items otherwise.
    void setShownModel(opf::model* model) { model_ = model; }

private:
    struct Node {
        opf::object* object = nullptr;  // null for a category
        std::uint32_t category = 0;     // the child type of a category
        Node* parent = nullptr;
        int row = 0;
        bool fetched = false;
        std::vector<Node*> children;
    };

    Node* nodeOf(const QModelIndex& index) const;
    Node* makeNode(Node* parent, opf::object* object, std::uint32_t category) const;
    void fetch(Node* node) const;
    void fetchCategories(Node* node, opf::object* owner) const;
    void fetchCategoryMembers(Node* node) const;
    void fetchDiagrams(Node* node) const;
    bool shownType(std::uint32_t type) const;

    Shape shape_;
    ExplorerSortOptions sortOptions_;
    opf::model* model_ = nullptr;
    opf::meta_filter_ptr explorerTypes_;
    // Items are made while the view reads (lazily), hence mutable.
    mutable std::deque<Node> nodes_;
    mutable Node* root_ = nullptr;
};

// The label of the category of child objects of the type ("Tables").
QString explorerCategoryLabel(opf::model* model, std::uint32_t type);

}  // namespace qm::shell
