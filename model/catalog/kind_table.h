#pragma once
// The database kinds and their families: which meta class stands for which
// product version, what each version is called, what it derives from, and
// what a family shares. Every per-kind answer of the catalog starts here,
// except those the version types declare themselves (display name, version
// attribute, datatype catalog, default type name, predecessor), which are
// read from them (version_types.h); the rows repeat those, and a test keeps
// the two in agreement.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace nbx::catalog {

enum class family {
    oracle,
    mysql,
    odbc,
    sql_server,
    sql_server_compact,
    db2_luw,
    db2_zos,
    access,
    postgresql,
    logical,
    conceptual,
    ctree,
};

// One database kind, a DBMS version meta class.
struct kind_row {
    std::uint32_t kind;
    family kind_family;
    std::string_view class_name;
    std::string_view display_name;    // empty: the base class's
    std::uint32_t base;               // the predecessor in the family, or 34 Generic Database
    std::uint32_t version_attribute;  // 0: the base class's
};

// What the kinds of one family share.
struct family_row {
    family id;
    std::string_view scripts_folder;
    std::string_view default_type_name;
    std::uint32_t dbms_name_attribute;
};

// Kind 253, the second SQL Server Compact kind: counted with 254 by every
// family test and table, but no meta class stands for it.
inline constexpr std::uint32_t sql_server_ce30_kind = 253;

// The rows of the kinds that have a meta class, in family order.
std::span<const kind_row> kindRows();
// The row of a kind that has a meta class; null for any other id (253 among them).
const kind_row* findKind(std::uint32_t kind);
// The family of a database kind (253 included); none for any other id.
std::optional<family> familyOf(std::uint32_t kind);
const family_row& familyRow(family f);

// True when `kind` is `first` or a later version of its family (a kind whose
// chain of bases reaches `first`). False for ids that are no database kind.
bool isSameOrLaterVersion(std::uint32_t kind, std::uint32_t first);

}  // namespace nbx::catalog
