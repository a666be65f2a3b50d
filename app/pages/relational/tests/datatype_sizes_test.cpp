// How a typed datatype length, precision and scale is read, as a table of
// typed texts for each database's rules and each datatype's limits.

#include <gtest/gtest.h>

#include "relational/datatype_sizes.h"

namespace qm::pages {
namespace {

constexpr LengthRules kPlain{};
constexpr LengthRules kSqlServer{true, false};
constexpr LengthRules kMultipliers{false, true};
constexpr SizeLimits kFree{};
constexpr SizeLimits kRequired{true, 0};

struct LengthCase {
    const char* typed;
    LengthRules rules;
    SizeLimits limits;
    SizeAction action;
    std::int64_t value;
};

const LengthCase kLengths[] = {
    {"20", kPlain, kFree, SizeAction::set, 20},
    {" 20 ", kPlain, kFree, SizeAction::set, 20},
    // "max" in any case stands for the largest length where SQL Server reads it.
    {"max", kSqlServer, kFree, SizeAction::set, -1},
    {"MaX", kSqlServer, kFree, SizeAction::set, -1},
    {"max", kPlain, kFree, SizeAction::refuse, 0},
    {"maxi", kSqlServer, kFree, SizeAction::refuse, 0},
    // Powers of 1024 where the database takes them.
    {"10K", kMultipliers, kFree, SizeAction::set, 10240},
    {"2G", kMultipliers, kFree, SizeAction::set, 2147483648},
    {"3m", kMultipliers, kFree, SizeAction::set, 3145728},
    {"1T", kMultipliers, kFree, SizeAction::set, 1099511627776},
    {"10K", kPlain, kFree, SizeAction::refuse, 0},
    {"K", kMultipliers, kFree, SizeAction::refuse, 0},
    {"99999999999T", kMultipliers, kFree, SizeAction::refuse, 0},
    // An empty length takes the length away, with or without multipliers,
    // and is never stored as -1.
    {"", kMultipliers, kFree, SizeAction::remove, 0},
    {"", kPlain, kFree, SizeAction::remove, 0},
    {"0", kPlain, kFree, SizeAction::remove, 0},
    // A datatype that needs a length keeps the stored one.
    {"", kMultipliers, kRequired, SizeAction::restore, 0},
    {"0", kPlain, kRequired, SizeAction::restore, 0},
    // A negative length is refused.
    {"-5", kPlain, kFree, SizeAction::refuse, 0},
    {"-1K", kMultipliers, kFree, SizeAction::refuse, 0},
    {"-1", kSqlServer, kFree, SizeAction::refuse, 0},
    // Cut to the datatype's maximum; 0 is none.
    {"9000", kPlain, {false, 8000}, SizeAction::set, 8000},
    {"2G", kMultipliers, {false, 32704}, SizeAction::set, 32704},
    {"123456789", kPlain, {false, 0}, SizeAction::set, 123456789},
    // Other characters are refused, not read as their digits.
    {"12abc", kPlain, kFree, SizeAction::refuse, 0},
    {"1 2", kPlain, kFree, SizeAction::refuse, 0},
};

TEST(DatatypeSizes, ALengthIsReadByTheDatabasesRulesAndTheDatatypesLimits) {
    for (const LengthCase& c : kLengths) {
        SCOPED_TRACE(c.typed);
        const SizeEdit got = parseDatatypeLength(c.typed, c.rules, c.limits);
        EXPECT_EQ(got.action, c.action);
        if (c.action == SizeAction::set) { EXPECT_EQ(got.value, c.value); }
        EXPECT_EQ(got.reason.empty(), c.action != SizeAction::refuse) << got.reason;
    }
}

struct PrecisionCase {
    const char* typed;
    bool zeroKept;
    SizeLimits limits;
    SizeAction action;
    std::int64_t value;
};

const PrecisionCase kPrecisions[] = {
    {"10", false, kFree, SizeAction::set, 10},
    // SQL Server's datetime2 and time store a precision of 0.
    {"0", true, kFree, SizeAction::set, 0},
    {"0", false, kFree, SizeAction::remove, 0},
    {"0", false, kRequired, SizeAction::restore, 0},
    {"", true, kFree, SizeAction::remove, 0},
    {"", false, kRequired, SizeAction::restore, 0},
    {"40", false, {false, 38}, SizeAction::set, 38},
    {"-3", false, kFree, SizeAction::refuse, 0},
    {"7x", false, kFree, SizeAction::refuse, 0},
};

TEST(DatatypeSizes, APrecisionOfZeroIsKeptOnlyWhereTheTypeTakesIt) {
    for (const PrecisionCase& c : kPrecisions) {
        SCOPED_TRACE(c.typed);
        const SizeEdit got = parseDatatypePrecision(c.typed, c.zeroKept, c.limits);
        EXPECT_EQ(got.action, c.action);
        if (c.action == SizeAction::set) { EXPECT_EQ(got.value, c.value); }
    }
}

struct ScaleCase {
    const char* typed;
    SizeLimits limits;
    SizeAction action;
    std::int64_t value;
};

const ScaleCase kScales[] = {
    {"2", kFree, SizeAction::set, 2},
    // A scale of 0 is a scale, stored as typed.
    {"0", kFree, SizeAction::set, 0},
    {"", kFree, SizeAction::set, 0},
    {"50", {false, 38}, SizeAction::set, 38},
    {"two", kFree, SizeAction::refuse, 0},
};

TEST(DatatypeSizes, AScaleIsAlwaysStoredWithinItsMaximum) {
    for (const ScaleCase& c : kScales) {
        SCOPED_TRACE(c.typed);
        const SizeEdit got = parseDatatypeScale(c.typed, c.limits);
        EXPECT_EQ(got.action, c.action);
        if (c.action == SizeAction::set) { EXPECT_EQ(got.value, c.value); }
    }
}

}  // namespace
}  // namespace qm::pages
