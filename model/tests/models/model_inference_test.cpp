// Inference of keys and relations over bare tables: index_unique keys from index_unique
// indexes, primary keys chosen by name, relations from primary keys, indexes
// and column names without redundant ones, FK indexes and optionality; all
// in the caller's one transaction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks/columns/column_datatype_lookups.h"
#include "hooks/keys/key_constraint.h"
#include "nbx/auto_naming.h"
#include "nbx/model.h"
#include "opf/object_names.h"
#include "tests/relations/relation_fixture.h"

namespace {

using namespace relations_test;
using nbx::NBXModel;
using nbx::keys::NBXKeyConstraint;
using Macros = nbx::NBXAutoNaming::MacroProcessing;

constexpr std::uint32_t index_unique = 65;
constexpr std::uint32_t index_auto_generated = 325;

class Inference : public ::testing::Test, protected relation_model {
protected:
    opf::object* notNullColumn(opf::object* table, const std::string& name) {
        opf::object* c = column(table, name);
        return c != nullptr && m.set(c, prop::not_null, opf::bool_property(true)) ? c : nullptr;
    }
    opf::object* index(opf::object* table, const std::string& name, const std::vector<opf::object*>& columns,
                       bool is_unique) {
        opf::object* i = m.create(type::index, table, name);
        if (i == nullptr || !m.set(i, index_unique, opf::bool_property(is_unique))) return nullptr;
        for (opf::object* c : columns) {
            opf::object* member = m.create(type::index_member, i);
            if (member == nullptr || !m.set(member, prop::index_member_column, opf::reference_property(c)))
                return nullptr;
        }
        return i;
    }
    opf::object* uniqueKey(opf::object* table, const std::string& name, const std::vector<opf::object*>& columns) {
        opf::object* k = m.create(type::key_constraint, table, name);
        if (k == nullptr) return nullptr;
        for (opf::object* c : columns) {
            if (!NBXKeyConstraint::addColumn(k, c)) return nullptr;
        }
        return k;
    }
    static std::vector<opf::object*> keysOf(const opf::object* table) {
        std::vector<opf::object*> out;
        opf::children_by_type(table, out, type::key_constraint);
        return out;
    }
    static std::vector<opf::object*> relationsOf(const opf::object* table) {
        std::vector<opf::object*> out;
        opf::children_by_type(table, out, type::relation);
        return out;
    }
    static opf::object* parentOf(const opf::object* relation) {
        return opf::value_of<opf::object*>(*relation, prop::parent_table, nullptr);
    }

    // Runs inference in one transaction, as the program's command does.
    bool infer(NBXModel::infer_options& options) {
        m.commit();
        m.model().begin_transaction("Infer Keys, Relations and/or Join Indexes");
        const bool done = NBXModel::infer(&m.model(), options);
        m.model().end_transaction();
        return done;
    }
    NBXModel::infer_options everything(std::vector<opf::object*> tables) {
        NBXModel::infer_options options;
        options.tables = std::move(tables);
        options.inferPrimaryKeys = options.inferUniqueKeys = options.inferRelsFromIndexes = true;
        options.inferRelsFromNames = options.inferJoinIndexes = options.inferRelAllowsNull = true;
        return options;
    }
};

TEST_F(Inference, WithEverythingOffNothingChanges) {
    opf::object* t = table("T");
    opf::object* a = notNullColumn(t, "A");
    ASSERT_NE(index(t, "UX_T", {a}, true), nullptr);
    m.commit();
    const std::string before = fileBytes();
    NBXModel::infer_options options;
    options.tables = {t};
    EXPECT_TRUE(infer(options));
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(Inference, AUniqueIndexBecomesAUniqueKeyOnce) {
    opf::object* t = table("T");
    opf::object* a = notNullColumn(t, "A");
    opf::object* b = notNullColumn(t, "B");
    opf::object* ux = index(t, "UX_A", {a}, true);
    opf::object* keyed = index(t, "UX_B", {b}, true);
    opf::object* plain = index(t, "IX_AB", {a, b}, false);
    opf::object* existing = uniqueKey(t, "AK_B", {b});
    ASSERT_NE(existing, nullptr);
    ASSERT_NE(plain, nullptr);
    const std::size_t indexes_before = static_cast<std::size_t>(opf::num_children_of_type(t, type::index));
    NBXModel::infer_options options;
    options.tables = {t};
    options.inferUniqueKeys = true;
    ASSERT_TRUE(infer(options));
    // One new key, named as the index it keeps as its own; B had its key.
    const std::vector<opf::object*> keys = keysOf(t);
    ASSERT_EQ(keys.size(), 2u);
    opf::object* made = keys[0] == existing ? keys[1] : keys[0];
    EXPECT_EQ(opf::object_name(made), "UX_A");
    EXPECT_EQ(NBXKeyConstraint::type(made), NBXKeyConstraint::Unique);
    EXPECT_EQ(NBXKeyConstraint::index(made), ux);
    EXPECT_TRUE(opf::value_of<bool>(*ux, index_auto_generated, false));
    EXPECT_EQ(keyColumns(made), (std::vector<opf::object*>{a}));
    EXPECT_NE(NBXKeyConstraint::index(existing), nullptr);
    (void)keyed;
    // No index of a key's own was added beside the one it took.
    EXPECT_EQ(static_cast<std::size_t>(opf::num_children_of_type(t, type::index)), indexes_before);
    EXPECT_TRUE(valid()) << last_report;
}

TEST_F(Inference, ThePrimaryKeyIsTheCandidateWhoseColumnNameOverlapsTheTableName) {
    opf::object* orders = table("ORDERS");
    opf::object* ref = uniqueKey(orders, "AK_REF", {notNullColumn(orders, "REF_NO")});
    opf::object* id = uniqueKey(orders, "AK_ID", {notNullColumn(orders, "ORDER_ID")});
    opf::object* plain = table("PLAIN");
    opf::object* first = uniqueKey(plain, "AK_X", {notNullColumn(plain, "X")});
    opf::object* second = uniqueKey(plain, "AK_Y", {notNullColumn(plain, "Y")});
    opf::object* loose = table("LOOSE");
    opf::object* n = column(loose, "N");
    opf::object* nullable = uniqueKey(loose, "AK_N", {n});
    ASSERT_TRUE(m.set(n, prop::not_null, opf::bool_property(false)));
    opf::object* keyed = table("KEYED");
    keyColumn(keyed, "K");
    opf::object* kept = primaryKey(keyed);
    uniqueKey(keyed, "AK_KEYED", {notNullColumn(keyed, "KEYED_ID")});
    NBXModel::infer_options options;
    options.tables = {orders, plain, loose, keyed};
    options.inferPrimaryKeys = true;
    ASSERT_TRUE(infer(options));
    EXPECT_EQ(primaryKey(orders), id);
    EXPECT_EQ(NBXKeyConstraint::type(ref), NBXKeyConstraint::Unique);
    EXPECT_EQ(primaryKey(plain), first);
    EXPECT_EQ(NBXKeyConstraint::type(second), NBXKeyConstraint::Unique);
    EXPECT_EQ(primaryKey(loose), nullptr);
    EXPECT_EQ(NBXKeyConstraint::type(nullable), NBXKeyConstraint::Unique);
    EXPECT_EQ(primaryKey(keyed), kept);
    EXPECT_TRUE(valid()) << last_report;
}

TEST_F(Inference, GrowingPrimaryKeysGiveAChainNotTheShortcut) {
    opf::object* a = table("A");
    keyColumn(a, "a");
    opf::object* b = table("B");
    keyColumn(b, "a");
    keyColumn(b, "b");
    opf::object* c = table("C");
    keyColumn(c, "a");
    keyColumn(c, "b");
    keyColumn(c, "c");
    m.commit();
    const std::string before = fileBytes();
    NBXModel::infer_options options = everything({a, b, c});
    ASSERT_TRUE(infer(options));
    ASSERT_EQ(relationsOf(b).size(), 1u);
    EXPECT_EQ(parentOf(relationsOf(b)[0]), a);
    ASSERT_EQ(relationsOf(c).size(), 1u);
    EXPECT_EQ(parentOf(relationsOf(c)[0]), b);
    EXPECT_TRUE(relationsOf(a).empty());
    // The child's key columns are the relation's: identifying.
    EXPECT_EQ(opf::value_of<std::int16_t>(*relationsOf(c)[0], prop::relation_type, 0), 2);
    EXPECT_TRUE(valid()) << last_report;
    // One undo entry takes it all back.
    m.model().undo();
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(Inference, AColumnNamedLikeTheParentKeyGivesARelation) {
    ASSERT_TRUE(Macros::setMacroOptionValue(&m.model(), Macros::FKColumn, "%ParentTable_%ParentColumn"));
    opf::object* orders = table("ORDERS");
    opf::object* order_id = keyColumn(orders, "ORDER_ID");
    opf::object* lines = table("ORDER_LINES");
    keyColumn(lines, "LINE_NO");
    opf::object* fk = column(lines, "order_id");
    // Both columns of one datatype, written alike.
    opf::object* integer = nbx::columns::datatype_lookup::modelTypeNamed(m.root(), "int");
    ASSERT_NE(integer, nullptr);
    ASSERT_TRUE(m.set(order_id, prop::datatype, opf::reference_property(integer)));
    ASSERT_TRUE(m.set(fk, prop::datatype, opf::reference_property(integer)));
    opf::object* other = table("NOTES");
    column(other, "TEXT");
    NBXModel::infer_options options;
    options.tables = {orders, lines, other};
    options.inferRelsFromNames = true;
    options.inferRelAllowsNull = true;
    ASSERT_TRUE(infer(options));
    ASSERT_EQ(relationsOf(lines).size(), 1u);
    opf::object* r = relationsOf(lines)[0];
    EXPECT_EQ(parentOf(r), orders);
    // The existing column is the foreign key; the macro did not rename it and is back.
    EXPECT_EQ(childColumns(r), (std::vector<opf::object*>{fk}));
    EXPECT_EQ(Macros::getMacroOptionValue(&m.model(), Macros::FKColumn), "%ParentTable_%ParentColumn");
    // A nullable FK column makes the parent optional.
    EXPECT_EQ(opf::value_of<std::int16_t>(*r, prop::parent_optionality, 1), 0);
    EXPECT_TRUE(relationsOf(other).empty());
    EXPECT_TRUE(valid()) << last_report;
}

TEST_F(Inference, AKeyMadeForAnIndexGivesWayToTheRelationThatTakesTheIndex) {
    opf::object* integer = nbx::columns::datatype_lookup::modelTypeNamed(m.root(), "int");
    ASSERT_NE(integer, nullptr);
    opf::object* parent = table("P");
    ASSERT_TRUE(m.set(keyColumn(parent, "ID"), prop::datatype, opf::reference_property(integer)));
    opf::object* child = table("C");
    opf::object* id = notNullColumn(child, "ID");
    ASSERT_TRUE(m.set(id, prop::datatype, opf::reference_property(integer)));
    opf::object* ux = index(child, "UX_C", {id}, true);
    // The same shape where the key was there before.
    opf::object* keyed_child = table("K");
    opf::object* keyed_id = notNullColumn(keyed_child, "ID");
    ASSERT_TRUE(m.set(keyed_id, prop::datatype, opf::reference_property(integer)));
    uniqueKey(keyed_child, "AK_K", {keyed_id});

    // Each child on its own: the two would both offer their index to P's key,
    // and K's key would make K a parent of C too.
    for (opf::object* child_table : {child, keyed_child}) {
        NBXModel::infer_options options;
        options.tables = {parent, child_table};
        options.inferUniqueKeys = true;
        options.inferRelsFromIndexes = true;
        ASSERT_TRUE(infer(options)) << opf::object_name(child_table);
    }
    ASSERT_EQ(relationsOf(child).size(), 1u);
    EXPECT_EQ(parentOf(relationsOf(child)[0]), parent);
    EXPECT_TRUE(keysOf(child).empty());
    EXPECT_EQ(opf::value_of<opf::object*>(*relationsOf(child)[0], prop::fk_index, nullptr), ux);
    EXPECT_EQ(opf::object_name(ux), "UX_C");
    EXPECT_TRUE(relationsOf(keyed_child).empty());
    EXPECT_EQ(keysOf(keyed_child).size(), 1u);
    EXPECT_TRUE(valid()) << last_report;
}

}  // namespace
