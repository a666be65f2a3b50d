#include "partitioning_rules.h"

#include <algorithm>
#include <cstring>

#include "partitioning_forms.h"

namespace qm::pages::partitioning {

bool PropertySet::has(std::uint32_t id) const { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }

std::vector<int> controlsOf(Group group) {
    switch (group) {
    case Group::keyColumn: return {1296, 1297};
    case Group::keyLists: return {1078, 2127, 2128, 2126, 1248, 1249, 1699};
    case Group::subpartitionType: return {1001, 1295};
    case Group::subpartitionQuantity: return {1007, 1527};
    case Group::subpartitionKeyLists: return {1081, 2136, 2137, 2135, 1254, 1256};
    case Group::hashClause: return {1309, 1310, 1311, 1204};
    case Group::linear: return {1126};
    case Group::subpartitionLinear: return {1127};
    case Group::subpartitionExpression: return {1300, 1298};
    case Group::quantity: return {1006};
    case Group::byQuantity: return {1299};
    case Group::storeInLists: return {1107, 2130, 2131, 2129, 1252, 1253};
    case Group::overflowLists: return {1080, 2133, 2134, 2132, 1255, 1257};
    case Group::db2TablespaceLists: return {1705, 1706, 1707, 1708, 1709, 1710, 1545};
    case Group::cycle: return {1545};
    case Group::distributeByHash: return {1712, 1714};
    case Group::distributionLists: return {1715, 1716, 1717, 1718, 1251, 1250};
    case Group::replication: return {1711};
    }
    return {};
}

bool usesKeyColumnList(DatabaseFamily family, std::int16_t type) {
    switch (family) {
    case DatabaseFamily::oracle:
    case DatabaseFamily::postgreSql: return type == method::range || type == method::hash;
    case DatabaseFamily::mySql: return type == method::key;
    case DatabaseFamily::db2:
    case DatabaseFamily::db2zOS: return type == method::range;
    default: return false;
    }
}

PartitioningVisibility visibilityFor(const PartitioningFacts& f) {
    PartitioningVisibility v;
    const auto has = [&f](int control) { return formHas(f.templateId, control); };
    v.localIndex = f.index && f.locality == locality::local;

    bool typeEnabled = f.family != DatabaseFamily::db2zOS && !(f.partitionable && !f.canBePartitioned);
    // An index's partitioning is its own only when it is GLOBAL.
    if (f.family == DatabaseFamily::oracle && f.indexDomain && has(ctl::localityCombo)) {
        v.localityEnabled = typeEnabled && !f.indexOrganizedIndex;
        typeEnabled = v.localityEnabled && f.locality == locality::global;
    }
    v.typeEnabled = typeEnabled;

    const auto set = [&v](Group g, bool present, bool shown, bool enabledWhenShown = true) {
        GroupState& s = v.groups[static_cast<std::size_t>(g)];
        s.present = present;
        s.shown = present && shown;
        s.enabled = s.shown && enabledWhenShown;
    };
    const bool unlocked = !v.localIndex;
    set(Group::keyColumn, has(1297), f.objectAllows.has(385) && f.partitionable, unlocked);
    set(Group::keyLists, has(1248), usesKeyColumnList(f.family, f.partitionType) && f.partitionable, unlocked);
    set(Group::subpartitionType, has(1295), f.canBeSubPartitioned);
    set(Group::subpartitionQuantity, has(1295) && has(1007), f.domainAllows.has(649));
    set(Group::subpartitionKeyLists, has(1295),
        f.canBeSubPartitioned && f.partitionable && f.objectAllows.has(391));
    set(Group::hashClause, has(1309),
        f.index && f.locality == locality::local && f.partitionType == method::hash);
    set(Group::linear, has(1126), f.domainAllows.has(648));
    set(Group::subpartitionLinear, has(1127), f.domainAllows.has(650));
    set(Group::subpartitionExpression, has(1300), f.partitionable && f.objectAllows.has(392));
    set(Group::quantity, has(1006), f.domainAllows.has(388) && f.byQuantityChecked, unlocked);
    set(Group::byQuantity, has(1299), f.domainAllows.has(387), unlocked);
    set(Group::storeInLists, has(1252), f.partitionable && (f.objectAllows.has(389) || f.objectAllows.has(613)));
    set(Group::overflowLists, has(1255), f.partitionable && f.objectAllows.has(390));
    set(Group::db2TablespaceLists, has(1710), f.tableDomain && f.tableAllows.has(893));
    set(Group::cycle, has(1710) && has(1545), f.tableDomain && f.tableAllows.has(894));
    set(Group::distributeByHash, has(1250), f.tableDomain && f.tableAllows.has(895));
    set(Group::distributionLists, has(1250), f.table && f.tableOrViewAllows.has(896));
    set(Group::replication, has(1250) && has(1711), f.tableDomain && f.tableAllows.has(895));
    return v;
}

std::vector<const char*> partitionTypeChoices(DatabaseFamily family, bool indexDomain, std::int16_t loc) {
    std::vector<const char*> out;
    if (!indexDomain) out.push_back("<None>");
    out.push_back("RANGE");
    if (family == DatabaseFamily::db2zOS) {
        out.push_back("SIZE");
        return out;
    }
    if (family == DatabaseFamily::db2) return out;
    // A GLOBAL index may not be list partitioned.
    if (!indexDomain || loc == locality::local) out.push_back("LIST");
    out.push_back("HASH");
    if (family == DatabaseFamily::mySql) out.push_back("KEY");
    return out;
}

std::vector<const char*> subpartitionTypeChoices(DatabaseFamily family, bool oracle11g) {
    if (family == DatabaseFamily::mySql) return {"<None>", "HASH", "KEY"};
    if (family == DatabaseFamily::oracle) {
        std::vector<const char*> out{"<None>", "HASH", "LIST"};
        if (oracle11g) out.push_back("RANGE");
        return out;
    }
    return {};
}

std::vector<const char*> localityChoices(bool index, bool tableIsPartitioned) {
    std::vector<const char*> out{"<None>", "GLOBAL"};
    if (index && tableIsPartitioned) out.push_back("LOCAL");
    return out;
}

std::int16_t localityOfText(const char* text) {
    if (std::strcmp(text, "GLOBAL") == 0) return locality::global;
    if (std::strcmp(text, "LOCAL") == 0) return locality::local;
    return locality::none;
}

std::int16_t hashClauseOf(bool storeIn, bool individually) { return storeIn ? 2 : (individually ? 1 : 0); }

std::vector<int> rowOrder(DatabaseFamily family, std::int16_t type, std::int16_t subtype, bool localHashIndex) {
    constexpr int keyRow = 1296, keyLists = 1248, quantityRow = 1006, subtypeRow = 1001, subquantityRow = 1007,
                  subexpressionRow = 1300, subkeyLists = 1254, storeInLists = 1252, overflowLists = 1255,
                  hashClause = 1309;
    std::vector<int> rows;
    if (family == DatabaseFamily::mySql) {
        if (type == method::range || type == method::list) {
            rows = {keyRow, subtypeRow, subquantityRow};
            if (subtype == method::hash) rows.push_back(subexpressionRow);
            if (subtype == method::key) rows.push_back(subkeyLists);
        } else if (type == method::hash) {
            rows = {keyRow, quantityRow};
        } else if (type == method::key) {
            rows = {keyLists, quantityRow};
        }
    } else if (family == DatabaseFamily::oracle) {
        if (type == method::range) {
            rows = {keyLists, subtypeRow};
            if (subtype == method::list) rows.push_back(subkeyLists);
            if (subtype == method::hash) rows.insert(rows.end(), {subkeyLists, subquantityRow, storeInLists});
        } else if (type == method::hash) {
            rows = {keyLists, quantityRow};
            if (localHashIndex) rows.push_back(hashClause);
            rows.insert(rows.end(), {storeInLists, overflowLists});
        }
    }
    return rows;
}

}  // namespace qm::pages::partitioning
