#include "page_driver.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QMessageBox>
#include <QTest>

#include "host/modal_runner.h"
#include "host/question_handlers.h"
#include "opf/model.h"
#include "support/combo_list.h"

namespace qm::pages::testing {

PageDriver::PageDriver() {
    shell::registerQuestionHandlers();
    shell::setModalRunner([this](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) messages << box->text();
        return static_cast<int>(QMessageBox::Ok);
    });
}

PageDriver::~PageDriver() {
    page_.reset();
    shell::setModalRunner({});
    shell::unregisterQuestionHandlers();
}

BindingPage& PageDriver::open(std::span<const widgets::FormControl> form, int templateId, nbx::selection objects) {
    page_.reset();
    page_ = std::make_unique<BindingPage>(form, templateId, std::move(objects));
    page_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
    page_->activateWindow();
    return *page_;
}

void PageDriver::type(QLineEdit* edit, const QString& typed) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    settle();
}

void PageDriver::paste(QLineEdit* edit, const QString& pasted) {
    ASSERT_NE(edit, nullptr);
    QApplication::clipboard()->setText(pasted);
    // The display's clipboard answers in its own time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::clipboard()->text() == pasted; }));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(edit->text(), pasted);
    QTest::keyClick(edit, Qt::Key_Return);
    settle();
}

void PageDriver::choose(QComboBox* combo, const QString& item) {
    ASSERT_NE(combo, nullptr);
    const int row = combo->findText(item, Qt::MatchExactly);
    ASSERT_GE(row, 0) << item.toStdString();
    ASSERT_TRUE(qm::shell::testing::clickComboRow(*combo, row)) << item.toStdString();
    settle();
}

void PageDriver::click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    // On the indicator of a check box or radio button, wherever its text ends.
    const bool indicator = qobject_cast<QCheckBox*>(button) != nullptr || button->inherits("QRadioButton");
    QTest::mouseClick(button, Qt::LeftButton, {},
                      indicator ? QPoint(8, button->height() / 2) : button->rect().center());
    settle();
}

void PageDriver::settle() { QTest::qWait(20); }

void PageDriver::undo(opf::model& model) {
    model.undo();
    settle();
}

void PageDriver::redo(opf::model& model) {
    model.redo();
    settle();
}

int PageDriver::history(const opf::model& model) {
    opf::transaction_names names;
    model.undo_names(names, 1000);
    return static_cast<int>(names.size());
}

std::string PageDriver::lastChange(const opf::model& model) {
    opf::transaction_names names;
    model.undo_names(names, 1);
    return names.empty() ? std::string() : names.front().second;
}

bool PageDriver::screenshot(const QString& name) const {
    QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
    return page_->grab().save(QStringLiteral(QM_SCREENSHOT_DIR "/binding-%1.png").arg(name));
}

}  // namespace qm::pages::testing
