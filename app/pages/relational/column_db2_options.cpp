#include "column_db2_options.h"

namespace qm::pages::column_db2_options {
namespace {

using option_choices::Choice;
using option_choices::Kind;

constexpr std::uint32_t kForData = 853;
constexpr std::uint32_t kRowChangeTimestamp = 854;
constexpr std::uint32_t kImplicitlyHidden = 855;
constexpr std::uint32_t kCompact = 857;
constexpr std::uint32_t kLogged = 858;
constexpr std::uint32_t kCompressSystemDefault = 975;
constexpr std::uint32_t kFieldProc = 977;
constexpr std::uint32_t kAsSecurityLabel = 978;

constexpr Choice kLuwChoices[] = {
    {1646, kForData, Kind::bitDataBox},
    {1601, kRowChangeTimestamp, Kind::box},
    {1216, kImplicitlyHidden, Kind::radioOff},
    {1217, kImplicitlyHidden, Kind::radioOn},
    {1348, kCompressSystemDefault, Kind::changeBox},
    // Logged and compact belong to large objects: the box goes with them.
    {1657, kLogged, Kind::frame},
    {1658, kLogged, Kind::radioOn},
    {1659, kLogged, Kind::radioOff},
    {1662, kCompact, Kind::radioOn},
    {1663, kCompact, Kind::radioOff},
};

constexpr Choice kZosChoices[] = {
    {1761, kForData, Kind::frame},
    {1760, kForData, Kind::forDataCombo},
    {1762, kForData, Kind::frame},
    {1601, kRowChangeTimestamp, Kind::box},
    {1763, kFieldProc, Kind::frame},
    {1670, kFieldProc, Kind::textEdit},
    {1604, kAsSecurityLabel, Kind::changeBox},
    {1741, kImplicitlyHidden, Kind::box},
};

}  // namespace

std::span<const Choice> luwChoices() { return kLuwChoices; }
std::span<const Choice> zosChoices() { return kZosChoices; }

}  // namespace qm::pages::column_db2_options
