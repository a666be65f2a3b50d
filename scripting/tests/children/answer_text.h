#pragma once
// What a member answered, as one short text a table of cases can hold:
// "~" first for S_FALSE, then the value: Nothing, true/false, a number, a
// wrapper as its object's name (a change as "c:", "m:" or "d:" and the
// name the change gives), a collection as "[item,item]", a meta property as
// its name and a child-order item as "child:old>new".

#include <string>

#include "script_test_model.h"

namespace tpx_test {

std::string answerText(const MemberAnswer& answer);
std::string valueText(const qm::automation::Variant& value);

}  // namespace tpx_test
