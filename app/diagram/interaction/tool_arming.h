#pragma once
// Which creation tool the diagram's pointer works with. Choosing a tool arms
// it for one use; choosing a tool again within a second (the second click of
// a double click on its button) makes it sticky, so that it stays armed after
// each use until Escape or the selection tool. Time is handed in, in
// milliseconds, so that the rule is the same under test.

#include <cstdint>

namespace qm::diagram::interaction {

enum class Tool {
    select,
    table,
    view,
    nonIdentifyingRelation,
    identifyingRelation,
    selectFromRelation,
    manyToManyRelation,
    supertypeSubtypeRelation,
    text,
    // The view tools stay chosen until Escape or the selection tool: a click
    // zooms in about the point (out with Shift), a drag moves the diagram.
    zoom,
    pan,
    // The Drawing bar's shapes.
    drawLine,
    drawPolyline,
    drawPolygon,
    drawRectangle,
    drawEllipse,
    drawCurve,
    drawClosedCurve,
    drawImage,
};

class ToolArming {
public:
    static constexpr std::int64_t kStickyWindowMs = 1000;

    void arm(Tool tool, std::int64_t nowMs);
    // The tool made its symbol or line: it stays only when sticky (the
    // view tools always stay).
    void used();
    // Escape, or the selection tool: back to selecting, not sticky.
    void cancel();

    Tool tool() const { return tool_; }
    bool sticky() const { return sticky_; }
    // The symbol tools place a box where the canvas is clicked.
    bool symbolTool() const { return tool_ == Tool::table || tool_ == Tool::view; }
    bool relationTool() const {
        return tool_ == Tool::nonIdentifyingRelation || tool_ == Tool::identifyingRelation ||
               tool_ == Tool::selectFromRelation || tool_ == Tool::manyToManyRelation ||
               tool_ == Tool::supertypeSubtypeRelation;
    }

private:
    Tool tool_ = Tool::select;
    bool sticky_ = false;
    // When the window of the last choice ends; none before the first.
    std::int64_t windowEnd_ = -1;
};

}  // namespace qm::diagram::interaction
