// The pages of synonyms and Oracle clusters in the real window: the form
// each database's synonym gets, a typed "owner.name" that finds its object
// or is kept as text, a template without a referenced object, two synonyms
// at once; a cluster's kind, size and Single Table over several clusters,
// and a cluster column's Type list and sizes.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/binding/hyperlink.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/reverse_engineering.h"
#include "nbx/selection.h"
#include "object_types/object_type_pages.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "security_page_driver.h"
#include "selection/selection_request.h"
#include "support/window_fixture.h"

namespace qm::pages {
namespace {

using shell::testing::WindowTest;
using namespace qm::pages::testing;
namespace type = nbx::meta_type;

constexpr std::uint32_t kSchemaRef = 54;
constexpr std::uint32_t kReference = 135;
constexpr std::uint32_t kReferenceText = 555;
constexpr std::uint32_t kPublic = 554;
constexpr std::uint32_t kIndexCluster = 149;
constexpr std::uint32_t kSingleTable = 154;
constexpr std::uint32_t kSize = 155;
constexpr std::uint32_t kDatatype = 236;
constexpr std::uint32_t kInternal = 362;
constexpr int kReferenceCombo = 1450;
constexpr int kReferenceLink = 1451;

class ObjectTypePagesTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerObjectTypePages();
        WindowTest::SetUp();
    }
    CnubixPropSheet& sheet() const { return sheetOf(frame()); }
    opf::object* root() const { return currentModel()->as_object(); }
    opf::object* make(std::uint32_t objectType, opf::object* owner, const std::string& name) {
        return makeNamed(currentModel(), objectType, owner, name);
    }
    void set(opf::object* o, std::uint32_t property, const opf::abstract_property& value) {
        opf::transaction_object change(currentModel(), "Set");
        EXPECT_TRUE(o->set_property(property, value));
        EXPECT_TRUE(change.commit());
    }
    opf::object* tableIn(const std::string& name, opf::object* schema) {
        opf::object* table = make(type::table, root(), name);
        if (table != nullptr && schema != nullptr) set(table, kSchemaRef, opf::reference_property(schema));
        return table;
    }
    CnubixPropPage* select(const std::vector<opf::object*>& objects) {
        frame().SelectObjects(shell::singleObjectRequest(objects));
        QApplication::processEvents();
        return sheet().count() > 0 ? qobject_cast<CnubixPropPage*>(sheet().widget(0)) : nullptr;
    }
    void typeReference(CnubixPropPage* page, const QString& text) {
        auto* combo = controlOf<QComboBox>(page, kReferenceCombo);
        ASSERT_NE(combo, nullptr);
        typeInto(frame(), combo->lineEdit(), text);
    }
    int undoCount() const { return undoCountOf(currentModel()); }
    static std::vector<int> shownOf(CnubixPropPage* p, const std::vector<int>& ids) { return shownControls(p, ids); }
};

// --- the synonym page -------------------------------------------------------------------

struct SynonymFormCase {
    const char* file;
    int templateId;
    const char* caption;    // the tab: the type as the database names it
    const char* reference;  // the caption of the referenced object's link
    std::vector<int> shown;  // of owner, template, reference and Public
};

class SynonymFormTest : public ObjectTypePagesTest, public ::testing::WithParamInterface<SynonymFormCase> {};

TEST_P(SynonymFormTest, TheDatabaseChoosesTheFormAndTheTypedNameFindsTheTable) {
    const SynonymFormCase& c = GetParam();
    start({examplePath(c.file)});
    const bool owners = std::find(c.shown.begin(), c.shown.end(), 1018) != c.shown.end();
    opf::object* sales = owners ? make(type::schema, root(), "SALES") : nullptr;
    opf::object* table = tableIn("LEDGER", sales);
    opf::object* synonym = make(type::synonym, root(), "LEDGER_SYN");
    ASSERT_NE(synonym, nullptr);
    CnubixPropPage* page = select({synonym});
    ASSERT_NE(page, nullptr) << tabsOf(sheet()).join(',').toStdString();
    EXPECT_EQ(page->templateId(), c.templateId);
    EXPECT_EQ(tabsOf(sheet()).value(0), c.caption);
    EXPECT_EQ(shownOf(page, {1018, 1877, kReferenceCombo, 1449}), c.shown);
    auto* link = controlOf<QWidget>(page, kReferenceLink);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(CnubixHyperlink::attachTo(link)->text().remove('&'), QString(c.reference).remove('&'));
    // Typed in another case, with the owner where the form has one.
    typeReference(page, owners ? "sales.ledger" : "ledger");
    EXPECT_EQ(nbx::NBXObject::referenceProp(synonym, kReference), table);
    EXPECT_EQ(lastUndoName(), "Change Synonym Referenced Object");
    EXPECT_EQ(CnubixHyperlink::attachTo(link)->targetObject(), table);
    screenshot(QString("synonym-%1").arg(c.templateId));
}

INSTANTIATE_TEST_SUITE_P(
    Families, SynonymFormTest,
    ::testing::Values(
        SynonymFormCase{"orders-oracle.nbx", 241, "Synonym", "Referenced Object:", {1018, 1877, 1450, 1449}},
        SynonymFormCase{"orders-sqlserver.nbx", 1496, "Synonym", "On Object:", {1018, 1877, 1450}},
        SynonymFormCase{"orders-db2.nbx", 1728, "Synonym", "Referenced Object:", {1018, 1877, 1450}},
        SynonymFormCase{"orders-db2zos.nbx", 1757, "Synonym", "&Table/View:", {1450}},
        SynonymFormCase{"orders-postgresql.nbx", 241, "Synonym", "Referenced Object:", {1018, 1877, 1450, 1449}}),
    [](const ::testing::TestParamInfo<SynonymFormCase>& info) {
        return std::to_string(info.param.templateId) +
               QString(info.param.file).section('-', 1).section('.', 0, 0).toStdString();
    });

// What a typed text does: finds the one object of its name (and schema),
// or is kept as the text of an object outside the model.
struct TypedCase {
    const char* name;
    const char* typed;
    const char* referenced;  // the table the synonym names afterwards
    const char* text;        // property 555 afterwards, null for none
};
const TypedCase kTyped[] = {
    {"OwnerDotName", "billing.Orders_Copy", "BILLING", nullptr},
    {"OtherSchema", "SALES.ORDERS_COPY", "SALES", nullptr},
    {"NameOfTwoTables", "orders_copy", "SALES", "orders_copy"},  // not one match: kept as text
    {"OutsideTheModel", "REMOTE.LEDGER", "SALES", "REMOTE.LEDGER"},
};

TEST_F(ObjectTypePagesTest, ATypedNameRefersToItsOneObjectOrIsKeptAsText) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* sales = make(type::schema, root(), "SALES");
    opf::object* billing = make(type::schema, root(), "BILLING");
    opf::object* inSales = tableIn("ORDERS_COPY", sales);
    opf::object* inBilling = tableIn("ORDERS_COPY", billing);
    opf::object* synonym = make(type::synonym, root(), "S");
    CnubixPropPage* page = select({synonym});
    ASSERT_NE(page, nullptr);
    // Chosen from the list first: the table of SALES.
    auto* combo = controlOf<QComboBox>(page, kReferenceCombo);
    ASSERT_NE(combo, nullptr);
    choose(combo, QString::fromStdString(nbx::NBXObject::qualifiedDbName(inSales)));
    ASSERT_EQ(nbx::NBXObject::referenceProp(synonym, kReference), inSales);
    for (const TypedCase& c : kTyped) {
        SCOPED_TRACE(c.name);
        const int before = undoCount();
        typeReference(page, c.typed);
        const opf::object* expected = std::string(c.referenced) == "BILLING" ? inBilling : inSales;
        if (c.text == nullptr) {
            EXPECT_EQ(nbx::NBXObject::referenceProp(synonym, kReference), expected);
            EXPECT_FALSE(synonym->has_local_property(kReferenceText));
        } else {
            // The text and the reference exclude each other.
            EXPECT_EQ(nbx::NBXObject::stringProp(synonym, kReferenceText), c.text);
            EXPECT_EQ(combo->currentText(), c.text);
        }
        EXPECT_LE(undoCount(), before + 1) << "one change at most";
        // Back to the table of SALES for the next case.
        choose(combo, QString::fromStdString(nbx::NBXObject::qualifiedDbName(inSales)));
    }
    screenshot("synonym-typed-reference");
    // The frame's Undo takes back the last choice: the text comes back.
    EXPECT_TRUE(frame().commands().run(shell::command::editUndo));
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::stringProp(synonym, kReferenceText), "REMOTE.LEDGER");
    EXPECT_EQ(combo->currentText(), "REMOTE.LEDGER");
}

TEST_F(ObjectTypePagesTest, ATemplateHasNoReferencedObjectAndTwoSynonymsShareNoList) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* synonymTemplate = make(type::synonym_template, root(), "SYN_TEMPLATE");
    CnubixPropPage* page = select({synonymTemplate});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shownOf(page, {kReferenceCombo, kReferenceLink}), std::vector<int>{});
    opf::object* first = make(type::synonym, root(), "FIRST");
    opf::object* second = make(type::synonym, root(), "SECOND");
    tableIn("T1", nullptr);
    page = select({first, second});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objects().size(), 2U);
    EXPECT_EQ(controlOf<QLineEdit>(page, 1808)->text(), "multiple names");
    EXPECT_FALSE(controlOf<QLineEdit>(page, 1808)->isEnabled());
    EXPECT_EQ(controlOf<QComboBox>(page, kReferenceCombo)->count(), 0);
    // Public applies to both, in one change.
    const int before = undoCount();
    clickBox(controlOf<QCheckBox>(page, 1449));
    EXPECT_TRUE(nbx::NBXObject::boolProp(first, kPublic, false));
    EXPECT_TRUE(nbx::NBXObject::boolProp(second, kPublic, false));
    EXPECT_EQ(undoCount(), before + 1);
    screenshot("synonym-two-selected");
}

// --- the cluster pages ------------------------------------------------------------------

struct SizeCase {
    const char* typed;
    const char* message;  // null: taken
    const char* stored;   // the size as shown afterwards
};
const SizeCase kSizes[] = {
    {"512", nullptr, "512"},
    {"10K", nullptr, "10K"},
    {"1K0", "K, M, G, or T modifier must be at the end", "10K"},
    {"10KM", "Only one K, M, G, or T modifier allowed", "10K"},
    {"", nullptr, ""},
};

TEST_F(ObjectTypePagesTest, AClusterIsIndexUntilHashIsChosenAndItsSizeIsChecked) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* cluster = make(type::cluster, root(), "ORDERS_CLUSTER");
    ASSERT_NE(cluster, nullptr);
    CnubixPropPage* page = select({cluster});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(tabsOf(sheet()).value(0), "Cluster");
    auto* hash = controlOf<QRadioButton>(page, 1290);
    auto* index = controlOf<QRadioButton>(page, 1289);
    ASSERT_TRUE(hash != nullptr && index != nullptr);
    // A new cluster is an index cluster: no hash keys, function or Single Table.
    EXPECT_TRUE(index->isChecked());
    EXPECT_FALSE(controlOf<QLineEdit>(page, 1254)->isEnabled());
    EXPECT_FALSE(controlOf<QPlainTextEdit>(page, 1255)->isEnabled());
    QTest::mouseClick(hash, Qt::LeftButton, {}, QPoint(8, hash->height() / 2));
    QApplication::processEvents();
    EXPECT_FALSE(cluster->has_property(kIndexCluster));
    EXPECT_EQ(lastUndoName(), "Change Cluster Type");
    EXPECT_TRUE(controlOf<QLineEdit>(page, 1254)->isEnabled());
    EXPECT_TRUE(controlOf<QCheckBox>(page, 1291)->isEnabled());
    screenshot("cluster-hash");
    EXPECT_TRUE(frame().commands().run(shell::command::editUndo));
    QApplication::processEvents();
    EXPECT_TRUE(cluster->has_property(kIndexCluster));
    EXPECT_TRUE(index->isChecked());
    EXPECT_FALSE(controlOf<QLineEdit>(page, 1254)->isEnabled());
    // Choosing the kind it has opens no transaction.
    const int before = undoCount();
    QTest::mouseClick(index, Qt::LeftButton, {}, QPoint(8, index->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(undoCount(), before);

    auto* size = controlOf<QLineEdit>(page, 1010);
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.typed);
        const QStringList before = messages();
        testing::typeInto(frame(), size, c.typed);
        // Focus leaves the edit as the user tabs on.
        page->control(1254)->setFocus();
        QApplication::processEvents();
        const QStringList after = messages();
        if (c.message == nullptr) {
            EXPECT_EQ(after.size(), before.size()) << after.join('|').toStdString();
        } else {
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_EQ(after.back(), c.message);
        }
        bool differs = false;
        bool has = false;
        const std::string stored = nbx::NBXObjects::numericPropString({cluster}, kSize, differs, has, true);
        EXPECT_EQ(has ? stored : std::string(), c.stored);
    }
}

TEST_F(ObjectTypePagesTest, TwoClustersTakeTheKindTogetherAndAMixedSingleTableBoxSetsBoth) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* first = make(type::cluster, root(), "C1");
    opf::object* second = make(type::cluster, root(), "C2");
    // Single Table is a hash cluster's: both become hash clusters in one change.
    CnubixPropPage* page = select({first, second});
    ASSERT_NE(page, nullptr);
    const int before = undoCount();
    auto* hash = controlOf<QRadioButton>(page, 1290);
    ASSERT_NE(hash, nullptr);
    QTest::mouseClick(hash, Qt::LeftButton, {}, QPoint(8, hash->height() / 2));
    QApplication::processEvents();
    EXPECT_FALSE(first->has_property(kIndexCluster));
    EXPECT_FALSE(second->has_property(kIndexCluster));
    EXPECT_EQ(undoCount(), before + 1);
    set(first, kSingleTable, opf::bool_property(true));
    auto* box = controlOf<QCheckBox>(page, 1291);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(controlOf<QLineEdit>(page, 1808)->text(), "multiple names");
    clickBox(box);
    EXPECT_TRUE(nbx::NBXObject::boolProp(first, kSingleTable, false));
    EXPECT_TRUE(nbx::NBXObject::boolProp(second, kSingleTable, false));
    EXPECT_EQ(box->checkState(), Qt::Checked);
}

TEST_F(ObjectTypePagesTest, AClusterColumnOffersItsOwnInternalTypeButNoOtherAndChangesTypeOnce) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* cluster = make(type::cluster, root(), "C");
    opf::object* column = make(type::cluster_column, cluster, "ORDER_ID");
    opf::object* hidden = make(type::type, root(), "HIDDEN_T");
    opf::object* ownInternal = make(type::type, root(), "OWN_T");
    ASSERT_TRUE(column != nullptr && hidden != nullptr && ownInternal != nullptr);
    set(hidden, kInternal, opf::bool_property(true));
    set(ownInternal, kInternal, opf::bool_property(true));
    set(column, kDatatype, opf::reference_property(ownInternal));
    CnubixPropPage* page = select({column});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(tabsOf(sheet()).value(0), "Column");
    auto* types = controlOf<QComboBox>(page, 1042);
    ASSERT_NE(types, nullptr);
    EXPECT_GE(types->findText("OWN_T"), 0);
    EXPECT_EQ(types->findText("HIDDEN_T"), -1);
    EXPECT_EQ(types->currentText(), "OWN_T");
    // The current Type again: no change.
    const int before = undoCount();
    choose(types, "OWN_T");
    EXPECT_EQ(undoCount(), before);
    // NUMBER takes a precision and a scale but no length.
    choose(types, "NUMBER");
    EXPECT_EQ(lastUndoName(), "Change Column's Type");
    EXPECT_EQ(opf::object_name(nbx::NBXObject::referenceProp(column, kDatatype)), "NUMBER");
    EXPECT_EQ(shownOf(page, {1044, 1046, 1209}), (std::vector<int>{1046, 1209}));
    testing::typeInto(frame(), controlOf<QLineEdit>(page, 1046), "12");
    EXPECT_EQ(nbx::NBXReverseEngineering::datatypePrecision(column), 12) << messages().join('|').toStdString();
    EXPECT_EQ(types->findText("OWN_T"), -1) << "the internal Type the column no longer has";
    screenshot("cluster-column");
}

// --- the Type page ----------------------------------------------------------------------

constexpr std::uint32_t kKind = 227;
constexpr std::uint32_t kExtends = 239;
constexpr std::uint32_t kFinal = 229;

QStringList itemsOf(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; combo != nullptr && i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

struct KindCase {
    const char* file;
    int templateId;
    QStringList kinds;  // the kind combo of a new Type, in order
};

class TypeKindTest : public ObjectTypePagesTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TypeKindTest, TheKindComboNamesTheKindsAsTheDatabaseDoes) {
    const KindCase& c = GetParam();
    start({examplePath(c.file)});
    opf::object* userType = make(type::type, root(), "MONEY_T");
    ASSERT_NE(userType, nullptr);
    CnubixPropPage* page = select({userType});
    ASSERT_NE(page, nullptr) << tabsOf(sheet()).join(',').toStdString();
    EXPECT_EQ(page->templateId(), c.templateId);
    auto* kinds = controlOf<QComboBox>(page, 1052);
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(itemsOf(kinds), c.kinds);
    // A new Type is an alias: its datatype shows, the object Type's flags do not.
    EXPECT_EQ(shownOf(page, {1042, 1196, 1175}), std::vector<int>{1042});
    screenshot(QString("type-%1").arg(c.templateId));
}

INSTANTIATE_TEST_SUITE_P(
    Families, TypeKindTest,
    ::testing::Values(
        KindCase{"orders-oracle.nbx", 1483, {"Undefined", "Alias", "Object", "Varray", "Table"}},
        KindCase{"orders-db2.nbx", 328, {"Undefined", "Alias/Distinct", "Structured", "Array", "External", "Table"}},
        KindCase{"orders-sqlserver.nbx", 1482, {"Undefined", "Alias", "Composite", "External", "Table"}},
        KindCase{"orders-mysql.nbx", 585, {"Undefined", "Alias", "Composite", "Table"}}),
    [](const ::testing::TestParamInfo<KindCase>& info) {
        return std::to_string(info.param.templateId) +
               QString(info.param.file).section('-', 1).section('.', 0, 0).toStdString();
    });

TEST_F(ObjectTypePagesTest, TheSupertypeListLeavesOutItselfFinalTypesAndTypesBelowIt) {
    start({examplePath("orders-oracle.nbx")});
    const auto objectType = [this](const std::string& name, bool final) {
        opf::object* made = make(type::type, root(), name);
        set(made, kKind, opf::int_property(2));
        set(made, kFinal, opf::bool_property(final));
        return made;
    };
    opf::object* edited = objectType("ADDRESS_T", false);
    objectType("BASE_T", false);
    objectType("SEALED_T", true);
    opf::object* below = objectType("HOME_ADDRESS_T", false);
    set(below, kExtends, opf::reference_property(edited));
    make(type::type, root(), "ALIAS_T");
    CnubixPropPage* page = select({edited});
    ASSERT_NE(page, nullptr);
    auto* supertypes = controlOf<QComboBox>(page, 1196);
    ASSERT_NE(supertypes, nullptr);
    EXPECT_EQ(itemsOf(supertypes), QStringList({"<None>", "BASE_T"}));
    choose(supertypes, "BASE_T");
    EXPECT_EQ(opf::object_name(nbx::NBXObject::referenceProp(edited, kExtends)), "BASE_T");
    EXPECT_EQ(lastUndoName(), "Change Extends Type");
    choose(supertypes, "<None>");
    EXPECT_FALSE(edited->has_local_property(kExtends));
    // Not Final, instantiable: the boxes show it; Instantiable is stored the other way round.
    EXPECT_FALSE(controlOf<QCheckBox>(page, 1175)->isChecked());
    auto* instantiable = controlOf<QCheckBox>(page, 1181);
    EXPECT_TRUE(instantiable->isChecked());
    clickBox(instantiable);
    EXPECT_TRUE(nbx::NBXObject::boolProp(edited, 228, false));
    EXPECT_EQ(lastUndoName(), "Change Instantiable Property");
    screenshot("type-object-oracle");
}

TEST_F(ObjectTypePagesTest, ABuiltInTypeIsReadOnlyAndAScalarOffersOnlyItsKind) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* builtIn = nullptr;
    for (opf::object* child : root()->children())
        if (child->type() == type::type && nbx::NBXObject::builtin(child) && builtIn == nullptr) builtIn = child;
    ASSERT_NE(builtIn, nullptr);
    CnubixPropPage* page = select({builtIn});
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(controlOf<QLineEdit>(page, 1808)->isEnabled());
    EXPECT_EQ(shownOf(page, {1052}), std::vector<int>{});
    opf::object* scalar = make(type::type, root(), "SCALAR_T");
    set(scalar, kKind, opf::int_property(1));
    page = select({scalar});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(itemsOf(controlOf<QComboBox>(page, 1052)), QStringList({"Scaler"}));
    opf::object* other = make(type::type, root(), "OTHER_T");
    page = select({scalar, other});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(controlOf<QLineEdit>(page, 1808)->text(), "multiple names");
}

// SQL Server: a table Type shows its table's link and no datatype; an
// external Type its assembly and class, the class emptied is no class.
TEST_F(ObjectTypePagesTest, OnSqlServerATableTypeShowsItsTableAndAnExternalTypeItsAssembly) {
    start({examplePath("orders-sqlserver.nbx")});
    opf::object* userType = make(type::type, root(), "POINT_T");
    CnubixPropPage* page = select({userType});
    ASSERT_NE(page, nullptr);
    const std::vector<int> controls = {1042, 1118, 1047, 1548};
    EXPECT_EQ(shownOf(page, controls), std::vector<int>{1042});
    auto* kinds = controlOf<QComboBox>(page, 1052);
    choose(kinds, "Table");
    EXPECT_EQ(nbx::NBXObject::intProp(userType, kKind), 4);
    EXPECT_EQ(shownOf(page, controls), std::vector<int>{1118});
    choose(kinds, "External");
    EXPECT_EQ(shownOf(page, controls), (std::vector<int>{1047, 1548}));
    auto* className = controlOf<QLineEdit>(page, 1548);
    testing::typeInto(frame(), className, "Geometry.Point");
    EXPECT_EQ(nbx::NBXObject::stringProp(userType, 715), "Geometry.Point");
    testing::typeInto(frame(), className, "");
    EXPECT_FALSE(userType->has_local_property(715));
    screenshot("type-external-sqlserver");
}

// DB2: a structured Type takes its inline length and its reference texts;
// an emptied text deletes its property, a length is stored as a number.
struct Db2TextCase {
    int edit;
    std::uint32_t property;
    const char* typed;
};
const Db2TextCase kDb2Texts[] = {
    {1670, 871, "VARCHAR(20)"}, {1673, 872, "TO_REF"}, {1677, 873, "FROM_REF"}};

TEST_F(ObjectTypePagesTest, OnDb2AStructuredTypeTakesItsInlineLengthAndReferenceTexts) {
    start({examplePath("orders-db2.nbx")});
    opf::object* userType = make(type::type, root(), "ADDRESS_T");
    set(userType, kKind, opf::int_property(2));
    CnubixPropPage* page = select({userType});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shownOf(page, {1655, 1604, 1605, 1670, 1673, 1677, 1042}),
              (std::vector<int>{1655, 1604, 1605, 1670, 1673, 1677}));
    for (const Db2TextCase& c : kDb2Texts) {
        SCOPED_TRACE(c.typed);
        auto* edit = controlOf<QLineEdit>(page, c.edit);
        testing::typeInto(frame(), edit, c.typed);
        EXPECT_EQ(nbx::NBXObject::stringProp(userType, c.property), c.typed);
        testing::typeInto(frame(), edit, "");
        EXPECT_FALSE(userType->has_local_property(c.property));
    }
    testing::typeInto(frame(), controlOf<QLineEdit>(page, 1655), "200");
    EXPECT_EQ(nbx::NBXObject::intProp(userType, 856), 200);
    clickBox(controlOf<QCheckBox>(page, 1605));
    EXPECT_TRUE(nbx::NBXObject::boolProp(userType, 870, false));
    screenshot("type-structured-db2");
}

// SQL Server: an alias Type's default is one of the templates that generate
// as defaults; its Future Only flag is set in one change.
TEST_F(ObjectTypePagesTest, OnSqlServerAnAliasTypeIsBoundToADefaultThatGeneratesAsOne) {
    start({examplePath("orders-sqlserver.nbx")});
    opf::object* asDefault = make(73, root(), "ZERO_DEFAULT");
    set(asDefault, 723, opf::bool_property(true));
    make(73, root(), "PLAIN_TEMPLATE");
    opf::object* userType = make(type::type, root(), "AMOUNT_T");
    CnubixPropPage* page = select({userType});
    ASSERT_NE(page, nullptr);
    auto* defaults = controlOf<QComboBox>(page, 1471);
    ASSERT_NE(defaults, nullptr);
    // A default is bound to a Type generated by sp_addtype.
    EXPECT_FALSE(defaults->isVisibleTo(page));
    auto* addType = controlOf<QRadioButton>(page, 1228);
    ASSERT_NE(addType, nullptr);
    QTest::mouseClick(addType, Qt::LeftButton, {}, QPoint(8, addType->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::shortProp(userType, 711, 0), 2);
    ASSERT_TRUE(defaults->isVisibleTo(page)) << nbx::NBXObject::shortProp(userType, 711, 0);
    EXPECT_EQ(itemsOf(defaults), QStringList({"ZERO_DEFAULT"}));
    choose(defaults, "ZERO_DEFAULT");
    EXPECT_EQ(nbx::NBXObject::referenceProp(userType, 682), asDefault);
    auto* futureOnly = controlOf<QCheckBox>(page, 1148);
    const int before = undoCount();
    clickBox(futureOnly);
    EXPECT_TRUE(nbx::NBXObject::boolProp(userType, 718, false));
    EXPECT_EQ(undoCount(), before + 1);
    screenshot("type-default-sqlserver");
}

}  // namespace
}  // namespace qm::pages
