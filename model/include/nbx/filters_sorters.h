#pragma once
// Ready-made object filters and sorters, and the narrowing of a meta filter
// by the kinds of types a list leaves out (scripts, graphics, templates).
// Used wherever objects are listed, generated or compared: a generation of a
// model subset keeps the tables and views attached to it, a compare sorts by
// owner and name, explorer trees and reports sort by type or qualified name.
//
// Filters follow opf::filter: do_it answers true to LEAVE an object OUT. The
// caching sorters keep a key per object until clear(): a caller that renames
// objects between two sorts with one sorter clears it first. One sorter
// belongs to one thread.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "opf/filter.h"
#include "opf/meta_filter.h"

namespace opf {
class object;
}

namespace nbx::NBXFiltersSorters {

// Keeps the tables and views attached to the model subset (through its
// Attached Types) and every object of another type; a null subset keeps
// everything.
class ObjectsInModelset : public opf::filter {
public:
    explicit ObjectsInModelset(const opf::object* subset);
    bool do_it(const opf::object* o) const override;
    const opf::object* modelSubset() const { return subset_; }

private:
    const opf::object* subset_;
    std::vector<const opf::object*> attached_;  // sorted by address
};

// Keeps the objects owned by the model only when the host has them selected
// (taken at construction); objects further down are kept.
class ObjectsInCurrentSelection : public opf::filter {
public:
    ObjectsInCurrentSelection();
    bool do_it(const opf::object* o) const override;

private:
    std::vector<const opf::object*> selected_;  // sorted by address
};

// Keeps objects of types without a "Schema", and objects whose "Schema" is
// one of the owners; an object without a schema is left out.
class ObjectsByDbOwners : public opf::filter {
public:
    explicit ObjectsByDbOwners(const std::vector<opf::object*>& owners);
    bool do_it(const opf::object* o) const override;

private:
    std::vector<const opf::object*> owners_;  // sorted by address
};

// The same for the tablespace an object names (131).
class ObjectsByTablespaces : public opf::filter {
public:
    explicit ObjectsByTablespaces(const std::vector<opf::object*>& tablespaces);
    bool do_it(const opf::object* o) const override;

private:
    std::vector<const opf::object*> tablespaces_;  // sorted by address
};

// Keeps only the object of that type, name and database owner (names
// compared ignoring case).
class ObjectByTypeNameDbOwner : public opf::filter {
public:
    ObjectByTypeNameDbOwner(std::uint32_t type, std::string name, std::string owner);
    bool do_it(const opf::object* o) const override;

protected:
    std::uint32_t type_;
    std::string name_;
    std::string owner_;
};

// ... and of that "Catalog".
class ObjectByTypeNameDbOwnerDbCatalog : public ObjectByTypeNameDbOwner {
public:
    ObjectByTypeNameDbOwnerDbCatalog(std::uint32_t type, std::string name, std::string owner, std::string catalog);
    bool do_it(const opf::object* o) const override;

private:
    std::string catalog_;
};

// What a conversion from one database type to another takes along: no
// built-in Types when asked, and nothing "Logical Only" when a logical or
// conceptual model becomes physical.
class CanBeConvertedFilter : public opf::filter {
public:
    CanBeConvertedFilter() = default;
    CanBeConvertedFilter(std::uint32_t from, std::uint32_t to) : from_(from), to_(to) {}
    void setDatabases(std::uint32_t from, std::uint32_t to, bool skipBuiltInTypes);
    bool do_it(const opf::object* o) const override;

private:
    std::uint32_t from_ = 0;
    std::uint32_t to_ = 0;
    bool skipBuiltInTypes_ = false;
};

// Keeps only built-in objects of the type.
class BuiltinObjectsOnly : public opf::filter {
public:
    explicit BuiltinObjectsOnly(std::uint32_t type) : type_(type) {}
    bool do_it(const opf::object* o) const override;

private:
    std::uint32_t type_;
};

// Keeps only objects of the type that are displayed and generated.
class filterByDisplayedGeneratedAndType : public opf::filter {
public:
    explicit filterByDisplayedGeneratedAndType(std::uint32_t type) : type_(type) {}
    bool do_it(const opf::object* o) const override;

private:
    std::uint32_t type_;
};

// Keeps only displayed objects of the type.
class ObjectsByDisplayedAndType : public opf::filter {
public:
    explicit ObjectsByDisplayedAndType(std::uint32_t type) : type_(type) {}
    bool do_it(const opf::object* o) const override;

private:
    std::uint32_t type_;
};

// Keeps the user-defined meta properties only.
class udp_property_meta_filter : public opf::meta_filter {
public:
    bool evaluate(const opf::meta_composition& composition) const override;
    bool evaluate(const opf::meta_property& property) const override;
    bool evaluate(const opf::meta_object& meta) const override;
};

// By meta type name, then by object name (both as bytes).
class SortByTypeName : public opf::sorter {
public:
    bool do_it(const opf::object* a, const opf::object* b) const override;
    void clear() { typeNames_.clear(); }

private:
    mutable std::map<std::uint32_t, std::string> typeNames_;
};

// By "owner.name", ignoring case.
class DBOwnerAndNameSorter : public opf::sorter {
public:
    bool do_it(const opf::object* a, const opf::object* b) const override;
    void clear() { keys_.clear(); }

private:
    mutable std::map<const opf::object*, std::string> keys_;
};

// By qualified name, ignoring case: owner first ("OWNER.NAME") or leaf name
// first ("NAME (OWNER)"), with or without the owner.
class QualifiedNameSorter : public opf::sorter {
public:
    QualifiedNameSorter(bool withOwner, bool ownerFirst) : withOwner_(withOwner), ownerFirst_(ownerFirst) {}
    bool do_it(const opf::object* a, const opf::object* b) const override;
    void clear() { keys_.clear(); }

private:
    bool withOwner_;
    bool ownerFirst_;
    mutable std::map<const opf::object*, std::string> keys_;
};

// Columns by their place in the owner's "Column PK nonPK Order"; a column
// the list lacks goes after every listed one.
class pk_non_pk_sort_order : public opf::sorter {
public:
    bool do_it(const opf::object* a, const opf::object* b) const override;
};

// Texts ignoring case.
struct owner_string_sort_name_no_case {
    bool operator()(const std::string& a, const std::string& b) const;
};

// `base` (may be null) narrowed: without the script types unless
// `keepScripts`, without the graphics types unless `keepGraphics`, and
// without the template types unless `keepTemplates` (a template type that is
// also a model-explorer type stays). With all three kept, `base` itself. The
// caller owns the result.
opf::meta_filter_ptr addMiscFilters(opf::meta_filter_ptr base, bool keepScripts, bool keepGraphics, bool keepTemplates);

}  // namespace nbx::NBXFiltersSorters
