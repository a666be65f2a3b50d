#include "reverse_read_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/wait_cursor.h"
#include "database_reader.h"
#include "dbf/reverse_engineer.h"
#include "frame/model_tool_commands.h"
#include "host/modal_runner.h"
#include "nbx/database.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "reverse_engineer_sheet.h"
#include "reverse_read_worker.h"
#include "settings/settings_store.h"

namespace qm::wizards {
namespace {

QPlainTextEdit* logBox(const char* name, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    return box;
}

void appendLine(QPlainTextEdit* box, const QString& line) {
    box->appendPlainText(line);
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
}

void closeModel(opf::model*& model) {
    if (model == nullptr) return;
    model->rollback_all_transactions();
    (void)opf::framework::instance().delete_object(model->as_object());
    model = nullptr;
}

}  // namespace

ReverseReadPage::ReverseReadPage(ReverseEngineerSheet& sheet)
    : WizardPage("Reverse Engineering ..."), owner_(sheet) {
    worker_ = new ReverseReadWorker(this);
    auto* layout = new QVBoxLayout(this);
    progress_ = new QProgressBar(this);
    progress_->setObjectName("reverseProgress");
    layout->addWidget(progress_);
    messages_ = logBox("reverseMessages", this);
    layout->addWidget(messages_, 1);
    errorLabel_ = new QLabel("Reverse Engineer Warnings/Errors:", this);
    errorLabel_->setBuddy(nullptr);
    layout->addWidget(errorLabel_);
    errors_ = logBox("reverseErrors", this);
    layout->addWidget(errors_, 1);
    autoAdvance_ = new QCheckBox("&Auto Advance", this);
    autoAdvance_->setObjectName("autoAdvance");
    layout->addWidget(autoAdvance_, 0, Qt::AlignRight);
    connect(autoAdvance_, &QCheckBox::clicked, this,
            [](bool checked) { (void)shell::settings().writeInt("Dialogs", "AutoProgPage", checked ? 1 : 0); });
}

ReverseReadPage::~ReverseReadPage() { stopRead(); }

void ReverseReadPage::stopRead() {
    worker_->requestCancel();
    worker_->join();
    running_ = false;
    closeModel(filling_);
    closeModel(read_);
}

opf::model* ReverseReadPage::takeReadModel() {
    opf::model* taken = read_;
    read_ = nullptr;
    return taken;
}

void ReverseReadPage::dropReadModel() { closeModel(read_); }

void ReverseReadPage::appendError(const QString& line) { appendLine(errors_, line); }

void ReverseReadPage::updateButtons() {
    // While the read runs only Cancel answers; a cancelled read leaves Back.
    if (running_) {
        owner_.setButtonsEnabled(false, false, !cancelRequested_);
        owner_.finishButton()->setEnabled(false);
        return;
    }
    owner_.setButtonsEnabled(true, false, true);
    owner_.finishButton()->setEnabled(read_ != nullptr);
}

bool ReverseReadPage::onSetActive() {
    if (owner_.reader() == nullptr) return false;
    autoAdvance_->setChecked(shell::settings().readInt("Dialogs", "AutoProgPage", 0) == 1);
    // Every visit reads anew, with what the pages before it chose.
    dropReadModel();
    messages_->clear();
    errors_->clear();
    progress_->setRange(0, 100);
    progress_->setValue(0);
    cancelRequested_ = false;
    running_ = true;
    updateButtons();
    QTimer::singleShot(0, this, [this] { start(); });
    return true;
}

void ReverseReadPage::start() {
    if (cancelRequested_) return ended(false);
    // The read fills a model of the database's kind that keeps no history of it.
    filling_ = newModelOfKind(owner_.databaseKind());
    if (filling_ == nullptr) {
        appendError("Error: A model of the database cannot be made.");
        running_ = false;
        updateButtons();
        return;
    }
    filling_->set_undo_depth(0);
    appendLine(messages_, "Reading the database " + owner_.location());
    progress_->setRange(0, 0);
    updateButtons();
    owner_.reader()->logging_on(shell::reverseEngineeringLogging());
    ReadListener listener;
    listener.message = [this](const QString& line) { appendLine(messages_, line); };
    listener.warning = [this](const QString& line) { appendError("Warning: " + line); };
    listener.error = [this](const QString& line) { appendError("Error: " + line); };
    listener.progress = [this](long done, long total) {
        if (total <= 0) return progress_->setRange(0, 0);
        const long scale = std::max(1L, total / 1000000L);
        progress_->setRange(0, static_cast<int>(total / scale));
        progress_->setValue(static_cast<int>(done / scale));
    };
    listener.finished = [this](bool read) { ended(read); };
    worker_->start(*owner_.reader(), filling_, owner_.readChoice(), std::move(listener));
}

void ReverseReadPage::ended(bool read) {
    running_ = false;
    if (cancelRequested_ || !read) {
        // Nothing of a read that did not end well stays behind.
        closeModel(filling_);
        appendError(cancelRequested_ ? "CANCELED...." : "Error: The database was not read.");
        progress_->setRange(0, 1);
        progress_->setValue(0);
        updateButtons();
        return;
    }
    read_ = filling_;
    filling_ = nullptr;
    // The model starts as the read left it: its making cannot be undone.
    read_->set_undo_depth(-1);
    read_->clear_history();
    progress_->setRange(0, 1);
    progress_->setValue(1);
    appendLine(messages_, "Done.");
    updateButtons();
    if (shell::settings().readInt("Dialogs", "AutoProgPage", 0) == 1) (void)owner_.finish();
}

bool ReverseReadPage::onCancel() {
    if (!running_) return true;
    const shell::WaitCursor wait;
    if (!cancelRequested_) {
        appendError("CANCELING....");
        cancelRequested_ = true;
        worker_->requestCancel();
    }
    updateButtons();
    return false;
}

bool ReverseReadPage::onWizardBack() {
    if (running_) return false;
    dropReadModel();
    return true;
}

bool ReverseReadPage::onWizardFinish() {
    if (running_ || read_ == nullptr) return false;
    if (!owner_.intoCurrentModel()) return true;
    // A read into the open model of another kind is the model's kind first, when the user agrees.
    const std::uint32_t kind = nbx::NBXModel::databaseType(owner_.currentModel());
    if (nbx::NBXModel::databaseType(read_) == kind) return true;
    const QString question =
        "Database Model type is different than current model. Database Model will be converted to " +
        QString::fromStdString(nbx::NBXDatabase::databaseName(kind));
    if (shell::showMessage(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    opf::transaction_object transaction(read_, "Change Current Database");
    if (nbx::NBXModel::createAndSetDatabase(read_, kind) != nullptr && transaction.commit()) return true;
    shell::showMessage(QMessageBox::Warning, "The database model cannot be converted to " +
                                                 QString::fromStdString(nbx::NBXDatabase::databaseName(kind)) + ".");
    return false;
}

}  // namespace qm::wizards
