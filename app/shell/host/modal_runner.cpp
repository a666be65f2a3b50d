#include "host/modal_runner.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QWidget>

namespace qm::shell {
namespace {

constexpr const char* kClosesWhenWorkEnds = "qmClosesWhenWorkEnds";

ModalRunner& runnerSlot() {
    static ModalRunner runner;
    return runner;
}

}  // namespace

ModalRunner setModalRunner(ModalRunner runner) {
    ModalRunner previous = std::move(runnerSlot());
    runnerSlot() = std::move(runner);
    return previous;
}

int runModal(QDialog& dialog) {
    if (const ModalRunner& runner = runnerSlot()) return runner(dialog);
    return dialog.exec();
}

void markClosesWhenWorkEnds(QDialog& dialog) { dialog.setProperty(kClosesWhenWorkEnds, true); }

bool closesWhenWorkEnds(const QDialog& dialog) { return dialog.property(kClosesWhenWorkEnds).toBool(); }

QString applicationCaption() { return QStringLiteral("Quillmarsh 4.1 Viewer"); }

QWidget* dialogParent() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QMainWindow") && top->isVisible()) return top;
    return nullptr;
}

QMessageBox::StandardButton showMessage(QMessageBox::Icon icon, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, applicationCaption(), text, buttons, dialogParent());
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    const int code = runModal(box);
    if (QAbstractButton* clicked = box.clickedButton()) return box.standardButton(clicked);
    return static_cast<QMessageBox::StandardButton>(code);
}

}  // namespace qm::shell
