#pragma once
// The byte-stream values inside the layout files: little-endian 32-bit
// integers and counted byte strings. Three kinds are the frame's own: the
// expanded property-page groups, the display states of the diagrams and the
// placement of a diagram window. A damaged stream is refused whole: the
// reader answers false and the value in memory stays as it was.

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>

namespace qm::shell {

class LayoutBlobWriter {
public:
    void writeInt(std::int32_t value);
    void writeBytes(const QByteArray& bytes);  // the length, then the bytes
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

class LayoutBlobReader {
public:
    explicit LayoutBlobReader(const QByteArray& bytes) : bytes_(bytes) {}
    bool readInt(std::int32_t& value);
    bool readBytes(QByteArray& bytes);
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

// The groups of the property pages the user left expanded, per key (the
// page framework chooses the keys).
class PropertyGroupMemory {
public:
    bool isExpanded(int key, const QString& name) const;
    // Appends the name when the key's list lacks it.
    void add(int key, const QString& name);
    // Removes the first occurrence of the name.
    void remove(int key, const QString& name);
    const std::map<int, QStringList>& groups() const { return groups_; }

    // Version 1, the number of keys; per key the key, the number of names and
    // each name as its length and UTF-8 bytes. A key without names is kept.
    QByteArray toBlob() const;
    // Replaces the content; false for a damaged blob (nothing changes).
    bool fromBlob(const QByteArray& blob);

private:
    std::map<int, QStringList> groups_;
};

// A byte stream per model view id, as a diagram writes its display state.
class DiagramDisplayStates {
public:
    // The stream replaces the id's entry; an empty stream removes it.
    void record(std::uint32_t modelViewId, const QByteArray& state);
    QByteArray state(std::uint32_t modelViewId) const;
    // Drops the entries whose model view the predicate says is gone.
    template <typename IsGone>
    void dropWhere(IsGone isGone) {
        std::erase_if(states_, [&](const auto& entry) { return isGone(entry.first); });
    }
    void clear() { states_.clear(); }
    bool empty() const { return states_.empty(); }
    std::size_t size() const { return states_.size(); }

    // The version, the number of entries; per entry the id, the length and
    // the bytes.
    QByteArray toBlob(std::int32_t version) const;
    // Replaces the content; false for a damaged blob or another version.
    bool fromBlob(const QByteArray& blob, std::int32_t version);

private:
    std::map<std::uint32_t, QByteArray> states_;
};

// The placement of a diagram window: 44 bytes, length 44, flags, show
// command (1 normal, 2 minimised, 3 maximised), the minimised and the
// maximised position (x, y) and the normal rectangle (left, top, right,
// bottom).
struct WindowPlacement {
    enum ShowCommand : std::int32_t { showNormal = 1, showMinimized = 2, showMaximized = 3 };
    std::int32_t flags = 0;
    std::int32_t showCommand = showNormal;
    QPoint minPosition{-1, -1};
    QPoint maxPosition{-1, -1};
    QRect normalPosition;

    QByteArray toBlob() const;
    // False unless the blob is a whole 44-byte record.
    bool fromBlob(const QByteArray& blob);
};

// A model view id as the 4 bytes the workspace stores.
QByteArray modelViewIdBlob(std::uint32_t id);
bool modelViewIdFromBlob(const QByteArray& blob, std::uint32_t& id);

}  // namespace qm::shell
