#pragma once
// The program's file prompts: a file dialog run through the modal runner (so
// that tests answer it as a user does), with its filters and default suffix.

#include <QString>
#include <QStringList>

class QWidget;

namespace qm::shell {

struct FilePrompt {
    QString objectName;  // how tests find the dialog
    QString title;
    QStringList filters;  // "XML Files (*.xml)", ...
    QString defaultSuffix;
    bool forSaving = false;  // else the file must exist
    QString suggested;       // the file or folder it starts at
};

// The chosen path, or empty when the user cancelled.
QString promptForFile(QWidget* parent, const FilePrompt& prompt);

}  // namespace qm::shell
