#pragma once
// Look-ups several column and table rules share: a datatype user's built-in
// type asked once, and the model's Type of a name.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "nbx/meta_datatype.h"

namespace opf {
class object;
}

namespace nbx::NBXPropertyDependency {
class builtin_type_facts;
}

namespace nbx::columns::datatype_lookup {

// The built-in datatype names the column rules ask about. A name matches
// one ignoring case, so a Type's name is at most one of them: learnt once,
// each question about it is a compare of two numbers, where a compare of
// the texts took one per name asked.
enum class known_name : std::uint8_t {
    other,
    binary,
    char_type,
    date,
    decimal,
    enum_type,
    graphic,
    integer,
    long_type,
    longtext,
    mediumtext,
    nchar,
    ntext,
    number,
    numeric,
    nvarchar,
    ref,
    rowid,
    set,
    sysname,
    text,
    time,
    timestamp,
    tinytext,
    uniqueidentifier,
    varbinary,
    varchar,
    vargraphic,
    xml,
};
// The known name the text is, ignoring case; other when none.
known_name knownNameOf(std::string_view name);

// The datatype-user questions (NBXTypeUser) of one datatype
// user, for a caller that asks several: the built-in type, its name and its
// catalog description are each looked up once, on first use, and kept;
// while rules run, the name and description once for the run (the rules ask
// about the same few Types for every column they decide). Answers stay as
// they were when first asked, so keep one only while the user's datatype
// cannot change, and no longer than the run of rules it was made in.
class builtin_datatype {
public:
    explicit builtin_datatype(const opf::object* user) : user_(user) {}
    // The kept answers point into the object itself.
    builtin_datatype(const builtin_datatype&) = delete;
    builtin_datatype& operator=(const builtin_datatype&) = delete;

    // The built-in type; null when the datatype chain ends in none.
    opf::object* type() const;
    bool nameIs(const char* name) const;
    bool nameIsOneOf(std::initializer_list<const char*> names) const;
    bool nameIs(known_name name) const;
    bool nameIsOneOf(std::initializer_list<known_name> names) const;
    bool isLob() const;
    bool isIntegral() const;
    bool isNumeric() const;
    bool isCharacter() const;
    bool isDateTime() const;
    bool isTimestamp() const;

private:
    // The run's facts of the built-in type (null outside a run): those of
    // the Type the run answered last for this user while that answer holds,
    // without a walk to the Type.
    NBXPropertyDependency::builtin_type_facts* runFacts() const;
    const std::string& name() const;
    known_name knownName() const;
    const std::optional<NBXMetaDatatype>& description() const;
    bool representsAny(std::initializer_list<std::int32_t> kinds) const;

    const opf::object* user_;
    mutable opf::object* type_ = nullptr;
    mutable bool type_found_ = false;
    // The answers, each either the run's or computed and kept here.
    mutable const std::string* name_ = nullptr;
    mutable std::string own_name_;
    mutable std::optional<known_name> known_name_;
    mutable const std::optional<NBXMetaDatatype>* description_ = nullptr;
    mutable std::optional<NBXMetaDatatype> own_description_;
};
// The lookup several column and table rules share. The
// model's Type (55, a child of the root) of that name, ignoring case.
opf::object* modelTypeNamed(const opf::object* o, const char* name);

}  // namespace nbx::columns::datatype_lookup
