#include "sql_server_events.h"

#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <unordered_map>

namespace qm::pages::triggers {
namespace {

// Each group and its children in order; a child that is a group has a row
// of its own.
struct EventGroup {
    const char* name;
    const char* children;  // separated by blanks
};
constexpr EventGroup kGroups[] = {
    {"DDL_SERVER_LEVEL_EVENTS",
     "CREATE_DATABASE ALTER_DATABASE DROP_DATABASE ALTER_INSTANCE DDL_LINKED_SERVER_EVENTS "
     "DDL_ENDPOINT_EVENTS DDL_SERVER_SECURITY_EVENTS"},
    {"DDL_LINKED_SERVER_EVENTS",
     "CREATE_LINKED_SERVER ALTER_LINKED_SERVER DROP_LINKED_SERVER DDL_LINKED_SERVER_LOGIN_EVENTS "
     "DDL_REMOTE_SERVER_EVENTS DDL_EXTENDED_PROCEDURE_EVENTS"},
    {"DDL_LINKED_SERVER_LOGIN_EVENTS",
     "CREATE_LINKED_SERVER_LOGIN DROP_LINKED_SERVER_LOGIN"},
    {"DDL_REMOTE_SERVER_EVENTS",
     "CREATE_REMOTE_SERVER ALTER_REMOTE_SERVER DROP_REMOTE_SERVER"},
    {"DDL_EXTENDED_PROCEDURE_EVENTS",
     "CREATE_EXTENDED_PROCEDURE DROP_EXTENDED_PROCEDURE DDL_MESSAGE_EVENTS"},
    {"DDL_MESSAGE_EVENTS",
     "CREATE_MESSAGE ALTER_MESSAGE DROP_MESSAGE"},
    {"DDL_ENDPOINT_EVENTS",
     "CREATE_ENDPOINT ALTER_ENDPOINT DROP_ENDPOINT"},
    {"DDL_SERVER_SECURITY_EVENTS",
     "ADD_ROLE_MEMBER DROP_ROLE_MEMBER ADD_SERVER_ROLE_MEMBER DROP_SERVER_ROLE_MEMBER DDL_LOGIN_EVENTS "
     "DDL_GDR_SERVER_EVENTS DDL_AUTHORIZATION_SERVER_EVENTS"},
    {"DDL_LOGIN_EVENTS",
     "CREATE_LOGIN ALTER_LOGIN DROP_LOGIN"},
    {"DDL_GDR_SERVER_EVENTS",
     "GRANT_SERVER DENY_SERVER REVOKE_SERVER"},
    {"DDL_AUTHORIZATION_SERVER_EVENTS",
     "ALTER_AUTHORIZATION_SERVER"},
    {"DDL_DATABASE_LEVEL_EVENTS",
     "DDL_FULLTEXT_CATALOG_EVENTS DDL_DEFAULT_EVENTS DDL_EXTENDED_PROPERTY_EVENTS "
     "DDL_PLAN_GUIDE_EVENTS DDL_RULE_EVENTS DDL_TABLE_VIEW_EVENTS DDL_SYNONYM_EVENTS "
     "DDL_FUNCTION_EVENTS DDL_PROCEDURE_EVENTS DDL_TRIGGER_EVENTS DDL_EVENT_NOTIFICATION_EVENTS "
     "DDL_ASSEMBLY_EVENTS DDL_TYPE_EVENTS DDL_DATABASE_SECURITY_EVENTS DDL_SSB_EVENTS "
     "DDL_XML_SCHEMA_COLLECTION_EVENTS DDL_PARTITION_EVENTS"},
    {"DDL_FULLTEXT_CATALOG_EVENTS",
     "CREATE_FULLTEXT_CATALOG ALTER_FULLTEXT_CATALOG DROP_FULLTEXT_CATALOG"},
    {"DDL_DEFAULT_EVENTS",
     "CREATE_DEFAULT DROP_DEFAULT BIND_DEFAULT"},
    {"DDL_EXTENDED_PROPERTY_EVENTS",
     "CREATE_EXTENDED_PROPERTY DROP_EXTENDED_PROPERTY"},
    {"DDL_PLAN_GUIDE_EVENTS",
     "CREATE_PLAN_GUIDE ALTER_PLAN_GUIDE DROP_PLAN_GUIDE"},
    {"DDL_RULE_EVENTS",
     "CREATE_RULE DROP_RULE BIND_RULE"},
    {"DDL_TABLE_VIEW_EVENTS",
     "DDL_TABLE_EVENTS DDL_VIEW_EVENTS DDL_INDEX_EVENTS DDL_STATISTICS_EVENTS"},
    {"DDL_TABLE_EVENTS",
     "CREATE_TABLE ALTER_TABLE DROP_TABLE"},
    {"DDL_VIEW_EVENTS",
     "CREATE_VIEW ALTER_VIEW DROP_VIEW"},
    {"DDL_INDEX_EVENTS",
     "CREATE_INDEX ALTER_INDEX DROP_INDEX CREATE_XML_INDEX CREATE_FULLTEXT_INDEX ALTER_FULLTEXT_INDEX "
     "DROP_FULLTEXT_INDEX"},
    {"DDL_STATISTICS_EVENTS",
     "CREATE_STATISTICS UPDATE_STATISTICS DROP_STATISTICS"},
    {"DDL_SYNONYM_EVENTS",
     "CREATE_SYNONYM DROP_SYNONYM"},
    {"DDL_FUNCTION_EVENTS",
     "CREATE_FUNCTION ALTER_FUNCTION DROP_FUNCTION"},
    {"DDL_PROCEDURE_EVENTS",
     "CREATE_PROCEDURE ALTER_PROCEDURE DROP_PROCEDURE"},
    {"DDL_TRIGGER_EVENTS",
     "CREATE_TRIGGER ALTER_TRIGGER DROP_TRIGGER"},
    {"DDL_EVENT_NOTIFICATION_EVENTS",
     "CREATE_EVENT_NOTIFICATION DROP_EVENT_NOTIFICATION"},
    {"DDL_ASSEMBLY_EVENTS",
     "CREATE_ASSEMBLY ALTER_ASSEMBLY DROP_ASSEMBLY"},
    {"DDL_TYPE_EVENTS",
     "CREATE_TYPE DROP_TYPE"},
    {"DDL_DATABASE_SECURITY_EVENTS",
     "DDL_CERTIFICATE_EVENTS DDL_USER_EVENTS DDL_ROLE_EVENTS DDL_APPLICATION_ROLE_EVENTS "
     "DDL_SCHEMA_EVENTS DDL_GDR_DATABASE_EVENTS DDL_AUTHORIZATION_DATABASE_EVENTS"},
    {"DDL_CERTIFICATE_EVENTS",
     "CREATE_CERTIFICATE ALTER_CERTIFICATE DROP_CERTIFICATE"},
    {"DDL_USER_EVENTS",
     "CREATE_USER ALTER_USER DROP_USER"},
    {"DDL_ROLE_EVENTS",
     "CREATE_ROLE ALTER_ROLE DROP_ROLE"},
    {"DDL_APPLICATION_ROLE_EVENTS",
     "CREATE_APPROLE ALTER_APPROLE DROP_APPROLE"},
    {"DDL_SCHEMA_EVENTS",
     "CREATE_SCHEMA ALTER_SCHEMA DROP_SCHEMA"},
    {"DDL_GDR_DATABASE_EVENTS",
     "GRANT_DATABASE DENY_DATABASE REVOKE_DATABASE"},
    {"DDL_AUTHORIZATION_DATABASE_EVENTS",
     "ALTER_AUTHORIZATION_DATABASE"},
    {"DDL_SSB_EVENTS",
     "DDL_MESSAGE_TYPE_EVENTS DDL_CONTRACT_EVENTS DDL_QUEUE_EVENTS DDL_SERVICE_EVENTS DDL_ROUTE_EVENTS "
     "DDL_REMOTE_SERVICE_BINDING_EVENTS"},
    {"DDL_MESSAGE_TYPE_EVENTS",
     "CREATE_MSGTYPE ALTER_MSGTYPE DROP_MSGTYPE"},
    {"DDL_CONTRACT_EVENTS",
     "CREATE_CONTRACT DROP_CONTRACT"},
    {"DDL_QUEUE_EVENTS",
     "CREATE_QUEUE ALTER_QUEUE DROP_QUEUE"},
    {"DDL_SERVICE_EVENTS",
     "CREATE_SERVICE ALTER_SERVICE DROP_SERVICE"},
    {"DDL_ROUTE_EVENTS",
     "CREATE_ROUTE ALTER_ROUTE DROP_ROUTE"},
    {"DDL_REMOTE_SERVICE_BINDING_EVENTS",
     "CREATE_REMOTE_SERVICE_BINDING ALTER_REMOTE_SERVICE_BINDING DROP_REMOTE_SERVICE_BINDING"},
    {"DDL_XML_SCHEMA_COLLECTION_EVENTS",
     "CREATE_XML_SCHEMA_COLLECTION ALTER_XML_SCHEMA_COLLECTION DROP_XML_SCHEMA_COLLECTION"},
    {"DDL_PARTITION_EVENTS",
     "DDL_PARTITION_FUNCTION_EVENTS DDL_PARTITION_SCHEME_EVENTS"},
};
constexpr const char* kServerLevel = "DDL_SERVER_LEVEL_EVENTS";
constexpr const char* kDatabaseLevel = "DDL_DATABASE_LEVEL_EVENTS";

QTreeWidgetItem* makeItem(const QString& text) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

void appendChildren(QTreeWidgetItem& parent, const std::unordered_map<QString, const EventGroup*>& groups) {
    const auto found = groups.find(parent.text(0));
    if (found == groups.end()) return;
    for (const QString& child : QString::fromLatin1(found->second->children).split(' ', Qt::SkipEmptyParts)) {
        QTreeWidgetItem* item = makeItem(child);
        parent.addChild(item);
        appendChildren(*item, groups);
    }
}

bool hasCheckedChild(const QTreeWidgetItem& item) {
    for (int i = 0; i < item.childCount(); ++i)
        if (item.child(i)->checkState(0) == Qt::Checked) return true;
    return false;
}

}  // namespace

void buildSqlServerEvents(QTreeWidget& tree, bool serverScope, bool dml) {
    tree.clear();
    if (dml) {
        for (const char* event : {"INSERT", "UPDATE", "DELETE"}) tree.addTopLevelItem(makeItem(event));
        return;
    }
    std::unordered_map<QString, const EventGroup*> groups;
    for (const EventGroup& group : kGroups) groups.emplace(QString::fromLatin1(group.name), &group);
    const auto addTop = [&tree, &groups](const char* name) {
        QTreeWidgetItem* item = makeItem(QString::fromLatin1(name));
        tree.addTopLevelItem(item);
        appendChildren(*item, groups);
    };
    if (serverScope) addTop(kServerLevel);
    addTop(kDatabaseLevel);
}

QTreeWidgetItem* findEventItem(QTreeWidget& tree, const QString& event) {
    for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it)
        if ((*it)->text(0) == event) return *it;
    return nullptr;
}

void expandChecked(QTreeWidget& tree) {
    for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it)
        if (hasCheckedChild(**it))
            for (QTreeWidgetItem* above = *it; above != nullptr; above = above->parent()) above->setExpanded(true);
}

}  // namespace qm::pages::triggers
