// The Used By options as the window's layout file keeps them: a stream the
// tree wrote reads back the same, and a damaged or hostile stream is refused
// whole, leaving the options as they were.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtEndian>
#include <initializer_list>

#include "explorer/used_by_options.h"

namespace qm::shell {
namespace {

QByteArray ints(std::initializer_list<std::int32_t> values) {
    QByteArray out;
    for (std::int32_t v : values) {
        char bytes[4];
        qToLittleEndian(v, bytes);
        out.append(bytes, 4);
    }
    return out;
}

class UsedByOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.clear();
        options.setOption(9, 7, kPrefixTableNameOption, 1);
    }
    void TearDown() override { options.clear(); }
    UsedByOptions& options = UsedByOptions::instance();
};

TEST_F(UsedByOptionsTest, WhatIsSavedReadsBackAndIsAppendedToTheOptionsThere) {
    options.setOption(15, 7, kPrefixTableNameOption, 0);
    options.setOption(15, 7, kPrefixTableNameOption, 1);
    const QByteArray saved = options.saveUsedByInfo();
    EXPECT_EQ(saved, ints({1, 2, 9, 7, 1, 1, 1, 15, 7, 1, 1, 1})) << "a set option replaces its pair";
    options.clear();
    ASSERT_TRUE(options.loadUsedByInfo(saved));
    EXPECT_EQ(options.option(15, 7, kPrefixTableNameOption), 1);
    EXPECT_EQ(options.option(9, 7, kPrefixTableNameOption), 1);
    EXPECT_EQ(options.option(9, 63, kPrefixTableNameOption), 0) << "nothing chosen is off";
    ASSERT_TRUE(options.loadUsedByInfo(ints({1, 0})));
    EXPECT_EQ(options.entries().size(), 2u) << "no entries add nothing";
}

struct HostileStream {
    const char* what;
    QByteArray stream;
};

TEST_F(UsedByOptionsTest, ADamagedStreamIsRefusedWholeAndChangesNothing) {
    const QByteArray good = ints({1, 2, 15, 7, 1, 1, 1, 97, 6, 1, 1, 0});
    std::vector<HostileStream> cases = {
        {"empty", {}},
        {"another version", ints({2, 1, 15, 7, 1, 1, 1})},
        {"version 0", ints({0, 1, 15, 7, 1, 1, 1})},
        {"a negative entry count", ints({1, -1})},
        {"more entries than the bytes hold", ints({1, 0x7fffffff, 15, 7, 0})},
        {"an entry count past what follows", ints({1, 3, 15, 7, 0, 97, 6, 0})},
        {"a negative pair count", ints({1, 1, 15, 7, -5})},
        {"more pairs than the bytes hold", ints({1, 1, 15, 7, 0x40000000, 1, 1})},
        {"a pair cut in half", ints({1, 1, 15, 7, 1, 1})},
        {"bytes after the last entry", good + QByteArray("x")},
    };
    // Every cut of a good stream short of its end.
    for (qsizetype n = 1; n < good.size(); ++n) cases.push_back({"a truncated stream", good.left(n)});
    const QByteArray before = options.saveUsedByInfo();
    for (const HostileStream& c : cases) {
        EXPECT_FALSE(options.loadUsedByInfo(c.stream)) << c.what << " (" << c.stream.size() << " bytes)";
        EXPECT_EQ(options.saveUsedByInfo(), before) << c.what << ": the options are as they were";
    }
    EXPECT_TRUE(options.loadUsedByInfo(good)) << "the whole stream is taken";
    EXPECT_EQ(options.option(97, 6, kPrefixTableNameOption), 0);
    EXPECT_EQ(options.option(15, 7, kPrefixTableNameOption), 1);
}

}  // namespace
}  // namespace qm::shell
