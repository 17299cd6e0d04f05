// Files the game reads or appends to are opened as regular files only: a directory, a FIFO
// or a device in their place is an error with a reason, never a stall or an exception.
//
//   std::string text, error;
//   if (!zv::ReadRegularFile(path, text, &error)) Log::Error("DATA: " + error);
#pragma once

#include <string>

namespace zv {

// Reads the whole file. On failure `error` says why ("<path> is not a regular file",
// "<path>: Permission denied", ...) and `text` is left empty.
bool ReadRegularFile(const std::string& path, std::string& text, std::string* error = nullptr);

// Opens `path` for appending, creating it (mode 0644) if missing, without following a final
// symlink and without blocking; anything but a regular file is refused. Gives the file
// descriptor or -1 with `error` set.
int OpenRegularFileForAppend(const std::string& path, std::string* error = nullptr);

// Creates `path` afresh for writing (a temporary file about to be renamed over the real one):
// whatever was there under that name, a symlink or a FIFO included, is removed first, never
// followed or opened. Gives the file descriptor or -1 with `error` set.
int CreateFreshFile(const std::string& path, std::string* error = nullptr);

// Writes all of `data` to `fd`; false on any failure.
bool WriteAll(int fd, const std::string& data);

}  // namespace zv
