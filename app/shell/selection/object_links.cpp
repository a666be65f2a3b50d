// Showing an object, its first parent or child (Go To Parent, Go To Child),
// and following the links an object carries: a link to a
// model object selects it; a link to a file or an address opens it with the
// desktop's own program, only for http, https and file addresses and only
// after the user confirmed (a model file may come from anyone).

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>

#include <QItemSelectionModel>
#include <QTreeView>

#include "application/nubix_singleton.h"
#include "documents/diagram_symbols.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "selection/object_links.h"

namespace qm::shell {
namespace {

constexpr std::uint32_t kLinkType = 800;
constexpr std::uint32_t kLinkPath = 801;
constexpr std::uint32_t kLinkReference = 802;
constexpr std::int16_t kObjectLink = 1;
constexpr std::int16_t kFileLink = 2;
constexpr std::int16_t kAddressLink = 3;

// The address a file or address link opens, or an invalid one when the
// program does not open links of its kind.
QUrl openableLinkAddress(const QString& path, std::int16_t kind) {
    const QUrl given = QUrl(path, QUrl::StrictMode);
    const QString scheme = given.scheme().toLower();
    if (scheme == "http" || scheme == "https" || scheme == "file") return given;
    // A plain path (a drive letter reads as a scheme of one letter) names a file.
    if (kind == kFileLink && (scheme.isEmpty() || scheme.size() == 1)) return QUrl::fromLocalFile(path);
    return {};
}

// The link holders of the first selected object, drawables left out unless
// only drawables are selected.
opf::object* linkOwnerOf(const std::vector<opf::object*>& selection) {
    for (opf::object* o : selection)
        if (!nbx::diagrams::NBXDrawableTypes::isDrawable(o)) return o;
    return selection.empty() ? nullptr : selection.front();
}

// What Go To Parent and Go To Child start from: the first selected object
// that is no drawable, or an inheritance link drawn on a diagram, which
// knows both of its ends.
opf::object* relativesOwnerOf(const std::vector<opf::object*>& selection) {
    for (opf::object* o : selection)
        if (!nbx::diagrams::NBXDrawableTypes::isDrawable(o)) return o;
    if (!selection.empty() && selection.front()->type() == nbx::meta_type::inherits_relation_graphics)
        return selection.front();
    return nullptr;
}

// The object of the Model Objects tree's selected item (the current one
// when it is selected), or null.
opf::object* selectedInObjectsTree(const ModelExplorer* explorer) {
    if (explorer == nullptr) return nullptr;
    const QTreeView* tree = explorer->objectsTree();
    const QItemSelectionModel* selection = tree->selectionModel();
    if (selection == nullptr || !selection->hasSelection()) return nullptr;
    const QModelIndex current = tree->currentIndex();
    const QModelIndex item =
        current.isValid() && selection->isSelected(current) ? current : selection->selectedIndexes().front();
    return explorer->objectsModel()->objectAt(item);
}

}  // namespace

void CMainFrame::GoToObject(opf::object* object, bool /*doNotCentre: no diagram window to centre yet*/) {
    if (object == nullptr) return;
    // A model view is shown by opening its diagram, which the diagram windows do.
    if (object->type() == nbx::meta_type::diagram) return;
    std::vector<opf::object*> objects{object};
    SelectionRequest request;
    request.objects = &objects;
    request.source = SelectionSource::program;
    SelectObjects(request);
}

bool CMainFrame::OpenObjectLink(opf::object* holder) {
    if (holder == nullptr) return false;
    const std::int16_t kind = nbx::NBXObject::shortProp(holder, kLinkType, 0);
    if (kind == kObjectLink) {
        opf::object* target = nbx::NBXObject::referenceProp(holder, kLinkReference);
        if (target == nullptr) return false;
        if (nbx::diagrams::NBXDrawableTypes::isDrawable(holder))
            nubixSingleton::instance().selectionHistory().recordSelection({holder}, 0, 0, 100, 0, 0);
        GoToObject(target, false);
        return true;
    }
    if (kind != kFileLink && kind != kAddressLink) return false;
    const QString path = QString::fromStdString(nbx::NBXObject::stringProp(holder, kLinkPath));
    if (path.isEmpty()) return false;
    const QUrl address = openableLinkAddress(path, kind);
    if (!address.isValid()) {
        showMessage(QMessageBox::Warning,
                    "The link '" + path + "' was not opened: only http, https and file addresses are opened.");
        return true;
    }
    if (showMessage(QMessageBox::Question, "Open the link?\n\n" + path, QMessageBox::Yes | QMessageBox::No,
                    QMessageBox::No) != QMessageBox::Yes)
        return true;
    const bool missingFile = address.isLocalFile() && !QFileInfo::exists(address.toLocalFile());
    errno = 0;
    if (missingFile || !QDesktopServices::openUrl(address)) {
        const int code = missingFile ? ENOENT : errno;
        showMessage(QMessageBox::Warning,
                    QString("Error executing shell command: file = '%1', code = %2.\n").arg(path).arg(code));
    }
    return true;
}

bool hasObjectLink(const opf::object* holder) {
    constexpr std::int32_t kLive = 0;
    switch (nbx::NBXObject::shortProp(holder, kLinkType, 0)) {
    case kObjectLink: {
        const opf::object* target = nbx::NBXObject::referenceProp(holder, kLinkReference);
        return target != nullptr && target->state() == kLive;
    }
    case kFileLink:
    case kAddressLink: return !nbx::NBXObject::stringProp(holder, kLinkPath).empty();
    default: return false;
    }
}

void CMainFrame::installObjectLinkCommands() {
    auto parentOfSelection = [this] {
        const opf::object* from = relativesOwnerOf(selection_);
        return from != nullptr ? nbx::NBXObject::firstParent(from) : nullptr;
    };
    auto childOfSelection = [this] {
        const opf::object* from = relativesOwnerOf(selection_);
        return from != nullptr ? nbx::NBXObject::firstChild(from) : nullptr;
    };
    commands_->setEnabledRule(command::goToParent, [parentOfSelection] { return parentOfSelection() != nullptr; });
    commands_->setHandler(command::goToParent, [this, parentOfSelection] { GoToObject(parentOfSelection(), false); });
    commands_->setEnabledRule(command::goToChild, [childOfSelection] { return childOfSelection() != nullptr; });
    commands_->setHandler(command::goToChild, [this, childOfSelection] { GoToObject(childOfSelection(), false); });
    // Go To in Diagram starts from the explorer's selected item, else from the selection.
    auto goToSource = [this]() -> const opf::object* {
        if (const opf::object* item = selectedInObjectsTree(explorer_)) return item;
        for (const opf::object* o : selection_)
            if (!nbx::diagrams::NBXDrawableTypes::isDrawable(o)) return o;
        return nullptr;
    };
    commands_->setEnabledRule(command::goToInDiagram, [goToSource] { return activeDiagramShows(goToSource()); });
    commands_->setHandler(command::goToInDiagram, [goToSource] {
        if (!goToInActiveDiagram(goToSource())) {
            // The active diagram shows no symbol of it (any more): nothing to show.
        }
    });
    // Ctrl+T: only for the Model Objects tree's item, looked at when the key is pressed.
    commands_->setHandler(command::goToInDiagramKey, [this] {
        if (!goToInActiveDiagram(selectedInObjectsTree(explorer_))) {
            // No symbol: Ctrl+T does nothing.
        }
    });
    for (int n = 0; n < command::openLinkCount; ++n) {
        const int id = command::openLinkFirst + n;
        auto holderAt = [this, n]() -> opf::object* {
            opf::object* owner = linkOwnerOf(selection_);
            if (owner == nullptr || owner->num_children_of_type(nbx::meta_type::shortcut_link) <= std::size_t(n))
                return nullptr;
            return owner->child_at(nbx::meta_type::shortcut_link, static_cast<std::uint32_t>(n));
        };
        commands_->setEnabledRule(id, [holderAt] { return holderAt() != nullptr; });
        commands_->setHandler(id, [this, holderAt] {
            if (!OpenObjectLink(holderAt())) {
                // An empty link: nothing to open.
            }
        });
    }
}

}  // namespace qm::shell
