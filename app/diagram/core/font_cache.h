#pragma once
// The fonts of diagrams, shared: rows, headers and names are drawn in a
// handful of distinct fonts, each described by five or six properties of
// some model object (a diagram, a displayed property, a figure). A holder
// asks for the font a set of properties describes, takes one use of the
// shared entry and gives it back when its properties change or it goes; the
// entry lives while someone uses it.

#include <QFont>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace opf {
class object;
}

namespace qm::diagram {

struct DiagramFontKey {
    QString faceName;  // at most 31 characters, compared with case
    int height = 0;    // minus the size in logical units
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const DiagramFontKey&) const = default;
};

struct DiagramFontEntry {
    DiagramFontKey key;
    QFont font;
    int useCount = 0;
};

// The property ids that describe a font on an object; strikeOut 0 when the
// object has none.
struct FontPropertyIds {
    std::uint32_t name = 0;
    std::uint32_t size = 0;
    std::uint32_t weight = 0;
    std::uint32_t italic = 0;
    std::uint32_t underline = 0;
    std::uint32_t strikeOut = 0;
};

class DiagramFontCache {
public:
    DiagramFontCache() = default;
    ~DiagramFontCache();
    DiagramFontCache(const DiagramFontCache&) = delete;
    DiagramFontCache& operator=(const DiagramFontCache&) = delete;

    // The one cache of the program.
    static DiagramFontCache& instance();

    // The entry for the font the object's properties describe (size 9
    // points when it has none); null for a null object. Takes no use.
    DiagramFontEntry* acquire(const opf::object* o, const FontPropertyIds& ids);
    // Gives one use back; the last use deletes the entry. The two fixed
    // entries are never released.
    void release(DiagramFontEntry* entry);
    // "Arial" 10 points for the screen and 12 points for print.
    DiagramFontEntry* defaultFont();
    DiagramFontEntry* printFont();
    // A diagram window zoomed to `percent` gives the default font 9 points
    // at that zoom: 9 x percent / 100, cut to whole points, at least 1.
    void scaleDefaultFont(int percent);
    // Deletes every entry, the fixed ones included (made again on next use).
    void releaseAll();

    std::size_t size() const { return entries_.size(); }

    // Logical units of a point size (the canvas draws at 96 units an inch).
    static int pointsToLogical(int points);

private:
    static std::unique_ptr<DiagramFontEntry> makeEntry(const DiagramFontKey& key);

    std::vector<std::unique_ptr<DiagramFontEntry>> entries_;
    std::unique_ptr<DiagramFontEntry> default_;
    std::unique_ptr<DiagramFontEntry> print_;
};

// What a holder does: acquire for its current properties; keep the held
// entry when it is the same, else release it and take one use of the new.
// Answers whether the held entry changed.
bool holdFont(DiagramFontCache& cache, DiagramFontEntry*& held, const opf::object* o, const FontPropertyIds& ids);

}  // namespace qm::diagram
