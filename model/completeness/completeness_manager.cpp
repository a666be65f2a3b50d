#include "nbx/completeness_manager.h"

#include "nbx/object.h"

#include <string>
#include <utility>

#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"

namespace nbx {
namespace {

// The answers kept, of every generation, before those of the older ones
// are dropped: about as many as a large model's objects asked about.
constexpr std::size_t kKeptAnswers = 1u << 16;

void append_reasons(std::string* reasons, const std::string& more) {
    if (reasons == nullptr || more.empty()) return;
    if (!reasons->empty()) *reasons += '\n';
    *reasons += more;
}

void stop_observing(opf::model* m, opf::observer* manager) {
    // False when the manager was not attached: then there is nothing to stop.
    const bool was_attached = m->as_object()->remove_observer(manager);
    (void)was_attached;
}

}  // namespace

NBXCompletenessManager& NBXCompletenessManager::instance() {
    // Each object is checked by its type's rule and then through its children.
    static NBXCompletenessManager manager(
        [](opf::object* o, std::string* reasons) { return NBXObject::checkObjectComplete(o, reasons, true); });
    return manager;
}

NBXCompletenessManager::NBXCompletenessManager(completeness_check check) : check_(std::move(check)) {}

NBXCompletenessManager::~NBXCompletenessManager() {
    // The models still registered are open: they must not keep a pointer to
    // an observer that is gone.
    for (auto& [m, cache] : models_) stop_observing(m, this);
}

bool NBXCompletenessManager::isComplete(opf::object* o, std::string* reasons) {
    if (o == nullptr) return true;
    const auto registered = models_.find(o->model());
    if (registered == models_.end()) return check_(o, reasons);

    if (const auto hit = registered->second.answers.find(o->id());
        hit != registered->second.answers.end() && hit->second.generation == registered->second.generation) {
        append_reasons(reasons, hit->second.reasons);
        return hit->second.complete;
    }
    entry computed;
    computed.complete = check_(o, &computed.reasons);
    // The check may have asked about the children through this manager, and
    // a change it made may have ended a generation: look the model up again.
    const auto still = models_.find(o->model());
    if (still != models_.end()) {
        computed.generation = still->second.generation;
        still->second.answers.insert_or_assign(o->id(), computed);
    }
    append_reasons(reasons, computed.reasons);
    return computed.complete;
}

void NBXCompletenessManager::registerModel(opf::model* m) {
    if (m == nullptr || models_.contains(m)) return;
    models_.emplace(m, object_cache{});
    // False when already attached: the manager observes the model either way.
    const bool attached = m->as_object()->add_observer(this);
    (void)attached;
}

bool NBXCompletenessManager::isRegistered(const opf::model* m) const {
    return models_.contains(const_cast<opf::model*>(m));
}

void NBXCompletenessManager::removeModel(opf::model* m) {
    if (m == nullptr) return;
    stop_observing(m, this);
    models_.erase(m);
}

bool NBXCompletenessManager::notify(opf::subject&, const opf::message& msg) {
    switch (msg.kind()) {
    case opf::message_kind::model_close:
        if (const auto* closing = msg.as_model_close()) removeModel(closing->model());
        break;
    case opf::message_kind::tran_end:
        // Undo, redo and the rollback of a transaction end with this message
        // too: whatever they changed, the answers given before are gone.
        if (msg.object() != nullptr)
            if (const auto registered = models_.find(msg.object()->model()); registered != models_.end()) {
                object_cache& cache = registered->second;
                ++cache.generation;
                if (cache.answers.size() > kKeptAnswers) cache.answers.clear();
            }
        break;
    default: break;
    }
    return true;
}

}  // namespace nbx
