#include "table_page.h"

#include <array>

#include <QComboBox>
#include <QLabel>
#include <algorithm>

#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/string_utils.h"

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

// MySQL names the owner the database.
constexpr auto kMySqlTable = std::to_array<FormControl>({
    kTableName[0],
    kTableName[1],
    {1217, FormKind::label, "&Database:", outside, 1},
    {1018, FormKind::combo, "", outside, 1},
    kTemplateLabel,
    kTemplate,
    kSync,
    kGenerate,
});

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
    kSync,
    kGenerate,
});

constexpr std::uint32_t kDataspace = 737;
constexpr std::uint32_t kUseDefaultFilegroup = 758;
constexpr std::uint32_t kPartitioningKeyColumn = 385;
constexpr const char* kDefaultDataspace = "\"default\"";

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
    case 546:
    case 618:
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
    return controlId != dataspaceCombo && controlId != partitionColumnCombo && controlId != dataspaceLink &&
           controlId != partitionColumnLink;
}

bool CPPTable::showsProperty(std::uint32_t propertyId) const {
    return propertyId == kDataspace || propertyId == kUseDefaultFilegroup || propertyId == kPartitioningKeyColumn ||
           CnubixPropPage::showsProperty(propertyId);
}

void CPPTable::bindControls() {
    CnubixPropPage::bindControls();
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
}

void CPPTable::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    if (objects().empty() || control(dataspaceCombo) == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    showStorage();
    setRefreshing(wasRefreshing);
}

// "default", then the model's filegroups and partition schemes by name.
void CPPTable::showStorage() {
    auto* dataspaces = qobject_cast<QComboBox*>(control(dataspaceCombo));
    auto* columns = qobject_cast<QComboBox*>(control(partitionColumnCombo));
    opf::object* first = firstObject();
    opf::model* model = first != nullptr ? first->model() : nullptr;
    if (dataspaces == nullptr || columns == nullptr || model == nullptr || model->as_object() == nullptr) return;
    selection spaces;
    nbx::NBXObject::childObjs(model->as_object(), spaces, 192);
    selection schemes;
    nbx::NBXObject::childObjs(model->as_object(), schemes, 187);
    spaces.insert(spaces.end(), schemes.begin(), schemes.end());
    std::stable_sort(spaces.begin(), spaces.end(), [](const opf::object* a, const opf::object* b) {
        return opf::compare_no_case(opf::object_name(a), opf::object_name(b)) < 0;
    });
    dataspaces->clear();
    dataspaces->addItem(kDefaultDataspace);
    for (opf::object* space : spaces)
        dataspaces->addItem(QString::fromStdString(opf::object_name(space)),
                            QVariant::fromValue(static_cast<void*>(space)));
    // The default flag wins over a dataspace the table keeps beside it, as
    // the create script has it.
    bool differs = false;
    bool flagsDiffer = false;
    const bool onDefault = nbx::NBXObjects::boolProp(objects(), kUseDefaultFilegroup, flagsDiffer, nullptr);
    opf::object* placed = nbx::NBXObjects::referenceProp(objects(), kDataspace, &differs);
    if (differs || flagsDiffer)
        dataspaces->setCurrentIndex(-1);
    else
        dataspaces->setCurrentIndex(onDefault || placed == nullptr ? 0 : findComboItemByData(*dataspaces, placed));
    pointLink(dataspaceLink, differs || flagsDiffer || onDefault ? nullptr : placed);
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

bool CPPTable::notify(opf::subject& sender, const opf::message& msg) {
    const bool answer = CnubixPropPage::notify(sender, msg);
    // Undo and redo give a flag back its own value by marking it; the
    // dataspace shown follows that too.
    const opf::property_change_message* change = msg.as_property_change();
    if (answer && change != nullptr && msg.kind() == opf::message_kind::property_set_not_inheritable &&
        containsObject(msg.object()) && control(dataspaceCombo) != nullptr &&
        (change->property_id() == kDataspace || change->property_id() == kUseDefaultFilegroup ||
         change->property_id() == kPartitioningKeyColumn))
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
    auto* space = static_cast<opf::object*>(combo->currentData().value<void*>());
    if (space == nullptr) return nbx::NBXObjects::changeProp(objects(), kUseDefaultFilegroup, opf::bool_property(true));
    return nbx::NBXObjects::setReferenceProp(objects(), kDataspace, space);
}

void CPPTable::addExtraSeeAlso(std::size_t& position) {
    addTableRelationGroups(position);
    if (const opf::object* first = firstObject()) addDisplayLinks(position, first->type(), true);
}

}  // namespace qm::pages
