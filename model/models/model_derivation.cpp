// Deriving a model for another database kind, converting a model's kind
// while two id maps follow the objects that the change replaces, finding a
// model's source by GUID, and replaying recorded changes onto a model.
//
// A derived model is a converted snapshot of its source; a Model Source
// object records which model it came from, how the objects of the two
// correspond and what both looked like then. Its owner is the new model,
// except when a physical model is derived into a logical or conceptual one
// (or a logical into a conceptual) and the caller allows it: then the more
// abstract new model is described by a source that the original owns.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "hooks/models/model_source.h"
#include "models/model_ids.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_id_maps.h"
#include "nbx/util.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/model_files.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx {
namespace {

constexpr std::uint32_t logical_kind = 321;
constexpr std::uint32_t conceptual_kind = 322;

namespace source_link {
constexpr std::uint32_t file_location = 1251;
constexpr std::uint32_t prev_target_model = 1253;
constexpr std::uint32_t source_model_id = 1262;
constexpr std::uint32_t id_map = 1274;
constexpr std::uint32_t reverse_id_map = 1275;
constexpr std::uint32_t target_db_type = 1276;
constexpr std::uint32_t store_smart_compare_info = 1278;
constexpr std::uint32_t prev_source_model = 1281;
constexpr std::uint32_t last_target_trans = 1345;
constexpr std::uint32_t last_source_trans = 1346;
}  // namespace source_link

bool isAbstractKind(std::uint32_t kind) { return kind == logical_kind || kind == conceptual_kind; }

// Whether the source of the derivation owns the link (the new model is the more abstract one).
bool derivesTowardsAbstract(bool allowed, std::uint32_t sourceKind, std::uint32_t targetKind) {
    if (!allowed) return false;
    if (sourceKind == logical_kind) return targetKind == conceptual_kind;
    return !isAbstractKind(sourceKind) && isAbstractKind(targetKind);
}

void closeDerivationModel(opf::model* m) {
    // Closing a model has no hook that could refuse; nothing is left to do on false.
    if (m != nullptr) (void)opf::framework::instance().delete_object(m->as_object());
}

// The conversion id maps, installed for the life of the handle.
class installed_conversion_maps {
public:
    installed_conversion_maps(NBXModel::ConversionIdMap& forward, NBXModel::ConversionIdMap& reverse) {
        NBXModel::setConversionIDMaps(&forward, &reverse);
    }
    ~installed_conversion_maps() { NBXModel::setConversionIDMaps(nullptr, nullptr); }
    installed_conversion_maps(const installed_conversion_maps&) = delete;
    installed_conversion_maps& operator=(const installed_conversion_maps&) = delete;
};

std::int32_t kindValue(std::uint32_t kind) { return static_cast<std::int32_t>(kind); }

// What every derived link records of its file: the name and the path, only when a file is named.
void recordLinkFile(opf::object* link, const char* fileName, const std::string& name) {
    if (fileName == nullptr) return;
    // Only the values of the maps and models decide a derivation; these sets are descriptive.
    (void)link->set_property(model_ops::property::name, opf::string_property(name));
    (void)link->set_property(source_link::file_location, opf::string_property(fileName));
}

// The two previous states and the maps, in "Save Model Source Info" on the owner.
bool saveLinkState(opf::object* link, const model_property& describedSnapshot, const model_property& ownerSnapshot,
                   const NBXModel::ConversionIdMap& ownerMap, const NBXModel::ConversionIdMap& describedMap) {
    opf::model* owner = link->model();
    opf::transaction_object transaction(owner, "Save Model Source Info");
    if (!link->set_property(source_link::prev_target_model, describedSnapshot) ||
        !link->set_property(source_link::prev_source_model, ownerSnapshot) ||
        !link->set_property(source_link::id_map, object_id_map_property(NBXObjectIdMap{ownerMap})) ||
        !link->set_property(source_link::reverse_id_map, object_id_map_property(NBXObjectIdMap{describedMap})))
        return false;
    if (const opf::tran_begin_message* current = owner->current_transaction()) {
        const auto id = static_cast<std::int32_t>(current->transaction_id());
        if (!link->set_property(source_link::last_source_trans, opf::long_property(id))) return false;
    }
    return transaction.commit();
}

// What the replay of recorded changes made or found for each recorded object.
class replay_objects {
public:
    explicit replay_objects(opf::model* m) : model_(m) {}
    // The model's object the recorded one stands for: itself when it is of
    // the model, what the replay created for it, else the object of its id.
    opf::object* resolve(opf::object* recorded) const {
        if (recorded == nullptr) return nullptr;
        if (recorded->model() == model_) return recorded;
        if (const auto made = created_.find(recorded); made != created_.end()) return made->second;
        return model_->find_object(recorded->id());
    }
    void created(opf::object* recorded, opf::object* made) { created_[recorded] = made; }

private:
    opf::model* model_;
    std::unordered_map<const opf::object*, opf::object*> created_;
};

// The transactions a replay opened, innermost last. What is left open when
// the replay ends is rolled back, innermost first; one a refusal has
// already rolled back is passed over.
using replay_transactions = std::vector<std::unique_ptr<opf::transaction_object>>;

void rollBackReplayTransactions(replay_transactions& opened) {
    while (!opened.empty()) {
        opened.back()->rollback();
        opened.pop_back();
    }
}

// One recorded change onto the model; false when it cannot be made.
bool replayMessage(opf::model* m, const opf::message& message, replay_objects& objects, replay_transactions& opened) {
    switch (message.kind()) {
    case opf::message_kind::tran_begin: {
        const auto* begin = message.as_tran_begin();
        if (begin == nullptr) return false;
        opened.push_back(std::make_unique<opf::transaction_object>(m, begin->name()));
        return opened.back()->is_open();
    }
    case opf::message_kind::tran_end: {
        // Only what the replay opened is closed: the caller's transactions are the caller's.
        if (opened.empty()) return false;
        const bool committed = opened.back()->commit();
        opened.pop_back();
        return committed;
    }
    case opf::message_kind::obj_create: {
        const auto* create = message.as_obj_create();
        if (create == nullptr) return false;
        opf::object* owner = objects.resolve(create->owner());
        if (owner == nullptr) return false;
        opf::object* made = opf::framework::instance().create_object(create->object_type(), owner);
        if (made == nullptr) return false;
        objects.created(message.object(), made);
        return true;
    }
    case opf::message_kind::property_set: {
        const auto* set = message.as_property_set();
        if (set == nullptr) return false;
        opf::object* target = objects.resolve(message.object());
        const opf::property_ptr_shared value = set->new_value();
        return target != nullptr && value != nullptr && target->set_property(set->property_id(), *value);
    }
    default: return true;
    }
}

}  // namespace

void NBXModel::createInitialIdMaps(opf::model* copy, opf::model*, ConversionIdMap& forward, ConversionIdMap& reverse) {
    if (copy == nullptr) return;
    // A copy keeps the ids of the model it was copied from: every object is its own counterpart.
    std::vector<opf::object*> objects;
    copy->all_objects(objects);
    for (const opf::object* o : objects)
        if (o != nullptr && copy->find_object(o->id()) != nullptr)
            NBXModelToModelCompare::insert_pair(forward, reverse, o->id(), o->id());
}

bool NBXModel::convertModelAndIdMaps(opf::model* m, ConversionIdMap& forward, ConversionIdMap& reverse,
                                     std::uint32_t kind, std::string name) {
    if (m == nullptr) return false;
    const opf::guid previousId = m->model_id();
    m->new_model_id();
    if (databaseType(m) == kind) return true;
    {
        opf::transaction_object transaction(m, "Convert Database Type");
        bool converted = false;
        {
            const installed_conversion_maps recording(forward, reverse);
            converted = createAndSetDatabase(m, kind) != nullptr;
        }
        if (converted && !name.empty())
            converted = m->as_object()->set_property(model_ops::property::name, opf::string_property(name));
        if (converted) {
            NBXModelToModelCompare::remove_dangling_ids(forward, reverse, m);
            if (transaction.commit()) {
                m->reset_modified();
                return true;
            }
        }
    }
    // The transaction is gone; the model is the model it was, GUID and all.
    opf::restore_model_id(*m, previousId);
    return false;
}

opf::model* NBXModel::deriveModel(opf::model* source, bool allowAbstract, std::uint32_t kind, const char* fileName) {
    if (source == nullptr) return nullptr;
    const std::string name = NBXUtil::fileNameProper(fileName);
    opf::model* copy = createSnapshot(source, true);
    if (copy == nullptr) return nullptr;
    const std::uint32_t sourceKind = databaseType(source);
    const bool towardsAbstract = derivesTowardsAbstract(allowAbstract, sourceKind, kind);
    // The owner map is keyed by the ids of the link's owner, the described map by those of the model it describes.
    ConversionIdMap ownerMap;
    ConversionIdMap describedMap;
    opf::object* link = nullptr;
    opf::framework& framework = opf::framework::instance();
    if (towardsAbstract) {
        createInitialIdMaps(copy, source, describedMap, ownerMap);
        // Converted first, so the link names the GUID of the model handed back
        // and a failed conversion leaves the source untouched.
        if (!convertModelAndIdMaps(copy, describedMap, ownerMap, kind, std::string())) {
            closeDerivationModel(copy);
            return nullptr;
        }
        opf::transaction_object transaction(source, "Create Model Source");
        link = framework.create_object(meta_type::model_source, source->as_object());
        if (link == nullptr) {
            closeDerivationModel(copy);
            return nullptr;
        }
        (void)link->set_property(source_link::source_model_id, opf::model_id_property(copy->model_id()));
        (void)link->set_property(source_link::target_db_type, opf::int_property(kindValue(kind)));
        recordLinkFile(link, fileName, name);
        if (!transaction.commit()) {
            closeDerivationModel(copy);
            return nullptr;
        }
    } else {
        createInitialIdMaps(copy, source, ownerMap, describedMap);
        {
            opf::transaction_object transaction(copy, "Create Model Source");
            link = framework.create_object(meta_type::model_source, copy->as_object());
            if (link == nullptr) {
                transaction.rollback();
                closeDerivationModel(copy);
                return nullptr;
            }
            recordLinkFile(link, fileName, name);
            (void)link->set_property(source_link::store_smart_compare_info, opf::bool_property(true));
            (void)link->set_property(source_link::source_model_id, opf::model_id_property(source->model_id()));
            (void)link->set_property(source_link::target_db_type, opf::int_property(kindValue(sourceKind)));
            bool linked = true;
            if (const opf::tran_begin_message* last = source->last_transaction()) {
                const auto id = static_cast<std::int32_t>(last->transaction_id());
                linked = link->set_property(source_link::last_target_trans, opf::long_property(id));
            }
            if (!linked || !transaction.commit()) {
                transaction.rollback();  // before the model goes
                closeDerivationModel(copy);
                return nullptr;
            }
        }
        // A copy that cannot take the new kind is no derived model.
        if (!convertModelAndIdMaps(copy, ownerMap, describedMap, kind, std::string())) {
            closeDerivationModel(copy);
            return nullptr;
        }
    }
    // The link owns the snapshots (nothing else knows them); a failed
    // derivation closes them when these values go.
    const model_property describedSnapshot(NBXModelProp::owning(createSnapshot(towardsAbstract ? copy : source, true)));
    const model_property ownerSnapshot(NBXModelProp::owning(createSnapshot(towardsAbstract ? source : copy, true)));
    if (describedSnapshot.value().model == nullptr || ownerSnapshot.value().model == nullptr ||
        !saveLinkState(link, describedSnapshot, ownerSnapshot, ownerMap, describedMap)) {
        // The source is left as it was: its new link goes with the derivation.
        if (towardsAbstract) source->discard_last_transaction();
        closeDerivationModel(copy);
        return nullptr;
    }
    copy->clear_history();
    return copy;
}

opf::object* NBXModel::modelSourceFromModelId(const opf::model* m, const opf::guid& id) {
    if (m == nullptr) return nullptr;
    std::vector<opf::object*> sources;
    opf::children_by_type(const_cast<opf::model*>(m)->as_object(), sources, meta_type::model_source);
    for (opf::object* source : sources)
        if (models::NBXModelSource::modelId(source) == id) return source;
    return nullptr;
}

bool NBXModel::playTrans(opf::model* m, const std::vector<opf::message*>& messages) {
    if (m == nullptr) return false;
    replay_objects objects(m);
    replay_transactions opened;
    bool replayed = true;
    for (const opf::message* message : messages) {
        if (message == nullptr) continue;
        if (!replayMessage(m, *message, objects, opened)) {
            replayed = false;
            break;
        }
    }
    // A replay that stopped, or whose recording ends inside a transaction,
    // takes back what it began rather than leave it open.
    if (!opened.empty()) replayed = false;
    rollBackReplayTransactions(opened);
    return replayed;
}

}  // namespace nbx
