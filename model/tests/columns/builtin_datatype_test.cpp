// The built-in datatype of a column, as the column rules ask about it:
// through user-defined alias types down to the built-in Type at the end of
// the chain, or none when the chain ends elsewhere or runs in a circle.

#include <gtest/gtest.h>

#include <cstdint>

#include "hooks/columns/column_stand_ins.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "opf/property.h"

namespace {

using nbx::columns::stand_in::builtin_datatype;
namespace type = nbx::meta_type;

constexpr std::uint32_t datatype = 236;
constexpr std::uint32_t type_kind = 227;
constexpr std::int32_t alias_kind = 5;
constexpr std::uint32_t sql_server_2012 = 306;

struct ColumnTyped : nbx_test::kind_model {
    ColumnTyped() : kind_model(sql_server_2012) {}

    // A user-defined alias Type naming the target as its datatype.
    opf::object* alias(opf::object* target, const char* name) {
        opf::object* t = m.create(type::type, nullptr, name);
        EXPECT_TRUE(m.set(t, type_kind, opf::int_property(alias_kind)));
        if (target != nullptr) {
            EXPECT_TRUE(m.set(t, datatype, opf::reference_property(target)));
        }
        return t;
    }
    bool use(opf::object* t) { return m.set(column, datatype, opf::reference_property(t)); }

    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.create(type::column, table, "A");
};

TEST(BuiltinDatatype, FollowsAliasesToTheBuiltinTypeAndComparesNamesIgnoringCase) {
    struct row {
        const char* builtin;
        int aliases;  // how many alias Types stand between the column and it
        bool integral;
        bool character;
        bool date_time;
    };
    for (const row r : {row{"int", 0, true, false, false}, row{"int", 2, true, false, false},
                        row{"varchar", 1, false, true, false}, row{"datetime", 1, false, false, true}}) {
        ColumnTyped c;
        opf::object* target = c.typeNamed(r.builtin);
        ASSERT_NE(target, nullptr) << r.builtin;
        for (int i = 0; i < r.aliases; ++i) target = c.alias(target, i == 0 ? "D1" : "D2");
        ASSERT_TRUE(c.use(target));
        const builtin_datatype builtin(c.column);
        EXPECT_EQ(builtin.type(), c.typeNamed(r.builtin)) << r.builtin << " " << r.aliases;
        EXPECT_TRUE(builtin.nameIs(r.builtin)) << r.builtin;
        EXPECT_TRUE(builtin.nameIsOneOf({"NO SUCH TYPE", r.builtin})) << r.builtin;
        EXPECT_FALSE(builtin.nameIs("D1"));
        EXPECT_EQ(builtin.isIntegral(), r.integral) << r.builtin;
        EXPECT_EQ(builtin.isNumeric(), r.integral) << r.builtin;
        EXPECT_EQ(builtin.isCharacter(), r.character) << r.builtin;
        EXPECT_EQ(builtin.isDateTime(), r.date_time) << r.builtin;
        EXPECT_FALSE(builtin.isLob()) << r.builtin;
    }
    ColumnTyped upper;
    ASSERT_TRUE(upper.use(upper.typeNamed("varchar")));
    EXPECT_TRUE(builtin_datatype(upper.column).nameIs("VARCHAR"));
}

// An alias of an object Type, or aliases naming each other, end in no
// built-in type: every question answers no, and none loops. (An alias
// without a target reads the datatype of the model's default column
// template.)
TEST(BuiltinDatatype, AChainWithoutABuiltinTypeAnswersNoToEveryQuestion) {
    ColumnTyped dangling;
    opf::object* object_type = dangling.m.create(type::type, nullptr, "O");
    ASSERT_TRUE(dangling.m.set(object_type, type_kind, opf::int_property(2)));
    ASSERT_TRUE(dangling.use(dangling.alias(object_type, "D")));
    ColumnTyped circle;
    opf::object* first = circle.alias(nullptr, "D1");
    opf::object* second = circle.alias(first, "D2");
    ASSERT_TRUE(circle.m.set(first, datatype, opf::reference_property(second)));
    ASSERT_TRUE(circle.use(first));
    for (const opf::object* column : {dangling.column, circle.column}) {
        const builtin_datatype builtin(column);
        EXPECT_EQ(builtin.type(), nullptr);
        EXPECT_FALSE(builtin.nameIs("D"));
        EXPECT_FALSE(builtin.nameIsOneOf({"D1", "D2", ""}));
        EXPECT_FALSE(builtin.isIntegral() || builtin.isNumeric() || builtin.isCharacter() || builtin.isLob() ||
                     builtin.isDateTime() || builtin.isTimestamp());
    }
}

}  // namespace
