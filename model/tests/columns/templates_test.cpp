// Templates: a new object takes its type's default template, a chosen
// template replaces the built-in one, and an object whose template is
// deleted falls back to the default one.

#include <gtest/gtest.h>

#include <vector>

#include "hooks/columns/column_check_constraint_domain.h"
#include "hooks/columns/column_domain.h"
#include "hooks/columns/domain.h"
#include "kind_model.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/transaction_object.h"

namespace {

using nbx::NBXModel;
using nbx::columns::NBXDomain;
namespace type = nbx::meta_type;
constexpr std::uint32_t default_column_template = 91;

std::vector<opf::object*> templates_test_entries(const opf::object* o) {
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
    EXPECT_EQ(templates_test_entries(column), std::vector<opf::object*>{builtin});
    EXPECT_EQ(templates_test_entries(user_template), std::vector<opf::object*>{builtin});
    EXPECT_TRUE(templates_test_entries(builtin).empty()) << "the default template never inherits from itself";
}

TEST_F(Templates, PastedObjectsKeepWhatTheyArriveWith) {
    m.begin();
    NBXModel::setModelState(&m.model(), NBXModel::DragDropOrPaste);
    opf::object* column = m.create(type::column, table, "C");
    EXPECT_TRUE(templates_test_entries(column).empty());
}

// A symbol placed on a diagram starts from the graphics template that the
// diagram's theme names for its kind, also while pasting; without a theme
// it starts from none.
TEST_F(Templates, ADrawableStartsFromTheTemplateItsDiagramsThemeNames) {
    constexpr std::uint32_t graphics_theme_of_diagram = 610;
    constexpr std::uint32_t default_table_graphics = 347;
    opf::object* theme = m.create(type::graphics_theme, nullptr, "Theme");
    opf::object* look = m.create(type::table_graphics_template, nullptr, "Look");
    ASSERT_TRUE(m.set(theme, default_table_graphics, opf::reference_property(look)));
    opf::object* themed = m.create(type::diagram, nullptr, "Themed");
    ASSERT_TRUE(m.set(themed, graphics_theme_of_diagram, opf::reference_property(theme)));
    opf::object* plain = m.create(type::diagram, nullptr, "Plain");
    // A diagram without a theme of its own follows the model's default theme.
    opf::object* builtin = opf::value_of<opf::object*>(*m.root(), default_table_graphics, nullptr);

    struct row {
        opf::object* diagram;
        NBXModel::MODEL_STATE state;
        std::vector<opf::object*> expected;
    };
    for (const row& r : {row{themed, NBXModel::Normal, {look}}, row{themed, NBXModel::DragDropOrPaste, {look}},
                         row{plain, NBXModel::Normal, {builtin}}}) {
        NBXModel::setModelState(&m.model(), r.state);
        opf::object* symbol = m.create(type::table_graphics, r.diagram);
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(templates_test_entries(symbol), r.expected) << opf::object_name(r.diagram) << " in state " << r.state;
    }
    NBXModel::setModelState(&m.model(), NBXModel::Normal);
}

TEST_F(Templates, AChosenTemplateReplacesOnlyTheBuiltInEntry) {
    opf::object* money = m.create(type::column_template, nullptr, "Money");
    opf::object* text = m.create(type::column_template, nullptr, "Text");
    opf::object* column = m.create(type::column, table, "C");
    ASSERT_TRUE(column->add_inherits_from(money));
    EXPECT_EQ(templates_test_entries(column), std::vector<opf::object*>{money});
    ASSERT_TRUE(column->add_inherits_from(text));
    EXPECT_EQ(templates_test_entries(column), (std::vector<opf::object*>{money, text}))
        << "a chosen template is not built in";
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
    EXPECT_EQ(templates_test_entries(column), std::vector<opf::object*>{builtin});

    m.model().undo();
    EXPECT_TRUE(m.bytes() == before);
}

TEST_F(Templates, UnlinkingATemplateLeavesTheObjectWithoutOne) {
    opf::object* column = m.create(type::column, table, "C");
    ASSERT_TRUE(column->cancel_inherits_from(builtin));
    EXPECT_TRUE(templates_test_entries(column).empty());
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

// Refuses every change of one property it hears.
class property_refuser final : public opf::observer {
public:
    explicit property_refuser(std::uint32_t property_id) : property_id_(property_id) {}
    bool notify(opf::subject&, const opf::message& msg) override {
        const auto* change = dynamic_cast<const opf::property_change_message*>(&msg);
        return change == nullptr || change->property_id() != property_id_;
    }

private:
    std::uint32_t property_id_;
};

// The initialisers set every mark they can and tell the caller when one of
// them was refused, rather than answering as if the template were marked.
TEST(TemplateInitialisers, ARefusedMarkIsReportedAndTheOthersAreStillSet) {
    using nbx::columns::initializeBuiltinTemplate;
    using nbx::columns::initializeBuiltinTemplateOfType;
    using nbx::columns::initializeDefaultCheckConstraint;
    struct row {
        const char* initialiser;
        std::uint32_t template_type;
        bool (*initialise)(opf::object*);
    };
    const row rows[] = {
        {"built-in marks", 15, [](opf::object* o) { return initializeBuiltinTemplate(o); }},
        {"tablespace template", 26, [](opf::object* o) { return initializeBuiltinTemplateOfType(o, 26); }},
        {"check constraint template", 190, [](opf::object* o) { return initializeDefaultCheckConstraint(o); }},
    };
    for (const row& r : rows) {
        nbx_test::object_test_model m;
        opf::object* made = m.create(r.template_type, nullptr, "Made");
        m.commit();
        property_refuser refuser(1);
        opf::transaction_object marking(&m.model(), "Mark");
        ASSERT_TRUE(made->add_observer(&refuser));
        EXPECT_FALSE(r.initialise(made)) << r.initialiser;
        EXPECT_TRUE(NBXDomain::isDefault(made)) << r.initialiser;
        EXPECT_TRUE(opf::value_of<bool>(*made, 90, false)) << r.initialiser;
        ASSERT_TRUE(made->remove_observer(&refuser));
    }
}

TEST(DefaultColumnTemplate, ANewModelsTemplateHasTheDatabasesDefaultTypeWithLength20AndIsNullableAndNotGenerated) {
    for (const std::uint32_t kind : {type::sql_server_2008, 62u, 166u, 361u}) {
        const nbx_test::models_of_kind making(kind);
        nbx_test::object_test_model m;
        const opf::object* builtin = opf::value_of<opf::object*>(*m.root(), default_column_template, nullptr);
        ASSERT_NE(builtin, nullptr) << kind;
        const opf::object* datatype = opf::value_of<opf::object*>(*builtin, 236, nullptr);
        ASSERT_NE(datatype, nullptr) << kind;
        EXPECT_TRUE(
            opf::equals_no_case(opf::value_of<std::string>(*datatype, 1), nbx::NBXDatabase::defaultTypeName(kind)))
            << kind << " " << opf::value_of<std::string>(*datatype, 1);
        EXPECT_EQ(opf::value_of<std::int64_t>(*builtin, 874, 0), 20);
        EXPECT_TRUE(NBXDomain::isDefault(builtin));
        EXPECT_EQ(opf::value_of<std::string>(*builtin, 1), "<default>");
        EXPECT_TRUE(builtin->has_local_property(38) && !opf::value_of<bool>(*builtin, 38, true));
        EXPECT_TRUE(builtin->has_local_property(76) && !opf::value_of<bool>(*builtin, 76, true));
    }
}

TEST_F(Templates, AColumnIsOfferedTheVisibleTemplatesByNameThenItsParentColumns) {
    opf::object* zeta = m.create(type::column_template, nullptr, "zeta");
    opf::object* alpha = m.create(type::column_template, nullptr, "Alpha");
    opf::object* hidden = m.create(type::column_template, nullptr, "Hidden");
    ASSERT_TRUE(m.set(hidden, 77, opf::bool_property(true)));
    opf::object* column = m.create(type::column, table, "C");
    std::vector<opf::object*> offered{table};
    nbx::columns::NBXColumnDomain::fillContainerWithColumnDomains(offered, column);
    EXPECT_EQ(offered, (std::vector<opf::object*>{table, builtin, alpha, zeta})) << "appended, by name ignoring case";

    // A template is not offered itself nor the templates that inherit from it.
    ASSERT_TRUE(zeta->add_inherits_from(alpha));
    offered.clear();
    nbx::columns::NBXColumnDomain::fillContainerWithColumnDomains(offered, alpha);
    EXPECT_EQ(offered, std::vector<opf::object*>{builtin});

    // A foreign-key column is offered the parent column of each of its relations.
    opf::object* parent_table = m.create(type::table, nullptr, "P");
    opf::object* id = m.create(type::column, parent_table, "ID");
    opf::object* relation = m.create(type::relation, table);
    opf::object* pair = m.create(type::member, relation);
    ASSERT_TRUE(m.set(pair, 323, opf::reference_property(id)));
    ASSERT_TRUE(m.set(pair, 324, opf::reference_property(column)));
    // Pairing the column records the relation in its Relations, once.
    ASSERT_EQ(opf::vector_prop_size(column, 306), 1u);
    ASSERT_EQ(opf::object_at_vector_prop_pos(column, 306, 0), relation);
    offered.clear();
    nbx::columns::NBXColumnDomain::fillContainerWithColumnDomains(offered, column);
    EXPECT_EQ(offered, (std::vector<opf::object*>{builtin, alpha, zeta, id}));
}

}  // namespace
