#include "qm/vbscript/runtime/context.h"

#include <chrono>
#include <ctime>

#include "qm/automation/date_time.h"

namespace qm::vbscript::runtime {

automation::Date RuntimeContext::now() const { return clock ? clock() : systemLocalNow(); }

automation::Date systemLocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);  // the time zone only; no locale is involved
    automation::DateParts parts;
    parts.year = local.tm_year + 1900;
    parts.month = local.tm_mon + 1;
    parts.day = local.tm_mday;
    parts.hour = local.tm_hour;
    parts.minute = local.tm_min;
    parts.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second
    const auto date = automation::dateFromParts(parts);
    if (!date) return automation::Date{};
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const double fraction = static_cast<double>(milliseconds < 0 ? milliseconds + 1000 : milliseconds) / 86400000.0;
    return automation::Date{date->days + fraction};
}

}  // namespace qm::vbscript::runtime
