// The paint index answers, for any area, every item whose filed extent meets
// it, whatever was filed, moved, grown, taken out and put back before: the
// same items a walk over all of them finds (and, at the grain of its cells,
// a few more that the paint then culls).

#include <gtest/gtest.h>
#include <QGraphicsRectItem>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/scene_grid_index.h"

namespace qm::diagram {
namespace {

// The index beside what it was told, walked item by item.
class IndexAndWalk {
public:
    QGraphicsItem* add(const QRectF& extent) {
        items_.push_back(std::make_unique<QGraphicsRectItem>());
        QGraphicsItem* item = items_.back().get();
        place(item, extent);
        return item;
    }
    void place(QGraphicsItem* item, const QRectF& extent) {
        index_.file(item, extent);
        filed_[item] = extent;
    }
    void remove(QGraphicsItem* item) {
        EXPECT_TRUE(index_.remove(item));
        filed_.erase(item);
    }
    const SceneGridIndex& index() const { return index_; }

    // Every filed item the area meets is answered, once; none that was taken out.
    void expectAnswers(const QRectF& area, const std::string& when) const {
        const std::vector<QGraphicsItem*> answered = index_.itemsIn(area);
        const std::set<QGraphicsItem*> unique(answered.begin(), answered.end());
        EXPECT_EQ(unique.size(), answered.size()) << when << ": each item once";
        for (const auto& [item, extent] : filed_) {
            const QRectF e = extent.normalized();
            // Edges that touch meet too: a paint widens its area a little.
            const bool meets = e.left() <= area.right() && area.left() <= e.right() && e.top() <= area.bottom() &&
                               area.top() <= e.bottom();
            if (meets) {
                EXPECT_EQ(unique.count(item), 1u) << when << ": the item at " << describe(extent);
            }
        }
        for (QGraphicsItem* item : answered) EXPECT_EQ(filed_.count(item), 1u) << when << ": only filed items";
        // The extra answers are near neighbours, not the whole diagram.
        if (filed_.size() > 200 && area.width() < 1000 && area.height() < 1000) {
            EXPECT_LT(answered.size(), filed_.size() / 4) << when;
        }
    }

    static std::string describe(const QRectF& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    }

private:
    std::vector<std::unique_ptr<QGraphicsItem>> items_;
    std::map<QGraphicsItem*, QRectF> filed_;
    SceneGridIndex index_;
};

// Areas of a paint, from a strip of a scroll to a zoom far out, across the
// origin and far beyond the diagram.
const std::vector<QRectF>& probeAreas() {
    static const std::vector<QRectF> areas = [] {
        std::vector<QRectF> out;
        for (int y = -1200; y < 6000; y += 700)
            for (int x = -1200; x < 6000; x += 900) out.emplace_back(x, y, 992, 661);
        out.emplace_back(0, 400, 992, 120);        // a scroll's strip
        out.emplace_back(-50000, -50000, 100000, 100000);  // a zoom far out
        out.emplace_back(255.5, 255.5, 1, 1);      // a corner of four cells
        out.emplace_back(1e12, 1e12, 10, 10);      // far off the grid's range
        return out;
    }();
    return areas;
}

TEST(SceneGridIndex, AnswersWhatAWalkFindsAfterEachKindOfChange) {
    IndexAndWalk d;
    // A diagram of 20 by 20 boxes 300 apart and the lines between them.
    std::vector<QGraphicsItem*> boxes;
    for (int i = 0; i < 400; ++i) boxes.push_back(d.add(QRectF((i % 20) * 300 + 20, (i / 20) * 300 + 20, 180, 220)));
    std::vector<QGraphicsItem*> lines;
    for (int i = 1; i < 400; ++i)
        lines.push_back(d.add(QRectF((i % 20) * 300 - 100, (i / 20) * 300 + 120, 120, 2).normalized()));

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    QGraphicsItem* wide = nullptr;
    const QRectF box7(7 * 300 + 20, 20, 180, 220);
    const std::vector<Case> cases = {
        {"a box moved far", [&] { d.place(boxes[7], QRectF(5200, 5300, 180, 220)); }},
        {"the move undone", [&] { d.place(boxes[7], box7); }},
        {"a box moved within its cell", [&] { d.place(boxes[7], box7.translated(3, 2)); }},
        {"a box grown over many cells", [&] { d.place(boxes[8], QRectF(2420, 20, 1900, 1400)); }},
        {"the growth undone", [&] { d.place(boxes[8], QRectF(2420, 20, 180, 220)); }},
        {"a line whose end follows a moved box", [&] { d.place(lines[6], QRectF(1700, 120, 3500, 5200)); }},
        {"a box at negative coordinates", [&] { d.place(boxes[9], QRectF(-900, -700, 180, 220)); }},
        {"a box across the origin", [&] { d.place(boxes[10], QRectF(-90, -110, 180, 220)); }},
        {"a huge item across the whole diagram", [&] { wide = d.add(QRectF(-2000, -2000, 12000, 12000)); }},
        {"the huge item shrunk to a box", [&] { d.place(wide, QRectF(40, 40, 10, 10)); }},
        {"the huge item grown again", [&] { d.place(wide, QRectF(-2000, 3000, 12000, 10)); }},
        {"an item of no size", [&] { d.add(QRectF(512, 512, 0, 0)); }},
        {"an item taken out", [&] { d.remove(boxes[11]); }},
        {"the taking out undone", [&] { boxes[11] = d.add(QRectF(11 * 300 + 20, 20, 180, 220)); }},
        {"the huge item taken out", [&] { d.remove(wide); }},
        {"an item with no finite extent", [&] { d.add(QRectF(0, 0, qInf(), 10)); }},
        {"a box added", [&] { d.add(QRectF(6100, 6100, 180, 220)); }},
    };
    for (const QRectF& area : probeAreas()) d.expectAnswers(area, "as filed");
    for (const Case& c : cases) {
        c.change();
        for (const QRectF& area : probeAreas()) d.expectAnswers(area, c.name);
    }
}

TEST(SceneGridIndex, KeepsTheExtentEachItemWasLastFiledAt) {
    SceneGridIndex index;
    QGraphicsRectItem a;
    QGraphicsRectItem b;
    index.file(&a, QRectF(0, 0, 10, 10));
    index.file(&b, QRectF(-600, -600, 5000, 5000));
    index.file(&a, QRectF(1000, 1000, 10, 10));
    EXPECT_EQ(index.extentOf(&a), QRectF(1000, 1000, 10, 10));
    EXPECT_EQ(index.size(), 2u);
    EXPECT_TRUE(index.remove(&b));
    EXPECT_FALSE(index.remove(&b)) << "taken out once";
    EXPECT_FALSE(index.contains(&b));
    EXPECT_FALSE(index.extentOf(&b).has_value());
    const std::vector<QGraphicsItem*> near = index.itemsIn(QRectF(900, 900, 200, 200));
    EXPECT_EQ(near, std::vector<QGraphicsItem*>{&a});
    EXPECT_TRUE(index.itemsIn(QRectF(0, 0, 10, 10)).empty()) << "where it was is empty";
}

}  // namespace
}  // namespace qm::diagram
