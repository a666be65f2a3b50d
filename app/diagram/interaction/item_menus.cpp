#include "item_menus.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <string>

#include "diagram_commands.h"
#include "diagram_view.h"
#include "dialogs/options_dialog.h"
#include "display_commands.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "images/type_images.h"
#include "nbx/database.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/transaction_object.h"

namespace qm::diagram::interaction {
namespace {

constexpr std::int32_t kLiveItem = 0;

using Figures = nbx::diagrams::NBXDiagramFigures;
using TemplateTypes = nbx::diagrams::NBXDrawableDomainTypes;

std::uint32_t templateIdOf(const opf::object* o) { return o != nullptr ? o->id() : 0; }

// The template the model gives objects of the type when their figures name none.
std::uint32_t modelTemplateFor(const opf::object* o, std::uint32_t type) {
    opf::model* m = o != nullptr ? o->model() : nullptr;
    return m != nullptr && type != 0 ? templateIdOf(Figures::templateForObjectType(m->as_object(), type)) : 0;
}

std::string typeName(const opf::object* o, std::uint32_t type) {
    return nbx::NBXModel::metaNameObj(o->model(), type, 0);
}

}  // namespace

DisplayTarget boxDisplayTarget(const opf::object* figure, const opf::object* shown) {
    DisplayTarget target;
    target.ownerTypes = ownerTypePath(shown);
    // The figure's own graphics template: the first it inherits from.
    std::vector<opf::object*> bases;
    if (figure != nullptr) (void)figure->inherits_from_list(bases);
    for (const opf::object* base : bases)
        if (TemplateTypes::isDrawableDomain(base, true)) {
            target.graphicsTemplateId = base->id();
            break;
        }
    return target;
}

DisplayTarget rowDisplayTarget(const opf::object* rowObject) {
    DisplayTarget target;
    target.ownerTypes = ownerTypePath(rowObject);
    target.graphicsTemplateId = rowObject != nullptr ? modelTemplateFor(rowObject, rowObject->type()) : 0;
    return target;
}

DisplayTarget headerDisplayTarget(const opf::object* shown, std::uint32_t categoryType) {
    DisplayTarget target;
    target.ownerTypes = ownerTypePath(shown);
    if (categoryType != 0) target.ownerTypes.push_back(categoryType);
    target.graphicsTemplateId = modelTemplateFor(shown, categoryType);
    return target;
}

void addDisplayEntries(QMenu& menu, CnubixView& view, const DisplayTarget& target, bool header) {
    shell::CMainFrame* frame = shell::mainFrame();
    opf::model* m = view.modelView() != nullptr ? view.modelView()->model() : nullptr;
    if (frame == nullptr || m == nullptr) return;
    QPointer<CnubixView> window(&view);
    QPointer<shell::CMainFrame> to(frame);
    if (header) {
        QAction* entry = menu.addAction(QStringLiteral("&Header Graphics"), &menu, [window, to] {
            if (window != nullptr && to != nullptr) runPropertyCommand(*to, *window, display_command::headerGraphics);
        });
        entry->setData(display_command::headerGraphics);
    }
    QAction* contents =
        menu.addAction(QStringLiteral("&Displayed Contents"), &menu, [window, to, types = target.ownerTypes] {
            if (window != nullptr && to != nullptr) openDisplayedContents(*to, *window, types);
        });
    contents->setData(display_command::displayedContents);
    QAction* graphics =
        menu.addAction(QStringLiteral("&Default Graphics"), &menu, [window, to, id = target.graphicsTemplateId] {
            if (window == nullptr || to == nullptr || window->modelView() == nullptr) return;
            opf::object* found = window->modelView()->model()->find_object(id);
            if (found != nullptr && found->state() == kLiveItem) openDefaultGraphics(*to, found);
        });
    graphics->setData(display_command::defaultGraphics);
    // Drawn with no template of its own: nothing to show.
    graphics->setEnabled(target.graphicsTemplateId != 0);
}

std::vector<std::uint32_t> newChildTypes(const opf::object* o) {
    std::vector<std::uint32_t> types;
    opf::model* m = o != nullptr ? o->model() : nullptr;
    const opf::meta_object* meta = m != nullptr ? m->meta_model().meta_object(o->type()) : nullptr;
    if (meta == nullptr) return types;
    const std::uint32_t database = nbx::NBXModel::databaseType(m);
    for (const opf::meta_composition* composition : meta->all_child_types()) {
        const std::uint32_t child = composition->id();
        // A relation needs its two tables: it is drawn with the relation tools.
        if (child == nbx::meta_type::relation) continue;
        if (shell::GetCreateChildCommandId(child) != 0 && nbx::NBXDatabase::supportsObjectType(database, child))
            types.push_back(child);
    }
    return types;
}

QMenu* newSubmenuOf(QMenu& menu) {
    if (auto* popup = menu.findChild<QMenu*>(QStringLiteral("newChildMenu"), Qt::FindDirectChildrenOnly)) return popup;
    QAction* first = menu.actions().isEmpty() ? nullptr : menu.actions().front();
    auto* popup = new QMenu(QStringLiteral("&New"), &menu);
    popup->setObjectName(QStringLiteral("newChildMenu"));
    menu.insertMenu(first, popup);
    menu.insertSeparator(first);
    return popup;
}

QMenu* addNewSubmenu(QMenu& menu, const opf::object* o, const std::vector<std::uint32_t>& types,
                     std::function<void(std::uint32_t)> create) {
    if (o == nullptr || types.empty()) return nullptr;
    QMenu* popup = newSubmenuOf(menu);
    for (std::uint32_t type : types) {
        QAction* entry = popup->addAction(QString::fromStdString(typeName(o, type)), &menu,
                                          [create, type] { create(type); });
        entry->setData(shell::GetCreateChildCommandId(type));
    }
    return popup;
}

opf::object* createChild(opf::object* owner, std::uint32_t type, Refusal* refusal) {
    opf::model* m = owner != nullptr ? owner->model() : nullptr;
    if (m == nullptr) return nullptr;
    const std::string name = typeName(owner, type);
    opf::transaction_object transaction(m, "Create New " + name);
    opf::object* child = opf::framework::instance().create_object(type, owner);
    if (child != nullptr && transaction.commit()) return child;
    if (refusal != nullptr)
        refusal->message = QStringLiteral("No %1 could be added to \"%2\".")
                               .arg(QString::fromStdString(name).toLower(), QString::fromStdString(opf::object_name(owner)));
    return nullptr;
}

void addGoToSymbolEntry(QMenu& menu, const opf::object* diagram) {
    opf::model* m = diagram != nullptr ? diagram->model() : nullptr;
    if (m == nullptr) return;
    const std::string table = nbx::NBXModel::metaNameObj(m, nbx::meta_type::table, 0);
    QAction* entry = menu.addAction(QString::fromStdString("&Go To " + table + " (Ctrl+G)"), &menu, [] {
        if (shell::CMainFrame* frame = shell::mainFrame()) {
            frame->commands().updateStates();
            (void)frame->commands().run(shell::command::goToSymbol);
        }
    });
    entry->setData(shell::command::goToSymbol);
}

void addTooltipOptionsEntry(QMenu& menu) {
    constexpr int kTooltipOptions = 32853;
    QAction* entry = menu.addAction(QStringLiteral("&Tooltip Options..."), &menu, [] {
        shell::OptionsDialog options(shell::OptionsDialog::TooltipsPage, shell::dialogParent());
        shell::runModal(options);
    });
    entry->setData(kTooltipOptions);
}

}  // namespace qm::diagram::interaction
