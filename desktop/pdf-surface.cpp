// A PDF drawing surface whose output is dropped: the host draws on it
// through a drawing context, and no file or stream receives the document.
#include <cairo-pdf.h>

#include "api/vorn.h"

namespace vorn {

namespace {

cairo_status_t PdfDiscardWrite(void *, const unsigned char *, unsigned int) {
  return CAIRO_STATUS_SUCCESS;
}

} // namespace

} // namespace vorn

extern "C" {

TVornBitmap VornCreatePDFContext(float Width, float Height) {
  return cairo_pdf_surface_create_for_stream(vorn::PdfDiscardWrite, nullptr, Width, Height);
}

void VornDestroyPDFContext(TVornBitmap Pdf) { cairo_surface_destroy(Pdf); }

} // extern "C"
