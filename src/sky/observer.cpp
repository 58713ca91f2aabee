#include "sky/observer.h"

#include <cmath>

namespace lumok {

namespace {

Observer DefaultObserver() {
    return {{kDefaultObserverLatitude, kDefaultObserverLongitude, kDefaultObserverAltitude, 0.0},
            std::sin(kDefaultObserverLatitude),
            std::cos(kDefaultObserverLatitude)};
}

}  // namespace

Observer observer = DefaultObserver();

void ResetObserver() { observer = DefaultObserver(); }

}  // namespace lumok
