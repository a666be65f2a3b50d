#pragma once
// What the script engine's tests share: domain models to run scripts
// against (from the domain library's test support) and a way to ask a script
// object a member the way a script does, keeping the answer's status code
// (S_FALSE says "nothing to answer" without raising an error).

#include <initializer_list>
#include <string_view>

#include "kind_model.h"
#include "object_test_model.h"
#include "qm/automation/dispatch.h"
#include "qm/automation/hresult.h"
#include "qm/automation/variant.h"

namespace tpx_test {

using nbx_test::kind_model;
using nbx_test::object_test_model;

struct MemberAnswer {
    qm::automation::HResult status = qm::automation::S_OK;
    qm::automation::Variant value;
    // Err.Number a script would see for a failed call; 0 on success.
    std::int32_t scriptError = 0;
};

// Invokes `member` as a script reading a value does (method or property get).
MemberAnswer ask(qm::automation::Dispatch& object, std::string_view member,
                 std::initializer_list<qm::automation::Variant> arguments = {});

}  // namespace tpx_test
