// The Naming page's two grids in the real window. The auto-naming grid
// lists the naming types of the model's database; a macro typed into a cell
// is one change (none when nothing changes), undo brings the cell back, and
// "Update All" renames every object of the type in one change. The
// unique-name grid stores a chosen option and a typed length; a length is
// read whole as an unsigned number, so 65546 is refused with a message and
// never taken as 10, and a shorter length cuts the longer names in the same
// change.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "grids/naming_grids.h"
#include "model_pages_fixture.h"
#include "page_driving.h"
#include "nbx/auto_naming.h"
#include "nbx/database.h"
#include "nbx/model.h"
#include "nbx/domain_values.h"
#include "nbx/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "settings/model/model_naming_page.h"

namespace qm::pages::model_tests {
namespace {

using grids::MacroNameOptionsGridWnd;
using grids::UniqueNameOptionsGridWnd;
using MP = nbx::NBXAutoNaming::MacroProcessing;

class NamingGridsTest : public ModelSettingsPagesTest {
protected:
    CnubixModelNamingPP* namingPage() {
        auto* page = qobject_cast<CnubixModelNamingPP*>(modelPage("Naming"));
        EXPECT_NE(page, nullptr);
        if (page != nullptr) {
            EXPECT_NE(page->macroGrid(), nullptr);
            EXPECT_NE(page->uniqueNamesGrid(), nullptr);
        }
        return page;
    }
    // Types into the cell as the user does: its editor opens, the text
    // replaces what it held, Return stores it.
    void typeIntoCell(QTableWidget* grid, int row, int column, const QString& text) {
        qm::pages::testing::typeIntoCell(frame(), grid, row, column, text);
    }
    std::string storedMacro(MP::ObjectType type) const {
        std::string macro;
        return MP::macroByObjectType(currentModel(), type, macro) ? macro : std::string("<none>");
    }
    nbx::NBXUniqueNameOption record(std::uint32_t metaType) const {
        const opf::value_ref held = currentModel()->as_object()->read_property(grids::naming::uniqueNamesProperty);
        if (const opf::vector_property* list = held.as_vector())
            for (const opf::abstract_property* element : list->elements())
                if (const auto* r = opf::value_as<nbx::unique_name_option_property>(element);
                    r != nullptr && r->value().objectType == metaType)
                    return r->value();
        ADD_FAILURE() << "no record for type " << metaType;
        return {};
    }
    QComboBox* cellCombo(QTableWidget* grid, int row, int column) {
        auto* combo = qobject_cast<QComboBox*>(grid->cellWidget(row, column));
        EXPECT_NE(combo, nullptr) << "row " << row << " column " << column;
        return combo;
    }
};

// Which naming types each database's grid offers.
struct TypeRowsCase {
    const char* sample;
    bool primaryKey;
    bool index;
    bool notNull;
    bool defaultConstraint;
};
const TypeRowsCase kTypeRows[] = {
    {"orders-postgresql.nbx", true, true, false, false},
    {"orders-mysql.nbx", false, true, false, false},
    {"orders-oracle.nbx", true, true, true, false},
    {"orders-sqlserver.nbx", true, true, false, true},
};

class MacroRowsByDatabase : public NamingGridsTest, public ::testing::WithParamInterface<TypeRowsCase> {};

TEST_P(MacroRowsByDatabase, TheGridListsTheNamingTypesOfTheModelsDatabase) {
    const TypeRowsCase& c = GetParam();
    start({examplePath(c.sample)});
    CnubixModelNamingPP* page = namingPage();
    ASSERT_NE(page, nullptr);
    MacroNameOptionsGridWnd& grid = *page->macroGrid();
    EXPECT_EQ(grid.rowOfType(MP::PrimaryKey) >= 0, c.primaryKey);
    EXPECT_EQ(grid.rowOfType(MP::Index) >= 0, c.index);
    EXPECT_EQ(grid.rowOfType(MP::KeysIndex) >= 0, c.index);
    EXPECT_EQ(grid.rowOfType(MP::NotNullConstraint) >= 0, c.notNull);
    EXPECT_EQ(grid.rowOfType(MP::DefaultConstraint) >= 0, c.defaultConstraint);
    EXPECT_GE(grid.rowOfType(MP::Relation), 0);
    EXPECT_EQ(grid.table()->rowCount(), static_cast<int>(MP::objectTypes(currentModel()).size()));
    // Only the macro is edited: the type and the hint are not.
    const int relation = grid.rowOfType(MP::Relation);
    EXPECT_FALSE(grid.table()->item(relation, MacroNameOptionsGridWnd::typeColumn)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.table()->item(relation, MacroNameOptionsGridWnd::hintColumn)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid.table()->item(relation, MacroNameOptionsGridWnd::hintColumn)->text().contains("%ParentTable"));
}

INSTANTIATE_TEST_SUITE_P(Samples, MacroRowsByDatabase, ::testing::ValuesIn(kTypeRows),
                         [](const ::testing::TestParamInfo<TypeRowsCase>& info) {
                             return QString(info.param.sample).section('.', 0, 0).section('-', 1).toStdString();
                         });

// Typed macros, in order, with what each leaves stored and whether it is a change.
struct MacroStep {
    const char* typed;
    const char* stored;  // "<none>": no macro for the type
    bool change;
};

TEST_F(NamingGridsTest, AMacroTypedIsOneChangeAndNothingChangedIsNone) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixModelNamingPP* page = namingPage();
    ASSERT_NE(page, nullptr);
    MacroNameOptionsGridWnd& grid = *page->macroGrid();
    const int row = grid.rowOfType(MP::Index);
    ASSERT_GE(row, 0);
    const std::string before = storedMacro(MP::Index);
    ASSERT_EQ(before, "<none>") << "the sample has no index macro";
    const MacroStep steps[] = {
        {"", "<none>", false},                // emptying a macro the type lacks
        {"IX_%Table_%N", "IX_%Table_%N", true},
        {"IX_%Table_%N", "IX_%Table_%N", false},  // retyped unchanged
        {"ix_%Table_%N", "ix_%Table_%N", true},   // letter case counts
        {"", "<none>", true},                     // removed
    };
    for (const MacroStep& step : steps) {
        const int undoBefore = undoCount();
        typeIntoCell(grid.table(), row, MacroNameOptionsGridWnd::macroColumn, step.typed);
        EXPECT_EQ(storedMacro(MP::Index), step.stored) << step.typed;
        EXPECT_EQ(undoCount(), undoBefore + (step.change ? 1 : 0)) << step.typed;
        if (step.change) { EXPECT_EQ(lastUndoName(), "Auto Naming Macro Option Change"); }
        EXPECT_FALSE(page->isEditing()) << "the edit ended";
    }
    // Undo of the removal shows the macro again in its row, and only there.
    undo();
    EXPECT_EQ(grid.table()->item(row, MacroNameOptionsGridWnd::macroColumn)->text(), "ix_%Table_%N");
    const int relation = grid.rowOfType(MP::Relation);
    EXPECT_EQ(grid.table()->item(relation, MacroNameOptionsGridWnd::macroColumn)->text().toStdString(),
              storedMacro(MP::Relation) == "<none>" ? "" : storedMacro(MP::Relation));
    redo();
    EXPECT_EQ(grid.table()->item(row, MacroNameOptionsGridWnd::macroColumn)->text(), "");
    screenshot("model-naming-page-grids");
}

TEST_F(NamingGridsTest, AMacroTheModelRefusesIsRolledBackAndTheCellShowsTheStoredOne) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixModelNamingPP* page = namingPage();
    ASSERT_NE(page, nullptr);
    MacroNameOptionsGridWnd& grid = *page->macroGrid();
    const int row = grid.rowOfType(MP::Index);
    Veto veto(grids::naming::macrosProperty);
    ASSERT_TRUE(currentModel()->as_object()->attach(&veto));
    const int before = undoCount();
    typeIntoCell(grid.table(), row, MacroNameOptionsGridWnd::macroColumn, "IX_%Table");
    EXPECT_TRUE(currentModel()->as_object()->detach(&veto));
    EXPECT_EQ(storedMacro(MP::Index), "<none>");
    EXPECT_EQ(undoCount(), before);
    EXPECT_FALSE(currentModel()->in_transaction()) << "no change left open";
    EXPECT_EQ(grid.table()->item(row, MacroNameOptionsGridWnd::macroColumn)->text(), "");
}

TEST_F(NamingGridsTest, UpdateAllRenamesEveryObjectOfTheTypeInOneChange) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixModelNamingPP* page = namingPage();
    ASSERT_NE(page, nullptr);
    MacroNameOptionsGridWnd& grid = *page->macroGrid();
    const int row = grid.rowOfType(MP::PrimaryKey);
    ASSERT_GE(row, 0);
    typeIntoCell(grid.table(), row, MacroNameOptionsGridWnd::macroColumn, "PKEY_%Table");
    std::vector<opf::object*> all;
    currentModel()->all_objects(all);
    std::map<opf::object*, std::string> primaryKeys;
    for (opf::object* o : all)
        if (MP::translateObjectType(o) == MP::PrimaryKey) primaryKeys[o] = opf::object_name(o);
    ASSERT_GE(primaryKeys.size(), 2u) << "the sample's tables have primary keys";
    // Name one key by hand: Update All renames it too.
    opf::object* byHand = primaryKeys.begin()->first;
    {
        opf::transaction_object change(currentModel(), "Rename Key");
        ASSERT_TRUE(byHand->set_property(1, opf::string_property("MY_KEY")));
        ASSERT_TRUE(change.commit());
    }
    const int before = undoCount();
    auto* button = qobject_cast<QPushButton*>(grid.table()->cellWidget(row, MacroNameOptionsGridWnd::updateAllColumn));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(lastUndoName(), "Apply Macro Naming to All");
    for (const auto& [key, name] : primaryKeys)
        EXPECT_EQ(opf::object_name(key), "PKEY_" + opf::object_name(key->owner())) << name;
    undo();
    EXPECT_EQ(opf::object_name(byHand), "MY_KEY") << "one undo restores every name";
    for (const auto& [key, name] : primaryKeys)
        if (key != byHand) { EXPECT_EQ(opf::object_name(key), name); }
}

// Lengths typed into the Table row's Length cell; "longest" stands for the
// database's longest name, "longest+1" for one more.
struct LengthCase {
    const char* name;
    const char* typed;
    bool stored;
};
const LengthCase kLengths[] = {
    {"wrapsRoundToTen", "65546", false},     // a 16-bit read would take it as 10
    {"wrapsRoundToZero", "4294967296", false},
    {"zero", "0", false},
    {"notANumber", "ten", false},
    {"negative", "-5", false},
    {"aboveTheDatabasesLongest", "longest+1", false},
    {"theDatabasesLongest", "longest", true},
    {"one", "1", true},
};

class LengthCases : public NamingGridsTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(LengthCases, ALengthIsReadWholeAndCheckedAgainstTheDatabasesLongestName) {
    const LengthCase& c = GetParam();
    start({examplePath("orders-postgresql.nbx")});
    CnubixModelNamingPP* page = namingPage();
    ASSERT_NE(page, nullptr);
    UniqueNameOptionsGridWnd& grid = *page->uniqueNamesGrid();
    const int row = grid.rowOfType(nbx::meta_type::table);
    ASSERT_GE(row, 0);
    const int longest = nbx::NBXDatabase::maximumNameLength(nbx::NBXModel::databaseType(currentModel()), 0);
    QString typed = c.typed;
    if (typed == "longest") typed = QString::number(longest);
    if (typed == "longest+1") typed = QString::number(longest + 1);
    nbx::NBXUniqueNameOption before = record(nbx::meta_type::table);
    if (c.stored && before.maxLength == typed.toInt()) {
        // Start from another length, so that storing it is a change.
        typeIntoCell(grid.table(), row, UniqueNameOptionsGridWnd::lengthColumn, "20");
        before = record(nbx::meta_type::table);
        ASSERT_EQ(before.maxLength, 20);
    }
    const int undoBefore = undoCount();
    if (!c.stored) answerNext(clickMessageButton(QMessageBox::Ok));
    typeIntoCell(grid.table(), row, UniqueNameOptionsGridWnd::lengthColumn, typed);
    const nbx::NBXUniqueNameOption after = record(nbx::meta_type::table);
    EXPECT_EQ(after.maxLength, c.stored ? typed.toInt() : before.maxLength);
    EXPECT_EQ(undoCount(), undoBefore + (c.stored ? 1 : 0));
    EXPECT_EQ(messages().size(), c.stored ? 0 : 1) << messages().join('\n').toStdString();
    if (!c.stored) { EXPECT_EQ(messages().value(0), QString("Please enter a number between 1 and %1.").arg(longest)); }
    EXPECT_EQ(grid.table()->item(row, UniqueNameOptionsGridWnd::lengthColumn)->text(),
              QString::number(after.maxLength))
        << "the cell shows what is stored";
}

INSTANTIATE_TEST_SUITE_P(Lengths, LengthCases, ::testing::ValuesIn(kLengths),
                         [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

TEST_F(NamingGridsTest, AShorterLengthCutsTheLongerNamesInTheSameChange) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    {
        opf::transaction_object change(currentModel(), "Rename");
        ASSERT_TRUE(orders->set_property(1, opf::string_property("ORDERS_OF_CUSTOMERS")));
        ASSERT_TRUE(change.commit());
    }
    CnubixModelNamingPP* page = namingPage();
    ASSERT_NE(page, nullptr);
    UniqueNameOptionsGridWnd& grid = *page->uniqueNamesGrid();
    const int row = grid.rowOfType(nbx::meta_type::table);
    const int before = undoCount();
    typeIntoCell(grid.table(), row, UniqueNameOptionsGridWnd::lengthColumn, "10");
    EXPECT_EQ(record(nbx::meta_type::table).maxLength, 10);
    EXPECT_EQ(opf::object_name(orders), "ORDERS_OF_");
    EXPECT_EQ(opf::object_name(tableNamed("CUSTOMER")), "CUSTOMER") << "a short name stays";
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(lastUndoName(), "Unique Name Option Change");
    // Raising it renames nothing.
    typeIntoCell(grid.table(), row, UniqueNameOptionsGridWnd::lengthColumn, "40");
    EXPECT_EQ(opf::object_name(orders), "ORDERS_OF_");
    undo();
    undo();
    EXPECT_EQ(opf::object_name(orders), "ORDERS_OF_CUSTOMERS");
    EXPECT_EQ(grid.table()->item(row, UniqueNameOptionsGridWnd::lengthColumn)->text(),
              QString::number(record(nbx::meta_type::table).maxLength))
        << "undo reaches the row";
}

TEST_F(NamingGridsTest, AnOptionChosenIsStoredAndTheSameOneStoresNothing) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixModelNamingPP* page = namingPage();
    ASSERT_NE(page, nullptr);
    UniqueNameOptionsGridWnd& grid = *page->uniqueNamesGrid();
    const int row = grid.rowOfType(nbx::meta_type::table);
    QComboBox* option = cellCombo(grid.table(), row, UniqueNameOptionsGridWnd::optionColumn);
    ASSERT_NE(option, nullptr);
    const nbx::NBXUniqueNameOption before = record(nbx::meta_type::table);
    ASSERT_FALSE(before.optionFixed);
    const int undoBefore = undoCount();
    chooseRow(option, option->currentIndex());
    EXPECT_EQ(undoCount(), undoBefore) << "the option already stored";
    const int allow = option->findText("Allow");
    ASSERT_NE(before.option, nbx::NBXUniqueNameOption::Allow) << "the sample does not allow duplicates";
    chooseRow(option, allow);
    EXPECT_EQ(record(nbx::meta_type::table).option, nbx::NBXUniqueNameOption::Allow);
    EXPECT_EQ(undoCount(), undoBefore + 1);
    undo();
    option = cellCombo(grid.table(), row, UniqueNameOptionsGridWnd::optionColumn);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->currentText().toStdString(),
              std::string(before.option == nbx::NBXUniqueNameOption::Disallow ? "Disallow"
                          : before.option == nbx::NBXUniqueNameOption::Ask    ? "Ask"
                                                                              : "Auto Rename"));
}

TEST_F(NamingGridsTest, TheGlobalCellIsOfferedOnlyWhereTheRuleApplies) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixModelNamingPP* page = namingPage();
    ASSERT_NE(page, nullptr);
    UniqueNameOptionsGridWnd& grid = *page->uniqueNamesGrid();
    const std::uint32_t db = nbx::NBXModel::databaseType(currentModel());
    int offered = 0;
    int notOffered = 0;
    for (int row = 0; row < grid.table()->rowCount(); ++row) {
        const std::uint32_t type = record(grid.table()->item(row, 0)->data(Qt::UserRole + 1).toUInt()).objectType;
        const bool applies =
            nbx::NBXDatabase::objectTypeNameIsGloballyUnique(db, type) != nbx::NBXDatabase::NotOffered;
        QWidget* cell = grid.table()->cellWidget(row, UniqueNameOptionsGridWnd::globalColumn);
        if (applies) {
            ++offered;
            EXPECT_NE(qobject_cast<QComboBox*>(cell), nullptr) << type;
        } else {
            ++notOffered;
            EXPECT_EQ(cell, nullptr) << type;
            const QTableWidgetItem* item = grid.table()->item(row, UniqueNameOptionsGridWnd::globalColumn);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->text().isEmpty());
            EXPECT_FALSE(item->flags() & Qt::ItemIsEditable);
        }
    }
    EXPECT_GT(offered + notOffered, 0);
}

}  // namespace
}  // namespace qm::pages::model_tests
