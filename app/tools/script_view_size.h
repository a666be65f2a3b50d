#pragma once
// The size of the sheet while it shows a script: on entering the script
// page the sheet takes the size (or the maximized state) the user left it
// in last time, remembered under "Dialogs" ("ViewScriptSizeX", "Y", "CX",
// "CY", "ViewScriptSizeMaximized"; 800 by 800 at the sheet's place when
// none is kept); leaving by Back or Cancel remembers it and gives the sheet
// its earlier size back. Finishing remembers nothing.

#include <QRect>

class QWidget;

namespace qm::tools {

class ScriptViewSize {
public:
    void enter(QWidget& sheet);
    // Remembers the size when `remember`, then restores the sheet's earlier one.
    void leave(QWidget& sheet, bool remember);
    bool entered() const { return entered_; }

private:
    QRect remembered_;  // empty until read or kept
    QRect before_;
    bool entered_ = false;
};

}  // namespace qm::tools
