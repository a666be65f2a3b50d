#pragma once
// Multi-level undo and redo: the names of the most recent transactions of
// the current model, and a menu that lists them so that choosing the n-th
// name undoes (redoes) the n most recent ones at once.

#include <QObject>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;

namespace opf {
class model;
}

namespace qm::shell {

// The names of at most `limit` undoable (redoable) transactions, the most
// recent first; empty without a model.
QStringList undoRedoNames(const opf::model* model, bool undo, int limit);
// Undoes (redoes) up to `steps` transactions, stopping where the model can
// go no further, and then tells the windows of the change once. Answers the
// number done.
int undoRedoSteps(opf::model* model, int steps, bool undo);

// The footer of a tool-bar button's list: "Undo 1 action", "Undo %d actions"
// (or Redo) for the number of transactions the entry pointed at would take.
QString undoRedoFooterText(bool undo, int count);

// Fills a menu with the list each time it opens: entry i carries the
// command id first + i and undoes (redoes) i + 1 transactions of the model
// the getter answers; `done` runs after a choice. A tool-bar button's list
// ends in a footer that tells how many transactions the entry under the
// mouse (or the keyboard) would take: none until one is pointed at; the
// names that would be taken are all drawn highlighted, not only the one
// pointed at.
class UndoRedoListMenu : public QObject {
    Q_OBJECT
public:
    UndoRedoListMenu(QMenu* menu, bool undo, std::function<opf::model*()> model, std::function<void()> done,
                     bool withFooter = false);

    // Rebuilds the entries now (the menu does it itself when it opens).
    void refill();
    // The number of names the footer counts (drawn highlighted).
    int highlighted() const { return highlighted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintHighlighted();

    QMenu* menu_;
    bool undo_;
    bool withFooter_;
    std::function<opf::model*()> model_;
    std::function<void()> done_;
    QAction* footer_ = nullptr;
    int highlighted_ = 0;
};

}  // namespace qm::shell
