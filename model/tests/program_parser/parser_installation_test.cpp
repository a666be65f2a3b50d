// Every way a model comes into a program installs the parser of its database
// kind from the program's front-end plug-ins: a new model, a model read from
// its file and a model that takes another database kind; a parser the host
// installed itself stays.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hooks/views/sql_expression.h"
#include "model_test_support.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/sql_text_parser.h"
#include "object_test_model.h"
#include "opf/model.h"

namespace {

namespace type = nbx::meta_type;

// A host's own parser, which reads no text.
class host_parser final : public nbx::NBXSQLTextParser {
public:
    bool parseExpression(std::uint32_t, std::uint32_t, std::string_view, std::vector<nbx::NBXParsedReference>&,
                         std::string& error) override {
        error = "the host reads nothing";
        return false;
    }
};

class ParserInstallation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(nbx::NBXDBFInterfaces::setPluginFolder(QM_VIEWS_PROGRAM_PLUGIN_FOLDER));
        nbx::setSQLTextParser(nullptr);
    }
    void TearDown() override { nbx::setSQLTextParser(nullptr); }

    // The names a table-based expression of the model reads, through
    // whatever parser is installed; false when nothing parses it.
    static bool namesRead(opf::model& m, std::vector<nbx::NBXParsedReference>& names) {
        return nbx::views::NBXSQLExpression::parseTextAsType(m.as_object(), "A + T.B", type::table_based_expression,
                                                             names);
    }

    nbx_test::scratch_folder folder;
};

TEST_F(ParserInstallation, EveryModelAProgramReachesReadsItsTextsWithThePluginsParser) {
    // Each way leaves the model it reached; every step before it ran with no parser installed.
    struct reach_case {
        const char* way;
        std::function<opf::model*(nbx_test::object_test_model&, const nbx_test::scratch_folder&)> reach;
    };
    const reach_case cases[] = {
        {"a new model",
         [](nbx_test::object_test_model& made, const nbx_test::scratch_folder&) { return &made.model(); }},
        {"a model read from its file",
         [](nbx_test::object_test_model& made, const nbx_test::scratch_folder& in) -> opf::model* {
             const std::string path = in.file("read.nbx");
             made.commit();
             std::string reason;
             EXPECT_TRUE(nbx::NBXModel::saveFile(&made.model(), path, false, true, &reason)) << reason;
             nbx::setSQLTextParser(nullptr);
             return nbx::NBXModel::load(path.c_str(), &reason);
         }},
        {"a model that takes another database kind",
         [](nbx_test::object_test_model& made, const nbx_test::scratch_folder&) -> opf::model* {
             nbx::setSQLTextParser(nullptr);
             EXPECT_NE(made.useDatabase(type::postgresql_13), nullptr);
             made.commit();
             return &made.model();
         }},
    };
    for (const reach_case& c : cases) {
        nbx::setSQLTextParser(nullptr);
        nbx_test::object_test_model made;
        opf::model* reached = c.reach(made, folder);
        ASSERT_NE(reached, nullptr) << c.way;
        EXPECT_NE(nbx::sqlTextParser(), nullptr) << c.way;
        std::vector<nbx::NBXParsedReference> names;
        EXPECT_TRUE(namesRead(*reached, names)) << c.way;
        EXPECT_EQ(names, (std::vector<nbx::NBXParsedReference>{{"", "", "A"}, {"", "T", "B"}})) << c.way;
        if (reached != &made.model()) nbx_test::model_handle closing(reached);
    }
}

TEST_F(ParserInstallation, AParserTheHostInstalledStays) {
    host_parser own;
    nbx::setSQLTextParser(&own);
    nbx_test::object_test_model made;
    ASSERT_NE(made.useDatabase(type::postgresql_13), nullptr);
    EXPECT_EQ(nbx::sqlTextParser(), &own);
    std::vector<nbx::NBXParsedReference> names;
    EXPECT_FALSE(namesRead(made.model(), names));
}

}  // namespace
