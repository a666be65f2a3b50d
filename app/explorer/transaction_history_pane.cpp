#include "transaction_history_pane.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "application/nubix_singleton.h"
#include "controls/file_prompt.h"
#include "controls/output_text.h"
#include "dialogs/transaction_summary_lines.h"
#include "frame/after_paints.h"
#include "history/undo_redo_lists.h"
#include "host/modal_runner.h"
#include "opf/delta.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "settings/settings_store.h"

namespace qm::explorer {
namespace {

// Root entries carry their transaction's id, and whether they show only its
// own changes (made when it was the newest) or what changed from it on.
constexpr int TransactionIdRole = Qt::UserRole + 1;
constexpr int OwnChangesRole = Qt::UserRole + 2;
// And whether a line of theirs runs over several lines of text (a comment
// or a view's SQL changed).
constexpr int BrokenLinesRole = Qt::UserRole + 3;

int settingOfMax() {
    return shell::settings().readInt("Settings", "NumberOfTransactionDisplayedInTransactionHistory", 10);
}

void writeLines(const QTreeWidgetItem* item, int level, QString& out) {
    for (int at = 0; at < item->childCount(); ++at) {
        const QTreeWidgetItem* child = item->child(at);
        out += QString(level, '\t') + child->text(0) + "\r\n";
        writeLines(child, level + 1, out);
    }
}

bool runsOverSeveralLines(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QChar::LineSeparator) ||
           text.contains(QChar::ParagraphSeparator);
}

bool holdsBrokenLines(const QTreeWidgetItem& item) {
    if (runsOverSeveralLines(item.text(0))) return true;
    for (int at = 0; at < item.childCount(); ++at)
        if (holdsBrokenLines(*item.child(at))) return true;
    return false;
}

}  // namespace

TransactionHistoryPane::TransactionHistoryPane(QWidget* parent) : QWidget(parent) {
    setObjectName("transactionHistoryPane");
    auto* bar = new QToolBar(this);
    bar->setObjectName("transactionHistoryBar");
    undo_ = bar->addAction("Undo Selected Transaction", this, [this] { (void)undoToSelected(); });
    expandAll_ = bar->addAction("Expand All Tree Items", this, &TransactionHistoryPane::expandAllBelowSelected);
    bar->addSeparator();
    save_ = bar->addAction("Save Output to File", this, &TransactionHistoryPane::saveOutput);
    copy_ = bar->addAction("Copy Output to Clipboard", this, &TransactionHistoryPane::copyOutput);
    print_ = bar->addAction("Print Output", this, [this] { (void)printOutput(); });
    tree_ = new QTreeWidget(this);
    tree_->setObjectName("transactionHistoryTree");
    tree_->setHeaderHidden(true);
    tree_->setContextMenuPolicy(Qt::ActionsContextMenu);
    tree_->addAction(undo_);
    tree_->addAction(expandAll_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 0, 3, 3);
    layout->addWidget(bar);
    layout->addWidget(tree_);
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!syncing_) updateCommands();
    });
    connect(tree_, &QTreeWidget::itemExpanded, this, [this] { expandedSinceCollapse_ = true; });
    max_ = settingOfMax();
    // The pane follows the model that becomes current.
    shell::nubixSingleton& state = shell::nubixSingleton::instance();
    connect(&state, &shell::nubixSingleton::currentModelChanged, this, &TransactionHistoryPane::setModel);
    setModel(state.currentModel());
}

TransactionHistoryPane::~TransactionHistoryPane() { setModel(nullptr); }

void TransactionHistoryPane::setModel(opf::model* model) {
    if (model_ != nullptr && model_->as_object()->is_attached(this) && !model_->as_object()->detach(this)) {
        // It was not attached.
    }
    model_ = model;
    clearEntries();
    undone_.clear();
    max_ = settingOfMax();
    if (model_ == nullptr) {
        updateCommands();
        return;
    }
    if (!model_->as_object()->attach(this)) {
        // Attached already.
    }
    if (model_->undo_depth() != -1) max_ = std::min(max_, static_cast<int>(model_->undo_depth()));
    // Newest first, as many as may be kept and as can be undone.
    opf::transaction_names undoable;
    model_->undo_names(undoable, max_);
    std::vector<const opf::tran_begin_message*> begins;
    for (const opf::tran_begin_message* begin = model_->last_transaction();
         begin != nullptr && static_cast<int>(begins.size()) < std::min<int>(max_, int(undoable.size()));
         begin = model_->previous_transaction(begin))
        begins.push_back(begin);
    // Oldest first, so that the newest ends on top; each shows what changed from it on.
    for (auto at = begins.rbegin(); at != begins.rend(); ++at) addEntry(**at, false);
    followLineHeights();
    tree_->clearSelection();
    updateCommands();
}

void TransactionHistoryPane::setMaxTransactions(int n) {
    max_ = std::max(0, n);
    trim();
    updateCommands();
}

void TransactionHistoryPane::trim() {
    while (tree_->topLevelItemCount() > max_) delete tree_->takeTopLevelItem(tree_->topLevelItemCount() - 1);
}

void TransactionHistoryPane::clearEntries() { tree_->clear(); }

void TransactionHistoryPane::showEntry(QTreeWidgetItem* entry) {
    // A line of several lines takes their height, which the tree measures
    // for each line only while they may differ.
    if (entry->data(0, BrokenLinesRole).toBool()) tree_->setUniformRowHeights(false);
    tree_->insertTopLevelItem(0, entry);
}

void TransactionHistoryPane::followLineHeights() {
    // Every line one line high: the tree lays its entries out without
    // measuring each of them again, as it does at every commit.
    bool uniform = true;
    for (int at = 0; at < tree_->topLevelItemCount() && uniform; ++at)
        uniform = !tree_->topLevelItem(at)->data(0, BrokenLinesRole).toBool();
    if (uniform == tree_->uniformRowHeights()) return;
    tree_->setUniformRowHeights(uniform);
    tree_->doItemsLayout();
}

void TransactionHistoryPane::collapseEntries() {
    bool anyOpen = expandedSinceCollapse_;
    for (int at = 0; at < tree_->topLevelItemCount() && !anyOpen; ++at) anyOpen = tree_->topLevelItem(at)->isExpanded();
    if (!anyOpen) return;
    tree_->collapseAll();
    expandedSinceCollapse_ = false;
}

void TransactionHistoryPane::putAside(QTreeWidgetItem* entry) {
    const auto id = static_cast<std::uint32_t>(entry->data(0, TransactionIdRole).toULongLong());
    if (entry->data(0, OwnChangesRole).toBool() && model_ != nullptr && model_->can_redo())
        undone_[id].reset(entry);
    else
        delete entry;
}

void TransactionHistoryPane::addEntry(const opf::tran_begin_message& begin, bool ownChangesOnly) {
    const std::uint32_t id = begin.transaction_id();
    // Redone: the same changes again, summed when it was first made.
    if (const auto kept = undone_.find(id); kept != undone_.end() && ownChangesOnly) {
        showEntry(kept->second.release());
        undone_.erase(kept);
        return;
    }
    auto* entry = new QTreeWidgetItem({QString::fromStdString(begin.name())});
    entry->setData(0, TransactionIdRole, static_cast<qulonglong>(id));
    entry->setData(0, OwnChangesRole, ownChangesOnly);
    addLines(*entry, begin, ownChangesOnly);
    entry->setData(0, BrokenLinesRole, holdsBrokenLines(*entry));
    showEntry(entry);
}

void TransactionHistoryPane::addLines(QTreeWidgetItem& entry, const opf::tran_begin_message& begin,
                                      bool ownChangesOnly) {
    std::shared_ptr<opf::delta> owned;
    opf::delta* summary = nullptr;
    if (ownChangesOnly) {
        summary = model_->last_delta();
    } else {
        owned = model_->transaction_delta(&begin);
        summary = owned.get();
    }
    if (summary == nullptr) return;
    const shell::TransactionSummaryLines lines(*model_, shell::TransactionSummaryLines::Form::Pane);
    if (!summary->deleted().empty())
        lines.addDeleted(new QTreeWidgetItem(&entry, {"DELETED ITEMS"}), summary->deleted(), 0);
    if (!summary->created().empty())
        lines.addCreated(new QTreeWidgetItem(&entry, {"CREATED ITEMS"}), summary->created(), 0);
    if (!summary->modified().empty())
        lines.addModified(new QTreeWidgetItem(&entry, {"MODIFIED ITEMS"}), summary->modified());
}

bool TransactionHistoryPane::notify(opf::subject&, const opf::message& msg) {
    namespace kind = opf::message_kind;
    // Brought in step once the change (a commit, an undo, a redo, a rollback)
    // is over, and the windows that show what it changed have painted it.
    if ((msg.kind() == kind::tran_end || msg.kind() == kind::tran_rollback) && !syncQueued_) {
        syncQueued_ = true;
        shell::runAfterPaints(this, [this] { sync(); });
    }
    return true;
}

void TransactionHistoryPane::sync() {
    syncQueued_ = false;
    if (model_ == nullptr || model_->in_transaction()) return;
    syncing_ = true;
    // The ids the model can still undo, newest first.
    std::vector<std::uint32_t> undoable;
    opf::transaction_names names;
    model_->undo_names(names, std::max(max_, tree_->topLevelItemCount()) + 1);
    for (const opf::tran_begin_message* begin = model_->last_transaction();
         begin != nullptr && undoable.size() < names.size(); begin = model_->previous_transaction(begin))
        undoable.push_back(begin->transaction_id());
    // Entries undone or discarded go.
    for (int at = tree_->topLevelItemCount() - 1; at >= 0; --at) {
        const auto id = static_cast<std::uint32_t>(tree_->topLevelItem(at)->data(0, TransactionIdRole).toULongLong());
        if (std::find(undoable.begin(), undoable.end(), id) == undoable.end()) putAside(tree_->takeTopLevelItem(at));
    }
    // What can no longer be redone is not shown again.
    if (!model_->can_redo()) undone_.clear();
    // Every commit or redo since the newest entry shown, oldest first so that
    // the newest ends on top, the others closed: two changes may end before
    // the pane is brought in step (a typed value left by a click on a box
    // that makes a change of its own).
    const opf::tran_begin_message* last = model_->last_transaction();
    const qulonglong shownTop =
        tree_->topLevelItemCount() > 0 ? tree_->topLevelItem(0)->data(0, TransactionIdRole).toULongLong() : 0;
    std::vector<const opf::tran_begin_message*> fresh;
    for (const opf::tran_begin_message* begin = last;
         begin != nullptr && fresh.size() < undoable.size() && begin->transaction_id() != shownTop;
         begin = model_->previous_transaction(begin))
        fresh.push_back(begin);
    // The newest change may have changed nothing.
    if (!fresh.empty() && fresh.front() == last && model_->last_transaction_empty()) fresh.erase(fresh.begin());
    if (!fresh.empty() && max_ > 0) {
        for (auto at = fresh.rbegin(); at != fresh.rend(); ++at) {
            while (tree_->topLevelItemCount() > 0 && tree_->topLevelItemCount() >= max_)
                delete tree_->takeTopLevelItem(tree_->topLevelItemCount() - 1);
            // The newest shows its own changes; an earlier one what changed from it on, as at binding.
            addEntry(**at, *at == last);
        }
        followLineHeights();
        collapseEntries();
        tree_->clearSelection();
        tree_->topLevelItem(0)->setSelected(true);
        tree_->scrollToItem(tree_->topLevelItem(0));
    }
    syncing_ = false;
    updateCommands();
}

QStringList TransactionHistoryPane::entryNames() const {
    QStringList names;
    for (int at = 0; at < tree_->topLevelItemCount(); ++at) names << tree_->topLevelItem(at)->text(0);
    return names;
}

bool TransactionHistoryPane::undoToSelected() {
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    if (model_ == nullptr || selected.size() != 1 || selected.front()->parent() != nullptr) return false;
    opf::model* model = model_;  // the bound model, whatever is current
    const auto chosen = static_cast<std::uint32_t>(selected.front()->data(0, TransactionIdRole).toULongLong());
    // How many undos reach the chosen transaction, counted in the model itself.
    opf::transaction_names names;
    model->undo_names(names, -1);
    int steps = 0;
    bool found = false;
    for (const opf::tran_begin_message* begin = model->last_transaction();
         begin != nullptr && !found && steps < static_cast<int>(names.size());
         begin = model->previous_transaction(begin)) {
        ++steps;
        found = begin->transaction_id() == chosen;
    }
    if (!found) return false;  // no longer in the history
    if (steps > 1) {
        // Undoing several changes at once is asked first.
        QMessageBox question(QMessageBox::Question, shell::applicationCaption(),
                             QString("Undo the %1 most recent transactions, back to and including \"%2\"?")
                                 .arg(steps)
                                 .arg(selected.front()->text(0)),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setTextFormat(Qt::PlainText);
        if (shell::runModal(question) != QMessageBox::Yes) return false;
    }
    shell::undoRedoSteps(model, steps, true);
    sync();
    return true;
}

void TransactionHistoryPane::expandAllBelowSelected() {
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    if (selected.isEmpty()) return;
    expandedSinceCollapse_ = true;
    tree_->expandRecursively(tree_->indexFromItem(selected.front()));
}

QString TransactionHistoryPane::outputText() const {
    QString out;
    out.reserve(10000);
    for (int at = 0; at < tree_->topLevelItemCount(); ++at) {
        const QTreeWidgetItem* entry = tree_->topLevelItem(at);
        out += entry->text(0) + "\r\n";
        writeLines(entry, 1, out);
    }
    return out;
}

void TransactionHistoryPane::copyOutput() const { (void)shell::copyTextToClipboard(outputText()); }

bool TransactionHistoryPane::printOutput() { return shell::printTextHidden(outputText(), this); }

void TransactionHistoryPane::saveOutput() { (void)shell::saveTextToFile(outputText(), this, "transactionHistorySave"); }

void TransactionHistoryPane::updateCommands() {
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    undo_->setEnabled(model_ != nullptr && selected.size() == 1 && selected.front()->parent() == nullptr);
    const bool any = tree_->topLevelItemCount() > 0;
    for (QAction* action : {expandAll_, save_, copy_, print_}) action->setEnabled(any);
}

}  // namespace qm::explorer
