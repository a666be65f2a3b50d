#pragma once
// Where the framework would show a modal message box, it calls the user
// notifier instead. The program installs one that shows a window; the
// default writes the text to standard error; tests install a capturing one.

#include <functional>
#include <string>

namespace opf {

using user_notifier = std::function<void(const std::string& text)>;

// Installs a notifier and answers the previous one. An empty function
// restores the default.
user_notifier set_user_notifier(user_notifier notifier);

void notify_user(const std::string& text);

}  // namespace opf
