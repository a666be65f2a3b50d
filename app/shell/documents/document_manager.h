#pragma once
// The document manager: the three document templates of the program (model
// files of both kinds, binary model files, XML model files), the file
// dialogs built from their filters, and the diagram windows of the current
// model. Each diagram (model view) of the model opens in a window of its
// own; opening it again activates that window; a window closes when its
// diagram is deleted and all close with the model. When a model becomes
// current its windows are restored from its workspace, or else every
// diagram of every model subset opens.

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QMdiSubWindow;

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::shell {

class CChildFrame;
class CMainFrame;
class CnubixDoc;
class CnubixDocTemplate;

class CMultDocManager : public QObject {
    Q_OBJECT
public:
    explicit CMultDocManager(CMainFrame& frame);
    ~CMultDocManager() override;

    const std::vector<std::unique_ptr<CnubixDocTemplate>>& templates() const { return templates_; }
    CMainFrame& frame() const { return frame_; }

    // A new, visible document of the first template.
    CnubixDoc* fileNew();
    // Opens the path through the template that fits it best: a document
    // already open for it is activated; a model file opens as a model.
    CnubixDoc* openDocumentFile(const QString& path);

    // The filters of a file dialog: of the one template given, else of every
    // template (a save dialog skips the first, which offers both formats),
    // then all files; the entry selected first and the default suffix.
    struct FileFilters {
        QStringList filters;
        int selected = 0;
        QString defaultSuffix;
    };
    FileFilters fileFilters(bool forSaving, const CnubixDocTemplate* only = nullptr) const;
    // Asks the user for a file name with those filters; `fileName` is the
    // suggestion going in and the choice coming out. True for OK.
    bool doPromptFileName(QString& fileName, const QString& title, bool open, const CnubixDocTemplate* only = nullptr);

    // The diagram whose window is being made (null at any other time).
    opf::object* openingModelView() const { return openingModelView_; }

    // The open document of the model view with that object id, or null.
    CnubixDoc* findDiagramDocument(std::uint32_t modelViewId) const;
    // Opens a window for the model view (a second one when one is open).
    CnubixDoc* openDiagram(opf::object* modelView);
    // Activates the model view's window, or opens it; null for no model view.
    CnubixDoc* showModelViewDiagram(opf::object* modelView);
    // Closes the model view's window, when one is open.
    void closeModelViewDiagram(const opf::object* modelView);
    // The window of the model view is titled by its owner and its name.
    void updateDiagramTitle(const opf::object* modelView);
    void openDiagramsOfSubset(opf::object* modelSubset);
    // Every diagram of every model subset of the model that has no window yet.
    void openAllDiagrams(opf::model* model);
    void closeAllDocuments();
    // Opens a window for the model view through that template, as the
    // workspace restores it (visible unless the diagram is an internal one).
    CnubixDoc* openRestoredDiagram(opf::object* modelView, CnubixDocTemplate& docTemplate);

    // The open documents, template by template, in opening order.
    std::vector<CnubixDoc*> openDocuments() const;
    CnubixDoc* activeDocument() const { return activeDocument_; }
    void activateDocument(CnubixDoc& document);

    // Set by the workspace: called before the windows of a model close
    // (model, its file) and after a model became current; the second answers
    // whether it restored the model's windows (else every diagram opens).
    void setWorkspaceHandlers(std::function<void(opf::model*, const QString&)> beforeClose,
                              std::function<bool(opf::model*, const QString&)> afterOpen);

    // For the templates and the windows.
    void attachFrame(CnubixDoc& document, bool visible);
    void frameClosing(CChildFrame& frame);

signals:
    // The active diagram window changed (null: none is active).
    void activeDocumentChanged(CnubixDoc* document);
    // A diagram window is about to be made for the document (it may stay
    // hidden): what the document keeps from an earlier window of its
    // diagram is handed to it now, before the window reads it.
    void documentOpening(CnubixDoc* document);
    // A diagram window is closing; its document is still whole.
    void documentClosing(CnubixDoc* document);

private:
    void onCurrentModelChanged(opf::model* model);
    void onModelEdited();
    // The diagrams of model subsets new in the model open.
    void onModelSubsetsAdded(const std::vector<std::uint32_t>& subsetIds);
    // The diagrams of the subset that have no window get one.
    void openDiagramsNotOpen(opf::object* modelSubset);
    void onSubWindowActivated(QMdiSubWindow* window);
    void showFrame(CChildFrame& window);
    void setActiveDocument(CnubixDoc* document);

    CMainFrame& frame_;
    std::vector<std::unique_ptr<CnubixDocTemplate>> templates_;
    opf::object* openingModelView_ = nullptr;
    CnubixDoc* activeDocument_ = nullptr;
    opf::model* shownModel_ = nullptr;
    QString shownPath_;
    std::function<void(opf::model*, const QString&)> beforeClose_;
    std::function<bool(opf::model*, const QString&)> afterOpen_;
};

// Model subsets of this type are the library's own; their diagrams are
// worked on in windows the user does not see.
inline constexpr std::uint32_t kInternalModelSubsetType = 243;

// The title of a model view's window: its owner's name, a full stop and its name.
QString diagramTitle(const opf::object* modelView);

}  // namespace qm::shell
