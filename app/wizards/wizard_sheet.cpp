#include "wizard_sheet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace qm::wizards {

WizardPage::WizardPage(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {}

WizardSheet::WizardSheet(const QString& caption, QWidget* parent) : QDialog(parent), caption_(caption) {
    setObjectName("wizardSheet");
    setSizeGripEnabled(true);
    setWindowTitle(caption_);
    auto* layout = new QVBoxLayout(this);
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    back_ = new QPushButton("< &Back", this);
    next_ = new QPushButton("&Next >", this);
    finish_ = new QPushButton("&Finish", this);
    cancel_ = new QPushButton("Cancel", this);
    back_->setObjectName("backButton");
    next_->setObjectName("nextButton");
    finish_->setObjectName("finishButton");
    cancel_->setObjectName("cancelButton");
    for (QPushButton* b : {back_, next_, finish_, cancel_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(back_, &QPushButton::clicked, this, [this] { back(); });
    connect(next_, &QPushButton::clicked, this, [this] { next(); });
    connect(finish_, &QPushButton::clicked, this, [this] { finish(); });
    connect(cancel_, &QPushButton::clicked, this, &WizardSheet::reject);
}

WizardSheet::~WizardSheet() = default;

void WizardSheet::addPage(WizardPage* page) {
    page->sheet_ = this;
    pages_.push_back(page);
    stack_->addWidget(page);
}

bool WizardSheet::start() { return startAt(0); }

bool WizardSheet::startAt(int index) {
    visited_.clear();
    current_ = -1;
    const int first = std::clamp(index, 0, static_cast<int>(pages_.size()));
    for (int at = 0; at < first; ++at) visited_.push_back(at);
    return moveForward(first);
}

WizardPage* WizardSheet::currentPage() const {
    return current_ >= 0 && current_ < static_cast<int>(pages_.size()) ? pages_[current_] : nullptr;
}

int WizardSheet::indexOfPage(const WizardPage* page) const {
    const auto found = std::find(pages_.begin(), pages_.end(), page);
    return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

void WizardSheet::setCaption(const QString& caption) {
    caption_ = caption;
    const WizardPage* page = currentPage();
    setWindowTitle(page != nullptr ? caption_ + " - " + page->caption() : caption_);
}

// Shows the page before it opens, so that a job it starts has its log on
// screen; the page sets its own buttons when it opens (a page that runs a job
// holds them). False when the page refuses to open.
bool WizardSheet::openPage(int at) {
    WizardPage* page = pages_[at];
    current_ = at;
    stack_->setCurrentWidget(page);
    setWindowTitle(caption_ + " - " + page->caption());
    updateButtons();
    return page->onSetActive();
}

void WizardSheet::showAgain(int at) {
    current_ = at;
    if (current_ >= 0) {
        stack_->setCurrentWidget(pages_[current_]);
        setWindowTitle(caption_ + " - " + pages_[current_]->caption());
    }
    updateButtons();
}

bool WizardSheet::moveForward(int index) {
    const int before = current_;
    for (int at = index; at >= 0 && at < static_cast<int>(pages_.size()); ++at) {
        visited_.push_back(at);
        if (openPage(at)) return true;
        if (!visited_.empty() && visited_.back() == at) visited_.pop_back();
        if (current_ != at) return true;  // the page moved the sheet on itself
    }
    showAgain(before);
    return false;
}

bool WizardSheet::next() {
    WizardPage* page = currentPage();
    if (page == nullptr || !page->onWizardNext()) return false;
    return moveForward(current_ + 1);
}

// Back goes to the pages opened before, latest first: a page that refuses to
// open again is passed over for the one opened before it, and when none opens
// the sheet stays where it was with its history whole.
bool WizardSheet::back() {
    if (WizardPage* page = currentPage(); page != nullptr && !page->onWizardBack()) return false;
    if (visited_.size() < 2) return false;
    const std::vector<int> history = visited_;
    const int leaving = current_;
    visited_.pop_back();
    movingBack_ = true;
    while (!visited_.empty()) {
        const int at = visited_.back();
        const bool opened = openPage(at);
        if (opened || current_ != at) {  // opened, or the page moved the sheet on itself
            movingBack_ = false;
            return true;
        }
        visited_.pop_back();
    }
    movingBack_ = false;
    visited_ = history;
    showAgain(leaving);
    return false;
}

bool WizardSheet::finish() {
    WizardPage* page = currentPage();
    if (page == nullptr || !page->onWizardFinish()) return false;
    accept();
    return true;
}

void WizardSheet::reject() {
    WizardPage* page = currentPage();
    if (page != nullptr && !page->onCancel()) return;
    QDialog::reject();
}

void WizardSheet::setButtonsEnabled(bool back, bool next, bool cancel) {
    back_->setEnabled(back && visited_.size() > 1);
    next_->setEnabled(next);
    finish_->setEnabled(next);
    cancel_->setEnabled(cancel);
}

void WizardSheet::updateButtons() {
    WizardPage* page = currentPage();
    const bool last = page != nullptr && page->isFinishPage();
    back_->setEnabled(visited_.size() > 1);
    next_->setVisible(!last);
    next_->setEnabled(!last);
    const bool finishes = last || (page != nullptr && page->offersFinish());
    finish_->setVisible(finishes);
    finish_->setEnabled(finishes);
    cancel_->setEnabled(true);
}

}  // namespace qm::wizards
