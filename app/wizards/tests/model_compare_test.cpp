// "&Compare with Model..." from the main window: the sheet reads a second
// version of the model, the two trees show exactly the differences between
// the open model (the source, left) and that version (the target, right), a
// renamed table is matched by hand, differences are moved into either side
// and undone, Finish writes a changed target into its file in that file's
// own form (and a failed save keeps the sheet open) while the open model
// keeps what Update Source moved into it, and a cancelled run leaves no
// model behind.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "application/nubix_singleton.h"
#include "command_lines_dialog.h"
#include "compare_report.h"
#include "compare_tree_rows.h"
#include "derive_model_sheet.h"
#include "difference_files.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "instances_tree.h"
#include "model_compare_options_page.h"
#include "model_compare_sheet.h"
#include "nbx/diagram_edits.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object_id_values.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "report_commands.h"
#include "settings/settings_store.h"
#include "support/script_read_back.h"
#include "support/window_fixture.h"
#include "wizard_answers.h"

namespace qm::shell::testing {
namespace {

using wizards::CompareItemKind;
using wizards::ModelCompareSheet;

constexpr int kTables = 200;

std::string tableName(int n) {
    std::string digits = std::to_string(n);
    return "T" + std::string(3 - digits.size(), '0') + digits;
}

// What the second version has that the first lacks, and the other way round.
struct VersionEdits {
    std::set<std::string> added;     // tables only the source (the edited model) holds
    std::set<std::string> deleted;   // tables only the target (the saved version) holds
    std::set<std::string> extended;  // tables that got a column "EXTRA"
    std::string renamedFrom = "T050";
    std::string renamedTo = "T050_RENAMED";
};

class ModelCompareTest : public WindowTest {
protected:
    // A report is never handed to the desktop's programs here.
    void SetUp() override {
        WindowTest::SetUp();
        wizards::useReportOpener([this](const QString& file) {
            opened << file;
            return true;
        });
    }
    void TearDown() override {
        wizards::useReportOpener({});
        WindowTest::TearDown();
    }
    opf::object* create(std::uint32_t type, opf::object* owner, const std::string& name) {
        opf::object* made = opf::framework::instance().create_object(type, owner);
        EXPECT_NE(made, nullptr);
        if (made != nullptr) {
            EXPECT_TRUE(made->set_property(1, opf::string_property(name)));
        }
        return made;
    }
    opf::object* table(const std::string& name) const { return tableNamed(name); }

    // The program on the sample model with 200 more tables, that version
    // saved as the model to compare with, then 20 edits of the open model.
    VersionEdits buildVersions(const QString& sampleFile = "orders-postgresql.nbx",
                               const QString& versionFile = "second-version.nbx") {
        start({examplePath(sampleFile)});
        opf::model* m = currentModel();
        m->begin_transaction("Add Tables");
        for (int n = 0; n < kTables; ++n) {
            opf::object* t = create(nbx::meta_type::table, m->as_object(), tableName(n));
            create(nbx::meta_type::column, t, "ID");
        }
        EXPECT_NE(m->end_transaction(), nullptr);
        targetFile = tempPath(versionFile);
        EXPECT_TRUE(nbx::NBXModel::saveFile(m, QFile::encodeName(targetFile).toStdString(), false, false));

        VersionEdits edits;
        m->begin_transaction("Edit Tables");
        for (int n = 0; n < 7; ++n) {
            const std::string name = "NEW" + std::to_string(n);
            create(nbx::meta_type::column, create(nbx::meta_type::table, m->as_object(), name), "ID");
            edits.added.insert(name);
        }
        for (int n = 10; n < 16; ++n) {
            edits.deleted.insert(tableName(n));
            EXPECT_TRUE(opf::framework::instance().delete_object(table(tableName(n))));
        }
        for (int n = 100; n < 106; ++n) {
            create(nbx::meta_type::column, table(tableName(n)), "EXTRA");
            edits.extended.insert(tableName(n));
        }
        EXPECT_TRUE(table(edits.renamedFrom)->set_property(1, opf::string_property(edits.renamedTo)));
        EXPECT_NE(m->end_transaction(), nullptr);
        QApplication::processEvents();
        return edits;
    }

    // Gives the command as the user does; `drive` works the sheet it opens.
    // `then` answers the dialogs the sheet shows, in order.
    void runCompare(const std::function<void(ModelCompareSheet&)>& drive, const std::vector<Answer>& then = {}) {
        bool reached = false;
        answerNext([&](QDialog& dialog) {
            auto* sheet = dynamic_cast<ModelCompareSheet*>(&dialog);
            EXPECT_NE(sheet, nullptr) << dialog.metaObject()->className();
            if (sheet != nullptr) {
                reached = true;
                drive(*sheet);
            }
            return dialog.result();
        });
        for (const Answer& a : then) answerNext(a);
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().run(command::compareWithModel));
        EXPECT_TRUE(reached);
    }

    // "Save Compare Results to File" on the compare page, then Cancel; the
    // case's answers take the dialogs it shows.
    void saveReportAndCancel(ModelCompareSheet& sheet) {
        chooseTargetAndNext(sheet);
        ASSERT_TRUE(waitForComparePage(sheet));
        QTest::mouseClick(sheet.comparePage()->findChild<QAbstractButton*>("saveCompareResults"), Qt::LeftButton);
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    }

    void chooseTargetAndNext(ModelCompareSheet& sheet) {
        QLineEdit* file = sheet.selectPage()->fileEdit();
        file->clear();
        QTest::keyClicks(file, targetFile);
        QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
        // The compare options as they come: every type.
        if (sheet.currentPage() == sheet.optionsPage()) QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
        // "Compare Objects" as it opens: every object of the model read.
        EXPECT_EQ(sheet.currentPage(), sheet.instancesPage());
        QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
    }

    // The sheet from the chosen file to the compare page.
    static bool waitForComparePage(ModelCompareSheet& sheet) {
        for (int waited = 0; waited < 600 && sheet.currentPage() != sheet.comparePage(); ++waited) QTest::qWait(50);
        return sheet.currentPage() == sheet.comparePage();
    }

    struct Row {
        CompareItemKind kind;
        std::string source;
        std::string target;
        bool operator<(const Row& o) const {
            return std::tie(kind, source, target) < std::tie(o.kind, o.source, o.target);
        }
        bool operator==(const Row& o) const = default;
        friend void PrintTo(const Row& r, std::ostream* os) {
            *os << static_cast<int>(r.kind) << " [" << r.source << " | " << r.target << "]";
        }
    };
    // The object rows of the compared models' top-level type groups, side
    // by side; every top-level row is a type group facing its own type's.
    static std::vector<Row> topRows(const ModelCompareSheet& sheet) {
        const wizards::ModelComparePage& page = *sheet.comparePage();
        std::vector<Row> rows;
        EXPECT_EQ(page.sourceTree()->topLevelItemCount(), page.targetTree()->topLevelItemCount());
        for (int at = 0; at < page.sourceTree()->topLevelItemCount(); ++at) {
            QTreeWidgetItem* group = page.sourceTree()->topLevelItem(at);
            EXPECT_EQ(page.items()[wizards::CompareTree::rowOf(group)].kind, CompareItemKind::TypeGroup)
                << group->text(0).toStdString();
            EXPECT_EQ(page.targetTree()->topLevelItem(at)->text(0), group->text(0));
        }
        for (QTreeWidgetItem* row : wizards::testing::rowsThroughGroups(page.sourceTree())) {
            QTreeWidgetItem* facing = wizards::testing::facingRow(row, page.targetTree());
            rows.push_back({page.items()[wizards::CompareTree::rowOf(row)].kind, row->text(0).toStdString(),
                            facing != nullptr ? facing->text(0).toStdString() : "(none)"});
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // What a side shows where it lacks the other side's object.
    static inline const std::string kNone = wizards::kComparePlaceholder;
    static std::vector<Row> expectedRows(const VersionEdits& edits, const std::set<std::string>& merged = {}) {
        std::vector<Row> rows;
        for (const std::string& n : edits.added) rows.push_back({CompareItemKind::SourceOnly, n, kNone});
        for (const std::string& n : edits.deleted)
            if (merged.count(n) == 0) rows.push_back({CompareItemKind::TargetOnly, kNone, n});
        for (const std::string& n : edits.extended) rows.push_back({CompareItemKind::Pair, n, n});
        rows.push_back({CompareItemKind::SourceOnly, edits.renamedTo, kNone});
        rows.push_back({CompareItemKind::TargetOnly, kNone, edits.renamedFrom});
        // The sample's subset holds every table: its list and its diagram's figures follow the edits.
        rows.push_back({CompareItemKind::Pair, "Model Subset 1", "Model Subset 1"});
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The rows once the renamed table is matched with its old self.
    static std::vector<Row> expectedRowsWithRenameMatched(const VersionEdits& edits) {
        std::vector<Row> rows = expectedRows(edits);
        std::erase_if(rows, [&](const Row& r) { return r.source == edits.renamedTo || r.target == edits.renamedFrom; });
        rows.push_back({CompareItemKind::Pair, edits.renamedTo, edits.renamedFrom});
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // T100's new column in the source tree (its table's row opened), or null.
    static QTreeWidgetItem* extraColumnRow(const wizards::ModelComparePage& page) {
        QTreeWidgetItem* extended = topItem(page.sourceTree(), "T100");
        if (extended == nullptr) return nullptr;
        extended->setExpanded(true);
        return wizards::testing::rowThroughGroups(page.sourceTree(), "EXTRA", extended);
    }
    // The object row of that name in the compared models' type groups.
    static QTreeWidgetItem* topItem(QTreeWidget* tree, const QString& text) {
        return wizards::testing::rowThroughGroups(tree, text);
    }
    static void clickItem(QTreeWidget* tree, QTreeWidgetItem* item, Qt::KeyboardModifiers keys = {}) {
        ASSERT_NE(item, nullptr);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, keys, tree->visualItemRect(item).center());
    }
    // A click on the box's check mark, where the user clicks it.
    static void clickItemBox(QCheckBox* box) {
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    static void sheetShot(QWidget& sheet, const QString& name) {
        const QString folder = QStringLiteral(QM_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        QApplication::processEvents();
        EXPECT_TRUE(sheet.grab().save(folder + '/' + name + ".png"));
    }

    QString targetFile;
    QStringList opened;  // the files handed to the desktop
};

TEST_F(ModelCompareTest, TheTreesShowExactlyTheDifferencesBetweenTwoVersions) {
    const VersionEdits edits = buildVersions();
    const std::size_t modelsBefore = opf::framework::instance().models().size();
    runCompare([&](ModelCompareSheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), "Create Model Source - Select Compare Model");
        sheetShot(sheet, "compare-select-model");
        chooseTargetAndNext(sheet);
        ASSERT_TRUE(waitForComparePage(sheet));
        EXPECT_EQ(sheet.windowTitle(), "Create Model Source - Model Compare");
        EXPECT_EQ(topRows(sheet), expectedRows(edits));
        // Under each extended table: its new column, on the source side only.
        const auto& page = *sheet.comparePage();
        EXPECT_NE(extraColumnRow(page), nullptr);
        // Each side's text shows how it differs.
        struct Colour {
            wizards::CompareTree* tree;
            const char* row;
            QColor colour;
        };
        // Green: only the source holds it; blue: only the target.
        for (const Colour& c : {Colour{page.sourceTree(), "NEW0", QColor(0, 150, 0)},
                                Colour{page.targetTree(), "T010", QColor(0, 0, 150)},
                                Colour{page.sourceTree(), "T101", QColor(255, 0, 0)},
                                Colour{page.targetTree(), "T101", QColor(255, 0, 0)}}) {
            QTreeWidgetItem* item = topItem(c.tree, c.row);
            ASSERT_NE(item, nullptr) << c.row;
            EXPECT_EQ(item->foreground(0).color(), c.colour) << c.row;
        }
        QTreeWidgetItem* extended = topItem(page.sourceTree(), "T100");
        ASSERT_NE(extended, nullptr);
        extended->setExpanded(false);
        // The trees open together.
        clickItem(page.sourceTree(), extended);
        extended->setExpanded(true);
        QTreeWidgetItem* partner = topItem(page.targetTree(), "T100");
        ASSERT_NE(partner, nullptr);
        EXPECT_TRUE(partner->isExpanded());
        sheetShot(sheet, "compare-differences");
        // The picture-only update buttons are named for a screen reader as their tips say.
        for (const char* name : {"updateTarget", "updateTargetLower", "updateSource", "updateSourceLower"}) {
            auto* button = page.findChild<QAbstractButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
            ASSERT_NE(accessible, nullptr);
            EXPECT_EQ(accessible->text(QAccessible::Name), button->toolTip().section('\n', 0, 0)) << name;
        }
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(opf::framework::instance().models().size(), modelsBefore) << "the model read for the compare is closed";
}

TEST_F(ModelCompareTest, ARenamedTableIsMatchedByHandAndTheMatchUndone) {
    const VersionEdits edits = buildVersions();
    runCompare([&](ModelCompareSheet& sheet) {
        chooseTargetAndNext(sheet);
        ASSERT_TRUE(waitForComparePage(sheet));
        wizards::ModelComparePage& page = *sheet.comparePage();
        auto* match = page.findChild<QAbstractButton*>("matchObjects");
        ASSERT_NE(match, nullptr);
        // A pair of equal objects has nothing to match.
        clickItem(page.sourceTree(), topItem(page.sourceTree(), "T100"));
        EXPECT_FALSE(match->isEnabled());
        // "Match objects" on the renamed table waits for its match; a click in
        // its own tree gives up, and nothing is matched.
        clickItem(page.sourceTree(), topItem(page.sourceTree(), QString::fromStdString(edits.renamedTo)));
        ASSERT_TRUE(match->isEnabled());
        QTest::mouseClick(match, Qt::LeftButton);
        EXPECT_GE(page.pendingMatchRow(), 0);
        EXPECT_TRUE(match->isChecked());
        clickItem(page.sourceTree(), topItem(page.sourceTree(), QString::fromStdString(edits.renamedTo)));
        EXPECT_EQ(page.pendingMatchRow(), -1);
        EXPECT_FALSE(match->isChecked());
        EXPECT_EQ(topRows(sheet), expectedRows(edits));
        // Again, and the click on its old self in the other tree matches the two.
        QTest::mouseClick(match, Qt::LeftButton);
        sheetShot(sheet, "compare-match-waiting");
        clickItem(page.targetTree(), topItem(page.targetTree(), QString::fromStdString(edits.renamedFrom)));
        const std::vector<Row> matched = expectedRowsWithRenameMatched(edits);
        EXPECT_EQ(topRows(sheet), matched);
        EXPECT_EQ(page.pendingMatchRow(), -1);
        sheetShot(sheet, "compare-matched-by-hand");
        // Two objects of different types cannot be matched: T100's new column and a table.
        QTreeWidgetItem* column = extraColumnRow(page);
        clickItem(page.sourceTree(), column);
        QTest::mouseClick(match, Qt::LeftButton);
        clickItem(page.targetTree(), topItem(page.targetTree(), "T010"));
        EXPECT_EQ(topRows(sheet), matched);
        QTest::mouseClick(page.findChild<QAbstractButton*>("compareUndo"), Qt::LeftButton);
        EXPECT_EQ(topRows(sheet), expectedRows(edits));
        QTest::mouseClick(page.findChild<QAbstractButton*>("compareRedo"), Qt::LeftButton);
        EXPECT_EQ(topRows(sheet), matched);
        // Unmatching the pair splits it again.
        clickItem(page.sourceTree(), topItem(page.sourceTree(), QString::fromStdString(edits.renamedTo)));
        QTest::mouseClick(page.findChild<QAbstractButton*>("unmatchObjects"), Qt::LeftButton);
        EXPECT_EQ(topRows(sheet), expectedRows(edits));
        // A match started from the target tree's side is completed in the source tree.
        clickItem(page.targetTree(), topItem(page.targetTree(), QString::fromStdString(edits.renamedFrom)));
        QTest::mouseClick(match, Qt::LeftButton);
        clickItem(page.sourceTree(), topItem(page.sourceTree(), QString::fromStdString(edits.renamedTo)));
        EXPECT_EQ(topRows(sheet), matched);
        QTest::mouseClick(page.findChild<QAbstractButton*>("compareUndo"), Qt::LeftButton);
        EXPECT_EQ(topRows(sheet), expectedRows(edits));
        // Next and Previous Difference walk the rows of the trees.
        page.sourceTree()->setCurrentItem(page.sourceTree()->topLevelItem(0));
        QTest::mouseClick(page.findChild<QAbstractButton*>("nextDifference"), Qt::LeftButton);
        EXPECT_EQ(page.sourceTree()->currentItem(), page.sourceTree()->itemBelow(page.sourceTree()->topLevelItem(0)));
        QTest::mouseClick(page.findChild<QAbstractButton*>("previousDifference"), Qt::LeftButton);
        EXPECT_EQ(page.sourceTree()->currentItem(), page.sourceTree()->topLevelItem(0));
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(messages().contains("Unable to matched selected items"));
}

// The two trees scroll together, up and down and sideways, as the user
// moves either; while a match waits in one tree the other scrolls up and
// down alone (sideways still together). Page Down from the row just above
// the last one wholly shown pages as from that last row. A right click on a
// row, with one row chosen in the source tree, offers "&Difference
// Details..." and, on a differing row, "&Ignore Differerences".
TEST_F(ModelCompareTest, TheTreesScrollAndPageTogetherAndARowsMenuOffersItsDetails) {
    const VersionEdits edits = buildVersions();
    runCompare([&](ModelCompareSheet& sheet) {
        chooseTargetAndNext(sheet);
        ASSERT_TRUE(waitForComparePage(sheet));
        sheet.resize(900, 600);
        wizards::ModelComparePage& page = *sheet.comparePage();
        wizards::CompareTree* source = page.sourceTree();
        wizards::CompareTree* target = page.targetTree();
        // Rows wider than the trees, so that both scroll sideways.
        for (QTreeWidget* tree : {static_cast<QTreeWidget*>(source), static_cast<QTreeWidget*>(target)}) {
            tree->header()->setStretchLastSection(false);
            tree->setColumnWidth(0, 3 * tree->viewport()->width());
        }
        QApplication::processEvents();
        ASSERT_GT(source->verticalScrollBar()->maximum(), 20);
        ASSERT_GT(source->horizontalScrollBar()->maximum(), 0);
        auto step = [](QScrollBar* bar, int times) {
            for (int n = 0; n < times; ++n) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        };
        struct Case {
            const char* what;
            bool pending;
        };
        auto* match = page.findChild<QAbstractButton*>("matchObjects");
        ASSERT_NE(match, nullptr);
        for (const Case& c : {Case{"together", false}, Case{"a match waits in the source tree", true}}) {
            SCOPED_TRACE(c.what);
            source->verticalScrollBar()->setValue(0);
            source->horizontalScrollBar()->setValue(0);
            if (c.pending) {
                // The row is wider than the tree: clicked near its start, where the user sees it.
                QTreeWidgetItem* renamed = topItem(source, QString::fromStdString(edits.renamedTo));
                ASSERT_NE(renamed, nullptr);
                source->scrollToItem(renamed);
                QTest::mouseClick(source->viewport(), Qt::LeftButton, {},
                                  QPoint(30, source->visualItemRect(renamed).center().y()));
                QTest::mouseClick(match, Qt::LeftButton);
                ASSERT_GE(page.pendingMatchRow(), 0);
            }
            const int sourceAt = source->verticalScrollBar()->value();
            // The target moved by the user: the source follows unless its match waits.
            step(target->verticalScrollBar(), 5);
            EXPECT_EQ(source->verticalScrollBar()->value(),
                      c.pending ? sourceAt : target->verticalScrollBar()->value());
            QWheelEvent wheel(QPointF(20, 20), target->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target->viewport(), &wheel);
            EXPECT_EQ(source->verticalScrollBar()->value(),
                      c.pending ? sourceAt : target->verticalScrollBar()->value());
            // The source moved: the target follows either way (its own match waits in no tree of its own).
            step(source->verticalScrollBar(), 3);
            EXPECT_EQ(target->verticalScrollBar()->value(), source->verticalScrollBar()->value());
            step(target->horizontalScrollBar(), 4);
            EXPECT_GT(target->horizontalScrollBar()->value(), 0);
            EXPECT_EQ(source->horizontalScrollBar()->value(), target->horizontalScrollBar()->value());
            if (c.pending) {
                sheetShot(sheet, "compare-scroll-while-match-waits");
                QTest::mouseClick(match, Qt::LeftButton);  // given up
                EXPECT_EQ(page.pendingMatchRow(), -1);
            }
        }

        // Page Down, from the last row wholly shown and from the row above it, lands alike.
        auto lastWhole = [](QTreeWidget* tree) {
            const QRect area = tree->viewport()->rect();
            QModelIndex last = tree->indexAt(QPoint(1, area.bottom() - 1));
            if (last.isValid() && tree->visualRect(last).bottom() > area.bottom()) last = tree->indexAbove(last);
            return last;
        };
        auto pageDownFrom = [&](bool fromAbove) {
            source->verticalScrollBar()->setValue(0);
            QModelIndex start = lastWhole(source);
            if (fromAbove) start = source->indexAbove(start);
            source->setFocus();
            source->setCurrentIndex(start);
            QTest::keyClick(source, Qt::Key_PageDown);
            EXPECT_EQ(target->verticalScrollBar()->value(), source->verticalScrollBar()->value());
            return std::make_pair(source->currentIndex(), source->verticalScrollBar()->value());
        };
        const auto fromLast = pageDownFrom(false);
        const auto fromAbove = pageDownFrom(true);
        EXPECT_EQ(fromAbove.first, fromLast.first);
        EXPECT_EQ(fromAbove.second, fromLast.second);
        EXPECT_GT(fromLast.second, 0);

        // The row menu, with one row chosen in the source tree.
        for (QTreeWidget* tree : {static_cast<QTreeWidget*>(source), static_cast<QTreeWidget*>(target)}) {
            tree->setColumnWidth(0, tree->viewport()->width());
            tree->header()->setStretchLastSection(true);
            tree->horizontalScrollBar()->setValue(0);
        }
        QApplication::processEvents();
        source->clearSelection();
        source->verticalScrollBar()->setValue(0);
        QTreeWidgetItem* differing = topItem(source, "T101");
        ASSERT_NE(differing, nullptr);
        target->scrollToItem(wizards::testing::facingRow(differing, target));
        const QPoint onRow = target->visualItemRect(wizards::testing::facingRow(differing, target)).center();
        EXPECT_EQ(page.rowMenu(target, onRow), nullptr) << "nothing chosen in the source tree";
        clickItem(source, differing);
        ASSERT_EQ(source->selectedItems().size(), 1);
        std::unique_ptr<QMenu> menu = page.rowMenu(source, source->visualItemRect(differing).center());
        ASSERT_NE(menu, nullptr);
        QStringList entries;
        for (QAction* action : menu->actions()) entries << action->text() + (action->isEnabled() ? "" : " (greyed)");
        EXPECT_EQ(entries, (QStringList{"&Difference Details...", "&Ignore Differerences (greyed)"}));
        // Chosen as the user does, the details command asks for its command lines (closed here).
        const std::size_t shownBefore = shown().size();
        QTimer::singleShot(100, [] {
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : popup->actions())
                    if (action->text() == "&Difference Details...")
                        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
            }
        });
        const QPoint at = source->visualItemRect(differing).center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, source->viewport()->mapToGlobal(at));
        QApplication::sendEvent(source->viewport(), &request);
        QTest::qWait(200);
        ASSERT_GT(shown().size(), shownBefore);
        EXPECT_EQ(shown()[shownBefore].kind, "qm::wizards::CompareDiffExplorer");
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
}

// Selecting rows in one tree selects their partners in the other, and only
// those: a click, a Ctrl+click adding a row and one taking it away again, on
// either side.
TEST_F(ModelCompareTest, SelectingRowsInOneTreeSelectsTheirPartnersInTheOther) {
    buildVersions();
    runCompare([&](ModelCompareSheet& sheet) {
        chooseTargetAndNext(sheet);
        ASSERT_TRUE(waitForComparePage(sheet));
        wizards::ModelComparePage& page = *sheet.comparePage();
        // The rows selected in a tree, by the name either side shows.
        const auto selected = [&page](QTreeWidget* tree) {
            std::set<std::string> names;
            for (QTreeWidgetItem* item : tree->selectedItems()) {
                const wizards::CompareItem& r = page.items()[wizards::CompareTree::rowOf(item)];
                names.insert((r.sourcePlaceholder ? r.targetText : r.sourceText).toStdString());
            }
            return names;
        };
        struct Case {
            const char* what;
            bool inSource;
            const char* row;
            Qt::KeyboardModifiers keys;
            std::set<std::string> expected;
        };
        const std::vector<Case> cases = {
            {"a source-only table", true, "NEW0", {}, {"NEW0"}},
            {"a target-only table, from the other tree", false, "T010", {}, {"T010"}},
            {"a pair added", true, "T101", Qt::ControlModifier, {"T010", "T101"}},
            {"one taken away in the other tree", false, "T010", Qt::ControlModifier, {"T101"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            QTreeWidget* tree = c.inSource ? static_cast<QTreeWidget*>(page.sourceTree())
                                           : static_cast<QTreeWidget*>(page.targetTree());
            QTreeWidget* other = c.inSource ? static_cast<QTreeWidget*>(page.targetTree())
                                            : static_cast<QTreeWidget*>(page.sourceTree());
            clickItem(tree, topItem(tree, c.row), c.keys);
            EXPECT_EQ(selected(tree), c.expected);
            EXPECT_EQ(selected(other), c.expected);
            ASSERT_NE(other->currentItem(), nullptr);
            EXPECT_EQ(wizards::CompareTree::rowOf(other->currentItem()),
                      wizards::CompareTree::rowOf(tree->currentItem()))
                << "the partner is the other tree's current row";
        }
        sheetShot(sheet, "compare-partners-selected");
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
}

// The compare opens with its differences expanded when the last one was
// left with every row open ("Settings": "ExpAllCmpr"), and closed when a
// row was left closed: each compare's leaving decides the next one's opening.
TEST_F(ModelCompareTest, TheCompareOpensExpandedAsTheLastOneWasLeft) {
    buildVersions();
    settings().writeInt("Settings", "ExpAllCmpr", 0);
    struct Case {
        const char* what;
        bool openOnArrival;  // T100, which differs below, is open when the page shows
        bool openAll;        // the user opens every top-level row before leaving, else closes T100's group
        int storedAfter;
    };
    const std::vector<Case> cases = {
        {"left closed before: opens closed", false, true, 1},
        {"left all open: opens expanded", true, false, 0},
        {"left with a row closed: opens closed", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runCompare([&](ModelCompareSheet& sheet) {
            chooseTargetAndNext(sheet);
            ASSERT_TRUE(waitForComparePage(sheet));
            wizards::ModelComparePage& page = *sheet.comparePage();
            EXPECT_EQ(page.expandsAllDifferences(), c.openOnArrival);
            QTreeWidgetItem* differing = topItem(page.sourceTree(), "T100");
            ASSERT_NE(differing, nullptr);
            EXPECT_EQ(differing->isExpanded(), c.openOnArrival);
            EXPECT_EQ(topItem(page.targetTree(), "T100")->isExpanded(), c.openOnArrival);
            if (c.openOnArrival) sheetShot(sheet, "compare-opened-expanded");
            if (c.openAll) {
                for (int at = 0; at < page.sourceTree()->topLevelItemCount(); ++at)
                    page.sourceTree()->topLevelItem(at)->setExpanded(true);
            } else {
                ASSERT_NE(differing->parent(), nullptr);
                differing->parent()->setExpanded(false);
            }
            QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        });
        EXPECT_EQ(settings().readInt("Settings", "ExpAllCmpr", -1), c.storedAfter);
    }
}

// A row dragged from one tree onto a row of the other matches the two
// objects, and only where a match is possible.
TEST_F(ModelCompareTest, ARowDroppedOnItsPartnerInTheOtherTreeMatchesThem) {
    const VersionEdits edits = buildVersions();
    runCompare([&](ModelCompareSheet& sheet) {
        chooseTargetAndNext(sheet);
        ASSERT_TRUE(waitForComparePage(sheet));
        wizards::ModelComparePage& page = *sheet.comparePage();
        QTreeWidgetItem* column = extraColumnRow(page);
        ASSERT_NE(column, nullptr);

        struct Case {
            const char* what;
            wizards::CompareTree* from;
            QString dragged;  // a top-level row, or "EXTRA": T100's new column
            wizards::CompareTree* onto;
            QString hit;  // empty: below the last row
            bool accepted;
        };
        const QString renamedTo = QString::fromStdString(edits.renamedTo);
        const QString renamedFrom = QString::fromStdString(edits.renamedFrom);
        const Case cases[] = {
            {"a table onto a column", page.targetTree(), "T010", page.sourceTree(), "EXTRA", false},
            // the target tree's empty row beside the renamed table: a match the other tree would allow
            {"within one tree", page.targetTree(), renamedFrom, page.targetTree(), "@" + renamedTo, false},
            {"onto no row", page.targetTree(), renamedFrom, page.sourceTree(), {}, false},
            {"two paired tables", page.targetTree(), "T101", page.sourceTree(), "T102", false},
            {"the renamed table onto its old self", page.targetTree(), renamedFrom, page.sourceTree(), renamedTo, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            auto find = [&](wizards::CompareTree* tree, const QString& text) -> QTreeWidgetItem* {
                if (text.startsWith('@'))  // the row of that name in the other tree, on this side
                    return wizards::testing::facingRow(topItem(page.sourceTree(), text.mid(1)), tree);
                return text == "EXTRA" && tree == page.sourceTree() ? column : topItem(tree, text);
            };
            QTreeWidgetItem* dragged = find(c.from, c.dragged);
            ASSERT_NE(dragged, nullptr);
            const std::unique_ptr<QMimeData> data(c.from->dragData(dragged));
            QPoint at(5, c.onto->viewport()->height() - 2);
            if (!c.hit.isEmpty()) {
                QTreeWidgetItem* hit = find(c.onto, c.hit);
                ASSERT_NE(hit, nullptr);
                c.onto->scrollToItem(hit);
                at = c.onto->visualItemRect(hit).center();
            }
            const std::vector<Row> before = topRows(sheet);
            QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
            QApplication::sendEvent(c.onto->viewport(), &enter);
            QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
            QApplication::sendEvent(c.onto->viewport(), &move);
            EXPECT_EQ(move.isAccepted(), c.accepted);
            QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, {});
            QApplication::sendEvent(c.onto->viewport(), &drop);
            if (!c.accepted) {
                EXPECT_EQ(topRows(sheet), before) << "nothing matched";
            }
        }
        const std::vector<Row> matched = expectedRowsWithRenameMatched(edits);
        EXPECT_EQ(topRows(sheet), matched);
        sheetShot(sheet, "compare-matched-by-drop");
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
}

TEST_F(ModelCompareTest, FiveDifferencesMovedIntoTheSourceAreUndoneInOneStep) {
    const VersionEdits edits = buildVersions();
    const std::vector<std::string> moved(edits.deleted.begin(), std::next(edits.deleted.begin(), 5));
    runCompare([&](ModelCompareSheet& sheet) {
        chooseTargetAndNext(sheet);
        ASSERT_TRUE(waitForComparePage(sheet));
        wizards::ModelComparePage& page = *sheet.comparePage();
        clickItem(page.targetTree(), topItem(page.targetTree(), QString::fromStdString(moved.front())));
        for (std::size_t n = 1; n < moved.size(); ++n)
            clickItem(page.targetTree(), topItem(page.targetTree(), QString::fromStdString(moved[n])),
                      Qt::ControlModifier);
        QTest::mouseClick(page.findChild<QAbstractButton*>("updateSource"), Qt::LeftButton);
        for (const std::string& name : moved) EXPECT_NE(table(name), nullptr) << name << " is in the source";
        EXPECT_EQ(lastUndoName(), "Update Source");
        EXPECT_EQ(topRows(sheet), expectedRows(edits, {moved.begin(), moved.end()}));
        sheetShot(sheet, "compare-updated-source");
        QTest::mouseClick(page.findChild<QAbstractButton*>("compareUndo"), Qt::LeftButton);
        for (const std::string& name : moved) EXPECT_EQ(table(name), nullptr) << name << " is gone again";
        // Before the update the compare options made the model its compare filter.
        EXPECT_EQ(lastUndoName(), "Create Model Compare Filter");
        EXPECT_EQ(topRows(sheet), expectedRows(edits));
        QTest::mouseClick(page.findChild<QAbstractButton*>("compareRedo"), Qt::LeftButton);
        for (const std::string& name : moved) EXPECT_NE(table(name), nullptr) << name << " is back";
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
}

// What the outside client reads from a model file: its tables, one line
// each with the names of its columns.
QStringList tablesReadBack(const QString& path) {
    return scriptReadBack(QStringLiteral(QM_SCRIPT_PATH), R"(Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
For Each t In model.AsObject.ChildrenSortedByName("Table")
    line = t.Name & ":"
    For Each c In t.ChildrenSortedByName("Column")
        line = line & " " & c.Name
    Next
    WScript.Echo line
Next
)",
                          path);
}

// The tables of the open model, by name.
std::set<std::string> tablesOf(opf::model* m) {
    std::set<std::string> names;
    std::vector<opf::object*> tables;
    opf::children_by_type(m->as_object(), tables, nbx::meta_type::table);
    for (const opf::object* t : tables) names.insert(opf::object_name(t));
    return names;
}

// Update Target moves differences of the open model (the source) into the
// compared file's model (the target): a table only the source holds is
// inserted, a table the source lacks goes once the user takes the empty side
// as a delete gesture, a table's new column comes along with its table. Finish
// asks, naming the file, and writes the target into it in that file's own
// form; the open model is left as it was (but for the Model Compare Filter
// the compare options keep in it). A save that fails is told and keeps the
// sheet open; No leaves the file as it was.
TEST_F(ModelCompareTest, UpdateTargetAndFinishWriteTheComparedFileAndLeaveTheOpenModel) {
    struct Case {
        const char* what;
        bool readOnly;
        QMessageBox::StandardButton save;
        bool written;
    };
    const Case cases[] = {
        {"saved", false, QMessageBox::Yes, true},
        {"not saved", false, QMessageBox::No, false},
        {"a read-only file", true, QMessageBox::Yes, false},
    };
    const VersionEdits edits = buildVersions("orders-postgresql.nbx", "second-version.xml");
    const std::set<std::string> openTables = tablesOf(currentModel());
    const QStringList before = tablesReadBack(targetFile);
    ASSERT_TRUE(before.contains("T010: ID")) << before.join('\n').toStdString();
    ASSERT_TRUE(before.contains("T100: ID")) << before.join('\n').toStdString();
    QFile original(targetFile);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray old = original.readAll();
    original.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::setPermissions(targetFile, c.readOnly ? QFile::ReadOwner : (QFile::ReadOwner | QFile::WriteOwner));
        shown_.clear();
        bool accepted = false;
        std::vector<Answer> then{clickButtonNamed("yes"),  // the empty source side deletes T010
                                 clickMessageButton(c.save)};
        if (c.readOnly) then.push_back(clickMessageButton(QMessageBox::Ok));  // the failure
        runCompare(
            [&](ModelCompareSheet& sheet) {
                chooseTargetAndNext(sheet);
                ASSERT_TRUE(waitForComparePage(sheet));
                wizards::ModelComparePage& page = *sheet.comparePage();
                // A model compare ends with Finish: Next shows, disabled, before and after an update.
                EXPECT_TRUE(sheet.nextButton()->isVisible());
                EXPECT_FALSE(sheet.nextButton()->isEnabled());
                EXPECT_EQ(page.sourceTree()->headerItem()->text(0), "Source Model - orders-postgresql");
                EXPECT_EQ(page.targetTree()->headerItem()->text(0), "Target Model - second-version");
                clickItem(page.sourceTree(), topItem(page.sourceTree(), "NEW0"));
                clickItem(page.sourceTree(), topItem(page.sourceTree(), "T100"), Qt::ControlModifier);
                // T010's row on the source side: the placeholder facing the target's table.
                clickItem(page.sourceTree(),
                          wizards::testing::facingRow(topItem(page.targetTree(), "T010"), page.sourceTree()),
                          Qt::ControlModifier);
                ASSERT_EQ(page.sourceTree()->selectedItems().size(), 3);
                QTest::mouseClick(page.findChild<QAbstractButton*>("updateTarget"), Qt::LeftButton);
                opf::model* target = sheet.targetModel();
                ASSERT_NE(target, nullptr);
                EXPECT_NE(opf::child_by_name(target->as_object(), "NEW0", nbx::meta_type::table), nullptr);
                EXPECT_EQ(opf::child_by_name(target->as_object(), "T010", nbx::meta_type::table), nullptr);
                const opf::object* t100 = opf::child_by_name(target->as_object(), "T100", nbx::meta_type::table);
                ASSERT_NE(t100, nullptr);
                EXPECT_NE(opf::child_by_name(t100, "EXTRA", nbx::meta_type::column), nullptr);
                EXPECT_EQ(tablesOf(currentModel()), openTables) << "the open model is not the one updated";
                EXPECT_NE(lastUndoName(), "Update Target");
                EXPECT_FALSE(sheet.nextButton()->isEnabled());
                sheetShot(sheet, "compare-updated-target");
                QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
                accepted = sheet.result() == QDialog::Accepted;
                if (!accepted) QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
            },
            then);
        EXPECT_EQ(accepted, !c.readOnly) << "a failed save keeps the sheet open";
        const QStringList questions = messages();
        ASSERT_GE(questions.size(), 1);
        EXPECT_EQ(questions[0], "Target Model " + targetFile + " was modified. Do you want to save the changes?");
        QFile after(targetFile);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        const QByteArray written = after.readAll();
        EXPECT_TRUE(written.startsWith("<?xml")) << "the XML model stays XML";
        const QStringList tables = tablesReadBack(targetFile);
        if (c.written) {
            EXPECT_TRUE(tables.contains("NEW0: ID")) << tables.join('\n').toStdString();
            EXPECT_FALSE(tables.contains("T010: ID")) << tables.join('\n').toStdString();
            EXPECT_TRUE(tables.contains("T100: EXTRA ID")) << tables.join('\n').toStdString();
            EXPECT_EQ(tables.size(), before.size()) << "one table in, one out";
        } else {
            EXPECT_EQ(written, old);
            EXPECT_EQ(tables, before);
        }
        EXPECT_EQ(tablesOf(currentModel()), openTables);
        // Back to the version as it was for the next case.
        QFile::setPermissions(targetFile, QFile::ReadOwner | QFile::WriteOwner);
        QFile restore(targetFile);
        ASSERT_TRUE(restore.open(QIODevice::WriteOnly | QIODevice::Truncate));
        restore.write(old);
    }
}

// Update Source moves the target's differences into the open model, where
// they stay for the user to save: Finish asks nothing, the compared file is
// not written.
TEST_F(ModelCompareTest, UpdateSourceChangesOnlyTheOpenModel) {
    const VersionEdits edits = buildVersions();
    QFile version(targetFile);
    ASSERT_TRUE(version.open(QIODevice::ReadOnly));
    const QByteArray old = version.readAll();
    version.close();
    const std::string moved = *edits.deleted.begin();
    runCompare([&](ModelCompareSheet& sheet) {
        chooseTargetAndNext(sheet);
        ASSERT_TRUE(waitForComparePage(sheet));
        wizards::ModelComparePage& page = *sheet.comparePage();
        clickItem(page.targetTree(), topItem(page.targetTree(), QString::fromStdString(moved)));
        QTest::mouseClick(page.findChild<QAbstractButton*>("updateSource"), Qt::LeftButton);
        EXPECT_NE(table(moved), nullptr);
        EXPECT_EQ(lastUndoName(), "Update Source");
        QTest::mouseClick(sheet.finishButton(), Qt::LeftButton);
        EXPECT_EQ(sheet.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_NE(table(moved), nullptr) << "the open model keeps what was moved into it";
    EXPECT_TRUE(nubixSingleton::instance().hasUnsavedChanges());
    QFile after(targetFile);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
}

// An empty side facing an object may mean "delete it": the update asks once
// ("Exporting Compare Difference" into the target, "Importing Compare
// Difference" into the source) with Yes, No and Cancel, and a remembered
// answer is taken without asking. Cancel moves nothing; No moves the rest.
TEST_F(ModelCompareTest, TheDeleteGestureIsAskedOnceWithCancelAndItsAnswerCanBeRemembered) {
    buildVersions();
    // Clicks the don't-ask box, then the button.
    const auto rememberAnd = [](const char* button) -> Answer {
        return [button](QDialog& dialog) {
            auto* box = dialog.findChild<QCheckBox*>("dontAsk");
            EXPECT_NE(box, nullptr);
            if (box != nullptr) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            return clickButtonNamed(button)(dialog);
        };
    };
    struct Case {
        const char* what;
        bool intoTarget;
        int dontAsk;         // "DontAsk..." before; -1: not set
        int remembered;      // "...DeleteValue" before
        const char* answer;  // the button clicked; null: no question expected
        bool remember;       // "Don't ask again" ticked
        bool moved;          // the one-sided table was copied over
        bool deleted;        // the object facing the empty side went
        int dontAskAfter;
        int rememberedAfter;
    };
    const Case cases[] = {
        {"into the target, Cancel", true, -1, 0, "cancel", false, false, false, 0, 0},
        {"into the target, No", true, -1, 0, "no", false, true, false, 0, 0},
        {"into the target, Yes", true, -1, 0, "yes", false, true, true, 0, 1},
        {"into the target, Yes remembered", true, -1, 0, "yes", true, true, true, 1, 1},
        {"into the target, remembered Yes", true, 1, 1, nullptr, false, true, true, 1, 1},
        {"into the target, remembered No", true, 1, 0, nullptr, false, true, false, 1, 0},
        {"into the source, Yes", false, -1, 0, "yes", false, true, true, 0, 1},
        {"into the source, Cancel", false, -1, 1, "cancel", false, false, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dontAsk = c.intoTarget ? "DontAskOnExportDelete" : "DontAskOnImportDelete";
        const QString value = c.intoTarget ? "ExportDeleteValue" : "ImportDeleteValue";
        settings().writeInt("Dialogs", dontAsk, c.dontAsk < 0 ? 0 : c.dontAsk);
        settings().writeInt("Dialogs", value, c.remembered);
        shown_.clear();
        std::vector<Answer> then;
        if (c.answer != nullptr) then.push_back(c.remember ? rememberAnd(c.answer) : clickButtonNamed(c.answer));
        runCompare(
            [&](ModelCompareSheet& sheet) {
                chooseTargetAndNext(sheet);
                ASSERT_TRUE(waitForComparePage(sheet));
                wizards::ModelComparePage& page = *sheet.comparePage();
                QTreeWidget* acting = c.intoTarget ? page.sourceTree() : page.targetTree();
                QTreeWidget* other = c.intoTarget ? page.targetTree() : page.sourceTree();
                // NEW0 is the source's alone, T010 the target's alone.
                const QString ownOnly = c.intoTarget ? "NEW0" : "T010";
                const QString otherOnly = c.intoTarget ? "T010" : "NEW0";
                clickItem(acting, topItem(acting, ownOnly));
                clickItem(acting, wizards::testing::facingRow(topItem(other, otherOnly), acting), Qt::ControlModifier);
                QTest::mouseClick(page.findChild<QAbstractButton*>(c.intoTarget ? "updateTarget" : "updateSource"),
                                  Qt::LeftButton);
                opf::model* receiving = c.intoTarget ? sheet.targetModel() : sheet.sourceModel();
                EXPECT_EQ(
                    opf::child_by_name(receiving->as_object(), ownOnly.toStdString(), nbx::meta_type::table) != nullptr,
                    c.moved);
                EXPECT_EQ(opf::child_by_name(receiving->as_object(), otherOnly.toStdString(), nbx::meta_type::table) ==
                              nullptr,
                          c.deleted);
                QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
            },
            then);
        if (c.answer == nullptr) {
            EXPECT_TRUE(shown_.size() == 1) << "only the sheet was shown";
        } else {
            ASSERT_EQ(shown_.size(), 2u);
            EXPECT_EQ(shown_[1].title, c.intoTarget ? "Exporting Compare Difference" : "Importing Compare Difference");
        }
        EXPECT_EQ(settings().readInt("Dialogs", dontAsk), c.dontAskAfter);
        EXPECT_EQ(settings().readInt("Dialogs", value), c.rememberedAfter);
        // What moved into the open model goes again for the next case.
        if (!c.intoTarget && c.moved) {
            while (lastUndoName() == "Update Source") ASSERT_TRUE(frame().commands().run(command::editUndo));
        }
    }
}

// A double click on a row moves its difference to the other side at once:
// nothing is asked, and an empty side never deletes.
TEST_F(ModelCompareTest, ADoubleClickMovesARowWithoutAskingAndNeverDeletes) {
    buildVersions();
    runCompare([&](ModelCompareSheet& sheet) {
        chooseTargetAndNext(sheet);
        ASSERT_TRUE(waitForComparePage(sheet));
        wizards::ModelComparePage& page = *sheet.comparePage();
        opf::model* target = sheet.targetModel();
        auto doubleClick = [](QTreeWidget* tree, QTreeWidgetItem* item) {
            ASSERT_NE(item, nullptr);
            tree->scrollToItem(item);
            const QPoint at = tree->visualItemRect(item).center();
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        };
        // The source's placeholder facing T010: nothing goes.
        doubleClick(page.sourceTree(),
                    wizards::testing::facingRow(topItem(page.targetTree(), "T010"), page.sourceTree()));
        EXPECT_NE(opf::child_by_name(target->as_object(), "T010", nbx::meta_type::table), nullptr);
        // NEW0, the source's alone: into the target.
        doubleClick(page.sourceTree(), topItem(page.sourceTree(), "NEW0"));
        EXPECT_NE(opf::child_by_name(target->as_object(), "NEW0", nbx::meta_type::table), nullptr);
        // T010 from the target tree: into the open model.
        doubleClick(page.targetTree(), topItem(page.targetTree(), "T010"));
        EXPECT_NE(table("T010"), nullptr);
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(shown_.size(), 1u) << "no question";
}

// The report of the trees is XML that an outside reader takes: every name
// and path escaped, whatever characters they hold.
// What xmllint finds at the XPath in the file, without the line end it adds.
std::string readWithXmllint(const QString& file, const QString& path) {
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    EXPECT_FALSE(xmllint.isEmpty()) << "xmllint is needed to read the report back";
    QProcess lint;
    lint.start(xmllint, {"--xpath", path, file});
    EXPECT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    QString value = QString::fromUtf8(lint.readAllStandardOutput());
    if (value.endsWith('\n')) value.chop(1);
    return value.toStdString();
}

// The report of the trees is XML that an outside reader takes: every name
// and path escaped, whatever characters they hold.
TEST_F(ModelCompareTest, TheCompareReportIsXmlThatAnOutsideReaderReadsBack) {
    const VersionEdits edits = buildVersions();
    // Markup characters in the name of the compared file (the target's title)
    // and in the folder of the style sheet.
    const QString folder = tempPath("a&b \"c\" <d>");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(targetFile, folder + "/second & \"version\" <2>.nbx"));
    targetFile = folder + "/second & \"version\" <2>.nbx";
    const QString xsl = folder + "/report.xsl?>";
    settings().writeString("Reporting", "Compare Report Files", xsl);
    const QString report = folder + "/report.xml";
    runCompare([this](ModelCompareSheet& sheet) { saveReportAndCancel(sheet); },
               {clickButtonNamed("runCommands"), chooseFile(report)});
    QFile written(report);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray xml = written.readAll();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));

    struct Case {
        QString path;
        QString expected;
    };
    const Case cases[] = {
        // The tables' and the subsets' type groups, each holding its differing objects.
        {"count(/compare_data/item)", "2"},
        {"count(/compare_data/item[@type='meta'][@indent='0'])", "2"},
        {"string(/compare_data/item[@lhs_name='Table']/@object_type)", "Table"},
        {"string(/compare_data/item[@lhs_name='Table']/@lhs_color)", "FF0000"},
        {"count(/compare_data/item/item)", QString::number(expectedRows(edits).size())},
        // The source, the open model, on the left; the target, the compared file, on the right.
        {"string(/compare_data/option/@lhs_title)", "Source Model - orders-postgresql"},
        {"string(/compare_data/option/@rhs_title)", "Target Model - second & \"version\" <2>"},
        {"string(/compare_data/item/item[@rhs_name='T100']/@lhs_color)", "FF0000"},
        {"string(/compare_data/item/item[@rhs_name='T100']/@indent)", "1"},
        {"string(/compare_data/item/item[@rhs_name='T010']/@rhs_color)", "000096"},
        {"string(/compare_data/item/item[@rhs_name='T010']/@lhs_name)", "- - - -"},  // the side without it
        {"string(/compare_data/item/item[@rhs_name='T010']/@lhs_color)", "000000"},
        {"string(/compare_data/item/item[@rhs_name='T010']/@object_type)", "Table"},
        {"string(/compare_data/item/item[@lhs_name='NEW0']/@lhs_color)", "009600"},
        {"count(/compare_data/item/item[@lhs_name='T100']/item[@type='meta']/"
         "item[@lhs_name='EXTRA'][@lhs_color='009600'])",
         "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readWithXmllint(report, c.path), c.expected.toStdString()) << c.path.toStdString();
    // The style sheet line names the XSL file; a "?>" in its path does not end it.
    EXPECT_TRUE(xml.contains("<?xml-stylesheet type=\"text/xsl\" href=\""));
    EXPECT_TRUE(xml.contains("report.xsl?&gt;\"?>"));
}

// Texts the model would never let through its names still make a report
// an outside reader takes: markup and line breaks escaped, characters XML
// cannot hold dropped.
TEST(CompareReportTest, AnyTextOfTheTreesReadsBackFromTheReport) {
    struct Case {
        const char* text;
        const char* readBack;
    };
    const Case cases[] = {
        {"A&B", "A&B"},
        {"<item lhs_name=\"x\">", "<item lhs_name=\"x\">"},
        {"it's", "it's"},
        {"two\nlines\tand\rreturn", "two\nlines\tand\rreturn"},
        {"bell\x07 and \x01", "bell and "},
        {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QTreeWidget source;
        QTreeWidget target;
        source.addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromUtf8(c.text)}));
        target.addTopLevelItem(new QTreeWidgetItem(QStringList{"other"}));
        wizards::CompareReportLayout layout;
        layout.sourceTitle = QString::fromUtf8(c.text);
        const QString file = folder.filePath("report.xml");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(wizards::compareReportXml(source, target, layout));
        out.close();
        // xmllint normalises a literal line break in an attribute to a blank; the references stay.
        EXPECT_EQ(readWithXmllint(file, "string(/compare_data/item/@lhs_name)"), c.readBack);
        EXPECT_EQ(readWithXmllint(file, "string(/compare_data/option/@lhs_title)"), c.readBack);
    }
}

// "Compare Report Options" first: its command lines process the written
// report; each placeholder stays one argument, whatever its path holds.
TEST_F(ModelCompareTest, TheCompareReportIsTransformedByTheUsersXsltCommandLine) {
    const VersionEdits edits = buildVersions();
    const QString folder = tempPath("it's a \"report\" folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString xsl = folder + "/tables.xsl";
    {
        QFile sheetFile(xsl);
        ASSERT_TRUE(sheetFile.open(QIODevice::WriteOnly));
        sheetFile.write(R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="text"/>
<xsl:template match="/compare_data"><xsl:for-each select="item[@type='meta']/item[@lhs_color='009600']"><xsl:value-of select="@lhs_name"/><xsl:text>&#10;</xsl:text></xsl:for-each></xsl:template>
</xsl:stylesheet>
)");
    }
    const QString xsltproc = QStandardPaths::findExecutable("xsltproc");
    ASSERT_FALSE(xsltproc.isEmpty()) << "xsltproc is needed to transform the report";
    settings().writeString("Reporting", "Compare Report Files", xsl);
    const QString report = folder + "/compare report.xml";
    QString shownXsl;
    runCompare([this](ModelCompareSheet& sheet) { saveReportAndCancel(sheet); },
               {[&](QDialog& dialog) {
                    auto& options = dynamic_cast<wizards::ModelCompareReportBuilder&>(dialog);
                    shownXsl = options.xslFileLabel()->text();
                    // Typed as the user types it in place of the default line, with a
                    // blank line between the two commands.
                    QTest::keyClick(options.commandEdit(), Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(options.commandEdit(),
                                     "\"" + xsltproc + "\" -o \"%FileName.txt\" \"%XslFile\" \"%XmlFile\"");
                    QTest::keyClick(options.commandEdit(), Qt::Key_Return);
                    QTest::keyClick(options.commandEdit(), Qt::Key_Return);
                    QTest::keyClicks(options.commandEdit(), "\"%FileName.txt\"");
                    sheetShot(options, "compare-report-options");
                    QTest::mouseClick(options.runButton(), Qt::LeftButton);
                    return dialog.result();
                },
                chooseFile(report)});
    EXPECT_EQ(shownXsl, xsl);
    EXPECT_TRUE(settings().readString("Reporting", "Compare XSLT Shell").contains("%XmlFile"))
        << "the lines are kept for the next report";
    QFile transformed(folder + "/compare report.txt");
    ASSERT_TRUE(transformed.open(QIODevice::ReadOnly)) << "xsltproc wrote its output";
    QStringList tables = QString::fromUtf8(transformed.readAll()).split('\n', Qt::SkipEmptyParts);
    tables.sort();
    QStringList expected;
    for (const std::string& n : edits.added) expected << QString::fromStdString(n);
    expected << QString::fromStdString(edits.renamedTo);
    expected.sort();
    EXPECT_EQ(tables, expected) << "the rows only the source (left) holds";
    EXPECT_EQ(opened, QStringList{folder + "/compare report.txt"}) << "the second line opens the result";
}

// A command line's words: blanks separate them except inside quotes.
TEST(ReportCommandsTest, ACommandLineSplitsIntoItsWordsAsTheUserQuotedThem) {
    struct Case {
        const char* line;
        QStringList words;
    };
    const Case cases[] = {
        {"xsltproc -o out.htm a.xsl a.xml", {"xsltproc", "-o", "out.htm", "a.xsl", "a.xml"}},
        {"\"/opt/my tools/xslt\" \"%XmlFile\"", {"/opt/my tools/xslt", "%XmlFile"}},
        {"'single quoted' \"it's\"", {"single quoted", "it's"}},
        {"  spaced   out\t", {"spaced", "out"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\"", {""}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(wizards::splitCommandLine(c.line), c.words) << c.line;
}

// A placeholder's value is one argument, even with blanks, quotes or a ';':
// touch makes exactly one file of that name.
TEST(ReportCommandsTest, APlaceholderNeverAddsAnArgument) {
    QTemporaryDir folder;
    const QString touch = QStandardPaths::findExecutable("touch");
    ASSERT_FALSE(touch.isEmpty());
    const QString odd = "a b\" 'c'; rm -rf x %XslFile";
    const wizards::CommandRun run = wizards::runCommandLines(
        "\"" + touch + "\" %XmlFile", {{"%XmlFile", folder.filePath(odd)}, {"%XslFile", "never"}}, 5000);
    ASSERT_TRUE(run.failure.isEmpty()) << run.failure.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{odd})
        << "a value is not searched for further placeholders";
}

// "Compare Report Options" comes before the report unless hidden; Shift
// brings it back; its size is kept when it is closed with a button.
TEST_F(ModelCompareTest, TheReportOptionsShowUnlessHiddenAndShiftBringsThemBack) {
    buildVersions();
    struct Case {
        const char* what;
        int hidden;
        Qt::KeyboardModifiers keys;
        bool shown;
        const char* button;  // of the options, when shown
        bool written;
    };
    const Case cases[] = {
        {"shown, Run", 0, {}, true, "runCommands", true},
        {"shown, Close", 0, {}, true, "closeDialog", false},
        {"hidden", 1, {}, false, nullptr, true},
        {"hidden, Shift held", 1, Qt::ShiftModifier, true, "runCommands", true},
    };
    runCompare([&](ModelCompareSheet& sheet) {
        chooseTargetAndNext(sheet);
        ASSERT_TRUE(waitForComparePage(sheet));
        int at = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            settings().writeInt("Reporting", "Hide Compare Report Dlg", c.hidden);
            const QString report = tempPath(QString("report %1.xml").arg(at++));
            bool shown = false;
            if (c.shown) {
                answerNext([&](QDialog& dialog) {
                    shown = true;
                    auto& options = dynamic_cast<wizards::ModelCompareReportBuilder&>(dialog);
                    EXPECT_EQ(options.hideBox()->isChecked(), c.hidden > 0);
                    options.resize(600, 300);
                    QTest::mouseClick(options.findChild<QPushButton*>(c.button), Qt::LeftButton);
                    return dialog.result();
                });
            }
            if (c.written) answerNext(chooseFile(report));
            QTest::mouseClick(sheet.comparePage()->findChild<QAbstractButton*>("saveCompareResults"), Qt::LeftButton,
                              c.keys);
            EXPECT_EQ(shown, c.shown);
            EXPECT_EQ(QFile::exists(report), c.written);
            if (c.shown) {
                EXPECT_EQ(settings().readInt("Dialogs", "CompareReportDlgSizeX"), 600);
                EXPECT_EQ(settings().readInt("Dialogs", "CompareReportDlgSizeY"), 300);
            }
        }
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
}

// The boxes of "Display" choose the rows both trees show, one after the
// other as the user clicks them: the three "only" boxes of one-sided and
// matched objects exclude each other, and without "Only Differences" the
// equal objects show too, opened on demand with the rows below them.
TEST_F(ModelCompareTest, TheDisplayBoxesChooseWhichRowsTheTreesShow) {
    const VersionEdits edits = buildVersions();
    runCompare([&](ModelCompareSheet& sheet) {
        chooseTargetAndNext(sheet);
        ASSERT_TRUE(waitForComparePage(sheet));
        wizards::ModelComparePage& page = *sheet.comparePage();
        const char* const boxNames[] = {"onlyDifferences", "targetOnlyObjects", "sourceOnlyObjects",
                                        "onlyMatchedObjects"};
        auto box = [&](const char* name) { return page.findChild<QCheckBox*>(name); };
        for (const char* name : boxNames) ASSERT_NE(box(name), nullptr) << name;
        // Without previous versions kept by a Model Source there are no changes to keep to.
        for (const char* name : {"onlyTargetChanges", "onlySourceChanges"}) {
            ASSERT_NE(box(name), nullptr);
            EXPECT_FALSE(box(name)->isVisible()) << name;
        }
        auto ofKind = [](const std::vector<Row>& rows, CompareItemKind kind) {
            std::vector<Row> out;
            for (const Row& r : rows)
                if (r.kind == kind) out.push_back(r);
            return out;
        };
        const std::vector<Row> all = expectedRows(edits);
        auto has = [](const std::vector<Row>& rows, const Row& r) {
            return std::find(rows.begin(), rows.end(), r) != rows.end();
        };
        const Row extended{CompareItemKind::Pair, "T100", "T100"};
        const Row unchanged{CompareItemKind::Pair, "T000", "T000"};
        struct Case {
            const char* what;
            const char* click;  // null: as the page opens
            bool states[4];     // the boxes afterwards, in boxNames' order
            std::function<void(const std::vector<Row>&)> check;
        };
        const Case cases[] = {
            {"as it opens: the differences",
             nullptr,
             {true, false, false, false},
             [&](const std::vector<Row>& rows) { EXPECT_EQ(rows, all); }},
            {"target only objects",
             "targetOnlyObjects",
             {true, true, false, false},
             [&](const std::vector<Row>& rows) {
                 EXPECT_EQ(ofKind(rows, CompareItemKind::TargetOnly), ofKind(all, CompareItemKind::TargetOnly));
                 EXPECT_TRUE(ofKind(rows, CompareItemKind::SourceOnly).empty());
                 EXPECT_FALSE(has(rows, extended)) << "its only new object is the source's";
             }},
            {"source only objects",
             "sourceOnlyObjects",
             {true, false, true, false},
             [&](const std::vector<Row>& rows) {
                 EXPECT_EQ(ofKind(rows, CompareItemKind::SourceOnly), ofKind(all, CompareItemKind::SourceOnly));
                 EXPECT_TRUE(ofKind(rows, CompareItemKind::TargetOnly).empty());
                 EXPECT_TRUE(has(rows, extended)) << "it leads to the source's new column";
             }},
            {"only matched objects",
             "onlyMatchedObjects",
             {true, false, false, true},
             [&](const std::vector<Row>& rows) {
                 EXPECT_EQ(rows, ofKind(all, CompareItemKind::Pair));
                 QTreeWidgetItem* t100 = topItem(page.sourceTree(), "T100");
                 ASSERT_NE(t100, nullptr);
                 t100->setExpanded(true);
                 EXPECT_EQ(wizards::testing::rowThroughGroups(page.sourceTree(), "EXTRA", t100), nullptr)
                     << "an object only one side holds";
             }},
            {"matched objects again off",
             "onlyMatchedObjects",
             {true, false, false, false},
             [&](const std::vector<Row>& rows) { EXPECT_EQ(rows, all); }},
            {"everything",
             "onlyDifferences",
             {false, false, false, false},
             [&](const std::vector<Row>& rows) {
                 for (const Row& r : all) EXPECT_TRUE(has(rows, r)) << r.source << " | " << r.target;
                 for (int n = 0; n < kTables; ++n) {
                     const std::string name = tableName(n);
                     if (edits.deleted.count(name) > 0 || name == edits.renamedFrom) continue;
                     EXPECT_TRUE(has(rows, {CompareItemKind::Pair, name, name})) << name;
                 }
             }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            if (c.click != nullptr) clickItemBox(box(c.click));
            for (int b = 0; b < 4; ++b) EXPECT_EQ(box(boxNames[b])->isChecked(), c.states[b]) << boxNames[b];
            c.check(topRows(sheet));
        }
        // An equal table is plain and opens on demand, on both sides at once.
        QTreeWidgetItem* same = topItem(page.sourceTree(), "T000");
        QTreeWidgetItem* partner = topItem(page.targetTree(), "T000");
        ASSERT_NE(same, nullptr);
        ASSERT_NE(partner, nullptr);
        EXPECT_TRUE(has(topRows(sheet), unchanged));
        EXPECT_EQ(same->foreground(0).color(), QColor(Qt::black));
        EXPECT_FALSE(same->font(0).bold());
        EXPECT_TRUE(topItem(page.sourceTree(), "T100")->font(0).bold()) << "a differing row is bold";
        EXPECT_EQ(same->childCount(), 0) << "made once opened";
        EXPECT_EQ(same->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        clickItem(page.sourceTree(), same);
        same->setExpanded(true);
        EXPECT_TRUE(partner->isExpanded());
        QStringList below;
        for (QTreeWidgetItem* row : wizards::testing::rowsThroughGroups(page.sourceTree(), same)) below << row->text(0);
        EXPECT_TRUE(below.contains("ID")) << below.join(", ").toStdString();
        ASSERT_EQ(partner->childCount(), same->childCount());
        for (int c = 0; c < same->childCount(); ++c) EXPECT_EQ(partner->child(c)->text(0), same->child(c)->text(0));
        sheetShot(sheet, "compare-display-everything");
        // Next Difference passes over the equal rows.
        page.sourceTree()->setCurrentItem(same);
        auto* next = page.findChild<QAbstractButton*>("nextDifference");
        ASSERT_TRUE(next->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        QTreeWidgetItem* at = page.sourceTree()->currentItem();
        ASSERT_NE(at, nullptr);
        EXPECT_NE(at, same);
        EXPECT_FALSE(page.items()[wizards::CompareTree::rowOf(at)].equal) << at->text(0).toStdString();
        ASSERT_NE(page.targetTree()->currentItem(), nullptr);
        EXPECT_EQ(wizards::CompareTree::rowOf(page.targetTree()->currentItem()), wizards::CompareTree::rowOf(at))
            << "its partner is selected too";
        // "Expand All Differences" opens what differs below the row and closes what does not.
        auto* expandAll = page.findChild<QAbstractButton*>("expandAllDifferences");
        ASSERT_NE(expandAll, nullptr);
        clickItem(page.sourceTree(), same);
        ASSERT_TRUE(same->isExpanded());
        ASSERT_TRUE(expandAll->isEnabled());
        QTest::mouseClick(expandAll, Qt::LeftButton);
        EXPECT_FALSE(same->isExpanded()) << "an equal table closes";
        EXPECT_FALSE(partner->isExpanded());
        QTreeWidgetItem* differing = topItem(page.sourceTree(), "T100");
        ASSERT_NE(differing, nullptr);
        differing->setExpanded(false);
        clickItem(page.sourceTree(), differing);
        QTest::mouseClick(expandAll, Qt::LeftButton);
        EXPECT_TRUE(differing->isExpanded());
        EXPECT_TRUE(topItem(page.targetTree(), "T100")->isExpanded());
        for (int c = 0; c < differing->childCount(); ++c) {
            const wizards::CompareItem& r = page.items()[wizards::CompareTree::rowOf(differing->child(c))];
            if (r.kind == CompareItemKind::TypeGroup) {
                EXPECT_EQ(differing->child(c)->isExpanded(), !r.equal) << differing->child(c)->text(0).toStdString();
            }
        }
        for (QTreeWidgetItem* row : wizards::testing::rowsThroughGroups(page.sourceTree(), differing)) {
            const wizards::CompareItem& r = page.items()[wizards::CompareTree::rowOf(row)];
            if (r.kind == CompareItemKind::Pair) {
                EXPECT_EQ(row->isExpanded(), !r.equal) << row->text(0).toStdString();
            }
        }
        EXPECT_EQ(page.sourceTree()->currentItem(), differing) << "the row it started from stays selected";
        // Checked again, the equal rows go.
        clickItemBox(box("onlyDifferences"));
        EXPECT_EQ(topRows(sheet), all);
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
}

// Below the compared models and below each pair the objects stand in one
// group per type; the side without the object shows "- - - -". Each display
// box keeps the groups that lead to what it shows: a group of equal objects
// goes with "Only Differences", one whose objects one side alone holds stays
// empty with "Only &Matched Objects". The tables: NEW0 the source's alone,
// T010 the target's alone, T100 differing below (its new column EXTRA),
// T000 equal, and T101 below which a relation the source alone holds stands.
TEST_F(ModelCompareTest, ObjectsStandInTypeGroupsFacingPlaceholders) {
    buildVersions();
    opf::model* m = currentModel();
    m->begin_transaction("Relate");
    ASSERT_NE(nbx::diagrams::NBXDiagramEdits::createRelation(table("NEW0"), table("T101"),
                                                             nbx::diagrams::NBXDiagramEdits::non_identifying),
              nullptr);
    ASSERT_NE(m->end_transaction(), nullptr);
    runCompare([&](ModelCompareSheet& sheet) {
        chooseTargetAndNext(sheet);
        ASSERT_TRUE(waitForComparePage(sheet));
        wizards::ModelComparePage& page = *sheet.comparePage();
        QTreeWidget* source = page.sourceTree();
        QTreeWidget* target = page.targetTree();
        const auto kindOf = [&page](const QTreeWidgetItem* item) {
            return page.items()[wizards::CompareTree::rowOf(item)];
        };
        // "source|target" of a table's row, "" when not shown.
        const auto tableRow = [&](const QString& name) -> std::string {
            QTreeWidgetItem* row = topItem(source, name);
            if (row == nullptr) row = wizards::testing::facingRow(topItem(target, name), source);
            if (row == nullptr) return "";
            return (row->text(0) + '|' + wizards::testing::facingRow(row, target)->text(0)).toStdString();
        };
        // The groups below a table's row, "type[rows]" each, in order; "-" when the table is not shown.
        const auto groupsBelow = [&](const QString& name) -> std::string {
            QTreeWidgetItem* row = topItem(source, name);
            if (row == nullptr) return "-";
            std::string out;
            for (int c = 0; c < row->childCount(); ++c) {
                QTreeWidgetItem* group = row->child(c);
                const wizards::CompareItem& r = kindOf(group);
                if (r.kind != CompareItemKind::TypeGroup) continue;
                EXPECT_EQ(wizards::testing::facingRow(group, target)->text(0), group->text(0));
                const std::string type = r.type == nbx::meta_type::column     ? "column"
                                         : r.type == nbx::meta_type::relation ? "relation"
                                                                              : std::to_string(r.type);
                out += (out.empty() ? "" : " ") + type + "[" + std::to_string(group->childCount()) + "]";
            }
            return out;
        };
        struct Case {
            const char* what;
            const char* click;  // null: as the page opens
            std::string newTable, goneTable, extended, equal;
            std::string belowExtended, belowRelated;
        };
        const std::string none = kNone;
        const Case cases[] = {
            // T101's columns: ID, equal, and the relation's key column, the source's alone.
            {"only differences: a type of equal objects has no group", nullptr, "NEW0|" + none, none + "|T010",
             "T100|T100", "", "column[1]", "column[1] relation[1]"},
            {"target only objects", "targetOnlyObjects", "", none + "|T010", "", "", "-", "-"},
            {"source only objects", "sourceOnlyObjects", "NEW0|" + none, "", "T100|T100", "", "column[1]",
             "column[1] relation[1]"},
            {"only matched: a group of one-sided objects stays, empty", "onlyMatchedObjects", "", "", "T100|T100", "",
             "column[0]", "column[0] relation[0]"},
            {"everything", "onlyDifferences", "NEW0|" + none, none + "|T010", "T100|T100", "T000|T000", "column[2]",
             "column[2] relation[1]"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            if (c.click != nullptr) clickItemBox(page.findChild<QCheckBox*>(c.click));
            if (std::string(c.click != nullptr ? c.click : "") == "onlyDifferences")
                clickItemBox(page.findChild<QCheckBox*>("onlyMatchedObjects"));  // and the matched ones off again
            for (int at = 0; at < source->topLevelItemCount(); ++at)
                EXPECT_EQ(kindOf(source->topLevelItem(at)).kind, CompareItemKind::TypeGroup);
            EXPECT_EQ(tableRow("NEW0"), c.newTable);
            EXPECT_EQ(tableRow("T010"), c.goneTable);
            EXPECT_EQ(tableRow("T100"), c.extended);
            EXPECT_EQ(tableRow("T000"), c.equal);
            EXPECT_EQ(groupsBelow("T100"), c.belowExtended);
            EXPECT_EQ(groupsBelow("T101"), c.belowRelated);
        }
        // The tables' group: the type's name on both sides, red and bold while it holds a difference;
        // a placeholder is plain.
        QTreeWidgetItem* tables = topItem(source, "T100")->parent();
        ASSERT_NE(tables, nullptr);
        QTreeWidgetItem* targetTables = wizards::testing::facingRow(tables, target);
        EXPECT_EQ(tables->text(0), "Table");
        EXPECT_EQ(targetTables->text(0), "Table");
        for (QTreeWidgetItem* group : {tables, targetTables}) {
            EXPECT_EQ(group->foreground(0).color(), QColor(255, 0, 0));
            EXPECT_TRUE(group->font(0).bold());
            EXPECT_FALSE(group->icon(0).isNull()) << "the type's picture";
        }
        QTreeWidgetItem* placeholder = wizards::testing::facingRow(topItem(source, "NEW0"), target);
        EXPECT_EQ(placeholder->foreground(0).color(), QColor(Qt::black));
        EXPECT_TRUE(placeholder->icon(0).isNull());
        QTreeWidgetItem* related = topItem(source, "T101");
        related->setExpanded(true);
        // An equal table's rows below are made once it opens: its one column's group, equal.
        QTreeWidgetItem* same = topItem(source, "T000");
        same->setExpanded(true);
        QTreeWidgetItem* equalColumns = same->child(same->childCount() - 1);
        ASSERT_EQ(kindOf(equalColumns).kind, CompareItemKind::TypeGroup);
        ASSERT_EQ(kindOf(equalColumns).type, nbx::meta_type::column);
        EXPECT_EQ(equalColumns->childCount(), 1);
        EXPECT_EQ(equalColumns->foreground(0).color(), QColor(Qt::black)) << "its columns are equal";
        EXPECT_FALSE(equalColumns->font(0).bold());

        // "Expand All Differences" from the tables' group opens what differs and closes what does not.
        auto* expandAll = page.findChild<QAbstractButton*>("expandAllDifferences");
        ASSERT_NE(expandAll, nullptr);
        QTreeWidgetItem* extended = topItem(source, "T100");
        equalColumns->setExpanded(true);
        extended->setExpanded(false);
        clickItem(source, tables);
        ASSERT_TRUE(expandAll->isEnabled()) << "from a type group";
        QTest::mouseClick(expandAll, Qt::LeftButton);
        EXPECT_TRUE(tables->isExpanded());
        EXPECT_TRUE(targetTables->isExpanded());
        EXPECT_TRUE(extended->isExpanded());
        EXPECT_TRUE(extended->child(extended->childCount() - 1)->isExpanded()) << "its columns' group differs";
        EXPECT_FALSE(same->isExpanded()) << "an equal table closes";
        EXPECT_FALSE(equalColumns->isExpanded()) << "an equal group closes";
        EXPECT_TRUE(related->isExpanded());
        EXPECT_EQ(source->currentItem(), tables) << "the row it started from stays selected";
        sheetShot(sheet, "compare-type-groups");
        // Not from a property row.
        QTreeWidgetItem* property = extended->child(0);
        ASSERT_EQ(kindOf(property).kind, CompareItemKind::Property);
        clickItem(source, property);
        EXPECT_FALSE(expandAll->isEnabled());

        // The trees rebuilt keep the groups open that were, and closed those that were not.
        tables->setExpanded(true);
        extended->child(extended->childCount() - 1)->setExpanded(false);
        clickItemBox(page.findChild<QCheckBox*>("dependencies"));
        clickItemBox(page.findChild<QCheckBox*>("dependencies"));
        tables = topItem(source, "T100")->parent();
        extended = topItem(source, "T100");
        EXPECT_TRUE(tables->isExpanded());
        EXPECT_TRUE(extended->isExpanded());
        EXPECT_FALSE(extended->child(extended->childCount() - 1)->isExpanded());

        // T100's new column moved into the target leaves T100 equal; undone,
        // T100 comes back with its columns' group made again.
        clickItemBox(page.findChild<QCheckBox*>("onlyDifferences"));
        clickItem(source, extraColumnRow(page));
        QTest::mouseClick(page.findChild<QAbstractButton*>("updateTarget"), Qt::LeftButton);
        EXPECT_EQ(tableRow("T100"), "");
        QTest::mouseClick(page.findChild<QAbstractButton*>("compareUndo"), Qt::LeftButton);
        EXPECT_EQ(tableRow("T100"), "T100|T100");
        EXPECT_EQ(groupsBelow("T100"), "column[1]");
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
}

// "Dependencies" shows under an object what it refers to that the other
// side lacks: a relation the source alone holds, from NEW0 (the source's
// alone too) to T101, refers to NEW0.
TEST_F(ModelCompareTest, DependenciesShowWhatAnObjectRefersToThatTheOtherSideLacks) {
    buildVersions();
    opf::model* m = currentModel();
    m->begin_transaction("Relate");
    opf::object* relation = nbx::diagrams::NBXDiagramEdits::createRelation(
        table("NEW0"), table("T101"), nbx::diagrams::NBXDiagramEdits::non_identifying);
    ASSERT_NE(relation, nullptr);
    ASSERT_NE(m->end_transaction(), nullptr);
    const QString relationName = QString::fromStdString(opf::object_name(relation));
    runCompare([&](ModelCompareSheet& sheet) {
        chooseTargetAndNext(sheet);
        ASSERT_TRUE(waitForComparePage(sheet));
        wizards::ModelComparePage& page = *sheet.comparePage();
        // The relation's row below its table, in the source tree.
        auto relationRow = [&]() -> QTreeWidgetItem* {
            QTreeWidgetItem* t101 = topItem(page.sourceTree(), "T101");
            if (t101 == nullptr) return nullptr;
            t101->setExpanded(true);
            return wizards::testing::rowThroughGroups(page.sourceTree(), relationName, t101);
        };
        QTreeWidgetItem* row = relationRow();
        ASSERT_NE(row, nullptr) << relationName.toStdString();
        EXPECT_EQ(row->childCount(), 0) << "an object one side holds has no rows below without Dependencies";
        clickItemBox(page.findChild<QCheckBox*>("dependencies"));
        row = relationRow();
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->childCount(), 1);
        QTreeWidgetItem* group = row->child(0);
        EXPECT_EQ(group->text(0), "Unresolved Dependencies");
        group->setExpanded(true);
        QStringList entries;
        for (int c = 0; c < group->childCount(); ++c) {
            entries << group->child(c)->text(0);
            EXPECT_EQ(group->child(c)->foreground(0).color(), QColor(249, 145, 68));
        }
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const QString& e) {
            return e.startsWith("Reference: ") && e.endsWith("NEW0");
        })) << entries.join(", ").toStdString();
        // The target side faces each entry with a placeholder, and no entry moves.
        QTreeWidgetItem* facing = wizards::testing::facingRow(row, page.targetTree());
        ASSERT_NE(facing, nullptr);
        EXPECT_EQ(facing->text(0).toStdString(), kNone) << "the relation the target lacks";
        ASSERT_EQ(facing->childCount(), 1);
        ASSERT_GT(facing->child(0)->childCount(), 0);
        EXPECT_EQ(facing->child(0)->child(0)->text(0).toStdString(), kNone);
        sheetShot(sheet, "compare-dependencies");
        clickItem(page.sourceTree(), group->child(0));
        EXPECT_FALSE(page.findChild<QAbstractButton*>("updateTarget")->isEnabled());
        EXPECT_FALSE(page.findChild<QAbstractButton*>("updateSource")->isEnabled());
        clickItemBox(page.findChild<QCheckBox*>("dependencies"));
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
}

// The update buttons stand beside the bar between the two trees, above and
// below them, and move with it; Delete takes an object only one side holds
// from that side, one undoable change of that model.
TEST_F(ModelCompareTest, TheUpdateButtonsFollowTheBarAndDeleteTakesAOneSidedObject) {
    const VersionEdits edits = buildVersions();
    runCompare([&](ModelCompareSheet& sheet) {
        chooseTargetAndNext(sheet);
        ASSERT_TRUE(waitForComparePage(sheet));
        wizards::ModelComparePage& page = *sheet.comparePage();
        QSplitter* splitter = page.splitter();
        ASSERT_NE(splitter, nullptr);
        QTest::qWait(20);
        auto expectBeside = [&](const char* when) {
            SCOPED_TRACE(when);
            QSplitterHandle* bar = splitter->handle(1);
            const int left = bar->mapTo(&page, QPoint(0, 0)).x();
            const int right = bar->mapTo(&page, QPoint(bar->width(), 0)).x();
            auto* display = page.findChild<QGroupBox*>("compareDisplay");
            ASSERT_NE(display, nullptr);
            // Update Target (from the source, left, into the target) left of the bar.
            for (const char* name : {"updateTarget", "updateTargetLower"}) {
                auto* b = page.findChild<QAbstractButton*>(name);
                ASSERT_NE(b, nullptr) << name;
                EXPECT_TRUE(b->isVisible()) << name;
                EXPECT_EQ(b->geometry().right() + 1, left) << name;
            }
            for (const char* name : {"updateSource", "updateSourceLower"}) {
                auto* b = page.findChild<QAbstractButton*>(name);
                ASSERT_NE(b, nullptr) << name;
                EXPECT_EQ(b->x(), right) << name;
            }
            EXPECT_LE(page.findChild<QAbstractButton*>("updateTargetLower")->geometry().bottom(), display->y());
            EXPECT_LT(page.findChild<QAbstractButton*>("updateTarget")->y(),
                      page.sourceTree()->mapTo(&page, QPoint()).y());
        };
        expectBeside("as the page opens");
        // The bar dragged 120 pixels to the left.
        QSplitterHandle* bar = splitter->handle(1);
        const int before = splitter->sizes().front();
        const QPoint grip(bar->width() / 2, bar->height() / 2);
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, bar->mapToGlobal(at), Qt::LeftButton, buttons, {});
            QApplication::sendEvent(bar, &e);
        };
        send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
        send(QEvent::MouseMove, grip - QPoint(60, 0), Qt::LeftButton);
        send(QEvent::MouseMove, grip - QPoint(120, 0), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, grip - QPoint(120, 0), Qt::NoButton);
        EXPECT_LT(splitter->sizes().front(), before - 100);
        expectBeside("after the bar moved");
        sheetShot(sheet, "compare-tool-bars");

        // Delete on the target's old table takes it out of the target's model.
        auto* remove = page.findChild<QAbstractButton*>("deleteDifference");
        ASSERT_NE(remove, nullptr);
        EXPECT_FALSE(remove->isEnabled()) << "nothing selected";
        clickItem(page.targetTree(), topItem(page.targetTree(), "T101"));
        EXPECT_FALSE(remove->isEnabled()) << "both sides hold it";
        clickItem(page.targetTree(), topItem(page.targetTree(), "T010"));
        ASSERT_TRUE(remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
        EXPECT_EQ(opf::child_by_name(sheet.comparedModel()->as_object(), "T010", nbx::meta_type::table), nullptr);
        EXPECT_EQ(table("T010"), nullptr) << "the source never had it";
        std::vector<Row> left = expectedRows(edits);
        std::erase(left, Row{CompareItemKind::TargetOnly, kNone, "T010"});
        EXPECT_EQ(topRows(sheet), left);
        QTest::mouseClick(page.findChild<QAbstractButton*>("compareUndo"), Qt::LeftButton);
        EXPECT_NE(opf::child_by_name(sheet.comparedModel()->as_object(), "T010", nbx::meta_type::table), nullptr);
        EXPECT_EQ(topRows(sheet), expectedRows(edits));
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

// The compare page gives the sheet the size it had there when last left,
// and the sheet its own size back when it leaves.
TEST_F(ModelCompareTest, TheComparePageRemembersTheSheetsSize) {
    buildVersions();
    struct Case {
        const char* what;
        QSize resizedTo;  // on the compare page; empty: left as opened
        QSize opensAt;    // the next time on the compare page
    };
    // The page's buttons make the sheet wider than 800 pixels at the least.
    const Case cases[] = {
        {"never sized: 800 high, as narrow as its buttons let it", {}, {0, 800}},
        {"made larger", {1240, 900}, {1240, 900}},
        {"made smaller", {1180, 480}, {1180, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.resizedTo.isEmpty()) {
            for (const char* name : {"CompareSizeCX", "CompareSizeCY"}) settings().writeInt("Dialogs", name, 0);
        }
        runCompare([&](ModelCompareSheet& sheet) {
            const QSize selecting = sheet.size();
            chooseTargetAndNext(sheet);
            ASSERT_TRUE(waitForComparePage(sheet));
            if (!c.resizedTo.isEmpty()) {
                sheet.resize(c.resizedTo);
                QApplication::processEvents();
            }
            QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
            EXPECT_EQ(sheet.size(), selecting) << "the sheet's own size back";
        });
        runCompare([&](ModelCompareSheet& sheet) {
            chooseTargetAndNext(sheet);
            ASSERT_TRUE(waitForComparePage(sheet));
            QApplication::processEvents();
            const int narrowest = std::max(800, sheet.minimumSizeHint().width());
            EXPECT_EQ(sheet.size(), QSize(c.opensAt.width() == 0 ? narrowest : c.opensAt.width(), c.opensAt.height()));
            QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        });
    }
    settings().writeInt("Dialogs", "CompareSizeMaximized", 1);
    runCompare([&](ModelCompareSheet& sheet) {
        chooseTargetAndNext(sheet);
        ASSERT_TRUE(waitForComparePage(sheet));
        EXPECT_TRUE(sheet.windowState().testFlag(Qt::WindowMaximized));
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(settings().readInt("Dialogs", "CompareSizeMaximized"), 1) << "left maximized";
}

// One side of a compared row as the file-compare program reads it.
TEST(DifferenceFilesTest, ARowIsWrittenWithItsOpenedSubRowsAsIndentedLines) {
    struct Case {
        const char* what;
        QString text;        // the selected row's
        bool opened;         // its sub-rows shown
        QByteArray written;  // the whole file
    };
    const Case cases[] = {
        {"a closed row alone", "T100", false, "T100\r\n"},
        {"an opened row, its sub-rows and theirs", "T100", true,
         "T100\r\n    ID\r\n    EXTRA\r\n        text\n            second\r\n"},
        {"line feeds", "one\ntwo", false, "one\n    two\r\n"},
        {"carriage returns", "one\rtwo", false, "one\r    two\r\n"},
        {"CR LF, whatever else", "one\r\ntwo\nthree", false, "one\r\n    two\nthree\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTreeWidget tree;
        auto* row = new QTreeWidgetItem(QStringList{c.text});
        tree.addTopLevelItem(row);
        tree.addTopLevelItem(new QTreeWidgetItem(QStringList{"a sibling is not written"}));
        row->addChild(new QTreeWidgetItem(QStringList{"ID"}));
        auto* extra = new QTreeWidgetItem(QStringList{"EXTRA"});
        row->addChild(extra);
        extra->addChild(new QTreeWidgetItem(QStringList{"text\nsecond"}));
        row->setExpanded(c.opened);
        extra->setExpanded(true);
        EXPECT_EQ(wizards::itemText(tree, row, false, 0), c.written);
    }
}

// "Difference Details..." hands both sides of the selected row to the user's
// lines, which see the two files, and the files go once the lines ended.
TEST_F(ModelCompareTest, DifferenceDetailsHandBothSidesToTheUsersCompareProgram) {
    buildVersions();
    const QString copies = tempPath("copies");
    ASSERT_TRUE(QDir().mkpath(copies));
    const QString cp = QStandardPaths::findExecutable("cp");
    ASSERT_FALSE(cp.isEmpty());
    settings().writeString("Reporting", "Compare Diff Cmd",
                           cp + " %File1 \"" + copies + "/source side.txt\"\r\n" + cp + " %File2 \"" + copies +
                               "/target side.txt\"\r\n" + cp + " %File1 %File2 \"" + copies + "\"");
    // The compare opens with its rows closed: each side is the row's one line.
    settings().writeInt("Settings", "ExpAllCmpr", 0);
    QStringList temporaries;
    runCompare(
        [&](ModelCompareSheet& sheet) {
            chooseTargetAndNext(sheet);
            ASSERT_TRUE(waitForComparePage(sheet));
            wizards::ModelComparePage& page = *sheet.comparePage();
            auto* explore = page.findChild<QAbstractButton*>("exploreDifference");
            EXPECT_FALSE(explore->isEnabled()) << "no row selected";
            // A click in the source tree selects the partner, the target tree's row compared.
            clickItem(page.sourceTree(), topItem(page.sourceTree(), "T101"));
            ASSERT_TRUE(explore->isEnabled());
            QTest::mouseClick(explore, Qt::LeftButton);
            // The lines run without waiting for each other.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QDir(copies).entryList(QDir::Files).size() == 4; }, 5000));
            for (const QString& name : QDir(copies).entryList(QDir::Files))
                if (!name.endsWith("side.txt")) temporaries << QDir::temp().filePath(name);
            QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        },
        {clickButtonNamed("runCommands")});
    struct Side {
        const char* file;
        QByteArray text;
    };
    for (const Side& side : {Side{"source side.txt", "T101\r\n"}, Side{"target side.txt", "T101\r\n"}}) {
        QFile written(copies + '/' + side.file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << side.file;
        EXPECT_EQ(written.readAll(), side.text) << side.file;
    }
    ASSERT_EQ(temporaries.size(), 2) << "each side in a file of its own";
    for (const QString& file : temporaries)
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(file); }, 5000)) << "removed: " << file.toStdString();
}

TEST_F(ModelCompareTest, ACancelledRunClosesTheSheetAndLeavesNoModel) {
    buildVersions();
    const std::size_t modelsBefore = opf::framework::instance().models().size();
    const std::string undoBefore = lastUndoName();
    runCompare([&](ModelCompareSheet& sheet) {
        // Cancel is clicked as soon as the run shows its first line.
        bool clicked = false;
        QObject::connect(sheet.runPage()->runLog()->lines()->model(), &QAbstractItemModel::rowsInserted, &sheet,
                         [&sheet, &clicked] {
                             if (clicked) return;
                             clicked = true;
                             EXPECT_TRUE(sheet.runPage()->running());
                             EXPECT_FALSE(sheet.nextButton()->isEnabled()) << "held while the run goes on";
                             EXPECT_FALSE(sheet.backButton()->isEnabled());
                             EXPECT_TRUE(sheet.cancelButton()->isEnabled());
                             sheetShot(sheet, "compare-run-cancelled");
                             QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
                         });
        chooseTargetAndNext(sheet);
        for (int waited = 0; waited < 200 && sheet.isVisible(); ++waited) QTest::qWait(50);
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_EQ(sheet.result(), QDialog::Rejected);
        EXPECT_EQ(sheet.engine(), nullptr);
        EXPECT_EQ(sheet.targetModel(), nullptr);
        EXPECT_TRUE(sheet.runPage()->runLog()->lines()->count() > 0);
    });
    EXPECT_EQ(opf::framework::instance().models().size(), modelsBefore);
    // The model gained only the compare filter its options were kept in.
    EXPECT_EQ(lastUndoName(), "Create Model Compare Filter");
    currentModel()->undo();
    EXPECT_EQ(lastUndoName(), undoBefore);
}

// "Compare Objects": the saved version's objects by type, a type and single
// tables checked and unchecked with the mouse, the choice read back as the
// compare takes it, and the compare then holding only the chosen tables of
// the saved version.
TEST_F(ModelCompareTest, CompareObjectsPicksTypesAndSingleTablesAndTheCompareTakesOnlyThose) {
    using Tree = wizards::CnubixDatabaseInstancesTree;
    const VersionEdits edits = buildVersions();
    runCompare([&](ModelCompareSheet& sheet) {
        QLineEdit* file = sheet.selectPage()->fileEdit();
        QTest::keyClicks(file, targetFile);
        QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
        // The compare options as they come: every type.
        ASSERT_EQ(sheet.currentPage(), sheet.optionsPage());
        QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
        ASSERT_EQ(sheet.currentPage(), sheet.instancesPage());
        EXPECT_EQ(sheet.windowTitle(), "Create Model Source - Compare Objects");
        wizards::CnubixModelInstanceFiltersPage& page = *sheet.instancesPage();
        Tree& tree = *page.tree();
        QTreeWidgetItem* tables = tree.typeItem(nbx::meta_type::table);
        ASSERT_NE(tables, nullptr);
        EXPECT_EQ(tables->checkState(0), Qt::Checked);
        EXPECT_TRUE(tree.isFullyChecked(tables)) << "never opened: all of its objects";
        EXPECT_EQ(tables->childCount(), 0);
        // Not yet opened, the type keeps the tables chosen before; set whole, it takes all or none.
        const opf::object* t001 = opf::child_by_name(sheet.targetModel()->as_object(), "T001", nbx::meta_type::table);
        ASSERT_NE(t001, nullptr);
        const Tree::InstancesByType before{{nbx::meta_type::table, {t001->id()}}};
        EXPECT_EQ(tree.chosenInstances(before), before);
        QTest::mouseClick(page.clearAllButton(), Qt::LeftButton);
        EXPECT_EQ(tree.chosenInstances(before).at(nbx::meta_type::table), std::vector<std::uint32_t>{});
        QTest::mouseClick(page.selectAllButton(), Qt::LeftButton);
        EXPECT_EQ(tree.chosenInstances(before).count(nbx::meta_type::table), 0u);
        tree.expandItem(tables);
        ASSERT_NE(childRow(tables, "T010"), nullptr) << "the saved version's tables";
        EXPECT_EQ(childRow(tables, "NEW0"), nullptr) << "not the open model's";

        // The names of a choice's ids in the model read.
        const auto names = [&sheet](const std::vector<std::uint32_t>& ids) {
            std::set<std::string> out;
            for (const std::uint32_t id : ids) out.insert(opf::object_name(sheet.targetModel()->find_object(id)));
            return out;
        };
        std::set<std::string> everyTable;
        for (int at = 0; at < tables->childCount(); ++at) everyTable.insert(tables->child(at)->text(0).toStdString());
        const auto allBut = [&everyTable](const std::string& name) {
            std::set<std::string> rest = everyTable;
            rest.erase(name);
            return rest;
        };
        struct Case {
            const char* what;
            std::vector<QString> clicks;  // table names; empty: the type itself
            Qt::CheckState type;
            std::optional<std::set<std::string>> entry;  // none: all the type's objects
        };
        const Case cases[] = {
            {"as opened", {}, Qt::Checked, std::nullopt},
            {"one table unchecked", {"T001"}, Qt::PartiallyChecked, allBut("T001")},
            {"the type unchecked, every table with it", {""}, Qt::Unchecked, std::set<std::string>{}},
            {"the type unchecked, two tables checked",
             {"", "T100", "T101"},
             Qt::PartiallyChecked,
             std::set<std::string>{"T100", "T101"}},
            {"a partially checked type clicked goes unchecked", {"T001", ""}, Qt::Unchecked, std::set<std::string>{}},
            {"the type unchecked and checked again", {"", ""}, Qt::Checked, std::nullopt},
            {"the one unchecked table checked again", {"T001", "T001"}, Qt::Checked, std::nullopt},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            QTest::mouseClick(page.selectAllButton(), Qt::LeftButton);
            for (const QString& click : c.clicks)
                clickCheckBox(tree, click.isEmpty() ? tables : childRow(tables, click));
            EXPECT_EQ(tables->checkState(0), c.type);
            EXPECT_EQ(tree.isFullyChecked(tables), c.type == Qt::Checked);
            const Tree::InstancesByType chosen = tree.chosenInstances({});
            const auto entry = chosen.find(nbx::meta_type::table);
            ASSERT_EQ(entry != chosen.end(), c.entry.has_value());
            if (c.entry) {
                EXPECT_EQ(names(entry->second), *c.entry);
            }
        }

        // The compare of T100 and T101 alone: the open model's own tables
        // are not offered here and stay in.
        QTest::mouseClick(page.clearAllButton(), Qt::LeftButton);
        for (int at = 0; at < tree.topLevelItemCount(); ++at)
            EXPECT_EQ(tree.topLevelItem(at)->checkState(0), Qt::Unchecked)
                << tree.topLevelItem(at)->text(0).toStdString();
        clickCheckBox(tree, childRow(tables, "T100"));
        clickCheckBox(tree, childRow(tables, "T101"));
        sheetShot(sheet, "compare-objects-two-tables");
        QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
        ASSERT_TRUE(waitForComparePage(sheet));
        std::vector<Row> expected{{CompareItemKind::Pair, "T100", "T100"},
                                  {CompareItemKind::Pair, "T101", "T101"},
                                  {CompareItemKind::SourceOnly, edits.renamedTo, kNone}};
        for (const std::string& n : edits.added) expected.push_back({CompareItemKind::SourceOnly, n, kNone});
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(topRows(sheet), expected);
        sheetShot(sheet, "compare-two-tables-differences");
        QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    });
}

// Back from "Compare Objects" to the type page takes back what Next made:
// the new model closes, a Model Source made in the open model goes, and
// the model the user has open stays open; so does Cancel.
TEST_F(ModelCompareTest, BackFromCompareObjectsClosesOnlyTheModelTheDeriveMade) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* open = currentModel();
    const auto modelSources = [open] {
        std::vector<opf::object*> links;
        opf::children_by_type(open->as_object(), links, nbx::meta_type::model_source);
        return links.size();
    };
    const std::size_t modelsBefore = opf::framework::instance().models().size();
    struct Case {
        const char* what;
        std::function<void(wizards::DerivedModelTypePage&)> choose;
        std::size_t linksInOpenModel;  // after Next
        std::size_t modelsMade;        // by Next
    };
    const Case cases[] = {
        {"towards the physical level: the Model Source lives in the new model",
         [](wizards::DerivedModelTypePage& p) {
             p.databaseCombo()->setCurrentIndex(p.databaseCombo()->findText("MySQL", Qt::MatchStartsWith));
         },
         0, 2},  // and the snapshot of the open model that its Model Source keeps
        {"towards the logical level: the Model Source lives in the open model",
         [](wizards::DerivedModelTypePage& p) { p.logicalButton()->click(); }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool reached = false;
        answerNext([&](QDialog& dialog) {
            auto* sheet = dynamic_cast<wizards::DeriveModelSheet*>(&dialog);
            EXPECT_NE(sheet, nullptr);
            if (sheet == nullptr) return dialog.result();
            reached = true;
            c.choose(*sheet->typePage());
            EXPECT_TRUE(sheet->nextButton()->isVisible() && sheet->finishButton()->isVisible()) << "Next or Finish";
            for (int pass = 0; pass < 2; ++pass) {
                QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
                EXPECT_EQ(sheet->currentPage(), sheet->instancesPage());
                EXPECT_TRUE(sheet->finishButton()->isVisible());
                EXPECT_FALSE(sheet->nextButton()->isVisible());
                EXPECT_NE(sheet->derivedModel(), nullptr);
                EXPECT_EQ(opf::framework::instance().models().size(), modelsBefore + c.modelsMade) << "pass " << pass;
                EXPECT_EQ(modelSources(), c.linksInOpenModel) << "pass " << pass;
                EXPECT_NE(sheet->instancesPage()->tree()->typeItem(nbx::meta_type::table), nullptr);
                if (pass == 0) sheetShot(*sheet, "derive-compare-objects");
                if (pass == 1) break;  // Cancel takes it back from here
                QTest::mouseClick(sheet->backButton(), Qt::LeftButton);
                EXPECT_EQ(sheet->currentPage(), sheet->typePage());
                EXPECT_EQ(sheet->derivedModel(), nullptr);
                EXPECT_EQ(opf::framework::instance().models().size(), modelsBefore);
                EXPECT_EQ(modelSources(), 0u);
                EXPECT_EQ(currentModel(), open);
            }
            QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
            return dialog.result();
        });
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().run(command::deriveNewModel));
        EXPECT_TRUE(reached);
        EXPECT_EQ(opf::framework::instance().models().size(), modelsBefore) << "after Cancel";
        EXPECT_EQ(modelSources(), 0u);
        EXPECT_EQ(currentModel(), open);
    }
}

// Database mode: a wholly checked owner group is named "OWNER.*", any other
// checked name singly, in tree order; checks carry down and up.
TEST_F(ModelCompareTest, DatabaseModeCheckedNamesComeOutAsWholeOwnerGroupsOrSingly) {
    using Tree = wizards::CnubixDatabaseInstancesTree;
    start({examplePath("orders-postgresql.nbx")});
    struct Host : wizards::IInstancesTreeHost {
        opf::model* m = nullptr;
        opf::model* model() const override { return m; }
    } host;
    host.m = currentModel();
    Tree tree(host);
    tree.show();
    tree.showTypes(nullptr);
    QTreeWidgetItem* tables = tree.typeItem(nbx::meta_type::table);
    ASSERT_NE(tables, nullptr);
    tree.addInstanceItem(tables, "LOOSE", nbx::meta_type::table);
    QTreeWidgetItem* sales = tree.addOwnerGroupItem(tables, "SALES", 9);
    QTreeWidgetItem* orders = tree.addInstanceItem(sales, "SALES.ORDERS", nbx::meta_type::table);
    tree.addInstanceItem(sales, "SALES.LINES", nbx::meta_type::table);
    QTreeWidgetItem* hr = tree.addOwnerGroupItem(tables, "HR", 9);
    QTreeWidgetItem* staff = tree.addInstanceItem(hr, "HR.STAFF", nbx::meta_type::table);
    Tree::setLoaded(tables, true);
    EXPECT_EQ(orders->text(0), "ORDERS") << "the name after its owner";

    struct Check {
        QTreeWidgetItem* item;
        int state;
    };
    struct Case {
        const char* what;
        std::vector<Check> checks;  // each with its children
        Qt::CheckState type;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"nothing checked", {}, Qt::Unchecked, {}},
        {"a group checked", {{sales, Tree::Checked}}, Qt::PartiallyChecked, {"SALES.*"}},
        {"one name of a group", {{orders, Tree::Checked}}, Qt::PartiallyChecked, {"SALES.ORDERS"}},
        {"the last name of a group checks the group", {{staff, Tree::Checked}}, Qt::PartiallyChecked, {"HR.*"}},
        {"the type checked", {{tables, Tree::Checked}}, Qt::Checked, {"LOOSE", "SALES.*", "HR.*"}},
        {"the type checked, one name taken out",
         {{tables, Tree::Checked}, {orders, Tree::Unchecked}},
         Qt::PartiallyChecked,
         {"LOOSE", "SALES.LINES", "HR.*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tree.setInstanceCheck(tables, Tree::Unchecked, true);
        for (const Check& check : c.checks) tree.setInstanceCheck(check.item, check.state, true);
        EXPECT_EQ(tables->checkState(0), c.type);
        EXPECT_EQ(tree.isFullyChecked(tables), c.type == Qt::Checked);
        std::vector<std::string> names;
        tree.collectCheckedNames(tables->child(0), names);
        EXPECT_EQ(names, c.names);
    }
    // A type whose names were never read counts as wholly checked once checked.
    QTreeWidgetItem* views = tree.typeItem(nbx::meta_type::view);
    ASSERT_NE(views, nullptr);
    EXPECT_FALSE(tree.isFullyChecked(views));
    tree.setInstanceCheck(views, Tree::Checked, true);
    EXPECT_TRUE(tree.isFullyChecked(views));

    struct Dot {
        std::string text;
        int at;
    };
    for (const Dot& d : {Dot{"SALES.ORDERS", 5}, Dot{"A.B.C", 3}, Dot{"ORDERS", -1}, Dot{"", -1}, Dot{".X", 0}})
        EXPECT_EQ(wizards::findLastDot(d.text), d.at) << d.text;
}

}  // namespace
}  // namespace qm::shell::testing

namespace qm::shell::testing {
namespace {

// "Compare with Model Source" opens where the Model Source lets it: at the
// compare when its file is read and its filter suits both the options and
// the objects pages, at "Compare Objects" when the filter's stored objects
// are not in the file's model, at the options without a filter, and at the
// first page when the file cannot be read as a model.
TEST_F(ModelCompareTest, CompareWithModelSourceStartsWhereTheSourceAndItsFilterLetIt) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    const QString file = tempPath("orders-source.nbx");
    const QString notAModel = tempPath("not-a-model.nbx");
    {
        QFile garbage(notAModel);
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write("this is no model");
    }
    // A table of the file's model, and an id no object of the model has.
    std::vector<opf::object*> tables;
    opf::children_by_type(m->as_object(), tables, nbx::meta_type::table);
    ASSERT_FALSE(tables.empty());
    const std::uint32_t knownTable = tables.front()->id();
    std::uint32_t unknown = 900000;
    while (m->find_object(unknown) != nullptr) ++unknown;

    enum class Opens { compare, instances, options, select };
    struct Case {
        const char* name;
        QString location;
        bool withFilter;
        std::vector<std::uint32_t> storedTables;  // the filter's "Instances" of tables; none: not stored
        Opens opens;
    };
    const std::vector<Case> cases = {
        {"file read, filter taken", file, true, {}, Opens::compare},
        {"file read, stored objects all there", file, true, {knownTable}, Opens::compare},
        {"file read, a stored object gone", file, true, {knownTable, unknown}, Opens::instances},
        {"file read, no filter", file, false, {}, Opens::options},
        {"file missing", tempPath("gone.nbx"), true, {}, Opens::select},
        {"file not a model", notAModel, true, {}, Opens::select},
    };
    const std::size_t modelsBefore = opf::framework::instance().models().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->begin_transaction("Add Model Source");
        opf::object* link = opf::framework::instance().create_object(nbx::meta_type::model_source, m->as_object());
        ASSERT_NE(link, nullptr);
        ASSERT_TRUE(link->set_property(1251, opf::string_property(c.location.toStdString())));
        opf::object* filter = nullptr;
        for (opf::object* child : link->children())
            if (child->type() == nbx::meta_type::model_compare_filter && filter == nullptr) filter = child;
        ASSERT_NE(filter, nullptr) << "a new Model Source comes with its compare filter";
        if (!c.storedTables.empty()) {
            nbx::NBXObjectIdsFilter stored;
            stored.typeIds[nbx::meta_type::table] = c.storedTables;
            ASSERT_TRUE(filter->set_property(1273, nbx::ids_filter_property(stored)));
        }
        ASSERT_NE(m->end_transaction(), nullptr);
        // The file holds the model as it now is, its Model Source too.
        if (c.location == file) {
            ASSERT_TRUE(nbx::NBXModel::saveFile(m, QFile::encodeName(file).toStdString(), false, false));
        }

        {
            ModelCompareSheet sheet(link, c.withFilter ? filter : nullptr, &frame());
            sheet.show();
            ASSERT_TRUE(sheet.startCompare());
            const wizards::WizardPage* expected = nullptr;
            switch (c.opens) {
            case Opens::compare: expected = sheet.comparePage(); break;
            case Opens::instances: expected = sheet.instancesPage(); break;
            case Opens::options: expected = sheet.optionsPage(); break;
            case Opens::select: expected = sheet.selectPage(); break;
            }
            if (c.opens == Opens::compare) {
                EXPECT_TRUE(waitForComparePage(sheet));
            }
            EXPECT_EQ(sheet.currentPage(), expected) << sheet.windowTitle().toStdString();
            EXPECT_TRUE(sheet.windowTitle().startsWith("Compare with Model Source - "))
                << sheet.windowTitle().toStdString();
            // The page the sheet opens on shows the Model Source's file as chosen.
            EXPECT_EQ(sheet.selectPage()->fileEdit()->text(), c.location);
            if (c.opens == Opens::compare) {
                // The same model on both sides: the trees show no difference.
                if (c.storedTables.empty()) {
                    EXPECT_EQ(topRows(sheet), std::vector<Row>{});
                }
                // The pages passed over are still there behind Back.
                EXPECT_TRUE(sheet.backButton()->isEnabled());
                if (c.storedTables.empty()) sheetShot(sheet, "compare-with-model-source");
            }
            if (c.opens == Opens::instances) {
                // The stored choice is what the page opens with: the table still there checked.
                wizards::CnubixDatabaseInstancesTree& tree = *sheet.instancesPage()->tree();
                QTreeWidgetItem* tablesItem = tree.typeItem(nbx::meta_type::table);
                ASSERT_NE(tablesItem, nullptr);
                tree.expandItem(tablesItem);
                const QString known = QString::fromStdString(opf::object_name(tables.front()));
                ASSERT_NE(childRow(tablesItem, known), nullptr);
                EXPECT_EQ(childRow(tablesItem, known)->checkState(0), Qt::Checked);
                sheetShot(sheet, "compare-with-model-source-objects");
            }
            if (c.opens == Opens::options) {
                // The options keep the Model Source's own filter.
                EXPECT_EQ(sheet.optionsPage()->currentFilter(), filter);
                EXPECT_EQ(sheet.optionsPage()->filterCombo()->currentText().toStdString(),
                          opf::object_full_path_name(filter));
            }
            if (c.location == notAModel) {
                // Another file chosen is compared as a plain file: the Model
                // Source's filter and pairs stay out of it.
                QLineEdit* edit = sheet.selectPage()->fileEdit();
                edit->clear();
                QTest::keyClicks(edit, file);
                QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
                EXPECT_EQ(sheet.currentPage(), sheet.optionsPage());
                EXPECT_EQ(sheet.modelSource(), nullptr);
                ASSERT_NE(sheet.optionsPage()->currentFilter(), nullptr);
                EXPECT_EQ(sheet.optionsPage()->currentFilter()->owner(), m->as_object());
                QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
                EXPECT_EQ(sheet.currentPage(), sheet.instancesPage());
                EXPECT_EQ(sheet.instancesChoice.compareFilter, nullptr);
            }
            QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
            EXPECT_FALSE(sheet.isVisible());
        }
        // Nothing the sheet read stays open.
        EXPECT_EQ(opf::framework::instance().models().size(), modelsBefore);
        ASSERT_TRUE(opf::framework::instance().delete_object_in_transaction(link));
    }
}

}  // namespace
}  // namespace qm::shell::testing
