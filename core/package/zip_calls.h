#pragma once

#include <zip.h>

#include <string>

namespace vnk::package {

// The calls of libzip that packages use, looked up when a package is first
// read or written: a program that never touches one (themekit import, the
// editor painting) starts without libzip and the crypto library it brings.
struct ZipCalls {
    decltype(&::zip_discard) zip_discard = nullptr;
    decltype(&::zip_fclose) zip_fclose = nullptr;
    decltype(&::zip_fopen_index) zip_fopen_index = nullptr;
    decltype(&::zip_error_code_zip) zip_error_code_zip = nullptr;
    decltype(&::zip_get_error) zip_get_error = nullptr;
    decltype(&::zip_fread) zip_fread = nullptr;
    decltype(&::zip_file_get_error) zip_file_get_error = nullptr;
    decltype(&::zip_get_num_entries) zip_get_num_entries = nullptr;
    decltype(&::zip_stat_init) zip_stat_init = nullptr;
    decltype(&::zip_stat_index) zip_stat_index = nullptr;
    decltype(&::zip_file_get_external_attributes) zip_file_get_external_attributes = nullptr;
    decltype(&::zip_error_init) zip_error_init = nullptr;
    decltype(&::zip_source_buffer_create) zip_source_buffer_create = nullptr;
    decltype(&::zip_open_from_source) zip_open_from_source = nullptr;
    decltype(&::zip_source_free) zip_source_free = nullptr;
    decltype(&::zip_error_fini) zip_error_fini = nullptr;
    decltype(&::zip_source_open) zip_source_open = nullptr;
    decltype(&::zip_source_read) zip_source_read = nullptr;
    decltype(&::zip_source_close) zip_source_close = nullptr;
    decltype(&::zip_source_buffer) zip_source_buffer = nullptr;
    decltype(&::zip_file_add) zip_file_add = nullptr;
    decltype(&::zip_set_file_compression) zip_set_file_compression = nullptr;
    decltype(&::zip_file_set_external_attributes) zip_file_set_external_attributes = nullptr;
    decltype(&::zip_source_keep) zip_source_keep = nullptr;
    decltype(&::zip_dir_add) zip_dir_add = nullptr;
    decltype(&::zip_close) zip_close = nullptr;
};

// The calls, or nullptr with `error` saying why libzip cannot be used.
const ZipCalls* loadZipCalls(std::string& error);

// The calls once loadZipCalls() has given them.
const ZipCalls& zipCalls();

}  // namespace vnk::package
