// What the compare leaves out and hides, and the merge-time rules.

#include <gtest/gtest.h>

#include "edit_services/compare_exclude_rules.h"
#include "kind_model.h"
#include "naming_model.h"
#include "nbx/compare.h"
#include "nbx/script_properties.h"
#include "opf/compare.h"
#include "opf/compare_nodes.h"
#include "opf/meta_types_filter.h"

namespace {

using namespace nbx::compare_rules;
using nbx::NBXCompare;
namespace type = nbx::meta_type;

TEST(CompareExcludeRules, NotNullConstraintsOnlyInOracleModels) {
    EXPECT_FALSE(NBXFilterNotNullConstraint(62).do_it(nullptr));
    EXPECT_FALSE(NBXFilterNotNullConstraint(359).do_it(nullptr));
    EXPECT_TRUE(NBXFilterNotNullConstraint(305).do_it(nullptr));
    EXPECT_TRUE(NBXFilterNotNullConstraint(306).do_it(nullptr));
}

TEST(CompareExcludeRules, PropertiesLeftOut) {
    NBXGenericPropertExclude generic;
    EXPECT_TRUE(generic.do_it(42, 268));
    EXPECT_FALSE(generic.do_it(42, 191));
    NBXDefaultDBPropertExclude scripts;
    std::uint32_t script = 0;
    for (std::uint32_t p = 1; p < 1500 && script == 0; ++p)
        if (nbx::isTypeScriptProperty(p)) script = p;
    ASSERT_NE(script, 0u);
    EXPECT_TRUE(scripts.do_it(6, script));
    EXPECT_FALSE(scripts.do_it(6, 1));
}

TEST(CompareExcludeRules, FiguresOfTypesTheCompareLeavesOut) {
    nbx_test::object_test_model m;
    opf::object* diagram = m.root()->child_at(type::model_subset, 0)->child_at(type::diagram, 0);
    ASSERT_NE(diagram, nullptr);
    opf::object* tableFigure = m.create(127, diagram);
    opf::object* viewFigure = m.create(131, diagram);
    m.commit();
    ASSERT_NE(tableFigure, nullptr);
    ASSERT_NE(viewFigure, nullptr);
    const opf::meta_types_filter viewsOnly(opf::meta_types_filter::filter_item{
        opf::meta_type::model, {}, {opf::meta_types_filter::filter_item{14, {}, {}}}});
    NBXDrawableExclude exclude(viewsOnly);
    EXPECT_TRUE(exclude.do_it(tableFigure));
    EXPECT_FALSE(exclude.do_it(viewFigure));
    EXPECT_FALSE(NBXDrawableExclude(opf::meta_types_filter()).do_it(tableFigure)) << "no filter leaves nothing out";
}

class CompareNodeRules : public ::testing::Test {
protected:
    CompareNodeRules() : left(62), right(62) {}
    std::shared_ptr<opf::compare> run(const NBXCompare::Options& options,
                                      const NBXCompare::InstanceSelection* selection = nullptr) {
        left.m.commit();
        right.m.commit();
        return NBXCompare::createCompare(&left.m.model(), &right.m.model(), opf::meta_types_filter(), options, nullptr,
                                         nullptr, nullptr, selection);
    }
    nbx_test::kind_model left;
    nbx_test::kind_model right;
};

TEST_F(CompareNodeRules, AnInstanceSelectionHidesTheUnselectedTopLevelObjects) {
    opf::object* l1 = left.m.create(type::table, nullptr, "T1");
    opf::object* l2 = left.m.create(type::table, nullptr, "T2");
    opf::object* r1 = right.m.create(type::table, nullptr, "T1");
    opf::object* r2 = right.m.create(type::table, nullptr, "T2");
    opf::object* lv = left.m.create(type::view, nullptr, "V");
    opf::object* rv = right.m.create(type::view, nullptr, "V");
    right.m.commit();
    const NBXCompare::InstanceSelection selection{{type::table, {r1->id()}}};
    const std::shared_ptr<opf::compare> engine = run(NBXCompare::Options{}, &selection);
    NBXDefaultM2MObjectNodeFilter filter(&selection);
    ASSERT_NE(engine->find_node(l1, r1), nullptr);
    EXPECT_FALSE(filter.do_it(*engine->find_node(l1, r1)));
    EXPECT_TRUE(filter.do_it(*engine->find_node(l2, r2)));
    const opf::object_node* view = engine->find_node(lv, rv);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(filter.do_it(*view)) << "a type without a selection entry stays";
}

TEST_F(CompareNodeRules, LocalPropertiesOnlyHidesWhatNeitherSideHoldsItself) {
    opf::object* l = left.m.create(type::table, nullptr, "T");
    opf::object* r = right.m.create(type::table, nullptr, "T");
    ASSERT_TRUE(left.m.set(l, 4, opf::string_property("a note")));
    const std::shared_ptr<opf::compare> engine = run(NBXCompare::Options{});
    const opf::object_node* node = engine->find_node(l, r);
    ASSERT_NE(node, nullptr);
    std::vector<opf::property_node*> properties;
    node->property_nodes(properties);
    NBXGenericAllowsPropertyFilter localOnly(true);
    NBXGenericAllowsPropertyFilter all(false);
    std::size_t hiddenByLocal = 0;
    for (const opf::property_node* p : properties) {
        const bool neitherLocal = !l->has_local_property(p->property_id()) && !r->has_local_property(p->property_id());
        if (neitherLocal) {
            EXPECT_TRUE(localOnly.do_it(*p)) << p->property_id();
            ++hiddenByLocal;
        }
    }
    EXPECT_GT(hiddenByLocal, 0u);
}

TEST(CompareMergeRules, AMergedConstraintNameIsGeneratedAndAnFKColumnFollowsItsRelations) {
    edit_services_test::naming_model n;
    n.makeCustomerAndOrders();
    opf::object* r = n.relation(n.customer, n.orders);
    opf::object* check = n.m.create(type::table_check_constraint, n.orders);
    n.m.commit();
    opf::object* fk = n.fkColumnOf(r);
    ASSERT_NE(fk, nullptr);
    std::vector<opf::object*> dependsOn;
    NBXColumnDependency dependency;
    EXPECT_EQ(dependency.do_it(dependsOn, fk), (std::vector<opf::object*>{r}));
    dependsOn.clear();
    EXPECT_TRUE(dependency.do_it(dependsOn, n.id).empty());

    n.m.begin();
    const std::shared_ptr<opf::compare> engine = opf::framework::instance().new_compare(n.root(), n.root());
    EXPECT_TRUE(NBXCompareAlsoSetGenerateName().do_it(check, check, 1, true, *engine));
    n.m.commit();
    EXPECT_TRUE(opf::value_of<bool>(*check, 117, false));
}

}  // namespace
