// The Reset page in the real window: the locally set values of the selected
// tables listed by name, a property set elsewhere getting its row in name
// order, the row's button resetting it on every table of the row in one
// undoable step.

#include <QApplication>
#include <QTableWidget>
#include <QTest>

#include "frame/main_frame.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "grids/grid_pages.h"
#include "grids/reset_page.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "support/window_fixture.h"
#include "table_options.h"

namespace qm::pages::grids {
namespace {


using table_options::minRows;
using table_options::setLong;

class ResetPageTest : public table_options::MySqlSampleTest {
protected:
    void SetUp() override {
        MySqlSampleTest::SetUp();
        orders_ = tableNamed("ORDERS");
        customer_ = tableNamed("CUSTOMER");
        ASSERT_NE(orders_, nullptr);
        ASSERT_NE(customer_, nullptr);
    }
    ResetPropertiesPP* open(const QString& table, Qt::KeyboardModifiers keys = {}) {
        clickObjectPath({"Tables", table}, keys);
        QApplication::processEvents();
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr);
        if (bar == nullptr) return nullptr;
        EXPECT_TRUE(bar->sheet()->activatePage(dialog::reset));
        QApplication::processEvents();
        page_ = dynamic_cast<ResetPropertiesPP*>(bar->sheet()->activePage());
        EXPECT_NE(page_, nullptr) << "a table's sheet shows its Reset page";
        if (page_ != nullptr) { EXPECT_NE(page_->grid(), nullptr); }
        return page_;
    }
    QStringList names() const {
        QStringList out;
        for (int row = 0; row < page_->grid()->rowCount(); ++row)
            out << page_->grid()->item(row, PropertyValuesGridWnd::propertyColumn)->text();
        return out;
    }
    int rowNamed(const QString& name) const { return names().indexOf(name); }
    QString valueOfRow(const QString& name) const {
        const int row = rowNamed(name);
        return row < 0 ? QString("<no row>") : page_->grid()->item(row, PropertyValuesGridWnd::valueColumn)->text();
    }
    void clickReset(const QString& name) {
        const int row = rowNamed(name);
        ASSERT_GE(row, 0) << name.toStdString();
        QTableWidget* grid = page_->grid();
        grid->scrollToItem(grid->item(row, PropertyValuesGridWnd::resetColumn));
        const QRect at = grid->visualItemRect(grid->item(row, PropertyValuesGridWnd::resetColumn));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at.center());
        QApplication::processEvents();
    }
    static bool sortedByName(const QStringList& names) {
        for (int i = 1; i < names.size(); ++i)
            if (QString::compare(names[i - 1], names[i], Qt::CaseInsensitive) > 0) return false;
        return true;
    }

    opf::object* orders_ = nullptr;
    opf::object* customer_ = nullptr;
    ResetPropertiesPP* page_ = nullptr;
};

TEST_F(ResetPageTest, AValueSetElsewhereGetsItsRowInNameOrderAndTheButtonResetsIt) {
    ASSERT_NE(open("ORDERS"), nullptr);
    EXPECT_TRUE(sortedByName(names())) << names().join(", ").toStdString();
    // Every row holds a value the table sets itself.
    for (int row = 0; row < page_->grid()->rowCount(); ++row) {
        const PropertyValuesGridRow* data = page_->grid()->rowData(row);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(orders_->has_local_property(data->propertyId) || orders_->is_not_inheritable(data->propertyId))
            << data->name.toStdString();
    }
    ASSERT_EQ(rowNamed("Min Rows"), -1) << "no local value yet";
    ASSERT_TRUE(setLong(orders_, minRows, 40));
    QApplication::processEvents();
    EXPECT_EQ(valueOfRow("Min Rows"), "40");
    EXPECT_TRUE(sortedByName(names())) << names().join(", ").toStdString();
    screenshot("grids-reset-page");

    clickReset("Min Rows");
    EXPECT_FALSE(orders_->has_local_property(minRows));
    EXPECT_EQ(lastUndoName(), "Reset Min Rows Property");
    EXPECT_EQ(rowNamed("Min Rows"), -1) << "no table of the row keeps a local value";
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(valueOfRow("Min Rows"), "40");
}

TEST_F(ResetPageTest, DifferingValuesShowMultipleAndOneClickResetsBothInOneStep) {
    ASSERT_TRUE(setLong(orders_, minRows, 1));
    ASSERT_TRUE(setLong(customer_, minRows, 2));
    ASSERT_NE(open("ORDERS"), nullptr);
    ASSERT_NE(open("CUSTOMER", Qt::ControlModifier), nullptr);
    ASSERT_EQ(page_->objects().size(), 2u);
    EXPECT_EQ(valueOfRow("Min Rows"), "<multiple>");
    clickReset("Min Rows");
    EXPECT_FALSE(orders_->has_local_property(minRows));
    EXPECT_FALSE(customer_->has_local_property(minRows));
    EXPECT_EQ(rowNamed("Min Rows"), -1);
    currentModel()->undo();
    QApplication::processEvents();
    std::string a;
    std::string b;
    ASSERT_TRUE(orders_->get_property_as_string(minRows, a));
    ASSERT_TRUE(customer_->get_property_as_string(minRows, b));
    EXPECT_EQ(a + b, "12") << "one undo step brings both back";
    EXPECT_EQ(valueOfRow("Min Rows"), "<multiple>");
}

TEST_F(ResetPageTest, ADoubleClickOnARowResetsItToo) {
    ASSERT_TRUE(setLong(orders_, minRows, 3));
    ASSERT_NE(open("ORDERS"), nullptr);
    const int row = rowNamed("Min Rows");
    ASSERT_GE(row, 0);
    QTableWidget* grid = page_->grid();
    grid->scrollToItem(grid->item(row, PropertyValuesGridWnd::valueColumn));
    const QRect at = grid->visualItemRect(grid->item(row, PropertyValuesGridWnd::valueColumn));
    // A user's double click: a click, then the second press.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at.center());
    QApplication::processEvents();
    EXPECT_FALSE(orders_->has_local_property(minRows));
    EXPECT_EQ(rowNamed("Min Rows"), -1);
}

}  // namespace
}  // namespace qm::pages::grids
