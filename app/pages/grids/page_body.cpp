#include "page_body.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace qm::pages::grids {

QVBoxLayout* pageBodyLayout(QWidget& page) {
    auto* area = page.findChild<QScrollArea*>();
    QWidget* content = area != nullptr ? area->widget() : nullptr;
    auto* top = content != nullptr ? qobject_cast<QVBoxLayout*>(content->layout()) : nullptr;
    if (top != nullptr) area->setWidgetResizable(true);
    return top;
}

}  // namespace qm::pages::grids
