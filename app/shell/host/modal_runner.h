#pragma once
// Every modal dialog and message box of the program is run through one
// function, so that tests can answer them by driving the real dialog (click
// its buttons, fill its fields) instead of waiting for a user.

#include <QMessageBox>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace qm::shell {

// Runs the dialog modally and answers its result code.
using ModalRunner = std::function<int(QDialog& dialog)>;

// Installs a runner and answers the previous one; an empty one restores the
// default (QDialog::exec).
ModalRunner setModalRunner(ModalRunner runner);
int runModal(QDialog& dialog);

// A progress box closes by itself when the work it stands for ends; Escape
// there is the user's Cancel. A runner that answers for the user lets such a
// box run to its end rather than cancel the work.
void markClosesWhenWorkEnds(QDialog& dialog);
bool closesWhenWorkEnds(const QDialog& dialog);

// The caption of the program's message boxes.
QString applicationCaption();

// The window the program's dialogs belong to: the main window when there is one.
QWidget* dialogParent();

// A message box with the program's caption; answers the button chosen
// (Escape and closing answer the box's escape button).
QMessageBox::StandardButton showMessage(QMessageBox::Icon icon, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

}  // namespace qm::shell
