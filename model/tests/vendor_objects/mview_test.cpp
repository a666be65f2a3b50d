// Materialized views and their logs: the REFRESH options and what depends
// on them, the defaults they show, a prebuilt table giving up its storage,
// INDEX following USING INDEX, and logs following their master table.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "damaged_model.h"
#include "hooks/database_objects/mview.h"
#include "hooks/database_objects/mview_domain.h"
#include "hooks/database_objects/mview_log.h"
#include "hooks/database_objects/mview_log_domain.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "validate_invariant.h"

namespace {

namespace type = nbx::meta_type;
using nbx::NBXObject;
using namespace nbx::database_objects;

constexpr std::uint32_t mview_test_oracle_11g = 62;

constexpr std::uint32_t tablespace = 131;
constexpr std::uint32_t mview_test_pctfree = 145;
constexpr std::uint32_t cache = 153;
constexpr std::uint32_t table_type = 304;
constexpr std::uint32_t on_prebuilt_table = 377;
constexpr std::uint32_t with_reduced_precision = 378;
constexpr std::uint32_t using_index = 444;
constexpr std::uint32_t index_ref = 445;
constexpr std::uint32_t refresh = 446;
constexpr std::uint32_t refresh_method = 447;
constexpr std::uint32_t refresh_on_commit = 448;
constexpr std::uint32_t refresh_next = 450;
constexpr std::uint32_t rollback_segment = 453;
constexpr std::uint32_t default_rollback_segment = 454;
constexpr std::uint32_t master_site = 455;
constexpr std::uint32_t with_object_id = 461;
constexpr std::uint32_t with_columns = 465;
constexpr std::uint32_t query_optimization = 852;
constexpr std::uint32_t maintained_by = 904;

struct mview_model : nbx_test::kind_model {
    mview_model() : kind_model(mview_test_oracle_11g) {
        mview = m.create(type::materialized_view, nullptr, "MV");
        m.commit();
    }
    bool setBool(opf::object* o, std::uint32_t id, bool v) { return m.set(o, id, opf::bool_property(v)); }
    opf::object* mview = nullptr;
};

TEST(MView, RefreshDefaultsShowWithoutValues) {
    mview_model s;
    EXPECT_EQ(NBXMViewDomain::refreshMethod(s.mview), NBXMViewDomain::FORCE);
    EXPECT_EQ(NBXObject::shortProp(s.mview, refresh_method, 9), NBXMViewDomain::FORCE);
    struct row {
        std::uint32_t id;
        bool shown;
    };
    for (const row r : {row{refresh_on_commit, false}, row{451, false}, row{452, false}, row{master_site, false},
                        row{903, false}, row{query_optimization, true}}) {
        EXPECT_EQ(NBXObject::boolProp(s.mview, r.id, !r.shown), r.shown) << r.id;
    }
    EXPECT_EQ(NBXObject::shortProp(s.mview, maintained_by, 9), 0);
    std::string text;
    ASSERT_TRUE(s.mview->get_property_as_string(refresh_method, text));
    EXPECT_EQ(text, "FORCE");
    ASSERT_TRUE(s.mview->get_property_as_string(maintained_by, text));
    EXPECT_EQ(text, "SYSTEM");
    opf::object* tmpl = s.m.create(type::materialized_view_template, nullptr, "MVT");
    EXPECT_EQ(NBXObject::shortProp(tmpl, refresh_method, 9), NBXMViewDomain::FORCE) << "templates too";
}

TEST(MView, RefreshOptionsNeedRefreshAndGoWithIt) {
    mview_model s;
    for (const std::uint32_t id :
         {refresh_method, refresh_on_commit, refresh_next, rollback_segment, default_rollback_segment, master_site}) {
        EXPECT_FALSE(NBXObject::allowsPropToBeSet(s.mview, id)) << id;
    }
    ASSERT_TRUE(s.setBool(s.mview, refresh, true));
    ASSERT_TRUE(s.m.set(s.mview, refresh_method, opf::short_property(NBXMViewDomain::FAST)));
    ASSERT_TRUE(s.setBool(s.mview, refresh_on_commit, true));
    ASSERT_TRUE(s.m.set(s.mview, refresh_next, opf::string_property("SYSDATE + 1")));
    EXPECT_FALSE(NBXObject::allowsPropToBeSet(s.mview, master_site)) << "needs a rollback segment";
    ASSERT_TRUE(s.setBool(s.mview, default_rollback_segment, true));
    EXPECT_TRUE(NBXObject::allowsPropToBeSet(s.mview, master_site));
    ASSERT_TRUE(s.setBool(s.mview, master_site, true));
    ASSERT_TRUE(s.setBool(s.mview, refresh, false));
    for (const std::uint32_t id :
         {refresh_method, refresh_on_commit, refresh_next, default_rollback_segment, master_site}) {
        EXPECT_FALSE(s.mview->has_local_property(id)) << id;
    }
}

TEST(MView, RollbackSegmentAndTheDefaultOneExcludeEachOther) {
    mview_model s;
    opf::object* segment = s.m.create(type::rollback_segment, nullptr, "RBS1");
    ASSERT_NE(segment, nullptr);
    ASSERT_TRUE(s.setBool(s.mview, refresh, true));
    ASSERT_TRUE(s.setBool(s.mview, default_rollback_segment, true));
    ASSERT_TRUE(s.m.set(s.mview, rollback_segment, opf::reference_property(segment)));
    EXPECT_FALSE(s.mview->has_local_property(default_rollback_segment));
    EXPECT_EQ(NBXMViewDomain::refreshUsingRollbackSegment(s.mview), segment);
    ASSERT_TRUE(s.setBool(s.mview, master_site, true));
    ASSERT_TRUE(s.setBool(s.mview, default_rollback_segment, true));
    EXPECT_FALSE(s.mview->has_local_property(rollback_segment));
    EXPECT_TRUE(s.mview->has_local_property(master_site)) << "the default segment still allows it";
}

TEST(MView, PrebuiltTableGivesUpStorageAndReducedPrecisionGoesWithIt) {
    mview_model s;
    ASSERT_TRUE(s.m.set(s.mview, mview_test_pctfree, opf::long_property(opf::long_int(20))));
    ASSERT_TRUE(s.setBool(s.mview, cache, true));
    opf::object* ts = s.m.create(type::tablespace, nullptr, "TS");
    ASSERT_TRUE(s.m.set(s.mview, tablespace, opf::reference_property(ts)));
    EXPECT_FALSE(NBXObject::allowsPropToBeSet(s.mview, with_reduced_precision));
    ASSERT_TRUE(s.setBool(s.mview, on_prebuilt_table, true));
    for (const std::uint32_t id : {mview_test_pctfree, cache, tablespace})
        EXPECT_FALSE(s.mview->has_local_property(id)) << id;
    ASSERT_TRUE(s.setBool(s.mview, with_reduced_precision, true));
    s.m.begin();
    ASSERT_TRUE(s.mview->delete_property(on_prebuilt_table));
    EXPECT_FALSE(s.mview->has_local_property(with_reduced_precision));
    s.m.commit();
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(s.m.model(), &report)) << report;
}

// Only a damaged file holds reduced precision without a prebuilt table.
TEST(MView, ReducedPrecisionWithoutPrebuiltTableFailsValidation) {
    mview_model s;
    ASSERT_TRUE(s.setBool(s.mview, on_prebuilt_table, true));
    ASSERT_TRUE(s.setBool(s.mview, with_reduced_precision, true));
    s.m.commit();
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(s.m.model(), &report)) << report;
    nbx_test::damaged_model damaged(s.m.model(),
                                    [](std::string& xml) { nbx_test::eraseFirstProperty(xml, on_prebuilt_table); });
    ASSERT_NE(damaged.get(), nullptr);
    EXPECT_FALSE(nbx_test::allValidateHooksPass(*damaged.get(), &report));
}

TEST(MView, IndexFollowsUsingIndex) {
    mview_model s;
    opf::object* table = s.m.create(type::table, nullptr, "T");
    opf::object* index = s.m.create(type::index, table, "IX");
    EXPECT_FALSE(NBXObject::allowsPropToBeSet(s.mview, index_ref));
    ASSERT_TRUE(s.setBool(s.mview, using_index, true));
    EXPECT_TRUE(NBXObject::allowsPropToBeSet(s.mview, index_ref));
    ASSERT_TRUE(s.m.set(s.mview, index_ref, opf::reference_property(index)));
    ASSERT_TRUE(s.setBool(s.mview, using_index, false));
    EXPECT_FALSE(s.mview->has_local_property(index_ref));
}

TEST(MViewLog, NamedFollowsItsTablesKindAndDefaultsCache) {
    mview_model s;
    opf::object* table = s.m.create(type::table, nullptr, "T");
    opf::object* column = s.m.create(type::column, table, "C");
    opf::object* log = s.m.create(type::materialized_view_log, table);
    ASSERT_NE(log, nullptr);
    s.m.commit();
    // The default name, with the blanks a physical model's names may not hold replaced.
    EXPECT_EQ(opf::object_name(log), "Materialized_View_Log");
    EXPECT_FALSE(NBXObject::boolProp(log, cache, true));
    EXPECT_FALSE(s.setBool(log, with_object_id, true)) << "a relational table has no object id";
    s.m.model().rollback_all_transactions();
    ASSERT_TRUE(s.m.set(table, table_type, opf::short_property(1)));
    ASSERT_TRUE(s.setBool(log, with_object_id, true));
    ASSERT_TRUE(s.m.set(table, table_type, opf::short_property(0)));
    EXPECT_FALSE(log->has_local_property(with_object_id));
    EXPECT_EQ(NBXMViewLog::withColumnPosition(log, column), -1);
    opf::vector_property columns;
    columns.push_back(new opf::reference_property(column));
    ASSERT_TRUE(s.m.set(log, with_columns, columns));
    EXPECT_EQ(NBXMViewLog::withColumnPosition(log, column), 0);
}

TEST(MViewLog, AValueFromATemplateThatDoesNotFitStopsBeingInherited) {
    mview_model s;
    opf::object* table = s.m.create(type::table, nullptr, "T");
    opf::object* log = s.m.create(type::materialized_view_log, table);
    opf::object* tmpl = s.m.create(type::materialized_view_log_template, nullptr, "LT");
    s.m.begin();
    ASSERT_TRUE(log->add_inherits_from(tmpl));
    ASSERT_TRUE(s.setBool(tmpl, with_object_id, true));
    EXPECT_TRUE(log->is_not_inheritable(with_object_id));
    EXPECT_FALSE(log->has_property(with_object_id));
}

TEST(MView, TypeTests) {
    mview_model s;
    opf::object* tmpl = s.m.create(type::materialized_view_template, nullptr, "MVT");
    opf::object* column = s.m.create(type::mview_column, s.mview, "C");
    EXPECT_TRUE(NBXMView::isMView(s.mview));
    EXPECT_FALSE(NBXMView::isMView(tmpl));
    EXPECT_TRUE(NBXMViewDomain::isMViewDomain(s.mview));
    EXPECT_TRUE(NBXMViewDomain::isMViewDomain(tmpl));
    EXPECT_TRUE(NBXMViewColumn::isMViewColumn(column));
    EXPECT_TRUE(NBXMViewColumnDomain::isMViewColumnDomain(column));
    EXPECT_FALSE(NBXMViewColumnDomain::isMViewColumnDomain(s.mview));
    EXPECT_FALSE(NBXMView::isMView(nullptr));
}

}  // namespace
