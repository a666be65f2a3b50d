#include "script_view_size.h"

#include <QWidget>

#include "settings/settings_store.h"

namespace qm::tools {
namespace {

constexpr char kSection[] = "Dialogs";

}  // namespace

void ScriptViewSize::enter(QWidget& sheet) {
    before_ = sheet.geometry();
    entered_ = true;
    shell::SettingsStore& store = shell::settings();
    if (store.readInt(kSection, "ViewScriptSizeMaximized", 0) != 0) {
        sheet.showMaximized();
        return;
    }
    if (remembered_.width() == 0) {
        const int x = store.readInt(kSection, "ViewScriptSizeX", 0);
        const int y = store.readInt(kSection, "ViewScriptSizeY", 0);
        const int width = store.readInt(kSection, "ViewScriptSizeCX", 0);
        const int height = store.readInt(kSection, "ViewScriptSizeCY", 0);
        remembered_ = QRect(x != 0 ? x : before_.x(), y != 0 ? y : before_.y(), width > 0 ? width : 800,
                            height > 0 ? height : 800);
    }
    sheet.setGeometry(remembered_);
}

void ScriptViewSize::leave(QWidget& sheet, bool remember) {
    if (!entered_) return;
    entered_ = false;
    if (remember) {
        shell::SettingsStore& store = shell::settings();
        const bool maximized = sheet.isMaximized();
        store.writeInt(kSection, "ViewScriptSizeMaximized", maximized ? 1 : 0);
        if (!maximized) {
            remembered_ = sheet.geometry();
            store.writeInt(kSection, "ViewScriptSizeX", remembered_.x());
            store.writeInt(kSection, "ViewScriptSizeY", remembered_.y());
            store.writeInt(kSection, "ViewScriptSizeCX", remembered_.width());
            store.writeInt(kSection, "ViewScriptSizeCY", remembered_.height());
        }
    }
    if (sheet.isMaximized()) sheet.showNormal();
    sheet.setGeometry(before_);
}

}  // namespace qm::tools
