#include "box_pictures.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

namespace qm::diagram {

namespace {

std::int64_t millionths(qreal value) { return std::llround(value * 1e6); }

bool sameKey(const PictureKey& a, const PictureKey& b) {
    return a.stamp == b.stamp && std::abs(a.offset.x() - b.offset.x()) < 1e-6 &&
           std::abs(a.offset.y() - b.offset.y()) < 1e-6;
}

}  // namespace

BoxPictures& BoxPictures::instance() {
    static BoxPictures pictures;
    // The pictures go with the application, before the process's statics.
    static const bool cleared = [] {
        if (QCoreApplication::instance() != nullptr) qAddPostRoutine([] { pictures.clear(); });
        return true;
    }();
    (void)cleared;
    return pictures;
}

BoxPictures::Slot BoxPictures::slotOf(const void* box, const PictureKey& key) {
    return {box, millionths(key.scale), millionths(key.pixelRatio)};
}

std::map<BoxPictures::Slot, BoxPictures::Entry>::iterator BoxPictures::entryFor(const void* box,
                                                                                const PictureKey& key) {
    const auto at = entries_.find(slotOf(box, key));
    if (at == entries_.end()) return at;
    if (!sameKey(at->second.key, key)) {
        drop(at);
        return entries_.end();
    }
    byAge_.splice(byAge_.begin(), byAge_, at->second.age);
    return at;
}

const QPixmap* BoxPictures::find(const void* box, const PictureKey& key) {
    if (!enabled_) return nullptr;
    const auto at = entryFor(box, key);
    return at != entries_.end() && !at->second.setAside ? &at->second.picture : nullptr;
}

QPixmap BoxPictures::takeSetAside(const void* box, const PictureKey& key, PictureOrigin* origin) {
    if (!enabled_) return {};
    const auto at = entryFor(box, key);
    if (at == entries_.end() || !at->second.setAside) return {};
    if (origin != nullptr) *origin = at->second.origin;
    QPixmap picture = std::move(at->second.picture);
    drop(at);
    return picture;
}

const QPixmap* BoxPictures::setAsidePicture(const void* box, const PictureKey& key, PictureOrigin* origin) {
    if (!enabled_) return nullptr;
    const auto at = entryFor(box, key);
    if (at == entries_.end() || !at->second.setAside) return nullptr;
    if (origin != nullptr) *origin = at->second.origin;
    return &at->second.picture;
}

const QPixmap* BoxPictures::restoreEarlier(const void* box, const PictureKey& key, std::uint64_t look,
                                           std::uint64_t drawn, std::uint64_t content) {
    if (!enabled_ || drawn == 0) return nullptr;
    const auto at = entryFor(box, key);
    if (at == entries_.end()) return nullptr;
    Entry& entry = at->second;
    if (!entry.setAside || entry.earlier.isNull() || entry.earlierOrigin.look != look ||
        entry.earlierOrigin.drawn != drawn)
        return nullptr;
    std::swap(entry.picture, entry.earlier);
    std::swap(entry.origin, entry.earlierOrigin);
    entry.origin.content = content;
    entry.setAside = false;
    // The one set aside is kept only when it can tell what it shows.
    if (entry.earlierOrigin.drawn == 0) {
        entry.bytes -= bytesOf(entry.earlier);
        used_ -= bytesOf(entry.earlier);
        entry.earlier = QPixmap();
    }
    ++restores_;
    return &entry.picture;
}

void BoxPictures::setAside(const void* box) {
    for (auto at = entries_.lower_bound(Slot{box, INT64_MIN, INT64_MIN});
         at != entries_.end() && std::get<0>(at->first) == box; ++at)
        at->second.setAside = true;
}

qint64 BoxPictures::bytesOf(const QPixmap& picture) {
    return qint64(picture.width()) * picture.height() * std::max(picture.depth() / 8, 1);
}

void BoxPictures::insert(const void* box, const PictureKey& key, const QPixmap& picture, const PictureOrigin& origin,
                         std::uint64_t asideDrawn) {
    if (!enabled_) return;
    const Slot slot = slotOf(box, key);
    QPixmap earlier;
    PictureOrigin earlierOrigin;
    if (const auto at = entries_.find(slot); at != entries_.end()) {
        // Set aside and not drawn into (a picture of another size): what
        // the box showed before, should it come back to it.
        const Entry& replaced = at->second;
        if (replaced.setAside && asideDrawn != 0 && asideDrawn != origin.drawn && sameKey(replaced.key, key)) {
            earlier = replaced.picture;
            earlierOrigin = replaced.origin;
            earlierOrigin.drawn = asideDrawn;
        }
        drop(at);
    }
    const qint64 bytes = bytesOf(picture);
    // A picture bigger than a quarter of the budget would push out too many others.
    if (bytes > budget_ / 4) return;
    const qint64 earlierBytes = earlier.isNull() ? 0 : bytesOf(earlier);
    byAge_.push_front(slot);
    entries_.emplace(slot, Entry{key, picture, bytes + earlierBytes, byAge_.begin(), origin, false, std::move(earlier),
                                 earlierOrigin});
    used_ += bytes + earlierBytes;
    keepWithinBudget();
}

void BoxPictures::forget(const void* box) {
    auto at = entries_.lower_bound(Slot{box, INT64_MIN, INT64_MIN});
    while (at != entries_.end() && std::get<0>(at->first) == box) {
        const auto next = std::next(at);
        drop(at);
        at = next;
    }
}

void BoxPictures::clear() {
    entries_.clear();
    byAge_.clear();
    used_ = 0;
}

void BoxPictures::setBudget(qint64 bytes) {
    budget_ = std::max<qint64>(bytes, 0);
    keepWithinBudget();
}

void BoxPictures::setEnabled(bool on) { enabled_ = on; }

void BoxPictures::drop(std::map<Slot, Entry>::iterator at) {
    used_ -= at->second.bytes;
    byAge_.erase(at->second.age);
    entries_.erase(at);
}

void BoxPictures::keepWithinBudget() {
    while (used_ > budget_ && !byAge_.empty()) drop(entries_.find(byAge_.back()));
}

}  // namespace qm::diagram
