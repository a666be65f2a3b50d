// The hooks of tables and their partition expressions.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "hooks/diagrams/model_subset.h"
#include "hooks/tables/table.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/sql_text_parser.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

using nbx::tables::NBXTable;
namespace type = nbx::meta_type;

constexpr std::uint32_t ddl_needs_parsing = 35;
constexpr std::uint32_t sync_option = 58;
constexpr std::uint32_t sql_ddl = 191;
constexpr std::uint32_t partitioning_key_column = 385;
constexpr std::uint32_t subpartitioning_key_column = 392;

// Parses the texts it knows; refuses every other.
class known_texts_parser final : public nbx::NBXSQLTextParser {
public:
    bool parseExpression(std::uint32_t, std::uint32_t, std::string_view text,
                         std::vector<nbx::NBXParsedReference>& references, std::string& error) override {
        if (text == "YEAR(HIRED)" || text == "ID") {
            references = {{"", "", std::string(text == "ID" ? "ID" : "HIRED")}};
            return true;
        }
        error = "Error! Expecting end of input here: ";
        return false;
    }
};

class PartitionExpressions : public ::testing::Test {
protected:
    void SetUp() override { nbx::setSQLTextParser(&parser); }
    void TearDown() override { nbx::setSQLTextParser(nullptr); }

    opf::object* expression(std::uint32_t expression_type, const std::string& text) {
        opf::object* e = m.create(expression_type, table);
        return e != nullptr && m.set(e, sql_ddl, opf::string_property(text)) ? e : nullptr;
    }

    known_texts_parser parser;
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
};

TEST_F(PartitionExpressions, TheMarkGoesOnlyOnceEveryTextParsed) {
    struct parse_case {
        const char* partition;
        const char* subpartition;
        bool parses;
    };
    const parse_case cases[] = {
        {"YEAR(HIRED)", "ID", true},
        {"YEAR(HIRED)", nullptr, true},
        {"YEAR(HIRED", "ID", false},
        {"YEAR(HIRED)", "ID +", false},
    };
    for (const parse_case& c : cases) {
        nbx_test::object_test_model model;
        m.commit();
        opf::object* t = model.create(type::table, nullptr, "T");
        for (const auto& [expression_type, text] : {std::pair{type::table_partition_expression, c.partition},
                                                    std::pair{type::table_subpartition_expression, c.subpartition}}) {
            if (text == nullptr) continue;
            opf::object* e = model.create(expression_type, t);
            ASSERT_TRUE(model.set(e, sql_ddl, opf::string_property(text)));
        }
        ASSERT_TRUE(model.set(t, ddl_needs_parsing, opf::bool_property(true)));
        model.commit();
        std::string error;
        opf::transaction_object parse(&model.model(), "Parse");
        EXPECT_EQ(NBXTable::parsePartitionExpressions(t, &error), c.parses) << c.partition;
        EXPECT_EQ(t->has_property(ddl_needs_parsing), !c.parses) << "a failed parse keeps the mark: " << c.partition;
        EXPECT_EQ(error.empty(), c.parses) << "the reason reaches the caller";
        (void)parse.commit();
    }
}

TEST_F(PartitionExpressions, AMarkOfFalseGoesWithoutAParse) {
    ASSERT_NE(expression(type::table_partition_expression, "not parsable"), nullptr);
    ASSERT_TRUE(m.set(table, ddl_needs_parsing, opf::bool_property(false)));
    EXPECT_TRUE(NBXTable::parsePartitionExpressions(table));
    EXPECT_FALSE(table->has_property(ddl_needs_parsing));
}

TEST_F(PartitionExpressions, PartitioningByExpressionReplacesPartitioningByColumn) {
    opf::object* id = m.create(type::column, table, "ID");
    ASSERT_TRUE(m.set(table, partitioning_key_column, opf::reference_property(id)));
    ASSERT_TRUE(m.set(table, subpartitioning_key_column, opf::reference_property(id)));
    ASSERT_NE(expression(type::table_partition_expression, "ID"), nullptr);
    EXPECT_FALSE(table->has_property(partitioning_key_column));
    EXPECT_TRUE(table->has_property(subpartitioning_key_column));
    ASSERT_NE(expression(type::table_subpartition_expression, "ID"), nullptr);
    EXPECT_FALSE(table->has_property(subpartitioning_key_column));
    EXPECT_EQ(NBXTable::mySQLPartitionExpression(table)->type(), type::table_partition_expression);
    EXPECT_EQ(NBXTable::mySQLSubPartitionExpression(table)->type(), type::table_subpartition_expression);
}

TEST(TableHooks, ATableMadeByReverseEngineeringKeepsItsOwnColumnOrder) {
    nbx_test::object_test_model m;
    opf::object* before = m.create(type::table, nullptr, "BEFORE");
    m.commit();
    nbx::NBXModel::setModelState(&m.model(), nbx::NBXModel::ReverseEngineering);
    opf::object* reverse_engineered = m.create(type::table, nullptr, "RE");
    m.commit();
    nbx::NBXModel::setModelState(&m.model(), nbx::NBXModel::Normal);
    EXPECT_FALSE(before->has_local_property(sync_option));
    ASSERT_TRUE(reverse_engineered->has_local_property(sync_option));
    EXPECT_FALSE(nbx::NBXObject::boolProp(reverse_engineered, sync_option, true));
}

TEST(TableHooks, SubtypeRelationsLeadToTheSupertypesCategory) {
    nbx_test::object_test_model m;
    opf::object* person = m.create(type::table, nullptr, "PERSON");
    opf::object* employee = m.create(type::table, nullptr, "EMPLOYEE");
    opf::object* category = m.create(type::category, person);
    ASSERT_NE(category, nullptr);
    EXPECT_FALSE(NBXTable::tableHasSupertype(employee, person));
    ASSERT_NE(NBXTable::addSubcatRel(category, employee), nullptr);
    EXPECT_TRUE(NBXTable::tableHasSupertype(employee, person));
    EXPECT_FALSE(NBXTable::tableHasSupertype(person, employee));
    ASSERT_TRUE(NBXTable::removeAllSubcatRels(employee));
    EXPECT_FALSE(NBXTable::tableHasSupertype(employee, person));
}

// A table reads 795 Model Subsets as the subsets that hold it: here the one
// whose attached type takes every table, not the one that holds views.
TEST(TableHooks, ATableListsTheModelSubsetsThatHoldIt) {
    constexpr std::uint32_t model_subsets = 795;
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* view = m.create(type::view, nullptr, "V");
    const auto subsetsOf = [](const opf::object* o) {
        std::vector<opf::object*> out;
        for (std::uint32_t i = 0; i < opf::vector_prop_size(o, model_subsets); ++i)
            out.push_back(opf::object_at_vector_prop_pos(o, model_subsets, i));
        return out;
    };
    opf::object* main = m.root()->child_at(type::model_subset, 0);
    EXPECT_EQ(subsetsOf(table), (std::vector<opf::object*>{main})) << "the main subset holds every table";
    opf::object* tables = m.create(type::model_subset);
    opf::object* views = m.create(type::model_subset);
    ASSERT_TRUE(nbx::diagrams::NBXModelSubset::addObject(tables, table));
    ASSERT_TRUE(nbx::diagrams::NBXModelSubset::addObject(views, view));
    m.commit();
    EXPECT_EQ(subsetsOf(table), (std::vector<opf::object*>{main, tables}));
    EXPECT_EQ(subsetsOf(view), (std::vector<opf::object*>{main, views}));
}

}  // namespace
