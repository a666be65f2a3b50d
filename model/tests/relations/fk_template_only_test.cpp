// A foreign-key column that takes its parent column as template: the
// properties a column may take only from a column template stay cut off from
// the parent, whatever the parent holds, and the column keeps what it held
// before; undo and redo of the relation give back each state whole.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hooks/columns/column.h"
#include "hooks/columns/column_property_ids.h"
#include "kind_model.h"
#include "relation_fixture.h"

// A namespace of its own: the unity build puts this file beside the other
// relation tests, whose names it would meet in one unnamed namespace.
namespace fk_template_only_test {
namespace {

using namespace relations_test;

namespace col = nbx::columns::column_property;
using col::auto_increment;
using col::column_default;
using col::comment;
constexpr std::uint32_t db2_luw = 347;

// The properties a column takes only from a column template.
constexpr std::uint32_t template_only[] = {col::not_null,    comment,        col::definition, col::rtf_definition,
                                           col::column_rule, auto_increment, column_default,  col::schema};

class FKTemplateOnly : public ::testing::Test, protected relation_model {
protected:
    static std::string marksOf(const opf::object* c) {
        std::string marks;
        for (const std::uint32_t id : template_only) marks += c->is_not_inheritable(id) ? '1' : '0';
        return marks;
    }
    // The case table: relations to parent key columns with each kind of value.
    void relateToEveryKindOfParent(const std::string& where, bool identity_is_not_null);
    // NOT NULL as the column's own keys and relations make it.
    static void expectCutOffFromItsParent(const opf::object* fk, bool not_null) {
        EXPECT_EQ(marksOf(fk), "11111111");
        EXPECT_FALSE(opf::value_of<bool>(*fk, auto_increment, false));
        EXPECT_EQ(notNull(fk), not_null);
        EXPECT_FALSE(fk->has_property(column_default));
        EXPECT_FALSE(fk->has_property(comment));
    }
};

struct parent_case {
    const char* what;
    bool identity;
    // Gives the parent's key column its values.
    std::function<bool(nbx_test::object_test_model&, opf::object*)> shape;
};

void FKTemplateOnly::relateToEveryKindOfParent(const std::string& where, bool identity_is_not_null) {
    const parent_case cases[] = {
        {"a plain parent", false, [](auto&, opf::object*) { return true; }},
        {"an Auto Increment parent", true,
         [](auto& mm, opf::object* c) { return mm.set(c, auto_increment, opf::bool_property(true)); }},
        {"a parent with a default", false,
         [](auto& mm, opf::object* c) { return mm.set(c, column_default, opf::string_property("42")); }},
        {"an Auto Increment parent with a default", true,
         [](auto& mm, opf::object* c) {
             return mm.set(c, column_default, opf::string_property("7")) &&
                    mm.set(c, auto_increment, opf::bool_property(true));
         }},
        {"a NOT NULL parent with a comment", false,
         [](auto& mm, opf::object* c) {
             return mm.set(c, col::not_null, opf::bool_property(true)) &&
                    mm.set(c, comment, opf::string_property("parent's"));
         }},
    };
    for (const parent_case& c : cases) {
        SCOPED_TRACE(where + ", " + c.what);
        opf::object* parent = table(std::string("P") + c.what);
        opf::object* id = keyColumn(parent, "ID");
        ASSERT_TRUE(c.shape(m, id));
        opf::object* child = table(std::string("C") + c.what);
        m.commit();
        const std::string before = fileBytes();
        opf::object* r = relation(parent, child);
        ASSERT_NE(r, nullptr);
        m.commit();
        const std::vector<opf::object*> fks = childColumns(r);
        ASSERT_EQ(fks.size(), 1u);
        ASSERT_EQ(fks[0]->inherits_from_at(0), id);
        expectCutOffFromItsParent(fks[0], c.identity && identity_is_not_null);
        const std::string after = fileBytes();
        m.model().undo();
        EXPECT_EQ(fileBytes(), before);
        m.model().redo();
        EXPECT_EQ(fileBytes(), after);
    }
}

TEST_F(FKTemplateOnly, TheParentsTemplateOnlyValuesNeverReachTheForeignKeyColumn) {
    relateToEveryKindOfParent("the model's own database", false);
}

// The column's template supplies some of the properties: the cuts made for
// the parent column take them away too.
TEST_F(FKTemplateOnly, TheValuesOfTheDefaultTemplateAreCutOffAsWell) {
    opf::object* parent = table("P");
    opf::object* id = keyColumn(parent, "ID");
    opf::object* template_of_columns = id->inherits_from_at(0);
    ASSERT_NE(template_of_columns, nullptr);
    ASSERT_TRUE(m.set(template_of_columns, comment, opf::string_property("every column's")));
    ASSERT_TRUE(m.set(template_of_columns, column_default, opf::string_property("0")));
    relateToEveryKindOfParent("a template with values", false);
}

// An identity column is NOT NULL there: the parent's Auto Increment, seen by
// the column while it takes the parent as template, leaves it NOT NULL.
TEST_F(FKTemplateOnly, InDB2AnIdentityParentLeavesTheForeignKeyColumnNotNull) {
    ASSERT_NE(m.useDatabase(db2_luw), nullptr);
    relateToEveryKindOfParent("DB2", true);
}

// A chain: the middle table's foreign-key column, itself cut off from the
// top's Auto Increment and default, is the template of the bottom one.
TEST_F(FKTemplateOnly, AChainOfRelationsCutsOffEveryLink) {
    opf::object* top = table("Top");
    opf::object* id = keyColumn(top, "ID");
    ASSERT_TRUE(m.set(id, column_default, opf::string_property("3")));
    ASSERT_TRUE(m.set(id, auto_increment, opf::bool_property(true)));
    opf::object* middle = table("Middle");
    opf::object* bottom = table("Bottom");
    m.commit();
    const std::string before = fileBytes();
    opf::object* upper = relation(top, middle, 2);
    ASSERT_NE(upper, nullptr);
    opf::object* lower = relation(middle, bottom);
    ASSERT_NE(lower, nullptr);
    m.commit();
    const std::vector<opf::object*> middle_fks = childColumns(upper);
    const std::vector<opf::object*> bottom_fks = childColumns(lower);
    ASSERT_EQ(middle_fks.size(), 1u);
    ASSERT_EQ(bottom_fks.size(), 1u);
    EXPECT_EQ(bottom_fks[0]->inherits_from_at(0), middle_fks[0]);
    // The middle one is a primary-key column.
    expectCutOffFromItsParent(middle_fks[0], true);
    expectCutOffFromItsParent(bottom_fks[0], false);
    const std::string after = fileBytes();
    m.model().undo();
    EXPECT_EQ(fileBytes(), before);
    m.model().redo();
    EXPECT_EQ(fileBytes(), after);
}

// In every database kind, a foreign-key column cut off from its parent
// column's NOT NULL is NOT NULL exactly when its own key needs it or, in
// DB2, the parent's identity reached it while it took the parent as
// template, with a Not Null Constraint exactly then: parents plain,
// identity, NOT NULL with a default; relations plain and identifying.
TEST(FKTemplateOnlyKinds, TheForeignKeyColumnIsNotNullExactlyWhenItsKeyOrADB2IdentityParentMakesIt) {
    const std::uint32_t kinds[] = {306, 62, db2_luw, 342, 305};
    struct parent_kind {
        const char* what;
        bool identity;
        std::function<bool(nbx_test::object_test_model&, opf::object*)> shape;
    };
    const parent_kind parents[] = {
        {"plain", false, [](auto&, opf::object*) { return true; }},
        {"identity", true,
         [](auto& mm, opf::object* c) { return mm.set(c, auto_increment, opf::bool_property(true)); }},
        {"NOT NULL with a default", false,
         [](auto& mm, opf::object* c) {
             return mm.set(c, col::not_null, opf::bool_property(true)) &&
                    mm.set(c, column_default, opf::string_property("1"));
         }},
    };
    for (const std::uint32_t kind : kinds) {
        nbx_test::models_of_kind making(kind);
        relation_model rm;
        int n = 0;
        for (const parent_kind& p : parents) {
            for (const std::int16_t relation_type : {std::int16_t{1}, std::int16_t{2}}) {
                const std::string what =
                    std::to_string(kind) + ", " + p.what + ", relation type " + std::to_string(relation_type);
                const std::string tag = std::to_string(n++);
                opf::object* parent = rm.table("P" + tag);
                opf::object* id = rm.keyColumn(parent, "ID" + tag);
                ASSERT_NE(id, nullptr) << what;
                ASSERT_TRUE(p.shape(rm.m, id)) << what;
                opf::object* child = rm.table("C" + tag);
                rm.m.commit();
                opf::object* r = rm.relation(parent, child, relation_type);
                ASSERT_NE(r, nullptr) << what;
                rm.m.commit();
                const std::vector<opf::object*> fks = relation_model::childColumns(r);
                ASSERT_EQ(fks.size(), 1u) << what;
                const opf::object* fk = fks[0];
                const bool expected = relation_type == 2 || (kind == db2_luw && p.identity);
                EXPECT_EQ(relation_model::notNull(fk), expected) << what;
                EXPECT_EQ(nbx::columns::NBXColumn::notNullConstraint(fk) != nullptr, expected) << what;
            }
        }
        EXPECT_TRUE(rm.valid()) << kind << ": " << rm.last_report;
    }
}

}  // namespace
}  // namespace fk_template_only_test
