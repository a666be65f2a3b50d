#include "report_tools.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "application/nubix_singleton.h"
#include "application/recent_files.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/frame_extensions.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "opf/model.h"
#include "report_builder.h"
#include "report_generation.h"
#include "report_options.h"
#include "settings/settings_store.h"

namespace qm::tools {
namespace {

constexpr int kDisplayLength = 30;

// How a recent report reads in the menu: relative to the current folder when
// inside it; a long path keeps its first folder and the file name, so the
// name stays readable; "&" doubled so that it shows, not underlines.
QString recentReportDisplayName(const QString& path) {
    QString shown = path;
    const QString current = QDir::currentPath() + '/';
    if (shown.startsWith(current)) shown = shown.mid(current.size());
    if (shown.size() > kDisplayLength) {
        const QString file = QFileInfo(path).fileName();
        const qsizetype firstSlash = path.indexOf('/', 1);
        const QString shortened = firstSlash > 0 ? path.left(firstSlash + 1) + ".../" + file : file;
        shown = shortened.size() <= kDisplayLength ? shortened : file;
    }
    return shown.replace("&", "&&");
}

QString numberPrefix(int n) {
    if (n < 10) return QString("&%1 ").arg(n);
    if (n == 10) return "1&0 ";
    return QString("%1 ").arg(n);
}

opf::model* reportingModel() { return shell::nubixSingleton::instance().currentModel(); }

void openReportBuilder(shell::CMainFrame& frame) {
    opf::model* model = reportingModel();
    if (model == nullptr) return;
    ReportBuilder dialog(frame, model, &frame);
    shell::runModal(dialog);
}

// The entries follow the "Reports" command in the menu that holds it, each
// time that menu opens: the list may have changed since.
void installRecentReportsMenu(shell::CMainFrame& frame) {
    QAction* reports = frame.commands().action(shell::command::reports);
    if (reports == nullptr) return;
    for (QAction* top : frame.menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (menu == nullptr || !menu->actions().contains(reports)) continue;
        auto entries = std::make_shared<QList<QPointer<QAction>>>();
        QObject::connect(menu, &QMenu::aboutToShow, menu, [&frame, menu, reports, entries] {
            for (const QPointer<QAction>& old : *entries) delete old.data();
            entries->clear();
            const QStringList paths = recentReports().entries();
            if (paths.isEmpty()) return;
            const QList<QAction*> actions = menu->actions();
            const qsizetype at = actions.indexOf(reports);
            QAction* before = at + 1 < actions.size() ? actions[at + 1] : nullptr;
            QAction* separator = new QAction(menu);
            separator->setSeparator(true);
            menu->insertAction(before, separator);
            entries->push_back(separator);
            for (int i = 0; i < paths.size(); ++i) {
                auto* entry = new QAction(numberPrefix((i + 1) % 16) + recentReportDisplayName(paths[i]), menu);
                entry->setObjectName(QString("command%1").arg(firstRecentReport + i));
                entry->setData(paths[i]);
                entry->setStatusTip(paths[i]);
                QObject::connect(entry, &QAction::triggered, &frame, [&frame, i] { runRecentReport(frame, i); });
                menu->insertAction(before, entry);
                entries->push_back(entry);
            }
        });
        return;
    }
}

}  // namespace

void runRecentReport(shell::CMainFrame& frame, int index) {
    const QStringList paths = recentReports().entries();
    opf::model* model = reportingModel();
    if (index < 0 || index >= paths.size() || model == nullptr) return;
    const QString xslFile = paths[index];
    if (!QFileInfo(xslFile).isFile()) {
        recentReports().remove(index);
        return;
    }
    ReportOptions stored;
    (void)readReportOptions(xslFile, stored, model->meta_model());
    ReportRequest request;
    request.xslFile = xslFile;
    request.selection = stored.selection;
    request.localPropertiesOnly = stored.localPropertiesOnly;
    request.modelSubsetTablesOnly = stored.modelSubsetTablesOnly;
    request.selectedTablesOnly = stored.selectedTablesOnly;
    request.commandLines = shell::settings().readString("Reporting", "XSLT Shell");
    (void)generateModelReport(frame, model, request, &frame);
}

void installReportTools() {
    shell::registerFrameExtension([](shell::CMainFrame& frame) {
        shell::CommandRegistry& commands = frame.commands();
        // "Reports" stays enabled and does nothing without a model; the task
        // panel's shortcut is offered only with one.
        commands.setHandler(shell::command::reports, [&frame] { openReportBuilder(frame); });
        commands.setEnabledRule(shell::command::reports, [] { return true; });
        commands.setHandler(shell::command::task::runReports, [&frame] { openReportBuilder(frame); });
        commands.setEnabledRule(shell::command::task::runReports, [] { return reportingModel() != nullptr; });
        installRecentReportsMenu(frame);
    });
}

}  // namespace qm::tools
