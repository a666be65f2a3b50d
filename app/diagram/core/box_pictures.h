#pragma once
// The pictures of boxes as the viewport last showed them, one per box and
// zoom: a box drawn again at a zoom it was drawn at before, unchanged since,
// is put back from its picture rather than laid out in text and fills once
// more. Zooming back and forth, and scrolling, then cost a copy per box.
//
// A box forgets its pictures whenever anything it shows changes; a picture
// also remembers where inside a device pixel the box stood and a stamp of
// the state the box gives it, and is never used for another. The pictures
// share one budget of memory; the ones used longest ago go first.
//
// A box that hears of its own change may set its pictures aside instead:
// they are not put back as they are, but stay (within the budget) with
// what they were drawn of, for the box to draw again only where it changed.

#include <QPixmap>
#include <QPointF>
#include <cstdint>
#include <list>
#include <map>
#include <tuple>

namespace qm::diagram {

// What a picture was drawn for, beside its box.
struct PictureKey {
    qreal scale = 1;      // device pixels per diagram unit
    qreal pixelRatio = 1; // of the surface
    QPointF offset;       // the box's origin inside its first device pixel
    std::uint64_t stamp = 0;
};

// What a picture was drawn of, for the box to tell what changed since.
struct PictureOrigin {
    std::uint64_t look = 0;     // a digest of what the box draws around its content
    std::uint64_t content = 0;  // the content's mark
    std::uint64_t drawn = 0;    // a digest of everything the content drew; 0 when it could not tell
};

class BoxPictures {
public:
    static BoxPictures& instance();

    // The picture the box left for this key; null when there is none.
    const QPixmap* find(const void* box, const PictureKey& key);
    void insert(const void* box, const PictureKey& key, const QPixmap& picture, const PictureOrigin& origin = {},
                std::uint64_t asideDrawn = 0);
    // Everything the box left: it changed, or it goes.
    void forget(const void* box);
    // The box changed and knows how: find() puts none of its pictures back,
    // takeSetAside() hands them over.
    void setAside(const void* box);
    // The picture the box set aside for this key, and what it was drawn of,
    // kept no longer (the box puts back the one it draws from it, its own
    // to draw into without a copy); a null pixmap when there is none.
    QPixmap takeSetAside(const void* box, const PictureKey& key, PictureOrigin* origin);
    // The picture set aside for this key and what it was drawn of, left
    // where it is; null when there is none.
    const QPixmap* setAsidePicture(const void* box, const PictureKey& key, PictureOrigin* origin);
    // A picture that replaces one set aside of another size keeps that one
    // as its earlier picture when `asideDrawn` tells what the set-aside one
    // shows (insert's last argument). The box's content is back to what its
    // earlier picture for this key shows (an edit undone, or redone): that
    // picture is the box's own again, now of the content's mark `content`,
    // and the one set aside becomes the earlier one. Null when the earlier
    // picture is not of this look and content.
    const QPixmap* restoreEarlier(const void* box, const PictureKey& key, std::uint64_t look, std::uint64_t drawn,
                                  std::uint64_t content);
    void clear();

    // How many pictures were drawn again in part from one set aside.
    int repairs() const { return repairs_; }
    void countRepair() { ++repairs_; }
    // How many earlier pictures were taken up again.
    int restores() const { return restores_; }

    // Bytes the pictures may take together.
    void setBudget(qint64 bytes);
    qint64 budget() const { return budget_; }
    qint64 used() const { return used_; }
    int count() const { return static_cast<int>(entries_.size()); }

    // Off: every box draws a new picture each time, neither using nor
    // keeping one; the pictures kept stay for when it is on again (to
    // compare them with boxes drawn afresh).
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

private:
    // Box, scale and pixel ratio in millionths: one picture for each.
    using Slot = std::tuple<const void*, std::int64_t, std::int64_t>;
    struct Entry {
        PictureKey key;
        QPixmap picture;
        qint64 bytes = 0;
        std::list<Slot>::iterator age;
        PictureOrigin origin;
        bool setAside = false;
        // The picture of what the box showed before its last change of size.
        QPixmap earlier;
        PictureOrigin earlierOrigin;
    };
    // The entry for this key, a live one or one set aside; stale ones go.
    std::map<Slot, Entry>::iterator entryFor(const void* box, const PictureKey& key);
    static Slot slotOf(const void* box, const PictureKey& key);
    static qint64 bytesOf(const QPixmap& picture);
    void drop(std::map<Slot, Entry>::iterator at);
    void keepWithinBudget();

    std::map<Slot, Entry> entries_;
    std::list<Slot> byAge_;  // the most recently used first
    qint64 used_ = 0;
    qint64 budget_ = qint64(160) * 1024 * 1024;
    bool enabled_ = true;
    int repairs_ = 0;
    int restores_ = 0;
};

}  // namespace qm::diagram
