#include "dialogs/window_list_dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/child_frame.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"

namespace qm::shell {

WindowListDialog::WindowListDialog(CMultDocManager& documents, QWidget* parent)
    : QDialog(parent), documents_(documents) {
    setWindowTitle("Windows");
    list_ = new QListWidget(this);
    list_->setObjectName("windows");
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    activate_ = buttons->addButton("&Activate", QDialogButtonBox::AcceptRole);
    activate_->setObjectName("activate");
    close_ = buttons->addButton("&Close Window(s)", QDialogButtonBox::ActionRole);
    close_->setObjectName("closeWindows");
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(activate_, &QPushButton::clicked, this, &WindowListDialog::activateChosen);
    connect(close_, &QPushButton::clicked, this, &WindowListDialog::closeChosen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &WindowListDialog::activateChosen);
    connect(list_, &QListWidget::itemSelectionChanged, this, &WindowListDialog::updateButtons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    fill();
}

void WindowListDialog::fill() {
    list_->clear();
    windows_.clear();
    const CnubixDoc* active = documents_.activeDocument();
    for (CnubixDoc* document : documents_.openDocuments()) {
        CChildFrame* window = document->frame();
        // Hidden windows (of internal model subsets) are no windows to the user.
        if (window == nullptr || window->mdiArea() == nullptr) continue;
        auto* row = new QListWidgetItem(window->windowTitle(), list_);
        windows_.emplace_back(window);
        if (document == active) list_->setCurrentItem(row);
    }
    updateButtons();
}

void WindowListDialog::updateButtons() {
    const int chosen = static_cast<int>(list_->selectedItems().size());
    activate_->setEnabled(chosen == 1);
    close_->setEnabled(chosen > 0);
}

void WindowListDialog::activateChosen() {
    const QList<QListWidgetItem*> chosen = list_->selectedItems();
    if (chosen.size() != 1) return;
    const QPointer<CChildFrame>& window = windows_[static_cast<std::size_t>(list_->row(chosen.front()))];
    if (window != nullptr) documents_.activateDocument(window->document());
    accept();
}

void WindowListDialog::closeChosen() {
    std::vector<QPointer<CChildFrame>> closing;
    for (const QListWidgetItem* row : list_->selectedItems())
        closing.push_back(windows_[static_cast<std::size_t>(list_->row(row))]);
    for (const QPointer<CChildFrame>& window : closing)
        if (window != nullptr) window->close();
    fill();
}

}  // namespace qm::shell
