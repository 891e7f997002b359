#pragma once
// Text value files: one value per line, CR LF, at most one file open at a
// time, on the platform's host files. Numbers are written in their printed
// form (sign position, digits, one trailing blank); strings as their bytes.
// A written file ends in one Ctrl+Z. Failures raise GameError with the
// file layer's numbers (54 past the end, 58 not a number, 57 not open, ...).
// A file opened for reading is read whole on open (NULs dropped, a Ctrl+Z as
// the last byte is the end of the file) and read value by value by the game's reading rules;
// a failed read leaves the read position unchanged. Opening or creating a file
// closes the one open before. Written lines are kept in memory and reach the
// host file in one write at vf_sync, or at vf_close when nothing synced them:
// write faults show at vf_sync, and a close swallows them. A file of more
// than VF_READ_LIMIT bytes is refused on open with ERR_TOO_LARGE, after
// reading one byte past the limit and no more.
#include <cstddef>
#include <string>

#include "platform/files.h"

namespace tv {

// Far more than any file of the game (the user-data file is below 60 KB, a
// block file below 10 KB): a larger one was not written by the game, and is
// refused before it is held in memory. NULs count: the reading drops them.
constexpr std::size_t VF_READ_LIMIT = std::size_t{1} << 20;
// The number of running out of memory, which reading such a file whole would.
constexpr int ERR_TOO_LARGE = 7;

// A writer opens and removes its own temporary file as FileKind::temporary
// (files.h), so that its faults are numbered as the writes' are.
void vf_open_read(const std::string& name, FileKind kind = FileKind::data);  // 63, 75, 7
void vf_create(const std::string& name);     // 64, 72, 73, 55, 75
void vf_remove(const std::string& name, FileKind kind = FileKind::data);  // 63, 52, 75
void vf_close();                             // every open file; never fails
void vf_write_num(float v);                  // 57
void vf_write_str(const std::string& cp932);
// 54, 58, 57; 6 (overflow) for a number beyond the single-precision range.
float vf_read_num();
std::string vf_read_str();                   // 54, 57; 58 for a quote after a closing quote
// Finishes the written file: its lines and the closing byte are written and
// synced to the disk (before it is renamed into place). 57 when nothing is
// open; a write fault (67, 73, ...) as it comes, and again at every later
// vf_sync of the same file. Writes after it are 57; vf_close adds nothing.
void vf_sync();
void vf_rename(const std::string& from, const std::string& to);
bool vf_exists(const std::string& name);

}  // namespace tv
