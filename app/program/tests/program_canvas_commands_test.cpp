// The active diagram's grid, snap, page-bounds and Go To commands in the
// program's whole window: each toggle flips the diagram's own property in
// one undoable change that the window shows; Go To (Ctrl+G) lists the
// diagram's objects, types ahead, and selects and centres the chosen one;
// Grid Properties opens the diagram's Grid page; Page Setup changes the
// paper the diagram is printed on; Refresh draws it again; a page line
// dragged scales the printed page.
// Also the rich texts a diagram shows (a note's and a column's RTF Note),
// and a figure's User Defined Icon before a name shown with Display Icon.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QComboBox>
#include <QFont>
#include <QGraphicsItem>
#include <QDockWidget>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QLineF>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <map>

#include "core/diagram_settings.h"
#include "print/diagram_printing.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "core/canvas_model.h"
#include "layout/frame_layout.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "diagram_view.h"
#include "documents/child_frame.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "go_to_dialog.h"
#include "link_components.h"
#include "nbx/display_definition.h"
#include "displayed_items.h"
#include "display_tree.h"
#include "box_content.h"
#include "on_diagram_rows.h"
#include "nbx/binary_blob.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using diagram::CnubixView;
using shell::testing::WindowTest;

class ProgramCanvasCommandsTest : public WindowTest {
protected:
    CnubixView* activeView() const {
        const shell::CnubixDoc* document = frame().documents().activeDocument();
        QMdiSubWindow* window = document != nullptr ? document->frame() : nullptr;
        return window != nullptr ? qobject_cast<CnubixView*>(window->widget()) : nullptr;
    }
    QMenu* menuNamed(const QString& title) const {
        for (QAction* action : frame().menuBar()->actions())
            if (action->menu() != nullptr && action->text() == title) return action->menu();
        return nullptr;
    }
    QAction* entryOf(QMenu* menu, const QString& text) const {
        for (QAction* action : menu->actions())
            if (action->text() == text) return action;
        return nullptr;
    }
    // How many changes the model's history holds.
    std::size_t undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return names.size();
    }
    static QGraphicsItem* symbolOf(const CnubixView& view, const opf::object* shown) {
        for (QGraphicsItem* item : view.canvas().components())
            if (nbx::diagrams::NBXDiagramFigures::modelObject(view.canvas().drawableForComponent(item)) == shown)
                return item;
        return nullptr;
    }
};

TEST_F(ProgramCanvasCommandsTest, GridSnapAndPageBoundsToggleTheDiagramsPropertiesUndoably) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    QMenu* edit = menuNamed("&Edit");
    ASSERT_NE(edit, nullptr);
    struct Case {
        const char* entry;
        std::uint32_t property;
        bool absent;  // a diagram without the value shows this
        const char* undoName;
    };
    const Case cases[] = {
        {"&Grid", diagram::diagram_prop::grid_is_visible, false, "Grid Is Visible"},
        {"S&nap to Grid", diagram::diagram_prop::snap_to_grid, false, "Snap To Grid"},
        {"Page &Bounds", diagram::diagram_prop::page_bounds, true, "Page Bounds"},
    };
    opf::object* diagramObject = view->modelView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The sample's diagram keeps no value: each shows its default first.
        const bool before = nbx::NBXObject::boolProp(diagramObject, c.property, c.absent);
        frame().commands().updateStates();
        QAction* action = entryOf(edit, c.entry);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled()) << "a diagram window is active";
        EXPECT_EQ(action->isChecked(), before);
        chooseMenuEntry(edit, c.entry);
        QApplication::processEvents();
        EXPECT_EQ(nbx::NBXObject::boolProp(diagramObject, c.property, c.absent), !before);
        EXPECT_NE(lastUndoName().find(c.undoName), std::string::npos) << lastUndoName();
        frame().commands().updateStates();
        EXPECT_EQ(action->isChecked(), !before);
        if (c.property == diagram::diagram_prop::grid_is_visible) {
            EXPECT_EQ(view->paper().grid, !before) << "the window shows the grid";
            screenshot("program-diagram-grid-on");
        }
        if (c.property == diagram::diagram_prop::page_bounds) {
            EXPECT_EQ(view->paper().pageBounds, !before);
        }
        ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
        QApplication::processEvents();
        EXPECT_EQ(nbx::NBXObject::boolProp(diagramObject, c.property, c.absent), before) << "undone";
        if (c.property == diagram::diagram_prop::grid_is_visible) {
            EXPECT_EQ(view->paper().grid, before);
        }
    }
    // Without a diagram window the toggles have nothing to work on.
    frame().mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    frame().commands().updateStates();
    EXPECT_FALSE(entryOf(edit, "&Grid")->isEnabled());
    EXPECT_FALSE(entryOf(edit, "&Go To")->isEnabled());
}

TEST_F(ProgramCanvasCommandsTest, GoToTypesAheadAndSelectsAndCentresTheChosenSymbol) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    QGraphicsItem* box = symbolOf(*view, customer);
    ASSERT_NE(box, nullptr);
    view->setMagnification(200);
    view->centerOn(view->sceneRect().bottomRight());
    QApplication::processEvents();

    QStringList listed;
    QString chosen;
    bool sawDialog = false;
    answerNext([&](QDialog& shown) {
        sawDialog = true;
        auto* dialog = qobject_cast<diagram::GoToInDiagram*>(&shown);
        auto* combo = dialog != nullptr ? dialog->findChild<QComboBox*>("goToObjects") : nullptr;
        if (combo == nullptr) {
            ADD_FAILURE() << "not the Go To In Diagram dialog";
            shown.reject();
            return shown.result();
        }
        EXPECT_EQ(dialog->windowTitle(), "Go To In Diagram");
        for (int i = 0; i < combo->count(); ++i) listed << combo->itemText(i);
        EXPECT_EQ(combo->currentIndex(), -1) << "nothing is chosen at first";
        combo->setFocus();
        QTest::keyClicks(combo, "cu");
        chosen = combo->currentText();
        dialog->grab().save(QString(QM_SCREENSHOT_DIR) + "/program-go-to-dialog.png");
        QTest::keyClick(combo, Qt::Key_Return);
        return shown.result();
    });
    // The keys go to the window the user works in, the diagram having the focus.
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    view->setFocus();
    frame().commands().updateStates();
    QTest::keyClick(view->viewport(), Qt::Key_G, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(sawDialog) << "Ctrl+G opens Go To In Diagram";
    EXPECT_TRUE(listed.contains("CUSTOMER")) << listed.join(", ").toStdString();
    QStringList sorted = listed;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(listed, sorted) << "in name order";
    EXPECT_EQ(chosen, "CUSTOMER") << "typing \"cu\" picks the first name starting so";
    EXPECT_TRUE(box->isSelected()) << "the symbol is selected";
    EXPECT_EQ(view->canvas().selectedItems().size(), 1);
    const QPointF centre = view->mapToScene(view->viewport()->rect().center());
    EXPECT_LT(QLineF(centre, box->sceneBoundingRect().center()).length(), 40.0) << "and centred";
    EXPECT_EQ(selectedName(), "CUSTOMER") << "the main window's selection follows";
    screenshot("program-go-to-chose-customer");
}

TEST_F(ProgramCanvasCommandsTest, GoToTypesAheadCaseAsideWithUnderscoresPausesAndWrapping) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    {
        opf::transaction_object change(currentModel(), "Create Tables");
        for (const char* name : {"CUSTOMER_NOTE", "ORDER_LINE"}) {
            opf::object* t = opf::framework::instance().create_object(nbx::meta_type::table, currentModel()->as_object());
            ASSERT_NE(t, nullptr);
            ASSERT_TRUE(t->set_property(opf::property_id::name, opf::string_property(name)));
        }
        ASSERT_TRUE(change.commit());
    }
    QApplication::processEvents();
    struct Case {
        std::vector<const char*> bursts;  // typed with a pause of more than a second between them
        const char* chosen;               // the entry chosen when Enter is pressed; "" for none
    };
    const Case cases[] = {
        {{"cu"}, "CUSTOMER"},
        {{"CUSTOMER-"}, "CUSTOMER_NOTE"},  // the minus key types "_"
        {{"order-"}, "ORDER_LINE"},
        {{"orders"}, "ORDERS"},
        {{"cux"}, "CUSTOMER"},       // no match past "cu": the choice stays
        {{"p", "c"}, "CUSTOMER"},    // a pause starts afresh; past every match the search wraps
        {{"z"}, ""},                 // nothing matches: nothing chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bursts.front());
        QStringList listed;
        QString chosen = "<no dialog>";
        answerNext([&](QDialog& shown) {
            auto* combo = shown.findChild<QComboBox*>("goToObjects");
            if (combo == nullptr) {
                shown.reject();
                return shown.result();
            }
            for (int i = 0; i < combo->count(); ++i) listed << combo->itemText(i);
            combo->setFocus();
            for (std::size_t i = 0; i < c.bursts.size(); ++i) {
                if (i > 0) QTest::qWait(1200);
                for (const char* key = c.bursts[i]; *key != '\0'; ++key) {
                    if (*key == '-')
                        QTest::keyClick(combo, Qt::Key_Minus);
                    else
                        QTest::keyClicks(combo, QString(QLatin1Char(*key)));
                }
            }
            chosen = combo->currentIndex() >= 0 ? combo->currentText() : QString();
            QTest::keyClick(combo, Qt::Key_Return);
            return shown.result();
        });
        view->canvas().clearSelection();
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().run(shell::command::goToSymbol));
        QApplication::processEvents();
        EXPECT_EQ(listed, (QStringList{"CUSTOMER", "CUSTOMER_NOTE", "ORDERS", "ORDER_LINE", "PRODUCT"}));
        EXPECT_EQ(chosen.toStdString(), c.chosen);
        if (*c.chosen != '\0') {
            QGraphicsItem* box = symbolOf(*view, tableNamed(c.chosen));
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isSelected());
        } else {
            EXPECT_TRUE(view->canvas().selectedItems().isEmpty()) << "nothing to go to";
        }
    }
}

TEST_F(ProgramCanvasCommandsTest, ANotesAndAColumnsRichTextShowWithTheirFormatting) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    opf::object* diagramObject = view->modelView();
    opf::framework& framework = opf::framework::instance();
    opf::object* note = nullptr;
    opf::object* column = nullptr;
    {
        opf::transaction_object change(currentModel(), "Add Note");
        note = framework.create_object(nbx::meta_type::diagram_note, diagramObject);
        ASSERT_NE(note, nullptr);
        ASSERT_TRUE(note->set_property(97, nbx::point_property(nbx::OPFPoint{40, 700})));
        ASSERT_TRUE(note->set_property(1109, opf::string_property(R"({\rtf1 Orders are \b kept\b0  ten years.})")));
        std::vector<opf::object*> columns;
        nbx::diagrams::NBXDisplayDefinition::leafColumns(customer, false, columns);
        ASSERT_FALSE(columns.empty());
        column = columns.front();
        ASSERT_TRUE(column->set_property(651, opf::string_property(R"({\rtf1 \i Given\i0  by the shop.})")));
        ASSERT_TRUE(change.commit());
    }
    {
        // The perspective's column entry shows RTF Notes from now on.
        const opf::object* figure = nbx::diagrams::NBXDiagramFigures::findObjectDrawable(diagramObject, customer);
        opf::object* columnsEntry = nbx::diagrams::NBXDisplayDefinition::displayedType(
            nbx::diagrams::NBXDisplayDefinition::figureDisplayedType(figure), nbx::meta_type::column);
        ASSERT_NE(columnsEntry, nullptr);
        opf::transaction_object change(currentModel(), "Display RTF Note");
        opf::object* shown = framework.create_object(nbx::meta_type::displayed_property, columnsEntry);
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(shown->set_property(1115, opf::int_property(651)));
        ASSERT_TRUE(change.commit());
    }
    QApplication::processEvents();
    view->viewport()->repaint();
    QApplication::processEvents();

    auto* noteBox = dynamic_cast<diagram::links::NoteComponent*>(symbolOf(*view, note));
    if (noteBox == nullptr)
        for (QGraphicsItem* item : view->canvas().components())
            if (view->canvas().drawableForComponent(item) == note)
                noteBox = dynamic_cast<diagram::links::NoteComponent*>(item);
    ASSERT_NE(noteBox, nullptr);
    EXPECT_EQ(noteBox->plainText().trimmed(), "Orders are kept ten years.");
    bool bold = false;
    for (QTextBlock block = noteBox->textDocument().begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontWeight() >= QFont::Bold) bold = it.fragment().text() == "kept";
    EXPECT_TRUE(bold) << "the note draws its bold word in bold";

    auto* table = dynamic_cast<diagram::CnubixObjectComp*>(symbolOf(*view, customer));
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->content(), nullptr);
    bool shownInRow = false;
    for (const std::string& row : table->content()->shownRows())
        if (row.find(opf::object_name(column)) != std::string::npos && row.find("Given by the shop.") != std::string::npos)
            shownInRow = true;
    EXPECT_TRUE(shownInRow) << "the column's row shows its RTF Note";
    view->centerOn(noteBox->sceneBoundingRect().center());
    QApplication::processEvents();
    screenshot("program-rich-texts-on-diagram");
}

TEST_F(ProgramCanvasCommandsTest, AFiguresUserDefinedIconStandsBeforeItsNameWithDisplayIcon) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    opf::object* customer = tableNamed("CUSTOMER");
    ASSERT_NE(customer, nullptr);
    auto* box = dynamic_cast<diagram::CnubixObjectComp*>(symbolOf(*view, customer));
    ASSERT_NE(box, nullptr);
    auto* content = dynamic_cast<diagram::rows::RowsBoxContent*>(box->content());
    ASSERT_NE(content, nullptr);
    std::vector<opf::object*> columns;
    nbx::diagrams::NBXDisplayDefinition::leafColumns(customer, false, columns);
    ASSERT_FALSE(columns.empty());
    opf::object* column = columns.back();
    opf::object* columnFigure = nbx::diagrams::NBXDisplayDefinition::childDrawable(
        nbx::diagrams::NBXDiagramFigures::findObjectDrawable(view->modelView(), customer), column);
    ASSERT_NE(columnFigure, nullptr);
    const auto nameCell = [&]() -> const diagram::rows::COnDiagramDisplayedItem* {
        auto* row = dynamic_cast<diagram::rows::COnDiagramDrawable*>(content->area().root()->findRowForObject(column));
        if (row == nullptr) return nullptr;
        for (const auto& cell : row->cells())
            if (const auto* p = dynamic_cast<const diagram::rows::CClientDisplayProperty*>(cell->definition());
                p != nullptr && p->propertyId == 1)
                return cell.get();
        return nullptr;
    };
    {
        // The names of columns show their pictures.
        opf::object* entry = nbx::diagrams::NBXDisplayDefinition::displayedType(
            nbx::diagrams::NBXDisplayDefinition::figureDisplayedType(view->canvas().drawableForComponent(box)),
            nbx::meta_type::column);
        ASSERT_NE(entry, nullptr);
        std::vector<opf::object*> items;
        nbx::diagrams::NBXDisplayDefinition::displayedItems(entry, items);
        opf::object* names = nullptr;
        for (opf::object* item : items)
            if (nbx::diagrams::NBXDisplayDefinition::isDisplayedProp(item) &&
                nbx::diagrams::NBXDisplayDefinition::displayedPropertyId(item) == 1)
                names = item;
        ASSERT_NE(names, nullptr);
        ASSERT_TRUE(nbx::NBXObject::changeProp(names, nbx::diagrams::NBXDisplayDefinition::display_icon,
                                               opf::bool_property(true)));
    }
    view->centerOn(box);
    view->viewport()->repaint();
    QApplication::processEvents();
    ASSERT_NE(nameCell(), nullptr);
    const int withTypePicture = nameCell()->width();

    QImage picture(24, 12, QImage::Format_ARGB32);
    picture.fill(QColor(220, 20, 20));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    {
        opf::transaction_object change(currentModel(), "Give Icon");
        opf::object* icon =
            opf::framework::instance().create_object(nbx::meta_type::user_defined_icon, currentModel()->as_object());
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(icon->set_property(opf::property_id::name, opf::string_property("ALERT")));
        ASSERT_TRUE(icon->set_property(211, nbx::binary_property(nbx::NBXBinary(static_cast<std::int32_t>(png.size()),
                                                                              png.constData()))));
        ASSERT_TRUE(columnFigure->set_property(1348, opf::reference_property(icon)));
        ASSERT_TRUE(change.commit());
    }
    view->viewport()->repaint();
    QApplication::processEvents();
    ASSERT_NE(nameCell(), nullptr);
    EXPECT_EQ(nameCell()->width(), withTypePicture - 18 + 24 + 2) << "the icon's own width and a gap of 2";
    const QRect cell = nameCell()->drawnRect();
    const QRect onScreen =
        view->mapFromScene(box->mapToScene(QRectF(QRect(cell.topLeft(), QSize(24, 12))))).boundingRect();
    const QImage shown = view->viewport()->grab().toImage();
    int red = 0;
    for (int y = onScreen.top(); y <= onScreen.bottom(); ++y)
        for (int x = onScreen.left(); x <= onScreen.right(); ++x)
            if (shown.rect().contains(x, y) && QColor(shown.pixel(x, y)).red() > 180 &&
                QColor(shown.pixel(x, y)).green() < 80)
                ++red;
    EXPECT_GT(red, 100) << "the icon is drawn before the name";
    screenshot("program-user-defined-icon-before-a-name");

    currentModel()->undo();
    view->viewport()->repaint();
    QApplication::processEvents();
    ASSERT_NE(nameCell(), nullptr);
    EXPECT_EQ(nameCell()->width(), withTypePicture) << "undone: the type picture again";
}

// Grid Properties opens the property browser on the active diagram's Grid
// page, from any page it showed before; what is typed there is checked and
// stored in one change the window follows.
TEST_F(ProgramCanvasCommandsTest, GridPropertiesOpensTheDiagramsGridPageWhoseTypedNumbersAreChecked) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    QMenu* edit = menuNamed("&Edit");
    ASSERT_NE(edit, nullptr);
    frame().propertyBrowserPane()->hide();
    auto* bar = dynamic_cast<pages::CnubixPropEditControlBar*>(frame().propertyBrowser());
    ASSERT_NE(bar, nullptr);
    auto gridPage = [&]() -> pages::CnubixPropPage* {
        pages::CnubixPropPage* page = bar->sheet()->activePage();
        return page != nullptr && page->dialogId() == 1435 ? page : nullptr;
    };
    // First from another object's pages, then from the diagram's own first page.
    for (const char* from : {"a table", "the diagram's Diagram page"}) {
        SCOPED_TRACE(from);
        if (std::string(from) == "a table") {
            frame().SelectObject(tableNamed("CUSTOMER"));
        } else {
            bar->sheet()->setCurrentIndex(0);
        }
        QApplication::processEvents();
        ASSERT_EQ(gridPage(), nullptr);
        frame().commands().updateStates();
        chooseMenuEntry(edit, "Gri&d Properties...");
        QApplication::processEvents();
        EXPECT_TRUE(frame().propertyBrowserPane()->isVisible()) << "the pane is shown";
        ASSERT_EQ(bar->editedObjects().size(), 1u);
        EXPECT_EQ(bar->editedObjects().front(), view->modelView()) << "the diagram is selected";
        ASSERT_NE(gridPage(), nullptr) << "on its Grid page";
    }
    screenshot("program-grid-properties");
    struct Case {
        const char* typed;
        bool stored;
        int gridX;  // the window's grid spacing afterwards
    };
    const Case cases[] = {{"20", false, 16}, {"abc", false, 16}, {"0.5", true, 48}};  // 16: the plain grid
    auto* spacing = qobject_cast<QLineEdit*>(gridPage()->control(1477));
    ASSERT_NE(spacing, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t before = undoCount();
        const int shownBefore = messages().size();
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::mouseClick(spacing, Qt::LeftButton);
        spacing->setFocus();
        QTest::keyClick(spacing, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(spacing, Qt::Key_Delete);
        QTest::keyClicks(spacing, c.typed);
        QTest::keyClick(spacing, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(undoCount(), before + (c.stored ? 1 : 0));
        EXPECT_EQ(messages().size(), shownBefore + (c.stored ? 0 : 1)) << "a refused number is told";
        EXPECT_EQ(view->paper().gridX, c.gridX);
    }
}

// Page Setup (File, Print) changes the paper and orientation in one change:
// the window's page bounds and what is printed follow, and closing the
// dialog without a change records nothing.
TEST_F(ProgramCanvasCommandsTest, PageSetupChangesThePaperTheDiagramIsPrintedOn) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    QMenu* file = menuNamed("&File");
    ASSERT_NE(file, nullptr);
    QMenu* print = nullptr;
    for (QAction* action : file->actions())
        if (action->menu() != nullptr && action->text() == "&Print") print = action->menu();
    ASSERT_NE(print, nullptr);
    struct Case {
        const char* paper;
        bool landscape;
        bool accept;
        const char* undoName;  // "" for nothing recorded
        double pageWidthInches;
    };
    const Case cases[] = {
        {"Legal", true, false, "", 8.5},  // cancelled
        {"Letter", false, true, "", 8.5},  // as it was
        {"Legal", true, true, "Change Page Settings", 14.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paper) + (c.accept ? "" : " cancelled"));
        const std::size_t before = undoCount();
        bool sawDialog = false;
        answerNext([&](QDialog& shown) {
            auto* paper = shown.findChild<QComboBox*>("paperSize");
            if (paper == nullptr) return int(QDialog::Rejected);
            sawDialog = true;
            paper->setCurrentIndex(paper->findText(c.paper));
            QTest::mouseClick(shown.findChild<QRadioButton*>(c.landscape ? "landscape" : "portrait"), Qt::LeftButton);
            if (c.accept && *c.undoName != '\0')
                shown.grab().save(QString(QM_SCREENSHOT_DIR) + "/program-page-setup-dialog.png");
            QTest::mouseClick(shown.findChild<QPushButton*>(c.accept ? "okButton" : "cancelButton"), Qt::LeftButton);
            return shown.result();
        });
        frame().commands().updateStates();
        chooseMenuEntry(print, "Page Set&up...");
        QApplication::processEvents();
        ASSERT_TRUE(sawDialog);
        EXPECT_EQ(undoCount(), before + (*c.undoName != '\0' ? 1 : 0));
        if (*c.undoName != '\0') {
            EXPECT_EQ(lastUndoName(), c.undoName);
        }
        EXPECT_NEAR(view->paper().page.width(), c.pageWidthInches * 96, 1.5) << "the page bounds follow";
    }
    screenshot("program-page-setup-legal-landscape");
    // Printed on the paper chosen: a Legal page on its side.
    const QString pdf = tempPath("page-setup.pdf");
    QPrinter printer(QPrinter::HighResolution);
    diagram::print::preparePrinter(printer, *view, pdf);
    ASSERT_TRUE(diagram::print::printDiagramPages(*view, printer, {1}).printed);
    QProcess info;
    info.start("pdfinfo", {pdf});
    if (!info.waitForFinished(20000) || info.exitStatus() != QProcess::NormalExit || info.exitCode() != 0) {
        if (qEnvironmentVariableIsSet("CI")) FAIL() << "pdfinfo is needed to read the printed page";
        GTEST_SKIP() << "pdfinfo is not installed";
    }
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch size =
        QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(text);
    ASSERT_TRUE(size.hasMatch()) << text.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 14 * 72, 2) << "a Legal page's length across";
    EXPECT_NEAR(size.captured(2).toDouble(), 8.5 * 72, 2);
}

// Refresh (Edit) makes every box's rows again from the model and changes
// nothing in it.
TEST_F(ProgramCanvasCommandsTest, RefreshDrawsTheDiagramAgainFromTheModel) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    std::vector<std::pair<diagram::rows::RowsBoxContent*, int>> counts;
    for (QGraphicsItem* item : view->canvas().components())
        if (auto* box = dynamic_cast<diagram::CnubixObjectComp*>(item))
            if (auto* content = dynamic_cast<diagram::rows::RowsBoxContent*>(box->content()))
                counts.emplace_back(content, content->area().rebuilds());
    ASSERT_GE(counts.size(), 3u);
    const std::size_t before = undoCount();
    frame().commands().updateStates();
    chooseMenuEntry(menuNamed("&Edit"), "&Refresh");
    QApplication::processEvents();
    for (const auto& [content, was] : counts) EXPECT_GT(content->area().rebuilds(), was) << "rows made again";
    EXPECT_EQ(undoCount(), before) << "no change of the model";
    screenshot("program-diagram-refreshed");
}

// A page line dragged with the mouse scales the printed page to reach
// there: one "Scale Page Size"; a drag that lets go where it took the line
// records nothing.
TEST_F(ProgramCanvasCommandsTest, DraggingAPageLineScalesThePrintedPage) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    frame().resize(1400, 900);
    view->window()->activateWindow();
    view->setMagnification(20);
    QApplication::processEvents();
    view->horizontalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    const QSizeF page = view->paper().page;
    ASSERT_NEAR(page.width(), 8.5 * 96, 1);
    // A place on the first vertical (horizontal) page line of the scale the
    // case starts from, where no symbol stands.
    auto gripOn = [&](bool vertical, double scale) {
        const double at = (vertical ? page.width() : page.height()) * scale;
        for (int along = 150; along > 5; along -= 5) {
            const QPoint point = vertical ? QPoint(view->mapFromScene(QPointF(at, 0)).x(), along)
                                          : QPoint(along, view->mapFromScene(QPointF(0, at)).y());
            if (view->itemAt(point) == nullptr) return point;
        }
        return QPoint();
    };
    struct Case {
        bool vertical;
        double from;      // the scale the case starts from
        double factor;    // how far along its line the drag takes it
        bool recorded;
        double scale;     // the scale afterwards
    };
    const Case cases[] = {
        {true, 1.0, 1.0, false, 1.0},  // let go where it was taken
        {true, 1.0, 2.0, true, 2.0},
        {false, 2.0, 0.5, true, 1.0},  // the first horizontal line, back up halfway
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 x%2").arg(c.vertical ? "vertical" : "horizontal").arg(c.factor).toStdString());
        const QPoint from = gripOn(c.vertical, c.from);
        ASSERT_FALSE(from.isNull());
        const double reach = (c.vertical ? page.width() : page.height()) * c.from * c.factor;
        const QPoint to = c.vertical ? QPoint(view->mapFromScene(QPointF(reach, 0)).x(), from.y())
                                     : QPoint(from.x(), view->mapFromScene(QPointF(0, reach)).y());
        ASSERT_TRUE(view->viewport()->rect().contains(to)) << "the new place is in view";
        const std::size_t before = undoCount();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        const QPoint half = (from + to) / 2;
        QMouseEvent move(QEvent::MouseMove, half, view->viewport()->mapToGlobal(half), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(view->viewport(), &move);
        if (c.recorded && c.vertical) screenshot("program-page-line-dragged");
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
        QApplication::processEvents();
        EXPECT_EQ(undoCount(), before + (c.recorded ? 1 : 0));
        if (c.recorded) {
            EXPECT_EQ(lastUndoName(), "Scale Page Size");
        }
        EXPECT_NEAR(diagram::printScale(view->modelView()), c.scale, 0.02);
        EXPECT_NEAR(view->paper().page.width(), page.width() * c.scale, 6) << "the page bounds follow";
        EXPECT_TRUE(view->canvas().selectedItems().isEmpty()) << "the drag selects nothing";
    }
    screenshot("program-page-bounds-scaled");
}

// What a window showed of its boxes (their rows hidden, the places of their
// key rows where line ends follow them) comes back when the diagram opens
// again; a damaged stream the frame kept is dropped with a message.
TEST_F(ProgramCanvasCommandsTest, ABoxStateAndTheKeyRowsOutliveTheWindowAndADamagedOneIsDropped) {
    start({examplePath("orders-postgresql.nbx")});
    CnubixView* view = activeView();
    ASSERT_NE(view, nullptr);
    opf::object* shown = view->modelView();
    {
        opf::transaction_object change(currentModel(), "Change Diagram");
        ASSERT_TRUE(shown->set_property(diagram::diagram_prop::auto_position_endpoints, opf::short_property(2)));
        ASSERT_TRUE(change.commit());
    }
    auto* orders = dynamic_cast<diagram::CnubixObjectComp*>(symbolOf(*view, tableNamed("ORDERS")));
    ASSERT_NE(orders, nullptr);
    diagram::BoxState hidden;
    hidden.rowsShown = false;
    orders->applyBoxState(hidden);
    view->viewport()->repaint();
    QApplication::processEvents();
    const std::map<std::int32_t, QRect> drawn = [&] {
        std::map<std::int32_t, QRect> rows;
        for (QGraphicsItem* item : view->canvas().components())
            if (auto* box = dynamic_cast<diagram::CnubixObjectComp*>(item))
                for (const auto& [column, rect] : box->keyRowRects()) rows[column] = rect;
        return rows;
    }();
    ASSERT_FALSE(drawn.empty());
    auto reopen = [&] {
        frame().mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        EXPECT_NE(frame().documents().openDiagram(shown), nullptr);
        QApplication::processEvents();
        return activeView();
    };
    view = reopen();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    orders = dynamic_cast<diagram::CnubixObjectComp*>(symbolOf(*view, tableNamed("ORDERS")));
    ASSERT_NE(orders, nullptr);
    EXPECT_FALSE(orders->boxState().rowsShown) << "its rows stay hidden";
    EXPECT_EQ(view->canvas().keyRowRects(), drawn) << "the key rows as last drawn";
    screenshot("program-box-state-kept");
    // A key-row stream that ends inside a rectangle.
    frame().mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    frame().frameLayout().columnDisplayStates().record(shown->id(), QByteArray("\x01\0\0\0\x05\0\0\0\x01\0", 10));
    view = reopen();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front(), "The key rows of the diagram were dropped: a key row is cut off");
    EXPECT_TRUE(view->canvas().keyRowRects().empty()) << "nothing of it is taken";
}

}  // namespace
}  // namespace qm::program
