// The storage pages in the real window, on the MySQL sample model: the
// logfile group page (sizes typed with M or G, the cluster engines, the undo
// file) and the table's physical grid refusing a number pasted with other
// characters. Every edit is one undoable change that the page follows back.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "frame/main_frame.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "grids/grid_edit.h"
#include "grids/grid_pages.h"
#include "grids/physical_props_page.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "storage/logfile_group_page.h"
#include "storage/storage_pages.h"
#include "support/window_fixture.h"

namespace qm::pages::storage {
namespace {

constexpr std::uint32_t logfileGroupType = 175;
constexpr std::uint32_t undoFile = 630;
constexpr std::uint32_t initialSize = 633;
constexpr std::uint32_t undoBufferSize = 635;
constexpr std::uint32_t engine = 597;
constexpr std::uint32_t minRows = 645;
constexpr std::int32_t innoDb = 1;

class StoragePagesTest : public shell::testing::WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        grids::registerGridPages();
        registerStoragePages();
        WindowTest::SetUp();
        start({examplePath("orders-mysql.nbx")});
    }

    CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr);
        return *bar->sheet();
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
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(at, 0)).center());
        QApplication::processEvents();
    }

    static std::string sizeOf(const opf::object* o, std::uint32_t propertyId) {
        if (!o->has_local_property(propertyId)) return "<none>";
        return std::to_string(opf::value_of<opf::long_int>(*o, propertyId).v);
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
        if (c.messages > 0) EXPECT_EQ(messages().back(), "Please enter a number.");
    }
}

}  // namespace
}  // namespace qm::pages::storage
