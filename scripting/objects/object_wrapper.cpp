#include "objects/object_wrapper.h"

#include "com/class_registration.h"
#include "objects/object_members.h"
#include "objects/object_observer_tie.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_table_changes.h"
#include "tpx/script_evaluator.h"

namespace tpx {

using qm::automation::Ref;

namespace {
// Made by a script, a wrapper stays unbound: only the engine binds one.
const ScriptClassRegistration objectClassRegistration("QMObject", [] {
    return qm::automation::DispatchPtr(TPXObject::CreateUnbound());
});
}  // namespace

TPXObject::TPXObject() : DispatchObject(objectClassDescription()) {}

TPXObject::~TPXObject() = default;

Ref<TPXObject> TPXObject::Create(const ObjectReference& reference, const opf::guid& modelId) {
    if (!isValidReference(reference)) return nullptr;
    Ref<TPXObject> wrapper(new TPXObject());
    wrapper->target_ = reference;
    wrapper->modelId_ = modelId;
    return wrapper;
}

Ref<TPXObject> TPXObject::CreateFound(opf::model& model, const opf::guid& modelId, std::uint32_t id,
                                      const opf::object* live) {
    Ref<TPXObject> wrapper = Create(id, modelId);
    if (!wrapper) return nullptr;
    // What lookUpAnew would find now: the caller found the model by this GUID
    // and the object by this id under the current counts.
    wrapper->kept_ = KeptLookup{opf::object_table_changes::current(), opf::meta_binding_changes::current(), &model, live,
                                live != nullptr ? model.meta_model().meta_object(live->type()) : nullptr};
    return wrapper;
}

Ref<TPXObject> TPXObject::CreateForObject(const opf::object* object) {
    Ref<TPXObject> wrapper(new TPXObject());
    if (object == nullptr) return wrapper;
    const opf::model* model = opf::framework::instance().model_of(object);
    if (model != nullptr) wrapper->modelId_ = model->model_id();
    wrapper->target_ = object->id();
    return wrapper;
}

Ref<TPXObject> TPXObject::CreateUnbound() { return Ref<TPXObject>(new TPXObject()); }

TPXObject* TPXObject::fromVariant(const qm::automation::Variant& value) {
    const qm::automation::Variant& held = value.deref();
    if (!held.isObject()) return nullptr;
    return dynamic_cast<TPXObject*>(held.object().get());
}

const TPXObject::KeptLookup& TPXObject::lookUpAnew() const {
    const std::uint32_t now = opf::object_table_changes::current();
    const std::uint32_t metaNow = opf::meta_binding_changes::current();
    // Templates ask one wrapper many members in a row: the model (a search by
    // GUID), the object (by id) and its meta object are found once until
    // something comes or goes.
    kept_ = KeptLookup{};
    if (!modelId_.is_null()) kept_.model = opf::framework::instance().find_model(modelId_);
    if (kept_.model != nullptr) {
        if (const std::uint32_t id = referencedId(target_); id != 0) kept_.live = kept_.model->find_object(id);
        std::uint32_t type = 0;
        if (const opf::delta_detail* change = referencedChange(target_)) {
            type = change->object_type();
        } else if (kept_.live != nullptr) {
            type = kept_.live->type();
        }
        if (type != 0) kept_.type = kept_.model->meta_model().meta_object(type);
    }
    kept_.at = now;
    kept_.metaAt = metaNow;
    return kept_;
}

opf::model* TPXObject::model() const { return kept().model; }

opf::object* TPXObject::LiveObject() const { return const_cast<opf::object*>(kept().live); }

std::uint32_t TPXObject::targetType() const {
    if (const opf::delta_detail* change = referencedChange(target_)) return change->object_type();
    const opf::object* live = kept().live;
    return live != nullptr ? live->type() : 0;
}

opf::meta_object* TPXObject::metaObject() const { return lookUp().type; }

bool TPXObject::AddObserver() {
    opf::object* live = LiveObject();
    if (live == nullptr) return false;
    if (!observerTie_) observerTie_ = std::make_unique<ObjectObserverTie>();
    return live->add_observer(observerTie_.get());
}

TPXScriptEvaluator& TPXObject::evaluator() {
    if (!evaluator_) evaluator_ = std::make_unique<TPXScriptEvaluator>(false);
    return *evaluator_;
}

}  // namespace tpx
