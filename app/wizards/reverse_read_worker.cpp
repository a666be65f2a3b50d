#include "reverse_read_worker.h"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <map>

#include "dbf/owner_re_context.h"
#include "dbf/reverse_engineer.h"

namespace qm::wizards {
namespace {

// The reader's context on the worker: each word it says goes to the
// user-interface thread in a queued call, dropped when the worker's owner
// is gone; the read stops when the shared flag is raised.
class QueuedReverseContext : public dbf::owner_re_context {
public:
    QueuedReverseContext(opf::model* model, const DatabaseReadChoice& choice, QPointer<QObject> receiver,
                         std::shared_ptr<ReadListener> listener, std::shared_ptr<std::atomic<bool>> cancelled)
        : owner_re_context(model, choice.selection, choice.owners),
          receiver_(std::move(receiver)),
          listener_(std::move(listener)),
          cancelled_(std::move(cancelled)),
          storage_(choice.storage),
          catalogs_(choice.catalogs),
          instances_(choice.instances),
          includeReferenced_(choice.includeReferenced) {}

    bool is_cancelled() const override { return cancelled_->load(); }
    void write_message(const std::string& text) override {
        const QString line = QString::fromStdString(text).trimmed();
        if (!line.isEmpty()) post([line](ReadListener& l) { if (l.message) l.message(line); });
    }
    void write_error(const std::string& text) override {
        const QString line = QString::fromStdString(text).trimmed();
        post([line](ReadListener& l) { if (l.error) l.error(line); });
    }
    void write_warning(const std::string& text) override {
        const QString line = QString::fromStdString(text).trimmed();
        post([line](ReadListener& l) { if (l.warning) l.warning(line); });
    }
    void set_new_progress_range(long total, long) override {
        total_ = std::max(0L, total);
        done_ = 0;
        postProgress();
    }
    void advance_progress(long steps) override {
        if (steps <= 0) return;
        done_ = std::min(done_ + steps, total_);
        postProgress();
    }
    bool load_referenced_objects() override { return includeReferenced_; }
    bool use_additional_list() override { return !catalogs_.empty(); }
    const std::vector<std::string>& additional_list() override { return catalogs_; }
    bool use_secondary_list() override { return !storage_.empty(); }
    const std::vector<std::string>& secondary_list() override { return storage_; }
    const std::vector<std::string>* instance_names(unsigned type) override {
        const auto found = instances_.find(type);
        return found != instances_.end() ? &found->second : nullptr;
    }

    void post(std::function<void(ReadListener&)> say) {
        QObject* receiver = receiver_.data();
        if (receiver == nullptr) return;
        QMetaObject::invokeMethod(
            receiver, [listener = listener_, say = std::move(say)] { say(*listener); }, Qt::QueuedConnection);
    }

private:
    void postProgress() {
        const long done = done_, total = total_;
        post([done, total](ReadListener& l) { if (l.progress) l.progress(done, total); });
    }

    QPointer<QObject> receiver_;
    std::shared_ptr<ReadListener> listener_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    std::vector<std::string> storage_;
    std::vector<std::string> catalogs_;
    std::map<std::uint32_t, std::vector<std::string>> instances_;
    bool includeReferenced_ = false;
    long total_ = 0;
    long done_ = 0;
};

}  // namespace

ReverseReadWorker::ReverseReadWorker(QObject* parent)
    : QObject(parent), cancelled_(std::make_shared<std::atomic<bool>>(false)) {}

ReverseReadWorker::~ReverseReadWorker() {
    requestCancel();
    join();
}

void ReverseReadWorker::join() {
    if (thread_.joinable()) thread_.join();
    running_ = false;
}

void ReverseReadWorker::start(dbf::reverse_engineer& reader, opf::model* model, const DatabaseReadChoice& choice,
                              ReadListener listener) {
    join();
    // A fresh flag: a Cancel of the last read says nothing of this one.
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    running_ = true;
    auto heard = std::make_shared<ReadListener>(std::move(listener));
    // The end is told after everything the reader said, and marks the worker done first.
    const std::function<void(bool)> ended = heard->finished;
    heard->finished = [this, ended](bool read) {
        join();
        if (ended) ended(read);
    };
    auto context = std::make_shared<QueuedReverseContext>(model, choice, QPointer<QObject>(this), heard, cancelled_);
    thread_ = std::thread([&reader, context] {
        reader.reset();
        reader.set_context(context.get());
        bool read = false;
        try {
            read = reader.do_reverse_engineer();
        } catch (const std::exception& e) {
            context->write_error(e.what());
        } catch (...) {
            context->write_error("The reader stopped on an unknown failure.");
        }
        reader.set_context(nullptr);
        context->post([read](ReadListener& l) { if (l.finished) l.finished(read); });
    });
}

}  // namespace qm::wizards
