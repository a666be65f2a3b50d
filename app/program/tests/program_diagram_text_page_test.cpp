// The "Text" page of a text item on a diagram: the item selected (as the
// explorer's Diagrams tree selects it) shows the page in the property editor
// bar. The text typed there is one "Change Text" edit that Undo and
// Redo take back and give again, and the box on the diagram shows it; an
// emptied text is not stored; the link controls follow the link type. The
// item, made in the session, is drawn at once; the place and size it takes
// for a new text are written into its points in the same edit, so that the
// drawn box follows a longer and a shorter text alike, and Undo and Redo
// give back both.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <string>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/property_values.h"
#include "core/text_component.h"
#include "diagram_text/text_page.h"
#include "diagram_view.h"
#include "frame/main_frame.h"
#include "model_browser_answers.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/script_evaluation.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "selection/selection_request.h"
#include "settings/settings_store.h"
#include "settings_window_test.h"

namespace qm::program {
namespace {

using pages::CnubixTextPP;

int pickInModelBrowser(QDialog& dialog, const QString& table, QString& asked) {
    return program::test_support::pickTableInModelBrowser(dialog, table, asked);
}
namespace text_page = pages::text_page;
namespace image = pages::grids::image;

class ProgramDiagramTextPageTest : public pages::settings::testing::SettingsWindowTest {
protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
        ASSERT_NE(view(), nullptr);
        opf::transaction_object making(currentModel(), "Make Text");
        item_ = opf::framework::instance().create_object(nbx::meta_type::text, view()->modelView());
        ASSERT_NE(item_, nullptr);
        ASSERT_TRUE(item_->set_property(text_page::textProperty, opf::string_property("Shipping notes")));
        // Below the sample's tables, clear of them.
        ASSERT_TRUE(item_->set_property(diagram::drawable_prop::top_left_point,
                                        nbx::point_property(nbx::OPFPoint{40, 700})));
        ASSERT_TRUE(making.commit());
        QApplication::processEvents();
    }
    // Selects the item as the explorer's Diagrams tree does.
    void selectItem() {
        frame().SelectObjects(shell::singleObjectRequest({item_}));
        QApplication::processEvents();
    }
    CnubixTextPP* textPage() {
        selectItem();
        EXPECT_TRUE(tabs().contains("Text")) << tabs().join(',').toStdString();
        return dynamic_cast<CnubixTextPP*>(page("Text"));
    }
    // Types the text over the edit's (a line break as Return) and leaves it
    // for the sheet's tabs.
    void typeText(QPlainTextEdit* edit, const QString& text) {
        ASSERT_NE(edit, nullptr);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        edit->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        const QStringList lines = text.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) QTest::keyClick(edit, Qt::Key_Return);
            if (!lines[i].isEmpty()) QTest::keyClicks(edit, lines[i]);
        }
        QApplication::processEvents();
        sheet()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    std::string storedText() const { return nbx::NBXObject::stringProp(item_, text_page::textProperty); }
    std::vector<nbx::OPFPoint> storedPoints() const {
        return diagram::pointsProperty(item_, diagram::drawable_prop::object_points);
    }
    diagram::CnubixComponentText* drawnText() const {
        return dynamic_cast<diagram::CnubixComponentText*>(view()->canvas().componentForDrawable(item_));
    }
    // The box the diagram draws the text in, as a view would paint it now.
    QRectF drawnBox() {
        diagram::CnubixComponentText* drawn = drawnText();
        if (drawn != nullptr) view()->centerOn(drawn);
        view()->viewport()->repaint();
        QApplication::processEvents();
        return drawn != nullptr ? drawn->boundingRect().adjusted(1, 1, -1, -1) : QRectF();
    }

    opf::object* item_ = nullptr;
};

TEST_F(ProgramDiagramTextPageTest, ATypedTextIsOneEditThatUndoAndRedoShowAndAnEmptiedOneIsNotStored) {
    CnubixTextPP* page = textPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->containsObject(item_));
    auto* edit = controlOf<QPlainTextEdit>(page, text_page::text);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), "Shipping notes");

    typeText(edit, "Orders ship on Fridays");
    EXPECT_EQ(storedText(), "Orders ship on Fridays");
    EXPECT_EQ(lastUndoName(), "Change Text");
    view()->viewport()->repaint();
    screenshot("diagram-text-page-typed");
    undo();
    EXPECT_EQ(storedText(), "Shipping notes");
    EXPECT_EQ(edit->toPlainText(), "Shipping notes") << "the page follows the undo";
    redo();
    EXPECT_EQ(edit->toPlainText(), "Orders ship on Fridays") << "and the redo";

    const int edits = undoCount();
    typeText(edit, "");
    EXPECT_EQ(storedText(), "Orders ship on Fridays") << "an emptied text is not stored";
    EXPECT_EQ(undoCount(), edits) << "and nothing is recorded";
    EXPECT_EQ(edit->toPlainText(), "Orders ship on Fridays") << "the stored text is shown again";
}

// Each new text resizes the drawn box to it, in one edit with the text; Undo
// and Redo give back the points and the box with the text.
TEST_F(ProgramDiagramTextPageTest, TheDrawnBoxFollowsEachNewTextAndUndoAndRedoRestoreIt) {
    CnubixTextPP* page = textPage();
    ASSERT_NE(page, nullptr);
    auto* edit = controlOf<QPlainTextEdit>(page, text_page::text);
    ASSERT_NE(edit, nullptr);
    diagram::CnubixComponentText* drawn = drawnText();
    ASSERT_NE(drawn, nullptr) << "the text item made in the session is drawn";
    EXPECT_TRUE(drawn->isVisible());
    EXPECT_EQ(drawnBox().topLeft(), QPointF(40, 700));
    struct Case {
        const char* name;
        QStringList lines;
    };
    const Case cases[] = {
        {"longer", {"Orders ship on Fridays, and on Mondays before noon"}},
        {"shorter", {"Ship"}},
        {"two lines", {"Ship on", "Fridays"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string textBefore = storedText();
        const std::vector<nbx::OPFPoint> pointsBefore = storedPoints();
        const QRectF boxBefore = drawnBox();
        const int steps = undoCount();
        typeText(edit, c.lines.join('\n'));
        ASSERT_EQ(storedText(), c.lines.join('\n').toStdString());
        EXPECT_EQ(undoCount(), steps + 1) << "the text and the geometry are one edit";
        EXPECT_EQ(lastUndoName(), "Change Text");
        const QSizeF natural = QFontMetricsF(drawn->font()).size(0, c.lines.join('\n'));
        const QRectF box = drawnBox();
        EXPECT_EQ(box.topLeft(), QPointF(40, 700)) << "the text stays where it stood";
        EXPECT_GE(box.width(), natural.width()) << "the box holds the text";
        EXPECT_LT(box.width(), natural.width() + 1) << "and is no wider";
        EXPECT_GE(box.height(), natural.height());
        EXPECT_LT(box.height(), natural.height() + 1);
        const auto x = static_cast<std::int32_t>(box.left());
        const auto y = static_cast<std::int32_t>(box.top());
        const auto r = static_cast<std::int32_t>(box.right());
        const auto b = static_cast<std::int32_t>(box.bottom());
        EXPECT_EQ(storedPoints(), (std::vector<nbx::OPFPoint>{{x, y}, {r, y}, {r, b}, {x, b}}))
            << "the item's points are the drawn box";
        EXPECT_FALSE(item_->has_local_property(diagram::drawable_prop::top_left_point))
            << "its place is in its points now";
        EXPECT_TRUE(view()->sceneRect().contains(box)) << "the window scrolls as far as the text";
        screenshot(QString("diagram-text-page-box-%1").arg(QString(c.name).replace(' ', '-')));
        undo();
        EXPECT_EQ(storedText(), textBefore);
        EXPECT_EQ(storedPoints(), pointsBefore);
        EXPECT_EQ(drawnBox(), boxBefore) << "undo gives the drawn box back";
        redo();
        EXPECT_EQ(drawnBox(), box) << "and redo the new one";
    }
}

// Which link controls each link type shows; a URL is typed, an emptied
// path is deleted.
TEST_F(ProgramDiagramTextPageTest, TheLinkControlsFollowTheLinkTypeAndAnEmptiedPathIsDeleted) {
    CnubixTextPP* page = textPage();
    ASSERT_NE(page, nullptr);
    auto* types = controlOf<QComboBox>(page, image::typeCombo);
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 4) << "<None>, Model Object, File, URL";
    struct Case {
        const char* type;
        bool path, link, browse;
    };
    const Case cases[] = {
        {"URL", true, false, false},
        {"<None>", false, false, false},
    };
    for (const Case& c : cases) {
        choose(types, c.type);
        EXPECT_EQ(types->currentText().toStdString(), c.type);
        EXPECT_EQ(page->control(image::pathEdit)->isVisible(), c.path) << c.type;
        EXPECT_EQ(page->control(image::link)->isVisible(), c.link) << c.type;
        EXPECT_EQ(page->control(image::browse)->isVisible(), c.browse || std::string(c.type) != "<None>") << c.type;
        EXPECT_EQ(page->control(image::browse)->isEnabled(), c.browse) << c.type;
        EXPECT_EQ(page->control(image::linkLabel)->isVisible(), std::string(c.type) != "<None>") << c.type;
    }
    // "Model Object" asks for the object at once, in the program's model
    // browser: ORDERS picked under the model's tables.
    QString asked;
    answerNext([&asked](QDialog& dialog) { return pickInModelBrowser(dialog, "ORDERS", asked); });
    choose(types, "Model Object");
    EXPECT_EQ(asked, "modelBrowser");
    EXPECT_EQ(opf::value_of<opf::object*>(*item_, image::linkReference, nullptr), tableNamed("ORDERS"));
    // Browse again, the same object picked: nothing changes.
    const int steps = undoCount();
    answerNext([&asked](QDialog& dialog) { return pickInModelBrowser(dialog, "ORDERS", asked); });
    QTest::mouseClick(controlOf<QPushButton>(page, image::browse), Qt::LeftButton);
    EXPECT_EQ(asked, "modelBrowser");
    EXPECT_EQ(undoCount(), steps) << "the link already points at ORDERS";
    // And CUSTOMER: one step that Undo takes back.
    answerNext([&asked](QDialog& dialog) { return pickInModelBrowser(dialog, "CUSTOMER", asked); });
    QTest::mouseClick(controlOf<QPushButton>(page, image::browse), Qt::LeftButton);
    EXPECT_EQ(opf::value_of<opf::object*>(*item_, image::linkReference, nullptr), tableNamed("CUSTOMER"));
    EXPECT_EQ(undoCount(), steps + 1);
    undo();
    EXPECT_EQ(opf::value_of<opf::object*>(*item_, image::linkReference, nullptr), tableNamed("ORDERS"));
    EXPECT_TRUE(page->control(image::link)->isVisible());
    EXPECT_FALSE(page->control(image::pathEdit)->isVisible());

    choose(types, "URL");
    auto* path = controlOf<QLineEdit>(page, image::pathEdit);
    typeInto(path, "https://example.org/orders");
    EXPECT_EQ(nbx::NBXObject::stringProp(item_, image::linkPath), "https://example.org/orders");
    screenshot("diagram-text-page-url");
    typeInto(path, "");
    EXPECT_FALSE(item_->has_local_property(image::linkPath)) << "an emptied path is deleted";
}

// Two items with different link types: no type is chosen in the list, every
// other link control is hidden, and the text edits one item only.
TEST_F(ProgramDiagramTextPageTest, TwoItemsWithDifferentLinkTypesShowOnlyTheList) {
    opf::transaction_object making(currentModel(), "Make Text");
    opf::object* other = opf::framework::instance().create_object(nbx::meta_type::text, view()->modelView());
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->set_property(image::linkType, opf::short_property(3)));
    ASSERT_TRUE(other->set_property(image::linkPath, opf::string_property("https://example.org")));
    ASSERT_TRUE(making.commit());
    const std::vector<opf::object*> both{item_, other};
    frame().SelectObjects(shell::singleObjectRequest(both));
    QApplication::processEvents();
    auto* page = dynamic_cast<CnubixTextPP*>(this->page("Text"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->containsObject(other));
    auto* types = controlOf<QComboBox>(page, image::typeCombo);
    ASSERT_NE(types, nullptr);
    EXPECT_TRUE(types->isVisible());
    EXPECT_EQ(types->currentIndex(), -1) << "the types differ";
    for (const int id : {image::pathEdit, image::link, image::browse, image::linkLabel})
        EXPECT_FALSE(page->control(id)->isVisible()) << "control " << id;
    EXPECT_FALSE(page->control(text_page::text)->isEnabled()) << "the text is one item's";
    screenshot("diagram-text-page-two-link-types");
}

// The peak resident size of this process since the last reset, in MiB.
long peakMebibytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return -1;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A text item's display script comes from the model file and runs whenever
// the diagram draws the item after a change. It runs under the scripts'
// memory budget of the program's settings: a script that grows past it ends
// with its error, the item keeps the text it showed, and the program goes on;
// the next change runs the script again.
struct DisplayScriptCase {
    const char* name;
    const char* body;
    const char* shown;
    const char* error;  // what the evaluation reports, or nothing
};
const DisplayScriptCase kDisplayScripts[] = {
    {"doubles a string", "s = \"x\"\nDo\n    s = s & s\nLoop", "Shipping notes", "Out of memory"},
    {"asks for the longest string", "s = Space(2147483647)\nDocument.Write Len(s)", "Shipping notes",
     "Out of string space"},
    {"writes", "Document.Write \"From the script\"", "From the script", ""},
};
constexpr std::uint32_t kTextDisplayScript = 834;
constexpr int kBudgetMiB = 48;

TEST_F(ProgramDiagramTextPageTest, ADisplayScriptRunsUnderTheScriptsMemoryBudget) {
    shell::settings().writeInt("Settings", "ScriptMemoryLimit", kBudgetMiB);
    for (const DisplayScriptCase& c : kDisplayScripts) {
        SCOPED_TRACE(c.name);
        {
            opf::transaction_object scripting(currentModel(), "Script");
            ASSERT_TRUE(item_->set_property(kTextDisplayScript,
                                            opf::string_property(std::string("Sub Evaluate_OnLoad()\n"
                                                                             "Set Context = CreateObject(\"TPX.ScriptContext\")\n"
                                                                             "Set Document = Context.ScriptDocument\n") +
                                                                 c.body + "\nEnd Sub\n")));
            ASSERT_TRUE(scripting.commit());
        }
        diagram::CnubixComponentText* drawn = drawnText();
        ASSERT_NE(drawn, nullptr);
        const int runs = drawn->scriptRuns();
        resetPeak();
        const long before = peakMebibytes();
        view()->centerOn(drawn);
        view()->viewport()->repaint();
        QApplication::processEvents();
        EXPECT_EQ(drawn->scriptRuns(), runs + 1) << "the paint after the change ran the script";
        EXPECT_EQ(drawn->shownText().toStdString(), c.shown);
        const std::string& error = nbx::lastEvaluationError();
        if (*c.error == '\0') {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
        // Strings of the budget's size, a copy or two in flight, and the
        // sanitizer's own bookkeeping of them: never the gigabytes the
        // script asks for.
        EXPECT_LT(peakMebibytes() - before, 6 * kBudgetMiB) << "peak " << peakMebibytes() << " MiB from " << before;
        screenshot(QString("diagram-text-display-script-%1").arg(QString(c.name).replace(' ', '-')));
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

}  // namespace
}  // namespace qm::program
