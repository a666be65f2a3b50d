// The Transaction History pane in the real window: its entries as changes
// are committed and undone, undo back to a chosen entry (asked first when it
// undoes more than one), the bound model only, no password in its texts; and
// the Model Transactions Summary dialog's text as a golden.

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "application/nubix_singleton.h"
#include "dialogs/transaction_summary_lines.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "row_printer.h"
#include "support/window_fixture.h"
#include "transaction_history_pane.h"

namespace qm::shell::testing {
namespace {

using explorer::TransactionHistoryPane;

constexpr std::uint32_t kObjectName = 1;
constexpr std::uint32_t kUserType = 193;
constexpr std::uint32_t kUserPassword = 1317;

opf::object* makeModel() { return opf::framework::instance().create_object(1, nullptr); }

// Commits one change as a command does.
void commit(opf::model* m, const std::string& name, const std::function<void()>& edit) {
    m->begin_transaction(name);
    edit();
    ASSERT_NE(m->end_transaction(), nullptr);
    QApplication::processEvents();  // the pane is brought in step once the change is over
}

opf::object* addTable(opf::object* root, const std::string& name) { return addTableWithColumns(root, name, {}); }

class TransactionHistoryTest : public WindowTest {
public:
    void SetUp() override {
        WindowTest::SetUp();
        start();
        root_ = makeModel();
        model_ = root_->model();
        model_->clear_history();
        nubixSingleton::instance().setCurrentModel(model_, {});
        QApplication::processEvents();
    }

    TransactionHistoryPane& pane() const {
        QDockWidget* dock = frame().transactionsPane();
        EXPECT_NE(dock, nullptr) << "the frame has its Transactions pane";
        auto* content = dock != nullptr ? qobject_cast<TransactionHistoryPane*>(dock->widget()) : nullptr;
        EXPECT_NE(content, nullptr);
        return *content;
    }

    // Three changes: A and B made, A renamed AA.
    void threeChanges() {
        commit(model_, "Create A", [&] { a_ = addTable(root_, "A"); });
        commit(model_, "Create B", [&] { addTable(root_, "B"); });
        commit(model_, "Rename A", [&] { ASSERT_TRUE(a_->set_property(kObjectName, opf::string_property("AA"))); });
    }

    void clickEntry(TransactionHistoryPane& history, int row) {
        QTreeWidget* tree = history.tree();
        QTreeWidgetItem* entry = tree->topLevelItem(row);
        ASSERT_NE(entry, nullptr);
        tree->scrollToItem(entry);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(entry).center());
    }

    void clickToolButton(TransactionHistoryPane& history, const QString& text) {
        auto* bar = history.findChild<QToolBar*>("transactionHistoryBar");
        ASSERT_NE(bar, nullptr);
        for (QAction* action : bar->actions())
            if (action->text() == text) {
                ASSERT_TRUE(action->isEnabled()) << text.toStdString();
                QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    }

    int tableCount() const { return static_cast<int>(root_->num_children_of_type(nbx::meta_type::table)); }

    opf::object* root_ = nullptr;
    opf::model* model_ = nullptr;
    opf::object* a_ = nullptr;
};

TEST_F(TransactionHistoryTest, ListsTheCommittedTransactionsNewestFirstAndDropsWhatIsUndone) {
    threeChanges();
    EXPECT_EQ(pane().entryNames(), (QStringList{"Rename A", "Create B", "Create A"}));
    const QString text = pane().outputText();
    EXPECT_TRUE(text.startsWith("Rename A\r\n\tMODIFIED ITEMS\r\n")) << text.toStdString();
    model_->undo();
    QApplication::processEvents();
    EXPECT_EQ(pane().entryNames(), (QStringList{"Create B", "Create A"}));
    model_->redo();
    QApplication::processEvents();
    EXPECT_EQ(pane().entryNames(), (QStringList{"Rename A", "Create B", "Create A"}));
    pane().setMaxTransactions(2);
    EXPECT_EQ(pane().entryNames(), (QStringList{"Rename A", "Create B"}));
    screenshot("transaction-history");
}

// An item's lines below it, a tab per level, as the pane writes them out.
QString linesBelow(const QTreeWidgetItem* item, int level = 0) {
    QString out;
    for (int at = 0; at < item->childCount(); ++at) {
        out += QString(level, '\t') + item->child(at)->text(0) + "\n";
        out += linesBelow(item->child(at), level + 1);
    }
    return out;
}

// The lines of the newest transaction's changes from a summary that read
// every value when it was made.
QString linesOfTheNewestAtOnce(opf::model& m) {
    QTreeWidgetItem root;
    if (opf::delta* summary = m.make_delta(m.last_transaction())) {
        const TransactionSummaryLines lines(m, TransactionSummaryLines::Form::Pane);
        if (!summary->deleted().empty())
            lines.addDeleted(new QTreeWidgetItem(&root, {"DELETED ITEMS"}), summary->deleted(), 0);
        if (!summary->created().empty())
            lines.addCreated(new QTreeWidgetItem(&root, {"CREATED ITEMS"}), summary->created(), 0);
        if (!summary->modified().empty())
            lines.addModified(new QTreeWidgetItem(&root, {"MODIFIED ITEMS"}), summary->modified());
        opf::delete_delta(summary);
    }
    return linesBelow(&root);
}

// In a model read from a file, whose objects inherit their defaults: each
// entry shows its transaction's own changes as a summary that reads every
// value at once gives them, and keeps them after newer changes, an undo and
// a redo.
class TransactionEntriesTest : public WindowTest {};

TEST_F(TransactionEntriesTest, ShowTheirOwnChangesAsASummaryReadAtOnceDoes) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    ASSERT_NE(m, nullptr);
    QDockWidget* dock = frame().transactionsPane();
    ASSERT_NE(dock, nullptr);
    auto* history = qobject_cast<TransactionHistoryPane*>(dock->widget());
    ASSERT_NE(history, nullptr);
    dock->show();
    opf::object* root = m->as_object();
    const std::uint32_t tables = root->num_children_of_type(nbx::meta_type::table);
    ASSERT_GE(tables, 2u);
    opf::object* renamed = root->child_at(nbx::meta_type::table, 0);
    opf::object* deleted = root->child_at(nbx::meta_type::table, tables - 1);
    std::vector<std::pair<QString, QString>> shown;  // each entry's name and lines, oldest first
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"Rename Table", [&] { ASSERT_TRUE(renamed->set_property(kObjectName, opf::string_property("RENAMED"))); }},
        {"Create Table", [&] { addTableWithColumns(root, "MADE", {"FIRST", "SECOND"}); }},
        {"Delete Table", [&] { ASSERT_TRUE(opf::framework::instance().delete_object(deleted)); }},
        {"Rename Again", [&] { ASSERT_TRUE(renamed->set_property(kObjectName, opf::string_property("AGAIN"))); }},
    };
    for (const auto& [name, edit] : changes) {
        SCOPED_TRACE(name);
        commit(m, name, edit);
        QTreeWidgetItem* top = history->tree()->topLevelItem(0);
        ASSERT_NE(top, nullptr);
        ASSERT_EQ(top->text(0).toStdString(), name);
        const QString lines = linesBelow(top);
        EXPECT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.toStdString(), linesOfTheNewestAtOnce(*m).toStdString());
        shown.emplace_back(top->text(0), lines);
    }
    auto expectAsShown = [&](std::size_t count) {
        ASSERT_GE(history->tree()->topLevelItemCount(), static_cast<int>(count));
        QString expected;
        for (std::size_t at = 0; at < count; ++at) {
            const auto& [name, lines] = shown[count - 1 - at];
            const QTreeWidgetItem* entry = history->tree()->topLevelItem(static_cast<int>(at));
            EXPECT_EQ(entry->text(0).toStdString(), name.toStdString());
            EXPECT_EQ(linesBelow(entry).toStdString(), lines.toStdString()) << name.toStdString();
        }
    };
    // After the newer changes, each entry still shows its own.
    expectAsShown(shown.size());
    history->tree()->expandAll();
    screenshot("transaction-entries-own-changes");
    m->undo();
    m->undo();
    QApplication::processEvents();
    expectAsShown(shown.size() - 2);
    // Redone one at a time, as Edit > Redo does.
    m->redo();
    QApplication::processEvents();
    expectAsShown(shown.size() - 1);
    m->redo();
    QApplication::processEvents();
    expectAsShown(shown.size());
    // The text written out holds the same lines.
    const QString text = history->outputText();
    for (const auto& [name, lines] : shown) {
        QString written = name + "\r\n";
        for (const QString& line : lines.split('\n', Qt::SkipEmptyParts)) written += "\t" + line + "\r\n";
        EXPECT_TRUE(text.contains(written)) << name.toStdString();
    }
}

// A line whose value runs over several lines (a comment of two) is as high
// as they are, through commits, an undo, a redo and a new binding; the
// other lines stay one line high.
TEST_F(TransactionHistoryTest, ALineOfSeveralLinesIsAsHighAsTheyAre) {
    constexpr std::uint32_t kComment = 39;
    const QString twoLines = "FIRST LINE OF THE COMMENT\nSECOND LINE OF THE COMMENT";
    const auto heightOf = [&](const QTreeWidgetItem* item) { return pane().tree()->visualItemRect(item).height(); };
    const int lineHeight = pane().tree()->fontMetrics().height();
    struct Step {
        const char* what;
        std::function<void()> act;
        bool commentShown;
    };
    const std::vector<Step> steps = {
        {"the tables made and one renamed", [&] { threeChanges(); }, false},
        {"the comment of two lines set",
         [&] { commit(model_, "Comment A", [&] { ASSERT_TRUE(a_->set_property(kComment, opf::string_property(twoLines.toStdString()))); }); },
         true},
        {"a one-line change after it", [&] { commit(model_, "Create C", [&] { addTable(root_, "C"); }); }, true},
        {"both undone",
         [&] {
             model_->undo();
             model_->undo();
             QApplication::processEvents();
         },
         false},
        {"the comment redone",
         [&] {
             model_->redo();
             QApplication::processEvents();
         },
         true},
        {"the pane bound again",
         [&] {
             pane().setModel(nullptr);
             pane().setModel(model_);
         },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        pane().tree()->expandAll();
        QApplication::processEvents();
        // An entry shows the comment as set, or as its table was made with it
        // (bound again, an entry shows what changed from it on).
        int comments = 0;
        for (QTreeWidgetItemIterator it(pane().tree()); *it != nullptr; ++it) {
            const std::string text = (*it)->text(0).toStdString();
            if ((*it)->text(0).contains("FIRST LINE")) {
                ++comments;
                EXPECT_EQ((*it)->text(0).count('\n'), 1) << text;
                EXPECT_GE(heightOf(*it), 2 * lineHeight) << "both lines of the comment are shown: " << text;
            } else {
                EXPECT_LT(heightOf(*it), 2 * lineHeight) << text;
                EXPECT_GE(heightOf(*it), lineHeight) << text;
            }
        }
        EXPECT_EQ(comments > 0, step.commentShown);
        if (step.commentShown) screenshot("transaction-history-comment-of-two-lines");
    }
}

TEST_F(TransactionHistoryTest, UndoesBackToTheChosenEntryAskingFirstWhenItUndoesMoreThanOne) {
    struct Case {
        const char* name;
        int row;     // the entry chosen, from the top
        int answer;  // to the question, when one is asked
        bool asked;
        int tablesAfter;  // of the two made
        QStringList entriesAfter;
    };
    const std::vector<Case> cases = {
        {"the top entry: no question", 0, 0, false, 2, {"Create B", "Create A"}},
        {"the third entry, declined", 2, QMessageBox::No, true, 2, {"Rename A", "Create B", "Create A"}},
        {"the third entry, agreed", 2, QMessageBox::Yes, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A model of its own for each case; the pane follows it as it becomes current.
        root_ = makeModel();
        model_ = root_->model();
        model_->clear_history();
        nubixSingleton::instance().setCurrentModel(model_, {});
        threeChanges();
        ASSERT_EQ(pane().entryNames(), (QStringList{"Rename A", "Create B", "Create A"}));
        const std::size_t shownBefore = shown().size();
        if (c.asked) answerNext(clickMessageButton(c.answer));
        clickEntry(pane(), c.row);
        clickToolButton(pane(), "Undo Selected Transaction");
        EXPECT_EQ(shown().size() - shownBefore, c.asked ? 1u : 0u);
        if (c.asked && shown().size() > shownBefore) {
            EXPECT_EQ(shown().back().text, "Undo the 3 most recent transactions, back to and including \"Create A\"?");
        }
        EXPECT_EQ(tableCount(), c.tablesAfter);
        EXPECT_EQ(pane().entryNames(), c.entriesAfter);
    }
}

// The windows follow an undo back to an entry once, when the last of its
// steps is undone: each telling refreshes the explorer and the commands.
TEST_F(TransactionHistoryTest, UndoingBackToAnEntryTellsTheWindowsOnce) {
    threeChanges();
    QSignalSpy edited(&nubixSingleton::instance(), &nubixSingleton::modelEdited);
    answerNext(clickMessageButton(QMessageBox::Yes));
    clickEntry(pane(), 1);
    clickToolButton(pane(), "Undo Selected Transaction");
    EXPECT_EQ(tableCount(), 1);
    EXPECT_EQ(pane().entryNames(), QStringList{"Create A"});
    EXPECT_EQ(edited.count(), 1);
}

TEST_F(TransactionHistoryTest, WorksOnItsBoundModelOnly) {
    // The pane bound to another model than the current one.
    opf::object* otherRoot = makeModel();
    opf::model* other = otherRoot->model();
    other->clear_history();
    TransactionHistoryPane history;
    history.setModel(other);
    commit(other, "Create X", [&] { addTable(otherRoot, "X"); });
    commit(model_, "Create Current", [&] { addTable(root_, "CURRENT"); });
    EXPECT_EQ(history.entryNames(), QStringList{"Create X"});
    history.tree()->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(history.undoToSelected());
    EXPECT_EQ(otherRoot->num_children_of_type(nbx::meta_type::table), 0u) << "the bound model was undone";
    EXPECT_EQ(tableCount(), 1) << "the current model kept its change";
    EXPECT_TRUE(model_->can_undo());
    history.setModel(nullptr);
    ASSERT_TRUE(opf::framework::instance().delete_object(otherRoot));
}

TEST_F(TransactionHistoryTest, NeverShowsAPassword) {
    const std::string secret = "s3cr3t-Pa55";
    opf::object* user = nullptr;
    commit(model_, "Create User", [&] {
        user = opf::framework::instance().create_object(kUserType, root_);
        ASSERT_NE(user, nullptr);
        ASSERT_TRUE(user->set_property(kUserPassword, opf::string_property(secret)));
    });
    commit(model_, "Change Password",
           [&] { ASSERT_TRUE(user->set_property(kUserPassword, opf::string_property(secret + "2"))); });
    pane().tree()->expandAll();
    const QString text = pane().outputText();
    EXPECT_FALSE(text.contains(QString::fromStdString(secret))) << text.toStdString();
    EXPECT_TRUE(text.contains("<hidden>")) << text.toStdString();
    // Nor does the summary dialog.
    QString dialogText;
    answerNext([&](QDialog& dialog) {
        auto* tree = dialog.findChild<QTreeWidget*>("summaryTree");
        if (tree != nullptr)
            for (QTreeWidgetItemIterator at(tree); *at != nullptr; ++at) dialogText += (*at)->text(0) + '\n';
        return static_cast<int>(QDialog::Accepted);
    });
    ASSERT_TRUE(frame().commands().run(command::transactionsSummary));
    EXPECT_FALSE(dialogText.isEmpty());
    EXPECT_FALSE(dialogText.contains(QString::fromStdString(secret))) << dialogText.toStdString();
}

// The summary dialog's whole text, one line per item, a tab per level, as
// the golden file holds it.
// "Print Output" prints the pane's text through the print dialog: printed
// to a PDF file and read back by pdftotext, every entry and line is there;
// a cancelled dialog, or no entries, prints nothing.
TEST_F(TransactionHistoryTest, PrintOutputPrintsTheWholeListThroughThePrintDialog) {
    TransactionHistoryPane& history = pane();
    EXPECT_FALSE(history.printOutput()) << "no entries: nothing to print";
    threeChanges();
    const QString pdf = tempPath("history.pdf");
    answerNext([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    EXPECT_FALSE(history.printOutput()) << "cancelled";
    EXPECT_FALSE(QFile::exists(pdf));
    answerNext([&pdf](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        if (print == nullptr) return static_cast<int>(QDialog::Rejected);
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        return static_cast<int>(QDialog::Accepted);
    });
    ASSERT_TRUE(history.printOutput());
    QProcess reader;
    reader.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(reader.waitForFinished(20000)) << "pdftotext runs (poppler-utils)";
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    // Blanks and line breaks aside (a long line wraps, the indents are tabs).
    auto words = [](QString text) { return text.remove(QRegularExpression("\\s")); };
    const QString printed = words(QString::fromUtf8(reader.readAllStandardOutput()));
    const QStringList lines = history.outputText().split("\r\n", Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 3);
    for (const QString& line : lines) EXPECT_TRUE(printed.contains(words(line))) << line.toStdString();
}

TEST_F(TransactionHistoryTest, TheSummaryDialogTextIsTheGolden) {
    ::testing::Test::RecordProperty("golden", "transactions_summary.txt");
    // The changes stay inside one table: the summary lists one modified object.
    opf::object* customer = nullptr;
    opf::object* gone = nullptr;
    commit(model_, "Build", [&] {
        customer = addTable(root_, "CUSTOMER");
        for (const char* name : {"ID", "GONE"}) {
            opf::object* column = opf::framework::instance().create_object(nbx::meta_type::column, customer);
            ASSERT_TRUE(column->set_property(kObjectName, opf::string_property(name)));
            gone = column;
        }
    });
    model_->clear_history();
    commit(model_, "Edit", [&] {
        ASSERT_TRUE(
            customer->child_at(nbx::meta_type::column, 0)->set_property(kObjectName, opf::string_property("KEY_ID")));
        ASSERT_TRUE(opf::framework::instance().delete_object(gone));
        opf::object* column = opf::framework::instance().create_object(nbx::meta_type::column, customer);
        ASSERT_TRUE(column->set_property(kObjectName, opf::string_property("TOTAL")));
    });
    QString text;
    answerNext([&](QDialog& dialog) {
        auto* tree = dialog.findChild<QTreeWidget*>("summaryTree");
        if (tree == nullptr) return static_cast<int>(QDialog::Rejected);
        for (QTreeWidgetItemIterator at(tree); *at != nullptr; ++at) {
            int depth = 0;
            for (const QTreeWidgetItem* up = (*at)->parent(); up != nullptr; up = up->parent()) ++depth;
            text += QString(depth, '\t') + (*at)->text(0) + '\n';
        }
        return static_cast<int>(QDialog::Accepted);
    });
    ASSERT_TRUE(frame().commands().run(command::transactionsSummary));
    QFile golden(QStringLiteral(QM_GOLDEN_DIR "/transactions_summary.txt"));
    if (qEnvironmentVariableIsSet("QM_UPDATE_GOLDENS")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
        golden.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(golden.readAll()).toStdString());
}

}  // namespace
}  // namespace qm::shell::testing
