/*
 * Inspects a printed PDF by running the poppler tools through the shell and parsing their results.
 * The pdfinfo queries scan captured output line by line, while rendering goes through a PPM file
 * in a new temporary directory into a RenderedPage, whose pixels can then be counted by colour.
 */
#include "printing/output-file.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <glib.h>
#include <sstream>
#include <vector>

namespace print_test {

namespace {

std::string Capture(const std::string &command) {
  std::string out;
  FILE *p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

// The result is pasted into a shell command, so a path with spaces or quotes has to stay a single
// argument.
std::string Quote(const std::string &s) {
  gchar *q = g_shell_quote(s.c_str());
  std::string r(q);
  g_free(q);
  return r;
}

} // namespace

int PdfPageCount(const std::string &path) {
  std::istringstream in(Capture("pdfinfo " + Quote(path) + " 2>/dev/null"));
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("Pages:", 0) == 0) return std::atoi(line.c_str() + 6);
  return -1;
}

bool PdfPageSize(const std::string &path, double *width, double *height) {
  std::istringstream in(Capture("pdfinfo " + Quote(path) + " 2>/dev/null"));
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("Page size:", 0) == 0) return std::sscanf(line.c_str() + 10, "%lf x %lf", width, height) == 2;
  return false;
}

bool RenderPdfPage(const std::string &path, int page, RenderedPage *out) {
  const std::string dir = MakeTempDir();
  const std::string base = dir + "/page";
  // At 72 dots per inch one pixel is one point, and -singlefile keeps the page number out of the
  // file name, so the output is exactly base plus ".ppm".
  const std::string command = "pdftoppm -r 72 -singlefile -f " + std::to_string(page) + " -l " +
                              std::to_string(page) + " " + Quote(path) + " " + Quote(base) + " 2>/dev/null";
  if (std::system(command.c_str()) != 0) return false;
  std::ifstream in(base + ".ppm", std::ios::binary);
  std::string magic;
  int max = 0;
  in >> magic >> out->Width >> out->Height >> max;
  // One whitespace byte ends the header; left unread, it would shift every colour channel by one.
  in.get();
  if (magic != "P6" || out->Width <= 0 || out->Height <= 0 || max != 255) return false;
  out->Rgb.resize(static_cast<size_t>(out->Width) * out->Height * 3);
  in.read(reinterpret_cast<char *>(out->Rgb.data()), static_cast<std::streamsize>(out->Rgb.size()));
  return static_cast<size_t>(in.gcount()) == out->Rgb.size();
}

// The bounds are inclusive, and a non-null left requires the other three pointers too. With no
// match the box stays inverted: on a page 100 wide, left is 100 and right is -1.
int RenderedPage::Count(uint32_t rgb, int *left, int *top, int *right, int *bottom) const {
  int count = 0, l = Width, t = Height, r = -1, b = -1;
  for (int y = 0; y < Height; y++)
    for (int x = 0; x < Width; x++) {
      const unsigned char *p = &Rgb[(static_cast<size_t>(y) * Width + x) * 3];
      if (((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]) != rgb) continue;
      count++;
      l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
    }
  if (left) *left = l, *top = t, *right = r, *bottom = b;
  return count;
}

std::string MakeTempDir() {
  gchar *dir = g_dir_make_tmp("vorn-print-XXXXXX", nullptr);
  std::string r = dir ? dir : "";
  g_free(dir);
  return r;
}

std::string PathOfUri(const char *uri) {
  if (!uri) return "";
  gchar *path = g_filename_from_uri(uri, nullptr, nullptr);
  std::string r = path ? path : "";
  g_free(path);
  return r;
}

} // namespace print_test
