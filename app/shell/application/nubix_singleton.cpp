#include "application/nubix_singleton.h"

#include "application/model_files.h"
#include "application/model_repair.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::shell {
namespace {

// Properties of the model root the windows follow.
constexpr std::uint32_t kCurrentDatabase = 336;
constexpr std::uint32_t kNotation = 1197;

}  // namespace

nubixSingleton& nubixSingleton::instance() {
    static nubixSingleton* state = new nubixSingleton;  // lives as long as the process
    return *state;
}

void nubixSingleton::setCurrentModel(opf::model* model, const QString& path) {
    if (model == currentModel_) return;
    if (currentModel_ != nullptr) closeModel(currentModel_);
    unsavedMark_ = false;
    databaseChangePending_ = false;
    previousDatabaseType_ = kGenericDatabase;
    currentModel_ = model;
    if (model != blankModel_) blankModel_ = nullptr;
    currentPath_ = model != nullptr ? path : QString();
    if (model != nullptr) {
        if (!model->as_object()->attach(this)) {
            // Already attached: nothing more to do.
        }
    }
    emit currentModelChanged(model);
    // After the windows took the model: the repair is a change they follow.
    if (model != nullptr) checkArrivingModel(*model);
    emit currentPathChanged(currentPath_);
    emit modelMadeCurrent(model);
}

void nubixSingleton::setCurrentPath(const QString& path) {
    currentPath_ = path;
    unsavedMark_ = false;
    blankModel_ = nullptr;
    emit currentPathChanged(path);
}

void nubixSingleton::closeModel(opf::model* model) {
    if (!model->as_object()->detach(this)) {
        // It was not attached.
    }
    if (model == blankModel_) blankModel_ = nullptr;
    currentModel_ = nullptr;
    emit currentModelChanged(nullptr);
    if (!opf::framework::instance().delete_object(model->as_object())) {
        // A model's root is always deleted; the framework answers false only for a refusing hook.
    }
}

opf::model* nubixSingleton::newModel(const QString& templatePath) {
    opf::model* model = nullptr;
    if (!templatePath.isEmpty()) {
        model = modelFromTemplate(templatePath);
    } else if (opf::object* root = opf::framework::instance().create_object(1, nullptr)) {
        model = root->model();
    }
    if (model == nullptr) return nullptr;
    // Making the model cannot be undone.
    model->clear_history();
    model->reset_modified();
    setCurrentModel(model, QString());
    blankModel_ = model;
    return model;
}

bool nubixSingleton::hasUnsavedChanges() const {
    return currentModel_ != nullptr && (currentModel_->is_modified() || unsavedMark_) && currentModel_ != blankModel_;
}

bool nubixSingleton::notify(opf::subject&, const opf::message& msg) {
    namespace kind = opf::message_kind;
    switch (msg.kind()) {
    case kind::tran_end:
        if (currentModel_ != nullptr && currentModel_ == blankModel_ && currentModel_->can_undo())
            blankModel_ = nullptr;
        // Ends replayed while a change is undone or rolled back settle nothing:
        // the undo is announced when it is over, a rollback takes the change back.
        if (msg.flag_a()) settleDatabaseChange();
        emit modelEdited();
        break;
    case kind::tran_rollback:
        // What the rolled back change did to the database is undone with it.
        databaseChangePending_ = false;
        previousDatabaseType_ = kGenericDatabase;
        emit modelEdited();
        break;
    case kind::property_set:
    case kind::property_delete:
    case kind::property_set_not_inheritable: {
        const auto* change = dynamic_cast<const opf::property_change_message*>(&msg);
        if (change == nullptr || currentModel_ == nullptr || msg.object() != currentModel_->as_object()) break;
        if (change->property_id() == kCurrentDatabase) {
            // The first replacement of a change knows the kind the model had before it.
            if (!databaseChangePending_) {
                previousDatabaseType_ = kGenericDatabase;
                const auto* set = dynamic_cast<const opf::property_set_message*>(&msg);
                const opf::property_ptr_shared old = set != nullptr ? set->old_value() : nullptr;
                if (const auto* reference = dynamic_cast<const opf::reference_property*>(old.get());
                    reference != nullptr && reference->value() != nullptr)
                    previousDatabaseType_ = reference->value()->type();
            }
            databaseChangePending_ = true;
        } else if (change->property_id() == kNotation) {
            emit notationChanged(nbx::NBXModel::notation(currentModel_->as_object()));
        }
        break;
    }
    default: break;
    }
    return true;
}

void nubixSingleton::announceModelEdited() {
    settleDatabaseChange();
    // Told at once, not later: the windows drop what they show of objects the
    // change removed before anything can draw them again.
    emit modelEdited();
}

void nubixSingleton::settleDatabaseChange() {
    if (!databaseChangePending_ || currentModel_ == nullptr || currentModel_->in_transaction()) return;
    databaseChangePending_ = false;
    const std::uint32_t previous = previousDatabaseType_;
    previousDatabaseType_ = kGenericDatabase;
    emit databaseChanged(previous);
}

}  // namespace qm::shell
