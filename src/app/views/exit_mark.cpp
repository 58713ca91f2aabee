#include "app/views/exit_mark.h"

#include "app/views/plot_line.h"
#include "platform/window/shapes.h"

namespace lumok {

void DrawExitMark(platform::Rect square) {
    platform::FillRectangle(square, {kExitMarkSquareColour});
    // Two pixels of grey around the cross; the lines leave out their end points.
    const int left = square.left + 2;
    const int top = square.top + 2;
    const int right = square.right - 2;
    const int bottom = square.bottom - 2;
    PlotLine({left, top}, {right, bottom}, kExitMarkCrossColour);
    PlotLine({right - 1, top}, {left - 1, bottom}, kExitMarkCrossColour);
}

}  // namespace lumok
