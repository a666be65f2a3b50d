#include "box_backgrounds.h"

#include <QCoreApplication>
#include <QHashFunctions>

namespace qm::diagram {

std::size_t BackgroundKeyHash::operator()(const BackgroundKey& key) const {
    return std::apply([](const auto&... field) { return qHashMulti(0, field...); }, key.tied());
}

BoxBackgrounds& BoxBackgrounds::instance() {
    static BoxBackgrounds backgrounds;
    // The images go with the application, before the process's statics.
    static const bool cleared = [] {
        if (QCoreApplication::instance() != nullptr) qAddPostRoutine([] { backgrounds.clear(); });
        return true;
    }();
    (void)cleared;
    return backgrounds;
}

void BoxBackgrounds::insert(const BackgroundKey& key, const QImage& image) {
    // One image bigger than a quarter of the budget would push out too many others.
    if (!enabled_ || image.sizeInBytes() > kept_.budget() / 4) return;
    kept_.insert(key, image, image.sizeInBytes());
}

}  // namespace qm::diagram
