// Naming rules, icons and user-defined properties in the program's whole
// window, with every part the program installs: a macro typed on the Naming
// page names the next index made, and quillmarsh-ddl's script of the saved
// model creates it under that name on a PostgreSQL server; the unique-name
// rule chosen there decides what a duplicate table name does; a picture
// imported on a user-defined icon's page becomes a table box's icon on its
// Graphics page, with undo and redo; an image over the page's limit is
// refused with its message; and a user-defined property defined on its page
// and set on a table is read back from the exported model file by xmllint.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "grids/image_pages.h"
#include "grids/naming_grids.h"
#include "grids/user_defined_property_page.h"
#include "nbx/auto_naming.h"
#include "nbx/binary_blob.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "quillmarsh_ddl_run.h"
#include "require_server.h"
#include "selection/selection_request.h"
#include "settings/model/model_naming_page.h"
#include "settings_test_support.h"
#include "page_driving.h"
#include "prop_vis_rows.h"
#include "support/window_fixture.h"
#include "widgets/dialog_form.h"
#include "test_servers.h"

namespace qm::program {
namespace {

using MP = nbx::NBXAutoNaming::MacroProcessing;
using pages::CnubixPropEditControlBar;
using pages::CnubixPropPage;
using pages::CnubixPropSheet;
using shell::testing::WindowTest;

constexpr int kAutoFkIndexesBox = 1545;
constexpr std::uint32_t kIndexType = 11;

qm_testing::postgres_server& postgres() {
    static qm_testing::postgres_server running;
    return running;
}

class ProgramNamingTest : public WindowTest {
protected:
    CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr) << "the program installs the editor bar";
        return *bar->sheet();
    }
    // The page of that tab for the object, selected as the explorer selects it.
    CnubixPropPage* pageOf(opf::object* o, const QString& caption) {
        frame().SelectObjects(shell::singleObjectRequest({o}));
        QApplication::processEvents();
        for (int i = 0; i < sheet().count(); ++i)
            if (sheet().tabText(i) == caption) {
                sheet().setCurrentIndex(i);
                QApplication::processEvents();
                return qobject_cast<CnubixPropPage*>(sheet().widget(i));
            }
        ADD_FAILURE() << "no page " << caption.toStdString();
        return nullptr;
    }
    void typeIntoCell(QTableWidget* grid, int row, int column, const QString& text) {
        qm::pages::testing::typeIntoCell(frame(), grid, row, column, text);
    }
    static void click(QWidget* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        QApplication::processEvents();
    }
    opf::object* make(std::uint32_t type, const std::string& name) {
        opf::transaction_object change(currentModel(), "Make " + name);
        opf::object* made = opf::framework::instance().create_object(type, currentModel()->as_object());
        EXPECT_NE(made, nullptr) << type;
        if (made == nullptr) return nullptr;
        EXPECT_TRUE(made->set_property(1, opf::string_property(name)));
        EXPECT_TRUE(change.commit());
        return made;
    }
    bool rename(opf::object* o, const std::string& name) {
        opf::transaction_object change(currentModel(), "Rename");
        return o->set_property(1, opf::string_property(name)) && change.commit();
    }
    static Answer chooseFile(const QString& path) {
        return [path](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            EXPECT_NE(files, nullptr) << "a file dialog";
            if (files == nullptr) return int(QDialog::Rejected);
            files->selectFile(path);
            dialog.accept();
            return dialog.result();
        };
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

TEST_F(ProgramNamingTest, AMacroTypedOnTheNamingPageNamesTheRelationAndItsNextIndexOnTheServer) {
    const QString model = examplePath("orders-postgresql.nbx");
    start({model});
    auto* naming = qobject_cast<pages::CnubixModelNamingPP*>(pageOf(currentModel()->as_object(), "Naming"));
    ASSERT_NE(naming, nullptr);
    ASSERT_NE(naming->macroGrid(), nullptr) << "the program's Naming page holds the grids";
    pages::grids::MacroNameOptionsGridWnd& grid = *naming->macroGrid();
    const int row = grid.rowOfType(MP::Relation);
    ASSERT_GE(row, 0);
    typeIntoCell(grid.table(), row, grid.macroColumn, "FK_%ParentTable_%ChildTable");
    std::string macro;
    ASSERT_TRUE(MP::macroByObjectType(currentModel(), MP::Relation, macro));
    EXPECT_EQ(macro, "FK_%ParentTable_%ChildTable");
    // The sample's relation has a name of its own: Update All gives it the macro's.
    click(grid.table()->cellWidget(row, grid.updateAllColumn));
    EXPECT_EQ(lastUndoName(), "Apply Macro Naming to All");
    opf::object* orders = tableNamed("ORDERS");
    ASSERT_NE(orders, nullptr);
    std::vector<opf::object*> relations;
    nbx::NBXObject::childObjs(orders, relations, nbx::meta_type::relation);
    ASSERT_EQ(relations.size(), 1u);
    EXPECT_EQ(opf::object_name(relations.front()), "FK_CUSTOMER_ORDERS");
    screenshot("program-naming-page-macro");

    // The next index made, the relation's index made on the Type page, is named after it.
    std::vector<opf::object*> before;
    nbx::NBXObject::childObjs(orders, before, kIndexType);
    CnubixPropPage* type = pageOf(currentModel()->as_object(), "Type");
    ASSERT_NE(type, nullptr);
    answerNext(clickMessageButton(QMessageBox::Yes));
    click(type->control(kAutoFkIndexesBox));
    std::vector<opf::object*> after;
    nbx::NBXObject::childObjs(orders, after, kIndexType);
    ASSERT_EQ(after.size(), before.size() + 1) << messages().join('\n').toStdString();
    opf::object* made = nullptr;
    for (opf::object* index : after)
        if (std::find(before.begin(), before.end(), index) == before.end()) made = index;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(opf::object_name(made), "FK_CUSTOMER_ORDERS");

    ASSERT_TRUE(frame().commands().run(shell::command::fileSave));
    const DdlRun ddl = quillmarshDdl(model);
    ASSERT_EQ(ddl.status, 0) << ddl.errors.toStdString();
    const std::string script = ddl.script.toStdString();
    EXPECT_NE(script.find("FK_CUSTOMER_ORDERS"), std::string::npos) << "the create script carries the name\n"
                                                                     << script;
    QM_REQUIRE_TEST_SERVER(postgres(), "PostgreSQL");
    const qm_testing::command_result built = postgres().run_sql(
        "DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n" + script +
        "\nSELECT 'constraint', lower(conname) FROM pg_constraint WHERE contype = 'f'"
        "\nUNION ALL SELECT 'index', lower(indexname) FROM pg_indexes WHERE lower(tablename) = 'orders'"
        " AND lower(indexname) LIKE 'fk%' ORDER BY 1;");
    ASSERT_EQ(built.exit_code, 0) << built.errors << "\n" << script;
    EXPECT_EQ(built.output, "constraint|fk_customer_orders\nindex|fk_customer_orders\n") << script;
}

// The Table rule's option, and what renaming CUSTOMER to ORDERS then does.
struct DuplicateCase {
    const char* option;
    bool renamed;
};
const DuplicateCase kDuplicates[] = {{"Allow", true}, {"Disallow", false}};

class DuplicateNames : public ProgramNamingTest, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicateNames, TheOptionChosenOnTheNamingPageDecidesWhatADuplicateDoes) {
    const DuplicateCase& c = GetParam();
    start({examplePath("orders-postgresql.nbx")});
    auto* naming = qobject_cast<pages::CnubixModelNamingPP*>(pageOf(currentModel()->as_object(), "Naming"));
    ASSERT_NE(naming, nullptr);
    pages::grids::UniqueNameOptionsGridWnd& grid = *naming->uniqueNamesGrid();
    const int row = grid.rowOfType(nbx::meta_type::table);
    ASSERT_GE(row, 0);
    auto* option = qobject_cast<QComboBox*>(grid.table()->cellWidget(row, grid.optionColumn));
    ASSERT_NE(option, nullptr);
    // The other option first, so that choosing the case's is a change.
    pages::settings_testing::chooseRow(option, option->findText(QString(c.option) == "Allow" ? "Disallow" : "Allow"));
    option = qobject_cast<QComboBox*>(grid.table()->cellWidget(row, grid.optionColumn));
    pages::settings_testing::chooseRow(option, option->findText(c.option));
    EXPECT_EQ(lastUndoName(), "Unique Name Option Change");
    // Unique in the whole model, not per schema: the sample's tables name none.
    auto* schema = qobject_cast<QComboBox*>(grid.table()->cellWidget(row, grid.schemaColumn));
    ASSERT_NE(schema, nullptr);
    ASSERT_TRUE(schema->isEnabled()) << "the database leaves the schema rule open";
    qm::pages::testing::stepToItem(schema, "No");
    EXPECT_EQ(schema->currentText(), "No");
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    if (!c.renamed) answerNext(clickMessageButton(QMessageBox::Ok));
    EXPECT_EQ(rename(customer, "ORDERS"), c.renamed);
    EXPECT_EQ(opf::object_name(customer), c.renamed ? "ORDERS" : "CUSTOMER");
    EXPECT_FALSE(currentModel()->in_transaction());
    EXPECT_EQ(messages().isEmpty(), c.renamed) << messages().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Options, DuplicateNames, ::testing::ValuesIn(kDuplicates),
                         [](const ::testing::TestParamInfo<DuplicateCase>& info) { return std::string(info.param.option); });

constexpr std::uint32_t kFigureIcon = 1348;  // a drawable's User Defined Icon
constexpr int kGraphicsIconCombo = 1416;

// The table's box on the sample's diagram.
opf::object* figureOf(const opf::object* table) {
    std::vector<opf::object*> all;
    table->model()->all_objects(all);
    for (opf::object* o : all)
        if (nbx::diagrams::NBXDrawableTypes::isDrawable(o) && nbx::diagrams::NBXDiagramFigures::modelObject(o) == table)
            return o;
    return nullptr;
}

TEST_F(ProgramNamingTest, AnImageImportedOnTheIconPageIsShownAndBecomesATableBoxsIcon) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* icon = make(pages::grids::icon::type, "Star");
    ASSERT_NE(icon, nullptr);
    auto* page = qobject_cast<pages::grids::CPPUserDefIcon*>(pageOf(icon, "Icon"));
    ASSERT_NE(page, nullptr) << "the program makes the Icon page";
    auto* picture = qobject_cast<QLabel*>(page->control(pages::grids::icon::picture));
    ASSERT_NE(picture, nullptr);

    // Too large first: refused with the page's message, nothing stored.
    QImage large(1200, 1000, QImage::Format_RGB32);
    large.fill(Qt::gray);
    const QString largeFile = tempPath("large.png");
    ASSERT_TRUE(large.save(largeFile));
    answerNext(chooseFile(largeFile));
    answerNext(clickMessageButton(QMessageBox::Ok));
    click(page->control(pages::grids::icon::browse));
    EXPECT_EQ(messages(), QStringList{pages::grids::CPPUserDefIcon::tooLargeText()});
    EXPECT_FALSE(icon->has_local_property(pages::grids::icon::imageData));
    EXPECT_FALSE(currentModel()->in_transaction());

    QImage star(20, 20, QImage::Format_RGB32);
    star.fill(QColor(250, 200, 0));
    const QString starFile = tempPath("star.png");
    ASSERT_TRUE(star.save(starFile));
    answerNext(chooseFile(starFile));
    click(page->control(pages::grids::icon::browse));
    EXPECT_EQ(lastUndoName(), "Set Icon Image");
    EXPECT_EQ(picture->pixmap().size(), QSize(20, 20)) << "the page shows the picture the model holds";
    EXPECT_EQ(picture->pixmap().toImage().pixelColor(5, 5), QColor(250, 200, 0));
    screenshot("program-icon-page-imported");

    // The table's box takes it as its icon on its Graphics page.
    opf::object* figure = figureOf(tableNamed("ORDERS"));
    ASSERT_NE(figure, nullptr);
    CnubixPropPage* graphics = pageOf(figure, "Graphics");
    ASSERT_NE(graphics, nullptr);
    auto* icons = qobject_cast<QComboBox*>(graphics->control(kGraphicsIconCombo));
    ASSERT_NE(icons, nullptr);
    qm::pages::testing::chooseItem(icons, "Star");
    EXPECT_EQ(opf::value_of<opf::object*>(*figure, kFigureIcon), icon);
    EXPECT_EQ(lastUndoName(), "Change User Defined Icon");
    undo();
    EXPECT_NE(opf::value_of<opf::object*>(*figure, kFigureIcon), icon);
    redo();
    EXPECT_EQ(opf::value_of<opf::object*>(*figure, kFigureIcon), icon);
    // Undo back to before the import: the Icon page shows no picture.
    undo();
    page = qobject_cast<pages::grids::CPPUserDefIcon*>(pageOf(icon, "Icon"));
    ASSERT_NE(page, nullptr);
    undo();
    picture = qobject_cast<QLabel*>(page->control(pages::grids::icon::picture));
    EXPECT_TRUE(picture->pixmap().isNull());
    redo();
    EXPECT_EQ(picture->pixmap().size(), QSize(20, 20));
}

TEST_F(ProgramNamingTest, AUserDefinedPropertyDefinedAndSetIsReadBackFromTheModelFile) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* definition = make(pages::grids::udp::type, "Reviewer");
    ASSERT_NE(definition, nullptr);
    auto* page = qobject_cast<pages::grids::UDPScratchPP*>(pageOf(definition, "User Defined Property"));
    ASSERT_NE(page, nullptr) << "the program makes the definition's page";
    // The Table type ticked in the grid, as the user clicks it.
    const int row = page->rowOfType(nbx::meta_type::table);
    ASSERT_GE(row, 0);
    QTableWidget* types = page->typesGrid();
    types->scrollToItem(types->item(row, 0));
    QApplication::processEvents();
    // The box ticked from the keyboard: the cell made current, Space.
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    types->setFocus();
    types->setCurrentCell(row, 0);
    QTest::keyClick(types, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(lastUndoName(), "UDP Type Edit");
    qm::pages::testing::typeText(frame(), qobject_cast<QLineEdit*>(page->control(pages::grids::udp::defaultEdit)),
                                 "nobody");
    EXPECT_EQ(nbx::NBXObject::stringProp(definition, pages::grids::udp::defaultValue), "nobody");
    screenshot("program-user-defined-property-page");

    // Set on a table through the program's Table page.
    opf::object* orders = tableNamed("ORDERS");
    CnubixPropPage* table = pageOf(orders, "Table");
    ASSERT_NE(table, nullptr);
    auto* category = qobject_cast<widgets::FormCategory*>(table->control(1840));
    ASSERT_NE(category, nullptr) << "the first page shows the user-defined properties";
    if (!category->isExpanded()) QTest::mouseClick(category->header(), Qt::LeftButton);
    QApplication::processEvents();
    pages::CPPPropVisHandler* section = table->rootHandler().findByControlId(1840);
    ASSERT_NE(section, nullptr);
    pages::CPPPropVisHandler_UDP* reviewer = nullptr;
    for (const auto& child : section->children())
        if (auto* udpRow = dynamic_cast<pages::CPPPropVisHandler_UDP*>(child.get());
            udpRow != nullptr && udpRow->name() == "Reviewer")
            reviewer = udpRow;
    ASSERT_NE(reviewer, nullptr);
    qm::pages::testing::typeText(frame(), reviewer->lineEdit(), "Ann");
    std::string stored;
    ASSERT_TRUE(orders->get_property_as_string(opf::framework::instance().udp_id(definition), stored));
    EXPECT_EQ(stored, "Ann");

    // The model file as XML, read by an outside reader.
    const QString written = tempPath("with-reviewer.xml");
    answerNext(chooseFile(written));
    ASSERT_TRUE(frame().commands().run(shell::command::exportXml));
    ASSERT_TRUE(QFileInfo::exists(written)) << messages().join('\n').toStdString();
    QProcess lint;
    lint.start("xmllint", {"--noout", written});
    ASSERT_TRUE(lint.waitForStarted(10000)) << "xmllint is needed";
    ASSERT_TRUE(lint.waitForFinished(20000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    // The property's name and default where the file declares it on tables
    // (meta type 6), and its value on ORDERS.
    const QString id = QString::number(opf::framework::instance().udp_id(definition));
    const QString declared = QString("//meta_object[@id='6']/udps/udp[@id='%1']/atts/att").arg(id);
    const QString xpath = QString("concat(%1[@id='0']/value, '|', %1[@id='7']/value, '|', "
                                  "//child[v[@p='1']='ORDERS']/v[@p='%2'])")
                              .arg(declared, id);
    QProcess read;
    read.start("xmllint", {"--xpath", xpath, written});
    ASSERT_TRUE(read.waitForFinished(20000));
    EXPECT_EQ(read.exitCode(), 0) << read.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(read.readAllStandardOutput()).trimmed(), "Reviewer|nobody|Ann");
}

}  // namespace
}  // namespace qm::program
