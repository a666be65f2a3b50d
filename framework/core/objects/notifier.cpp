#include "opf/notifier.h"

#include <iostream>
#include <mutex>
#include <utility>

namespace opf {
namespace {

void write_to_standard_error(const std::string& text) { std::cerr << text << '\n' << std::flush; }

// The installed notifier is never empty, so the one handed back by
// set_user_notifier can always be called or reinstalled.
struct notifier_slot {
    std::mutex mutex;
    user_notifier current = write_to_standard_error;
};

notifier_slot& slot() {
    static notifier_slot instance;
    return instance;
}

}  // namespace

user_notifier set_user_notifier(user_notifier notifier) {
    if (!notifier) notifier = write_to_standard_error;
    notifier_slot& s = slot();
    std::lock_guard<std::mutex> lock(s.mutex);
    return std::exchange(s.current, std::move(notifier));
}

void notify_user(const std::string& text) {
    user_notifier notifier;
    {
        // Called outside the lock: a notifier may itself install another one.
        notifier_slot& s = slot();
        std::lock_guard<std::mutex> lock(s.mutex);
        notifier = s.current;
    }
    notifier(text);
}

}  // namespace opf
