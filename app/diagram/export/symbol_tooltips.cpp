#include "symbol_tooltips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsItem>
#include <QHelpEvent>
#include <QToolTip>

#include "core/canvas_model.h"
#include "core/drawable_observer.h"
#include "core/object_box.h"
#include "diagram_view.h"
#include "nbx/database_families.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "row_proxies.h"
#include "settings/settings_store.h"

namespace qm::diagram::exporting {
namespace {

constexpr int kHtmlStyle = 6;

int setting(const char* name) {
    return qm::shell::settings().readInt(QStringLiteral("Settings"), QString::fromLatin1(name));
}

struct Section {
    QString title;
    QString text;
};

// The component the point is on: the topmost registered one, or over a
// row of a box the row's proxy.
CnubixComponent* componentAt(const CnubixView& view, QPointF point, QGraphicsItem** item) {
    const CnubixModel& canvas = view.canvas();
    for (QGraphicsItem* candidate : canvas.items(point, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        for (QGraphicsItem* up = candidate; up != nullptr; up = up->parentItem()) {
            if (canvas.drawableForComponent(up) == nullptr) continue;
            if (auto* box = dynamic_cast<CnubixObjectComp*>(up))
                if (COnDiagramObjectProxy* proxy = rowProxyAt(*box, point, view.magnification() / 100.0)) {
                    *item = proxy;
                    return proxy;
                }
            if (auto* component = dynamic_cast<CnubixComponent*>(up)) {
                *item = up;
                return component;
            }
        }
    }
    return nullptr;
}

// Answers the tool-tip requests of every diagram window's viewport: one
// filter for the program, so windows opened later have their tips as well.
class ToolTipFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* view = qobject_cast<CnubixView*>(watched->parent());
        if (view == nullptr || view->viewport() != watched) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = symbolToolTip(*view, view->mapToScene(help->pos()));
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, view->viewport());
        return true;
    }
};

}  // namespace

QString symbolToolTip(const CnubixView& view, QPointF scenePoint) {
    if (setting("ShowTooltips") == 0) return {};
    QGraphicsItem* item = nullptr;
    const CnubixComponent* component = componentAt(view, scenePoint, &item);
    if (component == nullptr) return {};
    const opf::object* o = component->shownObject();
    std::vector<Section> sections;
    if (o != nullptr)
        sections.push_back({QString::fromStdString(nbx::NBXObject::metaName(o)).toHtmlEscaped() + ": ",
                            QString::fromStdString(opf::object_full_path_name(o)).toHtmlEscaped()});
    const opf::model* model = o != nullptr ? o->model() : nullptr;
    const bool logical =
        model != nullptr && nbx::NBXDatabaseLogical::isLogicalDatabase(nbx::NBXModel::databaseType(model));
    struct Asked {
        const char* title;
        bool shown;
        bool TooltipOptions::*which;
    };
    const Asked asked[] = {
        {"Definition", setting("ShowTooltipDefs") > 0, &TooltipOptions::showDefinition},
        {"Comment", setting("ShowTooltipCmt") >= 1 && !logical, &TooltipOptions::showComment},
        {"Note", setting("ShowTooltipNote") > 0, &TooltipOptions::showNote},
        {"Why Incomplete?", setting("ShowTooltipIncomplete") > 0, &TooltipOptions::showIncomplete},
        {"Keyboard Shortcuts", setting("ShowTooltipKbd") > 0, &TooltipOptions::showKeyboard},
    };
    for (const Asked& section : asked) {
        if (!section.shown) continue;
        TooltipOptions options;
        options.*section.which = true;
        options.format = kHtmlStyle;
        QString text;
        component->appendTooltipText(options, text, o);
        sections.push_back({QString::fromLatin1(section.title), text});
    }
    std::erase_if(sections, [](const Section& s) { return s.text.isEmpty(); });
    if (sections.empty()) return {};
    // One table: each section's title in bold above its text, a grey rule
    // between two sections.
    QString html = QStringLiteral("<table>");
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (i > 0)
            html += QStringLiteral(
                "<tr><td><table width=100% cellspacing=0 cellpadding=0 border=0 bgcolor=gray>"
                "<tr><td></td></tr></table></td></tr>");
        html +=
            QStringLiteral("<tr><td><b>%1</b></td></tr><tr><td>%2</td></tr>").arg(sections[i].title, sections[i].text);
    }
    html += QStringLiteral("</table>");
    return html;
}

void showSymbolToolTips() {
    static ToolTipFilter* filter = nullptr;
    if (filter != nullptr || QCoreApplication::instance() == nullptr) return;
    filter = new ToolTipFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace qm::diagram::exporting
