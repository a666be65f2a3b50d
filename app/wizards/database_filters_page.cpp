#include "database_filters_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "database_compare_sheet.h"
#include "database_reader.h"
#include "dbf/database.h"
#include "host/modal_runner.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/domain_values.h"
#include "nbx/meta_filter_value.h"
#include "nbx/meta_sorting.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/compare_impl.h"
#include "opf/compare_rules.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "settings/settings_store.h"
#include "types_tree.h"

namespace qm::wizards {
namespace {

// The properties of a Database Compare Filter the page keeps.
constexpr std::uint32_t kFilterNameProp = 1;
constexpr std::uint32_t kFilterMetaTypes = 659;
constexpr std::uint32_t kFilterSchemas = 660;
constexpr std::uint32_t kFilterStorage = 661;
constexpr std::uint32_t kFilterNames = 662;
constexpr std::uint32_t kFilterIncludeReferenced = 663;
constexpr std::uint32_t kFilterUsingOwner = 664;
constexpr std::uint32_t kFilterCaseSensitive = 665;
constexpr std::uint32_t kFilterUsingFkContent = 1124;

const QString kCreateFilterItem = QStringLiteral("<Create>");
const QString kDeleteFilterItem = QStringLiteral("<Delete>");
constexpr int kFilterItemId = Qt::UserRole;  // the filter's object id; 0 for "<Create>" and "<Delete>"

using FilterItem = opf::meta_types_filter::filter_item;

CnubixDBTypesTree::NameLikeFilters filterNames(const opf::object* o) { return textsByType(o, kFilterNames); }

// One pair per type, in type-id order; none: the filter's own value goes.
bool setOrDeleteNames(opf::object* o, const CnubixDBTypesTree::NameLikeFilters& names) {
    if (names.empty()) return !o->has_local_property(kFilterNames) || o->delete_property(kFilterNames);
    opf::vector_property list;
    for (const auto& [type, text] : names)
        list.push_back(
            new nbx::long_string_pair_property(nbx::NBXLongStringPair{static_cast<std::int32_t>(type), text}));
    return o->set_property(kFilterNames, list);
}

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The tree's types: those the kind reads at the top, below each the types
// read with it (a table's indexes, relations and triggers) and the read
// types the model holds only through it; the properties the kind gives back.
class ReadableTypesFilter final : public opf::meta_filter {
public:
    // `meta` is the meta model the tree is built from: its compositions are the ones asked about.
    ReadableTypesFilter(std::uint32_t kind, const opf::meta_model& meta)
        : offered_(nbx::NBXDatabase::databaseRECompareMetaModelFilter(kind, true)) {
        const opf::meta_object* model = meta.meta_object(opf::meta_type::model);
        if (model == nullptr) return;
        const std::vector<ReadableType> readable = readableTypes(kind, 0);
        std::set<std::uint32_t> top;
        for (const ReadableType& r : readable) top.insert(r.type);
        std::set<std::uint32_t> atTop;
        for (const opf::meta_composition* c : model->all_compositions())
            if (const opf::meta_object* child = c->child_meta_object(); child != nullptr && top.contains(child->id())) {
                accepted_.insert(c);
                atTop.insert(child->id());
            }
        for (const ReadableType& r : readable) {
            const opf::meta_object* type = meta.meta_object(r.type);
            if (type == nullptr) continue;
            for (const opf::meta_composition* c : type->all_compositions()) {
                const opf::meta_object* child = c->child_meta_object();
                if (child == nullptr) continue;
                const std::uint32_t id = child->id();
                if (r.item.has_child(id) || (top.contains(id) && !atTop.contains(id))) accepted_.insert(c);
            }
        }
    }
    bool evaluate(const opf::meta_composition& composition) const override { return accepted_.contains(&composition); }
    bool evaluate(const opf::meta_property& property) const override { return offered_->evaluate(property); }
    bool evaluate(const opf::meta_object& meta) const override { return offered_->evaluate(meta); }

private:
    opf::meta_filter_ptr offered_;
    std::set<const opf::meta_composition*> accepted_;
};

// Whether the type is chosen at the top or below a chosen type.
bool chosenAnywhere(const FilterItem& selection, std::uint32_t type) {
    if (selection.has_child(type)) return true;
    return std::any_of(selection.childs.begin(), selection.childs.end(),
                       [type](const FilterItem& child) { return child.has_child(type); });
}

// SQL's LIKE without regard to case: '%' any run, '_' any one character.
bool likeMatches(const std::string& pattern, const std::string& name) {
    std::size_t p = 0, n = 0, star = std::string::npos, resume = 0;
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '_' || (pattern[p] != '%' && same(pattern[p], name[n])))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '%') {
            star = p++;
            resume = n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '%') ++p;
    return p == pattern.size();
}

// Leaves out the objects of its type whose names match none of the
// patterns, and what the rule it stands in for left out.
class NameLikeExclude final : public opf::object_exclude_rule {
public:
    NameLikeExclude(std::string patterns, const opf::object_exclude_rule* before)
        : patterns_(std::move(patterns)), before_(before != nullptr ? before->clone() : nullptr) {}
    bool do_it(const opf::object* o) override {
        if (before_ != nullptr && before_->do_it(o)) return true;
        return !nameLikeMatches(patterns_, opf::object_name(o));
    }
    opf::object_exclude_rule* clone() const override { return new NameLikeExclude(patterns_, before_.get()); }

private:
    std::string patterns_;
    std::unique_ptr<opf::object_exclude_rule> before_;
};

std::vector<std::string> filterStrings(const opf::object* o, std::uint32_t id) {
    std::vector<std::string> out;
    if (o == nullptr) return out;
    const opf::value_ref value = o->read_property(id);
    const auto* list = opf::value_as<opf::vector_property>(value.get());
    if (list == nullptr) return out;
    for (const opf::abstract_property* element : list->elements())
        if (const auto* text = opf::value_as<opf::string_property>(element)) out.push_back(text->value());
    return out;
}

opf::vector_property filterStringList(const std::vector<std::string>& texts) {
    opf::vector_property list;
    for (const std::string& t : texts) list.push_back(new opf::string_property(t));
    return list;
}

// A flag the filter holds itself; none when it holds none.
std::optional<bool> filterFlag(const opf::object* o, std::uint32_t id) {
    if (o == nullptr || !o->has_local_property(id)) return std::nullopt;
    const bool* value = o->read_property(id).as<bool>();
    return value != nullptr ? std::optional<bool>(*value) : std::nullopt;
}

// Writes the list, or takes the filter's own value away when there is none to keep.
bool setOrDeleteStrings(opf::object* o, std::uint32_t id, bool keep, const std::vector<std::string>& texts) {
    if (keep) return o->set_property(id, filterStringList(texts));
    return !o->has_local_property(id) || o->delete_property(id);
}

// Commits an accepted change; a refused one is rolled back whole.
bool finishFilterChange(opf::transaction_object& transaction, bool accepted) {
    if (!accepted) {
        transaction.rollback();
        return false;
    }
    return transaction.commit();
}

bool isItemChecked(const QListWidgetItem* item) { return item->checkState() == Qt::Checked; }

std::vector<std::string> checkedItemTexts(const QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i)
        if (isItemChecked(list->item(i))) out.push_back(list->item(i)->text().toStdString());
    return out;
}

QCheckBox* matchSettingBox(const QString& text, const char* name, const char* setting, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    // Only the user's click is remembered, never a filter's value shown.
    QObject::connect(box, &QCheckBox::clicked, box,
                     [setting](bool on) { shell::settings().writeInt("Dialogs", setting, on ? 1 : 0); });
    return box;
}

}  // namespace

bool nameLikeMatches(const std::string& patterns, const std::string& name) {
    bool anyPattern = false;
    std::size_t from = 0;
    while (from <= patterns.size()) {
        std::size_t to = patterns.find(',', from);
        if (to == std::string::npos) to = patterns.size();
        std::string pattern = patterns.substr(from, to - from);
        const auto first = pattern.find_first_not_of(" \t");
        pattern = first == std::string::npos ? std::string()
                                             : pattern.substr(first, pattern.find_last_not_of(" \t") - first + 1);
        if (!pattern.empty()) {
            anyPattern = true;
            if (likeMatches(pattern, name)) return true;
        }
        from = to + 1;
    }
    return !anyPattern;
}

std::map<std::uint32_t, std::string> textsByType(const opf::object* filter, std::uint32_t property) {
    std::map<std::uint32_t, std::string> out;
    if (filter == nullptr) return out;
    const opf::value_ref value = filter->read_property(property);
    const auto* list = opf::value_as<opf::vector_property>(value.get());
    if (list == nullptr) return out;
    // A later pair of a type takes the place of an earlier one.
    for (const opf::abstract_property* element : list->elements())
        if (const auto* pair = opf::value_as<nbx::long_string_pair_property>(element))
            out[static_cast<std::uint32_t>(pair->value().number)] = pair->value().text;
    return out;
}

bool limitCompareToNames(opf::compare& engine, const std::map<std::uint32_t, std::string>& nameLike) {
    auto* impl = dynamic_cast<opf::compare_impl*>(&engine);
    if (impl == nullptr) return false;
    bool limited = false;
    for (const auto& [type, patterns] : nameLike) {
        if (blank(patterns)) continue;
        const NameLikeExclude rule(patterns, impl->rules().object_exclude.lookup(type));
        engine.set_object_exclude_rule(type, rule);
        limited = true;
    }
    return limited;
}

std::vector<ReadableType> readableTypes(std::uint32_t kind, int sortOrder) {
    std::vector<ReadableType> out;
    const opf::meta_model& meta = opf::framework::instance().meta_model();
    const opf::meta_object* model = meta.meta_object(opf::meta_type::model);
    if (model == nullptr) return out;
    const opf::meta_filter_ptr offered = nbx::NBXDatabase::databaseRECompareMetaModelFilter(kind, true);
    // The order asked for, as the model's child types are sorted; a type the
    // model holds only through another comes after them, by name.
    std::vector<opf::meta_composition*> compositions = model->all_compositions();
    nbx::NBXMetaSorting::sort(compositions, static_cast<nbx::NBXMetaSorting::SORTER_TYPE>(sortOrder), kind);
    std::map<std::uint32_t, std::size_t> rank;
    for (const opf::meta_composition* c : compositions)
        if (const opf::meta_object* type = c->child_meta_object()) rank.emplace(type->id(), rank.size());
    for (const opf::meta_types_filter::filter_item& readable : defaultReadSelection().childs) {
        const opf::meta_object* type = meta.meta_object(readable.type);
        if (type == nullptr || !offered->evaluate(*type) || !nbx::NBXDatabase::supportsObjectType(kind, readable.type))
            continue;
        ReadableType row{readable.type, nbx::NBXDatabase::metaName(kind, *type), readable};
        // What is read below the type, as far as the kind has it.
        std::erase_if(row.item.childs, [&](const opf::meta_types_filter::filter_item& under) {
            return !nbx::NBXDatabase::supportsObjectType(kind, under.type);
        });
        out.push_back(std::move(row));
    }
    const auto rankOf = [&](const ReadableType& t) {
        const auto found = rank.find(t.type);
        return found != rank.end() ? found->second : rank.size();
    };
    // A database kind's types read by their names, whatever the order asked,
    // as the model's child types are sorted for a kind.
    std::stable_sort(out.begin(), out.end(), [&](const ReadableType& a, const ReadableType& b) {
        if (kind != 0) return a.name < b.name;
        const std::size_t ra = rankOf(a), rb = rankOf(b);
        return ra != rb ? ra < rb : a.name < b.name;
    });
    return out;
}

void enableTreeRootChecks(QListWidget* list, bool enable) {
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        item->setFlags(enable ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
    }
}

DatabaseFiltersPage::DatabaseFiltersPage(DatabaseCompareSheet& sheet) : DatabaseFiltersPage(readHostOf(sheet)) {}

DatabaseFiltersPage::DatabaseFiltersPage(std::unique_ptr<DatabaseReadHost> adapted)
    : WizardPage("Database Filters"), adapted_(std::move(adapted)), owner_(*adapted_) {
    build();
}

DatabaseFiltersPage::DatabaseFiltersPage(DatabaseReadHost& host) : WizardPage("Database Filters"), owner_(host) {
    build();
}

void DatabaseFiltersPage::build() {
    auto* layout = new QGridLayout(this);
    auto* objects = new QGroupBox("Database Objects", this);
    auto* objectsLayout = new QVBoxLayout(objects);
    types_ = new CnubixDBTypesTree(owner_.databaseKind(), false, false, true,
                                   shell::settings().readInt("Dialogs", "MetaSortOrder", 0), owner_.filterModel(), objects);
    objectsLayout->addWidget(types_);
    auto* buttons = new QHBoxLayout;
    auto* selectAll = new QPushButton("&Select All", objects);
    selectAll->setObjectName("selectAllButton");
    auto* clearAll = new QPushButton("&Clear All", objects);
    clearAll->setObjectName("clearAllButton");
    buttons->addWidget(selectAll);
    buttons->addWidget(clearAll);
    buttons->addStretch(1);
    objectsLayout->addLayout(buttons);
    layout->addWidget(objects, 0, 0, 4, 1);

    filterBy_ = new QGroupBox("Filter By", this);
    auto* filterLayout = new QVBoxLayout(filterBy_);
    restrictOwners_ = new QCheckBox("Restrict By", filterBy_);
    restrictOwners_->setObjectName("restrictOwners");
    owners_ = new QListWidget(filterBy_);
    owners_->setObjectName("ownerList");
    restrictStorage_ = new QCheckBox("Restrict By", filterBy_);
    restrictStorage_->setObjectName("restrictStorage");
    storage_ = new QListWidget(filterBy_);
    storage_->setObjectName("storageList");
    for (QWidget* w : {static_cast<QWidget*>(restrictOwners_), static_cast<QWidget*>(owners_),
                       static_cast<QWidget*>(restrictStorage_), static_cast<QWidget*>(storage_)})
        filterLayout->addWidget(w);
    layout->addWidget(filterBy_, 0, 1);

    includeReferenced_ = new QCheckBox("Include &Referenced Objects", this);
    includeReferenced_->setObjectName("includeReferenced");
    layout->addWidget(includeReferenced_, 1, 1);

    auto* match = new QGroupBox("Match", this);
    match_ = match;
    // Only a compare matches what it read with a model.
    match->setVisible(owner_.comparesRead());
    auto* matchLayout = new QVBoxLayout(match);
    usingOwner_ = matchSettingBox("&Using Owner", "usingOwner", "MatchUsingOwnersDB", match);
    caseSensitive_ = matchSettingBox("&Case Sensitive", "caseSensitive", "MatchCaseSensitiveDB", match);
    fkByContent_ = matchSettingBox("FK Constraints Using Content", "fkByContent", "MatchFKByContent", match);
    for (QCheckBox* box : {usingOwner_, caseSensitive_, fkByContent_}) matchLayout->addWidget(box);
    layout->addWidget(match, 2, 1);

    auto* filterRow = new QHBoxLayout;
    filters_ = new QComboBox(this);
    filters_->setObjectName("filterCombo");
    filters_->setEditable(true);
    filters_->setInsertPolicy(QComboBox::NoInsert);
    filtersLabel_ = new QLabel("Co&mpare Filters:", this);
    filtersLabel_->setBuddy(filters_);
    filterRow->addWidget(filtersLabel_);
    filterRow->addWidget(filters_, 1);
    layout->addLayout(filterRow, 3, 1);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 1);

    const auto checkAll = [this](bool checked) {
        for (int i = 0; i < types_->topLevelItemCount(); ++i)
            types_->setCheck(types_->topLevelItem(i), checked, true, true);
    };
    connect(selectAll, &QPushButton::clicked, this, [checkAll] { checkAll(true); });
    connect(clearAll, &QPushButton::clicked, this, [checkAll] { checkAll(false); });
    connect(restrictOwners_, &QCheckBox::toggled, this, [this] { updateRestrictControls(); });
    connect(restrictStorage_, &QCheckBox::toggled, this, [this] { updateRestrictControls(); });
    connect(filters_, &QComboBox::activated, this, [this](int index) { filterChosen(index); });
    connect(filters_->lineEdit(), &QLineEdit::textEdited, this, [this] { renamePending_ = true; });
    connect(filters_->lineEdit(), &QLineEdit::editingFinished, this, [this] { renameFilter(); });
}

opf::model* DatabaseFiltersPage::filterModel() const { return owner_.filterModel(); }

opf::object* DatabaseFiltersPage::currentFilter() const {
    opf::model* m = filterModel();
    if (m == nullptr || currentId_ == 0) return nullptr;
    opf::object* o = m->find_object(currentId_);
    return o != nullptr && o->type() == nbx::meta_type::database_compare_filter ? o : nullptr;
}

bool DatabaseFiltersPage::onSetActive() {
    const std::uint32_t kind = owner_.databaseKind();
    if (kind == 0 || owner_.connection() == nullptr) return false;
    fillFilterCombo();
    loadFromFilter(nullptr);
    return true;
}

void DatabaseFiltersPage::fillTypes() {
    const std::uint32_t kind = owner_.databaseKind();
    types_->setDatabaseKind(kind);
    types_->setAllPropertiesWhenUnexpanded(true);
    opf::model* m = filterModel();
    const opf::meta_model& meta = m != nullptr ? m->meta_model() : opf::framework::instance().meta_model();
    types_->setMetaFilters(nullptr, std::make_unique<ReadableTypesFilter>(kind, meta),
                           nbx::NBXDatabase::databaseRECompareMetaModelFilter(kind, true), filterModel());
    // Everything the kind reads, until a filter says otherwise.
    types_->setSiblingsCheck(types_->topLevelItem(0), true);
}

void DatabaseFiltersPage::fillNames(QListWidget* list, const std::vector<std::string>& names,
                                    const std::vector<std::string>& checked) {
    list->clear();
    QListWidgetItem* first = nullptr;
    for (const std::string& name : names) {
        auto* row = new QListWidgetItem(QString::fromStdString(name), list);
        const bool on = std::find(checked.begin(), checked.end(), name) != checked.end();
        row->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        if (on && first == nullptr) first = row;
    }
    if (first != nullptr) list->scrollToItem(first, QAbstractItemView::PositionAtTop);
}

void DatabaseFiltersPage::loadFromFilter(opf::object* filter) {
    // Returning to the page keeps the user's choices.
    if (loaded_ && filter == nullptr) return;
    const std::uint32_t kind = owner_.databaseKind();
    opf::model* m = filterModel();
    if (filter == nullptr && m != nullptr) filter = nbx::NBXModel::defaultDatabaseCompareFilter(m);
    currentId_ = filter != nullptr ? filter->id() : 0;
    fillFilterCombo();
    // Each filter shows its own patterns only, none when it keeps none; the
    // types show them as they are made.
    types_->setNameLikeFilters(filterNames(filter));
    fillTypes();
    if (filter != nullptr) {
        const nbx::NBXMetaFilter* stored = filter->read_property(kFilterMetaTypes).as<nbx::NBXMetaFilter>();
        const FilterItem top = stored != nullptr ? stored->filter.top_item() : FilterItem{};
        if (top.type != 0) types_->applyFilter(top, true);
    }
    types_->setModified(false);
    const QString schema = QString::fromStdString(nbx::NBXDatabase::schemaName(kind));
    usingOwner_->setText("&Using " + schema);

    dbf::database* connection = owner_.connection();
    if (connection == nullptr) return;
    const auto failed = [connection] {
        shell::showMessage(QMessageBox::Warning, QString::fromStdString(connection->last_error()));
    };
    // What the database offers.
    schemasAvailable_ = catalogsAvailable_ = storageSupported_ = false;
    std::vector<std::string> schemaNames;
    std::vector<std::string> catalogNames;
    if (connection->is_connected() && !connection->owners(schemaNames)) return failed();
    if (nbx::NBXDatabaseODBC::isODBCDatabase(kind)) {
        if (connection->is_connected() && !connection->catalogs(catalogNames)) return failed();
        if (!schemaNames.empty()) {
            schemasAvailable_ = true;
            catalogsAvailable_ = !catalogNames.empty();
        } else if (!catalogNames.empty()) {
            schemasAvailable_ = true;
            schemaNames = catalogNames;  // the catalogs stand in for the schemas
        }
    } else {
        schemasAvailable_ = !schemaNames.empty();
        storageSupported_ = nbx::NBXDatabase::supportsStorage(kind);
    }
    if (const opf::meta_object* schemaType =
            opf::framework::instance().meta_model().meta_object(nbx::meta_type::schema))
        restrictOwners_->setText("&" + QString::fromStdString(nbx::NBXDatabase::metaName(kind, *schemaType)) + ":");
    filterBy_->setVisible(true);

    // Schemas: the filter's, else the user connected as, offered checked;
    // the restriction is on only when the filter keeps names.
    if (schemasAvailable_) {
        if (!connection->is_connected()) return failed();
        std::vector<std::string> checked = filterStrings(filter, kFilterSchemas);
        const QSignalBlocker quiet(restrictOwners_);
        restrictOwners_->setChecked(!checked.empty());
        if (checked.empty()) checked.push_back(connection->user_name());
        fillNames(owners_, schemaNames, checked);
    }
    owners_->setVisible(schemasAvailable_);
    restrictOwners_->setVisible(schemasAvailable_);

    const bool storage = storageSupported_ || catalogsAvailable_;
    if (storage) {
        if (!connection->is_connected()) return failed();
        std::vector<std::string> names;
        if (storageSupported_) {
            restrictStorage_->setText("&" + QString::fromStdString(nbx::NBXDatabase::storageTypeName(kind, m)) + ":");
            if (!connection->storage_objects(names)) return failed();
        } else {
            restrictStorage_->setText("&Catalog:");
            names = catalogNames;
        }
        const std::vector<std::string> checked = filterStrings(filter, kFilterStorage);
        const QSignalBlocker quiet(restrictStorage_);
        restrictStorage_->setChecked(!checked.empty());
        fillNames(storage_, names, checked);
    }
    storage_->setVisible(storage);
    restrictStorage_->setVisible(storage);
    filterBy_->setVisible(schemasAvailable_ || storage);

    // The match options: the settings, unless the filter keeps its own.
    const auto option = [filter](QCheckBox* box, std::uint32_t id, const char* setting, int fallback) {
        const std::optional<bool> own = filterFlag(filter, id);
        box->setChecked(own ? *own : shell::settings().readInt("Dialogs", setting, fallback) == 1);
    };
    option(usingOwner_, kFilterUsingOwner, "MatchUsingOwnersDB", 1);
    option(caseSensitive_, kFilterCaseSensitive, "MatchCaseSensitiveDB", 0);
    option(fkByContent_, kFilterUsingFkContent, "MatchFKByContent", 0);
    includeReferenced_->setChecked(filterFlag(filter, kFilterIncludeReferenced).value_or(false));
    loaded_ = true;
    updateRestrictControls();
}

void DatabaseFiltersPage::updateRestrictControls() {
    for (auto [box, list] : {std::pair{restrictOwners_, owners_}, std::pair{restrictStorage_, storage_}}) {
        enableTreeRootChecks(list, box->isChecked());
        if (!box->isChecked()) list->clearSelection();
    }
}

void DatabaseFiltersPage::collect(DatabaseReadChoice& choice) const {
    FilterItem collected;
    CnubixDBTypesTree::NameLikeFilters names;
    types_->collectFilterItemAndNames(collected, names);
    // Sorted, as the readers look types up.
    choice.selection = opf::meta_types_filter(collected).top_item();
    choice.unchecked.clear();
    for (const ReadableType& r : readableTypes(owner_.databaseKind(), 0))
        if (!chosenAnywhere(choice.selection, r.type)) choice.unchecked.push_back(r.type);
    choice.nameLike.clear();
    for (const auto& [type, text] : names)
        if (!blank(text) && choice.selection.has_child(type)) choice.nameLike.emplace(type, text);
    choice.owners.clear();
    choice.storage.clear();
    choice.catalogs.clear();
    if (restrictOwners_->isChecked() && !owners_->isHidden()) choice.owners = checkedItemTexts(owners_);
    if (restrictStorage_->isChecked() && !storage_->isHidden())
        (storageSupported_ ? choice.storage : choice.catalogs) = checkedItemTexts(storage_);
    choice.includeReferenced = includeReferenced_->isChecked();
    choice.matchUsingOwners = usingOwner_->isChecked();
    choice.caseSensitive = caseSensitive_->isChecked();
    choice.foreignKeysByContent = fkByContent_->isChecked();
}

bool DatabaseFiltersPage::saveToFilter(opf::object* filter) {
    DatabaseReadChoice choice;
    collect(choice);
    owner_.setReadChoice(choice);
    opf::model* m = filterModel();
    if (m == nullptr) return true;
    if (filter == nullptr) filter = nbx::NBXModel::defaultDatabaseCompareFilter(m);
    opf::transaction_object transaction(m, "Save Database Compare Filter");
    if (filter == nullptr) filter = createFilter();
    if (filter == nullptr) return false;
    const std::uint32_t id = filter->id();
    bool accepted = true;
    if (types_->modified())
        accepted = filter->set_property(
            kFilterMetaTypes, nbx::meta_filter_property(nbx::NBXMetaFilter{opf::meta_types_filter(choice.selection)}));
    types_->setModified(false);
    accepted =
        accepted && filter->set_property(kFilterUsingOwner, opf::bool_property(choice.matchUsingOwners)) &&
        filter->set_property(kFilterCaseSensitive, opf::bool_property(choice.caseSensitive)) &&
        filter->set_property(kFilterUsingFkContent, opf::bool_property(choice.foreignKeysByContent)) &&
        filter->set_property(kFilterIncludeReferenced, opf::bool_property(choice.includeReferenced)) &&
        setOrDeleteNames(filter, types_->nameLikeFilters()) &&
        setOrDeleteStrings(filter, kFilterSchemas, restrictOwners_->isChecked() && !owners_->isHidden(),
                           choice.owners) &&
        setOrDeleteStrings(filter, kFilterStorage, storageSupported_ && restrictStorage_->isChecked(), choice.storage);
    // Saving a filter makes it the default.
    accepted = accepted && (nbx::NBXModel::defaultDatabaseCompareFilter(m) == filter ||
                            nbx::NBXModel::setDefaultDatabaseCompareFilter(m, filter));
    if (!finishFilterChange(transaction, accepted)) {
        if (currentId_ == id && m->find_object(id) == nullptr) currentId_ = 0;
        fillFilterCombo();
        return false;
    }
    if (currentId_ == 0) currentId_ = id;
    fillFilterCombo();
    return true;
}

void DatabaseFiltersPage::fillFilterCombo() {
    opf::model* m = filterModel();
    const QSignalBlocker quiet(filters_);
    filters_->clear();
    filters_->setVisible(m != nullptr);
    filtersLabel_->setVisible(m != nullptr);
    if (m == nullptr) return;
    std::vector<opf::object*> filters;
    nbx::NBXModel::RECompareFilters(m, filters);
    std::vector<std::pair<QString, std::uint32_t>> items{{kCreateFilterItem, 0}, {kDeleteFilterItem, 0}};
    for (const opf::object* f : filters) items.emplace_back(QString::fromStdString(opf::object_name(f)), f->id());
    // A sorted list, as the user reads it: "<Create>" and "<Delete>" among the names.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    int current = -1;
    for (const auto& [text, id] : items) {
        filters_->addItem(text, id);
        if (id != 0 && id == currentId_) current = filters_->count() - 1;
    }
    filters_->setCurrentIndex(current);
    if (current < 0) filters_->setEditText(QString());
    renamePending_ = false;
}

opf::object* DatabaseFiltersPage::createFilter() {
    opf::model* m = filterModel();
    if (m == nullptr) return nullptr;
    opf::transaction_object transaction(m, "Create Database Compare Filter");
    opf::object* made =
        opf::framework::instance().create_object(nbx::meta_type::database_compare_filter, m->as_object());
    if (!finishFilterChange(transaction, made != nullptr)) return nullptr;
    currentId_ = made->id();
    fillFilterCombo();
    return made;
}

void DatabaseFiltersPage::selectFilter(opf::object* filter) {
    currentId_ = filter != nullptr ? filter->id() : 0;
    opf::model* m = filterModel();
    if (filter != nullptr && m != nullptr && nbx::NBXModel::defaultDatabaseCompareFilter(m) != filter) {
        opf::transaction_object transaction(m, "Set Default Database Compare Filter");
        (void)finishFilterChange(transaction, nbx::NBXModel::setDefaultDatabaseCompareFilter(m, filter));
    }
    // The filter chooses what is read and compared; it is no option set of
    // the script the compare ends with, which keeps its own.
    if (filter != nullptr) loadFromFilter(filter);
    fillFilterCombo();
}

void DatabaseFiltersPage::filterChosen(int index) {
    opf::model* m = filterModel();
    if (index < 0 || m == nullptr) return;
    const QString text = filters_->itemText(index);
    const std::uint32_t id = filters_->itemData(index, kFilterItemId).toUInt();
    opf::object* current = currentFilter();
    // The choices made so far stay with the filter they were made on.
    if (current != nullptr && id != current->id() && text != kDeleteFilterItem) saveToFilter(current);
    if (id != 0) {
        selectFilter(m->find_object(id));
    } else if (text == kCreateFilterItem) {
        opf::object* made = createFilter();
        if (made != nullptr)
            selectFilter(made);
        else
            fillFilterCombo();
    } else if (current != nullptr) {
        const QString question = "Are you sure that you want to delete " +
                                 QString::fromStdString(nbx::NBXObject::metaName(current)) + " " +
                                 QString::fromStdString(opf::object_name(current)) + "?";
        if (shell::showMessage(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            deleteCurrentFilter();
        else
            fillFilterCombo();
    } else {
        fillFilterCombo();
    }
}

bool DatabaseFiltersPage::deleteCurrentFilter() {
    opf::model* m = filterModel();
    opf::object* current = currentFilter();
    if (m == nullptr || current == nullptr) return false;
    opf::transaction_object transaction(m, "Delete Database Compare Filter");
    if (!finishFilterChange(transaction, opf::framework::instance().delete_object(current))) {
        currentId_ = 0;
        fillFilterCombo();
        return false;
    }
    opf::object* next = nbx::NBXModel::defaultDatabaseCompareFilter(m);
    currentId_ = 0;
    selectFilter(next);
    return true;
}

void DatabaseFiltersPage::renameFilter() {
    if (!renamePending_) return;
    renamePending_ = false;
    opf::model* m = filterModel();
    const QString name = filters_->currentText().trimmed();
    if (m == nullptr) return;
    // The list's own entries are no names for a filter.
    if (name.isEmpty() || name == kCreateFilterItem || name == kDeleteFilterItem) return fillFilterCombo();
    opf::transaction_object transaction(m, "Rename Database Compare Filter");
    opf::object* filter = currentFilter();
    if (filter == nullptr) filter = createFilter();
    if (filter == nullptr) return fillFilterCombo();
    if (!finishFilterChange(transaction,
                            filter->set_property(kFilterNameProp, opf::string_property(name.toStdString())))) {
        if (m->find_object(currentId_) == nullptr) currentId_ = 0;
    }
    fillFilterCombo();
}

bool DatabaseFiltersPage::onWizardNext() {
    DatabaseReadChoice choice;
    collect(choice);
    if (choice.selection.childs.empty()) {
        shell::showMessage(QMessageBox::Warning, "Select the object types to read from the database.");
        return false;
    }
    // A refused save keeps nothing in the model; the read still takes the page's choices.
    (void)saveToFilter(nullptr);
    opf::model* m = filterModel();
    opf::object* current = currentFilter();
    if (current != nullptr && m != nullptr && nbx::NBXModel::defaultDatabaseCompareFilter(m) != current) {
        opf::transaction_object transaction(m, "Set Default Database Compare Filter");
        if (!finishFilterChange(transaction, nbx::NBXModel::setDefaultDatabaseCompareFilter(m, current))) return false;
    }
    owner_.setSkipInstancePage(shell::settings().readInt("Dialogs", "SkipCompareInstancePage", 0) == 1);
    return true;
}

}  // namespace qm::wizards
