#pragma once
// The tabs of the Property Browser's sheet as a test reads and clicks them:
// their captions, and the page of a caption made the active one; the editor
// bar the program put into the pane.

#include <gtest/gtest.h>
#include <QApplication>
#include <QStringList>

#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"

namespace qm::shell::testing {

// The editor bar of the frame's "Property Browser" pane (a failure when the
// program installed none).
inline pages::CnubixPropEditControlBar& propertyEditorBar(const CMainFrame& frame) {
    auto* found = dynamic_cast<pages::CnubixPropEditControlBar*>(frame.propertyBrowser());
    EXPECT_NE(found, nullptr) << "the program installs the editor bar";
    return *found;
}

inline QStringList sheetTabs(const pages::CnubixPropSheet& sheet) {
    QStringList out;
    for (int i = 0; i < sheet.count(); ++i) out << sheet.tabText(i);
    return out;
}

// Null, and a failure naming the tabs there are, when no tab has the caption.
inline pages::CnubixPropPage* activateSheetTab(pages::CnubixPropSheet& sheet, const QString& caption) {
    for (int i = 0; i < sheet.count(); ++i)
        if (sheet.tabText(i) == caption) {
            sheet.setCurrentIndex(i);
            QApplication::processEvents();
            return qobject_cast<pages::CnubixPropPage*>(sheet.widget(i));
        }
    ADD_FAILURE() << "no tab " << caption.toStdString() << " among " << sheetTabs(sheet).join(',').toStdString();
    return nullptr;
}

}  // namespace qm::shell::testing
