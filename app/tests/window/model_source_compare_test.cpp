// Comparing the current model with a model source's model: models of one
// database kind share the source's id maps; a model of another kind is
// compared through a proxy of this model's kind, whose merges are carried on
// into the real model, pairs included; the pairing is stored back into the
// model source after a merge, with or without snapshots of both models.

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model_sources/model_source_compare.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/compare.h"
#include "opf/compare_action.h"
#include "opf/framework.h"
#include "opf/meta_types_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

using Pairs = nbx::NBXModelToModelCompare;

namespace source_prop {
constexpr std::uint32_t source_model = 1252;
constexpr std::uint32_t prev_target_model = 1253;
constexpr std::uint32_t id_map = 1274;
constexpr std::uint32_t reverse_id_map = 1275;
constexpr std::uint32_t store_smart_compare_info = 1278;
constexpr std::uint32_t prev_source_model = 1281;
constexpr std::uint32_t last_target_trans = 1345;
constexpr std::uint32_t last_source_trans = 1346;
}  // namespace source_prop

bool modelIsOpen(const opf::model* m) {
    const std::vector<opf::model*> open = opf::framework::instance().models();
    return m != nullptr && std::find(open.begin(), open.end(), m) != open.end();
}

const opf::model* storedModel(const opf::object* source, std::uint32_t property) {
    const nbx::NBXModelProp* held = source->read_property(property).as<nbx::NBXModelProp>();
    return held != nullptr ? held->model : nullptr;
}

std::vector<opf::object*> tablesOf(const opf::model* m) {
    if (m == nullptr) return {};
    std::vector<opf::object*> tables;
    opf::children_by_type(const_cast<opf::model*>(m)->as_object(), tables, nbx::meta_type::table);
    return tables;
}

ModelSourceIdMap storedMap(const opf::object* source, std::uint32_t property) {
    const nbx::NBXObjectIdMap* map = source->read_property(property).as<nbx::NBXObjectIdMap>();
    return map != nullptr ? map->idMap : ModelSourceIdMap{};
}

class ModelSourceCompareTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
    }
    void TearDown() override {
        compare_.reset();
        relay_.reset();
        if (other_ != nullptr) {
            EXPECT_TRUE(opf::framework::instance().delete_object(other_->as_object()));
        }
        WindowTest::TearDown();
    }
    // The other model: an example of that name, opened beside the current one.
    opf::model* openOther(const QString& name) {
        other_ = nbx::NBXModel::load(QFile::encodeName(examplePath(name)).constData());
        EXPECT_NE(other_, nullptr) << name.toStdString();
        return other_;
    }
    // A model source of the current model with those values.
    opf::object* addModelSource(const std::vector<std::pair<std::uint32_t, const opf::abstract_property*>>& values) {
        opf::model* m = currentModel();
        opf::transaction_object transaction(m, "Create Model Source");
        opf::object* source = opf::framework::instance().create_object(nbx::meta_type::model_source, m->as_object());
        EXPECT_NE(source, nullptr);
        if (source == nullptr) return nullptr;
        for (const auto& [id, value] : values) EXPECT_TRUE(source->set_property(id, *value)) << id;
        EXPECT_TRUE(transaction.commit());
        return source;
    }
    bool makeProxy(const opf::object* source) {
        return CreateProxyModel(currentModel(), other_, source, relay_, idMap_, reverseIdMap_, false, false, false,
                                opf::meta_types_filter());
    }
    // The compare of the current model with the proxy, merges carried on into the other model.
    std::shared_ptr<opf::compare> compareWithProxy() {
        return CreateModelSourceCompare(currentModel(), relay_->proxyModel, relay_.get(), idMap_, reverseIdMap_, false,
                                        false, false, false, opf::meta_types_filter(), true, nullptr);
    }
    // The other model is the Oracle example, compared through a proxy: compare_.
    void compareWithOracleProxy() {
        openOther("orders-oracle.nbx");
        ASSERT_NE(other_, nullptr);
        ASSERT_TRUE(makeProxy(nullptr));
        ASSERT_NE(relay_, nullptr);
        compare_ = compareWithProxy();
        ASSERT_NE(compare_, nullptr);
    }
    // A table of the proxy that stands for exactly one table of the other model.
    opf::object* pairedProxyTable(opf::object*& sourceTable) const {
        for (opf::object* table : tablesOf(relay_->proxyModel)) {
            std::vector<std::uint32_t> partners;
            Pairs::find(relay_->proxyToSource, table->id(), partners);
            if (partners.size() != 1) continue;
            sourceTable = other_->find_object(partners.front());
            if (sourceTable != nullptr && sourceTable->type() == nbx::meta_type::table) return table;
        }
        ADD_FAILURE() << "no proxy table pairs with one table of the other model";
        return nullptr;
    }
    // Every table of the current model that the compare matched with the
    // proxy pairs, in both maps, with the proxy table's partner in the other model.
    void expectPairedThroughProxy(const opf::compare& compare, const ModelSourceIdMap& byOwn,
                                  const ModelSourceIdMap& byTheirs) const {
        bool pairedOne = false;
        for (opf::object* own : tablesOf(currentModel())) {
            const opf::object* proxyTable = compare.counterpart(own, true);
            if (proxyTable == nullptr) continue;
            std::vector<std::uint32_t> partners;
            Pairs::find(relay_->proxyToSource, proxyTable->id(), partners);
            for (const std::uint32_t theirs : partners) {
                EXPECT_TRUE(Pairs::is_pair(byOwn, own->id(), theirs)) << opf::object_name(own);
                EXPECT_TRUE(Pairs::is_pair(byTheirs, theirs, own->id())) << opf::object_name(own);
                pairedOne = true;
            }
        }
        EXPECT_TRUE(pairedOne);
    }
    static bool rename(opf::compare& compare, opf::object* from, opf::object* target, const std::string& name) {
        const opf::string_property value(name);
        opf::compare_action action;
        action.kind = opf::compare_action_kind::set_value;
        action.source = from;
        action.target = target;
        action.property_id = opf::property_id::name;
        action.value = &value;
        return compare.add_action(action) && compare.execute_actions(false);
    }

    opf::model* other_ = nullptr;
    std::unique_ptr<nubixXModelEventRelay> relay_;
    std::shared_ptr<opf::compare> compare_;  // borrows the relay and the maps
    ModelSourceIdMap idMap_;
    ModelSourceIdMap reverseIdMap_;
};

TEST_F(ModelSourceCompareTest, ModelsOfOneKindShareTheMapsOfTheModelSourceWithoutAProxy) {
    openOther("orders-postgresql.nbx");
    ASSERT_NE(other_, nullptr);
    // Without a model source there is nothing to share.
    EXPECT_TRUE(makeProxy(nullptr));
    EXPECT_EQ(relay_, nullptr);
    EXPECT_TRUE(idMap_.empty());

    const nbx::object_id_map_property forward(nbx::NBXObjectIdMap{{{7, 8}, {7, 9}}});
    const nbx::object_id_map_property reverse(nbx::NBXObjectIdMap{{{8, 7}, {9, 7}}});
    const opf::object* source =
        addModelSource({{source_prop::id_map, &forward}, {source_prop::reverse_id_map, &reverse}});
    ASSERT_NE(source, nullptr);
    const std::size_t open = opf::framework::instance().models().size();
    EXPECT_TRUE(makeProxy(source));
    EXPECT_EQ(relay_, nullptr);
    EXPECT_EQ(opf::framework::instance().models().size(), open);
    EXPECT_EQ(idMap_, forward.value().idMap);
    EXPECT_EQ(reverseIdMap_, reverse.value().idMap);
}

TEST_F(ModelSourceCompareTest, AModelOfAnotherKindIsComparedThroughAProxyOfThisModelsKind) {
    openOther("orders-oracle.nbx");
    ASSERT_NE(other_, nullptr);
    ASSERT_NE(nbx::NBXModel::databaseType(other_), nbx::NBXModel::databaseType(currentModel()));
    const std::vector<opf::object*> ownTables = tablesOf(currentModel());
    const std::vector<opf::object*> otherTables = tablesOf(other_);
    ASSERT_FALSE(ownTables.empty());
    ASSERT_FALSE(otherTables.empty());
    // The source records that the current model's first table stands for the other's first.
    const std::uint32_t own = ownTables.front()->id();
    const std::uint32_t theirs = otherTables.front()->id();
    const nbx::object_id_map_property reverse(nbx::NBXObjectIdMap{{{theirs, own}}});
    const opf::object* source = addModelSource({{source_prop::reverse_id_map, &reverse}});
    ASSERT_NE(source, nullptr);

    ASSERT_TRUE(makeProxy(source));
    ASSERT_NE(relay_, nullptr);
    opf::model* proxy = relay_->proxyModel;
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(relay_->sourceModel, other_);
    EXPECT_EQ(nbx::NBXModel::databaseType(proxy), nbx::NBXModel::databaseType(currentModel()));
    EXPECT_NE(proxy->model_id(), other_->model_id());
    ASSERT_NE(relay_->relayCompare, nullptr);
    // The recorded pair now pairs the current model's table with the proxy's stand-in.
    std::vector<std::uint32_t> standIns;
    Pairs::find(relay_->sourceToProxy, theirs, standIns);
    ASSERT_FALSE(standIns.empty());
    for (const std::uint32_t proxyId : standIns) {
        EXPECT_TRUE(Pairs::is_pair(idMap_, own, proxyId)) << proxyId;
        EXPECT_TRUE(Pairs::is_pair(reverseIdMap_, proxyId, own)) << proxyId;
        EXPECT_TRUE(Pairs::is_pair(relay_->proxyToSource, proxyId, theirs)) << proxyId;
    }
    // The relay owns the proxy.
    relay_.reset();
    EXPECT_FALSE(modelIsOpen(proxy));
    EXPECT_TRUE(modelIsOpen(other_));
}

TEST_F(ModelSourceCompareTest, AMergeIntoTheProxyIsCarriedOnIntoTheOtherModel) {
    ASSERT_NO_FATAL_FAILURE(compareWithOracleProxy());
    opf::object* sourceTable = nullptr;
    opf::object* proxyTable = pairedProxyTable(sourceTable);
    ASSERT_NE(proxyTable, nullptr);
    opf::compare* compare = compare_.get();
    opf::object* ownTable = tablesOf(currentModel()).front();

    ASSERT_TRUE(rename(*compare, ownTable, proxyTable, "RELAYED_NAME"));
    EXPECT_EQ(opf::object_name(proxyTable), "RELAYED_NAME");
    EXPECT_EQ(opf::object_name(sourceTable), "RELAYED_NAME");
    // One step of the other model's own undo list, which never leaves it merging.
    EXPECT_EQ(other_->undo_name(), "Execute Compare Actions");
    EXPECT_EQ(nbx::NBXModel::modelState(other_), nbx::NBXModel::Normal);
    other_->undo();
    EXPECT_NE(opf::object_name(sourceTable), "RELAYED_NAME");
    EXPECT_EQ(nbx::NBXModel::modelState(other_), nbx::NBXModel::Normal);
    other_->redo();
    EXPECT_EQ(opf::object_name(sourceTable), "RELAYED_NAME");
    EXPECT_EQ(nbx::NBXModel::modelState(other_), nbx::NBXModel::Normal);
}

TEST_F(ModelSourceCompareTest, OnlyMergesIntoAProxyObjectWithOnePartnerAreCarriedOn) {
    ASSERT_NO_FATAL_FAILURE(compareWithOracleProxy());
    opf::object* sourceTable = nullptr;
    opf::object* proxyTable = pairedProxyTable(sourceTable);
    ASSERT_NE(proxyTable, nullptr);
    opf::compare* compare = compare_.get();
    const std::string sourceName = opf::object_name(sourceTable);
    const std::string proxyName = opf::object_name(proxyTable);
    opf::object* ownTable = tablesOf(currentModel()).front();
    const std::uint32_t otherHistory = other_->history_size();

    // A merge into the current model is none of the relay's business.
    ASSERT_TRUE(rename(*compare, proxyTable, ownTable, "KEPT_HERE"));
    EXPECT_EQ(opf::object_name(ownTable), "KEPT_HERE");
    EXPECT_EQ(opf::object_name(proxyTable), proxyName);
    EXPECT_EQ(opf::object_name(sourceTable), sourceName);

    // A proxy table that stands for two tables of the other model is not carried on.
    Pairs::insert_pair(relay_->proxyToSource, relay_->sourceToProxy, proxyTable->id(), ownTable->id());
    ASSERT_TRUE(rename(*compare, ownTable, proxyTable, "NOT_RELAYED"));
    EXPECT_EQ(opf::object_name(proxyTable), "NOT_RELAYED");
    EXPECT_EQ(opf::object_name(sourceTable), sourceName);
    EXPECT_EQ(other_->history_size(), otherHistory);
}

TEST_F(ModelSourceCompareTest, RecomputedMapsFollowTheProxyAndMarkLostPartners) {
    openOther("orders-oracle.nbx");
    ASSERT_NE(other_, nullptr);
    // A table of the current model that the other model does not have.
    opf::object* lonely = nullptr;
    {
        opf::transaction_object transaction(currentModel(), "Create Table");
        lonely = opf::framework::instance().create_object(nbx::meta_type::table, currentModel()->as_object());
        ASSERT_NE(lonely, nullptr);
        ASSERT_TRUE(lonely->set_property(opf::property_id::name, opf::string_property("ONLY_IN_THIS_MODEL")));
        ASSERT_TRUE(transaction.commit());
    }
    ASSERT_TRUE(makeProxy(nullptr));
    ASSERT_NE(relay_, nullptr);
    const std::shared_ptr<opf::compare> compare = compareWithProxy();
    ASSERT_NE(compare, nullptr);

    // The source's maps between the current model and the other one, with a stale partner.
    ModelSourceIdMap map;
    ModelSourceIdMap reverse;
    Pairs::insert_pair(map, reverse, lonely->id(), 999999);
    relay_->recomputeIdMaps(compare->root_node(), map, reverse);
    EXPECT_FALSE(Pairs::is_pair(map, lonely->id(), 999999));
    EXPECT_FALSE(Pairs::is_pair(reverse, 999999, lonely->id()));
    EXPECT_TRUE(Pairs::is_pair(map, lonely->id(), 0));

    expectPairedThroughProxy(*compare, map, reverse);
}

TEST_F(ModelSourceCompareTest, SavingWithoutSmartInformationStoresTheMapsAndDropsEarlierSnapshots) {
    openOther("orders-postgresql.nbx");
    ASSERT_NE(other_, nullptr);
    // Earlier snapshots, stored while smart information is off.
    const nbx::model_property earlierSource(nbx::NBXModelProp::owning(nbx::NBXModel::createSnapshot(other_, true)));
    const nbx::model_property earlierTarget(nbx::NBXModelProp::owning(nbx::NBXModel::createSnapshot(other_, true)));
    const nbx::model_property earlierOwn(
        nbx::NBXModelProp::owning(nbx::NBXModel::createSnapshot(currentModel(), true)));
    const opf::bool_property off(false);
    opf::object* source = addModelSource({{source_prop::store_smart_compare_info, &off},
                                          {source_prop::source_model, &earlierSource},
                                          {source_prop::prev_target_model, &earlierTarget},
                                          {source_prop::prev_source_model, &earlierOwn}});
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->read_property(source_prop::prev_target_model));
    ASSERT_TRUE(makeProxy(source));
    ASSERT_EQ(relay_, nullptr);
    const std::shared_ptr<opf::compare> compare =
        CreateModelSourceCompare(currentModel(), other_, nullptr, idMap_, reverseIdMap_, false, false, false, false,
                                 opf::meta_types_filter(), true, nullptr);
    ASSERT_NE(compare, nullptr);

    ASSERT_TRUE(SaveModelSourceCompareInfo(*compare, source, nullptr, other_, false));
    EXPECT_EQ(currentModel()->undo_name(), "Save Model Source Compare Info");
    for (const std::uint32_t stored :
         {source_prop::source_model, source_prop::prev_target_model, source_prop::prev_source_model})
        EXPECT_FALSE(source->read_property(stored)) << stored;
    // The tables of the two copies of one example pair with each other, in both maps.
    const ModelSourceIdMap forward = storedMap(source, source_prop::id_map);
    const ModelSourceIdMap reverse = storedMap(source, source_prop::reverse_id_map);
    const opf::object* own = tablesOf(currentModel()).front();
    const opf::object* theirs = compare->counterpart(own, true);
    ASSERT_NE(theirs, nullptr);
    EXPECT_TRUE(Pairs::is_pair(forward, own->id(), theirs->id()));
    EXPECT_TRUE(Pairs::is_pair(reverse, theirs->id(), own->id()));
    EXPECT_TRUE(source->read_property(source_prop::last_source_trans));
    EXPECT_EQ(static_cast<bool>(source->read_property(source_prop::last_target_trans)),
              other_->last_transaction() != nullptr);
    // One undoable step brings the snapshots back.
    currentModel()->undo();
    EXPECT_TRUE(source->read_property(source_prop::prev_target_model));
}

TEST_F(ModelSourceCompareTest, SavingWithSmartInformationStoresSnapshotsOfBothModels) {
    openOther("orders-oracle.nbx");
    ASSERT_NE(other_, nullptr);
    const opf::bool_property on(true);
    opf::object* source = addModelSource({{source_prop::store_smart_compare_info, &on}});
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(makeProxy(source));
    ASSERT_NE(relay_, nullptr);
    const std::shared_ptr<opf::compare> compare = compareWithProxy();
    ASSERT_NE(compare, nullptr);

    // Reversed: the source's "ID Map" is keyed by the other model's ids.
    ASSERT_TRUE(SaveModelSourceCompareInfo(*compare, source, relay_.get(), other_, true));
    const opf::model* theirSnapshot = storedModel(source, source_prop::prev_target_model);
    const opf::model* ownSnapshot = storedModel(source, source_prop::prev_source_model);
    ASSERT_TRUE(modelIsOpen(theirSnapshot));
    ASSERT_TRUE(modelIsOpen(ownSnapshot));
    EXPECT_NE(theirSnapshot, other_);
    EXPECT_EQ(nbx::NBXModel::databaseType(theirSnapshot), nbx::NBXModel::databaseType(other_));
    EXPECT_EQ(nbx::NBXModel::databaseType(ownSnapshot), nbx::NBXModel::databaseType(currentModel()));
    EXPECT_EQ(tablesOf(theirSnapshot).size(), tablesOf(other_).size());

    const ModelSourceIdMap byTheirs = storedMap(source, source_prop::id_map);
    const ModelSourceIdMap byOwn = storedMap(source, source_prop::reverse_id_map);
    expectPairedThroughProxy(*compare, byOwn, byTheirs);
    // Undone, the save's snapshots wait for a redo.
    currentModel()->undo();
    EXPECT_EQ(storedModel(source, source_prop::prev_target_model), nullptr);
    EXPECT_TRUE(modelIsOpen(theirSnapshot));
    currentModel()->redo();
    EXPECT_EQ(storedModel(source, source_prop::prev_target_model), theirSnapshot);
}

}  // namespace
}  // namespace qm::shell::testing
