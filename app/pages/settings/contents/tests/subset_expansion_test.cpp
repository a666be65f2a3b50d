// The stream the window's layout file keeps the model subset trees' open
// rows in: its bytes, and damaged streams refused whole.

#include <gtest/gtest.h>

#include <QByteArray>

#include "contents/subset_tree_expansion.h"

namespace qm::pages::settings {
namespace {

QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(static_cast<char>(v));
    return out;
}

TEST(SubsetTreeExpansionStream, RecordsAreWrittenAsVersionCountAndSixBytesEach) {
    subsetTreeExpansionRecords() = {{6, false, true}, {0x01020304, true, false}};
    const QByteArray expected = bytesOf({1, 0, 0, 0, 2, 0, 0, 0,  // version 1, two records
                                         6, 0, 0, 0, 0, 1,        // tables: objects folder open
                                         4, 3, 2, 1, 1, 0});      // filters folder open
    EXPECT_EQ(saveModelSubsetTreeExpands().toHex().toStdString(), expected.toHex().toStdString());
    subsetTreeExpansionRecords().clear();
    ASSERT_TRUE(loadModelSubsetTreeExpands(expected));
    const std::vector<SubsetTreeExpansion> back{{6, false, true}, {0x01020304, true, false}};
    EXPECT_EQ(subsetTreeExpansionRecords(), back);
}

TEST(SubsetTreeExpansionStream, ADamagedStreamIsRefusedAndTheRecordsStay) {
    struct Case {
        const char* what;
        QByteArray stream;
        bool read;
        std::size_t records;  // after
    };
    const Case cases[] = {
        {"empty", {}, false, 1},
        {"header cut short", bytesOf({1, 0, 0, 0, 1, 0}), false, 1},
        {"count beyond the bytes", bytesOf({1, 0, 0, 0, 2, 0, 0, 0, 6, 0, 0, 0, 1, 1}), false, 1},
        {"negative count", bytesOf({1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}), false, 1},
        {"huge count", bytesOf({1, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f, 6, 0, 0, 0, 1, 1}), false, 1},
        {"bytes left over", bytesOf({1, 0, 0, 0, 1, 0, 0, 0, 6, 0, 0, 0, 1, 1, 9}), false, 1},
        {"a flag that is no flag", bytesOf({1, 0, 0, 0, 1, 0, 0, 0, 6, 0, 0, 0, 2, 1}), false, 1},
        {"another version, read as this one", bytesOf({7, 0, 0, 0, 1, 0, 0, 0, 14, 0, 0, 0, 1, 1}), true, 1},
        {"no records", bytesOf({1, 0, 0, 0, 0, 0, 0, 0}), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        subsetTreeExpansionRecords() = {{75, true, true}};
        EXPECT_EQ(loadModelSubsetTreeExpands(c.stream), c.read);
        EXPECT_EQ(subsetTreeExpansionRecords().size(), c.records);
        if (!c.read) { EXPECT_EQ(subsetTreeExpansionRecords().front().objectType, 75u) << "kept as it was"; }
    }
    subsetTreeExpansionRecords().clear();
}

}  // namespace
}  // namespace qm::pages::settings
