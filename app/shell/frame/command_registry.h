#pragma once
// One action per command id, made from the table of commands, with the
// command's handler and its enabling and checking rules. The menus and tool
// bars only place the actions; one update pass sets every action's enabled
// and checked state from its rules (the frame runs it when a menu opens and
// when the model or the selection changes).

#include <QObject>
#include <cstdint>
#include <functional>
#include <map>
#include <span>

class QAction;
class QWidget;

namespace qm::shell {

struct CommandSpec {
    int id;
    const char* text;      // menu text, with its mnemonic
    const char* shortcut;  // portable key sequence text, or empty
    const char* tip;       // status prompt and tool tip (its picture: CommandIcon)
    bool checkable;
};

// The program's commands, in no particular order.
std::span<const CommandSpec> commandTable();
const CommandSpec* findCommand(int id);

class CommandRegistry : public QObject {
    Q_OBJECT
public:
    // Makes one action for every command of the table, owned by `owner`
    // (whose window receives the shortcuts).
    explicit CommandRegistry(QWidget* owner);

    // Null for an id the table lacks.
    QAction* action(int id) const;

    void setHandler(int id, std::function<void()> handler);
    // Without a rule a command is enabled (and unchecked).
    void setEnabledRule(int id, std::function<bool()> rule);
    void setCheckedRule(int id, std::function<bool()> rule);

    // Whether the command has a handler: an enabled command without one
    // would do nothing.
    bool hasHandler(int id) const;
    // Whether the action of the id is enabled, as the last update pass left
    // it; a pass asked for and not run yet runs first.
    bool isEnabled(int id);
    // Runs the command when it is enabled (as a click would); false otherwise.
    bool run(int id);
    // Counts the update passes: rules of several commands that share one
    // answer work it out once per pass (nothing changes during one).
    std::uint64_t updatePass() const { return updatePass_; }

public slots:
    // While a command's handler runs (outside a dialog it opens), the pass
    // waits for the one that follows the handler.
    void updateStates();
    // The pass once the windows have painted what the change in progress
    // shows (runAfterPaints): a change of the model asks for one, and the
    // commands' states are not what the user waits to see. Asked for again
    // before it runs, it runs once.
    void updateStatesAfterPaints();

protected:
    // While a pass waits for the paints, the user's next key or click
    // brings it first: the shortcut or the button finds the state the
    // change left (keys typed ahead come in one batch with the change's).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pass asked for after the paints, now.
    void runPendingPass();
    void runHandler(int id);
    void updateAllStates();

    struct Entry {
        QAction* action = nullptr;
        std::function<void()> handler;
        std::function<bool()> enabled;
        std::function<bool()> checked;
    };
    std::map<int, Entry> entries_;
    std::uint64_t updatePass_ = 0;
    bool passAfterPaints_ = false;
    // The handlers running, and the event loop level the innermost runs in.
    int handlerDepth_ = 0;
    int handlerLoopLevel_ = 0;
};

}  // namespace qm::shell
