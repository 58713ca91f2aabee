#include "app/views/view_resources.h"

namespace lumok {

void LoadViewResources(ViewResources& resources) {
    CreateViewFonts(resources.fonts);
    LoadSkins(resources.skins);
}

}  // namespace lumok
