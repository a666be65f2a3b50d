#include "dialogs/product_version.h"

namespace qm::shell {

ProductVersion productVersion() { return {}; }

QString versionText(const ProductVersion& version) {
    return QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.third);
}

QString buildText(const ProductVersion& version) { return QString::number(version.fourth); }

std::uint32_t buildNumber(const ProductVersion& version) {
    return version.fourth + version.third * 10 + version.minor * 100 + version.major * 1000;
}

QString noticeText() { return QStringLiteral("Copyright (C) Quillmarsh. All rights reserved."); }

}  // namespace qm::shell
