// The relation pages in the real window: the explorer's selection of a
// relation shows its general, integrity and migration pages with the
// template of the model's database and notation; edits change every
// selected relation in one named transaction, migrate the parent key as
// the relation rules say, follow undo and redo, and a refusal rolls back
// only what the page opened.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "application/nubix_singleton.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "framework/binding/hyperlink.h"
#include "framework/binding/prop_vis_rows.h"
#include "widgets/dialog_form.h"
#include "nbx/column_keys.h"
#include "nbx/diagram_edits.h"
#include "nbx/model.h"
#include "nbx/relation_edits.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "relational/relational_pages.h"
#include "relations/migration_grids.h"
#include "relations/relation_pages.h"
#include "selection/selection_request.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "nbx/meta_type_ids.h"
#include "require_server.h"
#include "support/property_sheet_tabs.h"
#include "support/window_fixture.h"
#include "test_servers.h"
#include "support/combo_list.h"

namespace qm::pages {
namespace {

using nbx::NBXRelationEdits;
using shell::testing::WindowTest;

constexpr std::uint32_t kNotNull = 38;
constexpr std::uint32_t kRelationType = 12;
constexpr const char* kForeignKey = "CUSTOMER_CUSTOMER_ID";

class RelationPagesTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerRelationalPages();
        registerRelationPages();
        WindowTest::SetUp();
    }

    CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr);
        return *bar->sheet();
    }
    QStringList tabs() const { return shell::testing::sheetTabs(sheet()); }
    CnubixPropPage* page(const QString& caption) { return shell::testing::activateSheetTab(sheet(), caption); }
    template <typename W>
    W* controlOf(CnubixPropPage* p, int id) {
        W* found = p != nullptr ? qobject_cast<W*>(p->control(id)) : nullptr;
        EXPECT_NE(found, nullptr) << "control " << id;
        return found;
    }
    static std::vector<int> shownOf(CnubixPropPage* p, const std::vector<int>& ids) {
        std::vector<int> out;
        for (int id : ids)
            if (QWidget* w = p->control(id); w != nullptr && w->isVisibleTo(p)) out.push_back(id);
        return out;
    }
    void clickButton(CnubixPropPage* p, int id) {
        auto* button = controlOf<QAbstractButton>(p, id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << "control " << id;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        QApplication::processEvents();
    }
    void typeInto(QLineEdit* edit, const QString& text) {
        ASSERT_NE(edit, nullptr);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    void choose(QComboBox* combo, const QString& item) {
        ASSERT_NE(combo, nullptr);
        const int row = combo->findText(item, Qt::MatchFixedString);
        ASSERT_GE(row, 0) << item.toStdString();
        ASSERT_TRUE(qm::shell::testing::clickComboRow(*combo, row)) << item.toStdString();
    }
    // Opens the cell's editor as the user does (a double click), then types
    // a name and ends with Return, or picks an entry of its list.
    void editCell(QTableWidget* grid, int row, int column, const QString& text, bool pick) {
        ASSERT_NE(grid, nullptr);
        ASSERT_LT(row, grid->rowCount());
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
        // The editor of this edit (one that ended may still wait to be deleted).
        QComboBox* editor = nullptr;
        for (QComboBox* open : grid->findChildren<QComboBox*>("childColumnEditor"))
            if (open->isVisible() && !open->property("editEnded").toBool()) editor = open;
        ASSERT_NE(editor, nullptr) << "the child cell's editor";
        if (pick) {
            choose(editor, text);
        } else {
            ASSERT_NE(editor->lineEdit(), nullptr);
            editor->lineEdit()->selectAll();
            QTest::keyClicks(editor->lineEdit(), text);
            QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
        }
        QApplication::processEvents();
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
    // The one relation of ORDERS, from CUSTOMER.
    opf::object* ordersRelation() const {
        opf::object* orders = tableNamed("ORDERS");
        return orders != nullptr && orders->num_children_of_type(kRelationType) > 0 ? orders->child_at(kRelationType, 0)
                                                                                    : nullptr;
    }
    // Selects the relation in the explorer, under its child table.
    void selectRelation(const opf::object* relation, Qt::KeyboardModifiers keys = {}) {
        ASSERT_NE(relation, nullptr);
        const QString child = QString::fromStdString(opf::object_name(relation->owner()));
        clickObjectPath({"Tables", child, "Relations", QString::fromStdString(opf::object_name(relation))}, keys);
        QApplication::processEvents();
    }
    void setNotation(nbx::NBXModel::NOTATION notation) {
        opf::transaction_object transaction(currentModel(), "Notation");
        ASSERT_TRUE(nbx::NBXModel::setNotation(currentModel()->as_object(), notation));
        ASSERT_TRUE(transaction.commit());
    }
    static bool inPrimaryKey(const opf::object* c) { return c != nullptr && nbx::NBXColumnKeys::isPK(c); }
    static bool notNull(const opf::object* c) { return c != nullptr && opf::value_of<bool>(*c, kNotNull); }
    static std::vector<std::string> childColumnNames(const opf::object* relation) {
        std::vector<std::string> out;
        for (const opf::object* c : NBXRelationEdits::childColumns(relation)) out.push_back(opf::object_name(c));
        return out;
    }
    relations::MigrationGrid* keyGrid(CnubixPropPage* p) {
        auto* grid = p != nullptr ? p->findChild<relations::MigrationGrid*>("keyColumnsGrid") : nullptr;
        EXPECT_NE(grid, nullptr);
        return grid;
    }
    void writeScript(const QString& model, std::string& sql);
};

// A change of one property refused by the model.
class Veto : public opf::observer {
public:
    explicit Veto(std::uint32_t propertyId) : propertyId_(propertyId) {}
    bool notify(opf::subject&, const opf::message& msg) override {
        const opf::property_change_message* change = msg.as_property_change();
        return change == nullptr || change->property_id() != propertyId_ || !msg.flag_a();
    }

private:
    std::uint32_t propertyId_;
};

// Per database and notation: the templates of the general and the
// integrity page, and the flags of the database the general page shows.
struct PagesCase {
    const char* file;
    nbx::NBXModel::NOTATION notation;
    int generalTemplate;
    int integrityTemplate;
    std::vector<int> flagsShown;
    const char* parentKey;  // MySQL names every primary key PRIMARY
};
// 1545 and 1452 SQL Server, 1475 Oracle's Status, 1953 and 1639 DB2, 1943
// PostgreSQL's match type and 2525 its Initially group.
const std::vector<int> kFlagRows = {1545, 1452, 1475, 1953, 1639, 1943, 2525};
const PagesCase kPagesCases[] = {
    {"orders-postgresql.nbx", nbx::NBXModel::IDEF1X, 1746, 565, {1943, 2525}, "PK_CUSTOMER"},
    {"orders-oracle.nbx", nbx::NBXModel::IE, 563, 1429, {1475}, "PK_CUSTOMER"},
    {"orders-sqlserver.nbx", nbx::NBXModel::Barker, 563, 1429, {1545, 1452}, "PK_CUSTOMER"},
    {"orders-db2.nbx", nbx::NBXModel::UML, 563, 1779, {1953, 1639}, "PK_CUSTOMER"},
    {"orders-mysql.nbx", nbx::NBXModel::IDEF1X, 563, 565, {}, "PRIMARY"},
};

TEST_F(RelationPagesTest, ARelationShowsThePagesOfItsDatabaseAndTheModelsNotation) {
    for (const PagesCase& c : kPagesCases) {
        SCOPED_TRACE(c.file);
        start({examplePath(c.file)});
        setNotation(c.notation);
        opf::object* relation = ordersRelation();
        selectRelation(relation);
        ASSERT_GE(tabs().size(), 3) << tabs().join(',').toStdString();
        EXPECT_EQ(tabs().mid(0, 3), (QStringList{"Relation", "Integrity", "Migrate"}));
        CnubixPropPage* general = page("Relation");
        ASSERT_NE(general, nullptr);
        EXPECT_EQ(general->dialogId(), c.generalTemplate);
        EXPECT_EQ(shownOf(general, kFlagRows), c.flagsShown);
        EXPECT_EQ(controlOf<QComboBox>(general, 1001)->currentText(), "CUSTOMER");
        EXPECT_EQ(controlOf<QComboBox>(general, 1000)->currentText(), "ORDERS");
        const QString family = QString(c.file).section('.', 0, 0);
        screenshot("relation-general-" + family);
        CnubixPropPage* integrity = page("Integrity");
        ASSERT_NE(integrity, nullptr);
        EXPECT_EQ(integrity->dialogId(), c.integrityTemplate);
        screenshot("relation-integrity-" + family);
        CnubixPropPage* migrate = page("Migrate");
        ASSERT_NE(migrate, nullptr);
        relations::MigrationGrid* grid = keyGrid(migrate);
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->item(0, 0)->text(), "CUSTOMER_ID");
        EXPECT_EQ(grid->item(0, 1)->text(), kForeignKey);
        EXPECT_TRUE(controlOf<QRadioButton>(migrate, 1114)->isChecked()) << "migrates the key";
        EXPECT_EQ(controlOf<QComboBox>(migrate, 1091)->currentText(), c.parentKey);
        screenshot("relation-migrate-" + family);
        TearDown();
        SetUp();
    }
}

// How a notation's page makes the relation identifying and its parent mandatory.
struct IdentifyingCase {
    nbx::NBXModel::NOTATION notation;
    int identifyingControl;  // a radio or a box, clicked
    int mandatoryControl;    // "Nulls Allowed" unchecked, or the parent's "Mandatory"
};
const IdentifyingCase kIdentifyingCases[] = {
    {nbx::NBXModel::IDEF1X, 1105, 1113},
    {nbx::NBXModel::IE, 1257, 1231},
};

TEST_F(RelationPagesTest, IdentifyingAndMandatoryPutTheForeignKeyIntoTheChildKeyAndMakeItNotNull) {
    for (const IdentifyingCase& c : kIdentifyingCases) {
        SCOPED_TRACE(static_cast<int>(c.notation));
        start({examplePath("orders-postgresql.nbx")});
        setNotation(c.notation);
        opf::object* relation = ordersRelation();
        opf::object* fk = column("ORDERS", kForeignKey);
        ASSERT_NE(fk, nullptr);
        ASSERT_FALSE(inPrimaryKey(fk));
        ASSERT_FALSE(notNull(fk));
        selectRelation(relation);
        CnubixPropPage* integrity = page("Integrity");
        ASSERT_NE(integrity, nullptr);

        const int before = undoCount();
        clickButton(integrity, c.identifyingControl);
        EXPECT_TRUE(NBXRelationEdits::identifying(relation));
        EXPECT_TRUE(inPrimaryKey(fk)) << "an identifying relation's FK joins the child's key";
        EXPECT_EQ(undoCount(), before + 1);
        EXPECT_EQ(lastUndoName(), "Change Relation Type");

        // The parent's optionality is closed to an identifying relation: it
        // is mandatory, and its FK is NOT NULL.
        EXPECT_TRUE(notNull(fk)) << "a key member is NOT NULL";
        undo();
        EXPECT_FALSE(inPrimaryKey(fk));
        EXPECT_FALSE(NBXRelationEdits::identifying(relation));
        clickButton(integrity, c.mandatoryControl);
        EXPECT_TRUE(NBXRelationEdits::notNull(relation));
        EXPECT_TRUE(notNull(fk)) << "a mandatory parent makes the FK NOT NULL";
        EXPECT_EQ(lastUndoName(), "Change Parent Optionality");
        undo();
        EXPECT_FALSE(notNull(fk));
        redo();
        EXPECT_TRUE(notNull(fk));
        screenshot(QString("relation-integrity-mandatory-%1").arg(static_cast<int>(c.notation)));
        TearDown();
        SetUp();
    }
}

// A second relation of ORDERS, from PRODUCT: two relations to select at once.
opf::object* addProductRelation(opf::model* m, opf::object* product, opf::object* orders) {
    opf::transaction_object transaction(m, "Add Relation");
    opf::object* made = nbx::diagrams::NBXDiagramEdits::createRelation(product, orders, 1);
    EXPECT_NE(made, nullptr);
    EXPECT_TRUE(transaction.commit());
    QApplication::processEvents();
    return made;
}

TEST_F(RelationPagesTest, FlagsAndPhrasesChangeEverySelectedRelationAndANameNamesOnlyOne) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* first = ordersRelation();
    opf::object* second = addProductRelation(currentModel(), tableNamed("PRODUCT"), tableNamed("ORDERS"));
    ASSERT_NE(second, nullptr);
    selectRelation(first);
    selectRelation(second, Qt::ControlModifier);
    CnubixPropPage* general = page("Relation");
    ASSERT_NE(general, nullptr);
    ASSERT_EQ(general->objects().size(), 2u);
    auto* name = controlOf<QLineEdit>(general, 1808);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "<multiple names>");
    EXPECT_FALSE(name->isEnabled()) << "one name is never copied onto two relations";
    EXPECT_EQ(controlOf<QComboBox>(general, 1001)->currentIndex(), -1) << "CUSTOMER and PRODUCT";
    EXPECT_EQ(controlOf<QComboBox>(general, 1000)->currentText(), "ORDERS");

    // Each flag goes to both relations in one step, and back with undo.
    struct FlagCase {
        int control;
        std::uint32_t property;
        bool stored;
    };
    for (const FlagCase& f : {FlagCase{1448, 198, true}, FlagCase{1451, 203, true}, FlagCase{1447, 197, false},
                              FlagCase{1073, 117, true}}) {
        SCOPED_TRACE(f.control);
        const int before = undoCount();
        clickButton(general, f.control);
        for (const opf::object* r : {first, second}) {
            ASSERT_TRUE(r->read_property(f.property));
            EXPECT_EQ(opf::value_of<bool>(*r, f.property), f.stored);
        }
        EXPECT_EQ(undoCount(), before + 1);
        EXPECT_EQ(controlOf<QCheckBox>(general, f.control)->checkState(), Qt::Checked);
        undo();
        EXPECT_EQ(controlOf<QCheckBox>(general, f.control)->checkState(), Qt::Unchecked) << "undo refreshes the page";
        redo();
        EXPECT_EQ(controlOf<QCheckBox>(general, f.control)->checkState(), Qt::Checked);
    }
    EXPECT_TRUE(controlOf<QCheckBox>(general, 1450)->isEnabled()) << "deferrable relations may defer";
    typeInto(controlOf<QLineEdit>(general, 1010), "places");
    EXPECT_EQ(NBXRelationEdits::parentToChildPhrase(first), "places");
    EXPECT_EQ(NBXRelationEdits::parentToChildPhrase(second), "places");
    screenshot("relation-general-two-selected-oracle");

    // One relation again: its name is typed and kept as given.
    selectRelation(second);
    general = page("Relation");
    ASSERT_NE(general, nullptr);
    name = controlOf<QLineEdit>(general, 1808);
    ASSERT_TRUE(name->isEnabled());
    typeInto(name, "FK_ORDERED_PRODUCT");
    EXPECT_EQ(opf::object_name(second), "FK_ORDERED_PRODUCT");
    EXPECT_EQ(lastUndoName(), "Set Name");
    EXPECT_NE(opf::object_name(first), "FK_ORDERED_PRODUCT");
    undo();
    EXPECT_NE(opf::object_name(second), "FK_ORDERED_PRODUCT");
    EXPECT_NE(name->text(), "FK_ORDERED_PRODUCT") << "undo refreshes the page";
}

TEST_F(RelationPagesTest, ANewParentTableMigratesItsKeyInsteadAndUndoBringsTheOldOneBack) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* relation = ordersRelation();
    selectRelation(relation);
    CnubixPropPage* general = page("Relation");
    ASSERT_NE(general, nullptr);
    auto* parents = controlOf<QComboBox>(general, 1001);
    ASSERT_NE(parents, nullptr);
    EXPECT_EQ(parents->itemText(0), "<None>");
    EXPECT_GE(parents->findText("PRODUCT"), 0);
    EXPECT_LT(controlOf<QComboBox>(general, 1000)->findText("<None>"), 0) << "only the parent may be none";

    choose(parents, "PRODUCT");
    EXPECT_EQ(NBXRelationEdits::parentTable(relation), tableNamed("PRODUCT"));
    EXPECT_EQ(NBXRelationEdits::parentKey(relation), NBXRelationEdits::primaryKey(tableNamed("PRODUCT")))
        << "a relation that migrates the key takes the new parent's primary key";
    EXPECT_EQ(lastUndoName(), "Change Relation's Parent Table");
    const std::vector<std::string> migrated = childColumnNames(relation);
    ASSERT_EQ(migrated.size(), 1u);
    EXPECT_NE(migrated.front(), kForeignKey);
    EXPECT_EQ(column("ORDERS", kForeignKey), nullptr) << "the old FK column goes with its key";
    CnubixPropPage* migrate = page("Migrate");
    ASSERT_NE(migrate, nullptr);
    ASSERT_EQ(keyGrid(migrate)->rowCount(), 1);
    EXPECT_EQ(keyGrid(migrate)->item(0, 1)->text().toStdString(), migrated.front());

    undo();
    EXPECT_EQ(NBXRelationEdits::parentTable(relation), tableNamed("CUSTOMER"));
    EXPECT_EQ(childColumnNames(relation), std::vector<std::string>{kForeignKey});
    EXPECT_EQ(keyGrid(migrate)->item(0, 1)->text(), kForeignKey) << "the grid follows undo";
    redo();
    EXPECT_EQ(childColumnNames(relation), migrated);
}

// The names of the columns a See Also group of the page links, "" for no group.
std::vector<std::string> seeAlsoColumns(CnubixPropPage* p, const QString& group) {
    std::vector<std::string> out;
    if (p == nullptr || p->seeAlso() == nullptr) return out;
    for (const auto& row : p->seeAlso()->children()) {
        if (row->name() != group) continue;
        for (const auto& link : row->children())
            if (auto* custom = dynamic_cast<CPPPropVisHandler_Custom*>(link.get());
                custom != nullptr && custom->objectLink() != nullptr && custom->objectLink()->targetObject() != nullptr)
                out.push_back(opf::object_name(custom->objectLink()->targetObject()));
    }
    return out;
}

TEST_F(RelationPagesTest, SeeAlsoLinksTheChildAndParentColumnsAndFollowsANewParent) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* relation = ordersRelation();
    selectRelation(relation);
    CnubixPropPage* general = page("Relation");
    ASSERT_NE(general, nullptr);
    ASSERT_NE(general->seeAlso(), nullptr) << "the page has a See Also";
    auto* category = qobject_cast<widgets::FormCategory*>(general->control(1842));
    ASSERT_NE(category, nullptr);
    if (!category->isExpanded()) QTest::mouseClick(category->header(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(seeAlsoColumns(general, "Child Columns"), std::vector<std::string>{kForeignKey});
    EXPECT_EQ(seeAlsoColumns(general, "Parent Columns"), std::vector<std::string>{"CUSTOMER_ID"});
    screenshot("relation-page-see-also");

    choose(controlOf<QComboBox>(general, 1001), "PRODUCT");
    ASSERT_EQ(NBXRelationEdits::parentTable(relation), tableNamed("PRODUCT"));
    EXPECT_EQ(seeAlsoColumns(general, "Parent Columns"), std::vector<std::string>{"PRODUCT_ID"});
    EXPECT_EQ(seeAlsoColumns(general, "Child Columns"), childColumnNames(relation));
    undo();
    EXPECT_EQ(seeAlsoColumns(general, "Child Columns"), std::vector<std::string>{kForeignKey});
    EXPECT_EQ(seeAlsoColumns(general, "Parent Columns"), std::vector<std::string>{"CUSTOMER_ID"});
}

TEST_F(RelationPagesTest, AMigratedColumnIsRenamedAndRepairedInTheGridAndFollowsUndo) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* relation = ordersRelation();
    opf::object* orders = tableNamed("ORDERS");
    selectRelation(relation);
    CnubixPropPage* migrate = page("Migrate");
    ASSERT_NE(migrate, nullptr);
    relations::MigrationGrid* grid = keyGrid(migrate);
    ASSERT_NE(grid, nullptr);

    // A new name renames the migrated column (a rolename).
    editCell(grid, 0, 1, "BUYER_ID", false);
    EXPECT_EQ(childColumnNames(relation), std::vector<std::string>{"BUYER_ID"});
    EXPECT_EQ(column("ORDERS", kForeignKey), nullptr);
    EXPECT_EQ(lastUndoName(), "Change Column Rolename");
    EXPECT_EQ(grid->item(0, 1)->text(), "BUYER_ID");
    screenshot("relation-migrate-renamed-postgresql");
    undo();
    EXPECT_EQ(childColumnNames(relation), std::vector<std::string>{kForeignKey});
    EXPECT_EQ(grid->item(0, 1)->text(), kForeignKey) << "the grid follows undo";
    redo();
    EXPECT_EQ(grid->item(0, 1)->text(), "BUYER_ID") << "and redo";
    undo();

    // The name of another column of ORDERS pairs the parent column with it.
    opf::object* other = nullptr;
    {
        opf::transaction_object transaction(currentModel(), "Add Column");
        other = nbx::diagrams::NBXDiagramEdits::addColumnNextTo(orders, nullptr, false, false, false);
        ASSERT_NE(other, nullptr);
        ASSERT_TRUE(other->set_property(1, opf::string_property("CLIENT_REF")));
        ASSERT_TRUE(transaction.commit());
    }
    QApplication::processEvents();
    editCell(grid, 0, 1, "CLIENT_REF", true);
    EXPECT_EQ(NBXRelationEdits::childColumns(relation), std::vector<opf::object*>{other});
    EXPECT_EQ(lastUndoName(), "Set Child Column");
    EXPECT_EQ(grid->item(0, 1)->text(), "CLIENT_REF");
    undo();
    EXPECT_EQ(childColumnNames(relation), std::vector<std::string>{kForeignKey});
    EXPECT_EQ(grid->item(0, 1)->text(), kForeignKey);
    redo();
    EXPECT_EQ(grid->item(0, 1)->text(), "CLIENT_REF");
}

TEST_F(RelationPagesTest, ARefusedRepairingRollsBackOnlyThePagesOwnTransaction) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* relation = ordersRelation();
    selectRelation(relation);
    CnubixPropPage* migrate = page("Migrate");
    ASSERT_NE(migrate, nullptr);
    relations::MigrationGrid* grid = keyGrid(migrate);
    ASSERT_NE(grid, nullptr);
    const std::vector<opf::object*> pairs = NBXRelationEdits::referencePairs(relation);
    ASSERT_EQ(pairs.size(), 1u);
    opf::object* fk = column("ORDERS", kForeignKey);

    // A caller's transaction is open around the edit; the pair refuses a new
    // child column, and so does the column a rename would change.
    Veto pairVeto(324);
    Veto nameVeto(1);
    ASSERT_TRUE(pairs.front()->attach(&pairVeto));
    ASSERT_TRUE(fk->attach(&nameVeto));
    opf::transaction_object outer(currentModel(), "Outer");
    ASSERT_TRUE(currentModel()->in_transaction());
    editCell(grid, 0, 1, "ORDERED_ON", true);
    EXPECT_EQ(NBXRelationEdits::childColumns(relation), std::vector<opf::object*>{fk});
    EXPECT_TRUE(outer.is_open()) << "the caller's transaction stays open";
    EXPECT_EQ(grid->item(0, 1)->text(), kForeignKey) << "the grid shows the model again";
    editCell(grid, 0, 1, "BUYER_ID", false);
    EXPECT_EQ(opf::object_name(fk), kForeignKey);
    EXPECT_TRUE(outer.is_open());
    EXPECT_EQ(grid->item(0, 1)->text(), kForeignKey);
    ASSERT_TRUE(pairs.front()->detach(&pairVeto));
    ASSERT_TRUE(fk->detach(&nameVeto));
    outer.rollback();
}

TEST_F(RelationPagesTest, TheMigrateOptionAndTheUserDefinedGridChooseWhatMigrates) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* relation = ordersRelation();
    selectRelation(relation);
    CnubixPropPage* migrate = page("Migrate");
    ASSERT_NE(migrate, nullptr);
    auto* userGrid = migrate->findChild<relations::MigrationGrid*>("userDefinedColumnsGrid");
    ASSERT_NE(userGrid, nullptr);
    EXPECT_FALSE(userGrid->isVisibleTo(migrate)) << "one grid at a time";

    // Index: no parent key, no pairs, until an index is chosen.
    clickButton(migrate, 1118);
    EXPECT_EQ(NBXRelationEdits::migrateOption(relation), NBXRelationEdits::migrateIndex);
    EXPECT_EQ(NBXRelationEdits::parentKey(relation), nullptr);
    EXPECT_TRUE(NBXRelationEdits::referencePairs(relation).empty());
    EXPECT_EQ(keyGrid(migrate)->rowCount(), 0) << "a relation without a parent key shows no rows";
    EXPECT_EQ(migrate->control(1117)->property("text").toString(), "&Index:");
    EXPECT_EQ(lastUndoName(), "Change Migrate Option");
    undo();
    EXPECT_EQ(childColumnNames(relation), std::vector<std::string>{kForeignKey});
    EXPECT_EQ(keyGrid(migrate)->rowCount(), 1);

    // User-Defined: the parent's columns, ticked to migrate.
    clickButton(migrate, 1115);
    ASSERT_TRUE(userGrid->isVisibleTo(migrate));
    EXPECT_FALSE(keyGrid(migrate)->isVisibleTo(migrate));
    ASSERT_GE(userGrid->rowCount(), 1);
    const int row = userGrid->rowOfParentColumn(column("CUSTOMER", "CUSTOMER_ID"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(userGrid->item(row, 0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(NBXRelationEdits::referencePairs(relation).empty()) << "the key's pairs went with the key";
    userGrid->item(row, 0)->setCheckState(Qt::Checked);
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Migrate User-Defined Column");
    ASSERT_EQ(NBXRelationEdits::childColumns(relation).size(), 1u);
    EXPECT_EQ(userGrid->item(row, 2)->text().toStdString(), childColumnNames(relation).front());
    screenshot("relation-migrate-user-defined-postgresql");
    const int ticked = userGrid->rowOfParentColumn(column("CUSTOMER", "CUSTOMER_ID"));
    userGrid->item(ticked, 0)->setCheckState(Qt::Unchecked);
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "Remove User-Defined Column");
    EXPECT_TRUE(NBXRelationEdits::childColumns(relation).empty());
    EXPECT_FALSE(userGrid->item(ticked, 2)->flags() & Qt::ItemIsEnabled) << "the child cell greys";
    undo();
    undo();
    undo();
    EXPECT_EQ(NBXRelationEdits::migrateOption(relation), NBXRelationEdits::migrateKey);
    EXPECT_EQ(childColumnNames(relation), std::vector<std::string>{kForeignKey});
}

TEST_F(RelationPagesTest, CreateJoinIndexIsOfferedUntilTheRelationHasOne) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* relation = ordersRelation();
    selectRelation(relation);
    CnubixPropPage* migrate = page("Migrate");
    ASSERT_NE(migrate, nullptr);
    auto* joinIndex = controlOf<QComboBox>(migrate, 1222);
    ASSERT_NE(joinIndex, nullptr);
    if (NBXRelationEdits::joinIndex(relation) != nullptr) {
        choose(joinIndex, "<None>");
        ASSERT_EQ(NBXRelationEdits::joinIndex(relation), nullptr);
    }
    ASSERT_GE(joinIndex->findText("<Create Join Index>"), 0);
    choose(joinIndex, "<Create Join Index>");
    opf::object* made = NBXRelationEdits::joinIndex(relation);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(lastUndoName(), "Change Relation's Index");
    EXPECT_LT(joinIndex->findText("<Create Join Index>"), 0) << "offered only while there is none";
    EXPECT_EQ(joinIndex->currentText().toStdString(), opf::object_name(made));
    undo();
    EXPECT_EQ(NBXRelationEdits::joinIndex(relation) == nullptr, true);
    EXPECT_GE(joinIndex->findText("<Create Join Index>"), 0);
}

// Per database: a flag of the general page, the property it writes, and
// whether the box shows the property inverted (Disabled shows Enabled off).
struct FlagCase {
    const char* file;
    int control;
    std::uint32_t property;
    bool inverted;
};
const FlagCase kFlagCases[] = {
    {"orders-sqlserver.nbx", 1452, 7, true},      // Disabled
    {"orders-sqlserver.nbx", 1545, 684, false},   // Not for Replication
    {"orders-db2.nbx", 1639, 7, false},           // Enforced
    {"orders-db2.nbx", 1953, 852, false},         // Enable Query Optimization
    {"orders-postgresql.nbx", 1448, 198, false},  // Deferrable
};

TEST_F(RelationPagesTest, EachDatabasesFlagWritesItsPropertyAndFollowsUndo) {
    for (const FlagCase& c : kFlagCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.control));
        start({examplePath(c.file)});
        opf::object* relation = ordersRelation();
        selectRelation(relation);
        CnubixPropPage* general = page("Relation");
        ASSERT_NE(general, nullptr);
        auto* box = controlOf<QCheckBox>(general, c.control);
        ASSERT_NE(box, nullptr);
        const Qt::CheckState shown = box->checkState();
        const int before = undoCount();
        clickButton(general, c.control);
        ASSERT_NE(box->checkState(), shown);
        ASSERT_TRUE(relation->read_property(c.property));
        EXPECT_EQ(opf::value_of<bool>(*relation, c.property), (box->checkState() == Qt::Checked) != c.inverted)
            << "the box shows what the relation holds";
        EXPECT_EQ(undoCount(), before + 1);
        undo();
        EXPECT_EQ(box->checkState(), shown) << "undo refreshes the page";
        TearDown();
        SetUp();
    }
}

TEST_F(RelationPagesTest, PostgreSqlsMatchTypeAndInitiallyDeferredAreSetOnTheRelation) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* relation = ordersRelation();
    selectRelation(relation);
    CnubixPropPage* general = page("Relation");
    ASSERT_NE(general, nullptr);
    auto* match = controlOf<QComboBox>(general, 1943);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->currentText(), "MATCH SIMPLE") << "the default";
    choose(match, "MATCH FULL");
    EXPECT_EQ(opf::value_of<std::int32_t>(*relation, 646), 0);
    EXPECT_FALSE(controlOf<QRadioButton>(general, 2532)->isEnabled()) << "only a deferrable key defers";
    clickButton(general, 1448);
    clickButton(general, 2532);
    EXPECT_TRUE(opf::value_of<bool>(*relation, 199));
    screenshot("relation-general-deferred-postgresql");
    undo();
    EXPECT_TRUE(controlOf<QRadioButton>(general, 2176)->isChecked()) << "Immediate again";
}

// UML's limits and IE's typed child number: what each writes.
TEST_F(RelationPagesTest, UmlLimitsAndATypedIeNumberSetTheCardinality) {
    start({examplePath("orders-postgresql.nbx")});
    setNotation(nbx::NBXModel::UML);
    opf::object* relation = ordersRelation();
    selectRelation(relation);
    CnubixPropPage* integrity = page("Integrity");
    ASSERT_NE(integrity, nullptr);
    ASSERT_EQ(integrity->dialogId(), 1779);
    choose(controlOf<QComboBox>(integrity, 2050), "1");
    EXPECT_EQ(NBXRelationEdits::childOptionality(relation), 1);
    choose(controlOf<QComboBox>(integrity, 2051), "1");
    EXPECT_EQ(NBXRelationEdits::childCardinality(relation), 0);
    choose(controlOf<QComboBox>(integrity, 2052), "1");
    EXPECT_TRUE(NBXRelationEdits::notNull(relation));
    EXPECT_TRUE(notNull(column("ORDERS", kForeignKey)));
    screenshot("relation-integrity-uml");

    TearDown();
    SetUp();
    start({examplePath("orders-postgresql.nbx")});
    setNotation(nbx::NBXModel::IE);
    relation = ordersRelation();
    selectRelation(relation);
    integrity = page("Integrity");
    ASSERT_NE(integrity, nullptr);
    clickButton(integrity, 1154);  // Specify
    EXPECT_EQ(NBXRelationEdits::childCardinality(relation), 2);
    auto* number = controlOf<QLineEdit>(integrity, 1006);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), "1");
    typeInto(number, "4");
    EXPECT_EQ(NBXRelationEdits::childCardinalityNumber(relation), "4");
    EXPECT_EQ(lastUndoName(), "Change Child Cardinality Number");
    typeInto(number, "");
    EXPECT_EQ(NBXRelationEdits::childCardinality(relation), 1) << "an empty number is many again";
    EXPECT_FALSE(relation->has_local_property(540));
}

TEST_F(RelationPagesTest, UpAndDownReorderTheForeignKeyOnlyWhileTheOrderIsNotTheKeys) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* name = column("CUSTOMER", "NAME");
    ASSERT_NE(name, nullptr);
    {
        // NAME joins CUSTOMER's key: the relation migrates two columns.
        opf::transaction_object transaction(currentModel(), "Key");
        ASSERT_TRUE(nbx::NBXColumnKeys::setIsPk({name}, true));
        ASSERT_TRUE(transaction.commit());
    }
    QApplication::processEvents();
    opf::object* relation = ordersRelation();
    ASSERT_EQ(NBXRelationEdits::referencePairs(relation).size(), 2u);
    selectRelation(relation);
    CnubixPropPage* migrate = page("Migrate");
    ASSERT_NE(migrate, nullptr);
    relations::MigrationGrid* grid = keyGrid(migrate);
    ASSERT_EQ(grid->rowCount(), 2);
    grid->selectRow(1);
    QApplication::processEvents();
    EXPECT_FALSE(controlOf<QAbstractButton>(migrate, 2127)->isEnabled()) << "the order follows the key";
    clickButton(migrate, 1126);  // Base Order on Key off
    EXPECT_FALSE(NBXRelationEdits::orderFollowsKey(relation));
    grid->selectRow(1);
    QApplication::processEvents();
    EXPECT_FALSE(controlOf<QAbstractButton>(migrate, 2128)->isEnabled()) << "the last row goes no lower";
    const std::string second = grid->item(1, 0)->text().toStdString();
    clickButton(migrate, 2127);  // Up
    EXPECT_EQ(lastUndoName(), "Move FK Member Up");
    EXPECT_EQ(opf::object_name(NBXRelationEdits::pairParentColumn(NBXRelationEdits::referencePairs(relation).front())),
              second);
    EXPECT_EQ(grid->item(0, 0)->text().toStdString(), second);
    EXPECT_EQ(grid->selectedItems().front()->row(), 0) << "the moved row stays selected";
    EXPECT_FALSE(controlOf<QAbstractButton>(migrate, 2127)->isEnabled()) << "the first row goes no higher";
    undo();
    EXPECT_NE(grid->item(0, 0)->text().toStdString(), second);
}

// The referential actions, per database: the radio clicked and the rule stored.
struct RuleCase {
    const char* file;
    int control;
    std::uint32_t property;
    std::int32_t stored;
};
const RuleCase kRuleCases[] = {
    {"orders-postgresql.nbx", 1100, 330, 2},  // delete: Cascade
    {"orders-postgresql.nbx", 1096, 361, 1},  // update: Set Null
    {"orders-mysql.nbx", 1099, 330, 3},       // delete: Restrict
    {"orders-oracle.nbx", 1101, 330, 1},      // delete: Set Null
    {"orders-sqlserver.nbx", 1097, 361, 4},   // update: Set Default
};

TEST_F(RelationPagesTest, ARuleRadioStoresItsActionAndTheActionInEffectRecordsNothing) {
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.control));
        start({examplePath(c.file)});
        opf::object* relation = ordersRelation();
        selectRelation(relation);
        CnubixPropPage* integrity = page("Integrity");
        ASSERT_NE(integrity, nullptr);
        const int before = undoCount();
        clickButton(integrity, c.control);
        const std::int32_t stored =
            c.property == 330 ? NBXRelationEdits::deleteRule(relation) : NBXRelationEdits::updateRule(relation);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(undoCount(), before + 1);
        clickButton(integrity, c.control);
        EXPECT_EQ(undoCount(), before + 1) << "the action in effect records no step";
        undo();
        EXPECT_TRUE(controlOf<QRadioButton>(integrity, c.property == 330 ? 1465 : 1466)->isChecked())
            << "undo shows No Action again";
        TearDown();
        SetUp();
    }
}

TEST_F(RelationPagesTest, ExactlyOnTheIdefPageSetsAnExactCardinalityInOneStep) {
    start({examplePath("orders-postgresql.nbx")});
    setNotation(nbx::NBXModel::IDEF1X);
    opf::object* relation = ordersRelation();
    selectRelation(relation);
    CnubixPropPage* integrity = page("Integrity");
    ASSERT_NE(integrity, nullptr);
    EXPECT_TRUE(controlOf<QRadioButton>(integrity, 1108)->isChecked()) << "zero or more";
    EXPECT_FALSE(controlOf<QLineEdit>(integrity, 1010)->isEnabled());
    const int before = undoCount();
    clickButton(integrity, 1110);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(lastUndoName(), "Change Relation Cardinality");
    EXPECT_EQ(NBXRelationEdits::childCardinality(relation), 2);
    EXPECT_EQ(NBXRelationEdits::childOptionality(relation), 1);
    EXPECT_EQ(controlOf<QLineEdit>(integrity, 1010)->text(), "1");
    EXPECT_EQ(controlOf<QComboBox>(integrity, 1445)->currentText(), "=");
    EXPECT_TRUE(controlOf<QLineEdit>(integrity, 1010)->isEnabled());
    typeInto(controlOf<QLineEdit>(integrity, 1010), "3");
    EXPECT_EQ(NBXRelationEdits::childCardinalityNumber(relation), "3");
    screenshot("relation-integrity-exactly-idef1x");
    undo();
    undo();
    EXPECT_TRUE(controlOf<QRadioButton>(integrity, 1108)->isChecked());
    EXPECT_EQ(controlOf<QLineEdit>(integrity, 1010)->text(), "");
}

void RelationPagesTest::writeScript(const QString& model, std::string& sql) {
    start({model});
    setNotation(nbx::NBXModel::IE);
    opf::object* relation = ordersRelation();
    selectRelation(relation);
    CnubixPropPage* integrity = page("Integrity");
    ASSERT_NE(integrity, nullptr);
    clickButton(integrity, 1257);  // identifying
    clickButton(integrity, 1100);  // on delete cascade
    ASSERT_TRUE(NBXRelationEdits::identifying(relation));
    CnubixPropPage* migrate = page("Migrate");
    ASSERT_NE(migrate, nullptr);
    editCell(keyGrid(migrate), 0, 1, "BUYER_ID", false);
    ASSERT_EQ(childColumnNames(relation), std::vector<std::string>{"BUYER_ID"});
    ASSERT_TRUE(frame().commands().run(shell::command::fileSave));
    EXPECT_FALSE(shell::nubixSingleton::instance().hasUnsavedChanges()) << messages().join('\n').toStdString();

    QProcess ddl;
    const QString script = tempPath("orders.sql");
    ddl.start(QCoreApplication::applicationDirPath() + "/quillmarsh-ddl", {model, "-o", script});
    ASSERT_TRUE(ddl.waitForFinished(60000));
    ASSERT_EQ(ddl.exitCode(), 0) << ddl.readAllStandardError().toStdString();
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    sql = file.readAll().toStdString();
}

// Relations of the other kinds, made with the model library's own calls: a
// REF relation of an object REF column, a view relation, relation
// templates, and relations whose identifying form would close a cycle.
class RelationKindsTest : public RelationPagesTest {
protected:
    void show(opf::object* o) {
        ASSERT_NE(o, nullptr);
        frame().SelectObjects(shell::singleObjectRequest({o}));
        QApplication::processEvents();
        QApplication::processEvents();
    }
    opf::object* make(std::uint32_t type, opf::object* owner, const std::string& name) {
        opf::object* made = opf::framework::instance().create_object(type, owner);
        EXPECT_NE(made, nullptr) << type;
        if (made != nullptr && !name.empty()) {
            EXPECT_TRUE(made->set_property(1, opf::string_property(name)));
        }
        return made;
    }
    // In an Oracle model: the object type PERSON_T, its object table PEOPLE,
    // and OWNERS whose REF column WHO is scoped to PEOPLE; answers the REF
    // relation the column's rules made under OWNERS.
    opf::object* makeRefRelation() {
        constexpr std::uint32_t kTypeKind = 227, kReferenceType = 301, kRefConstraint = 302, kScopeTable = 303;
        opf::model* m = currentModel();
        opf::object* root = m->as_object();
        opf::transaction_object transaction(m, "REF Fixture");
        opf::object* ref = opf::child_by_name(root, "REF", 55);
        if (ref == nullptr) {
            ref = make(55, root, "REF");
            EXPECT_TRUE(ref->set_property(kTypeKind, opf::int_property(1)));
        }
        opf::object* person = make(55, root, "PERSON_T");
        EXPECT_TRUE(person->set_property(kTypeKind, opf::int_property(2)));
        opf::object* people = make(nbx::meta_type::table, root, "PEOPLE");
        EXPECT_TRUE(people->set_property(236, opf::reference_property(person)));
        opf::object* owners = make(nbx::meta_type::table, root, "OWNERS");
        opf::object* who = make(7, owners, "WHO");
        EXPECT_TRUE(who->set_property(236, opf::reference_property(ref)));
        EXPECT_TRUE(who->set_property(kReferenceType, opf::reference_property(person)));
        EXPECT_TRUE(who->set_property(kRefConstraint, opf::short_property(0)));
        EXPECT_TRUE(who->set_property(kScopeTable, opf::reference_property(people)));
        EXPECT_TRUE(transaction.commit());
        QApplication::processEvents();
        return owners->num_children_of_type(nbx::meta_type::ref_relation) == 1
                   ? owners->child_at(nbx::meta_type::ref_relation, 0)
                   : nullptr;
    }
    // The view V_BUYERS of the columns BUYER_ID and BUYER_NAME, and its view
    // relation from CUSTOMER, which migrates CUSTOMER's key.
    opf::object* makeViewRelation() {
        opf::model* m = currentModel();
        opf::transaction_object transaction(m, "View Fixture");
        opf::object* view = make(nbx::meta_type::view, m->as_object(), "V_BUYERS");
        for (const char* name : {"BUYER_ID", "BUYER_NAME"}) make(nbx::meta_type::view_column, view, name);
        opf::object* relation = make(nbx::meta_type::view_relation, view, "");
        EXPECT_TRUE(NBXRelationEdits::setParentTable(relation, tableNamed("CUSTOMER")));
        EXPECT_TRUE(transaction.commit());
        QApplication::processEvents();
        return relation;
    }
    static QStringList itemsOf(const QComboBox* combo) {
        QStringList out;
        for (int i = 0; combo != nullptr && i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    }
    bool enabledOn(CnubixPropPage* p, int id) {
        QWidget* w = p != nullptr ? p->control(id) : nullptr;
        EXPECT_NE(w, nullptr) << "control " << id;
        return w != nullptr && w->isEnabled();
    }
};

// The identifying choice and Aggregate of each notation's integrity page.
struct RefCase {
    nbx::NBXModel::NOTATION notation;
    int identifyingControl;
    int aggregateControl;  // 0: the notation has none
};
const RefCase kRefCases[] = {
    {nbx::NBXModel::IDEF1X, 1105, 0},
    {nbx::NBXModel::IE, 1257, 0},
    {nbx::NBXModel::UML, 1257, 1690},
};

TEST_F(RelationKindsTest, ARefRelationShowsItsTablesAndRefColumnAndIsNeverIdentifying) {
    for (const RefCase& c : kRefCases) {
        SCOPED_TRACE(static_cast<int>(c.notation));
        start({examplePath("orders-oracle.nbx")});
        setNotation(c.notation);
        opf::object* relation = makeRefRelation();
        ASSERT_NE(relation, nullptr) << "the REF column's rules make its relation";
        show(relation);
        EXPECT_EQ(tabs().mid(0, 2), (QStringList{"Relation", "Integrity"}));
        EXPECT_FALSE(tabs().contains("Migrate")) << "a REF relation migrates no key";
        CnubixPropPage* general = page("Relation");
        ASSERT_NE(general, nullptr);
        EXPECT_EQ(general->dialogId(), 613);
        // One table each, neither to be changed while the REF column holds them.
        auto* parents = controlOf<QComboBox>(general, 1001);
        auto* children = controlOf<QComboBox>(general, 1000);
        ASSERT_NE(parents, nullptr);
        ASSERT_NE(children, nullptr);
        EXPECT_EQ(itemsOf(parents), QStringList{"PEOPLE"});
        EXPECT_EQ(itemsOf(children), QStringList{"OWNERS"});
        EXPECT_EQ(parents->currentText(), "PEOPLE");
        EXPECT_FALSE(parents->isEnabled());
        EXPECT_FALSE(children->isEnabled());
        auto* refLink = controlOf<QLabel>(general, 1243);
        ASSERT_NE(refLink, nullptr);
        EXPECT_TRUE(refLink->text().contains("WHO")) << refLink->text().toStdString();
        EXPECT_TRUE(refLink->isVisible());
        screenshot(QString("relation-ref-general-%1").arg(static_cast<int>(c.notation)));
        CnubixPropPage* integrity = page("Integrity");
        ASSERT_NE(integrity, nullptr);
        EXPECT_FALSE(enabledOn(integrity, c.identifyingControl)) << "a REF relation is never identifying";
        if (c.aggregateControl != 0) {
            EXPECT_FALSE(enabledOn(integrity, c.aggregateControl));
        }
        screenshot(QString("relation-ref-integrity-%1").arg(static_cast<int>(c.notation)));
        TearDown();
        SetUp();
    }
}

TEST_F(RelationKindsTest, AViewRelationJoinsAViewAndPairsItsColumnsFromTheList) {
    start({examplePath("orders-oracle.nbx")});
    setNotation(nbx::NBXModel::IE);
    opf::object* relation = makeViewRelation();
    ASSERT_NE(relation, nullptr);
    ASSERT_NE(NBXRelationEdits::parentKey(relation), nullptr) << "the view relation migrates CUSTOMER's key";
    show(relation);
    EXPECT_EQ(tabs().mid(0, 3), (QStringList{"Relation", "Integrity", "Migrate"}));
    CnubixPropPage* general = page("Relation");
    ASSERT_NE(general, nullptr);
    // The child is a view; the parent a table or a view, or none.
    const QStringList children = itemsOf(controlOf<QComboBox>(general, 1000));
    const QStringList parents = itemsOf(controlOf<QComboBox>(general, 1001));
    EXPECT_EQ(children, QStringList{"V_BUYERS"});
    EXPECT_EQ(parents.value(0), "<None>");
    for (const char* expected : {"CUSTOMER", "ORDERS", "V_BUYERS"})
        EXPECT_TRUE(parents.contains(expected)) << expected << " in " << parents.join(',').toStdString();
    EXPECT_EQ(controlOf<QComboBox>(general, 1000)->currentText(), "V_BUYERS");
    EXPECT_EQ(controlOf<QComboBox>(general, 1001)->currentText(), "CUSTOMER");
    // Oracle's status of a constraint a view relation does not enforce.
    struct StatusCase {
        int control;
        bool enabled;
    };
    for (const StatusCase& s : {StatusCase{1447, false}, StatusCase{1449, false}, StatusCase{1448, false},
                                StatusCase{1450, false}, StatusCase{1451, true}}) {
        EXPECT_TRUE(general->control(s.control)->isVisible()) << s.control;
        EXPECT_EQ(enabledOn(general, s.control), s.enabled) << s.control;
    }
    screenshot("relation-view-general-oracle");

    CnubixPropPage* migrate = page("Migrate");
    ASSERT_NE(migrate, nullptr);
    EXPECT_FALSE(migrate->control(1222)->isVisible()) << "a view has no join index";
    relations::MigrationGrid* grid = keyGrid(migrate);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), "CUSTOMER_ID");
    EXPECT_EQ(grid->item(0, 1)->text(), "") << "a view relation makes no column of its own";
    opf::object* view = relation->owner();
    opf::object* buyer = opf::child_by_name(view, "BUYER_ID", nbx::meta_type::view_column);
    ASSERT_NE(buyer, nullptr);
    const std::size_t viewColumns = view->num_children_of_type(nbx::meta_type::view_column);

    // Chosen from the list: the parent column pairs with the view's column.
    editCell(grid, 0, 1, "BUYER_ID", true);
    EXPECT_EQ(NBXRelationEdits::childColumns(relation), std::vector<opf::object*>{buyer});
    EXPECT_EQ(lastUndoName(), "Set Child Column");
    EXPECT_EQ(grid->item(0, 1)->text(), "BUYER_ID");
    EXPECT_EQ(view->num_children_of_type(nbx::meta_type::view_column), viewColumns) << "no column made";
    screenshot("relation-view-migrate-paired");
    // "<None>" unpairs it again, and undo pairs it once more.
    editCell(grid, 0, 1, "<None>", true);
    EXPECT_TRUE(NBXRelationEdits::childColumns(relation).empty());
    EXPECT_EQ(grid->item(0, 1)->text(), "");
    EXPECT_EQ(NBXRelationEdits::referencePairs(relation).size(), 1u) << "the parent column stays in the key";
    undo();
    EXPECT_EQ(NBXRelationEdits::childColumns(relation), std::vector<opf::object*>{buyer});
    EXPECT_EQ(grid->item(0, 1)->text(), "BUYER_ID");
    // Another of the view's columns pairs instead; no column is renamed.
    editCell(grid, 0, 1, "BUYER_NAME", true);
    EXPECT_EQ(childColumnNames(relation), std::vector<std::string>{"BUYER_NAME"});
    EXPECT_EQ(opf::object_name(buyer), "BUYER_ID");
    EXPECT_EQ(view->num_children_of_type(nbx::meta_type::view_column), viewColumns);
}

// The template link of a relation and of a view relation: a Ctrl+click makes
// a template of the relation's kind that the relation inherits from, a click
// goes to it, and its pages offer only what a template has.
struct TemplateCase {
    const char* name;
    bool viewRelation;
    std::uint32_t templateType;
};
const TemplateCase kTemplateCases[] = {
    {"relation", false, nbx::meta_type::relation_template},
    {"view_relation", true, nbx::meta_type::view_relation_template},
};

TEST_F(RelationKindsTest, TheTemplateLinkMakesATemplateOfTheRelationsKindAndGoesToIt) {
    for (const TemplateCase& c : kTemplateCases) {
        SCOPED_TRACE(c.name);
        start({examplePath("orders-oracle.nbx")});
        opf::object* relation = c.viewRelation ? makeViewRelation() : ordersRelation();
        ASSERT_NE(relation, nullptr);
        opf::object* root = currentModel()->as_object();
        const std::size_t templatesBefore = root->num_children_of_type(c.templateType);
        // The model's default template, when it has one.
        opf::object* inherited = nbx::NBXObjects::domain({relation}, nullptr);
        show(relation);
        CnubixPropPage* general = page("Relation");
        ASSERT_NE(general, nullptr);
        auto* link = controlOf<QLabel>(general, 1317);
        ASSERT_NE(link, nullptr);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::mouseClick(link, Qt::LeftButton, Qt::ControlModifier, QPoint(4, link->height() / 2));
        QApplication::processEvents();
        ASSERT_EQ(root->num_children_of_type(c.templateType), templatesBefore + 1) << "a template of the kind";
        opf::object* made = root->child_at(c.templateType, templatesBefore);
        EXPECT_EQ(nbx::NBXObjects::domain({relation}, nullptr), made) << "the relation inherits from it";
        // The link goes to the new template; its pages have no tables and no columns.
        ASSERT_TRUE(QTest::qWaitFor([&] { return selectedName() == opf::object_name(made); }, 3000));
        general = page("Relation");
        ASSERT_NE(general, nullptr);
        EXPECT_EQ(general->dialogId(), 614);
        EXPECT_EQ(general->control(1001), nullptr) << "a template joins no tables";
        EXPECT_EQ(controlOf<QCheckBox>(general, 1451)->text(), "RELY") << "as a template says it";
        CnubixPropPage* migrate = page("Migrate");
        ASSERT_NE(migrate, nullptr);
        for (int radio : {1114, 1118, 1115, 1116}) EXPECT_TRUE(enabledOn(migrate, radio)) << radio;
        EXPECT_TRUE(shownOf(migrate, {1091, 1092, 1089, 2127, 2128, 1126, 1222}).empty())
            << "only the option radios";
        screenshot(QString("relation-template-migrate-") + c.name);
        const int steps = undoCount();
        undo();
        EXPECT_EQ(root->num_children_of_type(c.templateType), templatesBefore) << "one step undoes it all";
        EXPECT_EQ(nbx::NBXObjects::domain({relation}, nullptr), inherited);
        redo();
        EXPECT_EQ(undoCount(), steps);
        ASSERT_EQ(nbx::NBXObjects::domain({relation}, nullptr), made);
        // The relation's page names its template, and a click on the link goes to it.
        show(relation);
        general = page("Relation");
        ASSERT_NE(general, nullptr);
        EXPECT_EQ(controlOf<QComboBox>(general, 1877)->currentText().toStdString(), opf::object_name(made));
        EXPECT_EQ(controlOf<QCheckBox>(general, 1451)->text(), "Rely");
        link = controlOf<QLabel>(general, 1317);
        ASSERT_NE(link, nullptr);
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
        EXPECT_TRUE(QTest::qWaitFor([&] { return selectedName() == opf::object_name(made); }, 3000));
        TearDown();
        SetUp();
    }
}

// Identifying is not offered where it would close a cycle of identifying
// relations: ORDERS already identified by CUSTOMER cannot identify CUSTOMER.
struct CycleCase {
    const char* name;
    const char* parent;
    const char* child;
    bool identifyingOffered;
};
const CycleCase kCycleCases[] = {
    {"back_to_the_parent", "ORDERS", "CUSTOMER", false},
    {"recursive", "CUSTOMER", "CUSTOMER", false},
    {"another_parent", "PRODUCT", "ORDERS", true},
};

TEST_F(RelationKindsTest, IdentifyingIsNotOfferedWhereItWouldCloseACycle) {
    for (const CycleCase& c : kCycleCases) {
        SCOPED_TRACE(c.name);
        for (nbx::NBXModel::NOTATION notation : {nbx::NBXModel::IDEF1X, nbx::NBXModel::IE}) {
            start({examplePath("orders-postgresql.nbx")});
            setNotation(notation);
            opf::object* made = nullptr;
            {
                opf::transaction_object transaction(currentModel(), "Cycle Fixture");
                ASSERT_TRUE(NBXRelationEdits::setIdentifying(ordersRelation(), true));
                made = nbx::diagrams::NBXDiagramEdits::createRelation(tableNamed(c.parent), tableNamed(c.child), 1);
                ASSERT_NE(made, nullptr);
                ASSERT_TRUE(transaction.commit());
            }
            QApplication::processEvents();
            show(made);
            CnubixPropPage* integrity = page("Integrity");
            ASSERT_NE(integrity, nullptr);
            const int identifyingControl = notation == nbx::NBXModel::IDEF1X ? 1105 : 1257;
            EXPECT_EQ(enabledOn(integrity, identifyingControl), c.identifyingOffered) << notation;
            if (notation == nbx::NBXModel::IDEF1X) {
                EXPECT_TRUE(enabledOn(integrity, 1106)) << "non-identifying stays";
            }
            if (c.identifyingOffered) {
                clickButton(integrity, identifyingControl);
                EXPECT_TRUE(NBXRelationEdits::identifying(made));
            }
            screenshot(QString("relation-cycle-%1-%2").arg(c.name).arg(static_cast<int>(notation)));
            TearDown();
            SetUp();
        }
    }
}

// An identifying relation's parent cannot be changed to one that closes a
// cycle: the change is refused and the page shows the old parent again.
TEST_F(RelationKindsTest, ANewParentThatClosesAnIdentifyingCycleIsRefused) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* product = nullptr;
    {
        opf::transaction_object transaction(currentModel(), "Cycle Fixture");
        ASSERT_TRUE(NBXRelationEdits::setIdentifying(ordersRelation(), true));
        product = nbx::diagrams::NBXDiagramEdits::createRelation(tableNamed("PRODUCT"), tableNamed("CUSTOMER"), 2);
        ASSERT_NE(product, nullptr);
        ASSERT_TRUE(transaction.commit());
    }
    ASSERT_TRUE(NBXRelationEdits::identifying(product));
    show(product);
    CnubixPropPage* general = page("Relation");
    ASSERT_NE(general, nullptr);
    const int steps = undoCount();
    const std::vector<std::string> migrated = childColumnNames(product);
    const qsizetype told = messages().size();
    choose(controlOf<QComboBox>(general, 1001), "ORDERS");
    QApplication::processEvents();
    ASSERT_EQ(messages().size(), told + 1) << "the user is told why";
    EXPECT_TRUE(messages().back().contains("illegal cycle")) << messages().back().toStdString();
    EXPECT_EQ(NBXRelationEdits::parentTable(product), tableNamed("PRODUCT"));
    EXPECT_EQ(childColumnNames(product), migrated);
    EXPECT_EQ(undoCount(), steps) << "nothing recorded";
    EXPECT_FALSE(currentModel()->in_transaction());
    EXPECT_EQ(controlOf<QComboBox>(general, 1001)->currentText(), "PRODUCT") << "the page shows the old parent";
}

qm_testing::postgres_server& postgres() {
    static qm_testing::postgres_server running;
    return running;
}

qm_testing::mariadb_server& mariadb() {
    static qm_testing::mariadb_server running;
    return running;
}

// The foreign key made identifying, renamed and cascading on the pages is
// what a PostgreSQL server creates from the script.
TEST_F(RelationPagesTest, TheRelationsEditedOnThePagesReachTheCatalogOfAPostgreSqlServer) {
    QM_REQUIRE_TEST_SERVER(postgres(), "PostgreSQL");
    std::string sql;
    writeScript(examplePath("orders-postgresql.nbx"), sql);
    if (HasFatalFailure()) return;
    const qm_testing::command_result created =
        postgres().run_sql("DROP SCHEMA public CASCADE; CREATE SCHEMA public;\n" + sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result keys = postgres().run_sql(
        "SELECT contype, pg_get_constraintdef(oid) FROM pg_constraint WHERE conrelid = 'orders'::regclass "
        "ORDER BY contype;");
    ASSERT_EQ(keys.exit_code, 0) << keys.errors;
    EXPECT_NE(keys.output.find("FOREIGN KEY (buyer_id) REFERENCES customer(customer_id) ON DELETE CASCADE"),
              std::string::npos)
        << keys.output << "\n"
        << sql;
    EXPECT_NE(keys.output.find("buyer_id"), keys.output.rfind("buyer_id")) << "in the key and the foreign key";
    const qm_testing::command_result nullable = postgres().run_sql(
        "SELECT is_nullable FROM information_schema.columns WHERE table_name = 'orders' AND column_name = 'buyer_id';");
    EXPECT_NE(nullable.output.find("NO"), std::string::npos) << nullable.output;
}

TEST_F(RelationPagesTest, TheRelationsEditedOnThePagesReachTheCatalogOfAMariaDbServer) {
    QM_REQUIRE_TEST_SERVER(mariadb(), "MariaDB");
    std::string sql;
    writeScript(examplePath("orders-mysql.nbx"), sql);
    if (HasFatalFailure()) return;
    const qm_testing::command_result created = mariadb().run_sql(sql);
    ASSERT_EQ(created.exit_code, 0) << created.errors << "\n" << sql;
    const qm_testing::command_result keys = mariadb().run_sql(
        "SELECT CONSTRAINT_NAME, COLUMN_NAME, REFERENCED_TABLE_NAME FROM information_schema.KEY_COLUMN_USAGE "
        "WHERE LOWER(TABLE_NAME) = 'orders' ORDER BY CONSTRAINT_NAME, ORDINAL_POSITION;");
    ASSERT_EQ(keys.exit_code, 0) << keys.errors;
    EXPECT_NE(keys.output.find("PRIMARY\tBUYER_ID"), std::string::npos) << keys.output << "\n" << sql;
    EXPECT_NE(keys.output.find("BUYER_ID\tCUSTOMER"), std::string::npos) << keys.output;
    const qm_testing::command_result rules = mariadb().run_sql(
        "SELECT DELETE_RULE FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE LOWER(TABLE_NAME) = 'orders';");
    EXPECT_NE(rules.output.find("CASCADE"), std::string::npos) << rules.output;
}

}  // namespace
}  // namespace qm::pages
