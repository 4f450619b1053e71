#pragma once
// ExportHelper: the settings of an editor-side package export (which folder, under which package
// name). Nothing runs in the game.
#include <string>

namespace Tavrin::Utilities {

struct ExportHelper {
    std::string PackageFolder;
    std::string ExportedPackageName;
};

}  // namespace Tavrin::Utilities
