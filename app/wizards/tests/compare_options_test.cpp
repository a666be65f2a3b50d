// The compare options of "&Compare with Model..." from the main window: the
// type tree's checks (spread down and up, a type that holds itself listed
// once more as a leaf, what is collected from folders never opened, the
// name-like texts of the tree's compare form), the named Model Compare
// Filters made, renamed, deleted and made the default in transactions of
// their own that Undo takes back, and the options stored in the filter.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "model_compare_options_page.h"
#include "model_compare_sheet.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_compare_filter.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/value_read.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"
#include "types_tree.h"
#include "wizard_answers.h"
#include "support/combo_list.h"

namespace qm::shell::testing {
namespace {

using wizards::CnubixDBTypesTree;
using wizards::CnubixModelCompareOptionsPage;
using wizards::ModelCompareSheet;
using FilterItem = opf::meta_types_filter::filter_item;

void shot(QWidget& widget, const QString& name) {
    const QString folder = QStringLiteral(QM_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    QApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(folder + '/' + name + ".png"));
}

// Picks the combo's entry from its opened list, as the user does.
void pickEntry(QComboBox* combo, const QString& text) {
    const int at = combo->findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    ASSERT_TRUE(qm::shell::testing::clickComboRow(*combo, at)) << text.toStdString();
}

QStringList comboEntries(const QComboBox* combo) {
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
    return entries;
}

// The model's compare filters in their order (the first is the default).
std::vector<opf::object*> compareFilters(opf::model* m) {
    std::vector<opf::object*> found;
    for (opf::object* child : m->as_object()->children())
        if (child->type() == nbx::meta_type::model_compare_filter) found.push_back(child);
    return found;
}

QStringList filterNames(opf::model* m) {
    QStringList names;
    for (const opf::object* f : compareFilters(m)) names << QString::fromStdString(opf::object_name(f));
    return names;
}

class CompareOptionsTest : public WindowTest {
protected:
    void openSample() {
        start({examplePath("orders-postgresql.nbx")});
        sourceFile = tempPath("compare-with.nbx");
        ASSERT_TRUE(nbx::NBXModel::saveFile(currentModel(), QFile::encodeName(sourceFile).toStdString(), false, false));
    }

    // "&Compare with Model..." up to the options page; `drive` works it, and
    // the sheet is cancelled afterwards unless `drive` closed it.
    void onOptionsPage(const std::function<void(ModelCompareSheet&, CnubixModelCompareOptionsPage&)>& drive) {
        bool reached = false;
        answerNext([&](QDialog& dialog) {
            auto* sheet = dynamic_cast<ModelCompareSheet*>(&dialog);
            EXPECT_NE(sheet, nullptr) << dialog.metaObject()->className();
            if (sheet == nullptr) return dialog.result();
            QLineEdit* file = sheet->selectPage()->fileEdit();
            QTest::keyClicks(file, sourceFile);
            QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
            EXPECT_EQ(sheet->currentPage(), sheet->optionsPage());
            if (sheet->currentPage() == sheet->optionsPage()) {
                reached = true;
                // Leaving the combo's text is a focus change: the sheet is the active window.
                sheet->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));
                drive(*sheet, *sheet->optionsPage());
            }
            if (sheet->isVisible()) QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
            return dialog.result();
        });
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().run(command::compareWithModel));
        EXPECT_TRUE(reached);
    }

    QString sourceFile;
};

// --- The type tree -----------------------------------------------------------------------

TEST_F(CompareOptionsTest, ChecksSpreadIntoWhatATypeHoldsAndUpToItsOwners) {
    openSample();
    onOptionsPage([&](ModelCompareSheet& sheet, CnubixModelCompareOptionsPage& page) {
        CnubixDBTypesTree* tree = page.typesTree();
        QTreeWidgetItem* root = tree->topLevelItem(0);
        ASSERT_NE(root, nullptr);
        const QString model = root->text(0);
        EXPECT_TRUE(tree->isChecked(root)) << "a new filter starts with every type";
        auto at = [&](const QStringList& path) {
            QStringList full{model};
            full << path;
            return tree->itemAt(full);
        };
        struct Step {
            const char* what;
            QStringList click;  // the item whose box is clicked; empty: the root
            std::vector<std::pair<QStringList, bool>> then;
        };
        const std::vector<Step> steps = {
            {"unchecking the root unchecks everything below",
             {},
             {{{}, false}, {{"Table"}, false}, {{"Table", "Column"}, false}, {{"View"}, false}}},
            {"checking a column checks its table and the model, nothing beside it",
             {"Table", "Column"},
             {{{}, true}, {{"Table"}, true}, {{"Table", "Column"}, true}, {{"Table", "Properties"}, false},
              {{"View"}, false}}},
            {"checking the table's properties keeps the column",
             {"Table", "Properties"},
             {{{"Table"}, true}, {{"Table", "Properties"}, true}, {{"Table", "Column"}, true}}},
            {"unchecking the column leaves the table checked by its properties",
             {"Table", "Column"},
             {{{"Table"}, true}, {{"Table", "Column"}, false}}},
            {"unchecking the last checked item of the table unchecks it and the model",
             {"Table", "Properties"},
             {{{"Table"}, false}, {{}, false}}},
            {"checking a table checks all it holds",
             {"Table"},
             {{{"Table"}, true}, {{"Table", "Column"}, true}, {{"Table", "Properties"}, true},
              {{"Table", "Column", "Properties"}, true}, {{}, true}, {{"View"}, false}}},
        };
        tree->setModified(false);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            QTreeWidgetItem* item = step.click.isEmpty() ? root : at(step.click);
            ASSERT_NE(item, nullptr);
            tree->scrollToItem(item);
            toggleTreeItem(tree, item);
            for (const auto& [path, checked] : step.then) {
                QTreeWidgetItem* expected = path.isEmpty() ? root : at(path);
                ASSERT_NE(expected, nullptr) << path.join('/').toStdString();
                EXPECT_EQ(tree->isChecked(expected), checked) << path.join('/').toStdString();
            }
        }
        EXPECT_TRUE(tree->modified());
        at({"Table"})->setExpanded(true);
        shot(sheet, "compare-options-table-checked");
    });
}

TEST_F(CompareOptionsTest, ATypeThatHoldsItselfIsListedAgainOnlyAsALeaf) {
    openSample();
    onOptionsPage([&](ModelCompareSheet&, CnubixModelCompareOptionsPage& page) {
        CnubixDBTypesTree* tree = page.typesTree();
        // Checking everything fills the whole tree.
        toggleTreeItem(tree, tree->topLevelItem(0));
        toggleTreeItem(tree, tree->topLevelItem(0));
        int repeats = 0;
        std::function<void(QTreeWidgetItem*, QStringList)> walk = [&](QTreeWidgetItem* item, QStringList above) {
            const QString text = item->text(0);
            if (text != "Properties" && item->childCount() > 0 && above.contains(text)) {
                ADD_FAILURE() << "filled again below itself: " << (above.join('/') + '/' + text).toStdString();
                return;
            }
            if (text != "Properties" && above.contains(text)) {
                ++repeats;
                item->setExpanded(true);
                EXPECT_EQ(item->childCount(), 0) << "opening a repeated type fills nothing";
            }
            above << text;
            for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), above);
        };
        walk(tree->topLevelItem(0), {});
        EXPECT_GT(repeats, 0) << "the meta model has types that hold themselves";
    });
}

TEST_F(CompareOptionsTest, TheCompareFormCollectsFoldersNeverOpenedAndKeepsNameLikeTexts) {
    openSample();
    opf::model* m = currentModel();
    const std::uint32_t kind = nbx::NBXModel::databaseType(m);
    CnubixDBTypesTree tree(kind, false, false, true, 2, m, &frame());
    tree.setWindowFlag(Qt::Window);
    tree.resize(600, 500);
    tree.rebuildFromMetaModel(false, nullptr);
    tree.show();
    tree.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tree));
    const opf::meta_object* tableType = tree.metaObject(nbx::meta_type::table);
    const opf::meta_object* modelType = tree.metaObject(opf::meta_type::model);
    ASSERT_NE(tableType, nullptr);
    ASSERT_NE(modelType, nullptr);
    QTreeWidgetItem* table = tree.itemAt({"Table"});
    QTreeWidgetItem* view = tree.itemAt({"View"});
    ASSERT_NE(table, nullptr);
    ASSERT_NE(view, nullptr);
    QTreeWidgetItem* modelFolder = tree.topLevelItem(tree.topLevelItemCount() - 1);
    EXPECT_EQ(modelFolder->text(0), "Properties") << "the model's own properties come last";
    EXPECT_TRUE(tree.isChecked(modelFolder));
    EXPECT_EQ(tree.headerItem()->text(0), "Compare Filter");
    EXPECT_EQ(tree.headerItem()->text(1), "Name Like Filter (comma sep)");

    auto collected = [&] {
        FilterItem out;
        EXPECT_TRUE(tree.collectFilterItem(out)) << "a tree without a root always collects";
        return opf::meta_types_filter(out).top_item();
    };
    toggleTreeItem(&tree, table);
    FilterItem all = collected();
    EXPECT_EQ(all.type, opf::meta_type::model);
    ASSERT_NE(all.child(nbx::meta_type::table), nullptr);
    const std::size_t tableProperties = all.child(nbx::meta_type::table)->props.size();
    EXPECT_GT(tableProperties, 5u) << "a folder never opened stands for every property of its type";
    EXPECT_EQ(all.child(nbx::meta_type::view), nullptr);
    EXPECT_GT(all.props.size(), 1u) << "the model's folder never opened: every model property";

    // A stored filter: Table with two properties, View without any.
    FilterItem stored;
    stored.type = opf::meta_type::model;
    FilterItem storedTable;
    storedTable.type = nbx::meta_type::table;
    storedTable.props = {1, all.child(nbx::meta_type::table)->props.back()};
    FilterItem storedView;
    storedView.type = nbx::meta_type::view;
    stored.childs = {storedTable, storedView};
    tree.setModified(false);
    tree.applyFilter(stored, true);
    EXPECT_FALSE(tree.modified()) << "applying a filter is no change of the user's";
    EXPECT_TRUE(tree.isChecked(table));
    EXPECT_FALSE(tree.isChecked(view)) << "a type held without properties or children";
    FilterItem applied = collected();
    std::vector<std::uint32_t> expectedTable = storedTable.props;
    std::sort(expectedTable.begin(), expectedTable.end());
    ASSERT_NE(applied.child(nbx::meta_type::table), nullptr);
    EXPECT_EQ(applied.child(nbx::meta_type::table)->props, expectedTable)
        << "after applying: the properties the filter held for the type";
    EXPECT_EQ(applied.child(nbx::meta_type::view), nullptr) << "held without properties: nothing";
    EXPECT_TRUE(applied.props.empty()) << "the filter held no model property";
    // A type the filter did not hold, checked now: all of its properties.
    QTreeWidgetItem* sequence = tree.itemAt({"Sequence"});
    ASSERT_NE(sequence, nullptr);
    toggleTreeItem(&tree, sequence);
    toggleTreeItem(&tree, modelFolder);
    FilterItem more = collected();
    ASSERT_NE(more.child(nbx::meta_type::sequence), nullptr);
    EXPECT_GT(more.child(nbx::meta_type::sequence)->props.size(), 1u) << "a type not held: every property";
    EXPECT_EQ(more.props, all.props) << "the model's folder never opened: every model property, always";

    // Name-like texts: typed into the top-level type's second cell.
    auto typeInto = [&](QTreeWidgetItem* item, const QString& text) { return typeIntoSecondCell(tree, item, text); };
    tree.setModified(false);
    ASSERT_TRUE(typeInto(table, "ORD%,CUST%"));
    EXPECT_EQ(tree.nameLikeFilters().at(nbx::meta_type::table), "ORD%,CUST%");
    EXPECT_TRUE(tree.modified());
    tree.setModified(false);
    ASSERT_TRUE(typeInto(table, "ORD%,CUST%"));
    EXPECT_FALSE(tree.modified()) << "the same text again is no change";
    table->setExpanded(true);
    QTreeWidgetItem* column = tree.itemAt({"Table", "Column"});
    ASSERT_NE(column, nullptr);
    EXPECT_FALSE(typeInto(column, "X%")) << "only a top-level type has a name-like text";
    EXPECT_EQ(tree.nameLikeFilters().size(), 1u);
    FilterItem out;
    CnubixDBTypesTree::NameLikeFilters names;
    (void)tree.collectFilterItemAndNames(out, names);
    EXPECT_EQ(names, tree.nameLikeFilters());
    tree.setNameLikeFilters({{nbx::meta_type::view, "V%"}});
    EXPECT_EQ(view->text(1), "V%");
    shot(tree, "types-tree-compare-form");

    // A tree with a root whose root is unchecked collects nothing.
    CnubixDBTypesTree rooted(kind, false, true, true, 2, m);
    rooted.rebuildFromMetaModel(false, nullptr);
    FilterItem none;
    EXPECT_FALSE(rooted.collectFilterItem(none));
    EXPECT_EQ(none, FilterItem{});
}

// --- Named compare filters ---------------------------------------------------------------

TEST_F(CompareOptionsTest, NamedFiltersAreMadeRenamedDeletedAndUndone) {
    openSample();
    opf::model* m = currentModel();
    ASSERT_TRUE(compareFilters(m).empty());
    QString first;
    onOptionsPage([&](ModelCompareSheet& sheet, CnubixModelCompareOptionsPage& page) {
        QComboBox* combo = page.filterCombo();
        ASSERT_EQ(compareFilters(m).size(), 1u) << "the first compare makes a filter";
        first = filterNames(m).front();
        EXPECT_EQ(page.currentFilter(), compareFilters(m).front());
        EXPECT_EQ(combo->currentText(), first);
        EXPECT_EQ(comboEntries(combo), (QStringList{"<Create>", "<Delete>", first}));
        EXPECT_EQ(lastUndoName(), "Create Model Compare Filter");
        EXPECT_EQ(sheet.windowTitle(), "Create Model Source - Model Compare Options");
        shot(sheet, "compare-options-first-filter");

        pickEntry(combo, "<Create>");
        pickEntry(combo, "<Create>");
        ASSERT_EQ(compareFilters(m).size(), 3u);
        opf::object* made = page.currentFilter();
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made, compareFilters(m).front());
        EXPECT_EQ(combo->currentText(), QString::fromStdString(opf::object_name(made)));

        // A typed name lands when the combo is left.
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), "Tables Only");
        page.typesTree()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(opf::object_name(made), "Tables Only");
        EXPECT_EQ(lastUndoName(), "Rename Model Compare Filter");
        EXPECT_TRUE(comboEntries(combo).contains("Tables Only"));
        EXPECT_EQ(combo->currentText(), "Tables Only");

        struct Delete {
            const char* what;
            int answer;
            std::size_t left;
        };
        for (const Delete& d : {Delete{"No keeps the filter", QMessageBox::No, 3},
                                Delete{"Yes deletes it", QMessageBox::Yes, 2}}) {
            SCOPED_TRACE(d.what);
            answerNext(clickMessageButton(d.answer));
            pickEntry(combo, "<Delete>");
            EXPECT_EQ(messages().last(), "Are you sure that you want to delete Model Compare Filter Tables Only?");
            EXPECT_EQ(compareFilters(m).size(), d.left);
        }
        EXPECT_EQ(lastUndoName(), "Delete Model Compare Filter");
        EXPECT_FALSE(filterNames(m).contains("Tables Only"));
        EXPECT_EQ(page.currentFilter(), compareFilters(m).front()) << "the default comes next";

        // Deleting down to none: a new default takes the last one's place.
        answerNext(clickMessageButton(QMessageBox::Yes));
        pickEntry(combo, "<Delete>");
        ASSERT_EQ(compareFilters(m).size(), 1u);
        opf::object* last = compareFilters(m).front();
        answerNext(clickMessageButton(QMessageBox::Yes));
        pickEntry(combo, "<Delete>");
        ASSERT_EQ(compareFilters(m).size(), 1u) << "the model keeps one filter";
        EXPECT_EQ(page.currentFilter(), compareFilters(m).front());
        EXPECT_EQ(comboEntries(combo).size(), 3);
        (void)last;
    });
    // Undo takes back one named change at a time.
    struct Undo {
        const char* name;
        std::size_t filters;
        bool renamedOne;  // "Tables Only" is among them
    };
    const std::vector<Undo> undos = {{"Delete Model Compare Filter", 1, false},
                                     {"Delete Model Compare Filter", 2, false},
                                     {"Delete Model Compare Filter", 3, true},
                                     {"Rename Model Compare Filter", 3, false},
                                     {"Create Model Compare Filter", 2, false}};
    for (const Undo& u : undos) {
        SCOPED_TRACE(u.name);
        ASSERT_EQ(lastUndoName(), u.name);
        m->undo();
        EXPECT_EQ(compareFilters(m).size(), u.filters);
        EXPECT_EQ(filterNames(m).contains("Tables Only"), u.renamedOne);
    }
}

TEST_F(CompareOptionsTest, TheTreeIsSavedIntoTheFilterLeftAndTheChosenOneBecomesTheDefault) {
    openSample();
    opf::model* m = currentModel();
    opf::object* chosen = nullptr;
    opf::object* other = nullptr;
    QString leftOut;
    std::vector<std::uint32_t> tableProperties;
    onOptionsPage([&](ModelCompareSheet& sheet, CnubixModelCompareOptionsPage& page) {
        QComboBox* combo = page.filterCombo();
        CnubixDBTypesTree* tree = page.typesTree();
        chosen = page.currentFilter();
        pickEntry(combo, "<Create>");
        other = page.currentFilter();
        ASSERT_NE(other, chosen);
        const QString model = tree->topLevelItem(0)->text(0);
        toggleTreeItem(tree, tree->itemAt({model, "Table"}));
        EXPECT_FALSE(tree->isChecked(tree->itemAt({model, "Table"})));
        // Another filter: the tree goes into the one left first.
        pickEntry(combo, QString::fromStdString(opf::object_name(chosen)));
        EXPECT_EQ(page.currentFilter(), chosen);
        const FilterItem saved = nbx::NBXModelCompareFilter::metaTypes(other);
        EXPECT_EQ(saved.type, opf::meta_type::model);
        EXPECT_EQ(saved.child(nbx::meta_type::table), nullptr);
        EXPECT_NE(saved.child(nbx::meta_type::view), nullptr);
        EXPECT_EQ(compareFilters(m).front(), other) << "the filter saved became the default";
        EXPECT_TRUE(tree->isChecked(tree->itemAt({model, "Table"}))) << "the chosen filter holds every type";
        // "<Delete>" answered No saves nothing.
        const FilterItem before = nbx::NBXModelCompareFilter::metaTypes(chosen);
        toggleTreeItem(tree, tree->itemAt({model, "View"}));
        answerNext(clickMessageButton(QMessageBox::No));
        pickEntry(combo, "<Delete>");
        EXPECT_EQ(nbx::NBXModelCompareFilter::metaTypes(chosen), before);
        EXPECT_EQ(page.currentFilter(), chosen);
        // One property of the table left out.
        QTreeWidgetItem* properties = tree->itemAt({model, "Table", "Properties"});
        ASSERT_NE(properties, nullptr);
        properties->setExpanded(true);
        ASSERT_GT(properties->childCount(), 1);
        leftOut = properties->child(0)->text(0);
        toggleTreeItem(tree, properties->child(0));
        // Next keeps the tree and gives the filter to the run.
        QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
        EXPECT_EQ(sheet.compareFilter, chosen);
        EXPECT_NE(sheet.compareTypes.child(nbx::meta_type::table), nullptr);
        EXPECT_EQ(sheet.compareTypes.child(nbx::meta_type::view), nullptr);
        EXPECT_EQ(lastUndoName(), "Save Current Model Filter");
        ASSERT_NE(sheet.compareTypes.child(nbx::meta_type::table), nullptr);
        tableProperties = sheet.compareTypes.child(nbx::meta_type::table)->props;
    });
    EXPECT_EQ(compareFilters(m).front(), chosen) << "the filter compared with is the default";
    onOptionsPage([&](ModelCompareSheet& sheet, CnubixModelCompareOptionsPage& page) {
        EXPECT_EQ(page.currentFilter(), chosen) << "the next compare starts with it";
        CnubixDBTypesTree* tree = page.typesTree();
        const QString model = tree->topLevelItem(0)->text(0);
        EXPECT_TRUE(tree->isChecked(tree->itemAt({model, "Table"})));
        EXPECT_FALSE(tree->isChecked(tree->itemAt({model, "View"}))) << "the stored choice is shown again";
        EXPECT_FALSE(tree->modified());
        // Another change saved: the table's folder, not opened this time, keeps its choice.
        toggleTreeItem(tree, tree->itemAt({model, "View"}));
        QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
        ASSERT_NE(sheet.compareTypes.child(nbx::meta_type::table), nullptr);
        EXPECT_EQ(sheet.compareTypes.child(nbx::meta_type::table)->props, tableProperties)
            << leftOut.toStdString() << " stays left out";
        EXPECT_NE(sheet.compareTypes.child(nbx::meta_type::view), nullptr);
    });
}

TEST_F(CompareOptionsTest, OptionsAreStoredInTheFilterTheSettingsAndTheRun) {
    openSample();
    struct Case {
        const char* box;
        std::uint32_t property;
        const char* setting;  // empty: a scope option, kept in the filter only
        const char* undo;
    };
    const std::vector<Case> cases = {
        {"caseSensitive", 665, "MatchCaseSensitiveModel", "Change Model Compare Filter Case Sensitive"},
        {"usingOwner", 664, "MatchUsingOwnersModel", "Change Model Compare Filter Using Owner"},
        {"onlyLocalProperties", 797, "CompareLocals", "Change Model Compare Filter Only Local Props"},
        {"scriptRelated", 1271, "", "Change Model Compare Filter Script Related Objects and Props"},
    };
    onOptionsPage([&](ModelCompareSheet& sheet, CnubixModelCompareOptionsPage& page) {
        opf::object* filter = page.currentFilter();
        CnubixDBTypesTree* tree = page.typesTree();
        const QString model = tree->topLevelItem(0)->text(0);
        toggleTreeItem(tree, tree->itemAt({model, "View"}));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.box);
            auto* box = page.findChild<QCheckBox*>(c.box);
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isVisible());
            EXPECT_FALSE(box->isChecked()) << "a new filter sets none";
            QTest::mouseClick(box, Qt::LeftButton);
            EXPECT_TRUE(opf::value_of<bool>(*filter, c.property, false));
            EXPECT_EQ(lastUndoName(), c.undo);
            if (*c.setting != '\0') {
                EXPECT_EQ(settings().readInt("Dialogs", c.setting, -1), 1);
            }
        }
        EXPECT_FALSE(tree->isChecked(tree->itemAt({model, "View"}))) << "a new scope keeps the user's checks";
        EXPECT_TRUE(tree->modified());
        QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
        EXPECT_TRUE(sheet.matchCaseSensitive);
        EXPECT_TRUE(sheet.matchUsingOwners);
        EXPECT_TRUE(sheet.compareLocals);
    });
    onOptionsPage([&](ModelCompareSheet&, CnubixModelCompareOptionsPage& page) {
        for (const Case& c : cases) EXPECT_TRUE(page.findChild<QCheckBox*>(c.box)->isChecked()) << c.box;
    });
}

}  // namespace
}  // namespace qm::shell::testing
