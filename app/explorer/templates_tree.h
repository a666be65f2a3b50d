#pragma once
// The trees of the Template Explorer pane: "Graphic Templates" above
// "Templates". Each shows one category per template type of the model; a
// category lists its templates alphabetically, or hierarchically: the
// type's default template at the top and below each template those whose
// single parent template it is (a template of two parents, or of none, is
// not shown so). The modes of the templates tree are the workspace's
// ("DomainSortOptions", kept by the frame); the graphic templates tree keeps
// its own while the model is shown. Changes of the model reach the items one
// by one (object_node_tree.h): a new template joins its category or, in a
// hierarchy, the item of the template it inherits from, and moves with it.

#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "layout/template_sort_state.h"
#include "object_node_tree.h"

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::explorer {

class TemplatesTree : public ObjectNodeTree {
    Q_OBJECT
public:
    // Shape Templates or GraphicTemplates.
    explicit TemplatesTree(Shape shape, QObject* parent = nullptr);
    ~TemplatesTree() override;

    void setModel(opf::model* model) override;
    void refresh() override;
    shell::TemplateSortState* templateSortState() override;

    // The note hint shows at once.
    void applyDisplayOptions() override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Whether the item's category shows its templates' hierarchy.
    bool listsHierarchically(const QModelIndex& index) const;

private:
    void makeRoot(Node& root) const override;
    void fill(Node* node) const override;
    bool mayHaveChildren(const Node* node) const override;
    // A category always offers to open.
    bool offeredToOpen(const Node& parent, const opf::object* added) const override {
        (void)added;
        return parent.object == nullptr;
    }
    bool lessNodes(const Node& a, const Node& b) const override;
    // A category's text is its type's label.
    QString textOf(const Node& node) const override;
    void objectAdded(opf::object* owner, opf::object* child) override;
    void objectRemoved(opf::object* owner, opf::object* child) override;
    void inheritsChanged(opf::object* object, const std::vector<opf::object*>& involved) override;
    // The template's item where a fresh fill of its category puts it.
    void placeTemplate(Node* category, opf::object* made);
    Node* categoryNode(std::uint32_t type) const;
    // The template's own template of the model: it is shown in this tree's category of its type.
    bool shownTemplate(const opf::object* object) const;
    const Node* categoryOf(const Node* node) const;
    bool hierarchical(const Node* node) const;
    std::vector<opf::object*> childTemplates(const opf::object* parent, std::uint32_t type) const;
    bool shownType(std::uint32_t type) const;

    // Heard of for as long as their category is open, shown or not: a
    // template may join the hierarchy (or a parent it names) at any time.
    void watchTemplatesOf(std::uint32_t type) const;
    opf::meta_filter_ptr templateTypes_;
    mutable std::unordered_set<opf::object*> templatesWatched_;
    // The graphic templates' own modes, for as long as the model is shown.
    shell::TemplateSortState ownModes_;
    const opf::model* modesModel_ = nullptr;
};

}  // namespace qm::explorer
