#include "framework/script_framework.h"

#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "com/class_registration.h"
#include "com/script_classes.h"
#include "models/model_collection.h"
#include "models/model_wrapper.h"
#include "models/new_property_values.h"
#include "models/script_messages.h"
#include "nbx/meta_builder.h"
#include "nbx/model.h"
#include "nbx/scripts.h"
#include "objects/object_wrapper.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/model_hold.h"
#include "opf/object.h"
#include "qm/automation/conversions.h"
#include "tpx/client_context.h"
#include "tpx/model_saves.h"
#include "tpx/script_evaluator.h"

namespace tpx {

using qm::automation::Arguments;
using qm::automation::Arity;
using qm::automation::DispatchPtr;
using qm::automation::HResult;
using qm::automation::Ref;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;

namespace {

const ScriptClassRegistration frameworkClassRegistration("ScriptFramework",
                                                         [] { return DispatchPtr(TPXScriptFramework::Create()); });

using FrameworkBody = HResult (*)(Arguments, Variant& result);

// Every member answers S_FALSE with its empty form when its body throws: a
// script gets an empty answer, never an error of the engine's own making.
qm::automation::ClassBuilder<TPXScriptFramework>::StatusGetter frameworkMember(Variant (*empty)(), FrameworkBody body) {
    return [empty, body](TPXScriptFramework&, Arguments arguments, Variant& result) -> HResult {
        result = empty();
        try {
            return body(arguments, result);
        } catch (const std::exception&) {
            result = empty();
            return S_FALSE;
        }
    };
}

Variant frameworkNoAnswer() { return Variant(); }
Variant frameworkEmptyBoolean() { return Variant::ofBoolean(false); }

HResult frameworkAnswerModel(const opf::model* m, Variant& result) {
    if (m == nullptr) return S_FALSE;
    result = Variant::ofObject(DispatchPtr(TPXModel::Create(m->model_id())));
    return S_OK;
}

// The live object an Owner or Object argument names, after its kind check;
// null for anything else.
opf::object* frameworkLiveObjectArgument(const Variant& argument) {
    const TPXObject* wrapper = TPXObject::fromVariant(argument);
    return wrapper != nullptr ? wrapper->LiveObject() : nullptr;
}

// Creates a child of the owner's type under it: the owner's model must be in
// a transaction and the owner's type must contain the child type.
HResult frameworkCreateChild(const Variant& ownerArgument,
                             opf::meta_composition* (*rule)(const opf::meta_object&, const Variant&),
                             const Variant& type, Variant& result) {
    opf::object* owner = frameworkLiveObjectArgument(ownerArgument);
    if (owner == nullptr) return S_FALSE;
    opf::model* m = owner->model();
    if (m == nullptr || !m->in_transaction()) return S_FALSE;
    const opf::meta_object* ownerType = m->meta_model().meta_object(owner->type());
    if (ownerType == nullptr) return S_FALSE;
    const opf::meta_composition* composition = rule(*ownerType, type);
    if (composition == nullptr) return S_FALSE;
    opf::object* created = opf::framework::instance().create_object(composition->id(), owner);
    if (created == nullptr) return S_FALSE;
    result = Variant::ofObject(DispatchPtr(TPXObject::CreateForObject(created)));
    return S_OK;
}

HResult frameworkCreateObject(Arguments arguments, Variant& result) {
    return frameworkCreateChild(
        arguments[1],
        [](const opf::meta_object& owner, const Variant& type) {
            return owner.composition_by_name(qm::automation::toString(type));
        },
        arguments[0], result);
}

HResult frameworkCreateObjectById(Arguments arguments, Variant& result) {
    return frameworkCreateChild(
        arguments[1],
        [](const opf::meta_object& owner, const Variant& type) {
            return owner.composition(static_cast<std::uint32_t>(qm::automation::toLong(type)));
        },
        arguments[0], result);
}

HResult frameworkDeleteObject(Arguments arguments, Variant& result) {
    opf::object* o = frameworkLiveObjectArgument(arguments[0]);
    if (o == nullptr) return S_FALSE;
    opf::model* m = o->model();
    // A model's root goes with CloseModel, never from inside its transaction.
    if (m == nullptr || !m->in_transaction() || o == m->as_object()) return S_FALSE;
    const bool deleted = opf::framework::instance().delete_object(o);
    result = Variant::ofBoolean(deleted);
    return deleted ? S_OK : S_FALSE;
}

HResult frameworkLoadModel(Arguments arguments, Variant& result) {
    const std::string path = qm::automation::toString(arguments[0]);
    if (!std::ifstream(path, std::ios::binary)) {
        tellScriptUser(path + " Failed to open");
        return S_FALSE;
    }
    opf::model* loaded = nbx::NBXModel::load(path.c_str());
    if (loaded == nullptr) return S_FALSE;
    result = Variant::ofObject(DispatchPtr(TPXModel::CreateForLoadedModel(loaded)));
    return S_OK;
}

failed_model_saves& failedSaves() {
    static failed_model_saves failed;
    return failed;
}

HResult failedSave(const std::string& path, const std::string& reason) {
    failed_model_saves& failed = failedSaves();
    ++failed.count;
    failed.lastPath = path;
    failed.lastReason = reason;
    return S_FALSE;
}

// A save without a model is a failure: the script must not take it for a
// saved file.
HResult frameworkSaveModel(Arguments arguments, Variant&) {
    const TPXModel* wrapper = TPXModel::fromVariant(arguments[1]);
    opf::model* m = wrapper != nullptr ? wrapper->model() : nullptr;
    if (wrapper == nullptr) {
        tellScriptUser("No Model open to save");
        return S_FALSE;
    }
    const std::string path = qm::automation::toString(arguments[0]);
    if (m == nullptr) return failedSave(path, "the model is closed");
    if (m->in_transaction()) return failedSave(path, "a transaction of the model is open");
    std::string reason;
    return nbx::NBXModel::saveFile(m, path, false, false, &reason) ? S_OK : failedSave(path, reason);
}

HResult frameworkInitialize(Arguments, Variant&) {
    nbx::NBXMetaBuilder builder;
    opf::framework::instance().initialize(builder);
    return S_OK;
}

HResult frameworkModel(Arguments arguments, Variant& result) {
    const std::optional<opf::guid> id = opf::guid::parse(qm::automation::toString(arguments[0]));
    if (!id) return S_FALSE;
    return frameworkAnswerModel(opf::framework::instance().find_model(*id), result);
}

HResult frameworkActiveModels(Arguments, Variant& result) {
    result = Variant::ofObject(DispatchPtr(TPXModelCollection::OfOpenModels()));
    return S_OK;
}

HResult frameworkCreateModel(Arguments, Variant& result) {
    const opf::object* root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
    return frameworkAnswerModel(root != nullptr ? root->model() : nullptr, result);
}

HResult frameworkCurrentModel(Arguments, Variant& result) {
    return frameworkAnswerModel(nbx::NBXModel::currentModel(), result);
}

HResult frameworkCreatePropertyValue(Arguments arguments, Variant& result) {
    result = Variant::ofObject(newValueOfPropertyNamed(opf::framework::instance().meta_model(),
                                                       qm::automation::toString(arguments[0]),
                                                       qm::automation::toString(arguments[1])));
    return result.isNothing() ? S_FALSE : S_OK;
}

HResult frameworkCreatePropertyValueById(Arguments arguments, Variant& result) {
    result = Variant::ofObject(newValueOfPropertyWithId(
        opf::framework::instance().meta_model(), static_cast<std::uint32_t>(qm::automation::toLong(arguments[0])),
        static_cast<std::uint32_t>(qm::automation::toLong(arguments[1]))));
    return result.isNothing() ? S_FALSE : S_OK;
}

HResult frameworkMetaModel(Arguments, Variant& result) {
    result = Variant::ofObject(newMetaModelWrapper(&opf::framework::instance().meta_model()));
    return result.isNothing() ? S_FALSE : S_OK;
}

// The host's selection as object wrappers, in its order. Only objects of the
// current model are wrapped: the collection names one model.
HResult frameworkSelection(std::vector<opf::object*> (*selection)(), Variant& result) {
    const opf::model* current = nbx::NBXModel::currentModel();
    if (current == nullptr) return S_FALSE;
    std::vector<ObjectReference> items;
    for (const opf::object* o : selection()) {
        if (o != nullptr && o->model() == current) items.emplace_back(o->id());
    }
    result = Variant::ofObject(newObjectCollection(items, current->model_id(), ObjectReference{std::uint32_t{0}}, 0));
    return result.isNothing() ? S_FALSE : S_OK;
}

HResult frameworkCurrentSelection(Arguments, Variant& result) {
    return frameworkSelection(nbx::NBXModel::currentSelection, result);
}

HResult frameworkCurrentDrawableSelection(Arguments, Variant& result) {
    return frameworkSelection(nbx::NBXModel::currentDrawableSelection, result);
}

HResult frameworkEvaluate(TPXScriptFramework& self, Arguments arguments, Variant& result) {
    result = Variant::ofString({});
    std::string written;
    if (!self.Evaluate(qm::automation::toString(arguments[0]), written)) return S_FALSE;
    result = Variant::ofString(std::move(written));
    return S_OK;
}

HResult frameworkCloseModel(Arguments arguments, Variant&) {
    const TPXModel* wrapper = TPXModel::fromVariant(arguments[0]);
    if (wrapper == nullptr) {
        tellScriptUser("No Model to close");
        return S_FALSE;
    }
    opf::model* m = wrapper->model();
    if (m == nullptr) return S_FALSE;
    // A run on the model keeps it, and the transactions it opened.
    if (opf::model_held_open(*m)) {
        tellScriptUser(std::string(opf::model_held_open_text));
        return S_FALSE;
    }
    // What is still open is given up with the model.
    if (m->in_transaction()) m->rollback_all_transactions();
    return opf::framework::instance().delete_object(m->as_object()) ? S_OK : S_FALSE;
}

const qm::automation::ClassDescription& frameworkClassDescription() {
    using Builder = qm::automation::ClassBuilder<TPXScriptFramework>;
    static const qm::automation::ClassDescription description =
        Builder("ScriptFramework")
            .methodWithStatus("CreateObject", Arity(2), frameworkMember(Variant::nothing, frameworkCreateObject))
            .methodWithStatus("DeleteObject", Arity(1), frameworkMember(frameworkEmptyBoolean, frameworkDeleteObject))
            .methodWithStatus("CreatePropertyValue", Arity(2),
                              frameworkMember(Variant::nothing, frameworkCreatePropertyValue))
            .methodWithStatus("LoadModel", Arity(1), frameworkMember(Variant::nothing, frameworkLoadModel))
            .methodWithStatus("SaveModel", Arity(2), frameworkMember(frameworkNoAnswer, frameworkSaveModel))
            // The published interface leaves id 6 unused; no script can name this.
            .methodWithStatus(" unused 6", Arity(0), {})
            .methodWithStatus("Initialize", Arity(0), frameworkMember(frameworkNoAnswer, frameworkInitialize))
            .methodWithStatus("MetaModel", Arity(0), frameworkMember(Variant::nothing, frameworkMetaModel))
            .methodWithStatus("CreateObjectById", Arity(2),
                              frameworkMember(Variant::nothing, frameworkCreateObjectById))
            .methodWithStatus("CreatePropertyValueById", Arity(2),
                              frameworkMember(Variant::nothing, frameworkCreatePropertyValueById))
            .methodWithStatus("Model", Arity(1), frameworkMember(Variant::nothing, frameworkModel))
            .methodWithStatus("ActiveModels", Arity(0), frameworkMember(Variant::nothing, frameworkActiveModels))
            .methodWithStatus("CreateModel", Arity(0), frameworkMember(Variant::nothing, frameworkCreateModel))
            .methodWithStatus("Evaluate", Arity(1),
                              [](TPXScriptFramework& self, Arguments arguments, Variant& result) -> HResult {
                                  try {
                                      return frameworkEvaluate(self, arguments, result);
                                  } catch (const std::exception&) {
                                      result = Variant::ofString({});
                                      return S_FALSE;
                                  }
                              })
            .methodWithStatus("CurrentModel", Arity(0), frameworkMember(Variant::nothing, frameworkCurrentModel))
            .methodWithStatus("CurrentSelection", Arity(0),
                              frameworkMember(Variant::nothing, frameworkCurrentSelection))
            .methodWithStatus("CurrentDrawableSelection", Arity(0),
                              frameworkMember(Variant::nothing, frameworkCurrentDrawableSelection))
            .methodWithStatus("CloseModel", Arity(1), frameworkMember(frameworkNoAnswer, frameworkCloseModel))
            .build();
    return description;
}

}  // namespace

TPXScriptFramework::TPXScriptFramework()
    : DispatchObject(frameworkClassDescription()), evaluator_(std::make_unique<TPXScriptEvaluator>(false)) {}

TPXScriptFramework::~TPXScriptFramework() = default;

failed_model_saves failedModelSaves() { return failedSaves(); }

Ref<TPXScriptFramework> TPXScriptFramework::Create() { return Ref<TPXScriptFramework>(new TPXScriptFramework()); }

bool TPXScriptFramework::Evaluate(const std::string& path, std::string& written) {
    written.clear();
    opf::model* current = nbx::NBXModel::currentModel();
    std::string text;
    if (current != nullptr) {
        const opf::object* script = nbx::NBXScript::findScriptByPath(current, path);
        if (script == nullptr) return false;
        text = nbx::NBXScript::text(script);
    } else {
        // Only a plain path inside the user's scripts folder is read.
        std::string error;
        if (!nbx::NBXScript::readScriptFromFile(path, text, error)) {
            tellScriptUser(error);
            text.clear();
        }
    }
    if (text.empty()) return false;

    opf::model* runFor = current;
    if (runFor == nullptr) {
        const std::vector<opf::model*> open = opf::framework::instance().models();
        if (!open.empty()) runFor = open.back();
    }
    if (runFor == nullptr) return false;
    TPXClientContext context =
        TPXClientContext::currentContext != nullptr ? *TPXClientContext::currentContext : TPXClientContext();
    context.SetObject(std::uint32_t{0}, runFor->model_id());
    written = evaluator_->Evaluate(text, context, false, true);
    return true;
}

}  // namespace tpx
