// The model's Naming page in the real window: a new letter case rewrites
// the own names of the objects the database's naming rules reach, in one
// change, and built-in objects keep theirs; forbidding special characters
// replaces them in names, allowing them again renames nothing; the %N width
// is set and cleared; a refused case change leaves everything as it was.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cctype>
#include <map>

#include "model_pages_fixture.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/object.h"
#include "opf/meta_model.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace qm::pages::model_tests {
namespace {

constexpr int kMixed = 1055;
constexpr int kLower = 1056;
constexpr int kUpper = 1057;
constexpr int kSpecialChars = 1050;
constexpr int kWidthEdit = 1059;
constexpr std::uint32_t kNameCase = 44;
constexpr std::uint32_t kMacroWidth = 820;

bool reachedByNamingRules(const opf::object* o) {
    const opf::meta_object* meta = nbx::NBXObject::metaObject(o);
    const auto value = meta != nullptr ? meta->attribute_value(nbx::meta_attr::apply_database_naming_option) : nullptr;
    const auto* flag = dynamic_cast<const opf::bool_property*>(value.get());
    return flag != nullptr && flag->value() && o->has_local_property(1);
}

std::string lowerCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
std::string upperCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

using Names = std::map<const opf::object*, std::string>;

class NamingPageTest : public ModelSettingsPagesTest {
protected:
    // The own names of the objects the naming rules reach, built in or not.
    Names names(bool builtIn) const {
        std::vector<opf::object*> all;
        currentModel()->all_objects(all);
        Names out;
        for (const opf::object* o : all)
            if (reachedByNamingRules(o) && nbx::NBXObject::builtin(o) == builtIn) out[o] = opf::object_name(o);
        return out;
    }
    void click(CnubixPropPage* page, int id) {
        clickButton(controlOf<QAbstractButton>(page, id));
        QApplication::processEvents();
    }
    opf::object* rename(const std::string& table, const std::string& name) {
        opf::object* t = tableNamed(table);
        EXPECT_NE(t, nullptr) << table;
        if (t == nullptr) return nullptr;
        opf::transaction_object change(currentModel(), "Rename");
        EXPECT_TRUE(t->set_property(1, opf::string_property(name)));
        EXPECT_TRUE(change.commit());
        return t;
    }
    static Names mapped(const Names& names, std::string (*to)(std::string)) {
        Names out;
        for (const auto& [o, name] : names) out[o] = to(name);
        return out;
    }
    Names current(const Names& of) const {
        Names out;
        for (const auto& [o, name] : of) out[o] = opf::object_name(o);
        return out;
    }
};

struct CaseCase {
    const char* name;
    int button;
    std::int32_t nameCase;
    std::string (*to)(std::string);
    // The sample's built-in names (its datatypes, lower case) differ in this case.
    bool builtInNamesDiffer;
};
const CaseCase kCases[] = {
    {"lower", kLower, 1, &lowerCase, false},
    {"upper", kUpper, 2, &upperCase, true},
};

class CaseChoices : public NamingPageTest, public ::testing::WithParamInterface<CaseCase> {};

TEST_P(CaseChoices, RewritesTheOwnNamesInOneChangeAndLeavesBuiltInObjectsAlone) {
    const CaseCase& c = GetParam();
    start({examplePath("orders-postgresql.nbx")});
    rename("ORDERS", "OrderLine");
    CnubixPropPage* page = modelPage("Naming");
    ASSERT_NE(page, nullptr);
    const Names own = names(false);
    const Names builtIn = names(true);
    ASSERT_FALSE(own.empty());
    bool builtInWouldChange = false;
    for (const auto& [o, name] : builtIn) builtInWouldChange |= c.to(name) != name;
    ASSERT_EQ(builtInWouldChange, c.builtInNamesDiffer) << "the sample's built-in names";
    const int before = undoCount();

    click(page, c.button);
    EXPECT_EQ(opf::value_of<std::int32_t>(*currentModel()->as_object(), kNameCase), c.nameCase);
    EXPECT_EQ(current(own), mapped(own, c.to));
    EXPECT_EQ(current(builtIn), builtIn) << "built-in objects keep the database's names";
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(lastUndoName(), "Case Change Transaction");
    screenshot(QString("model-naming-page-") + c.name);

    // Mixed afterwards changes the option only.
    const Names cased = current(own);
    click(page, kMixed);
    EXPECT_EQ(opf::value_of<std::int32_t>(*currentModel()->as_object(), kNameCase), 0);
    EXPECT_EQ(current(own), cased);
    undo();
    EXPECT_TRUE(controlOf<QRadioButton>(page, c.button)->isChecked());
    undo();
    EXPECT_EQ(current(own), own);
    EXPECT_TRUE(controlOf<QRadioButton>(page, kMixed)->isChecked());
    redo();
    EXPECT_EQ(current(own), cased);
    EXPECT_TRUE(controlOf<QRadioButton>(page, c.button)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseChoices, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CaseCase>& info) { return std::string(info.param.name); });

TEST_F(NamingPageTest, UpperThenLowerGivesLowerAndUndoBringsUpperBack) {
    start({examplePath("orders-postgresql.nbx")});
    rename("ORDERS", "OrderLine");
    CnubixPropPage* page = modelPage("Naming");
    ASSERT_NE(page, nullptr);
    const Names own = names(false);
    click(page, kUpper);
    click(page, kLower);
    EXPECT_EQ(current(own), mapped(own, &lowerCase));
    undo();
    EXPECT_EQ(current(own), mapped(own, &upperCase));
    EXPECT_TRUE(controlOf<QRadioButton>(page, kUpper)->isChecked());
}

TEST_F(NamingPageTest, ARefusedCaseChangeLeavesNoChangeAndNoNameChanged) {
    start({examplePath("orders-postgresql.nbx")});
    rename("ORDERS", "OrderLine");
    CnubixPropPage* page = modelPage("Naming");
    ASSERT_NE(page, nullptr);
    const Names own = names(false);
    const int before = undoCount();
    Veto veto(kNameCase);
    opf::object* root = currentModel()->as_object();
    ASSERT_TRUE(root->attach(&veto));
    click(page, kLower);
    EXPECT_TRUE(root->detach(&veto));
    EXPECT_FALSE(currentModel()->in_transaction());
    EXPECT_EQ(undoCount(), before);
    EXPECT_EQ(current(own), own);
    EXPECT_TRUE(controlOf<QRadioButton>(page, kMixed)->isChecked()) << "the page shows the model's case again";
}

TEST_F(NamingPageTest, ForbiddingSpecialCharactersReplacesThemAndAllowingThemRenamesNothing) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixPropPage* page = modelPage("Naming");
    ASSERT_NE(page, nullptr);
    auto* box = controlOf<QCheckBox>(page, kSpecialChars);
    ASSERT_NE(box, nullptr);
    if (!box->isChecked()) click(page, kSpecialChars);
    ASSERT_TRUE(box->isChecked());
    opf::object* table = rename("ORDERS", "Order Line");
    ASSERT_EQ(opf::object_name(table), "Order Line");
    const Names builtIn = names(true);

    click(page, kSpecialChars);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(opf::object_name(table), "Order_Line");
    EXPECT_EQ(current(builtIn), builtIn);
    EXPECT_EQ(lastUndoName(), "Allow Special Characters Transaction");

    click(page, kSpecialChars);
    EXPECT_TRUE(box->isChecked()) << messages().join('\n').toStdString();
    EXPECT_EQ(opf::object_name(table), "Order_Line") << "allowing them again renames nothing";
    undo();
    undo();
    EXPECT_EQ(opf::object_name(table), "Order Line");
    EXPECT_TRUE(box->isChecked());
}

TEST_F(NamingPageTest, TheMacroWidthIsSetAndAnEmptyFieldClearsIt) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixPropPage* page = modelPage("Naming");
    ASSERT_NE(page, nullptr);
    auto* width = controlOf<QLineEdit>(page, kWidthEdit);
    ASSERT_NE(width, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    opf::object* root = currentModel()->as_object();
    struct Typed {
        const char* text;
        bool stored;
        std::int32_t value;
    };
    for (const Typed& t : {Typed{"3", true, 3}, Typed{"", false, 0}, Typed{"12", true, 12}}) {
        SCOPED_TRACE(t.text);
        width->setFocus();
        width->selectAll();
        QTest::keyClick(width, Qt::Key_Delete);
        QTest::keyClicks(width, t.text);
        QTest::keyClick(width, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(root->has_local_property(kMacroWidth), t.stored);
        if (t.stored) { EXPECT_EQ(opf::value_of<std::int32_t>(*root, kMacroWidth), t.value); }
    }
}

}  // namespace
}  // namespace qm::pages::model_tests
