#include "go_to_menu.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <cstdint>
#include <string>

#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace qm::diagram::interaction {
namespace {

constexpr std::size_t kMostShortcuts = 8;
constexpr std::int32_t kLiveGoToTarget = 0;

// The object of that id in the model, while it lives.
opf::object* liveObject(opf::model* m, std::uint32_t id) {
    opf::object* o = m != nullptr ? m->find_object(id) : nullptr;
    return o != nullptr && o->state() == kLiveGoToTarget ? o : nullptr;
}

}  // namespace

QMenu* addGoToMenu(QMenu& menu, const opf::object* o) {
    if (o == nullptr || o->model() == nullptr) return nullptr;
    opf::model* m = o->model();
    QMenu* goTo = nullptr;
    auto submenu = [&]() -> QMenu& {
        if (goTo == nullptr) goTo = menu.addMenu(QStringLiteral("&Go To"));
        return *goTo;
    };
    auto showing = [m](std::uint32_t id) {
        return [m, id] {
            if (shell::CMainFrame* frame = shell::mainFrame())
                if (opf::object* target = liveObject(m, id)) frame->GoToObject(target, false);
        };
    };
    if (const opf::object* parent = nbx::NBXObject::firstParent(o))
        submenu().addAction(QString::fromStdString("&Parent: " + opf::object_full_path_name(parent) + "\tCtrl+9"),
                            showing(parent->id()));
    if (const opf::object* child = nbx::NBXObject::firstChild(o))
        submenu().addAction(QString::fromStdString("&Child: " + opf::object_full_path_name(child) + "\tCtrl+0"),
                            showing(child->id()));
    const std::size_t shortcuts = std::min(o->num_children_of_type(nbx::meta_type::shortcut_link), kMostShortcuts);
    for (std::size_t n = 0; n < shortcuts; ++n) {
        const opf::object* link = o->child_at(nbx::meta_type::shortcut_link, static_cast<std::uint32_t>(n));
        if (link == nullptr) continue;
        if (n == 0 && goTo != nullptr) goTo->addSeparator();
        const std::string number = std::to_string(n + 1);
        const std::uint32_t id = link->id();
        submenu().addAction(
            QString::fromStdString("&" + number + " " + opf::object_name(link) + "\tCtrl+" + number), [m, id] {
                if (shell::CMainFrame* frame = shell::mainFrame())
                    if (opf::object* holder = liveObject(m, id)) frame->OpenObjectLink(holder);
            });
    }
    return goTo;
}

}  // namespace qm::diagram::interaction
