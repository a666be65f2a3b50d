#pragma once
// The fixture of the model pages' window tests: the program's window with
// its Property Browser and the model's pages, a sample model, and the model
// selected as the explorer selects it.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QTest>
#include <QString>

#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model_subsets.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/observer.h"
#include "opf/transaction_object.h"
#include "selection/selection_request.h"
#include "settings/model/model_settings_pages.h"
#include "settings_test_support.h"
#include "support/window_fixture.h"

namespace qm::pages::model_tests {

using shell::testing::WindowTest;

class ModelSettingsPagesTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerModelSettingsPages();
        WindowTest::SetUp();
    }

    CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr);
        return *bar->sheet();
    }
    // The model selected as the explorer selects it, and its page of that tab.
    CnubixPropPage* modelPage(const QString& caption) {
        frame().SelectObjects(shell::singleObjectRequest({currentModel()->as_object()}));
        QApplication::processEvents();
        for (int i = 0; i < sheet().count(); ++i)
            if (sheet().tabText(i) == caption) {
                sheet().setCurrentIndex(i);
                QApplication::processEvents();
                return qobject_cast<CnubixPropPage*>(sheet().widget(i));
            }
        ADD_FAILURE() << "no tab " << caption.toStdString();
        return nullptr;
    }
    template <typename W>
    W* controlOf(CnubixPropPage* p, int id) {
        W* found = p != nullptr ? qobject_cast<W*>(p->control(id)) : nullptr;
        EXPECT_NE(found, nullptr) << "control " << id;
        return found;
    }
    // Clicks the box or button on its indicator, where a click always lands
    // (a wide button takes clicks on its indicator and text only).
    static void clickButton(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        QApplication::processEvents();
    }
    // The indexes of the table.
    static std::size_t indexesOf(const opf::object* table) {
        std::vector<opf::object*> found;
        nbx::NBXObject::childObjs(table, found, 11);
        return found.size();
    }
    static void chooseRow(QComboBox* combo, int row) { settings_testing::chooseRow(combo, row); }
    void makeSampleDiagram() {
        settings_testing::makeSampleDiagram(currentModel(), tableNamed("CUSTOMER"), tableNamed("ORDERS"));
    }
    int undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return static_cast<int>(names.size());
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

// The model refuses a change of one property.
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

}  // namespace qm::pages::model_tests
