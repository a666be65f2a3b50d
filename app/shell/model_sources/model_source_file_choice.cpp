#include "model_sources/model_source_file_choice.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "host/modal_runner.h"
#include "nbx/model_source_files.h"
#include "opf/object_names.h"

namespace qm::shell {
namespace {

QString modelSourceTitle(const opf::object* modelSource) {
    const std::string name = modelSource != nullptr ? opf::object_name(modelSource) : std::string();
    return name.empty() ? QStringLiteral("Model Source")
                        : QStringLiteral("Model Source \"%1\"").arg(QString::fromStdString(name));
}

}  // namespace

std::string chooseModelSourceFile(const opf::object* modelSource, const std::string& recordedPath) {
    const QString recorded = QFile::decodeName(recordedPath.c_str());
    QFileDialog dialog(dialogParent(), QStringLiteral("%1: Open Its Model File").arg(modelSourceTitle(modelSource)));
    dialog.setObjectName("modelSourceFileDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString modelFiles = QStringLiteral("Quillmarsh (*.nbx *.xml)");
    const QString allFiles = QStringLiteral("All files (*)");
    dialog.setNameFilters({modelFiles, allFiles});
    // The recorded file is offered where it still is; else its folder.
    const QFileInfo recordedFile(recorded);
    const QString suffix = recordedFile.suffix().toLower();
    dialog.selectNameFilter(suffix == "nbx" || suffix == "xml" ? modelFiles : allFiles);
    dialog.setDirectory(recordedFile.absolutePath());
    if (recordedFile.exists()) dialog.selectFile(recordedFile.absoluteFilePath());
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

void registerModelSourceFileChoice() { nbx::models::NBXModelSourceFiles::setFileChoiceCallback(chooseModelSourceFile); }

void unregisterModelSourceFileChoice() { nbx::models::NBXModelSourceFiles::setFileChoiceCallback({}); }

}  // namespace qm::shell
