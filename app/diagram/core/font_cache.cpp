#include "font_cache.h"

#include <QStringList>
#include <algorithm>

#include "nbx/object.h"

namespace qm::diagram {
namespace {

constexpr int kDefaultPointSize = 9;
constexpr qsizetype kMaxFaceName = 31;

DiagramFontKey fixedKey(int points) {
    DiagramFontKey key;
    key.faceName = QStringLiteral("Arial");
    key.height = -DiagramFontCache::pointsToLogical(points);
    return key;
}

}  // namespace

DiagramFontCache::~DiagramFontCache() { releaseAll(); }

DiagramFontCache& DiagramFontCache::instance() {
    static DiagramFontCache cache;
    return cache;
}

int DiagramFontCache::pointsToLogical(int points) { return (points * 96 + 36) / 72; }

std::unique_ptr<DiagramFontEntry> DiagramFontCache::makeEntry(const DiagramFontKey& key) {
    auto entry = std::make_unique<DiagramFontEntry>();
    entry->key = key;
    // A definition without a face leaves the face to the system, as the
    // application's own font has it. A font naming no family at all would
    // be drawn, but could not be recorded: the print preview records every
    // page, fonts included, and the recording of such a font crashes.
    QFont font;
    if (!key.faceName.isEmpty()) font.setFamilies(QStringList{key.faceName});
    font.setPixelSize(std::max(1, -key.height));
    if (key.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(key.weight, 1, 1000)));
    font.setItalic(key.italic);
    font.setUnderline(key.underline);
    font.setStrikeOut(key.strikeOut);
    entry->font = font;
    return entry;
}

DiagramFontEntry* DiagramFontCache::acquire(const opf::object* o, const FontPropertyIds& ids) {
    if (o == nullptr) return nullptr;
    DiagramFontKey key;
    key.faceName = QString::fromStdString(nbx::NBXObject::stringProp(o, ids.name)).left(kMaxFaceName);
    bool found = false;
    const int size = nbx::NBXObject::intProp(o, ids.size, &found);
    key.height = -pointsToLogical(found ? size : kDefaultPointSize);
    key.weight = nbx::NBXObject::intProp(o, ids.weight);
    key.italic = nbx::NBXObject::boolProp(o, ids.italic, false);
    key.underline = nbx::NBXObject::boolProp(o, ids.underline, false);
    key.strikeOut = ids.strikeOut != 0 && nbx::NBXObject::boolProp(o, ids.strikeOut, false);
    for (const auto& entry : entries_)
        if (entry->key == key) return entry.get();
    entries_.push_back(makeEntry(key));
    return entries_.back().get();
}

void DiagramFontCache::release(DiagramFontEntry* entry) {
    if (entry == nullptr || entry == default_.get() || entry == print_.get()) return;
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [entry](const auto& e) { return e.get() == entry; });
    if (found == entries_.end()) return;
    if (--entry->useCount <= 0) entries_.erase(found);
}

DiagramFontEntry* DiagramFontCache::defaultFont() {
    if (!default_) default_ = makeEntry(fixedKey(10));
    return default_.get();
}

void DiagramFontCache::scaleDefaultFont(int percent) {
    DiagramFontEntry* entry = defaultFont();
    DiagramFontKey key = entry->key;
    key.height = -pointsToLogical(std::max(1, 9 * percent / 100));
    if (key == entry->key) return;
    entry->key = key;
    entry->font = makeEntry(key)->font;
}

DiagramFontEntry* DiagramFontCache::printFont() {
    if (!print_) print_ = makeEntry(fixedKey(12));
    return print_.get();
}

void DiagramFontCache::releaseAll() {
    entries_.clear();
    default_.reset();
    print_.reset();
}

bool holdFont(DiagramFontCache& cache, DiagramFontEntry*& held, const opf::object* o, const FontPropertyIds& ids) {
    DiagramFontEntry* entry = cache.acquire(o, ids);
    if (entry == held) return false;
    if (held != nullptr) cache.release(held);
    held = entry;
    if (held != nullptr) ++held->useCount;
    return true;
}

}  // namespace qm::diagram
