#include <utility>

#include "nbx/meta_datatype.h"
#include "opf/binary_io.h"
#include "opf/number_text.h"

namespace nbx {
namespace {

// Smallest stored size of a list entry: a string's length, or a neutral
// datatype's kind and parameter.
constexpr std::size_t stored_string_size = 4;
constexpr std::size_t stored_neutral_size = 8;

const char* flag_text(bool flag) { return flag ? "True" : "False"; }

bool read_strings(opf::binary_input& in, std::vector<std::string>& out) {
    std::uint32_t count = 0;
    if (!in.read_uint32(count) || !in.can_hold(count, stored_string_size)) return false;
    out.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string s;
        if (!in.read_string(s)) return false;
        out.push_back(std::move(s));
    }
    return true;
}

void write_strings(opf::binary_output& out, const std::vector<std::string>& strings) {
    out.write_uint32(static_cast<std::uint32_t>(strings.size()));
    for (const std::string& s : strings) out.write_string(s);
}

}  // namespace

NBXMetaDatatype::NBXMetaDatatype(const opf::meta_object* metaObj, std::string name, std::string owner, bool allowsLen,
                                 bool requiresLen, std::int32_t defaultLen, std::int32_t defaultModelLen,
                                 std::int64_t maxLen, bool allowsPrecis, bool requiresPrecis,
                                 std::int32_t defaultPrecis, std::int32_t maxPrecis, bool allowsScale,
                                 bool requiresScale, std::int32_t defaultScale, std::int32_t maxScale, bool internal)
    : name_(std::move(name)),
      owner_(std::move(owner)),
      allowsLen_(allowsLen),
      requiresLen_(requiresLen),
      defaultLen_(defaultLen),
      defaultModelLen_(defaultModelLen),
      maxLen_(maxLen),
      allowsPrecis_(allowsPrecis),
      requiresPrecis_(requiresPrecis),
      defaultPrecis_(defaultPrecis),
      maxPrecis_(maxPrecis),
      allowsScale_(allowsScale),
      requiresScale_(requiresScale),
      defaultScale_(defaultScale),
      maxScale_(maxScale),
      internal_(internal),
      metaObj_(metaObj) {}

std::string NBXMetaDatatype::text() const {
    std::string out;
    const auto field = [&out](const std::string& s) {
        out += s;
        out += ',';
    };
    const auto number = [&field](std::int64_t n) { field(opf::format_int(n)); };
    const auto flag = [&field](bool b) { field(flag_text(b)); };
    field(name_);
    field(owner_);
    flag(allowsLen_);
    flag(requiresLen_);
    number(defaultLen_);
    number(defaultModelLen_);
    number(maxLen_);
    flag(allowsPrecis_);
    flag(requiresPrecis_);
    number(defaultPrecis_);
    number(maxPrecis_);
    flag(allowsScale_);
    flag(requiresScale_);
    number(defaultScale_);
    number(maxScale_);
    flag(internal_);
    flag(canBeUsedForIndex_);
    flag(isLob_);
    out += '(';
    for (const std::string& s : altNames_) field(s);
    out += "),(";
    for (const std::string& s : altQualifiers_) field(s);
    out += "),(";
    for (const OPFAbstractDatatype& d : represents_) {
        number(d.kind);
        number(d.parameter);
    }
    out += ')';
    return out;
}

void NBXMetaDatatype::write(opf::binary_output& out) const {
    out.write_string(name_);
    out.write_string(owner_);
    out.write_byte(allowsLen_ ? 1 : 0);
    out.write_byte(requiresLen_ ? 1 : 0);
    out.write_int32(defaultLen_);
    out.write_int32(defaultModelLen_);
    out.write_int64(maxLen_);
    out.write_byte(allowsPrecis_ ? 1 : 0);
    out.write_byte(requiresPrecis_ ? 1 : 0);
    out.write_int32(defaultPrecis_);
    out.write_int32(maxPrecis_);
    out.write_byte(allowsScale_ ? 1 : 0);
    out.write_byte(requiresScale_ ? 1 : 0);
    out.write_int32(defaultScale_);
    out.write_int32(maxScale_);
    out.write_byte(internal_ ? 1 : 0);
    out.write_byte(canBeUsedForIndex_ ? 1 : 0);
    out.write_byte(isLob_ ? 1 : 0);
    write_strings(out, altNames_);
    write_strings(out, altQualifiers_);
    out.write_uint32(static_cast<std::uint32_t>(represents_.size()));
    for (const OPFAbstractDatatype& d : represents_) {
        out.write_int32(d.kind);
        out.write_int32(d.parameter);
    }
}

bool NBXMetaDatatype::read(opf::binary_input& in) {
    // Everything is read into a scratch record first: a damaged input
    // changes nothing. The meta type is not stored and stays as it is.
    NBXMetaDatatype r;
    const bool scalars_read =
        in.read_string(r.name_) && in.read_string(r.owner_) && in.read_bool(r.allowsLen_) &&
        in.read_bool(r.requiresLen_) && in.read_int32(r.defaultLen_) && in.read_int32(r.defaultModelLen_) &&
        in.read_int64(r.maxLen_) && in.read_bool(r.allowsPrecis_) && in.read_bool(r.requiresPrecis_) &&
        in.read_int32(r.defaultPrecis_) && in.read_int32(r.maxPrecis_) && in.read_bool(r.allowsScale_) &&
        in.read_bool(r.requiresScale_) && in.read_int32(r.defaultScale_) && in.read_int32(r.maxScale_) &&
        in.read_bool(r.internal_) && in.read_bool(r.canBeUsedForIndex_) && in.read_bool(r.isLob_);
    if (!scalars_read || !read_strings(in, r.altNames_) || !read_strings(in, r.altQualifiers_)) return false;
    std::uint32_t count = 0;
    if (!in.read_uint32(count) || !in.can_hold(count, stored_neutral_size)) return false;
    r.represents_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::int32_t kind = 0;
        std::int32_t parameter = 0;
        if (!in.read_int32(kind) || !in.read_int32(parameter)) return false;
        r.represents_.emplace_back(kind, parameter);
    }

    // The lists add to those the record holds.
    r.metaObj_ = metaObj_;
    r.altNames_.insert(r.altNames_.begin(), altNames_.begin(), altNames_.end());
    r.altQualifiers_.insert(r.altQualifiers_.begin(), altQualifiers_.begin(), altQualifiers_.end());
    r.represents_.insert(r.represents_.begin(), represents_.begin(), represents_.end());
    *this = std::move(r);
    return true;
}

}  // namespace nbx
