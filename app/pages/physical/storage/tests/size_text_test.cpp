// Which typed sizes the storage pages read as numbers: whole numbers with at
// most one size letter of the edit's, at the end.

#include <gtest/gtest.h>

#include "storage/size_text.h"

namespace qm::pages::storage {
namespace {

struct SizeCase {
    const char* text;
    const char* letters;
    bool size;
};

const SizeCase kSizes[] = {
    {"16", "MG", true},   {"16M", "MG", true}, {"1G", "MG", true},    {"16K", "MG", false},
    {"M", "MG", false},   {"", "MG", false},   {"1M6", "MG", false},  {"12abc", "MG", false},
    {"-4", "MG", false},  {"16MM", "MG", false}, {"4 M", "MG", false}, {"8K", "K", true},
};

TEST(SizeTextTest, ASizeIsDigitsWithAtMostOneLetterOfTheEditsAtTheEnd) {
    for (const SizeCase& c : kSizes) EXPECT_EQ(isSizeText(c.text, c.letters), c.size) << "\"" << c.text << "\"";
}

}  // namespace
}  // namespace qm::pages::storage
