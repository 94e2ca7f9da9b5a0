/*
 * Binds libzip's functions at run time into one shared ZipCalls table. The first loadZipCalls
 * opens the library and looks up every call, and that outcome is kept for all later calls.
 * zipCalls() hands out the table itself, whose pointers stay null unless loading succeeded, so a
 * user must first get a non-null loadZipCalls().
 */
#include "core/package/zip_calls.h"

#include "base/shared_library.h"

namespace vnk::package {

namespace {

constexpr const char* kZipLibrary = VNK_ZIP_LIBRARY;  // the run-time name of the libzip the build found

ZipCalls calls;

}  // namespace

// The static initializer runs once, even when threads call at the same time. A failed load is
// never retried, and each later failing call copies the same reason into `error`.
const ZipCalls* loadZipCalls(std::string& error) {
    static std::string why;
    static const ZipCalls* const loaded = []() -> const ZipCalls* {
        void* library = base::openSharedLibrary(kZipLibrary, why);
        if (!library) return nullptr;
        bool all = true;
        // Every name is still tried after a miss, but `why` keeps only the first missing one; any
        // miss makes the whole table unusable.
        const auto bind = [&](auto& call, const char* name) {
            if (base::bindSharedCall(library, call, name)) return;
            if (all) why = std::string(kZipLibrary) + " has no " + name;
            all = false;
        };
        bind(calls.zip_discard, "zip_discard");
        bind(calls.zip_fclose, "zip_fclose");
        bind(calls.zip_fopen_index, "zip_fopen_index");
        bind(calls.zip_error_code_zip, "zip_error_code_zip");
        bind(calls.zip_get_error, "zip_get_error");
        bind(calls.zip_fread, "zip_fread");
        bind(calls.zip_file_get_error, "zip_file_get_error");
        bind(calls.zip_get_num_entries, "zip_get_num_entries");
        bind(calls.zip_stat_init, "zip_stat_init");
        bind(calls.zip_stat_index, "zip_stat_index");
        bind(calls.zip_file_get_external_attributes, "zip_file_get_external_attributes");
        bind(calls.zip_error_init, "zip_error_init");
        bind(calls.zip_source_buffer_create, "zip_source_buffer_create");
        bind(calls.zip_open_from_source, "zip_open_from_source");
        bind(calls.zip_source_free, "zip_source_free");
        bind(calls.zip_error_fini, "zip_error_fini");
        bind(calls.zip_source_open, "zip_source_open");
        bind(calls.zip_source_read, "zip_source_read");
        bind(calls.zip_source_close, "zip_source_close");
        bind(calls.zip_source_buffer, "zip_source_buffer");
        bind(calls.zip_file_add, "zip_file_add");
        bind(calls.zip_set_file_compression, "zip_set_file_compression");
        bind(calls.zip_file_set_external_attributes, "zip_file_set_external_attributes");
        bind(calls.zip_source_keep, "zip_source_keep");
        bind(calls.zip_dir_add, "zip_dir_add");
        bind(calls.zip_close, "zip_close");
        return all ? &calls : nullptr;
    }();
    if (!loaded) error = why;
    return loaded;
}

const ZipCalls& zipCalls() { return calls; }

}  // namespace vnk::package
