#include "partition_physical_page.h"

#include <array>

#include "framework/binding/hyperlink.h"
#include "nbx/object.h"
#include "nbx/partitionable.h"
#include "nbx/selection.h"
#include "nbx/table_organization.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/object_names.h"

namespace qm::pages::partitioning {
namespace {

constexpr const char* kMySqlCategory = "Physical Properties";
// TABLESPACE, Engine, Data Directory, Index Directory, Min Rows, Max Rows, Node Group.
constexpr auto kMySqlRows = std::to_array<std::uint32_t>({131, 597, 638, 639, 645, 626, 474});
// Those the partition's engine may not take.
constexpr auto kMySqlOptionalRows = std::to_array<std::uint32_t>({131, 638, 639, 474});
// Segment Attributes, Physical Attributes and Storage.
constexpr auto kOracleCategories = std::to_array<std::uint32_t>({201, 200, 199});
// A partition of an index-organised table: its OVERFLOW, and COMPRESS of its index partitions.
constexpr const char* kIotPartitionCategory = "Index Org Partition Clause";
constexpr const char* kIotIndexCategory = "IOT - Index Properties";
constexpr std::uint32_t kPartitionOverflow = 434;
constexpr std::uint32_t kKeyCompression = 189;

constexpr auto kPartitionPhysicalForm = std::to_array<widgets::FormControl>({
    {CPPOraclePartitionPhysProps::overflowLink, widgets::FormKind::link, "", widgets::DialogForm::outside, 0},
});

}  // namespace

CPPOraclePartitionPhysProps::CPPOraclePartitionPhysProps(CnubixPropSheet* sheet)
    : COraclePhysPropsPP(sheet, 610, "Physical") {}

bool CPPOraclePartitionPhysProps::accepts(const opf::object* o) const { return nbx::NBXPartitionable::isPartition(o); }

std::span<const widgets::FormControl> CPPOraclePartitionPhysProps::formTemplate() const {
    return kPartitionPhysicalForm;
}

bool CPPOraclePartitionPhysProps::ownerIsIndexOrganized() const {
    const opf::object* first = firstObject();
    const opf::object* owner = first != nullptr ? first->owner() : nullptr;
    return nbx::NBXObject::isOracle(first) && nbx::NBXTableOrganization::isTableDomain(owner) &&
           nbx::NBXTableOrganization::isIndexOrganized(owner);
}

void CPPOraclePartitionPhysProps::buildRows() {
    const opf::object* first = firstObject();
    if (first == nullptr) return;
    grids::GridPropHolder& rows = holder();
    if (nbx::NBXObject::isOracle(first) && ownerIsIndexOrganized() &&
        nbx::NBXTableOrganization::isTable(first->owner())) {
        const selection indexPartitions = nbx::NBXTableOrganization::associatedIndexPartitions(objects());
        rows.addObjectProperties(indexPartitions, "");
        if (const int clause = rows.findCategory(kIotPartitionCategory); clause != -1)
            rows.assignObjects(clause, objects());
        if (const int index = rows.findCategory(kIotIndexCategory); index != -1 && !indexPartitions.empty())
            rows.assignObjects(index, indexPartitions);
    } else if (nbx::NBXObject::isOracle(first)) {
        for (const std::uint32_t type : kOracleCategories) rows.build(objects(), type, "");
    } else if (nbx::NBXObject::isMySQL(first)) {
        if (const int existing = rows.findCategory(kMySqlCategory); existing != -1) {
            rows.assignObjects(existing, objects());
            return;
        }
        rows.beginCategory(kMySqlCategory, objects(), 0);
        for (const std::uint32_t id : kMySqlRows) rows.addProperty(id, objects());
        rows.endCategory();
    }
}

// The IOT categories stand exactly while the partition's owner is index organised.
void CPPOraclePartitionPhysProps::syncIotCategories() {
    grids::GridPropHolder& rows = holder();
    const bool shown = rows.findCategory(kIotPartitionCategory) != -1;
    if (!ownerIsIndexOrganized()) {
        if (!shown) return;
        rows.removeCategory(kIotPartitionCategory);
        rows.removeCategory(kIotIndexCategory);
        return;
    }
    if (shown) return;
    rows.beginCategory(kIotPartitionCategory, objects(), 0);
    rows.addProperty(kPartitionOverflow, objects());
    rows.endCategory();
    const selection indexPartitions = nbx::NBXTableOrganization::associatedIndexPartitions(objects());
    if (indexPartitions.empty()) return;
    rows.beginCategory(kIotIndexCategory, indexPartitions, 0);
    rows.addProperty(kKeyCompression, indexPartitions);
    rows.endCategory();
}

void CPPOraclePartitionPhysProps::showOverflowLink() {
    CnubixHyperlink* link = CnubixHyperlink::attachTo(control(overflowLink));
    if (link == nullptr) return;
    opf::object* segment = nbx::NBXTableOrganization::overflowStorage(firstObject());
    link->setTargetObject(segment);
    link->setText(segment != nullptr ? QString::fromStdString(opf::object_name(segment)) : QString());
    link->refreshTipText();
}

void CPPOraclePartitionPhysProps::refresh(std::uint32_t propertyId) {
    COraclePhysPropsPP::refresh(propertyId);
    if (firstObject() == nullptr || form() == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == 371) syncIotCategories();
    if (propertyId == 0 || propertyId == kPartitionOverflow) showOverflowLink();
    setRefreshing(wasRefreshing);
    enableControls();
}

bool CPPOraclePartitionPhysProps::notify(opf::subject& sender, const opf::message& msg) {
    const bool handled = COraclePhysPropsPP::notify(sender, msg);
    const std::uint32_t kind = msg.kind();
    // The overflow segment came or went: the link follows.
    if ((kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove) && form() != nullptr &&
        containsObject(msg.object())) {
        showOverflowLink();
        enableControls();
    }
    return handled;
}

void CPPOraclePartitionPhysProps::enableControls() {
    COraclePhysPropsPP::enableControls();
    const opf::object* first = firstObject();
    if (QWidget* link = control(overflowLink)) {
        const bool on = first != nullptr && nbx::NBXObject::isOracle(first) &&
                        nbx::NBXObject::boolProp(first, kPartitionOverflow, false);
        link->setVisible(on);
        link->setEnabled(on);
    }
    if (grid() == nullptr || first == nullptr || !nbx::NBXObject::isMySQL(first)) return;
    for (const std::uint32_t id : kMySqlOptionalRows) {
        const bool allowed = nbx::NBXObjects::allowsPropToBeSet(objects(), id, nullptr);
        grid()->showPropertyRow(allowed, id, allowed);
    }
}

}  // namespace qm::pages::partitioning
