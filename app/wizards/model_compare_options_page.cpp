#include "model_compare_options_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "controls/wait_cursor.h"
#include "host/modal_runner.h"
#include "model_compare_sheet.h"
#include "nbx/database.h"
#include "nbx/domain_values.h"
#include "nbx/meta_sorting.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_compare_filter.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/sorters.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "settings/settings_store.h"
#include "types_tree.h"

namespace qm::wizards {
namespace {

constexpr std::uint32_t kCompareFilterName = 1;
constexpr std::uint32_t kCompareFilterMetaTypes = 659;
constexpr std::uint32_t kCompareFilterUsingOwner = 664;
constexpr std::uint32_t kCompareFilterCaseSensitive = 665;
constexpr std::uint32_t kCompareFilterOnlyLocalProps = 797;
constexpr std::uint32_t kCompareFilterOnlyDatabaseObjects = 1269;
constexpr std::uint32_t kCompareFilterInheritsRelated = 1270;
constexpr std::uint32_t kCompareFilterScriptRelated = 1271;
constexpr std::uint32_t kCompareFilterGraphicsRelated = 1272;
constexpr int kCompareFilterCreateEntry = 0;
constexpr int kCompareFilterDeleteEntry = 1;

bool flagOf(const opf::object* filter, std::uint32_t property) {
    return filter != nullptr && opf::value_of<bool>(*filter, property, false);
}

bool hasValue(const opf::object* filter, std::uint32_t property) {
    return filter != nullptr && filter->has_property(property);
}

// The first Model Compare Filter among the children: the owner's default.
opf::object* firstFilterOf(const opf::object* owner) {
    if (owner == nullptr) return nullptr;
    for (opf::object* child : owner->children())
        if (nbx::NBXModelCompareFilter::isModelCompareFilter(child)) return child;
    return nullptr;
}

std::vector<opf::object*> filtersByName(const opf::object* owner) {
    std::vector<opf::object*> filters;
    if (owner == nullptr) return filters;
    for (opf::object* child : owner->children())
        if (nbx::NBXModelCompareFilter::isModelCompareFilter(child)) filters.push_back(child);
    const opf::obj_sort_name byName;
    std::stable_sort(filters.begin(), filters.end(),
                     [&](const opf::object* a, const opf::object* b) { return byName.do_it(a, b); });
    return filters;
}

opf::object* entryFilter(const QComboBox* combo, int index) {
    return reinterpret_cast<opf::object*>(combo->itemData(index).value<quintptr>());
}

}  // namespace

CnubixModelCompareOptionsPage::CnubixModelCompareOptionsPage(ModelCompareSheet& sheet)
    : WizardPage("Model Compare Options"), owner_(sheet) {
    auto* layout = new QGridLayout(this);
    auto* label = new QLabel("&Compare Filter:", this);
    combo_ = new QComboBox(this);
    combo_->setObjectName("compareFilterCombo");
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    label->setBuddy(combo_);
    layout->addWidget(label, 0, 0);
    layout->addWidget(combo_, 0, 1);

    tree_ = new CnubixDBTypesTree(nbx::NBXModel::databaseType(sheet.sourceModel()), false, true, true,
                                  nbx::NBXMetaSorting::CaseInsensitive, sheet.sourceModel(), this);
    tree_->setObjectName("compareTypesTree");
    // A folder the user never opened keeps the properties the filter chose
    // there; saving the tree must not widen them to every property.
    tree_->setAllPropertiesWhenUnexpanded(false);
    layout->addWidget(tree_, 1, 0, 1, 2);

    auto* side = new QVBoxLayout;
    auto box = [](QWidget* group, const QString& text, const char* name) {
        auto* b = new QCheckBox(text, group);
        b->setObjectName(name);
        group->layout()->addWidget(b);
        return b;
    };
    auto* compare = new QGroupBox("Compare", this);
    compare->setLayout(new QVBoxLayout);
    localProperties_ = box(compare, "Only &Local Properties", "onlyLocalProperties");
    onlyDatabase_ = box(compare, "&Only Database Objects", "onlyDatabaseObjects");
    scriptRelated_ = box(compare, "Scrip&t-Related", "scriptRelated");
    graphicsRelated_ = box(compare, "&Graphics--Related", "graphicsRelated");
    templateRelated_ = box(compare, "&Template-Related", "templateRelated");
    auto* match = new QGroupBox("Match", this);
    match->setLayout(new QVBoxLayout);
    caseSensitive_ = box(match, "C&ase Sensitive", "caseSensitive");
    usingOwner_ = box(match, "&Using Owner", "usingOwner");
    usingOwner_->setText("&Using " + QString::fromStdString(nbx::NBXDatabase::schemaName(
                                         nbx::NBXModel::databaseType(sheet.sourceModel()))));
    side->addWidget(compare);
    side->addWidget(match);
    side->addStretch(1);
    layout->addLayout(side, 1, 2);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);

    // Only the user's clicks change the filter; loadFilter sets the boxes quietly.
    auto onClick = [this](QCheckBox* b, auto handler) {
        connect(b, &QCheckBox::toggled, this, [this, handler](bool on) {
            if (loading_ == 0) handler(on);
        });
    };
    onClick(localProperties_, [this](bool on) { setMatchOption(kCompareFilterOnlyLocalProps, "CompareLocals", on); });
    onClick(usingOwner_, [this](bool on) { setMatchOption(kCompareFilterUsingOwner, "MatchUsingOwnersModel", on); });
    onClick(caseSensitive_,
            [this](bool on) { setMatchOption(kCompareFilterCaseSensitive, "MatchCaseSensitiveModel", on); });
    onClick(onlyDatabase_, [this](bool on) { setScopeOption(kCompareFilterOnlyDatabaseObjects, on); });
    onClick(scriptRelated_, [this](bool on) { setScopeOption(kCompareFilterScriptRelated, on); });
    onClick(graphicsRelated_, [this](bool on) { setScopeOption(kCompareFilterGraphicsRelated, on); });
    onClick(templateRelated_, [this](bool on) { setScopeOption(kCompareFilterInheritsRelated, on); });
    connect(combo_, &QComboBox::activated, this, &CnubixModelCompareOptionsPage::onFilterSelected);
    connect(combo_->lineEdit(), &QLineEdit::textEdited, this, [this] { nameEdited_ = true; });
    // The combo stands in for its text's focus.
    combo_->installEventFilter(this);
    combo_->lineEdit()->installEventFilter(this);
}

opf::model* CnubixModelCompareOptionsPage::model() const { return owner_.sourceModel(); }

bool CnubixModelCompareOptionsPage::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the combo's text renames; opening its list does not leave it.
    if ((watched == combo_ || watched == combo_->lineEdit()) && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        renameFilter();
    return WizardPage::eventFilter(watched, event);
}

opf::object* CnubixModelCompareOptionsPage::storedDefaultFilter() const {
    // The Model Source compared with keeps its own choices first.
    if (opf::object* found = firstFilterOf(owner_.modelSource())) return found;
    return nbx::NBXModel::defaultModelCompareFilter(model());
}

opf::object* CnubixModelCompareOptionsPage::defaultFilter() {
    if (opf::object* found = storedDefaultFilter()) return found;
    return createFilter();
}

opf::object* CnubixModelCompareOptionsPage::makeFilter() {
    opf::model* m = model();
    if (m == nullptr) return nullptr;
    opf::object* source = owner_.modelSource();
    opf::object* made = opf::framework::instance().create_object(nbx::meta_type::model_compare_filter,
                                                                 source != nullptr ? source : m->as_object());
    if (made == nullptr) return nullptr;
    combo_->addItem(entryText(made), QVariant::fromValue(reinterpret_cast<quintptr>(made)));
    combo_->setCurrentIndex(combo_->count() - 1);
    return made;
}

opf::object* CnubixModelCompareOptionsPage::createFilter() {
    if (model() == nullptr) return nullptr;
    opf::transaction_object transaction(model(), "Create Model Compare Filter");
    opf::object* made = makeFilter();
    if (made == nullptr || !transaction.commit()) {
        transaction.rollback();
        fillFilterCombo();
        return nullptr;
    }
    return made;
}

void CnubixModelCompareOptionsPage::fillFilterCombo() {
    combo_->clear();
    combo_->addItem("<Create>", QVariant::fromValue(quintptr{0}));
    combo_->addItem("<Delete>", QVariant::fromValue(quintptr{0}));
    opf::model* m = model();
    if (m == nullptr) return;
    std::vector<opf::object*> filters = filtersByName(owner_.modelSource());
    for (opf::object* f : filtersByName(m->as_object())) filters.push_back(f);
    for (opf::object* f : filters) combo_->addItem(entryText(f), QVariant::fromValue(reinterpret_cast<quintptr>(f)));
}

QString CnubixModelCompareOptionsPage::entryText(const opf::object* filter) const {
    // A Model Source's filter is told apart from the model's by its path.
    if (filter->owner() != nullptr && filter->owner() == owner_.modelSource())
        return QString::fromStdString(opf::object_full_path_name(filter));
    return QString::fromStdString(opf::object_name(filter));
}

void CnubixModelCompareOptionsPage::selectEntryOf(const opf::object* filter) {
    int at = -1;
    for (int i = kCompareFilterDeleteEntry + 1; i < combo_->count() && filter != nullptr; ++i)
        if (entryFilter(combo_, i) == filter) at = i;
    if (at != combo_->currentIndex() || at < 0) combo_->setCurrentIndex(at);
}

bool CnubixModelCompareOptionsPage::onSetActive() {
    const shell::WaitCursor wait;
    // A Model Source's filter serves only while the sheet compares with that Model Source.
    if (current_ != nullptr && model() != nullptr && current_->owner() != model()->as_object() &&
        current_->owner() != owner_.modelSource())
        current_ = nullptr;
    opf::object* f = current_ != nullptr ? current_ : defaultFilter();
    fillFilterCombo();
    if (f != current_) {
        ++loading_;
        usingOwner_->setChecked(flagOf(f, kCompareFilterUsingOwner));
        caseSensitive_->setChecked(flagOf(f, kCompareFilterCaseSensitive));
        localProperties_->setChecked(flagOf(f, kCompareFilterOnlyLocalProps));
        --loading_;
        loadFilter(f);
    } else {
        selectEntryOf(f);
    }
    // Matching by owner needs schemas on the side the sheet knows before the run: the source.
    const bool schemas = model() != nullptr && nbx::NBXDatabase::supportsSchemas(nbx::NBXModel::databaseType(model()));
    usingOwner_->setEnabled(schemas);
    usingOwner_->setVisible(schemas);
    if (!schemas) {
        shell::settings().writeInt("Dialogs", "MatchUsingOwnersModel", 0);
        owner_.matchUsingOwners = false;
    }
    tree_->setEnabled(owner_.holdsCompareModel());
    return true;
}

void CnubixModelCompareOptionsPage::showTypes(const opf::object* filter, opf::meta_types_filter::filter_item& types,
                                              bool merge) {
    tree_->setMetaFilters(merge ? &types : nullptr, nbx::NBXModelCompareFilter::metaModelFilter(filter, false),
                          nbx::NBXModelCompareFilter::metaModelFilter(filter, true), model());
    if (types.type != 0)
        tree_->applyFilter(types);
    else
        tree_->setSiblingsCheck(tree_->topLevelItem(0), true);
    tree_->setModified(false);
    tree_->setEnabled(owner_.holdsCompareModel());
}

void CnubixModelCompareOptionsPage::loadFilter(opf::object* filter) {
    current_ = filter;
    selectEntryOf(filter);
    ++loading_;
    if (hasValue(filter, kCompareFilterUsingOwner)) usingOwner_->setChecked(flagOf(filter, kCompareFilterUsingOwner));
    if (hasValue(filter, kCompareFilterCaseSensitive))
        caseSensitive_->setChecked(flagOf(filter, kCompareFilterCaseSensitive));
    if (hasValue(filter, kCompareFilterOnlyLocalProps))
        localProperties_->setChecked(flagOf(filter, kCompareFilterOnlyLocalProps));
    onlyDatabase_->setChecked(flagOf(filter, kCompareFilterOnlyDatabaseObjects));
    templateRelated_->setChecked(flagOf(filter, kCompareFilterInheritsRelated));
    scriptRelated_->setChecked(flagOf(filter, kCompareFilterScriptRelated));
    graphicsRelated_->setChecked(flagOf(filter, kCompareFilterGraphicsRelated));
    --loading_;
    opf::meta_types_filter::filter_item types = nbx::NBXModelCompareFilter::metaTypes(filter);
    showTypes(filter, types, false);
}

void CnubixModelCompareOptionsPage::setMatchOption(std::uint32_t property, const char* setting, bool on) {
    if (current_ != nullptr &&
        !opf::framework::instance().set_property_in_transaction(current_, property, opf::bool_property(on))) {
        // The filter keeps its value; the run still takes what the user sees.
    }
    shell::settings().writeInt("Dialogs", setting, on ? 1 : 0);
    if (property == kCompareFilterOnlyLocalProps) owner_.compareLocals = on;
    if (property == kCompareFilterUsingOwner) owner_.matchUsingOwners = on;
    if (property == kCompareFilterCaseSensitive) owner_.matchCaseSensitive = on;
}

void CnubixModelCompareOptionsPage::setScopeOption(std::uint32_t property, bool on) {
    if (current_ == nullptr) return;
    const shell::WaitCursor wait;
    if (!opf::framework::instance().set_property_in_transaction(current_, property, opf::bool_property(on))) {
        // Refused: the box shows what the filter holds.
        ++loading_;
        QCheckBox* boxes[] = {onlyDatabase_, templateRelated_, scriptRelated_, graphicsRelated_};
        boxes[property - kCompareFilterOnlyDatabaseObjects]->setChecked(flagOf(current_, property));
        --loading_;
        return;
    }
    rebuildTree();
}

void CnubixModelCompareOptionsPage::rebuildTree() {
    opf::meta_types_filter::filter_item collected;
    (void)tree_->collectFilterItem(collected);
    opf::meta_types_filter::filter_item sorted = opf::meta_types_filter(collected).top_item();
    const bool wasModified = tree_->modified();
    showTypes(current_, sorted, true);
    // The checks the new scope keeps are still the user's, to be saved.
    tree_->setModified(wasModified);
}

void CnubixModelCompareOptionsPage::saveCurrentFilter() {
    if (current_ == nullptr) return;
    opf::meta_types_filter::filter_item collected;
    CnubixDBTypesTree::NameLikeFilters names;
    (void)tree_->collectFilterItemAndNames(collected, names);
    const opf::meta_types_filter sorted(collected);
    opf::model* m = current_->model();
    if (m == nullptr) return;
    opf::transaction_object transaction(m, "Save Current Model Filter");
    if (tree_->modified()) {
        if (!current_->set_property(kCompareFilterMetaTypes, nbx::meta_filter_property(nbx::NBXMetaFilter{sorted}))) {
            transaction.rollback();
            return;
        }
        tree_->setModified(false);
    }
    bool isDefault = true;
    // The filter saved into becomes the first of its owner's: the model's, or its Model Source's.
    if (opf::object* holder = current_->owner(); holder != nullptr && firstFilterOf(holder) != current_)
        isDefault = holder->set_child_order(current_, 0);
    if (!isDefault || !transaction.commit()) transaction.rollback();
}

void CnubixModelCompareOptionsPage::onFilterSelected(int index) {
    const shell::WaitCursor wait;
    if (index < 0 || model() == nullptr) return;
    opf::object* chosen = entryFilter(combo_, index);
    if (current_ != nullptr && chosen != current_ && index != kCompareFilterDeleteEntry) saveCurrentFilter();
    if (chosen != nullptr) {
        loadFilter(chosen);
        return;
    }
    if (index == kCompareFilterCreateEntry) {
        loadFilter(createFilter());
        return;
    }
    if (current_ == nullptr) {
        combo_->setCurrentIndex(-1);
        return;
    }
    const QString question = "Are you sure that you want to delete " +
                             QString::fromStdString(nbx::NBXObject::metaName(current_)) + " " +
                             QString::fromStdString(opf::object_name(current_)) + "?";
    if (shell::showMessage(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        selectEntryOf(current_);
        return;
    }
    opf::object* next = nullptr;
    bool deleted = false;
    {
        opf::transaction_object transaction(model(), "Delete Model Compare Filter");
        if (opf::framework::instance().delete_object(current_)) {
            combo_->clear();
            // The model keeps a default filter: the next one, or a new one in the same transaction.
            next = storedDefaultFilter();
            if (next == nullptr) next = makeFilter();
            deleted = transaction.commit();
        }
    }
    fillFilterCombo();
    if (!deleted) {
        // Refused: the filter stays in the model and on the page.
        selectEntryOf(current_);
        return;
    }
    current_ = nullptr;
    if (next != nullptr) loadFilter(next);
}

void CnubixModelCompareOptionsPage::renameFilter() {
    if (!nameEdited_) return;
    const std::string text = combo_->currentText().toStdString();
    if (model() != nullptr) {
        opf::transaction_object transaction(model(), "Rename Model Compare Filter");
        opf::object* filter = current_ != nullptr ? current_ : makeFilter();
        if (filter != nullptr && filter->set_property(kCompareFilterName, opf::string_property(text)) &&
            transaction.commit())
            current_ = filter;
        else
            transaction.rollback();
    }
    fillFilterCombo();
    selectEntryOf(current_);
    nameEdited_ = false;
}

bool CnubixModelCompareOptionsPage::applyFilterToSheet(opf::object* filter) {
    if (filter == nullptr) return false;
    owner_.compareFilter = filter;
    if (hasValue(filter, kCompareFilterMetaTypes))
        owner_.compareTypes = opf::meta_types_filter(nbx::NBXModelCompareFilter::metaTypes(filter)).top_item();
    owner_.matchUsingOwners = flagOf(filter, kCompareFilterUsingOwner);
    owner_.compareLocals = flagOf(filter, kCompareFilterOnlyLocalProps);
    owner_.matchCaseSensitive = flagOf(filter, kCompareFilterCaseSensitive);
    // The objects to compare are then picked among the types chosen here;
    // a Model Source's filter keeps that choice too, since it always
    // describes the one model of the Model Source's file.
    owner_.instancesChoice.types = owner_.compareTypes;
    if (owner_.modelSource() != nullptr) owner_.instancesChoice.compareFilter = filter;
    return true;
}

bool CnubixModelCompareOptionsPage::onWizardNext() {
    if (!owner_.holdsCompareModel()) return false;
    saveCurrentFilter();
    (void)applyFilterToSheet(current_);
    return true;
}

}  // namespace qm::wizards
