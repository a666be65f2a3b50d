// The Template Explorer's trees in the real window: categories listed by
// name or as the hierarchy of their templates, the modes set through the
// pane's menu and kept in the model's workspace.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <functional>

#include "application/nubix_singleton.h"
#include "explorer/library_explorers.h"
#include "frame/main_frame.h"
#include "item_menu_driving.h"
#include "layout/frame_layout.h"
#include "layout/template_sort_state.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "row_printer.h"
#include "support/window_fixture.h"
#include "templates_tree.h"
#include "tree_changes.h"

namespace qm::shell::testing {
namespace {

constexpr std::uint32_t kTemplateName = 1;
constexpr std::uint32_t kTableTemplate = nbx::meta_type::table_template;

QModelIndex templateItemNamed(const QAbstractItemModel& model, const QModelIndex& parent, const QString& text) {
    for (int row = 0; row < model.rowCount(parent); ++row)
        if (model.index(row, 0, parent).data().toString() == text) return model.index(row, 0, parent);
    return {};
}

class TemplatesTreeTest : public WindowTest {
public:
    // The pane is a tab beside the Model Explorer: brought to the front, as a click on its tab does.
    void showPane() const {
        QWidget* pane = frame().templateExplorer()->parentWidget();
        pane->show();
        pane->raise();
        QApplication::processEvents();
    }
    QTreeView* view() const { return frame().templateExplorer()->templatesTree(); }
    TemplateSortState& modes() const { return frame().frameLayout().templateSortState(); }

    // Table templates below the default one: BASE, WIDE of BASE, and ORPHAN
    // of none (a template inherits from one template at most).
    void makeTemplates() {
        opf::object* root = currentModel()->as_object();
        opf::object* standard = nbx::NBXModel::defaultDomain(currentModel(), kTableTemplate);
        ASSERT_NE(standard, nullptr);
        currentModel()->begin_transaction("Templates");
        opf::object* base = make("BASE", {standard}, root);
        make("WIDE", {base}, root);
        make("ORPHAN", {}, root);
        ASSERT_NE(currentModel()->end_transaction(), nullptr);
        QApplication::processEvents();
    }

    // The program showing a new model with those templates, its history cleared, the pane in front.
    opf::object* startWithTemplates() {
        start();
        opf::object* root = opf::framework::instance().create_object(1, nullptr);
        EXPECT_NE(root, nullptr);
        if (root == nullptr) return nullptr;
        nubixSingleton::instance().setCurrentModel(root->model(), {});
        QApplication::processEvents();
        showPane();
        makeTemplates();
        root->model()->clear_history();
        return root;
    }

    static opf::object* make(const std::string& name, const std::vector<opf::object*>& parents, opf::object* root) {
        opf::object* made = opf::framework::instance().create_object(kTableTemplate, root);
        EXPECT_NE(made, nullptr);
        if (made == nullptr) return nullptr;
        EXPECT_TRUE(made->set_property(kTemplateName, opf::string_property(name)));
        if (!made->inherits_from_list(0).empty() || made->inherits_from_at(0) != nullptr) {
            EXPECT_TRUE(made->cancel_inherits_from());
        }
        for (opf::object* parent : parents) EXPECT_TRUE(made->add_inherits_from(parent));
        std::vector<opf::object*> kept;
        EXPECT_EQ(made->inherits_from_list(kept, 0), parents.size()) << name;
        return made;
    }

    QModelIndex at(const QStringList& path) const {
        QModelIndex index;
        for (const QString& text : path) {
            index = templateItemNamed(*view()->model(), index, text);
            if (!index.isValid()) return {};
        }
        return index;
    }

    QStringList rows(const QStringList& path) const {
        const QModelIndex parent = at(path);
        if (!parent.isValid()) return {"<no " + path.join('/') + ">"};
        QStringList texts;
        for (int row = 0; row < view()->model()->rowCount(parent); ++row)
            texts << view()->model()->index(row, 0, parent).data().toString();
        return texts;
    }

    // Right-clicks the item (or a spot of the tree, for an empty path) and
    // chooses the nth enabled entry of that text (the last for -1), as the user does.
    void chooseMenuEntryAt(const QStringList& path, const QString& entry, int nth = 0) {
        bool chosen = false;
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            QList<QAction*> matching;
            for (QAction* action : menu->actions())
                if (action->text() == entry && action->isEnabled()) matching << action;
            // From the end when negative: the pane's own entries come last.
            const qsizetype pick = nth < 0 ? matching.size() + nth : nth;
            if (pick >= 0 && pick < matching.size()) {
                chosen = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(matching[pick]).center());
                return;
            }
            menu->close();
        });
        QPoint spot(view()->viewport()->width() / 2, view()->viewport()->height() - 4);
        if (!path.isEmpty()) {
            const QModelIndex item = at(path);
            ASSERT_TRUE(item.isValid()) << path.join('/').toStdString();
            view()->scrollTo(item);
            spot = view()->visualRect(item).center();
        }
        QContextMenuEvent request(QContextMenuEvent::Mouse, spot, view()->viewport()->mapToGlobal(spot));
        QApplication::sendEvent(view()->viewport(), &request);
        QTest::qWait(150);
        EXPECT_TRUE(chosen) << "no enabled entry " << entry.toStdString();
    }
};

const QString kCategory = "Table Templates";
const QStringList kByName{"<default>", "BASE", "ORPHAN", "WIDE"};

// Each step chooses an entry of the pane's menu, on the table templates'
// category or on an empty spot (the default mode), from the state the step
// before left.
TEST_F(TemplatesTreeTest, TheCategoryMenuSwitchesBetweenTheListAndTheHierarchy) {
    struct Step {
        QStringList on;  // empty: an empty spot of the tree
        QString entry;
        int nth;
        QStringList top;    // under the category
        QStringList below;  // under its first item
    };
    const std::vector<Step> steps{
        {{kCategory}, "Sort &Hierarchical", 0, {"<default>"}, {"BASE"}},
        {{kCategory}, "Sort &Alphabetical", 0, kByName, {}},
        // The default mode reaches a category without a mode of its own only.
        {{}, "Sort &Hierarchical", -1, kByName, {}},
        {{kCategory}, "&Reset to Default Sorting", 0, {"<default>"}, {"BASE"}},
        {{}, "Sort &Alphabetical", -1, kByName, {}},
    };
    start();
    opf::object* root = opf::framework::instance().create_object(1, nullptr);
    ASSERT_NE(root, nullptr);
    nubixSingleton::instance().setCurrentModel(root->model(), {});
    QApplication::processEvents();
    showPane();
    makeTemplates();
    ASSERT_EQ(rows({kCategory}), kByName);
    for (const Step& step : steps) {
        SCOPED_TRACE((step.on.join('/') + " " + step.entry).toStdString());
        chooseMenuEntryAt(step.on, step.entry, step.nth);
        EXPECT_EQ(rows({kCategory}), step.top);
        EXPECT_EQ(rows({kCategory, step.top.front()}), step.below);
        if (step.entry == "Sort &Hierarchical" && step.nth == 0) {
            EXPECT_EQ(rows({kCategory, "<default>", "BASE"}), QStringList{"WIDE"})
                << "a template of no parent is not in the hierarchy";
            view()->expand(at({kCategory}));
            view()->expand(at({kCategory, "<default>"}));
            view()->expand(at({kCategory, "<default>", "BASE"}));
            view()->scrollTo(at({kCategory}), QAbstractItemView::PositionAtTop);
            screenshot("template-explorer-hierarchical");
        }
    }
}

// In the hierarchy, New on a template makes one that inherits from it, as one
// change that undoes, shown below it; a template whose parent is replaced
// moves below its new parent, and back on undo.
TEST_F(TemplatesTreeTest, NewOnATemplateInheritsFromItAndAReplacedParentMovesItsTemplate) {
    opf::object* root = startWithTemplates();
    ASSERT_NE(root, nullptr);
    opf::model* m = root->model();
    chooseMenuEntryAt({kCategory}, "Sort &Hierarchical");
    const QStringList base{kCategory, "<default>", "BASE"};
    view()->expand(at({kCategory, "<default>"}));
    view()->expand(at(base));
    ASSERT_EQ(rows(base), QStringList{"WIDE"});
    opf::object* baseTemplate = opf::child_by_name(root, "BASE", kTableTemplate);
    opf::object* wide = opf::child_by_name(root, "WIDE", kTableTemplate);
    opf::object* standard = nbx::NBXModel::defaultDomain(m, kTableTemplate);
    ASSERT_NE(baseTemplate, nullptr);
    ASSERT_NE(wide, nullptr);

    const int before = opf::num_children_of_type(root, kTableTemplate);
    view()->collapse(at(base));
    view()->setCurrentIndex(at(base));
    const explorer::testing::ItemMenu menu = explorer::testing::openItemMenu(view(), at(base), "&New\tCtrl+Enter");
    ASSERT_TRUE(menu.chosen) << menu.entries.join(", ").toStdString();
    EXPECT_TRUE(view()->isExpanded(at(base))) << "the parent's item opens on its new template";
    ASSERT_EQ(opf::num_children_of_type(root, kTableTemplate), before + 1);
    EXPECT_EQ(lastUndoName(), "Create New Template");
    opf::object* made = nullptr;
    for (opf::object* t : root->children())
        if (t->type() == kTableTemplate && t != baseTemplate && t != wide && t != standard &&
            opf::object_name(t) != "ORPHAN")
            made = t;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->inherits_from_list(kTableTemplate), std::vector<opf::object*>{baseTemplate});
    view()->expand(at(base));
    const QString madeName = QString::fromStdString(opf::object_name(made));
    EXPECT_TRUE(rows(base).contains(madeName)) << rows(base).join(", ").toStdString();
    view()->scrollTo(at(base + QStringList{madeName}));
    screenshot("template-explorer-new-template");
    m->undo();
    QApplication::processEvents();
    EXPECT_EQ(opf::num_children_of_type(root, kTableTemplate), before);

    // WIDE inherits from the default template instead of BASE.
    m->begin_transaction("Change Template");
    ASSERT_TRUE(wide->replace_inherits_from(standard, baseTemplate));
    ASSERT_NE(m->end_transaction(), nullptr);
    QApplication::processEvents();
    view()->expand(at({kCategory, "<default>"}));
    EXPECT_TRUE(rows({kCategory, "<default>"}).contains("WIDE")) << rows({kCategory, "<default>"}).join(", ").toStdString();
    EXPECT_FALSE(rows(base).contains("WIDE"));
    m->undo();
    QApplication::processEvents();
    view()->expand(at(base));
    EXPECT_EQ(rows(base), QStringList{"WIDE"});
    EXPECT_FALSE(rows({kCategory, "<default>"}).contains("WIDE"));
}

// Each change reaches the items it concerns, and only those, listed by name
// and in the hierarchy: an item no change touched stays the same item, open
// as it was, through the change, its undo and its redo, and the tree shows
// what a fresh fill shows.
TEST_F(TemplatesTreeTest, FollowsEachChangeItemByItemKeepingTheItemsItDoesNotTouch) {
    opf::object* root = startWithTemplates();
    ASSERT_NE(root, nullptr);
    opf::model* m = root->model();
    opf::framework& fw = opf::framework::instance();
    opf::object* base = opf::child_by_name(root, "BASE", kTableTemplate);
    opf::object* wide = opf::child_by_name(root, "WIDE", kTableTemplate);
    opf::object* orphan = opf::child_by_name(root, "ORPHAN", kTableTemplate);
    opf::object* standard = nbx::NBXModel::defaultDomain(m, kTableTemplate);
    ASSERT_TRUE(base != nullptr && wide != nullptr && orphan != nullptr && standard != nullptr);
    // Another category, opened, that no change touches.
    QStringList otherCategory;
    for (int row = 0; row < view()->model()->rowCount() && otherCategory.isEmpty(); ++row)
        if (const QString text = view()->model()->index(row, 0).data().toString(); text != kCategory)
            otherCategory << text;
    ASSERT_FALSE(otherCategory.isEmpty());
    auto at = [this](const QStringList& path) { return this->at(path); };
    const std::vector<explorer::testing::TreeChange> byName{
        {"a template added", [&] { make("ALPHA", {standard}, root); }, otherCategory},
        {"a template renamed moves to its place",
         [&] { ASSERT_TRUE(orphan->set_property(kTemplateName, opf::string_property("AAA"))); },
         {kCategory}},
        {"a template deleted", [&] { ASSERT_TRUE(fw.delete_object(wide)); }, {kCategory}},
    };
    explorer::testing::followEachChange(view(), m, byName, at);

    modes().setMode(kTableTemplate, TemplateSortState::hierarchical);
    const QStringList top{kCategory, "<default>"};
    const std::vector<explorer::testing::TreeChange> inHierarchy{
        {"a template whose parent is replaced moves below the new one",
         [&] { ASSERT_TRUE(wide->replace_inherits_from(standard, base)); },
         top},
        {"a template made below another", [&] { make("NARROW", {base}, root); }, top},
        {"a template that inherits from none leaves the hierarchy",
         [&] { ASSERT_TRUE(wide->cancel_inherits_from()); },
         top},
        {"a template given its one parent joins the hierarchy",
         [&] { ASSERT_TRUE(orphan->add_inherits_from(base)); },
         top},
        {"a template deleted leaves the hierarchy", [&] { ASSERT_TRUE(fw.delete_object(wide)); }, top},
        {"a template renamed moves among its siblings",
         [&] {
             ASSERT_TRUE(orphan->add_inherits_from(base));
             ASSERT_TRUE(wide->set_property(kTemplateName, opf::string_property("AAB")));
         },
         top},
    };
    explorer::testing::followEachChange(view(), m, inHierarchy, at);
    view()->expandAll();
    view()->scrollTo(at({kCategory}), QAbstractItemView::PositionAtTop);
    screenshot("template-explorer-followed");
}

// The modes go with the model's workspace: the program shows the hierarchy
// again when it opens the model next time.
TEST_F(TemplatesTreeTest, TheProgramShowsTheHierarchyKeptInTheWorkspace) {
    const QString model = examplePath("orders-postgresql.nbx");
    start({model});
    showPane();
    makeTemplates();
    chooseMenuEntryAt({kCategory}, "Sort &Hierarchical");
    ASSERT_TRUE(frame().saveModel());

    app_->exitInstance();
    app_.reset();
    start({model});
    EXPECT_EQ(modes().modeFor(kTableTemplate), TemplateSortState::hierarchical);
    EXPECT_EQ(rows({kCategory}), QStringList{"<default>"});
    EXPECT_EQ(rows({kCategory, "<default>", "BASE"}), QStringList{"WIDE"});
}

}  // namespace
}  // namespace qm::shell::testing
