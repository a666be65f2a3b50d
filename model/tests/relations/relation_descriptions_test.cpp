// What a relation says about itself: the cardinality text at each end of its
// line, the defaults a relation reads, the Deferrable/Deferred rule and the
// completeness messages.

#include <gtest/gtest.h>

#include <string>

#include "hooks/relations/relation_base_domain.h"
#include "hooks/relations/relation_domain.h"
#include "hooks/relations/relation_drawable.h"
#include "nbx/domain_values.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "relation_fixture.h"

namespace {

using namespace relations_test;
using nbx::NBXModel;
using nbx::relations::NBXRelationBaseDomain;
using nbx::relations::NBXRelationDomain;

constexpr std::uint32_t enabled = 7;
constexpr std::uint32_t deferrable = 198;
constexpr std::uint32_t deferred = 199;
constexpr std::uint32_t delete_rule = 330;
constexpr std::uint32_t child_cardinality = 539;
constexpr std::uint32_t child_number = 540;
constexpr std::uint32_t child_condition = 541;
constexpr std::uint32_t parent_cardinality = 542;
constexpr std::uint32_t parent_number = 543;
constexpr std::uint32_t match_type = 646;
constexpr std::uint32_t enable_query_optimization = 852;
constexpr std::int16_t unset = -1;

class RelationDescriptions : public ::testing::Test, protected relation_model {
protected:
    void SetUp() override {
        parent = table("P");
        keyColumn(parent, "ID");
        child = table("C");
        r = relation(parent, child);
        m.commit();
    }
    // Sets the short property, or deletes it for `unset`.
    void shortValue(std::uint32_t id, std::int16_t value) {
        if (value == unset) {
            m.begin();
            if (r->has_local_property(id)) {
                ASSERT_TRUE(r->delete_property(id));
            }
        } else {
            ASSERT_TRUE(m.set(r, id, opf::short_property(value)));
        }
    }
    void text(std::uint32_t id, const std::string& value) {
        if (value.empty()) {
            m.begin();
            if (r->has_local_property(id)) {
                ASSERT_TRUE(r->delete_property(id));
            }
        } else {
            ASSERT_TRUE(m.set(r, id, opf::string_property(value)));
        }
    }
    opf::object *parent = nullptr, *child = nullptr, *r = nullptr;
};

struct end_case {
    std::int16_t cardinality;  // unset: the default
    std::int16_t optionality;
    std::string number;
    std::string condition;
    std::string uml;
    std::string letters;  // IDEF1X, IE and Barker
};

TEST_F(RelationDescriptions, ChildCardinalityNamesInEveryNotation) {
    const end_case cases[] = {
        {0, 0, "", "", "0..1", "Z"},     {0, 2, "", "", "0..1", "Z"},
        {0, 1, "", "", "1", "1"},        {0, 7, "", "", "", ""},
        {1, 0, "", "", "*", ""},         {1, 1, "", "", "1..*", "P"},
        {unset, unset, "", "", "*", ""},  // many and optional when unset
        {2, 0, "", "", "0..?", ""},      {2, 1, "", "", "1..?", ""},
        {2, 0, "5", "=", "0..5", "5"},   {2, 1, "5", ">=", "1..5", ">= 5"},
        {2, 1, "", ">=", "1..?", ">="},  {2, 3, "5", "", "", "5"},
        {9, 0, "", "", "0..", ""},       {9, 1, "", "", "1..", ""},
    };
    for (const end_case& c : cases) {
        shortValue(child_cardinality, c.cardinality);
        shortValue(prop::child_optionality, c.optionality);
        text(child_number, c.number);
        text(child_condition, c.condition);
        SCOPED_TRACE(testing::Message() << "cardinality " << c.cardinality << ", optionality " << c.optionality
                                        << ", number '" << c.number << "', condition '" << c.condition << "'");
        EXPECT_EQ(NBXRelationBaseDomain::childCardinalityName(r, NBXModel::UML), c.uml);
        for (const NBXModel::NOTATION notation : {NBXModel::IDEF1X, NBXModel::IE, NBXModel::Barker})
            EXPECT_EQ(NBXRelationBaseDomain::childCardinalityName(r, notation), c.letters) << "notation " << notation;
    }
}

TEST_F(RelationDescriptions, TheParentEndIsNamedOnlyInUml) {
    const end_case cases[] = {
        {unset, unset, "", "", "0..1", ""},  // one and optional when unset
        {0, 1, "", "", "1", ""},
        {1, 0, "", "", "*", ""},
        {1, 1, "", "", "1..*", ""},
        {2, 1, "3", "", "1..3", ""},
        {2, 2, "", "", "0..?", ""},
    };
    for (const end_case& c : cases) {
        shortValue(parent_cardinality, c.cardinality);
        shortValue(prop::parent_optionality, c.optionality);
        text(parent_number, c.number);
        SCOPED_TRACE(testing::Message() << "cardinality " << c.cardinality << ", optionality " << c.optionality);
        EXPECT_EQ(NBXRelationBaseDomain::parentCardinalityName(r, NBXModel::UML), c.uml);
        for (const NBXModel::NOTATION notation : {NBXModel::IDEF1X, NBXModel::IE, NBXModel::Barker})
            EXPECT_EQ(NBXRelationBaseDomain::parentCardinalityName(r, notation), "");
    }
}

TEST_F(RelationDescriptions, RelationsAndTemplatesReadTheirDefaults) {
    opf::object* relation_template = m.create(type::relation_template);
    ASSERT_NE(relation_template, nullptr);
    m.commit();
    for (const opf::object* o : {r, relation_template}) {
        SCOPED_TRACE(o->type());
        EXPECT_TRUE(opf::value_of<bool>(*o, enabled, false));
        EXPECT_TRUE(opf::value_of<bool>(*o, enable_query_optimization, false));
        EXPECT_EQ(opf::value_of<std::int32_t>(*o, delete_rule, -1), 0);
        EXPECT_EQ(opf::value_of<std::int32_t>(*o, match_type, -1), 2);
    }
    ASSERT_TRUE(m.set(r, match_type, opf::int_property(1)));
    ASSERT_TRUE(m.set(r, enabled, opf::bool_property(false)));
    EXPECT_EQ(opf::value_of<std::int32_t>(*r, match_type, -1), 1) << "a value of its own wins";
    EXPECT_FALSE(opf::value_of<bool>(*r, enabled, true));
}

TEST_F(RelationDescriptions, ClearingDeferrableClearsDeferredOnlyInPostgreSql82) {
    struct db_case {
        std::uint32_t kind;
        bool deferred_kept;
    };
    for (const db_case c : {db_case{0, true}, db_case{type::postgresql_8_2, false}}) {
        SCOPED_TRACE(c.kind);
        if (c.kind != 0) {
            ASSERT_NE(m.useDatabase(c.kind), nullptr);
        }
        ASSERT_TRUE(m.set(r, deferrable, opf::bool_property(true)));
        ASSERT_TRUE(m.set(r, deferred, opf::bool_property(true)));
        m.commit();
        const std::string before = m.bytes();

        ASSERT_TRUE(m.set(r, deferrable, opf::bool_property(false)));
        m.commit();
        EXPECT_EQ(r->has_local_property(deferred), c.deferred_kept);
        EXPECT_EQ(nbx::NBXObject::allowsPropToBeSet(r, deferred), c.deferred_kept);
        m.model().undo();
        EXPECT_EQ(m.bytes(), before) << "one undo brings Deferred back";

        m.begin();
        ASSERT_TRUE(r->delete_property(deferrable));
        m.commit();
        EXPECT_EQ(r->has_local_property(deferred), c.deferred_kept) << "deleting Deferrable runs the rule too";
        m.model().undo();
    }
}

TEST_F(RelationDescriptions, TheRuleTableAllowsDeferredOnlyOnADeferrableRelationIn82) {
    ASSERT_NE(m.useDatabase(type::postgresql_8_2), nullptr);
    m.commit();
    EXPECT_FALSE(NBXRelationDomain::relationDomainAllowsPropToBeSet(r, deferred));
    EXPECT_TRUE(NBXRelationDomain::relationDomainAllowsPropToBeSet(r, deferrable));
    ASSERT_TRUE(m.set(r, deferrable, opf::bool_property(true)));
    EXPECT_TRUE(NBXRelationDomain::relationDomainAllowsPropToBeSet(r, deferred));
    EXPECT_TRUE(nbx::NBXObject::property1DependsOnProperty2(type::relation, deferred, deferrable));
}

TEST_F(RelationDescriptions, CompletenessNamesAMissingParentAndARecursiveRelationPairingColumnsWithThemselves) {
    std::string text = "earlier";
    EXPECT_TRUE(nbx::NBXObject::isComplete(r, &text, false));
    EXPECT_EQ(text, "earlier");

    opf::object* orphan = m.create(type::relation, child);
    m.commit();
    text.clear();
    EXPECT_FALSE(nbx::NBXObject::isComplete(orphan, &text, false));
    EXPECT_NE(text.find(" has not been assigned a parent."), std::string::npos) << text;
    EXPECT_EQ(text.rfind(nbx::NBXObject::metaName(orphan) + " ", 0), 0u) << text;
    EXPECT_FALSE(NBXTableOrViewRelation::relationIsComplete(orphan, nullptr));

    // A recursive relation whose one pair names the same column twice.
    opf::object* id = parent->child_at(type::column, 0);
    opf::object* self = m.create(type::relation, parent);
    ASSERT_TRUE(m.set(self, prop::parent_table, opf::reference_property(parent)));
    ASSERT_TRUE(m.set(self, prop::migrate_option, opf::short_property(1)));
    ASSERT_NE(NBXTableOrViewRelation::addParentChildRefPair(self, id, id), nullptr);
    m.commit();
    text = "first";
    EXPECT_FALSE(NBXTableOrViewRelation::relationIsComplete(self, &text));
    EXPECT_EQ(text, "first\nRecursive " + nbx::NBXObject::metaName(self) + " " + opf::object_full_path_name(self) +
                        " has all the same FKs as PKs");

    // One pair with two different columns makes it complete.
    opf::object* other = column(parent, "OTHER");
    ASSERT_NE(NBXTableOrViewRelation::addParentChildRefPair(self, id, other), nullptr);
    m.commit();
    EXPECT_TRUE(NBXTableOrViewRelation::relationIsComplete(self, nullptr));
}

}  // namespace

namespace {

using nbx::relations::NBXRelationDrawable;
using nbx::relations::NBXViewRelationDomain;

TEST_F(RelationDescriptions, ALineEndWithoutStoredPositionIsPlacedByTheDiagram) {
    constexpr std::uint32_t source_end = 552;
    constexpr std::uint32_t target_end = 553;
    opf::object* diagram = m.create(type::diagram, m.create(type::model_subset));
    opf::object* line = m.create(type::relation_graphics, diagram);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(NBXRelationDrawable::isRelationDrawable(line));
    EXPECT_FALSE(NBXRelationDrawable::isRelationDrawable(r));

    nbx::OPFPoint point{7, 8};
    EXPECT_FALSE(NBXRelationDrawable::endpointPosition(line, point, true));
    EXPECT_EQ(point, (nbx::OPFPoint{0, 0}));
    EXPECT_TRUE(NBXRelationDrawable::endpointIsAutoPositioned(line, true));

    ASSERT_TRUE(m.set(line, target_end, nbx::point_property(nbx::OPFPoint{30, 40})));
    m.commit();
    EXPECT_TRUE(NBXRelationDrawable::endpointPosition(line, point, true));
    EXPECT_EQ(point, (nbx::OPFPoint{30, 40}));
    EXPECT_FALSE(NBXRelationDrawable::endpointIsAutoPositioned(line, true));
    EXPECT_TRUE(NBXRelationDrawable::endpointIsAutoPositioned(line, false)) << "the source end has none";
    EXPECT_FALSE(line->has_local_property(source_end));
}

TEST_F(RelationDescriptions, ABuiltInRelationTemplateTakesTheValuesOfTheModelsOwn) {
    const opf::object* built_in = m.root()->child_at(type::relation_template, 0);
    ASSERT_NE(built_in, nullptr);
    opf::object* made = m.create(type::relation_template);
    ASSERT_TRUE(NBXViewRelationDomain::initializeAsDefault(made));
    m.commit();
    for (const std::uint32_t id : {1254u, 539u, 542u, 545u, 1u}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(made->has_local_property(id));
        EXPECT_TRUE(made->get_property(id)->equals(built_in->get_property(id).get()));
    }
    EXPECT_EQ(NBXRelationBaseDomain::type(made), NBXRelationBaseDomain::NonIdentifying);
    EXPECT_FALSE(NBXViewRelationDomain::initializeAsDefault(nullptr));
}

}  // namespace
