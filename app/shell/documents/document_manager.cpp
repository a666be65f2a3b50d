#include "documents/document_manager.h"

#include <QFileDialog>
#include <QMdiArea>
#include <QTreeView>

#include "application/nubix_singleton.h"
#include "documents/child_frame.h"
#include "documents/diagram_document.h"
#include "documents/document_template.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/model_explorer.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace qm::shell {
namespace {

// The document strings of the three templates: both model file formats,
// the binary one, the XML one.
const char* const kDocumentStringsOfTemplates[] = {
    "\nQuillmarsh\nQuillmarsh\nQuillmarsh (*.nbx; *.xml)\n.nbx;.xml\nQuillmarsh.Document\nQuillmarsh Document",
    "\nQuillmarsh\nQuillmarsh\nQuillmarsh (*.nbx)\n.nbx\nQuillmarsh.Document\nQuillmarsh Document",
    "\nQuillmarsh\nQuillmarsh\nQuillmarsh (*.xml)\n.xml\nQuillmarsh.Document\nQuillmarsh Document",
};

const char* const kAllFilesFilter = "All Files (*)";

// One entry of a file dialog's filter list, as Qt reads it: the name and its
// patterns in parentheses, separated by blanks ("Quillmarsh (*.nbx *.xml)").
QString dialogFilterOf(const CnubixDocTemplate& docTemplate) {
    QString name = docTemplate.documentString(CnubixDocTemplate::filterName);
    const int parenthesis = name.indexOf('(');
    if (parenthesis >= 0) name = name.left(parenthesis).trimmed();
    QString patterns = '*' + docTemplate.documentString(CnubixDocTemplate::filterExt);
    patterns.replace(";.", ";*.");
    patterns.replace(';', ' ');
    return name + " (" + patterns + ')';
}

QString defaultSuffixOf(const CnubixDocTemplate& docTemplate) {
    const QString extension = docTemplate.documentString(CnubixDocTemplate::filterExt);
    return extension.mid(1).section(';', 0, 0);
}

bool templateOffersFilter(const CnubixDocTemplate& docTemplate) {
    return !docTemplate.documentString(CnubixDocTemplate::filterName).isEmpty() &&
           !docTemplate.documentString(CnubixDocTemplate::filterExt).isEmpty();
}

}  // namespace

QString diagramTitle(const opf::object* modelView) {
    if (modelView == nullptr) return {};
    return QString::fromStdString(opf::object_name(modelView->owner())) + '.' +
           QString::fromStdString(opf::object_name(modelView));
}

CMultDocManager::CMultDocManager(CMainFrame& frame) : QObject(&frame), frame_(frame) {
    for (const char* strings : kDocumentStringsOfTemplates)
        templates_.push_back(std::make_unique<CnubixDocTemplate>(*this, QString::fromUtf8(strings)));
    connect(frame.mdiArea(), &QMdiArea::subWindowActivated, this, &CMultDocManager::onSubWindowActivated);
    nubixSingleton& state = nubixSingleton::instance();
    connect(&state, &nubixSingleton::currentModelChanged, this, &CMultDocManager::onCurrentModelChanged);
    connect(&state, &nubixSingleton::currentPathChanged, this, [this](const QString& path) {
        if (shownModel_ != nullptr && shownModel_ == nubixSingleton::instance().currentModel()) shownPath_ = path;
    });
    connect(&state, &nubixSingleton::modelEdited, this, &CMultDocManager::onModelEdited);
    connect(&state, &nubixSingleton::modelSubsetsAdded, this, &CMultDocManager::onModelSubsetsAdded);
    // Opening a diagram in the explorer (double click, Enter) shows its window.
    if (ModelExplorer* explorer = frame.modelExplorer()) {
        QTreeView* diagrams = explorer->diagramsTree();
        connect(diagrams, &QTreeView::activated, this, [this, explorer](const QModelIndex& index) {
            opf::object* chosen = explorer->diagramsModel()->objectAt(index);
            if (chosen != nullptr && chosen->type() == nbx::meta_type::diagram) showModelViewDiagram(chosen);
        });
    }
}

CMultDocManager::~CMultDocManager() {
    // Hidden windows have no parent that would delete them.
    for (CnubixDoc* document : openDocuments())
        if (CChildFrame* window = document->frame(); window != nullptr && window->parent() == nullptr) delete window;
}

CnubixDoc* CMultDocManager::fileNew() { return templates_.front()->openDocumentFile({}, true); }

CnubixDoc* CMultDocManager::openDocumentFile(const QString& path) {
    CnubixDocTemplate* best = nullptr;
    CnubixDocTemplate::Confidence bestMatch = CnubixDocTemplate::noAttempt;
    for (const auto& docTemplate : templates_) {
        CnubixDoc* open = nullptr;
        const CnubixDocTemplate::Confidence match = docTemplate->matchDocType(path, &open);
        if (match == CnubixDocTemplate::yesAlreadyOpen) {
            activateDocument(*open);
            return open;
        }
        if (match > bestMatch) {
            bestMatch = match;
            best = docTemplate.get();
        }
    }
    return best != nullptr ? best->openDocumentFile(path, true) : nullptr;
}

CMultDocManager::FileFilters CMultDocManager::fileFilters(bool forSaving, const CnubixDocTemplate* only) const {
    FileFilters result;
    bool chosen = false;
    for (std::size_t i = 0; i < templates_.size(); ++i) {
        const CnubixDocTemplate& docTemplate = *templates_[i];
        if (only != nullptr && only != &docTemplate) continue;
        if (only == nullptr && forSaving && i == 0) continue;  // a file is saved in one format
        if (!templateOffersFilter(docTemplate)) continue;
        if (!chosen) {
            result.selected = static_cast<int>(result.filters.size());
            result.defaultSuffix = defaultSuffixOf(docTemplate);
            chosen = true;
        }
        result.filters << dialogFilterOf(docTemplate);
    }
    result.filters << kAllFilesFilter;
    return result;
}

bool CMultDocManager::doPromptFileName(QString& fileName, const QString& title, bool open,
                                       const CnubixDocTemplate* only) {
    const FileFilters filters = fileFilters(!open, only);
    QFileDialog dialog(&frame_, title, fileName);
    dialog.setObjectName(open ? "openDialog" : "saveAsDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(filters.filters);
    dialog.selectNameFilter(filters.filters.value(filters.selected));
    dialog.setDefaultSuffix(filters.defaultSuffix);
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().front();
    return true;
}

std::vector<CnubixDoc*> CMultDocManager::openDocuments() const {
    std::vector<CnubixDoc*> all;
    for (const auto& docTemplate : templates_)
        for (const auto& document : docTemplate->documents()) all.push_back(document.get());
    return all;
}

CnubixDoc* CMultDocManager::findDiagramDocument(std::uint32_t modelViewId) const {
    if (modelViewId == 0) return nullptr;
    for (CnubixDoc* document : openDocuments())
        if (document->modelViewId() == modelViewId) return document;
    return nullptr;
}

CnubixDoc* CMultDocManager::openDiagram(opf::object* modelView) {
    openingModelView_ = modelView;
    CnubixDoc* document = fileNew();
    updateDiagramTitle(modelView);
    openingModelView_ = nullptr;
    return document;
}

CnubixDoc* CMultDocManager::showModelViewDiagram(opf::object* modelView) {
    if (modelView == nullptr) return nullptr;
    if (CnubixDoc* open = findDiagramDocument(modelView->id())) {
        activateDocument(*open);
        return open;
    }
    return openDiagram(modelView);
}

void CMultDocManager::closeModelViewDiagram(const opf::object* modelView) {
    if (modelView == nullptr) return;
    if (CnubixDoc* open = findDiagramDocument(modelView->id()); open != nullptr && open->frame() != nullptr)
        open->frame()->close();
}

void CMultDocManager::updateDiagramTitle(const opf::object* modelView) {
    if (modelView == nullptr) return;
    if (CnubixDoc* open = findDiagramDocument(modelView->id())) {
        const QString title = diagramTitle(modelView);
        if (open->pathName() != title) open->setPathName(title);
    }
}

void CMultDocManager::openDiagramsOfSubset(opf::object* modelSubset) {
    std::vector<opf::object*> views;
    opf::children_by_type(modelSubset, views, nbx::meta_type::diagram);
    for (opf::object* view : views) openDiagram(view);
}

void CMultDocManager::openAllDiagrams(opf::model* model) {
    if (model == nullptr) return;
    std::vector<opf::object*> subsets;
    if (!nbx::NBXModel::modelSubsets(model->as_object(), subsets)) return;
    for (opf::object* subset : subsets) openDiagramsNotOpen(subset);
}

void CMultDocManager::openDiagramsNotOpen(opf::object* modelSubset) {
    std::vector<opf::object*> views;
    opf::children_by_type(modelSubset, views, nbx::meta_type::diagram);
    for (opf::object* view : views)
        if (findDiagramDocument(view->id()) == nullptr) openDiagram(view);
}

void CMultDocManager::closeAllDocuments() {
    for (CnubixDoc* document : openDocuments())
        if (document->frame() != nullptr) document->frame()->close();
}

void CMultDocManager::activateDocument(CnubixDoc& document) {
    CChildFrame* window = document.frame();
    if (window == nullptr || window->mdiArea() == nullptr) return;  // a hidden window is never active
    frame_.mdiArea()->setActiveSubWindow(window);
    // Before the main window is shown the area activates nothing, yet the
    // window opened last is the one the user will work in.
    setActiveDocument(&document);
}

void CMultDocManager::setActiveDocument(CnubixDoc* document) {
    if (document == activeDocument_) return;
    activeDocument_ = document;
    emit activeDocumentChanged(document);
}

void CMultDocManager::setWorkspaceHandlers(std::function<void(opf::model*, const QString&)> beforeClose,
                                           std::function<bool(opf::model*, const QString&)> afterOpen) {
    beforeClose_ = std::move(beforeClose);
    afterOpen_ = std::move(afterOpen);
}

void CMultDocManager::attachFrame(CnubixDoc& document, bool visible) {
    emit documentOpening(&document);
    auto* window = new CChildFrame(*this, document);
    document.setFrame(window);
    if (!visible) return;
    showFrame(*window);
    activateDocument(document);
}

void CMultDocManager::showFrame(CChildFrame& window) {
    QMdiArea* area = frame_.mdiArea();
    if (window.mdiArea() == nullptr) area->addSubWindow(&window);
    // As tabs, every diagram window fills the area; as free windows, none
    // starts maximised.
    if (area->viewMode() == QMdiArea::TabbedView) {
        window.showMaximized();
    } else {
        window.showNormal();
    }
}

CnubixDoc* CMultDocManager::openRestoredDiagram(opf::object* modelView, CnubixDocTemplate& docTemplate) {
    openingModelView_ = modelView;
    CnubixDoc* document = docTemplate.openDocumentFile("--", false);
    openingModelView_ = nullptr;
    if (document == nullptr || document->frame() == nullptr) return document;
    const opf::object* owner = modelView->owner();
    if (owner == nullptr || owner->type() != kInternalModelSubsetType) showFrame(*document->frame());
    return document;
}

void CMultDocManager::frameClosing(CChildFrame& window) {
    CnubixDoc& document = window.document();
    emit documentClosing(&document);
    document.setFrame(nullptr);
    if (activeDocument_ == &document) setActiveDocument(nullptr);
    document.docTemplate().removeDocument(&document);
}

void CMultDocManager::onSubWindowActivated(QMdiSubWindow* window) {
    // The area reports no active window also when the program loses the
    // focus; the diagram worked in stays the active one until another
    // window is activated or it closes.
    if (window == nullptr) window = frame_.mdiArea()->currentSubWindow();
    // The focus went to a pane (the explorer) or another program: nothing else was activated.
    if (window == nullptr) return;
    auto* child = qobject_cast<CChildFrame*>(window);
    // A window that is closing is no longer the active diagram.
    setActiveDocument(child != nullptr && child->document().frame() == child ? &child->document() : nullptr);
}

void CMultDocManager::onCurrentModelChanged(opf::model* model) {
    if (model == shownModel_) return;
    if (shownModel_ != nullptr) {
        if (beforeClose_) beforeClose_(shownModel_, shownPath_);
        closeAllDocuments();
    }
    shownModel_ = model;
    shownPath_ = model != nullptr ? nubixSingleton::instance().currentPath() : QString();
    if (model == nullptr) return;
    const bool restored = afterOpen_ && afterOpen_(model, shownPath_);
    if (!restored) openAllDiagrams(model);
}

void CMultDocManager::onModelSubsetsAdded(const std::vector<std::uint32_t>& subsetIds) {
    if (shownModel_ == nullptr) return;
    for (std::uint32_t id : subsetIds) {
        // Added and deleted again within the change: nothing to open.
        opf::object* subset = shownModel_->find_object(id);
        if (subset == nullptr || subset->type() != nbx::meta_type::model_subset) continue;
        openDiagramsNotOpen(subset);
    }
}

void CMultDocManager::onModelEdited() {
    // A window whose diagram is gone (deleted, or its creation undone) closes;
    // the others follow renames of their diagram and its owner.
    for (CnubixDoc* document : openDocuments()) {
        if (document->modelViewId() == 0) continue;
        const opf::object* now = shownModel_ != nullptr ? shownModel_->find_object(document->modelViewId()) : nullptr;
        if (now != document->modelView()) {
            if (document->frame() != nullptr) document->frame()->close();
            continue;
        }
        updateDiagramTitle(now);
    }
}

}  // namespace qm::shell
