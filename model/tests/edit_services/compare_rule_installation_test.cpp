// Which rules a configured compare holds, by the database kinds of its two
// models and its options: the rules of one kind follow the left model's kind
// only, the database compare's rules come only with a database compare, and
// a later registration for a key replaces the earlier one.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <typeinfo>

#include "edit_services/compare_exclude_rules.h"
#include "edit_services/compare_order_rules.h"
#include "edit_services/find_match_rules.h"
#include "edit_services/object_compare_rules.h"
#include "edit_services/property_compare_rules.h"
#include "kind_model.h"
#include "nbx/compare.h"
#include "nbx/meta_type_ids.h"
#include "opf/compare.h"
#include "opf/compare_impl.h"
#include "opf/meta_types_filter.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::NBXCompare;
using namespace nbx::compare_rules;
namespace type = nbx::meta_type;

constexpr std::uint32_t installed_oracle = 62;
constexpr std::uint32_t installed_postgresql = 361;
constexpr std::uint32_t installed_logical = 321;

struct installation_case {
    const char* what;
    std::uint32_t leftKind;
    std::uint32_t rightKind;
    bool database;
    bool withIdMap;
    bool sequenceValues;       // (36 Sequence, 136..142): missing model values are no difference
    bool mviewColumnDatatype;  // (119, 236): datatype names through the conversion
    bool publicSchema;         // (6 Table, 54 Schema): no schema equals "public"
    bool relationParents;      // (12, 57/309) and (66, 323/324): never a difference
    bool defaultFindMatch;     // pairs by the id map first
};

const installation_case installation_cases[] = {
    {"Oracle database compare", installed_oracle, installed_oracle, true, false, true, true, false, false, false},
    {"Oracle models with an id map", installed_oracle, installed_oracle, false, true, false, true, false, false, true},
    {"Oracle models without an id map", installed_oracle, installed_oracle, false, false, false, true, false, false,
     false},
    {"PostgreSQL database compare", installed_postgresql, installed_postgresql, true, false, false, false, true, false,
     false},
    {"PostgreSQL left, Oracle right", installed_postgresql, installed_oracle, true, false, false, false, true, false,
     false},
    {"Oracle left, PostgreSQL right", installed_oracle, installed_postgresql, true, false, true, true, false, false,
     false},
    {"PostgreSQL models", installed_postgresql, installed_postgresql, false, false, false, false, false, false, false},
    {"logical left, physical right", installed_logical, installed_oracle, false, false, false, false, false, true,
     false},
    {"physical left, logical right", installed_oracle, installed_logical, false, false, false, true, false, true,
     false},
    {"two logical models", installed_logical, installed_logical, false, false, false, false, false, false, false},
};

template <class Rule, class Base>
bool installedIs(const Base* rule) {
    return rule != nullptr && typeid(*rule) == typeid(Rule);
}

// Two models of each kind with one table, made once: a model of a kind is
// costly to make.
struct installed_models {
    std::map<std::uint32_t, std::unique_ptr<nbx_test::kind_model>> first;
    std::map<std::uint32_t, std::unique_ptr<nbx_test::kind_model>> second;
    static nbx_test::kind_model& of(std::map<std::uint32_t, std::unique_ptr<nbx_test::kind_model>>& models,
                                    std::uint32_t kind) {
        std::unique_ptr<nbx_test::kind_model>& m = models[kind];
        if (!m) {
            m = std::make_unique<nbx_test::kind_model>(kind);
            m->m.create(type::table, nullptr, "T");
            m->m.commit();
        }
        return *m;
    }
};

TEST(CompareRuleInstallation, RulesFollowTheKindsAndOptions) {
    installed_models models;
    for (const installation_case& c : installation_cases) {
        SCOPED_TRACE(c.what);
        nbx_test::kind_model& left = installed_models::of(models.first, c.leftKind);
        nbx_test::kind_model& right =
            installed_models::of(c.leftKind == c.rightKind ? models.second : models.first, c.rightKind);
        opf::object* l = opf::child_by_name(left.m.root(), "T", type::table);
        opf::object* r = opf::child_by_name(right.m.root(), "T", type::table);
        ASSERT_TRUE(l != nullptr && r != nullptr);
        NBXCompare::IdMap leftToRight{{l->id(), r->id()}};
        NBXCompare::IdMap rightToLeft{{r->id(), l->id()}};
        NBXCompare::Options options;
        options.compareWithDatabase = c.database;
        const std::shared_ptr<opf::compare> engine =
            NBXCompare::createCompare(&left.m.model(), &right.m.model(), opf::meta_types_filter(), options, nullptr,
                                      c.withIdMap ? &leftToRight : nullptr, c.withIdMap ? &rightToLeft : nullptr);
        ASSERT_NE(engine, nullptr);
        auto* impl = dynamic_cast<opf::compare_impl*>(engine.get());
        ASSERT_NE(impl, nullptr);
        const opf::compare_rule_tables& rules = impl->rules();
        const auto property = [&](std::uint32_t t, std::uint32_t p) { return rules.property_compare.lookup({t, p}); };

        for (std::uint32_t p = 136; p <= 142; ++p)
            EXPECT_EQ(installedIs<NBXCompareNoModelValueSet>(property(36, p)), c.sequenceValues) << p;
        EXPECT_EQ(installedIs<NBXCompareDatatypeName>(property(119, 236)), c.mviewColumnDatatype);
        EXPECT_EQ(installedIs<NBXComparePropertyDefaultValue>(property(type::table, 54)), c.publicSchema);
        for (const auto& [t, p] : {std::pair{12u, 57u}, {12u, 309u}, {66u, 323u}, {66u, 324u}})
            EXPECT_EQ(installedIs<NBXCompareRelationParentProperty>(property(t, p)), c.relationParents)
                << t << "/" << p;
        EXPECT_EQ(installedIs<NBXDefaultObjectFindMatchRule>(rules.find_match.fallback.get()), c.defaultFindMatch);
        EXPECT_EQ(impl->known_pairs_map(), c.withIdMap ? &leftToRight : nullptr);

        // What only a database compare has, and the default it replaces.
        EXPECT_EQ(installedIs<NBXObjectCompareByPosIfGenName>(rules.object_compare.per_key.find(48)), c.database);
        EXPECT_EQ(installedIs<NBXCompareGetChildrenInPhysicalLeafOrder>(rules.get_children.per_key.find({6, 7})),
                  c.database);
        EXPECT_EQ(installedIs<NBXCompareAlsoSetGenerateName>(rules.post_property_set.find({206, 1})), c.database);
        EXPECT_EQ(installedIs<NBXObjectOrderSorter>(rules.object_sorter.per_key.find(7)), c.database);
        if (c.database)
            EXPECT_TRUE(installedIs<NBXDefaultDatabaseObjectCompareRule>(rules.object_compare.fallback.get()));
        else
            EXPECT_TRUE(installedIs<NBXDefaultM2MObjectCompareRule>(rules.object_compare.fallback.get()));

        // Rules of every compare.
        EXPECT_TRUE(installedIs<NBXObjectCompareTable>(rules.object_compare.per_key.find(type::table)));
        EXPECT_TRUE(installedIs<NBXCompareTableName>(property(type::table, 1))) << "replaces the name rule of all";
        EXPECT_TRUE(installedIs<NBXPropertyNameCompareRule>(property(type::view, 1)));
        EXPECT_TRUE(installedIs<NBXCompareDatatypeSizeProperty>(property(type::column, 874)));
        const auto& effective = rules.effective_value_properties;
        const auto holds = [&](std::uint32_t t, std::uint32_t p) {
            const auto [first, last] = effective.equal_range(t);
            for (auto it = first; it != last; ++it)
                if (it->second == p) return true;
            return false;
        };
        EXPECT_TRUE(holds(type::column, 38));
        EXPECT_TRUE(holds(40, 191));
    }
}

TEST(CompareRuleInstallation, XmlSchemaCollectionTextsCompareNormalisedWhateverTheOption) {
    nbx_test::kind_model left(installed_oracle);
    nbx_test::kind_model right(installed_oracle);
    opf::object* l = left.m.create(type::view, nullptr, "V");
    opf::object* r = right.m.create(type::view, nullptr, "V");
    left.m.commit();
    right.m.commit();
    NBXCompare::Options options;
    options.normalizeSqlText = false;
    const std::shared_ptr<opf::compare> engine =
        NBXCompare::createCompare(&left.m.model(), &right.m.model(), opf::meta_types_filter(), options);
    auto* impl = dynamic_cast<opf::compare_impl*>(engine.get());
    ASSERT_NE(impl, nullptr);
    const opf::string_property plain("select a,b from t");
    const opf::string_property spread("SELECT A, B\n  FROM T");
    opf::property_compare_rule* xml = impl->rules().property_compare.lookup({340, 609});
    opf::property_compare_rule* view = impl->rules().property_compare.lookup({type::view, 609});
    ASSERT_TRUE(xml != nullptr && view != nullptr);
    EXPECT_TRUE(xml->do_it(609, l, r, &plain, &spread, *engine)) << "the later registration normalises";
    EXPECT_FALSE(view->do_it(609, l, r, &plain, &spread, *engine)) << "a view's text follows the option";
}

}  // namespace
