// A Graphics Theme's page in the real window: the template rows its model's
// database calls for, row by row; opening it draws the preview without a
// change to the model; the model's default theme inherits from no other;
// a rename is one change.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include "application/nubix_singleton.h"
#include "model_pages_fixture.h"
#include "nbx/database.h"
#include "nbx/model.h"
#include "opf/object_names.h"
#include "grids/prop_edit_grid.h"
#include "nbx/object.h"
#include "settings/model/diagram_theme_page.h"
#include "settings/model/theme_previews.h"

namespace qm::pages::model_tests {
namespace {

// The rows of the theme page as the database decides them: always the
// diagram template, table, relation, column and child graphics; with views
// also the view, view relation, select-from and view column graphics; on
// Oracle also the materialized view, REF relation and materialized view
// column graphics.
std::vector<std::uint32_t> expectedRows(bool views, bool oracle) {
    std::vector<std::uint32_t> rows{612, 347};
    if (views) rows.push_back(348);
    if (oracle) rows.push_back(341);
    rows.push_back(349);
    if (views) rows.push_back(375);
    if (oracle) rows.push_back(376);
    if (views) rows.push_back(350);
    rows.push_back(351);
    if (views) rows.push_back(352);
    if (oracle) rows.push_back(238);
    rows.push_back(527);
    return rows;
}

class DiagramThemePageTest : public ModelSettingsPagesTest {
protected:
    std::vector<opf::object*> themes() const {
        std::vector<opf::object*> out;
        nbx::NBXObject::childObjs(currentModel()->as_object(), out, nbx::meta_type::graphics_theme);
        return out;
    }
    CPPDiagramTheme* themePage(opf::object* theme) {
        frame().SelectObjects(shell::singleObjectRequest({theme}));
        QApplication::processEvents();
        for (int i = 0; i < sheet().count(); ++i)
            if (sheet().tabText(i) == "Theme") {
                sheet().setCurrentIndex(i);
                QApplication::processEvents();
                return qobject_cast<CPPDiagramTheme*>(sheet().widget(i));
            }
        ADD_FAILURE() << "no Theme page";
        return nullptr;
    }
};

class ThemeRowsByDatabase : public DiagramThemePageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ThemeRowsByDatabase, TheGridShowsTheRowsOfTheModelsDatabase) {
    start({examplePath(GetParam())});
    ASSERT_FALSE(themes().empty());
    CPPDiagramTheme* page = themePage(themes().front());
    ASSERT_NE(page, nullptr);
    const std::uint32_t kind = nbx::NBXModel::databaseType(currentModel());
    EXPECT_EQ(page->shownProperties(),
              expectedRows(nbx::NBXDatabase::supportsViews(kind), nbx::NBXObject::isOracle(themes().front())));
}

INSTANTIATE_TEST_SUITE_P(Samples, ThemeRowsByDatabase,
                         ::testing::Values("orders-postgresql.nbx", "orders-oracle.nbx", "orders-mysql.nbx",
                                           "orders-access.nbx"));

TEST_F(DiagramThemePageTest, OpeningThePageDrawsThePreviewWithoutAChange) {
    start({examplePath("orders-postgresql.nbx")});
    makeSampleDiagram();
    opf::object* sample = themeSampleDiagram(currentModel());
    ASSERT_NE(sample, nullptr);
    // A theme the sample diagram does not use.
    opf::object* other = nullptr;
    for (opf::object* theme : themes())
        if (theme != opf::value_of<opf::object*>(*sample, 610)) other = theme;
    if (other == nullptr) {
        opf::transaction_object change(currentModel(), "Make Theme");
        other = opf::framework::instance().create_object(nbx::meta_type::graphics_theme, currentModel()->as_object());
        ASSERT_NE(other, nullptr);
        ASSERT_TRUE(change.commit());
    }
    const int changes = undoCount();
    const bool unsaved = shell::nubixSingleton::instance().hasUnsavedChanges();
    opf::object* before = opf::value_of<opf::object*>(*sample, 610);
    for (int opening = 0; opening < 2; ++opening) {
        CPPDiagramTheme* page = themePage(other);
        ASSERT_NE(page, nullptr);
        QApplication::processEvents();
        ASSERT_NE(page->preview(), nullptr);
        EXPECT_EQ(page->preview()->count(), 1) << "one preview of the theme";
        EXPECT_EQ(undoCount(), changes) << "no change to undo";
        EXPECT_EQ(shell::nubixSingleton::instance().hasUnsavedChanges(), unsaved);
        EXPECT_EQ(opf::value_of<opf::object*>(*sample, 610), before) << "the sample keeps its theme";
    }
    screenshot("diagram-theme-page");
}

TEST_F(DiagramThemePageTest, TheDefaultThemeInheritsFromNoOtherAndARenameIsOneChange) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* defaultTheme = nbx::NBXModel::defaultDomain(currentModel(), nbx::meta_type::graphics_theme);
    ASSERT_NE(defaultTheme, nullptr);
    CPPDiagramTheme* page = themePage(defaultTheme);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(controlOf<QComboBox>(page, 1877)->isEnabled());
    EXPECT_TRUE(page->grid()->isEnabled()) << "the grid stays editable";
    auto* name = controlOf<QLineEdit>(page, 1808);
    ASSERT_NE(name, nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Ledger");
    QTest::keyClick(name, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(opf::object_name(defaultTheme), "Ledger");
    undo();
    EXPECT_NE(opf::object_name(defaultTheme), "Ledger");
    EXPECT_EQ(name->text().toStdString(), opf::object_name(defaultTheme));
}

// Ctrl+click on "Template:" makes a new theme the edited one inherits from,
// in one change; the list and the link show it.
TEST_F(DiagramThemePageTest, ControlClickOnTheTemplateLinkMakesTheThemeInheritFromANewOne) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* defaultTheme = nbx::NBXModel::defaultDomain(currentModel(), nbx::meta_type::graphics_theme);
    opf::object* edited = nullptr;
    for (opf::object* theme : themes())
        if (theme != defaultTheme) edited = theme;
    ASSERT_NE(edited, nullptr) << "the sample has a theme besides the default one";
    CPPDiagramTheme* page = themePage(edited);
    ASSERT_NE(page, nullptr);
    QWidget* link = page->control(1317);
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->isEnabled());
    const std::size_t before = themes().size();
    const int changes = undoCount();
    QTest::mouseClick(link, Qt::LeftButton, Qt::ControlModifier, QPoint(4, link->height() / 2));
    QApplication::processEvents();
    ASSERT_EQ(themes().size(), before + 1);
    opf::object* made = edited->inherits_from_at(0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type(), nbx::meta_type::graphics_theme);
    EXPECT_EQ(undoCount(), changes + 1);
    undo();
    EXPECT_EQ(themes().size(), before);
}

// Ctrl+click on a template row's caption makes a new template of the row's
// kind and points the theme's row at it, in one change "Create <type>"; the
// new template is then selected. A plain click only selects the template.
TEST_F(DiagramThemePageTest, ControlClickOnATemplateRowsCaptionCreatesTheTemplate) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_FALSE(themes().empty());
    opf::object* theme = themes().front();
    CPPDiagramTheme* page = themePage(theme);
    ASSERT_NE(page, nullptr);
    auto* grid = page->findChild<grids::CPropEditGrid2*>("themeGrid");
    ASSERT_NE(grid, nullptr);
    constexpr std::uint32_t tableTemplate = 347;  // the theme's table graphics template
    QTreeWidgetItem* row = grid->findItemByPropId(tableTemplate);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(grid->canCreateReferenced(row));
    const opf::object* before = nbx::NBXObject::referenceProp(theme, tableTemplate);
    ASSERT_NE(before, nullptr) << "the sample's theme names a table template";
    const std::size_t templates = before->owner()->num_children_of_type(before->type());
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    grid->scrollToItem(row);
    const QRect caption = grid->visualItemRect(row);
    const QPoint at(grid->header()->sectionPosition(0) + 30, caption.center().y());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    QApplication::processEvents();
    const opf::object* made = nbx::NBXObject::referenceProp(theme, tableTemplate);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, before);
    EXPECT_EQ(made->type(), before->type());
    EXPECT_EQ(before->owner()->num_children_of_type(before->type()), templates + 1);
    EXPECT_EQ(lastUndoName(), "Create " + nbx::NBXModel::metaNameObj(currentModel(), made->type(),
                                                                     nbx::NBXModel::databaseType(currentModel())));
    EXPECT_FALSE(currentModel()->in_transaction());
    // The click goes on to select the template the row now names.
    for (int wait = 0; wait < 50 && selectedName() != opf::object_name(made); ++wait) QTest::qWait(100);
    EXPECT_EQ(selectedName(), opf::object_name(made));
    undo();
    EXPECT_EQ(nbx::NBXObject::referenceProp(theme, tableTemplate), before);
    EXPECT_EQ(before->owner()->num_children_of_type(before->type()), templates);
}

}  // namespace
}  // namespace qm::pages::model_tests
