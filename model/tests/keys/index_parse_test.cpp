// Re-parsing the expressions of an index: the "DDL Needs Parsing" mark goes
// only once every expression parsed; a failed parse keeps it and reports.

#include <string>
#include <vector>

#include "keys_fixture.h"
#include "nbx/sql_text_parser.h"
#include "opf/framework.h"

namespace keys_test {
namespace {

constexpr std::uint32_t ddl_needs_parsing = 35;
constexpr std::uint32_t expression_value = 436;

// Accepts "UPPER(A)" only.
class one_text_parser final : public nbx::NBXSQLTextParser {
public:
    bool parseExpression(std::uint32_t, std::uint32_t, std::string_view text,
                         std::vector<nbx::NBXParsedReference>& references, std::string& error) override {
        if (text == "UPPER(A)") {
            references = {{"", "", "A"}};
            return true;
        }
        error = "unexpected text";
        return false;
    }
};

class IndexParse : public KeysTest {
protected:
    void TearDown() override { nbx::setSQLTextParser(nullptr); }

    opf::object* expressionIndex(const std::string& text) {
        opf::object* index = plainIndex({});
        opf::object* member = m.create(type::index_member, index);
        if (member == nullptr || !m.set(member, expression_value, opf::string_property(text))) return nullptr;
        if (!m.set(index, ddl_needs_parsing, opf::bool_property(true))) return nullptr;
        m.commit();
        return index;
    }

    one_text_parser parser;
};

TEST_F(IndexParse, AMemberExpressionIsHeldByItsExpressionChild) {
    opf::object* index = expressionIndex("UPPER(A)");
    ASSERT_NE(index, nullptr);
    opf::object* member = index->child_at(type::index_member, 0);
    EXPECT_TRUE(NBXIndexMember::isExpressionMember(member));
    EXPECT_TRUE(NBXIndex::isFunctionBased(index));
    EXPECT_FALSE(member->has_local_property(expression_value));
    EXPECT_EQ(nbx::NBXObject::stringProp(member, expression_value), "UPPER(A)");
    EXPECT_EQ(nbx::NBXObject::stringProp(member, name), "UPPER(A)");
    expectValid();
}

TEST_F(IndexParse, TheMarkStaysUntilEveryExpressionParses) {
    struct parse_case {
        const char* what;
        bool with_parser;
        const char* text;
        bool parsed;
    };
    for (const parse_case& each : {parse_case{"no parser yet", false, "UPPER(A)", false},
                                   parse_case{"a text the parser refuses", true, "UPPER(", false},
                                   parse_case{"a text that parses", true, "UPPER(A)", true}}) {
        SCOPED_TRACE(each.what);
        nbx::setSQLTextParser(each.with_parser ? &parser : nullptr);
        opf::object* index = expressionIndex(each.text);
        ASSERT_NE(index, nullptr);
        std::string error;
        m.begin();
        EXPECT_EQ(NBXIndex::parseIndex(index, &error), each.parsed);
        m.commit();
        EXPECT_EQ(index->has_local_property(ddl_needs_parsing), !each.parsed) << "a failed parse is tried again";
        EXPECT_EQ(error.empty(), each.parsed) << error;
    }
}

TEST_F(IndexParse, AnIndexWithoutTheMarkNeedsNoParse) {
    opf::object* index = plainIndex({a});
    m.commit();
    std::string error;
    EXPECT_TRUE(NBXIndex::parseIndex(index, &error));
    EXPECT_TRUE(error.empty());
}

}  // namespace
}  // namespace keys_test
