// The diagram settings pages in the real window: the diagram's selection
// shows its Diagram, relation, Header and Grid pages; each edit is one named
// transaction of the diagram's model that the open diagram window follows,
// undo and redo refresh the page, and a typed number that is not one or
// lies out of its range is refused with a message and changes nothing.

#include <QAbstractItemView>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "core/canvas_model.h"
#include "core/diagram_settings.h"
#include "diagram_view.h"
#include "diagram_windows.h"
#include "frame/main_frame.h"
#include "framework/binding/hyperlink.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "link_item.h"
#include "nbx/domain_values.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "selection/selection_request.h"
#include "settings/diagram/diagram_settings_pages.h"
#include "settings/settings_store.h"
#include "settings_window_test.h"

namespace qm::pages::settings {
namespace {


constexpr std::uint32_t kHorizontalSpacing = 579;
constexpr std::uint32_t kVerticalSpacing = 578;
constexpr std::uint32_t kPrintScale = 619;
constexpr std::uint32_t kPageBounds = 581;
constexpr std::uint32_t kCanvasSize = 156;
constexpr std::uint32_t kShadow = 81;
constexpr std::uint32_t kRelName = 87;
constexpr std::uint32_t kDiagonal = 529;
constexpr std::uint32_t kDraw3D = 1036;
constexpr std::uint32_t kWidth3D = 1037;
constexpr std::uint32_t kFontWeight = 489;
constexpr std::uint32_t kFontItalic = 490;
constexpr std::uint32_t kFontColour = 488;
constexpr std::uint32_t kRollover = 1032;

// A model's rule that refuses every change of one property.
class Veto : public opf::observer {
public:
    explicit Veto(std::uint32_t propertyId) : propertyId_(propertyId) {}
    bool notify(opf::subject&, const opf::message& msg) override {
        const opf::property_change_message* change = msg.as_property_change();
        return change == nullptr || change->property_id() != propertyId_ || !msg.flag_a();
    }

private:
    std::uint32_t propertyId_;
};

class DiagramSettingsPagesTest : public testing::SettingsWindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerDiagramSettingsPages();
        diagram::installDiagramWindows();
        WindowTest::SetUp();
    }

    opf::object* diagram() const { return view() != nullptr ? view()->modelView() : nullptr; }
    void select(const std::vector<opf::object*>& objects) {
        frame().SelectObjects(shell::singleObjectRequest(objects));
        QApplication::processEvents();
    }
    // The page of the sample's diagram.
    CnubixPropPage* diagramPage(const QString& caption) {
        start({examplePath("orders-postgresql.nbx")});
        EXPECT_NE(diagram(), nullptr) << "the sample opens its diagram";
        select({diagram()});
        return page(caption);
    }
    static double doubleOf(const opf::object* o, std::uint32_t property) {
        double value = -1;
        return diagram::getDoubleProp(o, property, value) ? value : -1;
    }
    // The relation lines of the open diagram.
    std::vector<diagram::links::LinkItem*> lines() const {
        std::vector<diagram::links::LinkItem*> out;
        for (QGraphicsItem* item : view()->canvas().components())
            if (auto* line = dynamic_cast<diagram::links::LinkItem*>(item)) out.push_back(line);
        return out;
    }
    // A second diagram of the model, in a subset of its own.
    opf::object* secondDiagram() {
        opf::framework& fw = opf::framework::instance();
        opf::transaction_object change(currentModel(), "Add Subset");
        opf::object* subset = fw.create_object(4, currentModel()->as_object());
        EXPECT_NE(subset, nullptr);
        std::vector<opf::object*> diagrams;
        opf::children_by_type(subset, diagrams, 5);
        opf::object* made = diagrams.empty() ? fw.create_object(5, subset) : diagrams.front();
        EXPECT_TRUE(change.commit());
        QApplication::processEvents();
        return made;
    }
    // The figures of the open diagram of that type (127 table, 144 relation).
    std::vector<opf::object*> figures(std::uint32_t type) const {
        std::vector<opf::object*> out;
        for (QGraphicsItem* item : view()->canvas().components())
            if (opf::object* figure = view()->canvas().drawableForComponent(item); figure != nullptr && figure->type() == type)
                out.push_back(figure);
        return out;
    }
    // The Graphics page of the figures, as the diagram's selection shows it.
    CnubixPropPage* graphicsPageOf(const std::vector<opf::object*>& selected) {
        select(selected);
        return page("Graphics");
    }
    std::size_t iconCount() const {
        std::vector<opf::object*> icons;
        opf::children_by_type(currentModel()->as_object(), icons, 339);
        return icons.size();
    }
    // A small picture file in the case's folder.
    QString pictureFile() const {
        const QString path = tempPath("icon.bmp");
        QImage image(12, 12, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
    void chooseFile(const QString& path) {
        answerNext([path](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            if (files == nullptr) return int(QDialog::Rejected);
            files->selectFile(path);
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(DiagramSettingsPagesTest, ADiagramShowsItsSettingsPagesInOrder) {
    diagramPage("Grid");
    const QStringList shown = tabs();
    // The theme picker is a page of its own family; where it is not made
    // the sheet passes over it.
    QStringList settings;
    for (const QString& tab : shown)
        if (tab == "Diagram" || tab == "Relation" || tab == "Header" || tab == "Theme" || tab == "Grid") settings << tab;
    settings.removeAll("Theme");
    EXPECT_EQ(settings, QStringList({"Diagram", "Relation", "Header", "Grid"})) << shown.join(',').toStdString();
}

TEST_F(DiagramSettingsPagesTest, TheGridPageShowsTheDefaultsOfADiagramWithoutGridValues) {
    CnubixPropPage* grid = diagramPage("Grid");
    ASSERT_NE(grid, nullptr);
    for (std::uint32_t p : {kHorizontalSpacing, kVerticalSpacing, kPageBounds, 576u, 577u})
        ASSERT_FALSE(diagram()->read_property(p)) << "the sample has no grid value " << p;
    EXPECT_EQ(controlOf<QLineEdit>(grid, 1477)->text(), "0.125");
    EXPECT_EQ(controlOf<QLineEdit>(grid, 1478)->text(), "0.125");
    EXPECT_EQ(controlOf<QLineEdit>(grid, 1482)->text(), "1.0") << "a factor of one reads 1.0";
    EXPECT_TRUE(controlOf<QCheckBox>(grid, 1481)->isChecked()) << "page bounds are shown";
    EXPECT_FALSE(controlOf<QCheckBox>(grid, 1479)->isChecked());
    EXPECT_FALSE(controlOf<QCheckBox>(grid, 1480)->isChecked());
    screenshot("diagram-settings-grid-page");
}

TEST_F(DiagramSettingsPagesTest, ATypedGridSpacingIsStoredInInchesOrRefusedWithAMessage) {
    CnubixPropPage* grid = diagramPage("Grid");
    ASSERT_NE(grid, nullptr);
    struct Case {
        const char* typed;
        double stored;  // -1: nothing stored
        bool refused;   // a message says so
        const char* shown;
    };
    const Case cases[] = {
        {"0.13", -1, false, "0.125"},  // within a hundredth of what it is: no change
        {"abc", -1, true, "0.125"},
        {"0", -1, true, "0.125"},
        {"-0.5", -1, true, "0.125"},
        {"10.5", -1, true, "0.125"},
        {"0.14", double(0.14f), false, "0.14"},  // stored in single precision
        {"1", 1.0, false, "1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = undoCount();
        const double was = doubleOf(diagram(), kHorizontalSpacing);
        const std::size_t messagesBefore = messages().size();
        typeInto(controlOf<QLineEdit>(grid, 1477), c.typed);
        if (c.stored < 0) {
            EXPECT_EQ(undoCount(), before) << "nothing is recorded";
            EXPECT_EQ(doubleOf(diagram(), kHorizontalSpacing), was);
        } else {
            EXPECT_EQ(undoCount(), before + 1) << "one transaction";
            EXPECT_EQ(doubleOf(diagram(), kHorizontalSpacing), c.stored);
        }
        ASSERT_EQ(messages().size(), messagesBefore + (c.refused ? 1 : 0));
        if (c.refused) { EXPECT_EQ(messages().back(), "Please enter a number between 0.01 and 10."); }
        EXPECT_EQ(controlOf<QLineEdit>(grid, 1477)->text(), c.shown);
    }
    EXPECT_EQ(doubleOf(diagram(), kVerticalSpacing), -1) << "only the horizontal spacing changed";
    EXPECT_EQ(view()->paper().gridX, 96) << "the open diagram's grid follows: one inch";
    undo();
    EXPECT_EQ(controlOf<QLineEdit>(grid, 1477)->text(), "0.14");
    EXPECT_EQ(view()->paper().gridX, 13) << "0.14 inch at 96 units to the inch";
    redo();
    EXPECT_EQ(controlOf<QLineEdit>(grid, 1477)->text(), "1.");
}

TEST_F(DiagramSettingsPagesTest, GridBoxesAndThePrintScaleEditEveryDiagramAndUndo) {
    CnubixPropPage* grid = diagramPage("Grid");
    ASSERT_NE(grid, nullptr);
    clickBox(controlOf<QCheckBox>(grid, 1481));
    QApplication::processEvents();
    ASSERT_TRUE(diagram()->read_property(kPageBounds));
    EXPECT_FALSE(opf::value_of<bool>(*diagram(), kPageBounds));
    EXPECT_FALSE(view()->paper().pageBounds);
    typeInto(controlOf<QLineEdit>(grid, 1482), "2.5");
    EXPECT_EQ(doubleOf(diagram(), kPrintScale), 2.5);
    EXPECT_EQ(controlOf<QLineEdit>(grid, 1482)->text(), "2.5");
    pickColour(controlOf<QPushButton>(grid, 1476), QColor(0, 0, 255));
    EXPECT_EQ(nbx::NBXObject::longProp(diagram(), 580), 0xFF0000) << "blue, red in the low byte";
    undo();
    EXPECT_NE(nbx::NBXObject::longProp(diagram(), 580), 0xFF0000);
    undo();
    EXPECT_EQ(controlOf<QLineEdit>(grid, 1482)->text(), "1.0");
    undo();
    EXPECT_TRUE(controlOf<QCheckBox>(grid, 1481)->isChecked()) << "the page follows the undo";
    EXPECT_TRUE(view()->paper().pageBounds);
}

TEST_F(DiagramSettingsPagesTest, RelationOptionsChangeTheLinesOfTheOpenDiagram) {
    CnubixPropPage* relation = diagramPage("Relation");
    ASSERT_NE(relation, nullptr);
    // A diagram without options shows the defaults.
    struct Shown {
        int control;
        bool checked;
    };
    const Shown defaults[] = {{1374, false}, {1436, true}, {1437, false}, {1433, true}, {1434, false},
                              {1452, true},  {1461, true}, {1456, true},  {1459, true}, {1460, true},
                              {1486, true},  {1487, true}};
    for (const Shown& s : defaults) {
        auto* button = controlOf<QAbstractButton>(relation, s.control);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isChecked(), s.checked) << s.control;
    }
    EXPECT_EQ(controlOf<QComboBox>(relation, 1956)->currentText(), "4");
    EXPECT_FALSE(controlOf<QComboBox>(relation, 1956)->isEnabled()) << "the width is for 3D lines";

    ASSERT_FALSE(lines().empty()) << "the sample's relation is drawn";
    diagram::links::LinkItem* line = lines().front();
    EXPECT_TRUE(line->labelText(diagram::links::LabelKind::Name).isEmpty());
    clickBox(controlOf<QCheckBox>(relation, 1374));
    QApplication::processEvents();
    EXPECT_TRUE(opf::value_of<bool>(*diagram(), kRelName));
    line = lines().front();
    EXPECT_FALSE(line->labelText(diagram::links::LabelKind::Name).isEmpty()) << "the relation shows its name";
    view()->viewport()->repaint();
    screenshot("diagram-settings-relation-names-shown");
    undo();
    EXPECT_TRUE(lines().front()->labelText(diagram::links::LabelKind::Name).isEmpty()) << "undo hides the name again";
    EXPECT_FALSE(controlOf<QCheckBox>(relation, 1374)->isChecked());
    redo();
    EXPECT_FALSE(lines().front()->labelText(diagram::links::LabelKind::Name).isEmpty());
    EXPECT_TRUE(controlOf<QCheckBox>(relation, 1374)->isChecked());

    clickBox(controlOf<QRadioButton>(relation, 1434));
    QApplication::processEvents();
    EXPECT_TRUE(opf::value_of<bool>(*diagram(), kDiagonal));
    clickBox(controlOf<QRadioButton>(relation, 1437));
    QApplication::processEvents();
    EXPECT_TRUE(opf::value_of<bool>(*diagram(), kDraw3D));
    ASSERT_TRUE(controlOf<QComboBox>(relation, 1956)->isEnabled());
    choose(controlOf<QComboBox>(relation, 1956), "5");
    EXPECT_EQ(opf::value_of<std::int16_t>(*diagram(), kWidth3D), 5);
    undo();
    EXPECT_EQ(controlOf<QComboBox>(relation, 1956)->currentText(), "4");
}

TEST_F(DiagramSettingsPagesTest, ARefusedRelationOptionIsShownBackAndRecordsNothing) {
    CnubixPropPage* relation = diagramPage("Relation");
    ASSERT_NE(relation, nullptr);
    Veto veto(kDiagonal);
    ASSERT_TRUE(diagram()->attach(&veto));
    const int before = undoCount();
    clickBox(controlOf<QRadioButton>(relation, 1434));
    QApplication::processEvents();
    EXPECT_EQ(undoCount(), before);
    EXPECT_FALSE(diagram()->read_property(kDiagonal));
    EXPECT_TRUE(controlOf<QRadioButton>(relation, 1433)->isChecked()) << "the model's value is shown again";
    EXPECT_TRUE(diagram()->detach(&veto));
}

TEST_F(DiagramSettingsPagesTest, TheDiagramPageEditsTheCanvasSizeAndOptionsOfItsDiagram) {
    CnubixPropPage* page = diagramPage("Diagram");
    ASSERT_NE(page, nullptr);
    auto* width = controlOf<QLineEdit>(page, 1007);
    const QString widthBefore = width->text();
    struct Case {
        QString typed;
        bool recorded;
        bool refused;
    };
    const Case cases[] = {
        {widthBefore, false, false},  // the width it has: no transaction
        {"wide", false, true},
        {"0", false, true},
        {"2000", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const int before = undoCount();
        const std::size_t messagesBefore = messages().size();
        typeInto(width, c.typed);
        EXPECT_EQ(undoCount(), before + (c.recorded ? 1 : 0));
        EXPECT_EQ(messages().size(), messagesBefore + (c.refused ? 1 : 0));
    }
    const opf::value_ref held = diagram()->read_property(kCanvasSize);
    const nbx::OPFPoint* size = held.as<nbx::OPFPoint>();
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->x, 2000);
    EXPECT_EQ(width->text(), "2000");

    // An emptied name leaves the name as it is.
    const std::string name = nbx::NBXObject::stringProp(diagram(), 1);
    typeInto(controlOf<QLineEdit>(page, 1808), "");
    EXPECT_EQ(nbx::NBXObject::stringProp(diagram(), 1), name);

    const bool shadow = nbx::NBXObject::boolProp(diagram(), kShadow, false);
    EXPECT_EQ(controlOf<QCheckBox>(page, 1113)->isChecked(), shadow);
    clickBox(controlOf<QCheckBox>(page, 1113));
    EXPECT_EQ(nbx::NBXObject::boolProp(diagram(), kShadow, false), !shadow);
    undo();
    EXPECT_EQ(controlOf<QCheckBox>(page, 1113)->isChecked(), shadow);
    screenshot("diagram-settings-diagram-page");
}

TEST_F(DiagramSettingsPagesTest, TwoDiagramsShareTheirOptionsButNotTheirBackground) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* first = diagram();
    ASSERT_NE(first, nullptr);
    opf::object* second = secondDiagram();
    ASSERT_NE(second, nullptr);
    {
        opf::transaction_object change(currentModel(), "Shadow");
        ASSERT_TRUE(first->set_property(kShadow, opf::bool_property(true)));
        ASSERT_TRUE(second->set_property(kShadow, opf::bool_property(false)));
        ASSERT_TRUE(change.commit());
    }
    select({first, second});
    CnubixPropPage* page = this->page("Diagram");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(controlOf<QPushButton>(page, 1041)->isEnabled()) << "one diagram's background only";
    EXPECT_FALSE(controlOf<QLineEdit>(page, 1007)->isEnabled());
    EXPECT_EQ(controlOf<QCheckBox>(page, 1113)->checkState(), Qt::PartiallyChecked) << "the diagrams differ";
    clickBox(controlOf<QCheckBox>(page, 1113));
    QApplication::processEvents();
    EXPECT_EQ(opf::value_of<bool>(*first, kShadow), opf::value_of<bool>(*second, kShadow)) << "one value for both";
    // Neither diagram says whether rollovers are highlighted: the setting does.
    EXPECT_TRUE(controlOf<QCheckBox>(page, 1945)->isChecked());
    clickBox(controlOf<QCheckBox>(page, 1945));
    QApplication::processEvents();
    EXPECT_FALSE(opf::value_of<bool>(*first, kRollover, true));
    EXPECT_FALSE(opf::value_of<bool>(*second, kRollover, true));
}

TEST_F(DiagramSettingsPagesTest, TheHeaderPageWritesTheFontToTheFirstDiagramAndColoursToAll) {
    CnubixPropPage* header = diagramPage("Header");
    ASSERT_NE(header, nullptr);
    auto* style = controlOf<QComboBox>(header, 1058);
    ASSERT_GE(style->findText("Bold"), 0) << "every face offers bold";
    const int before = undoCount();
    choose(style, "Bold");
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(lastUndoName(), "Change Category Font Style");
    EXPECT_EQ(nbx::NBXObject::longProp(diagram(), kFontWeight), 700);
    choose(style, "Bold");
    EXPECT_EQ(undoCount(), before + 1) << "the same style again writes nothing";
    choose(style, "Bold Italic");
    EXPECT_TRUE(opf::value_of<bool>(*diagram(), kFontItalic));
    const std::int32_t colour = nbx::NBXObject::longProp(diagram(), kFontColour);
    pickColour(controlOf<QPushButton>(header, 1050), QColor(255, 0, 0));
    EXPECT_EQ(nbx::NBXObject::longProp(diagram(), kFontColour), 0x0000FF);
    undo();
    EXPECT_EQ(nbx::NBXObject::longProp(diagram(), kFontColour), colour);
    undo();
    EXPECT_EQ(style->currentText(), "Bold") << "the page follows the undo";
    screenshot("diagram-settings-header-page");
}


TEST_F(DiagramSettingsPagesTest, CopyTablePositionsTakesThePlacesOfAnotherDiagramInOneStep) {
    CnubixPropPage* page = diagramPage("Diagram");
    ASSERT_NE(page, nullptr);
    opf::object* target = diagram();
    opf::object* customer = tableNamed("CUSTOMER");
    opf::object* mine = nullptr;
    for (opf::object* figure : target->children())
        if (nbx::NBXObject::referenceProp(figure, 36) == customer) mine = figure;
    ASSERT_NE(mine, nullptr) << "the sample's diagram shows CUSTOMER";
    const auto placeOf = [](const opf::object* figure) {
        const opf::value_ref held = figure->read_property(97);
        const nbx::OPFPoint* at = held.as<nbx::OPFPoint>();
        return at != nullptr ? *at : nbx::OPFPoint{-1, -1};
    };
    const nbx::OPFPoint before = placeOf(mine);
    opf::object* other = secondDiagram();
    ASSERT_NE(other, nullptr);
    {
        opf::transaction_object change(currentModel(), "Place CUSTOMER");
        opf::object* figure = opf::framework::instance().create_object(mine->type(), other);
        ASSERT_NE(figure, nullptr);
        ASSERT_TRUE(figure->set_property(36, opf::reference_property(customer)));
        ASSERT_TRUE(figure->set_property(97, nbx::point_property(nbx::OPFPoint{640, 480})));
        ASSERT_TRUE(change.commit());
    }
    select({target});
    page = this->page("Diagram");
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* what;
        bool accept;
        int x;  // where CUSTOMER stands after
    };
    const Case cases[] = {{"cancelled", false, before.x}, {"accepted", true, 640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList listed;
        answerNext([&listed, accept = c.accept](QDialog& dialog) {
            auto* diagrams = dialog.findChild<QComboBox*>("control2047");
            if (diagrams == nullptr) return int(QDialog::Rejected);
            for (int i = 0; i < diagrams->count(); ++i) listed << diagrams->itemText(i);
            if (!accept) return int(QDialog::Rejected);
            dialog.accept();
            return int(QDialog::Accepted);
        });
        const int before = undoCount();
        QTest::mouseClick(controlOf<QPushButton>(page, 2045), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(listed.size(), 1) << listed.join(',').toStdString() << ": every other diagram, never its own";
        EXPECT_EQ(placeOf(mine).x, c.x);
        EXPECT_EQ(undoCount(), before + (c.accept ? 1 : 0));
    }
    EXPECT_EQ(lastUndoName(), "Copy Table Positions");
    undo();
    EXPECT_EQ(placeOf(mine).x, before.x);
}

TEST_F(DiagramSettingsPagesTest, TheActiveDisplayIsChosenInOneTransactionOnTheDiagram) {
    CnubixPropPage* page = diagramPage("Diagram");
    ASSERT_NE(page, nullptr);
    auto* displays = controlOf<QComboBox>(page, 1878);
    ASSERT_GE(displays->count(), 2) << "the sample's diagram has several displays";
    const QString shown = displays->currentText();
    QString other;
    for (int i = 0; i < displays->count() && other.isEmpty(); ++i)
        if (displays->itemText(i) != shown) other = displays->itemText(i);
    const int before = undoCount();
    choose(displays, other);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(lastUndoName(), "Change Displayed Contents");
    EXPECT_EQ(QString::fromStdString(nbx::NBXObject::stringProp(nbx::NBXObject::referenceProp(diagram(), 1180), 1)), other);
    choose(displays, other);
    EXPECT_EQ(undoCount(), before + 1) << "the display it shows records nothing";
    undo();
    EXPECT_EQ(displays->currentText(), shown);
}

TEST_F(DiagramSettingsPagesTest, TheForeignKeyFontOfAColumnTemplateIsEditedOnlyWhenItsOptionSaysSpecify) {
    start({examplePath("orders-postgresql.nbx")});
    std::vector<opf::object*> templates;
    opf::children_by_type(currentModel()->as_object(), templates, 128);
    ASSERT_FALSE(templates.empty()) << "the model has a column graphics template";
    opf::object* columns = templates.front();
    CnubixPropPage* page = graphicsPageOf({columns});
    ASSERT_NE(page, nullptr);
    auto* fkFace = controlOf<QComboBox>(page, 1241);
    if (nbx::NBXObject::shortProp(columns, 353, 0) == 3) {
        clickBox(controlOf<QRadioButton>(page, 1138));  // "Normal Inheritence"
        EXPECT_EQ(nbx::NBXObject::shortProp(columns, 353, -1), 0);
    }
    EXPECT_FALSE(fkFace->isEnabled()) << "inherited: nothing to edit";
    clickBox(controlOf<QRadioButton>(page, 1137));  // "Specify"
    EXPECT_EQ(lastUndoName(), "Change FK Font/Color Option");
    EXPECT_EQ(nbx::NBXObject::shortProp(columns, 353, -1), 3);
    ASSERT_TRUE(fkFace->isEnabled());
    const QString chosen = fkFace->itemText(fkFace->count() - 1);
    choose(fkFace, chosen);
    EXPECT_EQ(lastUndoName(), "Change FK Font Name");
    EXPECT_EQ(QString::fromStdString(nbx::NBXObject::stringProp(columns, 354)), chosen);
    EXPECT_NE(QString::fromStdString(nbx::NBXObject::stringProp(columns, 105)), chosen) << "the name font stays";
    screenshot("diagram-settings-column-graphics-page");
    undo();
    undo();
    EXPECT_FALSE(fkFace->isEnabled()) << "the page follows the undo";
}

// The font group of a page without target radios edits the name font, even
// after another page chose another text; a page with radios edits its target.
TEST_F(DiagramSettingsPagesTest, AGraphicsFontGroupEditsOnlyTheFontOfItsOwnTarget) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_FALSE(figures(127).empty());
    ASSERT_FALSE(figures(144).empty()) << "the sample's relation line";
    CnubixPropPage* table = graphicsPageOf({figures(127).front()});
    ASSERT_NE(table, nullptr);
    clickBox(controlOf<QRadioButton>(table, 2162));  // "&Comment"
    QApplication::processEvents();
    struct Case {
        std::uint32_t figureType;
        std::uint32_t written;    // the font name property the face goes to
        std::uint32_t untouched;  // the other text's font name
    };
    const Case cases[] = {
        {127, 519, 105},  // the table's page edits the comment font it shows
        {144, 105, 519},  // the relation's page has no radios: its name font
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figureType);
        opf::object* figure = figures(c.figureType).front();
        CnubixPropPage* page = graphicsPageOf({figure});
        ASSERT_NE(page, nullptr);
        auto* faces = controlOf<QComboBox>(page, 1052);
        ASSERT_GT(faces->count(), 1);
        const QString chosen = faces->itemText(faces->count() - 1);
        choose(faces, chosen);
        EXPECT_EQ(QString::fromStdString(nbx::NBXObject::stringProp(figure, c.written)), chosen);
        EXPECT_FALSE(figure->read_property(c.untouched)) << "the other font stays as it was";
    }
}

TEST_F(DiagramSettingsPagesTest, AGraphicsColourChangesEverySelectedSymbolInOneStep) {
    start({examplePath("orders-postgresql.nbx")});
    const std::vector<opf::object*> tables = figures(127);
    ASSERT_GE(tables.size(), 2u);
    const std::vector<opf::object*> both{tables[0], tables[1]};
    CnubixPropPage* page = graphicsPageOf(both);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(controlOf<QLineEdit>(page, 1584)->text(), "multiple");
    EXPECT_FALSE(controlOf<QLineEdit>(page, 1584)->isEnabled());
    const int before = undoCount();
    pickColour(controlOf<QPushButton>(page, 1069), QColor(0, 128, 0));
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(lastUndoName(), "Change Line Color");
    for (opf::object* t : both) EXPECT_EQ(nbx::NBXObject::longProp(t, 212), 0x008000);
    undo();
    for (opf::object* t : both) EXPECT_FALSE(t->read_property(212));
    screenshot("diagram-settings-graphics-page");
}

TEST_F(DiagramSettingsPagesTest, APositionBelowOneIsIgnoredAndAnotherMovesTheSymbol) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* figure = figures(127).front();
    CnubixPropPage* page = graphicsPageOf({figure});
    ASSERT_NE(page, nullptr);
    // The links lead to the table the symbol shows and to its diagram.
    struct Link {
        int control;
        int label;
        opf::object* target;
        const char* caption;
    };
    const Link links[] = {{1390, 1391, nbx::NBXObject::referenceProp(figure, 36), "Model Object:"},
                          {1392, 1389, diagram(), "Diagram:"}};
    for (const Link& l : links) {
        CnubixHyperlink* link = CnubixHyperlink::attachTo(page->control(l.control));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->targetObject(), l.target) << l.control;
        EXPECT_EQ(controlOf<QLabel>(page, l.label)->text(), l.caption);
    }
    const int before = undoCount();
    typeInto(controlOf<QLineEdit>(page, 1584), "0");
    EXPECT_EQ(undoCount(), before);
    typeInto(controlOf<QLineEdit>(page, 1584), "250");
    EXPECT_EQ(lastUndoName(), "Change Left Coordinate");
    const opf::value_ref held = figure->read_property(97);
    const nbx::OPFPoint* at = held.as<nbx::OPFPoint>();
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->x, 250);
}

TEST_F(DiagramSettingsPagesTest, AddDisplayImageAddsOneIconUsedByTheSymbolsOrNothing) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* figure = figures(127).front();
    CnubixPropPage* page = graphicsPageOf({figure});
    ASSERT_NE(page, nullptr);
    auto* icons = controlOf<QComboBox>(page, 1416);
    const std::size_t iconsBefore = iconCount();
    const QString unreadable = tempPath("not-a-picture.bmp");
    {
        QFile file(unreadable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no picture here");
    }
    struct Case {
        const char* what;
        QString file;
        bool vetoed;  // the model refuses the symbol's icon
        const char* message;
        bool added;
    };
    const Case cases[] = {
        {"unreadable", unreadable, false, "Sorry, unable to load image.  File format probably not supported", false},
        {"refused", pictureFile(), true, nullptr, false},
        {"taken", pictureFile(), false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Veto veto(1348);
        if (c.vetoed) { ASSERT_TRUE(figure->attach(&veto)); }
        const int before = undoCount();
        const std::size_t messagesBefore = messages().size();
        chooseFile(c.file);
        choose(icons, "New...");
        if (c.vetoed) { EXPECT_TRUE(figure->detach(&veto)); }
        EXPECT_EQ(messages().size(), messagesBefore + (c.message != nullptr ? 1 : 0));
        if (c.message != nullptr && !messages().isEmpty()) { EXPECT_EQ(messages().back(), c.message); }
        EXPECT_EQ(iconCount(), iconsBefore + (c.added ? 1 : 0)) << "no icon without its use";
        EXPECT_EQ(undoCount(), before + (c.added ? 1 : 0));
        EXPECT_EQ(nbx::NBXObject::referenceProp(figure, 1348) != nullptr, c.added);
    }
    EXPECT_EQ(lastUndoName(), "Add Display Image");
    EXPECT_GT(icons->currentIndex(), 1) << "the new icon is shown";
    undo();
    EXPECT_EQ(iconCount(), iconsBefore) << "undo takes the icon and its use back";
    EXPECT_EQ(nbx::NBXObject::referenceProp(figure, 1348), nullptr);
    EXPECT_EQ(icons->currentText(), "default");
}

}  // namespace
}  // namespace qm::pages::settings

namespace qm::pages::settings {
namespace {

// The Graphics page of a graphics template: the object types it is the
// default for, and the copy of a symbol's look to the model's other diagrams.
class GraphicsTemplatePageTest : public DiagramSettingsPagesTest {
protected:
    opf::object* modelTemplate(std::uint32_t type) const {
        std::vector<opf::object*> found;
        opf::children_by_type(currentModel()->as_object(), found, type);
        EXPECT_FALSE(found.empty()) << "no template of type " << type;
        return found.empty() ? nullptr : found.front();
    }
    static QStringList entries(QTreeWidget* list) {
        QStringList out;
        for (int i = 0; list != nullptr && i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
        return out;
    }
};

// The user clicks the check mark of the list's entry.
void clickMarkOf(QTreeWidget* list, const QString& text) {
    ASSERT_NE(list, nullptr);
    const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->scrollToItem(found.front());
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualItemRect(found.front());
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect mark = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, mark.center());
    QApplication::processEvents();
}

Qt::CheckState markOf(QTreeWidget* list, const QString& text) {
    const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    return found.size() == 1 ? found.front()->checkState(0) : Qt::PartiallyChecked;
}

bool listsDefaultFor(const opf::object* t, std::uint32_t type) {
    const opf::value_ref held = t->read_property(526);
    const opf::vector_property* list = held.as_vector();
    if (list == nullptr) return false;
    for (const opf::abstract_property* element : list->elements())
        if (const auto* id = dynamic_cast<const opf::int_property*>(element); id != nullptr && std::uint32_t(id->value()) == type)
            return true;
    return false;
}

TEST_F(GraphicsTemplatePageTest, DefaultForListsOfferTheTypesEachTemplateKindServes) {
    start({examplePath("orders-postgresql.nbx")});
    struct Case {
        std::uint32_t templateType;
        bool showTemplates;  // "Show Templates" ticked first (object templates only)
        std::vector<const char*> offered;
        std::vector<const char*> missing;
    };
    const Case cases[] = {
        // Tables and views have templates of their own; template types only on request.
        {267, false, {"Schema", "Tablespace", "Function", "Role"}, {"Table", "View", "Index Template", "Role Template", "Index"}},
        {267, true, {"Schema", "Index Template", "Role Template", "Perspective Template"}, {"Table", "View"}},
        // The children of tables, views and materialized views, but not their columns.
        {143, false, {"Index", "Key Constraint", "Check Constraint", "Trigger", "Select"}, {"Column", "View Column", "Schema"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.templateType) + (c.showTemplates ? " with templates" : ""));
        CnubixPropPage* page = graphicsPageOf({modelTemplate(c.templateType)});
        ASSERT_NE(page, nullptr);
        auto* list = controlOf<QTreeWidget>(page, 1419);
        auto* box = qobject_cast<QCheckBox*>(page->control(1603));
        EXPECT_EQ(box != nullptr, c.templateType == 267) << "only object templates show Show Templates";
        if (c.showTemplates) {
            ASSERT_NE(box, nullptr);
            ASSERT_FALSE(box->isChecked()) << "off at start";
            clickBox(box);
        }
        const QStringList shown = entries(list);
        for (const char* name : c.offered) EXPECT_TRUE(shown.contains(name)) << name << " in " << shown.join('|').toStdString();
        for (const char* name : c.missing) EXPECT_FALSE(shown.contains(name)) << name;
        QStringList sorted = shown;
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(shown, sorted) << "sorted by name";
        if (c.showTemplates) {
            screenshot("graphics-object-template-default-for");
            // The choice outlives the page: another page of the run shows it too.
            select({figures(127).front()});
            page = graphicsPageOf({modelTemplate(c.templateType)});
            box = qobject_cast<QCheckBox*>(page->control(1603));
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isChecked());
            clickBox(box);  // back off for the cases that follow
            EXPECT_FALSE(entries(controlOf<QTreeWidget>(page, 1419)).contains("Index Template"));
        }
    }
}

TEST_F(GraphicsTemplatePageTest, ATickMakesTheTemplateTheDefaultForTheTypeOrIsTakenBackWhenRefused) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* objectTemplate = modelTemplate(267);
    ASSERT_NE(objectTemplate, nullptr);
    CnubixPropPage* page = graphicsPageOf({objectTemplate});
    ASSERT_NE(page, nullptr);
    auto* list = controlOf<QTreeWidget>(page, 1419);
    constexpr std::uint32_t kSchema = 9;
    const bool wasDefault = listsDefaultFor(objectTemplate, kSchema);
    ASSERT_EQ(markOf(list, "Schema"), wasDefault ? Qt::Checked : Qt::Unchecked) << entries(list).join('|').toStdString();
    struct Step {
        const char* what;
        bool refused;
        const char* undoName;  // null: nothing recorded
        bool isDefault;        // after the click
    };
    const Step steps[] = {
        {"tick refused", true, nullptr, wasDefault},
        {"tick", false, wasDefault ? "Remove Default Drawable For Type" : "Set Default Drawable For Type", !wasDefault},
        {"untick refused", true, nullptr, !wasDefault},
        {"untick", false, wasDefault ? "Set Default Drawable For Type" : "Remove Default Drawable For Type", wasDefault},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Veto veto(526);
        if (step.refused) { ASSERT_TRUE(objectTemplate->attach(&veto)); }
        const int before = undoCount();
        clickMarkOf(list, "Schema");
        if (step.refused) { EXPECT_TRUE(objectTemplate->detach(&veto)); }
        EXPECT_EQ(undoCount(), before + (step.undoName != nullptr ? 1 : 0));
        if (step.undoName != nullptr) { EXPECT_EQ(lastUndoName(), step.undoName); }
        EXPECT_EQ(listsDefaultFor(objectTemplate, kSchema), step.isDefault);
        EXPECT_EQ(markOf(list, "Schema"), step.isDefault ? Qt::Checked : Qt::Unchecked) << "the mark shows the model";
    }
    undo();
    EXPECT_EQ(listsDefaultFor(objectTemplate, kSchema), !wasDefault);
    EXPECT_EQ(markOf(list, "Schema"), !wasDefault ? Qt::Checked : Qt::Unchecked);
    redo();
    EXPECT_EQ(markOf(list, "Schema"), wasDefault ? Qt::Checked : Qt::Unchecked);
}

TEST_F(GraphicsTemplatePageTest, MakeSameGivesTheSymbolsOfTheTableOnOtherDiagramsItsLookInOneStep) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* orders = tableNamed("ORDERS");
    opf::object* mine = nullptr;
    for (opf::object* figure : figures(127))
        if (nbx::NBXObject::referenceProp(figure, 36) == orders) mine = figure;
    ASSERT_NE(mine, nullptr);
    opf::object* other = secondDiagram();
    ASSERT_NE(other, nullptr);
    opf::object* copy = nullptr;
    {
        opf::transaction_object change(currentModel(), "Place ORDERS");
        copy = opf::framework::instance().create_object(mine->type(), other);
        ASSERT_NE(copy, nullptr);
        ASSERT_TRUE(copy->set_property(36, opf::reference_property(orders)));
        ASSERT_TRUE(change.commit());
    }
    // Two symbols have no one look to copy: the button is not offered.
    CnubixPropPage* page = graphicsPageOf(figures(127));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(controlOf<QPushButton>(page, 1420)->isVisible());
    page = graphicsPageOf({mine});
    auto* same = controlOf<QPushButton>(page, 1420);
    ASSERT_TRUE(same->isVisible());
    ASSERT_TRUE(same->isEnabled());
    const QColor green(0, 160, 0);
    pickColour(controlOf<QPushButton>(page, 1041), green);
    const std::int32_t greenRef = 160 << 8;
    ASSERT_EQ(nbx::NBXObject::longProp(mine, 216), greenRef);
    const std::int32_t copyBefore = nbx::NBXObject::longProp(copy, 216);
    ASSERT_NE(copyBefore, greenRef);
    const int before = undoCount();
    QTest::mouseClick(same, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(lastUndoName(), "Make Same In Other Diagrams");
    EXPECT_EQ(nbx::NBXObject::longProp(copy, 216), greenRef);
    // Nothing differs any more: a second click records nothing.
    QTest::mouseClick(same, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(undoCount(), before + 1);
    undo();
    EXPECT_EQ(nbx::NBXObject::longProp(copy, 216), copyBefore);
    EXPECT_EQ(nbx::NBXObject::longProp(mine, 216), greenRef) << "the symbol keeps its own colour";
    redo();
    EXPECT_EQ(nbx::NBXObject::longProp(copy, 216), greenRef);
}

TEST_F(GraphicsTemplatePageTest, TheIconListDrawsEachIconAtItsOwnHeight) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* figure = figures(127).front();
    CnubixPropPage* page = graphicsPageOf({figure});
    ASSERT_NE(page, nullptr);
    auto* icons = controlOf<QComboBox>(page, 1416);
    const QString tall = tempPath("tall-icon.bmp");
    {
        QImage image(30, 40, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        ASSERT_TRUE(image.save(tall, "BMP"));
    }
    chooseFile(tall);
    choose(icons, "New...");
    ASSERT_EQ(lastUndoName(), "Add Display Image");
    ASSERT_EQ(icons->count(), 3);
    icons->showPopup();
    QAbstractItemView* list = icons->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    struct Row {
        int row;
        const char* text;
        int height;
    };
    // "New..." and "default" are rows of 18 pixels; an icon is as high as its picture and 2.
    for (const Row& r : {Row{0, "New...", 18}, Row{1, "default", 18}, Row{2, nullptr, 42}}) {
        SCOPED_TRACE(r.row);
        const QModelIndex index = list->model()->index(r.row, 0);
        if (r.text != nullptr) { EXPECT_EQ(index.data().toString(), r.text); }
        EXPECT_EQ(list->visualRect(index).height(), r.height);
    }
    // The picture is drawn whole, two pixels in from the row's left edge.
    const QImage drawn = list->viewport()->grab().toImage();
    const QRect iconRow = list->visualRect(list->model()->index(2, 0));
    EXPECT_EQ(drawn.pixelColor(iconRow.left() + 2 + 15, iconRow.top() + 1 + 38), QColor(Qt::darkRed));
    screenshot("graphics-icon-list-open");
    icons->hidePopup();
}

TEST_F(GraphicsTemplatePageTest, TheSeparatorHeightsDrawTheirLinesInTheSeparatorColour) {
    CnubixPropPage* page = diagramPage("Header");
    ASSERT_NE(page, nullptr);
    auto* heights = controlOf<QComboBox>(page, 1073);
    const auto sampleAt = [heights](int row) {
        const QImage sample = heights->itemIcon(row).pixmap(heights->iconSize()).toImage();
        return sample.pixelColor(sample.width() / 2, sample.height() / 2);
    };
    ASSERT_EQ(heights->count(), 8);
    EXPECT_EQ(sampleAt(0).alpha(), 0) << "the entry of no line draws none";
    struct Case {
        const char* what;
        QColor picked;
        bool refused;
        QColor drawn;  // the colour of the samples after
    };
    const QColor before = sampleAt(3);
    const Case cases[] = {
        {"refused", QColor(0, 0, 200), true, before},
        {"taken", QColor(200, 0, 0), false, QColor(200, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Veto veto(492);
        if (c.refused) { ASSERT_TRUE(diagram()->attach(&veto)); }
        pickColour(controlOf<QPushButton>(page, 1069), c.picked);
        if (c.refused) { EXPECT_TRUE(diagram()->detach(&veto)); }
        for (int row : {1, 3, 7}) EXPECT_EQ(sampleAt(row), c.drawn) << row;
    }
    // Each entry's line is as high as its position.
    const auto drawnRows = [heights](int row) {
        const QImage sample = heights->itemIcon(row).pixmap(heights->iconSize()).toImage();
        int rows = 0;
        for (int y = 0; y < sample.height(); ++y) rows += sample.pixelColor(sample.width() / 2, y).alpha() > 0 ? 1 : 0;
        return rows;
    };
    for (int row = 0; row < 8; ++row) EXPECT_EQ(drawnRows(row), row);
    undo();
    EXPECT_EQ(sampleAt(3), before) << "undo draws the samples in the colour before";
    heights->showPopup();
    QTest::qWait(50);
    screenshot("header-separator-heights");
    heights->hidePopup();
}

}  // namespace
}  // namespace qm::pages::settings
