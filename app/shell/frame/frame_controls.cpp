// The main window's parts that follow the current model and the active
// diagram: the zoom combo and slider with the zoom commands, and the autosave
// timer with the data-recovery handler that writes the recovery file.

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSlider>

#include "application/nubix_singleton.h"
#include "autosave/autosave_timer.h"
#include "autosave/recovery_handler.h"
#include "documents/child_frame.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "frame/command_bars.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/frame_state.h"
#include "frame/main_frame.h"
#include "frame/zoomable_view.h"
#include "settings/settings_store.h"

namespace qm::shell {
namespace {

constexpr int kZoomComboWidth = 55;
constexpr int kZoomSliderWidth = 200;
constexpr int kZoomSliderHeight = 16;
constexpr int kZoomSliderMargin = 3;
constexpr int kLargestZoom = 200;
constexpr int kFindComboWidth = 180;

QWidget* makeZoomCombo(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName("zoomCombo");
    combo->setToolTip("Zoom");
    combo->setEditable(true);  // the view's own magnification shows even when it is no entry
    combo->addItems(zoomComboEntries());
    combo->setCurrentText(zoomText(100));
    combo->setMinimumContentsLength(4);
    combo->setFixedWidth(kZoomComboWidth + combo->sizeHint().height());
    combo->setEnabled(false);
    return combo;
}

QWidget* makeZoomSlider(QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName("zoomSlider");
    slider->setToolTip("Zoom");
    slider->setRange(1, kLargestZoom);
    slider->setValue(100);
    slider->setFixedSize(kZoomSliderWidth + 2 * kZoomSliderMargin, kZoomSliderHeight + 2 * kZoomSliderMargin);
    slider->setContentsMargins(kZoomSliderMargin, kZoomSliderMargin, kZoomSliderMargin, kZoomSliderMargin);
    slider->setEnabled(false);
    return slider;
}

// The quick-find box: always enabled; the Find Results pane lists what a
// text confirmed in it finds (ResultPanes), and it offers the recent texts.
QWidget* makeFindCombo(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName("findCombo");
    combo->setToolTip("Find objects of the model by name");
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFixedWidth(kFindComboWidth);
    return combo;
}

}  // namespace

QWidget* makeBarControl(int id, QWidget* parent) {
    if (id == command::zoomCombo) return makeZoomCombo(parent);
    if (id == command::findCombo) return makeFindCombo(parent);
    if (id == command::zoomSlider) return makeZoomSlider(parent);
    return nullptr;
}

bool isBarControl(int id) { return id == command::zoomCombo || id == command::zoomSlider || id == command::findCombo; }

QMdiSubWindow* CMainFrame::activeDiagramWindow() const {
    if (mdiArea_ == nullptr) return nullptr;
    // The document manager follows every activation and every window it
    // opens; a window it does not know of (none of a document) is the
    // area's own.
    const CnubixDoc* document = documents_ != nullptr ? documents_->activeDocument() : nullptr;
    QMdiSubWindow* window = document != nullptr ? document->frame() : nullptr;
    if (window != nullptr && window->mdiArea() == mdiArea_ && !window->isHidden()) return window;
    window = mdiArea_->activeSubWindow();
    if (window == nullptr) window = mdiArea_->currentSubWindow();
    // A diagram's window that is closing is no longer the active one.
    const auto* child = qobject_cast<const CChildFrame*>(window);
    return child != nullptr && child->document().frame() != child ? nullptr : window;
}

ZoomableView* CMainFrame::activeZoomableView() const {
    QMdiSubWindow* active = activeDiagramWindow();
    return active != nullptr ? dynamic_cast<ZoomableView*>(active->widget()) : nullptr;
}

void CMainFrame::installFrameState() {
    zoomCombo_ = findChild<QComboBox*>("zoomCombo");
    zoomSlider_ = findChild<QSlider*>("zoomSlider");
    if (zoomCombo_ != nullptr) {
        connect(zoomCombo_, &QComboBox::textActivated, this, [this](const QString& text) {
            ZoomableView* view = activeZoomableView();
            const int percent = zoomPercentOf(text);
            if (view == nullptr || percent == 0) return;
            view->setMagnification(percent);
            OnViewZoomChanged(0);
        });
    }
    if (zoomSlider_ != nullptr) {
        // Only the user's moves zoom; SetZoomText moves it without a signal.
        connect(zoomSlider_, &QSlider::actionTriggered, this, [this] {
            ZoomableView* view = activeZoomableView();
            if (view == nullptr) return;
            view->setMagnification(zoomSlider_->sliderPosition());
            OnViewZoomChanged(0);
        });
    }
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] { OnActiveViewChanged(); });

    auto hasView = [this] { return activeZoomableView() != nullptr; };
    commands_->setEnabledRule(command::zoomIn, hasView);
    commands_->setEnabledRule(command::zoomOut, hasView);
    commands_->setHandler(command::zoomIn, [this] {
        if (ZoomableView* view = activeZoomableView()) view->zoomIn();
        OnViewZoomChanged(0);
    });
    commands_->setHandler(command::zoomOut, [this] {
        if (ZoomableView* view = activeZoomableView()) view->zoomOut();
        OnViewZoomChanged(0);
    });

    installFrameCommands();
    autoSave_ = new AutoSaveTimer(this);
    recovery_ = new DataRecoveryHandler(*autoSave_, this);
    nubixSingleton& state = nubixSingleton::instance();
    connect(&state, &nubixSingleton::modelEdited, this, [this] { autoSave_->markChanged(); });
    connect(&state, &nubixSingleton::currentModelChanged, this,
            [this](opf::model* model) { recovery_->onCurrentModelChanged(model); });
    if (settings().readInt("Settings", "AutoSave") != 0)
        SetAutoSaveTime(settings().readInt("Settings", "AutoSaveTime"));
}

void CMainFrame::SetAutoSaveTime(int minutes) { autoSave_->setAutoSaveTime(minutes); }

void CMainFrame::SetZoomText(int percent) {
    if (zoomCombo_ != nullptr) zoomCombo_->setCurrentText(zoomText(percent));
    if (zoomSlider_ != nullptr) {
        const QSignalBlocker quiet(zoomSlider_);
        zoomSlider_->setValue(percent);
    }
}

void CMainFrame::OnViewZoomChanged(int percent) {
    ZoomableView* view = activeZoomableView();
    if (percent == 0 && view != nullptr) percent = view->magnification();
    if (percent != 0) SetZoomText(percent);
}

void CMainFrame::OnActiveViewChanged() {
    ZoomableView* view = activeZoomableView();
    if (zoomCombo_ != nullptr) zoomCombo_->setEnabled(view != nullptr);
    if (zoomSlider_ != nullptr) zoomSlider_->setEnabled(view != nullptr);
    if (view != nullptr) SetZoomText(view->magnification());
    commands_->updateStates();
}

}  // namespace qm::shell
