#pragma once

#include "app/views/calc_time_average.h"
#include "app/views/view.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "predict/next_pass.h"
#include "predict/report_lines.h"

// The satellite report view: the page's lines as data (text, place, colour, font) for what the
// report computes, and their drawing into the back buffer.
namespace lumok {

struct ReportColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const ReportColour&, const ReportColour&) = default;
};

enum class ReportAlignment { left, right };

// The views' two fonts: normal 20 pixels high, large 25.
enum class ReportFont { normal, large };

struct ReportLine {
    std::string text;  // UTF-8
    ReportAlignment alignment = ReportAlignment::left;
    ReportColour colour{};
    ReportFont font = ReportFont::normal;
    int y = 0;  // the top of the line, client pixels
};

// The rectangle the page fills, client pixels; right and bottom lie outside.
struct ReportArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct ReportPage {
    ReportArea area{};
    ReportColour background{};
    std::vector<ReportLine> lines;
    std::array<int, 3> separators{};  // rows of the horizontal lines across the page
};

// The page's lines; averageCalcTimeMs is the mean propagation time that the last row shows while
// GPS tracking is off.
ReportPage BuildReportPage(const ReportInputs& inputs, const ReportQuantities& quantities, double averageCalcTimeMs,
                           ReportArea area);

// Draws a page into the back buffer with the views' fonts.
void DrawReportPage(const ReportPage& page, const DrawingResources& fonts);

// The report for the current satellite at the clock's instant, with the mean propagation time it has
// gathered.
class ReportView : public View {
public:
    using View::View;

    void Draw(const Session& session) override;

    // The page Draw draws, computed afresh (with its propagation-time sample while GPS tracking is off; the
    // pass search's result is kept while it holds), with a row below the last for the radio's and the
    // rotator's state while either is on.
    ReportPage Page(const Session& session);

    const CalcTimeAverage& CalcTime() const { return calcTime_; }

private:
    CalcTimeAverage calcTime_;
    NextPassSearch nextPass_;  // the countdown's pass, kept from repaint to repaint
};

}  // namespace lumok
