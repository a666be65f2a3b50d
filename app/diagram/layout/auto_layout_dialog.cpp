#include "auto_layout_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "host/modal_runner.h"

namespace qm::diagram::layout {
namespace {

constexpr int kLeast = 1;
constexpr int kMost = 100;

}  // namespace

CAutoLayoutDlg::CAutoLayoutDlg(int compactionFactor, bool selectionPresent, QWidget* parent)
    : QDialog(parent), factor_(compactionFactor) {
    setObjectName(QStringLiteral("autoLayoutOptions"));
    setWindowTitle(QStringLiteral("Auto Layout Options"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    factorBox_ = new QLineEdit(QString::number(compactionFactor), this);
    factorBox_->setObjectName(QStringLiteral("compactionFactor"));
    factorBox_->installEventFilter(this);
    form->addRow(QStringLiteral("Compaction Factor (1-100):"), factorBox_);
    root->addLayout(form);
    selectionBox_ = new QCheckBox(QStringLiteral("&Layout Selection Only"), this);
    selectionBox_->setObjectName(QStringLiteral("layoutSelectionOnly"));
    selectionBox_->setVisible(selectionPresent);
    root->addWidget(selectionBox_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("C&ancel"));
    root->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAutoLayoutDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAutoLayoutDlg::reject);
}

bool CAutoLayoutDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == factorBox_ && event->type() == QEvent::FocusOut && isVisible()) {
        bool number = false;
        const uint value = factorBox_->text().trimmed().toUInt(&number);
        if (!number || value == 0 || value > static_cast<uint>(kMost)) {
            // After the focus has gone: the message box takes it, and then
            // the box gets it back.
            QTimer::singleShot(0, this, [this] {
                shell::showMessage(QMessageBox::Warning, QStringLiteral("Enter a number betwee 1 and 100"));
                factorBox_->setFocus();
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CAutoLayoutDlg::accept() {
    bool number = false;
    const int value = factorBox_->text().trimmed().toInt(&number);
    if (!number || value < kLeast || value > kMost) return;  // told when the box was left
    factor_ = value;
    selectionOnly_ = selectionBox_->isVisible() && selectionBox_->isChecked();
    QDialog::accept();
}

}  // namespace qm::diagram::layout
