#pragma once
// A diagram document: one diagram window's share of the model. The model
// itself is application-wide (the singleton owns it), so a document reads
// and writes no file; it names the model view (diagram) its window shows,
// carries the window's title and keeps what the window shows of the
// diagram (zoom, scroll origin, display state) from one opening to the next.

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace opf {
class object;
}

namespace qm::shell {

class CChildFrame;
class CnubixDocTemplate;

class CnubixDoc : public QObject {
    Q_OBJECT
public:
    // The model view may be null (a window bound to no diagram).
    CnubixDoc(CnubixDocTemplate& owner, opf::object* modelView);

    CnubixDocTemplate& docTemplate() const { return owner_; }
    opf::object* modelView() const { return modelView_; }
    // The model view's object id, kept so that a deleted view is recognised.
    std::uint32_t modelViewId() const { return modelViewId_; }

    const QString& pathName() const { return pathName_; }
    // The path becomes the window's whole title. Documents are no files, so
    // nothing goes to the recent-file list whatever the flag says.
    void setPathName(const QString& path, bool addToRecentFiles = false);

    // The save path of a document writes nothing: it only answers whether
    // the current model may be saved to the path now.
    bool saveDocument(const QString& path) const;

    CChildFrame* frame() const { return frame_; }
    void setFrame(CChildFrame* frame) { frame_ = frame; }

    // What the window shows of its diagram, restored from the model's
    // workspace file and written back to it.
    int zoomLevel() const { return zoomLevel_; }
    void setZoomLevel(int percent) { zoomLevel_ = percent; }
    QPoint scrollOrigin() const { return scrollOrigin_; }
    void setScrollOrigin(QPoint origin) { scrollOrigin_ = origin; }
    // The diagram's display state, a byte stream of the diagram canvas; the
    // frame keeps it while the window is closed.
    QByteArray displayState() const;
    void setDisplayState(const QByteArray& state) { displayState_ = state; }
    // The rectangles of its key-column rows as last drawn (a byte stream of
    // the canvas, empty when the diagram places its line ends otherwise).
    QByteArray keyRowState() const;
    void setKeyRowState(const QByteArray& state) { keyRowState_ = state; }
    // While its window is open the window writes both streams when they are
    // asked for: each spans every box of the diagram, too much to write
    // after every change. A source that answers nothing (its window went)
    // leaves the streams set last; null sources end it.
    using StateSource = std::function<std::optional<QByteArray>()>;
    void setStateSources(StateSource displayState, StateSource keyRowState);

signals:
    void pathNameChanged(const QString& path);

private:
    CnubixDocTemplate& owner_;
    opf::object* modelView_;
    std::uint32_t modelViewId_ = 0;
    QString pathName_;
    CChildFrame* frame_ = nullptr;
    int zoomLevel_ = 100;
    QPoint scrollOrigin_;
    QByteArray displayState_;
    QByteArray keyRowState_;
    StateSource displaySource_;
    StateSource keyRowSource_;
};

}  // namespace qm::shell
