#include "app/observer_in_use.h"

namespace lumok {

Observer observer = DefaultObserver();

}  // namespace lumok
