#pragma once
// The bitmap canvas of the platform on a QImage.

namespace platform {
// Installs it as the program's bitmap canvas maker.
void InstallQtBitmapCanvas();
}  // namespace platform
