// The commands' states after a change: the pass that sets them waits for the
// windows' paints, and is there whenever it is asked about, and before the
// user's next key or click reaches a command.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "frame/command_ids.h"
#include "frame/command_registry.h"

namespace qm::shell::testing {
namespace {

class CommandStatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner_ = std::make_unique<QWidget>();
        owner_->resize(240, 160);
        commands_ = new CommandRegistry(owner_.get());
        commands_->setHandler(command::editUndo, [this] { ++undone_; });
        commands_->setEnabledRule(command::editUndo, [this] { return allowed_; });
        owner_->show();
        owner_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(owner_.get()));
    }

    // Undo's rule answers `allowed` from now on: a change asked for the pass
    // after the paints, and no event has been worked off since.
    void changeTo(bool allowed) {
        allowed_ = allowed;
        commands_->updateStatesAfterPaints();
    }
    QAction& undo() const { return *commands_->action(command::editUndo); }

    std::unique_ptr<QWidget> owner_;
    CommandRegistry* commands_ = nullptr;
    bool allowed_ = false;
    int undone_ = 0;
};

TEST_F(CommandStatesTest, ThePassAfterAChangeComesWithTheEventLoop) {
    commands_->updateStates();
    ASSERT_FALSE(undo().isEnabled());
    changeTo(true);
    EXPECT_FALSE(undo().isEnabled()) << "the pass waits for the paints";
    QApplication::processEvents();
    EXPECT_TRUE(undo().isEnabled());
}

TEST_F(CommandStatesTest, AskedBeforeThePassTheStateIsTheChangesOwn) {
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "enabled by the change" : "disabled by the change");
        changeTo(!allowed);
        commands_->updateStates();
        changeTo(allowed);
        EXPECT_EQ(commands_->isEnabled(command::editUndo), allowed);
    }
}

TEST_F(CommandStatesTest, AShortcutTypedAheadOfThePassFindsTheChangesState) {
    // The key comes in one batch with the change's: before the pass.
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "enabled by the change" : "disabled by the change");
        changeTo(!allowed);
        commands_->updateStates();
        undone_ = 0;
        changeTo(allowed);
        QTest::keyClick(owner_.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(undone_, allowed ? 1 : 0);
        QApplication::processEvents();
        EXPECT_EQ(undo().isEnabled(), allowed);
    }
}

TEST_F(CommandStatesTest, ACommandTheChangeDisabledDoesNotRunFromTheProgramBeforeThePass) {
    changeTo(true);
    commands_->updateStates();
    changeTo(false);
    // The action still shows the state before the change.
    undo().trigger();
    EXPECT_EQ(undone_, 0);
    EXPECT_FALSE(undo().isEnabled());
}

}  // namespace
}  // namespace qm::shell::testing
