#include "model_subset_wizard.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <unordered_set>

#include "contents/model_subset_tree.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "images/icon_set.h"
#include "images/type_images.h"
#include "nbx/display_choices.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_subsets.h"
#include "nbx/object.h"
#include "nbx/object_filters.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/sorters.h"
#include "opf/string_utils.h"
#include "opf/transaction_object.h"
#include "selection/selection_request.h"
#include "settings/settings_store.h"

namespace qm::wizards {
namespace {

using nbx::NBXModelSubsets;

const QString kSubsetDialogs = QStringLiteral("Dialogs");
const QString kRunWizardSetting = QStringLiteral("MdlSbstWzrd");
const char* const kRunName = "Create Model Subset";

constexpr std::uint32_t kSubsetName = 1;
constexpr std::uint32_t kAutoAttach = 92;
constexpr std::uint32_t kDefinedByFilter = 1167;
constexpr std::uint32_t kValueType = 1170;
constexpr std::int16_t kOneForEachValue = 4;
constexpr int kRunAgainRow = 1611;

opf::object* firstChildOfType(const opf::object* owner, std::uint32_t type) {
    if (owner == nullptr) return nullptr;
    std::vector<opf::object*> found;
    opf::children_by_type(owner, found, type);
    return found.empty() ? nullptr : found.front();
}

QString pluralName(opf::model* m, std::uint32_t type) {
    std::string name = nbx::NBXModel::metaNameObj(m, type, 0);
    opf::pluralize_name(name);
    return QString::fromStdString(name);
}

bool boolProp(const opf::object* o, std::uint32_t id) { return nbx::NBXObject::boolProp(o, id, false); }

// Sets a Boolean on the object unless it holds that value already.
void setBoolIfChanged(opf::object* o, std::uint32_t id, bool on) {
    if (o == nullptr || boolProp(o, id) == on) return;
    if (!o->set_property(id, opf::bool_property(on))) {
        // Refused by the model: the value stays, the page shows it.
    }
}

bool isOneForEachValue(const opf::object* f) {
    return f != nullptr && nbx::NBXObject::shortProp(f, kValueType, -1) == kOneForEachValue;
}

}  // namespace

// ----------------------------------------------------------------- pages

ModelSubsetPage::ModelSubsetPage(ModelSubsetWizard& wizard, const QString& caption, const QString& runAgainText)
    : WizardPage(caption), wizard_(wizard) {
    if (runAgainText.isEmpty()) return;
    runAgain_ = new QCheckBox(runAgainText, this);
    runAgain_->setObjectName("runAgainBox");
    runAgain_->setProperty("controlId", kRunAgainRow);
    connect(runAgain_, &QCheckBox::toggled, this, [this](bool on) { wizard_.setRunAgain(!on); });
}

bool ModelSubsetPage::onCancel() {
    wizard_.rollBackRun();
    return true;
}

// A commit the model refuses is rolled back by it: the run is over either way.
bool ModelSubsetPage::onWizardFinish() {
    if (!finishPage()) return false;
    (void)wizard_.commitRun();
    return true;
}

void ModelSubsetPage::showButtons(bool back, bool nextAndBackEnabled) {
    if (runAgain_ != nullptr) {
        const QSignalBlocker quiet(runAgain_);
        runAgain_->setChecked(!wizard_.runAgain());
    }
    WizardSheet* s = sheet();
    if (s == nullptr) return;
    s->backButton()->setVisible(back);
    s->backButton()->setEnabled(back && nextAndBackEnabled);
    s->nextButton()->setVisible(true);
    s->nextButton()->setEnabled(nextAndBackEnabled);
    s->finishButton()->setVisible(true);
    s->finishButton()->setEnabled(true);
}

// First page: the object type.

ModelSubsetObjectTypeWizardPage::ModelSubsetObjectTypeWizardPage(ModelSubsetWizard& wizard)
    : ModelSubsetPage(wizard, "Select An Object Type", "Do not run Model Subset Wizard again") {
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel("&Name:", this));
    name_ = new QLineEdit(this);
    name_->setObjectName("subsetNameEdit");
    nameRow->addWidget(name_, 1);
    layout->addLayout(nameRow);
    types_ = new QListWidget(this);
    types_->setObjectName("objectTypeList");
    types_->setIconSize(QSize(16, 16));
    types_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(new QLabel("Object Types", this));
    layout->addWidget(types_, 1);
    allTypes_ = new QCheckBox("Display &All Types", this);
    allTypes_->setObjectName("allTypesBox");
    templates_ = new QCheckBox("Display &Templates", this);
    templates_->setObjectName("templatesBox");
    templates_->setEnabled(false);
    layout->addWidget(allTypes_);
    layout->addWidget(templates_);
    layout->addWidget(new QLabel("* - not defined", this));
    layout->addWidget(runAgainBox());
    connect(allTypes_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            const QSignalBlocker quiet(templates_);
            templates_->setChecked(false);
        }
        templates_->setEnabled(on);
        fillList();
    });
    connect(templates_, &QCheckBox::toggled, this, [this] { fillList(); });
    connect(types_, &QListWidget::itemSelectionChanged, this, [this] { enableNext(); });
}

ModelSubsetObjectTypeWizardPage::~ModelSubsetObjectTypeWizardPage() = default;

bool ModelSubsetObjectTypeWizardPage::onSetActive() {
    if (!wizard_.beginRun()) return false;
    if (typeFilter_ == nullptr)
        typeFilter_ = pages::settings::buildSubsetMetaFilter(nbx::NBXModel::databaseType(wizard_.model()));
    showButtons(false);
    fillList();
    name_->setText(QString::fromStdString(opf::object_name(wizard_.subset())));
    enableNext();
    return true;
}

void ModelSubsetObjectTypeWizardPage::enableNext() {
    if (sheet() != nullptr && sheet()->currentPage() == this)
        sheet()->nextButton()->setEnabled(!types_->selectedItems().isEmpty());
}

void ModelSubsetObjectTypeWizardPage::fillList() {
    opf::model* m = wizard_.model();
    const opf::meta_object* root = m != nullptr ? m->meta_model().meta_object(opf::meta_type::model) : nullptr;
    const std::uint32_t selected =
        types_->currentItem() != nullptr ? types_->currentItem()->data(Qt::UserRole).toUInt() : 0;
    types_->setUpdatesEnabled(false);
    types_->clear();
    if (root != nullptr) {
        std::vector<const opf::meta_composition*> compositions(root->all_compositions().begin(),
                                                               root->all_compositions().end());
        std::stable_sort(compositions.begin(), compositions.end(), opf::meta_composition_name_sorter(true));
        for (const opf::meta_composition* c : compositions) {
            const std::uint32_t type = c->id();
            if (typeFilter_ != nullptr && !typeFilter_->evaluate(*c)) continue;
            if (!allTypes_->isChecked() && !nbx::diagrams::NBXDisplayChoices::isTableOrView(type)) continue;
            if (!templates_->isChecked() && nbx::diagrams::NBXDisplayChoices::isTemplateType(type)) continue;
            if (nbx::diagrams::NBXDisplayChoices::typeIsNotDrawn(type)) continue;
            QString text = QString::fromStdString(nbx::NBXModel::metaNameObj(m, type, 0));
            if (NBXModelSubsets::attachedType(wizard_.subset(), type) == nullptr) text += " *";
            auto* item = new QListWidgetItem(shell::TypeImage(shell::GetTypeImageIndex(type, 0, nullptr, 0)), text);
            item->setData(Qt::UserRole, type);
            types_->addItem(item);
            if (type == selected) types_->setCurrentItem(item);
        }
    }
    types_->setUpdatesEnabled(true);
    enableNext();
}

bool ModelSubsetObjectTypeWizardPage::selectType(std::uint32_t type) {
    for (int row = 0; row < types_->count(); ++row)
        if (types_->item(row)->data(Qt::UserRole).toUInt() == type) {
            types_->setCurrentRow(row);
            return true;
        }
    return false;
}

bool ModelSubsetObjectTypeWizardPage::onWizardNext() { return !types_->selectedItems().isEmpty() && apply(); }

bool ModelSubsetObjectTypeWizardPage::apply() {
    opf::object* subset = wizard_.subset();
    if (subset == nullptr) return false;
    const std::string name = name_->text().toStdString();
    if (name != opf::object_name(subset) && !subset->set_property(kSubsetName, opf::string_property(name))) {
        // Refused: the subset keeps its name.
    }
    const QList<QListWidgetItem*> chosen = types_->selectedItems();
    if (chosen.isEmpty()) return true;  // Finish without a type: the subset alone
    const std::uint32_t type = chosen.front()->data(Qt::UserRole).toUInt();
    opf::object* attached = NBXModelSubsets::attachedType(subset, type);
    if (attached == nullptr) attached = NBXModelSubsets::createAttachedType(subset, type);
    wizard_.setCurrentAttachedType(attached);
    return attached != nullptr;
}

// Second page: by hand or by filter.

ModelSubsetTypeWizardPage::ModelSubsetTypeWizardPage(ModelSubsetWizard& wizard)
    : ModelSubsetPage(wizard, "Specify Model Subset Type", {}) {
    auto* layout = new QVBoxLayout(this);
    group_ = new QGroupBox(this);
    group_->setObjectName("howGroup");
    auto* inGroup = new QVBoxLayout(group_);
    manual_ = new QRadioButton(group_);
    manual_->setObjectName("manualButton");
    autoAdd_ = new QCheckBox(group_);
    autoAdd_->setObjectName("autoAddBox");
    byFilter_ = new QRadioButton(group_);
    byFilter_->setObjectName("byFilterButton");
    inGroup->addWidget(manual_);
    inGroup->addWidget(autoAdd_);
    inGroup->addWidget(byFilter_);
    layout->addWidget(group_);
    layout->addStretch(1);
    // The choice reaches the model as soon as it is made: Back, Next and
    // Finish all keep it.
    connect(manual_, &QRadioButton::toggled, this, [this](bool on) {
        autoAdd_->setEnabled(on);
        if (!on) autoAdd_->setChecked(false);
        (void)apply();
    });
    connect(byFilter_, &QRadioButton::toggled, this, [this] { (void)apply(); });
    connect(autoAdd_, &QCheckBox::toggled, this, [this] { (void)apply(); });
}

bool ModelSubsetTypeWizardPage::onSetActive() {
    if (wizard_.loopingBack) return false;
    opf::object* attached = wizard_.currentAttachedType();
    if (attached == nullptr) return false;
    const QString plural = pluralName(wizard_.model(), wizard_.currentObjectType());
    group_->setTitle(QString("How do you want to add %1  to the Model Subset").arg(plural));
    manual_->setText(QString("Manually select the %1 that you want in your Diagrams").arg(plural));
    autoAdd_->setText(QString("Auto Add New %1").arg(plural));
    byFilter_->setText(QString("Automatically add/remove %1 based on some condition").arg(plural));
    {
        const QSignalBlocker a(manual_), b(byFilter_), c(autoAdd_);
        const bool byFilter = boolProp(attached, kDefinedByFilter);
        byFilter_->setChecked(byFilter);
        manual_->setChecked(!byFilter);
        autoAdd_->setChecked(!byFilter && boolProp(attached, kAutoAttach));
        autoAdd_->setEnabled(!byFilter);
    }
    showButtons(true);
    return true;
}

bool ModelSubsetTypeWizardPage::apply() {
    opf::object* attached = wizard_.currentAttachedType();
    if (attached == nullptr) return false;
    setBoolIfChanged(attached, kDefinedByFilter, byFilter_->isChecked());
    if (!byFilter_->isChecked()) setBoolIfChanged(attached, kAutoAttach, autoAdd_->isChecked());
    return true;
}

// Third and fourth pages: the members.

ModelSubsetMembersPage::ModelSubsetMembersPage(ModelSubsetWizard& wizard, const QString& caption, bool byFilter)
    : ModelSubsetPage(wizard, caption, "Do not run Model Subset wizard again"), byFilter_(byFilter) {
    auto* layout = new QVBoxLayout(this);
    extra_ = new QWidget(this);
    extra_->setObjectName("filterControls");
    layout->addWidget(extra_);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName("subsetMembersTree");
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    tree_->setIconSize(QSize(16, 16));
    layout->addWidget(tree_, 1);
    auto* shows = new QHBoxLayout;
    struct Show {
        const char* text;
        const char* name;
        bool members, nonMembers, onlyFilter;
    };
    for (const Show& s : {Show{"&All Objects", "allObjectsButton", true, true, false},
                          Show{"Only &Members", "onlyMembersButton", true, false, false},
                          Show{"Only &Non-Members", "onlyNonMembersButton", false, true, false},
                          Show{"Only &Filter Contents", "onlyFilterContentsButton", false, false, true}}) {
        auto* button = new QRadioButton(s.text, this);
        button->setObjectName(s.name);
        button->setChecked(s.members && s.nonMembers);
        shows->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this, s](bool on) {
            if (!on) return;
            members_ = s.members;
            nonMembers_ = s.nonMembers;
            onlyFilterContents_ = s.onlyFilter;
            refillTree();
        });
    }
    layout->addLayout(shows);
    auto* schema = new QCheckBox("&Include Schema Name", this);
    schema->setObjectName("schemaNameBox");
    schema->setChecked(includeSchemaName_);
    connect(schema, &QCheckBox::toggled, this, [this](bool on) {
        includeSchemaName_ = on;
        refillTree();
    });
    layout->addWidget(schema);
    layout->addWidget(runAgainBox());
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        if (!filling_) memberChanged(tree_->indexOfTopLevelItem(item));
    });
}

bool ModelSubsetMembersPage::onSetActive() {
    opf::object* attached = wizard_.currentAttachedType();
    if (attached == nullptr || boolProp(attached, kDefinedByFilter) != byFilter_) return false;
    showButtons(true);
    refillTree();
    return true;
}

bool ModelSubsetMembersPage::onWizardNext() {
    WizardSheet* s = sheet();
    if (s == nullptr) return false;
    // Back through the history skips the choice page to reach the first one.
    wizard_.loopingBack = true;
    (void)s->back();
    wizard_.loopingBack = false;
    return false;
}

void ModelSubsetMembersPage::refillTree() {
    opf::object* subset = wizard_.subset();
    opf::object* attached = wizard_.currentAttachedType();
    filling_ = true;
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    rows_.clear();
    if (subset != nullptr && attached != nullptr) {
        const std::uint32_t type = wizard_.currentObjectType();
        std::vector<opf::object*> objects;
        opf::children_by_type(wizard_.model()->as_object(), objects, type);
        std::stable_sort(objects.begin(), objects.end(), [](const opf::object* a, const opf::object* b) {
            return QString::fromStdString(opf::object_name(a))
                       .compare(QString::fromStdString(opf::object_name(b)), Qt::CaseInsensitive) < 0;
        });
        // One look-up per row: models have thousands of tables.
        std::vector<opf::object*> held;
        NBXModelSubsets::attachedObjects(subset, held);
        const std::unordered_set<const opf::object*> members(held.begin(), held.end());
        const bool qualified = includeSchemaName_ && nbx::NBXModel::objectTypeUsesSchema(wizard_.model(), type);
        const QIcon icon = shell::TypeImage(shell::GetTypeImageIndex(type, 0, nullptr, 0));
        for (opf::object* o : objects) {
            const bool member = members.count(o) != 0;
            if (onlyFilterContents_ ? !nbx::NBXObjectFilterOwner::evalObject(attached, o)
                                    : (member ? !members_ : !nonMembers_))
                continue;
            const std::string schema = qualified ? nbx::NBXObject::schemaName(o) : std::string();
            const std::string name = opf::object_name(o);
            const QString text = QString::fromStdString(schema.empty() ? name : schema + "." + name);
            auto* item = new QTreeWidgetItem(tree_, {text});
            item->setIcon(0, icon);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, member ? Qt::Checked : Qt::Unchecked);
            rows_.push_back(o);
        }
    }
    tree_->setUpdatesEnabled(true);
    filling_ = false;
}

// A box ticked or cleared changes the subset inside the wizard's change.
void ModelSubsetMembersPage::memberChanged(int row) {
    opf::object* subset = wizard_.subset();
    if (row < 0 || row >= static_cast<int>(rows_.size()) || subset == nullptr) return;
    opf::object* o = rows_[row];
    const bool checked = tree_->topLevelItem(row)->checkState(0) == Qt::Checked;
    bool done = true;
    if (checked && !NBXModelSubsets::containsObject(subset, o)) done = NBXModelSubsets::addObject(subset, o);
    if (!checked) done = NBXModelSubsets::removeObject(subset, o);
    if (!done) refillTree();  // refused: the box shows what the subset holds
}

ModelSubsetManualWizardPage::ModelSubsetManualWizardPage(ModelSubsetWizard& wizard)
    : ModelSubsetMembersPage(wizard, "Manually Select Model Subset Members", false) {
    extra_->hide();
}

bool ModelSubsetManualWizardPage::onSetActive() { return ModelSubsetMembersPage::onSetActive(); }

ModelSubsetAutoWizardPage::ModelSubsetAutoWizardPage(ModelSubsetWizard& wizard)
    : ModelSubsetMembersPage(wizard, "Auto Select Model Subset Members", true),
      controls_(object_filter::filterFormControls("Filter", "&Filter By:", "Filter &Value:",
                                                  widgets::DialogForm::outside, 0)) {
    form_ = std::make_unique<widgets::DialogForm>(*extra_, controls_);
    editor_ = std::make_unique<object_filter::CObjectFilterEditor>(this, extra_, false, true);
    editor_->createControls();
}

ModelSubsetAutoWizardPage::~ModelSubsetAutoWizardPage() = default;

bool ModelSubsetAutoWizardPage::onSetActive() {
    opf::object* attached = wizard_.currentAttachedType();
    if (attached == nullptr || !boolProp(attached, kDefinedByFilter)) return false;
    wizard_.setCurrentFilter(firstChildOfType(attached, nbx::meta_type::filter));
    (void)ModelSubsetMembersPage::onSetActive();
    refresh();
    return true;
}

void ModelSubsetAutoWizardPage::refresh() {
    opf::object* f = wizard_.currentFilter();
    // One subset per value is made only by Finish: there is no going on.
    showButtons(true, !isOneForEachValue(f));
    editor_->refreshFromFilter(f);
    refillTree();
}

opf::object* ModelSubsetAutoWizardPage::currentFilter() { return wizard_.currentFilter(); }

opf::model* ModelSubsetAutoWizardPage::filterModel() {
    return wizard_.subset() != nullptr ? wizard_.subset()->model() : wizard_.model();
}

opf::object* ModelSubsetAutoWizardPage::createForValue(const opf::abstract_property& value) {
    const opf::object* subset = wizard_.subset();
    const std::uint32_t type = wizard_.currentObjectType();
    if (subset == nullptr || type == 0) return nullptr;
    return NBXModelSubsets::copyForValue(subset, type, value);
}

bool ModelSubsetAutoWizardPage::finishPage() {
    if (!isOneForEachValue(wizard_.currentFilter())) return true;
    std::vector<opf::object*> made;
    if (!editor_->createOneForEachValue(&made)) {
        // A value the model refused to make a subset of: the run is taken
        // back whole rather than left with part of the subsets.
        wizard_.rollBackRun();
        return true;
    }
    for (opf::object* copy : made) wizard_.openDiagramOf(copy, true);
    opf::object* templateSubset = wizard_.subset();
    wizard_.forgetSubset();
    if (templateSubset != nullptr && !opf::framework::instance().delete_object(templateSubset)) {
        // The model keeps the template; it is committed with the copies.
    }
    return true;
}

// ----------------------------------------------------------------- sheet

ModelSubsetWizard::ModelSubsetWizard(opf::model* model, QWidget* parent, opf::object* subset,
                                     SubsetDiagramOpener opener)
    : WizardSheet("Model Subset Wizard", parent),
      model_(model),
      subset_(subset),
      opener_(std::move(opener)),
      objectTypePage_(new ModelSubsetObjectTypeWizardPage(*this)),
      howPage_(new ModelSubsetTypeWizardPage(*this)),
      manualPage_(new ModelSubsetManualWizardPage(*this)),
      autoPage_(new ModelSubsetAutoWizardPage(*this)) {
    setObjectName("modelSubsetWizard");
    // A subset that already shows tables keeps the places the user gave them.
    const opf::object* tables = subset != nullptr ? NBXModelSubsets::attachedType(subset, nbx::meta_type::table) : nullptr;
    if (tables != nullptr && !nbx::NBXObjectFilterOwner::empty(tables)) layOutAtEnd_ = false;
    addPage(objectTypePage_);
    addPage(howPage_);
    addPage(manualPage_);
    addPage(autoPage_);
}

// A run neither finished nor cancelled (the window closed) is taken back.
ModelSubsetWizard::~ModelSubsetWizard() { transaction_.reset(); }

std::uint32_t ModelSubsetWizard::currentObjectType() const {
    return attachedType_ != nullptr ? nbx::NBXObjectFilterOwner::objType(attachedType_) : 0;
}

bool ModelSubsetWizard::beginRun() {
    if (model_ == nullptr) return false;
    if (transaction_ == nullptr) transaction_ = std::make_unique<opf::transaction_object>(model_, kRunName);
    if (subset_ == nullptr)
        subset_ = opf::framework::instance().create_object(nbx::meta_type::model_subset, model_->as_object());
    return subset_ != nullptr;
}

void ModelSubsetWizard::openDiagramOf(opf::object* subset, bool layOut) const {
    opf::object* diagram = firstChildOfType(subset, nbx::meta_type::diagram);
    if (diagram != nullptr && opener_) opener_(diagram, layOut);
}

bool ModelSubsetWizard::commitRun() {
    if (transaction_ == nullptr) return true;  // taken back already
    if (subset_ != nullptr) openDiagramOf(subset_, layOutAtEnd_);
    const bool committed = transaction_->commit();
    transaction_.reset();
    return committed;
}

void ModelSubsetWizard::rollBackRun() {
    transaction_.reset();
    subset_ = nullptr;
    attachedType_ = nullptr;
    filter_ = nullptr;
}

bool modelSubsetWizardWanted() { return shell::settings().readInt(kSubsetDialogs, kRunWizardSetting, 1) == 1; }

bool runModelSubsetWizard(opf::model* model, opf::object* subset, const SubsetDiagramOpener& opener) {
    ModelSubsetWizard wizard(model, shell::dialogParent(), subset, opener);
    if (!wizard.start()) return false;
    const bool finished = shell::runModal(wizard) == QDialog::Accepted;
    if (!wizard.runAgain()) shell::settings().writeInt(kSubsetDialogs, kRunWizardSetting, 0);
    if (!finished) return false;
    shell::CMainFrame* frame = shell::mainFrame();
    if (frame != nullptr && wizard.subset() != nullptr) {
        const std::vector<opf::object*> chosen{wizard.subset()};
        shell::SelectionRequest request;
        request.objects = &chosen;
        frame->SelectObjects(request);
    }
    return true;
}

}  // namespace qm::wizards
