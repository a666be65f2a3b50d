// The rules of the check-box trees apart from any page: a folder's box over
// the object rows below it, a recursive state that leaves option rows alone,
// the finders over an empty and a filled tree, the reader of an object-vector
// property, and the order the Perspective page re-sorts its rows in.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "contents/check_tree.h"
#include "contents/display_path.h"
#include "contents/displayed_contents_tree.h"
#include "contents/model_subset_tree.h"
#include "domain_framework.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::pages::settings {
namespace {

class ContentsTrees : public ::testing::Test {
protected:
    void SetUp() override {
        nbx_test::domain_framework();
        root_ = nbx_test::new_model_root();
        ASSERT_NE(root_, nullptr);
        opf::transaction_object made(root_->model(), "Tables");
        for (int i = 0; i < 3; ++i) {
            opf::object* t = opf::framework::instance().create_object(nbx::meta_type::table, root_);
            ASSERT_NE(t, nullptr);
            tables_.push_back(t);
        }
        ASSERT_TRUE(made.commit());
    }
    // A row of the kind below the parent (the tree's top for null).
    TreeRow* add(TreeRow* parent, int kind, opf::object* object, int state, std::uint32_t property = 0) {
        auto* row = new TreeRow;
        row->kind = kind;
        row->object = object;
        row->property = property;
        if (parent != nullptr)
            parent->addChild(row);
        else
            tree_.addTopLevelItem(row);
        row->setState(state);
        return row;
    }

    opf::object* root_ = nullptr;
    std::vector<opf::object*> tables_;
    CheckBoxTree tree_;
};

TEST_F(ContentsTrees, AFolderBoxSumsUpTheObjectRowsBelowIt) {
    constexpr int on = box::checked;
    constexpr int off = box::empty;
    struct Case {
        const char* what;
        std::vector<int> states;   // of the object rows, in order
        bool firstDisabled;
        int folder;
    };
    const Case cases[] = {
        {"no object rows", {}, false, box::empty},
        {"all attached", {on, on, on}, false, box::checked},
        {"none attached", {off, off, off}, false, box::empty},
        {"some attached", {on, off, on}, false, box::mixed},
        {"the first differs", {off, on, on}, false, box::mixed},
        // Rows chosen by filters cannot be toggled: their folder neither.
        {"chosen by filters", {box::checkedFixed, box::checkedFixed, box::checkedFixed}, true, box::checkedFixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tree_.clear();
        TreeRow* folder = add(nullptr, subset_row::instances, nullptr, box::empty);
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            TreeRow* row = add(folder, subset_row::object, tables_[i], c.states[i]);
            if (i == 0 && c.firstDisabled) row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
        }
        // A filter row is no object row: it never counts.
        add(folder, subset_row::filter, nullptr, box::none);
        EXPECT_EQ(CPPModelSubsetTree::folderCheckState(folder), c.folder);
    }
}

TEST_F(ContentsTrees, ARecursiveStateLeavesTheOptionRowsAlone) {
    TreeRow* type = add(nullptr, subset_row::type, nullptr, box::empty);
    TreeRow* option = add(type, subset_row::option, nullptr, box::empty, 92);
    TreeRow* folder = add(type, subset_row::instances, nullptr, box::empty);
    TreeRow* object = add(folder, subset_row::object, tables_[0], box::empty);
    CPPModelSubsetTree::setCheckState(type, box::checked, true);
    EXPECT_EQ(type->state(), box::checked);
    EXPECT_EQ(option->state(), box::empty) << "an option keeps its own state";
    EXPECT_EQ(object->state(), box::checked);
    // No box on a disabled row: nothing changes.
    object->setFlags(object->flags() & ~Qt::ItemIsEnabled);
    CPPModelSubsetTree::setCheckState(object, box::none, false);
    EXPECT_EQ(object->state(), box::checked);
}

TEST_F(ContentsTrees, TheFindersSearchDepthFirstAndFindNothingInAnEmptyTree) {
    EXPECT_EQ(findTreeItemOfObject(tree_, tables_[0]), nullptr);
    TreeRow* first = add(nullptr, 1, tables_[0], box::empty);
    TreeRow* nested = add(add(first, 4, nullptr, box::none), 5, tables_[1], box::empty);
    TreeRow* second = add(nullptr, 1, tables_[2], box::empty);
    EXPECT_EQ(findTreeItemOfObject(tree_, tables_[0]), first);
    EXPECT_EQ(findTreeItemOfObject(tree_, tables_[1]), nested);
    EXPECT_EQ(findTreeItemOfObject(tree_, tables_[2]), second);
    EXPECT_EQ(findTreeItemOfObject(tree_, root_), nullptr);
    EXPECT_EQ(findTreeItemByKind(tree_, first, 5), nested);
    EXPECT_EQ(nextSibling(first), second);
    EXPECT_EQ(nextSibling(second), nullptr);
}

TEST_F(ContentsTrees, TheReferencedObjectsAreAppendedInTheVectorsOrder) {
    constexpr std::uint32_t displayedChildOrder = 1178;
    std::vector<opf::object*> out{root_};
    // No value at all: the list stays as it was.
    appendReferencedObjects(tables_[0], out, displayedChildOrder);
    EXPECT_EQ(out, std::vector<opf::object*>{root_});
    appendReferencedObjects(nullptr, out, displayedChildOrder);
    EXPECT_EQ(out.size(), 1u);
    // The objects a subset's list holds, in order, after what was there.
    opf::transaction_object change(root_->model(), "Attach");
    opf::object* subset = opf::framework::instance().create_object(nbx::meta_type::model_subset, root_);
    ASSERT_NE(subset, nullptr);
    opf::object* list = opf::framework::instance().create_object(nbx::meta_type::attached_type, subset);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->set_property(1117, opf::int_property(nbx::meta_type::table)));
    for (opf::object* t : {tables_[2], tables_[0]})
        ASSERT_TRUE(list->append_vecprop_element(75, opf::reference_property(t)));
    ASSERT_TRUE(change.commit());
    appendReferencedObjects(list, out, 75);
    EXPECT_EQ(out, (std::vector<opf::object*>{root_, tables_[2], tables_[0]}));
}

TEST_F(ContentsTrees, AfterAMoveTheEntriesStandBeforeTheHeadersPropertiesFirst) {
    TreeRow* children = add(nullptr, display_row::header, nullptr, box::none);
    children->setText(0, "Other Table Children");
    TreeRow* properties = add(nullptr, display_row::header, nullptr, box::none);
    properties->setText(0, "Other Table Properties");
    TreeRow* entry = add(nullptr, display_row::property, tables_[0], box::checked);
    entry->setText(0, "Name");
    EXPECT_LT(CnubixDiagramDisplayTree::compareItems(properties, children), 0);
    EXPECT_GT(CnubixDiagramDisplayTree::compareItems(children, properties), 0);
    EXPECT_LT(CnubixDiagramDisplayTree::compareItems(entry, properties), 0);
    EXPECT_GT(CnubixDiagramDisplayTree::compareItems(children, entry), 0);
    EXPECT_EQ(CnubixDiagramDisplayTree::findOtherHeader(children, " Properties"), properties);
    EXPECT_EQ(CnubixDiagramDisplayTree::findOtherHeader(entry, " Children"), nullptr) << "only what follows";
}

}  // namespace
}  // namespace qm::pages::settings
