// The compare rules of Types, synonyms, displayed child types and the parts
// of views, which properties take part in a compare, and the meta filter of
// a compare between two database kinds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit_services/compare_exclude_rules.h"
#include "edit_services/object_compare_rules.h"
#include "hooks/views/view_or_mview.h"
#include "kind_model.h"
#include "nbx/compare.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/compare.h"
#include "opf/compare_impl.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/meta_types_filter.h"
#include "opf/object_utils.h"

namespace {

using namespace nbx::compare_rules;
using nbx::NBXCompare;
namespace type = nbx::meta_type;

constexpr std::uint32_t rules_name = 1;
constexpr std::uint32_t rules_sql_ddl = 191;
constexpr std::uint32_t rules_referenced_object = 135;
constexpr std::uint32_t rules_referenced_text = 555;
constexpr std::uint32_t rules_displayed_type = 1114;
constexpr std::uint32_t rules_attached_object_type = 1117;

std::shared_ptr<opf::compare> rulesCompare(nbx_test::kind_model& l, nbx_test::kind_model& r,
                                           const NBXCompare::Options& options = {},
                                           NBXCompare::IdMap* leftToRight = nullptr,
                                           NBXCompare::IdMap* rightToLeft = nullptr) {
    l.m.commit();
    r.m.commit();
    return NBXCompare::createCompare(&l.m.model(), &r.m.model(), opf::meta_types_filter(), options, nullptr,
                                     leftToRight, rightToLeft);
}

// The host's datatype conversion between Oracle and SQL Server, between
// names that neither side has for another type.
std::string rulesConvertDatatype(opf::object*, std::string what, std::string text, std::string, std::string) {
    if (what != "Datatype") return {};
    if (text == "VARCHAR2") return "nvarchar(30)";
    if (text == "nvarchar") return "VARCHAR2(30)";
    return "Failed";
}

class TypesOfTwoKinds : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(nbx::NBXObject::addPropConversionHandler(rulesConvertDatatype)); }
    void TearDown() override { ASSERT_TRUE(nbx::NBXObject::addPropConversionHandler({})); }
    nbx_test::kind_model oracle{62};
    nbx_test::kind_model sqlServer{306};
};

TEST_F(TypesOfTwoKinds, BuiltInTypesPairByTheConversionAndUserTypesByName) {
    opf::object* varchar2 = oracle.typeNamed("VARCHAR2");
    opf::object* nvarchar = sqlServer.typeNamed("nvarchar");
    ASSERT_EQ(oracle.typeNamed("NVARCHAR"), nullptr);
    ASSERT_EQ(sqlServer.typeNamed("VARCHAR2"), nullptr);
    ASSERT_TRUE(varchar2 != nullptr && nvarchar != nullptr);
    opf::object* leftAddress = oracle.m.create(type::type, nullptr, "ADDRESS");
    opf::object* rightAddress = sqlServer.m.create(type::type, nullptr, "address");
    // Without id maps the rule's own type map pairs them.
    std::shared_ptr<opf::compare> engine = rulesCompare(oracle, sqlServer);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->counterpart(varchar2, true), nvarchar);
    EXPECT_EQ(engine->counterpart(leftAddress, true), rightAddress);
    // With id maps the pairs go into them, both ways.
    NBXCompare::IdMap leftToRight;
    NBXCompare::IdMap rightToLeft;
    engine = rulesCompare(oracle, sqlServer, {}, &leftToRight, &rightToLeft);
    EXPECT_EQ(engine->counterpart(varchar2, true), nvarchar);
    ASSERT_EQ(leftToRight.count(varchar2->id()), 1u);
    EXPECT_EQ(leftToRight.find(varchar2->id())->second, nvarchar->id());
    ASSERT_EQ(rightToLeft.count(nvarchar->id()), 1u);
    EXPECT_EQ(rightToLeft.find(nvarchar->id())->second, varchar2->id());
    EXPECT_EQ(engine->counterpart(leftAddress, true), rightAddress);
}

TEST(SynonymsFoundAgain, ByNameOrElseByWhatTheyPointTo) {
    struct row {
        const char* what;
        bool otherLeftHasTheRightName;  // a second left synonym bears the right one's name
        bool byText;                    // they point by text rather than by reference
        bool paired;
    };
    const row rows[] = {
        {"a renamed synonym of the same table", false, false, true},
        {"the right name belongs to another left synonym", true, false, false},
        {"a renamed synonym of the same text, in other case", false, true, true},
    };
    for (const row& c : rows) {
        nbx_test::kind_model l(62);
        nbx_test::kind_model r(62);
        opf::object* lt = l.m.create(type::table, nullptr, "ORDERS");
        opf::object* rt = r.m.create(type::table, nullptr, "ORDERS");
        opf::object* ls = l.m.create(type::synonym, nullptr, "ORD");
        opf::object* rs = r.m.create(type::synonym, nullptr, "ORDERS_SYN");
        if (c.byText) {
            ASSERT_TRUE(l.m.set(ls, rules_referenced_text, opf::string_property("sales.orders@remote")));
            ASSERT_TRUE(r.m.set(rs, rules_referenced_text, opf::string_property("SALES.ORDERS@REMOTE")));
        } else {
            ASSERT_TRUE(l.m.set(ls, rules_referenced_object, opf::reference_property(lt)));
            ASSERT_TRUE(r.m.set(rs, rules_referenced_object, opf::reference_property(rt)));
        }
        if (c.otherLeftHasTheRightName) {
            opf::object* other = l.m.create(type::table, nullptr, "OTHER");
            opf::object* named = l.m.create(type::synonym, nullptr, "ORDERS_SYN");
            ASSERT_TRUE(l.m.set(named, rules_referenced_object, opf::reference_property(other)));
        }
        const std::shared_ptr<opf::compare> engine = rulesCompare(l, r);
        ASSERT_NE(engine, nullptr);
        ASSERT_EQ(engine->counterpart(lt, true), rt) << c.what;
        EXPECT_EQ(engine->counterpart(ls, true), c.paired ? rs : nullptr) << c.what;
    }
}

TEST(SynonymsFoundAgain, WithoutAnythingToPointToOnlyTheNameCounts) {
    nbx_test::kind_model l(62);
    nbx_test::kind_model r(62);
    opf::object* ls = l.m.create(type::synonym, nullptr, "S1");
    r.m.create(type::synonym, nullptr, "S2");
    const std::shared_ptr<opf::compare> engine = rulesCompare(l, r);
    EXPECT_EQ(engine->counterpart(ls, true), nullptr);
}

// An entry is named by the type it shows, so the names decide only between
// entries of types without a display name of their own.
TEST(DisplayedChildTypes, PairByTheTypeTheyShow) {
    nbx_test::kind_model l(62);
    opf::object* holder = l.m.create(264, nullptr, "P");
    ASSERT_NE(holder, nullptr);
    const auto entry = [&](int shown) {
        opf::object* e = l.m.create(type::displayed_child_type, holder);
        if (shown != 0) {
            EXPECT_TRUE(l.m.set(e, rules_displayed_type, opf::int_property(shown)));
        }
        return e;
    };
    opf::object* tables = entry(type::table);
    opf::object* tablesAgain = entry(type::table);
    opf::object* views = entry(type::view);
    opf::object* unset = entry(0);
    opf::object* unsetToo = entry(0);
    l.m.commit();
    const std::shared_ptr<opf::compare> engine = opf::framework::instance().new_compare(l.m.root(), l.m.root());
    NBXObjectCompareDisplayedChildType rule(false, nullptr);
    EXPECT_TRUE(rule.do_it(tables, tablesAgain, *engine)) << "the same type shown";
    EXPECT_FALSE(rule.do_it(tables, views, *engine));
    EXPECT_TRUE(rule.do_it(unset, unsetToo, *engine)) << "two unset types count as equal";
    EXPECT_FALSE(rule.do_it(views, unset, *engine));
    const NBXCompare::IdMap ids{{views->id(), unset->id()}};
    EXPECT_TRUE(NBXObjectCompareDisplayedChildType(false, &ids).do_it(views, unset, *engine));
}

// Two versions of a view V over table T(A, B) with two items.
struct view_side {
    explicit view_side(const char* secondItemName) : k(62) {
        t = k.m.create(type::table, nullptr, "T");
        k.m.create(type::column, t, "A");
        k.m.create(type::column, t, "B");
        view = k.m.create(type::view, nullptr, "V");
        core = nbx::views::NBXViewOrMView::select(view);
        first = item("FIRST", "1");
        second = item(secondItemName, "QTY * PRICE");
        k.m.commit();
    }
    opf::object* item(const char* name, const char* sql) {
        opf::object* e = k.m.create(type::expression_column, core, name);
        EXPECT_TRUE(k.m.set(e, rules_sql_ddl, opf::string_property(sql)));
        return e;
    }
    std::vector<opf::object*> viewColumns() const {
        std::vector<opf::object*> out;
        opf::children_by_type(view, out, type::view_column);
        return out;
    }
    nbx_test::kind_model k;
    opf::object* t;
    opf::object* view;
    opf::object* core;
    opf::object* first;
    opf::object* second;
};

TEST(ViewParts, ItemsPairByTextAndViewColumnsByTheirItems) {
    view_side l("TOTAL");
    view_side r("AMOUNT");
    ASSERT_NE(l.core, nullptr);
    ASSERT_TRUE(r.k.m.set(r.second, rules_sql_ddl, opf::string_property("qty*price")));
    NBXCompare::Options normalised;
    normalised.normalizeSqlText = true;
    std::shared_ptr<opf::compare> engine = rulesCompare(l.k, r.k, normalised);
    ASSERT_EQ(engine->counterpart(l.view, true), r.view);
    ASSERT_EQ(engine->counterpart(l.core, true), r.core);
    EXPECT_EQ(engine->counterpart(l.first, true), r.first);
    EXPECT_EQ(engine->counterpart(l.second, true), r.second) << "the same text, however written";
    const std::vector<opf::object*> lc = l.viewColumns();
    const std::vector<opf::object*> rc = r.viewColumns();
    ASSERT_EQ(lc.size(), 2u);
    ASSERT_EQ(rc.size(), 2u);
    ASSERT_NE(nbx::NBXObject::stringProp(lc[1], rules_name), nbx::NBXObject::stringProp(rc[1], rules_name));
    EXPECT_EQ(engine->counterpart(lc[1], true), rc[1]) << "a view column goes with its item, whatever its name";

    // Written differently and not normalised, the texts differ: nothing pairs
    // the items, nor the view columns that show them.
    engine = rulesCompare(l.k, r.k);
    EXPECT_EQ(engine->counterpart(l.second, true), nullptr);
    EXPECT_EQ(engine->counterpart(lc[1], true), nullptr);
}

TEST(ViewParts, AViewColumnNamedLikeAnotherColumnsItemIsNotTakenByName) {
    view_side l("TOTAL");
    view_side r("TOTAL");
    const std::vector<opf::object*> lc = l.viewColumns();
    const std::vector<opf::object*> rc = r.viewColumns();
    ASSERT_EQ(lc.size(), 2u);
    ASSERT_EQ(rc.size(), 2u);
    // The left first column and the right second one are both named X; the
    // left one still shows what the right first one shows.
    ASSERT_TRUE(l.k.m.set(lc[0], rules_name, opf::string_property("X")));
    ASSERT_TRUE(r.k.m.set(rc[1], rules_name, opf::string_property("X")));
    const std::shared_ptr<opf::compare> engine = rulesCompare(l.k, r.k);
    ASSERT_EQ(engine->counterpart(l.first, true), r.first);
    ASSERT_EQ(engine->counterpart(l.second, true), r.second);
    NBXObjectCompareViewColumn rule(false, nullptr);
    EXPECT_TRUE(rule.do_it(lc[0], rc[0], *engine));
    EXPECT_FALSE(rule.do_it(lc[0], rc[1], *engine)) << "the names do not pair it elsewhere";
    EXPECT_TRUE(NBXObjectCompareByName(false).do_it(lc[0], rc[1], *engine)) << "as the names alone would";
    EXPECT_EQ(engine->counterpart(lc[0], true), rc[0]);
}

TEST(ComparedProperties, WhatTakesPartInACompare) {
    struct row {
        std::uint32_t kind;
        std::uint32_t objectType;
        std::uint32_t property;
        std::uint32_t setProperty;  // set to `value` first (0: nothing)
        std::int16_t value;
        bool compared;
    };
    const row rows[] = {
        {62, type::table, 127, 0, 0, true},     // a heap table's storage
        {62, type::table, 127, 371, 2, false},  // an index-organized table's
        {62, type::table, 39, 371, 2, true},    // its comment all the same
        {361, type::table, 127, 0, 0, true},    // only Oracle keeps it apart
        {62, type::column, 814, 0, 0, false},   // a column's default object outside SQL Server
        {306, type::column, 814, 0, 0, true},   // in SQL Server while it has none
        {62, type::column, 1, 0, 0, true},      //
    };
    for (const row& c : rows) {
        nbx_test::kind_model k(c.kind);
        opf::object* t = k.m.create(type::table, nullptr, "T");
        opf::object* o = c.objectType == type::table ? t : k.m.create(c.objectType, t, "C");
        if (c.setProperty != 0) {
            ASSERT_TRUE(k.m.set(o, c.setProperty, opf::short_property(c.value)));
        }
        k.m.commit();
        EXPECT_EQ(propertyCanBeCompared(o, c.property), c.compared)
            << "kind " << c.kind << " type " << c.objectType << " property " << c.property;
    }
}

TEST(CompareFilter, KindsAndFlagsDecideWhatIsCompared) {
    const opf::meta_model& meta = opf::framework::instance().meta_model();
    const opf::meta_object* table = meta.meta_object(type::table);
    const opf::meta_object* package = meta.meta_object(54);
    const opf::meta_object* tableGraphics = meta.meta_object(127);
    ASSERT_TRUE(table && package && tableGraphics);
    ASSERT_TRUE(nbx::NBXDatabase::supportsObjectType(62, 54));
    ASSERT_FALSE(nbx::NBXDatabase::supportsObjectType(361, 54));

    const auto filter = [](std::uint32_t first, std::uint32_t second, bool databaseOnly, bool graphics) {
        return NBXCompare::compareFilter(first, second, databaseOnly, true, graphics, true);
    };
    EXPECT_TRUE(filter(62, 62, true, true)->evaluate(*table));
    EXPECT_TRUE(filter(62, 62, true, true)->evaluate(*package));
    EXPECT_FALSE(filter(62, 361, true, true)->evaluate(*package)) << "both kinds must hold it";
    EXPECT_TRUE(filter(361, 0, true, true)->evaluate(*table));
    EXPECT_TRUE(filter(34, 0, true, true)->evaluate(*table)) << "the generic kind holds every database object";
    EXPECT_FALSE(filter(62, 62, false, false)->evaluate(*tableGraphics)) << "graphics only when asked";
    EXPECT_TRUE(filter(62, 62, false, true)->evaluate(*tableGraphics));
    EXPECT_TRUE(filter(0, 0, true, true)->evaluate(*table)) << "no kind: nothing but the skipped is left out";

    // What the compare skips is never compared, whatever the kinds.
    for (const opf::meta_object* m : meta.meta_object_list()) {
        const opf::abstract_property* skip = m->find_attribute(14);
        const auto* flag = dynamic_cast<const opf::bool_property*>(skip);
        if (flag != nullptr && flag->value() && !m->is_abstract() && m->id() < 49999) {
            EXPECT_FALSE(filter(62, 62, false, true)->evaluate(*m)) << m->id();
            break;
        }
    }
}

TEST(AttachedTypes, LeftOutWhereTheAuxiliaryCompareLeavesTheirTypeOut) {
    nbx_test::kind_model k(62);
    opf::object* subset = k.m.create(4, nullptr, "S");
    ASSERT_NE(subset, nullptr);
    opf::object* attachedTables = k.m.create(type::attached_type, subset);
    opf::object* attachedViews = k.m.create(type::attached_type, subset);
    ASSERT_TRUE(attachedTables && attachedViews);
    ASSERT_TRUE(k.m.set(attachedTables, rules_attached_object_type, opf::int_property(type::table)));
    ASSERT_TRUE(k.m.set(attachedViews, rules_attached_object_type, opf::int_property(type::view)));
    k.m.commit();

    EXPECT_FALSE(NBXAttachedTypeExclude(nullptr).do_it(attachedTables)) << "no auxiliary compare, nothing left out";
    const std::shared_ptr<opf::compare> auxiliary = opf::framework::instance().new_compare(k.m.root(), k.m.root());
    auto* impl = dynamic_cast<opf::compare_impl*>(auxiliary.get());
    ASSERT_NE(impl, nullptr);
    NBXAttachedTypeExclude rule(auxiliary.get());
    EXPECT_FALSE(rule.do_it(attachedViews)) << "an auxiliary compare without filters leaves everything in";
    // A filter of tables only, as the compared filter and as the model's.
    for (const bool asModelFilter : {false, true}) {
        opf::meta_filter_ptr tablesOnly = opf::factor(0, opf::string_property("Table"));
        if (asModelFilter) {
            impl->set_meta_filter(nullptr);
            impl->set_left_insert_filter(tablesOnly.release());
        } else {
            impl->set_meta_filter(tablesOnly.release());
        }
        EXPECT_FALSE(rule.do_it(attachedTables)) << asModelFilter;
        EXPECT_TRUE(rule.do_it(attachedViews)) << asModelFilter;
    }
}

}  // namespace
