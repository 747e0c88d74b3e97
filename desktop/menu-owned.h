// Owner of the child lists the toolkit hands out (the list cells only; the
// widgets in them are not referenced).
#pragma once

#include <glib.h>
#include <memory>

namespace vorn {

struct GListFree {
  void operator()(GList *l) const { g_list_free(l); }
};
using GListPtr = std::unique_ptr<GList, GListFree>;

} // namespace vorn
