// Edits made in the real widgets of a bound page, over a small model of
// PostgreSQL and of Oracle: each edit changes every edited object in one
// named transaction, undo and redo show in the controls, a value the model
// refuses is rolled back and shown back, and "<multiple>" is shown where the
// objects differ and never stored.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "host/modal_runner.h"
#include "host/question_handlers.h"
#include "nbx/column_keys.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "page_driver.h"

namespace qm::pages::testing {
namespace {

using widgets::DialogForm;
using widgets::FormControl;
using widgets::FormKind;
constexpr int out = DialogForm::noGroup;

// A table's page: name, comment, the fill factor of PostgreSQL and the
// PCTFREE of Oracle (each hidden where it does not apply), the schema.
const FormControl kTablePage[] = {
    {1169, FormKind::label, "&Name:", out, 0},
    {1808, FormKind::edit, "", out, 0},
    {1073, FormKind::check, "G&enerate Name", out, 0},
    {1951, FormKind::label, "Comment:", out, 1},
    {1949, FormKind::edit, "", out, 1},
    {1855, FormKind::label, "Fill Factor:", out, 2},
    {1856, FormKind::edit, "", out, 2},
    {1697, FormKind::label, "PCTFREE:", out, 3},
    {1257, FormKind::edit, "", out, 3},
    {1217, FormKind::label, "&Schema:", out, 4},
    {1018, FormKind::combo, "", out, 4},
};
constexpr int kTablePageId = 5001;

// A table's template.
const FormControl kTemplatePage[] = {
    {1317, FormKind::label, "&Template:", out, 0},
    {1877, FormKind::combo, "", out, 0},
};
constexpr int kTemplatePageId = 5004;
constexpr std::uint32_t kTableTemplateType = 97;

// A column's page: NOT NULL and the key boxes, the datatype and its length.
const FormControl kColumnPage[] = {
    {1193, FormKind::check, "N&OT NULL", out, 0}, {1048, FormKind::check, "&Primary Key", out, 0},
    {1088, FormKind::check, "&Unique", out, 0},   {1171, FormKind::label, "&Type:", out, 1},
    {1042, FormKind::combo, "", out, 1},          {1043, FormKind::label, "&Len:", out, 1},
    {1044, FormKind::edit, "", out, 1},
};
constexpr int kColumnPageId = 5002;

// A trigger's page: its level and type, translated values.
const FormControl kTriggerPage[] = {
    {1892, FormKind::label, "Level:", out, 0},
    {1296, FormKind::combo, "", out, 0},
    {1891, FormKind::label, "Type:", out, 1},
    {1432, FormKind::combo, "", out, 1},
};
constexpr int kTriggerPageId = 5003;

constexpr std::uint32_t kComment = 39;
constexpr std::uint32_t kFillFactor = 968;
constexpr std::uint32_t kPctFree = 145;
constexpr std::uint32_t kSchema = 54;
constexpr std::uint32_t kNotNull = 38;
constexpr std::uint32_t kTriggerLevel = 535;

std::string text(const opf::object* o, std::uint32_t property) { return opf::value_of<std::string>(*o, property); }
std::string asText(const opf::object* o, std::uint32_t property) {
    std::string shown;
    o->read_property_as_string(property, shown);
    return shown;
}

// The small model: two schemas, two tables of two columns each, a trigger
// on each table.
struct Fixture {
    explicit Fixture(std::uint32_t kind) {
        m.useDatabase(kind);
        s1 = m.create(nbx::meta_type::schema, nullptr, "S1");
        s2 = m.create(nbx::meta_type::schema, nullptr, "S2");
        t1 = m.create(nbx::meta_type::table, nullptr, "ORDERS");
        t2 = m.create(nbx::meta_type::table, nullptr, "CUSTOMER");
        c11 = m.create(nbx::meta_type::column, t1, "ORDER_ID");
        c12 = m.create(nbx::meta_type::column, t1, "NOTE");
        c21 = m.create(nbx::meta_type::column, t2, "CUSTOMER_ID");
        tr1 = m.create(nbx::meta_type::trigger, t1, "ORDERS_TR");
        tr2 = m.create(nbx::meta_type::trigger, t2, "CUSTOMER_TR");
        m.commit();
    }
    nbx_test::object_test_model m;
    opf::object* s1;
    opf::object* s2;
    opf::object* t1;
    opf::object* t2;
    opf::object* c11;
    opf::object* c12;
    opf::object* c21;
    opf::object* tr1;
    opf::object* tr2;
};

struct Database {
    const char* name;
    std::uint32_t kind;
};
void PrintTo(const Database& database, std::ostream* out) { *out << database.name; }

class PageEdits : public ::testing::TestWithParam<Database>, public PageDriver {
protected:
    PageEdits() : model_(std::make_unique<Fixture>(GetParam().kind)) {}
    ~PageEdits() override { close(); }

    BindingPage& open(std::span<const FormControl> form, int id, nbx::selection objects) {
        return PageDriver::open(form, id, std::move(objects));
    }
    void undo() { PageDriver::undo(model_->m.model()); }
    void redo() { PageDriver::redo(model_->m.model()); }
    std::string lastChange() const { return model_->m.model().undo_name(); }
    int history() const { return PageDriver::history(model_->m.model()); }
    void screenshot(const QString& name) { EXPECT_TRUE(PageDriver::screenshot(name + "-" + GetParam().name)); }

    std::unique_ptr<Fixture> model_;
    QStringList& messages_ = messages;
};

TEST_P(PageEdits, TextChangesEveryObjectInOneTransaction) {
    Fixture& f = *model_;
    open(kTablePage, kTablePageId, {f.t1, f.t2});
    QLineEdit* comment = control<QLineEdit>(1949);
    const int before = history();
    type(comment, "Kept for audits");
    EXPECT_EQ(text(f.t1, kComment), "Kept for audits");
    EXPECT_EQ(text(f.t2, kComment), "Kept for audits");
    EXPECT_EQ(history(), before + 1);
    EXPECT_EQ(lastChange(), "Change Comment");
    screenshot("table-page");

    undo();
    EXPECT_EQ(text(f.t1, kComment), "");
    EXPECT_EQ(comment->text(), "");
    redo();
    EXPECT_EQ(comment->text(), "Kept for audits");
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
}

TEST_P(PageEdits, DifferingObjectsShowMultipleWhichIsNeverStored) {
    Fixture& f = *model_;
    f.m.set(f.t1, kComment, opf::string_property("first"));
    f.m.set(f.t2, kComment, opf::string_property("second"));
    f.m.commit();
    open(kTablePage, kTablePageId, {f.t1, f.t2});
    QLineEdit* comment = control<QLineEdit>(1949);
    EXPECT_EQ(comment->text(), "<multiple>");
    screenshot("multiple");
    const int before = history();

    // Leaving the edit untouched applies nothing; typing the marker stores nothing.
    comment->setFocus();
    QTest::keyClick(comment, Qt::Key_Return);
    settle();
    type(comment, "<multiple>");
    EXPECT_EQ(text(f.t1, kComment), "first");
    EXPECT_EQ(text(f.t2, kComment), "second");
    EXPECT_EQ(history(), before);
    EXPECT_EQ(comment->text(), "<multiple>");
}

TEST_P(PageEdits, NumberChangesEveryObjectAndRefusesWhatIsNoNumber) {
    Fixture& f = *model_;
    const bool postgres = GetParam().kind != nbx::meta_type::oracle_19c;
    // Each database shows its own number and hides the other's.
    const int shownId = postgres ? 1856 : 1257;
    const int hiddenId = postgres ? 1257 : 1856;
    const std::uint32_t property = postgres ? kFillFactor : kPctFree;
    const std::string changeName = postgres ? "Change Fill Factor" : "Change PCTFREE";
    open(kTablePage, kTablePageId, {f.t1, f.t2});
    QLineEdit* number = control<QLineEdit>(shownId);
    EXPECT_TRUE(number->isVisible());
    EXPECT_FALSE(control<QLineEdit>(hiddenId)->isVisible());

    type(number, "50");
    EXPECT_EQ(asText(f.t1, property), "50");
    EXPECT_EQ(asText(f.t2, property), "50");
    EXPECT_EQ(lastChange(), changeName);
    const int before = history();

    struct Refused {
        const char* text;
        bool pasted;  // what the edit does not let the user type
        const char* message;
    };
    // Both limits are named; PCTFREE takes two digits only, so no number
    // beyond its limits can be typed.
    std::vector<Refused> refused = {
        {"5x", true, "\"5x\" is not a number."},
        {"x", true, "\"x\" is not a number."},
        {"-5", true, "\"-5\" is not a number."},
    };
    if (postgres) {
        refused.push_back({"101", false, "must be between 10 and 100"});
        refused.push_back({"5", false, "must be between 10 and 100"});
    }
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.text);
        messages_.clear();
        if (r.pasted) {
            paste(number, QString::fromLatin1(r.text));
        } else {
            type(number, QString::fromLatin1(r.text));
        }
        ASSERT_EQ(messages_.size(), 1);
        EXPECT_TRUE(messages_.front().contains(QString::fromLatin1(r.message))) << messages_.front().toStdString();
        EXPECT_EQ(history(), before);
        EXPECT_EQ(number->text(), "50");
    }
    // A letter is not taken at all when typed.
    messages_.clear();
    type(number, "60K");
    EXPECT_EQ(number->text(), "60");
    EXPECT_EQ(asText(f.t2, property), "60");
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
}

TEST_P(PageEdits, CheckBoxShowsMixedAndSetsEveryObject) {
    Fixture& f = *model_;
    f.m.set(f.c12, kNotNull, opf::bool_property(true));
    f.m.commit();
    open(kColumnPage, kColumnPageId, {f.c11, f.c12, f.c21});
    QCheckBox* notNull = control<QCheckBox>(1193);
    EXPECT_EQ(notNull->checkState(), Qt::PartiallyChecked);
    screenshot("column-page");
    click(notNull);
    for (const opf::object* c : {f.c11, f.c12, f.c21}) {
        EXPECT_TRUE(opf::value_of<bool>(*c, kNotNull, false));
    }
    EXPECT_EQ(lastChange(), "Set Not Null");
    EXPECT_EQ(notNull->checkState(), Qt::Checked);
    undo();
    EXPECT_EQ(notNull->checkState(), Qt::PartiallyChecked);
    redo();
    EXPECT_EQ(notNull->checkState(), Qt::Checked);
}

// The key box changes every selected column, not only the first.
TEST_P(PageEdits, KeyBoxPutsEverySelectedColumnIntoTheKey) {
    Fixture& f = *model_;
    open(kColumnPage, kColumnPageId, {f.c11, f.c12});
    QCheckBox* pk = control<QCheckBox>(1048);
    ASSERT_TRUE(pk->isVisible());
    const int before = history();
    click(pk);
    EXPECT_TRUE(nbx::NBXColumnKeys::isPK(f.c11));
    EXPECT_TRUE(nbx::NBXColumnKeys::isPK(f.c12));
    EXPECT_FALSE(nbx::NBXColumnKeys::isPK(f.c21));
    EXPECT_EQ(history(), before + 1);
    EXPECT_EQ(lastChange().rfind("Set ", 0), 0u) << lastChange();
    EXPECT_EQ(pk->checkState(), Qt::Checked);
    undo();
    EXPECT_FALSE(nbx::NBXColumnKeys::isPK(f.c11));
    EXPECT_FALSE(nbx::NBXColumnKeys::isPK(f.c12));
    EXPECT_EQ(pk->checkState(), Qt::Unchecked);
}

TEST_P(PageEdits, ReferenceComboSetsAndClearsEveryObject) {
    Fixture& f = *model_;
    open(kTablePage, kTablePageId, {f.t1, f.t2});
    QComboBox* schema = control<QComboBox>(1018);
    ASSERT_TRUE(schema->isVisible());
    EXPECT_EQ(schema->itemText(0), "<None>");
    choose(schema, "S2");
    EXPECT_EQ(opf::value_of<opf::object*>(*f.t1, kSchema, nullptr), f.s2);
    EXPECT_EQ(opf::value_of<opf::object*>(*f.t2, kSchema, nullptr), f.s2);
    EXPECT_EQ(lastChange().find("Schema") != std::string::npos, true) << lastChange();
    EXPECT_EQ(schema->currentText(), "S2");
    choose(schema, "<None>");
    EXPECT_EQ(opf::value_of<opf::object*>(*f.t1, kSchema, nullptr), nullptr);
    EXPECT_EQ(opf::value_of<opf::object*>(*f.t2, kSchema, nullptr), nullptr);
    undo();
    EXPECT_EQ(schema->currentText(), "S2");
}

TEST_P(PageEdits, TranslatedValueSetsEveryObject) {
    Fixture& f = *model_;
    open(kTriggerPage, kTriggerPageId, {f.tr1, f.tr2});
    QComboBox* level = control<QComboBox>(1296);
    ASSERT_GE(level->count(), 2);
    const QString before = level->currentText();
    const QString other = level->itemText(level->currentIndex() == 0 ? 1 : 0);
    choose(level, other);
    const std::string text1 = asText(f.tr1, kTriggerLevel);
    const std::string text2 = asText(f.tr2, kTriggerLevel);
    EXPECT_EQ(QString::fromStdString(text1).compare(other, Qt::CaseInsensitive), 0) << text1;
    EXPECT_EQ(text1, text2);
    EXPECT_EQ(lastChange(), "Change Trigger Level");
    screenshot("trigger-page");
    undo();
    EXPECT_EQ(level->currentText(), before);
}

// A name is unique: it is never copied onto several objects (over several
// the name edit is disabled, and a text that reaches it all the same is
// not applied); and an empty name is refused by the model. Both leave the
// model as it was and show the stored name again.
TEST_P(PageEdits, RefusedNamesRollBackAndShowTheStoredName) {
    Fixture& f = *model_;
    {
        open(kTablePage, kTablePageId, {f.t1, f.t2});
        QLineEdit* name = control<QLineEdit>(1808);
        EXPECT_EQ(name->text(), "<multiple>");
        EXPECT_FALSE(name->isEnabled());
        const int before = history();
        type(name, "SAME");
        EXPECT_EQ(text(f.t1, 1), "ORDERS");
        EXPECT_EQ(text(f.t2, 1), "CUSTOMER");
        EXPECT_EQ(history(), before);
        EXPECT_EQ(messages_.size(), 0) << "nothing to refuse: the edit takes no name";
        EXPECT_EQ(name->text(), "<multiple>");
    }
    messages_.clear();
    open(kTablePage, kTablePageId, {f.t1});
    QLineEdit* name = control<QLineEdit>(1808);
    const int before = history();
    type(name, "");
    EXPECT_EQ(text(f.t1, 1), "ORDERS");
    EXPECT_EQ(history(), before);
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_.front().contains("not allowed to be empty")) << messages_.front().toStdString();
    EXPECT_EQ(name->text(), "ORDERS");
    type(name, "PURCHASE");
    EXPECT_EQ(text(f.t1, 1), "PURCHASE");
    EXPECT_EQ(lastChange(), "Change Table Name") << "named after the table's type";
}

// Both tables take the template in one transaction; where they differ the
// combo says so; undo brings the old template back into the combo.
TEST_P(PageEdits, TemplateChangesEveryObjectInOneTransaction) {
    Fixture& f = *model_;
    opf::object* audited = f.m.create(kTableTemplateType, nullptr, "AUDITED");
    f.m.commit();
    open(kTemplatePage, kTemplatePageId, {f.t1, f.t2});
    auto* combo = control<QComboBox>(1877);
    ASSERT_NE(combo, nullptr);
    ASSERT_GE(combo->findText("AUDITED"), 0);
    const QString before = combo->currentText();
    EXPECT_EQ(before, "<default>");
    // Neither table is offered itself; the other table is.
    EXPECT_EQ(combo->findText("ORDERS"), -1);
    EXPECT_GE(combo->findText("CUSTOMER"), 0);
    const int changes = history();
    choose(combo, "AUDITED");
    EXPECT_EQ(f.t1->inherits_from_at(0), audited);
    EXPECT_EQ(f.t2->inherits_from_at(0), audited);
    EXPECT_EQ(history(), changes + 1);
    EXPECT_EQ(lastChange(), "Change Inheritence");
    EXPECT_EQ(combo->currentText(), "AUDITED");
    screenshot("template");
    undo();
    EXPECT_NE(f.t1->inherits_from_at(0), audited);
    EXPECT_EQ(combo->currentText(), before);
    redo();
    EXPECT_EQ(combo->currentText(), "AUDITED");
}

INSTANTIATE_TEST_SUITE_P(Databases, PageEdits,
                         ::testing::Values(Database{"postgresql", nbx::meta_type::postgresql_13},
                                           Database{"oracle", nbx::meta_type::oracle_19c}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::pages::testing
