#pragma once
// The Transaction History pane: the most recent committed transactions of
// the model it is bound to, newest on top, each under its name with the tree
// of what it deleted, created and modified. The user undoes back to a chosen
// entry (asked first when that undoes more than one transaction), expands
// everything, and saves, copies or prints the whole list as text.
//
// It works on its bound model only: what it lists, reads and undoes is that
// model's, whatever model is current when the user clicks.

#include <QWidget>
#include <cstdint>

#include "opf/observer.h"

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace opf {
class model;
class tran_begin_message;
}  // namespace opf

namespace qm::explorer {

class TransactionHistoryPane : public QWidget, public opf::observer {
    Q_OBJECT
public:
    explicit TransactionHistoryPane(QWidget* parent = nullptr);
    ~TransactionHistoryPane() override;

    void setModel(opf::model* model);
    opf::model* model() const { return model_; }
    // Keeps at most n entries (the oldest go).
    void setMaxTransactions(int n);
    int maxTransactions() const { return max_; }

    QTreeWidget* tree() const { return tree_; }
    // The entries' names from the top.
    QStringList entryNames() const;
    // Undoes from the top down to the selected entry; false when nothing was undone.
    bool undoToSelected();
    void expandAllBelowSelected();
    // The whole list as text: each entry, then its lines, one tab per level.
    QString outputText() const;
    void copyOutput() const;
    void saveOutput();
    // Through the print dialog; false when there was nothing to print or it was cancelled.
    bool printOutput();

    bool notify(opf::subject& sender, const opf::message& msg) override;

private:
    void clearEntries();
    void addEntry(const opf::tran_begin_message& begin, bool ownChangesOnly);
    void sync();
    void trim();
    void updateCommands();

    opf::model* model_ = nullptr;
    int max_ = 10;
    bool syncQueued_ = false;
    QTreeWidget* tree_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* expandAll_ = nullptr;
    QAction* save_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* print_ = nullptr;
};

}  // namespace qm::explorer
