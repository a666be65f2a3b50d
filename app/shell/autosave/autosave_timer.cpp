#include "autosave/autosave_timer.h"

#include <algorithm>

#include "application/nubix_singleton.h"
#include "settings/settings_store.h"
#include "settings/settings_table.h"

namespace qm::shell {
namespace {

// An interval of 0 minutes ticks as often as a window timer can.
constexpr int kShortestTickMs = 10;
constexpr int kMillisecondsPerMinute = 60000;

}  // namespace

AutoSaveTimer::AutoSaveTimer(QObject* parent) : QObject(parent) {
    timer_.setObjectName("autoSaveTimer");
    connect(&timer_, &QTimer::timeout, this, &AutoSaveTimer::tick);
}

void AutoSaveTimer::setAutoSaveTime(int minutes) {
    const int limited = autoSaveMinutesFrom(minutes);
    SettingsStore& store = settings();
    store.writeInt("Settings", "AutoSaveTime", limited);
    timer_.stop();
    if (store.readInt("Settings", "AutoSave") == 0) return;
    timer_.start(std::max(limited * kMillisecondsPerMinute, kShortestTickMs));
}

void AutoSaveTimer::tick() {
    if (!changed_ || nubixSingleton::instance().currentModel() == nullptr) return;
    due_ = true;
    emit changeFoundAtTick();
}

}  // namespace qm::shell
