#pragma once
// The window fixture of the SQL and view pages' tests: the program's window
// with its Property Browser and these pages registered, the tab of a caption
// made active, check boxes, radios, buttons and list rows clicked and frame
// commands run as the user does.

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "support/window_fixture.h"
#include "view_page.h"
#include "view_pages.h"

namespace qm::pages::testing {

class ViewsWindowTest : public shell::testing::WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerViewPages();
        WindowTest::SetUp();
    }
    CnubixPropSheet& sheet() const {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr);
        return *bar->sheet();
    }
    // The page of the tab with that caption, made active; null (and a
    // failure) when there is none.
    template <typename Page>
    Page* tab(const QString& caption) {
        for (int i = 0; i < sheet().count(); ++i)
            if (sheet().tabText(i) == caption) {
                sheet().setCurrentIndex(i);
                QApplication::processEvents();
                return qobject_cast<Page*>(sheet().widget(i));
            }
        ADD_FAILURE() << "no tab " << caption.toStdString();
        return nullptr;
    }
    CnubixViewPP* viewPage() { return tab<CnubixViewPP>("View"); }
    // A view of the user's own SQL, made as a reverse engineering makes one.
    opf::object* makeView(const std::string& name, const std::string& sql) {
        constexpr std::uint32_t kViewSql = 609;
        opf::model* m = currentModel();
        opf::transaction_object transaction(m, "Add View");
        opf::object* view = opf::framework::instance().create_object(nbx::meta_type::view, m->as_object());
        EXPECT_NE(view, nullptr);
        if (view == nullptr) return nullptr;
        EXPECT_TRUE(view->set_property(1, opf::string_property(name)));
        EXPECT_TRUE(view->set_property(view_page::userDefinedView, opf::bool_property(true)));
        EXPECT_TRUE(view->set_property(kViewSql, opf::string_property(sql)));
        EXPECT_TRUE(transaction.commit());
        return view;
    }
    void showView(const QString& name) {
        clickObjectPath({"Views", name});
        QApplication::processEvents();
    }
    void click(const QStringList& path) {
        clickObjectPath(path);
        QApplication::processEvents();
    }
    void activate() {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }
    void clickBox(CnubixPropPage& page, int controlId) {
        auto* box = qobject_cast<QCheckBox*>(page.control(controlId));
        ASSERT_NE(box, nullptr) << controlId;
        activate();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QApplication::processEvents();
    }
    void clickRadio(CnubixPropPage& page, int id) {
        QWidget* radio = page.control(id);
        ASSERT_NE(radio, nullptr) << id;
        ASSERT_TRUE(radio->isEnabled()) << id;
        activate();
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
        QApplication::processEvents();
    }
    void clickButton(CnubixPropPage& page, int id) {
        auto* button = qobject_cast<QPushButton*>(page.control(id));
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The texts of a list's rows, top to bottom.
    static QStringList listRows(CnubixPropPage& page, int id) {
        QStringList out;
        auto* list = qobject_cast<QTreeWidget*>(page.control(id));
        for (int row = 0; list != nullptr && row < list->topLevelItemCount(); ++row)
            out << list->topLevelItem(row)->text(0);
        return out;
    }
    void clickListRow(CnubixPropPage& page, int id, const QString& text) {
        auto* list = qobject_cast<QTreeWidget*>(page.control(id));
        ASSERT_NE(list, nullptr);
        const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        activate();
        list->scrollToItem(found.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
        QApplication::processEvents();
    }
    static bool checked(CnubixPropPage& page, int controlId) {
        auto* box = qobject_cast<QCheckBox*>(page.control(controlId));
        return box != nullptr && box->isChecked();
    }
    void runFrameCommand(int command) {
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().run(command));
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

}  // namespace qm::pages::testing
