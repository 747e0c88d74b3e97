// The native file chooser for opening files, saving a file and choosing a
// folder; the chosen names go back as one LF-terminated line each.
#include <gtk/gtk.h>

#include "api/utf.h"
#include "desktop/dialog-private.h"
#include "desktop/filedialog-private.h"
#include "vorn.h"

namespace vorn {
namespace {

enum : uint32_t {
  FlagOpen = 1,
  FlagSave = 2,
  FlagFolder = 4,
  FlagMultiple = 8,
  FlagConfirmOverwrite = 16,
};

struct ChooserMode {
  GtkFileChooserAction Action;
  const char *AcceptCaption;
};

// The highest mode bit wins. With none, the dialog opens files; its accept
// button then has no caption.
ChooserMode ModeOf(uint32_t flags) {
  ChooserMode mode{GTK_FILE_CHOOSER_ACTION_OPEN, ""};
  if (flags & FlagOpen) mode = {GTK_FILE_CHOOSER_ACTION_OPEN, "Open"};
  if (flags & FlagSave) mode = {GTK_FILE_CHOOSER_ACTION_SAVE, "Save"};
  if (flags & FlagFolder) mode = {GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "Select"};
  return mode;
}

bool IsEmpty(const TVornChar *text) { return !text || !*text; }

// Adds one filter per complete name and patterns pair; a last name without
// its patterns adds nothing.
void AddFilters(GtkFileChooser *chooser, const TVornChar *filter, int32_t filter_index) {
  const std::vector<std::u16string> items = SplitList(filter, u'|');
  for (size_t k = 1; 2 * k <= items.size(); ++k) {
    GtkFileFilter *f = gtk_file_filter_new();
    gtk_file_filter_set_name(f, Utf16ToUtf8(items[2 * k - 2]).c_str());
    for (const std::u16string &pattern : SplitList(items[2 * k - 1].c_str(), u';'))
      gtk_file_filter_add_pattern(f, Utf16ToUtf8(pattern).c_str());
    gtk_file_chooser_add_filter(chooser, f); // the chooser takes the floating reference
    if (filter_index > 0 && static_cast<size_t>(filter_index) == k) gtk_file_chooser_set_filter(chooser, f);
  }
}

std::u16string ResultText(GtkFileChooser *chooser) {
  std::u16string text;
  FileNameListPtr names(gtk_file_chooser_get_filenames(chooser));
  for (GSList *l = names.get(); l; l = l->next) {
    text += Utf8ToUtf16(static_cast<const char *>(l->data));
    text.push_back(u'\n');
  }
  return text;
}

} // namespace
} // namespace vorn

extern "C" TVornBool VornFilesDialog(const TVornChar *Title, const TVornChar *Filter, const TVornChar *FileName,
                                     const TVornChar *InitialDir, TVornChar *Result, int32_t MaxLen,
                                     int32_t FilterIndex, uint32_t Flags) {
  using namespace vorn;
  const ChooserMode mode = ModeOf(Flags);
  DialogPtr dialog(gtk_file_chooser_dialog_new(Utf16ToUtf8(Title).c_str(), DialogParent(), mode.Action, "Cancel",
                                               GTK_RESPONSE_CANCEL, mode.AcceptCaption, GTK_RESPONSE_ACCEPT,
                                               nullptr));
  GtkFileChooser *chooser = GTK_FILE_CHOOSER(dialog.get());
  if (Flags & FlagMultiple) gtk_file_chooser_set_select_multiple(chooser, TRUE);
  if (Flags & FlagConfirmOverwrite) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  if (!IsEmpty(InitialDir)) gtk_file_chooser_set_current_folder(chooser, Utf16ToUtf8(InitialDir).c_str());
  // Only a save dialog has a name to propose: the chooser refuses one in the
  // folder mode that the folder bit makes of a save request.
  if (mode.Action == GTK_FILE_CHOOSER_ACTION_SAVE && !IsEmpty(FileName))
    gtk_file_chooser_set_current_name(chooser, Utf16ToUtf8(FileName).c_str());
  if (!IsEmpty(Filter)) AddFilters(chooser, Filter, FilterIndex);

  if (gtk_dialog_run(GTK_DIALOG(dialog.get())) != GTK_RESPONSE_ACCEPT) return false;
  CopyToHostBuffer(ResultText(chooser), Result, MaxLen);
  return true;
}
