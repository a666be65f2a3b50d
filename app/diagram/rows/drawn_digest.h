#pragma once
// A digest of what a row draws: its texts, pictures, sizes, fonts and
// colours folded into one number, so that the rows a layout left drawing as
// they did can be told from those it changed without keeping what they drew.

#include <QColor>
#include <QFont>
#include <QRect>
#include <cstdint>
#include <functional>
#include <string>

namespace qm::diagram::rows {

class DrawnDigest {
public:
    void add(std::uint64_t v) { value_ ^= v + 0x9e3779b97f4a7c15ULL + (value_ << 6) + (value_ >> 2); }
    void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
    void add(bool v) { add(std::uint64_t{v ? 1u : 2u}); }
    void add(const std::string& s) { add(static_cast<std::uint64_t>(std::hash<std::string>{}(s))); }
    void add(const QColor& c) { add(static_cast<std::uint64_t>(c.rgba64())); }
    void add(const QFont& f) { add(static_cast<std::uint64_t>(qHash(f))); }
    void add(const QRect& r) {
        add(r.x());
        add(r.y());
        add(r.width());
        add(r.height());
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0;
};

}  // namespace qm::diagram::rows
