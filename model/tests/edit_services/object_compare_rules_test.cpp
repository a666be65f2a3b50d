// The object match rules: which left object is the same as which right
// object, through a whole compare of two small models.

#include <gtest/gtest.h>

#include "edit_services/object_compare_rules.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/key_constraint.h"
#include "kind_model.h"
#include "nbx/compare.h"
#include "nbx/meta_type_ids.h"
#include "opf/compare.h"
#include "opf/meta_types_filter.h"
#include "opf/object_utils.h"

namespace {

using namespace nbx::compare_rules;
using nbx::NBXCompare;
namespace type = nbx::meta_type;

// One side of the compare: CUSTOMER(ID key) and ORDERS with a relation from CUSTOMER.
struct side {
    explicit side(std::uint32_t kind) : k(kind) {
        customer = k.m.create(type::table, nullptr, "CUSTOMER");
        id = k.m.create(type::column, customer, "ID");
        EXPECT_TRUE(nbx::columns::NBXTableOrViewColumn::setIsPk(id, true));
        orders = k.m.create(type::table, nullptr, "ORDERS");
        relation = k.m.create(type::relation, orders);
        EXPECT_TRUE(k.m.set(relation, 1254, opf::short_property(1)));
        EXPECT_TRUE(k.m.set(relation, 57, opf::reference_property(customer)));
        EXPECT_TRUE(k.m.set(relation, 309, opf::reference_property(primaryKey(customer))));
        k.m.commit();
    }
    static opf::object* primaryKey(const opf::object* t) { return opf::value_of<opf::object*>(*t, 314, nullptr); }
    nbx_test::kind_model k;
    opf::object* customer;
    opf::object* id;
    opf::object* orders;
    opf::object* relation;
};

class ObjectRules : public ::testing::Test {
protected:
    ObjectRules() : left(62), right(62) {}
    std::shared_ptr<opf::compare> run(const NBXCompare::Options& options = {}) {
        left.k.m.commit();
        right.k.m.commit();
        return NBXCompare::createCompare(&left.k.m.model(), &right.k.m.model(), opf::meta_types_filter(), options);
    }
    side left;
    side right;
};

TEST_F(ObjectRules, PrimaryKeysOfPairedTablesPairWhateverTheirNames) {
    ASSERT_TRUE(right.k.m.set(side::primaryKey(right.customer), 1, opf::string_property("CUSTOMER_KEY")));
    const std::shared_ptr<opf::compare> engine = run();
    EXPECT_EQ(engine->counterpart(side::primaryKey(left.customer), true), side::primaryKey(right.customer));
}

TEST_F(ObjectRules, ARenamedRelationIsPairedByItsContent) {
    ASSERT_TRUE(right.k.m.set(right.relation, 1, opf::string_property("PLACED_BY")));
    std::shared_ptr<opf::compare> engine = run();
    EXPECT_EQ(engine->counterpart(left.relation, true), right.relation);
    NBXCompare::Options byContent;
    byContent.matchRelationsByContent = true;
    engine = run(byContent);
    EXPECT_EQ(engine->counterpart(left.relation, true), right.relation);
}

TEST_F(ObjectRules, ByContentEqualNamesWithOtherColumnsAreNotPaired) {
    opf::object* other = right.k.m.create(type::column, right.customer, "CODE");
    ASSERT_TRUE(nbx::columns::NBXTableOrViewColumn::setIsPk(other, true));
    NBXCompare::Options byContent;
    byContent.matchRelationsByContent = true;
    const std::shared_ptr<opf::compare> engine = run(byContent);
    EXPECT_EQ(engine->counterpart(left.relation, true), nullptr);
}

TEST_F(ObjectRules, LoneColumnCheckConstraintsPairWhateverTheirConditions) {
    opf::object* lc = left.k.m.create(type::column_check_constraint, left.id, "CK_A");
    opf::object* rc = right.k.m.create(type::column_check_constraint, right.id, "CK_B");
    ASSERT_TRUE(left.k.m.set(lc, 196, opf::string_property("ID > 0")));
    ASSERT_TRUE(right.k.m.set(rc, 196, opf::string_property("ID > 1")));
    const std::shared_ptr<opf::compare> engine = run();
    EXPECT_EQ(engine->counterpart(lc, true), rc);
}

TEST_F(ObjectRules, NamesAndOwners) {
    const std::shared_ptr<opf::compare> engine = run();
    NBXObjectCompareByName byName(false);
    EXPECT_TRUE(byName.do_it(left.customer, right.customer, *engine));
    EXPECT_FALSE(byName.do_it(left.customer, right.orders, *engine));
    // Out of the way first: one schema holds one table of a name in any
    // letter case.
    ASSERT_TRUE(right.k.m.set(right.customer, 1, opf::string_property("CLIENT")));
    opf::object* lower = right.k.m.create(type::table, nullptr, "customer");
    right.k.m.commit();
    EXPECT_TRUE(byName.do_it(left.customer, lower, *engine));
    EXPECT_FALSE(NBXObjectCompareByName(true).do_it(left.customer, lower, *engine));
}

TEST(ObjectRulesOwners, PublicIsTheDefaultSchemaOfPostgreSQLOnly) {
    for (const auto& [kind, same] : std::vector<std::pair<std::uint32_t, bool>>{{361, true}, {62, false}}) {
        nbx_test::kind_model l(kind);
        nbx_test::kind_model r(kind);
        opf::object* lt = l.m.create(type::table, nullptr, "T");
        opf::object* publicSchema = r.m.create(type::schema, nullptr, "public");
        opf::object* rt = r.m.create(type::table, nullptr, "T");
        ASSERT_TRUE(r.m.set(rt, 54, opf::reference_property(publicSchema)));
        l.m.commit();
        r.m.commit();
        const std::shared_ptr<opf::compare> engine = opf::framework::instance().new_compare(l.m.root(), r.m.root());
        NBXObjectCompareByNameAndOwner rule(false, kind, true);
        EXPECT_EQ(rule.do_it(lt, rt, *engine), same) << "kind " << kind;
    }
}

TEST(ObjectRulesPositions, PartitionsWithGeneratedNamesPairByPosition) {
    nbx_test::kind_model l(62);
    opf::object* a = l.m.create(type::table, nullptr, "A");
    opf::object* b = l.m.create(type::table, nullptr, "B");
    l.m.commit();
    const std::shared_ptr<opf::compare> engine = opf::framework::instance().new_compare(l.m.root(), l.m.root());
    NBXObjectCompareSelect byPosition;
    EXPECT_TRUE(byPosition.do_it(a, a, *engine));
    EXPECT_FALSE(byPosition.do_it(a, b, *engine));
    NBXObjectCompareByPosIfGenName partitions;
    EXPECT_TRUE(partitions.do_it(a, a, *engine));
    ASSERT_TRUE(l.m.set(a, 117, opf::bool_property(true)));
    l.m.commit();
    EXPECT_FALSE(partitions.do_it(a, a, *engine)) << "a named partition is never paired by position";
}

}  // namespace
