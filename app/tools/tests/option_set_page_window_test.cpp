// The option set page in the real window: the set's name, its options and
// "&Make Current", each edit one change that Undo takes back and the page
// follows; the box checked and disabled for the current set of each kind
// and following the model's change of it; a Make Current the model refuses
// leaving everything as it was. The generation sheet's "<New>" refused by
// the model leaves no entry for the set the rollback removed, and the
// change script's count refuses 0 and counts no int holds.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <climits>
#include <functional>

#include "application/nubix_singleton.h"
#include "change_script_scope.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "generate_database_sheet.h"
#include "nbx/meta_type_ids.h"
#include "nbx/schema_gen_options.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "option_set_page.h"
#include "schema_gen_options_tree.h"
#include "security_page_driver.h"
#include "selection/selection_request.h"
#include "support/property_veto.h"
#include "support/window_fixture.h"

namespace qm::tools {
namespace {

using namespace qm::pages::testing;

constexpr std::uint32_t kIsAlter = 30;
constexpr std::uint32_t kCurrentForward = 265;
constexpr std::uint32_t kCurrentAlter = 267;
// The option "Generate Header Comments", a check row of every set.
constexpr std::uint32_t kHeaderComments = 264;

using Veto = shell::testing::PropertyVeto;

QStringList itemsOf(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

class OptionSetPageTest : public shell::testing::WindowTest {
protected:
    void SetUp() override {
        pages::installPropertyBrowser();
        registerOptionSetPage();
        WindowTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
    }
    opf::model* m() const { return currentModel(); }
    opf::object* root() const { return m()->as_object(); }
    opf::object* current(bool forward) const {
        return opf::value_of<opf::object*>(*root(), forward ? kCurrentForward : kCurrentAlter, nullptr);
    }
    opf::object* makeSet(const std::string& name, bool alter) {
        opf::object* set = makeNamed(m(), nbx::meta_type::schema_gen_option_set, root(), name);
        if (set != nullptr && alter) {
            opf::transaction_object change(m(), "Make Alter Set");
            EXPECT_TRUE(nbx::NBXSchemaGenOptionSet::setAsAlterScriptSchemaGenOptionSet(set, true));
            EXPECT_TRUE(change.commit());
        }
        return set;
    }
    CnubixSchemaGenOptionsPP* select(opf::object* set) {
        frame().SelectObjects(shell::singleObjectRequest({set}));
        QApplication::processEvents();
        pages::CnubixPropSheet& sheet = sheetOf(frame());
        EXPECT_EQ(tabsOf(sheet).value(0), "Schema Gen Options");
        return qobject_cast<CnubixSchemaGenOptionsPP*>(showTab(sheet, "Schema Gen Options"));
    }
    static QString nameOf(const opf::object* o) { return QString::fromStdString(opf::object_name(o)); }
    void clickRow(SchemaGenOptionsTree& tree, QTreeWidgetItem* row) {
        ASSERT_NE(row, nullptr);
        tree.scrollToItem(row);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.stateRect(row).center());
        QApplication::processEvents();
    }
};

// Each control of the page: what it shows of the set, one change made as
// the user makes it, and Undo taking it back on the page.
struct ControlCase {
    const char* name;
    std::function<QString(CnubixSchemaGenOptionsPP&)> shown;
    std::function<void(CnubixSchemaGenOptionsPP&)> edit;
    std::function<QString(const opf::object*)> stored;
    const char* undoName;
};

TEST_F(OptionSetPageTest, EachControlShowsTheSetAndMakesOneChangeThatUndoTakesBack) {
    opf::object* original = current(true);
    ASSERT_NE(original, nullptr);
    opf::object* release = makeSet("Release Options", false);
    ASSERT_NE(release, nullptr);
    CnubixSchemaGenOptionsPP* page = select(release);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->optionsTree(), nullptr);
    EXPECT_EQ(page->optionsTree()->optionSet(), release);
    const ControlCase cases[] = {
        {"Name",
         [](CnubixSchemaGenOptionsPP& p) { return controlOf<QLineEdit>(&p, 1808)->text(); },
         [this](CnubixSchemaGenOptionsPP& p) { typeInto(frame(), controlOf<QLineEdit>(&p, 1808), "Nightly Options"); },
         [](const opf::object* set) { return nameOf(set); }, "Change Schema Gen Option Set Name"},
        {"Option",
         [](CnubixSchemaGenOptionsPP& p) {
             return QString::number(SchemaGenOptionsTree::isCheckedRow(p.optionsTree()->optionRow(kHeaderComments)));
         },
         [this](CnubixSchemaGenOptionsPP& p) { clickRow(*p.optionsTree(), p.optionsTree()->optionRow(kHeaderComments)); },
         [](const opf::object* set) { return QString::number(opf::value_of<bool>(*set, kHeaderComments, false)); },
         "Set Option Set Property"},
        {"MakeCurrent",
         [](CnubixSchemaGenOptionsPP& p) {
             return QString("%1 %2").arg(p.makeCurrent()->isChecked()).arg(p.makeCurrent()->isEnabled());
         },
         [](CnubixSchemaGenOptionsPP& p) { clickBox(p.makeCurrent()); },
         [this](const opf::object* set) {
             const bool isCurrent = current(true) == set;
             return QString("%1 %2").arg(isCurrent).arg(!isCurrent);
         },
         "Change Current Schema Gen Option Set"},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = c.shown(*page);
        EXPECT_EQ(before, c.stored(release)) << "the page shows the set";
        const int steps = undoCountOf(m());
        c.edit(*page);
        EXPECT_EQ(undoCountOf(m()), steps + 1) << "one change";
        EXPECT_EQ(lastUndoName(), c.undoName);
        EXPECT_NE(c.stored(release), before) << "the change reached the set";
        EXPECT_EQ(c.shown(*page), c.stored(release));
        if (std::string(c.name) == "MakeCurrent") {
            EXPECT_EQ(current(true), release);
            screenshot("option-set-page-made-current");
        }
        m()->undo();
        QApplication::processEvents();
        EXPECT_EQ(c.stored(release), before) << "undone";
        EXPECT_EQ(c.shown(*page), before) << "the page follows the undo";
    }
    EXPECT_EQ(current(true), original);
    EXPECT_FALSE(m()->in_transaction());
}

// The box by set: checked and disabled for the current set of its own
// kind, unchecked and enabled for any other.
struct BoxCase {
    const char* name;
    bool alter;
    bool madeHere;  // a new set, else the model's current one
};
const BoxCase kBoxes[] = {
    {"CurrentForward", false, false},
    {"CurrentAlter", true, false},
    {"OtherForward", false, true},
    {"OtherAlter", true, true},
};

TEST_F(OptionSetPageTest, MakeCurrentIsCheckedAndDisabledOnlyForTheCurrentSetOfItsKind) {
    opf::object* forward = current(true);
    opf::object* alter = current(false);
    ASSERT_NE(forward, nullptr);
    ASSERT_NE(alter, nullptr);
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.name);
        opf::object* set = c.madeHere ? makeSet(std::string(c.name) + " Options", c.alter) : (c.alter ? alter : forward);
        ASSERT_NE(set, nullptr);
        CnubixSchemaGenOptionsPP* page = select(set);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->optionsTree()->optionSet(), set);
        EXPECT_EQ(page->makeCurrent()->isChecked(), !c.madeHere);
        EXPECT_EQ(page->makeCurrent()->isEnabled(), c.madeHere);
        if (!c.madeHere) {
            clickBox(page->makeCurrent());  // disabled: nothing happens
            EXPECT_TRUE(page->makeCurrent()->isChecked());
            continue;
        }
        clickBox(page->makeCurrent());
        EXPECT_EQ(current(!c.alter), set);
        EXPECT_EQ(current(c.alter), c.alter ? forward : alter) << "the other kind keeps its set";
        EXPECT_TRUE(page->makeCurrent()->isChecked());
        EXPECT_FALSE(page->makeCurrent()->isEnabled());
        // Another part of the program makes the former set current again: the page follows.
        opf::transaction_object change(m(), "Set By Test");
        ASSERT_TRUE(root()->set_property(c.alter ? kCurrentAlter : kCurrentForward,
                                         opf::reference_property(c.alter ? alter : forward)));
        ASSERT_TRUE(change.commit());
        QApplication::processEvents();
        EXPECT_FALSE(page->makeCurrent()->isChecked());
        EXPECT_TRUE(page->makeCurrent()->isEnabled());
    }
}

TEST_F(OptionSetPageTest, AMakeCurrentTheModelRefusesChangesNothing) {
    opf::object* original = current(true);
    opf::object* release = makeSet("Release Options", false);
    CnubixSchemaGenOptionsPP* page = select(release);
    ASSERT_NE(page, nullptr);
    Veto veto(kCurrentForward);
    root()->attach(&veto);
    const int steps = undoCountOf(m());
    clickBox(page->makeCurrent());
    root()->detach(&veto);
    EXPECT_EQ(current(true), original);
    EXPECT_EQ(undoCountOf(m()), steps);
    EXPECT_FALSE(m()->in_transaction());
    EXPECT_FALSE(page->makeCurrent()->isChecked()) << "the box shows what the model kept";
    EXPECT_TRUE(page->makeCurrent()->isEnabled());
}

// --- the generation sheet's option sets --------------------------------------------------

TEST_F(OptionSetPageTest, ANewSetTheModelRefusesLeavesNoEntryInTheSheetsList) {
    opf::object* original = current(true);
    ASSERT_NE(original, nullptr);
    GenerateDatabaseSheet sheet(m(), &frame());
    ASSERT_TRUE(sheet.start());
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    QComboBox* sets = sheet.optionSetPage()->optionSets();
    const QStringList entries = itemsOf(sets);
    const std::size_t children = root()->children().size();
    const int steps = undoCountOf(m());
    Veto veto(kCurrentForward);
    root()->attach(&veto);
    choose(sets, "<New>");
    root()->detach(&veto);
    EXPECT_EQ(root()->children().size(), children) << "the set made went with the rollback";
    EXPECT_EQ(itemsOf(sets), entries) << "and its entry with it";
    EXPECT_EQ(sets->currentText(), nameOf(original));
    EXPECT_EQ(sheet.optionSetPage()->optionsTree()->optionSet(), original);
    EXPECT_EQ(undoCountOf(m()), steps);
    EXPECT_FALSE(m()->in_transaction());
    // Accepted, the new set has its entry and is shown.
    choose(sets, "<New>");
    ASSERT_EQ(sets->count(), entries.size() + 1);
    EXPECT_NE(current(true), original);
    EXPECT_EQ(sets->currentText(), nameOf(current(true)));
    sheet.reject();
}

// --- the change script's count -----------------------------------------------------------

struct CountCase {
    const char* typed;
    int stored;  // the count afterwards; the one before is 5
    bool refused;
};
const CountCase kCounts[] = {
    {"0", 5, true},
    {"2147483648", 5, true},
    {"99999999999999999999", 5, true},
    {"", 1, false},
    {"12", 12, false},
    {"2147483647", INT_MAX, false},
};

TEST_F(OptionSetPageTest, TheChangeCountRefusesZeroAndCountsBeyondTheIntRange) {
    shell::nubixSingleton& state = shell::nubixSingleton::instance();
    const QString scopeBefore = state.alterScopeName();
    const int countBefore = state.alterScopeCount();
    QDialog dialog(&frame());
    auto* layout = new QVBoxLayout(&dialog);
    auto* scope = new ChangeScriptScopeBox(m(), &dialog);
    layout->addWidget(scope);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    clickBox(scope->lastChanges());
    ASSERT_TRUE(scope->count()->isVisible());
    for (const CountCase& c : kCounts) {
        SCOPED_TRACE(c.typed);
        state.setAlterScopeCount(5);
        scope->showState();
        ASSERT_EQ(scope->count()->text(), "5");
        const QStringList before = messages();
        typeInto(dialog, scope->count(), c.typed);
        EXPECT_EQ(state.alterScopeCount(), c.stored);
        EXPECT_EQ(scope->count()->text(), QString::number(c.stored));
        const QStringList told = messages().mid(before.size());
        if (c.refused) {
            EXPECT_EQ(told, QStringList{"The number of changes must be a whole number from 1 to 2147483647."});
        } else {
            EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
        }
    }
    state.setAlterScopeName(scopeBefore);
    state.setAlterScopeCount(countBefore);
}

}  // namespace
}  // namespace qm::tools
