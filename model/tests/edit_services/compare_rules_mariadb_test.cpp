// The MySQL size rules of the datatype compare against a real MariaDB
// server: what the server reports in information_schema for a column
// declared BOOL, REAL or FLOAT counts as no difference from the model's
// column of that datatype without a precision.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "edit_services/property_compare_rules.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "opf/compare.h"
#include "opf/framework.h"
#include "test_servers.h"
#include "tests/catalog_servers/server_fixture.h"

namespace {

using nbx::compare_rules::NBXCompareDatatypeSizeProperty;
namespace type = nbx::meta_type;

constexpr std::uint32_t mysql_kind = 305;
constexpr std::uint32_t precision = 232;

qm_testing::mariadb_server& server() {
    static qm_testing::mariadb_server running;
    return running;
}

struct reported_column {
    std::string dataType;  // upper case
    std::int32_t precision = 0;
};

class MySQLSizeRules : public testing::Test {
protected:
    void SetUp() override {
        nbx_test::domain_framework();
        if (!server().running()) {
            if (std::getenv("CI") != nullptr) FAIL() << "no MariaDB server: " << server().why_not();
            GTEST_SKIP() << "no MariaDB server: " << server().why_not();
        }
    }
    // The server's DATA_TYPE and NUMERIC_PRECISION of a column declared as given.
    static reported_column reported(const std::string& declared) {
        const qm_testing::command_result answer =
            server().run_sql("DROP TABLE IF EXISTS sizes; CREATE TABLE sizes (c " + declared +
                             ");\nSELECT UPPER(DATA_TYPE), NUMERIC_PRECISION FROM information_schema.COLUMNS"
                             " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'sizes';");
        EXPECT_TRUE(answer.ok()) << nbx_test::client_said(answer);
        std::istringstream row(answer.output);
        reported_column out;
        std::getline(row, out.dataType, '\t');
        row >> out.precision;
        return out;
    }
    // The rule's answer for a model column of the declared type without a
    // precision against a database column as the server reports it.
    static bool sameAsModel(const char* declared, const reported_column& db) {
        nbx_test::kind_model left(mysql_kind);
        nbx_test::kind_model right(mysql_kind);
        opf::object* l = left.m.create(type::column, left.m.create(type::table, nullptr, "T"), "C");
        opf::object* r = right.m.create(type::column, right.m.create(type::table, nullptr, "T"), "C");
        EXPECT_TRUE(left.setType(l, declared)) << declared;
        EXPECT_TRUE(right.setType(r, db.dataType.c_str())) << db.dataType;
        left.m.commit();
        right.m.commit();
        const std::shared_ptr<opf::compare> engine =
            opf::framework::instance().new_compare(left.m.root(), right.m.root());
        NBXCompareDatatypeSizeProperty rule(precision);
        const opf::int_property value(db.precision);
        return rule.do_it(precision, l, r, nullptr, &value, *engine);
    }
};

TEST_F(MySQLSizeRules, TheServersSpellingsOfBoolRealAndFloat) {
    const reported_column boolean = reported("BOOL");
    EXPECT_EQ(boolean.dataType, "TINYINT");
    EXPECT_EQ(boolean.precision, 3);
    EXPECT_TRUE(sameAsModel("BOOL", boolean));

    const reported_column real = reported("REAL");
    EXPECT_EQ(real.dataType, "DOUBLE");
    EXPECT_EQ(real.precision, 22);
    EXPECT_TRUE(sameAsModel("REAL", real));

    const reported_column floating = reported("FLOAT");
    EXPECT_EQ(floating.dataType, "FLOAT");
    EXPECT_TRUE(sameAsModel("FLOAT", floating)) << "precision " << floating.precision;

    const reported_column small = reported("SMALLINT");
    EXPECT_FALSE(sameAsModel("BOOL", small)) << "another datatype's precision is a difference";
}

}  // namespace
