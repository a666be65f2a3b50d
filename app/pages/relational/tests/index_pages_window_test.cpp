// The index pages in the real window: the explorer's selection of an index
// shows its Index and Members pages with the option rows of the model's
// database, of a member its Index Member page; every edit is one named
// transaction over the edited objects, undo and redo refresh the pages, a
// refused edit rolls back and is shown back. End to end, an index made
// through the explorer and the pages only reaches the catalogs of the
// PostgreSQL and MariaDB servers the tests start.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "application/nubix_singleton.h"
#include "explorer_trees.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/binding/hyperlink.h"
#include "framework/binding/prop_vis_rows.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "indexes/index_general_page.h"
#include "indexes/index_member_page.h"
#include "indexes/index_members_page.h"
#include "indexes/index_pages.h"
#include "nbx/datatype_choices.h"
#include "nbx/index_edits.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "page_driving.h"
#include "relational/relational_pages.h"
#include "relational_servers.h"
#include "require_server.h"
#include "selection/selection_request.h"
#include "support/window_fixture.h"
#include "widgets/dialog_form.h"
#include "widgets/expression_edit/expression_edit.h"
#include "widgets/expression_edit/new_expression_dialogs.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::pages::indexes {
namespace {

using nbx::NBXIndexEdits;
using pages::testing::clickBox;
using pages::testing::controlOf;
using shell::testing::WindowTest;

constexpr std::uint32_t kIndexType = 11;
constexpr std::uint32_t kSortOrder = 1003;
constexpr std::uint32_t kExpressionText = 191;
constexpr int kFilterEdit = 1882;

// The model refuses a change of one property of the object it watches.
class RefuseProperty : public opf::observer {
public:
    explicit RefuseProperty(std::uint32_t propertyId) : propertyId_(propertyId) {}
    bool notify(opf::subject&, const opf::message& msg) override {
        const opf::property_change_message* change = msg.as_property_change();
        return change == nullptr || change->property_id() != propertyId_ || !msg.flag_a();
    }

private:
    std::uint32_t propertyId_;
};

class IndexPagesTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerRelationalPages();
        registerIndexPages();
        WindowTest::SetUp();
    }
    CnubixPropSheet& sheet() const { return *pages::testing::sheetOf(frame()); }
    CnubixPropPage* page(const QString& caption) { return pages::testing::pageOf(frame(), caption); }
    void click(const QStringList& path, Qt::KeyboardModifiers keys = {}) {
        clickObjectPath(path, keys);
        QApplication::processEvents();
    }
    void undo() {
        currentModel()->undo();
        QApplication::processEvents();
        QApplication::processEvents();
    }
    void redo() {
        currentModel()->redo();
        QApplication::processEvents();
        QApplication::processEvents();
    }
    int undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return static_cast<int>(names.size());
    }
    opf::object* column(const std::string& table, const std::string& name) const {
        opf::object* t = tableNamed(table);
        return t != nullptr ? opf::child_by_name(t, name, 7) : nullptr;
    }
    // An index of ORDERS made in the model (a fixture, not an edit under test).
    opf::object* makeIndex(const std::string& name, const std::vector<std::string>& columns) {
        opf::object* orders = tableNamed("ORDERS");
        if (orders == nullptr) return nullptr;
        opf::transaction_object transaction(currentModel(), "Fixture Index");
        opf::object* index = opf::framework::instance().create_object(kIndexType, orders);
        if (index == nullptr || !index->set_property(1, opf::string_property(name))) return nullptr;
        for (const std::string& c : columns)
            if (nbx::NBXIndexEdits::addMember(index, column("ORDERS", c)) == nullptr) return nullptr;
        return transaction.commit() ? index : nullptr;
    }
    // A page over objects the sheet would not put on one page (several
    // indexes or members), built and shown as the sheet builds its pages.
    template <class Page>
    Page* standalone(int templateId, const std::vector<opf::object*>& objects) {
        auto* made = new Page(&sheet(), templateId);
        owned_.reset(made);
        made->setObjects(objects);
        made->initialize();
        made->resize(420, 520);
        made->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(made));
        return made;
    }
    static std::vector<int> shownOf(CnubixPropPage* p, const std::vector<int>& ids) {
        std::vector<int> out;
        for (int id : ids)
            if (QWidget* w = p->control(id); w != nullptr && w->isVisibleTo(p)) out.push_back(id);
        return out;
    }
    static std::string memberNames(const opf::object* index) {
        std::string out;
        for (const opf::object* m : NBXIndexEdits::members(index)) {
            if (!out.empty()) out += ",";
            out += opf::object_name(m) + (NBXIndexEdits::descending(m) ? " DESC" : "");
        }
        return out;
    }
    // Answers the next "New Expression" dialog as the user does: types the
    // text into its editor and confirms, or cancels when the text is empty.
    // Whether OK was enabled before and after typing is kept for the test.
    struct DialogAnswer {
        bool shown = false;
        bool okAtFirst = true;
        bool okWhenTyped = false;
        QString title;
    };
    // The answer lives in the fixture: a dialog that never comes leaves the
    // timer (a child of the window) nothing dangling to write to.
    const DialogAnswer& answerNextExpressionDialog(const QString& text) {
        answer_ = DialogAnswer{};
        auto* timer = new QTimer(&frame());
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, text] {
            DialogAnswer& answer = answer_;
            auto* dialog = qobject_cast<widgets::CnubixNewExpressionOnlyDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            timer->stop();
            timer->deleteLater();
            answer.shown = true;
            answer.title = dialog->windowTitle();
            answer.okAtFirst = dialog->okButton()->isEnabled();
            if (text.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->editor()->setFocus();
            QTest::keyClicks(dialog->editor()->viewport(), text);
            QApplication::processEvents();
            answer.okWhenTyped = dialog->okButton()->isEnabled();
            dialog->grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/index-new-expression-dialog.png");
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        timer->start();
        return answer_;
    }
    void TearDown() override {
        owned_.reset();
        WindowTest::TearDown();
    }
    std::unique_ptr<QWidget> owned_;
    DialogAnswer answer_;
};

// Per database: the Index page's template and the option rows it shows of
// 1853 Unique, 1081 Bitmap, 1537 Clustered, 1536 Fulltext, 1675 the MySQL
// type, 1538 Columnstore, 1574 Spatial, 1882 the filter, 1879 Concurrently,
// 1880 the PostgreSQL method; then the member page's template, and whether
// See Also lists the index's partitions with a link making one.
struct FamilyCase {
    const char* file;
    int indexTemplate;
    std::vector<int> optionsShown;
    int membersTemplate;
    int memberTemplate;
    bool listsPartitions = false;
};
const std::vector<int> kOptionRows = {1853, 1081, 1537, 1536, 1675, 1538, 1574, 1882, 1879, 1880};
const FamilyCase kFamilies[] = {
    {"orders-postgresql.nbx", 1739, {1853, 1882, 1879, 1880}, 561, 1740},
    {"orders-mysql.nbx", 1449, {1853, 1536, 1675}, 561, 1492},
    {"orders-oracle.nbx", 562, {1853, 1081}, 561, 1492},
    {"orders-sqlserver.nbx", 1550, {1853, 1537, 1538, 1574, 1882}, 1450, 1492},
    {"orders-db2.nbx", 1569, {1853, 1537}, 1450, 1492},
    {"orders-db2zos.nbx", 1733, {1853, 1537}, 561, 1492, true},
};

TEST_F(IndexPagesTest, AnIndexShowsTheIndexAndMembersPagesOfItsDatabase) {
    for (const FamilyCase& c : kFamilies) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        const QString family = QString(c.file).section('.', 0, 0);
        opf::object* index = makeIndex("ORDERS_BY_DAY", {"ORDERED_ON", "ORDER_ID"});
        ASSERT_NE(index, nullptr);
        click({"Tables", "ORDERS", "Indexes", "ORDERS_BY_DAY"});
        ASSERT_GE(pages::testing::tabsOf(sheet()).size(), 2);
        EXPECT_EQ(pages::testing::tabsOf(sheet()).mid(0, 2), (QStringList{"Index", "Members"}));
        CnubixPropPage* general = page("Index");
        ASSERT_NE(general, nullptr);
        EXPECT_EQ(general->dialogId(), c.indexTemplate);
        EXPECT_EQ(controlOf<QLineEdit>(general, 1808)->text(), "ORDERS_BY_DAY");
        EXPECT_EQ(shownOf(general, kOptionRows), c.optionsShown);
        screenshot("index-general-" + family);
        CPPPropVisHandler* children = general->childrenGroup();
        EXPECT_EQ(children != nullptr, c.listsPartitions);
        if (children != nullptr) {
            ASSERT_EQ(children->children().size(), 1u) << "the partitions alone";
            auto* partitions = dynamic_cast<CPPPropVisHandler_Custom*>(children->children().front().get());
            ASSERT_NE(partitions, nullptr);
            EXPECT_EQ(partitions->childType(), nbx::meta_type::partition);
            ASSERT_TRUE(partitions->hasActionText("(Create)"));
            if (auto* category = qobject_cast<widgets::FormCategory*>(general->control(1842));
                category != nullptr && !category->isExpanded())
                QTest::mouseClick(category->header(), Qt::LeftButton);
            QApplication::processEvents();
            screenshot("index-see-also-partitions-" + family);
            ASSERT_TRUE(partitions->actionLink()->label().isVisible());
            const std::size_t before = index->num_children_of_type(nbx::meta_type::partition);
            QTest::mouseClick(&partitions->actionLink()->label(), Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(index->num_children_of_type(nbx::meta_type::partition), before + 1) << "a partition of the index";
            currentModel()->undo();
            QApplication::processEvents();
            EXPECT_EQ(index->num_children_of_type(nbx::meta_type::partition), before);
            click({"Tables", "ORDERS", "Indexes", "ORDERS_BY_DAY"});
            general = page("Index");
            ASSERT_NE(general, nullptr);
        }

        auto* members = qobject_cast<CnubixIndexMembersPP*>(page("Members"));
        ASSERT_NE(members, nullptr);
        EXPECT_EQ(members->dialogId(), c.membersTemplate);
        ASSERT_EQ(members->membersGrid()->rowCount(), 2);
        EXPECT_EQ(members->membersGrid()->item(0, 1)->text(), "ORDERED_ON");
        EXPECT_EQ(members->membersGrid()->item(1, 1)->text(), "ORDER_ID");
        EXPECT_TRUE(members->membersGrid()->hasValueColumn()) << "every database here sorts members";
        for (int row = 0; row < members->availableGrid()->rowCount(); ++row)
            EXPECT_NE(members->availableGrid()->item(row, 1)->text(), "ORDER_ID") << "a member is not offered";
        screenshot("index-members-" + family);

        // Members are not in the explorer: selected as the Members page's go-to arrow selects them.
        frame().SelectObjects(shell::singleObjectRequest({NBXIndexEdits::members(index).front()}));
        QApplication::processEvents();
        CnubixPropPage* member = page("Index Member");
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->dialogId(), c.memberTemplate);
        EXPECT_EQ(controlOf<QLabel>(member, 1561)->text().remove('&'), "ORDERED_ON");
        EXPECT_TRUE(controlOf<QCheckBox>(member, 1889)->isVisibleTo(member));
        EXPECT_FALSE(member->control(1886)->isVisibleTo(member)) << "a column member has no expression";
        screenshot("index-member-" + family);
        TearDown();
        SetUp();
    }
}

// An option box of each family over two indexes on one page: both change in
// one transaction named after the property, undo and redo refresh the box,
// and when the second index refuses neither keeps the change.
struct OptionCase {
    const char* file;
    int templateId;
    int box;
    std::uint32_t property;
    const char* transaction;
};
const OptionCase kOptions[] = {
    {"orders-postgresql.nbx", 1739, 1853, 65, "Set Unique"},
    {"orders-mysql.nbx", 1449, 1536, 66, "Set FULLTEXT"},
    {"orders-oracle.nbx", 562, 1081, 435, "Set Bitmap"},
    {"orders-sqlserver.nbx", 1550, 1538, 1376, "Set Columnstore"},
    {"orders-sqlserver.nbx", 1550, 1853, 65, "Set Unique"},
    {"orders-db2.nbx", 1569, 1853, 65, "Set Unique"},
    {"orders-db2zos.nbx", 1733, 1766, 988, "Set Padded"},
};

TEST_F(IndexPagesTest, AnOptionChangesEveryEditedIndexInOneTransactionOrNone) {
    for (const OptionCase& c : kOptions) {
        SCOPED_TRACE(std::string(c.file) + " " + c.transaction);
        start({examplePath(c.file)});
        opf::object* first = makeIndex("BY_DAY", {"ORDERED_ON"});
        opf::object* second = makeIndex("BY_CUSTOMER", {"CUSTOMER_CUSTOMER_ID"});
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        const auto value = [&](const opf::object* o) { return nbx::NBXObject::boolProp(o, c.property, false); };
        const bool before = value(first);
        ASSERT_EQ(value(second), before);
        auto* p = standalone<CPPIndexGeneral>(c.templateId, {first, second});
        auto* box = controlOf<QCheckBox>(p, c.box);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisibleTo(p));
        EXPECT_EQ(box->checkState(), before ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ(controlOf<QLineEdit>(p, 1808)->text(), "<multiple>");

        const int steps = undoCount();
        clickBox(box);
        EXPECT_EQ(value(first), !before);
        EXPECT_EQ(value(second), !before);
        EXPECT_EQ(undoCount(), steps + 1) << "one transaction for both indexes";
        EXPECT_EQ(lastUndoName(), c.transaction);
        undo();
        EXPECT_EQ(value(first), before);
        EXPECT_EQ(box->checkState(), before ? Qt::Checked : Qt::Unchecked) << "undo refreshes the page";
        redo();
        EXPECT_EQ(box->checkState(), before ? Qt::Unchecked : Qt::Checked) << "redo refreshes the page";
        undo();

        RefuseProperty refuse(c.property);
        ASSERT_TRUE(second->attach(&refuse));
        clickBox(box);
        EXPECT_EQ(value(first), before) << "the first index's change is rolled back";
        EXPECT_EQ(value(second), before);
        EXPECT_EQ(undoCount(), steps);
        EXPECT_EQ(box->checkState(), before ? Qt::Checked : Qt::Unchecked) << "the stored value is shown back";
        ASSERT_TRUE(second->detach(&refuse));
        owned_.reset();
        TearDown();
        SetUp();
    }
}

// MySQL's index types follow the engine of the index's table; a chosen one
// is stored as the Storage Type.
TEST_F(IndexPagesTest, MySqlOffersTheIndexTypesOfTheTablesEngine) {
    struct EngineCase {
        int engine;
        std::vector<int> enabled;
    };
    const EngineCase cases[] = {{1, {1152, 1227}}, {2, {1152}}, {0, {1152, 1204}}};
    start({examplePath("orders-mysql.nbx")});
    opf::object* index = makeIndex("BY_DAY", {"ORDERED_ON"});
    ASSERT_NE(index, nullptr);
    for (const EngineCase& c : cases) {
        SCOPED_TRACE(c.engine);
        {
            opf::transaction_object engine(currentModel(), "Fixture Engine");
            ASSERT_TRUE(tableNamed("ORDERS")->set_property(597, opf::int_property(c.engine)));
            ASSERT_TRUE(engine.commit());
        }
        auto* p = standalone<CPPIndexGeneral>(1449, {index});
        std::vector<int> enabled;
        for (int id : {1152, 1227, 1204})
            if (controlOf<QAbstractButton>(p, id)->isEnabled()) enabled.push_back(id);
        EXPECT_EQ(enabled, c.enabled);
    }
    auto* p = standalone<CPPIndexGeneral>(1449, {index});
    QTest::mouseClick(controlOf<QAbstractButton>(p, 1152), Qt::LeftButton, {}, QPoint(6, 6));
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::longProp(index, 604), 1) << "BTREE";
    EXPECT_EQ(lastUndoName(), "Change Index Storage Type");
    EXPECT_TRUE(controlOf<QAbstractButton>(p, 1152)->isChecked());
}

// The filter is read from the expression object it is written to: typing a
// filter makes that object, a change of its text shows on the page, an
// empty text removes it, and a refused text rolls back and is shown back.
struct FilterCase {
    const char* file;
    int templateId;
    const char* change;
    const char* remove;
};
const FilterCase kFilters[] = {
    {"orders-sqlserver.nbx", 1550, "Change Filter Expression", "Remove Filter Expression"},
    {"orders-postgresql.nbx", 1739, "Change Where Filter Expression", "Remove Where Filter Expression"},
};

TEST_F(IndexPagesTest, TheFilterIsReadFromAndWrittenToTheIndexsExpression) {
    for (const FilterCase& c : kFilters) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        opf::object* index = makeIndex("OPEN_ORDERS", {"ORDERED_ON"});
        ASSERT_NE(index, nullptr);
        click({"Tables", "ORDERS", "Indexes", "OPEN_ORDERS"});
        CnubixPropPage* p = page("Index");
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->dialogId(), c.templateId);
        auto* filter = controlOf<QLineEdit>(p, kFilterEdit);
        ASSERT_NE(filter, nullptr);
        ASSERT_TRUE(filter->isVisibleTo(p));
        EXPECT_EQ(filter->text(), "");

        pages::testing::typeText(frame(), filter, "ORDER_ID > 10");
        opf::object* expression = NBXIndexEdits::expression(index);
        ASSERT_NE(expression, nullptr) << "the filter is an expression object under the index";
        EXPECT_EQ(opf::value_of<std::string>(*expression, kExpressionText), "ORDER_ID > 10");
        EXPECT_EQ(lastUndoName(), c.change);
        EXPECT_EQ(nbx::NBXObject::stringProp(index, 810), "ORDER_ID > 10") << "what the scripts read";

        // The expression's own text changed elsewhere reaches the page.
        {
            opf::transaction_object outside(currentModel(), "Outside Edit");
            ASSERT_TRUE(expression->set_property(kExpressionText, opf::string_property("ORDER_ID > 20")));
            ASSERT_TRUE(outside.commit());
        }
        QApplication::processEvents();
        EXPECT_EQ(filter->text(), "ORDER_ID > 20");

        // Refused: the stored text shows again.
        RefuseProperty refuse(kExpressionText);
        ASSERT_TRUE(expression->attach(&refuse));
        const int steps = undoCount();
        pages::testing::typeText(frame(), filter, "ORDER_ID > 30");
        EXPECT_EQ(opf::value_of<std::string>(*expression, kExpressionText), "ORDER_ID > 20");
        EXPECT_EQ(undoCount(), steps);
        EXPECT_EQ(filter->text(), "ORDER_ID > 20");
        ASSERT_TRUE(expression->detach(&refuse));

        pages::testing::typeText(frame(), filter, "");
        EXPECT_EQ(NBXIndexEdits::expression(index), nullptr);
        EXPECT_EQ(lastUndoName(), c.remove);
        undo();
        EXPECT_EQ(filter->text(), "ORDER_ID > 20") << "undo brings the filter back on the page";
        redo();
        EXPECT_EQ(filter->text(), "");
        screenshot("index-filter-" + QString(c.file).section('.', 0, 0));
        TearDown();
        SetUp();
    }
}

// The Members page: a double click and Add make members in their own
// transaction and select the new row, Up and Down reorder them, the D box
// sorts one down, Remove gives the column back selected; undo and redo
// refill the grids.
TEST_F(IndexPagesTest, TheMembersPageAddsOrdersSortsAndRemovesMembers) {
    for (const char* file :
         {"orders-postgresql.nbx", "orders-mysql.nbx", "orders-oracle.nbx", "orders-sqlserver.nbx"}) {
        SCOPED_TRACE(file);
        start({examplePath(file)});
        opf::object* index = makeIndex("BY_DAY", {});
        ASSERT_NE(index, nullptr);
        click({"Tables", "ORDERS", "Indexes", "BY_DAY"});
        auto* p = qobject_cast<CnubixIndexMembersPP*>(page("Members"));
        ASSERT_NE(p, nullptr);
        CnubixIndexMemAvailGridWnd& available = *p->availableGrid();
        CnubixIndexMemSelGridWnd& members = *p->membersGrid();
        const auto availableRow = [&](const QString& name) {
            for (int row = 0; row < available.rowCount(); ++row)
                if (available.item(row, 1)->text() == name) return row;
            return -1;
        };
        const auto doubleClick = [](QTableWidget& grid, int row) {
            ASSERT_GE(row, 0);
            const QRect cell = grid.visualItemRect(grid.item(row, 1));
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
            QApplication::processEvents();
            QApplication::processEvents();
        };
        const auto press = [&](int id) {
            auto* button = controlOf<QAbstractButton>(p, id);
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->isEnabled()) << id;
            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();
            QApplication::processEvents();
        };

        const int steps = undoCount();
        doubleClick(available, availableRow("ORDERED_ON"));
        EXPECT_EQ(memberNames(index), "ORDERED_ON");
        EXPECT_EQ(lastUndoName(), "Add Index Member");
        EXPECT_EQ(availableRow("ORDERED_ON"), -1) << "a member is no longer offered";
        available.selectRow(availableRow("ORDER_ID"));
        QApplication::processEvents();
        press(1078);
        EXPECT_EQ(memberNames(index), "ORDERED_ON,ORDER_ID");
        EXPECT_EQ(members.selectedRow(), 1) << "the new member's row is selected";
        EXPECT_EQ(undoCount(), steps + 2);

        press(2127);
        EXPECT_EQ(memberNames(index), "ORDER_ID,ORDERED_ON");
        EXPECT_EQ(lastUndoName(), "Move Index Member Up");
        EXPECT_EQ(members.item(0, 1)->text(), "ORDER_ID");
        EXPECT_EQ(members.selectedRow(), 0) << "the moved member stays selected";
        EXPECT_FALSE(controlOf<QAbstractButton>(p, 2127)->isEnabled()) << "the first member goes no higher";

        // D on the second member: it sorts down.
        QTableWidgetItem* d = members.item(1, members.valueColumn());
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(members.viewport(), Qt::LeftButton, {}, members.visualItemRect(d).center());
        QApplication::processEvents();
        EXPECT_EQ(memberNames(index), "ORDER_ID,ORDERED_ON DESC");
        EXPECT_EQ(lastUndoName(), "Change Index Member Sort Order");
        undo();
        EXPECT_EQ(members.item(1, members.valueColumn())->checkState(), Qt::Unchecked) << "undo refreshes the box";
        redo();
        EXPECT_EQ(members.item(1, members.valueColumn())->checkState(), Qt::Checked) << "redo refreshes the box";
        undo();  // the sort order
        undo();  // the move
        EXPECT_EQ(members.item(0, 1)->text(), "ORDERED_ON") << "undo refills the members";
        redo();

        members.selectRow(1);
        QApplication::processEvents();
        press(2126);
        EXPECT_EQ(memberNames(index), "ORDER_ID");
        ASSERT_GE(availableRow("ORDERED_ON"), 0) << "the column is offered again";
        EXPECT_EQ(available.selectedRow(), availableRow("ORDERED_ON")) << "and selected";
        screenshot("index-members-edited-" + QString(file).section('.', 0, 0));
        TearDown();
        SetUp();
    }
}

// DB2 for z/OS sorts members up, down or at random: the members grid's
// value column is a "Sort" drop-down of an empty choice, ASC, DESC and
// RANDOM; each choice is one "Change Index Member Sort Order" step, the
// empty one removes the member's own order; undo shows the choice before,
// and a refused choice leaves the member and its cell as they were.
struct SortChoiceCase {
    const char* choice;
    int stored;  // -1: no sort order of its own
};
const SortChoiceCase kSortChoices[] = {{"DESC", 1}, {"RANDOM", 2}, {"ASC", 0}, {"", -1}, {"DESC", 1}};

TEST_F(IndexPagesTest, OnDb2ForZOsAMembersSortOrderIsChosenFromItsDropDown) {
    start({examplePath("orders-db2zos.nbx")});
    opf::object* index = makeIndex("BY_DAY", {"ORDERED_ON", "ORDER_ID"});
    ASSERT_NE(index, nullptr);
    click({"Tables", "ORDERS", "Indexes", "BY_DAY"});
    auto* p = qobject_cast<CnubixIndexMembersPP*>(page("Members"));
    ASSERT_NE(p, nullptr);
    CnubixIndexMemSelGridWnd& grid = *p->membersGrid();
    ASSERT_TRUE(grid.hasValueColumn());
    EXPECT_TRUE(grid.sortsByChoice());
    EXPECT_EQ(grid.horizontalHeaderItem(grid.valueColumn())->text(), "Sort");
    EXPECT_EQ(grid.horizontalHeaderItem(grid.valueColumn())->toolTip(), "Sort Order");
    EXPECT_EQ(grid.columnWidth(grid.valueColumn()), 80);
    EXPECT_EQ(grid.goToColumn(), grid.valueColumn() + 1) << "the go-to column stays last";
    ASSERT_EQ(grid.rowCount(), 2);
    QComboBox* choice = grid.choiceAt(1);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(pages::testing::itemsOf(choice), (QStringList{"", "ASC", "DESC", "RANDOM"}));
    EXPECT_EQ(choice->currentText(), "") << "a member without a sort order of its own";
    opf::object* member = NBXIndexEdits::members(index).at(1);
    const auto stored = [member] {
        return member->has_local_property(kSortOrder) ? opf::value_of<std::int16_t>(*member, kSortOrder) : -1;
    };
    QString before = choice->currentText();
    for (const SortChoiceCase& c : kSortChoices) {
        SCOPED_TRACE(c.choice);
        const int steps = undoCount();
        pages::testing::chooseItem(grid.choiceAt(1), c.choice);
        EXPECT_EQ(stored(), c.stored);
        EXPECT_EQ(undoCount(), steps + 1);
        EXPECT_EQ(lastUndoName(), "Change Index Member Sort Order");
        EXPECT_EQ(grid.valueText(1), c.choice);
        EXPECT_EQ(grid.valueText(0), "") << "the other member keeps its order";
        undo();
        EXPECT_EQ(grid.valueText(1), before) << "undo shows the choice before";
        redo();
        EXPECT_EQ(grid.valueText(1), c.choice);
        before = c.choice;
    }
    EXPECT_TRUE(NBXIndexEdits::descending(member)) << "DESC sorts the member down";
    screenshot("index-members-sort-db2zos");

    RefuseProperty refuse(kSortOrder);
    ASSERT_TRUE(member->attach(&refuse));
    const int steps = undoCount();
    pages::testing::chooseItem(grid.choiceAt(1), "RANDOM");
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(undoCount(), steps) << "a refused choice leaves no step";
    EXPECT_EQ(grid.valueText(1), "DESC") << "and the cell shows the stored order";
    ASSERT_TRUE(member->detach(&refuse));
}

// SQL Server's full-text index: its Members page lists the columns a
// full-text index takes (CUSTOMER's NAME, not its integer key), without a
// sort order or a "New Expression..." row; a double click adds and removes
// a member in one step each.
TEST_F(IndexPagesTest, AFullTextIndexsMembersAreItsTextColumnsWithoutASortOrder) {
    start({examplePath("orders-sqlserver.nbx")});
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    opf::object* fulltext = nullptr;
    {
        opf::transaction_object transaction(currentModel(), "Fixture Full-Text Index");
        fulltext = opf::framework::instance().create_object(nbx::meta_type::full_text_index, customer);
        ASSERT_NE(fulltext, nullptr);
        ASSERT_TRUE(transaction.commit());
    }
    frame().SelectObjects(shell::singleObjectRequest({fulltext}));
    QApplication::processEvents();
    auto* p = qobject_cast<CnubixIndexMembersPP*>(page("Members"));
    ASSERT_NE(p, nullptr) << pages::testing::tabsOf(sheet()).join(',').toStdString();
    EXPECT_EQ(p->dialogId(), 561);
    CnubixIndexMemAvailGridWnd& available = *p->availableGrid();
    CnubixIndexMemSelGridWnd& grid = *p->membersGrid();
    EXPECT_FALSE(grid.hasValueColumn()) << "a full-text member has no sort order";
    EXPECT_EQ(grid.goToColumn(), 2);
    QStringList offered;
    for (int row = 0; row < available.rowCount(); ++row) offered << available.item(row, 1)->text();
    EXPECT_EQ(offered, QStringList{"NAME"}) << "only the text column, and no expression row";
    EXPECT_FALSE(p->control(1126)->isVisibleTo(p)) << "no key to keep in step with";
    const auto doubleClick = [](QTableWidget& on, int row) {
        const QRect cell = on.visualItemRect(on.item(row, 1));
        QTest::mouseClick(on.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(on.viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
        QApplication::processEvents();
    };
    int steps = undoCount();
    doubleClick(available, 0);
    EXPECT_EQ(memberNames(fulltext), "NAME");
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), "Add Index Member");
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.item(0, 1)->text(), "NAME");
    EXPECT_EQ(available.rowCount(), 0);
    screenshot("index-members-fulltext-sqlserver");
    steps = undoCount();
    doubleClick(grid, 0);
    EXPECT_EQ(memberNames(fulltext), "");
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(available.rowCount(), 1) << "the column is offered again";
    undo();
    EXPECT_EQ(grid.rowCount(), 1) << "undo refills the members";
}

// A SQL Server full-text index member has its language (typed, an emptied
// one removed); a member on a binary column also the column that holds its
// document type, chosen among the table's character columns; each edit one
// step, and the saved file holds them.
TEST_F(IndexPagesTest, AFullTextMembersLanguageAndTypeColumnAreEditedOnItsPage) {
    const QString model = examplePath("orders-sqlserver.nbx");
    start({model});
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    opf::object* fulltext = nullptr;
    opf::object* document = nullptr;
    opf::object* kind = nullptr;
    {
        opf::transaction_object transaction(currentModel(), "Fixture Full-Text Index");
        fulltext = opf::framework::instance().create_object(nbx::meta_type::full_text_index, customer);
        document = opf::framework::instance().create_object(nbx::meta_type::column, customer);
        kind = opf::framework::instance().create_object(nbx::meta_type::column, customer);
        ASSERT_NE(fulltext, nullptr);
        ASSERT_NE(document, nullptr);
        ASSERT_NE(kind, nullptr);
        ASSERT_TRUE(document->set_property(1, opf::string_property("DOC")));
        ASSERT_TRUE(kind->set_property(1, opf::string_property("DOC_KIND")));
        ASSERT_TRUE(nbx::NBXDatatypeChoices::setDatatypeFromText(document, "varbinary(100)"));
        ASSERT_TRUE(nbx::NBXDatatypeChoices::setDatatypeFromText(kind, "nvarchar(10)"));
        ASSERT_TRUE(transaction.commit());
    }
    opf::object* onName = NBXIndexEdits::addMember(fulltext, opf::child_by_name(customer, "NAME", 7));
    opf::object* onDocument = NBXIndexEdits::addMember(fulltext, document);
    ASSERT_NE(onName, nullptr);
    ASSERT_NE(onDocument, nullptr);

    frame().SelectObjects(shell::singleObjectRequest({onName}));
    QApplication::processEvents();
    CnubixPropPage* p = page("Index Member");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->control(1006)->isVisibleTo(p)) << "a full-text member's language";
    EXPECT_FALSE(p->control(1563)->isVisibleTo(p)) << "a text column has no type column";
    QWidget* elsewhere = p->control(1561);
    pages::testing::typeAndLeave(frame(), p->control(1006), "English", pages::testing::Leave::tab, elsewhere);
    EXPECT_EQ(opf::value_of<std::string>(*onName, 725), "English");
    pages::testing::typeAndLeave(frame(), p->control(1006), "", pages::testing::Leave::returnKey, elsewhere);
    EXPECT_FALSE(onName->has_local_property(725)) << "an emptied language is removed";
    pages::testing::typeAndLeave(frame(), p->control(1006), "French", pages::testing::Leave::shiftTab, elsewhere);

    frame().SelectObjects(shell::singleObjectRequest({onDocument}));
    QApplication::processEvents();
    p = page("Index Member");
    ASSERT_NE(p, nullptr);
    auto* types = qobject_cast<QComboBox*>(p->control(1563));
    ASSERT_NE(types, nullptr);
    ASSERT_TRUE(types->isVisibleTo(p)) << "a binary column's member has its type column";
    QStringList offered;
    for (int i = 0; i < types->count(); ++i) offered << types->itemText(i);
    EXPECT_EQ(offered, (QStringList{"NAME", "DOC_KIND"})) << "the table's character columns, in table order";
    pages::testing::chooseItem(types, "DOC_KIND");
    EXPECT_EQ(opf::value_of<opf::object*>(*onDocument, 724, nullptr), kind);
    EXPECT_EQ(lastUndoName(), "Change Type Column");
    EXPECT_EQ(CnubixHyperlink::attachTo(p->control(1562))->targetObject(), kind);
    screenshot("index-member-fulltext-sqlserver");
    ASSERT_TRUE(frame().commands().run(shell::command::fileSave));
    const std::string held = pages::testing::readBack(model, [](opf::model& saved) {
        opf::object* table = pages::testing::tableIn(saved, "CUSTOMER");
        opf::object* index = table != nullptr ? table->child_at(nbx::meta_type::full_text_index, 0) : nullptr;
        if (index == nullptr) return std::string("<no index>");
        std::string out;
        for (opf::object* member : NBXIndexEdits::members(index)) {
            const opf::object* typeColumn = opf::value_of<opf::object*>(*member, 724, nullptr);
            out += opf::object_name(NBXIndexEdits::memberColumn(member)) + ":" +
                   opf::value_of<std::string>(*member, 725) + ":" +
                   (typeColumn != nullptr ? opf::object_name(typeColumn) : std::string()) + ";";
        }
        return out;
    });
    EXPECT_EQ(held, "NAME:French:;DOC::DOC_KIND;");
}

// The members of a foreign key's index follow its relation: neither Add nor
// Remove is offered; a refused member order rolls back.
TEST_F(IndexPagesTest, AForeignKeysIndexKeepsItsMembersAndARefusedMoveRollsBack) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* index = makeIndex("BY_DAY", {"ORDERED_ON", "ORDER_ID"});
    ASSERT_NE(index, nullptr);
    click({"Tables", "ORDERS", "Indexes", "BY_DAY"});
    auto* p = qobject_cast<CnubixIndexMembersPP*>(page("Members"));
    ASSERT_NE(p, nullptr);
    p->membersGrid()->selectRow(1);
    QApplication::processEvents();
    class RefuseOrder : public opf::observer {
    public:
        bool notify(opf::subject&, const opf::message& msg) override {
            return msg.kind() != opf::message_kind::child_order || !msg.flag_a();
        }
    } refuse;
    ASSERT_TRUE(index->attach(&refuse));
    const int steps = undoCount();
    p->moveSelected(-1);
    QApplication::processEvents();
    EXPECT_EQ(memberNames(index), "ORDERED_ON,ORDER_ID");
    EXPECT_EQ(undoCount(), steps);
    ASSERT_TRUE(index->detach(&refuse));
    p->moveSelected(-1);
    QApplication::processEvents();
    EXPECT_EQ(memberNames(index), "ORDER_ID,ORDERED_ON") << "taken once the model takes it";
    undo();

    opf::object* relation = tableNamed("ORDERS")->child_at(12, 0);
    ASSERT_NE(relation, nullptr);
    {
        opf::transaction_object key(currentModel(), "Fixture Key");
        ASSERT_TRUE(index->set_property(313, opf::reference_property(relation)));
        ASSERT_TRUE(key.commit());
    }
    QApplication::processEvents();
    p->refresh(0);
    p->availableGrid()->selectRow(0);
    p->membersGrid()->selectRow(0);
    QApplication::processEvents();
    EXPECT_FALSE(controlOf<QAbstractButton>(p, 1078)->isEnabled());
    EXPECT_FALSE(controlOf<QAbstractButton>(p, 2126)->isEnabled());
}

// SQL Server's included non-key columns: a member is never offered, Add
// and a double click include a column, Up reorders, Remove gives it back at
// its table position; each step one named transaction, undone with the
// lists following. Oracle's page has no such lists.
TEST_F(IndexPagesTest, SqlServerIncludesNonKeyColumnsInTheirOrder) {
    start({examplePath("orders-sqlserver.nbx")});
    opf::object* index = makeIndex("BY_DAY", {"ORDERED_ON"});
    ASSERT_NE(index, nullptr);
    click({"Tables", "ORDERS", "Indexes", "BY_DAY"});
    auto* p = qobject_cast<CnubixIndexMembersPP*>(page("Members"));
    ASSERT_NE(p, nullptr);
    auto* includable = controlOf<QTreeWidget>(p, 1248);
    auto* included = controlOf<QTreeWidget>(p, 1249);
    ASSERT_NE(includable, nullptr);
    ASSERT_NE(included, nullptr);
    ASSERT_TRUE(included->isVisibleTo(p));
    const auto texts = [](const QTreeWidget* list) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
        return out.join(',').toStdString();
    };
    const auto includedNames = [&] {
        std::string out;
        for (const opf::object* c : NBXIndexEdits::includedColumns(index))
            out += (out.empty() ? "" : ",") + opf::object_name(c);
        return out;
    };
    const auto itemOf = [](QTreeWidget* list, const QString& text) {
        const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    };
    const auto clickItem = [](QTreeWidget* list, QTreeWidgetItem* item, bool twice) {
        ASSERT_NE(item, nullptr);
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        QApplication::processEvents();
    };
    const auto press = [&](int id) {
        auto* button = controlOf<QAbstractButton>(p, id);
        ASSERT_TRUE(button->isEnabled()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        QApplication::processEvents();
    };
    EXPECT_EQ(texts(includable), "ORDER_ID,CUSTOMER_CUSTOMER_ID") << "the member is not offered";

    clickItem(includable, itemOf(includable, "ORDER_ID"), false);
    press(1079);
    EXPECT_EQ(includedNames(), "ORDER_ID");
    EXPECT_EQ(lastUndoName(), "Add Column to Included Non-Keys");
    EXPECT_EQ(texts(includable), "CUSTOMER_CUSTOMER_ID");
    ASSERT_EQ(included->selectedItems().size(), 1);
    EXPECT_EQ(included->selectedItems().front()->text(0), "ORDER_ID") << "the included column is selected";

    clickItem(includable, itemOf(includable, "CUSTOMER_CUSTOMER_ID"), true);
    EXPECT_EQ(includedNames(), "ORDER_ID,CUSTOMER_CUSTOMER_ID");
    EXPECT_FALSE(controlOf<QAbstractButton>(p, 2131)->isEnabled()) << "the last goes no lower";
    press(2130);
    EXPECT_EQ(includedNames(), "CUSTOMER_CUSTOMER_ID,ORDER_ID");
    EXPECT_EQ(lastUndoName(), "Move Included Column Up");
    EXPECT_EQ(texts(included), "CUSTOMER_CUSTOMER_ID,ORDER_ID");

    clickItem(included, itemOf(included, "ORDER_ID"), false);
    press(2129);
    EXPECT_EQ(includedNames(), "CUSTOMER_CUSTOMER_ID");
    EXPECT_EQ(lastUndoName(), "Remove Column from Included Columns");
    EXPECT_EQ(texts(includable), "ORDER_ID") << "back where the table has it";
    ASSERT_EQ(includable->selectedItems().size(), 1);
    EXPECT_EQ(includable->selectedItems().front()->text(0), "ORDER_ID");
    undo();
    EXPECT_EQ(texts(included), "CUSTOMER_CUSTOMER_ID,ORDER_ID") << "undo refills the lists";
    EXPECT_EQ(texts(includable), "");
    screenshot("index-members-included-orders-sqlserver");
    TearDown();
    SetUp();

    start({examplePath("orders-oracle.nbx")});
    ASSERT_NE(makeIndex("BY_DAY", {"ORDERED_ON"}), nullptr);
    click({"Tables", "ORDERS", "Indexes", "BY_DAY"});
    CnubixPropPage* oracle = page("Members");
    ASSERT_NE(oracle, nullptr);
    EXPECT_EQ(oracle->control(1249), nullptr) << "no included columns on Oracle";
}

// SQL Server's cells per object: digits only, at most four, up to 8192; a
// larger number is refused with the model's message and nothing changes.
TEST_F(IndexPagesTest, CellsPerObjectTakesDigitsUpTo8192) {
    start({examplePath("orders-sqlserver.nbx")});
    opf::object* index = makeIndex("BY_DAY", {"ORDERED_ON"});
    ASSERT_NE(index, nullptr);
    {
        opf::transaction_object spatial(currentModel(), "Fixture Spatial");
        ASSERT_TRUE(index->set_property(1394, opf::bool_property(true)));
        ASSERT_TRUE(spatial.commit());
    }
    click({"Tables", "ORDERS", "Indexes", "BY_DAY"});
    CnubixPropPage* p = page("Index");
    ASSERT_NE(p, nullptr);
    auto* cells = controlOf<QLineEdit>(p, 1891);
    ASSERT_NE(cells, nullptr);
    ASSERT_TRUE(cells->isVisibleTo(p)) << "a spatial index takes cells per object";
    pages::testing::typeText(frame(), cells, "8x1y9z2");
    EXPECT_EQ(nbx::NBXObject::longProp(index, 1398), 8192) << "the letters are not taken";
    EXPECT_EQ(lastUndoName(), "Change Cells Per Object");
    const int steps = undoCount();
    answerNext(clickMessageButton(QMessageBox::Ok));
    pages::testing::typeText(frame(), cells, "81935");
    EXPECT_EQ(cells->maxLength(), 4);
    EXPECT_EQ(nbx::NBXObject::longProp(index, 1398), 8192) << "8193 is refused";
    EXPECT_EQ(undoCount(), steps);
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().back().contains("between 0 and 8192")) << messages().back().toStdString();
    EXPECT_EQ(cells->text(), "8192") << "the stored value is shown back";
}

// "Sync Order w/Key" shows only for an index that implements a key on a
// database that wants the key's order (MySQL here, not PostgreSQL).
TEST_F(IndexPagesTest, SyncOrderWithKeyShowsWhereTheDatabaseWantsTheKeysOrder) {
    struct SyncCase {
        const char* file;
        const char* keyIndex;
        bool shown;
    };
    for (const SyncCase& c :
         {SyncCase{"orders-mysql.nbx", "PRIMARY", true}, SyncCase{"orders-postgresql.nbx", "PK_ORDERS", false}}) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        click({"Tables", "ORDERS", "Indexes", c.keyIndex});
        CnubixPropPage* p = page("Members");
        ASSERT_NE(p, nullptr);
        auto* sync = controlOf<QCheckBox>(p, 1126);
        ASSERT_NE(sync, nullptr);
        EXPECT_EQ(sync->isVisibleTo(p), c.shown);
        opf::object* index = p->firstObject();
        ASSERT_NE(NBXIndexEdits::keyConstraint(index), nullptr);
        if (c.shown) {
            // MySQL keeps an index's members in its key's order: the model
            // refuses to let them go, and the box shows the kept order.
            EXPECT_TRUE(sync->isChecked());
            const int steps = undoCount();
            clickBox(sync);
            EXPECT_TRUE(NBXIndexEdits::syncMemberOrderWithKey(index));
            EXPECT_EQ(undoCount(), steps) << "nothing is left of the refused change";
            EXPECT_TRUE(sync->isChecked()) << "the stored order is shown back";
        }
        TearDown();
        SetUp();
    }
}

// The Index Member page over two members, one descending: Descending shows
// mixed and its click sorts both down in one transaction, undone whole.
TEST_F(IndexPagesTest, DescendingOnTheMemberPageSetsEveryEditedMember) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* index = makeIndex("BY_DAY", {"ORDERED_ON", "ORDER_ID"});
    ASSERT_NE(index, nullptr);
    const std::vector<opf::object*> both = NBXIndexEdits::members(index);
    ASSERT_EQ(both.size(), 2u);
    {
        opf::transaction_object down(currentModel(), "Fixture Sort");
        ASSERT_TRUE(NBXIndexEdits::setSortOrder(both[1], 1));
        ASSERT_TRUE(down.commit());
    }
    auto* p = standalone<CPPIndexMember>(1492, both);
    auto* box = controlOf<QCheckBox>(p, 1889);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked) << "the members differ";
    const int steps = undoCount();
    clickBox(box);
    EXPECT_EQ(memberNames(index), "ORDERED_ON DESC,ORDER_ID DESC");
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), "Change Index Member Sort Order");
    EXPECT_EQ(box->checkState(), Qt::Checked);
    clickBox(box);
    EXPECT_EQ(memberNames(index), "ORDERED_ON,ORDER_ID");
    undo();
    undo();
    EXPECT_EQ(memberNames(index), "ORDERED_ON,ORDER_ID DESC");
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked) << "undo refreshes the page";
}

// A function-based member: no column link, its expression in the SQL
// editor; leaving the editor changes the expression in one transaction, and
// a refused text stays in the editor, still modified.
TEST_F(IndexPagesTest, AnExpressionMembersTextIsChangedOnlyWhenTheModelTakesIt) {
    for (const char* file : {"orders-oracle.nbx", "orders-postgresql.nbx"}) {
        SCOPED_TRACE(file);
        start({examplePath(file)});
        opf::object* index = makeIndex("BY_YEAR", {});
        ASSERT_NE(index, nullptr);
        opf::object* member = nullptr;
        {
            opf::transaction_object add(currentModel(), "Fixture Expression Member");
            member = opf::framework::instance().create_object(25, index);
            ASSERT_NE(member, nullptr);
            ASSERT_TRUE(NBXIndexEdits::setExpressionText(member, "UPPER(ORDER_ID)"));
            ASSERT_TRUE(add.commit());
        }
        ASSERT_TRUE(NBXIndexEdits::isExpressionMember(member));
        frame().SelectObjects(shell::singleObjectRequest({member}));
        QApplication::processEvents();
        auto* p = qobject_cast<CPPIndexMember*>(page("Index Member"));
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->control(1561)->isVisibleTo(p)) << "an expression member has no column";
        widgets::CnubixSQLEdit* editor = p->expressionEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisibleTo(p));
        EXPECT_EQ(editor->script(), "UPPER(ORDER_ID)");
        EXPECT_TRUE(p->control(1888)->isVisibleTo(p)) << "the label stays beside the editor";

        // The column tree offers the member's table's columns; a double
        // click types one at the caret, applied when the editor is left.
        QTreeWidget* tree = p->expressionEdit()->tree();
        ASSERT_TRUE(tree->isVisibleTo(p));
        EXPECT_EQ(tree->property("controlId").toInt(), 1887);
        QStringList offered;
        QTreeWidgetItem* orderedOn = nullptr;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            offered << tree->topLevelItem(i)->text(0);
            if (tree->topLevelItem(i)->text(0) == "ORDERED_ON") orderedOn = tree->topLevelItem(i);
        }
        QStringList columns;
        for (const opf::object* c : tableNamed("ORDERS")->children())
            if (c->type() == 7 && nbx::NBXObject::displayed(c)) columns << QString::fromStdString(opf::object_name(c));
        EXPECT_EQ(offered, columns) << "the ORDERS columns, in table order";
        ASSERT_NE(orderedOn, nullptr);
        frame().activateWindow();
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor->viewport(), "TRUNC(");
        QApplication::processEvents();
        tree->scrollToItem(orderedOn);
        const QPoint at = tree->visualItemRect(orderedOn).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        editor->setFocus();
        editor->setCursorPosition(0, editor->text(0).size());
        QTest::keyClicks(editor->viewport(), ")");
        QApplication::processEvents();
        EXPECT_EQ(editor->script(), "TRUNC(ORDERED_ON)") << tree->width() << " " << at.x() << "," << at.y();
        EXPECT_TRUE(editor->isModified());
        EXPECT_EQ(NBXIndexEdits::expressionText(member), "UPPER(ORDER_ID)") << "nothing applied while typing";
        frame().setFocus();
        editor->clearFocus();
        QApplication::processEvents();
        EXPECT_EQ(NBXIndexEdits::expressionText(member), "TRUNC(ORDERED_ON)");
        EXPECT_EQ(lastUndoName(), "Change Index Member Expression");
        undo();
        EXPECT_EQ(editor->script(), "UPPER(ORDER_ID)");

        frame().activateWindow();
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor->viewport(), "LOWER(ORDER_ID)");
        QApplication::processEvents();
        EXPECT_TRUE(editor->isModified());
        frame().setFocus();
        p->control(1886)->clearFocus();
        editor->clearFocus();
        QApplication::processEvents();
        EXPECT_EQ(NBXIndexEdits::expressionText(member), "LOWER(ORDER_ID)");
        EXPECT_EQ(lastUndoName(), "Change Index Member Expression");
        EXPECT_FALSE(editor->isModified());
        undo();
        EXPECT_EQ(editor->script(), "UPPER(ORDER_ID)") << "undo shows the expression again";

        RefuseProperty refuse(kExpressionText);
        opf::object* expression = NBXIndexEdits::expression(member);
        ASSERT_TRUE(expression->attach(&refuse));
        const int steps = undoCount();
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor->viewport(), "TRIM(ORDER_ID)");
        editor->clearFocus();
        QApplication::processEvents();
        EXPECT_EQ(NBXIndexEdits::expressionText(member), "UPPER(ORDER_ID)");
        EXPECT_EQ(undoCount(), steps);
        EXPECT_EQ(editor->script(), "TRIM(ORDER_ID)") << "the refused text stays";
        EXPECT_TRUE(editor->isModified()) << "and is tried again when the editor is left again";
        EXPECT_FALSE(p->expressionEdit()->refusal().isEmpty()) << "the user is told why";
        screenshot("index-member-expression-refused-" + QString(file).section('.', 0, 0));
        ASSERT_TRUE(expression->detach(&refuse));
        editor->setFocus();
        editor->clearFocus();
        QApplication::processEvents();
        EXPECT_EQ(NBXIndexEdits::expressionText(member), "TRIM(ORDER_ID)");
        EXPECT_TRUE(p->expressionEdit()->refusal().isEmpty());
        screenshot("index-member-expression-" + QString(file).section('.', 0, 0));
        TearDown();
        SetUp();
    }
}

// "New Expression..." heads the available columns of an index without a key
// where the database indexes expressions; its Add asks for the expression:
// Cancel makes nothing, OK one function-based member in one transaction,
// selected among the members, whose page shows its text.
TEST_F(IndexPagesTest, NewExpressionMakesAFunctionBasedMemberOnlyOnOk) {
    struct ExpressionRowCase {
        const char* file;
        const char* keyIndex;  // null: a new index without a key
        bool offered;
    };
    for (const ExpressionRowCase& c : {ExpressionRowCase{"orders-oracle.nbx", nullptr, true},
                                       ExpressionRowCase{"orders-postgresql.nbx", nullptr, true},
                                       ExpressionRowCase{"orders-postgresql.nbx", "PK_ORDERS", false},
                                       ExpressionRowCase{"orders-mysql.nbx", nullptr, false}}) {
        SCOPED_TRACE(std::string(c.file) + " " + (c.keyIndex != nullptr ? c.keyIndex : "new index"));
        start({examplePath(c.file)});
        const char* name = c.keyIndex != nullptr ? c.keyIndex : "BY_CODE";
        if (c.keyIndex == nullptr) { ASSERT_NE(makeIndex(name, {"ORDER_ID"}), nullptr); }
        click({"Tables", "ORDERS", "Indexes", name});
        auto* p = qobject_cast<CnubixIndexMembersPP*>(page("Members"));
        ASSERT_NE(p, nullptr);
        opf::object* index = p->firstObject();
        CnubixIndexMemAvailGridWnd& available = *p->availableGrid();
        ASSERT_GT(available.rowCount(), 0);
        const bool offered = available.item(0, 1)->text() == "New Expression...";
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(p->expressionRow(), c.offered ? 0 : -1);
        if (!c.offered) {
            for (int row = 0; row < available.rowCount(); ++row)
                EXPECT_NE(available.item(row, 1)->text(), "New Expression...");
            TearDown();
            SetUp();
            continue;
        }
        const std::string before = memberNames(index);
        const int steps = undoCount();
        const QPoint at = available.visualItemRect(available.item(0, 1)).center();
        const auto doubleClickExpressionRow = [&] {
            QTest::mouseClick(available.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(available.viewport(), Qt::LeftButton, {}, at);
            QApplication::processEvents();
            QApplication::processEvents();
        };

        const DialogAnswer cancelled = [&] {
            answerNextExpressionDialog(QString());
            doubleClickExpressionRow();
            return answer_;
        }();
        ASSERT_TRUE(cancelled.shown) << "the row asks for the expression";
        EXPECT_EQ(cancelled.title, "New Expression");
        EXPECT_FALSE(cancelled.okAtFirst) << "no member without an expression";
        EXPECT_EQ(memberNames(index), before) << "Cancel makes nothing";
        EXPECT_EQ(undoCount(), steps);

        const DialogAnswer& confirmed = answerNextExpressionDialog("ABS(ORDER_ID)");
        available.selectRow(0);
        QApplication::processEvents();
        auto* add = controlOf<QAbstractButton>(p, 1078);
        ASSERT_TRUE(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_TRUE(confirmed.shown);
        EXPECT_TRUE(confirmed.okWhenTyped);
        const std::vector<opf::object*> members = NBXIndexEdits::members(index);
        ASSERT_EQ(members.size(), 2u);
        opf::object* made = members.back();
        EXPECT_TRUE(NBXIndexEdits::isExpressionMember(made));
        EXPECT_EQ(NBXIndexEdits::memberColumn(made), nullptr);
        EXPECT_EQ(NBXIndexEdits::expressionText(made), "ABS(ORDER_ID)");
        EXPECT_EQ(undoCount(), steps + 1) << "one transaction";
        EXPECT_EQ(lastUndoName(), "Add Function-based Index Member");
        CnubixIndexMemSelGridWnd& grid = *p->membersGrid();
        ASSERT_EQ(grid.rowCount(), 2);
        EXPECT_EQ(grid.selectedRow(), 1) << "the new member is selected";
        EXPECT_EQ(grid.item(1, 1)->text(), QString::fromStdString(opf::object_name(made)));
        EXPECT_EQ(available.selectedRow(), -1);
        EXPECT_EQ(available.item(0, 1)->text(), "New Expression...") << "offered again for the next one";
        screenshot("index-members-new-expression-" + QString(c.file).section('.', 0, 0));
        undo();
        EXPECT_EQ(memberNames(index), before) << "undo takes the member and its expression away";
        EXPECT_EQ(grid.rowCount(), 1);
        redo();
        ASSERT_EQ(NBXIndexEdits::members(index).size(), 2u);

        // The new member's page edits that expression.
        frame().SelectObjects(shell::singleObjectRequest({NBXIndexEdits::members(index).back()}));
        QApplication::processEvents();
        auto* memberPage = qobject_cast<CPPIndexMember*>(page("Index Member"));
        ASSERT_NE(memberPage, nullptr);
        ASSERT_NE(memberPage->expressionEditor(), nullptr);
        EXPECT_EQ(memberPage->expressionEditor()->script(), "ABS(ORDER_ID)");
        TearDown();
        SetUp();
    }
}

// --- end to end ------------------------------------------------------------------------

// The servers every relational window test of this program shares.
using relational_servers::mariadb;
using relational_servers::postgres;

class IndexEndToEndTest : public IndexPagesTest {
protected:
    // The explorer's own trees, whose New makes the index.
    void SetUp() override {
        explorer::installExplorerTrees();
        IndexPagesTest::SetUp();
    }
    // Through the explorer and the pages only: a new index of ORDERS named
    // ORDERS_BY_DAY, its members ORDERED_ON (descending) and ORDER_ID, and
    // when given a function-based member of that expression made by "New
    // Expression..."; the model saved and its create script written by the
    // program's generator.
    void makeIndexOnThePagesAndWriteScript(const QString& model, std::string& sql,
                                           const QString& expression = QString()) {
        start({model});
        opf::object* orders = tableNamed("ORDERS");
        ASSERT_NE(orders, nullptr);
        const std::vector<opf::object*> before = orders->children();
        // The program's trees list tables under "Table" with their schema's prefix.
        QString table;
        for (const QString& row : rowsUnder({"Table"}))
            if (row.section('.', -1) == "ORDERS") table = row;
        ASSERT_FALSE(table.isEmpty()) << rowsUnder({"Table"}).join(',').toStdString();
        click({"Table", table, "Indexes"});
        QTest::keyClick(objectsTree(), Qt::Key_Return, Qt::ControlModifier);
        QApplication::processEvents();
        opf::object* index = nullptr;
        for (opf::object* child : orders->children())
            if (child->type() == kIndexType && std::find(before.begin(), before.end(), child) == before.end())
                index = child;
        ASSERT_NE(index, nullptr) << "the explorer's New made an index";
        click({"Table", table, "Indexes", QString::fromStdString(opf::object_name(index))});
        CnubixPropPage* general = page("Index");
        ASSERT_NE(general, nullptr);
        pages::testing::typeText(frame(), controlOf<QLineEdit>(general, 1808), "ORDERS_BY_DAY");
        ASSERT_EQ(opf::object_name(index), "ORDERS_BY_DAY");

        auto* members = qobject_cast<CnubixIndexMembersPP*>(page("Members"));
        ASSERT_NE(members, nullptr);
        // Each column taken by a double click, as the user does.
        for (const char* name : {"ORDERED_ON", "ORDER_ID"}) {
            CnubixIndexMemAvailGridWnd& available = *members->availableGrid();
            int row = -1;
            for (int r = 0; r < available.rowCount(); ++r)
                if (available.item(r, 1)->text() == name) row = r;
            ASSERT_GE(row, 0) << name << " among the columns offered; members: " << memberNames(index);
            const QPoint at = available.visualItemRect(available.item(row, 1)).center();
            QTest::mouseClick(available.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(available.viewport(), Qt::LeftButton, {}, at);
            QApplication::processEvents();
            QApplication::processEvents();
        }
        CnubixIndexMemSelGridWnd& grid = *members->membersGrid();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualItemRect(grid.item(0, grid.valueColumn())).center());
        QApplication::processEvents();
        ASSERT_EQ(memberNames(index), "ORDERED_ON DESC,ORDER_ID");
        if (!expression.isEmpty()) {
            CnubixIndexMemAvailGridWnd& available = *members->availableGrid();
            ASSERT_EQ(available.item(0, 1)->text(), "New Expression...");
            const DialogAnswer& answer = answerNextExpressionDialog(expression);
            const QPoint at = available.visualItemRect(available.item(0, 1)).center();
            QTest::mouseClick(available.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(available.viewport(), Qt::LeftButton, {}, at);
            QApplication::processEvents();
            QApplication::processEvents();
            ASSERT_TRUE(answer.shown);
            const std::vector<opf::object*> made = NBXIndexEdits::members(index);
            ASSERT_EQ(made.size(), 3u);
            ASSERT_EQ(NBXIndexEdits::expressionText(made.back()), expression.toStdString());
        }
        screenshot("index-end-to-end-" + QFileInfo(model).completeBaseName().section('-', 1));
        ASSERT_TRUE(frame().commands().run(shell::command::fileSave));
        EXPECT_FALSE(shell::nubixSingleton::instance().hasUnsavedChanges()) << messages().join('\n').toStdString();

        relational_servers::writeCreateScript(model, tempPath("orders.sql"), sql);
    }
};

// On PostgreSQL the index also takes a function-based member.
TEST_F(IndexEndToEndTest, AnIndexMadeOnThePagesReachesTheCatalogOfAPostgreSqlServer) {
    QM_REQUIRE_TEST_SERVER(postgres(), "PostgreSQL");
    std::string sql;
    makeIndexOnThePagesAndWriteScript(examplePath("orders-postgresql.nbx"), sql, "ABS(ORDER_ID)");
    if (HasFatalFailure()) return;
    const qm_testing::command_result created =
        postgres().run_sql("DROP SCHEMA public CASCADE; CREATE SCHEMA public;\n" + sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    // The members in order, each with its sort order.
    const qm_testing::command_result catalog = postgres().run_sql(
        "SELECT a.attname, (i.indoption[k.n] & 1) AS descending FROM pg_index i "
        "JOIN pg_class c ON c.oid = i.indexrelid "
        "CROSS JOIN LATERAL generate_subscripts(i.indkey, 1) AS k(n) "
        "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = i.indkey[k.n] "
        "WHERE c.relname = 'orders_by_day' ORDER BY k.n;");
    ASSERT_EQ(catalog.exit_code, 0) << catalog.errors;
    EXPECT_NE(catalog.output.find("ordered_on|1\norder_id|0"), std::string::npos) << catalog.output << "\n" << sql;
    // The function-based member made by "New Expression..." is the third key.
    const qm_testing::command_result definition =
        postgres().run_sql("SELECT indexdef FROM pg_indexes WHERE indexname = 'orders_by_day';");
    ASSERT_EQ(definition.exit_code, 0) << definition.errors;
    EXPECT_NE(definition.output.find("(ordered_on DESC, order_id, abs(order_id))"), std::string::npos)
        << definition.output << "\n" << sql;
}

TEST_F(IndexEndToEndTest, AnIndexMadeOnThePagesReachesTheCatalogOfAMariaDbServer) {
    QM_REQUIRE_TEST_SERVER(mariadb(), "MariaDB");
    std::string sql;
    makeIndexOnThePagesAndWriteScript(examplePath("orders-mysql.nbx"), sql);
    if (HasFatalFailure()) return;
    // The server is shared with the other cases of the program: the script runs in a database of its own.
    const qm_testing::command_result created =
        mariadb().run_sql("DROP DATABASE IF EXISTS qm_test; CREATE DATABASE qm_test; USE qm_test;\n" + sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result catalog = mariadb().run_sql(
        "SELECT COLUMN_NAME, COLLATION FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = 'qm_test' AND "
        "INDEX_NAME = 'ORDERS_BY_DAY' "
        "ORDER BY SEQ_IN_INDEX;");
    ASSERT_EQ(catalog.exit_code, 0) << catalog.errors;
    EXPECT_NE(catalog.output.find("ORDERED_ON\tD\nORDER_ID\tA"), std::string::npos) << catalog.output << "\n" << sql;
}

}  // namespace
}  // namespace qm::pages::indexes
