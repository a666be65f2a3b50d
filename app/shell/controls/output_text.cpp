#include "controls/output_text.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QString>
#include <QTextDocument>
#include <QTextOption>

#include "controls/file_prompt.h"
#include "host/modal_runner.h"
#include "printing/printer_list.h"

namespace qm::shell {

bool saveTextToFile(const QString& text, QWidget* parent, const char* settingKey) {
    if (text.isEmpty()) return false;
    const QString path = promptForFile(
        parent, {settingKey, "Save Output to File", {"Text Files (*.txt)", "All Files (*)"}, "txt", true, {}});
    if (path.isEmpty()) return false;
    const QByteArray bytes = text.toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        showMessage(QMessageBox::Warning, QString("The output could not be written to %1.").arg(path));
        return false;
    }
    return true;
}

bool copyTextToClipboard(const QString& text) {
    if (text.isEmpty()) return false;
    QApplication::clipboard()->setText(text);
    return true;
}

bool printTextHidden(const QString& text, QWidget* parent) {
    if (text.isEmpty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    // The printer the user chose last, turned as the options say.
    applyProgramPrinter(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName("printOutputDialog");
    if (runModal(dialog) != QDialog::Accepted) return false;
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

}  // namespace qm::shell
