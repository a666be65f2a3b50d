// The attribute page of an object type in the real window: an attribute or
// an attribute template selected shows the "Attribute" page with the rows
// of the model's database; the name and datatype sizes typed on it change
// the attribute in one named step; undo and redo refresh the page; a
// length marked as not inheritable and a replaced template show again.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "constraints/constraint_pages.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "page_driving.h"
#include "relational/relational_pages.h"
#include "selection/selection_request.h"
#include "support/window_fixture.h"

namespace qm::pages::attribute_tests {
namespace {

using namespace qm::pages::testing;
using shell::testing::WindowTest;

constexpr int kAttrNameEdit = 1808;
constexpr int kAttrLengthEdit = 1044;
constexpr std::uint32_t kAttrLength = 874;
// The rows the databases may differ in: template, datatype, length, array,
// For Bit Data, REF type, LOB options.
const std::vector<int> kAttrRows = {1877, 1042, 1044, 1938, 1646, 1211, 1657};

std::vector<int> attrRowsShown(CnubixPropPage* p) {
    std::vector<int> out;
    for (int id : kAttrRows)
        if (QWidget* w = p->control(id); w != nullptr && w->isVisibleTo(p)) out.push_back(id);
    return out;
}

class AttributePageTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerRelationalPages();
        registerConstraintPages();
        WindowTest::SetUp();
    }
    opf::object* makeObject(std::uint32_t type, opf::object* owner) {
        opf::transaction_object transaction(currentModel(), "Create");
        opf::object* made = opf::framework::instance().create_object(type, owner);
        EXPECT_NE(made, nullptr);
        EXPECT_TRUE(transaction.commit());
        return made;
    }
    void select(opf::object* o) {
        frame().SelectObjects(shell::singleObjectRequest({o}));
        QApplication::processEvents();
    }
    std::string lastStepName() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1);
        return names.empty() ? std::string() : names.front().second;
    }
};

struct AttributeCase {
    const char* file;
    std::uint32_t type;    // 57 an attribute of a new object type, 108 an attribute template
    const char* datatype;  // chosen on the page first, or none
    std::vector<int> shown;
};
// The datatype decides the size rows and DB2's LOB options; For Bit Data,
// Array and REF Type are bound rows that stay on the page. A new attribute
// has the database's default datatype (a character type with its length)
// in every sample.
const AttributeCase kAttributeCases[] = {
    {"orders-oracle.nbx", nbx::meta_type::type_attribute, nullptr, {1877, 1042, 1044, 1938, 1646, 1211}},
    {"orders-oracle.nbx", nbx::meta_type::type_attribute, "NUMBER", {1877, 1042, 1938, 1646, 1211}},
    {"orders-db2.nbx", nbx::meta_type::type_attribute, nullptr, {1877, 1042, 1044, 1938, 1646, 1211}},
    {"orders-db2.nbx", nbx::meta_type::type_attribute, "BLOB", {1877, 1042, 1044, 1938, 1646, 1211, 1657}},
    {"orders-postgresql.nbx", nbx::meta_type::type_attribute, nullptr, {1877, 1042, 1044, 1938, 1646, 1211}},
    {"orders-oracle.nbx", nbx::meta_type::type_attribute_template, nullptr, {1877, 1042, 1044, 1938, 1646, 1211}},
};

TEST_F(AttributePageTest, AnAttributeShowsTheRowsOfItsDatabaseAndTakesItsNameInOneStep) {
    for (const AttributeCase& c : kAttributeCases) {
        SCOPED_TRACE(std::string(c.file) + " type " + std::to_string(c.type));
        start({examplePath(c.file)});
        opf::object* owner = currentModel()->as_object();
        if (c.type == nbx::meta_type::type_attribute) owner = makeObject(nbx::meta_type::type, owner);
        ASSERT_NE(owner, nullptr);
        opf::object* attribute = makeObject(c.type, owner);
        ASSERT_NE(attribute, nullptr);
        select(attribute);
        CnubixPropPage* page = pageOf(frame(), "Attribute");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->dialogId(), 586);
        if (c.datatype != nullptr) {
            auto* datatype = controlOf<QComboBox>(page, 1042);
            ASSERT_NE(datatype, nullptr);
            chooseItem(datatype, c.datatype);
            ASSERT_EQ(datatype->currentText(), c.datatype) << itemsOf(datatype).join(',').toStdString();
        }
        EXPECT_EQ(attrRowsShown(page), c.shown);
        const std::string before = opf::object_name(attribute);
        const int steps = undoSteps(*currentModel());
        typeText(frame(), controlOf<QLineEdit>(page, kAttrNameEdit), "ATTR_AMOUNT");
        EXPECT_EQ(opf::object_name(attribute), "ATTR_AMOUNT");
        EXPECT_EQ(undoSteps(*currentModel()), steps + 1) << "one step";
        // Named after the attribute's type, as every change of a name is.
        EXPECT_EQ(lastStepName(), "Change " + nbx::NBXObject::metaName(attribute) + " Name");
        screenshot("attribute-page-" + QString(c.file).section('.', 0, 0) + "-" + QString::number(c.type) +
                   (c.datatype != nullptr ? QString("-") + c.datatype : QString()));
        undoStep(*currentModel());
        EXPECT_EQ(opf::object_name(attribute), before);
        EXPECT_EQ(controlOf<QLineEdit>(page, kAttrNameEdit)->text().toStdString(), before) << "undo refreshes";
        redoStep(*currentModel());
        EXPECT_EQ(controlOf<QLineEdit>(page, kAttrNameEdit)->text(), "ATTR_AMOUNT") << "redo refreshes";
        TearDown();
        SetUp();
    }
}

// A typed length goes through the datatype row's rules: a number is set, a
// negative one is refused and leaves no step.
struct AttrLengthCase {
    const char* typed;
    bool stored;
    std::int64_t value;
};
const AttrLengthCase kAttrLengths[] = {{"40", true, 40}, {"-3", false, 0}};

TEST_F(AttributePageTest, ATypedLengthIsStoredOrRefusedAndMarkingItNotInheritableShowsItAgain) {
    start({examplePath("orders-oracle.nbx")});
    opf::object* type = makeObject(nbx::meta_type::type, currentModel()->as_object());
    ASSERT_NE(type, nullptr);
    opf::object* attribute = makeObject(nbx::meta_type::type_attribute, type);
    ASSERT_NE(attribute, nullptr);
    select(attribute);
    CnubixPropPage* page = pageOf(frame(), "Attribute");
    ASSERT_NE(page, nullptr);
    auto* datatype = controlOf<QComboBox>(page, 1042);
    ASSERT_NE(datatype, nullptr);
    auto* length = controlOf<QLineEdit>(page, kAttrLengthEdit);
    ASSERT_NE(length, nullptr);
    ASSERT_TRUE(length->isVisibleTo(page)) << "the attribute's datatype takes a length";
    for (const AttrLengthCase& c : kAttrLengths) {
        SCOPED_TRACE(c.typed);
        if (!c.stored) answerNext(clickMessageButton(QMessageBox::Ok));
        const int steps = undoSteps(*currentModel());
        const bool had = attribute->has_local_property(kAttrLength);
        const std::int64_t was = had ? opf::value_of<std::int64_t>(*attribute, kAttrLength) : 0;
        typeText(frame(), length, c.typed);
        if (c.stored) {
            EXPECT_EQ(opf::value_of<std::int64_t>(*attribute, kAttrLength), c.value);
            EXPECT_EQ(undoSteps(*currentModel()), steps + 1);
        } else {
            EXPECT_EQ(undoSteps(*currentModel()), steps) << "a refusal leaves no step";
            EXPECT_EQ(attribute->has_local_property(kAttrLength), had);
            if (had) { EXPECT_EQ(opf::value_of<std::int64_t>(*attribute, kAttrLength), was); }
            EXPECT_EQ(messages().size(), 1) << "the refusal says why";
        }
    }
    // Marked as not inheritable from outside the page: the edit shows the
    // attribute's value again.
    length->setText("999");
    {
        opf::transaction_object transaction(currentModel(), "Not Inheritable");
        ASSERT_TRUE(attribute->set_not_inheritable(kAttrLength, true));
        ASSERT_TRUE(transaction.commit());
    }
    QApplication::processEvents();
    EXPECT_EQ(length->text(), "40");
}

}  // namespace
}  // namespace qm::pages::attribute_tests
