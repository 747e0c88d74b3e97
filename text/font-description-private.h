// The host's font record as a Pango font description.
#pragma once

#include "api/vorn.h"
#include "core/owned.h"

namespace vorn {

// The family text is parsed as a description string and then set whole as
// the family; the size is absolute (device units); weight and slant apply
// when they are known ordinals, otherwise the parsed values stay.
PangoFontDescriptionPtr FontDescriptionFromRecord(const TVornFont &font);

} // namespace vorn
