// "Explorer List Wizard" on the PostgreSQL sample in the real main window:
// the choice of a chain of types, the walk through the levels' filters,
// Finish as one undoable change that names the list, coming back to change
// the types, Cancel leaving the model's file as it was, one list made per
// value of the leaf's filter, and a refusal of the model taking the run back.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "explorer_list_wizard.h"
#include "frame/main_frame.h"
#include "nbx/explorer_lists.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object_filters.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "wizard_model_test.h"

namespace qm::shell::testing {
namespace {

using Lists = nbx::NBXExplorerLists;
using wizards::ExplorerListWizard;
namespace type = nbx::meta_type;

std::vector<opf::object*> listsOf(const opf::model* m) {
    std::vector<opf::object*> found;
    opf::children_by_type(const_cast<opf::model*>(m)->as_object(), found, type::explorer_list);
    return found;
}

// The object types of the list's levels, from the top.
std::vector<std::uint32_t> levelTypes(const opf::object* list) {
    std::vector<std::uint32_t> types;
    for (const opf::object* level = Lists::childLevel(list); level != nullptr; level = Lists::childLevel(level))
        types.push_back(nbx::NBXObjectFilterOwner::objType(level));
    return types;
}

class ExplorerListWizardTest : public WizardModelTest<ExplorerListWizard> {
protected:
    void SetUp() override {
        WizardModelTest::SetUp();
        if (model != nullptr) listsBefore = listsOf(model).size();
    }

    QString typeName(std::uint32_t t) const {
        return QString::fromStdString(nbx::NBXModel::metaNameObj(model, t, nbx::NBXModel::databaseType(model)));
    }
    QString pathText(const std::vector<std::uint32_t>& chain) const {
        QStringList names;
        for (const std::uint32_t t : chain) names << typeName(t);
        return names.join('.');
    }
    void open(opf::object* list = nullptr) {
        wizard = std::make_unique<ExplorerListWizard>(model, model->as_object(), &frame(), list);
        ASSERT_TRUE(wizard->start());
        wizard->show();
        QApplication::processEvents();
    }
    // Chooses the chain of types on the first page and goes on to the filters.
    void choose(const std::vector<std::uint32_t>& chain) {
        ASSERT_EQ(wizard->currentPage(), wizard->listTypePage());
        ASSERT_TRUE(wizard->listTypePage()->selectPath(pathText(chain))) << pathText(chain).toStdString();
        click(wizard->nextButton());
        ASSERT_EQ(wizard->currentPage(), wizard->filterPage());
    }
    int filterByAListedValue(bool eachValue) {
        return qm::shell::testing::filterByAListedValue(wizard->filterPage()->editor(), eachValue);
    }
    bool finishShows() const { return wizard->finishButton()->isVisible() && wizard->finishButton()->isEnabled(); }
    bool nextShows() const { return wizard->nextButton()->isVisible() && wizard->nextButton()->isEnabled(); }

    std::size_t listsBefore = 0;
};

struct WalkCase {
    const char* what;
    std::vector<std::uint32_t> chain;
    bool leafFilterTestsAValue;
};

class ExplorerListWizardWalk : public ExplorerListWizardTest, public ::testing::WithParamInterface<WalkCase> {};

// Level by level to the leaf, where Finish names the list after the leaf
// (and its filter, when it tests a value) in one change that Undo takes back.
TEST_P(ExplorerListWizardWalk, FinishAtTheLeafNamesTheListInOneUndoableChange) {
    const WalkCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const QByteArray before = savedBytes("before.nbx");
    open();
    EXPECT_EQ(wizard->windowTitle(), "Explorer List Wizard - Specify List Type");
    EXPECT_FALSE(wizard->backButton()->isVisible());
    EXPECT_FALSE(wizard->finishButton()->isVisible());
    EXPECT_FALSE(wizard->nextButton()->isEnabled()) << "no type chosen yet";
    EXPECT_EQ(lastUndoName(), undoBefore) << "nothing is made before Next";
    if (c.chain.size() == 2 && !c.leafFilterTestsAValue) {
        ASSERT_TRUE(wizard->listTypePage()->selectPath(pathText(c.chain)));
        EXPECT_TRUE(nextShows()) << "a chain chosen";
        shot("explorer-list-wizard-types");
    }
    choose(c.chain);
    EXPECT_EQ(wizard->windowTitle(), "Explorer List Wizard - Specify Object Filters");
    for (std::size_t level = 0; level < c.chain.size(); ++level) {
        const bool leaf = level + 1 == c.chain.size();
        const std::vector<QLabel*>& labels = wizard->filterPage()->levelLabels();
        ASSERT_EQ(labels.size(), c.chain.size());
        for (std::size_t at = 0; at < labels.size(); ++at) {
            EXPECT_EQ(labels[at]->font().bold(), at == level) << "the current level is bold";
            EXPECT_TRUE(labels[at]->text().startsWith(typeName(c.chain[at]))) << labels[at]->text().toStdString();
            // A level once shown tests all its objects, and says so.
            EXPECT_EQ(labels[at]->text().contains(" - "), at <= level) << labels[at]->text().toStdString();
        }
        EXPECT_TRUE(wizard->backButton()->isVisible());
        EXPECT_EQ(finishShows(), leaf);
        EXPECT_EQ(nextShows(), !leaf);
        EXPECT_EQ(wizard->filterPage()->runAgainBox()->isVisible(), leaf);
        if (level == 1) shot("explorer-list-wizard-second-level");
        if (!leaf) click(wizard->nextButton());
    }
    if (c.leafFilterTestsAValue) {
        ASSERT_GT(filterByAListedValue(false), 0);
    }
    const opf::object* leafFilter = wizard->currentFilter();
    ASSERT_NE(leafFilter, nullptr);
    const std::string filterName = opf::object_name(leafFilter);
    click(wizard->finishButton());
    EXPECT_EQ(wizard->result(), QDialog::Accepted);

    ASSERT_EQ(listsOf(model).size(), listsBefore + 1);
    opf::object* list = wizard->list();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(levelTypes(list), c.chain);
    const std::string leafName = typeName(c.chain.back()).toStdString();
    EXPECT_EQ(opf::object_name(list), c.leafFilterTestsAValue ? leafName + " (" + filterName + ")" : leafName);
    EXPECT_EQ(lastUndoName(), "Create Explorer List");
    if (!c.leafFilterTestsAValue) {
        std::vector<opf::object*> shown;
        Lists::results(list, shown);
        // The objects along the chain: the model's tables, then their columns.
        std::vector<opf::object*> all{model->as_object()};
        for (const std::uint32_t t : c.chain) {
            std::vector<opf::object*> below;
            for (const opf::object* o : all) opf::children_by_type(o, below, t);
            all = below;
        }
        EXPECT_EQ(shown.size(), all.size()) << "a list of all objects shows them all";
        EXPECT_FALSE(shown.empty());
    }

    model->undo();
    EXPECT_EQ(listsOf(model).size(), listsBefore);
    EXPECT_EQ(lastUndoName(), undoBefore) << "one step took all of it back";
    EXPECT_EQ(savedBytes("after.nbx"), beforeButLastId(before));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExplorerListWizardWalk,
    ::testing::Values(WalkCase{"one level of all tables", {type::table}, false},
                      WalkCase{"the columns of tables", {type::table, type::column}, false},
                      WalkCase{"tables whose filter tests a value", {type::table}, true},
                      WalkCase{"the indexes of tables, the leaf testing a value", {type::table, type::index}, true}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(ExplorerListWizardTest, CancelAfterNextLeavesTheModelsFileAsItWas) {
    const QByteArray before = savedBytes("before.nbx");
    open();
    choose({type::table, type::column});
    click(wizard->nextButton());
    click(wizard->cancelButton());
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
    EXPECT_EQ(listsOf(model).size(), listsBefore);
    EXPECT_EQ(lastUndoName(), undoBefore) << "nothing to undo";
    EXPECT_EQ(savedBytes("after.nbx"), beforeButLastId(before));
}

struct ReworkCase {
    const char* what;
    std::vector<std::uint32_t> first, second;
    bool topLevelKept;
};

class ExplorerListWizardBack : public ExplorerListWizardTest, public ::testing::WithParamInterface<ReworkCase> {};

// Back walks up the levels, then to the types; another chain chosen there
// rebuilds the list within the same run: a level of another type goes with
// everything below it, the levels past the end of a shorter chain go too.
TEST_P(ExplorerListWizardBack, AnotherChainChosenOnComingBackRebuildsTheLevels) {
    const ReworkCase& c = GetParam();
    SCOPED_TRACE(c.what);
    open();
    choose(c.first);
    const opf::object* top = Lists::childLevel(wizard->list());
    for (std::size_t level = 1; level < c.first.size(); ++level) click(wizard->nextButton());
    for (std::size_t level = c.first.size(); level > 1; --level) {
        click(wizard->backButton());
        ASSERT_EQ(wizard->currentPage(), wizard->filterPage()) << "Back goes up a level first";
        EXPECT_TRUE(wizard->filterPage()->levelLabels()[level - 2]->font().bold());
    }
    click(wizard->backButton());
    ASSERT_EQ(wizard->currentPage(), wizard->listTypePage());
    EXPECT_EQ(wizard->listTypePage()->typeCombo()->currentText(), pathText(c.first)) << "the list's chain is shown";
    choose(c.second);
    EXPECT_EQ(levelTypes(wizard->list()), c.second);
    EXPECT_EQ(Lists::childLevel(wizard->list()) == top, c.topLevelKept);
    EXPECT_EQ(Lists::leafLevel(wizard->list()) != nullptr &&
                  nbx::NBXObjectFilterOwner::objType(Lists::leafLevel(wizard->list())) == c.second.back(),
              true)
        << "the last level of the chain is the leaf";
    while (!finishShows()) click(wizard->nextButton());
    click(wizard->finishButton());
    EXPECT_EQ(listsOf(model).size(), listsBefore + 1) << "one list however often the chain changed";
    EXPECT_EQ(lastUndoName(), "Create Explorer List");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExplorerListWizardBack,
    ::testing::Values(ReworkCase{"another first type", {type::table, type::column}, {type::view}, false},
                      ReworkCase{"a shorter chain", {type::table, type::column}, {type::table}, true},
                      ReworkCase{"a longer chain", {type::table}, {type::table, type::index}, true}),
    [](const ::testing::TestParamInfo<ReworkCase>& info) { return "case" + std::to_string(info.index); });

// A list given to the wizard is reworked in place.
TEST_F(ExplorerListWizardTest, AGivenListIsReworkedInPlaceAndUndoRestoresIt) {
    opf::object* tables = nullptr;
    for (opf::object* l : listsOf(model))
        if (levelTypes(l) == std::vector<std::uint32_t>{type::table}) tables = l;
    ASSERT_NE(tables, nullptr) << "the sample lists its tables";
    const std::string nameBefore = opf::object_name(tables);
    open(tables);
    EXPECT_EQ(wizard->listTypePage()->typeCombo()->currentText(), typeName(type::table));
    EXPECT_TRUE(nextShows());
    choose({type::table, type::column});
    click(wizard->nextButton());
    shot("explorer-list-wizard-rework");
    click(wizard->finishButton());
    EXPECT_EQ(wizard->list(), tables);
    EXPECT_EQ(levelTypes(tables), (std::vector<std::uint32_t>{type::table, type::column}));
    EXPECT_EQ(listsOf(model).size(), listsBefore);
    model->undo();
    EXPECT_EQ(levelTypes(tables), std::vector<std::uint32_t>{type::table});
    EXPECT_EQ(opf::object_name(tables), nameBefore);
}

// "Create One for Each Value" on the leaf: Finish leaves one list per value,
// each named after the leaf and its filter, and no template list.
TEST_F(ExplorerListWizardTest, OneListPerValueReplacesTheTemplate) {
    open();
    choose({type::table});
    const int values = filterByAListedValue(true);
    ASSERT_GT(values, 1);
    shot("explorer-list-wizard-one-per-value");
    click(wizard->finishButton());
    EXPECT_EQ(wizard->list(), nullptr) << "nothing for the caller to select";
    const std::vector<opf::object*> lists = listsOf(model);
    ASSERT_EQ(lists.size(), listsBefore + static_cast<std::size_t>(values));
    const std::string prefix = typeName(type::table).toStdString() + " (";
    int named = 0;
    for (const opf::object* l : lists) {
        const std::string name = opf::object_name(l);
        if (name.rfind(prefix, 0) != 0) continue;
        ++named;
        const opf::object* f = Lists::leafFilter(l);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(name, prefix + opf::object_name(f) + ")");
        EXPECT_FALSE(nbx::NBXObjectFilter::isSpecialCaseValue(f)) << "each copy tests one value";
    }
    EXPECT_EQ(named, values);
    EXPECT_EQ(lastUndoName(), "Create Explorer List");
    model->undo();
    EXPECT_EQ(listsOf(model).size(), listsBefore);
}

// A copy the model refuses to make takes the whole run back: no template
// left over, no part of the lists, nothing to undo.
TEST_F(ExplorerListWizardTest, ACopyTheModelRefusesTakesTheRunBack) {
    const QByteArray before = savedBytes("before.nbx");
    open();
    choose({type::table});
    ASSERT_GT(filterByAListedValue(true), 1);
    RefuseChanges refuse;
    ASSERT_TRUE(model->as_object()->attach(&refuse));
    click(wizard->finishButton());
    ASSERT_TRUE(model->as_object()->detach(&refuse));
    EXPECT_FALSE(wizard->isVisible()) << "the run is over";
    EXPECT_EQ(listsOf(model).size(), listsBefore);
    EXPECT_EQ(lastUndoName(), undoBefore);
    EXPECT_EQ(savedBytes("after.nbx"), beforeButLastId(before));
}

}  // namespace
}  // namespace qm::shell::testing
