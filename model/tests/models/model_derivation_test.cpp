// Deriving a model for another database kind and converting a model's kind
// with its id maps: where the Model Source goes, what it records (the GUID of
// the model it describes, that model's kind, the maps pairing every object,
// snapshots of both), a conversion that fails failing the derivation and
// giving the GUID back, finding and removing sources, and replaying
// recorded changes without ever leaving a transaction open.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "hooks/models/model_source.h"
#include "kind_model.h"
#include "model_test_support.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_id_maps.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace nbx {
namespace {

using models::NBXModelSource;
using nbx_test::kind_model;
using nbx_test::model_handle;
using IdMap = NBXModel::ConversionIdMap;

namespace derive_prop {
constexpr std::uint32_t name = 1;
constexpr std::uint32_t file_location = 1251;
constexpr std::uint32_t id_map = 1274;
constexpr std::uint32_t reverse_id_map = 1275;
constexpr std::uint32_t store_smart_compare_info = 1278;
constexpr std::uint32_t last_target_trans = 1345;
constexpr std::uint32_t last_source_trans = 1346;
constexpr std::uint32_t source_model_id = 1262;
}  // namespace derive_prop

// A source model of the kind with three tables of two columns each.
struct source_model : kind_model {
    explicit source_model(std::uint32_t kind) : kind_model(kind) {
        for (const char* table_name : {"CUSTOMER", "ORDERS", "PRODUCT"}) {
            opf::object* table = m.create(meta_type::table, nullptr, table_name);
            EXPECT_NE(table, nullptr);
            for (const char* column_name : {"ID", "NAME"})
                EXPECT_NE(m.create(meta_type::column, table, column_name), nullptr);
        }
        m.commit();
    }
    opf::model* model() const { return &m.model(); }
};

// The derived model and everything the derivation opened, closed on every
// way out: the snapshots first, since a link closes the snapshots it owns
// with the model that holds it.
struct derived_models {
    ~derived_models() {
        for (opf::model* m : {described_snapshot, owner_snapshot, derived})
            if (m != nullptr) (void)opf::framework::instance().delete_object(m->as_object());
    }
    void take(opf::model* m, const opf::object* link) {
        derived = m;
        described_snapshot = NBXModelSource::prevTargetModel(link);
        owner_snapshot = NBXModelSource::prevSourceModel(link);
    }
    opf::model* derived = nullptr;
    opf::model* described_snapshot = nullptr;
    opf::model* owner_snapshot = nullptr;
};

std::vector<opf::object*> derivationLinksOf(opf::model* m) {
    std::vector<opf::object*> links;
    opf::children_by_type(m->as_object(), links, meta_type::model_source);
    return links;
}

const IdMap* linkMapOf(const opf::object* link, std::uint32_t property) {
    const NBXObjectIdMap* map = link->read_property(property).as<NBXObjectIdMap>();
    return map != nullptr ? &map->idMap : nullptr;
}

std::string derivedNameOf(const opf::object* o) { return opf::value_of<std::string>(*o, derive_prop::name, ""); }

// Every table of the one model is paired through the map with the table of its name in the other.
void expectTablesPaired(opf::model* from, opf::model* to, const IdMap& map) {
    std::vector<opf::object*> tables;
    opf::children_by_type(from->as_object(), tables, meta_type::table);
    ASSERT_FALSE(tables.empty());
    for (const opf::object* table : tables) {
        std::vector<std::uint32_t> counterparts;
        NBXModelToModelCompare::find(map, table->id(), counterparts);
        ASSERT_EQ(counterparts.size(), 1u) << derivedNameOf(table);
        const opf::object* other = to->find_object(counterparts[0]);
        ASSERT_NE(other, nullptr) << derivedNameOf(table);
        EXPECT_EQ(other->type(), meta_type::table);
        EXPECT_EQ(derivedNameOf(other), derivedNameOf(table));
    }
}

struct direction_case {
    std::uint32_t source_kind;
    std::uint32_t target_kind;
    bool allow_abstract;
    bool source_owns_link;
};

class DeriveDirection : public ::testing::TestWithParam<direction_case> {};

TEST_P(DeriveDirection, TheLinkRecordsTheModelItDescribes) {
    const direction_case& c = GetParam();
    source_model source(c.source_kind);
    const std::string before = source.m.bytes();
    const std::string before_without_counter = source.m.bytesWithoutIdCounter();
    derived_models made;
    opf::model* derived =
        NBXModel::deriveModel(source.model(), c.allow_abstract, c.target_kind, "/work/Sales Model.qmm");
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(NBXModel::databaseType(derived), c.target_kind);
    EXPECT_NE(derived->model_id(), source.model()->model_id());
    opf::model* owner = c.source_owns_link ? source.model() : derived;
    opf::model* described = c.source_owns_link ? derived : source.model();
    const std::vector<opf::object*> links = derivationLinksOf(owner);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_TRUE(derivationLinksOf(described).empty());
    const opf::object* link = links[0];
    made.take(derived, link);
    // The link names the GUID and kind of the model it describes: with the
    // new model, the GUID of the model handed back.
    EXPECT_EQ(NBXModelSource::modelId(link), described->model_id());
    EXPECT_EQ(NBXModel::modelSourceFromModelId(owner, described->model_id()), link);
    EXPECT_EQ(NBXModelSource::targetDatabaseType(link), NBXModel::databaseType(described));
    EXPECT_EQ(derivedNameOf(link), "Sales Model");
    EXPECT_EQ(opf::value_of<std::string>(*link, derive_prop::file_location, ""), "/work/Sales Model.qmm");
    // Both previous states, and the maps from each side's objects to the other's.
    ASSERT_NE(made.described_snapshot, nullptr);
    ASSERT_NE(made.owner_snapshot, nullptr);
    EXPECT_EQ(NBXModel::databaseType(made.described_snapshot), NBXModel::databaseType(described));
    EXPECT_EQ(NBXModel::databaseType(made.owner_snapshot), NBXModel::databaseType(owner));
    const IdMap* owner_map = linkMapOf(link, derive_prop::id_map);
    const IdMap* described_map = linkMapOf(link, derive_prop::reverse_id_map);
    ASSERT_NE(owner_map, nullptr);
    ASSERT_NE(described_map, nullptr);
    expectTablesPaired(owner, described, *owner_map);
    expectTablesPaired(described, owner, *described_map);
    EXPECT_TRUE(link->read_property(derive_prop::last_source_trans));
    if (c.source_owns_link) {
        // The source keeps the two steps in its history, and no refresh mark.
        EXPECT_EQ(source.model()->undo_name(), "Save Model Source Info");
        EXPECT_FALSE(link->read_property(derive_prop::last_target_trans));
        EXPECT_FALSE(opf::value_of<bool>(*link, derive_prop::store_smart_compare_info, false));
        // Undone, the source is the model it was, byte for byte.
        source.model()->undo();
        source.model()->undo();
        EXPECT_TRUE(derivationLinksOf(source.model()).empty());
        EXPECT_EQ(source.m.bytesWithoutIdCounter(), before_without_counter);
    } else {
        EXPECT_FALSE(derived->can_undo());
        EXPECT_TRUE(opf::value_of<bool>(*link, derive_prop::store_smart_compare_info, false));
        const opf::long_int last = opf::value_of<opf::long_int>(*link, derive_prop::last_target_trans, -1);
        ASSERT_NE(source.model()->last_transaction(), nullptr);
        EXPECT_EQ(static_cast<std::uint32_t>(last.v), source.model()->last_transaction()->transaction_id());
        EXPECT_EQ(source.m.bytes(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, DeriveDirection,
                         ::testing::Values(direction_case{62, meta_type::logical, true, true},
                                           direction_case{62, meta_type::logical, false, false},
                                           direction_case{62, meta_type::conceptual, true, true},
                                           direction_case{meta_type::logical, meta_type::conceptual, true, true},
                                           direction_case{meta_type::logical, 62, true, false},
                                           direction_case{meta_type::conceptual, meta_type::logical, true, false},
                                           direction_case{meta_type::conceptual, 306, true, false},
                                           direction_case{306, 216, true, false}));

TEST(Derive, ForTheSourcesOwnKindGivesACopyPairedWithItselfUnderANewGuid) {
    source_model source(62);
    derived_models made;
    opf::model* derived = NBXModel::deriveModel(source.model(), true, 62, nullptr);
    ASSERT_NE(derived, nullptr);
    const std::vector<opf::object*> links = derivationLinksOf(derived);
    ASSERT_EQ(links.size(), 1u);
    made.take(derived, links[0]);
    EXPECT_NE(derived->model_id(), source.model()->model_id());
    // No file name: no file location (the link keeps the name new objects get).
    EXPECT_FALSE(links[0]->has_local_property(derive_prop::file_location));
    const IdMap* owner_map = linkMapOf(links[0], derive_prop::id_map);
    ASSERT_NE(owner_map, nullptr);
    ASSERT_FALSE(owner_map->empty());
    for (const auto& [from, to] : *owner_map) EXPECT_EQ(from, to);
}

TEST(Derive, NoLastTargetTransactionWhenTheSourceHasNone) {
    source_model source(62);
    source.model()->clear_history();
    derived_models made;
    opf::model* derived = NBXModel::deriveModel(source.model(), false, 306, nullptr);
    ASSERT_NE(derived, nullptr);
    const std::vector<opf::object*> links = derivationLinksOf(derived);
    ASSERT_EQ(links.size(), 1u);
    made.take(derived, links[0]);
    EXPECT_FALSE(links[0]->read_property(derive_prop::last_target_trans));
    EXPECT_FALSE(NBXModelSource::canRefresh(links[0]));
}

TEST(Derive, AConversionThatFailsFailsTheDerivation) {
    for (const bool allow : {false, true}) {
        source_model source(62);
        const std::string before = source.m.bytes();
        const std::size_t open_models = opf::framework::instance().models().size();
        // Generic Database is no kind a model can be converted to.
        EXPECT_EQ(NBXModel::deriveModel(source.model(), allow, 34, "x.qmm"), nullptr);
        EXPECT_EQ(opf::framework::instance().models().size(), open_models);
        EXPECT_EQ(source.m.bytes(), before);
    }
}

TEST(Derive, ASnapshotOfAModelWithSourcesKeepsNoneOfTheModelsTheyHold) {
    // Derived back, the physical model's snapshot reads the models its link
    // holds with it; they go with the link (the leak check sees the rest).
    source_model source(62);
    derived_models made;
    opf::model* derived = NBXModel::deriveModel(source.model(), false, 306, nullptr);
    ASSERT_NE(derived, nullptr);
    made.take(derived, derivationLinksOf(derived).at(0));
    const std::size_t open_models = opf::framework::instance().models().size();
    const model_handle snapshot(NBXModel::createSnapshot(derived, true));
    ASSERT_NE(snapshot, nullptr);
    EXPECT_TRUE(derivationLinksOf(snapshot.get()).empty());
    EXPECT_EQ(opf::framework::instance().models().size(), open_models + 1) << "only the snapshot is new";
}

// --- converting a model's kind with its maps -----------------------------------------------------

// The model file without its GUID and id counter, which a conversion and its undo leave changed.
std::string bytesBeyondGuid(const nbx_test::object_test_model& m) { return m.bytes().substr(20); }

TEST(ConvertWithIdMaps, ToItsOwnKindOnlyTheGuidChanges) {
    source_model source(62);
    const std::string before = bytesBeyondGuid(source.m);
    const opf::guid id = source.model()->model_id();
    const std::uint32_t history = source.model()->history_size();
    IdMap forward, reverse;
    EXPECT_TRUE(NBXModel::convertModelAndIdMaps(source.model(), forward, reverse, 62, "Renamed"));
    EXPECT_NE(source.model()->model_id(), id);
    EXPECT_EQ(bytesBeyondGuid(source.m), before);
    EXPECT_EQ(source.model()->history_size(), history);
    EXPECT_TRUE(forward.empty());
}

TEST(ConvertWithIdMaps, AnotherKindRenamesTheModelInOneUndoableStep) {
    source_model source(62);
    const std::string before = bytesBeyondGuid(source.m);
    IdMap forward, reverse;
    NBXModel::createInitialIdMaps(source.model(), source.model(), forward, reverse);
    ASSERT_TRUE(NBXModel::convertModelAndIdMaps(source.model(), forward, reverse, 216, "Converted"));
    EXPECT_EQ(NBXModel::databaseType(source.model()), 216u);
    EXPECT_EQ(derivedNameOf(source.m.root()), "Converted");
    EXPECT_EQ(source.model()->undo_name(), "Convert Database Type");
    EXPECT_FALSE(source.model()->is_modified());
    EXPECT_FALSE(NBXModel::hasConversionIDMaps());
    // Pairs of objects the change deleted became pairs with 0, or went.
    for (const auto& [from, to] : forward) {
        if (from == 0) continue;
        EXPECT_NE(source.model()->find_object(from), nullptr) << from;
        EXPECT_NE(to, 0u) << from;
        EXPECT_TRUE(NBXModelToModelCompare::is_pair(reverse, to, from)) << from;
    }
    expectTablesPaired(source.model(), source.model(), forward);
    source.model()->undo();
    EXPECT_EQ(bytesBeyondGuid(source.m), before);
}

TEST(ConvertWithIdMaps, ARefusedConversionGivesTheModelBackWithItsGuid) {
    source_model source(62);
    const std::string before = source.m.bytes();
    const std::uint32_t history = source.model()->history_size();
    IdMap forward = {{1, 1}};
    IdMap reverse = {{1, 1}};
    EXPECT_FALSE(NBXModel::convertModelAndIdMaps(source.model(), forward, reverse, 34, "Refused"));
    EXPECT_EQ(source.m.bytes(), before);
    EXPECT_FALSE(source.model()->in_transaction());
    EXPECT_EQ(source.model()->history_size(), history);
    EXPECT_FALSE(NBXModel::hasConversionIDMaps());
    EXPECT_EQ(forward, (IdMap{{1, 1}}));
}

// --- finding and removing sources ----------------------------------------------------------------

TEST(ModelSourceLinks, TheFirstSourceNamingTheGuidIsFound) {
    nbx_test::object_test_model t;
    const opf::guid wanted = opf::guid::generate();
    opf::object* other = t.create(meta_type::model_source);
    opf::object* first = t.create(meta_type::model_source);
    opf::object* second = t.create(meta_type::model_source);
    ASSERT_TRUE(t.set(other, derive_prop::source_model_id, opf::model_id_property(opf::guid::generate())));
    ASSERT_TRUE(t.set(first, derive_prop::source_model_id, opf::model_id_property(wanted)));
    ASSERT_TRUE(t.set(second, derive_prop::source_model_id, opf::model_id_property(wanted)));
    t.commit();
    EXPECT_EQ(NBXModel::modelSourceFromModelId(&t.model(), wanted), first);
    EXPECT_EQ(NBXModel::modelSourceFromModelId(&t.model(), opf::guid::generate()), nullptr);
    EXPECT_EQ(NBXModel::modelSourceFromModelId(nullptr, wanted), nullptr);
    ASSERT_TRUE(NBXModel::removeModelSources(&t.model()));
    EXPECT_TRUE(derivationLinksOf(&t.model()).empty());
    EXPECT_EQ(t.model().undo_name(), "Remove Model Source Info");
    // Without sources nothing is recorded.
    const std::uint32_t history = t.model().history_size();
    ASSERT_TRUE(NBXModel::removeModelSources(&t.model()));
    EXPECT_EQ(t.model().history_size(), history);
}

// --- replaying recorded changes ------------------------------------------------------------------

// A model, a copy of it as it was, and the messages of one edit made on the
// model afterwards: a new table, and comments on it and on a table both have.
struct recorded_edit {
    recorded_edit() {
        EXPECT_NE(t.create(meta_type::table, nullptr, "BASE"), nullptr);
        t.commit();
        copy.reset(NBXModel::copyModel(&t.model()));
        first = t.model().history_size();
        opf::object* table = t.create(meta_type::table, nullptr, "REPLAYED");
        EXPECT_NE(table, nullptr);
        EXPECT_TRUE(t.set(table, comment, opf::string_property("from the recording")));
        EXPECT_TRUE(t.set(tableNamed(&t.model(), "BASE"), comment, opf::string_property("also")));
        t.commit();
        for (std::uint32_t i = first; i < t.model().history_size(); ++i)
            messages.push_back(t.model().history_message(i));
    }
    static opf::object* tableNamed(opf::model* m, const std::string& name) {
        std::vector<opf::object*> tables;
        opf::children_by_type(m->as_object(), tables, meta_type::table);
        for (opf::object* table : tables)
            if (derivedNameOf(table) == name) return table;
        return nullptr;
    }
    static constexpr std::uint32_t comment = 39;
    nbx_test::object_test_model t;
    model_handle copy;
    std::uint32_t first = 0;
    std::vector<opf::message*> messages;
};

TEST(PlayTrans, ReplaysAnEditOntoACopy) {
    recorded_edit edit;
    ASSERT_GE(edit.messages.size(), 4u);
    EXPECT_EQ(edit.messages.front()->kind(), opf::message_kind::tran_begin);
    EXPECT_TRUE(NBXModel::playTrans(edit.copy.get(), edit.messages));
    EXPECT_FALSE(edit.copy->in_transaction());
    const opf::object* table = recorded_edit::tableNamed(edit.copy.get(), "REPLAYED");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(opf::value_of<std::string>(*table, recorded_edit::comment, ""), "from the recording");
    const opf::object* base = recorded_edit::tableNamed(edit.copy.get(), "BASE");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(opf::value_of<std::string>(*base, recorded_edit::comment, ""), "also");
    EXPECT_EQ(edit.copy->undo_name(), "Build");
}

TEST(PlayTrans, AReplayThatStopsAnswersFalseAndLeavesNoTransactionOpen) {
    recorded_edit edit;
    // The copy lost the table whose comment the recording sets.
    {
        opf::transaction_object removal(edit.copy.get(), "Delete");
        ASSERT_TRUE(opf::framework::instance().delete_object(recorded_edit::tableNamed(edit.copy.get(), "BASE")));
        ASSERT_TRUE(removal.commit());
    }
    const std::uint32_t history = edit.copy->history_size();
    EXPECT_FALSE(NBXModel::playTrans(edit.copy.get(), edit.messages));
    EXPECT_FALSE(edit.copy->in_transaction());
    EXPECT_EQ(recorded_edit::tableNamed(edit.copy.get(), "REPLAYED"), nullptr);
    EXPECT_EQ(edit.copy->undo_name(), "Delete");
    EXPECT_LE(edit.copy->history_size(), history + 1);
}

TEST(PlayTrans, ARecordingThatEndsInsideATransactionIsRolledBack) {
    recorded_edit edit;
    const std::vector<opf::message*> unended(edit.messages.begin(), edit.messages.end() - 1);
    EXPECT_FALSE(NBXModel::playTrans(edit.copy.get(), unended));
    EXPECT_FALSE(edit.copy->in_transaction());
    EXPECT_EQ(recorded_edit::tableNamed(edit.copy.get(), "REPLAYED"), nullptr);
}

TEST(PlayTrans, AnEndItDidNotBeginLeavesTheCallersTransactionOpen) {
    recorded_edit edit;
    opf::transaction_object callers(edit.copy.get(), "Caller");
    const std::vector<opf::message*> end_only(edit.messages.end() - 1, edit.messages.end());
    ASSERT_EQ(end_only.front()->kind(), opf::message_kind::tran_end);
    EXPECT_FALSE(NBXModel::playTrans(edit.copy.get(), end_only));
    EXPECT_TRUE(callers.is_open());
    EXPECT_TRUE(callers.commit());
}

}  // namespace
}  // namespace nbx
