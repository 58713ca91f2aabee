#pragma once

#include <QPixmap>

namespace lumok::platform {

// One 16 by 16 image of the tool-bar strip (ToolBarImage); a null pixmap for any other index.
QPixmap ToolBarImagePixmap(int index);

}  // namespace lumok::platform
