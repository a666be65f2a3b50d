// Typed values in the program's whole window, its explorer trees among the
// parts: a click on another object that ends an edit applies the edit and
// selects what was clicked, though the edit moves the edited object to
// another place in the tree; Ctrl+S while the cursor is still in a field
// saves the typed value; on the pages of keys, indexes, relations, views,
// storage, security, triggers and diagram settings a value typed and left
// in any way is in the saved file as the outside client reads it, and
// Escape alone discards it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "nbx/index_edits.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "page_driving.h"
#include "selection/selection_request.h"
#include "support/script_read_back.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using shell::testing::WindowTest;

constexpr int kTypedNameEdit = 1808;

class ProgramTypedValuesTest : public pages::testing::LeaveWaysTest<WindowTest> {
public:
    // For the makers of a case's object.
    opf::object* table(const std::string& name) const { return tableNamed(name); }
    opf::model* model() const { return currentModel(); }
    // The table's Partitioning page set to the method, as the user sets it,
    // and a partition made as the explorer's New makes it.
    opf::object* rangePartitionOf(const std::string& name) {
        opf::object* t = tableNamed(name);
        if (t == nullptr || !clickObject(t)) return nullptr;
        pages::CnubixPropPage* partitioning = pages::testing::pageOf(frame(), "Partitioning");
        auto* method = partitioning != nullptr ? qobject_cast<QComboBox*>(partitioning->control(1000)) : nullptr;
        if (method == nullptr) return nullptr;
        pages::testing::stepToItem(method, "RANGE");
        opf::transaction_object making(currentModel(), "Create New Partition");
        opf::object* made = opf::framework::instance().create_object(nbx::meta_type::partition, t);
        return made != nullptr && making.commit() ? made : nullptr;
    }

protected:
    void click(const QStringList& path) {
        clickObjectPath(path);
        QApplication::processEvents();
    }
};

// A click on another table that ends a rename selects the table clicked,
// though the renamed one takes a new place among the tables meanwhile.
TEST_F(ProgramTypedValuesTest, AClickThatEndsARenameSelectsWhatWasClicked) {
    start({examplePath("orders-postgresql.nbx")});
    click({"Table", "CUSTOMER"});
    pages::CnubixPropPage* table = pages::testing::pageOf(frame(), "Table");
    ASSERT_NE(table, nullptr);
    auto* name = pages::testing::controlOf<QLineEdit>(table, kTypedNameEdit);
    ASSERT_NE(name, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, "ZZ_CUSTOMER");
    // PRODUCT where the user sees it, below CUSTOMER until the rename lands.
    click({"Table", "PRODUCT"});
    EXPECT_NE(tableNamed("ZZ_CUSTOMER"), nullptr) << "the rename was applied";
    EXPECT_EQ(selectedName(), "PRODUCT");
    const QStringList rows = rowsUnder({"Table"});
    EXPECT_EQ(rows.indexOf("PRODUCT") + 1, rows.indexOf("ZZ_CUSTOMER")) << rows.join(',').toStdString();
}

// Ctrl+S with the cursor still in the Table page's name: the file holds
// the name typed, and the field keeps the caret.
TEST_F(ProgramTypedValuesTest, CtrlSInAFieldSavesTheValueTypedThere) {
    const QString model = examplePath("orders-postgresql.nbx");
    start({model});
    click({"Table", "ORDERS"});
    pages::CnubixPropPage* table = pages::testing::pageOf(frame(), "Table");
    ASSERT_NE(table, nullptr);
    auto* name = pages::testing::controlOf<QLineEdit>(table, kTypedNameEdit);
    pages::testing::typeAndLeave(frame(), name, "ORDER_BOOK", pages::testing::Leave::save, nullptr);
    EXPECT_NE(tableNamed("ORDER_BOOK"), nullptr);
    EXPECT_EQ(pages::testing::readBack(model,
                                       [](opf::model& m) {
                                           return std::string(pages::testing::tableIn(m, "ORDER_BOOK") != nullptr
                                                                  ? "renamed"
                                                                  : "<not renamed>");
                                       }),
              "renamed")
        << "the saved file holds the name typed";
    EXPECT_EQ(QApplication::focusWidget(), name) << "the user goes on where they were";
}

// Where an object is in a model: the type and name of each object from the
// root's child down to it, as the outside client walks them too.
using ObjectPath = std::vector<std::pair<std::uint32_t, std::string>>;

ObjectPath pathOf(const opf::object* o) {
    ObjectPath path;
    for (; o != nullptr && o->owner() != nullptr; o = o->owner())
        path.insert(path.begin(), {o->type(), opf::object_name(o)});
    return path;
}

opf::object* objectAt(opf::model& m, const ObjectPath& path) {
    opf::object* o = m.as_object();
    for (const auto& [type, name] : path)
        if (o != nullptr) o = opf::child_by_name(o, name, type);
    return o;
}

// The property as text, as the model holds it ("<none>": no value).
std::string heldText(opf::model& m, const ObjectPath& path, std::uint32_t property) {
    opf::object* o = objectAt(m, path);
    if (o == nullptr) return "<no object>";
    const opf::value_ref held = o->read_property(property);
    return held.get() != nullptr ? held->as_string() : std::string("<none>");
}

// The property as the outside client (qm-script) reads it from the file.
std::string scriptedText(const QString& file, const ObjectPath& path, std::uint32_t property) {
    QByteArray script = R"(Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
Set o = model.AsObject
)";
    for (const auto& [type, name] : path)
        script += QByteArray("Set o = o.ChildByName(\"") + opf::object_type_as_string(type).c_str() + "\", \"" +
                  name.c_str() + "\")\n";
    script += "WScript.Echo o.PropertyById(" + QByteArray::number(property) + ").AsString\n";
    const QStringList lines = shell::testing::scriptReadBack(QStringLiteral(QM_SCRIPT_PATH), script, file);
    return lines.isEmpty() ? std::string("<nothing read>") : lines.front().trimmed().toStdString();
}

// A field of one page family: the object it edits (made in the model first
// where the sample has none), the page and control, the text typed and
// the property it is stored in.
struct FamilyField {
    const char* family;
    const char* sample;
    std::function<opf::object*(ProgramTypedValuesTest&)> object;
    QString page;
    int control;
    QString typed;
    std::uint32_t property;
    std::string stored;  // the property's text once the typed value is in
    // What the outside client reads of it (empty: the same text).
    std::string read;
};

opf::object* made(opf::model& m, std::uint32_t type, opf::object* owner, opf::property_list values) {
    return opf::framework::instance().create_object_in_transaction(type, owner != nullptr ? owner : m.as_object(),
                                                                   std::move(values));
}
opf::property_list named(const std::string& name) {
    opf::property_list values;
    values.emplace_back(1, std::make_unique<opf::string_property>(name));
    return values;
}
opf::object* firstOfType(const opf::object* owner, std::uint32_t type) {
    std::vector<opf::object*> found;
    if (owner != nullptr) opf::children_by_type(owner, found, type);
    return found.empty() ? nullptr : found.front();
}

opf::object* ordersTable(ProgramTypedValuesTest& t) { return t.table("ORDERS"); }
opf::object* customerName(ProgramTypedValuesTest& t) {
    opf::object* customer = t.table("CUSTOMER");
    return customer != nullptr ? opf::child_by_name(customer, "NAME", nbx::meta_type::column) : nullptr;
}
opf::object* productPartition(ProgramTypedValuesTest& t) { return t.rangePartitionOf("PRODUCT"); }
opf::object* ordersKey(ProgramTypedValuesTest& t) {
    return firstOfType(t.table("ORDERS"), nbx::meta_type::key_constraint);
}
opf::object* openOrdersIndex(ProgramTypedValuesTest& t) {
    opf::object* orders = t.table("ORDERS");
    opf::transaction_object making(t.model(), "Make Index");
    opf::object* index = opf::framework::instance().create_object(nbx::meta_type::index, orders);
    if (index == nullptr || !index->set_property(1, opf::string_property("OPEN_ORDERS"))) return nullptr;
    if (nbx::NBXIndexEdits::addMember(index, opf::child_by_name(orders, "ORDERED_ON", 7)) == nullptr) return nullptr;
    return making.commit() ? index : nullptr;
}
opf::object* ordersRelation(ProgramTypedValuesTest& t) {
    return firstOfType(t.table("ORDERS"), nbx::meta_type::relation);
}
opf::object* definedView(ProgramTypedValuesTest& t) {
    opf::property_list values = named("V_DEFINED");
    values.emplace_back(195, std::make_unique<opf::bool_property>(true));
    values.emplace_back(609, std::make_unique<opf::string_property>("SELECT CUSTOMER_ID FROM CUSTOMER"));
    return made(*t.model(), nbx::meta_type::view, nullptr, std::move(values));
}
opf::object* undoLogfileGroup(ProgramTypedValuesTest& t) {
    opf::property_list values = named("LG_UNDO");
    values.emplace_back(630, std::make_unique<opf::string_property>("undo_1.log"));
    values.emplace_back(597, std::make_unique<opf::int_property>(1));
    return made(*t.model(), nbx::meta_type::logfile_group, nullptr, std::move(values));
}
opf::object* limitedRole(ProgramTypedValuesTest& t) {
    return made(*t.model(), nbx::meta_type::role, nullptr, named("LIMITED"));
}
opf::object* ordersTrigger(ProgramTypedValuesTest& t) {
    return made(*t.model(), nbx::meta_type::trigger, t.table("ORDERS"), named("ORDERS_TRG"));
}
opf::object* ordersSequence(ProgramTypedValuesTest& t) {
    return made(*t.model(), nbx::meta_type::pgsql_sequence, nullptr, named("ORDER_NUMBERS"));
}
opf::object* theModel(ProgramTypedValuesTest& t) { return t.model()->as_object(); }
opf::object* sampleDiagram(ProgramTypedValuesTest& t) {
    return firstOfType(firstOfType(t.model()->as_object(), nbx::meta_type::model_subset), nbx::meta_type::diagram);
}

const std::vector<FamilyField>& familyFields() {
    static const std::vector<FamilyField> fields = {
        {"table_name", "orders-postgresql.nbx", ordersTable, "Table", kTypedNameEdit, "PURCHASE_LOG", 1,
         "PURCHASE_LOG", ""},
        {"column_length", "orders-postgresql.nbx", customerName, "Column", 1044, "173", 874, "173", ""},
        {"partition_value", "orders-mysql.nbx", productPartition, "Partition", 1471, "271828", 472, "271828", ""},
        {"key_name", "orders-postgresql.nbx", ordersKey, "Key", kTypedNameEdit, "PK_ORDER_BOOK", 1, "PK_ORDER_BOOK",
         ""},
        {"index_filter", "orders-postgresql.nbx", openOrdersIndex, "Index", 1882, "ORDER_ID > 10", 810, "ORDER_ID > 10",
         ""},
        {"index_name", "orders-postgresql.nbx", openOrdersIndex, "Index", kTypedNameEdit, "IX_OPEN", 1, "IX_OPEN", ""},
        {"relation_phrase", "orders-postgresql.nbx", ordersRelation, "Relation", 1010, "places", 337, "places", ""},
        {"relation_back_phrase", "orders-postgresql.nbx", ordersRelation, "Relation", 1011, "is placed by", 346,
         "is placed by", ""},
        {"relation_name", "orders-postgresql.nbx", ordersRelation, "Relation", kTypedNameEdit, "FK_PLACED_BY", 1,
         "FK_PLACED_BY", ""},
        {"view_definer", "orders-mysql.nbx", definedView, "View", 1471, "admin@localhost", 608, "admin@localhost", ""},
        {"view_name", "orders-mysql.nbx", definedView, "View", kTypedNameEdit, "V_RENAMED", 1, "V_RENAMED", ""},
        {"storage_undo_file", "orders-mysql.nbx", undoLogfileGroup, "Logfile Group", 1520, "undo_2.log", 630,
         "undo_2.log", ""},
        // Sixteen megabytes, kept in bytes, which the outside client reads in megabytes.
        {"storage_initial_size", "orders-mysql.nbx", undoLogfileGroup, "Logfile Group", 1515, "16M", 633, "16777216",
         "16M"},
        {"security_connection_limit", "orders-postgresql.nbx", limitedRole, "Role", 2257, "25", 1316, "25", ""},
        {"security_role_name", "orders-postgresql.nbx", limitedRole, "Role", kTypedNameEdit, "AUDITORS", 1, "AUDITORS",
         ""},
        {"trigger_definer", "orders-mysql.nbx", ordersTrigger, "Trigger", 1007, "admin@localhost", 628,
         "admin@localhost", ""},
        {"trigger_name", "orders-mysql.nbx", ordersTrigger, "Trigger", kTypedNameEdit, "ORDERS_AUDIT", 1,
         "ORDERS_AUDIT", ""},
        // The width typed is the first of the canvas size, width and height.
        {"settings_diagram_width", "orders-postgresql.nbx", sampleDiagram, "Diagram", 1007, "2000", 156, "2000,10000",
         ""},
        // A bound number edit and a bound combo that also takes typed text.
        {"sequence_increment", "orders-postgresql.nbx", ordersSequence, "Sequence", 1914, "5", 909, "5", ""},
        {"sequence_start", "orders-postgresql.nbx", ordersSequence, "Sequence", 1919, "100", 912, "100", ""},
        {"settings_model_author", "orders-postgresql.nbx", theModel, "Model", 1010, "A. Writer", 40, "A. Writer", ""},
        {"settings_model_version", "orders-postgresql.nbx", theModel, "Model", 1012, "2.1", 42, "2.1", ""},
        {"settings_diagram_name", "orders-postgresql.nbx", sampleDiagram, "Diagram", kTypedNameEdit, "Overview", 1,
         "Overview", ""},
    };
    return fields;
}

class FamilyLeaveTest : public ProgramTypedValuesTest, public ::testing::WithParamInterface<FamilyField> {
protected:
    // The program on a case's own copy of the sample, the field's object
    // selected as the user selects it and its page shown: the field.
    QWidget* openField(const FamilyField& f, const QString& copy, opf::object*& edited,
                       pages::CnubixPropPage*& page) {
        start({copy});
        edited = f.object(*this);
        EXPECT_NE(edited, nullptr) << "the object the page edits";
        if (edited == nullptr) return nullptr;
        QApplication::processEvents();
        if (!clickObject(edited)) {
            // Not in the explorer (a diagram): selected as its window selects it.
            frame().SelectObjects(shell::singleObjectRequest({edited}));
            QApplication::processEvents();
        }
        page = pages::testing::pageOf(frame(), f.page);
        return page != nullptr ? page->control(f.control) : nullptr;
    }
};

// Each way of leaving the field applies the text typed: the model holds it
// as one step, and the saved file holds it as the outside client reads it.
TEST_P(FamilyLeaveTest, ATypedValueIsInTheSavedFileHoweverItsFieldIsLeft) {
    const FamilyField& f = GetParam();
    int n = 0;
    for (const pages::testing::LeaveWay& way : pages::testing::kLeaveWays) {
        SCOPED_TRACE(std::string(f.family) + ", left by " + way.name);
        const QString copy =
            pages::testing::caseCopyOf(examplePath(f.sample), tempPath(QString("%1-%2.nbx").arg(f.family).arg(++n)));
        opf::object* edited = nullptr;
        pages::CnubixPropPage* page = nullptr;
        QWidget* field = openField(f, copy, edited, page);
        const QPointer<pages::CnubixPropPage> shown(page);  // a change of selection may rebuild the pages
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isVisibleTo(&frame())) << f.page.toStdString() << " shows the field";
        ObjectPath path = pathOf(edited);
        if (f.property == 1) path.back().second = f.typed.toStdString();  // found by its new name
        const std::string before = lastUndoName();
        // Tab and Shift+Tab go where the page's order leads (from a page's
        // last field into the Property Browser's own controls): the typed
        // text is applied wherever the focus goes.
        pages::testing::typeAndLeave(frame(), field, f.typed, way.leave, objectsTree(),
                                     [this] { answerNext(clickMessageButton(QMessageBox::Save)); });
        if (!pages::testing::savesTheFile(way.leave)) {
            EXPECT_EQ(heldText(*currentModel(), path, f.property), f.stored) << "the model holds it";
            EXPECT_NE(lastUndoName(), before) << "applied as a step of its own";
            if (!shown.isNull()) {
                EXPECT_FALSE(shown->isEditing()) << "nothing typed is left open";
            }
            if (way.leave == pages::testing::Leave::returnKey) screenshot(QString("typed-%1").arg(f.family));
            frame().commands().updateStates();
            ASSERT_TRUE(frame().commands().run(shell::command::fileSave));
            QApplication::processEvents();
        }
        EXPECT_EQ(scriptedText(copy, path, f.property), f.read.empty() ? f.stored : f.read)
            << "the saved file holds the value typed";
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, FamilyLeaveTest, ::testing::ValuesIn(familyFields()),
                         [](const ::testing::TestParamInfo<FamilyField>& info) {
                             return std::string(info.param.family);
                         });

// Escape alone discards the text typed on a page whose controls the binding
// engine drives: the field shows the model's value again, and leaving it
// then records nothing.
TEST_F(ProgramTypedValuesTest, EscapeDiscardsATypedValueOnABoundPage) {
    struct Case {
        const char* what;
        std::function<opf::object*(ProgramTypedValuesTest&)> object;
        QString page;
        int control;
    };
    const Case cases[] = {
        {"a table's name", [](ProgramTypedValuesTest& t) { return t.table("ORDERS"); }, "Table", kTypedNameEdit},
        {"a key's name", ordersKey, "Key", kTypedNameEdit},
        {"a sequence's increment", ordersSequence, "Sequence", 1914},
        {"a sequence's start, typed into its combo", ordersSequence, "Sequence", 1919},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start({examplePath("orders-postgresql.nbx")});
        opf::object* edited = c.object(*this);
        ASSERT_NE(edited, nullptr);
        QApplication::processEvents();
        ASSERT_TRUE(clickObject(edited));
        pages::CnubixPropPage* page = pages::testing::pageOf(frame(), c.page);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->usesPropVis()) << "the page's controls are bound";
        QWidget* control = page->control(c.control);
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (auto* combo = qobject_cast<QComboBox*>(control)) edit = combo->lineEdit();
        ASSERT_NE(edit, nullptr);
        const QString held = edit->text();
        const int steps = pages::testing::undoSteps(*currentModel());
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, "77");
        QTest::keyClick(edit, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(edit->text(), held) << "the model's value again";
        EXPECT_FALSE(page->isEditing());
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : edit, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(pages::testing::undoSteps(*currentModel()), steps) << "leaving the field applies nothing";
    }
}

// In the program's children mode, a column name the model refuses in the
// column grid is said, and the row keeps the model's name.
TEST_F(ProgramTypedValuesTest, ANameTheModelRefusesInTheColumnGridIsSaid) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    frame().SelectObjects(shell::singleObjectRequest({orders}, nbx::meta_type::column));
    QApplication::processEvents();
    pages::CnubixPropSheet* sheet = pages::testing::sheetOf(frame());
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->childrenPage(), nullptr) << "children mode shows the children page";
    auto* grid = sheet->childrenPage()->findChild<QTableWidget*>("childrenGrid");
    ASSERT_NE(grid, nullptr);
    opf::object* column = opf::child_by_name(orders, "ORDERED_ON", nbx::meta_type::column);
    ASSERT_NE(column, nullptr);
    pages::testing::PropertyVeto rule(1);
    ASSERT_TRUE(column->attach(&rule));
    const int steps = pages::testing::undoSteps(*currentModel());
    const qsizetype said = messages().size();
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0) != nullptr && grid->item(r, 0)->text() == "ORDERED_ON") row = r;
    ASSERT_GE(row, 0);
    pages::testing::typeIntoCell(frame(), grid, row, 0, "PLACED_ON");
    EXPECT_TRUE(QTest::qWaitFor([&] { return messages().size() > said; }, 10000)) << "the refusal is said";
    ASSERT_TRUE(column->detach(&rule));
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().back().contains("PLACED_ON")) << messages().back().toStdString();
    EXPECT_EQ(opf::object_name(column), "ORDERED_ON");
    EXPECT_EQ(pages::testing::undoSteps(*currentModel()), steps);
    EXPECT_EQ(grid->item(row, 0)->text(), "ORDERED_ON") << "the row shows the model's name";
}

}  // namespace
}  // namespace qm::program
