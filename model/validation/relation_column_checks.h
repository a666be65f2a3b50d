#pragma once
// The checks of the categories "Relationship", columns (attributes), "Key"
// and "Index": migrated columns, role names, foreign-key indexes, datatypes,
// comments, defaults, key and index columns.

#include <string>
#include <vector>

#include "validation/object_checks.h"

namespace nbx::validation {

// 301: a recursive relation whose foreign key pairs a key column with itself
// instead of a role-named column of its own.
class NBXRecursiveRelWithNoRolename final : public named_check {
public:
    explicit NBXRecursiveRelWithNoRolename(std::string name) : named_check(301, std::move(name), false) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;
};

// 302: relations without a column pair.
class NBXRelsNoMigratedColumns final : public named_check {
public:
    explicit NBXRelsNoMigratedColumns(std::string name) : named_check(302, std::move(name), true) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;
};

// 303: relations whose foreign-key columns no index of the child table
// begins with.
class NBXRelsWithNoFKIndex final : public named_check {
public:
    NBXRelsWithNoFKIndex() : named_check(303, "Relationships Without A Non-Redundant FK Index", false) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;
};

// 401: foreign-key columns of another datatype than their parent column.
class NBXFKColumnsWithMismatchedDatatype final : public named_check {
public:
    explicit NBXFKColumnsWithMismatchedDatatype(std::string name) : named_check(401, std::move(name), false) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;
};

// 402: a precision greater than the column's length.
class NBXColumnsWithPrecisionHigherThanMaxLength final : public named_check {
public:
    NBXColumnsWithPrecisionHigherThanMaxLength() : named_check(402, "Columns With Precision > Maximum Length", true) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;
};

// 403: columns that hold a datatype of their own rather than take it from a
// domain or type.
class NBXFKColumnsWithLocallyDefinedDatatype final : public named_check {
public:
    explicit NBXFKColumnsWithLocallyDefinedDatatype(std::string name) : named_check(403, std::move(name), false) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;
};

// 404: no "Comment" (no "Definition" in a logical model).
class NBXColumnsWithNoComment final : public named_check {
public:
    explicit NBXColumnsWithNoComment(std::string name) : named_check(404, std::move(name), false) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;
};

// 405: a default that is none of the column's valid values.
class NBXColumnsDefaultNotValidValue final : public named_check {
public:
    explicit NBXColumnsDefaultNotValidValue(std::string name) : named_check(405, std::move(name), false) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;
};

// 501: keys without columns.
class NBXKeysWithNoColumns final : public named_check {
public:
    explicit NBXKeysWithNoColumns(std::string name) : named_check(501, std::move(name), true) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;
};

// 601: indexes without members.
class NBXIndexesWithNoColumns final : public named_check {
public:
    NBXIndexesWithNoColumns() : named_check(601, "Indexes With No Columns", true) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;
};

}  // namespace nbx::validation
