#pragma once
// What the main window needs of a diagram window to drive its zoom: its
// magnification in percent (the same on both axes) and the steps of the
// Zoom In and Zoom Out commands, whose limits are the view's own.

namespace qm::shell {

class ZoomableView {
public:
    virtual ~ZoomableView() = default;
    virtual int magnification() const = 0;
    virtual void setMagnification(int percent) = 0;
    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
};

}  // namespace qm::shell
