// Files as the platform offers them: existence checks, reading files as
// text, atomic writes and folder creation.
#pragma once

#include <string>

// True when path names a regular file that this process can open for reading.
bool IsReadableFile(const std::string& path);

// Reads a text file and gives it as UTF-8. The encoding is taken from a byte
// order mark (UTF-8, UTF-16 or UTF-32, either byte order); without one the
// file must be UTF-8. False, with out untouched, when the file cannot be read
// or does not decode.
bool TryReadTextFile(const std::string& path, std::string& out);

// Reads a file that must be well-formed UTF-8 (no byte order mark handling).
// False, with out untouched, when it cannot be read or is not UTF-8.
bool TryReadUtf8File(const std::string& path, std::string& out);

// Replaces path with bytes as one step: a temporary file in the same folder
// is written, flushed and renamed over path, so readers see the old or the
// new content, never a part. False when any step fails (nothing is left behind).
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// Creates path and every missing parent; an existing folder is fine.
bool CreateFolderWithParents(const std::string& path);

// The user's cache folder: $XDG_CACHE_HOME when it is an absolute path,
// otherwise ".cache" in the home folder from the user database. Empty when
// neither is known.
std::string UserCacheHome();
