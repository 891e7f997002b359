/*
 * Keeps each file as a string in files_, and files that are still to appear in pending_ until an
 * open_read moves them over. Reading works on a copy taken at the open, while writing appends
 * straight to the string stored under open_name_, so close has nothing left to save. mode_ decides
 * whether read, write and sync are allowed. The operations that take a FileOp pass through fault()
 * before they change the stored files.
 */
#include "platform/files_memory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "common/error.h"
#include "platform/platform.h"

namespace tv {
namespace {

// The same plain names as the disk version: no folders.
bool plain_name(const std::string& n) {
  return !n.empty() && n.find('/') == std::string::npos && n.find('\0') == std::string::npos &&
         n != "." && n != "..";
}

}  // namespace

void MemoryFiles::fault(FileOp op) {
  int k = static_cast<int>(op);
  ++calls_[k];
  Fault& f = faults_[k];
  if (f.count > 0) {
    // Used up before the error leaves the function: with a count of 2, two calls fail and the
    // third goes through.
    --f.count;
    raise_error(f.errnum);
  }
}

void MemoryFiles::open_read(const std::string& name, FileKind kind) {
  close();
  fault(FileOp::open_read);
  if (!plain_name(name)) raise_error(ERR_NOT_FOUND);
  auto p = pending_.find(name);
  if (p != pending_.end()) {
    // With attempts at 2, two opens lower it to 1 and 0 and fail; the next one finds 0 and moves
    // the bytes into files_.
    if (p->second.attempts > 0) {
      --p->second.attempts;
      raise_error(ERR_NOT_FOUND);
    }
    files_[name] = std::move(p->second.bytes);
    pending_.erase(p);
  }
  auto it = files_.find(name);
  if (it == files_.end()) raise_error(host_error_number(FileOp::open_read, ENOENT, kind));
  // A copy, so a later put or remove of the same name does not change what this open reads.
  reading_ = it->second;
  read_pos_ = 0;
  open_name_ = name;
  mode_ = READING;
}

void MemoryFiles::create(const std::string& name) {
  close();
  fault(FileOp::create);
  if (!plain_name(name)) raise_error(ERR_BAD_NAME);
  if (files_.count(name)) raise_error(ERR_EXISTS);
  // A pending entry left here would replace the new file's bytes at a later open_read.
  pending_.erase(name);
  // The lookup alone makes an empty entry, so the file exists even if nothing is written.
  files_[name];
  open_name_ = name;
  mode_ = WRITING;
}

std::size_t MemoryFiles::read(char* buf, std::size_t n) {
  if (mode_ != READING) raise_error(ERR_NOT_OPEN);
  fault(FileOp::read);
  // read_pos_ never passes the end, so the difference cannot wrap; at the end k is 0.
  std::size_t k = std::min(n, reading_.size() - read_pos_);
  if (k > 0) std::memcpy(buf, reading_.data() + read_pos_, k);
  read_pos_ += k;
  return k;
}

void MemoryFiles::write(const char* buf, std::size_t n) {
  if (mode_ != WRITING) raise_error(ERR_NOT_OPEN);
  fault(FileOp::write);
  if (n > 0) files_[open_name_].append(buf, n);
}

void MemoryFiles::sync() {
  if (mode_ == NONE) raise_error(ERR_NOT_OPEN);
  fault(FileOp::sync);
}

void MemoryFiles::close() {
  mode_ = NONE;
  open_name_.clear();
  reading_.clear();
  read_pos_ = 0;
}

void MemoryFiles::remove(const std::string& name, FileKind kind) {
  fault(FileOp::remove);
  if (!plain_name(name)) raise_error(ERR_NOT_FOUND);
  if (mode_ != NONE && name == open_name_) raise_error(ERR_FILE_OPEN);
  // A pending file is not in files_: it counts as missing here and stays pending.
  if (files_.erase(name) == 0)
    if (const int n = host_error_number(FileOp::remove, ENOENT, kind)) raise_error(n);
}

void MemoryFiles::rename(const std::string& from, const std::string& to) {
  fault(FileOp::rename);
  if (!plain_name(from) || !plain_name(to)) raise_error(ERR_BAD_NAME);
  auto it = files_.find(from);
  if (it == files_.end()) raise_error(ERR_NOT_FOUND);
  if (from == to) return;
  // The bytes are taken out first, because the erase destroys the entry that holds them.
  std::string b = std::move(it->second);
  files_.erase(it);
  files_[to] = std::move(b);
  pending_.erase(to);
  // write finds its file by open_name_, so an open file has to follow its new name.
  if (mode_ != NONE && open_name_ == from) open_name_ = to;
}

bool MemoryFiles::exists(const std::string& name) { return files_.count(name) != 0; }

void MemoryFiles::fail_next(FileOp op, int errnum, int count) {
  faults_[static_cast<int>(op)] = Fault{errnum, std::max(count, 0)};
}

void MemoryFiles::appear_after(const std::string& name, int attempts, std::string bytes) {
  files_.erase(name);
  pending_[name] = Pending{std::max(attempts, 0), std::move(bytes)};
}

void MemoryFiles::put(const std::string& name, std::string bytes) {
  // Otherwise the next open_read would put the pending bytes over these.
  pending_.erase(name);
  files_[name] = std::move(bytes);
}

bool MemoryFiles::has(const std::string& name) const { return files_.count(name) != 0; }

const std::string& MemoryFiles::bytes(const std::string& name) const {
  auto it = files_.find(name);
  if (it == files_.end()) throw std::out_of_range("MemoryFiles: no file " + name);
  return it->second;
}

MemoryFiles& install_memory_files(Platform& p) {
  auto mf = std::make_unique<MemoryFiles>();
  // Taken before the move, which leaves mf empty.
  MemoryFiles& ref = *mf;
  p.set_files(std::move(mf));
  return ref;
}

}  // namespace tv
