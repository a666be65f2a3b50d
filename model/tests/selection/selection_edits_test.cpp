// Selection edits: one named transaction, all or nothing, one undo.

#include <gtest/gtest.h>

#include <memory>

#include <functional>
#include "nbx/selection.h"

#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"
#include "selection_model.h"

namespace {

using nbx::NBXObjects;
using nbx_test::name_property;

constexpr std::uint32_t comment_property = 39;  // String
constexpr std::uint32_t note_property = 647;    // String
constexpr std::uint32_t not_displayed = 77;     // Boolean

class SelectionEdits : public ::testing::Test {
protected:
    nbx_test::selection_model m;
    opf::object* customer = m.table("CUSTOMER");
    opf::object* orders = m.table("ORDERS");
    std::string name(const opf::object* o) { return opf::value_of<std::string>(*o, name_property); }
};

TEST_F(SelectionEdits, ChangeOfTwoTablesIsOneUndoEntryNamedAfterTypeAndProperty) {
    const std::string before = m.bytes();
    const auto comment = [](const opf::object* o) { return opf::value_of<std::string>(*o, comment_property); };
    ASSERT_TRUE(NBXObjects::changeProp({customer, orders}, comment_property, opf::string_property("X")));
    EXPECT_EQ(comment(customer), "X");
    EXPECT_EQ(comment(orders), "X");
    EXPECT_EQ(m.model()->undo_name(), "Change Table Comment");
    m.model()->undo();
    EXPECT_EQ(comment(customer), "");
    EXPECT_TRUE(m.bytes() == before) << "the binary form differs";
    // One name for both is refused whole: one schema holds one table of a
    // name, and nobody is asked for another.
    EXPECT_FALSE(NBXObjects::changeProp({customer, orders}, name_property, opf::string_property("X")));
    EXPECT_EQ(name(customer), "CUSTOMER");
    EXPECT_EQ(name(orders), "ORDERS");
    EXPECT_TRUE(m.bytes() == before) << "the binary form differs";
}

TEST_F(SelectionEdits, ASecondObjectRefusingRollsBackTheFirst) {
    const std::string before = m.bytes();
    const std::string undo_before = m.model()->undo_name();
    nbx_test::refusing_observer refuses(orders);
    EXPECT_FALSE(NBXObjects::changeProp({customer, orders}, name_property, opf::string_property("X")));
    EXPECT_EQ(name(customer), "CUSTOMER");
    EXPECT_EQ(name(orders), "ORDERS");
    EXPECT_EQ(m.model()->undo_name(), undo_before);
    EXPECT_TRUE(m.bytes() == before) << "the binary form differs";
}

// Every edit refused by the second object leaves the first as it was.
TEST_F(SelectionEdits, EveryEditIsAllOrNothing) {
    ASSERT_TRUE(NBXObjects::setStringProp({customer, orders}, comment_property, "kept", false, false));
    const std::string before = m.bytes();
    nbx_test::refusing_observer refuses(orders);
    const std::vector<std::pair<const char*, bool>> edits = {
        {"deleteProp", NBXObjects::deleteProp({customer, orders}, comment_property)},
        {"setStringProp", NBXObjects::setStringProp({customer, orders}, comment_property, "new", false, false)},
        {"setBoolProp", NBXObjects::setBoolProp({customer, orders}, not_displayed, true, false, false)},
        {"setBoolPropFromString", NBXObjects::setBoolPropFromString({customer, orders}, not_displayed, "Yes")},
        {"setReferenceProp", NBXObjects::setReferenceProp({customer, orders}, 54, customer)},
        {"deleteObjs", NBXObjects::deleteObjs({customer, orders})},
    };
    for (const auto& [what, result] : edits) EXPECT_FALSE(result) << what;
    EXPECT_TRUE(m.bytes() == before) << "the binary form differs";
}

TEST_F(SelectionEdits, TransactionNamesFollowTheEdit) {
    struct named_edit {
        std::function<bool()> edit;
        std::string name;
    };
    std::string number = "7";
    const std::vector<named_edit> edits = {
        {[&] { return NBXObjects::setBoolProp({customer}, not_displayed, true, false, false); }, "Set Not Displayed"},
        {[&] { return NBXObjects::setBoolPropFromString({customer}, not_displayed, "no"); }, "Change Not Displayed"},
        {[&] {
             return NBXObjects::setStringProp({customer, orders}, comment_property, "c", false, false);
         },
         "Change Comment"},
        {[&] { return NBXObjects::deleteProp({customer}, comment_property); }, "Delete Table Comment"},
        // A table's Comment is never taken from elsewhere, so it is not reset: the Note is.
        {[&] { return NBXObjects::setStringProp({customer}, note_property, "d", false, false); }, "Change Note"},
        {[&] {
             return NBXObjects::resetProp({customer, orders}, note_property);
         },
         "Reset Note Property"},
    };
    for (const named_edit& e : edits) {
        ASSERT_TRUE(e.edit()) << e.name;
        EXPECT_EQ(m.model()->undo_name(), e.name);
    }
}

TEST_F(SelectionEdits, DeleteNamesEveryObjectAndSkipsOneThatWentWithItsOwner) {
    opf::object* id = m.column(customer, "ID");
    const std::string before = m.bytes();
    ASSERT_TRUE(NBXObjects::deleteObjs({customer, id}));
    EXPECT_EQ(m.model()->undo_name(), "Delete Table CUSTOMER, Column CUSTOMER.ID");
    EXPECT_EQ(customer->state(), opf::state_deleted);
    m.model()->undo();
    EXPECT_TRUE(m.bytes() == before) << "the binary form differs";
    EXPECT_FALSE(opf::value_of<bool>(*id, 779, false));  // the marks went with the undo
}

TEST_F(SelectionEdits, AnEmptyStringIsRefusedWithTheWarningAndRollsBackEarlierObjects) {
    ASSERT_TRUE(NBXObjects::setStringProp({customer, orders}, comment_property, "", false, true));  // stored empty
    ASSERT_TRUE(NBXObjects::setStringProp({orders}, comment_property, "text", false, false));
    const std::string before = m.bytes();
    nbx_test::warning_collector host;
    // Unchanged values need no message.
    EXPECT_TRUE(NBXObjects::setStringProp({customer}, comment_property, "", false, false));
    EXPECT_TRUE(host.texts.empty());
    EXPECT_FALSE(NBXObjects::setStringProp({orders, customer}, comment_property, "", false, false));
    EXPECT_EQ(host.texts,
              (std::vector<std::string>{"The Comment property is not allowed to be empty.  Please enter a value."}));
    EXPECT_TRUE(m.bytes() == before) << "the binary form differs";
}

TEST_F(SelectionEdits, AnEmptySelectionChangesNothingAndAgrees) {
    const std::string before = m.bytes();
    EXPECT_TRUE(NBXObjects::changeProp({}, name_property, opf::string_property("X")));
    EXPECT_TRUE(NBXObjects::deleteObjs({}));
    EXPECT_TRUE(m.bytes() == before) << "the binary form differs";
}

}  // namespace
