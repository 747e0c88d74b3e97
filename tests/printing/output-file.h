// Reading back a printed PDF with the poppler tools: its page count and the
// colour of one pixel of a rendered page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace print_test {

// The page count pdfinfo reports, or -1 when it cannot read the file.
int PdfPageCount(const std::string &path);
// The page size in points pdfinfo reports; false when it cannot read it.
bool PdfPageSize(const std::string &path, double *width, double *height);
// A page of the document (1-based) rendered at 72 dots per inch.
struct RenderedPage {
  int Width = 0, Height = 0;
  std::vector<unsigned char> Rgb; // rows of R, G, B bytes
  // The pixels of exactly the colour 0xRRGGBB, and their bounding box.
  int Count(uint32_t rgb, int *left = nullptr, int *top = nullptr, int *right = nullptr,
            int *bottom = nullptr) const;
};
// False when the page cannot be rendered.
bool RenderPdfPage(const std::string &path, int page, RenderedPage *out);
// A fresh directory under the system's temporary folder.
std::string MakeTempDir();
// A file path of a "file://" URI, or "" for another scheme.
std::string PathOfUri(const char *uri);

} // namespace print_test
