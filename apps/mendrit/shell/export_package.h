#pragma once

namespace vnk::mendrit {

struct EditorObjects;

// Export Theme Package: the saved theme checked (any error refuses, listing
// the findings), a file chosen with the .vnktheme filter, and the package
// written with the preview drawn as `themekit render` draws it.
void exportPackageCommand(EditorObjects& objects);

}  // namespace vnk::mendrit
