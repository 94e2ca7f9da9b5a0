#pragma once

#include <string>

namespace vnk::base {

// A shared library opened by its name when it is first needed, so a program
// that never needs it starts without loading it and all it pulls in. It stays
// loaded for the rest of the run. Open it in the program itself, never in a
// child made by fork, where the loader's lock may be held by a thread that
// did not come along.

// The library, or nullptr with `error` saying why.
void* openSharedLibrary(const char* soname, std::string& error);

// A call of the library; nullptr when it has none of that name.
void* sharedLibrarySymbol(void* library, const char* name);

// Points `call` at the library's call of that name; false when it has none.
template <typename Call>
bool bindSharedCall(void* library, Call& call, const char* name) {
    call = reinterpret_cast<Call>(sharedLibrarySymbol(library, name));
    return call != nullptr;
}

}  // namespace vnk::base
