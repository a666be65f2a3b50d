// The kinds whose control is the framework's own, in the real widgets: the
// "Owned By" link names the column the sequences refer to and navigates to
// it; the list of a type's enumerated values adds, renames, moves and
// deletes values, each one named undoable edit.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include "create_prop_vis.h"
#include "hyperlink.h"
#include "list_box_editor.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "page_driver.h"
#include "prop_vis_controls.h"
#include "widgets/hyperlink_label.h"

namespace qm::pages::testing {
namespace {

using widgets::FormControl;
using widgets::FormKind;
namespace type = nbx::meta_type;
constexpr int outside = widgets::DialogForm::noGroup;
constexpr std::uint32_t ownedBy = 1028;
constexpr std::uint32_t enumValues = 916;
constexpr std::uint32_t typeKind = 227;
constexpr std::int32_t enumerated = 6;

const FormControl kOwnedByPage[] = {
    {1318, FormKind::label, "Owned By:", outside, 0},
    {2043, FormKind::link, "", outside, 0},
};
const FormControl kEnumValuesPage[] = {
    {1859, FormKind::label, "", outside, 0},
};

TEST(DescriptorFactory, LinkAndListControls) {
    struct Case {
        int control;
        std::uint32_t property;
        int targetPage, label;
        bool stretch, showsName;
    };
    const Case links[] = {
        {1612, 426, 550, -1, false, false},
        {2043, 1028, 0, 1318, true, true},
    };
    for (const Case& c : links) {
        SCOPED_TRACE(c.control);
        const std::unique_ptr<CPPPropVis> d = CreatePropVis(c.control, 0);
        auto* link = dynamic_cast<CPPPropVis_Hyperlink*>(d.get());
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->propertyId, c.property);
        EXPECT_EQ(link->targetPageId, c.targetPage);
        EXPECT_EQ(link->labelId, c.label);
        EXPECT_EQ(link->stretchRight, c.stretch);
        EXPECT_EQ(link->showTargetName, c.showsName);
    }
    const std::unique_ptr<CPPPropVis> list = CreatePropVis(1859, 0);
    ASSERT_NE(dynamic_cast<CPPPropVis_ListCtrl*>(list.get()), nullptr);
    EXPECT_EQ(list->propertyId, enumValues);
}

class LinkAndListControls : public ::testing::Test, public PageDriver {
protected:
    LinkAndListControls() {
        m.useDatabase(type::postgresql_13);
        table = m.create(type::table, nullptr, "ORDERS");
        id = m.create(type::column, table, "ID");
        number = m.create(type::column, table, "NUMBER");
        m.commit();
    }
    ~LinkAndListControls() override { close(); }
    std::string lastChange() const { return PageDriver::lastChange(m.model()); }
    std::vector<std::string> values(const opf::object* o) const {
        std::vector<std::string> out;
        const auto value = o->get_property(enumValues);
        if (const auto* list = dynamic_cast<const opf::vector_property*>(value.get()))
            for (const opf::abstract_property* element : list->elements()) out.push_back(element->as_string());
        return out;
    }
    static QStringList shown(const QListWidget& list) {
        QStringList out;
        for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
        return out;
    }

    nbx_test::object_test_model m;
    opf::object* table;
    opf::object* id;
    opf::object* number;
};

TEST_F(LinkAndListControls, TheOwnedByLinkNamesTheColumnOfTheSequences) {
    opf::object* first = m.create(type::pgsql_sequence, nullptr, "S1");
    opf::object* second = m.create(type::pgsql_sequence, nullptr, "S2");
    m.commit();
    struct Case {
        const char* what;
        opf::object* firstOwner;
        opf::object* secondOwner;
        const char* text;
        opf::object* target;
    };
    const Case cases[] = {
        {"none", nullptr, nullptr, "None", nullptr},
        {"the same column", id, id, "ORDERS.ID", id},
        {"two columns", id, number, "<multiple>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto [sequence, owner] : {std::pair{first, c.firstOwner}, std::pair{second, c.secondOwner}}) {
            if (owner != nullptr) {
                ASSERT_TRUE(m.set(sequence, ownedBy, opf::reference_property(owner)));
            } else if (sequence->has_local_property(ownedBy)) {
                ASSERT_TRUE(sequence->delete_property(ownedBy));
            }
        }
        m.commit();
        open(kOwnedByPage, 1742, {first, second});
        auto* label = control<widgets::HyperlinkLabel>(2043);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible()) << "a link is never hidden by its refresh";
        EXPECT_EQ(label->text().toStdString(), c.text);
        auto* handler = dynamic_cast<CPPPropVisHandler_Hyperlink*>(page().handler(2043));
        ASSERT_NE(handler, nullptr);
        ASSERT_NE(handler->link(), nullptr);
        EXPECT_EQ(handler->link()->targetObject(), c.target);
        close();
    }
    // The sequences' change shows at once.
    ASSERT_TRUE(m.set(first, ownedBy, opf::reference_property(number)));
    ASSERT_TRUE(m.set(second, ownedBy, opf::reference_property(number)));
    m.commit();
    open(kOwnedByPage, 1742, {first, second});
    EXPECT_EQ(control<widgets::HyperlinkLabel>(2043)->text(), "ORDERS.NUMBER");
}

TEST_F(LinkAndListControls, TheListEditsTheValuesOneNamedStepEach) {
    opf::object* colours = m.create(type::type, nullptr, "COLOUR");
    ASSERT_TRUE(m.set(colours, typeKind, opf::int_property(enumerated)));
    opf::vector_property start;
    start.push_back(new opf::string_property("a"));
    start.push_back(new opf::string_property("b"));
    ASSERT_TRUE(m.set(colours, enumValues, start));
    m.commit();
    open(kEnumValuesPage, 1738, {colours});
    auto* handler = dynamic_cast<CPPPropVisHandler_ListCtrl*>(page().handler(1859));
    ASSERT_NE(handler, nullptr);
    CnubixListBoxEditControl* editor = handler->editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(shown(*editor->list()), (QStringList{"a", "b"}));
    EXPECT_EQ(editor->caption(), "Enum Values");

    // New, as the user does: the item is named in place and joins at the end.
    editor->list()->setCurrentRow(0);
    click(editor->addButton());
    auto* typing = editor->list()->findChild<QLineEdit*>();
    ASSERT_NE(typing, nullptr);
    QTest::keyClicks(typing, "x");
    QTest::keyClick(typing, Qt::Key_Return);
    settle();
    EXPECT_EQ(values(colours), (std::vector<std::string>{"a", "b", "x"}));
    EXPECT_EQ(lastChange(), "Enum Values Added");
    EXPECT_EQ(shown(*editor->list()), (QStringList{"a", "b", "x"}));
    screenshot("enum-values-list");

    struct Step {
        const char* what;
        std::function<bool()> edit;
        std::vector<std::string> after;
        const char* name;
    };
    const Step steps[] = {
        {"rename", [&] { return editor->itemChanged(0, "z"); }, {"z", "b", "x"}, "Enum Values Changed"},
        {"move", [&] { return editor->itemMoved(0, 2); }, {"b", "x", "z"}, "Enum Values Order Changed"},
        {"delete", [&] { return editor->itemDeleted(1); }, {"b", "z"}, "Enum Values Removed"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_TRUE(s.edit());
        settle();
        EXPECT_EQ(values(colours), s.after);
        EXPECT_EQ(lastChange(), s.name);
        QStringList expected;
        for (const std::string& v : s.after) expected << QString::fromStdString(v);
        EXPECT_EQ(shown(*editor->list()), expected) << "the list follows the property";
    }
    // Undo is the model's: the list shows the value before the deletion.
    undo(m.model());
    EXPECT_EQ(shown(*editor->list()), (QStringList{"b", "x", "z"}));
    // Moving past the end changes nothing.
    const int before = history(m.model());
    EXPECT_FALSE(editor->itemMoved(2, 3));
    EXPECT_EQ(history(m.model()), before);
}

}  // namespace
}  // namespace qm::pages::testing
