#include "script_test_model.h"

#include <vector>

#include "qm/automation/invoke.h"

namespace tpx_test {

MemberAnswer ask(qm::automation::Dispatch& object, std::string_view member,
                 std::initializer_list<qm::automation::Variant> arguments) {
    MemberAnswer answer;
    qm::automation::DispId id = qm::automation::kDispIdUnknown;
    answer.status = object.memberId(member, id);
    if (answer.status != qm::automation::S_OK) {
        answer.scriptError = qm::automation::errorFromFailure(answer.status, {}).number();
        return answer;
    }
    const std::vector<qm::automation::Variant> passed(arguments);
    qm::automation::ErrorInfo error;
    answer.status = object.invoke(id, qm::automation::kInvokeValue, passed, answer.value, error);
    if (answer.status < 0) answer.scriptError = qm::automation::errorFromFailure(answer.status, error).number();
    return answer;
}

}  // namespace tpx_test
