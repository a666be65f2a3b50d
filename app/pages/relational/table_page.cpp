#include "table_page.h"

#include <array>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "form_rows.h"
#include "framework/page_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "table_options.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int outside = widgets::DialogForm::outside;

constexpr FormControl kTableName[] = {{1169, FormKind::label, "&Name:", outside, 0},
                                      {1808, FormKind::edit, "", outside, 0}};
constexpr FormControl kTemplate = {1877, FormKind::combo, "", outside, 2};
constexpr FormControl kTemplateLabel = {1317, FormKind::label, "&Template:", outside, 2};
constexpr FormControl kSync = {1289, FormKind::check, "Sync Column Orders (PK/non-PK and Generation)", outside, 3};
constexpr FormControl kGenerate = {1573, FormKind::check, "&Generate", outside, 4};

// Databases without a template of their own: the owner is the schema.
constexpr auto kGenericTable = std::to_array<FormControl>({
    kTableName[0],
    kTableName[1],
    {1217, FormKind::label, "&Owner:", outside, 1},
    {1018, FormKind::combo, "", outside, 1},
    kTemplateLabel,
    kTemplate,
    kSync,
    kGenerate,
});

// PostgreSQL: the owning user, the composite type, OIDS and the physical
// properties.
constexpr auto kPostgreSqlTable = std::to_array<FormControl>({
    kTableName[0],
    kTableName[1],
    {1217, FormKind::label, "&Schema:", outside, 1},
    {1018, FormKind::combo, "", outside, 1},
    kTemplateLabel,
    kTemplate,
    {1318, FormKind::label, "&Owner:", outside, 5},
    {1905, FormKind::combo, "", outside, 5},
    {2200, FormKind::label, "T&ype:", outside, 6},
    {2201, FormKind::combo, "", outside, 6},
    kSync,
    kGenerate,
    {1822, FormKind::category, "Physical Properties", outside, 7},
    {1574, FormKind::check, "With &OIDS", outside, 8},
    {1855, FormKind::label, "Fill Factor:", outside, 9},
    {1856, FormKind::edit, "", outside, 9},
    {1529, FormKind::label, "&Tablespace:", outside, 10},
    {1528, FormKind::combo, "", outside, 10},
    {1823, FormKind::category, "", outside, 11},
});

// MySQL names the owner the database; a table is permanent or temporary.
constexpr auto kMySqlTable = joinRows(std::to_array<FormControl>({
                                          kTableName[0],
                                          kTableName[1],
                                          {1217, FormKind::label, "&Database:", outside, 1},
                                          {1018, FormKind::combo, "", outside, 1},
                                          kTemplateLabel,
                                          kTemplate,
                                      }),
                                      table_options::mySqlRows(5), std::to_array<FormControl>({kSync, kGenerate}));

// SQL Server, Oracle and DB2: the schema.
constexpr auto kSchemaOwnedTable = std::to_array<FormControl>({
    kTableName[0],
    kTableName[1],
    {1217, FormKind::label, "&Schema:", outside, 1},
    {1018, FormKind::combo, "", outside, 1},
    kTemplateLabel,
    kTemplate,
    kSync,
    kGenerate,
});

// Oracle: a relational or an object table, permanent or temporary; DB2: a
// typed table's hierarchy.
constexpr auto kSchemaHead = std::to_array<FormControl>({
    kTableName[0],
    kTableName[1],
    {1217, FormKind::label, "&Schema:", outside, 1},
    {1018, FormKind::combo, "", outside, 1},
    kTemplateLabel,
    kTemplate,
});
constexpr auto kOracleTable =
    joinRows(kSchemaHead, table_options::oracleRows(5), std::to_array<FormControl>({kSync, kGenerate}));
constexpr auto kDb2Table = joinRows(kSchemaHead, table_options::db2Rows(5), std::to_array<FormControl>({kSync, kGenerate}));

// SQL Server: the schema, and where the table is stored: a filegroup or a
// partition scheme with the column that partitions it.
constexpr auto kSqlServerTable = std::to_array<FormControl>({
    kTableName[0],
    kTableName[1],
    {1217, FormKind::label, "&Schema:", outside, 1},
    {1018, FormKind::combo, "", outside, 1},
    kTemplateLabel,
    kTemplate,
    {CPPTable::dataspaceLink, FormKind::link, "Da&taspace:", outside, 5},
    {CPPTable::dataspaceCombo, FormKind::combo, "", outside, 5},
    {CPPTable::partitionColumnLink, FormKind::link, "Partition Col:", outside, 6},
    {CPPTable::partitionColumnCombo, FormKind::combo, "", outside, 6},
    {CPPTable::textImageLink, FormKind::link, "Text Image:", outside, 7},
    {CPPTable::textImageCombo, FormKind::combo, "", outside, 7},
    {CPPTable::filestreamLink, FormKind::link, "&Filestream:", outside, 8},
    {CPPTable::filestreamCombo, FormKind::combo, "", outside, 8},
    {CPPTable::compressionGroup, FormKind::group, "Data Compression", outside, 9},
    {CPPTable::compressionNone, FormKind::radio, "None", CPPTable::compressionGroup, 0},
    {CPPTable::compressionRow, FormKind::radio, "Row", CPPTable::compressionGroup, 0},
    {CPPTable::compressionPage, FormKind::radio, "Page", CPPTable::compressionGroup, 0},
    {CPPTable::systemVersionedBox, FormKind::check, "System Versioned", outside, 10},
    {CPPTable::historyGroup, FormKind::group, "History Table", outside, 11},
    {CPPTable::historyNameLabel, FormKind::label, "&Name:", CPPTable::historyGroup, 0},
    {CPPTable::historyNameEdit, FormKind::edit, "", CPPTable::historyGroup, 0},
    {CPPTable::historySchemaLink, FormKind::link, "&Schema:", CPPTable::historyGroup, 1},
    {CPPTable::historySchemaCombo, FormKind::combo, "", CPPTable::historyGroup, 1},
    kSync,
    kGenerate,
});

constexpr std::uint32_t kDataspace = 737;
constexpr std::uint32_t kUseDefaultFilegroup = 758;
constexpr std::uint32_t kPartitioningKeyColumn = 385;
constexpr const char* kDefaultDataspace = "\"default\"";
constexpr std::uint32_t kTextImageFilegroup = 738;
constexpr std::uint32_t kUseDefaultTextImage = 759;
constexpr std::uint32_t kFilestreamDataspace = 757;
constexpr std::uint32_t kUseDefaultFilestream = 760;
constexpr std::uint32_t kContainsFilestream = 756;
constexpr std::uint32_t kDataCompression = 1350;
constexpr std::uint32_t kSystemVersioned = 1385;
constexpr std::uint32_t kHistoryTableName = 1386;
constexpr std::uint32_t kHistoryTableSchema = 1387;
constexpr std::uint32_t kFilegroupType = 192;
constexpr std::uint32_t kPartitionSchemeType = 187;
constexpr std::uint32_t kSchemaType = 9;
// The properties the SQL Server controls show, each refreshed when it changes.
constexpr auto kSqlServerOptionProperties =
    std::to_array<std::uint32_t>({kTextImageFilegroup, kUseDefaultTextImage, kFilestreamDataspace,
                                  kUseDefaultFilestream, kDataCompression, kSystemVersioned, kHistoryTableName,
                                  kHistoryTableSchema});
// The controls the page applies itself, not the binding engine.
constexpr auto kOwnControls = std::to_array<int>(
    {CPPTable::dataspaceCombo, CPPTable::partitionColumnCombo, CPPTable::dataspaceLink, CPPTable::partitionColumnLink,
     CPPTable::textImageLink, CPPTable::textImageCombo, CPPTable::filestreamLink, CPPTable::filestreamCombo,
     CPPTable::compressionGroup, CPPTable::compressionNone, CPPTable::compressionRow, CPPTable::compressionPage,
     CPPTable::systemVersionedBox, CPPTable::historyGroup, CPPTable::historyNameLabel, CPPTable::historyNameEdit,
     CPPTable::historySchemaLink, CPPTable::historySchemaCombo});
constexpr std::pair<int, std::int16_t> kCompressionButtons[] = {
    {CPPTable::compressionNone, 0}, {CPPTable::compressionRow, 1}, {CPPTable::compressionPage, 2}};

// A logical model's entities: how the category transforms, logical only.
constexpr auto kLogicalTable = std::to_array<FormControl>({
    kTableName[0],
    kTableName[1],
    kTemplateLabel,
    kTemplate,
    {2223, FormKind::group, "Category Transform", outside, 3},
    {2229, FormKind::radio, "&None", 2223, 0},
    {2230, FormKind::radio, "Roll &Up", 2223, 0},
    {2231, FormKind::radio, "Roll &Down", 2223, 0},
    {2224, FormKind::check, "&Logical Only", outside, 4},
});

}  // namespace

std::span<const FormControl> tableForm(int templateId) {
    switch (templateId) {
    case 1543: return kGenericTable;
    case 1737: return kPostgreSqlTable;
    case 1640: return kMySqlTable;
    case 546: return kOracleTable;
    case 618: return kDb2Table;
    case 1736: return kSchemaOwnedTable;
    case 1494: return kSqlServerTable;
    case 1784: return kLogicalTable;
    default: return {};
    }
}

CPPTable::CPPTable(CnubixPropSheet* sheet, int templateId) : CnubixPropPage(sheet, templateId, "Table") {}

bool CPPTable::accepts(const opf::object* o) const {
    return o != nullptr && (o->type() == nbx::meta_type::table || o->type() == nbx::meta_type::table_template);
}

std::span<const FormControl> CPPTable::formTemplate() const { return tableForm(templateId()); }

bool CPPTable::bindsThroughEngine(int controlId) const {
    return std::find(kOwnControls.begin(), kOwnControls.end(), controlId) == kOwnControls.end() &&
           !table_options::holdsControl(templateId(), controlId);
}

bool CPPTable::showsProperty(std::uint32_t propertyId) const {
    const bool sqlServerOption =
        control(dataspaceCombo) != nullptr &&
        std::find(kSqlServerOptionProperties.begin(), kSqlServerOptionProperties.end(), propertyId) !=
            kSqlServerOptionProperties.end();
    return propertyId == kDataspace || propertyId == kUseDefaultFilegroup || propertyId == kPartitioningKeyColumn ||
           sqlServerOption || table_options::showsProperty(templateId(), propertyId) ||
           CnubixPropPage::showsProperty(propertyId);
}

void CPPTable::bindControls() {
    CnubixPropPage::bindControls();
    table_options::bind(*this);
    // The dataspace link goes to the filegroup or scheme; Ctrl+click makes a
    // filegroup the edited tables are then stored on.
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(dataspaceLink))) {
        link->propertyId = kDataspace;
        link->createType = 192;
    }
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(partitionColumnLink)))
        link->propertyId = kPartitioningKeyColumn;
    for (const int id : {dataspaceCombo, partitionColumnCombo})
        if (auto* combo = qobject_cast<QComboBox*>(control(id)))
            connect(combo, &QComboBox::activated, this, [this, id](int) {
                if (!isRefreshing() && !applyStorage(id)) refresh(0);
            });
    // The other SQL Server options: a filegroup link makes a filegroup the
    // tables then keep their text, image or filestream data on; the history
    // table's schema link makes a schema.
    const std::pair<int, std::uint32_t> links[] = {
        {textImageLink, kTextImageFilegroup}, {filestreamLink, kFilestreamDataspace},
        {historySchemaLink, kHistoryTableSchema}};
    for (const auto& [id, property] : links)
        if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(id))) {
            link->propertyId = property;
            link->createType = id == historySchemaLink ? kSchemaType : kFilegroupType;
        }
    auto applying = [this](int id) {
        return [this, id] {
            if (!isRefreshing() && !applySqlServerOption(id)) refresh(0);
        };
    };
    for (const int id : {textImageCombo, filestreamCombo, historySchemaCombo})
        if (auto* combo = qobject_cast<QComboBox*>(control(id)))
            connect(combo, &QComboBox::activated, this, applying(id));
    for (const auto& [id, value] : kCompressionButtons)
        if (auto* button = qobject_cast<QAbstractButton*>(control(id)))
            connect(button, &QAbstractButton::clicked, this, applying(id));
    if (auto* box = qobject_cast<QAbstractButton*>(control(systemVersionedBox)))
        connect(box, &QAbstractButton::clicked, this, applying(systemVersionedBox));
    // The history table's name is applied once typing ends, as every text edit.
    if (auto* edit = qobject_cast<QLineEdit*>(control(historyNameEdit))) {
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (isRefreshing()) return;
            historyNameTyped_ = true;
            if (!isEditing()) setEditing(true);
        });
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            if (!historyNameTyped_ || isRefreshing()) return;
            historyNameTyped_ = false;
            setEditing(false);
            if (!applySqlServerOption(historyNameEdit)) refresh(0);
        });
    }
}

void CPPTable::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    if (!objects().empty() && (propertyId == 0 || table_options::showsProperty(templateId(), propertyId)))
        table_options::show(*this);
    // A rename changes nothing the storage pickers and the SQL Server options
    // show: refilled, their lists would lay the whole pane out again.
    if (objects().empty() || control(dataspaceCombo) == nullptr || propertyId == property::name) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    showStorage();
    showSqlServerOptions();
    setRefreshing(wasRefreshing);
}

// "default", then the model's filegroups (those of the kind asked) and,
// when asked, its partition schemes, by name. The default flag wins over a
// reference the table keeps beside it, as the create script has it.
void CPPTable::showFilegroupPicker(int comboId, int linkId, std::uint32_t reference, std::uint32_t useDefault,
                                   Filegroups kind, bool schemesToo) {
    auto* combo = qobject_cast<QComboBox*>(control(comboId));
    opf::object* first = firstObject();
    opf::model* model = first != nullptr ? first->model() : nullptr;
    if (combo == nullptr || model == nullptr || model->as_object() == nullptr) return;
    selection groups;
    nbx::NBXObject::childObjs(model->as_object(), groups, kFilegroupType);
    selection candidates;
    for (opf::object* group : groups)
        if (kind == Filegroups::all ||
            (kind == Filegroups::filestream) == nbx::NBXObject::boolProp(group, kContainsFilestream, false))
            candidates.push_back(group);
    if (schemesToo) {
        selection schemes;
        nbx::NBXObject::childObjs(model->as_object(), schemes, kPartitionSchemeType);
        candidates.insert(candidates.end(), schemes.begin(), schemes.end());
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const opf::object* a, const opf::object* b) {
        return opf::compare_no_case(opf::object_name(a), opf::object_name(b)) < 0;
    });
    combo->clear();
    combo->addItem(kDefaultDataspace);
    for (opf::object* candidate : candidates)
        combo->addItem(QString::fromStdString(opf::object_name(candidate)),
                       QVariant::fromValue(static_cast<void*>(candidate)));
    bool differs = false;
    bool flagsDiffer = false;
    const bool onDefault = nbx::NBXObjects::boolProp(objects(), useDefault, flagsDiffer, nullptr);
    opf::object* placed = nbx::NBXObjects::referenceProp(objects(), reference, &differs);
    if (differs || flagsDiffer)
        combo->setCurrentIndex(-1);
    else
        combo->setCurrentIndex(onDefault || placed == nullptr ? 0 : findComboItemByData(*combo, placed));
    pointLink(linkId, differs || flagsDiffer || onDefault ? nullptr : placed);
}

void CPPTable::showSqlServerOptions() {
    if (control(textImageCombo) == nullptr) return;
    auto allowed = [this](std::uint32_t property) {
        return nbx::NBXObjects::allowsPropToBeSet(objects(), property, nullptr);
    };
    // Each group only where every edited table takes its property (the
    // release has it); the form closes up over the others.
    const bool textImage = allowed(kTextImageFilegroup);
    const bool filestreamShown = allowed(kFilestreamDataspace);
    const bool compression = allowed(kDataCompression);
    const bool versioned = allowed(kSystemVersioned);
    const bool history = versioned && allowed(kHistoryTableName);
    for (const int id : {textImageLink, textImageCombo})
        if (QWidget* w = control(id)) w->setVisible(textImage);
    for (const int id : {filestreamLink, filestreamCombo})
        if (QWidget* w = control(id)) w->setVisible(filestreamShown);
    if (QWidget* w = control(compressionGroup)) w->setVisible(compression);
    if (QWidget* w = control(systemVersionedBox)) w->setVisible(versioned);
    if (QWidget* w = control(historyGroup)) w->setVisible(history);
    if (textImage)
        showFilegroupPicker(textImageCombo, textImageLink, kTextImageFilegroup, kUseDefaultTextImage, Filegroups::all,
                            false);
    if (filestreamShown)
        showFilegroupPicker(filestreamCombo, filestreamLink, kFilestreamDataspace, kUseDefaultFilestream,
                            Filegroups::filestream, true);
    if (compression) {
        bool differs = false;
        const std::int16_t level = nbx::NBXObjects::shortProp(objects(), kDataCompression, 0, differs);
        for (const auto& [id, value] : kCompressionButtons)
            if (auto* button = qobject_cast<QAbstractButton*>(control(id))) {
                // A mixed selection checks none of them.
                button->setAutoExclusive(false);
                button->setChecked(!differs && level == value);
                button->setAutoExclusive(true);
            }
    }
    if (versioned) showBoolProp(systemVersionedBox, kSystemVersioned, false);
    if (history) {
        if (!historyNameTyped_) showStringProp(historyNameEdit, kHistoryTableName);
        auto* schemas = qobject_cast<QComboBox*>(control(historySchemaCombo));
        opf::object* first = firstObject();
        if (schemas != nullptr && first != nullptr && first->model() != nullptr) {
            fillObjectComboOfTypes(*schemas, first->model()->as_object(), {kSchemaType}, false, true, true);
            bool differs = false;
            opf::object* schema = nbx::NBXObjects::referenceProp(objects(), kHistoryTableSchema, &differs);
            if (differs)
                schemas->setCurrentIndex(-1);
            else
                selectComboObject(*schemas, schema);
            pointLink(historySchemaLink, differs ? nullptr : schema);
        }
    }
}

bool CPPTable::applySqlServerOption(int controlId) {
    const std::pair<int, std::pair<std::uint32_t, std::uint32_t>> pickers[] = {
        {textImageCombo, {kTextImageFilegroup, kUseDefaultTextImage}},
        {filestreamCombo, {kFilestreamDataspace, kUseDefaultFilestream}}};
    for (const auto& [id, properties] : pickers)
        if (id == controlId) return applyFilegroupPicker(id, properties.first, properties.second);
    for (const auto& [id, value] : kCompressionButtons)
        if (id == controlId) return nbx::NBXObjects::changeProp(objects(), kDataCompression, opf::short_property(value));
    if (controlId == systemVersionedBox) {
        auto* box = qobject_cast<QAbstractButton*>(control(systemVersionedBox));
        return box != nullptr &&
               nbx::NBXObjects::changeProp(objects(), kSystemVersioned, opf::bool_property(box->isChecked()));
    }
    if (controlId == historyNameEdit) {
        const QString text = qobject_cast<QLineEdit*>(control(historyNameEdit))->text();
        // "<multiple>" is what the page shows, never a value; an empty name
        // lets the table have none of its own.
        if (text == multipleText) return true;
        if (text.isEmpty()) return nbx::NBXObjects::deleteProp(objects(), kHistoryTableName);
        return nbx::NBXObjects::changeProp(objects(), kHistoryTableName, opf::string_property(text.toStdString()));
    }
    if (controlId == historySchemaCombo) {
        auto* combo = qobject_cast<QComboBox*>(control(historySchemaCombo));
        if (combo == nullptr) return false;
        opf::object* schema = comboSelectedData(*combo);
        if (schema == nullptr) return nbx::NBXObjects::deleteProp(objects(), kHistoryTableSchema);
        return nbx::NBXObjects::changeProp(objects(), kHistoryTableSchema, opf::reference_property(schema));
    }
    return false;
}

void CPPTable::showStorage() {
    auto* columns = qobject_cast<QComboBox*>(control(partitionColumnCombo));
    opf::object* first = firstObject();
    if (control(dataspaceCombo) == nullptr || columns == nullptr || first == nullptr) return;
    showFilegroupPicker(dataspaceCombo, dataspaceLink, kDataspace, kUseDefaultFilegroup, Filegroups::plain, true);
    // The column that partitions the table: one table's own columns.
    columns->clear();
    const bool oneTable = objects().size() == 1 && first->type() == nbx::meta_type::table;
    if (oneTable) {
        selection own;
        nbx::NBXObject::childObjs(first, own, nbx::meta_type::column);
        fillComboObjects(*columns, own, false, true, true);
        opf::object* key = nbx::NBXObjects::referenceProp(objects(), kPartitioningKeyColumn, nullptr);
        selectComboObject(*columns, key);
        pointLink(partitionColumnLink, key);
    }
    // A partitioning column only where the table is on a partition scheme.
    const bool partitioned =
        oneTable && nbx::NBXObjects::allowsPropToBeSet(objects(), kPartitioningKeyColumn, nullptr);
    columns->setVisible(partitioned);
    if (QWidget* label = control(partitionColumnLink)) label->setVisible(partitioned);
}

void CPPTable::queueOptionsRefresh() {
    if (optionsRefreshQueued_ || table_options::choices(templateId()).empty()) return;
    optionsRefreshQueued_ = true;
    // The page is the context: the call goes with it when the page goes first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            optionsRefreshQueued_ = false;
            if (!objects().empty() && form() != nullptr) table_options::show(*this);
        },
        Qt::QueuedConnection);
}

bool CPPTable::notify(opf::subject& sender, const opf::message& msg) {
    if ((msg.kind() == opf::message_kind::child_add || msg.kind() == opf::message_kind::child_remove) &&
        containsObject(msg.object()) && form() != nullptr)
        queueOptionsRefresh();
    const bool answer = CnubixPropPage::notify(sender, msg);
    // Undo and redo give a flag back its own value by marking it; the
    // dataspace shown follows that too.
    const opf::property_change_message* change = msg.as_property_change();
    if (answer && change != nullptr && msg.kind() == opf::message_kind::property_set_not_inheritable &&
        containsObject(msg.object()) && control(dataspaceCombo) != nullptr &&
        (change->property_id() == kDataspace || change->property_id() == kUseDefaultFilegroup ||
         change->property_id() == kPartitioningKeyColumn ||
         std::find(kSqlServerOptionProperties.begin(), kSqlServerOptionProperties.end(), change->property_id()) !=
             kSqlServerOptionProperties.end()))
        refresh(change->property_id());
    return answer;
}

void CPPTable::pointLink(int linkId, opf::object* target) {
    CnubixHyperlink* link = CnubixHyperlink::attachTo(control(linkId));
    opf::object* first = firstObject();
    if (link == nullptr || first == nullptr || first->model() == nullptr) return;
    link->objects = objects();
    link->createOwner = first->model()->as_object();
    link->setTargetObject(target);
}

bool CPPTable::applyStorage(int controlId) {
    auto* combo = qobject_cast<QComboBox*>(control(controlId));
    if (combo == nullptr || combo->currentIndex() < 0) return false;
    if (controlId == partitionColumnCombo)
        return nbx::NBXObjects::setReferenceProp(objects(), kPartitioningKeyColumn, comboSelectedData(*combo));
    return applyFilegroupPicker(controlId, kDataspace, kUseDefaultFilegroup);
}

// "default" sets the table's flag; any other entry the reference.
bool CPPTable::applyFilegroupPicker(int comboId, std::uint32_t reference, std::uint32_t useDefault) {
    auto* combo = qobject_cast<QComboBox*>(control(comboId));
    if (combo == nullptr || combo->currentIndex() < 0) return false;
    auto* space = static_cast<opf::object*>(combo->currentData().value<void*>());
    if (space == nullptr) return nbx::NBXObjects::changeProp(objects(), useDefault, opf::bool_property(true));
    return nbx::NBXObjects::setReferenceProp(objects(), reference, space);
}

void CPPTable::addExtraSeeAlso(std::size_t& position) {
    addTableRelationGroups(position);
    if (const opf::object* first = firstObject()) addDisplayLinks(position, first->type(), true);
}

}  // namespace qm::pages
