#include "models/model_wrapper.h"

#include <exception>
#include <string>

#include "com/class_registration.h"
#include "com/script_classes.h"
#include "models/new_property_values.h"
#include "models/script_messages.h"
#include "nbx/model.h"
#include "objects/object_wrapper.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/transaction_object.h"
#include "qm/automation/conversions.h"

namespace tpx {

using qm::automation::Arguments;
using qm::automation::Arity;
using qm::automation::HResult;
using qm::automation::Ref;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;

namespace {

const ScriptClassRegistration modelClassRegistration("QMModel", [] {
    return qm::automation::DispatchPtr(TPXModel::CreateUnbound());
});

// Every member answers S_FALSE with `empty` when its body throws (the id
// limit of a new transaction): a script gets an empty answer, never an
// error of the engine's own making.
template <class Body>
qm::automation::ClassBuilder<TPXModel>::StatusGetter modelMember(Variant (*empty)(), Body body) {
    return [empty, body](TPXModel& self, Arguments arguments, Variant& result) -> HResult {
        result = empty();
        try {
            return body(self, arguments, result);
        } catch (const std::exception&) {
            result = empty();
            return S_FALSE;
        }
    };
}

Variant modelEmptyText() { return Variant::ofString({}); }
Variant modelEmptyBoolean() { return Variant::ofBoolean(false); }
Variant modelNoAnswer() { return Variant(); }

HResult modelStatus(bool done) { return done ? S_OK : S_FALSE; }

bool modelIsBusyWithHistory(const opf::model& m) { return m.in_undo() || m.in_redo() || m.in_rollback(); }

const qm::automation::ClassDescription& modelClassDescription() {
    using Builder = qm::automation::ClassBuilder<TPXModel>;
    static const qm::automation::ClassDescription description =
        Builder("QMModel")
            .methodWithStatus("Name", Arity(0),
                              modelMember(modelEmptyText,
                                          [](TPXModel& self, Arguments, Variant& result) {
                                              opf::model* m = self.model();
                                              if (m == nullptr) return S_FALSE;
                                              result = Variant::ofString(opf::object_name(m->as_object()));
                                              return S_OK;
                                          }))
            .methodWithStatus("AsObject", Arity(0),
                              modelMember(Variant::nothing,
                                          [](TPXModel& self, Arguments, Variant& result) {
                                              opf::model* m = self.model();
                                              if (m == nullptr) return S_FALSE;
                                              result = Variant::ofObject(qm::automation::DispatchPtr(
                                                  TPXObject::CreateForObject(m->as_object())));
                                              return S_OK;
                                          }))
            .methodWithStatus("MetaModel", Arity(0),
                              modelMember(Variant::nothing,
                                          [](TPXModel& self, Arguments, Variant& result) {
                                              opf::model* m = self.model();
                                              if (m == nullptr) return S_FALSE;
                                              result = Variant::ofObject(newMetaModelWrapper(&m->meta_model()));
                                              return result.isNothing() ? S_FALSE : S_OK;
                                          }))
            .methodWithStatus("Id", Arity(0),
                              modelMember(modelEmptyText,
                                          [](TPXModel& self, Arguments, Variant& result) {
                                              if (self.model() == nullptr) return S_FALSE;
                                              result = Variant::ofString(self.modelId().to_string());
                                              return S_OK;
                                          }))
            .methodWithStatus(
                "BeginTransaction", Arity(1),
                modelMember(modelNoAnswer,
                            [](TPXModel& self, Arguments arguments, Variant&) {
                                return modelStatus(self.BeginTransaction(qm::automation::toString(arguments[0])));
                            }))
            .methodWithStatus("EndTransaction", Arity(0),
                              modelMember(modelNoAnswer, [](TPXModel& self, Arguments,
                                                            Variant&) { return modelStatus(self.EndTransaction()); }))
            .methodWithStatus(
                "RollbackTransaction", Arity(0),
                modelMember(modelNoAnswer, [](TPXModel& self, Arguments,
                                              Variant&) { return modelStatus(self.RollbackTransaction()); }))
            .methodWithStatus("Undo", Arity(0),
                              modelMember(modelNoAnswer,
                                          [](TPXModel& self, Arguments, Variant&) { return modelStatus(self.Undo()); }))
            .methodWithStatus("Redo", Arity(0),
                              modelMember(modelNoAnswer,
                                          [](TPXModel& self, Arguments, Variant&) { return modelStatus(self.Redo()); }))
            .methodWithStatus("CanUndo", Arity(0),
                              modelMember(modelEmptyBoolean,
                                          [](TPXModel& self, Arguments, Variant& result) {
                                              result = Variant::ofBoolean(self.CanUndo());
                                              return S_OK;
                                          }))
            .methodWithStatus("CanRedo", Arity(0),
                              modelMember(modelEmptyBoolean,
                                          [](TPXModel& self, Arguments, Variant& result) {
                                              result = Variant::ofBoolean(self.CanRedo());
                                              return S_OK;
                                          }))
            .methodWithStatus("CreatePropertyValue", Arity(2),
                              modelMember(Variant::nothing,
                                          [](TPXModel& self, Arguments arguments, Variant& result) {
                                              opf::model* m = self.model();
                                              if (m == nullptr) return S_FALSE;
                                              result = Variant::ofObject(newValueOfPropertyNamed(
                                                  m->meta_model(), qm::automation::toString(arguments[0]),
                                                  qm::automation::toString(arguments[1])));
                                              return result.isNothing() ? S_FALSE : S_OK;
                                          }))
            // The create script of the model (subset, option set, schema
            // names, storage names), made by its database's plug-in; empty
            // when there is no usable plug-in.
            .methodWithStatus("DDL", Arity(4),
                              modelMember(modelEmptyText,
                                          [](TPXModel& self, Arguments arguments, Variant& result) {
                                              opf::model* m = self.model();
                                              if (m == nullptr) return S_FALSE;
                                              using qm::automation::toString;
                                              const std::string script = nbx::NBXModel::generateCreateScript(
                                                  m, toString(arguments[0]), toString(arguments[1]),
                                                  toString(arguments[2]), toString(arguments[3]));
                                              result = Variant::ofString(script);
                                              return script.empty() ? S_FALSE : S_OK;
                                          }))
            .build();
    return description;
}

}  // namespace

TPXModel::TPXModel(const opf::guid& modelId) : DispatchObject(modelClassDescription()), modelId_(modelId) {}

TPXModel::~TPXModel() { releaseTransactions(); }

Ref<TPXModel> TPXModel::Create(const opf::guid& modelId) { return Ref<TPXModel>(new TPXModel(modelId)); }

Ref<TPXModel> TPXModel::CreateForLoadedModel(opf::model* model) {
    if (model == nullptr) return nullptr;
    if (opf::framework::instance().find_model(model->model_id()) != model) model->new_model_id();
    return Create(model->model_id());
}

Ref<TPXModel> TPXModel::CreateUnbound() { return Ref<TPXModel>(new TPXModel(opf::guid{})); }

TPXModel* TPXModel::fromVariant(const Variant& value) {
    const Variant& held = value.deref();
    if (!held.isObject()) return nullptr;
    return dynamic_cast<TPXModel*>(held.object().get());
}

opf::model* TPXModel::model() const {
    if (modelId_.is_null()) return nullptr;
    return opf::framework::instance().find_model(modelId_);
}

opf::model* TPXModel::liveModel() {
    opf::model* m = model();
    // The handles of a closed model point at nothing, and a model without an
    // open transaction has ended them all (a run that rolled back what its
    // script left open): forget them.
    if (m == nullptr || !m->in_transaction()) {
        for (auto& transaction : openTransactions_) transaction->reset();
        openTransactions_.clear();
    }
    return m;
}

void TPXModel::releaseTransactions() {
    if (liveModel() == nullptr) return;
    // Innermost first, so each rollback is of the model's current transaction.
    while (!openTransactions_.empty()) openTransactions_.pop_back();
}

std::size_t TPXModel::openTransactionCount() {
    liveModel();
    return openTransactions_.size();
}

bool TPXModel::BeginTransaction(const std::string& name) {
    opf::model* m = liveModel();
    if (m == nullptr) return false;
    if (modelIsBusyWithHistory(*m)) {
        tellScriptUser("A Undo/Redo/Rollback operation in progress. Cannot start a new transaction!");
        return false;
    }
    auto transaction = std::make_unique<opf::transaction_object>(m, name);
    if (!transaction->is_open()) return false;
    openTransactions_.push_back(std::move(transaction));
    return true;
}

bool TPXModel::EndTransaction() {
    opf::model* m = liveModel();
    if (m == nullptr) return false;
    if (modelIsBusyWithHistory(*m)) {
        tellScriptUser("A Undo/Redo/Rollback operation in progress. Cannot end a transaction!");
        return false;
    }
    if (openTransactions_.empty()) {
        tellScriptUser("No transaction to commit!");
        return false;
    }
    // A transaction opened inside it through another wrapper must end first.
    if (!openTransactions_.back()->is_open()) return false;
    std::unique_ptr<opf::transaction_object> innermost = std::move(openTransactions_.back());
    openTransactions_.pop_back();
    // The check of what the transaction touched: a script that commits once
    // per table must not have every commit look at the whole model.
    if (!m->check_transaction_objects()) {
        tellScriptUser("Model is in an invalid semantic state! Transaction Roll-backed!");
        return false;  // the handle rolls the transaction back as it goes
    }
    return innermost->commit();
}

bool TPXModel::RollbackTransaction() {
    opf::model* m = liveModel();
    if (m == nullptr) return false;
    if (modelIsBusyWithHistory(*m)) {
        tellScriptUser("A Undo/Redo/Rollback operation in progress. Cannot rollback a transaction!");
        return false;
    }
    if (openTransactions_.empty()) {
        tellScriptUser("No transaction to roll-back!");
        return false;
    }
    if (!openTransactions_.back()->is_open()) return false;
    openTransactions_.pop_back();
    return true;
}

bool TPXModel::Undo() {
    opf::model* m = liveModel();
    if (m == nullptr) return false;
    if (!openTransactions_.empty()) {
        tellScriptUser("There are outstanding open transactions! Cannot undo...!");
        return false;
    }
    if (!m->can_undo()) return false;
    m->undo();
    return true;
}

bool TPXModel::Redo() {
    opf::model* m = liveModel();
    if (m == nullptr) return false;
    if (!openTransactions_.empty()) {
        tellScriptUser("There are outstanding open transactions! Cannot redo...!");
        return false;
    }
    if (!m->can_redo()) return false;
    m->redo();
    return true;
}

bool TPXModel::CanUndo() {
    opf::model* m = liveModel();
    return m != nullptr && openTransactions_.empty() && m->can_undo();
}

bool TPXModel::CanRedo() {
    opf::model* m = liveModel();
    return m != nullptr && openTransactions_.empty() && m->can_redo();
}

qm::automation::DispatchPtr newModelWrapper(const opf::guid& model) {
    return qm::automation::DispatchPtr(TPXModel::Create(model));
}

}  // namespace tpx
