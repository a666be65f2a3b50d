#pragma once
// Which property pages a selection gets: a fixed table from the selected
// objects' type and the model's database to page classes and dialog
// templates, followed by the common pages (definition, comment, note, SQL,
// revisions, used by, reset, links) that the type's properties call for.
// The plan names page classes; the sheet makes those whose class is
// registered (a family of pages registers its classes when the program
// starts) and passes over the others.

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace opf {
class object;
}

namespace qm::pages {

using selection = std::vector<opf::object*>;

// One page of the plan, in the order the sheet shows them.
struct PageSpec {
    std::string pageClass;         // e.g. "CPPComment"
    int dialogId = 0;              // the template, which is also the page's identity
    QString caption;               // the tab's text; empty: the page's own
    std::uint32_t propertyId = 0;  // the property of a text page, else 0
    // The children page: the owners' type (the first object's) and the type
    // of the children it lists. The page of a select's clause: the clause's
    // type (the expression column's on its own page). 0 on every other page.
    std::uint32_t ownerType = 0;
    std::uint32_t childType = 0;
    bool operator==(const PageSpec&) const = default;
};

// The database families the template rules tell apart.
enum class DatabaseFamily { mySql, sqlServer, oracle, db2, db2zOS, postgreSql, logical, ctree, other };
DatabaseFamily databaseFamily(std::uint32_t databaseType);

// The rules that choose a page's template by the database.
enum class TemplateRule {
    table,
    column,
    view,
    index,
    indexMember,
    indexMembers,
    key,
    synonym,
    schema,
    sequence,
    tablespace,
    type,
    materializedView,
    partition,
    partitioning,
    param,
};
int templateFor(TemplateRule rule, std::uint32_t databaseType);
// The template of a partition's page: 1445 for a subpartition, 1446 for an
// Oracle partition of a RANGE-HASH partitioned owner, else the database's.
int partitionTemplateFor(std::uint32_t databaseType, bool subpartition, std::int16_t ownerType,
                         std::int16_t ownerSubtype);

// The templates of a relation's general page (by its meta type and the
// database) and of its integrity page (by the model's diagram notation).
int relationGeneralDialogFor(std::uint32_t type, std::uint32_t databaseType);
int relationIntegrityDialogFor(int notation);

// The template of the role and user page: by the database, and for a user
// or user template (the first object) the user layout of its database.
int roleTemplateFor(std::uint32_t databaseType, const opf::object* first);

// The template of the Graphics page of a drawable or graphics template of
// the meta type; 0 for none (a group).
int graphicsDialogFor(std::uint32_t type);

// The pages for the objects (in selection order). In children mode the one
// "Children" page (class "CObjectChildrenPropsPP", template 230) of the
// first object's children of `childType`, and nothing else.
std::vector<PageSpec> planPages(const selection& objects, bool childrenMode, std::uint32_t childType);

}  // namespace qm::pages
