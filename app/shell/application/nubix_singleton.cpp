#include "application/nubix_singleton.h"

#include "application/model_files.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::shell {

nubixSingleton& nubixSingleton::instance() {
    static nubixSingleton* state = new nubixSingleton;  // lives as long as the process
    return *state;
}

void nubixSingleton::setCurrentModel(opf::model* model, const QString& path) {
    if (model == currentModel_) return;
    if (currentModel_ != nullptr) closeModel(currentModel_);
    unsavedMark_ = false;
    currentModel_ = model;
    if (model != blankModel_) blankModel_ = nullptr;
    currentPath_ = model != nullptr ? path : QString();
    if (model != nullptr) {
        if (!model->as_object()->attach(this)) {
            // Already attached: nothing more to do.
        }
    }
    emit currentModelChanged(model);
    emit currentPathChanged(currentPath_);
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
    constexpr std::uint32_t transactionEnd = 2;
    constexpr std::uint32_t transactionRollback = 3;
    if (msg.kind() == transactionEnd || msg.kind() == transactionRollback) {
        if (currentModel_ != nullptr && currentModel_ == blankModel_ && currentModel_->can_undo())
            blankModel_ = nullptr;
        announceModelEdited();
    }
    return true;
}

void nubixSingleton::announceModelEdited() {
    // Told at once, not later: the windows drop what they show of objects the
    // change removed before anything can draw them again.
    emit modelEdited();
}

}  // namespace qm::shell
