#include "partitioning_facts.h"

#include "nbx/object.h"
#include "nbx/partitionable.h"

namespace qm::pages::partitioning {

namespace {
// The properties whose rules decide the groups.
constexpr std::uint32_t kObjectRules[] = {385, 389, 390, 391, 392, 613};
constexpr std::uint32_t kDomainRules[] = {387, 388, 648, 649, 650};
constexpr std::uint32_t kTableRules[] = {893, 894, 895};
}  // namespace

PartitioningFacts factsOf(const opf::object* o, int templateId, bool byQuantityChecked) {
    using nbx::NBXPartitionable;
    PartitioningFacts f;
    f.family = databaseFamily(nbx::NBXObject::databaseType(o));
    f.templateId = templateId;
    f.partitionable = NBXPartitionable::isPartitionable(o);
    f.canBePartitioned = !f.partitionable || NBXPartitionable::canBePartitioned(o);
    f.indexDomain = NBXPartitionable::isIndexDomain(o);
    f.index = NBXPartitionable::isIndex(o);
    f.indexOrganizedIndex = NBXPartitionable::isIndexOrganizedIndex(o);
    f.locality = NBXPartitionable::locality(o);
    f.partitionType = NBXPartitionable::partitionType(o);
    f.canBeSubPartitioned = NBXPartitionable::canBeSubPartitioned(o);
    f.byQuantityChecked = byQuantityChecked;
    f.tableDomain = NBXPartitionable::isTableDomain(o);
    f.table = NBXPartitionable::isTable(o);
    if (f.partitionable)
        for (std::uint32_t id : kObjectRules)
            if (NBXPartitionable::allows(o, id)) f.objectAllows.add(id);
    for (std::uint32_t id : kDomainRules)
        if (NBXPartitionable::domainAllows(o, id)) f.domainAllows.add(id);
    for (std::uint32_t id : kTableRules)
        if (NBXPartitionable::tableDomainAllows(o, id)) f.tableAllows.add(id);
    if (NBXPartitionable::tableOrViewAllows(o, 896)) f.tableOrViewAllows.add(896);
    return f;
}

}  // namespace qm::pages::partitioning
