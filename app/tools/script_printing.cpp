#include "script_printing.h"

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QPrintDialog>

#include "host/modal_runner.h"
#include "printing/printer_list.h"
#include "sql_script_editor.h"

namespace qm::tools {

bool printScript(SqlScriptEditor& editor, QWidget* parent, bool direct) {
    QsciPrinter printer(QPrinter::HighResolution);
    // The printer the user chose last, turned as the options say.
    shell::applyProgramPrinter(printer);
    // Long lines wrap at a word rather than run off the page.
    printer.setWrapMode(QsciScintilla::WrapWord);
    if (!direct) {
        QPrintDialog dialog(&printer, parent);
        dialog.setObjectName("printScriptDialog");
        if (shell::runModal(dialog) != QDialog::Accepted) return false;
    }
    // An empty script prints an empty page: the user asked for a printout.
    return printer.printRange(editor.editor()) != 0 && printer.printerState() != QPrinter::Error;
}

}  // namespace qm::tools
