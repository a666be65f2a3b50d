#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>

#include "controls/auto_edit.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

// Two filtered edits on a dialog, as a page has them.
class AutoEditTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        auto* layout = new QVBoxLayout(&page_);
        first_ = new CAutoEdit(&page_);
        second_ = new CAutoEdit(&page_);
        layout->addWidget(first_);
        layout->addWidget(second_);
        page_.show();
        page_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page_));
        first_->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override {
        page_.close();
        WindowTest::TearDown();
    }
    QDialog page_;
    CAutoEdit* first_ = nullptr;
    CAutoEdit* second_ = nullptr;
};

TEST_F(AutoEditTest, OnlyTheValidCharactersAreTyped) {
    struct Case {
        const char* valid;
        const char* typed;
        const char* text;
    };
    const Case cases[] = {
        {"0123456789", "12a3", "123"},    {"0123456789", "x y", ""},       {"-0123456789", "-1-2-", "-1-2-"},
        {"-0123456789KMG", "64K", "64K"}, {"-0123456789KMG", "64k", "64"}, {"", "any text!", "any text!"},
    };
    for (const Case& c : cases) {
        first_->clear();
        first_->setFocus();
        first_->setValidChars(QString::fromUtf8(c.valid));
        QTest::keyClicks(first_, QString::fromUtf8(c.typed));
        EXPECT_EQ(first_->text(), QString::fromUtf8(c.text)) << c.valid << " / " << c.typed;
    }
}

TEST_F(AutoEditTest, EditingKeysAndPastingAreNotFiltered) {
    first_->setValidChars("0123456789");
    QTest::keyClicks(first_, "123");
    QTest::keyClick(first_, Qt::Key_Backspace);
    EXPECT_EQ(first_->text(), "12");
    QTest::keyClick(first_, Qt::Key_Home);
    QTest::keyClick(first_, Qt::Key_Delete);
    EXPECT_EQ(first_->text(), "2");
    QApplication::clipboard()->setText("ab");
    QTest::keyClick(first_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(first_->text(), "ab2") << "a paste is taken as it is";
}

TEST_F(AutoEditTest, AFullStopMovesToTheNextControl) {
    for (const char* valid : {"0123456789", ""}) {
        first_->clear();
        first_->setValidChars(valid);
        first_->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(first_, "4.");
        EXPECT_EQ(first_->text(), "4") << valid;
        EXPECT_TRUE(second_->hasFocus()) << valid;
    }
}

}  // namespace
}  // namespace qm::shell::testing
