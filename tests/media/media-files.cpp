/*
 * Builds each media file byte by byte in a vector and writes it to disk in one go. The Put helpers
 * append numbers low byte first whatever the host's byte order, as RIFF requires. A test takes a
 * name from MediaDir::Path, passes it to one of the writers, and lets the directory's destructor
 * remove the result.
 */
#include "media/media-files.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <glib.h>
#include <glib/gstdio.h>
#include <stdexcept>
#include <vector>

namespace vorn_test {

namespace {

// 16 becomes the bytes 10 00 in hex, and Put32 turns 8000 into 40 1F 00 00.
void Put16(std::vector<unsigned char> &b, uint16_t v) {
  b.push_back(v & 0xFF);
  b.push_back(v >> 8);
}
void Put32(std::vector<unsigned char> &b, uint32_t v) {
  for (int i = 0; i < 4; i++) b.push_back((v >> (8 * i)) & 0xFF);
}
// The terminating zero is not written, so a tag takes up exactly its visible characters.
void PutText(std::vector<unsigned char> &b, const char *t) {
  while (*t) b.push_back(static_cast<unsigned char>(*t++));
}

void WriteAll(const std::string &path, const std::vector<unsigned char> &bytes) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

} // namespace

MediaDir::MediaDir() {
  char *dir = g_dir_make_tmp("vorn-media-XXXXXX", nullptr);
  if (!dir) throw std::runtime_error("no temporary directory");
  Root = dir;
  g_free(dir);
}

MediaDir::~MediaDir() {
  // g_rmdir removes only an empty directory, so the entries have to go first.
  if (GDir *d = g_dir_open(Root.c_str(), 0, nullptr)) {
    while (const char *name = g_dir_read_name(d)) g_remove(Path(name).c_str());
    g_dir_close(d);
  }
  g_rmdir(Root.c_str());
}

std::string MediaDir::Path(const std::string &name) const { return Root + "/" + name; }

void WriteWav(const std::string &path, int ms) {
  const uint32_t rate = 8000;
  // Multiplying before dividing keeps parts of a second: 2500 ms gives 20000 samples and 40000
  // data bytes. The product fits 32 bits up to 536870 ms.
  const uint32_t samples = rate * static_cast<uint32_t>(ms) / 1000;
  const uint32_t dataBytes = samples * 2;
  std::vector<unsigned char> b;
  PutText(b, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
  Put32(b, 36 + dataBytes);
  PutText(b, "WAVEfmt ");
  Put32(b, 16);
  Put16(b, 1); // PCM
  Put16(b, 1); // mono
  Put32(b, rate);
  // Bytes per second, followed by bytes per sample frame and bits per sample; all three must agree
  // with 16-bit mono.
  Put32(b, rate * 2);
  Put16(b, 2);
  Put16(b, 16);
  PutText(b, "data");
  Put32(b, dataBytes);
  b.resize(b.size() + dataBytes, 0);
  WriteAll(path, b);
}

void WriteY4m(const std::string &path, int width, int height, int frames, int fps, unsigned char y,
              unsigned char u, unsigned char v) {
  std::vector<unsigned char> b;
  char header[128];
  snprintf(header, sizeof header, "YUV4MPEG2 W%d H%d F%d:1 Ip A1:1 C420jpeg\n", width, height, fps);
  PutText(b, header);
  const size_t luma = static_cast<size_t>(width) * height;
  // Odd sizes round up so the last column and row keep their chroma: 5 × 3 needs 3 × 2 samples in
  // each plane.
  const size_t chroma = static_cast<size_t>((width + 1) / 2) * ((height + 1) / 2);
  for (int f = 0; f < frames; f++) {
    PutText(b, "FRAME\n");
    b.insert(b.end(), luma, y);
    b.insert(b.end(), chroma, u);
    b.insert(b.end(), chroma, v);
  }
  WriteAll(path, b);
}

} // namespace vorn_test
