#include "print_commands.h"

#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <utility>

#include "controls/wait_cursor.h"
#include "diagram_printing.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/frame_extensions.h"
#include "frame/main_frame.h"
#include "frame/property_browser.h"
#include "host/modal_runner.h"
#include "page_grid.h"
#include "print_dialog.h"

namespace qm::diagram::print {
namespace {

// The property bar of the view's main window stands still from the print
// dialog to the last page: what the dialog changes (the print scale, the
// paper) is not painted into it meanwhile. It repaints as the model then
// stands however the print ends.
class PropertyBarStill {
public:
    explicit PropertyBarStill(const CnubixView& view) {
        auto* frame = qobject_cast<shell::CMainFrame*>(view.window());
        bar_ = frame != nullptr ? frame->propertyBrowser() : nullptr;
        if (bar_ == nullptr || !bar_->updatesEnabled()) {
            bar_ = nullptr;  // already still: whoever stilled it lets it go
            return;
        }
        bar_->setUpdatesEnabled(false);
    }
    ~PropertyBarStill() {
        if (bar_ == nullptr) return;
        bar_->setUpdatesEnabled(true);
        bar_->update();
    }
    PropertyBarStill(const PropertyBarStill&) = delete;
    PropertyBarStill& operator=(const PropertyBarStill&) = delete;

private:
    QPointer<QWidget> bar_;
};

void previewDiagram(CnubixView& view) {
    const PropertyBarStill still(view);
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, view);
    QPrintPreviewDialog preview(&printer, shell::dialogParent());
    preview.setObjectName(QStringLiteral("printPreview"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&view](QPrinter* target) {
        PrintPageGrid grid;
        grid.setLayout(printedPageSize(view, printScaleOf(view)), printedExtent(view));
        selectUsedPages(view, grid);
        const PrintOutcome outcome = printDiagramPages(view, *target, grid.selectedPages());
        if (!outcome.printed) shell::showMessage(QMessageBox::Warning, outcome.message);
    });
    shell::runModal(preview);
}

}  // namespace

bool printDiagram(CnubixView& view) {
    const PropertyBarStill still(view);
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, view);
    CnubixPrintDialog dialog(view, printer, shell::dialogParent());
    if (shell::runModal(dialog) != QDialog::Accepted) return false;
    if (!dialog.outputFile().isEmpty()) {
        // A file prints at the quality chosen too.
        const int dpi = printer.resolution();
        preparePrinter(printer, view, dialog.outputFile());
        printer.setResolution(dpi);
    }
    PrintOutcome outcome;
    {
        shell::WaitCursor wait;
        outcome = printDiagramPages(view, printer, dialog.printedPages());
    }
    if (!outcome.message.isEmpty())
        shell::showMessage(outcome.printed ? QMessageBox::Information : QMessageBox::Warning, outcome.message);
    return outcome.printed;
}

void installDiagramPrinting() {
    // Once per process, however often the program's parts are installed.
    static bool installed = false;
    if (std::exchange(installed, true)) return;
    shell::registerFrameExtension([](shell::CMainFrame& frame) {
        shell::CommandRegistry& commands = frame.commands();
        auto hasView = [&frame] { return CnubixView::activeIn(&frame) != nullptr; };
        commands.setEnabledRule(shell::command::filePrint, hasView);
        commands.setHandler(shell::command::filePrint, [&frame] {
            if (CnubixView* view = CnubixView::activeIn(&frame)) printDiagram(*view);
        });
        commands.setEnabledRule(shell::command::filePrintPreview, hasView);
        commands.setHandler(shell::command::filePrintPreview, [&frame] {
            if (CnubixView* view = CnubixView::activeIn(&frame)) previewDiagram(*view);
        });
    });
}

}  // namespace qm::diagram::print
