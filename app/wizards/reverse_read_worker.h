#pragma once
// A database read on a worker thread, so that the window stays responsive
// while the reader walks the catalog. The reader fills a model made for the
// read, which nothing else looks at until the worker has ended; what it
// says (messages, warnings, errors, progress) is handed to the
// user-interface thread as it comes, and Cancel raises a flag the reader
// looks at between its steps.
//
// The framework belongs to one thread at a time for a model: the sheet that
// starts a read keeps everything else off the model being filled, and takes
// it only once the worker has told its end.

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "database_read_host.h"

namespace opf {
class model;
}

namespace qm::wizards {

// What a read says, told on the user-interface thread.
struct ReadListener {
    std::function<void(const QString&)> message;
    std::function<void(const QString&)> warning;
    std::function<void(const QString&)> error;
    // `done` of `total` steps; a total of 0: no measure yet.
    std::function<void(long done, long total)> progress;
    // The read ended: `read` is whether the reader finished its work.
    std::function<void(bool read)> finished;
};

class ReverseReadWorker : public QObject {
    Q_OBJECT
public:
    explicit ReverseReadWorker(QObject* parent = nullptr);
    ~ReverseReadWorker() override;
    ReverseReadWorker(const ReverseReadWorker&) = delete;
    ReverseReadWorker& operator=(const ReverseReadWorker&) = delete;

    // Reads into `model` with `reader` as the choice says. The listener is
    // called on this object's thread; `finished` is its last call.
    void start(dbf::reverse_engineer& reader, opf::model* model, const DatabaseReadChoice& choice,
               ReadListener listener);
    // Cancel: the reader stops at its next step.
    void requestCancel() { cancelled_->store(true); }
    bool cancelRequested() const { return cancelled_->load(); }
    bool running() const { return running_; }
    // Waits for the worker's end (its last words are dropped).
    void join();

private:
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    bool running_ = false;
};

}  // namespace qm::wizards
