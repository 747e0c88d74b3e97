// Window operations shared by the window module's files: the creation
// record's flags, the transparency visual and the optional toolkit
// functions opened by name.
#pragma once

#include <gtk/gtk.h>

#include "window/window-private.h"

namespace vorn {

bool IsTopMost(const TVornWindow *window);
TVornBorderStyle WindowBorderStyle(const TVornWindow *window);
// Sizeable and SizeToolWin make a resizable window; every other value a
// fixed-size one.
bool IsSizeableStyle(TVornBorderStyle style);

// Gives the native window its screen's RGBA visual when there is one.
void ApplyRgbaVisual(TVornWindow *window);

// gtk_widget_get_scale_factor, when the toolkit library offers it.
using GetScaleFactorFunc = int (*)(GtkWidget *);
extern GetScaleFactorFunc GetScaleFactorProc;
// Opens "libgtk-3.so.0" by name (once it succeeds) and looks the optional
// functions up; answers whether the library is open.
bool LoadToolkitExtras();

} // namespace vorn
