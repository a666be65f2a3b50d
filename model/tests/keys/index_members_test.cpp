// Indexes and their members: member order driving the key, deletion of
// member columns, the question before a generated index is deleted, derived
// member names, members of another table, the SQL Server unique rule, and a
// column whose new length can no longer be indexed.

#include <string>
#include <vector>

#include "keys_fixture.h"
#include "nbx/exception_handlers.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace keys_test {
namespace {

namespace exc = nbx::NBXException;

constexpr std::uint32_t member_column = 62;
constexpr std::uint32_t included_columns = 688;

TEST_F(KeysTest, ReorderingAKeyIndexMemberMovesTheKeyColumn) {
    ASSERT_NE(m.useDatabase(oracle), nullptr);  // a database that lets an index keep its own order
    opf::object* k = key(NBXKeyConstraint::Unique, {a, b, c});
    ASSERT_NE(k, nullptr);
    opf::object* index = NBXKeyConstraint::index(k);
    m.commit();
    const std::string before = m.bytes();
    m.begin();
    ASSERT_TRUE(index->set_child_order(NBXIndex::usesColumn(index, c), 0));
    m.commit();
    EXPECT_EQ(keyColumns(k), (std::vector<opf::object*>{c, a, b}));
    expectValid();
    m.model().undo();
    EXPECT_TRUE(sameModelBytes(m.bytes(), before)) << "one undo restores the model";

    ASSERT_TRUE(m.set(index, dont_sync_key_member_order, opf::bool_property(true)));
    ASSERT_TRUE(index->set_child_order(NBXIndex::usesColumn(index, c), 0));
    m.commit();
    EXPECT_EQ(keyColumns(k), (std::vector<opf::object*>{a, b, c})) << "the index keeps its own order";
    expectValid();
}

TEST_F(KeysTest, RemovingAMemberOfAKeyIndexTakesTheColumnOutOfTheKey) {
    opf::object* k = key(NBXKeyConstraint::Unique, {a, b});
    ASSERT_NE(k, nullptr);
    opf::object* index = NBXKeyConstraint::index(k);
    m.commit();
    ASSERT_TRUE(opf::framework::instance().delete_object_in_transaction(NBXIndex::usesColumn(index, a)));
    EXPECT_EQ(keyColumns(k), (std::vector<opf::object*>{b}));
    EXPECT_EQ(memberColumns(index), (std::vector<opf::object*>{b}));
    expectValid();
}

TEST_F(KeysTest, DeletingTheColumnOfTheLastMember) {
    // A plain index goes with its last member's column; a key index keeps
    // going without it (the key goes only once it is empty: here it has B).
    opf::object* plain = plainIndex({a});
    opf::object* k = key(NBXKeyConstraint::Unique, {a, b});
    ASSERT_NE(k, nullptr);
    opf::object* key_index_object = NBXKeyConstraint::index(k);
    m.commit();
    ASSERT_TRUE(opf::framework::instance().delete_object_in_transaction(a));
    EXPECT_NE(plain->state(), opf::state_normal);
    EXPECT_EQ(key_index_object->state(), opf::state_normal);
    EXPECT_EQ(memberColumns(key_index_object), (std::vector<opf::object*>{b}));
    EXPECT_EQ(keyColumns(k), (std::vector<opf::object*>{b}));
    expectValid();
}

TEST_F(KeysTest, DeletingAGeneratedIndexAsksWhetherToDeleteItsKey) {
    struct answer_case {
        const char* what;
        bool handler;
        std::int32_t answer;
        bool deleted;
    };
    for (const answer_case& each : {answer_case{"no handler", false, 0, false}, answer_case{"No", true, 0, false},
                                    answer_case{"Cancel", true, 2, false}, answer_case{"Yes", true, 1, true}}) {
        SCOPED_TRACE(each.what);
        nbx_test::object_test_model model;
        opf::object* t = model.create(type::table, nullptr, "T");
        opf::object* column = model.create(type::column, t, "A");
        opf::object* k = model.create(type::key_constraint, t, "AK");
        ASSERT_TRUE(NBXKeyConstraint::addColumn(k, column));
        opf::object* index = NBXKeyConstraint::index(k);
        model.commit();
        std::string asked;
        if (each.handler) {
            exc::setExceptionHandler(exc::YesNoCancel, [&](exc::exception_data& data) {
                if (auto* box = dynamic_cast<exc::NBXMessageBoxException*>(&data)) asked = box->text();
                return each.answer;
            });
        }
        const bool deleted = opf::framework::instance().delete_object_in_transaction(index);
        exc::setExceptionHandler(exc::YesNoCancel, {});
        EXPECT_EQ(deleted, each.deleted);
        EXPECT_EQ(index->state() == opf::state_normal, !each.deleted);
        EXPECT_EQ(k->state() == opf::state_normal, !each.deleted);
        if (each.handler) {
            EXPECT_EQ(asked,
                      "Attempting to delete index T.AK:\n\nThe index can not be deleted without first deleting "
                      "the key constraint that generated it (T.AK).  Would you like to delete the key "
                      "constraint T.AK?");
        }
    }
}

TEST_F(KeysTest, AMemberReadsItsColumnsName) {
    opf::object* index = plainIndex({a});
    ASSERT_NE(index, nullptr);
    m.commit();
    opf::object* member = NBXIndex::usesColumn(index, a);
    EXPECT_FALSE(member->has_local_property(name));
    EXPECT_EQ(nbx::NBXObject::stringProp(member, name), "A");
    ASSERT_TRUE(m.set(a, name, opf::string_property("A2")));
    m.commit();
    EXPECT_EQ(nbx::NBXObject::stringProp(member, name), "A2");
    EXPECT_EQ(NBXIndexMember::sortOrder(member), NBXIndexMember::Asc);
    EXPECT_FALSE(nbx::NBXObject::boolProp(member, 971, true)) << "an ascending member has its nulls last";
}

TEST_F(KeysTest, AMemberNamesOnlyAColumnOfItsOwnTable) {
    opf::object* other = m.create(type::table, nullptr, "U");
    opf::object* foreign = m.create(type::column, other, "X");
    opf::object* index = plainIndex({});
    ASSERT_NE(index, nullptr);
    m.commit();
    EXPECT_EQ(NBXIndex::addIndexMemberTrans(index, foreign), nullptr);
    EXPECT_EQ(index->num_children_of_type(type::index_member), 0u);
    EXPECT_NE(NBXIndex::addIndexMemberTrans(index, a), nullptr);
    expectValid();
}

TEST_F(KeysTest, LeadingPrefixes) {
    opf::object* empty = plainIndex({});
    opf::object* ab = plainIndex({a, b});
    opf::object* abc = plainIndex({a, b, c});
    opf::object* bonly = plainIndex({b});
    ASSERT_NE(bonly, nullptr);
    m.commit();
    struct prefix_case {
        opf::object* first;
        opf::object* second;
        bool prefix;
    };
    for (const prefix_case& each :
         {prefix_case{empty, abc, false}, prefix_case{ab, abc, true}, prefix_case{bonly, ab, false},
          prefix_case{abc, ab, false}, prefix_case{ab, ab, true}}) {
        EXPECT_EQ(NBXIndex::isContainedAsLeadingPrefix(each.first, each.second), each.prefix);
    }
}

TEST_F(KeysTest, ASQLServerUniqueIndexMakesItsColumnsNotNullAndNotIncluded) {
    opf::object* index = plainIndex({}, true);
    ASSERT_NE(index, nullptr);
    m.begin();
    ASSERT_TRUE(index->append_vecprop_element(included_columns, opf::reference_property(a)));
    m.commit();
    opf::object* member = opf::framework::instance().create_object_in_transaction(type::index_member, index, {});
    ASSERT_NE(member, nullptr);
    ASSERT_TRUE(
        opf::framework::instance().set_property_in_transaction(member, member_column, opf::reference_property(a)));
    EXPECT_TRUE(nbx::NBXObject::boolProp(a, not_null, false));
    EXPECT_EQ(opf::vector_prop_size(index, included_columns), 0u);
}

TEST_F(KeysTest, AnIndexWithoutMembersIsIncomplete) {
    opf::object* index = plainIndex({});
    ASSERT_TRUE(m.set(index, name, opf::string_property("IX")));
    m.commit();
    std::string reasons;
    EXPECT_FALSE(nbx::NBXObject::isComplete(index, &reasons, false));
    EXPECT_EQ(reasons, nbx::NBXObject::metaName(index) + " T.IX does not have any members.");
}

// A SQL Server varchar column in a unique key (and so in its index) and in
// a plain index; varchar(max) can not be indexed.
class LengthOfAnIndexedColumn : public KeysTest {
protected:
    static constexpr std::uint32_t datatype = 236;
    static constexpr std::uint32_t datatype_length = 874;

    void SetUp() override {
        KeysTest::SetUp();
        opf::object* varchar = modelType("varchar");
        ASSERT_NE(varchar, nullptr);
        ASSERT_TRUE(m.set(a, datatype, opf::reference_property(varchar)));
        ASSERT_TRUE(m.set(a, datatype_length, opf::long_long_property(50)));
        k = key(NBXKeyConstraint::Unique, {a, b});
        index = plainIndex({a, b});
        ASSERT_NE(index, nullptr);
        m.commit();
    }
    void TearDown() override {
        exc::setExceptionHandler(exc::YesNoAskAgain, {});
        exc::setExceptionHandler(exc::MessageBox, {});
    }

    opf::object* modelType(const char* type_name) const {
        const opf::object* root = m.root();
        const std::size_t count = root->num_children_of_type(55);
        for (std::size_t i = 0; i < count; ++i) {
            opf::object* t = root->child_at(55, static_cast<std::uint32_t>(i));
            if (opf::equals_no_case(opf::object_name(t), type_name)) return t;
        }
        return nullptr;
    }

    bool setLength(std::int64_t length) {
        m.model().begin_transaction("Change Length");
        const bool changed = a->set_property(datatype_length, opf::long_long_property(length));
        m.commit();
        return changed;
    }

    bool indexed() const {
        return NBXKeyConstraint::usesColumn(k, a) ||
               (index->state() == opf::state_normal && NBXIndex::usesColumn(index, a) != nullptr);
    }

    opf::object* k = nullptr;
    opf::object* index = nullptr;
};

TEST_F(LengthOfAnIndexedColumn, ALengthThatCanStillBeIndexedAsksNothing) {
    int questions = 0;
    exc::setExceptionHandler(exc::YesNoAskAgain, [&questions](exc::exception_data&) {
        ++questions;
        return 1;
    });
    EXPECT_TRUE(setLength(200));
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(NBXKeyConstraint::usesColumn(k, a));
    EXPECT_NE(NBXIndex::usesColumn(index, a), nullptr);
}

TEST_F(LengthOfAnIndexedColumn, WithoutAHostTheColumnStaysIndexedAndTheLengthIsRefused) {
    const std::string before = m.bytes();
    std::string warning;
    exc::setExceptionHandler(exc::MessageBox, [&warning](exc::exception_data& data) {
        warning = dynamic_cast<exc::NBXMessageBoxException&>(data).text();
        return 0;
    });
    EXPECT_FALSE(setLength(-1));
    EXPECT_TRUE(sameModelBytes(m.bytes(), before)) << "the refused change is rolled back whole";
    EXPECT_NE(warning.find("to be removed from any key constraints or indexes"), std::string::npos) << warning;
}

TEST_F(LengthOfAnIndexedColumn, TheHostsAnswerDecidesOnceForEveryKeyAndIndex) {
    struct answer_case {
        std::int32_t answer;
        bool changed;
    };
    for (const answer_case each : {answer_case{0, false}, answer_case{1, true}}) {
        SCOPED_TRACE(each.answer);
        int questions = 0;
        exc::setExceptionHandler(exc::YesNoAskAgain, [&questions, each](exc::exception_data&) {
            ++questions;
            return each.answer;
        });
        const std::string before = m.bytes();
        EXPECT_EQ(setLength(-1), each.changed);
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(indexed(), !each.changed);
        expectValid();
        if (each.changed) {
            EXPECT_EQ(keyColumns(k), (std::vector<opf::object*>{b}));
            m.model().undo();
            EXPECT_TRUE(sameModelBytes(m.bytes(), before)) << "one undo restores the model";
        }
    }
}

// Foreign-key migration puts a column into a key at the place of the one
// it replaces, not last: the key's index keeps the key's order.
TEST_F(KeysTest, AColumnInsertedIntoAKeyTakesTheSamePlaceInItsIndex) {
    struct insert_case {
        const char* what;
        std::uint32_t position;
        bool keeps_own_order;
        std::vector<opf::object*> key_after;
        std::vector<opf::object*> index_after;
    };
    for (const insert_case& c_ : std::vector<insert_case>{
             {"first", 0, false, {c, a, b}, {c, a, b}},
             {"between", 1, false, {a, c, b}, {a, c, b}},
             {"last", 2, false, {a, b, c}, {a, b, c}},
             {"first, in an index of its own order", 0, true, {c, a, b}, {a, b, c}},
         }) {
        SCOPED_TRACE(c_.what);
        ASSERT_NE(m.useDatabase(oracle), nullptr);
        opf::object* k = key(NBXKeyConstraint::Unique, {a, b});
        ASSERT_NE(k, nullptr);
        opf::object* index = NBXKeyConstraint::index(k);
        ASSERT_NE(index, nullptr);
        if (c_.keeps_own_order) {
            ASSERT_TRUE(m.set(index, dont_sync_key_member_order, opf::bool_property(true)));
        }
        m.commit();
        const std::string before = m.bytes();
        m.begin();
        ASSERT_TRUE(k->insert_vecprop_element(key_columns, opf::reference_property(c), c_.position));
        m.commit();
        EXPECT_EQ(keyColumns(k), c_.key_after);
        EXPECT_EQ(memberColumns(index), c_.index_after);
        if (!c_.keeps_own_order) expectValid();
        m.model().undo();
        EXPECT_TRUE(sameModelBytes(m.bytes(), before)) << "one undo restores the model";
        m.begin();
        ASSERT_TRUE(opf::framework::instance().delete_object(k));
        m.commit();
    }
}

}  // namespace
}  // namespace keys_test
