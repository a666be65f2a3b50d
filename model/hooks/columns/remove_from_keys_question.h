#pragma once
// The yes/no question with a remembered answer that the column rules hand
// to the host's handler of exception type 9 (declared with the handler table,
// where the host reads it).

#include "nbx/exception_handlers.h"

namespace nbx::columns {

using NBXException::NBXMessageBoxYesNoAskAgainExceptionData;

}  // namespace nbx::columns
