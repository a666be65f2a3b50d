#include "frame/after_paints.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <utility>

namespace qm::shell {
namespace {

QEvent::Type afterPaintsType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class AfterPaintsEvent final : public QEvent {
public:
    AfterPaintsEvent(QObject* context, std::function<void()> work)
        : QEvent(afterPaintsType()), context_(context), work_(std::move(work)) {}
    void run() {
        if (context_ != nullptr) work_();
    }

private:
    QPointer<QObject> context_;
    std::function<void()> work_;
};

// Receives the events of every caller: the callers need not handle an
// event type of their own.
class AfterPaintsRunner final : public QObject {
public:
    using QObject::QObject;
    bool event(QEvent* e) override {
        if (e->type() != afterPaintsType()) return QObject::event(e);
        static_cast<AfterPaintsEvent*>(e)->run();
        return true;
    }
};

AfterPaintsRunner* runner() {
    // Made again for an application made again (the tests make several).
    static QPointer<AfterPaintsRunner> held;
    if (held == nullptr && QCoreApplication::instance() != nullptr)
        held = new AfterPaintsRunner(QCoreApplication::instance());
    return held;
}

// QWidgetRepaintManager posts a window's update request at
// Qt::LowEventPriority; events of one priority keep their order.
constexpr int kBelowPaints = Qt::LowEventPriority - 1;

}  // namespace

void runAfterPaints(QObject* context, std::function<void()> work) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    // A model changed on another thread tells its observers there: the work
    // is handed to the program's thread first, where the runner lives.
    if (QThread::currentThread() != application->thread()) {
        QMetaObject::invokeMethod(
            application,
            [guard = QPointer<QObject>(context), work = std::move(work)]() mutable {
                if (guard != nullptr) runAfterPaints(guard, std::move(work));
            },
            Qt::QueuedConnection);
        return;
    }
    AfterPaintsRunner* to = runner();
    if (to == nullptr) return;
    QCoreApplication::postEvent(to, new AfterPaintsEvent(context, std::move(work)), kBelowPaints);
}

}  // namespace qm::shell
