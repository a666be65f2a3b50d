#include "host/host_callbacks.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <algorithm>
#include <QString>
#include <string>
#include <vector>

#include "application/nubix_singleton.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "model_sources/model_source_file_choice.h"
#include "nbx/database_interfaces.h"
#include "nbx/drawables.h"
#include "nbx/model.h"
#include "opf/notifier.h"
#include "settings/settings_store.h"

namespace qm::shell {
namespace {

opf::model* currentModelCallback() { return nubixSingleton::instance().currentModel(); }

DiagramDrawableSelection& diagramDrawableSelection() {
    static DiagramDrawableSelection source;
    return source;
}

std::vector<opf::object*> currentSelectionCallback() { return selectedModelObjects(); }

std::vector<opf::object*> currentDrawableSelectionCallback() { return selectedDrawables(); }

QString sectionOf(const char* section) { return section != nullptr ? QString::fromUtf8(section) : QString(); }

int getIntPrefCallback(const char* section, const char* key, int defaultValue) {
    if (key == nullptr) return defaultValue;
    return settings().readInt(sectionOf(section), QString::fromUtf8(key), defaultValue);
}

std::string getStringPrefCallback(const char* section, const char* key, const char* defaultValue) {
    const QString fallback = defaultValue != nullptr ? QString::fromUtf8(defaultValue) : QString();
    if (key == nullptr) return fallback.toStdString();
    return settings().readString(sectionOf(section), QString::fromUtf8(key), fallback).toStdString();
}

void showLibraryMessage(const std::string& text) { showMessage(QMessageBox::Warning, QString::fromStdString(text)); }

// A plug-in that cannot be loaded is said in the status bar, not in a box:
// a new model of a kind without a plug-in asks for it at once, and the
// commands that need the plug-in tell their own failure.
void showLoaderMessage(const std::string& text) {
    qWarning("%s", text.c_str());
    if (CMainFrame* frame = mainFrame()) frame->statusBar()->showMessage(QString::fromStdString(text), 15000);
}

}  // namespace

void registerDiagramDrawableSelection(DiagramDrawableSelection source) {
    diagramDrawableSelection() = std::move(source);
}

std::vector<opf::object*> selectedModelObjects() {
    const CMainFrame* frame = mainFrame();
    if (frame == nullptr) return {};
    std::vector<opf::object*> objects;
    for (opf::object* o : frame->observedSelection())
        if (!nbx::diagrams::NBXDrawableTypes::isDrawable(o)) objects.push_back(o);
    return objects;
}

std::vector<opf::object*> selectedDrawables() {
    const CMainFrame* frame = mainFrame();
    if (frame == nullptr) return {};
    // The diagram selects the model objects its symbols show: each one
    // stands for the drawable of its selected symbol.
    std::vector<opf::object*> onDiagram;
    if (diagramDrawableSelection()) onDiagram = diagramDrawableSelection()();
    std::vector<opf::object*> drawables;
    const auto take = [&drawables](opf::object* drawable) {
        if (std::find(drawables.begin(), drawables.end(), drawable) == drawables.end()) drawables.push_back(drawable);
    };
    for (opf::object* o : frame->observedSelection()) {
        if (nbx::diagrams::NBXDrawableTypes::isDrawable(o)) {
            take(o);
            continue;
        }
        for (opf::object* drawable : onDiagram)
            if (nbx::diagrams::NBXDiagramFigures::modelObject(drawable) == o) take(drawable);
    }
    return drawables;
}

void refreshActiveDiagram() {
    const CMainFrame* frame = mainFrame();
    QMdiSubWindow* window = frame != nullptr ? frame->activeDiagramWindow() : nullptr;
    QWidget* shown = window != nullptr ? window->widget() : nullptr;
    if (shown == nullptr) return;
    if (auto* view = qobject_cast<QGraphicsView*>(shown)) {
        if (view->scene() != nullptr) view->scene()->invalidate();
        view->viewport()->repaint();
        return;
    }
    shown->repaint();
}

void registerHostCallbacks() {
    nbx::NBXModel::setCurrentModelCallback(currentModelCallback);
    nbx::NBXModel::setCurrentSelectionCallback(currentSelectionCallback);
    nbx::NBXModel::setCurrentDrawableSelectionCallback(currentDrawableSelectionCallback);
    nbx::NBXModel::setGetIntPrefCallback(getIntPrefCallback);
    nbx::NBXModel::setGetStringPrefCallback(getStringPrefCallback);
    opf::set_user_notifier(showLibraryMessage);
    nbx::NBXDBFInterfaces::setMessageCallback(showLoaderMessage);
    registerModelSourceFileChoice();
}

void unregisterHostCallbacks() {
    nbx::NBXModel::setCurrentModelCallback(nullptr);
    nbx::NBXModel::setCurrentSelectionCallback(nullptr);
    nbx::NBXModel::setCurrentDrawableSelectionCallback(nullptr);
    nbx::NBXModel::setGetIntPrefCallback(nullptr);
    nbx::NBXModel::setGetStringPrefCallback(nullptr);
    opf::set_user_notifier({});
    nbx::NBXDBFInterfaces::setMessageCallback(nullptr);
    unregisterModelSourceFileChoice();
}

}  // namespace qm::shell
