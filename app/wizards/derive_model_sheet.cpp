#include "derive_model_sheet.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <string>
#include <utility>

#include "application/model_files.h"
#include "model_sources/model_event_relay.h"
#include "model_sources/model_source_compare.h"
#include "application/nubix_singleton.h"
#include "controls/file_prompt.h"
#include "controls/wait_cursor.h"
#include "dialogs/model_type_dialog.h"
#include "frame/main_frame.h"
#include "frame/wizard_launchers.h"
#include "host/modal_runner.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/domain_values.h"
#include "nbx/model_id_maps.h"
#include "nbx/model_value.h"
#include "nbx/object_id_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/compare.h"
#include "opf/compare_action.h"
#include "opf/framework.h"
#include "opf/meta_types_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::wizards {
namespace {

constexpr std::uint32_t kLogical = 321;
constexpr std::uint32_t kConceptual = 322;
constexpr std::uint32_t kName = 1;
constexpr std::uint32_t kFileLocation = 1251;
constexpr std::uint32_t kPrevTargetModel = 1253;
constexpr std::uint32_t kSourceModelId = 1262;
constexpr std::uint32_t kIdMap = 1274;
constexpr std::uint32_t kReverseIdMap = 1275;
constexpr std::uint32_t kTargetDbType = 1276;
constexpr std::uint32_t kPrevSourceModel = 1281;

bool isAbstract(std::uint32_t kind) { return nbx::NBXDatabaseLogical::isLogicalDatabase(kind); }

// Towards the abstract levels: physical to logical or conceptual, logical to
// conceptual. The Model Source then lives in the model derived from.
bool derivesUpward(std::uint32_t from, std::uint32_t to) {
    return (!isAbstract(from) && isAbstract(to)) || (from == kLogical && to == kConceptual);
}

void closeModel(opf::model* m) {
    if (m != nullptr && !opf::framework::instance().delete_object(m->as_object())) {
        // A model's root is always deleted; only a refusing hook says no.
    }
}

// The Model Source an upward derive left in the model derived from names the
// new model's file. Committed only when both values were accepted.
bool locateLink(opf::object* link, const QString& path) {
    if (link == nullptr || link->model() == nullptr) return false;
    opf::transaction_object transaction(link->model(), "Set Model Source Location");
    return link->set_property(kName, opf::string_property(shell::fileTitleOf(path).toStdString())) &&
           link->set_property(kFileLocation, opf::string_property(path.toStdString())) && transaction.commit();
}

bool locateDerivedFile(opf::model* source, opf::model* derived, const QString& path) {
    return locateLink(nbx::NBXModel::modelSourceFromModelId(source, derived->model_id()), path);
}

// The compare filter the Model Source is refreshed and compared with, as the
// compare options page of the stepwise derive makes it: without one the
// Model Source could not be refreshed. Null when it cannot be made.
opf::object* giveDefaultCompareFilter(opf::object* link) {
    opf::model* owner = link != nullptr ? link->model() : nullptr;
    if (owner == nullptr) return nullptr;
    opf::transaction_object transaction(owner, "Create Model Compare Filter");
    opf::object* made = opf::framework::instance().create_object(nbx::meta_type::model_compare_filter, link);
    return made != nullptr && transaction.commit() ? made : nullptr;
}

// Both models merge while the compare is built and while it executes.
void setMerging(opf::model* first, opf::model* second, bool merging) {
    const auto state = merging ? nbx::NBXModel::Merging : nbx::NBXModel::Normal;
    for (opf::model* m : {first, second})
        if (m != nullptr) (void)nbx::NBXModel::setModelState(m, state);
}

QString askDerivedFile(QWidget* parent) {
    return shell::promptForFile(parent, {"derivedModelFile",
                                         "Save As",
                                         {"Quillmarsh Models (*.nbx)", "Quillmarsh Models (*.xml)", "All Files (*)"},
                                         "nbx",
                                         true,
                                         {}});
}

}  // namespace

DerivedModelTypePage::DerivedModelTypePage(opf::model* source, QString sourcePath, DeriveModelSheet* derive)
    : WizardPage("Select Derived Model Type"), source_(source), sourcePath_(std::move(sourcePath)), derive_(derive) {
    auto* group = new QGroupBox("Model Type", this);
    physical_ = new QRadioButton("&Physical", group);
    logical_ = new QRadioButton("&Logical", group);
    conceptual_ = new QRadioButton("&Conceptual", group);
    databases_ = new QComboBox(group);
    physical_->setObjectName("physicalButton");
    logical_->setObjectName("logicalButton");
    conceptual_->setObjectName("conceptualButton");
    databases_->setObjectName("databaseCombo");
    for (const std::uint32_t kind : shell::physicalDatabaseKinds())
        databases_->addItem(QString::fromStdString(nbx::NBXDatabase::databaseName(kind)), kind);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(physical_);
    groupLayout->addWidget(databases_);
    groupLayout->addWidget(logical_);
    groupLayout->addWidget(conceptual_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);

    const std::uint32_t kind = source_ != nullptr ? nbx::NBXModel::databaseType(source_) : 0;
    if (kind == kConceptual) {
        conceptual_->setChecked(true);
    } else if (kind == kLogical) {
        logical_->setChecked(true);
    } else {
        physical_->setChecked(true);
        databases_->setCurrentIndex(databases_->findData(kind));
    }
    for (QRadioButton* button : {physical_, logical_, conceptual_})
        connect(button, &QRadioButton::toggled, this, [this] { updateControls(); });
    connect(databases_, &QComboBox::currentIndexChanged, this, [this] { updateControls(); });
    updateControls();
}

std::uint32_t DerivedModelTypePage::selectedModelType() const {
    if (conceptual_->isChecked()) return kConceptual;
    if (logical_->isChecked()) return kLogical;
    return databases_->currentIndex() < 0 ? 0 : databases_->currentData().toUInt();
}

void DerivedModelTypePage::updateControls() {
    databases_->setEnabled(physical_->isChecked());
    if (!physical_->isChecked() && databases_->currentIndex() >= 0) databases_->setCurrentIndex(-1);
    if (sheet() == nullptr) return;
    sheet()->finishButton()->setEnabled(selectedModelType() != 0);
    if (derive_ != nullptr) sheet()->nextButton()->setEnabled(selectedModelType() != 0);
}

bool DerivedModelTypePage::onSetActive() {
    // Back from picking the objects: the model made by Next goes again.
    if (derive_ != nullptr) derive_->dropDerivedModel();
    updateControls();
    return true;
}

bool DerivedModelTypePage::onWizardNext() {
    const std::uint32_t kind = selectedModelType();
    if (derive_ == nullptr || kind == 0) return false;
    shell::WaitCursor wait;
    return derive_->prepareDerivedModel(kind);
}

bool DerivedModelTypePage::onWizardFinish() {
    const std::uint32_t kind = selectedModelType();
    if (source_ == nullptr || kind == 0) return false;
    const QString path = askDerivedFile(this);
    if (path.isEmpty()) return false;
    opf::model* derived = nullptr;
    {
        shell::WaitCursor wait;
        const std::string sourceFile = QFile::encodeName(sourcePath_).toStdString();
        derived = nbx::NBXModel::deriveModel(source_, true, kind, sourceFile.c_str());
    }
    if (derived == nullptr) {
        shell::showMessage(QMessageBox::Warning, "The model cannot be derived.");
        return false;
    }
    const bool upward = derivesUpward(nbx::NBXModel::databaseType(source_), kind);
    if (upward && !locateDerivedFile(source_, derived, path))
        shell::showMessage(QMessageBox::Warning, "The Model Source of the derived model keeps its former file.");
    opf::object* link = upward ? nbx::NBXModel::modelSourceFromModelId(source_, derived->model_id())
                               : nbx::NBXModel::modelSourceFromModelId(derived, source_->model_id());
    if (giveDefaultCompareFilter(link) == nullptr)
        shell::showMessage(QMessageBox::Warning, "The Model Source of the derived model has no compare filter.");
    // A derived model starts without history, as it comes from the library.
    if (!upward) derived->clear_history();
    // The derived model lives on in its file, opened by the new process; the
    // save tells the user why it failed.
    const bool saved = shell::CMainFrame::canSaveModel(path, derived) &&
                       nbx::NBXModel::saveFile(derived, QFile::encodeName(path).toStdString(), false, true);
    closeModel(derived);
    return saved && shell::startNewInstance(path, {});
}

DeriveModelSheet::DeriveModelSheet(opf::model* source, const QString& sourcePath, QWidget* parent)
    : WizardSheet("Derive Model", parent), source_(source), sourcePath_(sourcePath) {
    setObjectName("deriveModelSheet");
    type_ = new DerivedModelTypePage(source, sourcePath, this);
    instances_ = new CnubixModelInstanceFiltersPage(
        instancesChoice, [this] { return source_; }, [this] { return derived_; }, true);
    instances_->setFinish([this] { return deriveChosenObjects(); });
    addPage(type_);
    addPage(instances_);
    resize(520, 360);
}

DeriveModelSheet::~DeriveModelSheet() { dropDerivedModel(); }

void DeriveModelSheet::dropDerivedModel() {
    // A Model Source made in the model derived from goes in a change of its own.
    if (link_ != nullptr && source_ != nullptr && link_->model() == source_) {
        opf::transaction_object transaction(source_, "Delete Model Source");
        if (!opf::framework::instance().delete_object(link_) || !transaction.commit())
            shell::showMessage(QMessageBox::Warning, "The Model Source of the derived model cannot be deleted.");
    }
    link_ = nullptr;
    instancesChoice.compareFilter = nullptr;
    instancesChoice.instanceIds.clear();
    // Only the model made here is closed, never the one the user has open.
    if (derived_ != nullptr && derived_ != source_) closeModel(derived_);
    derived_ = nullptr;
}

bool DeriveModelSheet::prepareDerivedModel(std::uint32_t kind) {
    dropDerivedModel();
    if (source_ == nullptr || kind == 0) return false;
    opf::object* root = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
    opf::model* made = root != nullptr ? root->model() : nullptr;
    if (made == nullptr) {
        shell::showMessage(QMessageBox::Warning, "The derived model cannot be created.");
        return false;
    }
    derived_ = made;
    const std::uint32_t sourceKind = nbx::NBXModel::databaseType(source_);
    upward_ = derivesUpward(sourceKind, kind);
    opf::framework& framework = opf::framework::instance();
    bool linked = false;
    if (upward_) {
        {
            opf::transaction_object transaction(source_, "Create Model Source");
            opf::object* link = framework.create_object(nbx::meta_type::model_source, source_->as_object());
            if (link != nullptr && link->set_property(kSourceModelId, opf::model_id_property(made->model_id())) &&
                link->set_property(kTargetDbType, opf::int_property(static_cast<std::int32_t>(kind))) &&
                transaction.commit())
                link_ = link;
        }
        if (link_ != nullptr) {
            opf::transaction_object transaction(made, "Change DB Type");
            linked = nbx::NBXModel::createAndSetDatabase(made, kind) != nullptr && transaction.commit();
        }
    } else {
        // The model derived from as it is now: what a later refresh starts from.
        const nbx::model_property snapshot(nbx::NBXModelProp::owning(nbx::NBXModel::createSnapshot(source_, true)));
        if (snapshot.value().model != nullptr) {
            opf::transaction_object transaction(made, "Create Model Source");
            opf::object* link = framework.create_object(nbx::meta_type::model_source, made->as_object());
            bool set = link != nullptr;
            if (set && !sourcePath_.isEmpty())
                set = link->set_property(kName, opf::string_property(shell::fileTitleOf(sourcePath_).toStdString())) &&
                      link->set_property(kFileLocation, opf::string_property(sourcePath_.toStdString()));
            set = set && link->set_property(kSourceModelId, opf::model_id_property(source_->model_id())) &&
                  link->set_property(kTargetDbType, opf::int_property(static_cast<std::int32_t>(sourceKind))) &&
                  link->set_property(kPrevTargetModel, snapshot);
            if (set && nbx::NBXModel::createAndSetDatabase(made, kind) != nullptr && transaction.commit()) {
                link_ = link;
                linked = true;
            }
        }
    }
    // A Model Source made by the user's hand comes with its filter; else it gets one.
    opf::object* filter = linked ? link_->child_at(nbx::meta_type::model_compare_filter, 0) : nullptr;
    if (linked && filter == nullptr) filter = giveDefaultCompareFilter(link_);
    if (filter == nullptr) {
        // Without its Model Source the new model could never be refreshed.
        dropDerivedModel();
        shell::showMessage(QMessageBox::Warning, "The derived model cannot be tied to its Model Source.");
        return false;
    }
    instancesChoice.compareFilter = filter;
    return true;
}

bool DeriveModelSheet::deriveChosenObjects() {
    opf::model* target = derived_;
    opf::model* source = source_;
    if (target == nullptr || source == nullptr || link_ == nullptr) return false;
    const QString path = askDerivedFile(this);
    if (path.isEmpty()) return false;
    shell::WaitCursor wait;
    const opf::meta_types_filter types = instancesChoice.types.type != 0 ? opf::meta_types_filter(instancesChoice.types)
                                                                         : opf::meta_types_filter();
    // The maps, the selection and the relay outlive the compare that borrows them.
    shell::ModelSourceIdMap forward;
    shell::ModelSourceIdMap reverse;
    std::unique_ptr<shell::nubixXModelEventRelay> relay;
    if (!shell::CreateProxyModel(target, source, link_, relay, forward, reverse, false, false, false, types))
        return false;
    // Another kind is compared through the source's proxy of the target's kind.
    opf::model* compared = relay != nullptr ? relay->proxyModel : source;
    if (upward_ && !locateLink(link_, path))
        shell::showMessage(QMessageBox::Warning, "The Model Source of the derived model keeps its former file.");
    nbx::NBXCompare::InstanceSelection selection;
    for (const auto& [type, ids] : instancesChoice.instanceIds) {
        std::vector<std::uint32_t>& chosen = selection[type];
        if (relay == nullptr) {
            chosen = ids;
            continue;
        }
        for (const std::uint32_t id : ids) nbx::NBXModelToModelCompare::find(relay->sourceToProxy, id, chosen);
    }
    // The model derived from keeps its own Model Sources.
    selection[nbx::meta_type::model_source].clear();
    setMerging(target, compared, true);
    std::shared_ptr<opf::compare> compare = shell::CreateModelSourceCompare(
        target, compared, relay.get(), forward, reverse, false, false, false, true, types, true, &selection);
    setMerging(target, compared, false);
    if (compare == nullptr) {
        shell::showMessage(QMessageBox::Warning, "The model cannot be derived.");
        return false;
    }
    opf::compare_action whole;
    whole.kind = opf::compare_action_kind::synchronize;
    whole.source = compared->as_object();
    whole.target = target->as_object();
    whole.flag = false;  // nothing of the new model is deleted
    setMerging(target, compared, true);
    const bool executed = compare->add_action(whole) && compare->execute_actions(false);
    setMerging(target, compared, false);
    if (!executed) {
        shell::showMessage(QMessageBox::Warning, "The model cannot be derived.");
        return false;
    }
    shell::ModelSourceIdMap targetKeyed;
    shell::ModelSourceIdMap sourceKeyed;
    if (relay != nullptr)
        relay->recomputeIdMaps(compare->root_node(), targetKeyed, sourceKeyed);
    else
        nbx::NBXModelToModelCompare::commitCompareIDMaps(compare->root_node(), targetKeyed, sourceKeyed);
    compare.reset();

    opf::model* owner = link_->model();
    opf::model* described = upward_ ? target : source;
    const nbx::model_property ownerSnapshot(nbx::NBXModelProp::owning(nbx::NBXModel::createSnapshot(owner, true)));
    const nbx::model_property describedSnapshot(
        nbx::NBXModelProp::owning(nbx::NBXModel::createSnapshot(described, true)));
    if (ownerSnapshot.value().model == nullptr || describedSnapshot.value().model == nullptr) {
        shell::showMessage(QMessageBox::Warning, "The Model Source of the derived model cannot be saved.");
        return false;
    }
    {
        // Each map is keyed by the ids of the model the Model Source lives in.
        const shell::ModelSourceIdMap& ownerKeyed = upward_ ? sourceKeyed : targetKeyed;
        const shell::ModelSourceIdMap& describedKeyed = upward_ ? targetKeyed : sourceKeyed;
        opf::transaction_object transaction(owner, "Save ID Map");
        if (!link_->set_property(kPrevTargetModel, describedSnapshot) ||
            !link_->set_property(kPrevSourceModel, ownerSnapshot) ||
            !link_->set_property(kIdMap, nbx::object_id_map_property(nbx::NBXObjectIdMap{ownerKeyed})) ||
            !link_->set_property(kReverseIdMap, nbx::object_id_map_property(nbx::NBXObjectIdMap{describedKeyed})) ||
            !transaction.commit()) {
            shell::showMessage(QMessageBox::Warning, "The Model Source of the derived model cannot be saved.");
            return false;
        }
    }
    // A derived model starts without history, as a whole derive leaves it.
    if (!upward_) target->clear_history();
    if (!shell::CMainFrame::canSaveModel(path, target) ||
        !nbx::NBXModel::saveFile(target, QFile::encodeName(path).toStdString(), false, true))
        return false;
    // The new process opens the file; here the derived model has done its work.
    closeModel(target);
    derived_ = nullptr;
    link_ = nullptr;
    instancesChoice.compareFilter = nullptr;
    return shell::startNewInstance(path, {});
}

}  // namespace qm::wizards
