#pragma once

#include "predict/report_lines.h"

namespace lumok {

// The report (ReportView) for the current satellite at the clock's instant, drawn into the back
// buffer; the repaint calls it while the report is the current view.
void DrawSatelliteReport();

// The page DrawSatelliteReport draws, computed afresh (with its propagation-time sample while GPS
// tracking is off).
ReportPage MakeSatelliteReportPage();

// Draws a page into the back buffer with the views' fonts.
void DrawReportPage(const ReportPage& page);

}  // namespace lumok
