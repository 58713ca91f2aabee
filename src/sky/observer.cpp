#include "sky/observer.h"

#include <cmath>

namespace lumok {

Observer observer{{kDefaultObserverLatitude, kDefaultObserverLongitude, kDefaultObserverAltitude, 0.0},
                  std::sin(kDefaultObserverLatitude), std::cos(kDefaultObserverLatitude)};

}  // namespace lumok
