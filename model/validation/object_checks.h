#pragma once
// The checks of the categories "General", tables (entities) and views: names,
// completeness, model subsets, comments, keys, columns and duplicates.

#include <cstdint>
#include <string>
#include <vector>

#include "nbx/model_validators.h"

namespace nbx::validation {

// A check whose id, name and severity are given when it is created.
class named_check : public NBXModelValidator {
public:
    named_check(int id, std::string name, bool is_error) : id_(id), name_(std::move(name)), is_error_(is_error) {}
    int id() const override { return id_; }
    std::string name() const override { return name_; }
    bool isError() const override { return is_error_; }

private:
    int id_;
    std::string name_;
    bool is_error_;
};

// 1: objects that still carry the name they were created with ("Table_12").
class NBXObjectWithDefaultName final : public named_check {
public:
    NBXObjectWithDefaultName() : named_check(1, "Objects With Default Name", false) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;
    // The name is the meta type's name, an underscore and nothing but digits.
    static bool isDefaultName(const std::string& name, const std::string& type_name);
};

// 2: objects the completeness rules find incomplete; the message is the reason.
class NBXIncompleteObject final : public named_check {
public:
    NBXIncompleteObject() : named_check(2, "Incomplete Objects", false) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;
};

// 3: names longer than the naming option allows, names the database cannot
// hold (NBXDatabase::nameCannotBeHeld), or holding characters the database
// must quote.
class NBXNonStandardNameObject final : public named_check {
public:
    NBXNonStandardNameObject() : named_check(3, "Objects With Non-Standard Names", true) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;
};

// 4: tables, views and materialized views drawn in no model subset.
class NBXTablesInNoModelSubset final : public named_check {
public:
    explicit NBXTablesInNoModelSubset(std::string name) : named_check(4, std::move(name), false) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;
};

// 101, 201: no "Comment" (no "Definition" in a logical model).
class NBXObjectsNoComments final : public named_check {
public:
    NBXObjectsNoComments(int id, std::string name, std::vector<std::uint32_t> types)
        : named_check(id, std::move(name), false), types_(std::move(types)) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;

private:
    std::vector<std::uint32_t> types_;
};

// 102, 202: no "Primary Key".
class NBXObjectsNoPK final : public named_check {
public:
    NBXObjectsNoPK(int id, std::string name, std::vector<std::uint32_t> types)
        : named_check(id, std::move(name), false), types_(std::move(types)) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;

private:
    std::vector<std::uint32_t> types_;
};

// 103, 203: no child of the object's column type.
class NBXObjectsNoColumns final : public named_check {
public:
    NBXObjectsNoColumns(int id, std::string name, std::vector<std::uint32_t> types)
        : named_check(id, std::move(name), true), types_(std::move(types)) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;

private:
    std::vector<std::uint32_t> types_;
};

// 104, 204, 205: top-level objects of one type with the same name (and
// owner). Every object with an earlier one of the same name and owner in
// name order is a finding, wherever it sorts among objects of other owners.
class NBXDuplicateObjects final : public named_check {
public:
    NBXDuplicateObjects(int id, std::string name, std::uint32_t type, bool case_sensitive, bool use_owner)
        : named_check(id, std::move(name), true), type_(type), case_sensitive_(case_sensitive), use_owner_(use_owner) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;

private:
    std::uint32_t type_;
    bool case_sensitive_;
    bool use_owner_;
};

// 105, 106: no child of any of the child types (keys, indexes).
class NBXObjectNoChildrenType final : public named_check {
public:
    NBXObjectNoChildrenType(int id, std::string name, std::vector<std::uint32_t> types,
                            std::vector<std::uint32_t> child_types)
        : named_check(id, std::move(name), false), types_(std::move(types)), child_types_(std::move(child_types)) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;

private:
    std::vector<std::uint32_t> types_;
    std::vector<std::uint32_t> child_types_;
};

}  // namespace nbx::validation
