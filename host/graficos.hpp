// How the web view should hand its frames to the window on this machine.
#pragma once

#include <filesystem>

namespace varnoth {

/// Whether the folder holds a DRM render node (renderD128 and the like),
/// which the web view needs to share its frames as GPU buffers.
bool hayNodoDeRender(const std::filesystem::path& carpeta);

}  // namespace varnoth
