// Cycles of identifying relations are refused, whichever change would close
// one, and the cycle test ends on any model, also one that already holds a
// cycle or a chain far longer than any model draws.

#include <gtest/gtest.h>

#include "hooks/relations/relation_base_domain.h"
#include "nbx/exception_handlers.h"
#include "relation_fixture.h"

namespace {

using namespace relations_test;
namespace ex = nbx::NBXException;

class IdentifyingCycles : public ::testing::Test, protected relation_model {
protected:
    void SetUp() override {
        a = table("A");
        keyColumn(a, "AID");
        b = table("B");
        keyColumn(b, "BID");
        c = table("C");
        keyColumn(c, "CID");
        ab = relation(a, b, 2);
        bc = relation(b, c, 2);
        m.commit();
        ex::setExceptionHandler(ex::RelIllegalCycle, [this](ex::exception_data& data) {
            const auto& cycle = dynamic_cast<ex::NBXRelIllegalCycleException&>(data);
            told.push_back(cycle.path());
            return 0;
        });
    }
    void TearDown() override { ex::setExceptionHandler(ex::RelIllegalCycle, {}); }

    opf::object *a = nullptr, *b = nullptr, *c = nullptr, *ab = nullptr, *bc = nullptr;
    std::vector<std::vector<opf::object*>> told;
};

TEST_F(IdentifyingCycles, TheTestFindsTheCycleAndItsTables) {
    std::vector<opf::object*> path;
    EXPECT_TRUE(NBXTableOrViewRelation::identifyingRelationBetweenTablesWouldIntroduceIllegalCycle(c, a, &path));
    EXPECT_EQ(path, (std::vector<opf::object*>{c, b}));
    EXPECT_FALSE(NBXTableOrViewRelation::identifyingRelationBetweenTablesWouldIntroduceIllegalCycle(a, c, nullptr));
    EXPECT_TRUE(NBXTableOrViewRelation::identifyingRelationBetweenTablesWouldIntroduceIllegalCycle(a, a, nullptr));
}

TEST_F(IdentifyingCycles, EveryChangeThatWouldCloseACycleIsRefused) {
    struct closing_change {
        const char* what;
        std::int16_t type_before;
        std::uint32_t property;
        std::int16_t type_after;
    };
    const closing_change cases[] = {
        {"made identifying", 1, prop::relation_type, 2},
        {"made a subtype relation", 1, prop::relation_type, 6},
        {"given the closing parent", 2, prop::parent_table, 2},
    };
    for (const closing_change& change : cases) {
        SCOPED_TRACE(change.what);
        told.clear();
        // C -> A, not yet closing the cycle.
        opf::object* ca = m.create(type::relation, a);
        ASSERT_TRUE(m.set(ca, prop::relation_type, opf::short_property(change.type_before)));
        if (change.property != prop::parent_table) {
            ASSERT_TRUE(m.set(ca, prop::parent_table, opf::reference_property(c)));
        }
        m.commit();
        const std::string before = fileBytes();
        const bool done = change.property == prop::parent_table
                              ? m.set(ca, prop::parent_table, opf::reference_property(c))
                              : m.set(ca, prop::relation_type, opf::short_property(change.type_after));
        m.commit();
        EXPECT_FALSE(done);
        EXPECT_TRUE(fileBytes() == before);
        ASSERT_EQ(told.size(), 1u) << "the host is told once";
        EXPECT_EQ(told.front().front(), c);
        m.begin();
        ASSERT_TRUE(opf::framework::instance().delete_object(ca));
        m.commit();
    }
}

TEST_F(IdentifyingCycles, MovingARelationToAChildThatClosesACycleIsRefused) {
    opf::object* d = table("D");
    opf::object* cd = relation(c, d, 2);
    m.commit();
    m.begin();
    EXPECT_FALSE(cd->set_owner(a)) << "A -> B -> C -> A";
    m.commit();
    EXPECT_EQ(cd->owner(), d);
}

// A model can already hold a cycle (a template made its relations
// identifying, or the file came that way): every walk still ends.
TEST_F(IdentifyingCycles, AnExistingCycleDoesNotTrapTheWalk) {
    opf::object* kind = m.create(type::relation_template, nullptr, "Identifying");
    ASSERT_TRUE(m.set(kind, prop::relation_type, opf::short_property(1)));
    opf::object* ca = m.create(type::relation, a);
    ASSERT_TRUE(m.set(ca, prop::parent_table, opf::reference_property(c)));
    m.begin();
    ASSERT_TRUE(ca->cancel_inherits_from());
    ASSERT_TRUE(ca->add_inherits_from(kind));
    m.commit();
    ASSERT_TRUE(m.set(kind, prop::relation_type, opf::short_property(2)));
    m.commit();
    ASSERT_TRUE(nbx::relations::NBXRelationBaseDomain::identifying(ca));

    opf::object* d = table("D");
    m.commit();
    EXPECT_FALSE(NBXTableOrViewRelation::identifyingRelationBetweenTablesWouldIntroduceIllegalCycle(d, a, nullptr));
    EXPECT_TRUE(NBXTableOrViewRelation::identifyingRelationBetweenTablesWouldIntroduceIllegalCycle(a, a, nullptr));
    std::vector<opf::object*> path;
    EXPECT_TRUE(NBXTableOrViewRelation::identifyingRelationBetweenTablesWouldIntroduceIllegalCycle(b, a, &path));
}

TEST_F(IdentifyingCycles, ALongChainHasNoDepthToFallOff) {
    // Far deeper than a recursive walk with a depth limit would follow.
    constexpr int length = 1000;
    std::vector<opf::object*> chain{c};
    for (int i = 0; i < length; ++i) {
        opf::object* next = table("T" + std::to_string(i));
        opf::object* r = m.create(type::relation, next);
        ASSERT_TRUE(m.set(r, prop::relation_type, opf::short_property(2)));
        ASSERT_TRUE(m.set(r, prop::parent_table, opf::reference_property(chain.back())));
        chain.push_back(next);
    }
    m.commit();
    EXPECT_TRUE(
        NBXTableOrViewRelation::identifyingRelationBetweenTablesWouldIntroduceIllegalCycle(chain.back(), a, nullptr));
    EXPECT_FALSE(
        NBXTableOrViewRelation::identifyingRelationBetweenTablesWouldIntroduceIllegalCycle(a, chain.back(), nullptr));
}

}  // namespace
