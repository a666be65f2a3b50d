// Which library a kind and a role lead to, and which kinds share a load state.

#include "plugins/library_table.h"

#include <gtest/gtest.h>

namespace {

using nbx::plugins::library_role;
using nbx::plugins::libraryName;
using nbx::plugins::libraryRow;
using nbx::plugins::libraryRowOf;
using nbx::plugins::roleOf;

struct library_case {
    std::uint32_t kind;
    int role;
    std::string_view library;
};

class LibraryName : public testing::TestWithParam<library_case> {};

TEST_P(LibraryName, IsTheRowsLibraryForTheRole) {
    const library_case& c = GetParam();
    const auto row = libraryRowOf(c.kind);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(libraryName(libraryRow(*row), roleOf(c.role)), c.library);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LibraryName,
    testing::Values(library_case{62, 2, "FE_Oracle"}, library_case{359, 1, "RE_Oracle"},
                    library_case{357, 2, "FE_MySQL"}, library_case{168, 0, "OdbcBridge"},
                    library_case{168, 1, "RE_ODBC"},
                    // A connect request of a row without a connection library goes to its reverse engineer.
                    library_case{216, 0, "RE_PostgreSQL"}, library_case{306, 0, "RE_SQLServer"},
                    library_case{253, 2, "FE_SQLServer"}, library_case{254, 1, "RE_Access"},
                    library_case{230, 2, "FE_DB2zOS"}, library_case{277, 2, "FE_Access"},
                    library_case{337, 2, "FE_CtreeACE"}, library_case{322, 2, "FE_Logical"},
                    // The Logical row has no connection or reverse-engineering library.
                    library_case{321, 0, ""}, library_case{322, 1, ""},
                    // Any role but 0 and 1 is the front end.
                    library_case{361, 7, "FE_PostgreSQL"}, library_case{361, -1, "FE_PostgreSQL"}),
    [](const testing::TestParamInfo<library_case>& info) {
        return "kind" + std::to_string(info.param.kind) + "role" +
               (info.param.role < 0 ? "Minus1" : std::to_string(info.param.role));
    });

TEST(LibraryRows, KindsOfOneFamilyShareTheirRow) {
    EXPECT_EQ(libraryRowOf(62), libraryRowOf(359));
    EXPECT_EQ(libraryRowOf(216), libraryRowOf(361));
    EXPECT_EQ(libraryRowOf(321), libraryRowOf(322));
    EXPECT_EQ(libraryRowOf(253), libraryRowOf(254));
}

TEST(LibraryRows, TheCompactKindsKeepARowOfTheirOwn) {
    EXPECT_NE(libraryRowOf(254), libraryRowOf(306));
    EXPECT_NE(libraryRowOf(254), libraryRowOf(277));
}

TEST(LibraryRows, IdsThatAreNoKindHaveNoRow) {
    for (std::uint32_t id : {0u, 34u, 6u, 99999u}) EXPECT_FALSE(libraryRowOf(id).has_value()) << id;
}

}  // namespace
