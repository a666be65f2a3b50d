// "Model Subset Wizard" on the PostgreSQL sample in the real main window: the
// walk through its pages by hand and by filter, Finish as one undoable
// change with the subset's diagram opened, Cancel leaving the model's file
// as it was, and one subset made per value of a filter.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "frame/main_frame.h"
#include "model_subset_wizard.h"
#include "nbx/display_choices.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model_files.h"
#include "nbx/object_filters.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/message.h"
#include "wizard_model_test.h"

namespace qm::shell::testing {
namespace {

using wizards::ModelSubsetWizard;

std::vector<opf::object*> subsetsOf(const opf::model* m) {
    std::vector<opf::object*> found;
    opf::children_by_type(const_cast<opf::model*>(m)->as_object(), found, nbx::meta_type::model_subset);
    return found;
}

opf::object* subsetNamed(const opf::model* m, const std::string& name) {
    for (opf::object* s : subsetsOf(m))
        if (opf::object_name(s) == name) return s;
    return nullptr;
}

std::vector<std::string> memberNames(const opf::object* subset, const opf::model* m) {
    std::vector<opf::object*> tables;
    opf::children_by_type(const_cast<opf::model*>(m)->as_object(), tables, nbx::meta_type::table);
    std::vector<std::string> names;
    for (const opf::object* t : tables)
        if (nbx::diagrams::NBXDisplayChoices::subsetContains(subset, t)) names.push_back(opf::object_name(t));
    std::sort(names.begin(), names.end());
    return names;
}

class ModelSubsetWizardTest : public WizardModelTest<ModelSubsetWizard> {
protected:
    void SetUp() override {
        WizardModelTest::SetUp();
        if (model != nullptr) subsetsBefore = subsetsOf(model).size();
    }

    void open(opf::object* subset = nullptr) {
        wizard = std::make_unique<ModelSubsetWizard>(model, &frame(), subset, [this](opf::object* d, bool layOut) {
            opened.push_back({d, layOut});
        });
        ASSERT_TRUE(wizard->start());
        wizard->show();
        QApplication::processEvents();
    }
    void chooseTables() {
        ASSERT_TRUE(wizard->objectTypePage()->selectType(nbx::meta_type::table));
        click(wizard->nextButton());
    }
    // Ticks the box of each named row of the members tree.
    void tick(const std::vector<QString>& names) {
        QTreeWidget* tree = wizard->manualPage()->tree();
        for (const QString& name : names) {
            const QList<QTreeWidgetItem*> rows = tree->findItems(name, Qt::MatchEndsWith);
            ASSERT_EQ(rows.size(), 1) << name.toStdString();
            rows.front()->setCheckState(0, Qt::Checked);
        }
    }
    std::size_t subsetsBefore = 0;
    std::vector<std::pair<opf::object*, bool>> opened;
};

struct HandCase {
    const char* what;
    std::vector<std::vector<QString>> loops;  // the tables ticked on each pass
    std::vector<std::string> members;
};

class ModelSubsetWizardByHand : public ModelSubsetWizardTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(ModelSubsetWizardByHand, FinishCommitsOneChangeThatUndoTakesBackWhole) {
    const HandCase& c = GetParam();
    const QByteArray before = savedBytes("before.nbx");
    open();
    EXPECT_EQ(wizard->windowTitle(), "Model Subset Wizard - Select An Object Type");
    EXPECT_FALSE(wizard->backButton()->isVisible()) << "the first page offers Next and Finish";
    EXPECT_FALSE(wizard->nextButton()->isEnabled()) << "no type chosen yet";
    wizard->objectTypePage()->nameEdit()->setText("Orders Only");
    for (std::size_t pass = 0; pass < c.loops.size(); ++pass) {
        ASSERT_EQ(wizard->currentPage(), wizard->objectTypePage()) << "pass " << pass;
        chooseTables();
        EXPECT_EQ(wizard->windowTitle(), "Model Subset Wizard - Specify Model Subset Type");
        EXPECT_EQ(wizard->howPage()->manualButton()->text(), "Manually select the Tables that you want in your Diagrams");
        click(wizard->nextButton());
        ASSERT_EQ(wizard->currentPage(), wizard->manualPage());
        tick(c.loops[pass]);
        if (pass == 0) shot("model-subset-wizard-manual");
        if (pass + 1 < c.loops.size()) click(wizard->nextButton());  // back to the next object type
    }
    click(wizard->finishButton());
    EXPECT_EQ(wizard->result(), QDialog::Accepted);

    opf::object* subset = subsetNamed(model, "Orders Only");
    ASSERT_NE(subset, nullptr) << c.what;
    EXPECT_EQ(memberNames(subset, model), c.members) << c.what;
    EXPECT_EQ(lastUndoName(), "Create Model Subset") << c.what;
    std::vector<opf::object*> lists;
    opf::children_by_type(subset, lists, nbx::meta_type::attached_type);
    EXPECT_EQ(lists.size(), 1u) << "one list per type, however often it was chosen";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().first->owner(), subset) << "the subset's diagram is opened";
    EXPECT_TRUE(opened.front().second) << "and laid out";

    model->undo();
    EXPECT_EQ(subsetsOf(model).size(), subsetsBefore) << c.what;
    EXPECT_EQ(lastUndoName(), undoBefore) << "one step took all of it back";
    EXPECT_EQ(savedBytes("after.nbx"), beforeButLastId(before)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelSubsetWizardByHand,
    ::testing::Values(HandCase{"Finish with no table ticked", {{}}, {}},
                      HandCase{"two tables ticked in one pass", {{"CUSTOMER", "ORDERS"}}, {"CUSTOMER", "ORDERS"}},
                      HandCase{"a table added on a second pass", {{"ORDERS"}, {"PRODUCT"}}, {"ORDERS", "PRODUCT"}}),
    [](const ::testing::TestParamInfo<HandCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(ModelSubsetWizardTest, FinishOnTheFirstPageMakesTheNamedSubsetWithItsDiagram) {
    open();
    wizard->objectTypePage()->nameEdit()->setText("First Page");
    ASSERT_TRUE(wizard->objectTypePage()->selectType(nbx::meta_type::table));
    click(wizard->finishButton());
    opf::object* subset = subsetNamed(model, "First Page");
    ASSERT_NE(subset, nullptr);
    std::vector<opf::object*> diagrams, lists;
    opf::children_by_type(subset, diagrams, nbx::meta_type::diagram);
    opf::children_by_type(subset, lists, nbx::meta_type::attached_type);
    EXPECT_EQ(diagrams.size(), 1u);
    EXPECT_EQ(lists.size(), 1u);
    EXPECT_EQ(lastUndoName(), "Create Model Subset");
}

TEST_F(ModelSubsetWizardTest, CancelAfterSeveralLoopsLeavesTheModelsFileAsItWas) {
    const QByteArray before = savedBytes("before.nbx");
    open();
    wizard->objectTypePage()->nameEdit()->setText("Taken Back");
    for (const std::vector<QString>& ticked : {std::vector<QString>{"CUSTOMER"}, std::vector<QString>{"ORDERS"}}) {
        chooseTables();
        click(wizard->nextButton());
        tick(ticked);
        click(wizard->nextButton());
        ASSERT_EQ(wizard->currentPage(), wizard->objectTypePage()) << "Next loops back to the object types";
    }
    EXPECT_TRUE(wizard->objectTypePage()->typeList()->currentItem()->text().startsWith("Table"));
    EXPECT_FALSE(wizard->objectTypePage()->typeList()->currentItem()->text().endsWith(" *"))
        << "a type the subset has a list for is no longer marked";
    click(wizard->cancelButton());
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
    EXPECT_EQ(subsetsOf(model).size(), subsetsBefore);
    EXPECT_EQ(lastUndoName(), undoBefore) << "nothing to undo";
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(savedBytes("after.nbx"), beforeButLastId(before));
}

TEST_F(ModelSubsetWizardTest, UncheckingAllTypesUnchecksAndDisablesTemplates) {
    open();
    auto& page = *wizard->objectTypePage();
    const int tablesAndViews = page.typeList()->count();
    click(page.allTypesBox());
    EXPECT_GT(page.typeList()->count(), tablesAndViews);
    click(page.templatesBox());
    const int withTemplates = page.typeList()->count();
    EXPECT_GT(withTemplates, tablesAndViews);
    click(page.allTypesBox());
    EXPECT_FALSE(page.templatesBox()->isChecked());
    EXPECT_FALSE(page.templatesBox()->isEnabled());
    EXPECT_EQ(page.typeList()->count(), tablesAndViews);
    click(wizard->cancelButton());
}

TEST_F(ModelSubsetWizardTest, AGivenSubsetThatShowsTablesIsOpenedButNotLaidOutAgain) {
    opf::object* main = subsetsOf(model).front();
    ASSERT_FALSE(memberNames(main, model).empty()) << "the sample's subset shows its tables";
    const std::vector<std::string> members = memberNames(main, model);
    open(main);
    EXPECT_EQ(wizard->objectTypePage()->nameEdit()->text().toStdString(), opf::object_name(main));
    click(wizard->finishButton());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(opened.front().second);
    EXPECT_EQ(subsetsOf(model).size(), subsetsBefore);
    EXPECT_EQ(memberNames(main, model), members);
}

class ModelSubsetWizardPerValue : public ModelSubsetWizardTest {
protected:
    int openOnAFilterPerValue() {
        open();
        wizard->objectTypePage()->nameEdit()->setText("Per Value");
        chooseTables();
        click(wizard->howPage()->byFilterButton());
        click(wizard->nextButton());
        EXPECT_EQ(wizard->currentPage(), wizard->autoPage());
        EXPECT_EQ(wizard->windowTitle(), "Model Subset Wizard - Auto Select Model Subset Members");
        return filterByAListedValue(wizard->autoPage()->editor(), true);
    }
};

// Next and Back are held, and Finish leaves one subset per value, named
// after the template with the filter's name, each diagram laid out, no template.
TEST_F(ModelSubsetWizardPerValue, FinishMakesOneSubsetPerValueInPlaceOfTheTemplate) {
    const int valueCount = openOnAFilterPerValue();
    ASSERT_GT(valueCount, 1);
    EXPECT_FALSE(wizard->nextButton()->isEnabled());
    EXPECT_FALSE(wizard->backButton()->isEnabled());
    shot("model-subset-wizard-one-per-value");
    click(wizard->finishButton());

    EXPECT_EQ(subsetNamed(model, "Per Value"), nullptr) << "the template is gone";
    std::vector<opf::object*> made;
    for (opf::object* s : subsetsOf(model))
        if (opf::object_name(s).rfind("Per Value (", 0) == 0) made.push_back(s);
    EXPECT_EQ(static_cast<int>(made.size()), valueCount);
    EXPECT_EQ(static_cast<int>(opened.size()), valueCount);
    for (const auto& [diagram, layOut] : opened) {
        EXPECT_TRUE(layOut);
        EXPECT_NE(std::find(made.begin(), made.end(), diagram->owner()), made.end());
    }
    EXPECT_EQ(wizard->subset(), nullptr) << "nothing for the caller to select";
    EXPECT_EQ(lastUndoName(), "Create Model Subset");
    model->undo();
    EXPECT_EQ(subsetsOf(model).size(), subsetsBefore);
}

// A subset the model refuses to make takes the whole run back: no template
// left over, no part of the subsets, nothing to undo.
TEST_F(ModelSubsetWizardPerValue, ACopyTheModelRefusesTakesTheRunBack) {
    const QByteArray before = savedBytes("before.nbx");
    ASSERT_GT(openOnAFilterPerValue(), 1);
    RefuseChanges refuse;
    ASSERT_TRUE(model->as_object()->attach(&refuse));
    click(wizard->finishButton());
    ASSERT_TRUE(model->as_object()->detach(&refuse));
    EXPECT_FALSE(wizard->isVisible()) << "the run is over";
    EXPECT_EQ(subsetsOf(model).size(), subsetsBefore);
    EXPECT_EQ(lastUndoName(), undoBefore);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(savedBytes("after.nbx"), beforeButLastId(before));
}

}  // namespace
}  // namespace qm::shell::testing
