// The model's settings pages in the program's whole window, with every part
// the program installs: the Type page converts the PostgreSQL sample model to
// MySQL in one undoable change, and the converted model's script, written by
// quillmarsh-ddl from the saved file, builds its tables on a MariaDB server;
// the Notation page changes the ends of the diagram's relation lines, and
// undo and redo bring each state back.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QGraphicsItem>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <map>

#include "application/nubix_singleton.h"
#include "core/canvas_model.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "framework/binding/hyperlink.h"
#include "framework/binding/prop_vis_rows.h"
#include "opf/object_utils.h"
#include "widgets/dialog_form.h"
#include "link_item.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_subsets.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "require_server.h"
#include "selection/selection_request.h"
#include "settings/model/diagram_theme_page.h"
#include "settings_test_support.h"
#include "settings/model/theme_picker_page.h"
#include "settings/model/theme_previews.h"
#include "support/window_fixture.h"
#include "test_servers.h"

namespace qm::program {
namespace {

using diagram::CnubixView;
using pages::CnubixPropEditControlBar;
using pages::CnubixPropPage;
using shell::testing::WindowTest;

constexpr int kDatabaseCombo = 1000;
constexpr std::uint32_t kGraphicsTheme = 610;
constexpr std::uint32_t kDefaultTableGraphics = 347;
// The colours of a box's name band (solid, blended from, blended to) and of
// its body (the same three), and the two "is solid" flags.
constexpr std::uint32_t kNameFillColours[] = {113, 477, 478, 216, 480, 481};
constexpr std::uint32_t kSolidFlags[] = {476, 479};

qm_testing::mariadb_server& mariadb() {
    static qm_testing::mariadb_server running;
    return running;
}

class ProgramModelSettingsTest : public WindowTest {
protected:
    CnubixPropPage* modelPage(const QString& caption) {
        frame().SelectObjects(shell::singleObjectRequest({currentModel()->as_object()}));
        QApplication::processEvents();
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr) << "the program installs the editor bar";
        if (bar == nullptr) return nullptr;
        for (int i = 0; i < bar->sheet()->count(); ++i)
            if (bar->sheet()->tabText(i) == caption) {
                bar->sheet()->setCurrentIndex(i);
                QApplication::processEvents();
                return qobject_cast<CnubixPropPage*>(bar->sheet()->widget(i));
            }
        ADD_FAILURE() << "the model has no page " << caption.toStdString();
        return nullptr;
    }
    CnubixView* diagramView() const {
        QMdiSubWindow* window = frame().mdiArea()->activeSubWindow();
        if (window == nullptr) window = frame().mdiArea()->currentSubWindow();
        return window != nullptr ? qobject_cast<CnubixView*>(window->widget()) : nullptr;
    }
    // The end styles of the diagram's relation lines, by line.
    std::map<const QGraphicsItem*, std::pair<int, int>> relationEnds() const {
        std::map<const QGraphicsItem*, std::pair<int, int>> ends;
        CnubixView* view = diagramView();
        if (view == nullptr) return ends;
        view->viewport()->repaint();
        for (QGraphicsItem* item : view->canvas().components())
            if (item->type() == diagram::links::LinkItem::kType) {
                const auto* line = static_cast<const diagram::links::LinkItem*>(item);
                ends[item] = {line->look().sourceEndStyle, line->look().targetEndStyle};
            }
        return ends;
    }
    CnubixPropPage* pageNamed(const QString& caption) {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        if (bar == nullptr) return nullptr;
        for (int i = 0; i < bar->sheet()->count(); ++i)
            if (bar->sheet()->tabText(i) == caption) {
                bar->sheet()->setCurrentIndex(i);
                QApplication::processEvents();
                return qobject_cast<CnubixPropPage*>(bar->sheet()->widget(i));
            }
        ADD_FAILURE() << "no page " << caption.toStdString();
        return nullptr;
    }
    int undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return static_cast<int>(names.size());
    }
    // A new theme inheriting from `base` whose default table graphics fill
    // boxes with another colour.
    opf::object* makeColouredTheme(opf::object* base) {
        opf::object* root = currentModel()->as_object();
        opf::object* tableGraphics = base != nullptr ? opf::value_of<opf::object*>(*base, kDefaultTableGraphics) : nullptr;
        EXPECT_NE(tableGraphics, nullptr) << "the theme names its table graphics";
        if (tableGraphics == nullptr) return nullptr;
        opf::transaction_object change(currentModel(), "Make Theme");
        opf::framework& framework = opf::framework::instance();
        opf::object* graphics = framework.create_object(tableGraphics->type(), root);
        opf::object* theme = framework.create_object(nbx::meta_type::graphics_theme, root);
        EXPECT_TRUE(graphics != nullptr && theme != nullptr);
        if (graphics == nullptr || theme == nullptr) return nullptr;
        EXPECT_TRUE(graphics->set_property(1, opf::string_property("Green Tables")));
        EXPECT_TRUE(nbx::NBXObjects::setInheritsFrom({graphics}, tableGraphics, false));
        for (std::uint32_t fill : kNameFillColours)
            EXPECT_TRUE(graphics->set_property(fill, opf::long_property(0x00408000)));
        for (std::uint32_t solid : kSolidFlags) EXPECT_TRUE(graphics->set_property(solid, opf::bool_property(true)));
        EXPECT_TRUE(theme->set_property(1, opf::string_property("Green")));
        EXPECT_TRUE(nbx::NBXObjects::setInheritsFrom({theme}, base, false));
        EXPECT_TRUE(theme->set_property(kDefaultTableGraphics, opf::reference_property(graphics)));
        EXPECT_TRUE(change.commit());
        return theme;
    }
    // The colour in the middle of the top band of the table's box.
    static QColor boxHeaderColour(CnubixView& view, const std::string& table) {
        view.viewport()->repaint();
        QApplication::processEvents();
        for (QGraphicsItem* item : view.canvas().components()) {
            const opf::object* shown =
                nbx::diagrams::NBXDiagramFigures::modelObject(view.canvas().drawableForComponent(item));
            if (shown == nullptr || opf::object_name(shown) != table) continue;
            const QRectF box = item->sceneBoundingRect();
            const QImage picture = view.viewport()->grab().toImage();
            const QPoint at = view.mapFromScene(QPointF(box.center().x(), box.top() + 6));
            return picture.pixelColor(at);
        }
        ADD_FAILURE() << "no box of " << table;
        return {};
    }
    static void chooseRow(QComboBox* combo, int row) { pages::settings_testing::chooseRow(combo, row); }
    void makeSampleDiagram() {
        pages::settings_testing::makeSampleDiagram(currentModel(), tableNamed("CUSTOMER"), tableNamed("ORDERS"));
    }
    void undo() {
        currentModel()->undo();
        QApplication::processEvents();
    }
    void redo() {
        currentModel()->redo();
        QApplication::processEvents();
    }
};

// The newest MySQL version the database list offers.
int newestMySql(const QComboBox& databases) {
    int found = -1;
    for (int i = 0; i < databases.count(); ++i)
        if (nbx::NBXDatabaseMySQL::isMySQLDatabase(databases.itemData(i).toUInt()) &&
            databases.itemText(i).startsWith("MySQL"))
            found = i;
    return found;
}

TEST_F(ProgramModelSettingsTest, TheTypePageConvertsAPostgresqlModelWhoseScriptThenBuildsOnMariaDb) {
    const QString model = examplePath("orders-postgresql.nbx");
    start({model});
    CnubixPropPage* page = modelPage("Type");
    ASSERT_NE(page, nullptr);
    auto* databases = qobject_cast<QComboBox*>(page->control(kDatabaseCombo));
    ASSERT_NE(databases, nullptr);
    const std::uint32_t postgresql = nbx::NBXModel::databaseType(currentModel());
    ASSERT_TRUE(nbx::NBXDatabasePSQL::isPSQLDatabase(postgresql));
    const int mysqlRow = newestMySql(*databases);
    ASSERT_GE(mysqlRow, 0);
    const std::uint32_t mysql = databases->itemData(mysqlRow).toUInt();

    // Choosing the database it has already: nothing to undo, nothing unsaved.
    chooseRow(databases, databases->findData(postgresql));
    EXPECT_FALSE(currentModel()->can_undo());
    EXPECT_FALSE(shell::nubixSingleton::instance().hasUnsavedChanges());

    chooseRow(databases, mysqlRow);
    ASSERT_EQ(nbx::NBXModel::databaseType(currentModel()), mysql) << messages().join('\n').toStdString();
    EXPECT_EQ(lastUndoName(), "Change Current Database");
    page = modelPage("Type");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->control(1524)->isVisibleTo(page)) << "the MySQL defaults follow the conversion";
    EXPECT_FALSE(page->control(1593)->isVisibleTo(page)) << "PostgreSQL's default tablespace goes";
    screenshot("model-type-page-converted-to-mysql");

    undo();
    EXPECT_EQ(nbx::NBXModel::databaseType(currentModel()), postgresql);
    EXPECT_FALSE(currentModel()->can_undo()) << "the conversion was one change";
    redo();
    ASSERT_EQ(nbx::NBXModel::databaseType(currentModel()), mysql);

    ASSERT_TRUE(frame().commands().run(shell::command::fileSave));
    EXPECT_FALSE(shell::nubixSingleton::instance().hasUnsavedChanges()) << messages().join('\n').toStdString();
    QProcess ddl;
    const QString script = tempPath("converted.sql");
    ddl.start(QCoreApplication::applicationDirPath() + "/quillmarsh-ddl", {model, "-o", script});
    ASSERT_TRUE(ddl.waitForFinished(120000));
    ASSERT_EQ(ddl.exitCode(), 0) << ddl.readAllStandardError().toStdString();
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string sql = file.readAll().toStdString();

    QM_REQUIRE_TEST_SERVER(mariadb(), "MariaDB");
    const qm_testing::command_result built = mariadb().run_sql(
        "DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + sql +
        "\nSELECT LOWER(TABLE_NAME), LOWER(COLUMN_NAME), CONSTRAINT_NAME = 'PRIMARY', LOWER(REFERENCED_TABLE_NAME) "
        "FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = DATABASE() ORDER BY 1, 2;");
    ASSERT_EQ(built.exit_code, 0) << built.errors << "\n" << sql;
    EXPECT_EQ(built.output,
              "customer\tcustomer_id\t1\tNULL\n"
              "orders\tcustomer_customer_id\t0\tcustomer\n"
              "orders\torder_id\t1\tNULL\n"
              "product\tproduct_id\t1\tNULL\n")
        << sql;
}

TEST_F(ProgramModelSettingsTest, TheNotationPageChangesTheEndsOfTheDiagramsRelationLines) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(diagramView(), nullptr) << "the model's diagram is shown";
    const auto idef1x = relationEnds();
    ASSERT_FALSE(idef1x.empty()) << "the sample diagram draws its relation";
    CnubixPropPage* page = modelPage("Notation");
    ASSERT_NE(page, nullptr);
    auto* ie = qobject_cast<QRadioButton*>(page->control(1433));
    ASSERT_NE(ie, nullptr);
    QTest::mouseClick(ie, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(nbx::NBXModel::notation(currentModel()->as_object()), nbx::NBXModel::IE);
    const auto crowsFeet = relationEnds();
    ASSERT_EQ(crowsFeet.size(), idef1x.size());
    EXPECT_NE(crowsFeet, idef1x) << "the lines' ends are drawn in the new notation";
    screenshot("model-notation-ie-diagram");
    undo();
    EXPECT_EQ(relationEnds(), idef1x);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(page->control(1156))->isChecked()) << "IDEF1X is selected again";
    redo();
    EXPECT_EQ(relationEnds(), crowsFeet);
}

// The diagram's Theme page draws every theme of the model without a trace
// in the model; choosing one repaints the diagram's boxes in one change.
TEST_F(ProgramModelSettingsTest, TheThemePagePreviewsWithoutAChangeAndAChoiceRepaintsTheBoxes) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = diagramView();
    ASSERT_NE(view, nullptr);
    opf::object* diagram = view->modelView();
    ASSERT_NE(diagram, nullptr);
    std::vector<opf::object*> themes;
    nbx::NBXObject::childObjs(currentModel()->as_object(), themes, nbx::meta_type::graphics_theme);
    opf::object* before = opf::value_of<opf::object*>(*diagram, kGraphicsTheme);
    // A second theme that draws boxes in another colour, made as a user would.
    opf::object* other = makeColouredTheme(before);
    ASSERT_NE(other, nullptr);
    makeSampleDiagram();
    ASSERT_NE(pages::themeSampleDiagram(currentModel()), nullptr) << "the model has its sample diagram";
    const int changes = undoCount();
    const bool unsaved = shell::nubixSingleton::instance().hasUnsavedChanges();

    frame().SelectObjects(shell::singleObjectRequest({diagram}));
    QApplication::processEvents();
    auto* page = qobject_cast<pages::CnubixDiagramThemePickerPP*>(pageNamed("Theme"));
    ASSERT_NE(page, nullptr);
    pages::CnubixThemeListCtrl* list = page->themeList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), static_cast<int>(themes.size()) + 1);
    EXPECT_EQ(undoCount(), changes) << "the previews leave nothing to undo";
    EXPECT_EQ(shell::nubixSingleton::instance().hasUnsavedChanges(), unsaved);
    EXPECT_EQ(opf::value_of<opf::object*>(*diagram, kGraphicsTheme), before);
    EXPECT_EQ(list->currentTheme(), before);
    QDir().mkpath(QM_SCREENSHOT_DIR);
    EXPECT_TRUE(list->grab().save(QString(QM_SCREENSHOT_DIR) + "/theme-picker-previews.png"));

    const QColor headerBefore = boxHeaderColour(*view, "CUSTOMER");
    screenshot("theme-picker-before");
    int row = -1;
    for (int i = 0; i < list->count(); ++i)
        if (list->themeAt(i) == other) row = i;
    ASSERT_GE(row, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<opf::object*>(*diagram, kGraphicsTheme), other);
    EXPECT_EQ(undoCount(), changes + 1);
    EXPECT_EQ(list->currentTheme(), other) << "the red frame moves";
    const QColor headerAfter = boxHeaderColour(*view, "CUSTOMER");
    EXPECT_NE(headerAfter, headerBefore) << "the boxes are drawn with the new theme";
    screenshot("theme-picker-switched");
    undo();
    EXPECT_EQ(opf::value_of<opf::object*>(*diagram, kGraphicsTheme), before);
    EXPECT_EQ(boxHeaderColour(*view, "CUSTOMER"), headerBefore);
    EXPECT_EQ(list->currentTheme(), before);
    redo();
    EXPECT_EQ(boxHeaderColour(*view, "CUSTOMER"), headerAfter);

    // A double click selects the theme itself: its own page follows.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(selectedName(), opf::object_name(other));
    EXPECT_NE(qobject_cast<pages::CPPDiagramTheme*>(pageNamed("Theme")), nullptr);
}

TEST_F(ProgramModelSettingsTest, TheModelPagesSeeAlsoCreatesTheModelsTopLevelObjects) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixPropPage* page = modelPage("Model");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->seeAlso(), nullptr) << "the Model page has a See Also";
    auto* category = qobject_cast<widgets::FormCategory*>(page->control(1842));
    ASSERT_NE(category, nullptr);
    if (!category->isExpanded()) QTest::mouseClick(category->header(), Qt::LeftButton);
    QApplication::processEvents();
    const auto rowNamed = [](pages::CPPPropVisHandler* parent, const QString& name) -> pages::CPPPropVisHandler_Custom* {
        if (parent == nullptr) return nullptr;
        for (const auto& child : parent->children())
            if (auto* row = dynamic_cast<pages::CPPPropVisHandler_Custom*>(child.get()); row != nullptr && row->name() == name)
                return row;
        return nullptr;
    };
    pages::CPPPropVisHandler_Custom* group = rowNamed(page->seeAlso(), "Model Objects");
    ASSERT_NE(group, nullptr);
    QStringList names;
    for (const auto& child : group->children()) names << child->name();
    for (const char* listed : {"Tables", "Views", "Schemas"})
        EXPECT_TRUE(names.contains(listed)) << listed << " in " << names.join(", ").toStdString();
    for (const char* missing : {"Defaults", "Default"}) EXPECT_FALSE(names.contains(missing)) << missing;
    screenshot("model-page-see-also");
    pages::CPPPropVisHandler_Custom* schemas = rowNamed(group, "Schemas");
    ASSERT_NE(schemas, nullptr);
    ASSERT_TRUE(schemas->hasActionText("(Create)"));
    const auto schemaCount = [this] { return opf::num_children_of_type(currentModel()->as_object(), nbx::meta_type::schema); };
    const auto before = schemaCount();
    QTest::mouseClick(&schemas->actionLink()->label(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(schemaCount(), before + 1);
    EXPECT_EQ(lastUndoName(), "Create Schema");
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(schemaCount(), before);
}

}  // namespace
}  // namespace qm::program
