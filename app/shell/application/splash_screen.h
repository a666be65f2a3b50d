#pragma once
// The picture the program shows while its main window comes up: the
// program's name, version and notice on a plain card, over the middle of the
// screen. It closes by itself after a moment (or on a click); start-up never
// waits for it.

#include <QString>

class QSplashScreen;
class QWidget;

namespace qm::shell {

// How long the splash screen stays, in milliseconds.
inline constexpr int kSplashTimeoutMs = 1500;

// Shows the splash screen for the application name; it goes at the latest
// with `owner` (the main window). Answers the screen shown.
QSplashScreen* showSplashScreen(const QString& appName, QWidget* owner);

}  // namespace qm::shell
