// What the rest of the library asks of an index: whether it is its table's
// object-identifier index, where a column stands among its included columns,
// and which of its properties are compared between models.

#include <vector>

#include "keys_fixture.h"
#include "opf/object_utils.h"

namespace keys_test {
namespace {

constexpr std::uint32_t index_queries_test_included_columns = 688;
constexpr std::uint32_t object_identifier_index = 366;
constexpr std::uint32_t generate = 76;

TEST_F(KeysTest, TheObjectIdentifierIndexIsTheOneItsTableNames) {
    ASSERT_NE(m.useDatabase(oracle), nullptr);
    opf::object* oid = plainIndex({});
    opf::object* other = plainIndex({a});
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(m.set(table, object_identifier_index, opf::reference_property(oid)));
    m.commit();
    EXPECT_TRUE(NBXIndex::isObjectIdIndex(oid));
    EXPECT_FALSE(NBXIndex::isObjectIdIndex(other));
    EXPECT_FALSE(NBXIndex::isObjectIdIndex(nullptr));
    EXPECT_TRUE(nbx::NBXObject::isComplete(oid, nullptr, false)) << "it needs no members in Oracle";

    // A view's index is never one, whatever the view holds.
    opf::object* view = m.create(type::view, nullptr, "V");
    opf::object* view_index = m.create(type::index, view);
    ASSERT_NE(view_index, nullptr);
    ASSERT_TRUE(m.set(view, object_identifier_index, opf::reference_property(view_index)));
    m.commit();
    EXPECT_FALSE(NBXIndex::isObjectIdIndex(view_index));
}

TEST_F(KeysTest, AnIncludedColumnsPlaceIsItsPlaceInTheIncludedList) {
    opf::object* index = plainIndex({a});
    ASSERT_NE(index, nullptr);
    m.begin();
    ASSERT_TRUE(index->append_vecprop_element(index_queries_test_included_columns, opf::reference_property(c)));
    ASSERT_TRUE(index->append_vecprop_element(index_queries_test_included_columns, opf::reference_property(b)));
    m.commit();
    EXPECT_EQ(NBXIndex::includedNonKeyColumnPosition(index, c), 0u);
    EXPECT_EQ(NBXIndex::includedNonKeyColumnPosition(index, b), 1u);
    EXPECT_EQ(NBXIndex::includedNonKeyColumnPosition(index, a), NBXIndex::not_found) << "a member, not included";
    EXPECT_EQ(NBXIndex::includedNonKeyColumnPosition(index, nullptr), NBXIndex::not_found);
    EXPECT_EQ(NBXIndex::includedNonKeyColumnPosition(plainIndex({}), b), NBXIndex::not_found);
}

TEST_F(KeysTest, OnlyTheRelationOfAnFKIndexIsLeftOutOfComparisons) {
    opf::object* k = key(NBXKeyConstraint::Unique, {a});
    opf::object* fk_index = plainIndex({b});
    opf::object* relation = m.create(type::relation, table);
    ASSERT_NE(relation, nullptr);
    ASSERT_TRUE(m.set(fk_index, index_key, opf::reference_property(relation)));
    m.commit();
    struct compare_case {
        const char* what;
        const opf::object* index;
        std::uint32_t property;
        bool compared;
    };
    for (const compare_case& each : {
             compare_case{"the relation an FK index serves", fk_index, index_key, false},
             compare_case{"another property of an FK index", fk_index, generate, true},
             compare_case{"the key a key index serves", NBXKeyConstraint::index(k), index_key, true},
             compare_case{"a plain index's name", plainIndex({c}), name, true},
         }) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(NBXIndex::allowPropToBeCompared(each.index, each.property), each.compared);
        EXPECT_EQ(nbx::NBXObject::genericAllowsPropToBeCompared(each.index, each.property), each.compared)
            << "the library's compare rule asks the index";
    }
}

}  // namespace
}  // namespace keys_test
