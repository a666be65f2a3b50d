// Find and Validate in the program's whole window: columns found by name
// with equality, substring, case and regular-expression rules, a search
// stopped where it is, the find history, and a validation finding of a table
// without a key; every result line shows its object in the model it came
// from.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_subsets.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "page_driving.h"
#include "results/find_history.h"
#include "results/find_output.h"
#include "results/model_validation.h"
#include "results/object_find.h"
#include "results/result_panes.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using shell::testing::WindowTest;

// Names are unique ignoring case within a table: case tells apart only
// names that differ otherwise too.
const char* const kColumnNames[] = {"ID", "order_id", "PERSON_ID", "IDENT", "WIDTH", "NAME"};

class ProgramFindValidateTest : public WindowTest {
protected:
    shell::ResultPanes& panes() const { return frame().resultPanes(); }

    opf::object* create(std::uint32_t type, opf::object* owner, const std::string& name) {
        opf::object* made = opf::framework::instance().create_object(type, owner);
        EXPECT_NE(made, nullptr);
        if (made != nullptr) { EXPECT_TRUE(made->set_property(1, opf::string_property(name))); }
        return made;
    }
    // A table FIND_T with the columns above and no key.
    void addFindTable() {
        opf::model* m = currentModel();
        m->begin_transaction("Add FIND_T");
        opf::object* table = create(nbx::meta_type::table, m->as_object(), "FIND_T");
        for (const char* name : kColumnNames) create(nbx::meta_type::column, table, name);
        ASSERT_NE(m->end_transaction(), nullptr);
        QApplication::processEvents();
    }
    shell::ObjectFind* openFind() {
        EXPECT_TRUE(frame().commands().run(shell::command::editFind));
        shell::ObjectFind* dialog = panes().findDialog();
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr) { EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog)); }
        return dialog;
    }
    template <class Widget>
    static Widget* part(const QWidget& dialog, const char* name) {
        auto* widget = dialog.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void setBox(QCheckBox* box, bool on) {
        if (box->isChecked() != on)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
        ASSERT_EQ(box->isChecked(), on) << box->objectName().toStdString();
    }
    // Types the text into the Find box and presses Enter (Find is the default button).
    static void searchFor(QLineEdit* text, const QString& what) {
        text->clear();
        QTest::keyClicks(text, what);
        QTest::keyClick(text, Qt::Key_Return);
        QApplication::processEvents();
    }
    static void chooseType(QComboBox* types, const QString& name) {
        const int at = types->findText(name);
        ASSERT_GE(at, 0) << name.toStdString();
        types->setCurrentIndex(at);
    }
    // The lines of the results: the objects' paths, the header and totals
    // apart.
    static QStringList objectLines(const QTreeWidget& list) {
        QStringList texts;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            if (!list.topLevelItem(row)->isFirstColumnSpanned()) texts << list.topLevelItem(row)->text(0);
        return texts;
    }
    static QStringList noteLines(const QTreeWidget& list) {
        QStringList texts;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            if (list.topLevelItem(row)->isFirstColumnSpanned()) texts << list.topLevelItem(row)->text(0);
        return texts;
    }
    // The names FIND_T's columns found (the sample's own columns left out).
    static QStringList foundInFindTable(const QTreeWidget& list) {
        QStringList names;
        for (const QString& path : objectLines(list))
            if (path.section('.', -2, -2) == "FIND_T") names << path.section('.', -1);
        names.sort();
        return names;
    }
    static int rowOf(const QTreeWidget& list, const QString& path) {
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            if (list.topLevelItem(row)->text(0) == path) return row;
        return -1;
    }
    static void clickLine(QTreeWidget& list, int row) {
        QTreeWidgetItem* line = list.topLevelItem(row);
        ASSERT_NE(line, nullptr);
        list.scrollToItem(line);
        // On its first column: a narrow pane may show only that.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(8, list.visualItemRect(line).center().y()));
        QApplication::processEvents();
    }
};

TEST_F(ProgramFindValidateTest, ColumnsNamedLikeIdAreFoundByEachRuleAndShowTheirObject) {
    start({examplePath("orders-postgresql.nbx")});
    addFindTable();
    shell::ObjectFind* dialog = openFind();
    ASSERT_NE(dialog, nullptr);
    auto* types = part<QComboBox>(*dialog, "findType");
    auto* text = part<QLineEdit>(*dialog, "findText");
    auto* matchCase = part<QCheckBox>(*dialog, "matchCase");
    auto* wholeWord = part<QCheckBox>(*dialog, "wholeWord");
    auto* regularExpression = part<QCheckBox>(*dialog, "regularExpression");
    auto* find = part<QPushButton>(*dialog, "findButton");
    QTreeWidget& results = *panes().findResults();
    chooseType(types, "Column");
    text->clear();
    EXPECT_FALSE(find->isEnabled()) << "nothing to find";

    // A pattern longer than a hundred characters, all of it in force.
    QString longPattern = "^(?:";
    for (int i = 0; i < 30; ++i) longPattern += QString("NOPE%1|").arg(i);
    longPattern += "PERSON_ID)$";
    ASSERT_GT(longPattern.size(), 200);

    struct Case {
        QString text;
        bool matchCase;
        bool wholeWord;
        bool regularExpression;
        QStringList found;  // FIND_T's columns, sorted
    };
    const Case cases[] = {
        {"ID", false, false, false, {"ID", "IDENT", "PERSON_ID", "WIDTH", "order_id"}},
        {"ID", true, false, false, {"ID", "IDENT", "PERSON_ID", "WIDTH"}},
        {"id", true, false, false, {"order_id"}},
        {"ID", false, true, false, {"ID"}},
        {"ORDER_ID", false, true, false, {"order_id"}},
        {"ORDER_ID", true, true, false, {}},
        {"PERSON", false, true, false, {}},
        {"^id$", false, false, true, {"ID"}},
        {"_id$", false, false, true, {"PERSON_ID", "order_id"}},
        {"_id$", true, false, true, {"order_id"}},
        {"^ID", true, false, true, {"ID", "IDENT"}},
        {"I.?D", false, false, true, {"ID", "IDENT", "PERSON_ID", "WIDTH", "order_id"}},
        {longPattern, true, false, true, {"PERSON_ID"}},
    };
    for (const Case& c : cases) {
        setBox(regularExpression, c.regularExpression);
        EXPECT_EQ(wholeWord->isEnabled(), !c.regularExpression) << "a pattern decides the whole name itself";
        if (!c.regularExpression) setBox(wholeWord, c.wholeWord);
        setBox(matchCase, c.matchCase);
        text->clear();
        QTest::keyClicks(text, c.text);
        ASSERT_TRUE(find->isEnabled());
        QTest::keyClick(text, Qt::Key_Return);  // Find is the default button
        QApplication::processEvents();
        EXPECT_EQ(foundInFindTable(results), c.found) << c.text.toStdString();
        // Every object line is a column of the sample or of FIND_T.
        for (int row = 0; row < results.topLevelItemCount(); ++row)
            if (!results.topLevelItem(row)->isFirstColumnSpanned()) {
                EXPECT_EQ(results.topLevelItem(row)->text(1), "Column") << c.text.toStdString();
            }
        const QStringList notes = noteLines(results);
        ASSERT_EQ(notes.size(), 2) << notes.join("\n").toStdString();
        EXPECT_TRUE(notes.first().startsWith(QString("Find \"%1\", Look in \"Column\"").arg(c.text)));
        EXPECT_TRUE(notes.last().startsWith(QString("Total found: %1 ").arg(objectLines(results).size())))
            << notes.last().toStdString();
        EXPECT_EQ(shell::FindHistory::texts().value(0), c.text);
    }
    EXPECT_TRUE(panes().findPane()->isVisible());
    auto* combo = frame().findChild<QComboBox*>("findCombo");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->itemText(0), longPattern) << "the tool bar's box offers the last search first";
    EXPECT_EQ(combo->itemText(1), "I.?D");

    // A pattern that does not compile is said, and the results stay.
    const QStringList before = objectLines(results);
    answerNext(clickMessageButton(QMessageBox::Ok));
    searchFor(text, "a(b");
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().startsWith("Error parsing regular expression at position 3: "))
        << messages().last().toStdString();
    EXPECT_EQ(objectLines(results), before);
    EXPECT_EQ(shell::FindHistory::texts().value(0), longPattern) << "a failed search is not kept";

    // All Objects: the table itself, found by its whole name; its line shows it.
    setBox(regularExpression, false);
    setBox(wholeWord, true);
    setBox(matchCase, false);
    chooseType(types, "All Objects");
    searchFor(text, "find_t");
    const QStringList found = objectLines(results);
    ASSERT_EQ(found.size(), 1) << found.join(", ").toStdString();
    screenshot("find-columns-dialog");
    const int row = rowOf(results, found.first());
    clickLine(results, row);
    EXPECT_EQ(selectedName(), "FIND_T");

    // A column's line shows that column.
    setBox(wholeWord, false);
    setBox(matchCase, true);
    chooseType(types, "Column");
    searchFor(text, "PERSON_ID");
    screenshot("find-columns-results");
    clickLine(results, rowOf(results, objectLines(results).value(0)));
    EXPECT_EQ(selectedName(), "PERSON_ID");

    // The next opening starts from the last search.
    QTest::mouseClick(part<QPushButton>(*dialog, "closeButton"), Qt::LeftButton);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panes().findDialog(), nullptr);
    shell::ObjectFind* again = openFind();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(part<QLineEdit>(*again, "findText")->text(), "PERSON_ID");
    EXPECT_EQ(part<QComboBox>(*again, "findType")->currentText(), "Column");
}

// Stop is clicked while the search runs (the search answers the events
// waiting before its first candidate): it ends there and says so; Close
// while searching stops it too and then closes the dialog; a model closed
// while searching has nothing listed.
TEST_F(ProgramFindValidateTest, StopAndCloseEndARunningSearch) {
    start({examplePath("orders-postgresql.nbx")});
    shell::ObjectFind* dialog = openFind();
    ASSERT_NE(dialog, nullptr);
    auto* text = part<QLineEdit>(*dialog, "findText");
    auto* find = part<QPushButton>(*dialog, "findButton");
    auto* stop = part<QPushButton>(*dialog, "stopButton");
    QTreeWidget& results = *panes().findResults();
    EXPECT_FALSE(stop->isEnabled()) << "no search runs";
    text->clear();
    QTest::keyClicks(text, "a");

    bool stopWasEnabled = false;
    bool findWasEnabled = true;
    QTimer::singleShot(0, stop, [&] {
        stopWasEnabled = stop->isEnabled();
        findWasEnabled = find->isEnabled();
        QTest::mouseClick(stop, Qt::LeftButton);
    });
    QTest::mouseClick(find, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(stopWasEnabled);
    EXPECT_FALSE(findWasEnabled) << "one search at a time";
    const QStringList notes = noteLines(results);
    EXPECT_TRUE(objectLines(results).isEmpty()) << "stopped before its first candidate";
    ASSERT_EQ(notes.size(), 3) << notes.join("\n").toStdString();
    EXPECT_EQ(notes.at(1), "Canceled...  ");
    EXPECT_EQ(notes.at(2), "Total found: 0    Total objects searched: 0");
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_TRUE(find->isEnabled());

    // Without Stop the same search finds the objects named with an "a".
    QTest::mouseClick(find, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(objectLines(results).isEmpty());
    EXPECT_FALSE(noteLines(results).contains("Canceled...  "));

    QPointer<shell::ObjectFind> closing = dialog;
    QTimer::singleShot(0, dialog,
                       [&] { QTest::mouseClick(part<QPushButton>(*dialog, "closeButton"), Qt::LeftButton); });
    QTest::mouseClick(find, Qt::LeftButton);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull()) << "closed once the search had stopped";
    EXPECT_TRUE(noteLines(results).contains("Canceled...  "));

    // The model closes while a search of it runs: nothing of it is listed.
    shell::ObjectFind* next = openFind();
    ASSERT_NE(next, nullptr);
    auto* nextText = part<QLineEdit>(*next, "findText");
    nextText->clear();
    QTest::keyClicks(nextText, "a");
    bool closed = false;
    QTimer::singleShot(0, &frame(), [&] { closed = frame().commands().run(shell::command::fileClose); });
    QTest::mouseClick(part<QPushButton>(*next, "findButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(closed);
    EXPECT_EQ(currentModel(), nullptr);
    EXPECT_EQ(results.topLevelItemCount(), 0);
}

// Clear All runs nothing but the totals; the table without a key is a
// finding of "Tables With No PK", counted as a warning; its line shows the
// table. The lines belong to the model validated: once another
// model is current they are gone and the dialog with them.
TEST_F(ProgramFindValidateTest, ATableWithoutAKeyIsFoundAndItsLineShowsIt) {
    start({examplePath("orders-postgresql.nbx")});
    addFindTable();
    ASSERT_TRUE(frame().commands().run(shell::command::validateModel));
    shell::ModelValidation* dialog = panes().validationDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTreeWidget& results = *panes().validationResults();
    QTreeWidget& checks = *dialog->checks();
    auto validate = [&] {
        QTest::mouseClick(part<QPushButton>(*dialog, "validateButton"), Qt::LeftButton);
        QApplication::processEvents();
    };
    auto tickedChecks = [&] {
        QStringList names;
        for (int g = 0; g < checks.topLevelItemCount(); ++g)
            for (int c = 0; c < checks.topLevelItem(g)->childCount(); ++c)
                if (checks.topLevelItem(g)->child(c)->checkState(0) == Qt::Checked)
                    names << checks.topLevelItem(g)->child(c)->text(0);
        return names;
    };
    // Clear All runs nothing: only the totals.
    QTest::mouseClick(part<QPushButton>(*dialog, "clearAllChecks"), Qt::LeftButton);
    EXPECT_TRUE(tickedChecks().isEmpty());
    validate();
    EXPECT_EQ(noteLines(results), QStringList{"Errors: 0    Warnings: 0"});
    EXPECT_TRUE(objectLines(results).isEmpty());
    // Select All ticks every check; then only the check of keys.
    QTest::mouseClick(part<QPushButton>(*dialog, "selectAllChecks"), Qt::LeftButton);
    EXPECT_TRUE(tickedChecks().contains("Tables With No PK"));
    EXPECT_TRUE(tickedChecks().contains("Tables With No Columns"));
    QTest::mouseClick(part<QPushButton>(*dialog, "clearAllChecks"), Qt::LeftButton);
    bool ticked = false;
    for (int g = 0; g < checks.topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = checks.topLevelItem(g);
        for (int c = 0; c < group->childCount(); ++c)
            if (group->child(c)->text(0) == "Tables With No PK") {
                group->child(c)->setCheckState(0, Qt::Checked);
                ticked = true;
            }
    }
    ASSERT_TRUE(ticked);
    EXPECT_EQ(tickedChecks(), QStringList{"Tables With No PK"});
    validate();
    EXPECT_EQ(noteLines(results), QStringList{"Errors: 0    Warnings: 1"});

    int row = -1;
    QStringList keyless;
    for (int r = 0; r < results.topLevelItemCount(); ++r) {
        if (results.topLevelItem(r)->text(1) != "Tables With No PK") continue;
        keyless << results.topLevelItem(r)->text(2).section('.', -1);
        if (keyless.last() == "FIND_T") row = r;
    }
    EXPECT_EQ(keyless, QStringList{"FIND_T"}) << "the sample's tables all have keys";
    ASSERT_GE(row, 0);
    EXPECT_TRUE(panes().validationPane()->isVisible());
    screenshot("validation-missing-key");
    clickLine(results, row);
    EXPECT_EQ(selectedName(), "FIND_T");

    // Another model: the lines of the first select nothing in it, as they are gone.
    answerNext(clickMessageButton(QMessageBox::Discard));
    ASSERT_NE(frame().openModel(examplePath("orders-mysql.nbx")), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(results.topLevelItemCount(), 0);
    EXPECT_EQ(panes().validationDialog(), nullptr);
}

// The Find Results pane's tool bar: Find opens the dialog; Save, Copy and
// Print (disabled while the list is empty) take the lines' whole text, one
// line each with CR LF; several lines selected select their objects in line
// order, a header line none, and Up and Down step one line, stopping at the
// ends. The Validation Results pane offers Validate Model in Find's place.
TEST_F(ProgramFindValidateTest, ThePanesToolBarsTakeTheWholeTextAndSeveralLinesSelectTheirObjects) {
    start({examplePath("orders-postgresql.nbx")});
    addFindTable();
    for (QDockWidget* pane : {panes().findPane(), panes().validationPane()}) {
        auto tips = [pane] {
            QStringList texts;
            for (QAction* a : pane->findChild<QToolBar*>()->actions()) texts << (a->isSeparator() ? "|" : a->text());
            return texts.join(", ");
        };
        EXPECT_EQ(tips(), QString(pane == panes().findPane() ? "Find" : "Validate Model") +
                              ", |, Save Output to File, Copy Output to Clipboard, Print Output");
        for (const char* name : {"saveOutput", "copyOutput", "printOutput"})
            EXPECT_FALSE(pane->findChild<QAction*>(name)->isEnabled()) << name << ": no lines yet";
        EXPECT_TRUE(pane->findChild<QAction*>("paneCommand")->isEnabled());
    }
    panes().findPane()->findChild<QAction*>("paneCommand")->trigger();
    shell::ObjectFind* dialog = panes().findDialog();
    ASSERT_NE(dialog, nullptr);
    auto* types = part<QComboBox>(*dialog, "findType");
    chooseType(types, "Column");
    searchFor(part<QLineEdit>(*dialog, "findText"), "ID");
    dialog->close();
    shell::FindOutput& results = *panes().findResults();
    QDockWidget& pane = *panes().findPane();
    ASSERT_GT(results.topLevelItemCount(), 4);
    for (const char* name : {"saveOutput", "copyOutput", "printOutput"})
        EXPECT_TRUE(pane.findChild<QAction*>(name)->isEnabled()) << name;

    // The whole text: a line each, its columns after ":  ".
    const QString text = results.outputText();
    const QStringList lines = text.split("\r\n");
    ASSERT_EQ(lines.size(), results.topLevelItemCount() + 1) << "every line ends in CR LF";
    EXPECT_EQ(lines.last(), "");
    EXPECT_TRUE(lines.first().startsWith("Find \"ID\", Look in \"Column\"")) << lines.first().toStdString();
    EXPECT_TRUE(lines.contains("FIND_T.PERSON_ID:  Column:  PERSON_ID")) << text.toStdString();
    EXPECT_TRUE(lines[lines.size() - 2].startsWith("Total found: "));
    QApplication::clipboard()->clear();
    pane.findChild<QAction*>("copyOutput")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), text);
    const QString saved = tempPath("found.txt");
    answerNext([&saved](QDialog& d) {
        auto& files = dynamic_cast<QFileDialog&>(d);
        files.selectFile(saved);
        static_cast<QDialog&>(files).accept();
        return d.result();
    });
    pane.findChild<QAction*>("saveOutput")->trigger();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), text);
    const QString pdf = tempPath("found.pdf");
    answerNext([&pdf](QDialog& d) {
        auto* print = qobject_cast<QPrintDialog*>(&d);
        if (print == nullptr) return static_cast<int>(QDialog::Rejected);
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        return static_cast<int>(QDialog::Accepted);
    });
    pane.findChild<QAction*>("printOutput")->trigger();
    QProcess reader;
    reader.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(reader.waitForFinished(20000)) << "pdftotext runs (poppler-utils)";
    const QString printed = QString::fromUtf8(reader.readAllStandardOutput()).remove(QRegularExpression("\\s"));
    for (const QString& line : lines) EXPECT_TRUE(printed.contains(QString(line).remove(QRegularExpression("\\s"))));

    // Several lines: their objects, in line order, each once.
    const int person = rowOf(results, "FIND_T.PERSON_ID");
    const int id = rowOf(results, "FIND_T.ID");
    ASSERT_GE(person, 0);
    ASSERT_GE(id, 0);
    auto selectedNames = [this] {
        QStringList names;
        for (const opf::object* o : frame().observedSelection()) names << QString::fromStdString(opf::object_name(o));
        return names;
    };
    clickLine(results, person);
    QTest::mouseClick(results.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      QPoint(8, results.visualItemRect(results.topLevelItem(id)).center().y()));
    QApplication::processEvents();
    EXPECT_EQ(selectedNames(), (id < person ? QStringList{"ID", "PERSON_ID"} : QStringList{"PERSON_ID", "ID"}));
    // With the header line too: the header adds nothing.
    QTest::mouseClick(results.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      QPoint(8, results.visualItemRect(results.topLevelItem(0)).center().y()));
    QApplication::processEvents();
    EXPECT_EQ(selectedNames().size(), 2);
    // The header alone: nothing selected.
    clickLine(results, 0);
    EXPECT_TRUE(selectedNames().isEmpty()) << selectedNames().join(',').toStdString();
    // Up and Down: the line above or below alone, stopping at the ends.
    results.setFocus();
    QTest::keyClick(&results, Qt::Key_Up);
    EXPECT_EQ(results.selectedItems().size(), 1);
    EXPECT_EQ(results.indexOfTopLevelItem(results.selectedItems().value(0)), 0) << "Up on the first line stays";
    QTest::keyClick(&results, Qt::Key_Down);
    ASSERT_EQ(results.selectedItems().size(), 1);
    EXPECT_EQ(results.indexOfTopLevelItem(results.selectedItems().value(0)), 1);
    EXPECT_EQ(selectedNames(), QStringList{results.topLevelItem(1)->text(0).section('.', -1)});
    for (int step = 0; step < results.topLevelItemCount() + 2; ++step) QTest::keyClick(&results, Qt::Key_Down);
    ASSERT_EQ(results.selectedItems().size(), 1);
    EXPECT_EQ(results.indexOfTopLevelItem(results.selectedItems().value(0)), results.topLevelItemCount() - 1)
        << "Down on the last line stays";
    screenshot("find-results-tools");
}

// Find by another property than Name: the Property box offers the chosen
// type's properties (a type change keeps the one chosen when the new type
// has it, else Name); "Property Exists", its "Not" and the state boxes
// enable and disable what they allow; a value search of Comment, a search
// for the property there (explicitly set or not, inherited or not) or
// missing, and Active Diagram Only (FIND_T is in no diagram) find exactly
// their columns, with the header saying what was looked for.
TEST_F(ProgramFindValidateTest, OtherPropertiesTheirPresenceAndTheActiveDiagramChooseWhatIsFound) {
    start({examplePath("orders-postgresql.nbx")});
    addFindTable();
    opf::model* m = currentModel();
    opf::object* table = tableNamed("FIND_T");
    ASSERT_NE(table, nullptr);
    opf::object* id = nullptr;
    for (opf::object* c : table->children())
        if (opf::object_name(c) == "ID") id = c;
    ASSERT_NE(id, nullptr);
    const opf::meta_property* comment =
        opf::framework::instance().meta_model().meta_object(id->type())->property_by_name("Comment");
    ASSERT_NE(comment, nullptr);
    m->begin_transaction("Comment");
    ASSERT_TRUE(id->set_property(comment->id(), opf::string_property("the key text")));
    // A diagram of CUSTOMER alone, its window the active one.
    opf::object* subset = create(nbx::meta_type::model_subset, m->as_object(), "Customers Only");
    ASSERT_NE(subset, nullptr);
    ASSERT_TRUE(nbx::NBXModelSubsets::addObject(subset, tableNamed("CUSTOMER")));
    ASSERT_NE(m->end_transaction(), nullptr);
    QApplication::processEvents();
    for (QMdiSubWindow* window : frame().mdiArea()->subWindowList())
        if (window->windowTitle().startsWith("Customers Only")) frame().mdiArea()->setActiveSubWindow(window);
    QApplication::processEvents();
    ASSERT_NE(shell::activeDiagramOf(frame()), nullptr);
    ASSERT_EQ(opf::object_name(shell::activeDiagramOf(frame())->owner(0)), "Customers Only");

    shell::ObjectFind* dialog = openFind();
    ASSERT_NE(dialog, nullptr);
    auto* types = part<QComboBox>(*dialog, "findType");
    auto* property = part<QComboBox>(*dialog, "findProperty");
    auto* text = part<QLineEdit>(*dialog, "findText");
    auto* find = part<QPushButton>(*dialog, "findButton");
    auto* exists = part<QCheckBox>(*dialog, "propertyExists");
    auto* missing = part<QCheckBox>(*dialog, "propertyDoesNotExist");
    auto* active = part<QCheckBox>(*dialog, "activeDiagramOnly");
    auto* own = part<QCheckBox>(*dialog, "explicitlySet");
    auto* notOwn = part<QCheckBox>(*dialog, "notExplicitlySet");
    auto* inherited = part<QCheckBox>(*dialog, "inherited");
    auto* notInherited = part<QCheckBox>(*dialog, "notInherited");
    QCheckBox* valueOptions[] = {part<QCheckBox>(*dialog, "matchCase"), part<QCheckBox>(*dialog, "wholeWord"),
                                 part<QCheckBox>(*dialog, "regularExpression")};
    QCheckBox* states[] = {own, notOwn, inherited, notInherited};

    EXPECT_EQ(property->currentText(), "Name") << "Name at first";
    chooseType(types, "Column");
    ASSERT_GE(property->findText("Comment"), 0);
    property->setCurrentIndex(property->findText("Comment"));
    chooseType(types, "Table");
    EXPECT_EQ(property->currentText(), "Comment") << "tables have a Comment too";
    chooseType(types, "Column");
    EXPECT_EQ(property->currentText(), "Comment");

    // What each existence box allows.
    text->clear();
    EXPECT_FALSE(find->isEnabled()) << "a value search needs a text";
    for (QCheckBox* option : valueOptions) setBox(option, true);
    setBox(exists, true);
    EXPECT_FALSE(missing->isEnabled());
    EXPECT_FALSE(text->isEnabled());
    for (QCheckBox* option : valueOptions) EXPECT_TRUE(!option->isEnabled() && !option->isChecked());
    for (QCheckBox* state : states) EXPECT_TRUE(state->isEnabled());
    EXPECT_TRUE(find->isEnabled()) << "a presence search needs no text";
    setBox(own, true);
    setBox(exists, false);
    for (QCheckBox* state : states) EXPECT_TRUE(!state->isEnabled() && !state->isChecked());
    setBox(missing, true);
    EXPECT_FALSE(exists->isEnabled());
    EXPECT_TRUE(find->isEnabled());
    setBox(missing, false);
    EXPECT_TRUE(exists->isEnabled());
    EXPECT_TRUE(text->isEnabled());

    struct PropertyCase {
        const char* name;
        const char* property;
        const char* text;
        bool exists, missing, own, notOwn, inherited, notInherited, active;
        const char* header;
        QStringList found;         // FIND_T's columns found
        const char* sampleTables;  // the tables of the sample's columns found
    };
    const QStringList others = {"IDENT", "NAME", "PERSON_ID", "WIDTH", "order_id"};
    const PropertyCase kCases[] = {
        {"ValueOfComment",
         "Comment",
         "KEY",
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         "Find \"KEY\", Look in \"Column\", Match \"Comment\"",
         {"ID"},
         ""},
        {"CommentThere",
         "Comment",
         "",
         true,
         false,
         false,
         false,
         false,
         false,
         false,
         "Find \"Property Exists\", Look in \"Column\", Match \"Comment\"",
         {"ID"},
         ""},
        {"CommentOwn",
         "Comment",
         "",
         true,
         false,
         true,
         false,
         false,
         false,
         false,
         "Find \"Property Exists and is explicitly set\", Look in \"Column\", Match \"Comment\"",
         {"ID"},
         ""},
        {"CommentNotOwnNotInherited",
         "Comment",
         "",
         true,
         false,
         true,
         true,
         false,
         true,
         false,
         "Find \"Property Exists and is not inherited and is not explicitly set\", Look in \"Column\", Match "
         "\"Comment\"",
         {},
         ""},
        {"CommentInherited",
         "Comment",
         "",
         true,
         false,
         false,
         false,
         true,
         false,
         false,
         "Find \"Property Exists and is inherited\", Look in \"Column\", Match \"Comment\"",
         {},
         ""},
        {"CommentMissing", "Comment", "", false, true, false, false, false, false, false,
         "Find \"Property Does Not Exist\", Look in \"Column\", Match \"Comment\"", others, "CUSTOMER,ORDERS,PRODUCT"},
        {"NameInTheActiveDiagram",
         "Name",
         "ID",
         false,
         false,
         false,
         false,
         false,
         false,
         true,
         "Find \"ID\", Look in \"Column\", Match \"Name\", Only Current Diagram",
         {},
         "CUSTOMER"},
    };
    for (const PropertyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        property->setCurrentIndex(property->findText(c.property));
        setBox(exists, false);
        setBox(missing, false);
        setBox(exists, c.exists);
        setBox(missing, c.missing);
        if (c.exists) {
            setBox(own, c.own);
            setBox(notOwn, c.notOwn);
            setBox(inherited, c.inherited);
            setBox(notInherited, c.notInherited);
        }
        setBox(active, c.active);
        if (text->isEnabled()) {
            text->setText(c.text);
        }
        ASSERT_TRUE(find->isEnabled());
        QTest::mouseClick(find, Qt::LeftButton);
        QApplication::processEvents();
        const shell::FindOutput& results = *panes().findResults();
        ASSERT_GT(results.topLevelItemCount(), 1);
        EXPECT_EQ(results.topLevelItem(0)->text(0).toStdString(), c.header);
        EXPECT_EQ(foundInFindTable(results), c.found);
        QStringList tables;
        for (const QString& path : objectLines(results)) {
            const QString owner = path.section('.', -2, -2);
            if (owner != "FIND_T" && !tables.contains(owner)) tables << owner;
        }
        tables.sort();
        EXPECT_EQ(tables.join(',').toStdString(), c.sampleTables);
        if (std::string(c.name) == "ValueOfComment") {
            EXPECT_EQ(results.topLevelItem(1)->text(2), "the key text") << "the value found is listed";
        }
    }
    screenshot("find-by-property");
    EXPECT_TRUE(dialog->grab().save(QString(QM_SCREENSHOT_DIR) + "/find-by-property-dialog.png"));
    dialog->close();
}


TEST_F(ProgramFindValidateTest, AnEntryChosenFromTheFindBoxRunsAgainWithTheOptionsItWasSearchedWith) {
    start({examplePath("orders-postgresql.nbx")});
    addFindTable();
    shell::ObjectFind* dialog = openFind();
    ASSERT_NE(dialog, nullptr);
    auto* text = part<QLineEdit>(*dialog, "findText");
    auto* matchCase = part<QCheckBox>(*dialog, "matchCase");
    auto* regularExpression = part<QCheckBox>(*dialog, "regularExpression");
    auto* notExists = part<QCheckBox>(*dialog, "propertyDoesNotExist");
    auto* find = part<QPushButton>(*dialog, "findButton");
    QTreeWidget& results = *panes().findResults();
    chooseType(part<QComboBox>(*dialog, "findType"), "Column");
    // Three searches, each with options of its own; the last has no text.
    setBox(matchCase, true);
    searchFor(text, "ID");
    setBox(matchCase, false);
    setBox(regularExpression, true);
    searchFor(text, "_id$");
    setBox(regularExpression, false);
    setBox(notExists, true);
    QTest::mouseClick(find, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(noteLines(results).value(0).startsWith("Find \"Property Does Not Exist\""));
    dialog->close();
    QApplication::processEvents();

    auto* box = frame().findChild<QComboBox*>("findCombo");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(shell::FindHistory::texts(), (QStringList{"", "_id$", "ID"})) << "an existence search is kept too";
    struct Step {
        QString chosen;
        QStringList found;   // FIND_T's columns, sorted
        QString headerHas;   // the options the header names
        QString headerLacks;
        QStringList history;  // the box's texts afterwards
    };
    const Step steps[] = {
        {"ID", {"ID", "IDENT", "PERSON_ID", "WIDTH"}, "\", Match case", "Regular", {"ID", "", "_id$"}},
        {"_id$", {"PERSON_ID", "order_id"}, "\", Regular Expression", "Match case", {"_id$", "ID", ""}},
        {"", {}, "Find \"Property Does Not Exist\"", "Match case", {"", "_id$", "ID"}},
        {"ID", {"ID", "IDENT", "PERSON_ID", "WIDTH"}, "Look in \"Column\"", "Property", {"ID", "", "_id$"}},
    };
    for (const Step& step : steps) {
        pages::testing::chooseItem(box, step.chosen);
        const QString header = noteLines(results).value(0);
        EXPECT_EQ(foundInFindTable(results), step.found) << step.chosen.toStdString();
        EXPECT_TRUE(header.contains(step.headerHas)) << header.toStdString();
        EXPECT_FALSE(header.contains(step.headerLacks)) << header.toStdString();
        EXPECT_EQ(shell::FindHistory::texts(), step.history) << step.chosen.toStdString();
        EXPECT_EQ(box->currentText(), step.history.first());
    }
    screenshot("find-box-history-entry");

    // A text typed into the box runs with the options of the search chosen last (Column, Match Case).
    for (const auto& [typed, found] : {std::pair{QString("WIDTH"), QStringList{"WIDTH"}},
                                       std::pair{QString("dth"), QStringList{}}}) {
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), typed);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(foundInFindTable(results), found) << typed.toStdString();
        EXPECT_TRUE(noteLines(results).value(0).contains(", Match case")) << typed.toStdString();
    }
    EXPECT_EQ(shell::FindHistory::texts().mid(0, 2), (QStringList{"dth", "WIDTH"}));

    // The dialog opens on the chosen search's type, property and existence options.
    dialog = openFind();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(part<QComboBox>(*dialog, "findType")->currentText(), "Column");
    EXPECT_EQ(part<QComboBox>(*dialog, "findProperty")->currentText(), "Name");
    EXPECT_FALSE(part<QCheckBox>(*dialog, "propertyDoesNotExist")->isChecked());
    EXPECT_EQ(part<QLineEdit>(*dialog, "findText")->text(), "dth");
}

// A table's partition expression is a singleton property holder below it:
// its "SQL DDL" is offered as the table's property and searched there.
TEST_F(ProgramFindValidateTest, APropertyATableCarriesThroughItsPartitionExpressionIsFoundOnTheTable) {
    constexpr std::uint32_t kPartitionExpression = 178;
    constexpr std::uint32_t kSqlDdl = 191;
    start({examplePath("orders-mysql.nbx")});
    opf::model* m = currentModel();
    ASSERT_NE(m, nullptr);
    const opf::meta_object* tableMeta = nbx::NBXModel::metaObject(m, nbx::meta_type::table);
    ASSERT_NE(tableMeta, nullptr);
    ASSERT_FALSE(tableMeta->has_property(kSqlDdl)) << "the table has no SQL DDL of its own";
    std::vector<opf::object*> tables;
    opf::children_by_type(m->as_object(), tables, nbx::meta_type::table);
    ASSERT_GE(tables.size(), 3u);
    // Two tables partitioned, the others not.
    const std::pair<const char*, const char*> partitions[] = {{"CUSTOMER", "HASH(YEAR(CREATED))"},
                                                              {"ORDERS", "RANGE(ORDER_ID)"}};
    m->begin_transaction("Partition");
    for (const auto& [wanted, ddl] : partitions) {
        const std::string tableName = wanted;
        const auto named = std::find_if(tables.begin(), tables.end(),
                                        [&](const opf::object* t) { return opf::object_name(t) == tableName; });
        ASSERT_NE(named, tables.end()) << tableName;
        opf::object* table = *named;
        opf::object* holder = opf::framework::instance().create_object(kPartitionExpression, table);
        ASSERT_NE(holder, nullptr);
        ASSERT_TRUE(holder->set_property(kSqlDdl, opf::string_property(ddl)));
    }
    ASSERT_NE(m->end_transaction(), nullptr);
    QApplication::processEvents();

    shell::ObjectFind* dialog = openFind();
    ASSERT_NE(dialog, nullptr);
    auto* properties = part<QComboBox>(*dialog, "findProperty");
    auto* text = part<QLineEdit>(*dialog, "findText");
    auto* exists = part<QCheckBox>(*dialog, "propertyExists");
    auto* notExists = part<QCheckBox>(*dialog, "propertyDoesNotExist");
    auto* find = part<QPushButton>(*dialog, "findButton");
    QTreeWidget& results = *panes().findResults();
    chooseType(part<QComboBox>(*dialog, "findType"), "Table");
    QStringList offered;
    for (int i = 0; i < properties->count(); ++i) offered << properties->itemText(i);
    EXPECT_EQ(offered.count("SQL DDL"), 1) << "listed once though the subpartition expression has it too: "
                                           << offered.join(", ").toStdString();
    properties->setCurrentIndex(properties->findText("SQL DDL"));
    ASSERT_EQ(properties->currentText(), "SQL DDL");

    const QString totalsOfAllTables = QString("Total found: %1    Total objects searched: %2");
    struct Case {
        const char* what;
        QString findText;  // a value search when not empty
        bool exists;
        bool notExists;
        QStringList found;  // the tables' names, sorted
        QStringList values;
    };
    const Case cases[] = {
        {"a value held by the holder", "year", false, false, {"CUSTOMER"}, {"HASH(YEAR(CREATED))"}},
        {"a text both holders hold", "(", false, false, {"CUSTOMER", "ORDERS"},
         {"HASH(YEAR(CREATED))", "RANGE(ORDER_ID)"}},
        {"the tables with a holder have it", "", true, false, {"CUSTOMER", "ORDERS"}, {"", ""}},
        {"a table without its holder is no hit either way", "", false, true, {}, {}},
    };
    for (const Case& c : cases) {
        setBox(exists, false);
        setBox(notExists, false);
        if (c.exists) setBox(exists, true);
        if (c.notExists) setBox(notExists, true);
        if (!c.findText.isEmpty()) {
            searchFor(text, c.findText);
        } else {
            ASSERT_TRUE(find->isEnabled()) << c.what;
            QTest::mouseClick(find, Qt::LeftButton);
            QApplication::processEvents();
        }
        QStringList names;
        QStringList values;
        for (int row = 0; row < results.topLevelItemCount(); ++row) {
            const QTreeWidgetItem* line = results.topLevelItem(row);
            if (line->isFirstColumnSpanned()) continue;
            names << line->text(0).section('.', -1);
            values << line->text(2);
            EXPECT_EQ(line->text(1), "Table") << c.what << ": the line is the table's, not its holder's";
        }
        names.sort();
        values.sort();
        EXPECT_EQ(names, c.found) << c.what;
        EXPECT_EQ(values, c.values) << c.what;
        EXPECT_EQ(noteLines(results).value(1), totalsOfAllTables.arg(c.found.size()).arg(tables.size()))
            << c.what << ": every table is searched";
    }
    setBox(notExists, false);
    searchFor(text, "year");
    screenshot("find-holder-property");
    const int row = rowOf(results, objectLines(results).value(0));
    ASSERT_GE(row, 0);
    clickLine(results, row);
    EXPECT_EQ(selectedName(), "CUSTOMER");
    // The holder's property comes back with the dialog, and runs again from the tool bar's box.
    dialog->close();
    QApplication::processEvents();
    dialog = openFind();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(part<QComboBox>(*dialog, "findProperty")->currentText(), "SQL DDL");
    dialog->close();
    QApplication::processEvents();
    auto* box = frame().findChild<QComboBox*>("findCombo");
    ASSERT_NE(box, nullptr);
    pages::testing::chooseItem(box, "(");
    EXPECT_EQ(objectLines(results).size(), 2);
}

}  // namespace
}  // namespace qm::program
