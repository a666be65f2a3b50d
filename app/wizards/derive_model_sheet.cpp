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
#include "application/nubix_singleton.h"
#include "controls/file_prompt.h"
#include "controls/wait_cursor.h"
#include "dialogs/model_type_dialog.h"
#include "frame/main_frame.h"
#include "frame/wizard_launchers.h"
#include "host/modal_runner.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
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
bool locateDerivedFile(opf::model* source, opf::model* derived, const QString& path) {
    opf::object* link = nbx::NBXModel::modelSourceFromModelId(source, derived->model_id());
    if (link == nullptr) return false;
    opf::transaction_object transaction(source, "Set Model Source Location");
    return link->set_property(kName, opf::string_property(shell::fileTitleOf(path).toStdString())) &&
           link->set_property(kFileLocation, opf::string_property(path.toStdString())) && transaction.commit();
}

// The compare filter the Model Source is refreshed and compared with, as the
// compare options page of the stepwise derive makes it: without one the
// Model Source could not be refreshed.
bool giveDefaultCompareFilter(opf::object* link) {
    opf::model* owner = link != nullptr ? link->model() : nullptr;
    if (owner == nullptr) return false;
    opf::transaction_object transaction(owner, "Create Model Compare Filter");
    return opf::framework::instance().create_object(nbx::meta_type::model_compare_filter, link) != nullptr &&
           transaction.commit();
}

}  // namespace

DerivedModelTypePage::DerivedModelTypePage(opf::model* source, QString sourcePath)
    : WizardPage("Select Derived Model Type"), source_(source), sourcePath_(std::move(sourcePath)) {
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
    if (sheet() != nullptr) sheet()->finishButton()->setEnabled(selectedModelType() != 0);
}

bool DerivedModelTypePage::onSetActive() {
    updateControls();
    return true;
}

bool DerivedModelTypePage::onWizardFinish() {
    const std::uint32_t kind = selectedModelType();
    if (source_ == nullptr || kind == 0) return false;
    const QString path = shell::promptForFile(
        this, {"derivedModelFile",
               "Save As",
               {"Quillmarsh Models (*.nbx)", "Quillmarsh Models (*.xml)", "All Files (*)"},
               "nbx",
               true,
               {}});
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
    if (!giveDefaultCompareFilter(link))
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
    : WizardSheet("Derive Model", parent) {
    setObjectName("deriveModelSheet");
    type_ = new DerivedModelTypePage(source, sourcePath);
    addPage(type_);
    resize(520, 360);
}

}  // namespace qm::wizards
