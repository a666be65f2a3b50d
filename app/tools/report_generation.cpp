#include "report_generation.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include "application/recent_files.h"
#include "controls/file_prompt.h"
#include "controls/wait_cursor.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "report_commands.h"
#include "report_pictures.h"
#include "report_xml/report_xml.h"
#include "settings/database_settings.h"

namespace qm::tools {
namespace {

const QString kOutputFolder = QStringLiteral("Report Output Dir");

// The model subset whose diagram the active window shows, if any.
const opf::object* activeSubset(shell::CMainFrame& frame) {
    const shell::CnubixDoc* document = frame.documents().activeDocument();
    const opf::object* view = document != nullptr ? document->modelView() : nullptr;
    const opf::object* owner = view != nullptr ? view->owner() : nullptr;
    return owner != nullptr && owner->type() == nbx::meta_type::model_subset ? owner : nullptr;
}

}  // namespace

const shell::RecentFileList& recentReports() {
    static const shell::RecentFileList list("Recent Reports List", "Report %1", 6);
    return list;
}

ReportOutcome generateModelReport(shell::CMainFrame& frame, opf::model* model, const ReportRequest& request,
                                  QWidget* parent) {
    if (model == nullptr) return ReportOutcome::cancelled;
    const opf::object* subset = request.modelSubsetTablesOnly ? activeSubset(frame) : nullptr;
    std::vector<opf::object*> selected;
    if (request.selectedTablesOnly) selected = frame.observedSelection();
    const QString outputFolder = shell::reportFolder(kOutputFolder);
    const QString suggested = outputFolder + QFileInfo(request.xslFile).completeBaseName() + ".xml";
    const QString chosen = shell::promptForFile(
        parent, {"reportXmlFile", "Save XML Report File", {"XML Files (*.xml)", "All Files (*)"}, "xml", true, suggested});
    if (chosen.isEmpty()) return ReportOutcome::cancelled;

    ReportOutcome outcome = ReportOutcome::done;
    QString told;
    {
        shell::WaitCursor waiting;
        const QString chosenFolder = QFileInfo(chosen).absolutePath() + '/';
        if (chosenFolder != outputFolder) shell::setReportFolder(kOutputFolder, chosenFolder);
        const ReportPictures pictures(frame, chosenFolder);
        eif::xml report(model, QFile::encodeName(chosen).toStdString());
        if (!report.generate(QFile::encodeName(request.xslFile).toStdString(), &request.selection,
                             request.localPropertiesOnly, subset, request.selectedTablesOnly ? &selected : nullptr)) {
            outcome = ReportOutcome::notWritten;
            told = "The XML report could not be written. " + QString::fromStdString(report.error()) +
                   "\nNo report command was run.";
        } else {
            const wizards::CommandRun run = wizards::runReportCommands(chosen, request.xslFile, request.commandLines);
            if (run.failure.isEmpty()) {
                recentReports().add(request.xslFile);
            } else {
                outcome = ReportOutcome::commandFailed;
                // The command lines tell their own failure; the opening of the XML file does not.
                if (request.commandLines.trimmed().isEmpty()) told = run.failure;
            }
        }
    }
    if (!told.isEmpty()) shell::showMessage(QMessageBox::Warning, told);
    return outcome;
}

}  // namespace qm::tools
