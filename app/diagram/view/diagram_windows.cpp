#include "diagram_windows.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <QGraphicsItem>
#include <optional>
#include <vector>
#include "core/canvas_model.h"
#include "core/drawable_observer.h"
#include "diagram_controller.h"
#include "diagram_go_to.h"
#include "diagram_navigator.h"
#include "diagram_selection.h"
#include "diagram_view.h"
#include "drop_target.h"
#include "documents/child_frame.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "documents/document_template.h"
#include "frame/main_frame.h"
#include "host/host_callbacks.h"
#include "host/modal_runner.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "selection/diagram_places.h"
#include "settings/settings_store.h"

namespace qm::diagram {
namespace {

// Keeps what the window shows in its document: the frame keeps the
// document's display state and zoom for the next opening of the diagram.
// The zoom is kept as it changes; the streams, which span every box, are
// written when the document is asked for them and when the window closes.
class WindowStateKeeper : public QObject {
public:
    WindowStateKeeper(qm::shell::CnubixDoc& document, CnubixView& view, QObject* window)
        : QObject(window), document_(&document), view_(&view) {
        window->installEventFilter(this);
        QPointer<CnubixView> shown(&view);
        document.setStateSources(
            [shown]() -> std::optional<QByteArray> {
                if (shown == nullptr) return std::nullopt;
                return shown->displayState();
            },
            [shown]() -> std::optional<QByteArray> {
                if (shown == nullptr) return std::nullopt;
                return shown->keyRowState();
            });
    }
    ~WindowStateKeeper() override {
        if (document_ != nullptr) document_->setStateSources({}, {});
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) keep();
        return QObject::eventFilter(watched, event);
    }
    // The window closes: its document keeps what it showed, unless the
    // document was closed first (the view still waiting for its deletion).
    void keep() {
        if (document_ == nullptr || view_ == nullptr) return;
        document_->setStateSources({}, {});
        document_->setDisplayState(view_->displayState());
        document_->setKeyRowState(view_->keyRowState());
        keepZoom();
    }
    void keepZoom() {
        if (document_ != nullptr && view_ != nullptr) document_->setZoomLevel(view_->magnification());
    }

private:
    QPointer<qm::shell::CnubixDoc> document_;
    QPointer<CnubixView> view_;
};

// How large a figure is drawn in the open window of its diagram; (0, 0)
// when the diagram has no window or the figure no symbol there.
nbx::OPFPoint drawnSize(opf::object* drawable) {
    const opf::object* diagram = drawable != nullptr ? drawable->owner(nbx::meta_type::diagram) : nullptr;
    CnubixView* view = diagram != nullptr ? CnubixView::findDiagramView(diagram->id()) : nullptr;
    QGraphicsItem* component = view != nullptr ? view->canvas().componentForDrawable(drawable) : nullptr;
    if (component == nullptr) return {};
    view->canvas().layoutPendingBoxes();
    const QRectF bounds =
        observerOf(component) != nullptr ? observerOf(component)->componentRect() : component->sceneBoundingRect();
    return {static_cast<std::int32_t>(bounds.width()), static_cast<std::int32_t>(bounds.height())};
}

// The window of the place's diagram brought to the front, zoomed and
// scrolled as the place says; its view, or null when no window shows it.
QWidget* showDiagramPlace(const qm::shell::DiagramPlace& place) {
    CnubixView* view = CnubixView::findDiagramView(place.modelViewId);
    qm::shell::CMainFrame* frame = qm::shell::mainFrame();
    if (view == nullptr || frame == nullptr) return nullptr;
    if (CnubixView::activeIn(frame) != view) {
        for (QWidget* up = view->parentWidget(); up != nullptr; up = up->parentWidget())
            if (auto* window = qobject_cast<QMdiSubWindow*>(up)) {
                frame->mdiArea()->setActiveSubWindow(window);
                break;
            }
    }
    if (view->magnification() != place.magnification) view->setMagnification(place.magnification);
    view->horizontalScrollBar()->setValue(place.originX);
    view->verticalScrollBar()->setValue(place.originY);
    view->viewport()->update();
    return view;
}

}  // namespace

void installDiagramWindows() {
    // Go To in Diagram finds, selects and centres symbols in the active window.
    installDiagramGoTo();
    // The selection history keeps the diagram, zoom and scroll position of
    // each selection, and Previous and Next Selection show them again.
    qm::shell::registerDiagramPlaces({[](QWidget* widget) -> std::optional<qm::shell::DiagramPlace> {
                                          auto* view = qobject_cast<CnubixView*>(widget);
                                          if (view == nullptr || view->modelView() == nullptr) return std::nullopt;
                                          return qm::shell::DiagramPlace{view->modelView()->id(), view->magnification(),
                                                                         view->horizontalScrollBar()->value(),
                                                                         view->verticalScrollBar()->value()};
                                      },
                                      &showDiagramPlace});
    // The library's question for the selected drawables: those of the symbols
    // selected in the active window.
    qm::shell::registerDiagramDrawableSelection([] {
        std::vector<opf::object*> drawables;
        const CnubixView* view = CnubixView::activeIn(qm::shell::mainFrame());
        if (view == nullptr) return drawables;
        for (const QGraphicsItem* item : view->canvas().selectedItems())
            if (opf::object* drawable = view->canvas().drawableForComponent(item)) drawables.push_back(drawable);
        return drawables;
    });
    nbx::diagrams::NBXDiagramFigures::setDrawnSizeHandler(&drawnSize);
    CnubixModel::setSettingsAccess(
        [](const char* name, int defaultValue) {
            return qm::shell::settings().readInt(QStringLiteral("Settings"), QString::fromLatin1(name), defaultValue);
        },
        [](const char* name, int value) {
            qm::shell::settings().writeInt(QStringLiteral("Settings"), QString::fromLatin1(name), value);
        });
    qm::shell::CChildFrame::setDiagramViewMaker([](qm::shell::CnubixDoc& document, QWidget* window) -> QWidget* {
        if (document.modelView() == nullptr) return nullptr;
        auto* view = new CnubixView(document.modelView(), document.displayState(), document.keyRowState(), window);
        if (!view->droppedStreams().isEmpty()) {
            // Told once the window stands; what was dropped is not kept again.
            document.setDisplayState(view->displayState());
            document.setKeyRowState(view->keyRowState());
            QTimer::singleShot(0, view, [messages = view->droppedStreams()] {
                qm::shell::showMessage(QMessageBox::Warning, messages.join(QLatin1Char('\n')));
            });
        }
        view->setMagnification(document.zoomLevel());
        auto* keeper = new WindowStateKeeper(document, *view, window);
        QObject::connect(view, &CnubixView::magnificationChanged, keeper, [keeper] { keeper->keepZoom(); });
        connectSelection(*view, document.docTemplate().manager().frame());
        // Model objects dragged onto the window land where they are let go.
        new DiagramDropTarget(*view);
        qm::shell::CMainFrame& mainFrame = document.docTemplate().manager().frame();
        diagramNavigatorOf(&mainFrame);
        // The frame's zoom controls show the active window's zoom.
        QObject::connect(view, &CnubixView::magnificationChanged, &mainFrame,
                         [&mainFrame] { mainFrame.OnViewZoomChanged(0); });
        // The diagram went: its window closes once the change is over.
        QPointer<QWidget> frame(window);
        QObject::connect(view, &CnubixView::diagramDeleted, window, [frame] {
            if (frame != nullptr) frame->close();
        });
        return view;
    });
}

}  // namespace qm::diagram
