#pragma once
// The program's version, as its about box and its update check show it.

#include <QString>
#include <cstdint>

namespace qm::shell {

struct ProductVersion {
    std::uint32_t major = 4;
    std::uint32_t minor = 1;
    std::uint32_t third = 0;
    std::uint32_t fourth = 0;
};

ProductVersion productVersion();
// major.minor.third
QString versionText(const ProductVersion& version);
// The fourth word in decimal.
QString buildText(const ProductVersion& version);
// The build number the update check compares: fourth + third * 10 +
// minor * 100 + major * 1000 (4.1.0.5 is build 4105).
std::uint32_t buildNumber(const ProductVersion& version);
// The program's legal notice line.
QString noticeText();

}  // namespace qm::shell
