#pragma once
// The contents of the "Template Explorer" pane (the graphic templates tree
// above the templates tree) and of the "Script Explorer" pane (the scripts
// tree). Their trees show the current model's templates and scripts, made
// only when opened, and follow its changes.

#include <QWidget>

class QMenu;
class QModelIndex;
class QTreeView;

namespace opf {
class model;
}

namespace qm::shell {

class ExplorerTreeModel;

class DomainsCommandBar : public QWidget {
    Q_OBJECT
public:
    explicit DomainsCommandBar(QWidget* parent = nullptr);
    QTreeView* graphicTemplatesTree() const { return graphicTemplatesView_; }
    QTreeView* templatesTree() const { return templatesView_; }
    // The menu a right click on either tree brings up: "&Tooltips..." opens
    // the options on their tooltips page.
    // On a category of a tree that sorts its categories hierarchically,
    // "Sort &Alphabetical", "Sort &Hierarchical" and "&Reset to Default
    // Sorting" for its type come first; the pane's own "Sort &Alphabetical"
    // and "Sort &Hierarchical" set the templates tree's default mode.
    QMenu* contextMenu() const { return contextMenu_; }
    void setModel(opf::model* model);
    void refresh();

private:
    void fillContextMenu(QTreeView* tree, const QModelIndex& item);

    QMenu* contextMenu_ = nullptr;
    ExplorerTreeModel* graphicTemplates_ = nullptr;
    ExplorerTreeModel* templates_ = nullptr;
    QTreeView* graphicTemplatesView_ = nullptr;
    QTreeView* templatesView_ = nullptr;
};

class ScriptsCommandBar : public QWidget {
    Q_OBJECT
public:
    explicit ScriptsCommandBar(QWidget* parent = nullptr);
    QTreeView* scriptsTree() const { return scriptsView_; }
    void setModel(opf::model* model);
    // After a change: the tree is made again if the change touched what it
    // lists, at once when it is shown, otherwise when it next shows.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ExplorerTreeModel* scripts_ = nullptr;
    QTreeView* scriptsView_ = nullptr;
    bool refreshPending_ = false;
};

}  // namespace qm::shell
