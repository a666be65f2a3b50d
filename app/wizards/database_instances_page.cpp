#include "database_instances_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "controls/wait_cursor.h"
#include "database_compare_sheet.h"
#include "database_filters_page.h"
#include "database_reader.h"
#include "dbf/action_cancelled_exception.h"
#include "dbf/reverse_engineer.h"
#include "host/modal_runner.h"
#include "nbx/database_families.h"
#include "nbx/domain_values.h"
#include "nbx/filters_sorters.h"
#include "nbx/meta_filter_value.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/compare.h"
#include "opf/compare_impl.h"
#include "opf/compare_rules.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "run_context.h"
#include "settings/settings_store.h"

namespace qm::wizards {
namespace {

constexpr std::uint32_t kInstancesPageMetaTypes = 659;
constexpr std::uint32_t kInstancesPageInstances = 822;
constexpr std::uint32_t kInstancesDatabaseNode = 236;
constexpr std::uint32_t kInstancesSchemaNode = 9;
constexpr std::uint32_t kInstancesTablespace = 37;

std::string trimmedName(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && blank(text[from])) ++from;
    while (to > from && blank(text[to - 1])) --to;
    return text.substr(from, to - from);
}

std::string lowerName(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// What the compare leaves out of a listed type: every object not chosen.
class InstancesExclude final : public opf::object_exclude_rule {
public:
    InstancesExclude(std::vector<std::string> names, bool caseSensitive, const opf::object_exclude_rule* before)
        : names_(std::move(names)),
          caseSensitive_(caseSensitive),
          before_(before != nullptr ? before->clone() : nullptr) {}
    bool do_it(const opf::object* o) override {
        if (before_ != nullptr && before_->do_it(o)) return true;
        std::string owner;
        (void)nbx::NBXObject::dbOwner(o, owner);
        return !instanceChosen(names_, owner, opf::object_name(o), caseSensitive_);
    }
    opf::object_exclude_rule* clone() const override {
        return new InstancesExclude(names_, caseSensitive_, before_.get());
    }

private:
    std::vector<std::string> names_;
    bool caseSensitive_;
    std::unique_ptr<opf::object_exclude_rule> before_;
};

}  // namespace

InstanceNames splitInstanceNames(const std::map<std::uint32_t, std::string>& stored) {
    InstanceNames out;
    for (const auto& [type, text] : stored) {
        std::vector<std::string>& names = out[type];
        std::size_t from = 0;
        while (from <= text.size()) {
            const std::size_t comma = std::min(text.find(',', from), text.size());
            const std::string piece = trimmedName(text.substr(from, comma - from));
            if (!piece.empty()) names.push_back(piece);
            from = comma + 1;
        }
    }
    return out;
}

bool instanceChosen(const std::vector<std::string>& names, const std::string& owner, const std::string& name,
                    bool caseSensitive) {
    const auto same = [caseSensitive](const std::string& a, const std::string& b) {
        return caseSensitive ? a == b : lowerName(a) == lowerName(b);
    };
    const std::string qualified = owner.empty() ? name : owner + "." + name;
    for (const std::string& chosen : names) {
        if (same(chosen, qualified)) return true;
        if (chosen.size() >= 2 && chosen.compare(chosen.size() - 2, 2, ".*") == 0 &&
            same(chosen.substr(0, chosen.size() - 2), owner))
            return true;
    }
    return false;
}

bool limitCompareToInstances(opf::compare& engine, const InstanceNames& chosen, bool caseSensitive) {
    auto* impl = dynamic_cast<opf::compare_impl*>(&engine);
    if (impl == nullptr) return false;
    bool limited = false;
    for (const auto& [type, names] : chosen) {
        const InstancesExclude rule(names, caseSensitive, impl->rules().object_exclude.lookup(type));
        engine.set_object_exclude_rule(type, rule);
        limited = true;
    }
    return limited;
}

DatabaseInstanceFiltersPage::DatabaseInstanceFiltersPage(DatabaseCompareSheet& sheet)
    : DatabaseInstanceFiltersPage(readHostOf(sheet)) {}

DatabaseInstanceFiltersPage::DatabaseInstanceFiltersPage(std::unique_ptr<DatabaseReadHost> adapted)
    : WizardPage("Database Objects"), adapted_(std::move(adapted)), owner_(*adapted_) {
    build();
}

DatabaseInstanceFiltersPage::DatabaseInstanceFiltersPage(DatabaseReadHost& host)
    : WizardPage("Database Objects"), owner_(host) {
    build();
}

void DatabaseInstanceFiltersPage::build() {
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel("Database Objects to Reverse Engineer:", this);
    layout->addWidget(label);
    tree_ = new CnubixDatabaseInstancesTree(*this, this);
    tree_->setObjectName("instancesTree");
    tree_->setMinimumSize(20, 20);
    label->setBuddy(tree_);
    layout->addWidget(tree_, 1);
    auto* buttons = new QHBoxLayout;
    auto* selectAll = new QPushButton("&Select All", this);
    selectAll->setObjectName("selectAll");
    auto* clearAll = new QPushButton("&Clear All", this);
    clearAll->setObjectName("clearAll");
    cancel_ = new QPushButton("&Cancel", this);
    cancel_->setObjectName("cancelLoad");
    buttons->addWidget(selectAll);
    buttons->addWidget(clearAll);
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    log_ = new RunLog(this);
    log_->setMaximumHeight(120);
    layout->addWidget(log_);
    auto* checks = new QHBoxLayout;
    // The page lists what the database holds, whatever the model has of it
    // already: the choice to show the model's own is not offered.
    showInModel_ = new QCheckBox("&Show Objects Already In Model", this);
    showInModel_->setObjectName("showObjectsInModel");
    showInModel_->setVisible(false);
    showInModel_->setEnabled(false);
    checks->addWidget(showInModel_);
    checks->addStretch(1);
    skip_ = new QCheckBox("Skip this Page Next Time", this);
    skip_->setObjectName("skipInstancePage");
    checks->addWidget(skip_);
    layout->addLayout(checks);
    setBusy(false);

    auto checkAll = [this](int state) {
        for (int at = 0; at < tree_->topLevelItemCount(); ++at)
            tree_->setInstanceCheck(tree_->topLevelItem(at), state, true);
    };
    connect(selectAll, &QPushButton::clicked, this, [checkAll] { checkAll(CnubixDatabaseInstancesTree::Checked); });
    connect(clearAll, &QPushButton::clicked, this, [checkAll] { checkAll(CnubixDatabaseInstancesTree::Unchecked); });
    connect(cancel_, &QPushButton::clicked, this, [this] { log_->requestCancel(); });
    connect(skip_, &QCheckBox::clicked, this, [](bool checked) {
        (void)shell::settings().writeInt("Dialogs", "SkipCompareInstancePage", checked ? 1 : 0);
    });
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (!CnubixDatabaseInstancesTree::isTypeItem(item) || CnubixDatabaseInstancesTree::isLoaded(item)) return;
        // A cancelled read leaves the type closed and unread: opening it asks again.
        if (!loadType(item)) item->setExpanded(false);
    });
}

opf::model* DatabaseInstanceFiltersPage::model() const { return owner_.filterModel(); }

bool DatabaseInstanceFiltersPage::onSetActive() {
    const std::uint32_t kind = owner_.databaseKind();
    if (kind == 0 || owner_.reader() == nullptr || nbx::NBXDatabaseODBC::isODBCDatabase(kind)) return false;
    // Back from the read or the compare goes on to the filters page: this
    // page opens only on the way forward.
    if (owner_.skipsInstancePage() || owner_.movingBack()) return false;
    const shell::WaitCursor wait;
    skip_->setChecked(false);
    showInModel_->setVisible(false);
    showInModel_->setEnabled(false);
    loadInstanceFilter();
    return true;
}

void DatabaseInstanceFiltersPage::loadInstanceFilter() {
    tree_->showTypes(&owner_.readChoice().selection);
    tree_->checkAllTypes();
    opf::model* m = model();
    const opf::object* filter = m != nullptr ? nbx::NBXModel::defaultDatabaseCompareFilter(m) : nullptr;
    if (filter != nullptr && filter->read_property(kInstancesPageInstances))
        chosen_ = splitInstanceNames(textsByType(filter, kInstancesPageInstances));
    tree_->setModified(false);
}

bool DatabaseInstanceFiltersPage::loadType(QTreeWidgetItem* typeItem) {
    dbf::reverse_engineer* reader = owner_.reader();
    if (reader == nullptr) return false;
    const std::uint32_t type = CnubixDatabaseInstancesTree::typeIdOf(typeItem);
    opf::model* m = model();
    setBusy(true);
    const shell::WaitCursor wait;
    std::vector<std::string> names;
    bool cancelled = false;
    {
        // The reader keeps to the owners the filters page chose.
        WindowReverseContext context(m, owner_.readChoice().selection, owner_.readChoice().owners, *log_);
        reader->set_context(&context);
        try {
            if (!reader->query_object_type_names(m != nullptr ? m->as_object() : nullptr, type, names))
                log_->error("The names of the " + typeItem->text(0) + " objects cannot be read.");
        } catch (const action_cancelled_exception&) {
            cancelled = true;
        }
        reader->set_context(nullptr);
    }
    if (cancelled) {
        setBusy(false);
        return false;
    }
    CnubixDatabaseInstancesTree::setLoaded(typeItem, true);
    if (names.empty()) {
        typeItem->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        setBusy(false);
        return true;
    }
    std::sort(names.begin(), names.end(), nbx::NBXFiltersSorters::owner_string_sort_name_no_case());
    const auto stored = chosen_.find(type);
    const std::vector<std::string>* list = stored != chosen_.end() ? &stored->second : nullptr;
    const auto listed = [list](const std::string& name) {
        return list != nullptr && std::find(list->begin(), list->end(), name) != list->end();
    };
    const std::uint32_t groupType =
        nbx::NBXDatabaseDB2zOS::isDB2zOSDatabase(owner_.databaseKind()) && type == kInstancesTablespace ? kInstancesDatabaseNode
                                                                                                     : kInstancesSchemaNode;
    const bool typeChecked = CnubixDatabaseInstancesTree::stateOf(typeItem) != CnubixDatabaseInstancesTree::Unchecked;
    log_->progress(0, static_cast<int>(3 * names.size()));
    std::string previousOwner;
    QTreeWidgetItem* group = nullptr;
    bool checkGroup = false;
    const bool modifiedBefore = tree_->modified();
    int done = 0;
    for (const std::string& name : names) {
        if (log_->cancelRequested()) break;
        const int dot = findLastDot(name);
        const std::string owner = dot < 0 ? std::string() : name.substr(0, dot);
        if (owner != previousOwner) {
            if (group != nullptr && checkGroup)
                tree_->setInstanceCheck(group, CnubixDatabaseInstancesTree::Checked, true);
            group = tree_->addOwnerGroupItem(typeItem, owner, groupType);
            checkGroup = listed(owner + ".*");
            previousOwner = owner;
        }
        QTreeWidgetItem* item = tree_->addInstanceItem(group != nullptr ? group : typeItem, name, type);
        if (list != nullptr && listed(name)) tree_->setInstanceCheck(item, CnubixDatabaseInstancesTree::Checked, true);
        done += 3;
        log_->progress(done, static_cast<int>(3 * names.size()));
        pumpMessages();
    }
    if (group != nullptr && checkGroup) tree_->setInstanceCheck(group, CnubixDatabaseInstancesTree::Checked, true);
    // Without a stored pick a checked type keeps all its objects: its names
    // come checked, so that a change elsewhere on the page does not store an
    // empty pick for it. The listing itself is no change of the user's.
    if (list == nullptr)
        tree_->setInstanceCheck(
            typeItem, typeChecked ? CnubixDatabaseInstancesTree::Checked : CnubixDatabaseInstancesTree::Unchecked,
            true);
    tree_->setModified(modifiedBefore);
    setBusy(false);
    return true;
}

void DatabaseInstanceFiltersPage::setBusy(bool busy) {
    busy_ = busy;
    if (WizardSheet* s = sheet()) s->setButtonsEnabled(!busy, !busy, !busy);
    log_->setVisible(busy);
    cancel_->setVisible(busy);
    if (busy) log_->clear();
    log_->resetCancel();
}

bool DatabaseInstanceFiltersPage::onCancel() { return !busy_; }

bool DatabaseInstanceFiltersPage::onWizardNext() {
    if (busy_) return false;
    const shell::WaitCursor wait;
    (void)saveInstanceFilter();
    return true;
}

bool DatabaseInstanceFiltersPage::saveInstanceFilter() {
    if (!tree_->modified()) {
        // The choice kept, for the read that follows.
        DatabaseReadChoice choice = owner_.readChoice();
        if (choice.instances != chosen_) {
            choice.instances = chosen_;
            owner_.setReadChoice(std::move(choice));
        }
        return true;
    }
    tree_->setModified(false);
    DatabaseReadChoice choice = owner_.readChoice();
    InstanceNames chosen;
    bool typesChanged = false;
    for (int at = 0; at < tree_->topLevelItemCount(); ++at) {
        const QTreeWidgetItem* item = tree_->topLevelItem(at);
        const std::uint32_t type = CnubixDatabaseInstancesTree::typeIdOf(item);
        if (CnubixDatabaseInstancesTree::stateOf(item) == CnubixDatabaseInstancesTree::Unchecked) {
            // Not read at all, and not compared either.
            if (choice.selection.remove_child(type)) typesChanged = true;
            if (std::find(choice.unchecked.begin(), choice.unchecked.end(), type) == choice.unchecked.end())
                choice.unchecked.push_back(type);
            continue;
        }
        if (!CnubixDatabaseInstancesTree::isLoaded(item)) {
            if (const auto kept = chosen_.find(type); kept != chosen_.end()) chosen[type] = kept->second;
            continue;
        }
        if (tree_->isFullyChecked(item)) continue;
        std::vector<std::string>& names = chosen[type];
        if (item->childCount() > 0) tree_->collectCheckedNames(item->child(0), names);
    }
    chosen_ = chosen;
    choice.instances = chosen;
    owner_.setReadChoice(choice);

    opf::model* m = model();
    opf::object* filter = m != nullptr ? nbx::NBXModel::defaultDatabaseCompareFilter(m) : nullptr;
    // The filters page makes the default filter; without one there is nowhere to keep the choice.
    if (filter == nullptr) return true;
    opf::transaction_object transaction(m, "Save Database Instance Filter");
    bool accepted = true;
    if (typesChanged)
        accepted = filter->set_property(
            kInstancesPageMetaTypes,
            nbx::meta_filter_property(nbx::NBXMetaFilter{opf::meta_types_filter(choice.selection)}));
    if (accepted) {
        if (chosen.empty()) {
            accepted = !filter->has_local_property(kInstancesPageInstances) ||
                       filter->delete_property(kInstancesPageInstances);
        } else {
            opf::vector_property list;
            for (const auto& [type, names] : chosen) {
                std::string joined;
                for (const std::string& n : names) joined += (joined.empty() ? "" : ",") + n;
                list.push_back(new nbx::long_string_pair_property(
                    nbx::NBXLongStringPair{static_cast<std::int32_t>(type), joined}));
            }
            accepted = filter->set_property(kInstancesPageInstances, list);
        }
    }
    if (accepted && transaction.commit()) return true;
    shell::showMessage(QMessageBox::Warning, "The choice of database objects cannot be kept in the compare filter.");
    return false;
}

}  // namespace qm::wizards
