// Titles, icons and tooltips, read back through the toolkit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "input/host-window.h"
#include "support/harness.h"

using namespace input_test;
using vorn_test::PumpFor;
using vorn_test::PumpUntil;
using vorn_test::U16;

namespace {

// Sets titles, icons and tooltips through a window handle and reads the result back from the GTK
// objects behind it. The title and icon tests skip ShowAndWait, as GTK keeps both properties on an
// unshown window; the tooltip test shows the window so that a resting pointer can raise a real
// tooltip. Strings that GTK allocates for its caller are held in CharPtr, while borrowed ones such
// as the title are copied and left alone.
struct GFreeText {
  void operator()(char *p) const { g_free(p); }
};
using CharPtr = std::unique_ptr<char, GFreeText>;

// A missing title reads as "<null>", which keeps it distinct from an empty one: a null passed to
// VornSetWindowTitle has to give "".
std::string Title(const HostWindow &w) {
  const char *t = gtk_window_get_title(w.Native());
  return t ? t : "<null>";
}

TEST(Title, GoesToTheNativeWindowInUtf8) {
  HostWindow win;
  for (const char *text : {"Grüße", "日本語 😀", "", "plain"}) {
    const std::u16string t = U16(text);
    VornSetWindowTitle(win.Handle, t.c_str());
    EXPECT_EQ(Title(win), text);
  }
  VornSetWindowTitle(win.Handle, nullptr);
  EXPECT_EQ(Title(win), "");
  // 0xD800 is the first half of a surrogate pair and 'b' cannot complete it. Only that unit
  // becomes '?', and its neighbours survive.
  const char16_t lone[] = {u'a', 0xD800, u'b', 0};
  VornSetWindowTitle(win.Handle, lone);
  EXPECT_EQ(Title(win), "a?b");
}

// PNG bytes of a width x height image.
std::vector<char> Png(int width, int height) {
  GdkPixbuf *p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
  gdk_pixbuf_fill(p, 0x20A040FF);
  gchar *buffer = nullptr;
  gsize size = 0;
  gdk_pixbuf_save_to_buffer(p, &buffer, &size, "png", nullptr, nullptr);
  std::vector<char> bytes(buffer, buffer + size);
  g_free(buffer);
  g_object_unref(p);
  return bytes;
}

TEST(Icon, ReplacesTheIconAndFailsToNone) {
  HostWindow win;
  // Width and height differ, so a swap of the two would show.
  std::vector<char> png = Png(24, 16);
  VornSetWindowIcon(win.Handle, png.data(), static_cast<int32_t>(png.size()));
  png.assign(png.size(), 0); // the bytes stay the host's
  // The getter lends the pointer without adding a reference, so the count checked below is not
  // raised by the test.
  GdkPixbuf *icon = gtk_window_get_icon(win.Native());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(gdk_pixbuf_get_width(icon), 24);
  EXPECT_EQ(gdk_pixbuf_get_height(icon), 16);
  // The native window holds the only reference; the library kept none.
  EXPECT_EQ(G_OBJECT(icon)->ref_count, 1u);

  vorn_test::LogCollector log;
  // The size passed includes the terminating zero. A failed load must clear the icon set above,
  // not leave it in place.
  const char junk[] = "not an image at all";
  VornSetWindowIcon(win.Handle, junk, sizeof junk);
  EXPECT_EQ(gtk_window_get_icon(win.Native()), nullptr);
  const std::vector<std::string> lines = log.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Error loading image"), lines.end());
}

TEST(Tooltip, AddRemoveAndAddAgain) {
  HostWindow win;
  ASSERT_TRUE(win.ShowAndWait());
  GtkWidget *client = win.Client();
  const std::u16string hello = U16("Hallo Welt");
  VornAddTooltip(win.Handle, hello.c_str());
  EXPECT_TRUE(gtk_widget_get_has_tooltip(client));
  // This getter returns a new copy on each call, which the CharPtr frees at reset or at scope end.
  CharPtr text(gtk_widget_get_tooltip_text(client));
  EXPECT_STREQ(text.get(), "Hallo Welt");

  VornRemoveTooltip(win.Handle);
  EXPECT_FALSE(gtk_widget_get_has_tooltip(client));
  text.reset(gtk_widget_get_tooltip_text(client));
  EXPECT_STREQ(text.get(), "Hallo Welt") << "the text stays with the widget";

  VornAddTooltip(win.Handle, nullptr);
  EXPECT_TRUE(gtk_widget_get_has_tooltip(client)) << "a null text still enables the tooltip";
  text.reset(gtk_widget_get_tooltip_text(client));
  EXPECT_TRUE(!text || !*text);

  // A real tooltip window shows the new text when the pointer rests there.
  const std::u16string again = U16("Zweiter Text");
  VornAddTooltip(win.Handle, again.c_str());
  FakeInput in;
  int x, y;
  win.ClientToRoot(30, 30, x, y);
  in.MoveTo(x, y);
  PumpFor(50);
  // The second, small move gives a motion event inside the client area after the pointer has
  // entered it.
  in.MoveTo(x + 2, y + 1);
  bool shown = PumpUntil([&] {
    GList *all = gtk_window_list_toplevels();
    bool found = false;
    for (GList *l = all; l; l = l->next) {
      GtkWidget *w = GTK_WIDGET(l->data);
      // The tooltip's window class is private to GTK, so it is matched by type name; g_strcmp0 is
      // nonzero on a mismatch.
      if (!gtk_widget_get_visible(w) || g_strcmp0(G_OBJECT_TYPE_NAME(w), "GtkTooltipWindow")) continue;
      // The label sits somewhere below the window, so an explicit stack walks the widget tree
      // until the text is found.
      std::vector<GtkWidget *> stack{w};
      while (!stack.empty() && !found) {
        GtkWidget *c = stack.back();
        stack.pop_back();
        if (GTK_IS_LABEL(c) && !g_strcmp0(gtk_label_get_text(GTK_LABEL(c)), "Zweiter Text")) found = true;
        if (GTK_IS_CONTAINER(c)) {
          GList *kids = gtk_container_get_children(GTK_CONTAINER(c));
          for (GList *k = kids; k; k = k->next) stack.push_back(GTK_WIDGET(k->data));
          g_list_free(kids);
        }
      }
    }
    // Only the list nodes belong to the caller, not the windows in them.
    g_list_free(all);
    return found;
  }, 4000);
  EXPECT_TRUE(shown);
}

} // namespace
