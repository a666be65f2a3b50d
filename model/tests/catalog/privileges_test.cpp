// The privilege tables per kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "nbx/database.h"
#include "nbx/meta_type_ids.h"

namespace nbx {
namespace {

std::set<std::uint32_t> as_set(std::span<const std::uint32_t> kinds) { return {kinds.begin(), kinds.end()}; }

TEST(Privileges, SystemPrivilegesSplitIntoAllAndTheRest) {
    for (std::uint32_t kind : {53u, 359u, 351u, 254u, 253u}) {
        const auto all = NBXDatabase::sysPrivs(kind);
        ASSERT_FALSE(all.empty()) << kind;
        EXPECT_EQ(all.front(), 1u) << kind;  // ALL PRIVILEGES
        std::set<std::uint32_t> joined = as_set(NBXDatabase::allPrivsSysPrivs(kind));
        for (std::uint32_t p : NBXDatabase::nonAllPrivsSysPrivs(kind)) EXPECT_TRUE(joined.insert(p).second) << p;
        joined.insert(1);
        EXPECT_EQ(joined, as_set(all)) << kind;
    }
    EXPECT_EQ(NBXDatabase::sysPrivs(62).size(), 205u);
    EXPECT_EQ(NBXDatabase::allPrivsSysPrivs(62).size(), 200u);
    EXPECT_EQ(as_set(NBXDatabase::nonAllPrivsSysPrivs(62)), (std::set<std::uint32_t>{40, 191, 204, 205}));
    EXPECT_EQ(NBXDatabase::sysPrivs(351).size(), 63u);
    EXPECT_EQ(NBXDatabase::allPrivsSysPrivs(351).size(), 9u);
    EXPECT_EQ(NBXDatabase::nonAllPrivsSysPrivs(351).size(), 53u);
    EXPECT_EQ(NBXDatabase::sysPrivs(351).back(), 257u);  // VIEW DEFINITION
    for (std::uint32_t kind : {166u, 361u, 212u, 34u}) {
        EXPECT_TRUE(NBXDatabase::sysPrivs(kind).empty()) << kind;
        EXPECT_TRUE(NBXDatabase::allPrivsSysPrivs(kind).empty()) << kind;
    }
}

TEST(Privileges, ObjectPrivilegesByKindAndType) {
    struct row {
        std::uint32_t kind, type;
        std::size_t count;
        std::string_view first;
    };
    const row rows[] = {
        {62, meta_type::package, 2, "DEBUG"},
        {62, meta_type::schema, 0, ""},
        {62, meta_type::table, 11, "ALTER"},
        {359, meta_type::mview_column, 3, "INSERT"},
        {357, 1, 28, "ALTER"},
        {167, 1, 27, "ALTER"},
        {166, meta_type::user, 1, "PROXY"},
        {351, meta_type::synonym, 5, "DELETE"},
        {254, meta_type::user, 4, "ALTER"},
        {361, 1, 3, "CREATE"},
        {361, meta_type::pgsql_sequence, 3, "SELECT"},
        {216, meta_type::tablespace, 1, "CREATE"},
        {212, meta_type::table, 0, ""},
        {168, meta_type::table, 0, ""},
        {34, meta_type::table, 0, ""},
    };
    for (const row& r : rows) {
        const auto privileges = NBXDatabase::objPrivs(r.kind, r.type);
        ASSERT_EQ(privileges.size(), r.count) << r.kind << "/" << r.type;
        if (r.count) {
            EXPECT_EQ(privileges.front().keyword, r.first) << r.kind << "/" << r.type;
        }
    }
    const auto mysql51 = NBXDatabase::objPrivs(167, 1);
    EXPECT_TRUE(std::none_of(mysql51.begin(), mysql51.end(), [](const auto& p) { return p.kind == 35; }));
}

TEST(Privileges, AKeywordAlwaysNamesTheSameKind) {
    std::map<std::string_view, std::uint32_t> seen;
    for (std::uint32_t kind : {62u, 166u, 357u, 351u, 361u})
        for (std::uint32_t type = 0; type < 400; ++type)
            for (const auto& p : NBXDatabase::objPrivs(kind, type)) {
                const auto [it, added] = seen.emplace(p.keyword, p.kind);
                EXPECT_EQ(it->second, p.kind) << p.keyword;
            }
    EXPECT_EQ(seen.at("SELECT"), 7u);
    EXPECT_EQ(seen.at("TRUNCATE"), 24u);
}

TEST(Privileges, TargetTypesPerFamily) {
    std::vector<std::uint32_t> types{99};
    NBXDatabase::objectPrivilegeTargetTypes(62, types);
    EXPECT_EQ(types, (std::vector<std::uint32_t>{99, 6, 14, 75, 54, 36, 17, 18, 8}));
    types.clear();
    NBXDatabase::objectPrivilegeTargetTypes(166, types);
    EXPECT_EQ(types, (std::vector<std::uint32_t>{18, 17, 6, 14, 193, 9, 1}));
    types.clear();
    NBXDatabase::objectPrivilegeTargetTypes(254, types);
    EXPECT_EQ(types.size(), 10u);
    types.clear();
    NBXDatabase::objectPrivilegeTargetTypes(361, types);
    EXPECT_EQ(types, (std::vector<std::uint32_t>{18, 17, 6, 14, 9, 232, 37, 1}));
    types.clear();
    NBXDatabase::objectPrivilegeTargetTypes(212, types);
    EXPECT_TRUE(types.empty());
}

}  // namespace
}  // namespace nbx
