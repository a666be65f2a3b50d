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
#include <map>
#include <memory>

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
    void addLines(QTreeWidgetItem& entry, const opf::tran_begin_message& begin, bool ownChangesOnly);
    // Puts the entry on top.
    void showEntry(QTreeWidgetItem* entry);
    // The rows as high as one line while no entry holds a line of several.
    void followLineHeights();
    // An entry that goes while its transaction can be redone is kept, so that
    // the redo shows it again as it was without summing the changes anew.
    void putAside(QTreeWidgetItem* entry);
    void sync();
    void trim();
    // Every entry closed; nothing to do when none was opened since the last time.
    void collapseEntries();
    void updateCommands();

    opf::model* model_ = nullptr;
    int max_ = 10;
    bool syncQueued_ = false;
    // While the list is brought in step its commands follow once, at the end.
    bool syncing_ = false;
    bool expandedSinceCollapse_ = false;
    // The entries of transactions undone, by transaction id, each showing
    // that transaction's own changes.
    std::map<std::uint32_t, std::unique_ptr<QTreeWidgetItem>> undone_;
    QTreeWidget* tree_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* expandAll_ = nullptr;
    QAction* save_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* print_ = nullptr;
};

}  // namespace qm::explorer
