// Templates: a new object takes its type's default template, a chosen
// template replaces the built-in one, and an object whose template is
// deleted falls back to the default one.

#include <gtest/gtest.h>

#include <vector>

#include "hooks/columns/domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/property.h"

namespace {

using nbx::NBXModel;
using nbx::columns::NBXDomain;
namespace type = nbx::meta_type;
constexpr std::uint32_t default_column_template = 91;

std::vector<opf::object*> entries(const opf::object* o) {
    std::vector<opf::object*> list;
    o->inherits_from_list(list);
    return list;
}

class Templates : public ::testing::Test {
protected:
    nbx_test::object_test_model m;
    opf::object* builtin = opf::value_of<opf::object*>(*m.root(), default_column_template, nullptr);
    opf::object* table = m.create(type::table, nullptr, "T");
};

TEST_F(Templates, ANewColumnOrColumnTemplateStartsFromTheDefaultColumnTemplate) {
    ASSERT_NE(builtin, nullptr);
    EXPECT_TRUE(NBXDomain::isDefault(builtin));
    EXPECT_EQ(NBXDomain::defaultDomain(&m.model(), type::column_template), builtin);
    opf::object* column = m.create(type::column, table, "C");
    opf::object* user_template = m.create(type::column_template, nullptr, "Money");
    EXPECT_EQ(entries(column), std::vector<opf::object*>{builtin});
    EXPECT_EQ(entries(user_template), std::vector<opf::object*>{builtin});
    EXPECT_TRUE(entries(builtin).empty()) << "the default template never inherits from itself";
}

TEST_F(Templates, PastedObjectsKeepWhatTheyArriveWith) {
    m.begin();
    NBXModel::setModelState(&m.model(), NBXModel::DragDropOrPaste);
    opf::object* column = m.create(type::column, table, "C");
    EXPECT_TRUE(entries(column).empty());
}

TEST_F(Templates, AChosenTemplateReplacesOnlyTheBuiltInEntry) {
    opf::object* money = m.create(type::column_template, nullptr, "Money");
    opf::object* text = m.create(type::column_template, nullptr, "Text");
    opf::object* column = m.create(type::column, table, "C");
    ASSERT_TRUE(column->add_inherits_from(money));
    EXPECT_EQ(entries(column), std::vector<opf::object*>{money});
    ASSERT_TRUE(column->add_inherits_from(text));
    EXPECT_EQ(entries(column), (std::vector<opf::object*>{money, text})) << "a chosen template is not built in";
}

TEST_F(Templates, DeletingATemplateFallsBackToTheDefaultOneInOneUndoableStep) {
    opf::object* money = m.create(type::column_template, nullptr, "Money");
    opf::object* column = m.create(type::column, table, "C");
    ASSERT_TRUE(column->add_inherits_from(money));
    m.commit();
    const std::string before = m.bytes();

    m.model().begin_transaction("Delete Template");
    ASSERT_TRUE(opf::framework::instance().delete_object(money));
    m.commit();
    EXPECT_EQ(entries(column), std::vector<opf::object*>{builtin});

    m.model().undo();
    EXPECT_TRUE(m.bytes() == before);
}

TEST_F(Templates, UnlinkingATemplateLeavesTheObjectWithoutOne) {
    opf::object* column = m.create(type::column, table, "C");
    ASSERT_TRUE(column->cancel_inherits_from(builtin));
    EXPECT_TRUE(entries(column).empty());
}

TEST_F(Templates, ParentAndChildrenDomains) {
    opf::object* base = m.create(type::column_template, nullptr, "Base");
    opf::object* single = m.create(type::column_template, nullptr, "Single");
    opf::object* twice = m.create(type::column_template, nullptr, "Twice");
    ASSERT_TRUE(single->add_inherits_from(base));  // replaces the built-in entry
    ASSERT_TRUE(twice->add_inherits_from(base));
    opf::object* other = m.create(type::column_template, nullptr, "Other");
    ASSERT_TRUE(twice->add_inherits_from(other));

    EXPECT_EQ(NBXDomain::parentDomain(single), base);
    EXPECT_EQ(NBXDomain::parentDomain(twice), nullptr) << "two entries";
    std::vector<opf::object*> children{table};
    EXPECT_EQ(NBXDomain::childrenDomains(base, children), 1U);
    EXPECT_EQ(children, std::vector<opf::object*>{single});
    EXPECT_EQ(NBXDomain::childrenDomains(nullptr, children), 0U);
    EXPECT_TRUE(children.empty());
}

TEST_F(Templates, TemplateTypesAndOwnership) {
    struct row {
        std::uint32_t type;
        bool is_template;
    };
    const row rows[] = {{type::column_template, true},  {type::table_template, true},
                        {type::default_template, true}, {304, true},
                        {type::column, false},          {type::table, false},
                        {type::graphics_theme, true},   {type::table_graphics, false}};
    for (const row& r : rows) EXPECT_EQ(NBXDomain::isDomain(r.type), r.is_template) << r.type;
    EXPECT_FALSE(NBXDomain::isDomain(static_cast<const opf::object*>(nullptr)));

    opf::object* table_template = m.create(type::table_template, nullptr, "TT");
    opf::object* templated_column = m.create(type::column, table_template, "C");
    opf::object* check = m.create(type::column_check_constraint, templated_column);
    EXPECT_TRUE(NBXDomain::isDomainOrOwnedByDomain(check)) << "its owner's owner is a template";
    EXPECT_FALSE(NBXDomain::isDomainOrOwnedByDomain(table));
}

TEST(TemplateInitialisers, BuiltInMarksAndTypeExtras) {
    nbx_test::object_test_model m;
    opf::object* tablespace_template = m.create(26);
    opf::object* lob_template = m.create(207);
    ASSERT_TRUE(nbx::columns::initializeBuiltinTemplateOfType(tablespace_template, 26));
    ASSERT_TRUE(nbx::columns::initializeBuiltinTemplateOfType(lob_template, 207));
    EXPECT_TRUE(NBXDomain::isDefault(tablespace_template));
    EXPECT_EQ(opf::value_of<std::string>(*lob_template, 1), "<default>");
    EXPECT_TRUE(opf::value_of<bool>(*lob_template, 90, false));
    EXPECT_EQ(opf::value_of<std::int16_t>(*tablespace_template, 126, -1), 0);
    EXPECT_FALSE(opf::value_of<bool>(*lob_template, 76, true));
}

}  // namespace
