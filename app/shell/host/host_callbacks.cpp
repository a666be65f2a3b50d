#include "host/host_callbacks.h"

#include <QStatusBar>
#include <QString>
#include <string>
#include <vector>

#include "application/nubix_singleton.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "model_sources/model_source_file_choice.h"
#include "nbx/database_interfaces.h"
#include "nbx/model.h"
#include "opf/notifier.h"
#include "settings/settings_store.h"

namespace qm::shell {
namespace {

opf::model* currentModelCallback() { return nubixSingleton::instance().currentModel(); }

// The explorers select model objects only; no diagram window selects drawables yet.
std::vector<opf::object*> currentSelectionCallback() {
    const CMainFrame* frame = mainFrame();
    return frame != nullptr ? frame->observedSelection() : std::vector<opf::object*>{};
}

std::vector<opf::object*> currentDrawableSelectionCallback() { return {}; }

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
