#include "relation_migrate_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "hyperlink.h"
#include "migration_grids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/relation_edits.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/transaction_object.h"
#include "relation_combos.h"
#include "relation_form.h"

namespace qm::pages::relations {
namespace {

using form::out;
using nbx::NBXRelationEdits;
using widgets::FormControl;
using widgets::FormKind;

constexpr int kOptionGroup = 1119;
constexpr int kKeyRadio = 1114, kIndexRadio = 1118, kUserDefinedRadio = 1115, kNoneRadio = 1116;
constexpr int kKeyLabel = 1117, kKeyCombo = 1091;
constexpr int kKeyGridHost = 1092, kUserGridHost = 1089;
constexpr int kUp = 2127, kDown = 2128, kBaseOrderOnKey = 1126;
constexpr int kJoinIndexLabel = 1223, kJoinIndex = 1222;

constexpr std::uint32_t kParentTableRef = 57;
constexpr std::uint32_t kFkIndex = 308;
constexpr std::uint32_t kParentKey = 309;
constexpr std::uint32_t kDontSync = 310;
constexpr std::uint32_t kParentColumn = 323;
constexpr std::uint32_t kChildColumn = 324;
constexpr std::uint32_t kMigrateOption = 545;
constexpr std::uint32_t kParentIndex = 1215;

constexpr const char* kCreateJoinIndex = "<Create Join Index>";

struct OptionRadio {
    int control;
    std::int16_t option;
};
constexpr std::array kOptions = {
    OptionRadio{kKeyRadio, NBXRelationEdits::migrateKey},
    OptionRadio{kIndexRadio, NBXRelationEdits::migrateIndex},
    OptionRadio{kUserDefinedRadio, NBXRelationEdits::migrateUserDefined},
    OptionRadio{kNoneRadio, NBXRelationEdits::migrateNone},
};

constexpr auto kForm = std::to_array<FormControl>({
    {kOptionGroup, FormKind::group, "Migrate Columns From Parent Table Based On", out, 0},
    {kKeyRadio, FormKind::radio, "&Key", kOptionGroup, 0},
    {kIndexRadio, FormKind::radio, "&Index", kOptionGroup, 0},
    {kUserDefinedRadio, FormKind::radio, "&User-Defined", kOptionGroup, 0},
    {kNoneRadio, FormKind::radio, "&None", kOptionGroup, 0},
    {kKeyLabel, FormKind::link, "&Key:", out, 1},
    {kKeyCombo, FormKind::combo, "", out, 1},
    {kKeyGridHost, FormKind::group, "", out, 2},
    {kUserGridHost, FormKind::group, "", out, 3},
    {kUp, FormKind::button, "&Up", out, 4},
    {kDown, FormKind::button, "&Down", out, 4},
    {kBaseOrderOnKey, FormKind::check, "&Base Order on Key", out, 4},
    {kJoinIndexLabel, FormKind::link, "&Join Index:", out, 5},
    {kJoinIndex, FormKind::combo, "", out, 5},
});

bool keyOrIndex(std::int16_t option) {
    return option == NBXRelationEdits::migrateKey || option == NBXRelationEdits::migrateIndex;
}

// The parent table's key constraints (Key) or indexes (Index), in its order.
std::vector<opf::object*> parentKeyChoices(const opf::object* table, std::int16_t option) {
    std::vector<opf::object*> out;
    if (table == nullptr) return out;
    const std::uint32_t type =
        option == NBXRelationEdits::migrateIndex ? nbx::meta_type::index : nbx::meta_type::key_constraint;
    for (std::uint32_t i = 0, n = static_cast<std::uint32_t>(table->num_children_of_type(type)); i < n; ++i)
        out.push_back(table->child_at(type, i));
    return out;
}

}  // namespace

std::span<const FormControl> relationMigrateForm() { return kForm; }

CnubixRelationMigratePP::CnubixRelationMigratePP(CnubixPropSheet* sheet) : CnubixPropPage(sheet, 564, "Migrate") {}

CnubixRelationMigratePP::~CnubixRelationMigratePP() { stopObservingPairs(); }

bool CnubixRelationMigratePP::accepts(const opf::object* o) const {
    return NBXRelationEdits::isTableOrViewRelationKind(o);
}

std::span<const FormControl> CnubixRelationMigratePP::formTemplate() const { return kForm; }

void CnubixRelationMigratePP::bindControls() {
    CnubixPropPage::bindControls();
    // The grids sit in their hosts' places.
    const auto host = [this](int id, bool userDefined) {
        auto* box = qobject_cast<QGroupBox*>(control(id));
        auto* grid = new MigrationGrid(userDefined, box);
        if (box != nullptr) {
            auto* layout = qobject_cast<QVBoxLayout*>(box->layout());
            if (layout == nullptr) layout = new QVBoxLayout(box);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(grid);
            box->setFlat(true);
        }
        return grid;
    };
    keyGrid_ = host(kKeyGridHost, false);
    userGrid_ = host(kUserGridHost, true);
    const auto typeable = [this] {
        const opf::object* r = firstObject();
        return r != nullptr && r->type() != nbx::meta_type::view_relation;
    };
    const auto choices = [this] { return childColumnChoices(); };
    keyGrid_->setItemDelegateForColumn(keyGrid_->childColumn(), new ChildColumnDelegate(choices, typeable, keyGrid_));
    // The user-defined grid names its migrated columns in plain text, but a
    // view relation pairs them from the list.
    userGrid_->setItemDelegateForColumn(userGrid_->childColumn(),
                                        new ChildColumnDelegate(
                                            choices, [typeable] { return typeable(); }, userGrid_));
    for (MigrationGrid* grid : {keyGrid_, userGrid_}) {
        connect(grid, &QTableWidget::itemChanged, this, [this, grid](QTableWidgetItem* item) {
            if (grid->isFilling() || isRefreshing() || item == nullptr) return;
            if (grid->isUserDefined() && item->column() == 0) {
                applyUserDefinedMigrate(item->row());
                return;
            }
            if (item->column() != grid->childColumn()) return;
            // The cell's editor is still closing: the edit is applied, and the
            // grid refilled, once control is back in the event loop.
            const QPointer<MigrationGrid> target(grid);
            QTimer::singleShot(0, this, [this, target, row = item->row()] {
                if (!target.isNull() && row < target->rowCount()) applyChildCell(*target, row);
            });
        });
        connect(grid, &QTableWidget::itemSelectionChanged, this, [this] { enableControls(); });
    }
    for (const OptionRadio& radio : kOptions)
        if (auto* button = qobject_cast<QAbstractButton*>(control(radio.control)))
            connect(button, &QAbstractButton::clicked, this, [this, option = radio.option] {
                if (!isRefreshing()) applyMigrateOption(option);
            });
    if (auto* combo = qobject_cast<QComboBox*>(control(kKeyCombo)))
        connect(combo, &QComboBox::activated, this, [this] {
            if (!isRefreshing()) applyParentKey();
        });
    if (auto* combo = qobject_cast<QComboBox*>(control(kJoinIndex)))
        connect(combo, &QComboBox::activated, this, [this] {
            if (!isRefreshing()) applyJoinIndex();
        });
    for (int id : {kUp, kDown})
        if (auto* button = qobject_cast<QAbstractButton*>(control(id)))
            connect(button, &QAbstractButton::clicked, this, [this, id] { movePair(id == kUp ? -1 : 1); });
    for (int link : {kKeyLabel, kJoinIndexLabel}) CnubixHyperlink::attachTo(control(link));
    // A link names the combo beside it: its mnemonic goes there.
    for (const auto& [link, target] : {std::pair{kKeyLabel, kKeyCombo}, {kJoinIndexLabel, kJoinIndex}})
        if (auto* label = qobject_cast<QLabel*>(control(link))) label->setBuddy(control(target));
    observePairs();
}

void CnubixRelationMigratePP::rebind() {
    observePairs();
    CnubixPropPage::rebind();
}

void CnubixRelationMigratePP::showEvent(QShowEvent* event) {
    CnubixPropPage::showEvent(event);
    // Activated again: the grids show the model as it is now.
    if (firstObject() != nullptr && form() != nullptr) refresh(0);
}

QStringList CnubixRelationMigratePP::childColumnChoices() const {
    QStringList out;
    const opf::object* r = firstObject();
    if (r == nullptr) return out;
    if (r->type() == nbx::meta_type::view_relation) out << noneText;
    for (const opf::object* column : NBXRelationEdits::columnsOf(NBXRelationEdits::childTable(r)))
        out << QString::fromStdString(opf::object_name(column));
    return out;
}

// --- observation ---------------------------------------------------------------------

void CnubixRelationMigratePP::observePairs() {
    stopObservingPairs();
    opf::object* r = firstObject();
    if (r == nullptr || NBXRelationEdits::isTemplate(r)) return;
    extrasModel_ = r->model();
    const auto observe = [this](opf::object* o) {
        if (o == nullptr || containsObject(o) || o->state() != opf::state_normal || isObservedExtra(o)) return;
        if (o->attach(this)) extras_.push_back(o);
    };
    for (opf::object* pair : NBXRelationEdits::referencePairs(r)) {
        observe(pair);
        observe(NBXRelationEdits::pairParentColumn(pair));
        observe(NBXRelationEdits::pairChildColumn(pair));
    }
}

void CnubixRelationMigratePP::stopObservingPairs() {
    // The objects of a model that was closed went with it.
    const std::vector<opf::model*> open = opf::framework::instance().models();
    if (std::find(open.begin(), open.end(), extrasModel_) == open.end()) extras_.clear();
    for (opf::object* o : extras_)
        if (o->is_attached(this) && !o->detach(this)) {
            // Not observed any more.
        }
    extras_.clear();
}

bool CnubixRelationMigratePP::isObservedExtra(const opf::object* o) const {
    return std::find(extras_.begin(), extras_.end(), o) != extras_.end();
}

void CnubixRelationMigratePP::refreshSoon() {
    if (refreshQueued_) return;
    refreshQueued_ = true;
    const QPointer<CnubixRelationMigratePP> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self.isNull()) return;
        self->refreshQueued_ = false;
        if (self->firstObject() == nullptr || self->isBeingRemoved()) return;
        self->observePairs();
        self->refresh(0);
    });
}

bool CnubixRelationMigratePP::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    const std::uint32_t kind = msg.kind();
    if (o != nullptr && isObservedExtra(o)) {
        // A pair's columns, or a column's name: the grids follow.
        if (form() != nullptr) refreshSoon();
        return true;
    }
    if (o != nullptr && containsObject(o) && form() != nullptr &&
        (kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove ||
         kind == opf::message_kind::child_order)) {
        refreshSoon();
        return true;
    }
    return CnubixPropPage::notify(sender, msg);
}

bool CnubixRelationMigratePP::showsProperty(std::uint32_t propertyId) const {
    switch (propertyId) {
    case kParentTableRef:
    case kFkIndex:
    case kParentKey:
    case kDontSync:
    case kMigrateOption:
    case kParentIndex:
    case kParentColumn:
    case kChildColumn: return true;
    default: return CnubixPropPage::showsProperty(propertyId);
    }
}

// --- showing ----------------------------------------------------------------------

void CnubixRelationMigratePP::refresh(std::uint32_t propertyId) {
    opf::object* r = firstObject();
    if (r == nullptr || form() == nullptr) {
        enableControls();
        return;
    }
    if (keyBusy_) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    CnubixPropPage::refresh(propertyId);
    const std::int16_t option = NBXRelationEdits::migrateOption(r);
    const bool isTemplate = NBXRelationEdits::isTemplate(r);
    for (const OptionRadio& radio : kOptions)
        if (auto* button = qobject_cast<QAbstractButton*>(control(radio.control)))
            button->setChecked(radio.option == option);
    if (auto* link = CnubixHyperlink::attachTo(control(kKeyLabel)))
        link->setText(option == NBXRelationEdits::migrateIndex ? "&Index:" : "&Key:");
    if (!isTemplate) {
        refreshGrids();
        if (keyOrIndex(option) && NBXRelationEdits::parentTable(r) != nullptr) fillParentKeyCombo();
        if (auto* box = qobject_cast<QCheckBox*>(control(kBaseOrderOnKey)))
            box->setChecked(NBXRelationEdits::orderFollowsKey(r));
        if (r->type() == nbx::meta_type::relation) fillJoinIndexCombo();
    }
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixRelationMigratePP::refreshGrids() {
    const opf::object* r = firstObject();
    if (r == nullptr || keyGrid_ == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const std::int16_t option = NBXRelationEdits::migrateOption(r);
    if (keyOrIndex(option)) fillKeyColumnsGrid();
    if (option == NBXRelationEdits::migrateUserDefined) fillUserDefinedColumnsGrid();
    setRefreshing(wasRefreshing);
}

void CnubixRelationMigratePP::fillKeyColumnsGrid() {
    const opf::object* r = firstObject();
    opf::object* selectedParent = nullptr;
    if (const QList<QTableWidgetItem*> selected = keyGrid_->selectedItems(); !selected.isEmpty())
        selectedParent = keyGrid_->parentColumnOf(selected.front()->row());
    keyGrid_->beginFill();
    if (NBXRelationEdits::parentKey(r) != nullptr)
        for (const opf::object* pair : NBXRelationEdits::referencePairs(r))
            keyGrid_->addRow(NBXRelationEdits::pairParentColumn(pair), NBXRelationEdits::pairChildColumn(pair), true,
                             true);
    if (const int row = keyGrid_->rowOfParentColumn(selectedParent); row >= 0 && selectedParent != nullptr)
        keyGrid_->selectRow(row);
    keyGrid_->endFill();
}

void CnubixRelationMigratePP::fillUserDefinedColumnsGrid() {
    const opf::object* r = firstObject();
    userGrid_->beginFill();
    const opf::object* parent = NBXRelationEdits::parentTable(r);
    if (parent != nullptr && NBXRelationEdits::childTable(r) != nullptr)
        for (opf::object* column : NBXRelationEdits::columnsOf(parent)) {
            // A recursive relation's own FK columns are not offered again.
            if (NBXRelationEdits::isForeignKeyColumnOf(column, r)) continue;
            opf::object* child = NBXRelationEdits::childColumnFromParentColumn(r, column);
            userGrid_->addRow(column, child, child != nullptr, child != nullptr);
        }
    userGrid_->endFill();
}

void CnubixRelationMigratePP::fillParentKeyCombo() {
    auto* combo = qobject_cast<QComboBox*>(control(kKeyCombo));
    const opf::object* r = firstObject();
    if (combo == nullptr || r == nullptr) return;
    fillObjectCombo(*combo, parentKeyChoices(NBXRelationEdits::parentTable(r), NBXRelationEdits::migrateOption(r)),
                    true);
    selectComboObject(*combo, NBXRelationEdits::parentKey(r));
    if (auto* link = CnubixHyperlink::attachTo(control(kKeyLabel))) {
        link->setTargetObject(NBXRelationEdits::parentKey(r));
        link->refreshTipText();
    }
}

void CnubixRelationMigratePP::fillJoinIndexCombo() {
    auto* combo = qobject_cast<QComboBox*>(control(kJoinIndex));
    opf::object* r = firstObject();
    if (combo == nullptr || r == nullptr) return;
    const QSignalBlocker quiet(combo);
    opf::object* index = NBXRelationEdits::joinIndex(r);
    combo->clear();
    combo->addItem(noneText, QVariant::fromValue<void*>(nullptr));
    // Offered only while the relation has none; the relation itself marks it.
    if (index == nullptr) combo->addItem(kCreateJoinIndex, QVariant::fromValue<void*>(r));
    for (opf::object* candidate : NBXRelationEdits::joinIndexCandidates(r))
        combo->addItem(objectText(candidate, false), QVariant::fromValue<void*>(candidate));
    combo->setCurrentIndex(findComboObject(*combo, index));
    if (auto* link = CnubixHyperlink::attachTo(control(kJoinIndexLabel))) {
        link->setTargetObject(index);
        link->refreshTipText();
    }
}

void CnubixRelationMigratePP::enableControls() {
    const opf::object* r = firstObject();
    if (r == nullptr || form() == nullptr) return;
    const std::int16_t option = NBXRelationEdits::migrateOption(r);
    const bool isTemplate = NBXRelationEdits::isTemplate(r);
    const bool keyed = !isTemplate && keyOrIndex(option);
    const auto show = [this](int id, bool shown, bool enabled) {
        if (QWidget* w = control(id)) {
            w->setVisible(shown);
            w->setEnabled(shown && enabled);
        }
    };
    show(kKeyLabel, keyed, true);
    show(kKeyCombo, keyed, true);
    show(kKeyGridHost, keyed, true);
    show(kUserGridHost, !isTemplate && option == NBXRelationEdits::migrateUserDefined, true);
    const bool followsKey = NBXRelationEdits::orderFollowsKey(r);
    int selectedRow = -1;
    if (keyGrid_ != nullptr)
        if (const QList<QTableWidgetItem*> selected = keyGrid_->selectedItems(); !selected.isEmpty())
            selectedRow = selected.front()->row();
    const int rows = keyGrid_ != nullptr ? keyGrid_->rowCount() : 0;
    show(kUp, keyed, !followsKey && selectedRow >= 1);
    show(kDown, keyed, !followsKey && selectedRow >= 0 && selectedRow < rows - 1);
    show(kBaseOrderOnKey, keyed, true);
    const bool joins = !isTemplate && r->type() == nbx::meta_type::relation;
    show(kJoinIndexLabel, joins, true);
    show(kJoinIndex, joins, option != NBXRelationEdits::migrateNone);
}

// --- edits -----------------------------------------------------------------------------

bool CnubixRelationMigratePP::inTransaction(const char* name, const std::function<bool(opf::object*)>& step) {
    opf::object* r = firstObject();
    if (r == nullptr || r->model() == nullptr) return false;
    const QPointer<CnubixRelationMigratePP> alive(this);
    bool done = false;
    {
        opf::transaction_object transaction(r->model(), name);
        done = step(r) && transaction.commit();
    }
    if (alive.isNull()) return done;
    // Refused or not, the page shows what the model holds now.
    observePairs();
    refresh(0);
    return done;
}

void CnubixRelationMigratePP::applyMigrateOption(std::int16_t option) {
    opf::object* r = firstObject();
    if (r == nullptr) return;
    if (NBXRelationEdits::migrateOption(r) == option) return;
    keyBusy_ = option == NBXRelationEdits::migrateKey;
    const bool done = [&] {
        opf::transaction_object transaction(r->model(), "Change Migrate Option");
        // Every selected relation takes the option; each migrates its own key.
        for (opf::object* relation : objects())
            if (NBXRelationEdits::migrateOption(relation) != option &&
                !NBXRelationEdits::setMigrateOption(relation, option))
                return false;
        return transaction.commit();
    }();
    keyBusy_ = false;
    static_cast<void>(done);
    observePairs();
    refresh(0);
}

void CnubixRelationMigratePP::applyParentKey() {
    auto* combo = qobject_cast<QComboBox*>(control(kKeyCombo));
    opf::object* r = firstObject();
    if (combo == nullptr || r == nullptr || combo->currentIndex() < 0) return;
    opf::object* chosen = currentComboObject(*combo);
    if (chosen == NBXRelationEdits::parentKey(r)) return;
    const char* name = NBXRelationEdits::migrateOption(r) == NBXRelationEdits::migrateIndex ? "Change Migrating Index"
                                                                                            : "Change Migrating Key";
    inTransaction(name, [chosen](opf::object* relation) { return NBXRelationEdits::setParentKey(relation, chosen); });
}

void CnubixRelationMigratePP::applyJoinIndex() {
    auto* combo = qobject_cast<QComboBox*>(control(kJoinIndex));
    opf::object* r = firstObject();
    if (combo == nullptr || r == nullptr || combo->currentIndex() < 0) return;
    opf::object* chosen = currentComboObject(*combo);
    if (chosen == NBXRelationEdits::joinIndex(r)) return;
    inTransaction("Change Relation's Index", [chosen](opf::object* relation) {
        return chosen == relation ? NBXRelationEdits::createJoinIndex(relation)
                                  : NBXRelationEdits::setJoinIndex(relation, chosen);
    });
}

void CnubixRelationMigratePP::applyChildCell(MigrationGrid& grid, int row) {
    opf::object* r = firstObject();
    QTableWidgetItem* item = grid.item(row, grid.childColumn());
    opf::object* parentColumn = grid.parentColumnOf(row);
    if (r == nullptr || item == nullptr || parentColumn == nullptr || NBXRelationEdits::isTemplate(r)) return;
    opf::object* pair = NBXRelationEdits::referencePairFromParentColumn(r, parentColumn);
    opf::object* current = NBXRelationEdits::pairChildColumn(pair);
    const QString text = item->text().trimmed();
    setEditing(false);
    if (pair == nullptr || text.isEmpty()) {
        refresh(0);
        return;
    }
    // A name of another child column pairs the parent column with it ("<None>"
    // unpairs it in a view relation); any other name renames the migrated column.
    opf::object* named = nullptr;
    for (opf::object* column : NBXRelationEdits::columnsOf(NBXRelationEdits::childTable(r)))
        if (QString::fromStdString(opf::object_name(column)).compare(text, Qt::CaseInsensitive) == 0) named = column;
    const bool viewRelation = r->type() == nbx::meta_type::view_relation;
    if (viewRelation && text == noneText) {
        if (current == nullptr) return;
        inTransaction("Set Child Column", [pair](opf::object* relation) {
            return NBXRelationEdits::repairChildColumn(relation, pair, nullptr);
        });
        return;
    }
    if (named != nullptr && named != current) {
        inTransaction("Set Child Column", [pair, named](opf::object* relation) {
            return NBXRelationEdits::repairChildColumn(relation, pair, named);
        });
        return;
    }
    if (viewRelation || current == nullptr || QString::fromStdString(opf::object_name(current)) == text) {
        refresh(0);
        return;
    }
    const std::string name = text.toStdString();
    inTransaction("Change Column Rolename", [pair, name](opf::object* relation) {
        return NBXRelationEdits::renameMigratedColumn(relation, pair, name);
    });
}

void CnubixRelationMigratePP::applyUserDefinedMigrate(int row) {
    opf::object* parentColumn = cellObject(*userGrid_, row, 0);
    QTableWidgetItem* box = userGrid_->item(row, 0);
    if (parentColumn == nullptr || box == nullptr) return;
    if (box->checkState() == Qt::Checked)
        inTransaction("Migrate User-Defined Column", [parentColumn](opf::object* relation) {
            return NBXRelationEdits::addParentColumn(relation, parentColumn);
        });
    else
        inTransaction("Remove User-Defined Column", [parentColumn](opf::object* relation) {
            return NBXRelationEdits::removeParentColumn(relation, parentColumn);
        });
}

opf::object* CnubixRelationMigratePP::selectedReferencePair() const {
    const opf::object* r = firstObject();
    if (r == nullptr || keyGrid_ == nullptr) return nullptr;
    const QList<QTableWidgetItem*> selected = keyGrid_->selectedItems();
    if (selected.isEmpty()) return nullptr;
    return NBXRelationEdits::referencePairFromParentColumn(r, keyGrid_->parentColumnOf(selected.front()->row()));
}

void CnubixRelationMigratePP::movePair(int step) {
    opf::object* pair = selectedReferencePair();
    if (pair == nullptr) return;
    opf::object* parentColumn = NBXRelationEdits::pairParentColumn(pair);
    const QPointer<CnubixRelationMigratePP> alive(this);
    inTransaction(step < 0 ? "Move FK Member Up" : "Move FK Member Down",
                  [pair, step](opf::object* relation) { return NBXRelationEdits::movePair(relation, pair, step); });
    if (alive.isNull()) return;
    if (const int row = keyGrid_->rowOfParentColumn(parentColumn); row >= 0) keyGrid_->selectRow(row);
    enableControls();
}

bool CnubixRelationMigratePP::applyControl(int controlId) {
    if (controlId == kBaseOrderOnKey) {
        auto* box = qobject_cast<QCheckBox*>(control(kBaseOrderOnKey));
        if (box == nullptr) return true;
        const bool follows = box->isChecked();
        if (NBXRelationEdits::orderFollowsKey(firstObject()) == follows) return true;
        return inTransaction("Change Rel Order Based on Key", [follows](opf::object* relation) {
            return NBXRelationEdits::setOrderFollowsKey(relation, follows);
        });
    }
    return CnubixPropPage::applyControl(controlId);
}

}  // namespace qm::pages::relations
