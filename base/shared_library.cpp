/*
 * Wraps dlopen and dlsym: every symbol is bound at load and kept out of lookups by later
 * libraries, and a null library gives a null symbol.
 */
#include "base/shared_library.h"

#include <dlfcn.h>

namespace vnk::base {

void* openSharedLibrary(const char* soname, std::string& error) {
    void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = ::dlerror();
        error = std::string("cannot load ") + soname + (reason ? std::string(": ") + reason : std::string());
    }
    return library;
}

void* sharedLibrarySymbol(void* library, const char* name) { return library ? ::dlsym(library, name) : nullptr; }

}  // namespace vnk::base
