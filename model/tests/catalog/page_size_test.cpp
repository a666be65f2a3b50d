// The DB2 page-size check: the four page sizes pass silently; any other is
// refused and the host's message-box handler is told why.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "nbx/database_families.h"
#include "nbx/exception_handlers.h"

namespace nbx {
namespace {

struct shown_message {
    std::string text;
    std::int32_t box;
};

// Records what reaches the message-box handler; removes it again at the end.
class PageSizeMessages : public testing::Test {
protected:
    void SetUp() override {
        NBXException::setExceptionHandler(NBXException::MessageBox, [this](NBXException::exception_data& data) {
            const auto* box = dynamic_cast<const NBXException::NBXMessageBoxException*>(&data);
            EXPECT_NE(box, nullptr) << "a message box handler is handed a message box record";
            if (box != nullptr) shown.push_back({box->text(), box->box()});
            return 0;
        });
    }
    void TearDown() override { NBXException::setExceptionHandler(NBXException::MessageBox, nullptr); }

    std::vector<shown_message> shown;
};

TEST_F(PageSizeMessages, TheFourPageSizesPassWithoutAMessage) {
    for (const std::int32_t size : {4096, 8192, 16384, 32768})
        EXPECT_TRUE(NBXDatabaseDB2::validatePageSize(size)) << size;
    EXPECT_TRUE(shown.empty());
}

TEST_F(PageSizeMessages, AnyOtherSizeIsRefusedAndTheHandlerIsToldWhy) {
    const std::int32_t refused[] = {0, -4096, 4000, 4097, 2048, 65536, 16, std::numeric_limits<std::int32_t>::max()};
    for (const std::int32_t size : refused) {
        shown.clear();
        EXPECT_FALSE(NBXDatabaseDB2::validatePageSize(size)) << size;
        ASSERT_EQ(shown.size(), 1u) << size;
        EXPECT_EQ(shown[0].text, "Page Size must be one of 4K, 8K, 16K or 32K");
        EXPECT_EQ(shown[0].box, 16) << "the message number of a page size that is not 4K, 8K, 16K or 32K";
    }
}

TEST(PageSizeWithoutHandler, IsStillRefused) {
    NBXException::setExceptionHandler(NBXException::MessageBox, nullptr);
    EXPECT_FALSE(NBXDatabaseDB2::validatePageSize(1000));
    EXPECT_TRUE(NBXDatabaseDB2::validatePageSize(8192));
}

}  // namespace
}  // namespace nbx
