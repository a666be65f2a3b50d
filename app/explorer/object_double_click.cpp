#include "object_double_click.h"

#include <QApplication>
#include <QDockWidget>
#include <QString>
#include <QTreeView>
#include <algorithm>

#include "documents/diagram_symbols.h"
#include "documents/document_manager.h"
#include "explorer/explorer_context_menu.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/model_explorer.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace qm::explorer {

ObjectDoubleClick::ObjectDoubleClick(QTreeView* view, shell::ExplorerTreeModel* model)
    : QObject(view), view_(view), model_(model) {
    connect(view_, &QAbstractItemView::doubleClicked, this, &ObjectDoubleClick::doubleClicked);
}

std::vector<opf::object*> ObjectDoubleClick::subsetsShowing(const opf::object* object) {
    std::vector<opf::object*> subsets;
    if (object == nullptr) return subsets;
    // A column is shown by its table's box.
    const opf::object* shown = object->type() == nbx::meta_type::column ? object->owner() : object;
    if (shown == nullptr || shown->model() == nullptr) return subsets;
    opf::children_by_type(shown->model()->as_object(), subsets, nbx::meta_type::model_subset);
    std::erase_if(subsets, [shown](const opf::object* s) { return !nbx::NBXModel::modelSubsetContainsObject(s, shown); });
    const QString name = QString::fromStdString(opf::object_name(shown));
    std::stable_sort(subsets.begin(), subsets.end(), [&name](const opf::object* a, const opf::object* b) {
        const QString first = QString::fromStdString(opf::object_name(a));
        const QString second = QString::fromStdString(opf::object_name(b));
        // The subset named exactly like the object comes first.
        if ((first == name) != (second == name)) return first == name;
        return first.compare(second, Qt::CaseInsensitive) < 0;
    });
    return subsets;
}

bool ObjectDoubleClick::showOnADiagram(opf::object* object) {
    if (object == nullptr) return false;
    shell::CMainFrame* frame = shell::mainFrame();
    if (frame == nullptr) return false;
    if (shell::activeDiagramShows(object)) {
        // With Auto Go To the selection has centred it already.
        const shell::ExplorerContextMenu* options =
            frame->modelExplorer() != nullptr ? frame->modelExplorer()->contextMenu() : nullptr;
        return (options != nullptr && options->autoGoesToDiagram()) || shell::goToInActiveDiagram(object);
    }
    for (const opf::object* subset : subsetsShowing(object)) {
        opf::object* diagram = subset->child_at(nbx::meta_type::diagram, 0);
        if (diagram == nullptr) continue;
        if (frame->documents().showModelViewDiagram(diagram) == nullptr) return false;
        QApplication::processEvents();
        return shell::goToInActiveDiagram(object);
    }
    return false;
}

void ObjectDoubleClick::doubleClicked(const QModelIndex& item) {
    shell::CMainFrame* frame = shell::mainFrame();
    if (frame != nullptr && frame->propertyBrowserPane() != nullptr) {
        frame->propertyBrowserPane()->show();
        frame->propertyBrowserPane()->raise();
    }
    if (!item.isValid() || !view_->selectionModel()->isSelected(item)) return;
    (void)showOnADiagram(model_->objectAt(item));
}

}  // namespace qm::explorer
