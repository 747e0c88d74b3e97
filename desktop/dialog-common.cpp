/*
 * Finds the modal dialogs' parent and cuts their answers to fit the host's buffer.
 */
#include "desktop/dialog-private.h"

#include <algorithm>

#include "window/window-private.h"

namespace vorn {

GtkWindow *DialogParent() {
  GtkWidget *main = MainGtkWindow();
  return main ? GTK_WINDOW(main) : nullptr;
}

void CopyToHostBuffer(std::u16string_view text, TVornChar *buffer, int32_t max_len) {
  if (max_len < 0) return;
  // With max_len 3, five units give n = 3 and the NUL lands in buffer[3].
  const size_t n = std::min(text.size(), static_cast<size_t>(max_len));
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
}

} // namespace vorn
