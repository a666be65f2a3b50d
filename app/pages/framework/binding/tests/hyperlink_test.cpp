// The link control: its tooltip tells what a click does; a creating click
// makes the object, attaches it or lets the edited objects inherit from it
// in one named transaction, or changes nothing at all when a step refuses;
// Shift makes a template of the first object's own values that every
// edited object inherits from. The load-file
// link loads and unloads a Model Source's model, reading a file only after
// the user chose it.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "hyperlink.h"
#include "nbx/model_source_files.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "page_driver.h"

namespace qm::pages::testing {
namespace {

namespace type = nbx::meta_type;
constexpr std::uint32_t comment = 39;
constexpr std::uint32_t datatype = 236;

class HyperlinkTest : public ::testing::Test, public PageDriver {
protected:
    HyperlinkTest() {
        m.useDatabase(type::postgresql_13);
        table = m.create(type::table, nullptr, "ORDERS");
        column = m.create(type::column, table, "ID");
        other = m.create(type::table, nullptr, "CUSTOMER");
        m.commit();
    }
    std::size_t childrenOf(const opf::object* owner, std::uint32_t childType) const {
        return static_cast<std::size_t>(opf::num_children_of_type(owner, childType));
    }
    std::string lastChange() const { return PageDriver::lastChange(m.model()); }

    nbx_test::object_test_model m;
    opf::object* table;
    opf::object* column;
    opf::object* other;
};

TEST_F(HyperlinkTest, TheTooltipTellsWhatAClickDoes) {
    struct Case {
        const char* what;
        std::function<void(CnubixHyperlink&)> configure;
        const char* tip;
    };
    const Case cases[] = {
        {"a target alone", [this](CnubixHyperlink& l) { l.setTargetObject(table); },
         "Click to navigate to Table ORDERS"},
        {"a child type of the target",
         [this](CnubixHyperlink& l) {
             l.childCategoryType = type::column;
             l.setTargetObject(table);
         },
         "Click to select the Column Category Page"},
        {"creating on a plain click",
         [this](CnubixHyperlink& l) {
             l.createOnClick = true;
             l.createType = type::column;
             l.createOwner = table;
         },
         "Click to create a new Column"},
        {"creating and attaching",
         [this](CnubixHyperlink& l) {
             l.createType = type::column;
             l.createOwner = table;
             l.objects = {column};
             l.setTargetObject(column);
         },
         "Click to navigate to Column ORDERS.ID\nCtrl+click to create and attach a new Column"},
        {"inheriting, one object",
         [this](CnubixHyperlink& l) {
             l.createType = type::table_template;
             l.createOwner = m.root();
             l.objects = {table};
             l.inheritMode = true;
         },
         "Ctrl+click to create and inherit from a new Table Template\n"
         "Shift+click to create and inherit from a new Table Template based on ORDERS"},
        {"inheriting, two objects: no Shift line",
         [this](CnubixHyperlink& l) {
             l.createType = type::table_template;
             l.createOwner = m.root();
             l.objects = {table, other};
             l.inheritMode = true;
         },
         "Ctrl+click to create and inherit from a new Table Template"},
        {"creation without objects is off",
         [this](CnubixHyperlink& l) {
             l.createType = type::column;
             l.createOwner = table;
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        widgets::HyperlinkLabel label("Type");
        CnubixHyperlink link(label);
        c.configure(link);
        link.refreshTipText();
        EXPECT_EQ(link.tipText().toStdString(), c.tip);
        EXPECT_EQ(label.toolTip(), link.tipText());
    }
}

// A link a row makes shows an object's name: its "&" is drawn, as a label
// without a mnemonic draws it.
// A link whose target is deleted while its page shows points at nothing:
// no navigation tip, a click goes nowhere; undone, the target is back.
TEST_F(HyperlinkTest, ALinkWhoseTargetWasDeletedPointsAtNothingUntilTheDeletionIsUndone) {
    widgets::HyperlinkLabel label("Parent:");
    CnubixHyperlink link(label);
    link.setTargetObject(other);
    ASSERT_EQ(link.targetObject(), other);
    ASSERT_TRUE(link.tipText().contains("Click to navigate to Table CUSTOMER"));
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));

    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(other));
    m.commit();
    EXPECT_EQ(link.targetObject(), nullptr);
    EXPECT_FALSE(link.tipText().contains("navigate")) << link.tipText().toStdString();
    QTest::mouseClick(&label, Qt::LeftButton);  // nothing to go to, nothing touched
    EXPECT_FALSE(hyperlinkClickInProgress());

    m.model().undo();
    EXPECT_EQ(link.targetObject(), other) << "the undone deletion brings the same object back";
}

// A link whose target's model was closed points at nothing.
TEST(HyperlinkTargets, ALinkIntoAClosedModelPointsAtNothing) {
    widgets::HyperlinkLabel label("Parent:");
    CnubixHyperlink link(label);
    {
        nbx_test::object_test_model closing;
        closing.useDatabase(type::postgresql_13);
        opf::object* t = closing.create(type::table, nullptr, "GONE");
        closing.commit();
        link.setTargetObject(t);
        ASSERT_EQ(link.targetObject(), t);
    }
    EXPECT_EQ(link.targetObject(), nullptr);
    EXPECT_FALSE(link.tipText().contains("navigate"));
}

TEST_F(HyperlinkTest, ALinkMadeForANameShowsItsAmpersand) {
    QWidget row;
    CnubixHyperlink* link = CnubixHyperlink::make("R&D", &row);
    QLabel plain("R&D");
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(link->label().font());
    EXPECT_EQ(link->label().sizeHint(), plain.sizeHint());
    EXPECT_EQ(link->text(), "R&D");
}

TEST_F(HyperlinkTest, APlainClickOfACreateLinkMakesTheObjectAndPointsAtIt) {
    widgets::HyperlinkLabel label("(Create)");
    CnubixHyperlink link(label);
    link.createOnClick = true;
    link.createType = type::column;
    link.createOwner = table;
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    const std::size_t before = childrenOf(table, type::column);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(childrenOf(table, type::column), before + 1);
    EXPECT_EQ(lastChange(), "Create Column");
    ASSERT_NE(link.targetObject(), nullptr);
    EXPECT_EQ(link.targetObject()->owner(), table);
    EXPECT_FALSE(hyperlinkClickInProgress()) << "set only while the click runs";
}

TEST_F(HyperlinkTest, CtrlClickAttachesOrInheritsInOneTransaction) {
    widgets::HyperlinkLabel label("Template");
    CnubixHyperlink link(label);
    link.createType = type::table_template;
    link.createOwner = m.root();
    link.objects = {table, other};
    link.inheritMode = true;
    link.setTargetObject(nullptr);
    const int before = history(m.model());
    const std::size_t templates = childrenOf(m.root(), type::table_template);
    link.follow(Qt::ControlModifier);
    opf::object* made = link.targetObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type(), type::table_template);
    for (const opf::object* t : {table, other}) EXPECT_TRUE(t->inherits_from(made, false));
    EXPECT_EQ(history(m.model()), before + 1) << "one transaction for the whole click";
    EXPECT_EQ(lastChange(), "Create And Attach Table Template");
    undo(m.model());
    EXPECT_EQ(childrenOf(m.root(), type::table_template), templates);
    for (const opf::object* t : {table, other}) EXPECT_TRUE(t->inherits_from_list(0).empty());
}

TEST_F(HyperlinkTest, ACallbackThatRefusesLeavesTheModelAsItWas) {
    widgets::HyperlinkLabel label("(Create)");
    CnubixHyperlink link(label);
    link.createOnClick = true;
    link.createType = type::column;
    link.createOwner = table;
    link.setTargetObject(column);
    bool asked = false;
    link.createdCallback = [&asked](opf::object* made, CnubixHyperlink&) {
        asked = made != nullptr;
        return false;
    };
    const std::string file = m.bytesWithoutIdCounter();
    const int before = history(m.model());
    link.follow(Qt::NoModifier);
    EXPECT_TRUE(asked);
    EXPECT_EQ(history(m.model()), before);
    EXPECT_EQ(m.bytesWithoutIdCounter(), file);
    EXPECT_EQ(link.targetObject(), column) << "the target stays";
}

TEST_F(HyperlinkTest, ShiftMakesATemplateOfTheFirstObjectsOwnValues) {
    opf::object* text = nullptr;
    for (opf::object* child : m.root()->children())
        if (child->type() == type::type && opf::value_of<std::string>(*child, 1) == "text") text = child;
    ASSERT_NE(text, nullptr);
    opf::object* second = m.create(type::column, table, "NOTE");
    opf::object* third = m.create(type::column, table, "CODE");
    ASSERT_TRUE(m.set(column, datatype, opf::reference_property(text)));
    ASSERT_TRUE(m.set(column, comment, opf::string_property("kept")));
    ASSERT_TRUE(m.set(second, comment, opf::string_property("its own")));
    ASSERT_TRUE(m.set(third, comment, opf::string_property("kept")));
    m.commit();
    widgets::HyperlinkLabel label("Template");
    CnubixHyperlink link(label);
    link.createType = type::column_template;
    link.createOwner = m.root();
    link.objects = {column, second, third};
    link.inheritMode = true;
    const int before = history(m.model());
    link.follow(Qt::ShiftModifier);
    EXPECT_EQ(history(m.model()), before + 1) << "one transaction";
    opf::object* made = link.targetObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type(), type::column_template);
    EXPECT_EQ(opf::value_of<opf::object*>(*made, datatype), text);
    EXPECT_EQ(opf::value_of<std::string>(*made, comment), "kept");
    EXPECT_TRUE(column->inherits_from(made, false));
    // The column now inherits what it held itself.
    EXPECT_FALSE(column->has_local_property(datatype));
    EXPECT_FALSE(column->has_local_property(comment));
    EXPECT_EQ(opf::value_of<std::string>(*column, comment), "kept");
    // Every selected column inherits from it, keeping a value of its own
    // that differs from the template's.
    struct Case {
        const opf::object* column;
        bool ownComment;
        const char* comment;
    };
    const Case cases[] = {{second, true, "its own"}, {third, false, "kept"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(opf::value_of<std::string>(*c.column, 1));
        EXPECT_TRUE(c.column->inherits_from(made, false));
        EXPECT_EQ(c.column->has_local_property(comment), c.ownComment);
        EXPECT_EQ(opf::value_of<std::string>(*c.column, comment), c.comment);
    }
}

// The load-file link of a Model Source: each click loads the source's model
// from its file or unloads it again, each one undoable transaction; a file
// the user does not choose is never read, and a source without a file is a
// plain link.
TEST_F(HyperlinkTest, TheLoadFileLinkLoadsAndUnloadsTheSourcesModel) {
    using nbx::models::NBXModelSourceFiles;
    const std::string file = QM_EXAMPLES_DIR "/orders-oracle.nbx";
    opf::object* source = m.create(type::model_source, nullptr, "Orders in Oracle");
    opf::object* missing = m.create(type::model_source, nullptr, "Gone");
    ASSERT_TRUE(m.set(source, 1251, opf::string_property(file)));
    ASSERT_TRUE(m.set(missing, 1251, opf::string_property(QM_EXAMPLES_DIR "/gone.nbx")));
    m.commit();
    bool agrees = true;
    std::vector<std::string> asked;
    NBXModelSourceFiles::setFileChoiceCallback([&](const opf::object*, const std::string& recorded) {
        asked.push_back(recorded);
        return agrees ? recorded : std::string();
    });
    struct Case {
        const char* what;
        opf::object* target;
        bool userAgrees;
        bool loadedAfter;
        const char* transaction;  // null: none
    };
    const Case cases[] = {
        {"the user declines", source, false, false, nullptr},
        {"loaded", source, true, true, "Load Model Source"},
        {"unloaded", source, true, false, "Unload Model Source"},
        {"no file: a plain link", missing, true, false, nullptr},
    };
    widgets::HyperlinkLabel label("Source");
    CnubixLoadFileLink link(label);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        agrees = c.userAgrees;
        asked.clear();
        link.setTargetObject(c.target);
        const int before = history(m.model());
        link.follow(Qt::NoModifier);
        EXPECT_EQ(NBXModelSourceFiles::loadedModel(c.target) != nullptr, c.loadedAfter);
        if (c.transaction == nullptr) {
            EXPECT_EQ(history(m.model()), before);
        } else {
            EXPECT_EQ(history(m.model()), before + 1);
            EXPECT_EQ(lastChange(), c.transaction);
        }
        if (c.target == missing) { EXPECT_TRUE(asked.empty()) << "a missing file is not offered"; }
    }
    NBXModelSourceFiles::setFileChoiceCallback({});
}

}  // namespace
}  // namespace qm::pages::testing
