#include "nbx/system.h"

#include <tuple>

namespace nbx {

NBXSystem& NBXSystem::operator=(const NBXSystem& other) {
    type_ = other.type_;
    version_ = other.version_;
    sub_version_ = other.sub_version_;
    sub_sub_version_ = other.sub_sub_version_;
    return *this;
}

bool NBXSystem::operator==(const NBXSystem& other) const {
    return std::tie(type_, version_, sub_version_, sub_sub_version_) ==
           std::tie(other.type_, other.version_, other.sub_version_, other.sub_sub_version_);
}

bool NBXSystem::operator<(const NBXSystem& other) const {
    return std::tie(type_, version_, sub_version_, sub_sub_version_) <
           std::tie(other.type_, other.version_, other.sub_version_, other.sub_sub_version_);
}

}  // namespace nbx
