// A model compare filter: the types it filterOffers ("Meta Types") are computed
// when it is made and follow its options and its model source's target kind,
// keeping what the user chose; the objects chosen under "Instances" follow
// the types "Meta Types" keeps.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_compare_filter.h"
#include "object_test_model.h"
#include "opf/message.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace nbx {
namespace {

using Filter = NBXModelCompareFilter;
namespace type = meta_type;

constexpr std::uint32_t cf_meta_types = 659;
constexpr std::uint32_t cf_instances = 1273;
constexpr std::uint32_t cf_only_database_objects = 1269;
constexpr std::uint32_t cf_inherits_related = 1270;
constexpr std::uint32_t cf_script_related = 1271;
constexpr std::uint32_t cf_graphics_related = 1272;
constexpr std::uint32_t cf_target_kind = 1276;

bool filterOffers(const opf::object* filter, std::uint32_t t) { return Filter::metaTypes(filter).has_child(t); }

// A filter as the user makes one: in its own transaction.
opf::object* newCompareFilter(nbx_test::object_test_model& m, opf::object* owner = nullptr) {
    opf::object* f = m.create(type::model_compare_filter, owner);
    m.commit();
    return f;
}

bool setFilterFlag(nbx_test::object_test_model& m, opf::object* f, std::uint32_t option, bool on) {
    const bool set = m.set(f, option, opf::bool_property(on));
    m.commit();
    return set;
}

const opf::meta_object& compareFilterMetaOf(nbx_test::object_test_model& m, std::uint32_t t) {
    return *NBXModel::metaObject(&m.model(), t);
}

// "Meta Types" without the child item of the type, as the user's unticking gives it.
bool untickFilterType(nbx_test::object_test_model& m, opf::object* f, std::uint32_t t) {
    opf::meta_types_filter::filter_item item = Filter::metaTypes(f);
    if (!item.remove_child(t)) return false;
    const bool set = m.set(f, cf_meta_types, meta_filter_property(NBXMetaFilter{opf::meta_types_filter(item)}));
    m.commit();
    return set;
}

TEST(ModelCompareFilter, ANewFilterOffersWhatItsModelsKindHolds) {
    nbx_test::object_test_model oracle;
    ASSERT_NE(oracle.useDatabase(type::oracle_11g), nullptr);
    const opf::object* in_oracle = newCompareFilter(oracle);
    EXPECT_EQ(Filter::metaTypes(in_oracle).type, 1u) << "the top item is the model";
    EXPECT_TRUE(filterOffers(in_oracle, type::table));
    EXPECT_TRUE(filterOffers(in_oracle, type::materialized_view));

    nbx_test::object_test_model mysql;
    ASSERT_NE(mysql.useDatabase(type::mysql_5_0), nullptr);
    const opf::object* in_mysql = newCompareFilter(mysql);
    EXPECT_TRUE(filterOffers(in_mysql, type::table));
    EXPECT_FALSE(filterOffers(in_mysql, type::materialized_view)) << "MySQL 5.0 has none";

    // Without a database the model is generic: every database object type.
    nbx_test::object_test_model generic;
    ASSERT_TRUE(generic.dropDatabase());
    generic.commit();
    const opf::object* in_generic = newCompareFilter(generic);
    EXPECT_EQ(Filter::readFilterSettings(in_generic).kind, 34u);
    EXPECT_TRUE(filterOffers(in_generic, type::table));
    EXPECT_TRUE(filterOffers(in_generic, type::materialized_view));
}

// A merge, a paste or a reverse-engineering run brings the filter's own value.
TEST(ModelCompareFilter, AFilterMadeOutsideTheNormalStateGetsNoMetaTypes) {
    nbx_test::object_test_model m;
    m.begin();
    (void)NBXModel::setModelState(&m.model(), NBXModel::DragDropOrPaste);
    opf::object* pasted = m.create(type::model_compare_filter);
    ASSERT_NE(pasted, nullptr);
    (void)NBXModel::setModelState(&m.model(), NBXModel::Normal);
    m.commit();
    EXPECT_FALSE(pasted->has_property(cf_meta_types));
    EXPECT_EQ(Filter::metaTypes(pasted), opf::meta_types_filter::filter_item{});
}

TEST(ModelCompareFilter, TheTargetKindOfTheModelSourceNarrowsWhatIsOffered) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(type::oracle_11g), nullptr);
    opf::object* source = m.create(type::model_source, nullptr, "From MySQL");
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(m.set(source, cf_target_kind, opf::int_property(static_cast<std::int32_t>(type::mysql_5_0))));
    m.commit();
    const opf::object* inside = newCompareFilter(m, source);
    const opf::object* outside = newCompareFilter(m);
    EXPECT_EQ(Filter::readFilterSettings(inside).targetKind, type::mysql_5_0);
    EXPECT_EQ(Filter::readFilterSettings(outside).targetKind, 0u);
    EXPECT_FALSE(filterOffers(inside, type::materialized_view));
    EXPECT_TRUE(filterOffers(outside, type::materialized_view));
}

// A source's own filter follows the source's target kind; the source's own
// database kind as target changes nothing.
TEST(ModelCompareFilter, ANewTargetKindOfTheModelSourceRebuildsItsFilters) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(type::oracle_11g), nullptr);
    opf::object* source = m.create(type::model_source, nullptr, "Elsewhere");
    ASSERT_NE(source, nullptr);
    m.commit();
    const opf::object* own = source->child_at(type::model_compare_filter, 0);
    ASSERT_NE(own, nullptr) << "a new source gets its filter";
    EXPECT_TRUE(filterOffers(own, type::materialized_view));
    ASSERT_TRUE(m.set(source, cf_target_kind, opf::int_property(static_cast<std::int32_t>(type::mysql_5_0))));
    m.commit();
    EXPECT_FALSE(filterOffers(own, type::materialized_view));
    EXPECT_TRUE(filterOffers(own, type::table));
    const opf::meta_types_filter::filter_item for_mysql = Filter::metaTypes(own);
    ASSERT_TRUE(m.set(source, cf_target_kind, opf::int_property(static_cast<std::int32_t>(type::oracle_11g))));
    m.commit();
    EXPECT_EQ(Filter::metaTypes(own), for_mysql) << "the model's own kind leaves the filters alone";
    m.model().undo();
    m.model().undo();
    EXPECT_TRUE(filterOffers(own, type::materialized_view));
}

TEST(ModelCompareFilter, TheGraphicsOptionReadsTrueUntilTheFilterSetsIt) {
    nbx_test::object_test_model m;
    opf::object* f = newCompareFilter(m);
    EXPECT_FALSE(f->has_local_property(cf_graphics_related));
    EXPECT_TRUE(opf::value_of<bool>(*f, cf_graphics_related, false));
    EXPECT_TRUE(Filter::readFilterSettings(f).graphicsRelated);
    ASSERT_TRUE(setFilterFlag(m, f, cf_graphics_related, false));
    EXPECT_FALSE(opf::value_of<bool>(*f, cf_graphics_related, true));
    EXPECT_FALSE(Filter::readFilterSettings(f).scriptRelated) << "the other options count false when missing";
    EXPECT_FALSE(Filter::readFilterSettings(f).inheritsRelated);
}

// The modelling concepts (a Model Subset) are left out for database objects
// only, unless the caller sets that option aside.
TEST(ModelCompareFilter, TheMetaFilterCanSetTheDatabaseObjectsOnlyOptionAside) {
    nbx_test::object_test_model m;
    opf::object* f = newCompareFilter(m);
    ASSERT_TRUE(setFilterFlag(m, f, cf_only_database_objects, true));
    const opf::meta_object& subset = compareFilterMetaOf(m, type::model_subset);
    const opf::meta_object& table = compareFilterMetaOf(m, type::table);
    EXPECT_FALSE(Filter::metaModelFilter(f, false)->evaluate(subset));
    EXPECT_TRUE(Filter::metaModelFilter(f, true)->evaluate(subset));
    EXPECT_TRUE(Filter::metaModelFilter(f, false)->evaluate(table));
    EXPECT_EQ(Filter::metaModelFilter(nullptr, false), nullptr);
}

TEST(ModelCompareFilter, AnOptionChangeRecomputesWhatIsOfferedAndKeepsWhatTheUserUnticked) {
    nbx_test::object_test_model m;
    opf::object* f = newCompareFilter(m);
    ASSERT_TRUE(filterOffers(f, type::model_subset));
    ASSERT_TRUE(filterOffers(f, type::view));
    ASSERT_TRUE(untickFilterType(m, f, type::view));

    ASSERT_TRUE(setFilterFlag(m, f, cf_only_database_objects, true));
    EXPECT_FALSE(filterOffers(f, type::model_subset)) << "a modelling concept, no database object";
    EXPECT_TRUE(filterOffers(f, type::table));
    EXPECT_FALSE(filterOffers(f, type::view)) << "the user's choice stays";

    ASSERT_TRUE(setFilterFlag(m, f, cf_only_database_objects, false));
    EXPECT_TRUE(filterOffers(f, type::model_subset)) << "offered again";
    EXPECT_FALSE(filterOffers(f, type::view));

    // The templates come with the inherits-related option, the graphics
    // templates and themes among them only while graphics are compared.
    ASSERT_FALSE(filterOffers(f, type::table_template));
    ASSERT_TRUE(setFilterFlag(m, f, cf_inherits_related, true));
    EXPECT_TRUE(filterOffers(f, type::table_template));
    EXPECT_TRUE(filterOffers(f, type::graphics_theme));
    ASSERT_TRUE(setFilterFlag(m, f, cf_graphics_related, false));
    EXPECT_FALSE(filterOffers(f, type::graphics_theme));
    EXPECT_TRUE(filterOffers(f, type::table_template));
    EXPECT_FALSE(filterOffers(f, type::view)) << "still the user's choice";
}

// A value equal to the previous one (false over a missing value, or true
// for the graphics option that read true) changes nothing: the set is the
// only change recorded, as for an option no hook watches.
TEST(ModelCompareFilter, SettingAnOptionToTheValueItHasRecomputesNothing) {
    constexpr std::uint32_t using_owner = 664;
    nbx_test::object_test_model m;
    opf::object* f = newCompareFilter(m);
    const opf::meta_types_filter::filter_item before = Filter::metaTypes(f);
    const auto recorded = [&](std::uint32_t option, bool on) {
        const std::uint32_t at = m.model().history_size();
        EXPECT_TRUE(setFilterFlag(m, f, option, on));
        return m.model().history_size() - at;
    };
    const std::uint32_t plain = recorded(using_owner, false);
    EXPECT_EQ(recorded(cf_only_database_objects, false), plain);
    EXPECT_EQ(recorded(cf_graphics_related, true), plain) << "the graphics option read true before";
    EXPECT_EQ(Filter::metaTypes(f), before);
}

TEST(ModelCompareFilter, InstancesKeepOnlyTheTypesThatMetaTypesKeeps) {
    nbx_test::object_test_model m;
    opf::object* f = newCompareFilter(m);
    const Filter::Instances chosen{{type::table, {11, 12}}, {type::view, {21}}};
    ASSERT_TRUE(m.set(f, cf_instances, ids_filter_property(NBXObjectIdsFilter{chosen})));
    m.commit();
    EXPECT_EQ(Filter::idMap(f), chosen);

    // A value that keeps every type leaves the choice alone.
    const std::uint32_t at = m.model().history_size();
    ASSERT_TRUE(untickFilterType(m, f, type::sequence));
    EXPECT_EQ(Filter::idMap(f), chosen);
    const std::uint32_t one_set = m.model().history_size() - at;

    ASSERT_TRUE(untickFilterType(m, f, type::table));
    EXPECT_EQ(Filter::idMap(f), (Filter::Instances{{type::view, {21}}}));
    EXPECT_GT(m.model().history_size() - at, 2 * one_set) << "the pruned Instances is recorded too";
    m.model().undo();
    EXPECT_EQ(Filter::idMap(f), chosen) << "one undo gives both back";
    EXPECT_TRUE(filterOffers(f, type::table));

    // Meta Types set to no types at all: nothing is chosen any more.
    ASSERT_TRUE(m.set(f, cf_meta_types, meta_filter_property(NBXMetaFilter{})));
    m.commit();
    EXPECT_TRUE(Filter::idMap(f).empty());
    EXPECT_TRUE(f->has_local_property(cf_instances));
}

// Refuses every change of "Instances" of the object it observes.
class instances_refuser final : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message& message) override {
        const auto* change = dynamic_cast<const opf::property_change_message*>(&message);
        return change == nullptr || change->property_id() != cf_instances;
    }
};

// The pruning is part of the change of "Meta Types": when it is refused the
// change fails and nothing of it stays.
TEST(ModelCompareFilter, ARefusedPruningFailsTheChangeOfMetaTypes) {
    nbx_test::object_test_model m;
    opf::object* f = newCompareFilter(m);
    const Filter::Instances chosen{{type::table, {11}}, {type::view, {21}}};
    ASSERT_TRUE(m.set(f, cf_instances, ids_filter_property(NBXObjectIdsFilter{chosen})));
    m.commit();
    const opf::meta_types_filter::filter_item before = Filter::metaTypes(f);
    instances_refuser refuser;
    ASSERT_TRUE(f->add_observer(&refuser));
    EXPECT_FALSE(untickFilterType(m, f, type::table));
    EXPECT_FALSE(m.model().in_transaction());
    EXPECT_EQ(Filter::metaTypes(f), before);
    EXPECT_EQ(Filter::idMap(f), chosen);
    ASSERT_TRUE(f->remove_observer(&refuser));
}

TEST(ModelCompareFilter, ReadersAnswerEmptyForNullOrMissingValues) {
    EXPECT_FALSE(Filter::isModelCompareFilter(nullptr));
    EXPECT_TRUE(Filter::isModelCompareFilter(type::model_compare_filter));
    EXPECT_FALSE(Filter::isModelCompareFilter(type::database_compare_filter));
    EXPECT_EQ(Filter::metaTypes(nullptr), opf::meta_types_filter::filter_item{});
    EXPECT_TRUE(Filter::idMap(nullptr).empty());
    nbx_test::object_test_model m;
    const opf::object* f = newCompareFilter(m);
    EXPECT_TRUE(Filter::isModelCompareFilter(f));
    EXPECT_TRUE(Filter::idMap(f).empty());
}

}  // namespace
}  // namespace nbx
