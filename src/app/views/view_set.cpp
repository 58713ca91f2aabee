#include "app/views/view_set.h"

namespace lumok {

View* ViewSet::Of(ViewKind kind) {
    switch (kind) {
        case ViewKind::ReportView:
            return &report_;
        case ViewKind::MapView:
            return &map_;
        case ViewKind::SkyView:
            return &sky_;
        case ViewKind::EarthCentredView:
            return &earthCentred_;
        case ViewKind::GpsStatusView:
            return &gpsStatus_;
        case ViewKind::StartUpView:
            return nullptr;
    }
    return nullptr;
}

}  // namespace lumok
