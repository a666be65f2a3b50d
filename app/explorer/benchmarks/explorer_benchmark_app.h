#pragma once
// What the explorer's tree benchmarks share: the program's start-up on Qt's
// offscreen platform (the meta model and what the libraries call back into,
// settings in a folder of their own, no question ever waiting for an
// answer), and a tree view that shows a tree as the pane does.

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeView>
#include <memory>

#include "application/cnubix_app.h"
#include "host/modal_runner.h"
#include "settings/settings_store.h"

namespace qm::explorer::benchmarks {

// Once per process; what it makes lives as long as the process, so that no
// window outlives the application object.
inline void startExplorerBenchmarkApplication() {
    static int argc = 1;
    static char name[] = "explorer_benchmark";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(argc, argv);
    static QTemporaryDir folder;
    static bool made = false;
    if (made) return;
    qm::shell::useSettingsStore(std::make_unique<qm::shell::SettingsStore>(folder.filePath("s.ini")));
    qm::shell::setModalRunner([](QDialog&) { return 0; });
    static auto* app = new qm::shell::CnubixApp;
    (void)app->initInstance({});
    (void)application;
    made = true;
}

// The view shows the tree, 300 by 800 pixels, rows measured once as the pane's are.
inline void showInView(QTreeView& view, QAbstractItemModel& items) {
    view.setUniformRowHeights(true);
    view.setModel(&items);
    view.resize(300, 800);
    view.show();
}

}  // namespace qm::explorer::benchmarks
