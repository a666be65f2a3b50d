#pragma once
// The database datatype record: one built-in datatype of one database
// product version, with its length, precision and scale rules and the
// DBMS-neutral datatypes it stands for. A database version's datatype
// catalog is a vector value whose elements hold these records; datatype
// objects of a model keep a copy of theirs.

#include <cstdint>
#include <string>
#include <vector>

namespace opf {
class binary_input;
class binary_output;
class meta_object;
class vector_property;
}  // namespace opf

namespace nbx {

// The kind of a DBMS-neutral datatype. The catalogs assign the values (1
// integer, 2 decimal, 3 character, 4 binary, 5 national character, 6
// graphic, 7 date, 8 time, 9 timestamp); here they are only stored,
// written and compared.
enum OPF_ABSTRACT_META_DATATYPE : std::int32_t {};

// A neutral datatype: its kind and a number whose meaning depends on it.
struct OPFAbstractDatatype {
    OPFAbstractDatatype() = default;
    OPFAbstractDatatype(OPF_ABSTRACT_META_DATATYPE kind, std::int32_t parameter) : kind(kind), parameter(parameter) {}
    OPFAbstractDatatype(std::int32_t kind, std::int32_t parameter)
        : kind(static_cast<OPF_ABSTRACT_META_DATATYPE>(kind)), parameter(parameter) {}

    bool operator==(const OPFAbstractDatatype&) const = default;

    OPF_ABSTRACT_META_DATATYPE kind{};
    std::int32_t parameter = 0;
};

// Datatype 14 "Meta Datatype".
class NBXMetaDatatype {
public:
    NBXMetaDatatype() = default;
    explicit NBXMetaDatatype(const opf::meta_object* metaObj) : metaObj_(metaObj) {}
    // The catalogs' constructor. A datatype made this way may be indexed and
    // is no large object until the setters say otherwise.
    NBXMetaDatatype(const opf::meta_object* metaObj, std::string name, std::string owner, bool allowsLen,
                    bool requiresLen, std::int32_t defaultLen, std::int32_t defaultModelLen, std::int64_t maxLen,
                    bool allowsPrecis, bool requiresPrecis, std::int32_t defaultPrecis, std::int32_t maxPrecis,
                    bool allowsScale, bool requiresScale, std::int32_t defaultScale, std::int32_t maxScale,
                    bool internal);

    // Equal name and owner, both compared exactly; the limits and lists do
    // not take part.
    bool operator==(const NBXMetaDatatype& other) const { return name_ == other.name_ && owner_ == other.owner_; }
    bool operator!=(const NBXMetaDatatype& other) const { return !(*this == other); }

    const std::string& name() const { return name_; }
    const std::string& owner() const { return owner_; }
    const std::vector<std::string>& altNames() const { return altNames_; }
    const std::vector<std::string>& altQualifiers() const { return altQualifiers_; }
    void addAltName(std::string name) { altNames_.push_back(std::move(name)); }
    void addLenQualifier(std::string qualifier) { altQualifiers_.push_back(std::move(qualifier)); }

    bool allowsLen() const { return allowsLen_; }
    bool requiresLen() const { return requiresLen_; }
    std::int32_t defaultLen() const { return defaultLen_; }
    std::int32_t defaultModelLen() const { return defaultModelLen_; }
    std::int64_t maxLen() const { return maxLen_; }
    bool allowsPrecis() const { return allowsPrecis_; }
    bool requiresPrecis() const { return requiresPrecis_; }
    std::int32_t defaultPrecis() const { return defaultPrecis_; }
    std::int32_t maxPrecis() const { return maxPrecis_; }
    bool allowsScale() const { return allowsScale_; }
    bool requiresScale() const { return requiresScale_; }
    std::int32_t defaultScale() const { return defaultScale_; }
    std::int32_t maxScale() const { return maxScale_; }
    bool internal() const { return internal_; }
    bool canBeUsedForIndex() const { return canBeUsedForIndex_; }
    bool isLob() const { return isLob_; }
    void setCanBeUsedForIndex(bool can) { canBeUsedForIndex_ = can; }
    void setIsLob(bool lob) { isLob_ = lob; }

    // The database-version meta type whose catalog holds the record.
    const opf::meta_object* metaObj() const { return metaObj_; }

    std::vector<OPFAbstractDatatype>& represents() { return represents_; }
    const std::vector<OPFAbstractDatatype>& represents() const { return represents_; }
    // True when an entry of `represents` has that kind.
    bool represents(OPF_ABSTRACT_META_DATATYPE kind) const;
    // True when the text names this datatype, ignoring ASCII case: the name,
    // or, unless `nameOnly`, one of the alternative names. A null text names
    // nothing.
    bool matches(const char* text, bool nameOnly) const;

    // The text form: every field followed by a comma, then the alternative
    // names, the length qualifiers and the neutral datatypes in parentheses.
    // Never read back.
    std::string text() const;

    // The stored form. Reading sets the scalar fields and appends to the
    // three lists; a damaged input is refused (false) and changes nothing.
    void write(opf::binary_output& out) const;
    bool read(opf::binary_input& in);

private:
    std::string name_;
    std::string owner_;
    bool allowsLen_ = false;
    bool requiresLen_ = false;
    std::int32_t defaultLen_ = 0;
    std::int32_t defaultModelLen_ = 0;
    std::int64_t maxLen_ = 0;
    bool allowsPrecis_ = false;
    bool requiresPrecis_ = false;
    std::int32_t defaultPrecis_ = 0;
    std::int32_t maxPrecis_ = 0;
    bool allowsScale_ = false;
    bool requiresScale_ = false;
    std::int32_t defaultScale_ = 0;
    std::int32_t maxScale_ = 0;
    bool internal_ = false;
    bool canBeUsedForIndex_ = true;
    bool isLob_ = false;
    const opf::meta_object* metaObj_ = nullptr;
    std::vector<std::string> altNames_;
    std::vector<std::string> altQualifiers_;
    std::vector<OPFAbstractDatatype> represents_;
};

// Datatype matching over a catalog, searched in element order. A null
// catalog, and elements that hold no datatype record, are passed over.

// The first record that `matches` the name; false and `out` unchanged when
// there is none.
bool findDatatype(const opf::vector_property* catalog, const std::string& name, NBXMetaDatatype& out, bool nameOnly);
// A copy of every record once per entry of `represents` with the kind of
// `neutral` (the parameter is not compared).
std::vector<NBXMetaDatatype> findMetaDatatypes(const opf::vector_property* catalog, const OPFAbstractDatatype& neutral);
// The first record whose first `represents` entry equals `neutral` in kind and
// parameter; false and `out` unchanged when there is none.
bool findPerfectMatchMetaDatatypes(const opf::vector_property* catalog, const OPFAbstractDatatype& neutral,
                                   NBXMetaDatatype& out);

// A NUMBER with a precision and a scale of 0 (no scale given) becomes an
// INTEGER of the same length, precision 0 and scale 0, each given. False,
// writing nothing, for any other datatype.
bool transformDatatype(const std::string& name, std::int32_t length, bool hasLength, std::int32_t precision,
                       bool hasPrecision, std::int32_t scale, bool hasScale, std::string& newName,
                       std::int32_t& newLength, bool& newHasLength, std::int32_t& newPrecision, bool& newHasPrecision,
                       std::int32_t& newScale, bool& newHasScale);
// True exactly for a NUMBER with a precision and a scale of 0 against an
// INTEGER without a scale: the one pair the library treats as the same
// datatype across products.
bool datatypeEquivalence(const std::string& name1, std::int32_t length1, bool hasLength1, std::int32_t precision1,
                         bool hasPrecision1, std::int32_t scale1, bool hasScale1, const std::string& name2,
                         std::int32_t length2, bool hasLength2, std::int32_t precision2, bool hasPrecision2,
                         std::int32_t scale2, bool hasScale2);

}  // namespace nbx
