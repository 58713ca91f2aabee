#include "orbit/model_state.h"

#include "orbit/deep_space.h"

namespace lumok {

int simpleOrbitFlag = 0;

void ResetModelState() {
    simpleOrbitFlag = 0;
    ResetDeepSpaceFlags();
}

}  // namespace lumok
