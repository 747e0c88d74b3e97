/*
 * Builds a throwaway directory tree that acts as a user's desktop, points the XDG variables at it,
 * and reads back what its handler script records. MakeDesktop sets RootDir and DocsDir, from which
 * the other functions build their paths, so it has to run first. Launched handlers leave files
 * under launches/; Launches parses them and WaitForLaunches polls that while the main loop runs.
 * The Pictures table feeds both the icon files and IconColor, so expected colours match the ones
 * drawn. Failed writes and commands throw std::runtime_error.
 */
#include "shell/desktop-fixture.h"

#include <algorithm>
#include <cstdlib>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "support/harness.h"

namespace shell_test {
namespace {

// Empty until MakeDesktop has made the directory, which RemoveDesktop takes to mean that there is
// nothing to delete.
std::string RootDir;
std::string DocsDir;

std::string Path(const std::string &relative) { return RootDir + "/" + relative; }

// Creates missing parent folders, so callers may name nested paths. The length is passed
// explicitly, so content may hold NUL bytes, as PNG data does.
void Write(const std::string &path, const std::string &content) {
  gchar *dir = g_path_get_dirname(path.c_str());
  g_mkdir_with_parents(dir, 0700);
  g_free(dir);
  if (!g_file_set_contents(path.c_str(), content.data(), content.size(), nullptr))
    throw std::runtime_error("cannot write " + path);
}

// The left half and the right half of each picture.
struct Picture {
  const char *icon;
  const char *context;
  int size;
  // Straight alpha as 0xAARRGGBB: 0xFF20C040 is opaque with red 0x20, green 0xC0 and blue 0x40.
  uint32_t left, right;
};
// Size and context must name a directory listed in IndexTheme: 48 and "places" give 48x48/places.
const Picture Pictures[] = {
    {"application-x-vorn-test", "mimetypes", 16, 0xFF20C040, 0x80FFFF00},
    {"application-x-vorn-test", "mimetypes", 48, 0xFFC02010, 0x802040F0},
    {"folder", "places", 48, 0xFF806040, 0x8000FFFF},
};

void WritePicture(const Picture &p) {
  GdkPixbuf *pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, p.size, p.size);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  guchar *pixels = gdk_pixbuf_get_pixels(pixbuf);
  for (int y = 0; y < p.size; ++y)
    for (int x = 0; x < p.size; ++x) {
      const uint32_t c = x < p.size / 2 ? p.left : p.right;
      // Rows may be padded, so they are stepped by the stride; a pixel is four bytes, R, G, B, A,
      // not premultiplied. 0x80FFFF00 is stored as FF FF 00 80.
      guchar *px = pixels + y * stride + x * 4;
      px[0] = (c >> 16) & 0xFF;
      px[1] = (c >> 8) & 0xFF;
      px[2] = c & 0xFF;
      px[3] = c >> 24;
    }
  const std::string dir =
      Path("data/icons/VornTest/" + std::to_string(p.size) + "x" + std::to_string(p.size) + "/" + p.context);
  g_mkdir_with_parents(dir.c_str(), 0700);
  const std::string file = dir + "/" + p.icon + ".png";
  if (!gdk_pixbuf_save(pixbuf, file.c_str(), "png", nullptr, nullptr))
    throw std::runtime_error("cannot write " + file);
  g_object_unref(pixbuf);
}

const char IndexTheme[] = R"([Icon Theme]
Name=VornTest
Comment=Icons of the shell tests
Inherits=hicolor
Directories=16x16/mimetypes,48x48/mimetypes,48x48/places

[16x16/mimetypes]
Size=16
Context=MimeTypes
Type=Fixed

[48x48/mimetypes]
Size=48
Context=MimeTypes
Type=Fixed

[48x48/places]
Size=48
Context=Places
Type=Fixed
)";

const char MimeXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-vorn-test">
    <comment>Vorn test document</comment>
    <glob pattern="*.vorntest"/>
  </mime-type>
</mime-info>
)";

// Each launch writes its argument count and its arguments, each ended by a
// NUL byte, into a hidden file that is renamed once complete.
const char RecordScript[] = R"(#!/bin/sh
out="$(dirname "$0")/launches"
mkdir -p "$out"
tmp="$out/.part-$$"
printf '%s\000' "$#" > "$tmp"
for a in "$@"; do printf '%s\000' "$a" >> "$tmp"; done
mv "$tmp" "$out/launch-$(date +%s%N)-$$"
)";

// Runs the program without a shell and waits for it to end. The argv pointers borrow from args,
// which outlives the call.
void RunOrThrow(const std::vector<std::string> &args) {
  std::vector<char *> argv;
  for (const auto &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  gint status = 0;
  GError *error = nullptr;
  // Two failures count: the program could not be started, or it ended with a nonzero status. The
  // status is looked at only after a successful start.
  if (!g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                    nullptr, &status, &error) ||
      !g_spawn_check_wait_status(status, nullptr)) {
    if (error) g_error_free(error);
    throw std::runtime_error("cannot run " + args[0]);
  }
}

} // namespace

const std::string &Root() { return RootDir; }
const std::string &Docs() { return DocsDir; }

void MakeDesktop() {
  // g_mkdtemp writes the final name over the Xs, so this must be a writable array.
  char pattern[] = "/tmp/vorn-shell-XXXXXX";
  if (!g_mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary directory");
  RootDir = pattern;
  DocsDir = Path("docs");
  g_mkdir_with_parents(DocsDir.c_str(), 0700);

  // Set before the toolkit starts, because GLib caches these directories once they have been read.
  // TRUE overrides values inherited from the caller.
  g_setenv("XDG_DATA_HOME", Path("data").c_str(), TRUE);
  g_setenv("XDG_CONFIG_HOME", Path("config").c_str(), TRUE);
  g_setenv("XDG_DATA_DIRS", "/usr/local/share:/usr/share", TRUE);
  g_setenv("XDG_CONFIG_DIRS", "/etc/xdg", TRUE);

  const std::string script = Path("record.sh");
  Write(script, RecordScript);
  // The Exec lines run the script directly, so it needs the execute bit.
  chmod(script.c_str(), 0700);

  Write(Path("data/applications/vorn-test-opener.desktop"),
        "[Desktop Entry]\nType=Application\nName=Vorn Test Opener\nExec=" + script +
            " %f\nMimeType=text/plain;application/x-vorn-test;\nNoDisplay=true\n");
  Write(Path("data/applications/vorn-test-url.desktop"),
        "[Desktop Entry]\nType=Application\nName=Vorn Test Url\nExec=" + script +
            " %u\nMimeType=x-scheme-handler/vorntest;\nNoDisplay=true\n");
  Write(Path("config/mimeapps.list"), "[Default Applications]\n"
                                      "text/plain=vorn-test-opener.desktop\n"
                                      "application/x-vorn-test=vorn-test-opener.desktop\n"
                                      "x-scheme-handler/vorntest=vorn-test-url.desktop\n");
  Write(Path("config/gtk-3.0/settings.ini"), "[Settings]\ngtk-icon-theme-name=VornTest\n");

  Write(Path("data/mime/packages/vorn-test.xml"), MimeXml);
  // Type lookup reads the files this command generates, so it has to follow the writing of the
  // XML.
  RunOrThrow({"update-mime-database", Path("data/mime")});

  Write(Path("data/icons/VornTest/index.theme"), IndexTheme);
  for (const Picture &p : Pictures) WritePicture(p);

  if (chdir(DocsDir.c_str()) != 0) throw std::runtime_error("cannot enter " + DocsDir);
}

void RemoveDesktop() {
  if (RootDir.empty()) return;
  // Leaves the tree first, so that the process does not stay in a deleted directory.
  if (chdir("/") != 0) return;
  RunOrThrow({"rm", "-rf", "--", RootDir});
}

std::string MakeFile(const std::string &name, const std::string &content) {
  const std::string path = DocsDir + "/" + name;
  Write(path, content);
  return path;
}

// Without a launches/ folder, as after ClearLaunches, the result is an empty list. Unfinished
// ".part-" files fail the prefix test.
std::vector<std::vector<std::string>> Launches() {
  std::vector<std::string> names;
  if (GDir *dir = g_dir_open(Path("launches").c_str(), 0, nullptr)) {
    while (const char *n = g_dir_read_name(dir))
      if (g_str_has_prefix(n, "launch-")) names.push_back(n);
    g_dir_close(dir);
  }
  // The names carry the launch time in nanoseconds, so sorting them as text puts the oldest first.
  std::sort(names.begin(), names.end());
  std::vector<std::vector<std::string>> result;
  for (const auto &n : names) {
    gchar *data = nullptr;
    gsize size = 0;
    if (!g_file_get_contents(Path("launches/" + n).c_str(), &data, &size, nullptr)) continue;
    std::vector<std::string> fields;
    // Each field is read up to its NUL, and the + 1 steps over it. The 5 bytes "1", NUL, "/a", NUL
    // give fields at 0 and 2, and start ends at 5. An empty argument still advances by one.
    for (gsize start = 0; start < size;) {
      const std::string field(data + start);
      fields.push_back(field);
      start += field.size() + 1;
    }
    g_free(data);
    // The first field is the argument count, as a check of the record.
    if (fields.empty() || std::to_string(fields.size() - 1) != fields[0])
      throw std::runtime_error("malformed launch record " + n);
    fields.erase(fields.begin());
    result.push_back(fields);
  }
  return result;
}

// A timeout is not reported: the list may then be shorter than count, and it may also be longer,
// so callers check its size.
std::vector<std::vector<std::string>> WaitForLaunches(size_t count, int timeout_ms) {
  vorn_test::PumpUntil([&] { return Launches().size() >= count; }, timeout_ms);
  return Launches();
}

// With -f a missing folder is no error; the script makes it again at the next launch.
void ClearLaunches() { RunOrThrow({"rm", "-rf", "--", Path("launches")}); }

// The size is that of the picture delivered, not the one requested, and must match a row of
// Pictures.
uint32_t IconColor(const std::string &icon, int size, int x) {
  for (const Picture &p : Pictures)
    if (icon == p.icon && size == p.size) return x < size / 2 ? p.left : p.right;
  throw std::runtime_error("no picture " + icon);
}

} // namespace shell_test
