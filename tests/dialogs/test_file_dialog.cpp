// The file chooser: modes and buttons, filters, the proposed name, choosing
// files with real input, and the LF-terminated result in the host's buffer.
#include <gtest/gtest.h>

#include <glib/gstdio.h>
#include <unistd.h>

#include "dialogs/dialog-driver.h"
#include "dialogs/host-buffer.h"
#include "dialogs/steps.h"
#include "support/harness.h"

using namespace dialog_test;
using input_test::HostWindow;
using vorn_test::U16;

namespace {

// A folder of the test's own: a.txt, b.txt and a folder sub; multi/ holds
// only m1.txt and m2.txt, empty/ nothing.
struct Files {
  Files() {
    Dir = "/tmp/vorn-dialogs-" + std::to_string(getpid());
    // The empty entry creates Dir itself; the process id in its name keeps parallel runs apart.
    for (const char *d : {"", "/sub", "/multi", "/empty"}) g_mkdir_with_parents((Dir + d).c_str(), 0700);
    for (const char *f : {"/a.txt", "/b.txt", "/multi/m1.txt", "/multi/m2.txt"})
      g_file_set_contents((Dir + f).c_str(), "x", 1, nullptr);
  }
  ~Files() {
    for (const char *f : {"/a.txt", "/b.txt", "/out.txt", "/new.txt", "/multi/m1.txt", "/multi/m2.txt"})
      g_remove((Dir + f).c_str());
    // g_rmdir removes only empty folders, so the files go first and Dir itself, the empty entry,
    // goes last.
    for (const char *d : {"/sub", "/multi", "/empty", ""}) g_rmdir((Dir + d).c_str());
  }
  std::string Dir;
};

// Each test gets a new window and a new folder tree. F is declared after Main, so the files are in
// place before SetUp shows the window and are removed before the window object is destroyed.
struct FileDialog : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(Main.ShowAndWait()); }
  HostWindow Main;
  Files F;
};

GType ChooserType() { return GTK_TYPE_FILE_CHOOSER_DIALOG; }
GtkFileChooser *Chooser(GtkWidget *dialog) { return GTK_FILE_CHOOSER(dialog); }

// The chooser has shown the folder it was opened on.
Step WaitFolder(const std::string &dir) {
  return WaitFor([dir](GtkWidget *dialog) {
    gchar *f = gtk_file_chooser_get_current_folder(Chooser(dialog));
    // The chooser may have no folder yet and return null, which counts as not ready; g_free
    // accepts null.
    const bool ok = f && dir == f;
    g_free(f);
    return ok;
  });
}

// The arguments of one VornFilesDialog call. The Null flags separate a null pointer from an empty
// string, so a filled string is passed on only when its flag is cleared too.
struct Call {
  std::u16string Title, Filter, FileName, InitialDir;
  int32_t MaxLen = 200, FilterIndex = 0;
  uint32_t Flags = 1;
  bool NullFilter = true, NullFileName = true, NullDir = true;
};

bool RunDialog(const Call &c, HostBuffer &result) {
  // This call blocks while the dialog is open, so a Driver must exist before it. The strings
  // belong to c and stay valid for the whole call.
  return VornFilesDialog(c.Title.c_str(), c.NullFilter ? nullptr : c.Filter.c_str(),
                         c.NullFileName ? nullptr : c.FileName.c_str(), c.NullDir ? nullptr : c.InitialDir.c_str(),
                         result.Data(), c.MaxLen, c.FilterIndex, c.Flags);
}

struct Mode {
  uint32_t Flags;
  GtkFileChooserAction Action;
  std::string Accept;
  bool Multiple, Confirm;
};

TEST_F(FileDialog, ModeBitsChooseTheActionAndTheAcceptButton) {
  // Bit 4 wins over 2, and 2 over 1: Flags 3 saves, 6 and 7 select a folder. Flags 0 opens with an
  // empty accept caption. 9 is 1 plus 8, which allows several files; 18 is 2 plus 16, which asks
  // before overwriting. The last row shows that 32 and 0x100 change none of the checked
  // properties.
  const Mode modes[] = {
      {1, GTK_FILE_CHOOSER_ACTION_OPEN, "Open", false, false},
      {2, GTK_FILE_CHOOSER_ACTION_SAVE, "Save", false, false},
      {4, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "Select", false, false},
      {3, GTK_FILE_CHOOSER_ACTION_SAVE, "Save", false, false},
      {6, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "Select", false, false},
      {7, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "Select", false, false},
      {0, GTK_FILE_CHOOSER_ACTION_OPEN, "", false, false},
      {9, GTK_FILE_CHOOSER_ACTION_OPEN, "Open", true, false},
      {18, GTK_FILE_CHOOSER_ACTION_SAVE, "Save", false, true},
      {1 | 32 | 0x100, GTK_FILE_CHOOSER_ACTION_OPEN, "Open", false, false},
  };
  for (const Mode &m : modes) {
    SCOPED_TRACE(testing::Message() << "Flags " << m.Flags);
    // Starts at an action no row expects, so a step that never ran can't pass. The step writes
    // these locals by reference, so they are declared before the driver and outlive it.
    GtkFileChooserAction action = GTK_FILE_CHOOSER_ACTION_CREATE_FOLDER;
    std::vector<std::string> captions;
    std::vector<int> responses;
    bool multiple = false, confirm = false;
    std::string title, name = "<not read>";
    GtkWindow *parent = nullptr;
    Driver driver(ChooserType(), {WaitActive(), Do([&](GtkWidget *dialog) {
                                    action = gtk_file_chooser_get_action(Chooser(dialog));
                                    // The current name belongs to save dialogs; in the other modes
                                    // name keeps its marker.
                                    if (action == GTK_FILE_CHOOSER_ACTION_SAVE) {
                                      gchar *n = gtk_file_chooser_get_current_name(Chooser(dialog));
                                      name = n ? n : "";
                                      g_free(n);
                                    }
                                    for (GtkWidget *b : ButtonsLeftToRight(dialog)) {
                                      captions.push_back(Caption(b));
                                      responses.push_back(
                                          gtk_dialog_get_response_for_widget(GTK_DIALOG(dialog), b));
                                    }
                                    multiple = gtk_file_chooser_get_select_multiple(Chooser(dialog));
                                    confirm = gtk_file_chooser_get_do_overwrite_confirmation(Chooser(dialog));
                                    title = gtk_window_get_title(GTK_WINDOW(dialog));
                                    parent = gtk_window_get_transient_for(GTK_WINDOW(dialog));
                                  }),
                                  Key(XK_Escape)});
    Call c;
    c.Title = U16("Pick «one»");
    c.Flags = m.Flags;
    // Proposed in save dialogs only; any other mode leaves it unused (the
    // test program ends on the toolkit's complaint if it is passed on).
    c.FileName = U16("out.txt");
    c.NullFileName = false;
    HostBuffer result(U16("before"));
    // A copy of all units, guard pattern included, so the comparison after Escape catches a write
    // anywhere in the buffer.
    const std::vector<char16_t> before = result.Units;
    EXPECT_FALSE(RunDialog(c, result));
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(action, m.Action);
    EXPECT_EQ(captions, (std::vector<std::string>{"Cancel", m.Accept}));
    EXPECT_EQ(responses, (std::vector<int>{GTK_RESPONSE_CANCEL, GTK_RESPONSE_ACCEPT}));
    EXPECT_EQ(multiple, m.Multiple);
    EXPECT_EQ(confirm, m.Confirm);
    EXPECT_EQ(title, "Pick «one»");
    if (m.Action == GTK_FILE_CHOOSER_ACTION_SAVE) EXPECT_EQ(name, "out.txt");
    // The call passes no parent, so the export has to find the host window by itself.
    EXPECT_EQ(parent, Main.Native());
    EXPECT_EQ(result.Units, before);
  }
}

struct FilterShown {
  std::string Name;
  std::vector<std::string> Patterns;
  bool operator==(const FilterShown &o) const { return Name == o.Name && Patterns == o.Patterns; }
};
std::ostream &operator<<(std::ostream &os, const FilterShown &f) {
  os << f.Name << ":";
  for (const auto &p : f.Patterns) os << " [" << p << "]";
  return os;
}

FilterShown Describe(GtkFileFilter *filter) {
  FilterShown out;
  // The variant arrives with a floating reference; sinking it makes it ours to unref.
  GVariant *v = g_variant_ref_sink(gtk_file_filter_to_gvariant(filter));
  const char *name = nullptr;
  GVariantIter *rules = nullptr;
  // The & formats borrow their strings from v, so they are copied into out before v is released.
  g_variant_get(v, "(&sa(us))", &name, &rules);
  out.Name = name;
  guint32 kind = 0;
  const char *pattern = nullptr;
  // GTK serialises a rule as a kind and a string, where kind 0 is a glob pattern; other kinds are
  // skipped.
  while (g_variant_iter_next(rules, "(u&s)", &kind, &pattern))
    if (kind == 0) out.Patterns.push_back(pattern);
  g_variant_iter_free(rules);
  g_variant_unref(v);
  return out;
}

struct FilterCase {
  std::u16string Filter;
  int32_t Index;
  std::vector<FilterShown> Filters;
  std::string Current; // empty: no filter at all
};

TEST_F(FileDialog, TheFilterListMakesOneFilterPerCompletePair) {
  const std::u16string two = U16("Text|*.txt;*.log|All|*");
  const std::vector<FilterShown> two_shown = {{"Text", {"*.txt", "*.log"}}, {"All", {"*"}}};
  // Index counts from 1; 0, a negative or a too large value falls back to the first filter. A name
  // without a pattern part is dropped, so Text|*.txt|Orphan has one filter and index 2 gives Text.
  // An empty pattern part still makes a filter, so index 2 of A||B|*.b is B. Quotes protect a |,
  // and a doubled quote inside them is one quote. The space after a name stays, while the one
  // before *.txt goes.
  const FilterCase cases[] = {
      {two, 2, two_shown, "All"},
      {two, 1, two_shown, "Text"},
      // No explicit choice: the chooser starts with its first filter.
      {two, 0, two_shown, "Text"},
      {two, 3, two_shown, "Text"},
      {two, -1, two_shown, "Text"},
      {U16("Text|*.txt|Orphan"), 2, {{"Text", {"*.txt"}}}, "Text"},
      {U16("A||B|*.b"), 2, {{"A", {}}, {"B", {"*.b"}}}, "B"},
      {U16("Text files | *.txt"), 1, {{"Text files ", {"*.txt"}}}, "Text files "},
      {U16("\"A|B\"|*.x"), 1, {{"A|B", {"*.x"}}}, "A|B"},
      {U16("\"Say \"\"hi\"\"\"|*.h"), 1, {{"Say \"hi\"", {"*.h"}}}, "Say \"hi\""},
      {U16("\"Docs"), 1, {}, ""},
      {U16("N|*.a;;*.b"), 1, {{"N", {"*.a", "", "*.b"}}}, "N"},
      {U16("Bilder 😀|*.png"), 1, {{"Bilder 😀", {"*.png"}}}, "Bilder 😀"},
      {U16(""), 1, {}, ""},
  };
  for (const FilterCase &c : cases) {
    SCOPED_TRACE(testing::Message() << vorn_test::U8(c.Filter.c_str()) << " index " << c.Index);
    std::vector<FilterShown> shown;
    // Differs from the empty string, which stands for no filter, so a step that never ran shows
    // up.
    std::string current = "<unset>";
    Driver driver(ChooserType(), {WaitActive(), Do([&](GtkWidget *dialog) {
                                    GSList *filters = gtk_file_chooser_list_filters(Chooser(dialog));
                                    for (GSList *l = filters; l; l = l->next)
                                      shown.push_back(Describe(GTK_FILE_FILTER(l->data)));
                                    // The list belongs to the caller but the filters to the
                                    // chooser, so only the list is freed.
                                    g_slist_free(filters);
                                    GtkFileFilter *f = gtk_file_chooser_get_filter(Chooser(dialog));
                                    current = f ? gtk_file_filter_get_name(f) : "";
                                  }),
                                  Key(XK_Escape)});
    Call call;
    call.Filter = c.Filter;
    call.NullFilter = false;
    call.FilterIndex = c.Index;
    HostBuffer result(u"");
    EXPECT_FALSE(RunDialog(call, result));
    EXPECT_EQ(shown, c.Filters);
    EXPECT_EQ(current, c.Current);
  }
}

// What the buffer must hold: the first units of text and a NUL, the rest
// as it was.
std::vector<char16_t> Expected(const HostBuffer &buffer, const std::u16string &text) {
  // Must be called before the export runs, since it copies the buffer's present contents, old text
  // and guard pattern alike.
  std::vector<char16_t> units = buffer.Units;
  std::copy(text.begin(), text.end(), units.begin());
  units[text.size()] = 0;
  return units;
}

struct Accept {
  const char *Name;
  uint32_t Flags;
  bool WithFileName;
  std::function<std::vector<Step>(const std::string &dir)> Actions;
  std::function<std::string(const std::string &dir)> Result;
  int32_t MaxLen = 200;
  // When not negative: MaxLen is the length of the one chosen path less this.
  int PathLess = -1;
};

TEST_F(FileDialog, AcceptedNamesComeBackOneALineWithinMaxLen) {
  const Accept cases[] = {
      {"the proposed save name", 2, true,
       [](const std::string &dir) {
         // Return is pressed only once the folder and the proposed name are in place; an earlier
         // one could reach a chooser that isn't ready.
         return std::vector<Step>{WaitFolder(dir), WaitFor([](GtkWidget *d) {
                                    gchar *n = gtk_file_chooser_get_current_name(Chooser(d));
                                    const bool ok = n && std::string(n) == "out.txt";
                                    g_free(n);
                                    return ok;
                                  }),
                                  Key(XK_Return)};
       },
       [](const std::string &dir) { return dir + "/out.txt\n"; }},
      {"a typed save name", 2, false,
       [](const std::string &dir) {
         // The name entry has the focus; its completion may swallow an
         // early Return.
         return std::vector<Step>{WaitFolder(dir), Type("new.txt"), WaitFor([](GtkWidget *d) {
                                    gchar *n = gtk_file_chooser_get_current_name(Chooser(d));
                                    const bool ok = n && std::string(n) == "new.txt";
                                    g_free(n);
                                    return ok;
                                  }),
                                  Pause(300), Repeat(Key(XK_Return), 1000)};
       },
       [](const std::string &dir) { return dir + "/new.txt\n"; }},
      {"a path typed after Ctrl+L", 1, true,
       [](const std::string &dir) {
         const std::string path = dir + "/a.txt";
         return std::vector<Step>{WaitFolder(dir), Key(XK_l, ControlMask), Type(path), WaitFor([path](GtkWidget *d) {
                                    GtkWidget *f = gtk_window_get_focus(GTK_WINDOW(d));
                                    // Ctrl+L opens an entry for a location, and the step waits
                                    // until the focused entry holds the whole typed path before
                                    // Return is tried.
                                    return GTK_IS_ENTRY(f) && path == gtk_entry_get_text(GTK_ENTRY(f));
                                  }),
                                  Pause(300), Repeat(Key(XK_Return), 1000)};
       },
       [](const std::string &dir) { return dir + "/a.txt\n"; }},
      {"the shown folder", 4, false,
       [](const std::string &dir) {
         return Steps({{WaitFolder(dir + "/empty")}, ClickResponse(GTK_RESPONSE_ACCEPT)});
       },
       [](const std::string &dir) { return dir + "/empty\n"; }},
      {"MaxLen one path without its LF", 2, true,
       [](const std::string &dir) { return std::vector<Step>{WaitFolder(dir), Key(XK_Return)}; },
       [](const std::string &dir) { return dir + "/out.txt"; }, 200, 0},
      {"MaxLen cuts inside the name", 2, true,
       [](const std::string &dir) { return std::vector<Step>{WaitFolder(dir), Key(XK_Return)}; },
       [](const std::string &dir) { return dir + "/ou"; }, 200, 5},
      {"MaxLen 0", 2, true,
       [](const std::string &dir) { return std::vector<Step>{WaitFolder(dir), Key(XK_Return)}; },
       [](const std::string &) { return std::string(); }, 0},
  };
  for (const Accept &c : cases) {
    SCOPED_TRACE(c.Name);
    // Flags 4 returns the folder being shown, so that case opens on /empty, as its steps expect.
    const std::string dir = c.Flags == 4 ? F.Dir + "/empty" : F.Dir;
    Driver driver(ChooserType(), Steps({{WaitActive()}, c.Actions(F.Dir)}));
    Call call;
    call.Flags = c.Flags;
    call.FileName = U16("out.txt");
    call.NullFileName = !c.WithFileName;
    call.InitialDir = U16(dir.c_str());
    call.NullDir = false;
    const std::string path = F.Dir + "/out.txt";
    // The path is ASCII, so its byte count equals its count of UTF-16 units. PathLess 0 leaves
    // room for the path but not the LF; PathLess 5 drops t.txt from out.txt and leaves ou. A
    // negative PathLess keeps the row's own MaxLen.
    call.MaxLen = c.PathLess >= 0 ? static_cast<int32_t>(path.size()) - c.PathLess : c.MaxLen;
    HostBuffer result(U16("previous text"), 256);
    const std::u16string expected_text = U16(c.Result(F.Dir).c_str());
    const std::vector<char16_t> expected = Expected(result, expected_text);
    EXPECT_TRUE(RunDialog(call, result));
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(vorn_test::U8(result.Data()), c.Result(F.Dir));
    // Compares the whole buffer: the NUL sits right after the text and is not counted in MaxLen,
    // and nothing behind it may change. With MaxLen 0 only unit 0 is written, as the NUL.
    EXPECT_EQ(result.Units, expected);
    g_remove(path.c_str());
    g_remove((F.Dir + "/new.txt").c_str());
  }
}

TEST_F(FileDialog, ANegativeMaxLenWritesNothing) {
  Driver driver(ChooserType(), {WaitActive(), WaitFolder(F.Dir), Key(XK_Return)});
  Call call;
  call.Flags = 2;
  call.FileName = U16("out.txt");
  call.NullFileName = false;
  call.InitialDir = U16(F.Dir.c_str());
  call.NullDir = false;
  call.MaxLen = -1;
  HostBuffer result(u"");
  // The constructor put a NUL in unit 0; restoring the pattern lets UntouchedFrom check that unit
  // as well.
  result.Units[0] = Untouched;
  // The answer is still true, because the user accepted; only the buffer is left alone.
  EXPECT_TRUE(RunDialog(call, result));
  EXPECT_TRUE(result.UntouchedFrom(0));
}

// The first tree view found depth first is taken as the file list.
GtkWidget *FileList(GtkWidget *dialog) { return FindDescendant(dialog, GTK_TYPE_TREE_VIEW); }

// The centre of the list's first row, once the list shows rows.
Step PointAtFirstRow(int rows) {
  return [rows](GtkWidget *dialog) {
    GtkWidget *list = FileList(dialog);
    if (!list || !gtk_widget_get_mapped(list)) return false;
    GtkTreeModel *model = gtk_tree_view_get_model(GTK_TREE_VIEW(list));
    // The chooser fills its list after it opens, so the step retries until the model has at least
    // the given number of top-level rows.
    if (!model || gtk_tree_model_iter_n_children(model, nullptr) < rows) return false;
    GtkTreePath *first = gtk_tree_path_new_first();
    GdkRectangle cell;
    // Without a column the cell's x and width are 0, so the 40 pixels added below reach into the
    // row, away from its left edge.
    gtk_tree_view_get_cell_area(GTK_TREE_VIEW(list), first, nullptr, &cell);
    gtk_tree_path_free(first);
    int wx = 0, wy = 0;
    // The point passes through four coordinate spaces: the tree's bin window, the tree widget, the
    // toplevel, then the root window that XTest uses.
    gtk_tree_view_convert_bin_window_to_widget_coords(GTK_TREE_VIEW(list), cell.x + 40, cell.y + cell.height / 2,
                                                      &wx, &wy);
    GtkWidget *top = gtk_widget_get_toplevel(list);
    int tx = 0, ty = 0, ox = 0, oy = 0;
    gtk_widget_translate_coordinates(list, top, wx, wy, &tx, &ty);
    gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
    Input().MoveTo(ox + tx, oy + ty);
    return true;
  };
}

TEST_F(FileDialog, MultipleSelectionGivesEveryNameWithItsLf) {
  const std::string dir = F.Dir + "/multi";
  // The click puts the focus in the list, so Ctrl+A selects its rows. The accept button is clicked
  // only after the chooser reports both names, because the selection may not have changed yet when
  // the key step returns.
  Driver driver(ChooserType(), Steps({{WaitActive(), WaitFolder(dir), PointAtFirstRow(2), ClickHere(),
                                       Key(XK_a, ControlMask), WaitFor([](GtkWidget *d) {
                                         GSList *names = gtk_file_chooser_get_filenames(Chooser(d));
                                         const guint n = g_slist_length(names);
                                         // The caller owns both the list and its strings, so both
                                         // are freed.
                                         g_slist_free_full(names, g_free);
                                         return n == 2;
                                       })},
                                      ClickResponse(GTK_RESPONSE_ACCEPT)}));
  Call call;
  call.Flags = 9;
  call.InitialDir = U16(dir.c_str());
  call.NullDir = false;
  HostBuffer result(u"", 256);
  EXPECT_TRUE(RunDialog(call, result));
  EXPECT_TRUE(driver.Done());
  const std::string a = dir + "/m1.txt\n", b = dir + "/m2.txt\n";
  const std::string text = vorn_test::U8(result.Data());
  // Either order passes; the test fixes only that both names are there, each with its LF.
  EXPECT_TRUE(text == a + b || text == b + a) << text;
}

TEST_F(FileDialog, ANameThatIsNotUtf8ComesBackWithAQuestionMark) {
  // The byte FF can't occur in UTF-8, so the name can't be converted as it is; the result is
  // expected to hold one question mark in its place.
  const std::string dir = F.Dir + "/odd", raw = dir + "/\xff" "x.txt";
  g_mkdir_with_parents(dir.c_str(), 0700);
  g_file_set_contents(raw.c_str(), "x", 1, nullptr);
  Driver driver(ChooserType(), Steps({{WaitActive(), WaitFolder(dir), PointAtFirstRow(1), ClickHere(),
                                       WaitFor([](GtkWidget *d) {
                                         gchar *f = gtk_file_chooser_get_filename(Chooser(d));
                                         const bool chosen = f != nullptr;
                                         g_free(f);
                                         return chosen;
                                       })},
                                      ClickResponse(GTK_RESPONSE_ACCEPT)}));
  Call call;
  call.Flags = 1;
  call.InitialDir = U16(dir.c_str());
  call.NullDir = false;
  HostBuffer result(u"", 256);
  EXPECT_TRUE(RunDialog(call, result));
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(vorn_test::U8(result.Data()), dir + "/?x.txt\n");
  // Files doesn't know this folder, and Dir can be removed only once it is empty, so the test
  // cleans up here.
  g_remove(raw.c_str());
  g_rmdir(dir.c_str());
}

TEST_F(FileDialog, CancelAndCloseAnswerFalseAndLeaveTheBuffer) {
  const std::pair<const char *, std::vector<Step>> cases[] = {
      {"Cancel", ClickResponse(GTK_RESPONSE_CANCEL)},
      {"Escape", {Key(XK_Escape)}},
      {"close button", {RequestClose()}},
  };
  for (const auto &[name, actions] : cases) {
    SCOPED_TRACE(name);
    Driver driver(ChooserType(), Steps({{WaitActive(), WaitFolder(F.Dir)}, actions}));
    Call call;
    call.Flags = 2;
    call.FileName = U16("out.txt");
    call.NullFileName = false;
    call.InitialDir = U16(F.Dir.c_str());
    call.NullDir = false;
    HostBuffer result(U16("keep"));
    const std::vector<char16_t> before = result.Units;
    EXPECT_FALSE(RunDialog(call, result));
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(result.Units, before);
    // The export must have taken its dialog off the screen by the time it returns.
    EXPECT_EQ(ShownDialog(ChooserType()), nullptr);
  }
}

TEST_F(FileDialog, OverwriteConfirmationAsksBeforeReplacingAnExistingFile) {
  // Flags 2 saves without asking; 18 adds the 16 bit, which brings up the confirmation. The
  // fixture has already created a.txt, so there is a file to replace.
  for (uint32_t flags : {2u, 18u}) {
    SCOPED_TRACE(testing::Message() << "Flags " << flags);
    Driver chooser(ChooserType(), {WaitActive(), WaitFolder(F.Dir), Key(XK_Return)});
    // Both drivers tick during the same call, each looking for its own dialog type. With Flags 2
    // no message dialog is expected, so this one runs no step, and Tick reports no failure for it.
    Driver confirm(GTK_TYPE_MESSAGE_DIALOG, Steps({{WaitActive()}, ClickResponse(GTK_RESPONSE_ACCEPT)}));
    Call call;
    call.Flags = flags;
    call.FileName = U16("a.txt");
    call.NullFileName = false;
    call.InitialDir = U16(F.Dir.c_str());
    call.NullDir = false;
    HostBuffer result(u"", 256);
    EXPECT_TRUE(RunDialog(call, result));
    EXPECT_EQ(vorn_test::U8(result.Data()), F.Dir + "/a.txt\n");
    EXPECT_EQ(confirm.Seen(), flags == 18u);
  }
}

} // namespace
