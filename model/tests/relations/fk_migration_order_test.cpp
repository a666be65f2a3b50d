// A foreign-key column comes out the same whichever way its parent key
// column got its values: held before the relation was made (the new column
// takes them as it takes the parent column as template, while one run of
// rules spans the migration of that key column and remembers what its
// decisions asked), or taken after the relation was made (each change
// reaches the column on its own). The same holds for a key column that
// joins the parent key after the relation was made, for identifying
// relations (the column joins the child's key) and down a chain, where the
// middle table's foreign-key column is the bottom one's template. A run
// that kept an answer past the change it no longer fits (the template's
// datatype after the parent column's replaced it, a flag read before a mark)
// would leave the column marked or valued otherwise. Undo and redo of the
// relations give back each state whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "column_state.h"
#include "hooks/columns/column_property_ids.h"
#include "kind_model.h"
#include "relation_fixture.h"

namespace fk_migration_order_test {
namespace {

using namespace relations_test;

namespace col = nbx::columns::column_property;

constexpr std::uint32_t sql_server_2012 = 306;
constexpr std::uint32_t oracle_11g = 62;
constexpr std::uint32_t db2_luw = 252;

// Gives a parent key column its values; false when the model refuses one.
using key_values = std::function<bool(nbx_test::object_test_model&, opf::object*)>;

// The first of the names the model has a Type of (kinds name their types
// differently).
opf::object* typeOfModel(const nbx_test::object_test_model& mm, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (opf::object* found = nbx::columns::datatype_lookup::modelTypeNamed(mm.root(), name)) return found;
    return nullptr;
}

bool takeType(nbx_test::object_test_model& mm, opf::object* c, std::initializer_list<const char*> names) {
    opf::object* t = typeOfModel(mm, names);
    return t != nullptr && mm.set(c, col::datatype, opf::reference_property(t));
}

const key_values character_with_length = [](auto& mm, opf::object* c) {
    return takeType(mm, c, {"varchar", "VARCHAR2", "VARCHAR"}) &&
           mm.set(c, col::datatype_length, opf::long_long_property(24));
};
const key_values decimal_with_scale = [](auto& mm, opf::object* c) {
    return takeType(mm, c, {"decimal", "NUMBER", "DECIMAL"}) &&
           mm.set(c, col::datatype_precision, opf::long_property(12)) &&
           mm.set(c, col::datatype_scale, opf::long_property(3));
};
const key_values identity = [](auto& mm, opf::object* c) {
    return takeType(mm, c, {"int", "INTEGER", "NUMBER"}) && mm.set(c, col::auto_increment, opf::bool_property(true));
};
const key_values with_default_and_not_null = [](auto& mm, opf::object* c) {
    return mm.set(c, col::column_default, opf::string_property("7")) &&
           mm.set(c, col::not_null, opf::bool_property(true));
};

struct migration_case {
    const char* what;
    // One entry per parent key column, in key order.
    std::vector<key_values> keys;
    std::int16_t relation_type;  // 1 non-identifying, 2 identifying
    bool chain;                  // a third table, child of the child
    bool identity_parent;        // a parent key column is an identity column
};

// When the parent key's columns get their values, and when the last one
// joins the key.
enum class order { values_first, values_after, last_key_column_after };

class FKMigrationOrder : public ::testing::Test {
protected:
    struct built {
        std::vector<opf::object*> relations;  // top first
        std::string before;                   // the file before the relations
        std::string after;                    // and once they were made
    };

    // The foreign-key columns of every relation, top first, each as its
    // rules left it, and the child keys they joined.
    static std::string foreignKeys(const relation_model& rm, const std::vector<opf::object*>& relations) {
        std::string out;
        for (const opf::object* r : relations) {
            for (const opf::object* fk : relation_model::childColumns(r)) {
                out += "FK " + opf::object_name(fk) + "\n" + nbx_test::columnState(fk) + "\n";
                const opf::object* child_key = rm.primaryKey(r->owner());
                const std::vector<opf::object*> key_columns =
                    child_key != nullptr ? relation_model::keyColumns(child_key) : std::vector<opf::object*>{};
                out += std::find(key_columns.begin(), key_columns.end(), fk) != key_columns.end() ? "in the child key\n"
                                                                                                  : "not in the key\n";
            }
        }
        return out;
    }

    static built build(relation_model& rm, const migration_case& c, order when, const std::string& tag) {
        built b;
        opf::object* parent = rm.table("P" + tag);
        std::vector<opf::object*> key_columns;
        for (std::size_t k = 0; k < c.keys.size(); ++k) {
            const std::string name = "K" + std::to_string(k);
            const bool joins_later = when == order::last_key_column_after && k + 1 == c.keys.size();
            key_columns.push_back(joins_later ? rm.column(parent, name) : rm.keyColumn(parent, name));
            EXPECT_NE(key_columns.back(), nullptr);
        }
        auto giveValues = [&] {
            for (std::size_t k = 0; k < c.keys.size(); ++k) {
                EXPECT_TRUE(c.keys[k](rm.m, key_columns[k])) << k;
            }
        };
        if (when != order::values_after) giveValues();
        opf::object* child = rm.table("C" + tag);
        opf::object* bottom = c.chain ? rm.table("B" + tag) : nullptr;
        rm.m.commit();
        b.before = rm.fileBytes();
        b.relations.push_back(rm.relation(parent, child, c.relation_type));
        if (c.chain) b.relations.push_back(rm.relation(child, bottom));
        for (const opf::object* r : b.relations) {
            EXPECT_NE(r, nullptr);
        }
        rm.m.commit();
        b.after = rm.fileBytes();
        if (when == order::values_after) giveValues();
        if (when == order::last_key_column_after) {
            EXPECT_TRUE(NBXTableOrViewColumn::setIsPk(key_columns.back(), true));
        }
        rm.m.commit();
        return b;
    }

    // Every case in models of the kind: the three orders give the same
    // foreign-key columns, and undo and redo of the relations made with the
    // values first give back the model before and after them.
    static void everyCaseIn(std::uint32_t kind, bool with_identity = true) {
        const migration_case cases[] = {
            {"a character key", {character_with_length}, 1, false, false},
            {"a decimal key", {decimal_with_scale}, 1, false, false},
            {"an identity key", {identity}, 1, false, true},
            {"a key with a default, NOT NULL", {with_default_and_not_null}, 1, false, false},
            {"a composite key", {character_with_length, decimal_with_scale, identity}, 1, false, true},
            {"a composite key without identity", {decimal_with_scale, character_with_length}, 1, false, false},
            {"an identifying relation to a composite key", {identity, character_with_length}, 2, false, true},
            {"an identifying relation to a character key", {character_with_length}, 2, false, false},
            {"a chain under an identifying relation", {decimal_with_scale, identity}, 2, true, true},
            {"a chain of plain relations", {character_with_length, decimal_with_scale}, 1, true, false},
        };
        for (const migration_case& c : cases) {
            if (c.identity_parent && !with_identity) continue;
            SCOPED_TRACE(std::string("kind ") + std::to_string(kind) + ", " + c.what);
            nbx_test::models_of_kind making(kind);
            relation_model rm;
            const built first = build(rm, c, order::values_first, "1");
            const built after = build(rm, c, order::values_after, "2");
            const std::string expected = foreignKeys(rm, first.relations);
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(foreignKeys(rm, after.relations), expected) << "the key columns took their values after";
            if (c.keys.size() > 1) {
                const built joined = build(rm, c, order::last_key_column_after, "3");
                EXPECT_EQ(foreignKeys(rm, joined.relations), expected) << "the last key column joined after";
            }
            EXPECT_TRUE(rm.valid()) << rm.last_report;

            // Every change made after the first table's relations is taken
            // back, then those relations.
            const std::string built_all = rm.fileBytes();
            std::size_t undone = 0;
            while (rm.fileBytes() != first.after && undone < 8) {
                rm.m.model().undo();
                ++undone;
            }
            ASSERT_TRUE(rm.fileBytes() == first.after) << "undo reaches the first relations as they were made";
            EXPECT_EQ(foreignKeys(rm, first.relations), expected);
            rm.m.model().undo();
            EXPECT_TRUE(rm.fileBytes() == first.before) << "one undo takes the relations back";
            rm.m.model().redo();
            EXPECT_TRUE(rm.fileBytes() == first.after) << "redo gives them back";
            EXPECT_EQ(foreignKeys(rm, first.relations), expected);
            for (std::size_t i = 0; i < undone; ++i) rm.m.model().redo();
            EXPECT_TRUE(rm.fileBytes() == built_all);
        }
    }
};

TEST_F(FKMigrationOrder, ForeignKeyColumnsDoNotDependOnWhenTheParentKeyTookItsValuesInSQLServer) {
    everyCaseIn(sql_server_2012);
}

TEST_F(FKMigrationOrder, ForeignKeyColumnsDoNotDependOnWhenTheParentKeyTookItsValuesInOracle) {
    everyCaseIn(oracle_11g);
}

// An identity parent column is left out here: DB2 makes a new foreign-key
// column NOT NULL when it sees the parent's Auto Increment as it takes the
// parent as template, and a later Auto Increment does not reach it (the
// template-only tests follow that).
TEST_F(FKMigrationOrder, ForeignKeyColumnsDoNotDependOnWhenTheParentKeyTookItsValuesInDB2) {
    everyCaseIn(db2_luw, false);
}

}  // namespace
}  // namespace fk_migration_order_test
