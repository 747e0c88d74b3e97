// Small media files the tests write for themselves: a mono WAV of silence
// and an uncompressed YUV4MPEG2 video of one flat colour, both of which the
// engine demuxes without codecs.
#pragma once

#include <string>

namespace vorn_test {

// A fresh directory under the system's temporary folder, removed with the
// object together with the files written into it.
struct MediaDir {
  MediaDir();
  ~MediaDir();
  MediaDir(const MediaDir &) = delete;
  MediaDir &operator=(const MediaDir &) = delete;
  std::string Path(const std::string &name) const;

  std::string Root;
};

// 16-bit mono PCM at 8000 samples a second, `ms` milliseconds long.
void WriteWav(const std::string &path, int ms);

// `frames` frames of width × height at `fps` frames a second, 4:2:0, every
// pixel of the one colour (y, u, v).
void WriteY4m(const std::string &path, int width, int height, int frames, int fps, unsigned char y,
              unsigned char u, unsigned char v);

} // namespace vorn_test
