#include "schema_gen_options_tree.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <array>
#include <optional>
#include <string>

#include "images/icon_set.h"
#include "images/type_images.h"
#include "nbx/database.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/schema_gen_options.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace qm::tools {
namespace {

enum class Row { heading, check, radio, text };

constexpr int kKindRole = Qt::UserRole;
constexpr int kPropertyRole = Qt::UserRole + 1;
constexpr int kValueRole = Qt::UserRole + 2;
constexpr int kStateRole = Qt::UserRole + 3;

// Option-set properties the fixed rows edit.
constexpr std::uint32_t kCreateTables = 244;
constexpr std::uint32_t kAlphabeticalTables = 245;
constexpr std::uint32_t kPrimaryKeys = 246;
constexpr std::uint32_t kUniqueKeys = 249;
constexpr std::uint32_t kForeignKeys = 258;
constexpr std::uint32_t kMViewLogs = 458;
constexpr std::uint32_t kDelimiter = 803;
constexpr std::uint32_t kProgramDelimiter = 804;
constexpr std::uint32_t kTableTriggersAtEnd = 1392;
constexpr std::uint32_t kNoImage = shell::kGenericObjectImage;

const opf::meta_object* optionSetType() {
    return opf::framework::instance().meta_model().meta_object(nbx::meta_type::schema_gen_option_set);
}

const opf::meta_property* optionProperty(std::uint32_t id) {
    const opf::meta_object* type = optionSetType();
    return type != nullptr ? type->property(id) : nullptr;
}

Row kindOf(const QTreeWidgetItem* row) { return static_cast<Row>(row->data(0, kKindRole).toInt()); }
std::uint32_t propertyOf(const QTreeWidgetItem* row) { return row->data(0, kPropertyRole).toUInt(); }
int valueOf(const QTreeWidgetItem* row) { return row->data(0, kValueRole).toInt(); }

// The check boxes and radio buttons the style draws, one per state.
const QIcon& stateIcon(int state) {
    static std::array<QIcon, 8> icons;
    QIcon& icon = icons.at(static_cast<std::size_t>(state));
    if (!icon.isNull()) return icon;
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QStyleOptionButton button;
    button.rect = QRect(1, 1, 14, 14);
    const bool radio = state >= SchemaGenOptionsTree::radioOff && state <= SchemaGenOptionsTree::radioDisabled;
    const bool on = state == SchemaGenOptionsTree::checked || state == SchemaGenOptionsTree::checkedDisabled ||
                    state == SchemaGenOptionsTree::radioOn;
    const bool enabled = state == SchemaGenOptionsTree::checked || state == SchemaGenOptionsTree::unchecked ||
                         state == SchemaGenOptionsTree::radioOff || state == SchemaGenOptionsTree::radioOn;
    button.state = (on ? QStyle::State_On : QStyle::State_Off) | (enabled ? QStyle::State_Enabled : QStyle::State_None);
    QApplication::style()->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
                                         &button, &painter);
    painter.end();
    icon = QIcon(picture);
    return icon;
}

// The set's value of the option; a read may make the value it answers, so
// it is copied out before the read ends.
template <class T>
std::optional<T> stored(const opf::object* set, std::uint32_t property) {
    if (set == nullptr) return std::nullopt;
    const opf::value_ref value = set->read_property(property);
    const T* typed = value.as<T>();
    return typed != nullptr ? std::optional<T>(*typed) : std::nullopt;
}

bool boolValue(const opf::object* set, std::uint32_t property) { return stored<bool>(set, property).value_or(false); }

opf::meta_filter_ptr without(opf::meta_filter_ptr filter, std::uint32_t attribute) {
    return opf::both(std::move(filter), opf::negate(opf::factor(attribute, opf::bool_property(true))));
}

// What the rows of a database kind may show: its types and properties that
// exist in it and have scripts.
opf::meta_filter_ptr optionFilter(std::uint32_t kind) {
    opf::meta_filter_ptr filter = nbx::NBXDatabase::databaseMetaFilter(kind, true);
    for (std::uint32_t attribute : nbx::NBXDatabase::doesNotExistInDatabaseAttributes(kind))
        filter = without(std::move(filter), attribute);
    return without(std::move(filter), nbx::meta_attr::does_not_have_scripts);
}

bool admitsType(const opf::meta_filter& filter, std::uint32_t type) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(type);
    return meta != nullptr && filter.evaluate(*meta);
}

bool admitsOption(const opf::meta_filter& filter, std::uint32_t property) {
    const opf::meta_property* meta = optionProperty(property);
    return meta != nullptr && filter.evaluate(*meta);
}

// The fixed rows, each under the last row of the level above it. A row with
// `property` 0 is a heading; `image` is a heading's picture.
struct FixedRow {
    const char* text;
    int level;
    Row kind;
    std::uint32_t property;
    int value;
    int image;
};

constexpr int kForeignKeyImage = -2;  // the notation decides

constexpr FixedRow kLeadingRows[] = {
    {"Table", 0, Row::heading, 0, -1, 4},
    {"Create Table", 1, Row::check, kCreateTables, 0, 0},
    {"Create Order", 2, Row::heading, 0, -1, -1},
    {"Dependency", 3, Row::radio, kAlphabeticalTables, 0, 0},
    {"Alphabetical", 3, Row::radio, kAlphabeticalTables, 1, 0},
    {"Storage Properties", 2, Row::check, 253, 0, 0},
    {"Drop Table", 1, Row::check, 252, 0, 0},
    {"Indexes", 0, Row::heading, 0, -1, 9},
    {"Create Index", 1, Row::check, 254, 0, 0},
    {"Storage Properties", 2, Row::check, 257, 0, 0},
    {"Drop Index", 1, Row::check, 255, 0, 0},
    {"Generate Primary Key As Index", 1, Row::check, 333, 0, 0},
    {"Generate Unique Key As Index", 1, Row::check, 334, 0, 0},
    {"Generate Foreign Key Indexes", 1, Row::check, 335, 0, 0},
    {"Primary Keys", 0, Row::heading, 0, -1, 41},
    {"Create Constraint", 1, Row::check, kPrimaryKeys, 0, 0},
    {"Constraint Name", 2, Row::check, 247, 0, 0},
    {"Index Storage Properties", 2, Row::check, 331, 0, 0},
    {"Statement Type", 2, Row::heading, 0, -1, -1},
    {"CREATE TABLE", 3, Row::radio, 248, 0, 0},
    {"ALTER TABLE", 3, Row::radio, 248, 1, 0},
    {"Drop Constraint", 1, Row::check, 326, 0, 0},
    {"Unique Keys", 0, Row::heading, 0, -1, 41},
    {"Create Constraint", 1, Row::check, kUniqueKeys, 0, 0},
    {"Constraint Name", 2, Row::check, 250, 0, 0},
    {"Index Storage Properties", 2, Row::check, 332, 0, 0},
    {"Statement Type", 2, Row::heading, 0, -1, -1},
    {"CREATE TABLE", 3, Row::radio, 251, 0, 0},
    {"ALTER TABLE", 3, Row::radio, 251, 1, 0},
    {"Drop Constraint", 1, Row::check, 256, 0, 0},
    {"Foreign Keys", 0, Row::heading, 0, -1, kForeignKeyImage},
    {"Create Constraint", 1, Row::check, kForeignKeys, 0, 0},
    {"Constraint Name", 2, Row::check, 259, 0, 0},
    {"Statement Type", 2, Row::heading, 0, -1, -1},
    {"CREATE TABLE", 3, Row::radio, 260, 0, 0},
    {"ALTER TABLE", 3, Row::radio, 260, 1, 0},
    {"Drop Constraint", 1, Row::check, 261, 0, 0},
    {"Model Subset Only", 1, Row::check, 300, 0, 0},
};

constexpr FixedRow kMViewLogRows[] = {
    {"MView Log", 0, Row::heading, 0, -1, 69},
    {"Create MView Log", 1, Row::check, kMViewLogs, 0, 0},
    {"MView Log Storage Properties", 2, Row::check, 653, 0, 0},
    {"Drop MView Log", 1, Row::check, 459, 0, 0},
};

constexpr FixedRow kAlterRows[] = {
    {"Alter Options", 0, Row::heading, 0, -1, 1},
    {"Use ALTER TABLE for new NOT NULL Column", 1, Row::check, 1216, 0, 0},
    {"Use ALTER COLUMN for NOT NULL change", 1, Row::check, 829, 0, 0},
    {"Use ALTER COLUMN for decreased Column size", 1, Row::check, 830, 0, 0},
    {"Force Constraint recreate", 1, Row::check, 826, 0, 0},
};

// The rows of "Miscellaneous"; `onlyWhenAdmitted` rows are shown only where
// the database has the option.
struct MiscellaneousRow {
    const char* text;
    std::uint32_t property;
    bool onlyWhenAdmitted;
};

constexpr MiscellaneousRow kMiscellaneousRows[] = {
    {"Pre Scripts", 590, false},
    {"Post Scripts", 591, false},
    {"Comments", 262, false},
    {"Quote Names", 263, false},
    {"Quote With Brackets", 766, true},
    {"Check Exists", 833, true},
    {"Object Header Comments", 264, false},
    {nullptr, 298, true},  // the database's name of a schema, then " Names"
    {"Qualify Expression Names", 823, false},
    {"Use CREATE OR ALTER Syntax", 1400, true},
};

}  // namespace

SchemaGenOptionsTree::SchemaGenOptionsTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("schemaGenOptions");
    setColumnCount(1);
    setHeaderLabel("Schema Gen Options");
    setRootIsDecorated(true);
    setIconSize(QSize(16, 16));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        QTreeWidgetItem* row = editing_;
        editing_ = nullptr;
        if (row != nullptr) endDelimiterEdit(row);
    });
}

SchemaGenOptionsTree::~SchemaGenOptionsTree() { detach(); }

void SchemaGenOptionsTree::attach() {
    if (set_ == nullptr || attached_) return;
    set_->attach(this);
    if (model_ != nullptr) model_->as_object()->attach(this);
    attached_ = true;
}

void SchemaGenOptionsTree::detach() {
    if (!attached_) return;
    if (set_ != nullptr) set_->detach(this);
    if (model_ != nullptr) model_->as_object()->detach(this);
    attached_ = false;
}

void SchemaGenOptionsTree::setOptionSet(opf::object* set) {
    detach();
    editing_ = nullptr;
    set_ = set;
    model_ = set != nullptr ? set->model() : nullptr;
    if (set_ == nullptr) {
        clear();
        hasRows_ = false;
        return;
    }
    const Built wanted{nbx::NBXModel::databaseType(model_),
                       nbx::NBXSchemaGenOptionSet::isAlterScriptSchemaGenOptionSet(set_)};
    // The rows are those of the set shown: an alter set's "Alter Options"
    // are never missing, a forward set never shows them.
    if (!hasRows_ || !(wanted == built_)) {
        built_ = wanted;
        build();
        hasRows_ = true;
        expandAll();
    }
    attach();
    setUpdatesEnabled(false);
    refreshAll();
    setUpdatesEnabled(true);
    viewport()->update();
}

QTreeWidgetItem* SchemaGenOptionsTree::heading(QTreeWidgetItem* under, const QString& text, int image) {
    auto* row = under != nullptr ? new QTreeWidgetItem(under) : new QTreeWidgetItem(this);
    row->setText(0, text);
    row->setData(0, kKindRole, static_cast<int>(Row::heading));
    row->setData(0, kPropertyRole, 0U);
    row->setData(0, kValueRole, -1);
    row->setData(0, kStateRole, 0);
    if (under == nullptr) {
        QFont bold = font();
        bold.setBold(true);
        row->setFont(0, bold);
    }
    if (image >= 0 && image != static_cast<int>(kNoImage)) row->setIcon(0, shell::TypeImage(image));
    return row;
}

QTreeWidgetItem* SchemaGenOptionsTree::option(QTreeWidgetItem* under, const QString& text, std::uint32_t property,
                                              int value, bool radio) {
    auto* row = new QTreeWidgetItem(under);
    row->setText(0, text);
    row->setData(0, kKindRole, static_cast<int>(radio ? Row::radio : Row::check));
    row->setData(0, kPropertyRole, property);
    row->setData(0, kValueRole, radio ? value : 0);
    setState(row, radio ? radioOff : unchecked);
    return row;
}

void SchemaGenOptionsTree::build() {
    clear();
    const std::uint32_t kind = built_.kind;
    const opf::meta_filter_ptr filter = optionFilter(kind);
    const int notation = model_ != nullptr ? nbx::NBXModel::notation(model_->as_object()) : 0;
    auto addFixed = [&](const auto& rows) {
        std::array<QTreeWidgetItem*, 4> parents{};
        for (const FixedRow& r : rows) {
            QTreeWidgetItem* under = r.level > 0 ? parents.at(static_cast<std::size_t>(r.level - 1)) : nullptr;
            QTreeWidgetItem* row = nullptr;
            if (r.kind == Row::heading) {
                const int image = r.image == kForeignKeyImage ? (notation == 0 ? 12 : 44) : r.image;
                row = heading(under, r.text, image);
            } else {
                row = option(under, r.text, r.property, r.value, r.kind == Row::radio);
            }
            parents.at(static_cast<std::size_t>(r.level)) = row;
        }
    };
    addFixed(kLeadingRows);
    std::set<std::uint32_t> handled{nbx::meta_type::table, nbx::meta_type::index, nbx::meta_type::key_constraint,
                                    nbx::meta_type::relation};
    constexpr std::uint32_t kMViewLogType = 123;
    if (admitsType(*filter, kMViewLogType)) addFixed(kMViewLogRows);
    addObjectTypeRows(*filter, opf::meta_type::model, handled);
    if (built_.alter) addFixed(kAlterRows);

    QTreeWidgetItem* misc = heading(nullptr, "Miscellaneous", 1);
    for (const MiscellaneousRow& r : kMiscellaneousRows) {
        if (r.onlyWhenAdmitted && !admitsOption(*filter, r.property)) continue;
        const QString text = r.text != nullptr ? QString(r.text)
                                               : QString::fromStdString(nbx::NBXDatabase::schemaName(kind)) + " Names";
        option(misc, text, r.property, 0, false);
    }
    for (std::uint32_t property : {kDelimiter, kProgramDelimiter}) {
        auto* row = new QTreeWidgetItem(misc);
        row->setData(0, kKindRole, static_cast<int>(Row::text));
        row->setData(0, kPropertyRole, property);
        row->setData(0, kValueRole, 0);
        row->setData(0, kStateRole, 0);
    }
}

// The types below `type` in the meta model's containment rules, each once.
void SchemaGenOptionsTree::addObjectTypeRows(const opf::meta_filter& filter, std::uint32_t type,
                                             std::set<std::uint32_t>& handled) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(type);
    if (meta == nullptr) return;
    for (const opf::meta_composition* rule : meta->all_compositions()) {
        const std::uint32_t child = rule->id();
        const opf::meta_object* childMeta = opf::framework::instance().meta_model().meta_object(child);
        if (childMeta == nullptr || !filter.evaluate(*childMeta)) continue;
        if (!handled.insert(child).second) continue;
        const opf::abstract_property* mustForward =
            childMeta->find_attribute(nbx::meta_attr::object_must_be_forward_engineered);
        const auto* flag = dynamic_cast<const opf::bool_property*>(mustForward);
        if (flag != nullptr && flag->value()) continue;
        addFurtherTypeRows(child);
        if (child != type) addObjectTypeRows(filter, child, handled);
    }
}

void SchemaGenOptionsTree::addFurtherTypeRows(std::uint32_t type) {
    using nbx::NBXSchemaGenOptionSet;
    const std::uint32_t setType = nbx::meta_type::schema_gen_option_set;
    const std::uint32_t create = NBXSchemaGenOptionSet::createObjectPropertyType(setType, type);
    const std::uint32_t drop = NBXSchemaGenOptionSet::dropObjectPropertyType(setType, type);
    if (create == 0 && drop == 0) return;
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(type);
    const QString name = QString::fromStdString(nbx::NBXDatabase::displayName(built_.kind, *meta));
    const int notation = model_ != nullptr ? nbx::NBXModel::notation(model_->as_object()) : 0;
    const int image = shell::GetTypeImageIndex(type, static_cast<int>(kNoImage), nullptr, notation);
    QTreeWidgetItem* top = heading(nullptr, name, image);
    if (create != 0) option(top, "Create " + name, create, 0, false);
    if (drop != 0) option(top, "Drop " + name, drop, 0, false);
    if (const std::uint32_t sort = NBXSchemaGenOptionSet::sortOrderObjectPropertyType(setType, type); sort != 0) {
        QTreeWidgetItem* order = heading(top, "Create Order", -1);
        option(order, "Generation", sort, 1, true);
        option(order, "Alphabetical", sort, 0, true);
    }
    if (type == nbx::meta_type::trigger) option(top, "Create Table Triggers At End", kTableTriggersAtEnd, 0, false);
}

SchemaGenOptionsTree::State SchemaGenOptionsTree::stateOf(const QTreeWidgetItem* row) {
    return static_cast<State>(row->data(0, kStateRole).toInt());
}

bool SchemaGenOptionsTree::isEnabledRow(const QTreeWidgetItem* row) {
    const State s = stateOf(row);
    return s != uncheckedDisabled && s != checkedDisabled && s != radioDisabled;
}

bool SchemaGenOptionsTree::isCheckedRow(const QTreeWidgetItem* row) {
    const State s = stateOf(row);
    return s == checked || s == checkedDisabled || s == radioOn;
}

void SchemaGenOptionsTree::setState(QTreeWidgetItem* row, State state) {
    row->setData(0, kStateRole, static_cast<int>(state));
    row->setIcon(0, stateIcon(state));
    // A disabled row reads greyed; it still takes the clicks, which refuse.
    row->setForeground(0, palette().brush(isEnabledRow(row) ? QPalette::Active : QPalette::Disabled, QPalette::Text));
}

QString SchemaGenOptionsTree::delimiterText(std::uint32_t property) const {
    const QString text = QString::fromStdString(stored<std::string>(set_, property).value_or(std::string()));
    if (property == kDelimiter) return "Delimiter: " + text;
    return QString::fromStdString(nbx::NBXDatabase::progLangName(built_.kind)) + " Delimiter: " + text;
}

void SchemaGenOptionsTree::refreshRow(QTreeWidgetItem* row) {
    const Row kind = kindOf(row);
    const std::uint32_t property = propertyOf(row);
    if (kind == Row::text && row != editing_) row->setText(0, delimiterText(property));
    if (kind == Row::check || kind == Row::radio) {
        const opf::meta_property* meta = optionProperty(property);
        if (meta != nullptr && set_ != nullptr) {
            bool on = false;
            if (kind == Row::check) {
                on = boolValue(set_, property);
            } else if (meta->datatype() == opf::datatype::boolean) {
                on = boolValue(set_, property) == (valueOf(row) == 1);
            } else if (meta->datatype() == opf::datatype::short_int) {
                const std::optional<std::int16_t> value = stored<std::int16_t>(set_, property);
                on = value && *value == valueOf(row);
            } else {
                const std::optional<std::int32_t> value = stored<std::int32_t>(set_, property);
                on = value && *value == valueOf(row);
            }
            State state = kind == Row::check ? (on ? checked : unchecked) : (on ? radioOn : radioOff);
            setState(row, state);
            // In an alter set the options an alter script cannot do without stay as they are.
            if (built_.alter && nbx::NBXSchemaGenOptionSet::optionMustExistForAlterScript(*meta))
                setRowEnabled(row, false);
        }
    }
    for (int i = 0; i < row->childCount(); ++i) refreshRow(row->child(i));
}

void SchemaGenOptionsTree::refreshAll() {
    for (int i = 0; i < topLevelItemCount(); ++i) refreshRow(topLevelItem(i));
    applyDependencies();
}

void SchemaGenOptionsTree::setRowEnabled(QTreeWidgetItem* row, bool enable) {
    if (enable || !isEnabledRow(row)) return;  // enabling leaves the picture as it is
    switch (stateOf(row)) {
    case radioOff:
    case radioOn:
        setState(row, radioDisabled);
        break;
    case checked:
        setState(row, checkedDisabled);
        break;
    default:
        setState(row, uncheckedDisabled);
        break;
    }
}

void SchemaGenOptionsTree::enableRows(QTreeWidgetItem* from, std::uint32_t property,
                                      const std::initializer_list<int>& values, bool enable) {
    if (from == nullptr) return;
    for (int value : values) {
        // The first such row in the subtree of `from` or after it.
        QTreeWidgetItemIterator it(from);
        for (; *it != nullptr; ++it) {
            const Row kind = kindOf(*it);
            if ((kind == Row::check || kind == Row::radio) && propertyOf(*it) == property &&
                (value < 0 || kind != Row::radio || valueOf(*it) == value))
                break;
        }
        if (*it != nullptr) setRowEnabled(*it, enable);
    }
}

void SchemaGenOptionsTree::applyDependencies() {
    if (set_ == nullptr) return;
    QTreeWidgetItem* tables = optionRow(kCreateTables);
    const bool createTables = boolValue(set_, kCreateTables);
    enableRows(tables, kAlphabeticalTables, {0, 1}, createTables);
    enableRows(tables, 253, {-1}, createTables);
    // A key option stored false still counts: its details stay available.
    struct KeyRule {
        std::uint32_t create, name, storage, statement;
    };
    for (const KeyRule& rule : {KeyRule{kPrimaryKeys, 247, 331, 248}, KeyRule{kUniqueKeys, 250, 332, 251},
                                KeyRule{kForeignKeys, 259, 0, 260}}) {
        QTreeWidgetItem* from = optionRow(rule.create);
        const bool has = set_->has_property(rule.create);
        enableRows(from, rule.name, {-1}, has);
        if (rule.storage != 0) enableRows(from, rule.storage, {-1}, has);
        enableRows(from, rule.statement, {1, 0}, has);
    }
    enableRows(optionRow(kMViewLogs), 653, {-1}, boolValue(set_, kMViewLogs));
}

QTreeWidgetItem* SchemaGenOptionsTree::optionRow(std::uint32_t property, int value) const {
    for (QTreeWidgetItemIterator it(const_cast<SchemaGenOptionsTree*>(this)); *it != nullptr; ++it) {
        const Row kind = kindOf(*it);
        if (kind == Row::heading || propertyOf(*it) != property) continue;
        if (value < 0 || kind != Row::radio || valueOf(*it) == value) return *it;
    }
    return nullptr;
}

QTreeWidgetItem* SchemaGenOptionsTree::rowNamed(const QString& text) const {
    for (QTreeWidgetItemIterator it(const_cast<SchemaGenOptionsTree*>(this)); *it != nullptr; ++it)
        if ((*it)->text(0) == text) return *it;
    return nullptr;
}

QRect SchemaGenOptionsTree::stateRect(const QTreeWidgetItem* row) const {
    const QRect item = visualItemRect(row);
    return {item.left(), item.top(), iconSize().width() + 4, item.height()};
}

void SchemaGenOptionsTree::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    QTreeWidgetItem* row = itemAt(event->position().toPoint());
    if (row == nullptr || kindOf(row) == Row::heading) return;
    if (kindOf(row) == Row::text) {
        // The bare value is edited in place.
        row->setText(0, QString::fromStdString(stored<std::string>(set_, propertyOf(row)).value_or(std::string())));
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        editing_ = row;
        editItem(row, 0);
        return;
    }
    if (stateRect(row).contains(event->position().toPoint())) clicked(row);
}

void SchemaGenOptionsTree::clicked(QTreeWidgetItem* row) {
    if (set_ == nullptr || model_ == nullptr || !isEnabledRow(row)) return;
    const std::uint32_t property = propertyOf(row);
    const opf::meta_property* meta = optionProperty(property);
    if (meta == nullptr) return;
    const int value = valueOf(row);
    // A click that would write what is stored writes nothing.
    std::unique_ptr<opf::abstract_property> written;
    bool remove = false;
    if (kindOf(row) == Row::check) {
        written = std::make_unique<opf::bool_property>(!isCheckedRow(row));
    } else if (meta->datatype() == opf::datatype::boolean) {
        if (boolValue(set_, property) == (value == 1)) return;
        if (value == 1)
            written = std::make_unique<opf::bool_property>(true);
        else
            remove = true;
    } else if (meta->datatype() == opf::datatype::short_int) {
        const std::optional<std::int16_t> now = stored<std::int16_t>(set_, property);
        if (now && *now == value) return;
        written = std::make_unique<opf::short_property>(static_cast<std::int16_t>(value));
    } else {
        const std::optional<std::int32_t> now = stored<std::int32_t>(set_, property);
        if (now && *now == value) return;
        written = std::make_unique<opf::int_property>(value);
    }
    opf::transaction_object transaction(model_, "Set Option Set Property");
    const bool accepted = remove ? set_->delete_property(property) : set_->set_property(property, *written);
    if (!accepted || !transaction.commit()) transaction.rollback();
    // The rows follow through the set's change messages.
}

void SchemaGenOptionsTree::endDelimiterEdit(QTreeWidgetItem* row) {
    row->setFlags(row->flags() & ~Qt::ItemIsEditable);
    const std::uint32_t property = propertyOf(row);
    if (set_ != nullptr && model_ != nullptr) {
        const std::string typed = row->text(0).toStdString();
        const std::optional<std::string> now = stored<std::string>(set_, property);
        if (!now || *now != typed) {
            opf::transaction_object transaction(model_, "Set Option Set Delim");
            if (!set_->set_property(property, opf::string_property(typed)) || !transaction.commit())
                transaction.rollback();
        }
    }
    row->setText(0, delimiterText(property));
}

bool SchemaGenOptionsTree::notify(opf::subject& /*sender*/, const opf::message& msg) {
    if (msg.as_model_close() != nullptr) {
        detach();
        set_ = nullptr;
        model_ = nullptr;
        return true;
    }
    if (set_ == nullptr || msg.object() != set_) return true;
    if (msg.as_obj_pre_delete() != nullptr || msg.as_obj_delete() != nullptr) {
        // The set goes: nothing is left to show.
        detach();
        set_ = nullptr;
        return true;
    }
    if (msg.kind() == opf::message_kind::property_set || msg.kind() == opf::message_kind::property_delete) {
        setUpdatesEnabled(false);
        refreshAll();
        setUpdatesEnabled(true);
    }
    return true;
}

}  // namespace qm::tools
