#pragma once
// The look of the diagram window's scroll bars, drawn by the program's style
// a band of the bar's length at a time. The raster painter hands a fill of
// many pixel runs (a line along the bar is one run per pixel of its length)
// to worker threads and waits for them, which costs far more than the fill
// of a bar itself; the runs of a band of fewer than 96 pixels it fills at
// once. The pixels are the style's own: the bands together cover the bar
// once. Where the style's parts add up to the bar it draws in one go (the
// groove under the handle and the buttons), the groove is drawn once for a
// bar of its size and look and copied at the next paints: a scroll or a
// zoom moves the handle alone.

class QAbstractScrollArea;
class QStyle;

namespace qm::diagram {

// Pixels of the bar's length the style draws at a time: as many as the
// painter fills without its workers, so that the style runs as few times
// as it can.
constexpr int kScrollBarBandPixels = 95;

// The style the scroll bars of `area` are drawn with from now on: the
// application's, a band at a time; a bar whose every pixel the style covers
// is marked as painting itself whole.
void drawScrollBarsInBands(QAbstractScrollArea& area);

// That style (one for the program; it follows the application's style).
QStyle* bandedScrollBarStyle();

}  // namespace qm::diagram
