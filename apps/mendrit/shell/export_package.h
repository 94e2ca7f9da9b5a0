#pragma once

namespace vnk::mendrit {

class EditorShell;

// Export Theme Package: the saved theme checked off the window's thread (any
// error refuses, listing the findings, before a file is asked for), a file
// chosen with the .vnktheme filter, and the package written, off the window's
// thread too, with the preview drawn as `themekit render` draws it.
void exportPackageCommand(EditorShell& shell);

}  // namespace vnk::mendrit
