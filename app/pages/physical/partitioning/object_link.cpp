#include "object_link.h"

#include "framework/prop_edit_bar.h"
#include "opf/object.h"
#include "widgets/hyperlink_label.h"

namespace qm::pages::partitioning {

void linkToObject(widgets::HyperlinkLabel* link, std::function<opf::object*()> target) {
    if (link == nullptr) return;
    link->setActiveRule([target](Qt::KeyboardModifiers) { return target() != nullptr; });
    QObject::connect(link, &widgets::HyperlinkLabel::clicked, link, [target](Qt::KeyboardModifiers) {
        if (opf::object* o = target(); o != nullptr && o->model() != nullptr) postSelectObject(o->model(), o->id());
    });
}

}  // namespace qm::pages::partitioning
