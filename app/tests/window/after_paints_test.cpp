// Work left until after the paints: it runs once the windows have painted
// the updates asked for before it comes round, and after what was posted
// before it, on a window shown on the screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "frame/after_paints.h"

namespace qm::shell::testing {
namespace {

// A window that writes down each of its paints.
class PaintLog : public QWidget {
public:
    explicit PaintLog(std::vector<std::string>& log) : log_(log) {}

protected:
    void paintEvent(QPaintEvent*) override { log_.push_back("paint"); }

private:
    std::vector<std::string>& log_;
};

class AfterPaintsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<PaintLog>(log_);
        window_->resize(200, 120);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        QApplication::processEvents();
        log_.clear();
    }

    // Works the event loop until `entries` are written down, for at most 2 s.
    void waitFor(std::size_t entries) {
        for (int i = 0; i < 200 && log_.size() < entries; ++i) QTest::qWait(10);
    }

    std::vector<std::string> log_;
    std::unique_ptr<PaintLog> window_;
};

TEST_F(AfterPaintsTest, RunsAfterTheRepaintAskedForAfterIt) {
    // The order a change leaves them in: the work is asked for at the end of
    // the change, the window's repaint by the change's first step or by its
    // last.
    struct Case {
        const char* name;
        bool updateFirst;
    };
    for (const Case& c : {Case{"repaint asked first", true}, Case{"repaint asked after the work", false}}) {
        SCOPED_TRACE(c.name);
        log_.clear();
        if (c.updateFirst) window_->update();
        runAfterPaints(window_.get(), [this] { log_.push_back("work"); });
        if (!c.updateFirst) window_->update();
        waitFor(2);
        EXPECT_EQ(log_, (std::vector<std::string>{"paint", "work"}));
    }
}

TEST_F(AfterPaintsTest, RunsAfterWhatWasQueuedAfterIt) {
    runAfterPaints(window_.get(), [this] { log_.push_back("work"); });
    QMetaObject::invokeMethod(
        window_.get(), [this] { log_.push_back("queued"); }, Qt::QueuedConnection);
    runAfterPaints(window_.get(), [this] { log_.push_back("later work"); });
    waitFor(3);
    EXPECT_EQ(log_, (std::vector<std::string>{"queued", "work", "later work"}));
}

TEST_F(AfterPaintsTest, NothingRunsOnceItsContextIsGone) {
    auto context = std::make_unique<QObject>();
    bool ran = false;
    runAfterPaints(context.get(), [&ran] { ran = true; });
    context.reset();
    runAfterPaints(window_.get(), [this] { log_.push_back("work"); });
    waitFor(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"work"}));
    EXPECT_FALSE(ran);
}

TEST_F(AfterPaintsTest, WorkAskedForOnAnotherThreadRunsOnTheProgramsThread) {
    QThread* ranOn = nullptr;
    std::unique_ptr<QThread> asking(QThread::create([&] {
        runAfterPaints(window_.get(), [this, &ranOn] {
            ranOn = QThread::currentThread();
            log_.push_back("work");
        });
    }));
    asking->start();
    ASSERT_TRUE(asking->wait(2000));
    waitFor(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"work"}));
    EXPECT_EQ(ranOn, QApplication::instance()->thread());
}

}  // namespace
}  // namespace qm::shell::testing
