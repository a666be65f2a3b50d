// The storage pages in the real window: on the MySQL sample model the
// logfile group page (sizes typed with M or G, the cluster engines, the undo
// file) and the table's physical grid refusing a number pasted with other
// characters; on the SQL Server sample the filegroup page and the partition
// scheme page, whose buttons act on the picked place of a filegroup that
// stands more than once, the partition function page (its parameter type,
// boundary side and boundary values), the assembly, full-text catalog and
// full-text index pages and a table placed on a partition scheme; on the
// Oracle sample the Physical pages of a cluster and of its index, of a table
// (heap, index organised or in a cluster with its key columns), a materialized
// view, a LOB storage clause, an overflow segment and a datafile; a MySQL
// datafile's initial size; an index's Physical page on Oracle and SQL
// Server models of several releases; on the DB2 sample a table's
// organisation, overflow, PCTFREE and storage grid, and the pages of its
// dimensions and key sequences. Every edit
// is one undoable change that the page follows back; a refused one leaves no
// transaction open.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "explorer/explorer_path_button.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/binding/hyperlink.h"
#include "framework/binding/list_box_editor.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "grids/grid_edit.h"
#include "grids/grid_pages.h"
#include "grids/physical_props_page.h"
#include "nbx/index_edits.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "nbx/table_organization.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "relational/relational_pages.h"
#include "relational/table_page.h"
#include "storage/datafile_page.h"
#include "storage/db2_dimension_page.h"
#include "storage/db2_key_sequence_page.h"
#include "storage/db2_table_physical_page.h"
#include "storage/db2_tablespace_parts_pages.h"
#include "storage/db2zos_database_page.h"
#include "storage/lob_overflow_physical_pages.h"
#include "storage/oracle_table_physical_page.h"
#include "storage/logfile_group_page.h"
#include "storage/partition_function_page.h"
#include "storage/profile_page.h"
#include "storage/sql_server_storage_pages.h"
#include "storage/sqs_object_pages.h"
#include "storage/tablespace_page.h"
#include "storage/storage_pages.h"
#include "sql_parser_check.h"
#include "support/property_veto.h"
#include "support/script_read_back.h"
#include "support/window_fixture.h"
#include "widgets/dialog_form.h"
#include "support/combo_list.h"
#include "nbx/db2_organization.h"
#include "nbx/meta_type_ids.h"
#include "opf/object_utils.h"
#include "widgets/hyperlink_label.h"
#include <QTreeWidget>

namespace qm::pages::storage {
namespace {

constexpr std::uint32_t logfileGroupType = 175;
constexpr std::uint32_t undoFile = 630;
constexpr std::uint32_t initialSize = 633;
constexpr std::uint32_t undoBufferSize = 635;
constexpr std::uint32_t engine = 597;
constexpr std::uint32_t minRows = 645;
constexpr std::int32_t innoDb = 1;

// A row of a physical page and what its pane says of it: a category by its
// caption (propertyId 0), or a property row by its id.
struct RowDescription {
    std::string caption;
    std::string text;
    std::uint32_t propertyId = 0;
};

class StoragePagesTest : public shell::testing::WindowTest {
protected:
    // A row clicked shows its caption and what it is for in the pane under
    // the grid, as a reader sees the pane: the caption, then the text.
    void expectDescriptions(const grids::COraclePhysPropsPP& page, const std::vector<RowDescription>& expected) {
        grids::OraclePhysPropsGrid* grid = page.grid();
        ASSERT_NE(page.descriptionPane(), nullptr);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        for (const RowDescription& d : expected) {
            QTreeWidgetItem* item = nullptr;
            if (d.propertyId != 0) {
                item = grid->findItemByPropId(d.propertyId);
            } else {
                for (int i = 0; i < grid->topLevelItemCount() && item == nullptr; ++i)
                    if (grid->topLevelItem(i)->text(grids::CPropEditGrid2::captionColumn).toStdString() == d.caption)
                        item = grid->topLevelItem(i);
            }
            ASSERT_NE(item, nullptr) << d.caption;
            grid->scrollToItem(item);
            const QRect at = grid->visualItemRect(item);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(at.left() + 30, at.center().y()));
            QApplication::processEvents();
            EXPECT_EQ(grid->currentItem(), item) << d.caption;
            QTextDocument shown;
            shown.setHtml(page.descriptionPane()->text());
            EXPECT_EQ(shown.toPlainText().toStdString(), d.caption + "\n" + d.text) << d.caption;
            EXPECT_TRUE(page.descriptionPane()->isVisible());
        }
    }
    void SetUp() override {
        installPropertyBrowser();
        grids::registerGridPages();
        registerStoragePages();
        WindowTest::SetUp();
        start({examplePath(sample())});
    }
    virtual QString sample() const { return "orders-mysql.nbx"; }

    CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr);
        return *bar->sheet();
    }

    // An object of the type below the model's root, named, made in a
    // transaction of its own as another part of the program would.
    opf::object* makeInRoot(std::uint32_t type, const std::string& name) {
        return makeChild(type, currentModel()->as_object(), name);
    }
    // Unnamed where the model names the object itself.
    opf::object* makeChild(std::uint32_t type, opf::object* owner, const std::string& name = {}) {
        opf::property_list values;
        if (!name.empty()) values.emplace_back(1, std::make_unique<opf::string_property>(name));
        return opf::framework::instance().create_object_in_transaction(type, owner, std::move(values));
    }

    // A logfile group of the model, made as another part of the program would.
    opf::object* addLogfileGroup(const std::string& name) {
        opf::property_list values;
        values.emplace_back(1, std::make_unique<opf::string_property>(name));
        values.emplace_back(undoFile, std::make_unique<opf::string_property>("undo_1.log"));
        values.emplace_back(engine, std::make_unique<opf::int_property>(innoDb));
        return opf::framework::instance().create_object_in_transaction(logfileGroupType,
                                                                       currentModel()->as_object(), std::move(values));
    }

    // A new logfile group LG_UNDO, its page open.
    CPPMySQLLogfileGroup* openNewLogfileGroup() {
        group_ = addLogfileGroup("LG_UNDO");
        EXPECT_NE(group_, nullptr);
        if (group_ == nullptr) return nullptr;
        clickObjectPath({"Logfile Groups", "LG_UNDO"});
        QApplication::processEvents();
        EXPECT_TRUE(sheet().activatePage(CPPMySQLLogfileGroup::dialog));
        QApplication::processEvents();
        auto* page = dynamic_cast<CPPMySQLLogfileGroup*>(sheet().activePage());
        EXPECT_NE(page, nullptr) << "a logfile group's sheet shows its page";
        return page;
    }

    template <typename W>
    static W* controlOf(CnubixPropPage* page, int id) {
        W* found = page != nullptr ? qobject_cast<W*>(page->control(id)) : nullptr;
        EXPECT_NE(found, nullptr) << "control " << id;
        return found;
    }

    // Replaces the edit's text with the keys as the user types them, then Return.
    void typeInto(QLineEdit* edit, const QString& keys) {
        ASSERT_NE(edit, nullptr);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, keys);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Replaces the edit's text with the clipboard's, then Return.
    void pasteInto(QLineEdit* edit, const QString& text) {
        ASSERT_NE(edit, nullptr);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    void choose(QComboBox* combo, const QString& entry) {
        ASSERT_NE(combo, nullptr);
        const int at = combo->findText(entry);
        ASSERT_GE(at, 0) << entry.toStdString();
        ASSERT_TRUE(qm::shell::testing::clickComboRow(*combo, at)) << entry.toStdString();
    }

    // The steps the model's history holds.
    int undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return static_cast<int>(names.size());
    }

    static std::string sizeOf(const opf::object* o, std::uint32_t propertyId) {
        if (!o->has_local_property(propertyId)) return "<none>";
        return std::to_string(opf::value_of<opf::long_int>(*o, propertyId).v);
    }
    // A 64-bit size (a datafile's).
    static std::string bigSizeOf(const opf::object* o, std::uint32_t propertyId) {
        if (!o->has_local_property(propertyId)) return "<none>";
        return std::to_string(opf::value_of<std::int64_t>(*o, propertyId, -1));
    }

    opf::object* group_ = nullptr;
};

struct SizeCase {
    const char* keys;
    const char* stored;  // bytes; "<none>" for no value of its own
    const char* undoName;
};
const SizeCase kSizes[] = {
    {"16M", "16777216", "Change INITIAL_SIZE"},
    {"1G", "1073741824", "Change INITIAL_SIZE"},
    {"4096", "4096", "Change INITIAL_SIZE"},
    {"64K", "64", "Change INITIAL_SIZE"},  // no kilobytes: the K is not taken
    {"", "<none>", "Delete Logfile Group INITIAL_SIZE"},
};

TEST_F(StoragePagesTest, ALogfileGroupsSizesAreTypedInBytesOrWithMOrGAndUndone) {
    CPPMySQLLogfileGroup* page = openNewLogfileGroup();
    ASSERT_NE(page, nullptr);
    opf::object* group = group_;
    EXPECT_EQ(controlOf<QLineEdit>(page, control::name)->text(), "LG_UNDO");
    EXPECT_EQ(controlOf<QLineEdit>(page, CPPMySQLLogfileGroup::undoFileEdit)->text(), "undo_1.log");
    screenshot("storage-logfile-group");
    auto* size = controlOf<QLineEdit>(page, CPPMySQLLogfileGroup::initialSizeEdit);
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.keys);
        {
            opf::transaction_object set(currentModel(), "Set By Test");
            ASSERT_TRUE(group->set_property(initialSize, opf::long_property(8)));
            ASSERT_TRUE(set.commit());
        }
        QApplication::processEvents();
        typeInto(size, c.keys);
        EXPECT_EQ(sizeOf(group, initialSize), c.stored);
        EXPECT_EQ(lastUndoName(), c.undoName);
        currentModel()->undo();
        QApplication::processEvents();
        EXPECT_EQ(sizeOf(group, initialSize), "8");
        EXPECT_EQ(size->text(), "8") << "the page follows undo";
    }
    // The undo buffer size is read the same way.
    typeInto(controlOf<QLineEdit>(page, CPPMySQLLogfileGroup::undoSizeEdit), "2M");
    EXPECT_EQ(sizeOf(group, undoBufferSize), "2097152");
}

TEST_F(StoragePagesTest, ASizePastedWithOtherCharactersOrTooLargeIsRefusedAndChangesNothing) {
    CPPMySQLLogfileGroup* page = openNewLogfileGroup();
    ASSERT_NE(page, nullptr);
    opf::object* group = group_;
    auto* size = controlOf<QLineEdit>(page, CPPMySQLLogfileGroup::initialSizeEdit);
    typeInto(size, "32");
    ASSERT_EQ(sizeOf(group, initialSize), "32");
    const struct {
        const char* pasted;
        const char* message;
    } cases[] = {
        {"12abc", "Please enter a number, in bytes or followed by M or G."},
        {"3G", "The value for Logfile Group INITIAL_SIZE is too large."},  // past a 32-bit size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        const std::size_t shownBefore = messages().size();
        pasteInto(size, c.pasted);
        EXPECT_EQ(sizeOf(group, initialSize), "32") << "nothing stored";
        ASSERT_EQ(messages().size(), shownBefore + 1);
        EXPECT_EQ(messages().back(), c.message);
        EXPECT_EQ(size->text(), "32") << "the stored value is shown again";
        EXPECT_EQ(lastUndoName(), "Change INITIAL_SIZE");
    }
}

TEST_F(StoragePagesTest, TheEngineListOffersTheClusterEnginesOnlyAndSetsOne) {
    CPPMySQLLogfileGroup* page = openNewLogfileGroup();
    ASSERT_NE(page, nullptr);
    opf::object* group = group_;
    auto* engines = controlOf<QComboBox>(page, CPPMySQLLogfileGroup::engineCombo);
    ASSERT_NE(engines, nullptr);
    QStringList offered;
    for (int i = 0; i < engines->count(); ++i) offered << engines->itemText(i);
    EXPECT_EQ(offered, QStringList({"NDB", "NDBCLUSTER"}));
    EXPECT_EQ(engines->currentIndex(), -1) << "InnoDB is none of them";
    choose(engines, "NDBCLUSTER");
    bool differs = false;
    EXPECT_EQ(nbx::NBXObjects::propertyAsString({group}, engine, &differs), "NDBCLUSTER");
    EXPECT_EQ(lastUndoName(), "Change Engine");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(engines->currentIndex(), -1);
}

TEST_F(StoragePagesTest, ClearingTheUndoFileRemovesItsValue) {
    CPPMySQLLogfileGroup* page = openNewLogfileGroup();
    ASSERT_NE(page, nullptr);
    opf::object* group = group_;
    auto* file = controlOf<QLineEdit>(page, CPPMySQLLogfileGroup::undoFileEdit);
    typeInto(file, "undo_2.log");
    EXPECT_EQ(opf::value_of<std::string>(*group, undoFile), "undo_2.log");
    typeInto(file, "");
    EXPECT_FALSE(group->has_local_property(undoFile));
}

// The grid reads a number whole: what a paste brings past the edit's
// filter is refused, never stored as its leading digits.
TEST_F(StoragePagesTest, ANumberPastedIntoThePhysicalGridWithOtherCharactersIsRefused) {
    clickObjectPath({"Tables", "ORDERS"});
    QApplication::processEvents();
    ASSERT_TRUE(sheet().activatePage(601));
    QApplication::processEvents();
    auto* page = dynamic_cast<grids::CPPMySQLTablePhysical*>(sheet().activePage());
    ASSERT_NE(page, nullptr);
    opf::object* orders = tableNamed("ORDERS");
    grids::OraclePhysPropsGrid* grid = page->grid();
    QTreeWidgetItem* row = grid->findItemByPropId(minRows);
    ASSERT_NE(row, nullptr);
    const struct {
        const char* pasted;
        const char* stored;
        int messages;
    } cases[] = {{"12abc", "<none>", 1}, {"1 2", "<none>", 1}, {"40", "40", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        if (orders->has_local_property(minRows)) {
            opf::transaction_object clear(currentModel(), "Clear By Test");
            ASSERT_TRUE(orders->delete_property(minRows));
            ASSERT_TRUE(clear.commit());
        }
        const std::size_t shownBefore = messages().size();
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        grid->scrollToItem(row);
        grid->setCurrentItem(row, grids::CPropEditGrid2::valueColumn);
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
        pasteInto(qobject_cast<grids::CGridEdit*>(QApplication::focusWidget()), c.pasted);
        EXPECT_EQ(sizeOf(orders, minRows), c.stored);
        EXPECT_EQ(messages().size(), shownBefore + static_cast<std::size_t>(c.messages));
        if (c.messages > 0) {
            EXPECT_EQ(messages().back(), "Please enter a number.");
        }
    }
}


// --- SQL Server ---------------------------------------------------------------------------

constexpr std::uint32_t filegroupType = 192;
constexpr std::uint32_t partitionFunctionType = 186;
constexpr std::uint32_t partitionSchemeType = 187;
constexpr std::uint32_t isDefault = 755;
constexpr std::uint32_t containsFilestream = 756;
constexpr std::uint32_t partitionFunction = 703;
constexpr std::uint32_t schemeFilegroups = 705;

// Refuses, as a model rule would, every change of one property as it is made.
using Veto = shell::testing::PropertyVeto;

class SqlServerStorageTest : public StoragePagesTest {
protected:
    QString sample() const override { return "orders-sqlserver.nbx"; }

    opf::object* make(std::uint32_t type, const std::string& name) { return makeInRoot(type, name); }
    // FG_A, FG_B, FG_C, the functions PF_1 and PF_2, and PS_1 on PF_1 over
    // FG_A, FG_B, FG_A; PS_1's page open.
    CPPSQSPartitionScheme* openScheme() {
        for (const char* name : {"FG_A", "FG_B", "FG_C"}) filegroups_[name] = make(filegroupType, name);
        for (const char* name : {"PF_1", "PF_2"}) functions_[name] = make(partitionFunctionType, name);
        scheme_ = make(partitionSchemeType, "PS_1");
        EXPECT_NE(scheme_, nullptr);
        if (scheme_ == nullptr) return nullptr;
        {
            opf::transaction_object fill(currentModel(), "Set By Test");
            EXPECT_TRUE(scheme_->set_property(partitionFunction, opf::reference_property(functions_["PF_1"])));
            for (const char* name : {"FG_A", "FG_B", "FG_A"})
                EXPECT_TRUE(scheme_->append_vecprop_element(schemeFilegroups,
                                                            opf::reference_property(filegroups_[name])));
            EXPECT_TRUE(fill.commit());
        }
        clickObjectPath({"Partition Schemes", "PS_1"});
        QApplication::processEvents();
        EXPECT_TRUE(sheet().activatePage(CPPSQSPartitionScheme::dialog));
        QApplication::processEvents();
        auto* page = dynamic_cast<CPPSQSPartitionScheme*>(sheet().activePage());
        EXPECT_NE(page, nullptr) << "a partition scheme's sheet shows its page";
        return page;
    }
    static QStringList texts(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    QStringList stored() const {
        QStringList out;
        const std::shared_ptr<opf::abstract_property> value = scheme_->get_property(schemeFilegroups);
        if (const auto* members = dynamic_cast<const opf::vector_property*>(value.get()))
            for (const opf::abstract_property* element : members->elements())
                if (const auto* reference = dynamic_cast<const opf::reference_property*>(element))
                    out << QString::fromStdString(opf::object_name(reference->value()));
        return out;
    }
    static QPushButton* button(CPPSQSPartitionScheme* page, int id) {
        auto* found = page->findChild<QPushButton*>(QString("control%1").arg(id));
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    static void pick(QListWidget* list, int row) {
        const QRect at = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
        QApplication::processEvents();
    }
    // A click on the box's indicator (a wide box's middle may lie past its text).
    static void clickBox(QCheckBox* box) {
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QApplication::processEvents();
    }

    std::map<std::string, opf::object*> filegroups_;
    std::map<std::string, opf::object*> functions_;
    opf::object* scheme_ = nullptr;
};

TEST_F(SqlServerStorageTest, TheSchemePageListsItsMembersInOrderBesideTheModelsFilegroups) {
    CPPSQSPartitionScheme* page = openScheme();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(texts(page->members()), QStringList({"FG_A", "FG_B", "FG_A"}));
    EXPECT_EQ(texts(page->available()), QStringList({"FG_A", "FG_B", "FG_C", "PRIMARY"})) << "the sample's own too";
    EXPECT_EQ(controlOf<QComboBox>(page, CPPSQSPartitionScheme::functionCombo)->currentText(), "PF_1");
    screenshot("storage-partition-scheme");
    // Up and Down by the picked place: the first member cannot go up, the last not down.
    const struct {
        int row;
        bool remove, up, down;
    } states[] = {{0, true, false, true}, {1, true, true, true}, {2, true, true, false}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.row);
        pick(page->members(), s.row);
        EXPECT_EQ(button(page, CPPSQSPartitionScheme::removeButton)->isEnabled(), s.remove);
        EXPECT_EQ(button(page, CPPSQSPartitionScheme::upButton)->isEnabled(), s.up);
        EXPECT_EQ(button(page, CPPSQSPartitionScheme::downButton)->isEnabled(), s.down);
        EXPECT_FALSE(button(page, CPPSQSPartitionScheme::addButton)->isEnabled()) << "nothing available picked";
    }
    pick(page->available(), 2);
    EXPECT_TRUE(page->members()->selectedItems().isEmpty()) << "a pick in one list clears the other";
    EXPECT_TRUE(button(page, CPPSQSPartitionScheme::addButton)->isEnabled());
    EXPECT_FALSE(button(page, CPPSQSPartitionScheme::removeButton)->isEnabled());
}

struct SchemeCommand {
    const char* what;
    int memberRow;     // the member picked, -1 for none
    int availableRow;  // the available filegroup picked, -1 for none
    int button;
    QStringList after;
    const char* undoName;
    int selectedAfter;  // the member selected afterwards, -1 for none
};

const SchemeCommand kCommands[] = {
    {"Up moves the second FG_A, not the first", 2, -1, CPPSQSPartitionScheme::upButton, {"FG_A", "FG_A", "FG_B"},
     "Move Partition Scheme Column Up", 1},
    {"Down moves the first FG_A", 0, -1, CPPSQSPartitionScheme::downButton, {"FG_B", "FG_A", "FG_A"},
     "Move Partition Scheme Column Down", 1},
    {"Remove takes the second FG_A only", 2, -1, CPPSQSPartitionScheme::removeButton, {"FG_A", "FG_B"},
     "Remove Filegroup from Partition Scheme", -1},
    {"Remove takes the first FG_A only", 0, -1, CPPSQSPartitionScheme::removeButton, {"FG_B", "FG_A"},
     "Remove Filegroup from Partition Scheme", -1},
    {"Add appends the picked filegroup", -1, 2, CPPSQSPartitionScheme::addButton, {"FG_A", "FG_B", "FG_A", "FG_C"},
     "Add Filegroup to Partition Scheme", 3},
    {"a filegroup may come again", -1, 1, CPPSQSPartitionScheme::addButton, {"FG_A", "FG_B", "FG_A", "FG_B"},
     "Add Filegroup to Partition Scheme", 3},
};

TEST_F(SqlServerStorageTest, EachButtonActsOnThePickedPlaceInOneUndoableTransaction) {
    CPPSQSPartitionScheme* page = openScheme();
    ASSERT_NE(page, nullptr);
    const QStringList start{"FG_A", "FG_B", "FG_A"};
    for (const SchemeCommand& c : kCommands) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(stored(), start);
        if (c.memberRow >= 0) pick(page->members(), c.memberRow);
        if (c.availableRow >= 0) pick(page->available(), c.availableRow);
        QTest::mouseClick(button(page, c.button), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(stored(), c.after);
        EXPECT_EQ(texts(page->members()), c.after) << "the member list follows";
        EXPECT_EQ(lastUndoName(), c.undoName);
        EXPECT_FALSE(currentModel()->in_transaction());
        const int selected = page->members()->selectedItems().isEmpty() ? -1 : page->members()->currentRow();
        EXPECT_EQ(selected, c.selectedAfter);
        currentModel()->undo();
        QApplication::processEvents();
        EXPECT_EQ(stored(), start);
        EXPECT_EQ(texts(page->members()), start) << "undo reaches the list";
    }
}

TEST_F(SqlServerStorageTest, ARefusedListChangeIsRolledBackAndLeavesNoTransactionOpen) {
    CPPSQSPartitionScheme* page = openScheme();
    ASSERT_NE(page, nullptr);
    Veto veto(schemeFilegroups);
    ASSERT_TRUE(scheme_->attach(&veto));
    const int before = undoCount();
    for (const int id : {CPPSQSPartitionScheme::upButton, CPPSQSPartitionScheme::removeButton}) {
        SCOPED_TRACE(id);
        pick(page->members(), 1);
        QTest::mouseClick(button(page, id), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(stored(), QStringList({"FG_A", "FG_B", "FG_A"}));
        EXPECT_EQ(texts(page->members()), stored()) << "the list shows the stored members";
        EXPECT_FALSE(currentModel()->in_transaction());
        EXPECT_EQ(undoCount(), before);
    }
    ASSERT_TRUE(scheme_->detach(&veto));
    // The model takes the next change as a step of its own.
    pick(page->members(), 1);
    QTest::mouseClick(button(page, CPPSQSPartitionScheme::downButton), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(stored(), QStringList({"FG_A", "FG_A", "FG_B"}));
    EXPECT_EQ(undoCount(), before + 1);
}

TEST_F(SqlServerStorageTest, TheFilegroupsLinkGoesToThePickedFilegroupAndMakesAMemberOnCtrlClick) {
    CPPSQSPartitionScheme* page = openScheme();
    ASSERT_NE(page, nullptr);
    CnubixHyperlink* functionLink = CnubixHyperlink::attachTo(page->control(CPPSQSPartitionScheme::functionLink));
    ASSERT_NE(functionLink, nullptr);
    EXPECT_EQ(functionLink->targetObject(), functions_["PF_1"]) << "the function link goes to the scheme's function";
    CnubixHyperlink* link = CnubixHyperlink::attachTo(page->control(CPPSQSPartitionScheme::filegroupsLink));
    ASSERT_NE(link, nullptr);
    // Which filegroup the link goes to: the one picked in either list.
    const struct {
        QListWidget* list;
        int row;
        const char* filegroup;
    } picks[] = {{page->available(), 2, "FG_C"}, {page->members(), 1, "FG_B"}};
    for (const auto& p : picks) {
        pick(p.list, p.row);
        EXPECT_EQ(link->targetObject(), filegroups_[p.filegroup]) << p.filegroup;
    }
    const int before = undoCount();
    link->follow(Qt::ControlModifier);
    QApplication::processEvents();
    const QStringList members = stored();
    ASSERT_EQ(members.size(), 4) << "the new filegroup joins the scheme";
    EXPECT_EQ(members.mid(0, 3), QStringList({"FG_A", "FG_B", "FG_A"}));
    EXPECT_FALSE(filegroups_.count(members.back().toStdString())) << "a filegroup of its own";
    EXPECT_EQ(undoCount(), before + 1) << "made and added in one step";
    EXPECT_FALSE(currentModel()->in_transaction());
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(stored(), QStringList({"FG_A", "FG_B", "FG_A"}));
}

TEST_F(SqlServerStorageTest, TheFunctionAndAllToChangeEverySchemeOfTheSelection) {
    CPPSQSPartitionScheme* page = openScheme();
    ASSERT_NE(page, nullptr);
    // The next function with the arrow key, as the keyboard user picks it.
    auto* functions = controlOf<QComboBox>(page, CPPSQSPartitionScheme::functionCombo);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    functions->setFocus();
    QTest::keyClick(functions, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::referenceProp(scheme_, partitionFunction), functions_["PF_2"]);
    EXPECT_EQ(lastUndoName(), "Change Partition Function");
    auto* allTo = controlOf<QCheckBox>(page, CPPSQSPartitionScheme::allToBox);
    clickBox(allTo);
    QApplication::processEvents();
    EXPECT_TRUE(opf::value_of<bool>(*scheme_, 704));
    currentModel()->undo();
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(controlOf<QComboBox>(page, CPPSQSPartitionScheme::functionCombo)->currentText(), "PF_1");
    EXPECT_EQ(allTo->checkState(), Qt::Unchecked);
}

TEST_F(SqlServerStorageTest, TheFilegroupPageSetsFilestreamOnEverySelectedFilegroupInOneStep) {
    opf::object* first = make(filegroupType, "FG_A");
    opf::object* second = make(filegroupType, "FG_B");
    ASSERT_NE(second, nullptr);
    clickObjectPath({"Filegroups", "FG_A"});
    clickObjectPath({"Filegroups", "FG_B"}, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(sheet().activatePage(CPPSQSFilegroup::dialog));
    QApplication::processEvents();
    auto* page = dynamic_cast<CPPSQSFilegroup*>(sheet().activePage());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->objects().size(), 2u);
    EXPECT_TRUE(controlOf<QCheckBox>(page, CPPSQSFilegroup::filestreamBox)->isVisibleTo(page))
        << "SQL Server 2019 keeps filestream data";
    screenshot("storage-filegroup");
    clickBox(controlOf<QCheckBox>(page, CPPSQSFilegroup::filestreamBox));
    EXPECT_TRUE(opf::value_of<bool>(*first, containsFilestream));
    EXPECT_TRUE(opf::value_of<bool>(*second, containsFilestream));
    EXPECT_EQ(lastUndoName(), "Set Contains Filestream");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_FALSE(opf::value_of<bool>(*first, containsFilestream)) << "one step takes both back";
    EXPECT_FALSE(opf::value_of<bool>(*second, containsFilestream));
    EXPECT_EQ(controlOf<QCheckBox>(page, CPPSQSFilegroup::filestreamBox)->checkState(), Qt::Unchecked);
    // One filegroup is the database's default.
    clickObjectPath({"Filegroups", "FG_A"});
    QApplication::processEvents();
    ASSERT_TRUE(sheet().activatePage(CPPSQSFilegroup::dialog));
    auto* single = dynamic_cast<CPPSQSFilegroup*>(sheet().activePage());
    ASSERT_NE(single, nullptr);
    clickBox(controlOf<QCheckBox>(single, CPPSQSFilegroup::defaultBox));
    EXPECT_TRUE(opf::value_of<bool>(*first, isDefault));
    EXPECT_EQ(controlOf<QCheckBox>(single, CPPSQSFilegroup::defaultBox)->checkState(), Qt::Checked);
}

// --- partition functions, assemblies, full-text catalogs, tables on a scheme ----------------

constexpr std::uint32_t datatypeProperty = 236;
constexpr std::uint32_t boundarySide = 701;
constexpr std::uint32_t boundaryValues = 702;

class SqlServerObjectPagesTest : public SqlServerStorageTest {
protected:
    // The page of the object, its row clicked in the tree.
    template <typename Page>
    Page* openPage(const QStringList& path, int dialog) {
        clickObjectPath(path);
        QApplication::processEvents();
        EXPECT_TRUE(sheet().activatePage(dialog)) << path.join('/').toStdString();
        QApplication::processEvents();
        auto* page = dynamic_cast<Page*>(sheet().activePage());
        EXPECT_NE(page, nullptr) << "the sheet shows the page of " << path.join('/').toStdString();
        return page;
    }
    static QStringList strings(const opf::object* o, std::uint32_t propertyId) {
        QStringList out;
        const std::shared_ptr<opf::abstract_property> value = o->get_property(propertyId);
        if (const auto* list = dynamic_cast<const opf::vector_property*>(value.get()))
            for (const opf::abstract_property* element : list->elements())
                out << QString::fromStdString(element->as_string());
        return out;
    }
    void setStrings(opf::object* o, std::uint32_t propertyId, const QStringList& values) {
        opf::transaction_object fill(currentModel(), "Set By Test");
        for (const QString& value : values)
            EXPECT_TRUE(o->append_vecprop_element(propertyId, opf::string_property(value.toStdString())));
        EXPECT_TRUE(fill.commit());
    }
    static QStringList comboTexts(const QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    }
    // Clicks the list editor's button, as the user does.
    static void press(QToolButton* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // New in the list editor, the text typed in place and Return.
    void addInList(CnubixListBoxEditControl* editor, const QString& text) {
        ASSERT_NE(editor, nullptr);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        press(editor->addButton());
        auto* typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(typing, nullptr) << "New opens the new item's editor";
        QTest::keyClicks(typing, text);
        QTest::keyClick(typing, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    CPPSQSPartitionFunction* openFunction(const char* name) {
        function_ = make(partitionFunctionType, name);
        EXPECT_NE(function_, nullptr);
        if (function_ == nullptr) return nullptr;
        return openPage<CPPSQSPartitionFunction>({"Partition Functions", name}, CPPSQSPartitionFunction::dialog);
    }
    opf::object* function_ = nullptr;
};

// The parameter type offered: never the types no partition is keyed on.
struct OfferedType {
    const char* name;
    bool offered;
};
const OfferedType kOfferedTypes[] = {{"text", false},  {"ntext", false},    {"image", false}, {"xml", false},
                                     {"timestamp", false}, {"int", true}, {"datetime", true}, {"varchar", true},
                                     {"decimal", true}};

// What the type shows of its sizes once picked.
struct TypeSizes {
    const char* name;
    bool length, precision, scale;
};
const TypeSizes kTypeSizes[] = {
    {"int", false, false, false}, {"varchar", true, false, false}, {"decimal", false, true, true}};

TEST_F(SqlServerObjectPagesTest, TheParameterTypeIsPickedFromTheTypesAPartitionMayBeKeyedOn) {
    CPPSQSPartitionFunction* page = openFunction("PF_1");
    ASSERT_NE(page, nullptr);
    auto* types = controlOf<QComboBox>(page, CPPSQSPartitionFunction::typeCombo);
    ASSERT_NE(types, nullptr);
    for (const OfferedType& c : kOfferedTypes)
        EXPECT_EQ(types->findText(c.name) >= 0, c.offered) << c.name;
    for (const TypeSizes& c : kTypeSizes) {
        SCOPED_TRACE(c.name);
        const int before = undoCount();
        choose(types, c.name);
        const opf::object* type = nbx::NBXObject::referenceProp(function_, datatypeProperty);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(opf::object_name(type), c.name);
        EXPECT_EQ(lastUndoName(), "Change Column's Type");
        EXPECT_EQ(undoCount(), before + 1);
        EXPECT_FALSE(currentModel()->in_transaction());
        EXPECT_EQ(page->control(CnubixDatatypePP::lengthEdit)->isVisibleTo(page), c.length);
        EXPECT_EQ(page->control(CnubixDatatypePP::precisionEdit)->isVisibleTo(page), c.precision);
        EXPECT_EQ(page->control(CnubixDatatypePP::scaleEdit)->isVisibleTo(page), c.scale);
    }
    screenshot("storage-partition-function");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(types->currentText(), "varchar") << "the combo follows undo";
}

TEST_F(SqlServerObjectPagesTest, ARefusedTypeChangeIsRolledBackAndTheComboShowsTheStoredType) {
    CPPSQSPartitionFunction* page = openFunction("PF_1");
    ASSERT_NE(page, nullptr);
    auto* types = controlOf<QComboBox>(page, CPPSQSPartitionFunction::typeCombo);
    choose(types, "int");
    Veto veto(datatypeProperty);
    ASSERT_TRUE(function_->attach(&veto));
    const int before = undoCount();
    choose(types, "bigint");
    EXPECT_EQ(opf::object_name(nbx::NBXObject::referenceProp(function_, datatypeProperty)), "int");
    EXPECT_EQ(types->currentText(), "int");
    EXPECT_FALSE(currentModel()->in_transaction());
    EXPECT_EQ(undoCount(), before);
    ASSERT_TRUE(function_->detach(&veto));
}

TEST_F(SqlServerObjectPagesTest, TheBoundarySideIsOneUndoableChangeTheButtonsFollow) {
    CPPSQSPartitionFunction* page = openFunction("PF_1");
    ASSERT_NE(page, nullptr);
    auto* left = controlOf<QRadioButton>(page, CPPSQSPartitionFunction::leftButton);
    auto* right = controlOf<QRadioButton>(page, CPPSQSPartitionFunction::rightButton);
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(left->isChecked()) << "a range is LEFT unless it says RIGHT";
    QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(6, right->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(opf::value_of<bool>(*function_, boundarySide));
    EXPECT_FALSE(currentModel()->in_transaction());
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_FALSE(opf::value_of<bool>(*function_, boundarySide, false));
    EXPECT_TRUE(left->isChecked()) << "the buttons follow undo";
    currentModel()->redo();
    QApplication::processEvents();
    EXPECT_TRUE(right->isChecked()) << "and redo";
}

// A boundary list command on the picked row, and the values after it.
struct BoundaryCommand {
    const char* what;
    int row;
    int button;  // 0 New, 1 Delete, 2 Up, 3 Down
    const char* typed;
    QStringList after;
    const char* undoSuffix;
};
const BoundaryCommand kBoundaryCommands[] = {
    {"New appends", -1, 0, "40", {"10", "20", "30", "40"}, " Added"},
    {"Delete takes the picked value", 1, 1, "", {"10", "30"}, " Removed"},
    {"Up moves the picked value", 2, 2, "", {"10", "30", "20"}, " Order Changed"},
    {"Down moves the picked value", 0, 3, "", {"20", "10", "30"}, " Order Changed"},
};

QToolButton* listButton(CnubixListBoxEditControl* editor, int which) {
    switch (which) {
    case 0: return editor->addButton();
    case 1: return editor->deleteButton();
    case 2: return editor->upButton();
    default: return editor->downButton();
    }
}

TEST_F(SqlServerObjectPagesTest, BoundaryValuesAreEditedAtThePickedRowEachOneUndoableChange) {
    CPPSQSPartitionFunction* page = openFunction("PF_1");
    ASSERT_NE(page, nullptr);
    setStrings(function_, boundaryValues, {"10", "20", "30"});
    QApplication::processEvents();
    CnubixListBoxEditControl* editor = page->boundaries();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(texts(editor->list()), QStringList({"10", "20", "30"})) << "the list follows a change made elsewhere";
    for (const BoundaryCommand& c : kBoundaryCommands) {
        SCOPED_TRACE(c.what);
        const int before = undoCount();
        if (c.button == 0) {
            addInList(editor, c.typed);
        } else {
            pick(editor->list(), c.row);
            press(listButton(editor, c.button));
        }
        EXPECT_EQ(strings(function_, boundaryValues), c.after);
        EXPECT_EQ(texts(editor->list()), c.after);
        EXPECT_EQ(undoCount(), before + 1);
        EXPECT_EQ(QString::fromStdString(lastUndoName()).endsWith(c.undoSuffix), true) << lastUndoName();
        EXPECT_FALSE(currentModel()->in_transaction());
        currentModel()->undo();
        QApplication::processEvents();
        EXPECT_EQ(texts(editor->list()), QStringList({"10", "20", "30"})) << "undo reaches the list";
    }
    screenshot("storage-partition-function-boundaries");
}

TEST_F(SqlServerObjectPagesTest, ARefusedBoundaryChangeLeavesTheStoredValuesShownAndNoTransactionOpen) {
    CPPSQSPartitionFunction* page = openFunction("PF_1");
    ASSERT_NE(page, nullptr);
    setStrings(function_, boundaryValues, {"10", "20"});
    QApplication::processEvents();
    CnubixListBoxEditControl* editor = page->boundaries();
    ASSERT_NE(editor, nullptr);
    Veto veto(boundaryValues);
    ASSERT_TRUE(function_->attach(&veto));
    const int before = undoCount();
    for (const int button : {0, 1, 3}) {
        SCOPED_TRACE(button);
        if (button == 0) {
            addInList(editor, "99");
        } else {
            pick(editor->list(), 0);
            press(listButton(editor, button));
        }
        EXPECT_EQ(strings(function_, boundaryValues), QStringList({"10", "20"}));
        EXPECT_EQ(texts(editor->list()), QStringList({"10", "20"})) << "the list shows what is stored";
        EXPECT_FALSE(currentModel()->in_transaction());
        EXPECT_EQ(undoCount(), before);
    }
    ASSERT_TRUE(function_->detach(&veto));
}

TEST_F(SqlServerObjectPagesTest, AnAssemblysAuthorizationPermissionSetAndSpecifiersAreSetAndUndone) {
    opf::object* assembly = make(188, "Geometry");
    ASSERT_NE(assembly, nullptr);
    auto* page = openPage<CPPSQSAssembly>({"Assemblies", "Geometry"}, CPPSQSAssembly::dialog);
    ASSERT_NE(page, nullptr);
    auto* authorization = controlOf<QLineEdit>(page, CPPSQSAssembly::authorizationEdit);
    typeInto(authorization, "dbo");
    EXPECT_EQ(opf::value_of<std::string>(*assembly, 730), "dbo");
    typeInto(authorization, "");
    EXPECT_FALSE(assembly->has_local_property(730)) << "an emptied authorization is removed, not stored empty";
    auto* sets = controlOf<QComboBox>(page, CPPSQSAssembly::permissionSetCombo);
    ASSERT_NE(sets, nullptr);
    ASSERT_GE(sets->count(), 2);
    EXPECT_EQ(sets->itemText(0), "<None>");
    EXPECT_EQ(sets->currentText(), "<None>");
    const QString safe = sets->itemText(1);
    choose(sets, safe);
    EXPECT_EQ(opf::value_of<std::int16_t>(*assembly, 712, 0), 1);
    choose(sets, "<None>");
    EXPECT_FALSE(assembly->has_local_property(712)) << "<None> removes the permission set";
    EXPECT_EQ(sets->currentText(), "<None>");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(sets->currentText(), safe) << "the combo follows undo";
    addInList(page->specifiers(), "'C:\\clr\\geometry.dll'");
    EXPECT_EQ(strings(assembly, 713), QStringList({"'C:\\clr\\geometry.dll'"}));
    EXPECT_FALSE(currentModel()->in_transaction());
    screenshot("storage-assembly");
}

TEST_F(SqlServerObjectPagesTest, AFulltextCatalogIsPlacedOnAFilegroupAndTakesItsOptions) {
    for (const char* name : {"FG_B", "fg_a"}) filegroups_[name] = make(filegroupType, name);
    opf::object* catalog = make(191, "FT_DOCS");
    ASSERT_NE(catalog, nullptr);
    auto* page = openPage<CPPSQSFulltextCatalog>({"Full Text Catalogs", "FT_DOCS"}, CPPSQSFulltextCatalog::dialog);
    ASSERT_NE(page, nullptr);
    auto* filegroups = controlOf<QComboBox>(page, CPPSQSFulltextCatalog::filegroupCombo);
    ASSERT_NE(filegroups, nullptr);
    EXPECT_EQ(comboTexts(filegroups), QStringList({"fg_a", "FG_B", "PRIMARY"})) << "by name, no <None>";
    choose(filegroups, "FG_B");
    EXPECT_EQ(nbx::NBXObject::referenceProp(catalog, 733), filegroups_["FG_B"]);
    typeInto(controlOf<QLineEdit>(page, CPPSQSFulltextCatalog::inPathEdit), "D:\\ft");
    EXPECT_EQ(opf::value_of<std::string>(*catalog, 727), "D:\\ft");
    clickBox(controlOf<QCheckBox>(page, CPPSQSFulltextCatalog::accentBox));
    clickBox(controlOf<QCheckBox>(page, CPPSQSFulltextCatalog::asDefaultBox));
    EXPECT_TRUE(opf::value_of<bool>(*catalog, 728));
    EXPECT_TRUE(opf::value_of<bool>(*catalog, 729));
    typeInto(controlOf<QLineEdit>(page, CPPSQSFulltextCatalog::inPathEdit), "");
    EXPECT_FALSE(catalog->has_local_property(727)) << "an emptied path is removed";
    screenshot("storage-fulltext-catalog");
    // Each edit one step back: the path, As Default, the accent, the path, the filegroup.
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(controlOf<QLineEdit>(page, CPPSQSFulltextCatalog::inPathEdit)->text(), "D:\\ft");
    currentModel()->undo();
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(controlOf<QCheckBox>(page, CPPSQSFulltextCatalog::accentBox)->checkState(), Qt::Unchecked);
    currentModel()->undo();
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_FALSE(catalog->has_local_property(733));
    const opf::object* shownNow = nbx::NBXObject::referenceProp(catalog, 733);
    EXPECT_EQ(filegroups->currentText().toStdString(), shownNow != nullptr ? opf::object_name(shownNow) : "")
        << "the combo follows undo of the filegroup";
}

class SqlServerTableStorageTest : public SqlServerObjectPagesTest {
protected:
    void SetUp() override {
        registerRelationalPages();
        SqlServerObjectPagesTest::SetUp();
    }
};

TEST_F(SqlServerTableStorageTest, ATableIsPlacedOnAPartitionSchemeByItsColumnOrOnTheDefault) {
    ASSERT_NE(openScheme(), nullptr);
    opf::object* table = tableNamed("ORDERS");
    ASSERT_NE(table, nullptr);
    auto* page = openPage<CPPTable>({"Tables", "ORDERS"}, 1494);
    ASSERT_NE(page, nullptr);
    auto* spaces = controlOf<QComboBox>(page, CPPTable::dataspaceCombo);
    auto* columns = controlOf<QComboBox>(page, CPPTable::partitionColumnCombo);
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(comboTexts(spaces), QStringList({"\"default\"", "FG_A", "FG_B", "FG_C", "PRIMARY", "PS_1"}));
    EXPECT_FALSE(columns->isVisibleTo(page)) << "no partitioning column off a partition scheme";
    const int before = undoCount();
    choose(spaces, "PS_1");
    EXPECT_EQ(nbx::NBXObject::referenceProp(table, 737), scheme_);
    EXPECT_EQ(undoCount(), before + 1) << lastUndoName();
    ASSERT_TRUE(columns->isVisibleTo(page)) << "on a scheme the column is picked";
    ASSERT_GE(columns->count(), 2);
    const QString column = columns->itemText(1);
    choose(columns, column);
    const opf::object* key = nbx::NBXObject::referenceProp(table, 385);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(QString::fromStdString(opf::object_name(key)), column);
    EXPECT_EQ(undoCount(), before + 2) << lastUndoName();
    // Both labels are links to what they show.
    CnubixHyperlink* spaceLink = CnubixHyperlink::attachTo(page->control(CPPTable::dataspaceLink));
    CnubixHyperlink* columnLink = CnubixHyperlink::attachTo(page->control(CPPTable::partitionColumnLink));
    ASSERT_NE(spaceLink, nullptr);
    ASSERT_NE(columnLink, nullptr);
    EXPECT_EQ(spaceLink->targetObject(), scheme_);
    EXPECT_EQ(columnLink->targetObject(), key);
    EXPECT_FALSE(currentModel()->in_transaction());
    screenshot("storage-sqlserver-table-on-scheme");
    currentModel()->undo();
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_FALSE(table->has_local_property(737));
    EXPECT_FALSE(table->has_local_property(385));
    EXPECT_EQ(spaces->currentText(), "\"default\"") << "the combo follows undo";
    EXPECT_FALSE(columns->isVisibleTo(page));
    currentModel()->redo();
    QApplication::processEvents();
    EXPECT_EQ(spaces->currentText(), "PS_1") << "and redo";
    // The first entry with the keyboard (a list opened on its last entry may
    // show its first one off the screen).
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    spaces->setFocus();
    QTest::keyClick(spaces, Qt::Key_Home);
    QApplication::processEvents();
    EXPECT_TRUE(opf::value_of<bool>(*table, 758)) << "Use Default Filegroup; " << lastUndoName() << " " << messages().join('|').toStdString();
    EXPECT_EQ(spaces->currentText(), "\"default\"") << "the default stands before any dataspace kept";
}

// Which of the SQL Server table options the page shows for a release: the
// text-image and filestream filegroups, data compression, system versioning
// with its history table.
struct TableOptionsCase {
    const char* name;
    std::uint32_t database;  // 0 keeps the sample's own
    int droppedTypes;        // the conversion's questions, confirmed
    bool textImage, filestream, compression, versioned;
};
const TableOptionsCase kTableOptions[] = {
    {"Sample", 0, 0, true, true, true, true},
    {"SqlServer2005", nbx::meta_type::sql_server_2005, 1, true, false, false, false},
    {"SqlServer2008", nbx::meta_type::sql_server_2008, 0, true, true, true, false},
};

class SqlServerTableOptionsTest : public SqlServerTableStorageTest,
                                  public ::testing::WithParamInterface<TableOptionsCase> {
protected:
    // ORDERS gets a text column and a filestream column: a table keeps its
    // text, image and filestream data apart only when it has such columns.
    void addLargeColumns() {
        opf::object* orders = tableNamed("ORDERS");
        ASSERT_NE(orders, nullptr);
        auto typeNamed = [this](const char* name) -> opf::object* {
            for (opf::object* candidate : currentModel()->as_object()->children())
                if (candidate->type() == 55 && opf::object_name(candidate) == name) return candidate;
            return nullptr;
        };
        opf::object* text = typeNamed("text");
        opf::object* binary = typeNamed("varbinary");
        ASSERT_NE(text, nullptr);
        ASSERT_NE(binary, nullptr);
        opf::transaction_object made(currentModel(), "Columns By Test");
        opf::object* notes = opf::framework::instance().create_object(nbx::meta_type::column, orders);
        ASSERT_NE(notes, nullptr);
        ASSERT_TRUE(notes->set_property(1, opf::string_property("NOTES")));
        ASSERT_TRUE(notes->set_property(236, opf::reference_property(text)));
        opf::object* scan = opf::framework::instance().create_object(nbx::meta_type::column, orders);
        ASSERT_NE(scan, nullptr);
        ASSERT_TRUE(scan->set_property(1, opf::string_property("SCAN")));
        ASSERT_TRUE(scan->set_property(236, opf::reference_property(binary)));
        ASSERT_TRUE(scan->set_property(874, opf::long_long_property(-1)));
        ASSERT_TRUE(scan->set_property(761, opf::bool_property(true)));
        ASSERT_TRUE(made.commit());
    }
    bool convertTo(std::uint32_t kind, int confirmations) {
        for (int i = 0; i < confirmations; ++i) answerNext(clickMessageButton(QMessageBox::Yes));
        opf::transaction_object change(currentModel(), "Change Database");
        if (nbx::NBXModel::createAndSetDatabase(currentModel(), kind) == nullptr) return false;
        return change.commit();
    }
    bool visible(CnubixPropPage* page, int id) const {
        QWidget* w = page->control(id);
        return w != nullptr && w->isVisibleTo(page);
    }
};

TEST_P(SqlServerTableOptionsTest, TheReleaseDecidesWhichOptionsShow) {
    const TableOptionsCase& c = GetParam();
    addLargeColumns();
    if (c.database != 0) {
        ASSERT_TRUE(convertTo(c.database, c.droppedTypes)) << messages().join('\n').toStdString();
    }
    auto* page = openPage<CPPTable>({"Tables", "ORDERS"}, 1494);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(visible(page, CPPTable::textImageCombo), c.textImage);
    EXPECT_EQ(visible(page, CPPTable::textImageLink), c.textImage);
    EXPECT_EQ(visible(page, CPPTable::filestreamCombo), c.filestream);
    EXPECT_EQ(visible(page, CPPTable::compressionGroup), c.compression);
    EXPECT_EQ(visible(page, CPPTable::systemVersionedBox), c.versioned);
    EXPECT_FALSE(visible(page, CPPTable::historyGroup)) << "a history table only for a versioned table";
    screenshot(QString("storage-sqlserver-table-options-%1").arg(c.name));
}

INSTANTIATE_TEST_SUITE_P(Releases, SqlServerTableOptionsTest, ::testing::ValuesIn(kTableOptions),
                         [](const ::testing::TestParamInfo<TableOptionsCase>& info) { return info.param.name; });

// Each option set on the page is one named change of the table that undo
// takes back and the page follows; "default" sets the table's flag.
using SqlServerTableOptionsEditTest = SqlServerTableOptionsTest;

TEST_F(SqlServerTableOptionsEditTest, TheTableOptionsAreEachOneUndoableChange) {
    ASSERT_NE(openScheme(), nullptr);
    addLargeColumns();
    opf::object* table = tableNamed("ORDERS");
    ASSERT_NE(table, nullptr);
    {
        opf::transaction_object stream(currentModel(), "Filestream By Test");
        ASSERT_TRUE(filegroups_["FG_C"]->set_property(756, opf::bool_property(true)));
        ASSERT_TRUE(stream.commit());
    }
    auto* page = openPage<CPPTable>({"Tables", "ORDERS"}, 1494);
    ASSERT_NE(page, nullptr);
    auto* textImage = controlOf<QComboBox>(page, CPPTable::textImageCombo);
    auto* filestream = controlOf<QComboBox>(page, CPPTable::filestreamCombo);
    ASSERT_NE(textImage, nullptr);
    ASSERT_NE(filestream, nullptr);
    EXPECT_EQ(comboTexts(textImage), QStringList({"\"default\"", "FG_A", "FG_B", "FG_C", "PRIMARY"}))
        << "text and image data go on a filegroup";
    EXPECT_EQ(comboTexts(filestream), QStringList({"\"default\"", "FG_C", "PS_1"}))
        << "filestream data on a filestream filegroup or a partition scheme";
    EXPECT_EQ(comboTexts(controlOf<QComboBox>(page, CPPTable::dataspaceCombo)),
              QStringList({"\"default\"", "FG_A", "FG_B", "PRIMARY", "PS_1"}))
        << "rows never on a filestream filegroup";
    const int before = undoCount();
    choose(textImage, "FG_B");
    EXPECT_EQ(nbx::NBXObject::referenceProp(table, 738), filegroups_["FG_B"]);
    EXPECT_EQ(lastUndoName(), "Change TextImage Filegroup");
    choose(filestream, "FG_C");
    EXPECT_EQ(nbx::NBXObject::referenceProp(table, 757), filegroups_["FG_C"]);
    CnubixHyperlink* link = CnubixHyperlink::attachTo(page->control(CPPTable::textImageLink));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->targetObject(), filegroups_["FG_B"]) << "the link goes to the filegroup shown";

    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    auto* row = controlOf<QRadioButton>(page, CPPTable::compressionRow);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(8, row->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<std::int16_t>(*table, 1350, -1), 1);
    EXPECT_EQ(lastUndoName(), "Change Table Data Compression");

    auto* versioned = controlOf<QCheckBox>(page, CPPTable::systemVersionedBox);
    ASSERT_NE(versioned, nullptr);
    EXPECT_FALSE(page->control(CPPTable::historyGroup)->isVisibleTo(page));
    QTest::mouseClick(versioned, Qt::LeftButton, {}, QPoint(8, versioned->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(opf::value_of<bool>(*table, 1385, false));
    ASSERT_TRUE(page->control(CPPTable::historyGroup)->isVisibleTo(page)) << "a versioned table names its history";

    auto* history = controlOf<QLineEdit>(page, CPPTable::historyNameEdit);
    ASSERT_NE(history, nullptr);
    history->setFocus();
    QTest::keyClick(history, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(history, "ORDERS_HISTORY");
    QTest::keyClick(history, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<std::string>(*table, 1386, std::string()), "ORDERS_HISTORY");
    EXPECT_EQ(lastUndoName(), "Change Table History Table Name");
    auto* schemas = controlOf<QComboBox>(page, CPPTable::historySchemaCombo);
    ASSERT_NE(schemas, nullptr);
    ASSERT_GE(schemas->count(), 2) << "<None> and the model's schemas";
    const QString schema = schemas->itemText(1);
    choose(schemas, schema);
    const opf::object* picked = nbx::NBXObject::referenceProp(table, 1387);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(QString::fromStdString(opf::object_name(picked)), schema);
    EXPECT_EQ(undoCount(), before + 6) << "one change each";
    EXPECT_FALSE(currentModel()->in_transaction());
    screenshot("storage-sqlserver-table-options-set");

    for (int i = 0; i < 6; ++i) currentModel()->undo();
    QApplication::processEvents();
    for (const std::uint32_t property : {738u, 757u, 1350u, 1385u, 1386u, 1387u})
        EXPECT_FALSE(table->has_local_property(property)) << property;
    EXPECT_EQ(textImage->currentText(), "\"default\"") << "the page follows undo";
    EXPECT_FALSE(row->isChecked());
    EXPECT_EQ(versioned->checkState(), Qt::Unchecked);
    EXPECT_EQ(history->text(), "");
    currentModel()->redo();
    QApplication::processEvents();
    EXPECT_EQ(textImage->currentText(), "FG_B") << "and redo";

    // "default" keeps the text and image data on the database's default.
    choose(textImage, "\"default\"");
    EXPECT_TRUE(opf::value_of<bool>(*table, 759, false)) << lastUndoName();
    EXPECT_EQ(textImage->currentText(), "\"default\"");
}

// Change tracking, and whether population may be left out with it.
struct TrackingCase {
    int button;
    std::int16_t stored;
    bool noPopulationEnabled;
};
const TrackingCase kTracking[] = {{CPPSQSFulltextIndex::autoButton, 2, false},
                                  {CPPSQSFulltextIndex::offButton, 3, true},
                                  {CPPSQSFulltextIndex::manualButton, 1, false}};

TEST_F(SqlServerTableStorageTest, AFulltextIndexTakesItsCatalogAndChangeTrackingOnItsPage) {
    opf::object* catalog = make(191, "FT_DOCS");
    opf::object* table = tableNamed("ORDERS");
    ASSERT_NE(table, nullptr);
    opf::property_list values;
    values.emplace_back(1, std::make_unique<opf::string_property>("FTI_ORDERS"));
    opf::object* index = opf::framework::instance().create_object_in_transaction(194, table, std::move(values));
    ASSERT_NE(index, nullptr);
    ASSERT_TRUE(clickObject(index)) << "the tree shows the table's full-text index among "
                                    << rowsUnder({"Tables"}).join(", ").toStdString();
    QStringList tabs;
    for (int i = 0; i < sheet().count(); ++i) tabs << sheet().tabText(i);
    ASSERT_TRUE(sheet().activatePage(CPPSQSFulltextIndex::dialog)) << tabs.join(", ").toStdString() << " for "
                                                                    << selectedName();
    auto* page = dynamic_cast<CPPSQSFulltextIndex*>(sheet().activePage());
    ASSERT_NE(page, nullptr) << "a full-text index's sheet shows its page";
    choose(controlOf<QComboBox>(page, CPPSQSFulltextIndex::catalogCombo), "FT_DOCS");
    EXPECT_EQ(nbx::NBXObject::referenceProp(index, 726), catalog);
    auto* noPopulation = controlOf<QCheckBox>(page, CPPSQSFulltextIndex::noPopulationBox);
    for (const TrackingCase& c : kTracking) {
        SCOPED_TRACE(c.stored);
        auto* button = controlOf<QRadioButton>(page, c.button);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        QApplication::processEvents();
        EXPECT_EQ(opf::value_of<std::int16_t>(*index, 731, 0), c.stored);
        EXPECT_TRUE(button->isChecked());
        EXPECT_EQ(noPopulation->isEnabled(), c.noPopulationEnabled);
    }
    screenshot("storage-fulltext-index");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_TRUE(controlOf<QRadioButton>(page, CPPSQSFulltextIndex::offButton)->isChecked()) << "undo reaches the page";
    EXPECT_TRUE(noPopulation->isEnabled());
}


// --- tablespaces --------------------------------------------------------------------------

constexpr std::uint32_t tablespaceType = 37;
constexpr std::uint32_t tablespaceKind = 126;
constexpr std::uint32_t extentManagement = 128;
constexpr std::uint32_t defaultTablespace = 426;
constexpr std::uint32_t bufferpool = 951;

class TablespacePageTest : public StoragePagesTest {
protected:
    QString sample() const override { return "orders-oracle.nbx"; }

    CPPTablespace* openNewTablespace(const char* name) {
        space_ = makeInRoot(tablespaceType, name);
        EXPECT_NE(space_, nullptr);
        if (space_ == nullptr) return nullptr;
        clickObjectPath({"Tablespaces", name});
        QApplication::processEvents();
        EXPECT_TRUE(sheet().activatePage(CPPTablespace::otherTemplate));
        QApplication::processEvents();
        auto* page = dynamic_cast<CPPTablespace*>(sheet().activePage());
        EXPECT_NE(page, nullptr) << "a tablespace's sheet shows its page";
        page_ = page;
        return page;
    }
    QTreeWidgetItem* row(std::uint32_t propertyId) const { return page_->grid()->findItemByPropId(propertyId); }
    bool shown(std::uint32_t propertyId) const { return row(propertyId) != nullptr && !row(propertyId)->isHidden(); }
    bool editable(std::uint32_t propertyId) const { return page_->grid()->isItemEditable(row(propertyId)); }
    // Picks the entry in the row's list, as the user does with the keyboard.
    void chooseInRow(std::uint32_t propertyId, const QString& entry) {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        grids::OraclePhysPropsGrid* grid = page_->grid();
        QTreeWidgetItem* item = row(propertyId);
        ASSERT_NE(item, nullptr) << propertyId;
        grid->scrollToItem(item);
        grid->setCurrentItem(item, grids::CPropEditGrid2::valueColumn);
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(combo, nullptr) << "row " << propertyId << " opens its list";
        const int at = combo->findText(entry);
        ASSERT_GE(at, 0) << entry.toStdString();
        combo->setCurrentIndex(at);
        emit combo->activated(at);
        QApplication::processEvents();
    }
    void click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        QApplication::processEvents();
    }

    // What the object holds of its own: a reference as its target's name,
    // a value as its display text, "<none>" for nothing; for the template
    // property, the template it inherits from.
    static std::string storedText(const opf::object* o, std::uint32_t propertyId) {
        if (propertyId == 671) {
            const opf::object* from = nbx::NBXObjects::domain({const_cast<opf::object*>(o)}, nullptr);
            return from != nullptr ? nbx::NBXObject::stringProp(from, 1) : "<none>";
        }
        if (!o->has_local_property(propertyId)) return "<none>";
        if (const opf::object* target = nbx::NBXObject::referenceProp(o, propertyId))
            return nbx::NBXObject::stringProp(target, 1);
        bool differs = false;
        return nbx::NBXObjects::propertyAsString({const_cast<opf::object*>(o)}, propertyId, &differs);
    }

    opf::object* space_ = nullptr;
    CPPTablespace* page_ = nullptr;
};

// The rows a switch of type hides, and the one it shows.
struct TypeCase {
    int button;
    std::int32_t stored;
    std::vector<std::uint32_t> hidden;
    std::vector<std::uint32_t> shown;
};
const TypeCase kTypes[] = {
    {CPPTablespace::temporaryButton, 1, {127, 419, 423, 125, 130, 415, 119, 425}, {748}},
    {CPPTablespace::undoButton, 2, {127, 419, 423, 125, 130, 748}, {425, 415, 119}},
};

TEST_F(TablespacePageTest, TheTypeShowsTheRowsOfItsKindInOneUndoableChange) {
    CPPTablespace* page = openNewTablespace("TS_DATA");
    ASSERT_NE(page, nullptr);
    for (const std::uint32_t id : {127u, 419u, 423u, 125u, 130u, 415u, 119u})
        EXPECT_TRUE(shown(id)) << id << " of a permanent tablespace";
    EXPECT_FALSE(shown(748));
    EXPECT_FALSE(shown(425));
    expectDescriptions(*page, {{"Physical Properties",
                                "relate to the treatment of extents and segments and to the storage characteristics of "
                                "the tablespace"}});
    screenshot("storage-tablespace-oracle");
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.button);
        click(controlOf<QRadioButton>(page, c.button));
        EXPECT_EQ(opf::value_of<std::int32_t>(*space_, tablespaceKind, 0), c.stored);
        EXPECT_EQ(lastUndoName(), "Change Tablespace Type");
        for (const std::uint32_t id : c.hidden) EXPECT_FALSE(shown(id)) << id;
        for (const std::uint32_t id : c.shown) EXPECT_TRUE(shown(id) && editable(id)) << id;
        currentModel()->undo();
        QApplication::processEvents();
        EXPECT_TRUE(controlOf<QRadioButton>(page, CPPTablespace::permanentButton)->isChecked());
        EXPECT_TRUE(shown(127)) << "undo shows the permanent rows again";
        EXPECT_FALSE(shown(748));
    }
    click(controlOf<QRadioButton>(page, CPPTablespace::undoButton));
    const grids::CPropGridPropertyRow* retention = page->grid()->propertyRow(row(425));
    ASSERT_NE(retention, nullptr);
    EXPECT_EQ(retention->choices, QStringList({"", "GUARANTEE", "NOGUARANTEE"}));
}

TEST_F(TablespacePageTest, ExtentManagementDecidesWhichExtentRowsTakeEdits) {
    CPPTablespace* page = openNewTablespace("TS_DATA");
    ASSERT_NE(page, nullptr);
    const struct {
        const char* entry;
        bool allocation, minimumExtent;
    } cases[] = {{"LOCAL", true, false}, {"DICTIONARY", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        chooseInRow(extentManagement, c.entry);
        EXPECT_EQ(row(extentManagement)->text(1), c.entry);
        EXPECT_EQ(editable(129), c.allocation);
        EXPECT_EQ(editable(125), c.minimumExtent);
    }
}

TEST_F(TablespacePageTest, DefaultMakesTheTablespaceTheModelsDefaultInOneStep) {
    CPPTablespace* page = openNewTablespace("TS_DATA");
    ASSERT_NE(page, nullptr);
    opf::object* root = currentModel()->as_object();
    const opf::object* before = nbx::NBXObject::referenceProp(root, defaultTablespace);
    auto* box = controlOf<QCheckBox>(page, CPPTablespace::defaultBox);
    ASSERT_FALSE(box->isChecked());
    click(box);
    EXPECT_EQ(nbx::NBXObject::referenceProp(root, defaultTablespace), space_);
    EXPECT_EQ(lastUndoName(), "Change Default Tablespace");
    click(box);
    EXPECT_EQ(nbx::NBXObject::referenceProp(root, defaultTablespace), nullptr) << "unchecked: the model has none";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_TRUE(box->isChecked()) << "the box follows undo of the model's default";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::referenceProp(root, defaultTablespace), before);
    EXPECT_FALSE(box->isChecked());
}

TEST_F(TablespacePageTest, ARefusedTypeChangeIsRolledBackAndShowsTheStoredType) {
    CPPTablespace* page = openNewTablespace("TS_DATA");
    ASSERT_NE(page, nullptr);
    Veto veto(tablespaceKind);
    ASSERT_TRUE(space_->attach(&veto));
    const int before = undoCount();
    click(controlOf<QRadioButton>(page, CPPTablespace::temporaryButton));
    EXPECT_EQ(opf::value_of<std::int32_t>(*space_, tablespaceKind, 0), 0);
    EXPECT_FALSE(currentModel()->in_transaction());
    EXPECT_EQ(undoCount(), before);
    EXPECT_TRUE(controlOf<QRadioButton>(page, CPPTablespace::permanentButton)->isChecked());
    ASSERT_TRUE(space_->detach(&veto));
    click(controlOf<QRadioButton>(page, CPPTablespace::temporaryButton));
    EXPECT_EQ(undoCount(), before + 1) << "the next change is a step of its own";
}

class Db2TablespacePageTest : public TablespacePageTest {
protected:
    QString sample() const override { return "orders-db2.nbx"; }
};

// The bufferpool is a reference of the model: picked once, set once.
TEST_F(Db2TablespacePageTest, APickedBufferpoolIsSetInOneStepAndNoneClearsIt) {
    opf::object* pool = makeInRoot(19, "BP_8K");
    ASSERT_NE(pool, nullptr);
    space_ = makeInRoot(tablespaceType, "TS_DB2");
    ASSERT_NE(space_, nullptr);
    clickObjectPath({"Tablespaces", "TS_DB2"});
    QApplication::processEvents();
    ASSERT_TRUE(sheet().activatePage(CPPTablespace::otherTemplate));
    page_ = dynamic_cast<CPPTablespace*>(sheet().activePage());
    ASSERT_NE(page_, nullptr);
    EXPECT_EQ(page_->templateId(), CPPTablespace::db2Template);
    EXPECT_EQ(page_->control(CPPTablespace::permanentButton), nullptr) << "DB2's page has no type";
    expectDescriptions(*page_,
                       {{"Physical Properties", "relate to the treatment of the storage characteristics of the tablespace"}});
    screenshot("storage-tablespace-db2");
    const int before = undoCount();
    chooseInRow(bufferpool, "BP_8K");
    EXPECT_EQ(nbx::NBXObject::referenceProp(space_, bufferpool), pool);
    EXPECT_EQ(undoCount(), before + 1) << "one change, applied once";
    EXPECT_EQ(lastUndoName(), "Change Bufferpool");
    EXPECT_EQ(row(bufferpool)->text(1), "BP_8K");
    chooseInRow(bufferpool, "<None>");
    EXPECT_FALSE(space_->has_local_property(bufferpool)) << "<None> takes the tablespace's own value away";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(row(bufferpool)->text(1), "BP_8K");
}


// The MySQL and PostgreSQL pages keep every property in controls: which
// show, and what a typed or picked value stores, per database.
constexpr std::uint32_t templateRef = 671;
constexpr std::uint32_t tablespaceTemplateType = 26;

struct TablespaceEdit {
    int control;
    bool typed;          // typed and Return; else picked in the list
    const char* value;
    std::uint32_t property;  // templateRef: what the tablespace inherits from
    const char* stored;      // a reference as its target's name; "<none>" for none
    const char* first = nullptr;  // typed before, and kept: what the edit changes
};
struct TablespaceDbCase {
    const char* sample;
    int templateId;
    std::vector<int> present;
    std::vector<int> absent;
    std::vector<TablespaceEdit> edits;
    const char* shot;
};
const TablespaceDbCase kTablespaceDbs[] = {
    {"orders-mysql.nbx",
     CPPTablespace::mySqlTemplate,
     {control::name, CPPTablespace::templateCombo, CPPTablespace::templateLink, CPPTablespace::logfileLink,
      CPPTablespace::logfileCombo, CPPTablespace::extentEdit, CPPTablespace::engineCombo, control::generate,
      CPPTablespace::defaultBox},
     {CPPTablespace::permanentButton, CPPTablespace::ownerCombo, CPPTablespace::locationEdit},
     {{CPPTablespace::extentEdit, true, "64", 631, "64"},
      {CPPTablespace::extentEdit, true, "", 631, "<none>", "128"},
      {CPPTablespace::engineCombo, false, "NDBCLUSTER", 597, "NDBCLUSTER"},
      {CPPTablespace::logfileCombo, false, "LG_TS", 637, "LG_TS"},
      {CPPTablespace::templateCombo, false, "TST_CLUSTER", templateRef, "TST_CLUSTER"}},
     "storage-tablespace-mysql"},
    {"orders-postgresql.nbx",
     CPPTablespace::postgreSqlTemplate,
     {control::name, CPPTablespace::templateCombo, CPPTablespace::ownerCombo, CPPTablespace::locationEdit,
      control::generate, CPPTablespace::defaultBox},
     {CPPTablespace::permanentButton, CPPTablespace::logfileCombo, CPPTablespace::extentEdit,
      CPPTablespace::engineCombo},
     {{CPPTablespace::locationEdit, true, "/srv/pg/ts_data", 929, "/srv/pg/ts_data"},
      {CPPTablespace::ownerCombo, false, "ts_owner", 928, "ts_owner"},
      {CPPTablespace::templateCombo, false, "TST_CLUSTER", templateRef, "TST_CLUSTER"}},
     "storage-tablespace-postgresql"},
};

class TablespaceDbPageTest : public TablespacePageTest, public ::testing::WithParamInterface<TablespaceDbCase> {
protected:
    QString sample() const override { return GetParam().sample; }
};

TEST_P(TablespaceDbPageTest, EachControlStoresItsPropertyInOneUndoableChange) {
    const TablespaceDbCase& db = GetParam();
    ASSERT_NE(makeInRoot(tablespaceTemplateType, "TST_CLUSTER"), nullptr);
    ASSERT_NE(makeInRoot(logfileGroupType, "LG_TS"), nullptr);
    ASSERT_NE(makeInRoot(193, "ts_owner"), nullptr);
    space_ = makeInRoot(tablespaceType, "TS_DATA");
    ASSERT_NE(space_, nullptr);
    ASSERT_TRUE(clickObject(space_)) << "the tree shows the tablespace among " << rowsUnder({}).join(", ").toStdString();
    QApplication::processEvents();
    QStringList tabs;
    for (int i = 0; i < sheet().count(); ++i) tabs << sheet().tabText(i);
    ASSERT_TRUE(sheet().activatePage(CPPTablespace::otherTemplate)) << tabs.join(", ").toStdString() << " for "
                                                                    << selectedName();
    QApplication::processEvents();
    page_ = dynamic_cast<CPPTablespace*>(sheet().activePage());
    ASSERT_NE(page_, nullptr);
    EXPECT_EQ(page_->templateId(), db.templateId);
    EXPECT_EQ(page_->grid(), nullptr) << "no storage grid on this database's page";
    for (const int id : db.present) {
        EXPECT_NE(page_->control(id), nullptr) << id;
        if (page_->control(id) != nullptr) {
            EXPECT_TRUE(page_->control(id)->isVisible()) << id;
        }
    }
    for (const int id : db.absent) EXPECT_EQ(page_->control(id), nullptr) << id;
    EXPECT_EQ(controlOf<QLineEdit>(page_, control::name)->text(), "TS_DATA");
    for (const TablespaceEdit& edit : db.edits) {
        SCOPED_TRACE(edit.control);
        SCOPED_TRACE(edit.value);
        const auto enter = [&](const char* value) {
            if (edit.typed)
                typeInto(controlOf<QLineEdit>(page_, edit.control), value);
            else
                choose(controlOf<QComboBox>(page_, edit.control), value);
        };
        if (edit.first != nullptr) enter(edit.first);
        const std::string before = storedText(space_, edit.property);
        const int undos = undoCount();
        enter(edit.value);
        EXPECT_EQ(storedText(space_, edit.property), edit.stored);
        EXPECT_EQ(undoCount(), undos + 1) << "one change: " << lastUndoName();
        if (&edit == &db.edits.back()) screenshot(db.shot);
        currentModel()->undo();
        QApplication::processEvents();
        EXPECT_EQ(storedText(space_, edit.property), before);
        if (edit.typed) {
            EXPECT_EQ(controlOf<QLineEdit>(page_, edit.control)->text().toStdString(),
                      before == "<none>" ? "" : before)
                << "the page follows undo";
        } else {
            EXPECT_NE(controlOf<QComboBox>(page_, edit.control)->currentText(), edit.value) << "the page follows undo";
        }
    }
    // The MySQL page's own template link leads to the template the
    // tablespace inherits from (the binding engine keeps PostgreSQL's).
    if (db.templateId != CPPTablespace::mySqlTemplate) return;
    choose(controlOf<QComboBox>(page_, CPPTablespace::templateCombo), "TST_CLUSTER");
    CnubixHyperlink* link = CnubixHyperlink::attachTo(page_->control(CPPTablespace::templateLink));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->targetObject(), nbx::NBXObjects::domain({space_}, nullptr));
    EXPECT_NE(link->targetObject(), nullptr);
    EXPECT_EQ(link->label().palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::Link))
        << "a link with a target is drawn as one";
}

INSTANTIATE_TEST_SUITE_P(Databases, TablespaceDbPageTest, ::testing::ValuesIn(kTablespaceDbs),
                         [](const ::testing::TestParamInfo<TablespaceDbCase>& info) {
                             return info.param.templateId == CPPTablespace::mySqlTemplate ? std::string("MySql")
                                                                                         : std::string("PostgreSql");
                         });

TEST_F(StoragePagesTest, AMySqlTablespaceOffersTheClusterEnginesOnly) {
    opf::object* space = makeInRoot(37, "TS_NDB");
    ASSERT_NE(space, nullptr);
    ASSERT_TRUE(clickObject(space));
    QApplication::processEvents();
    ASSERT_TRUE(sheet().activatePage(CPPTablespace::otherTemplate));
    auto* page = dynamic_cast<CPPTablespace*>(sheet().activePage());
    ASSERT_NE(page, nullptr);
    auto* engines = controlOf<QComboBox>(page, CPPTablespace::engineCombo);
    ASSERT_NE(engines, nullptr);
    QStringList offered;
    for (int i = 0; i < engines->count(); ++i) offered << engines->itemText(i);
    EXPECT_EQ(offered, QStringList({"NDB", "NDBCLUSTER"}));
}


// --- Oracle profiles ------------------------------------------------------------------------

class OracleProfileTest : public StoragePagesTest {
protected:
    QString sample() const override { return "orders-oracle.nbx"; }
    CPPOracleProfile* openNewProfile() {
        profile_ = makeInRoot(345, "P_APP");
        EXPECT_NE(profile_, nullptr);
        if (profile_ == nullptr) return nullptr;
        clickObjectPath({"Profiles", "P_APP"});
        QApplication::processEvents();
        EXPECT_TRUE(sheet().activatePage(CPPOracleProfile::dialog));
        QApplication::processEvents();
        auto* page = dynamic_cast<CPPOracleProfile*>(sheet().activePage());
        EXPECT_NE(page, nullptr) << "a profile's sheet shows its page";
        if (page == nullptr) return nullptr;
        // The limits' categories open as the user opens them, by their headers.
        for (const int id : {1822, 1820}) {
            auto* category = qobject_cast<widgets::FormCategory*>(page->control(id));
            EXPECT_NE(category, nullptr) << id;
            if (category == nullptr) continue;
            if (!category->isExpanded()) QTest::mouseClick(category->header(), Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_TRUE(category->isExpanded()) << id;
        }
        return page;
    }
    std::string limit(std::uint32_t propertyId) const {
        return profile_->has_local_property(propertyId) ? opf::value_of<std::string>(*profile_, propertyId)
                                                        : std::string("<none>");
    }
    opf::object* profile_ = nullptr;
};

// What each limit's list keeps of the keys typed, and stores.
struct LimitCase {
    int combo;
    std::uint32_t propertyId;
    const char* keys;
    const char* stored;
};
const LimitCase kLimits[] = {
    {2485, 1356, "12x", "12"},        // a resource limit takes digits only
    {2491, 1364, "10M", "10M"},       // the private SGA a size letter
    {2495, 1366, "1/24", "1/24"},     // a password limit any text
    {2505, 1371, "VERIFY_FN", "VERIFY_FN"},
};

TEST_F(OracleProfileTest, EachLimitTakesWhatItsListAllowsAndStoresItAsTyped) {
    CPPOracleProfile* page = openNewProfile();
    ASSERT_NE(page, nullptr);
    for (const LimitCase& c : kLimits) {
        SCOPED_TRACE(c.keys);
        auto* combo = controlOf<QComboBox>(page, c.combo);
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(combo->lineEdit(), nullptr);
        // Typed, then left for the name edit: leaving applies it.
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(combo->lineEdit(), c.keys);
        QTest::mouseClick(controlOf<QLineEdit>(page, control::name), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(limit(c.propertyId), c.stored);
        currentModel()->undo();
        QApplication::processEvents();
        EXPECT_EQ(limit(c.propertyId), "<none>");
    }
}

TEST_F(OracleProfileTest, ASpecialValuePickedIsStoredAsItsText) {
    CPPOracleProfile* page = openNewProfile();
    ASSERT_NE(page, nullptr);
    auto* lifeTime = controlOf<QComboBox>(page, 2495);
    ASSERT_NE(lifeTime, nullptr);
    QStringList offered;
    for (int i = 0; i < lifeTime->count(); ++i) offered << lifeTime->itemText(i);
    EXPECT_TRUE(offered.contains("UNLIMITED") && offered.contains("DEFAULT")) << offered.join(",").toStdString();
    auto* verify = controlOf<QComboBox>(page, 2505);
    QStringList verifyOffered;
    for (int i = 0; i < verify->count(); ++i) verifyOffered << verify->itemText(i);
    EXPECT_TRUE(verifyOffered.contains("NULL")) << verifyOffered.join(",").toStdString();
    choose(lifeTime, "UNLIMITED");
    screenshot("storage-profile");
    EXPECT_EQ(limit(1366), "UNLIMITED");
    EXPECT_EQ(lastUndoName(), "Change PASSWORD_LIFE_TIME");
}


// --- DB2 for z/OS databases ----------------------------------------------------------------

class Db2zOSDatabaseTest : public StoragePagesTest {
protected:
    QString sample() const override { return "orders-db2zos.nbx"; }
    bool hasDatabasePage() const {
        for (int i = 0; i < sheet().count(); ++i)
            if (dynamic_cast<CPPDB2zOSDatabase*>(sheet().widget(i)) != nullptr) return true;
        return false;
    }
};

TEST_F(Db2zOSDatabaseTest, ADatabasesBufferpoolWorkfileAndEncodingAreSetOnItsPage) {
    opf::object* pool = makeInRoot(19, "BP8K0");
    opf::object* database = makeInRoot(236, "DB_SALES");
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(database, nullptr);
    clickObjectPath({"Databases", "DB_SALES"});
    QApplication::processEvents();
    ASSERT_TRUE(sheet().activatePage(CPPDB2zOSDatabase::dialog));
    QApplication::processEvents();
    auto* page = dynamic_cast<CPPDB2zOSDatabase*>(sheet().activePage());
    ASSERT_NE(page, nullptr) << "a DB2 for z/OS database's sheet shows its page";
    auto* pools = controlOf<QComboBox>(page, 1770);
    ASSERT_NE(pools, nullptr);
    const int at = pools->findText("BP8K0");
    ASSERT_GE(at, 0) << "the model's bufferpools are offered";
    pools->setCurrentIndex(at);
    emit pools->activated(at);
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::referenceProp(database, 951), pool);
    auto* encoding = controlOf<QComboBox>(page, 1816);
    EXPECT_GE(encoding->findText("EBCDIC"), 0) << "DB2 for z/OS encodes in EBCDIC too";
    auto* workfile = controlOf<QCheckBox>(page, 1965);
    QTest::mouseClick(workfile, Qt::LeftButton, {}, QPoint(6, workfile->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(opf::value_of<bool>(*database, 1042, false));
    screenshot("storage-db2zos-database");
    currentModel()->undo();
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_FALSE(database->has_local_property(951));
    EXPECT_NE(pools->currentText(), "BP8K0") << "the page follows undo";
}

TEST_F(Db2zOSDatabaseTest, TwoDatabasesSelectedShowNoDatabasePage) {
    ASSERT_NE(makeInRoot(236, "DB_A"), nullptr);
    ASSERT_NE(makeInRoot(236, "DB_B"), nullptr);
    clickObjectPath({"Databases", "DB_A"});
    QApplication::processEvents();
    EXPECT_TRUE(hasDatabasePage());
    clickObjectPath({"Databases", "DB_B"}, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(hasDatabasePage());
}

// --- DB2 for z/OS tablespaces ---------------------------------------------------------------

constexpr std::uint32_t zosUsing = 990;

// What the user does to a control: types into it (and Return), picks an
// entry of its list, or clicks it.
enum class Act { type, pick, click };

struct ZosEdit {
    int control;
    Act act;
    const char* value;
    std::uint32_t property;
    const char* stored;  // as the tablespace then holds it; "<none>" for nothing of its own
    std::uint32_t preset = 0;     // a property set before (0: none), to the value below
    std::int16_t presetValue = 0;
    const char* first = nullptr;  // typed or picked before, and kept: what the edit changes
};
// Every control of the page, each bound to its property. A new tablespace
// shows the model's defaults: USING STOGROUP SYSDEFLT, Lock Max SYSTEM, Max
// Rows 255, Define, Close, Logged and Track Mod on.
const ZosEdit kZosEdits[] = {
    {1784, Act::pick, "DB_SALES", 979, "DB_SALES"},
    {1770, Act::pick, "BP8K0", 951, "BP8K0"},
    {1956, Act::click, "LOB", 964, "LOB"},
    {1813, Act::type, "8", 1007, "8", 1009, 4},  // a data set size for a partitioned tablespace
    {1876, Act::type, "12", 1009, "12"},
    {1876, Act::type, "", 1009, "<none>", 0, 0, "24"},
    {1875, Act::type, "256", 1008, "256"},
    {1817, Act::type, "100", 1013, "100"},
    {1818, Act::type, "32", 1014, "32"},
    {1975, Act::type, "5000", 1011, "5000"},
    {1975, Act::pick, "SYSTEM", 1011, "-1", 0, 0, "5000"},
    {1799, Act::click, "Page", 1012, "PAGE"},
    {1816, Act::pick, "EBCDIC", 901, "EBCDIC"},
    {1774, Act::click, "&Using", zosUsing, "STOGROUP", zosUsing, 0},
    {1774, Act::click, "&Using", zosUsing, "<none>", zosUsing, 1},  // back to the default
    {1775, Act::click, "VCAT", zosUsing, "VCAT", zosUsing, 2},
    {1737, Act::pick, "CAT_ZOS", 991, "CAT_ZOS", zosUsing, 1},
    {1738, Act::pick, "SG_ZOS", 992, "SG_ZOS"},
    {1777, Act::type, "720", 993, "720"},
    {1779, Act::type, "-1", 994, "-1", 0, 0, "48"},
    {1858, Act::click, "&Erase", 995, "True"},
    {1782, Act::type, "255", 996, "255"},
    {1257, Act::type, "100", 145, "10"},  // two digits at most
    {1786, Act::pick, "GBPCACHE SYSTEM", 997, "GBPCACHE SYSTEM"},
    {1768, Act::click, "&Compress", 186, "True"},
    {1789, Act::click, "&Track Mod", 1006, "False"},
    {1767, Act::click, "Define", 989, "False"},
    {1811, Act::click, "&Logged", 1005, "False"},
    {1814, Act::click, "Member Cluster", 1010, "True"},
    {1771, Act::click, "&Close", 998, "False"},
};

class Db2zOSTablespaceTest : public TablespacePageTest {
protected:
    QString sample() const override { return "orders-db2zos.nbx"; }
    void SetUp() override {
        TablespacePageTest::SetUp();
        const std::pair<std::uint32_t, const char*> made[] = {
            {236, "DB_SALES"}, {19, "BP8K0"}, {237, "CAT_ZOS"}, {238, "SG_ZOS"}};
        for (const auto& [type, name] : made) ASSERT_NE(makeInRoot(type, name), nullptr) << name;
    }
    // A new tablespace's page, reached from the tree.
    CPPTablespace* openZos(const char* name) {
        space_ = makeInRoot(tablespaceType, name);
        EXPECT_NE(space_, nullptr);
        if (space_ == nullptr || !clickObject(space_)) return nullptr;
        EXPECT_TRUE(sheet().activatePage(CPPTablespace::otherTemplate));
        QApplication::processEvents();
        page_ = dynamic_cast<CPPTablespace*>(sheet().activePage());
        EXPECT_NE(page_, nullptr) << "a z/OS tablespace's sheet shows its page";
        return page_;
    }
    // A value set as another part of the program would, in a step of its own.
    void preset(std::uint32_t propertyId, const opf::abstract_property& value) {
        opf::transaction_object set(currentModel(), "Set By Test");
        ASSERT_TRUE(space_->set_property(propertyId, value));
        ASSERT_TRUE(set.commit());
        QApplication::processEvents();
    }
    QLineEdit* editOf(int id) const {
        QWidget* w = page_->control(id);
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit();
        return qobject_cast<QLineEdit*>(w);
    }
    // What the control shows: its text, its current entry, or its check.
    QString shownBy(int id) const {
        QWidget* w = page_->control(id);
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->isChecked() ? "checked" : "unchecked";
        return {};
    }
    void act(int id, Act how, const char* value) {
        switch (how) {
        case Act::type: typeInto(editOf(id), value); break;
        case Act::pick: choose(controlOf<QComboBox>(page_, id), value); break;
        case Act::click: click(controlOf<QAbstractButton>(page_, id)); break;
        }
    }
};

TEST_F(Db2zOSTablespaceTest, EachControlStoresItsPropertyInOneUndoableChange) {
    CPPTablespace* page = openZos("TS_ZOS");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->templateId(), CPPTablespace::db2zOSTemplate);
    EXPECT_EQ(page->grid(), nullptr) << "z/OS keeps its storage in controls";
    EXPECT_EQ(controlOf<QLineEdit>(page, control::name)->text(), "TS_ZOS");
    screenshot("storage-tablespace-db2zos");
    for (const ZosEdit& c : kZosEdits) {
        SCOPED_TRACE(c.control);
        SCOPED_TRACE(c.value);
        if (c.preset != 0) preset(c.preset, opf::short_property(c.presetValue));
        // What a case changes is typed first, also where the case then picks.
        if (c.first != nullptr) act(c.control, c.act == Act::pick ? Act::type : c.act, c.first);
        QWidget* control = page->control(c.control);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible()) << "shown where the tablespace takes it";
        const std::string before = storedText(space_, c.property);
        const QString shownBefore = shownBy(c.control);
        const int undos = undoCount();
        act(c.control, c.act, c.value);
        EXPECT_EQ(storedText(space_, c.property), c.stored);
        EXPECT_EQ(undoCount(), undos + 1) << "one change: " << lastUndoName();
        if (c.control == 1738) {
            // The page's lower half: the storage groups and the data set options.
            if (auto* scroll = page->findChild<QScrollArea*>()) scroll->ensureWidgetVisible(page->control(1771));
            screenshot("storage-tablespace-db2zos-stogroup");
        }
        currentModel()->undo();
        QApplication::processEvents();
        EXPECT_EQ(storedText(space_, c.property), before);
        EXPECT_EQ(shownBy(c.control), shownBefore) << "the page follows undo";
        if (c.first != nullptr) currentModel()->undo();
        if (c.preset != 0) currentModel()->undo();
        QApplication::processEvents();
    }
}

// The USING clause decides what its group shows: nothing without one, the
// catalog for VCAT, the storage group with its quantities for STOGROUP,
// which a new tablespace has from the model's defaults.
TEST_F(Db2zOSTablespaceTest, TheUsingKindShowsTheControlsOfItsClause) {
    CPPTablespace* page = openZos("TS_USING");
    ASSERT_NE(page, nullptr);
    const struct {
        std::int16_t kind;  // -1: the default
        bool usingChecked, group, catalog, storageGroup;
    } cases[] = {{-1, true, true, false, true},
                 {0, false, false, false, false},
                 {1, true, true, true, false},
                 {2, true, true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.kind >= 0) preset(zosUsing, opf::short_property(c.kind));
        EXPECT_EQ(controlOf<QCheckBox>(page, 1774)->isChecked(), c.usingChecked);
        EXPECT_EQ(controlOf<QRadioButton>(page, 1775)->isChecked(), c.catalog);
        EXPECT_EQ(controlOf<QRadioButton>(page, 1696)->isChecked(), c.storageGroup);
        EXPECT_EQ(page->control(1736)->isVisible(), c.group);
        EXPECT_EQ(page->control(1737)->isVisible(), c.catalog);
        for (const int id : {1738, 1777, 1779, 1858}) EXPECT_EQ(page->control(id)->isVisible(), c.storageGroup) << id;
        if (c.kind == 1) screenshot("storage-tablespace-db2zos-vcat");
    }
}

struct ZosRefusal {
    int control;
    std::uint32_t property;
    const char* pasted;
    const char* message;  // how the message begins
    std::uint32_t preset = 0;  // a property given a value first (0: none)
};
const ZosRefusal kZosRefusals[] = {
    {1813, 1007, "3", "The value for Table Space Data Set Size must be one of 1, 2, 4, 8, 16, 32 or 64.", 1009},
    {1876, 1009, "5000", "The value for Table Space Num Partitions must be"},
    {1817, 1013, "0", "The value for Table Space Max Rows must be"},
    {1782, 996, "256", "The value for Table Space FREEPAGE must be"},
    {1876, 1009, "1a2", "\"1a2\" is not a number."},
    {1782, 996, "1 0", "\"1 0\" is not a number."},
};

// A number out of its range, or with other characters, is refused with a
// message; nothing is stored and the stored value shows again.
TEST_F(Db2zOSTablespaceTest, ARefusedNumberChangesNothingAndIsShownBack) {
    CPPTablespace* page = openZos("TS_LIMITS");
    ASSERT_NE(page, nullptr);
    for (const ZosRefusal& c : kZosRefusals) {
        SCOPED_TRACE(c.pasted);
        if (c.preset != 0) preset(c.preset, opf::short_property(4));
        QLineEdit* edit = editOf(c.control);
        ASSERT_NE(edit, nullptr);
        const QString shown = edit->text();
        const std::uint32_t property = c.property;
        const std::string before = storedText(space_, property);
        const int undos = undoCount();
        const qsizetype messagesBefore = messages().size();
        pasteInto(edit, c.pasted);
        EXPECT_EQ(storedText(space_, property), before);
        EXPECT_EQ(undoCount(), undos);
        EXPECT_FALSE(currentModel()->in_transaction());
        ASSERT_EQ(messages().size(), messagesBefore + 1);
        EXPECT_TRUE(messages().back().startsWith(c.message)) << messages().back().toStdString();
        EXPECT_EQ(edit->text(), shown) << "the stored value shows again";
    }
}

// A tablespace that may grow to more partitions takes no VCAT: the page
// does not offer it while it has a maximum.
TEST_F(Db2zOSTablespaceTest, VcatIsNotOfferedToAPartitionByGrowthTablespace) {
    CPPTablespace* page = openZos("TS_GROWTH");
    ASSERT_NE(page, nullptr);
    preset(1008, opf::short_property(16));
    preset(zosUsing, opf::short_property(2));
    auto* vcat = controlOf<QRadioButton>(page, 1775);
    EXPECT_TRUE(vcat->isVisible());
    EXPECT_FALSE(vcat->isEnabled()) << "not offered";
    EXPECT_TRUE(controlOf<QRadioButton>(page, 1696)->isEnabled());
    currentModel()->undo();  // the maximum goes: VCAT may be chosen again
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_TRUE(vcat->isEnabled());
    click(vcat);
    EXPECT_EQ(storedText(space_, zosUsing), "VCAT");
}

// --- DB2 tablespace containers and database partition ranges ------------------------------------

constexpr std::uint32_t managedBy = 948;

class Db2TablespacePartsTest : public StoragePagesTest {
protected:
    QString sample() const override { return "orders-db2.nbx"; }
    // A tablespace managed so, with its Containers folder holding one object of the type.
    opf::object* makePart(std::uint32_t type, std::int16_t managed, const char* name) {
        opf::object* tablespace = makeInRoot(37, "TS_PARTS");
        if (tablespace == nullptr) return nullptr;
        opf::transaction_object make(currentModel(), "Make By Test");
        if (!tablespace->set_property(managedBy, opf::short_property(managed))) return nullptr;
        opf::object* folder = opf::framework::instance().create_object(227, tablespace);
        opf::object* part = folder != nullptr ? opf::framework::instance().create_object(type, folder) : nullptr;
        if (part == nullptr || (name != nullptr && !part->set_property(1, opf::string_property(name)))) return nullptr;
        if (!make.commit()) return nullptr;
        QApplication::processEvents();
        return part;
    }
    // The part reached as the user reaches it: the explorer lists no
    // containers, so the tablespace is picked in the tree, then its Containers
    // and the part in the menus of the Property Browser's path buttons.
    template <class Page>
    Page* openPart(opf::object* part, int dialog) {
        opf::object* folder = part->owner();
        EXPECT_TRUE(clickObject(folder->owner())) << "the tree shows the tablespace";
        for (const opf::object* step : {folder, part}) {
            auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
            EXPECT_NE(bar, nullptr);
            if (bar == nullptr || bar->pathButtons().empty()) return nullptr;
            auto* button = qobject_cast<shell::CExplorerButton*>(bar->pathButtons().back());
            EXPECT_NE(button, nullptr);
            if (button == nullptr) return nullptr;
            chooseMenuEntry(button->menu(), QString::fromStdString(opf::object_name(step)));
            QApplication::processEvents();
        }
        EXPECT_EQ(frame().observedSelection(), selection{part});
        QStringList tabs;
        for (int i = 0; i < sheet().count(); ++i) tabs << sheet().tabText(i);
        EXPECT_TRUE(sheet().activatePage(dialog)) << tabs.join(", ").toStdString();
        QApplication::processEvents();
        auto* page = dynamic_cast<Page*>(sheet().activePage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    // A container "/db2/c0" of a tablespace managed by the database, its page open.
    CPPDB2TablespaceContainer* openContainer() {
        container_ = makePart(225, 3, "/db2/c0");
        EXPECT_NE(container_, nullptr);
        return container_ != nullptr
                   ? openPart<CPPDB2TablespaceContainer>(container_, CPPDB2TablespaceContainer::dialog)
                   : nullptr;
    }
    static std::string numberOf(const opf::object* o, std::uint32_t propertyId) {
        if (!o->has_local_property(propertyId)) return "<none>";
        bool differs = false;
        bool has = false;
        return nbx::NBXObjects::numericPropString({const_cast<opf::object*>(o)}, propertyId, differs, has, false);
    }

    opf::object* container_ = nullptr;
};

// Whether a container is a file and how many pages it has are asked only
// of a tablespace managed by files.
TEST_F(Db2TablespacePartsTest, AContainerShowsItsTypeAndSizeWhereItsTablespaceTakesThem) {
    const struct {
        std::int16_t managed;
        bool shown;
    } cases[] = {{3, true}, {1, false}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.managed);
        opf::object* container = makePart(225, c.managed, "/db2/c0");
        ASSERT_NE(container, nullptr);
        auto* page = openPart<CPPDB2TablespaceContainer>(container, CPPDB2TablespaceContainer::dialog);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(controlOf<QLineEdit>(page, control::name)->text(), "/db2/c0");
        EXPECT_TRUE(page->control(control::name)->isVisible());
        for (const int id : {CPPDB2TablespaceContainer::typeGroup, CPPDB2TablespaceContainer::fileButton,
                             CPPDB2TablespaceContainer::numPagesLabel, CPPDB2TablespaceContainer::numPagesEdit})
            EXPECT_EQ(page->control(id)->isVisible(), c.shown) << id;
        if (c.shown) screenshot("storage-db2-container");
    }
}

struct PagesCase {
    const char* keys;
    const char* stored;  // "<none>": no value of its own
    const char* undoName;
};
const PagesCase kNumPages[] = {
    {"250", "250", "Change Num Pages"},
    {"4K", "4096", "Change Num Pages"},
    {"2M", "2097152", "Change Num Pages"},
    {"1G", "1073741824", "Change Num Pages"},
    {"", "<none>", "Delete Container Num Pages"},
};

TEST_F(Db2TablespacePartsTest, NumPagesTakesKMOrGAndEachEditIsUndone) {
    CPPDB2TablespaceContainer* page = openContainer();
    ASSERT_NE(page, nullptr);
    opf::object* container = container_;
    auto* size = controlOf<QLineEdit>(page, CPPDB2TablespaceContainer::numPagesEdit);
    typeInto(size, "8");
    ASSERT_EQ(numberOf(container, 961), "8");
    for (const PagesCase& c : kNumPages) {
        SCOPED_TRACE(c.keys);
        typeInto(size, c.keys);
        EXPECT_EQ(numberOf(container, 961), c.stored);
        EXPECT_EQ(lastUndoName(), c.undoName);
        currentModel()->undo();
        QApplication::processEvents();
        EXPECT_EQ(numberOf(container, 961), "8");
        EXPECT_EQ(size->text(), "8") << "the page follows undo";
    }
    // Other letters are not taken as typed; pasted, they are refused.
    typeInto(size, "7X");
    EXPECT_EQ(numberOf(container, 961), "7");
    const struct {
        const char* pasted;
        const char* message;
    } refused[] = {{"12abc", "\"12abc\" is not a number."},
                   {"K", "\"K\" is not a number."},
                   {"99999999999G", "The value for Container Num Pages is too large."}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.pasted);
        const int undos = undoCount();
        const qsizetype before = messages().size();
        pasteInto(size, r.pasted);
        EXPECT_EQ(numberOf(container, 961), "7");
        EXPECT_EQ(undoCount(), undos);
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().back(), r.message);
        EXPECT_EQ(size->text(), "7");
    }
}

TEST_F(Db2TablespacePartsTest, FileOrDeviceIsOneChangeAndAnEmptyStringKeepsTheName) {
    CPPDB2TablespaceContainer* page = openContainer();
    ASSERT_NE(page, nullptr);
    opf::object* container = container_;
    auto* file = controlOf<QRadioButton>(page, CPPDB2TablespaceContainer::fileButton);
    auto* device = controlOf<QRadioButton>(page, CPPDB2TablespaceContainer::deviceButton);
    EXPECT_TRUE(file->isChecked()) << "a container is a file unless it says otherwise";
    EXPECT_FALSE(device->isChecked());
    QTest::mouseClick(device, Qt::LeftButton, {}, QPoint(6, device->height() / 2));
    QApplication::processEvents();
    EXPECT_FALSE(opf::value_of<bool>(*container, 960, true));
    EXPECT_EQ(lastUndoName(), "Change Container File");
    EXPECT_TRUE(device->isChecked());
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_TRUE(file->isChecked()) << "the page follows undo";
    EXPECT_FALSE(container->has_local_property(960));
    auto* name = controlOf<QLineEdit>(page, control::name);
    typeInto(name, "/dev/rdisk1");
    EXPECT_EQ(opf::object_name(container), "/dev/rdisk1");
    const int undos = undoCount();
    typeInto(name, "");
    EXPECT_EQ(opf::object_name(container), "/dev/rdisk1") << "an empty container string names nothing";
    EXPECT_EQ(undoCount(), undos);
    EXPECT_EQ(name->text(), "/dev/rdisk1");
}

// A range is named after its partition numbers; only digits are typed.
TEST_F(Db2TablespacePartsTest, APartitionRangesNumbersNameItAndClearingFromRemovesIt) {
    opf::object* range = makePart(226, 3, nullptr);
    ASSERT_NE(range, nullptr);
    auto* page = openPart<CPPDB2TablespacePartitionRange>(range, CPPDB2TablespacePartitionRange::dialog);
    ASSERT_NE(page, nullptr);
    auto* from = controlOf<QLineEdit>(page, CPPDB2TablespacePartitionRange::fromEdit);
    auto* to = controlOf<QLineEdit>(page, CPPDB2TablespacePartitionRange::toEdit);
    typeInto(from, "-2");  // the minus is not taken
    EXPECT_EQ(numberOf(range, 962), "2");
    EXPECT_EQ(lastUndoName(), "Change From");
    typeInto(to, "5");
    EXPECT_EQ(numberOf(range, 963), "5");
    EXPECT_EQ(opf::object_name(range), "2 TO 5");
    screenshot("storage-db2-partition-range");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(to->text(), "") << "the page follows undo";
    EXPECT_EQ(opf::object_name(range), "2");
    typeInto(from, "");
    EXPECT_FALSE(range->has_local_property(962));
    EXPECT_EQ(from->text(), "");
    const qsizetype before = messages().size();
    pasteInto(to, "2147483648");
    EXPECT_FALSE(range->has_local_property(963));
    ASSERT_EQ(messages().size(), before + 1);
    EXPECT_EQ(messages().back(), "The value for Database Partition Range To is too large.");
}

// --- Oracle clusters ----------------------------------------------------------------------

constexpr std::uint32_t clusterType = 39;
constexpr std::uint32_t clusterIndexType = 24;
constexpr std::uint32_t degree = 168;

class ClusterPhysicalTest : public StoragePagesTest {
protected:
    QString sample() const override { return "orders-oracle.nbx"; }

    // The cluster's (or its index's) Physical page, reached from the explorer.
    grids::COraclePhysPropsPP* openPhysical(const opf::object* o) {
        EXPECT_TRUE(clickObject(o)) << "the explorer shows " << opf::object_name(o);
        QApplication::processEvents();
        EXPECT_TRUE(sheet().activatePage(601));
        QApplication::processEvents();
        return dynamic_cast<grids::COraclePhysPropsPP*>(sheet().activePage());
    }
    // The rows as the grid lists them: "[caption]" for a category, the id
    // of each property row, "]" where a category ends.
    static std::vector<std::string> rowsOf(const grids::COraclePhysPropsPP& page) {
        std::vector<std::string> out;
        for (const auto& row : page.rows().rows()) {
            if (row->kind == grids::GridPropRow::category) out.push_back("[" + row->caption);
            if (row->kind == grids::GridPropRow::property) out.push_back(std::to_string(row->propertyId));
            if (row->kind == grids::GridPropRow::categoryEnd) out.emplace_back("]");
        }
        return out;
    }
    static std::vector<std::string> head(const std::vector<std::string>& rows) {
        const auto end = std::find(rows.begin(), rows.end(), "]");
        return {rows.begin(), end == rows.end() ? end : end + 1};
    }
    // The page of the first object, then of the second: the same rows, none
    // of them still editing the first object.
    void expectRowsMoveOn(const opf::object* first, const opf::object* second) {
        grids::COraclePhysPropsPP* page = openPhysical(first);
        ASSERT_NE(page, nullptr);
        const std::vector<std::string> rows = rowsOf(*page);
        grids::COraclePhysPropsPP* again = openPhysical(second);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(rowsOf(*again), rows);
        for (const auto& row : again->rows().rows())
            EXPECT_TRUE(std::find(row->objects.begin(), row->objects.end(), first) == row->objects.end())
                << "no row still edits " << opf::object_name(first);
    }
    static std::vector<std::string> captions(const std::vector<std::string>& rows) {
        std::vector<std::string> out;
        for (const std::string& row : rows)
            if (row.front() == '[') out.push_back(row.substr(1));
        return out;
    }
};

struct ClusterPhysicalCase {
    const char* name;
    bool index;  // the cluster's index rather than the cluster
    std::vector<std::string> physicalRows;
    std::vector<std::string> categories;
    std::vector<RowDescription> descriptions;
};
const ClusterPhysicalCase kClusterPhysical[] = {
    // A storage category without a text of its own is described by its type.
    {"Cluster",
     false,
     {"[Physical Properties", "131", "153", "827", "168", "179", "]"},
     {"Physical Properties", "Physical Attributes", "Storage"},
     {{"Physical Properties",
       "relate to the treatment of extents and segments and to the storage characteristics of the cluster"},
      {"Storage", "lets you specify how Oracle Database should store a database object"},
      {"DEGREE",
       "indicates the degree of parallelism, which is the number of parallel threads used in the parallel operation",
       168}}},
    // The sample is an Oracle release with invisible indexes: INVISIBLE stands between REVERSE and PARALLEL.
    {"ClusterIndex",
     true,
     {"[Physical Properties", "189", "187", "180", "182", "768", "827", "168", "]"},
     {"Physical Properties", "Segment Attributes", "Physical Attributes", "Storage"},
     {{"Physical Properties", ""}, {"Segment Attributes", "lets you specify physical attributes and tablespace storage"}}},
};

class ClusterPhysicalRowsTest : public ClusterPhysicalTest,
                                public ::testing::WithParamInterface<ClusterPhysicalCase> {};

TEST_P(ClusterPhysicalRowsTest, ThePhysicalPageListsItsRowsAndTakesADegreeAsOneUndoableChange) {
    const ClusterPhysicalCase& c = GetParam();
    opf::object* cluster = makeInRoot(clusterType, "ORDERS_CLUSTER");
    ASSERT_NE(cluster, nullptr);
    opf::object* edited = cluster;
    if (c.index) {
        opf::property_list values;
        values.emplace_back(1, std::make_unique<opf::string_property>("ORDERS_CLUSTER_IX"));
        edited = opf::framework::instance().create_object_in_transaction(clusterIndexType, cluster, std::move(values));
        ASSERT_NE(edited, nullptr);
    }
    grids::COraclePhysPropsPP* page = openPhysical(edited);
    ASSERT_NE(page, nullptr) << "the sheet has a Physical page";
    const std::vector<std::string> rows = rowsOf(*page);
    EXPECT_EQ(head(rows), c.physicalRows);
    EXPECT_EQ(captions(rows), c.categories);
    for (const std::string& id : c.physicalRows) {
        if (id.front() != '[' && id != "]") {
            EXPECT_NE(page->grid()->findItemByPropId(static_cast<std::uint32_t>(std::stoul(id))), nullptr) << id;
        }
    }
    expectDescriptions(*page, c.descriptions);
    screenshot(QString("storage-physical-%1").arg(c.name));

    // DEGREE typed into its row: one change of the object, which Undo takes back.
    grids::OraclePhysPropsGrid* grid = page->grid();
    QTreeWidgetItem* row = grid->findItemByPropId(degree);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(grid->isItemEditable(row));
    const int before = [&] {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return static_cast<int>(names.size());
    }();
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    grid->scrollToItem(row);
    grid->setCurrentItem(row, grids::CPropEditGrid2::valueColumn);
    QTest::keyClick(grid, Qt::Key_F2);
    QApplication::processEvents();
    pasteInto(qobject_cast<grids::CGridEdit*>(QApplication::focusWidget()), "8");
    EXPECT_EQ(sizeOf(edited, degree), "8");
    opf::transaction_names names;
    currentModel()->undo_names(names, 1000);
    EXPECT_EQ(static_cast<int>(names.size()), before + 1);
    EXPECT_EQ(lastUndoName(), "Change DEGREE");
    EXPECT_EQ(row->text(grids::CPropEditGrid2::valueColumn), "8");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(sizeOf(edited, degree), "<none>");
    EXPECT_NE(row->text(grids::CPropEditGrid2::valueColumn), "8") << "the row follows undo";
}

INSTANTIATE_TEST_SUITE_P(Oracle, ClusterPhysicalRowsTest, ::testing::ValuesIn(kClusterPhysical),
                         [](const ::testing::TestParamInfo<ClusterPhysicalCase>& info) { return info.param.name; });

// A second cluster selected re-points the rows: no category is made twice.
TEST_F(ClusterPhysicalTest, AnotherClusterTakesTheRowsWithoutASecondCategory) {
    opf::object* first = makeInRoot(clusterType, "C_ONE");
    opf::object* second = makeInRoot(clusterType, "C_TWO");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    expectRowsMoveOn(first, second);
}

// --- an index's Physical page ----------------------------------------------------------------

constexpr std::uint32_t indexType = 11;

// What the page shows for an index of the sample, its model's database set
// to the kind first (0 keeps the sample's own), and the one edit made on it.
struct IndexPhysicalCase {
    const char* name;
    const char* sample;
    std::uint32_t database;
    std::vector<std::string> rows;  // the page's own categories, in order
    std::vector<std::string> categories;
    std::uint32_t edited;
    const char* keys;  // typed into the row; empty to tick its box
    const char* undoName;
    const char* stored;
    std::vector<RowDescription> descriptions;
    // The sample's types the older release lacks, whose deletion the
    // conversion asks to confirm.
    int droppedTypes = 0;
};
constexpr const char* kIndexOracleText =
    "relate to the treatment of extents and segments and to the storage characteristics of the index";
constexpr const char* kIndexWithText = "Specifies the options to use when you create the index.";
constexpr const char* kIndexOnText =
    "Specifies the partition scheme or filegroup on which the table, text image or filestream is stored";
// Before 2008 an index has no data compression and no filestream data space.
const std::vector<std::string> kIndexRowsBefore2008 = {"[WITH", "690", "691", "692", "693", "694", "699", "695",
                                                       "696",   "697", "698", "]",   "[ON", "737", "385", "]"};
const IndexPhysicalCase kIndexPhysical[] = {
    {"Oracle",
     "orders-oracle.nbx",
     0,
     {"[Physical Properties", "189", "187", "180", "182", "768", "827", "168", "]"},
     {"Physical Properties", "Segment Attributes", "Physical Attributes", "Storage"},
     168,
     "8",
     "Change DEGREE",
     "8",
     {{"Physical Properties", kIndexOracleText}}},
    // Before 11g an index cannot be invisible.
    {"Oracle10g",
     "orders-oracle.nbx",
     nbx::meta_type::oracle_10g,
     {"[Physical Properties", "189", "187", "180", "182", "827", "168", "]"},
     {"Physical Properties", "Segment Attributes", "Physical Attributes", "Storage"},
     182,
     "",
     "Set REVERSE",
     "True",
     {{"Physical Properties", kIndexOracleText}}},
    {"SqlServer",
     "orders-sqlserver.nbx",
     0,
     {"[WITH", "690", "691", "692", "693", "694", "699", "695", "696", "697", "698", "1350", "]", "[ON", "737", "385",
      "757", "]"},
     {"WITH", "ON"},
     691,
     "80",
     "Change FILLFACTOR",
     "80",
     {{"WITH", kIndexWithText}, {"ON", kIndexOnText}}},
    {"SqlServer2005",
     "orders-sqlserver.nbx",
     nbx::meta_type::sql_server_2005,
     kIndexRowsBefore2008,
     {"WITH", "ON"},
     697,
     "",
     "Set ALLOW_PAGE_LOCKS",
     "OFF",
     {{"WITH", kIndexWithText}, {"ON", kIndexOnText}},
     1},
    {"SqlServer2000",
     "orders-sqlserver.nbx",
     nbx::meta_type::sql_server_2000,
     kIndexRowsBefore2008,
     {"WITH", "ON"},
     // Before 2005 the options of an online build and of locking are not set.
     694,
     "",
     "Set STATISTICS_NORECOMPUTE",
     "ON",
     {{"WITH", kIndexWithText}, {"ON", kIndexOnText}}},
    // Azure keeps no data space of the index's own and fewer options.
    {"SqlServerAzure",
     "orders-sqlserver.nbx",
     nbx::meta_type::sql_server_azure,
     {"[WITH", "693", "694", "699", "695", "1350", "]"},
     {"WITH"},
     695,
     "",
     "Set ONLINE",
     "ON",
     {{"WITH", kIndexWithText}}},
};

class IndexPhysicalTest : public ClusterPhysicalTest, public ::testing::WithParamInterface<IndexPhysicalCase> {
protected:
    QString sample() const override { return GetParam().sample; }

    // An index of ORDERS, made as another part of the program would.
    opf::object* makeIndex(const std::string& name) {
        opf::object* orders = tableNamed("ORDERS");
        if (orders == nullptr) return nullptr;
        opf::property_list values;
        values.emplace_back(1, std::make_unique<opf::string_property>(name));
        return opf::framework::instance().create_object_in_transaction(indexType, orders, std::move(values));
    }
    bool setDatabase(std::uint32_t kind, int confirmations = 0) {
        for (int i = 0; i < confirmations; ++i) answerNext(clickMessageButton(QMessageBox::Yes));
        opf::transaction_object change(currentModel(), "Change Database");
        if (nbx::NBXModel::createAndSetDatabase(currentModel(), kind) == nullptr) {
            ADD_FAILURE() << "to " << kind << ": " << messages().join('\n').toStdString();
            return false;
        }
        const bool ok = change.commit();
        if (!ok) ADD_FAILURE() << messages().join('\n').toStdString();
        return ok;
    }
    int undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return static_cast<int>(names.size());
    }
    static std::string valueOf(const opf::object* o, std::uint32_t propertyId) {
        bool differs = false;
        const std::string text = nbx::NBXObjects::propertyAsString({const_cast<opf::object*>(o)}, propertyId, &differs);
        return o->has_local_property(propertyId) ? text : "<none>";
    }
};

TEST_P(IndexPhysicalTest, ThePageShowsTheRowsOfTheDatabaseAndTakesAnEditAsOneUndoableChange) {
    const IndexPhysicalCase& c = GetParam();
    if (c.database != 0) {
        ASSERT_TRUE(setDatabase(c.database, c.droppedTypes));
    }
    opf::object* index = makeIndex("ORDERS_BY_DAY");
    ASSERT_NE(index, nullptr);
    grids::COraclePhysPropsPP* page = openPhysical(index);
    ASSERT_NE(page, nullptr) << "an index's sheet has a Physical page";
    EXPECT_EQ(page->tabImage(), 60) << "the picture of every physical page";
    const std::vector<std::string> rows = rowsOf(*page);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + std::min(rows.size(), c.rows.size())), c.rows);
    std::vector<std::string> shownCategories = captions(rows);
    shownCategories.resize(std::min(shownCategories.size(), c.categories.size()));
    EXPECT_EQ(shownCategories, c.categories);
    for (const std::string& id : c.rows) {
        if (id.front() != '[' && id != "]") {
            EXPECT_NE(page->grid()->findItemByPropId(static_cast<std::uint32_t>(std::stoul(id))), nullptr) << id;
        }
    }
    expectDescriptions(*page, c.descriptions);
    screenshot(QString("storage-index-physical-%1").arg(c.name));

    grids::OraclePhysPropsGrid* grid = page->grid();
    QTreeWidgetItem* row = grid->findItemByPropId(c.edited);
    ASSERT_NE(row, nullptr);
    std::string editable;
    for (const std::string& id : c.rows)
        if (id.front() != '[' && id != "]")
            if (QTreeWidgetItem* item = grid->findItemByPropId(static_cast<std::uint32_t>(std::stoul(id))))
                if (grid->isItemEditable(item)) editable += id + " ";
    ASSERT_TRUE(grid->isItemEditable(row)) << "editable: " << editable;
    const std::string before = valueOf(index, c.edited);
    const int changes = undoCount();
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    grid->scrollToItem(row);
    grid->setCurrentItem(row, grids::CPropEditGrid2::valueColumn);
    if (std::string(c.keys).empty()) {
        QTest::keyClick(grid, Qt::Key_Space);
        QApplication::processEvents();
    } else {
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
        typeInto(qobject_cast<QLineEdit*>(QApplication::focusWidget()), c.keys);
    }
    EXPECT_EQ(lastUndoName(), c.undoName);
    EXPECT_EQ(undoCount(), changes + 1) << "one change";
    EXPECT_EQ(valueOf(index, c.edited), c.stored);
    EXPECT_EQ(row->text(grids::CPropEditGrid2::valueColumn).isEmpty(), false);
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(valueOf(index, c.edited), before);
    EXPECT_EQ(undoCount(), changes);
}

// Another index selected while the page is open takes the same categories,
// none made twice, and no row still edits the first index.
TEST_P(IndexPhysicalTest, AnotherIndexTakesTheRowsWithoutASecondCategory) {
    const IndexPhysicalCase& c = GetParam();
    if (c.database != 0) {
        ASSERT_TRUE(setDatabase(c.database, c.droppedTypes));
    }
    opf::object* first = makeIndex("BY_DAY");
    opf::object* second = makeIndex("BY_CUSTOMER");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    expectRowsMoveOn(first, second);
}

INSTANTIATE_TEST_SUITE_P(Databases, IndexPhysicalTest, ::testing::ValuesIn(kIndexPhysical),
                         [](const ::testing::TestParamInfo<IndexPhysicalCase>& info) { return info.param.name; });

// Oracle: a bitmap index is neither reversed, compressed nor built without
// sorting; BITMAP set while the page is open takes those rows at once.
TEST_F(ClusterPhysicalTest, AnOracleIndexMadeBitmapLosesItsReverseRowAtOnce) {
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* index = makeChild(indexType, orders, "ORDERS_DAY_BX");
    ASSERT_NE(index, nullptr);
    grids::COraclePhysPropsPP* page = openPhysical(index);
    ASSERT_NE(page, nullptr);
    grids::OraclePhysPropsGrid* grid = page->grid();
    for (const std::uint32_t id : {180U, 182U, 189U}) EXPECT_TRUE(grid->isItemEditable(grid->findItemByPropId(id))) << id;
    {
        // As the index's general page sets it.
        opf::transaction_object set(currentModel(), "Set BITMAP");
        ASSERT_TRUE(index->set_property(435, opf::bool_property(true)));
        ASSERT_TRUE(set.commit());
    }
    QApplication::processEvents();
    for (const std::uint32_t id : {180U, 182U, 189U}) {
        QTreeWidgetItem* row = grid->findItemByPropId(id);
        EXPECT_FALSE(grid->isItemEditable(row)) << id;
        EXPECT_EQ(row->text(grids::CPropEditGrid2::valueColumn), "") << id;
    }
    currentModel()->undo();
    QApplication::processEvents();
    QTreeWidgetItem* reverse = grid->findItemByPropId(182);
    EXPECT_TRUE(grid->isItemEditable(reverse)) << "the page follows the undo";
    EXPECT_EQ(reverse->text(grids::CPropEditGrid2::valueColumn), "False");
}

// SQL Server: IGNORE_DUP_KEY belongs to unique indexes. Its row shows the
// index's value as soon as the index is unique, while the page is open or
// when it is opened again, takes a tick of its box as one step, and the
// saved model's script creates the index with the option.
class SqlServerIgnoreDupKeyTest : public ClusterPhysicalTest {
protected:
    QString sample() const override { return "orders-sqlserver.nbx"; }
    static constexpr std::uint32_t ignoreDupKey = 693;
    static constexpr std::uint32_t unique = 65;
    void setUnique(opf::object* index, bool on) {
        // As the index's general page sets it.
        opf::transaction_object set(index->model(), "Set Unique");
        ASSERT_TRUE(index->set_property(unique, opf::bool_property(on)));
        ASSERT_TRUE(set.commit());
        QApplication::processEvents();
    }
};

TEST_F(SqlServerIgnoreDupKeyTest, TheRowShowsAndEditsTheValueOfAUniqueIndex) {
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* index = makeChild(indexType, orders, "ORDERS_DAY_UX");
    ASSERT_NE(index, nullptr);
    ASSERT_NE(nbx::NBXIndexEdits::addMember(index, opf::child_by_name(orders, "ORDERED_ON", 7)), nullptr);
    grids::COraclePhysPropsPP* page = openPhysical(index);
    ASSERT_NE(page, nullptr);
    grids::OraclePhysPropsGrid* grid = page->grid();
    QTreeWidgetItem* row = grid->findItemByPropId(ignoreDupKey);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(grid->isItemEditable(row)) << "not for an index that is not unique";
    EXPECT_EQ(row->text(grids::CPropEditGrid2::valueColumn), "");

    setUnique(index, true);
    row = grid->findItemByPropId(ignoreDupKey);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(grid->isItemEditable(row)) << "a unique index has the option, the page still open";
    EXPECT_EQ(row->text(grids::CPropEditGrid2::valueColumn), "False");
    EXPECT_EQ(row->checkState(grids::CPropEditGrid2::valueColumn), Qt::Unchecked);
    // Opened again, from another object.
    ASSERT_TRUE(clickObject(orders));
    page = openPhysical(index);
    ASSERT_NE(page, nullptr);
    grid = page->grid();
    row = grid->findItemByPropId(ignoreDupKey);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(grid->isItemEditable(row));
    EXPECT_EQ(row->text(grids::CPropEditGrid2::valueColumn), "False");

    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    grid->scrollToItem(row);
    grid->setCurrentItem(row, grids::CPropEditGrid2::valueColumn);
    QTest::keyClick(grid, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Set IGNORE_DUP_KEY");
    EXPECT_TRUE(opf::value_of<bool>(*index, ignoreDupKey));
    EXPECT_EQ(row->checkState(grids::CPropEditGrid2::valueColumn), Qt::Checked);
    EXPECT_EQ(row->text(grids::CPropEditGrid2::valueColumn), "True");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(row->checkState(grids::CPropEditGrid2::valueColumn), Qt::Unchecked) << "the row follows the undo";
    currentModel()->redo();
    QApplication::processEvents();
    EXPECT_EQ(row->checkState(grids::CPropEditGrid2::valueColumn), Qt::Checked);
    screenshot("storage-index-ignore-dup-key");

    const QString model = examplePath(sample());
    EXPECT_TRUE(frame().commands().run(shell::command::fileSave));
    const QStringList read = shell::testing::scriptReadBack(QStringLiteral(QM_SCRIPT_PATH), R"(Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
Set i = model.AsObject.ChildByName("Table", "ORDERS").ChildByName("Index", "ORDERS_DAY_UX")
WScript.Echo "Unique=" & i.Property("Unique").AsString
WScript.Echo "IGNORE_DUP_KEY=" & i.Property("IGNORE_DUP_KEY").AsString
)",
                                                            model);
    EXPECT_EQ(read, (QStringList{"Unique=True", "IGNORE_DUP_KEY=ON"}));
    QProcess ddl;
    ddl.start(QCoreApplication::applicationDirPath() + "/quillmarsh-ddl", {model, "-o", tempPath("orders.sql")});
    ASSERT_TRUE(ddl.waitForFinished(60000));
    ASSERT_EQ(ddl.exitCode(), 0) << ddl.readAllStandardError().toStdString();
    QFile script(tempPath("orders.sql"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const std::string sql = script.readAll().toStdString();
    EXPECT_TRUE(std::regex_search(sql, std::regex("CREATE UNIQUE (NONCLUSTERED )?INDEX ORDERS_DAY_UX[^;]*IGNORE_DUP_KEY = ON")))
        << sql;
    // The parser knows no WITH options of an index: the statements go to it
    // without them, and everything else must parse.
    std::vector<std::string> statements = plugin_test::statements_between_lines(sql, "GO");
    static const std::regex withOptions("\\s+WITH\\s*\\(\\s*IGNORE_DUP_KEY = ON\\s*\\)");
    for (std::string& statement : statements) statement = std::regex_replace(statement, withOptions, "");
    const plugin_test::parser_answer answer = plugin_test::parse_independently(statements, "mssql");
    QM_REQUIRE_INDEPENDENT_PARSER(answer);
    EXPECT_EQ(answer.refused, std::vector<std::string>{}) << sql;
}

// --- Oracle tables' storage ----------------------------------------------------------------

constexpr std::uint32_t tableType = 6;
constexpr std::uint32_t columnType = 7;
constexpr std::uint32_t materializedViewType = 75;
constexpr std::uint32_t lobStorageType = 64;
constexpr std::uint32_t overflowStorageType = 93;
constexpr std::uint32_t datafileType = 95;
constexpr std::uint32_t organization = 371;
constexpr std::uint32_t clusterRef = 144;
constexpr std::uint32_t clusterColumns = 431;
constexpr std::uint32_t overflowFlag = 434;
constexpr const char* iotTable = "IOT - Table Properties";
constexpr const char* iotIndex = "IOT - Index Properties";

using TablePage = CPPOracleTablePhysicalPP;

class OracleStorageTest : public ClusterPhysicalTest {
protected:
    // A table of the model with the columns, made as another part of the
    // program would; organised so when `organized` is not 0.
    opf::object* makeTable(const std::string& name, const std::vector<std::string>& columns,
                           std::int16_t organized = 0) {
        opf::object* table = makeInRoot(tableType, name);
        EXPECT_NE(table, nullptr);
        if (table == nullptr) return nullptr;
        for (const std::string& column : columns) {
            opf::property_list values;
            values.emplace_back(1, std::make_unique<opf::string_property>(column));
            EXPECT_NE(opf::framework::instance().create_object_in_transaction(columnType, table, std::move(values)),
                      nullptr);
        }
        if (organized != 0) setByTest(table, organization, opf::short_property(organized));
        return table;
    }
    void setByTest(opf::object* o, std::uint32_t propertyId, const opf::abstract_property& value) {
        opf::transaction_object set(o->model(), "Set By Test");
        ASSERT_TRUE(o->set_property(propertyId, value));
        ASSERT_TRUE(set.commit());
        QApplication::processEvents();
    }
    opf::object* column(const opf::object* table, const char* name) const {
        return opf::child_by_name(table, name, columnType);
    }
    template <typename Page>
    Page* openPage(const opf::object* o, int dialogId) {
        EXPECT_TRUE(clickObject(o)) << "the explorer shows " << opf::object_name(o);
        QApplication::processEvents();
        EXPECT_TRUE(sheet().activatePage(dialogId)) << dialogId;
        QApplication::processEvents();
        auto* page = dynamic_cast<Page*>(sheet().activePage());
        EXPECT_NE(page, nullptr) << "the sheet shows page " << dialogId;
        return page;
    }
    TablePage* openTable(const opf::object* table) { return openPage<TablePage>(table, TablePage::dialog); }

    void click(CnubixPropPage* page, int id) {
        auto* button = qobject_cast<QAbstractButton*>(page->control(id));
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isVisibleTo(page) && button->isEnabled()) << "control " << id << " takes a click";
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        QApplication::processEvents();
    }
    // Clicks the row of the column in the page's list.
    void pickInList(TablePage* page, int listId, const opf::object* item) {
        auto* list = qobject_cast<QTreeWidget*>(page->control(listId));
        ASSERT_NE(list, nullptr);
        const std::vector<opf::object*>& items =
            listId == TablePage::clusterList ? page->clusterColumns() : page->availableColumns();
        const auto found = std::find(items.begin(), items.end(), item);
        ASSERT_NE(found, items.end()) << opf::object_name(item);
        QTreeWidgetItem* row = list->topLevelItem(static_cast<int>(found - items.begin()));
        ASSERT_NE(row, nullptr);
        list->scrollToItem(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
        QApplication::processEvents();
    }
    static bool shown(CnubixPropPage* page, int id) {
        QWidget* widget = page->control(id);
        return widget != nullptr && widget->isVisibleTo(page);
    }
    static std::vector<int> checkedButtons(CnubixPropPage* page) {
        std::vector<int> out;
        for (const int id : {TablePage::organizationButton, TablePage::heapButton, TablePage::indexButton,
                             TablePage::externalButton, TablePage::clusterButton})
            if (auto* button = qobject_cast<QAbstractButton*>(page->control(id)); button != nullptr && button->isChecked())
                out.push_back(id);
        return out;
    }
    static std::vector<std::string> names(const std::vector<opf::object*>& objects) {
        std::vector<std::string> out;
        for (const opf::object* o : objects) out.push_back(opf::object_name(o));
        return out;
    }
    static std::vector<std::string> referenced(const opf::object* o, std::uint32_t propertyId) {
        std::vector<std::string> out;
        const opf::value_ref value = o->read_property(propertyId);
        if (const opf::vector_property* vector = value.as_vector())
            for (const opf::abstract_property* element : vector->elements())
                if (const auto* ref = opf::value_as<opf::reference_property>(element); ref != nullptr && ref->value())
                    out.push_back(opf::object_name(ref->value()));
        return out;
    }
    static bool hasCategory(const grids::COraclePhysPropsPP& page, const char* caption) {
        const std::vector<std::string> all = captions(rowsOf(page));
        return std::find(all.begin(), all.end(), caption) != all.end();
    }
    int undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return static_cast<int>(names.size());
    }
    static opf::object* primaryKeyOf(const opf::object* table) {
        return nbx::NBXTableOrganization::pkConstraint(table);
    }
};

struct OrganizationCase {
    const char* name;
    std::int16_t organization;
    std::vector<int> checked;
    bool grid;     // the property grid shows
    bool cluster;  // the cluster's link, list and column lists show
    bool iot;      // the two IOT categories are in the grid
};
const OrganizationCase kOrganizations[] = {
    {"Heap", 1, {TablePage::organizationButton, TablePage::heapButton}, true, false, false},
    {"Index", 2, {TablePage::organizationButton, TablePage::indexButton}, true, false, true},
    {"External", 3, {TablePage::externalButton}, true, false, false},
    {"Cluster", 4, {TablePage::clusterButton}, false, true, false},
};

class OracleOrganizationTest : public OracleStorageTest, public ::testing::WithParamInterface<OrganizationCase> {};

TEST_P(OracleOrganizationTest, ThePageShowsTheStorageOfTheTablesOrganisation) {
    const OrganizationCase& c = GetParam();
    opf::object* table = makeTable("T_STORAGE", {"ID", "NAME"}, c.organization);
    ASSERT_NE(table, nullptr);
    const int before = undoCount();
    TablePage* page = openTable(table);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(undoCount(), before) << "opening the page changes nothing";
    EXPECT_EQ(checkedButtons(page), c.checked);
    EXPECT_FALSE(page->control(TablePage::externalButton)->isEnabled()) << "EXTERNAL is never chosen here";
    EXPECT_EQ(page->grid()->isVisibleTo(page), c.grid);
    for (const int id : {TablePage::clusterLink, TablePage::clusterCombo, TablePage::availableList,
                         TablePage::clusterList, TablePage::addButton})
        EXPECT_EQ(shown(page, id), c.cluster) << id;
    EXPECT_EQ(hasCategory(*page, iotTable), c.iot);
    EXPECT_EQ(hasCategory(*page, iotIndex), c.iot);
    EXPECT_EQ(shown(page, TablePage::pkIndexLink), c.iot);
    EXPECT_EQ(page->control(TablePage::heapButton)->isEnabled(), !c.cluster);
    screenshot(QString("storage-oracle-table-%1").arg(c.name));
}

INSTANTIATE_TEST_SUITE_P(Oracle, OracleOrganizationTest, ::testing::ValuesIn(kOrganizations),
                         [](const ::testing::TestParamInfo<OrganizationCase>& info) { return info.param.name; });

// INDEX is one named change; the model gives the table its primary key in
// it, and undo takes both back with the IOT rows.
TEST_F(OracleStorageTest, IndexOrganisationIsOneChangeThatTheIotRowsFollowThroughUndoAndRedo) {
    opf::object* table = makeTable("T_IOT", {"ID", "NAME"}, 1);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(primaryKeyOf(table), nullptr);
    TablePage* page = openTable(table);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(hasCategory(*page, iotTable));
    const int before = undoCount();
    click(page, TablePage::indexButton);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(lastUndoName(), "Change Table ORGANIZATION");
    EXPECT_EQ(opf::value_of<std::int16_t>(*table, organization, 0), 2);
    EXPECT_NE(primaryKeyOf(table), nullptr) << "an index-organised table is stored by its primary key";
    EXPECT_TRUE(hasCategory(*page, iotTable));
    EXPECT_TRUE(hasCategory(*page, iotIndex));
    EXPECT_NE(page->grid()->findItemByPropId(433), nullptr) << "INCLUDING, for the one table";
    EXPECT_NE(page->grid()->findItemByPropId(185), nullptr) << "PCTTHRESHOLD";
    EXPECT_TRUE(shown(page, TablePage::pkIndexLink));
    EXPECT_FALSE(shown(page, TablePage::createKeyButton));
    screenshot("storage-oracle-table-iot");

    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<std::int16_t>(*table, organization, 0), 1);
    EXPECT_EQ(primaryKeyOf(table), nullptr);
    EXPECT_FALSE(hasCategory(*page, iotTable)) << "the IOT rows follow undo";
    EXPECT_FALSE(hasCategory(*page, iotIndex));
    EXPECT_EQ(checkedButtons(page), (std::vector<int>{TablePage::organizationButton, TablePage::heapButton}));

    currentModel()->redo();
    QApplication::processEvents();
    EXPECT_TRUE(hasCategory(*page, iotTable));
    EXPECT_TRUE(hasCategory(*page, iotIndex));
    EXPECT_EQ(checkedButtons(page), (std::vector<int>{TablePage::organizationButton, TablePage::indexButton}));

    // The IOT's own physical rows are used or not on every edited table.
    click(page, TablePage::useIotPropsBox);
    EXPECT_TRUE(opf::value_of<bool>(*table, 819, false));
    EXPECT_EQ(lastUndoName(), "Set Use IOT Table Phys Props");

    click(page, TablePage::heapButton);
    EXPECT_EQ(opf::value_of<std::int16_t>(*table, organization, 0), 1);
    EXPECT_FALSE(hasCategory(*page, iotTable));
}

// A refresh only shows: an index-organised table without its primary key
// is not mended by opening its page; the page offers the named change.
TEST_F(OracleStorageTest, AnIotWithoutItsKeyIsOfferedTheKeyAndTheRefreshChangesNothing) {
    opf::object* table = makeTable("T_NOKEY", {"ID"}, 2);
    ASSERT_NE(table, nullptr);
    if (opf::object* key = primaryKeyOf(table)) {
        opf::transaction_object remove(currentModel(), "Remove By Test");
        ASSERT_TRUE(opf::framework::instance().delete_object(key));
        ASSERT_TRUE(remove.commit());
    }
    ASSERT_EQ(primaryKeyOf(table), nullptr);
    ASSERT_EQ(opf::value_of<std::int16_t>(*table, organization, 0), 2);
    const int before = undoCount();
    TablePage* page = openTable(table);
    ASSERT_NE(page, nullptr);
    page->refresh(0);
    QApplication::processEvents();
    EXPECT_EQ(undoCount(), before) << "no change made by showing the page";
    EXPECT_EQ(primaryKeyOf(table), nullptr);
    EXPECT_TRUE(hasCategory(*page, iotTable));
    EXPECT_FALSE(hasCategory(*page, iotIndex)) << "no key, no key index to show";
    EXPECT_TRUE(shown(page, TablePage::createKeyButton));
    screenshot("storage-oracle-table-iot-without-key");

    click(page, TablePage::createKeyButton);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(lastUndoName(), "Create Primary Key");
    EXPECT_NE(primaryKeyOf(table), nullptr);
    EXPECT_TRUE(hasCategory(*page, iotIndex));
    EXPECT_FALSE(shown(page, TablePage::createKeyButton));
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(primaryKeyOf(table), nullptr);
    EXPECT_FALSE(hasCategory(*page, iotIndex));
    EXPECT_TRUE(shown(page, TablePage::createKeyButton));
}

// A storage change the model refuses leaves nothing behind: no change, no
// open transaction, and the buttons show what is stored.
TEST_F(OracleStorageTest, ARefusedStorageChangeIsRolledBackAndTheButtonsShowTheStoredOne) {
    const struct {
        std::int16_t stored;
        int clicked;
        std::vector<int> checked;
    } cases[] = {
        {4, TablePage::organizationButton, {TablePage::clusterButton}},
        {1, TablePage::indexButton, {TablePage::organizationButton, TablePage::heapButton}},
        {1, TablePage::clusterButton, {TablePage::organizationButton, TablePage::heapButton}},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicked);
        opf::object* table = makeTable("T_REFUSED_" + std::to_string(++made), {"ID"}, c.stored);
        ASSERT_NE(table, nullptr);
        TablePage* page = openTable(table);
        ASSERT_NE(page, nullptr);
        Veto veto(organization);
        ASSERT_TRUE(table->attach(&veto));
        const int before = undoCount();
        click(page, c.clicked);
        EXPECT_EQ(opf::value_of<std::int16_t>(*table, organization, 0), c.stored);
        EXPECT_FALSE(currentModel()->in_transaction());
        EXPECT_EQ(undoCount(), before);
        EXPECT_EQ(checkedButtons(page), c.checked);
        (void)table->detach(&veto);
    }
}

// CLUSTER, the cluster picked, its key columns added, reordered and removed:
// each one named change; a removed column goes back to its place in the
// table's column order. ORGANIZATION then takes the table out of its cluster.
TEST_F(OracleStorageTest, AClusterTablesClusterAndKeyColumnsAreSetOneChangeEach) {
    opf::object* cluster = makeInRoot(clusterType, "CL_ORDERS");
    opf::object* table = makeTable("T_CLUSTERED", {"A", "B", "C"}, 1);
    ASSERT_NE(cluster, nullptr);
    ASSERT_NE(table, nullptr);
    TablePage* page = openTable(table);
    ASSERT_NE(page, nullptr);
    click(page, TablePage::clusterButton);
    EXPECT_EQ(lastUndoName(), "Change Table ORGANIZATION");
    EXPECT_EQ(opf::value_of<std::int16_t>(*table, organization, 0), 4);
    EXPECT_FALSE(page->grid()->isVisibleTo(page));
    ASSERT_TRUE(shown(page, TablePage::clusterCombo));
    choose(qobject_cast<QComboBox*>(page->control(TablePage::clusterCombo)), "CL_ORDERS");
    EXPECT_EQ(nbx::NBXObject::referenceProp(table, clusterRef), cluster);
    EXPECT_EQ(lastUndoName(), "Change Cluster");
    EXPECT_EQ(names(page->availableColumns()), (std::vector<std::string>{"A", "B", "C"}));

    for (const char* name : {"A", "C"}) {
        pickInList(page, TablePage::availableList, column(table, name));
        click(page, TablePage::addButton);
        EXPECT_EQ(lastUndoName(), "Add Column to Cluster");
    }
    EXPECT_EQ(referenced(table, clusterColumns), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(names(page->clusterColumns()), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(names(page->availableColumns()), (std::vector<std::string>{"B"}));
    screenshot("storage-oracle-table-cluster-columns");

    pickInList(page, TablePage::clusterList, column(table, "C"));
    click(page, TablePage::upButton);
    EXPECT_EQ(lastUndoName(), "Move Cluster Column Up");
    EXPECT_EQ(referenced(table, clusterColumns), (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(names(page->clusterColumns()), (std::vector<std::string>{"C", "A"}));

    pickInList(page, TablePage::clusterList, column(table, "A"));
    click(page, TablePage::removeButton);
    EXPECT_EQ(lastUndoName(), "Remove Column from Cluster");
    EXPECT_EQ(referenced(table, clusterColumns), (std::vector<std::string>{"C"}));
    EXPECT_EQ(names(page->availableColumns()), (std::vector<std::string>{"A", "B"})) << "back in column order";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(names(page->clusterColumns()), (std::vector<std::string>{"C", "A"})) << "the lists follow undo";
    EXPECT_EQ(names(page->availableColumns()), (std::vector<std::string>{"B"}));

    click(page, TablePage::organizationButton);
    EXPECT_EQ(lastUndoName(), "Change Table Data Storage");
    EXPECT_EQ(opf::value_of<std::int16_t>(*table, organization, 0), 1);
    EXPECT_TRUE(page->grid()->isVisibleTo(page));
    EXPECT_FALSE(shown(page, TablePage::clusterCombo));
}

// ORGANIZATION on a cluster table whose template is heap organised: the
// table's own value goes and the template's shows again.
TEST_F(OracleStorageTest, LeavingTheClusterTakesTheTemplatesOrganisationWhereThereIsOne) {
    opf::object* heapTemplate = makeInRoot(97, "TT_HEAP");
    ASSERT_NE(heapTemplate, nullptr);
    setByTest(heapTemplate, organization, opf::short_property(1));
    opf::object* table = makeTable("T_FROM_TEMPLATE", {"ID"});
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(nbx::NBXObjects::setInheritsFrom({table}, heapTemplate, false));
    setByTest(table, organization, opf::short_property(4));
    ASSERT_TRUE(table->has_local_property(organization));
    TablePage* page = openTable(table);
    ASSERT_NE(page, nullptr);
    click(page, TablePage::organizationButton);
    EXPECT_EQ(lastUndoName(), "Change Table Data Storage");
    EXPECT_FALSE(table->has_local_property(organization)) << "the template's organisation again";
    EXPECT_EQ(opf::value_of<std::int16_t>(*table, organization, 0), 1);
    EXPECT_EQ(checkedButtons(page), (std::vector<int>{TablePage::organizationButton, TablePage::heapButton}));
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<std::int16_t>(*table, organization, 0), 4);
    EXPECT_EQ(checkedButtons(page), (std::vector<int>{TablePage::clusterButton}));
}

// A materialized view's storage ends with its USING INDEX clause.
TEST_F(OracleStorageTest, AMaterializedViewHasTheUsingIndexRows) {
    opf::object* view = makeInRoot(materializedViewType, "MV_ORDERS");
    ASSERT_NE(view, nullptr);
    TablePage* page = openTable(view);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(hasCategory(*page, "Using Index"));
    EXPECT_NE(page->grid()->findItemByPropId(444), nullptr) << "USING INDEX";
    EXPECT_NE(page->grid()->findItemByPropId(445), nullptr) << "INDEX, for one materialized view";
    EXPECT_FALSE(shown(page, TablePage::availableList));
}

// The overflow segment: OVERFLOW shows the table's link to it, and its own
// sheet is its storage page alone.
TEST_F(OracleStorageTest, TheOverflowSegmentIsLinkedFromItsTableAndHasItsStoragePageAlone) {
    opf::object* table = makeTable("T_OVERFLOW", {"ID"}, 2);
    ASSERT_NE(table, nullptr);
    TablePage* page = openTable(table);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(shown(page, TablePage::overflowLink));
    setByTest(table, overflowFlag, opf::bool_property(true));
    ASSERT_TRUE(shown(page, TablePage::overflowLink)) << "OVERFLOW shows the link";
    opf::object* segment = nbx::NBXTableOrganization::overflowStorage(table);
    if (segment == nullptr) {
        segment = opf::framework::instance().create_object_in_transaction(overflowStorageType, table, {});
        QApplication::processEvents();
    }
    ASSERT_NE(segment, nullptr);
    auto* link = CnubixHyperlink::attachTo(page->control(TablePage::overflowLink));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->targetObject(), segment);
    EXPECT_EQ(link->text().toStdString(), opf::object_name(segment));

    // The explorer lists no overflow segments: the table's link goes to it.
    QLabel& label = link->label();
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::mouseClick(&label, Qt::LeftButton, {}, label.rect().center());
    QApplication::processEvents();
    QApplication::processEvents();
    auto* segmentPage = dynamic_cast<CPPOracleSegmentAttributes*>(sheet().activePage());
    ASSERT_NE(segmentPage, nullptr) << "the link shows the segment's page";
    EXPECT_EQ(segmentPage->firstObject(), segment);
    EXPECT_EQ(sheet().plan().size(), 1u) << "the segment's storage page is its only page";
    EXPECT_EQ(captions(rowsOf(*segmentPage)),
              (std::vector<std::string>{"Segment Attributes", "Physical Attributes", "Storage"}));
    screenshot("storage-oracle-overflow-segment");
}

// A LOB storage clause of a release with SecureFiles: its options among the
// storage parameters; another clause selected takes the same rows.
TEST_F(OracleStorageTest, ALobStorageClauseShowsItsParametersAndAnotherTakesTheSameRows) {
    opf::object* table = makeTable("T_LOBS", {"DOC", "PIC"});
    ASSERT_NE(table, nullptr);
    std::vector<opf::object*> clauses;
    for (const char* name : {"DOC", "PIC"}) {
        clauses.push_back(
            opf::framework::instance().create_object_in_transaction(lobStorageType, column(table, name), {}));
        ASSERT_NE(clauses.back(), nullptr) << name;
    }
    auto* page = openPage<CPPOracleLobStoragePhysProps>(clauses[0], 601);
    ASSERT_NE(page, nullptr);
    const std::vector<std::string> rows = rowsOf(*page);
    const std::vector<std::string> expected{"[LOB Storage", "769", "]", "[Storage Parameters", "131", "69", "70",
                                            "71",           "73",  "72", "772", "186", "773", "770", "771", "63",
                                            "127",          "672", "]"};
    ASSERT_GE(rows.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    expectDescriptions(*page, {{"LOB Storage", ""},
                               {"Storage Parameters",
                                "relate to the treatment of extents and segments and to the storage characteristics "
                                "of the LOB"}});
    EXPECT_TRUE(hasCategory(*page, "Storage"));
    screenshot("storage-oracle-lob-storage");
    auto* again = openPage<CPPOracleLobStoragePhysProps>(clauses[1], 601);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(rowsOf(*again), rows);
    for (const auto& row : again->rows().rows())
        EXPECT_TRUE(std::find(row->objects.begin(), row->objects.end(), clauses[0]) == row->objects.end());
}

// An Oracle datafile's next and maximum sizes take edits only while the file extends itself.
TEST_F(OracleStorageTest, ADatafilesNextAndMaxSizeAreEditableOnlyWithAutoextend) {
    opf::object* space = makeInRoot(tablespaceType, "TS_DATA");
    ASSERT_NE(space, nullptr);
    opf::property_list values;
    values.emplace_back(1, std::make_unique<opf::string_property>("ts_data01.dbf"));
    values.emplace_back(791, std::make_unique<opf::long_property>(1048576));
    opf::object* file = opf::framework::instance().create_object_in_transaction(datafileType, space, std::move(values));
    ASSERT_NE(file, nullptr);
    auto* page = openPage<CPPOracleDatafile>(file, CPPOracleDatafile::dialog);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(head(rowsOf(*page)),
              (std::vector<std::string>{"[Physical Properties", "794", "409", "410", "791", "790", "]"}));
    EXPECT_FALSE(shown(page, CPPOracleDatafile::initialEdit));
    grids::OraclePhysPropsGrid* grid = page->grid();
    for (const std::uint32_t id : {791u, 790u}) {
        QTreeWidgetItem* row = grid->findItemByPropId(id);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(grid->isItemEditable(row)) << id;
        EXPECT_EQ(row->text(grids::CPropEditGrid2::valueColumn), "") << id;
    }
    setByTest(file, 410, opf::bool_property(true));
    for (const std::uint32_t id : {791u, 790u}) EXPECT_TRUE(grid->isItemEditable(grid->findItemByPropId(id))) << id;
    EXPECT_NE(grid->findItemByPropId(791)->text(grids::CPropEditGrid2::valueColumn), "") << "NEXT SIZE shows again";
    screenshot("storage-oracle-datafile");

    click(page, CPPOracleDatafile::generateNameBox);
    EXPECT_TRUE(opf::value_of<bool>(*file, 117, false));
    EXPECT_EQ(lastUndoName(), "Set Generate Name");
}

// A MySQL datafile's initial size: in bytes or with K, M, G or T; emptied,
// its value goes; a pasted text with other characters is refused.
TEST_F(StoragePagesTest, AMySqlDatafilesInitialSizeIsTypedWithItsMultiplier) {
    opf::object* space = makeInRoot(37, "TS_MY");
    ASSERT_NE(space, nullptr);
    opf::property_list values;
    values.emplace_back(1, std::make_unique<opf::string_property>("ts_my.ibd"));
    opf::object* file = opf::framework::instance().create_object_in_transaction(95, space, std::move(values));
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(clickObject(file));
    QApplication::processEvents();
    ASSERT_TRUE(sheet().activatePage(CPPOracleDatafile::dialog));
    auto* page = dynamic_cast<CPPOracleDatafile*>(sheet().activePage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->grid(), nullptr) << "no grid on MySQL";
    auto* edit = controlOf<QLineEdit>(page, CPPOracleDatafile::initialEdit);
    ASSERT_TRUE(edit->isVisibleTo(page));
    const SizeCase cases[] = {
        {"16M", "16777216", "Change SIZE"},
        {"2G", "2147483648", "Change SIZE"},
        {"4096", "4096", "Change SIZE"},
        {"", "<none>", "Delete Datafile SIZE"},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.keys);
        typeInto(edit, c.keys);
        EXPECT_EQ(bigSizeOf(file, 794), c.stored);
        EXPECT_EQ(lastUndoName(), c.undoName);
    }
    typeInto(edit, "8K");
    ASSERT_EQ(bigSizeOf(file, 794), "8192");
    EXPECT_EQ(edit->text(), "8K") << "shown with its multiplier";
    const std::size_t shownBefore = messages().size();
    pasteInto(edit, "12abc");
    EXPECT_EQ(bigSizeOf(file, 794), "8192") << "nothing stored";
    ASSERT_EQ(messages().size(), shownBefore + 1);
    EXPECT_EQ(messages().back(), "Please enter a number, in bytes or followed by K, M, G or T.");
    EXPECT_EQ(edit->text(), "8K");
    screenshot("storage-mysql-datafile");
}



// --- DB2 table organisation ----------------------------------------------------------------

constexpr std::uint32_t allowOverflow = 885;
constexpr std::uint32_t pctfree = 145;
constexpr std::uint32_t valueCompression = 898;
constexpr std::uint32_t dimensionType = 219;
constexpr std::uint32_t keySequenceType = 220;
constexpr std::uint32_t dimensionColumns = 312;
constexpr std::uint32_t keySequenceColumn = 882;
constexpr std::uint32_t startingFrom = 883;
constexpr std::uint32_t notNull = 38;

class Db2OrganizationTest : public StoragePagesTest {
protected:
    QString sample() const override { return "orders-db2.nbx"; }

    // The Physical page of the tables, clicked in the explorer (Ctrl adds the others).
    CPPDB2TablePhysical* openPhysical(std::initializer_list<const char*> tables) {
        Qt::KeyboardModifiers keys;
        for (const char* name : tables) {
            clickObjectPath({"Tables", name}, keys);
            keys = Qt::ControlModifier;
        }
        QApplication::processEvents();
        EXPECT_TRUE(sheet().activatePage(CPPDB2TablePhysical::dialog));
        QApplication::processEvents();
        auto* page = dynamic_cast<CPPDB2TablePhysical*>(sheet().activePage());
        EXPECT_NE(page, nullptr) << "a DB2 table's sheet has its Physical page";
        return page;
    }
    // The page of a dimension or key sequence of ORDERS, opened as the user
    // does: picked in the table's Physical page and opened with its button.
    template <typename Page>
    Page* openFromTable(opf::object* child, int dialog) {
        opf::object* table = child->owner();
        const std::int16_t by = child->type() == dimensionType ? 5 : 6;
        if (organizationOf(table) != by) setOn(table, organization, opf::short_property(by));
        CPPDB2TablePhysical* physical = openPhysical({"ORDERS"});
        if (physical == nullptr) return nullptr;
        const std::vector<opf::object*>& listed = physical->listedChildren();
        const auto found = std::find(listed.begin(), listed.end(), child);
        EXPECT_NE(found, listed.end()) << "the table's page lists it";
        if (found == listed.end()) return nullptr;
        pickRow(qobject_cast<QTreeWidget*>(physical->control(CPPDB2TablePhysical::childList)),
                static_cast<int>(found - listed.begin()));
        click(physical, CPPDB2TablePhysical::editButton);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(sheet().activatePage(dialog)) << dialog;
        QApplication::processEvents();
        auto* page = dynamic_cast<Page*>(sheet().activePage());
        EXPECT_TRUE(page == nullptr || page->firstObject() == child);
        return page;
    }
    // A column of the table typed as the model's Type of that name.
    opf::object* makeColumn(opf::object* table, const std::string& name, const std::string& typeName,
                            bool required) {
        opf::object* type = nullptr;
        for (opf::object* candidate : currentModel()->as_object()->children())
            if (candidate->type() == 55 && opf::object_name(candidate) == typeName) type = candidate;
        EXPECT_NE(type, nullptr) << typeName;
        opf::transaction_object made(currentModel(), "Column By Test");
        opf::object* column = opf::framework::instance().create_object(nbx::meta_type::column, table);
        EXPECT_NE(column, nullptr);
        if (column == nullptr || type == nullptr) return nullptr;
        EXPECT_TRUE(column->set_property(1, opf::string_property(name)));
        EXPECT_TRUE(column->set_property(236, opf::reference_property(type)));
        EXPECT_TRUE(column->set_property(notNull, opf::bool_property(required)));
        EXPECT_TRUE(made.commit());
        return column;
    }
    void setOn(opf::object* o, std::uint32_t property, const opf::abstract_property& value) {
        opf::transaction_object set(currentModel(), "Set By Test");
        ASSERT_TRUE(o->set_property(property, value));
        ASSERT_TRUE(set.commit());
        QApplication::processEvents();
    }
    static std::int16_t organizationOf(const opf::object* o) {
        return o->has_local_property(organization) ? opf::value_of<std::int16_t>(*o, organization) : -1;
    }
    std::size_t undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 10000);
        return names.size();
    }
    static bool checked(CnubixPropPage* page, int id) {
        auto* radio = qobject_cast<QRadioButton*>(page->control(id));
        return radio != nullptr && radio->isChecked();
    }
    static bool shown(CnubixPropPage* page, int id) {
        QWidget* w = page->control(id);
        return w != nullptr && w->isVisibleTo(page);
    }
    void click(CnubixPropPage* page, int id) {
        auto* button = qobject_cast<QAbstractButton*>(page->control(id));
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        // A radio button takes a click on its mark and caption only.
        const QPoint at = qobject_cast<QRadioButton*>(button) != nullptr ? QPoint(8, button->height() / 2)
                                                                          : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    static std::vector<std::string> namesOf(const std::vector<opf::object*>& objects) {
        std::vector<std::string> out;
        for (const opf::object* o : objects) out.push_back(opf::object_name(o));
        return out;
    }
    static void pickRow(QTreeWidget* list, int row) {
        ASSERT_NE(list, nullptr);
        ASSERT_LT(row, list->topLevelItemCount());
        QTreeWidgetItem* item = list->topLevelItem(row);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QApplication::processEvents();
    }
};

// Each choice of "Organize By": the value stored, the controls it shows,
// one change that Undo takes back and the page follows.
struct OrganizeCase {
    const char* name;
    int button;
    std::int16_t stored;
    bool dimensionLink, keySequenceLink, list, overflow;
};
const OrganizeCase kOrganizeCases[] = {
    {"Dimensions", CPPDB2TablePhysical::dimensionsButton, 5, true, false, true, false},
    {"KeySequence", CPPDB2TablePhysical::keySequenceButton, 6, false, true, true, true},
    {"None", CPPDB2TablePhysical::noneButton, 0, false, false, false, false},
};

class Db2OrganizeByTest : public Db2OrganizationTest, public ::testing::WithParamInterface<OrganizeCase> {};

TEST_P(Db2OrganizeByTest, AChoiceIsStoredShowsItsControlsAndIsUndoneAsOneChange) {
    const OrganizeCase& c = GetParam();
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    // Start from another choice than the one clicked.
    setOn(orders, organization, opf::short_property(c.stored == 5 ? std::int16_t{6} : std::int16_t{5}));
    CPPDB2TablePhysical* page = openPhysical({"ORDERS"});
    ASSERT_NE(page, nullptr);
    const std::int16_t before = organizationOf(orders);
    const std::size_t changes = undoCount();
    click(page, c.button);
    EXPECT_EQ(organizationOf(orders), c.stored);
    EXPECT_EQ(undoCount(), changes + 1);
    EXPECT_EQ(lastUndoName(), "Change Table ORGANIZATION");
    EXPECT_TRUE(checked(page, c.button));
    EXPECT_EQ(shown(page, CPPDB2TablePhysical::createDimension), c.dimensionLink);
    EXPECT_EQ(shown(page, CPPDB2TablePhysical::createKeySequence), c.keySequenceLink);
    EXPECT_EQ(shown(page, CPPDB2TablePhysical::childList), c.list);
    EXPECT_EQ(shown(page, CPPDB2TablePhysical::deleteButton), c.list);
    EXPECT_EQ(shown(page, CPPDB2TablePhysical::overflowGroup), c.overflow);
    EXPECT_EQ(shown(page, CPPDB2TablePhysical::pctfreeEdit), c.overflow);
    screenshot(QString("storage-db2-organize-%1").arg(c.name));
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(organizationOf(orders), before);
    EXPECT_FALSE(checked(page, c.button)) << "the page follows undo";
}

INSTANTIATE_TEST_SUITE_P(Db2, Db2OrganizeByTest, ::testing::ValuesIn(kOrganizeCases),
                         [](const ::testing::TestParamInfo<OrganizeCase>& info) { return info.param.name; });

// Stored values the choices show: 1 is no organisation, a value DB2 has no
// choice for shows none.
TEST_F(Db2OrganizationTest, StoredOrganizationsShowTheirChoice) {
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    CPPDB2TablePhysical* page = openPhysical({"ORDERS"});
    ASSERT_NE(page, nullptr);
    const struct {
        std::int16_t stored;
        int checkedButton;  // 0: none
    } cases[] = {{1, CPPDB2TablePhysical::noneButton},
                 {5, CPPDB2TablePhysical::dimensionsButton},
                 {6, CPPDB2TablePhysical::keySequenceButton},
                 {2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        setOn(orders, organization, opf::short_property(c.stored));
        for (int id : {CPPDB2TablePhysical::noneButton, CPPDB2TablePhysical::dimensionsButton,
                       CPPDB2TablePhysical::keySequenceButton})
            EXPECT_EQ(checked(page, id), id == c.checkedButton) << id;
    }
}

// The list shows the table's dimensions in child order; its buttons delete,
// reorder and open the picked one, each one named change.
TEST_F(Db2OrganizationTest, TheListsButtonsActOnThePickedDimension) {
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    setOn(orders, organization, opf::short_property(5));
    opf::object* first = makeChild(dimensionType, orders);
    opf::object* second = makeChild(dimensionType, orders);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    makeChild(keySequenceType, orders);  // not a dimension: not listed
    CPPDB2TablePhysical* page = openPhysical({"ORDERS"});
    ASSERT_NE(page, nullptr);
    expectDescriptions(*page,
                       {{"Physical Properties", "relate to the treatment of the storage characteristics of the table"}});
    EXPECT_EQ(page->listedChildren(), (std::vector<opf::object*>{first, second}));
    auto* list = controlOf<QTreeWidget>(page, CPPDB2TablePhysical::childList);
    for (int id : {CPPDB2TablePhysical::deleteButton, CPPDB2TablePhysical::upButton,
                   CPPDB2TablePhysical::downButton, CPPDB2TablePhysical::editButton})
        EXPECT_FALSE(page->control(id)->isEnabled()) << "nothing picked: " << id;
    pickRow(list, 1);
    EXPECT_TRUE(page->control(CPPDB2TablePhysical::upButton)->isEnabled());
    EXPECT_FALSE(page->control(CPPDB2TablePhysical::downButton)->isEnabled()) << "the last goes no further down";
    screenshot("storage-db2-dimensions-list");
    click(page, CPPDB2TablePhysical::upButton);
    EXPECT_EQ(page->listedChildren(), (std::vector<opf::object*>{second, first}));
    EXPECT_EQ(orders->child_position(second), 0);
    EXPECT_EQ(lastUndoName(), "Move Dimension Up");
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0)) << "the moved dimension stays picked";
    EXPECT_FALSE(page->control(CPPDB2TablePhysical::upButton)->isEnabled()) << "the first goes no further up";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(page->listedChildren(), (std::vector<opf::object*>{first, second})) << "the list follows undo";

    pickRow(list, 0);
    const std::string deleted = "Delete " + opf::object_name(first);
    click(page, CPPDB2TablePhysical::deleteButton);
    EXPECT_EQ(lastUndoName(), deleted);
    EXPECT_EQ(page->listedChildren(), (std::vector<opf::object*>{second}));
    currentModel()->undo();
    QApplication::processEvents();
    ASSERT_EQ(page->listedChildren().size(), 2u) << "undo brings the dimension back";

    // Select and Edit opens the picked dimension's own page.
    pickRow(list, 1);
    click(page, CPPDB2TablePhysical::editButton);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(sheet().activatePage(CPPDB2Dimension::dialog));
    auto* dimensionPage = dynamic_cast<CPPDB2Dimension*>(sheet().activePage());
    ASSERT_NE(dimensionPage, nullptr) << "the sheet shows the dimension";
    EXPECT_EQ(dimensionPage->firstObject(), second);
}

// "(Create)" makes a key sequence of the table in one change.
TEST_F(Db2OrganizationTest, CreateMakesAKeySequenceOfTheTable) {
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    setOn(orders, organization, opf::short_property(6));
    CPPDB2TablePhysical* page = openPhysical({"ORDERS"});
    ASSERT_NE(page, nullptr);
    auto* link = controlOf<widgets::HyperlinkLabel>(page, CPPDB2TablePhysical::createKeySequence);
    ASSERT_TRUE(link->isVisibleTo(page));
    const std::size_t changes = undoCount();
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(undoCount(), changes + 1);
    EXPECT_EQ(lastUndoName(), "Create Key Sequence");
    std::vector<opf::object*> made;
    opf::children_by_type(orders, made, keySequenceType);
    EXPECT_EQ(made.size(), 1u);
}

// Overflow over two tables that disagree shows no choice; a click sets both.
TEST_F(Db2OrganizationTest, OverflowOfTablesThatDisagreeShowsNoChoiceAndAClickSetsBoth) {
    opf::object* orders = tableNamed("ORDERS");
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(orders, nullptr);
    ASSERT_NE(customer, nullptr);
    for (opf::object* t : {orders, customer}) setOn(t, organization, opf::short_property(6));
    setOn(orders, allowOverflow, opf::bool_property(true));
    setOn(customer, allowOverflow, opf::bool_property(false));
    CPPDB2TablePhysical* page = openPhysical({"ORDERS", "CUSTOMER"});
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->objects().size(), 2u);
    EXPECT_FALSE(checked(page, CPPDB2TablePhysical::allowButton));
    EXPECT_FALSE(checked(page, CPPDB2TablePhysical::disallowButton));
    const std::size_t changes = undoCount();
    click(page, CPPDB2TablePhysical::disallowButton);
    EXPECT_EQ(undoCount(), changes + 1);
    for (const opf::object* t : {orders, customer}) EXPECT_FALSE(opf::value_of<bool>(*t, allowOverflow, true));
    EXPECT_TRUE(checked(page, CPPDB2TablePhysical::disallowButton));
}

// PCTFREE takes a whole number; a paste with other characters is refused
// and an emptied edit removes the table's own value.
TEST_F(Db2OrganizationTest, PctfreeTakesAWholeNumberRefusesOtherTextAndClearsToNone) {
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    setOn(orders, organization, opf::short_property(6));
    CPPDB2TablePhysical* page = openPhysical({"ORDERS"});
    ASSERT_NE(page, nullptr);
    auto* edit = controlOf<QLineEdit>(page, CPPDB2TablePhysical::pctfreeEdit);
    const struct {
        const char* text;
        bool pasted;
        const char* stored;
        bool refused;
    } cases[] = {
        {"15", false, "15", false}, {"12abc", true, "15", true}, {"1 2", true, "15", true},
        {"-3", true, "15", true},   {"", false, "<none>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::size_t shownBefore = messages().size();
        if (c.pasted)
            pasteInto(edit, c.text);
        else
            typeInto(edit, c.text);
        EXPECT_EQ(sizeOf(orders, pctfree), c.stored);
        EXPECT_EQ(messages().size(), shownBefore + (c.refused ? 1u : 0u));
        if (c.refused) {
            EXPECT_EQ(messages().back(), "Please enter a number.");
            EXPECT_EQ(edit->text(), "15") << "the stored value is shown again";
        }
    }
    typeInto(edit, "abc7");
    EXPECT_EQ(edit->text(), "7") << "letters typed are not taken";
}

// The grid below lists the table's storage rows (DB2 9.7: with Encoding
// Scheme and Security Policy); a box ticked is one undoable change.
TEST_F(Db2OrganizationTest, TheGridListsTheTablesRowsAndTakesValueCompression) {
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    CPPDB2TablePhysical* page = openPhysical({"ORDERS"});
    ASSERT_NE(page, nullptr);
    std::vector<std::string> rows;
    for (const auto& row : page->rows().rows()) {
        if (row->kind == grids::GridPropRow::category) rows.push_back("[" + row->caption);
        if (row->kind == grids::GridPropRow::property) rows.push_back(std::to_string(row->propertyId));
        if (row->kind == grids::GridPropRow::categoryEnd) rows.emplace_back("]");
    }
    const std::vector<std::string> expected{"[Physical Properties", "897", "131", "850", "851", "186", "898",
                                            "899",                  "900", "901", "902", "]"};
    ASSERT_GE(rows.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + static_cast<long>(expected.size())), expected);
    grids::OraclePhysPropsGrid* grid = page->grid();
    ASSERT_NE(grid, nullptr);
    QTreeWidgetItem* row = grid->findItemByPropId(valueCompression);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(grid->isItemEditable(row));
    const std::size_t changes = undoCount();
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    grid->scrollToItem(row);
    grid->setCurrentItem(row, grids::CPropEditGrid2::valueColumn);
    QTest::keyClick(grid, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(opf::value_of<bool>(*orders, valueCompression, false));
    EXPECT_EQ(undoCount(), changes + 1);
    screenshot("storage-db2-table-physical");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_FALSE(opf::value_of<bool>(*orders, valueCompression, false));
    EXPECT_EQ(row->checkState(grids::CPropEditGrid2::valueColumn), Qt::Unchecked) << "the grid follows undo";
}

// A materialized query table is organised and stored as a table is, its
// own dimensions listed.
TEST_F(Db2OrganizationTest, AMaterializedQueryTableHasTheTablesPhysicalPage) {
    opf::object* query = makeInRoot(75, "MQ_ORDERS");
    ASSERT_NE(query, nullptr);
    opf::object* dimension = makeChild(dimensionType, query);
    ASSERT_TRUE(clickObject(query)) << "the explorer shows the materialized query table";
    QApplication::processEvents();
    ASSERT_TRUE(sheet().activatePage(CPPDB2TablePhysical::dialog));
    auto* page = dynamic_cast<CPPDB2TablePhysical*>(sheet().activePage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->firstObject(), query);
    click(page, CPPDB2TablePhysical::dimensionsButton);
    EXPECT_EQ(organizationOf(query), 5);
    EXPECT_TRUE(shown(page, CPPDB2TablePhysical::childList));
    EXPECT_EQ(page->listedChildren(), std::vector<opf::object*>{dimension});
}

// A choice or a column the model refuses is rolled back: nothing stays
// open, and the page shows what the model holds.
TEST_F(Db2OrganizationTest, RefusedChangesLeaveNoTransactionOpenAndShowTheStoredValue) {
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* dimension = makeChild(dimensionType, orders);
    ASSERT_NE(dimension, nullptr);
    CPPDB2TablePhysical* page = openPhysical({"ORDERS"});
    ASSERT_NE(page, nullptr);
    const std::int16_t before = opf::value_of<std::int16_t>(*orders, organization, 0);
    Veto organizationVeto(organization);
    ASSERT_TRUE(orders->attach(&organizationVeto));
    const std::size_t changes = undoCount();
    click(page, CPPDB2TablePhysical::keySequenceButton);
    EXPECT_EQ(opf::value_of<std::int16_t>(*orders, organization, 0), before);
    EXPECT_FALSE(currentModel()->in_transaction());
    EXPECT_EQ(undoCount(), changes);
    EXPECT_FALSE(checked(page, CPPDB2TablePhysical::keySequenceButton)) << "the stored choice is shown again";
    ASSERT_TRUE(orders->detach(&organizationVeto));

    auto* dimensionPage = openFromTable<CPPDB2Dimension>(dimension, CPPDB2Dimension::dialog);
    ASSERT_NE(dimensionPage, nullptr);
    const std::vector<opf::object*> available = dimensionPage->availableColumns();
    Veto columnsVeto(dimensionColumns);
    ASSERT_TRUE(dimension->attach(&columnsVeto));
    const std::size_t afterChoice = undoCount();
    pickRow(controlOf<QTreeWidget>(dimensionPage, CPPDB2Dimension::availableList), 0);
    click(dimensionPage, CPPDB2Dimension::addButton);
    EXPECT_FALSE(currentModel()->in_transaction());
    EXPECT_EQ(undoCount(), afterChoice);
    EXPECT_TRUE(dimensionPage->dimensionColumns().empty());
    EXPECT_EQ(dimensionPage->availableColumns(), available);
    ASSERT_TRUE(dimension->detach(&columnsVeto));
}

// --- DB2 key sequences ----------------------------------------------------------------------

TEST_F(Db2OrganizationTest, AKeySequenceOffersTheNotNullIntegralColumnsNoOtherSequenceUses) {
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* big = makeColumn(orders, "SEQ_NO", "BIGINT", true);
    opf::object* loose = makeColumn(orders, "LOOSE_NO", "INTEGER", false);
    opf::object* amount = makeColumn(orders, "AMOUNT", "DECIMAL", true);
    opf::object* small = makeColumn(orders, "SMALL_NO", "SMALLINT", true);
    ASSERT_TRUE(big != nullptr && loose != nullptr && amount != nullptr && small != nullptr);
    opf::object* other = makeChild(keySequenceType, orders);
    opf::object* edited = makeChild(keySequenceType, orders);
    ASSERT_TRUE(other != nullptr && edited != nullptr);
    setOn(other, keySequenceColumn, opf::reference_property(small));
    auto* page = openFromTable<CPPDB2KeySequence>(edited, CPPDB2KeySequence::dialog);
    ASSERT_NE(page, nullptr) << "a key sequence's sheet has its page";
    std::vector<std::string> offered = namesOf(page->offeredColumns());
    EXPECT_NE(std::find(offered.begin(), offered.end(), "SEQ_NO"), offered.end());
    for (const char* never : {"LOOSE_NO", "AMOUNT", "SMALL_NO", "ORDERED_ON"})
        EXPECT_EQ(std::find(offered.begin(), offered.end(), never), offered.end()) << never;
    auto* combo = controlOf<QComboBox>(page, CPPDB2KeySequence::columnCombo);
    ASSERT_EQ(combo->count(), static_cast<int>(offered.size()));
    EXPECT_EQ(combo->currentIndex(), -1);
    choose(combo, "SEQ_NO");
    EXPECT_EQ(nbx::NBXObject::referenceProp(edited, keySequenceColumn), big);
    EXPECT_EQ(lastUndoName(), "Change Column");
    screenshot("storage-db2-key-sequence");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::referenceProp(edited, keySequenceColumn), nullptr);
    EXPECT_EQ(combo->currentIndex(), -1) << "the combo follows undo";

    // Its own column stays offered even where another sequence uses it too.
    setOn(edited, keySequenceColumn, opf::reference_property(small));
    auto* again = openFromTable<CPPDB2KeySequence>(edited, CPPDB2KeySequence::dialog);
    ASSERT_NE(again, nullptr);
    offered = namesOf(again->offeredColumns());
    EXPECT_NE(std::find(offered.begin(), offered.end(), "SMALL_NO"), offered.end());
}

// The bounds go into the table's DDL as typed: whole numbers only; an
// emptied bound removes its value.
TEST_F(Db2OrganizationTest, AKeySequencesBoundsAreWholeNumbersKeptAsTyped) {
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* edited = makeChild(keySequenceType, orders);
    ASSERT_NE(edited, nullptr);
    auto* page = openFromTable<CPPDB2KeySequence>(edited, CPPDB2KeySequence::dialog);
    ASSERT_NE(page, nullptr);
    auto* starting = controlOf<QLineEdit>(page, CPPDB2KeySequence::startingEdit);
    const auto stored = [&] {
        return edited->has_local_property(startingFrom) ? opf::value_of<std::string>(*edited, startingFrom)
                                                        : std::string("<none>");
    };
    const struct {
        const char* typed;
        const char* stored;
        bool refused;
    } cases[] = {
        {"100", "100", false},   {"-20", "-20", false},  {"12abc", "-20", true},
        {"1; DROP", "-20", true}, {"", "<none>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t shownBefore = messages().size();
        typeInto(starting, c.typed);
        EXPECT_EQ(stored(), c.stored);
        EXPECT_EQ(messages().size(), shownBefore + (c.refused ? 1u : 0u));
        if (c.refused) {
            EXPECT_EQ(starting->text().toStdString(), c.stored) << "the stored bound is shown again";
        }
    }
}

// --- DB2 dimensions -------------------------------------------------------------------------

TEST_F(Db2OrganizationTest, ADimensionsColumnsAreAddedRemovedAndMovedEachOneUndoableChange) {
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    opf::object* dimension = makeChild(dimensionType, orders);
    ASSERT_NE(dimension, nullptr);
    auto* page = openFromTable<CPPDB2Dimension>(dimension, CPPDB2Dimension::dialog);
    ASSERT_NE(page, nullptr) << "a dimension's sheet has its page";
    const std::vector<opf::object*> all = page->availableColumns();
    ASSERT_GE(all.size(), 2u);
    EXPECT_TRUE(page->dimensionColumns().empty());
    auto* available = controlOf<QTreeWidget>(page, CPPDB2Dimension::availableList);
    auto* chosen = controlOf<QTreeWidget>(page, CPPDB2Dimension::chosenList);
    EXPECT_FALSE(page->control(CPPDB2Dimension::addButton)->isEnabled());

    // Add the second column, then the first: listed in the order added.
    pickRow(available, 1);
    click(page, CPPDB2Dimension::addButton);
    EXPECT_EQ(lastUndoName(), "Add Column to Dimension");
    pickRow(available, 0);
    click(page, CPPDB2Dimension::addButton);
    EXPECT_EQ(page->dimensionColumns(), (std::vector<opf::object*>{all[1], all[0]}));
    EXPECT_EQ(nbx::NBXDB2Organization::columnPosition(dimension, all[0]), 1);
    EXPECT_EQ(chosen->currentItem(), chosen->topLevelItem(1)) << "the added column is picked";
    EXPECT_FALSE(page->control(CPPDB2Dimension::downButton)->isEnabled());
    screenshot("storage-db2-dimension");

    click(page, CPPDB2Dimension::upButton);
    EXPECT_EQ(lastUndoName(), "Move  Column Up");
    EXPECT_EQ(page->dimensionColumns(), (std::vector<opf::object*>{all[0], all[1]}));
    EXPECT_EQ(chosen->currentItem(), chosen->topLevelItem(0)) << "the moved column stays picked";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(page->dimensionColumns(), (std::vector<opf::object*>{all[1], all[0]}));

    // Undoing an add puts the column back at its place in the table's order.
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(page->dimensionColumns(), (std::vector<opf::object*>{all[1]}));
    EXPECT_EQ(page->availableColumns().front(), all[0]);

    pickRow(chosen, 0);
    click(page, CPPDB2Dimension::removeButton);
    EXPECT_EQ(lastUndoName(), "Remove Column from Dimension");
    EXPECT_TRUE(page->dimensionColumns().empty());
    EXPECT_EQ(page->availableColumns(), all);

    // A column another part of the program deleted meanwhile is never added.
    ASSERT_TRUE(opf::framework::instance().delete_object_in_transaction(all[0]));
    QApplication::processEvents();
    const std::size_t changes = undoCount();
    pickRow(available, 0);
    click(page, CPPDB2Dimension::addButton);
    EXPECT_EQ(undoCount(), changes);
    EXPECT_TRUE(page->dimensionColumns().empty());
    EXPECT_EQ(std::find(page->availableColumns().begin(), page->availableColumns().end(), all[0]),
              page->availableColumns().end())
        << "the deleted column leaves the list";
}

}  // namespace
}  // namespace qm::pages::storage
