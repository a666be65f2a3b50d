#pragma once
// The tabs of the Property Browser's sheet as a test reads and clicks them:
// their captions, and the page of a caption made the active one.

#include <gtest/gtest.h>
#include <QApplication>
#include <QStringList>

#include "framework/prop_page.h"
#include "framework/prop_sheet.h"

namespace qm::shell::testing {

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
