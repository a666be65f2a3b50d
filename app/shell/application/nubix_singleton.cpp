#include "application/nubix_singleton.h"

#include <algorithm>
#include <vector>

#include "application/model_files.h"
#include "application/model_repair.h"
#include "model_sources/auto_refresh.h"
#include "nbx/binary_blob.h"
#include "nbx/domain_values.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace qm::shell {
namespace {

// Properties of the model root the windows follow.
constexpr std::uint32_t kCurrentDatabase = 336;
constexpr std::uint32_t kNotation = 1197;
constexpr std::uint32_t kUserDefinedIcon = 339;
constexpr std::uint32_t kImageData = 211;
// The property of an object that names the icon it shows.
constexpr std::uint32_t kIconOfObject = 1348;
// A model subset added brings its diagrams.
constexpr std::uint32_t kModelSubset = 4;

bool isUserIcon(const opf::object* o) { return o != nullptr && o->type() == kUserDefinedIcon; }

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
        std::vector<opf::object*> icons;
        opf::children_by_type(model->as_object(), icons, kUserDefinedIcon);
        for (opf::object* icon : icons)
            if (!loadUserIcon(icon)) {
                // An icon without a picture shows none.
            }
        if (!model->as_object()->attach(this)) {
            // Already attached: nothing more to do.
        }
    }
    emit currentModelChanged(model);
    // Once the windows show it: what a refresh brings in is a change they follow.
    if (model != nullptr) refreshAutoRefreshSources(*model);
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
    clearUserIcons();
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
        model = loadDerivedModel(templatePath, nbx::NBXModel::m_defaultDatabaseType);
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
        // Steps whose end is announced refresh the windows once, afterwards.
        if (msg.flag_a() || announcedSteps_ == 0) emit modelEdited();
        if (msg.flag_a()) settleAddedSubsets();
        break;
    case kind::tran_rollback:
        // What the rolled back change did to the database is undone with it.
        databaseChangePending_ = false;
        previousDatabaseType_ = kGenericDatabase;
        addedSubsets_.clear();
        emit modelEdited();
        break;
    case kind::obj_pre_delete:
    case kind::obj_delete:
        if (isUserIcon(msg.object())) forgetUserIcon(msg.object());
        break;
    case kind::child_add: {
        const auto* added = dynamic_cast<const opf::child_add_message*>(&msg);
        if (added != nullptr && isUserIcon(added->child()) && !loadUserIcon(added->child())) {
            // A new icon without a picture yet.
        }
        // Its diagrams open once the change is over, when they are in it.
        if (added != nullptr && added->child() != nullptr && added->child()->type() == kModelSubset)
            addedSubsets_.push_back(added->child()->id());
        break;
    }
    case kind::property_set:
    case kind::property_delete:
    case kind::property_set_not_inheritable: {
        const auto* change = dynamic_cast<const opf::property_change_message*>(&msg);
        if (change != nullptr && change->property_id() == kImageData && isUserIcon(msg.object())) {
            // Replayed by undo or redo, the change is told to the icon's users
            // by the replay itself: a refresh then would be a new change.
            if (!loadUserIcon(msg.object())) {
                // The icon lost its picture: the objects that show it show none.
            }
            if (msg.flag_a() && msg.object()->model() != nullptr && msg.object()->model()->in_transaction())
                tellUserIconUsers(msg.object());
            break;
        }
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

const QImage* nubixSingleton::userIcon(const opf::object* icon) const {
    auto found = userIcons_.find(icon);
    return found != userIcons_.end() && !found->second.isNull() ? &found->second : nullptr;
}

bool nubixSingleton::loadUserIcon(opf::object* icon) {
    if (!isUserIcon(icon)) return false;
    QImage& picture = userIcons_[icon];
    picture = QImage();
    if (!icon->is_attached(this) && !icon->attach(this)) {
        // Attached already.
    }
    const auto data = opf::value_of<nbx::NBXBinary>(*icon, kImageData);
    if (data.len() <= 0) return false;
    return picture.loadFromData(static_cast<const uchar*>(data.data()), data.len());
}

void nubixSingleton::forgetUserIcon(opf::object* icon) {
    if (userIcons_.erase(icon) > 0 && icon->is_attached(this) && !icon->detach(this)) {
        // Detached already.
    }
}

void nubixSingleton::clearUserIcons() {
    for (auto& [icon, picture] : userIcons_) {
        auto* watched = const_cast<opf::object*>(icon);
        if (watched->is_attached(this) && !watched->detach(this)) {
            // Detached already.
        }
    }
    userIcons_.clear();
}

void nubixSingleton::tellUserIconUsers(opf::object* icon) {
    const opf::reference_property shown(icon);
    for (opf::object* user : icon->referencing_objects()) {
        const std::vector<std::uint32_t> ids = user->properties_referencing(icon);
        if (std::find(ids.begin(), ids.end(), kIconOfObject) != ids.end() &&
            !user->refresh_property(kIconOfObject, &shown, &shown)) {
            // An object that refuses the refresh keeps its display.
        }
    }
}

void nubixSingleton::announceModelEdited() {
    settleDatabaseChange();
    // Told at once, not later: the windows drop what they show of objects the
    // change removed before anything can draw them again.
    emit modelEdited();
    settleAddedSubsets();
}

void nubixSingleton::settleAddedSubsets() {
    if (addedSubsets_.empty() || currentModel_ == nullptr || currentModel_->in_transaction()) return;
    const std::vector<std::uint32_t> added = std::move(addedSubsets_);
    addedSubsets_.clear();
    emit modelSubsetsAdded(added);
}

void nubixSingleton::settleDatabaseChange() {
    if (!databaseChangePending_ || currentModel_ == nullptr || currentModel_->in_transaction()) return;
    databaseChangePending_ = false;
    const std::uint32_t previous = previousDatabaseType_;
    previousDatabaseType_ = kGenericDatabase;
    emit databaseChanged(previous);
}

}  // namespace qm::shell
