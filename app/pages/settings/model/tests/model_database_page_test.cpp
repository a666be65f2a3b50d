// The model's Type page in the real window: each database family's
// defaults and nothing else, stacked under the Model Type box; the model
// type buttons and the database list convert the model only when another
// kind is chosen; the defaults' edits are single undoable changes.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <set>

#include "model_pages_fixture.h"
#include "settings/model/model_database_page.h"
#include "nbx/database.h"
#include "nbx/model.h"
#include "opf/value_read.h"
#include "settings/settings_store.h"

namespace qm::pages::model_tests {
namespace {

constexpr int kModelTypeBox = 1631;
constexpr int kPhysical = 2179;
constexpr int kLogical = 2178;
constexpr int kDatabaseCombo = 1000;
constexpr int kAutoFkIndexes = 1545;

// The controls of every database-specific group of the Type page.
const std::vector<int> kAllFamilyControls = {
    1524, 1050, 1173, 1174, 1051, 1522, 1521,                          // MySQL
    1006, 1587, 1588, 1589, 1590, 1591,                                // SQL Server
    1594, 1593,                                                        // Oracle, DB2, PostgreSQL
    1602, 1966, 1967, 1605, 1970, 1971, 1606, 1968, 1816, 1815, 1973,  // DB2 for z/OS
    1599, 1600, 1595, 1596, 1597, 1598, 1611, 1584, 1603,              // Oracle
    1604, 1601, 1585,                                                  // DB2 (not z/OS)
    kAutoFkIndexes,
};

// Per sample model, the family groups its Type page shows, row by row as the
// page's visibility rules give them (the FK index box is told apart: it
// depends on the database's index capabilities, not on the family).
struct FamilyCase {
    const char* file;
    std::vector<int> shown;
};
const FamilyCase kFamilies[] = {
    {"orders-mysql.nbx", {1524, 1050, 1173, 1174, 1051, 1522, 1521}},
    {"orders-sqlserver.nbx", {1006, 1587, 1588, 1589, 1590, 1591}},
    {"orders-oracle.nbx", {1594, 1593, 1599, 1600, 1595, 1596, 1597, 1598, 1611, 1584, 1603}},
    {"orders-db2.nbx", {1594, 1593, 1604, 1601, 1585}},
    {"orders-db2zos.nbx", {1602, 1966, 1967, 1605, 1970, 1971, 1606, 1968, 1816, 1815, 1973}},
    {"orders-postgresql.nbx", {1594, 1593}},
    {"orders-access.nbx", {}},
    {"orders-odbc.nbx", {}},
};

class TypePageFamilies : public ModelSettingsPagesTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(TypePageFamilies, ShowsExactlyTheFamilysGroupsStackedUnderTheModelTypeBox) {
    const FamilyCase& c = GetParam();
    start({examplePath(c.file)});
    CnubixPropPage* page = modelPage("Type");
    ASSERT_NE(page, nullptr);
    const std::uint32_t kind = nbx::NBXModel::databaseType(currentModel());
    std::set<int> expected(c.shown.begin(), c.shown.end());
    if (nbx::NBXDatabase::supportsIndexes(kind) && !nbx::NBXDatabase::autoCreatesFKIndexes(kind))
        expected.insert(kAutoFkIndexes);
    for (int id : kAllFamilyControls) {
        QWidget* w = page->control(id);
        ASSERT_NE(w, nullptr) << id;
        EXPECT_EQ(w->isVisibleTo(page), expected.count(id) == 1) << c.file << ": control " << id;
        EXPECT_EQ(w->isEnabled(), expected.count(id) == 1) << c.file << ": control " << id;
    }
    // Shown controls follow one another down the page from under the Model
    // Type box, in the page's order: nothing hidden keeps their room.
    QWidget* typeBox = page->control(kModelTypeBox);
    int below = typeBox->mapTo(page, QPoint(0, typeBox->height())).y();
    int lastTop = below;
    for (int id : kAllFamilyControls) {
        if (expected.count(id) == 0) continue;
        QWidget* w = page->control(id);
        const int top = w->mapTo(page, QPoint(0, 0)).y();
        EXPECT_GE(top, below) << c.file << ": control " << id << " sits under the Model Type box";
        EXPECT_GE(top + w->height(), lastTop) << c.file << ": control " << id << " keeps the page's order";
        lastTop = top;
    }
    EXPECT_LT(lastTop - below, 30 * static_cast<int>(expected.size()) + 30) << "hidden groups take no room";
    auto* databases = controlOf<QComboBox>(page, kDatabaseCombo);
    ASSERT_NE(databases, nullptr);
    EXPECT_TRUE(databases->isEnabled());
    EXPECT_EQ(databases->currentData().toUInt(), kind);
    EXPECT_TRUE(controlOf<QRadioButton>(page, kPhysical)->isChecked());
    screenshot(QString("model-type-page-") + QFileInfo(c.file).completeBaseName().section('-', 1));
}

INSTANTIATE_TEST_SUITE_P(Samples, TypePageFamilies, ::testing::ValuesIn(kFamilies));

// Choosing the database the model has already changes nothing at all; the
// Logical button converts the model, and only a database chosen after
// Physical makes it physical again.
TEST_F(ModelSettingsPagesTest, TheModelTypeButtonsConvertOnlyWhenAKindIsChosen) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixPropPage* page = modelPage("Type");
    ASSERT_NE(page, nullptr);
    auto* databases = controlOf<QComboBox>(page, kDatabaseCombo);
    ASSERT_NE(databases, nullptr);
    const std::uint32_t postgresql = nbx::NBXModel::databaseType(currentModel());
    const int before = undoCount();
    chooseRow(databases, databases->findData(postgresql));
    QApplication::processEvents();
    EXPECT_EQ(undoCount(), before) << "the model's own database commits no change";

    clickButton(controlOf<QRadioButton>(page, kLogical));
    QApplication::processEvents();
    page = modelPage("Type");
    ASSERT_NE(page, nullptr);
    databases = controlOf<QComboBox>(page, kDatabaseCombo);
    EXPECT_EQ(nbx::NBXModel::databaseType(currentModel()), 321u);
    EXPECT_EQ(lastUndoName(), "Set Model Type to Logical");
    EXPECT_TRUE(controlOf<QRadioButton>(page, kLogical)->isChecked());
    EXPECT_FALSE(databases->isEnabled());
    EXPECT_EQ(databases->currentIndex(), -1);
    for (int id : kAllFamilyControls)
        if (id != kAutoFkIndexes) { EXPECT_FALSE(page->control(id)->isVisibleTo(page)) << id; }

    clickButton(controlOf<QRadioButton>(page, kPhysical));
    QApplication::processEvents();
    EXPECT_TRUE(databases->isEnabled()) << "Physical opens the database list";
    EXPECT_EQ(nbx::NBXModel::databaseType(currentModel()), 321u) << "and changes nothing yet";
    EXPECT_EQ(lastUndoName(), "Set Model Type to Logical");

    chooseRow(databases, databases->findData(postgresql));
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXModel::databaseType(currentModel()), postgresql);
    EXPECT_EQ(lastUndoName(), "Change Current Database");
    undo();
    EXPECT_EQ(nbx::NBXModel::databaseType(currentModel()), 321u);
    redo();
    EXPECT_EQ(nbx::NBXModel::databaseType(currentModel()), postgresql);
}

// The Oracle defaults: a block size with its size letter, a refused one, an
// enumerated choice and a check box, each one change undone by Undo.
TEST_F(ModelSettingsPagesTest, OracleDefaultsAreEachOneUndoableChange) {
    start({examplePath("orders-oracle.nbx")});
    CnubixPropPage* page = modelPage("Type");
    ASSERT_NE(page, nullptr);
    opf::object* model = currentModel()->as_object();
    auto* blockSize = controlOf<QLineEdit>(page, 1584);
    ASSERT_NE(blockSize, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    blockSize->setFocus();
    blockSize->selectAll();
    QTest::keyClicks(blockSize, "10K");
    QTest::keyClick(blockSize, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(model->read_property(119));
    EXPECT_EQ(opf::value_of<opf::long_int>(*model, 119).v, 10240);
    const int afterBlockSize = undoCount();

    blockSize->selectAll();
    QTest::keyClicks(blockSize, "1K0");
    QTest::keyClick(blockSize, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<opf::long_int>(*model, 119).v, 10240) << "a misplaced size letter keeps the old value";
    EXPECT_EQ(undoCount(), afterBlockSize);
    EXPECT_TRUE(messages().contains("K, M, G, or T modifier must be at the end")) << "and says why";

    auto* sizes = controlOf<QComboBox>(page, 1596);
    ASSERT_NE(sizes, nullptr);
    chooseRow(sizes, 1);
    EXPECT_EQ(opf::value_of<std::int32_t>(*model, 774), 1) << "BIGFILE";
    undo();
    EXPECT_FALSE(model->read_property(774));
    EXPECT_EQ(sizes->currentIndex(), 0) << "undo shows the empty choice again";

    auto* omf = controlOf<QCheckBox>(page, 1603);
    ASSERT_NE(omf, nullptr);
    clickButton(omf);
    QApplication::processEvents();
    EXPECT_TRUE(nbx::NBXModel::usesOMF(currentModel())) << messages().join('\n').toStdString();
    undo();
    EXPECT_FALSE(nbx::NBXModel::usesOMF(currentModel()));
    EXPECT_EQ(omf->checkState(), Qt::Unchecked);
}

// A default-object list shown before its object was deleted: choosing the
// stale entry sets nothing and the list follows the model again.
TEST_F(ModelSettingsPagesTest, AStaleDefaultObjectEntrySetsNothing) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* tablespace = nullptr;
    {
        opf::transaction_object change(currentModel(), "Make Tablespace");
        tablespace = opf::framework::instance().create_object(37, currentModel()->as_object());
        ASSERT_NE(tablespace, nullptr);
        ASSERT_TRUE(tablespace->set_property(1, opf::string_property("USERS_TS")));
        ASSERT_TRUE(change.commit());
    }
    CnubixPropPage* page = modelPage("Type");
    ASSERT_NE(page, nullptr);
    auto* tablespaces = controlOf<QComboBox>(page, 1594);
    ASSERT_NE(tablespaces, nullptr);
    const int row = tablespaces->findText("USERS_TS");
    ASSERT_GE(row, 0);
    {
        opf::transaction_object change(currentModel(), "Delete Tablespace");
        ASSERT_TRUE(opf::framework::instance().delete_object(tablespace));
        ASSERT_TRUE(change.commit());
    }
    const int changes = undoCount();
    chooseRow(tablespaces, row);
    EXPECT_EQ(undoCount(), changes);
    opf::object* root = currentModel()->as_object();
    EXPECT_FALSE(root->read_property(426) && opf::value_of<opf::object*>(*root, 426) != nullptr);
    EXPECT_EQ(tablespaces->findText("USERS_TS"), -1) << "the list shows the model's tablespaces again";
}

// Turning Auto Create FK Indexes on asks whether the existing relations get
// their indexes: Yes makes them with the option, No sets the option only,
// Cancel changes nothing; turning it off asks nothing.
struct FkIndexAnswer {
    const char* name;
    QMessageBox::StandardButton answer;
    bool optionSet;
    int indexesMade;
};
const FkIndexAnswer kFkIndexAnswers[] = {
    {"Yes", QMessageBox::Yes, true, 1},
    {"No", QMessageBox::No, true, 0},
    {"Cancel", QMessageBox::Cancel, false, 0},
};

class FkIndexAnswers : public ModelSettingsPagesTest, public ::testing::WithParamInterface<FkIndexAnswer> {};

TEST_P(FkIndexAnswers, TheAnswerDecidesWhatOneChangeMakes) {
    const FkIndexAnswer& c = GetParam();
    start({examplePath("orders-oracle.nbx")});
    CnubixPropPage* page = modelPage("Type");
    ASSERT_NE(page, nullptr);
    auto* box = controlOf<QCheckBox>(page, kAutoFkIndexes);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisibleTo(page));
    ASSERT_EQ(box->checkState(), Qt::Unchecked);
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    const std::size_t indexes = indexesOf(orders);
    const int before = undoCount();
    answerNext(clickMessageButton(c.answer));
    clickButton(box);
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back().text, "Would you like to create FK Indexes for all existing relations?");
    EXPECT_EQ(shown().back().icon, QMessageBox::Warning);
    opf::object* root = currentModel()->as_object();
    EXPECT_EQ(root->read_property(799) && opf::value_of<bool>(*root, 799), c.optionSet);
    EXPECT_EQ(indexesOf(orders), indexes + c.indexesMade);
    EXPECT_EQ(undoCount(), before + (c.optionSet ? 1 : 0));
    EXPECT_EQ(box->checkState(), c.optionSet ? Qt::Checked : Qt::Unchecked);
    if (!c.optionSet) return;
    EXPECT_EQ(lastUndoName(), "Set Auto Create FK Indexes");
    undo();
    EXPECT_EQ(indexesOf(orders), indexes);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    redo();
    EXPECT_EQ(indexesOf(orders), indexes + c.indexesMade);

    // Off again: no question.
    const std::size_t asked = shown().size();
    clickButton(box);
    EXPECT_EQ(shown().size(), asked);
    EXPECT_FALSE(root->read_property(799) && opf::value_of<bool>(*root, 799));
    EXPECT_EQ(indexesOf(orders), indexes + c.indexesMade) << "turning it off keeps the indexes";
}

INSTANTIATE_TEST_SUITE_P(Answers, FkIndexAnswers, ::testing::ValuesIn(kFkIndexAnswers),
                         [](const ::testing::TestParamInfo<FkIndexAnswer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::pages::model_tests

namespace qm::pages::model_tests {
namespace {

// A block size's size letter stands last and alone.
struct SizeText {
    const char* text;
    const char* message;
};
const SizeText kSizeTexts[] = {
    {"8192", ""},
    {"10K", ""},
    {"2M", ""},
    {"1G", ""},
    {"3T", ""},
    {"", ""},
    {"1K0", "K, M, G, or T modifier must be at the end"},
    {"M1", "K, M, G, or T modifier must be at the end"},
    {"1T2", "K, M, G, or T modifier must be at the end"},
    {"1KM", "Only one K, M, G, or T modifier allowed"},
    {"1GT", "K, M, G, or T modifier must be at the end"},
    {"1KG", "K, M, G, or T modifier must be at the end"},
    {"1TG", "Only one K, M, G, or T modifier allowed"},
    {"1KK", "K, M, G, or T modifier must be at the end"},
};

TEST(BlockSizeText, MisplacedOrRepeatedSizeLettersAreRefused) {
    for (const SizeText& c : kSizeTexts) EXPECT_EQ(validateKMGTNumber(c.text), c.message) << c.text;
}

}  // namespace
}  // namespace qm::pages::model_tests
