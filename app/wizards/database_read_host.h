#pragma once
// What the database filters and objects pages ask of the sheet they are on:
// the live connection and its reader, the database kind, the model the
// named filters are kept in, and the read choice the pages fill in for the
// read that follows. "Compare with Database" and "&Reverse Engineer..." are
// both such sheets.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "opf/meta_types_filter.h"

namespace dbf {
class database;
class reverse_engineer;
}  // namespace dbf
namespace opf {
class model;
}

namespace qm::wizards {

class DatabaseCompareSheet;

// What the filters page chose, read by the read page and the compare.
struct DatabaseReadChoice {
    opf::meta_types_filter::filter_item selection;
    std::vector<std::string> owners;  // empty: no restriction
    std::vector<std::string> storage;  // empty: no restriction
    std::vector<std::string> catalogs;  // empty: no restriction
    // The types the kind reads that were left unchecked: the compare leaves them out too.
    std::vector<std::uint32_t> unchecked;
    // Per type, the name patterns its objects are kept to (blank ones left out).
    std::map<std::uint32_t, std::string> nameLike;
    // Per type, the objects picked by name ("OWNER.NAME", "OWNER.*"); a type without an entry: all.
    std::map<std::uint32_t, std::vector<std::string>> instances;
    bool includeReferenced = false;
    bool matchUsingOwners = true;
    bool caseSensitive = false;
    bool foreignKeysByContent = false;
};

class DatabaseReadHost {
public:
    virtual ~DatabaseReadHost() = default;
    // The model whose Database Compare Filters the pages show and keep; null: none kept.
    virtual opf::model* filterModel() const = 0;
    // The kind of the database connected to; 0 before a connection.
    virtual std::uint32_t databaseKind() const = 0;
    virtual dbf::database* connection() const = 0;
    virtual dbf::reverse_engineer* reader() const = 0;
    virtual const DatabaseReadChoice& readChoice() const = 0;
    // A new choice asks for a new read.
    virtual void setReadChoice(DatabaseReadChoice choice) = 0;
    virtual bool skipsInstancePage() const = 0;
    virtual void setSkipInstancePage(bool skip) = 0;
    // Whether the page being opened is reached by Back.
    virtual bool movingBack() const = 0;
    // Whether what is read is compared with a model (the match options mean something).
    virtual bool comparesRead() const = 0;
};

// "Compare with Database"'s sheet as the pages' host.
std::unique_ptr<DatabaseReadHost> readHostOf(DatabaseCompareSheet& sheet);

// The reader of the database kind for the connection; null, the user told
// that the client library is missing, when the kind has none.
std::unique_ptr<dbf::reverse_engineer> loadReaderOf(std::uint32_t kind, dbf::database& connection);

}  // namespace qm::wizards
