#include "output_printing.h"

#include <QFontDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>
#include <QTextDocument>
#include <QTextOption>

#include "host/modal_runner.h"
#include "printing/printer_list.h"

namespace qm::explorer {

bool printOutputText(const QString& text, QWidget* parent) {
    if (text.isEmpty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    // The printer the user chose last, turned as the options say.
    shell::applyProgramPrinter(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName("printOutputDialog");
    if (shell::runModal(dialog) != QDialog::Accepted) return false;
    QTextDocument document;
    document.setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QTextOption wrapping = document.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(wrapping);
    // The lines end in CR LF; the document wants one line end.
    QString lines = text;
    lines.replace("\r\n", "\n");
    document.setPlainText(lines);
    document.print(&printer);
    return printer.printerState() != QPrinter::Error;
}

}  // namespace qm::explorer
