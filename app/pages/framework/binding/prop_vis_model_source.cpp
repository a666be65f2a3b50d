#include "prop_vis_model_source.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

#include "host/modal_runner.h"
#include "model_sources/auto_refresh.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "prop_vis_generic.h"
#include "prop_vis_handler.h"
#include "prop_vis_page.h"

namespace qm::pages {
namespace {

constexpr std::uint32_t fileLocation = 1251;
constexpr int fileLabel = 2211;
constexpr int fileText = 2213;

constexpr std::uint32_t lastTargetTransaction = 1345;

std::function<bool(const QString&)>& modelFileOpener() {
    static std::function<bool(const QString&)> opener;
    return opener;
}

std::function<void(opf::object*)>& modelSourceComparer() {
    static std::function<void(opf::object*)> comparer;
    return comparer;
}

opf::object* firstSource(const CPPPropVisHandler& handler) {
    const nbx::selection& objects = handler.page().objects();
    return objects.empty() ? nullptr : objects.front();
}

QString recordedFile(const opf::object* source) {
    return source != nullptr ? QString::fromStdString(nbx::NBXObject::stringProp(source, fileLocation)) : QString();
}

}  // namespace

void setModelFileOpener(std::function<bool(const QString& path)> opener) { modelFileOpener() = std::move(opener); }

void setModelSourceComparer(std::function<void(opf::object* source)> comparer) {
    modelSourceComparer() = std::move(comparer);
}

bool canRefreshModelSource(const opf::object* source) {
    return source != nullptr && source->has_property(lastTargetTransaction);
}

bool canLoadModelSource(const opf::object* source) {
    const QString file = recordedFile(source);
    return !file.isEmpty() && QFileInfo(file).isFile();
}

// --- the model file --------------------------------------------------------------------

void CPPPropVis_LibraryFile::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    const bool nowApplicable = applicable(handler);
    const bool changed = nowApplicable != shownState;
    shownState = nowApplicable;
    PropVisRefreshContext placing = context;
    placing.gap = 8;
    layoutControlGroup(handler.page(), {fileLabel, fileText, controlId}, nowApplicable, nowApplicable, placing);
    context.anchorControlId = placing.anchorControlId;
    if (changed && context.firstMovedTop != nullptr && *context.firstMovedTop == -1) *context.firstMovedTop = 0;
    if (!nowApplicable) return;
    if (auto* text = qobject_cast<QLabel*>(handler.page().control(fileText))) {
        bool mixed = false;
        const std::string file = nbx::NBXObjects::stringProp(handler.page().objects(), fileLocation, &mixed);
        text->setText(mixed ? QString(kMultipleText) : QString::fromStdString(file));
    }
}

bool CPPPropVis_LibraryFile::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    QFileDialog dialog(handler.page().pageWidget(), "Open");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix("nbx");
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({"Quillmarsh Models (*.nbx)", "Quillmarsh Models (*.xml)", "All Files (*.*)"});
    const QString current = recordedFile(firstSource(handler));
    if (!current.isEmpty()) dialog.selectFile(current);
    if (shell::runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return true;
    const QString chosen = dialog.selectedFiles().front();
    if (auto* text = qobject_cast<QLabel*>(handler.page().control(fileText))) text->setText(chosen);
    return nbx::NBXObjects::setStringProp(handler.page().objects(), fileLocation, chosen.toStdString(), true, false);
}

void CPPPropVis_LibraryFile::hide(CPPPropVisHandler& handler) {
    showDlgItems(handler.page(), {fileLabel, fileText, controlId}, false, false);
}

// --- opening the model source --------------------------------------------------------

void CPPPropVis_OpenModelSource::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    const bool loadable = canLoadModelSource(firstSource(handler));
    layoutControlGroup(handler.page(), {controlId}, loadable, loadable, context);
}

bool CPPPropVis_OpenModelSource::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    const opf::object* source = firstSource(handler);
    if (!canLoadModelSource(source)) return true;  // the file went since
    const QString file = QFileInfo(recordedFile(source)).absoluteFilePath();
    // The path is the model's: the user sees it and agrees before anything opens.
    if (shell::showMessage(QMessageBox::Question, "Open the model file in a new window?\n\n" + file,
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return true;
    // A new process of the program, the path its argument; no shell sees it.
    if (!modelFileOpener() || !modelFileOpener()(file))
        shell::showMessage(QMessageBox::Warning, "The model file '" + file + "' could not be opened.");
    return true;
}

// --- comparing, refreshing and updating --------------------------------------------------

void CPPPropVis_SyncModelSource::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    const bool loadable = canLoadModelSource(firstSource(handler)) && static_cast<bool>(modelSourceComparer());
    layoutControlGroup(handler.page(), {controlId}, loadable, loadable, context);
}

bool CPPPropVis_SyncModelSource::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    opf::object* source = firstSource(handler);
    if (!canLoadModelSource(source) || !modelSourceComparer()) return true;  // the file went since
    const auto comparer = modelSourceComparer();
    comparer(source);
    handler.page().refreshBoundControls(0);
    return true;
}

void CPPPropVis_RefreshModelSource::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    const opf::object* source = firstSource(handler);
    const bool enabled = canLoadModelSource(source) && (update_ || canRefreshModelSource(source)) &&
                         static_cast<bool>(shell::modelSourceRefresher());
    layoutControlGroup(handler.page(), {controlId}, true, enabled, context);
}

bool CPPPropVis_RefreshModelSource::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    opf::object* source = firstSource(handler);
    if (!canLoadModelSource(source) || (!update_ && !canRefreshModelSource(source))) return true;
    const auto refresher = shell::modelSourceRefresher();
    if (!refresher) return true;
    // The dialog runs modally on this one source; what it changed reaches
    // the page (and the diagrams) through the model's change messages.
    refresher(source->model(), {source},
              update_ ? shell::ModelSourceDirection::update : shell::ModelSourceDirection::refresh);
    handler.page().refreshBoundControls(0);
    return true;
}

// --- long values ------------------------------------------------------------------------

bool setLongPropOnAll(const nbx::selection& objects, std::uint32_t propertyId, std::int32_t value,
                      std::int32_t assumed) {
    if (objects.empty()) return true;
    opf::object* first = objects.front();
    opf::transaction_object transaction(first->model(),
                                        "Change " + opf::property_name(first->type(), propertyId, first->model()));
    bool changed = false;
    for (opf::object* o : objects) {
        if (static_cast<std::int32_t>(opf::value_of<opf::long_int>(*o, propertyId, assumed)) == value) continue;
        if (!o->set_property(propertyId, opf::long_property(value))) return false;  // rolled back
        changed = true;
    }
    if (changed && !transaction.commit()) return false;
    return true;
}

}  // namespace qm::pages
