#pragma once
// Text value files: one value per line, CR LF, at most one file open at a
// time, on the platform's host files. Numbers are written in their printed
// form (sign position, digits, one trailing blank); strings as their bytes.
// Closing a written file adds one Ctrl+Z. Failures raise GameError with the
// file layer's numbers (54 past the end, 58 not a number, 57 not open, ...).
#include <string>

namespace tv {

void vf_open_read(const std::string& name);  // 63, 75
void vf_create(const std::string& name);     // 64, 72, 73, 55, 75
void vf_remove(const std::string& name);     // 63, 52, 75
void vf_close();                             // every open file; never fails
void vf_write_num(float v);                  // 57, 67, ...
void vf_write_str(const std::string& cp932);
float vf_read_num();                         // 54, 58, 57
std::string vf_read_str();                   // 54, 57
// Flushes the written file to the disk (before it is renamed into place).
void vf_sync();
void vf_rename(const std::string& from, const std::string& to);
bool vf_exists(const std::string& name);

}  // namespace tv
