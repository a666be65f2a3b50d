#pragma once
// Small helpers of the select pages over their built forms: the form's
// plain grid cell replaced by the page's own grid, a button's click, a
// button's enabled state.

#include <QAbstractButton>
#include <QLayout>
#include <QStringList>
#include <functional>

#include "framework/prop_page.h"
#include "select_grids.h"

namespace qm::pages {

// Puts a SelectPageGrid where the form built the grid control `id`, keeping the id.
inline SelectPageGrid* replaceGrid(CnubixPropPage& page, int id, const QStringList& headers, int stretchColumn) {
    QWidget* placeholder = page.CnubixPropPage::control(id);
    if (placeholder == nullptr || placeholder->parentWidget() == nullptr) return nullptr;
    auto* grid = new SelectPageGrid(headers, stretchColumn, placeholder->parentWidget());
    grid->setProperty("controlId", id);
    grid->setObjectName(QString("grid%1").arg(id));
    if (QLayout* layout = placeholder->parentWidget()->layout()) delete layout->replaceWidget(placeholder, grid);
    // The form still maps the id to the placeholder: it stays, hidden.
    placeholder->hide();
    return grid;
}

inline void connectButton(CnubixPropPage& page, int id, std::function<void()> action) {
    if (auto* button = qobject_cast<QAbstractButton*>(page.control(id))) {
        // Four buttons share the row under the grids of a narrow page.
        button->setMinimumWidth(40);
        button->setSizePolicy(QSizePolicy::Ignored, button->sizePolicy().verticalPolicy());
        QObject::connect(button, &QAbstractButton::clicked, &page, [&page, run = std::move(action)] {
            if (!page.isRefreshing()) run();
        });
    }
}

inline void enableButton(const CnubixPropPage& page, int id, bool enabled) {
    if (QWidget* button = page.control(id)) button->setEnabled(enabled);
}

}  // namespace qm::pages
