#include "app/views/gps_status_view.h"

#include "app/views/drawing_resources.h"
#include "app/views/exit_mark.h"
#include "app/views/gps_status_page.h"
#include "app/views/view_text.h"
#include "gps/gps_reader.h"
#include "gps/gps_reading.h"
#include "platform/device_clock.h"
#include "platform/window/main_window.h"
#include "platform/window/shapes.h"

namespace lumok {

void DrawGpsStatus(const Session& session, const DrawingResources& fonts) {
    GpsStatusInputs inputs;
    inputs.reading = CopyGpsReading(session.gps.reading);
    inputs.readerEnabled = session.gps.enabled == 1;
    inputs.average = &session.positionAverage;
    inputs.deviceUniversalTime = platform::ReadUniversalTime();
    const GpsStatusPage page = BuildGpsStatusPage(inputs);
    const platform::Size client = platform::MainWindowClientSize();
    platform::FillRectangle({0, 0, client.width, client.height}, {page.background});
    for (const GpsPageItem& item : page.items) {
        if (item.kind == GpsPageItem::Kind::fill) {
            platform::FillRectangle(item.box, {item.colour});
        } else {
            DrawViewText(item.text, item.box, item.colour, item.font == GpsPageFont::large ? fonts.large : fonts.normal,
                         item.alignment);
        }
    }
    DrawExitMark(kFullScreenExitMark);
}

void GpsStatusView::Draw(const Session& session) { DrawGpsStatus(session, resources_.fonts); }

bool GpsStatusView::InExitCorner(StylusPoint point) const { return InFullScreenExitCorner(point); }

}  // namespace lumok
