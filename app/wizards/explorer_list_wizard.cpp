#include "explorer_list_wizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "images/icon_set.h"
#include "images/type_images.h"
#include "nbx/explorer_lists.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/object_filters.h"
#include "nbx/type_paths.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "selection/selection_request.h"
#include "settings/settings_store.h"

namespace qm::wizards {
namespace {

using Lists = nbx::NBXExplorerLists;

const QString kListDialogs = QStringLiteral("Dialogs");
const QString kRunListWizardSetting = QStringLiteral("ExplrListWzrd");
const char* const kListRunName = "Create Explorer List";

constexpr std::uint32_t kListName = 1;
constexpr std::uint32_t kTestedProperty = 1162;
constexpr std::uint32_t kFilterValueType = 1170;
constexpr std::int16_t kEachValue = 4;
constexpr int kListRunAgainRow = 1611;
constexpr int kListTypeCombo = 1000;
constexpr int kLevelsNote = 2181;
constexpr int kFilterNote = 2183;
constexpr int kFirstLevelLabel = 8420;

// A level's filter that tests nothing yet lets every object through.
void testAllObjects(opf::object* filter) {
    if (filter == nullptr || filter->has_property(kTestedProperty)) return;
    if (!filter->set_property(kTestedProperty, opf::int_property(0))) {
        // Refused: the filter tests nothing and the list shows no objects.
    }
}

bool eachValue(const opf::object* f) {
    return f != nullptr && nbx::NBXObject::shortProp(f, kFilterValueType, -1) == kEachValue;
}

}  // namespace

// ----------------------------------------------------------------- first page

ExplorerListWizardListType::ExplorerListWizardListType(ExplorerListWizard& wizard)
    : WizardPage("Specify List Type"), wizard_(wizard) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Select the type of object that you want to create a  list of:", this));
    types_ = new QComboBox(this);
    types_->setObjectName("listTypeCombo");
    types_->setProperty("controlId", kListTypeCombo);
    types_->setIconSize(QSize(16, 16));
    types_->setMaxVisibleItems(20);
    layout->addWidget(types_);
    layout->addStretch(1);
    connect(types_, &QComboBox::currentIndexChanged, this, [this] { enableNext(); });
}

ExplorerListWizardListType::~ExplorerListWizardListType() = default;

void ExplorerListWizardListType::fill() {
    opf::model* m = wizard_.model();
    typeFilter_ = Lists::listableTypes(m);
    const QSignalBlocker quiet(types_);
    types_->clear();
    paths_.clear();
    for (nbx::NBXTypePath& path : nbx::NBXTypePaths::containmentPaths(m, typeFilter_.get())) {
        const std::uint32_t type = path.types.back();
        types_->addItem(shell::TypeImage(shell::GetTypeImageIndex(type, 0, nullptr, 0)),
                        QString::fromStdString(path.text), static_cast<int>(paths_.size()));
        paths_.push_back(std::move(path.types));
    }
    types_->setCurrentIndex(-1);
}

bool ExplorerListWizardListType::selectPath(const QString& text) {
    const int at = types_->findText(text, Qt::MatchExactly);
    if (at >= 0) types_->setCurrentIndex(at);
    return at >= 0;
}

bool ExplorerListWizardListType::onSetActive() {
    if (paths_.empty()) fill();
    WizardSheet* s = sheet();
    if (s != nullptr) {
        s->backButton()->setVisible(false);
        s->finishButton()->setVisible(false);
        s->nextButton()->setVisible(true);
    }
    if (const opf::object* list = wizard_.list())
        (void)selectPath(QString::fromStdString(Lists::parentTypes(list)));
    enableNext();
    return true;
}

void ExplorerListWizardListType::enableNext() {
    if (sheet() != nullptr && sheet()->currentPage() == this) sheet()->nextButton()->setEnabled(types_->currentIndex() >= 0);
}

bool ExplorerListWizardListType::onWizardNext() {
    const int at = types_->currentIndex();
    if (at < 0) return false;
    const int path = types_->itemData(at).toInt();
    if (path < 0 || path >= static_cast<int>(paths_.size()) || !wizard_.buildLevels(paths_[path])) return false;
    wizard_.setCurrentLevel(Lists::childLevel(wizard_.list()));
    if (wizard_.currentLevel() == nullptr || wizard_.currentFilter() == nullptr) return false;
    testAllObjects(wizard_.currentFilter());
    return true;
}

bool ExplorerListWizardListType::onCancel() {
    wizard_.rollBackRun();
    return true;
}

// ----------------------------------------------------------------- filter page

ExplorerListWizardFilterPage::ExplorerListWizardFilterPage(ExplorerListWizard& wizard)
    : WizardPage("Specify Object Filters"),
      wizard_(wizard),
      controls_(object_filter::filterFormControls("Filter", "&Include:", "&Filter Value:",
                                                  widgets::DialogForm::outside, 0)) {
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel("Give each level of the list a filter that says which of its objects the list "
                            "shows; Next and Back move between the levels. The bold item below indicates "
                            "the current level:",
                            this);
    note->setWordWrap(true);
    note->setProperty("controlId", kLevelsNote);
    layout->addWidget(note);
    auto* levels = new QWidget(this);
    levels->setObjectName("levelLabels");
    levels_ = new QVBoxLayout(levels);
    levels_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(levels);
    filterNote_ = new QLabel("Filter of the current level:", this);
    filterNote_->setProperty("controlId", kFilterNote);
    layout->addWidget(filterNote_);
    filterBox_ = new QWidget(this);
    filterBox_->setObjectName("filterControls");
    layout->addWidget(filterBox_);
    form_ = std::make_unique<widgets::DialogForm>(*filterBox_, controls_);
    editor_ = std::make_unique<object_filter::CObjectFilterEditor>(this, filterBox_, false, true);
    editor_->createControls();
    runAgain_ = new QCheckBox("Do not run Explorer List wizard again - i.e. create Explorer List manually", this);
    runAgain_->setObjectName("runAgainBox");
    runAgain_->setProperty("controlId", kListRunAgainRow);
    layout->addWidget(runAgain_);
    layout->addStretch(1);
    connect(runAgain_, &QCheckBox::toggled, this, [this](bool on) { wizard_.setRunAgain(!on); });
}

ExplorerListWizardFilterPage::~ExplorerListWizardFilterPage() = default;

bool ExplorerListWizardFilterPage::atLeaf() const {
    return wizard_.currentLevel() != nullptr && wizard_.currentLevel() == Lists::leafLevel(wizard_.list());
}

bool ExplorerListWizardFilterPage::onSetActive() {
    if (wizard_.currentLevel() == nullptr || wizard_.currentFilter() == nullptr) return false;
    testAllObjects(wizard_.currentFilter());
    refresh();
    return true;
}

void ExplorerListWizardFilterPage::showButtons() {
    WizardSheet* s = sheet();
    const bool leaf = atLeaf();
    {
        const QSignalBlocker quiet(runAgain_);
        runAgain_->setChecked(!wizard_.runAgain());
    }
    runAgain_->setVisible(leaf);
    runAgain_->setEnabled(leaf);
    if (s == nullptr || s->currentPage() != this) return;
    s->backButton()->setVisible(true);
    s->backButton()->setEnabled(true);
    s->nextButton()->setVisible(!leaf);
    s->nextButton()->setEnabled(!leaf);
    s->finishButton()->setVisible(leaf);
    s->finishButton()->setEnabled(leaf);
}

void ExplorerListWizardFilterPage::rebuildLabels() {
    for (QWidget* row : levelRows_) {
        row->hide();
        row->deleteLater();
    }
    levelRows_.clear();
    labels_.clear();
    QFont normal = font();
    QFont bold = normal;
    bold.setBold(true);
    const QPixmap pointer = style()->standardIcon(QStyle::SP_ArrowRight).pixmap(16, 16);
    int id = kFirstLevelLabel;
    for (const opf::object* level = Lists::childLevel(wizard_.list()); level != nullptr;
         level = Lists::childLevel(level)) {
        std::string text = opf::object_name(level);
        const opf::object* filter = Lists::firstFilter(level);
        if (filter != nullptr && filter->has_property(kTestedProperty)) text += " - " + opf::object_name(filter);
        const bool current = level == wizard_.currentLevel();
        auto* row = new QWidget(levels_->parentWidget());
        auto* inRow = new QHBoxLayout(row);
        inRow->setContentsMargins(0, 0, 0, 0);
        auto* marker = new QLabel(row);
        marker->setFixedSize(20, 20);
        if (current) marker->setPixmap(pointer);
        inRow->addWidget(marker);
        auto* label = new QLabel(QString::fromStdString(text), row);
        label->setObjectName(QString("levelLabel%1").arg(id - kFirstLevelLabel));
        label->setProperty("controlId", id++);
        label->setFont(current ? bold : normal);
        inRow->addWidget(label, 1);
        levels_->addWidget(row);
        levelRows_.push_back(row);
        labels_.push_back(label);
    }
}

void ExplorerListWizardFilterPage::refresh() {
    rebuildLabels();
    editor_->refreshFromFilter(wizard_.currentFilter());
    showButtons();
    update();
}

bool ExplorerListWizardFilterPage::onWizardNext() {
    if (atLeaf()) return false;
    opf::object* next = Lists::childLevel(wizard_.currentLevel());
    if (next == nullptr) return false;
    wizard_.setCurrentLevel(next);
    testAllObjects(wizard_.currentFilter());
    refresh();
    return false;  // the next level shows on this page
}

bool ExplorerListWizardFilterPage::onWizardBack() {
    opf::object* level = wizard_.currentLevel();
    opf::object* above = level != nullptr ? level->owner() : nullptr;
    if (above == nullptr || above == wizard_.list() || !nbx::NBXObjectFilterOwner::isObjectFilterOwner(above))
        return true;  // back to the choice of types
    wizard_.setCurrentLevel(above);
    refresh();
    return false;
}

bool ExplorerListWizardFilterPage::onWizardFinish() {
    opf::object* list = wizard_.list();
    opf::object* level = wizard_.currentLevel();
    opf::object* filter = wizard_.currentFilter();
    if (list == nullptr || level == nullptr) return false;
    if (eachValue(filter)) {
        if (!editor_->createOneForEachValue(nullptr)) {
            // A value the model refused to make a list of: the run is taken
            // back whole, the template list with it, rather than left with
            // part of the lists.
            wizard_.rollBackRun();
            return true;
        }
        wizard_.forgetList();
        if (!opf::framework::instance().delete_object(list)) {
            // The model keeps the template; it is committed with the copies.
        }
    } else {
        std::string name = opf::object_name(level);
        if (!nbx::NBXObjectFilter::isAllObjsFilter(filter)) name += " (" + opf::object_name(filter) + ")";
        if (!list->set_property(kListName, opf::string_property(name))) {
            // Refused: the list keeps the name it has.
        }
    }
    (void)wizard_.commitRun();
    return true;
}

bool ExplorerListWizardFilterPage::onCancel() {
    wizard_.rollBackRun();
    return true;
}

opf::object* ExplorerListWizardFilterPage::currentFilter() { return wizard_.currentFilter(); }

opf::model* ExplorerListWizardFilterPage::filterModel() {
    return wizard_.list() != nullptr ? wizard_.list()->model() : wizard_.model();
}

opf::object* ExplorerListWizardFilterPage::createForValue(const opf::abstract_property& value) {
    return Lists::copyForLeafValue(wizard_.list(), value);
}

// ----------------------------------------------------------------- sheet

ExplorerListWizard::ExplorerListWizard(opf::model* model, opf::object* owner, QWidget* parent, opf::object* list)
    : WizardSheet("Explorer List Wizard", parent),
      model_(model),
      owner_(owner != nullptr ? owner : (list != nullptr ? list->owner() : nullptr)),
      list_(list),
      callerList_(list),
      listTypePage_(new ExplorerListWizardListType(*this)),
      filterPage_(new ExplorerListWizardFilterPage(*this)) {
    setObjectName("explorerListWizard");
    if (owner_ == nullptr && model_ != nullptr) owner_ = model_->as_object();
    addPage(listTypePage_);
    addPage(filterPage_);
}

// A run neither finished nor cancelled (the window closed) is taken back.
ExplorerListWizard::~ExplorerListWizard() { transaction_.reset(); }

void ExplorerListWizard::setCurrentLevel(opf::object* level) {
    level_ = level;
    filter_ = Lists::firstFilter(level);
}

bool ExplorerListWizard::buildLevels(const std::vector<std::uint32_t>& path) {
    if (model_ == nullptr || owner_ == nullptr) return false;
    if (transaction_ == nullptr) transaction_ = std::make_unique<opf::transaction_object>(model_, kListRunName);
    opf::framework& fw = opf::framework::instance();
    if (list_ == nullptr) list_ = fw.create_object(nbx::meta_type::explorer_list, owner_);
    if (list_ == nullptr) return false;
    level_ = nullptr;
    filter_ = nullptr;
    opf::object* place = list_;
    bool first = true;
    for (const std::uint32_t type : path) {
        if (first && type == opf::meta_type::model) {
            first = false;
            continue;
        }
        first = false;
        opf::object* level = Lists::childLevel(place);
        // A level of another type goes with everything below it.
        if (level != nullptr && nbx::NBXObjectFilterOwner::objType(level) != type) {
            if (!fw.delete_object(level)) return false;
            level = nullptr;
        }
        if (level == nullptr) level = Lists::createLevel(place, type);
        if (level == nullptr) return false;
        place = level;
    }
    // A shorter path than before ends the list there: the levels below go.
    if (opf::object* below = Lists::childLevel(place); below != nullptr && !fw.delete_object(below)) return false;
    return place != list_;
}

bool ExplorerListWizard::commitRun() {
    if (transaction_ == nullptr) return true;  // taken back already
    const bool committed = transaction_->commit();
    transaction_.reset();
    return committed;
}

void ExplorerListWizard::rollBackRun() {
    transaction_.reset();
    list_ = callerList_;
    level_ = nullptr;
    filter_ = nullptr;
}

bool runExplorerListWizard(opf::model* model, opf::object* owner, opf::object* list) {
    if (model == nullptr) return false;
    ExplorerListWizard wizard(model, owner, shell::dialogParent(), list);
    if (!wizard.start()) return false;
    const bool finished = shell::runModal(wizard) == QDialog::Accepted;
    if (!wizard.runAgain()) shell::settings().writeInt(kListDialogs, kRunListWizardSetting, 0);
    if (!finished) return false;
    shell::CMainFrame* frame = shell::mainFrame();
    if (frame != nullptr && wizard.list() != nullptr) {
        const std::vector<opf::object*> chosen{wizard.list()};
        shell::SelectionRequest request;
        request.objects = &chosen;
        frame->SelectObjects(request);
    }
    return true;
}

}  // namespace qm::wizards
