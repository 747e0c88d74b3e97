// Captions: from the host's convention ('&' marks the mnemonic, '&&' is a
// literal '&', '_' is an ordinary character) to the toolkit's mnemonic form
// ('_' marks the mnemonic, '__' is a literal '_').
#include "desktop/menu-private.h"

#include "api/utf.h"

namespace vorn {

std::string MnemonicCaption(const char16_t *text) {
  // '&' and '_' are single bytes in UTF-8 and never occur inside the
  // sequence of another character, so the UTF-8 text is scanned bytewise.
  const std::string host = Utf16ToUtf8(text);
  std::string caption;
  caption.reserve(host.size() + 4);
  for (size_t i = 0; i < host.size(); ++i) {
    const char c = host[i];
    if (c == '_') {
      caption += "__";
    } else if (c != '&') {
      caption += c;
    } else if (i + 1 == host.size() || host[i + 1] == '&') {
      // "&&" is one literal '&'; so is a lone '&' at the very end, which
      // marks nothing and is shown as the host wrote it.
      caption += '&';
      ++i;
    } else if (host[i + 1] == '_') {
      // The toolkit cannot make '_' a mnemonic: it is shown, unmarked.
      caption += "__";
      ++i;
    } else {
      // The character after it, whatever its length, follows unchanged.
      caption += '_';
    }
  }
  return caption;
}

} // namespace vorn
