// The model's "Model" page in the real window: each text typed and left
// with Tab is one undoable change of its property, tabbing through makes
// none, an emptied field stores nothing, and undo writes the old text back.

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "model_pages_fixture.h"
#include "nbx/selection.h"

namespace qm::pages::model_tests {
namespace {

struct GeneralCase {
    int control;
    std::uint32_t property;
    const char* typed;
};
const GeneralCase kGeneralCases[] = {
    {1808, 1, "Shop"},
    {1010, 40, "A. Writer"},
    {1011, 41, "Quill & Co"},
    {1012, 42, "2.1"},
};

class GeneralFields : public ModelSettingsPagesTest, public ::testing::WithParamInterface<GeneralCase> {
protected:
    std::string value(std::uint32_t property) const {
        return nbx::NBXObjects::stringProp({currentModel()->as_object()}, property, nullptr);
    }
    // Puts the focus into the field and types the text over its own, then Tab.
    void typeAndTab(QLineEdit* edit, const QString& text) {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        edit->setFocus();
        QApplication::processEvents();
        if (!text.isNull()) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, text);
        }
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
};

TEST_P(GeneralFields, ATypedTextIsOneChangeAndAnEmptiedOneStoresNothing) {
    const GeneralCase& c = GetParam();
    start({examplePath("orders-postgresql.nbx")});
    CnubixPropPage* page = modelPage("Model");
    ASSERT_NE(page, nullptr);
    auto* edit = controlOf<QLineEdit>(page, c.control);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isEnabled());
    const std::string before = value(c.property);
    EXPECT_EQ(edit->text().toStdString(), before);
    const int changes = undoCount();

    typeAndTab(edit, QString());
    EXPECT_EQ(undoCount(), changes) << "tabbing through changes nothing";

    typeAndTab(edit, c.typed);
    EXPECT_EQ(value(c.property), c.typed);
    EXPECT_EQ(undoCount(), changes + 1);
    EXPECT_EQ(lastUndoName().rfind("Change ", 0), 0u) << lastUndoName();

    typeAndTab(edit, "");
    EXPECT_EQ(value(c.property), c.typed) << "an emptied field stores nothing";
    EXPECT_EQ(undoCount(), changes + 1);
    EXPECT_EQ(edit->text().toStdString(), c.typed) << "and shows the model's text again";

    undo();
    EXPECT_EQ(value(c.property), before);
    EXPECT_EQ(edit->text().toStdString(), before) << "undo writes the old text back";
    redo();
    EXPECT_EQ(edit->text().toStdString(), c.typed);
}

INSTANTIATE_TEST_SUITE_P(Fields, GeneralFields, ::testing::ValuesIn(kGeneralCases));

}  // namespace
}  // namespace qm::pages::model_tests
