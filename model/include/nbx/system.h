#pragma once
// A database system: its type (a database version meta type id) and a
// three-level version, with a position kept for a caller that iterates.

#include <cstdint>

namespace nbx {

class NBXSystem {
public:
    NBXSystem() = default;
    NBXSystem(std::uint32_t type, std::int32_t version, std::int32_t sub_version, std::int32_t sub_sub_version)
        : type_(type), version_(version), sub_version_(sub_version), sub_sub_version_(sub_sub_version) {}
    NBXSystem(const NBXSystem&) = default;
    virtual ~NBXSystem() = default;

    // Copies the system, not the iterator position, which keeps its value.
    NBXSystem& operator=(const NBXSystem& other);

    // Equal systems: type and the three versions; the iterator position is
    // not compared.
    bool operator==(const NBXSystem& other) const;
    bool operator!=(const NBXSystem& other) const { return !(*this == other); }
    // Ordered by type, then version, sub version and sub-sub version: a
    // strict weak order whose equivalent records are the equal ones, so that
    // systems can key sorted containers.
    bool operator<(const NBXSystem& other) const;

    std::uint32_t type() const { return type_; }
    std::int32_t version() const { return version_; }
    std::int32_t subVersion() const { return sub_version_; }
    std::int32_t subSubVersion() const { return sub_sub_version_; }
    std::int32_t iteratorPos() const { return iterator_pos_; }

    void setType(std::uint32_t type) { type_ = type; }
    void setVersion(std::int32_t version) { version_ = version; }
    void setSubVersion(std::int32_t sub_version) { sub_version_ = sub_version; }
    void setSubSubVersion(std::int32_t sub_sub_version) { sub_sub_version_ = sub_sub_version; }
    void setIteratorPos(std::int32_t position) { iterator_pos_ = position; }

private:
    std::uint32_t type_ = 0;
    std::int32_t version_ = 0;
    std::int32_t sub_version_ = 0;
    std::int32_t sub_sub_version_ = 0;
    std::int32_t iterator_pos_ = 0;
};

}  // namespace nbx
