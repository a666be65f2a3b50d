#include "select_compare_model_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

#include "controls/file_prompt.h"
#include "controls/wait_cursor.h"
#include "host/modal_runner.h"
#include "images/icon_set.h"
#include "model_compare_sheet.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace qm::wizards {
namespace {

constexpr std::uint32_t kChosenSourceFile = 1251;

QString locationOf(const opf::object* modelSource) {
    return QString::fromStdString(nbx::NBXObject::stringProp(modelSource, kChosenSourceFile));
}

}  // namespace

SelectCompareModelPage::SelectCompareModelPage(ModelCompareSheet& sheet)
    : WizardPage("Select Compare Model"), owner_(sheet) {
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Select Model to Compare", this);
    auto* grid = new QGridLayout(group);
    modelSourceChoice_ = new QRadioButton("&Model Source", group);
    modelSourceChoice_->setObjectName("modelSourceChoice");
    sources_ = new QComboBox(group);
    sources_->setObjectName("modelSourceCombo");
    sources_->setAccessibleName("Model Source");
    fileChoice_ = new QRadioButton("&File", group);
    fileChoice_->setObjectName("fileChoice");
    file_ = new QLineEdit(group);
    file_->setObjectName("compareFile");
    file_->setAccessibleName("File");
    browse_ = new QPushButton("...", group);
    browse_->setObjectName("browseFile");
    browse_->setAccessibleName("Browse");
    saveAsSource_ = new QCheckBox("&Save as Model Source", group);
    saveAsSource_->setObjectName("saveAsModelSource");
    grid->addWidget(modelSourceChoice_, 0, 0, 1, 3);
    grid->addWidget(sources_, 1, 1, 1, 2);
    grid->addWidget(fileChoice_, 2, 0, 1, 3);
    grid->addWidget(file_, 3, 1);
    grid->addWidget(browse_, 3, 2);
    grid->addWidget(saveAsSource_, 4, 1, 1, 2, Qt::AlignRight);
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(1, 1);
    layout->addWidget(group);
    layout->addStretch(1);

    connect(file_, &QLineEdit::textChanged, this, [this] { updateNext(); });
    connect(browse_, &QPushButton::clicked, this, [this] { browse(); });
    for (QRadioButton* choice : {modelSourceChoice_, fileChoice_})
        connect(choice, &QRadioButton::clicked, this, [this] {
            updateControls();
            updateNext();
        });
    connect(sources_, &QComboBox::activated, this, [this] {
        owner_.saveAsModelSource = true;
        updateNext();
    });
    connect(saveAsSource_, &QCheckBox::clicked, this,
            [this](bool checked) { owner_.saveAsModelSource = checked; });
}

void SelectCompareModelPage::fillModelSources() {
    opf::object* keep = chosenModelSource();
    sources_->clear();
    opf::model* model = owner_.sourceModel();
    if (model == nullptr) return;
    std::vector<opf::object*> found;
    opf::children_by_type(model->as_object(), found, nbx::meta_type::model_source);
    for (opf::object* source : found)
        sources_->addItem(shell::TypeIcon(nbx::meta_type::model_source, source, 0),
                          QString::fromStdString(opf::object_name(source)),
                          QVariant::fromValue(reinterpret_cast<quintptr>(source)));
    const int at = sources_->findData(QVariant::fromValue(reinterpret_cast<quintptr>(keep)));
    sources_->setCurrentIndex(at >= 0 ? at : (sources_->count() > 0 ? 0 : -1));
}

opf::object* SelectCompareModelPage::chosenModelSource() const {
    if (sources_->currentIndex() < 0) return nullptr;
    return reinterpret_cast<opf::object*>(sources_->currentData().value<quintptr>());
}

bool SelectCompareModelPage::onSetActive() {
    const shell::WaitCursor wait;
    fillModelSources();
    // The sheet's own Model Source comes back chosen, unless its file could
    // not be taken: then its path waits under "&File" to be mended.
    opf::object* current = owner_.modelSource();
    const int at = sources_->findData(QVariant::fromValue(reinterpret_cast<quintptr>(current)));
    const bool onSource = current != nullptr && at >= 0 && !locationFailed_;
    if (onSource && at != sources_->currentIndex()) sources_->setCurrentIndex(at);
    modelSourceChoice_->setChecked(onSource);
    fileChoice_->setChecked(!onSource);
    updateControls();
    updateNext();
    return true;
}

void SelectCompareModelPage::updateControls() {
    modelSourceChoice_->setEnabled(sources_->count() > 0);
    const bool onSource = modelSourceChoice_->isChecked();
    sources_->setEnabled(onSource);
    for (QWidget* w : std::initializer_list<QWidget*>{file_, browse_, saveAsSource_}) {
        w->setVisible(!onSource);
        w->setEnabled(!onSource);
    }
    if (onSource) {
        file_->clear();
        saveAsSource_->setChecked(false);
    } else {
        saveAsSource_->setChecked(owner_.saveAsModelSource);
    }
}

void SelectCompareModelPage::updateNext() {
    if (owner_.currentPage() != this) return;
    const QString path = file_->text().trimmed();
    const bool ready = modelSourceChoice_->isChecked() ? chosenModelSource() != nullptr
                                                       : !path.isEmpty() && QFileInfo(path).isFile();
    owner_.nextButton()->setEnabled(ready);
}

void SelectCompareModelPage::browse() {
    const QString chosen = shell::promptForFile(this, {"compareModelFile",
                                                       "Select Model to Compare",
                                                       {"Models (*.nbx *.xml)", "All Files (*)"},
                                                       "nbx",
                                                       false,
                                                       file_->text()});
    if (!chosen.isEmpty()) file_->setText(chosen);
    updateNext();
}

bool SelectCompareModelPage::onWizardNext() {
    if (modelSourceChoice_->isChecked()) {
        opf::object* chosen = chosenModelSource();
        if (chosen == nullptr) return false;
        const QString path = locationOf(chosen).trimmed();
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            shell::showMessage(QMessageBox::Warning,
                               "The file " + path + " of the Model Source " +
                                   QString::fromStdString(opf::object_name(chosen)) + " cannot be found.");
            return false;
        }
        // Another Model Source brings its own pairs and filters; the one the
        // sheet already compares with keeps what it read.
        if (chosen != owner_.modelSource_) {
            owner_.forgetModelSource();
            owner_.modelSource_ = chosen;
        }
        owner_.targetPath = QFileInfo(path).absoluteFilePath();
        locationFailed_ = false;
        return true;
    }
    const QString path = file_->text().trimmed();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        shell::showMessage(QMessageBox::Warning, "Select a model file to compare with.");
        return false;
    }
    owner_.targetPath = QFileInfo(path).absoluteFilePath();
    // Another file than the Model Source's is compared as a plain file:
    // neither its objects nor its pairs are recorded in the Model Source.
    if (owner_.modelSource_ != nullptr &&
        QFileInfo(locationOf(owner_.modelSource_)).absoluteFilePath() != owner_.targetPath)
        owner_.forgetModelSource();
    return true;
}

bool SelectCompareModelPage::acceptLocation(const QString& path) {
    file_->setText(path);
    locationFailed_ = true;
    if (path.trimmed().isEmpty() || !QFileInfo(path.trimmed()).isFile()) return false;
    owner_.targetPath = QFileInfo(path.trimmed()).absoluteFilePath();
    if (owner_.readTargetModel() != nullptr) {
        locationFailed_ = false;
        return true;
    }
    owner_.targetPath.clear();
    return false;
}

}  // namespace qm::wizards
