#include "column_identity.h"

namespace qm::pages::column_identity {
namespace {

using option_choices::Choice;
using option_choices::Kind;

constexpr std::uint32_t kIdentity = 599;
constexpr std::uint32_t kSeed = 687;
constexpr std::uint32_t kIncrement = 680;
constexpr std::uint32_t kByDefault = 859;
constexpr std::uint32_t kMinimum = 860;
constexpr std::uint32_t kMaximum = 861;
constexpr std::uint32_t kCycle = 862;
constexpr std::uint32_t kCache = 863;
constexpr std::uint32_t kOrder = 864;

// The seed and increment where the database keeps them.
constexpr Choice kSeedChoices[] = {
    {seedLabel, kSeed, Kind::frame, 0, 0, kIdentity},
    {seedEdit, kSeed, Kind::numberEdit, 0, 0, kIdentity},
    {incrementLabel, kIncrement, Kind::frame, 0, 0, kIdentity},
    {incrementEdit, kIncrement, Kind::numberEdit, 0, 0, kIdentity},
};

// The box and what is in it only while every column is an identity column.
constexpr Choice kDb2Choices[] = {
    {identityBox, kIdentity, Kind::box},
    {1664, kByDefault, Kind::frame},
    {1665, kByDefault, Kind::radioOff},
    {1232, kByDefault, Kind::radioOn},
    {optionsBox, kIdentity, Kind::frame, kIdentity, 0, kIdentity},
    {seedLabel, kSeed, Kind::frame, kIdentity, 0, kIdentity},
    {seedEdit, kSeed, Kind::numberEdit, kIdentity, 0, kIdentity},
    {incrementLabel, kIncrement, Kind::frame, kIdentity, 0, kIdentity},
    {incrementEdit, kIncrement, Kind::numberEdit, kIdentity, 0, kIdentity},
    {1641, kMinimum, Kind::frame, kIdentity, 0, kIdentity},
    {1152, kMinimum, Kind::valueAbsent, kIdentity, 0, kIdentity},
    {1227, kMinimum, Kind::valuePresent, kIdentity, 1254, kIdentity},
    {1254, kMinimum, Kind::numberEdit, kIdentity, 0, kIdentity},
    {1642, kMaximum, Kind::frame, kIdentity, 0, kIdentity},
    {1648, kMaximum, Kind::valueAbsent, kIdentity, 0, kIdentity},
    {1649, kMaximum, Kind::valuePresent, kIdentity, 1650, kIdentity},
    {1650, kMaximum, Kind::numberEdit, kIdentity, 0, kIdentity},
    {1643, kCycle, Kind::frame, kIdentity, 0, kIdentity},
    {1651, kCycle, Kind::radioOff, kIdentity, 0, kIdentity},
    {1229, kCycle, Kind::radioOn, kIdentity, 0, kIdentity},
    {1644, kCache, Kind::frame, kIdentity, 0, kIdentity},
    {1652, kCache, Kind::cacheNone, kIdentity, 0, kIdentity},
    {1230, kCache, Kind::cacheSome, kIdentity, 1256, kIdentity},
    {1256, kCache, Kind::cacheEdit, kIdentity, 0, kIdentity},
    {1645, kOrder, Kind::frame, kIdentity, 0, kIdentity},
    {1156, kOrder, Kind::radioOff, kIdentity, 0, kIdentity},
    {1231, kOrder, Kind::radioOn, kIdentity, 0, kIdentity},
};

}  // namespace

std::span<const Choice> seedChoices() { return kSeedChoices; }
std::span<const Choice> db2Choices() { return kDb2Choices; }

}  // namespace qm::pages::column_identity
