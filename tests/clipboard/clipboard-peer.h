// Another application on the clipboard: xclip offering bytes under one target,
// or reading what the library offers while the test runs the library's loop.
#pragma once

#include <cstdint>
#include <glib.h>
#include <optional>
#include <string>
#include <vector>

namespace clipboard_test {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(const std::string &s);

// xclip owning the CLIPBOARD selection and offering data under target (and
// nothing else but TARGETS). Ended by its process id when destroyed.
class XclipOffer {
 public:
  XclipOffer(const std::string &target, const Bytes &data);
  ~XclipOffer();
  XclipOffer(const XclipOffer &) = delete;
  XclipOffer &operator=(const XclipOffer &) = delete;

  // True once xclip has taken the selection (checked by the constructor).
  bool Owns() const { return owns_; }

 private:
  GPid pid_ = 0;
  std::string path_;
  bool owns_ = false;
};

// What the clipboard's owner delivers under target, read by xclip while the
// library's main loop runs, so that the library can answer when it owns the
// clipboard; nothing when xclip fails or does not finish within timeout_ms.
std::optional<Bytes> XclipRead(const std::string &target, int timeout_ms = 5000);

// Fails the running test and ends the process when a clipboard wait does not
// end within the given time; removed when destroyed.
class WaitGuard {
 public:
  explicit WaitGuard(unsigned seconds);
  ~WaitGuard();
  WaitGuard(const WaitGuard &) = delete;
  WaitGuard &operator=(const WaitGuard &) = delete;

 private:
  guint source_ = 0;
};

} // namespace clipboard_test
