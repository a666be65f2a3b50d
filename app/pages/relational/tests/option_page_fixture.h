#pragma once
// What the window tests of the column and table pages' database options do
// as the user does: open the page of a table or column in the explorer,
// click a box or radio button on its indicator, type into an edit and leave
// it, pick a combo's item; and read back through qm-script what the saved
// file holds of a table or a column.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_page.h"
#include "nbx/selection.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "page_driving.h"
#include "relational/relational_pages.h"
#include "support/script_read_back.h"
#include "support/window_fixture.h"

namespace qm::pages::testing {

class OptionPageTest : public shell::testing::WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerRelationalPages();
        WindowTest::SetUp();
    }
    // The page of that caption for the explorer's item at the path, alone selected.
    CnubixPropPage* pageAt(const QStringList& path, const QString& caption) {
        clickObjectPath(path);
        QApplication::processEvents();
        return pageOf(frame(), caption);
    }
    template <typename W>
    W* at(CnubixPropPage* p, int id) {
        return controlOf<W>(p, id);
    }
    static bool shown(CnubixPropPage* p, int id) {
        QWidget* w = p != nullptr ? p->control(id) : nullptr;
        return w != nullptr && w->isVisibleTo(p);
    }
    bool checked(CnubixPropPage* p, int id) {
        auto* button = at<QAbstractButton>(p, id);
        return button != nullptr && button->isChecked();
    }
    // A click on a box's or a radio button's indicator, as the user makes it.
    void press(CnubixPropPage* p, int id) {
        auto* button = at<QAbstractButton>(p, id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisibleTo(p)) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        QApplication::processEvents();
    }
    // Types into the edit and leaves it as given; a click lands on the name edit.
    void type(CnubixPropPage* p, int id, const QString& text, Leave leave) {
        typeAndLeave(frame(), at<QLineEdit>(p, id), text, leave, p->control(1808));
    }
    // Opens the combo's list and clicks the item, its text in any case.
    void choose(CnubixPropPage* p, int id, const QString& item) {
        auto* combo = at<QComboBox>(p, id);
        ASSERT_NE(combo, nullptr);
        const int row = combo->findText(item, Qt::MatchFixedString);
        ASSERT_GE(row, 0) << item.toStdString();
        ASSERT_TRUE(shell::testing::clickComboRow(*combo, row)) << item.toStdString();
    }
    // The value as the model shows it, "(none)" without one.
    static std::string text(const opf::object* o, std::uint32_t property) {
        if (!o->read_property(property)) return "(none)";
        return nbx::NBXObjects::propAsString({const_cast<opf::object*>(o)}, property, nullptr);
    }
    // Saves the model, and what qm-script reads from the file of the
    // table's (or, given its name, its column's) properties: one
    // "name=value" line each.
    QStringList saveAndReadBack(const QString& model, const char* table, const char* column,
                                const QStringList& properties) {
        EXPECT_TRUE(frame().commands().run(shell::command::fileSave));
        QByteArray script = R"(Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
Set o = model.AsObject.ChildByName("Table", ")";
        script += table;
        script += "\")\n";
        if (column != nullptr) script += QByteArray("Set o = o.ChildByName(\"Column\", \"") + column + "\")\n";
        for (const QString& property : properties)
            script += "WScript.Echo \"" + property.toUtf8() + "=\" & o.Property(\"" + property.toUtf8() + "\").AsString\n";
        return shell::testing::scriptReadBack(QStringLiteral(QM_SCRIPT_PATH), script, model);
    }
};

}  // namespace qm::pages::testing
