// The built-in datatype of a column, as the column rules ask about it:
// through user-defined alias types down to the built-in Type at the end of
// the chain, or none when the chain ends elsewhere or runs in a circle.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalog/object_queries.h"
#include "hooks/columns/column_datatype_lookups.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "tables/rule_run_memo.h"

namespace {

using nbx::columns::datatype_lookup::builtin_datatype;
using nbx::columns::datatype_lookup::known_name;
using nbx::columns::datatype_lookup::knownNameOf;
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

// The texts the known names stand for.
struct known_text {
    known_name name;
    const char* text;
};
const known_text known_texts[] = {
    {known_name::binary, "binary"},
    {known_name::char_type, "char"},
    {known_name::date, "date"},
    {known_name::decimal, "decimal"},
    {known_name::enum_type, "enum"},
    {known_name::graphic, "graphic"},
    {known_name::integer, "integer"},
    {known_name::long_type, "long"},
    {known_name::longtext, "longtext"},
    {known_name::mediumtext, "mediumtext"},
    {known_name::nchar, "nchar"},
    {known_name::ntext, "ntext"},
    {known_name::number, "number"},
    {known_name::numeric, "numeric"},
    {known_name::nvarchar, "nvarchar"},
    {known_name::ref, "ref"},
    {known_name::rowid, "rowid"},
    {known_name::set, "set"},
    {known_name::sysname, "sysname"},
    {known_name::text, "text"},
    {known_name::time, "time"},
    {known_name::timestamp, "timestamp"},
    {known_name::tinytext, "tinytext"},
    {known_name::uniqueidentifier, "uniqueidentifier"},
    {known_name::varbinary, "varbinary"},
    {known_name::varchar, "varchar"},
    {known_name::vargraphic, "vargraphic"},
    {known_name::xml, "xml"},
};

TEST(BuiltinDatatype, AKnownNameIsItsTextInAnyCaseAndNothingElse) {
    for (const known_text& k : known_texts) {
        const std::string text = k.text;
        std::string upper = text;
        for (char& c : upper) c = opf::ascii::to_upper(c);
        std::string mixed = text;
        mixed[0] = opf::ascii::to_upper(mixed[0]);
        for (const std::string& spelt : {text, upper, mixed}) EXPECT_EQ(knownNameOf(spelt), k.name) << spelt;
        // One letter short, one too many, a space: none of them is the name.
        for (const std::string& near : {text.substr(0, text.size() - 1), text + "2", " " + text, text + " "})
            EXPECT_EQ(knownNameOf(near), known_name::other) << "'" << near << "'";
    }
    for (const char* unknown : {"", "character", "VARCHAR2", "uniqueidentifierx", "datetime", "int"})
        EXPECT_EQ(knownNameOf(unknown), known_name::other) << unknown;
}

// Every built-in Type of a few kinds: the known name the column rules ask
// about answers as a compare of the texts would, also within a run of rules
// (where the Type's name is learnt once).
TEST(BuiltinDatatype, EveryBuiltinTypeAnswersTheKnownNamesAsItsNameReads) {
    for (const std::uint32_t kind : {62u, 166u, 230u, 252u, 306u, 361u}) {
        nbx_test::kind_model km(kind);
        opf::object* table = km.m.create(type::table, nullptr, "T");
        opf::object* column = km.m.create(type::column, table, "A");
        std::vector<opf::object*> types;
        opf::children_by_type(km.m.root(), types, type::type);
        ASSERT_FALSE(types.empty()) << kind;
        for (opf::object* t : types) {
            if (!km.m.set(column, datatype, opf::reference_property(t))) continue;
            const builtin_datatype builtin(column);
            if (builtin.type() != t) continue;
            const std::string name = nbx::catalog::nameOf(t);
            for (const bool in_run : {false, true}) {
                std::optional<nbx::NBXPropertyDependency::rule_run> run;
                if (in_run) run.emplace();
                const builtin_datatype asked(column);
                for (const known_text& k : known_texts) {
                    EXPECT_EQ(asked.nameIs(k.name), opf::equals_no_case(name, k.text))
                        << kind << " " << name << " " << k.text;
                }
                EXPECT_EQ(asked.nameIsOneOf({known_name::ref, known_name::xml}),
                          opf::equals_no_case(name, "ref") || opf::equals_no_case(name, "xml"))
                    << name;
            }
        }
    }
}

}  // namespace
