// The pen rule shared by the start-up figure and every traced curve.
#include "plot/pen.h"

#include "platform/core/convert.h"
#include "workspace/workspace.h"

void PenStep(double x, double y, Color colour) {
  if (!kit::FitsInt(x) || !kit::FitsInt(y)) {
    ws.penState = 0;
    return;
  }
  ws.penX = kit::TruncToInt(x);
  ws.penY = kit::TruncToInt(y);
  // 2 * originY is the height of the graphic area.
  if (ws.penY >= 2 * ws.originY || ws.penY < 0) {
    ws.penState = 0;
    return;
  }
  if (ws.penState == 0) ws.penState = 1;
  if (ws.penState == 1) {
    MoveTo(ws.penX, ws.penY);
    ws.penState = 2;
  } else {
    LineTo(ws.penX, ws.penY, colour);
  }
}
