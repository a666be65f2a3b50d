// The user-defined property page as the program installs it: a definition
// named like a property the Table type has of its own is not added to
// Table, and the page says which type holds the name instead of leaving the
// tick unexplained.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>

#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "grids/user_defined_property_page.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "support/property_sheet_tabs.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using pages::grids::UDPScratchPP;
using shell::testing::WindowTest;

class ProgramUdpNameTest : public WindowTest {};

TEST_F(ProgramUdpNameTest, TickingATypeThatHoldsTheNameSaysSoAndChangesNothing) {
    start({examplePath("orders-postgresql.nbx")});
    opf::object* definition = nullptr;
    {
        opf::transaction_object change(currentModel(), "Define Owner");
        definition = opf::framework::instance().create_object(opf::meta_type::user_defined_property,
                                                              currentModel()->as_object());
        ASSERT_NE(definition, nullptr);
        ASSERT_TRUE(definition->set_property(opf::property_id::name, opf::string_property("Owner")));
        ASSERT_TRUE(change.commit());
    }
    frame().SelectObjects(shell::singleObjectRequest({definition}));
    QApplication::processEvents();
    auto& sheet = *shell::testing::propertyEditorBar(frame()).sheet();
    UDPScratchPP* page = nullptr;
    for (auto* p : sheet.pages())
        if (auto* udp = qobject_cast<UDPScratchPP*>(p)) page = udp;
    ASSERT_NE(page, nullptr) << "the program's own page of a definition";
    sheet.setCurrentWidget(page);
    QApplication::processEvents();
    const int row = page->rowOfType(nbx::meta_type::table);
    ASSERT_GE(row, 0);
    QTableWidget* grid = page->typesGrid();
    grid->scrollToItem(grid->item(row, 0));
    QApplication::processEvents();
    answerNext(clickMessageButton(QMessageBox::Ok));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 0)).center());
    QApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{UDPScratchPP::nameTakenText("Table", "Owner")});
    EXPECT_FALSE(definition->has_local_property(opf::property_id::udp_object_types));
    EXPECT_EQ(grid->item(row, 0)->checkState(), Qt::Unchecked) << "the box shows the model";
    EXPECT_FALSE(currentModel()->in_transaction());
    screenshot("program-udp-name-taken");
}

}  // namespace
}  // namespace qm::program
