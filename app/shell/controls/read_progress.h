#pragma once
// The progress of reading a large model file, in the main window's status
// bar for the life of the object: the file's name and a bar of the objects
// made against those the file promises. The read runs on the window's own
// thread, so the window is painted as the reader tells how far it came;
// what the user types or clicks meanwhile waits until the read is over. A
// file read in less than a few thousand objects shows nothing.

#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>

class QProgressBar;

namespace opf {
class model_read_progress;
}

namespace qm::shell {

class ReadProgress {
public:
    explicit ReadProgress(const QString& path);
    ReadProgress(const ReadProgress&) = delete;
    ReadProgress& operator=(const ReadProgress&) = delete;
    ~ReadProgress();

private:
    void advanced(std::uint64_t made, std::uint64_t promised);

    QString path_;
    QPointer<QProgressBar> bar_;
    std::unique_ptr<opf::model_read_progress> hook_;
};

}  // namespace qm::shell
