// Key constraints: the generated index and its invariants, NOT NULL of key
// columns per database, the MySQL "PRIMARY" rule, column removal and moves,
// the primary key of a dependent table, and one undo for each edit.

#include <string>
#include <vector>

#include "keys_fixture.h"
#include "nbx/exception_handlers.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object_utils.h"

namespace keys_test {
namespace {

namespace exc = nbx::NBXException;

// Records the warnings the library hands to the host while it lives.
class warnings_seen {
public:
    warnings_seen() {
        exc::setExceptionHandler(exc::MessageBox, [this](exc::exception_data& data) {
            if (auto* box = dynamic_cast<exc::NBXMessageBoxException*>(&data)) texts.push_back(box->text());
            return 0;
        });
    }
    ~warnings_seen() { exc::setExceptionHandler(exc::MessageBox, {}); }
    warnings_seen(const warnings_seen&) = delete;
    warnings_seen& operator=(const warnings_seen&) = delete;
    std::vector<std::string> texts;
};

TEST_F(KeysTest, AKeyOnATableGeneratesAUniqueIndexNamedAfterIt) {
    opf::object* k = key(NBXKeyConstraint::Unique, {a, b}, "AK_T");
    ASSERT_NE(k, nullptr);
    m.commit();
    opf::object* index = NBXKeyConstraint::index(k);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->owner(), table);
    EXPECT_EQ(NBXIndex::keyConstraint(index), k);
    EXPECT_TRUE(NBXIndex::generatedByKeyConstraint(index));
    EXPECT_TRUE(nbx::NBXObject::boolProp(index, unique, false));
    EXPECT_FALSE(index->has_local_property(name));
    EXPECT_EQ(nbx::NBXObject::stringProp(index, name), "AK_T");
    EXPECT_EQ(memberColumns(index), (std::vector<opf::object*>{a, b}));

    ASSERT_TRUE(m.set(k, name, opf::string_property("AK_T2")));
    EXPECT_EQ(nbx::NBXObject::stringProp(index, name), "AK_T2") << "the index's name follows the key's";
    m.commit();
    expectValid();
}

TEST_F(KeysTest, KeysWithoutAnIndex) {
    struct owner_case {
        const char* what;
        bool logical_model;
        std::uint32_t owner_type;
    };
    for (const owner_case& each :
         {owner_case{"a table of a logical model", true, type::table}, owner_case{"a view", false, type::view}}) {
        SCOPED_TRACE(each.what);
        nbx_test::object_test_model model;
        if (each.logical_model) {
            ASSERT_NE(model.useDatabase(logical), nullptr);
        }
        opf::object* owner = model.create(each.owner_type, nullptr, "O");
        opf::object* k = model.create(type::key_constraint, owner);
        ASSERT_NE(k, nullptr);
        model.commit();
        EXPECT_EQ(NBXKeyConstraint::index(k), nullptr);
        EXPECT_EQ(owner->num_children_of_type(type::index), 0u);
        std::string report;
        EXPECT_TRUE(nbx_test::allValidateHooksPass(model.model(), &report)) << report;
    }
}

TEST_F(KeysTest, NotNullOfColumnsJoiningAKeyFollowsKeyTypeAndDatabase) {
    struct not_null_case {
        std::uint32_t database;
        NBXKeyConstraint::TYPE kind;
        bool not_null;
    };
    for (const not_null_case& each :
         {not_null_case{sql_server, NBXKeyConstraint::Primary, true},
          // through the unique index the key generates
          not_null_case{sql_server, NBXKeyConstraint::Unique, true},
          not_null_case{oracle, NBXKeyConstraint::Unique, false}, not_null_case{db2, NBXKeyConstraint::Unique, true},
          not_null_case{db2, NBXKeyConstraint::Primary, true}}) {
        SCOPED_TRACE(std::to_string(each.database) + (each.kind == NBXKeyConstraint::Primary ? " primary" : " unique"));
        nbx_test::object_test_model model;
        ASSERT_NE(model.useDatabase(each.database), nullptr);
        opf::object* t = model.create(type::table, nullptr, "T");
        opf::object* column = model.create(type::column, t, "A");
        opf::object* k = model.create(type::key_constraint, t);
        ASSERT_TRUE(model.set(k, key_type, opf::short_property(each.kind)));
        ASSERT_TRUE(NBXKeyConstraint::addColumn(k, column));
        model.commit();
        EXPECT_EQ(nbx::NBXObject::boolProp(column, not_null, false), each.not_null);
    }
}

TEST_F(KeysTest, AddingAKeyColumnIsOneUndoableStep) {
    opf::object* k = key(NBXKeyConstraint::Primary, {a});
    ASSERT_NE(k, nullptr);
    m.commit();
    const std::string before = m.bytes();
    m.begin();
    ASSERT_TRUE(NBXKeyConstraint::addColumn(k, b));
    m.commit();
    EXPECT_EQ(memberColumns(NBXKeyConstraint::index(k)), (std::vector<opf::object*>{a, b}));
    EXPECT_TRUE(nbx::NBXObject::boolProp(b, not_null, false));
    expectValid();
    m.model().undo();
    EXPECT_TRUE(sameModelBytes(m.bytes(), before)) << "one undo restores the model";
    m.model().redo();
    EXPECT_EQ(memberColumns(NBXKeyConstraint::index(k)), (std::vector<opf::object*>{a, b}));
    expectValid();
}

TEST_F(KeysTest, APrimaryKeyNamesItselfInItsTableAndMakesItsColumnsNotNull) {
    opf::object* k = key(NBXKeyConstraint::Unique, {a, b});
    ASSERT_NE(k, nullptr);
    m.commit();
    m.begin();
    ASSERT_TRUE(NBXKeyConstraint::setType(k, NBXKeyConstraint::Primary));
    m.commit();
    EXPECT_EQ(nbx::NBXObject::referenceProp(table, primary_key), k);
    EXPECT_TRUE(nbx::NBXObject::boolProp(a, not_null, false));
    EXPECT_TRUE(nbx::NBXObject::boolProp(b, not_null, false));
    m.begin();
    ASSERT_TRUE(NBXKeyConstraint::setType(k, NBXKeyConstraint::Unique));
    m.commit();
    EXPECT_EQ(nbx::NBXObject::referenceProp(table, primary_key), nullptr);
    expectValid();
}

TEST_F(KeysTest, RemovingTheIndexReferenceGeneratesAFreshIndexInKeyOrder) {
    opf::object* k = key(NBXKeyConstraint::Unique, {c, a});
    ASSERT_NE(k, nullptr);
    opf::object* first = NBXKeyConstraint::index(k);
    m.commit();
    m.begin();
    ASSERT_TRUE(k->delete_property(key_index));
    m.commit();
    opf::object* second = NBXKeyConstraint::index(k);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_NE(first->state(), opf::state_normal) << "the old generated index is gone";
    EXPECT_EQ(memberColumns(second), (std::vector<opf::object*>{c, a}));
    expectValid();
}

TEST_F(KeysTest, MySQLPrimaryKeysAreNamedPrimary) {
    ASSERT_NE(m.useDatabase(mysql), nullptr);
    opf::object* k = key(NBXKeyConstraint::Unique, {a}, "AK_T");
    ASSERT_NE(k, nullptr);
    m.commit();
    m.begin();
    ASSERT_TRUE(NBXKeyConstraint::setType(k, NBXKeyConstraint::Primary));
    m.commit();
    EXPECT_EQ(nbx::NBXObject::stringProp(k, name), "PRIMARY");
    EXPECT_EQ(nbx::NBXObject::referenceProp(table, primary_key), k);
    EXPECT_TRUE(nbx::NBXObject::boolProp(a, not_null, false));

    struct rename_case {
        const char* name;
        bool accepted;
    };
    for (const rename_case& each : {rename_case{"primary", true}, rename_case{"PK_T", false}}) {
        SCOPED_TRACE(each.name);
        warnings_seen warnings;
        const std::string before = nbx::NBXObject::stringProp(k, name);
        const bool renamed =
            opf::framework::instance().set_property_in_transaction(k, name, opf::string_property(each.name));
        EXPECT_EQ(renamed, each.accepted);
        EXPECT_EQ(nbx::NBXObject::stringProp(k, name), each.accepted ? std::string(each.name) : before);
        ASSERT_EQ(warnings.texts.size(), each.accepted ? 0u : 1u);
        if (!each.accepted) {
            EXPECT_EQ(warnings.texts[0],
                      "Attempting to change Key Constraint T.PK_T to PK_T:\n\nThis is not "
                      "allowed since MySQL requires it to be PRIMARY.");
        }
    }
    expectValid();
}

TEST_F(KeysTest, DeletingTheLastColumnOfAUniqueKeyDeletesTheKeyAndItsIndex) {
    opf::object* k = key(NBXKeyConstraint::Unique, {a});
    ASSERT_NE(k, nullptr);
    opf::object* index = NBXKeyConstraint::index(k);
    m.commit();
    const std::string before = m.bytes();
    ASSERT_TRUE(opf::framework::instance().delete_object_in_transaction(a));
    EXPECT_NE(k->state(), opf::state_normal);
    EXPECT_NE(index->state(), opf::state_normal);
    expectValid();
    m.model().undo();
    EXPECT_TRUE(sameModelBytes(m.bytes(), before)) << "one undo restores the model";
}

TEST_F(KeysTest, RemovingAKeyColumnRemovesItsMemberOnly) {
    opf::object* k = key(NBXKeyConstraint::Unique, {a, b, c});
    ASSERT_NE(k, nullptr);
    m.commit();
    m.begin();
    ASSERT_TRUE(NBXKeyConstraint::removeColumn(k, b));
    m.commit();
    EXPECT_EQ(keyColumns(k), (std::vector<opf::object*>{a, c}));
    EXPECT_EQ(memberColumns(NBXKeyConstraint::index(k)), (std::vector<opf::object*>{a, c}));
    EXPECT_EQ(b->state(), opf::state_normal);
    EXPECT_FALSE(b->has_local_property(430)) << "the leaving mark is not left behind";
    expectValid();
}

TEST_F(KeysTest, MovingAKeyColumnMovesItsMemberUnlessTheIndexKeepsItsOwnOrder) {
    for (const bool own_order : {false, true}) {
        SCOPED_TRACE(own_order ? "index keeps its own order" : "index follows the key");
        nbx_test::object_test_model model;
        ASSERT_NE(model.useDatabase(oracle), nullptr);  // a database that lets an index keep its own order
        opf::object* t = model.create(type::table, nullptr, "T");
        opf::object* x = model.create(type::column, t, "X");
        opf::object* y = model.create(type::column, t, "Y");
        opf::object* k = model.create(type::key_constraint, t);
        ASSERT_TRUE(NBXKeyConstraint::addColumn(k, x));
        ASSERT_TRUE(NBXKeyConstraint::addColumn(k, y));
        opf::object* index = NBXKeyConstraint::index(k);
        if (own_order) {
            ASSERT_TRUE(model.set(index, dont_sync_key_member_order, opf::bool_property(true)));
        }
        model.commit();
        model.begin();
        ASSERT_TRUE(NBXKeyConstraint::moveColumnUp(k, y));
        model.commit();
        EXPECT_EQ(keyColumns(k), (std::vector<opf::object*>{y, x}));
        EXPECT_EQ(memberColumns(index),
                  own_order ? (std::vector<opf::object*>{x, y}) : (std::vector<opf::object*>{y, x}));
        std::string report;
        EXPECT_TRUE(nbx_test::allValidateHooksPass(model.model(), &report)) << report;
        model.begin();
        EXPECT_FALSE(NBXKeyConstraint::moveColumnUp(k, y)) << "no place before the first";
        model.commit();
    }
}

TEST_F(KeysTest, ThePrimaryKeyOfADependentTableStays) {
    opf::object* parent = m.create(type::table, nullptr, "P");
    opf::object* relation = m.create(type::relation, table);
    ASSERT_TRUE(m.set(relation, 57, opf::reference_property(parent)));
    ASSERT_TRUE(m.set(relation, 1254, opf::short_property(2)));  // identifying
    opf::object* k = key(NBXKeyConstraint::Primary, {a});
    ASSERT_NE(k, nullptr);
    m.commit();

    warnings_seen warnings;
    EXPECT_FALSE(opf::framework::instance().delete_object_in_transaction(k));
    EXPECT_EQ(k->state(), opf::state_normal);
    ASSERT_EQ(warnings.texts.size(), 1u);
    EXPECT_EQ(warnings.texts[0].rfind("Attempting to change/delete the Primary Key Constraint, T.", 0), 0u);

    EXPECT_FALSE(opf::framework::instance().set_property_in_transaction(k, key_type, opf::short_property(0)));
    EXPECT_EQ(NBXKeyConstraint::type(k), NBXKeyConstraint::Primary);

    // Deleting its only column leaves the key, empty.
    ASSERT_TRUE(opf::framework::instance().delete_object_in_transaction(a));
    EXPECT_EQ(k->state(), opf::state_normal);
    EXPECT_TRUE(keyColumns(k).empty());
}

TEST_F(KeysTest, AMigratedKeyColumnLeavesTheChildKeyOnlyWithItsParentColumn) {
    opf::object* parent = m.create(type::table, nullptr, "P");
    opf::object* parent_column = m.create(type::column, parent, "ID");
    opf::object* relation = m.create(type::relation, table);
    ASSERT_TRUE(m.set(relation, 57, opf::reference_property(parent)));
    ASSERT_TRUE(m.set(relation, 1254, opf::short_property(2)));  // identifying
    opf::object* pair = m.create(type::member, relation);
    ASSERT_TRUE(m.set(pair, 323, opf::reference_property(parent_column)));
    ASSERT_TRUE(m.set(pair, 324, opf::reference_property(a)));
    m.begin();
    ASSERT_TRUE(a->append_vecprop_element(306, opf::reference_property(relation)));
    opf::object* k = key(NBXKeyConstraint::Primary, {a, b});
    ASSERT_NE(k, nullptr);
    m.commit();

    EXPECT_FALSE(NBXKeyConstraint::canRemoveColumn(k, a));
    EXPECT_TRUE(NBXKeyConstraint::canRemoveColumn(k, b));
    ASSERT_TRUE(m.set(parent_column, 430, opf::bool_property(true)));
    EXPECT_TRUE(NBXKeyConstraint::canRemoveColumn(k, a)) << "its parent column is leaving the parent key";
}

TEST_F(KeysTest, AKeyWithoutColumnsIsIncomplete) {
    opf::object* k = key(NBXKeyConstraint::Unique, {});
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(m.set(k, name, opf::string_property("AK")));
    m.commit();
    std::string reasons = "earlier";
    EXPECT_FALSE(nbx::NBXObject::isComplete(k, &reasons, false));
    EXPECT_EQ(reasons, "earlier\n" + nbx::NBXObject::metaName(k) + " T.AK does not have any members.");
    m.begin();
    ASSERT_TRUE(NBXKeyConstraint::addColumn(k, a));
    m.commit();
    EXPECT_TRUE(nbx::NBXObject::isComplete(k, nullptr, false));
}

}  // namespace
}  // namespace keys_test
