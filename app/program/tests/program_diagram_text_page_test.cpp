// The "Text" page of a text item on a diagram: the item selected (as the
// explorer's Diagrams tree selects it) shows the page in the property editor
// bar. The text typed there is one "Change Text" edit that Undo and
// Redo take back and give again, and the box on the diagram shows it; an
// emptied text is not stored; the link controls follow the link type.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "diagram_text/text_page.h"
#include "diagram_view.h"
#include "frame/main_frame.h"
#include "model_browser_answers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "selection/selection_request.h"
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
    // Types the text over the edit's and leaves it for the sheet's tabs.
    void typeText(QPlainTextEdit* edit, const QString& text) {
        ASSERT_NE(edit, nullptr);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        edit->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        if (!text.isEmpty()) QTest::keyClicks(edit, text);
        QApplication::processEvents();
        sheet()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    std::string storedText() const { return nbx::NBXObject::stringProp(item_, text_page::textProperty); }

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

}  // namespace
}  // namespace qm::program
