#include "column_sqlserver_options.h"

namespace qm::pages::column_sqlserver_options {
namespace {

using option_choices::Choice;
using option_choices::Kind;

constexpr std::uint32_t kPersisted = 710;
constexpr std::uint32_t kGeneratedAsRow = 1390;
constexpr std::uint32_t kCollate = 686;
constexpr std::uint32_t kContent = 1352;
constexpr std::uint32_t kMaskFunction = 1399;

constexpr Choice kChoices[] = {
    {1128, kPersisted, Kind::box},
    {1121, kGeneratedAsRow, Kind::rowStartBox},
    {1122, kGeneratedAsRow, Kind::rowEndBox},
    {1174, kCollate, Kind::frame},
    {1584, kCollate, Kind::textEdit},
    {2482, kContent, Kind::frame},
    {2176, kContent, Kind::changeOn},
    {2177, kContent, Kind::changeOff},
    {1176, kMaskFunction, Kind::frame},
    {1585, kMaskFunction, Kind::textEdit},
};

}  // namespace

std::span<const Choice> choices() { return kChoices; }

}  // namespace qm::pages::column_sqlserver_options
