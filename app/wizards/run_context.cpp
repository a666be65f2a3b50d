#include "run_context.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qm::wizards {

void pumpMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

RunLog::RunLog(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lines_ = new QListWidget(this);
    lines_->setObjectName("runLogLines");
    bar_ = new QProgressBar(this);
    bar_->setObjectName("runProgress");
    bar_->setRange(0, 100);
    bar_->setValue(0);
    layout->addWidget(lines_, 1);
    layout->addWidget(bar_);
}

void RunLog::showProblemsApart(const QString& caption) {
    if (problems_ != nullptr) return;
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->removeWidget(bar_);
    layout->insertWidget(0, bar_);
    layout->setSpacing(7);
    problemsCaption_ = new QLabel(caption, this);
    problemsCaption_->setObjectName("runLogProblemsCaption");
    problems_ = new QListWidget(this);
    problems_->setObjectName("runLogProblems");
    problemsCaption_->setBuddy(problems_);
    layout->addWidget(problemsCaption_);
    layout->addWidget(problems_, 1);
}

void RunLog::clear() {
    lines_->clear();
    if (problems_ != nullptr) problems_->clear();
    bar_->setRange(0, 100);
    bar_->setValue(0);
    warnings_ = 0;
    errors_ = 0;
}

void RunLog::add(QListWidget* box, const QString& line, const QString& prefix) {
    box->addItem(prefix + line);
    box->scrollToBottom();
    pumpMessages();
}

void RunLog::log(const QString& line) { add(lines_, line, {}); }

void RunLog::warning(const QString& line) {
    ++warnings_;
    add(problems_ != nullptr ? problems_ : lines_, line, "Warning: ");
}

void RunLog::error(const QString& line) {
    ++errors_;
    add(problems_ != nullptr ? problems_ : lines_, line, "Error: ");
}

void RunLog::progress(int done, int total) {
    if (total <= 0) {
        bar_->setRange(0, 0);
    } else {
        bar_->setRange(0, total);
        bar_->setValue(done);
    }
    pumpMessages();
}

}  // namespace qm::wizards
