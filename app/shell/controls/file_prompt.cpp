#include "controls/file_prompt.h"

#include <QFileDialog>

#include "host/modal_runner.h"

namespace qm::shell {

QString promptForFile(QWidget* parent, const FilePrompt& prompt) {
    QFileDialog dialog(parent, prompt.title, prompt.suggested);
    dialog.setObjectName(prompt.objectName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setAcceptMode(prompt.forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(prompt.forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Asking before an existing file is written over is the dialog's default.
    dialog.setNameFilters(prompt.filters);
    dialog.setDefaultSuffix(prompt.defaultSuffix);
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace qm::shell
