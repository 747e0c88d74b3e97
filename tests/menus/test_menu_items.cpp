// Items, captions, check marks, accelerator paths and updates, read back
// through the toolkit's own interface.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "menus/menu-fixture.h"
#include "support/harness.h"
#include "window/host-window.h"

using menu_test::Children;
using menu_test::Clicks;
using menu_test::ItemRecord;
using menu_test::LabelOf;
using vorn_test::PumpFor;

namespace {

// The pointer only carries a number and is never dereferenced. Negative and extreme values are
// used too, since the Data also names the accelerator path.
void *DataOf(intptr_t v) { return reinterpret_cast<void *>(v); }

// Each test gets a fresh window and an empty menu made for it. The menu is never popped up: the
// tests activate items through the toolkit's call, so no real pointer or key input is needed.
class MenuItems : public ::testing::Test {
protected:
  void SetUp() override {
    vorn_test::EnsureVornInit();
    // Clicks is one global vector, so reports left by an earlier test have to be dropped first.
    Clicks.clear();
    ASSERT_NE(Host.Create(100, 100, 240, 160), nullptr);
    Menu = VornCreateMenu(Host.Handle);
    ASSERT_TRUE(GTK_IS_MENU(Menu));
  }
  vorn_test::HostWindow Host;
  GtkWidget *Menu = nullptr;
};

struct CaptionCase {
  const char *Text;  // host caption, or null
  const char *Shown; // text the label shows after mnemonic parsing
  // GTK reports the key in lower case, so "&Open" is listed with the key o. VoidSymbol is what the
  // label returns when it has no mnemonic.
  guint Mnemonic;    // the mnemonic key, or VoidSymbol
};

// '&' marks the mnemonic, "&&" is a literal '&', '_' is an ordinary
// character; a lone '&' at the very end is shown as written.
const CaptionCase kCaptions[] = {
    {"&Open", "Open", GDK_KEY_o},
    {"Save && Exit", "Save & Exit", GDK_KEY_VoidSymbol},
    {"Dir_name", "Dir_name", GDK_KEY_VoidSymbol},
    {"my_file.txt", "my_file.txt", GDK_KEY_VoidSymbol},
    {"__init__.py", "__init__.py", GDK_KEY_VoidSymbol},
    {"&&", "&", GDK_KEY_VoidSymbol},
    {"&&&&", "&&", GDK_KEY_VoidSymbol},
    {"&&&Tripled", "&Tripled", GDK_KEY_t},
    {"Tripled&&&", "Tripled&&", GDK_KEY_VoidSymbol},
    {"Fish && &Chips", "Fish & Chips", GDK_KEY_c},
    {"_&Under", "_Under", GDK_KEY_u},
    {"a__&b", "a__b", GDK_KEY_b},
    {"&x_y", "x_y", GDK_KEY_x},
    {"save_&as_copy", "save_as_copy", GDK_KEY_a},
    // An underscore cannot be the toolkit's mnemonic: it is shown, unmarked.
    {"&_under", "_under", GDK_KEY_VoidSymbol},
    // The first mark is the mnemonic.
    {"E&xit &Now", "Exit Now", GDK_KEY_x},
    {"Trailing&", "Trailing&", GDK_KEY_VoidSymbol},
    {"&", "&", GDK_KEY_VoidSymbol},
    {"--", "--", GDK_KEY_VoidSymbol},
    {" -", " -", GDK_KEY_VoidSymbol},
    {"", "", GDK_KEY_VoidSymbol},
    {nullptr, "", GDK_KEY_VoidSymbol},
    {"&Ärger", "Ärger", GDK_KEY_adiaeresis},
    {"Gr&üße", "Grüße", GDK_KEY_udiaeresis},
    {"&Файл", "Файл", GDK_KEY_Cyrillic_ef},
    {"Emoji \xF0\x9F\x98\x80 &x", "Emoji \xF0\x9F\x98\x80 x", GDK_KEY_x},
    // A mnemonic outside the keysym tables is the toolkit's Unicode keyval.
    {"&\xF0\x9F\x98\x80_1", "\xF0\x9F\x98\x80_1", 0x0100'0000u | 0x1F600u},
};

// How an item comes to carry its caption.
enum class Made { CreatedPlain, CreatedCheck, UpdatedPlain, UpdatedCheck, RebuiltAsCheck };

// Runs every caption through each way of making or updating an item, so that creation and update
// are held to the same caption rules. In "&&&Tripled" the first two marks become one literal '&'
// and the third marks the T, which gives "&Tripled" with the key t.
TEST_F(MenuItems, CaptionsKeepTheHostsTextAndMnemonic) {
  const std::pair<Made, const char *> ways[] = {
      {Made::CreatedPlain, "created plain"}, {Made::CreatedCheck, "created check"},
      {Made::UpdatedPlain, "updated plain"}, {Made::UpdatedCheck, "updated check"},
      {Made::RebuiltAsCheck, "rebuilt as check"},
  };
  for (const auto &[way, name] : ways) {
    for (const CaptionCase &c : kCaptions) {
      SCOPED_TRACE(std::string(name) + ": " + (c.Text ? c.Text : "(null)"));
      const bool check = way == Made::CreatedCheck || way == Made::UpdatedCheck || way == Made::RebuiltAsCheck;
      // The check mark decides the kind of widget: a checked record makes or keeps a check item,
      // an unchecked one here a plain item.
      ItemRecord rec(c.Text, DataOf(1), 0, check);
      GtkWidget *item = nullptr;
      if (way == Made::CreatedPlain || way == Made::CreatedCheck) {
        item = VornCreateMenuItem(rec.Get());
        VornMenuAddItem(Menu, item);
      } else {
        // The item starts with a caption whose text and mnemonic no case has.
        ItemRecord before("&Qq_before", DataOf(1), 0, way == Made::UpdatedCheck);
        // For UpdatedCheck the old item is already a check item and can be reused; for
        // RebuiltAsCheck it is plain and has to be replaced by another widget.
        GtkWidget *old = VornCreateMenuItem(before.Get());
        VornMenuAddItem(Menu, old);
        item = VornUpdateMenuItem(old, rec.Get());
        // Only the change from plain to checked returns a different item. After that call the old
        // pointer must not be used as a widget, so it is merely compared.
        EXPECT_EQ(item == old, way != Made::RebuiltAsCheck);
      }
      ASSERT_TRUE(GTK_IS_MENU_ITEM(item));
      // Only a caption that is exactly "-" makes a separator; "--" and " -" from the table remain
      // ordinary captions.
      EXPECT_FALSE(GTK_IS_SEPARATOR_MENU_ITEM(item));
      EXPECT_EQ(static_cast<bool>(GTK_IS_CHECK_MENU_ITEM(item)), check);
      GtkLabel *label = LabelOf(item);
      ASSERT_NE(label, nullptr);
      // The label parses underscores even when the caption has no mnemonic, so a literal '_' must
      // reach it doubled: "&x_y" becomes "_x__y", shown as "x_y" with the key x.
      EXPECT_TRUE(gtk_label_get_use_underline(label));
      EXPECT_STREQ(gtk_label_get_text(label), c.Shown);
      EXPECT_EQ(gtk_label_get_mnemonic_keyval(label), c.Mnemonic);
    }
  }
  // Covers the whole loop: neither creating a checked item nor updating one may reach the click
  // callback.
  EXPECT_TRUE(Clicks.empty());
}

TEST_F(MenuItems, NullTextIsAnEmptyCaption) {
  ItemRecord rec(nullptr, DataOf(2));
  GtkWidget *item = VornCreateMenuItem(rec.Get());
  ASSERT_TRUE(GTK_IS_MENU_ITEM(item));
  EXPECT_FALSE(GTK_IS_SEPARATOR_MENU_ITEM(item));
  VornMenuAddItem(Menu, item);
  // The label is an empty string and not null, so the item has a real label widget for later
  // updates to work on.
  EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(item)), "");
}

TEST_F(MenuItems, DashAloneMakesABareSeparator) {
  // The record carries Data, a click callback and the shortcut Ctrl+A (0x4000 | 0x41), and the
  // separator must take none of them.
  ItemRecord rec("-", DataOf(3), 0x4041);
  GtkWidget *sep = VornCreateMenuItem(rec.Get());
  ASSERT_TRUE(GTK_IS_SEPARATOR_MENU_ITEM(sep));
  VornMenuAddItem(Menu, sep);
  EXPECT_TRUE(gtk_widget_get_visible(sep));
  EXPECT_EQ(g_object_get_data(G_OBJECT(sep), "vorn"), nullptr);
  EXPECT_EQ(g_object_get_data(G_OBJECT(sep), "vorn_click"), nullptr);
  EXPECT_EQ(g_object_get_data(G_OBJECT(sep), "vorn_check"), nullptr);
  EXPECT_EQ(gtk_menu_item_get_accel_path(GTK_MENU_ITEM(sep)), nullptr);
  // The last argument also counts blocked handlers, so this proves that no handler is connected to
  // "activate" at all, not just that none would run now.
  EXPECT_FALSE(g_signal_has_handler_pending(sep, g_signal_lookup("activate", GTK_TYPE_MENU_ITEM), 0, TRUE));
  gtk_menu_item_activate(GTK_MENU_ITEM(sep));
  EXPECT_TRUE(Clicks.empty());

  // A check mark does not turn a separator into a check item.
  ItemRecord checked("-", DataOf(3), 0, true);
  GtkWidget *sep3 = VornCreateMenuItem(checked.Get());
  EXPECT_TRUE(GTK_IS_SEPARATOR_MENU_ITEM(sep3));
  VornMenuAddItem(Menu, sep3);

  // A hidden separator stays hidden.
  ItemRecord hidden("-", nullptr, 0, false, false);
  GtkWidget *sep2 = VornCreateMenuItem(hidden.Get());
  VornMenuAddItem(Menu, sep2);
  EXPECT_FALSE(gtk_widget_get_visible(sep2));
}

TEST_F(MenuItems, ItemsCarryTheirDataAndReportActivation) {
  int host_object = 0;
  ItemRecord rec("&Open", &host_object);
  GtkWidget *item = VornCreateMenuItem(rec.Get());
  VornMenuAddItem(Menu, item);
  // The item keeps the host's Data and callback under these names as object data. A plain item has
  // no "vorn_check" entry; check items do.
  EXPECT_EQ(g_object_get_data(G_OBJECT(item), "vorn"), &host_object);
  EXPECT_EQ(g_object_get_data(G_OBJECT(item), "vorn_click"), reinterpret_cast<void *>(menu_test::RecordClick));
  EXPECT_EQ(g_object_get_data(G_OBJECT(item), "vorn_check"), nullptr);
  EXPECT_TRUE(Clicks.empty());
  gtk_menu_item_activate(GTK_MENU_ITEM(item));
  ASSERT_EQ(Clicks.size(), 1u);
  EXPECT_EQ(Clicks[0], &host_object);
}

TEST_F(MenuItems, VisibilityFollowsTheRecord) {
  ItemRecord shown("Shown", DataOf(4));
  ItemRecord hidden("Hidden", DataOf(5), 0, false, false);
  // Checked and hidden at once, because check items are a separate kind of widget and must honour
  // the visibility flag as well.
  ItemRecord hidden_check("Hidden check", DataOf(6), 0, true, false);
  GtkWidget *a = VornCreateMenuItem(shown.Get());
  GtkWidget *b = VornCreateMenuItem(hidden.Get());
  GtkWidget *c = VornCreateMenuItem(hidden_check.Get());
  for (GtkWidget *w : {a, b, c}) VornMenuAddItem(Menu, w);
  EXPECT_TRUE(gtk_widget_get_visible(a));
  EXPECT_FALSE(gtk_widget_get_visible(b));
  EXPECT_FALSE(gtk_widget_get_visible(c));
}

TEST_F(MenuItems, CheckedRecordMakesAMarkedCheckItemWithoutAClick) {
  ItemRecord rec("&Wrap", DataOf(8), 0, true);
  GtkWidget *item = VornCreateMenuItem(rec.Get());
  ASSERT_TRUE(GTK_IS_CHECK_MENU_ITEM(item));
  VornMenuAddItem(Menu, item);
  // GTK sets the mark of a check item by activating the item. The initial mark therefore has to be
  // set without that activation reaching the host, which the empty Clicks below confirms.
  EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item)));
  EXPECT_NE(g_object_get_data(G_OBJECT(item), "vorn_check"), nullptr);
  // The toolkit's form of the caption "&Wrap": the host's mark '&' has become GTK's '_'.
  EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(item)), "_Wrap");
  // Runs the main loop briefly, so that a report delivered late would show up too.
  PumpFor(50);
  EXPECT_TRUE(Clicks.empty());
  // Activation by the user toggles the mark before the host hears of it.
  gtk_menu_item_activate(GTK_MENU_ITEM(item));
  ASSERT_EQ(Clicks.size(), 1u);
  EXPECT_EQ(Clicks[0], DataOf(8));
  EXPECT_FALSE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item)));
}

struct PathCase {
  // Becomes the last part of the path as a signed decimal number, so DataOf(-5) gives "<menu>/-5".
  intptr_t Data;
  // A key code with modifier bits above it: 0x2000 for Shift, 0x4000 for Ctrl and 0x8000 for Alt.
  // 0x4053 is therefore Ctrl with key 0x53, the letter S.
  int32_t ShortCut;
  const char *Path;
  guint Key;
  GdkModifierType Mods;
};

TEST_F(MenuItems, ShortcutsRegisterAcceleratorPathsNamedByData) {
  const PathCase cases[] = {
      {7, 0x4053, "<menu>/7", 0x53, GDK_CONTROL_MASK},
      {4096, 0x2000 | 0x4000 | 0x4E, "<menu>/4096", 0x4E, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK)},
      {0, 0x8000 | 0x58, "<menu>/0", 0x58, GDK_MOD1_MASK},
      {-5, 116, "<menu>/-5", GDK_KEY_F5, GdkModifierType(0)},
      {INTPTR_MIN, 0x4000 | 0x31, "<menu>/-9223372036854775808", 0x31, GDK_CONTROL_MASK},
      {INTPTR_MAX, 0x4000 | 0x32, "<menu>/9223372036854775807", 0x32, GDK_CONTROL_MASK},
      // Only modifier bits: the path is there, with no key (and so no modifiers).
      {9001, 0x4000, "<menu>/9001", 0, GdkModifierType(0)},
  };
  for (const PathCase &c : cases) {
    SCOPED_TRACE(c.Path);
    ItemRecord rec("Item", DataOf(c.Data), c.ShortCut);
    GtkWidget *item = VornCreateMenuItem(rec.Get());
    VornMenuAddItem(Menu, item);
    EXPECT_STREQ(gtk_menu_item_get_accel_path(GTK_MENU_ITEM(item)), c.Path);
    GtkAccelKey key{};
    // Looks the path up in GTK's accelerator map, where the key is kept apart from its modifiers.
    // Code 116 arrives there as the toolkit's F5 keyval, while letters and digits keep their
    // value.
    ASSERT_TRUE(gtk_accel_map_lookup_entry(c.Path, &key));
    EXPECT_EQ(key.accel_key, c.Key);
    EXPECT_EQ(key.accel_mods, c.Mods);
  }
}

TEST_F(MenuItems, NoShortcutNoPath) {
  ItemRecord rec("Plain", DataOf(31337));
  GtkWidget *item = VornCreateMenuItem(rec.Get());
  VornMenuAddItem(Menu, item);
  EXPECT_EQ(gtk_menu_item_get_accel_path(GTK_MENU_ITEM(item)), nullptr);
  // The accelerator map is shared by the whole process and keeps the paths of earlier tests, so
  // this number must be one that no other test gives a shortcut.
  EXPECT_FALSE(gtk_accel_map_lookup_entry("<menu>/31337", nullptr));
}

TEST_F(MenuItems, SubmenusAttachToItems) {
  ItemRecord rec("&File", DataOf(40));
  GtkWidget *item = VornCreateMenuItem(rec.Get());
  GtkWidget *sub = VornCreateMenu(Host.Handle);
  // The submenu is attached before the item itself has a parent; the link must hold in both
  // directions and survive adding the item to the menu.
  VornSetSubmenu(item, sub);
  EXPECT_EQ(gtk_menu_item_get_submenu(GTK_MENU_ITEM(item)), sub);
  EXPECT_EQ(gtk_menu_get_attach_widget(GTK_MENU(sub)), item);
  EXPECT_TRUE(gtk_widget_get_visible(sub));
  VornMenuAddItem(Menu, item);
  EXPECT_EQ(gtk_widget_get_parent(item), Menu);
}

TEST_F(MenuItems, MenusShareTheWindowsAcceleratorGroup) {
  GtkWidget *other = VornCreateMenu(Host.Handle);
  GtkAccelGroup *group = gtk_menu_get_accel_group(GTK_MENU(Menu));
  ASSERT_NE(group, nullptr);
  // Both menus belong to one window and so use the one group attached to it. Shortcuts of either
  // menu can then be triggered in that window.
  EXPECT_EQ(gtk_menu_get_accel_group(GTK_MENU(other)), group);
  GSList *groups = gtk_accel_groups_from_object(G_OBJECT(Host.Native()));
  // The list belongs to the window object, so it is only searched and not freed.
  EXPECT_NE(g_slist_find(groups, group), nullptr);
  // This menu was never attached to an item, so the test takes over its floating reference and
  // holds it until the destroy is done.
  g_object_ref_sink(other);
  gtk_widget_destroy(other);
  g_object_unref(other);
}

TEST_F(MenuItems, MenuWithoutAWindowHasNoAcceleratorGroup) {
  GtkWidget *menu = VornCreateMenu(nullptr);
  ASSERT_TRUE(GTK_IS_MENU(menu));
  EXPECT_EQ(gtk_menu_get_accel_group(GTK_MENU(menu)), nullptr);
  EXPECT_TRUE(gtk_widget_get_visible(menu));
  // Has a shortcut although the menu has no accelerator group. Adding and activating the item must
  // still work, and a toolkit critical on the way would abort the run.
  ItemRecord rec("&Loose", DataOf(60), 0x4000 | 'L');
  GtkWidget *item = VornCreateMenuItem(rec.Get());
  VornMenuAddItem(menu, item);
  gtk_menu_item_activate(GTK_MENU_ITEM(item));
  EXPECT_EQ(Clicks, std::vector<void *>{DataOf(60)});
  g_object_ref_sink(menu);
  gtk_widget_destroy(menu);
  g_object_unref(menu);
}

// Three items in a menu: the middle one is updated.
class MenuUpdates : public MenuItems {
protected:
  void SetUp() override {
    // The base class has to run first, as it creates the menu that the items are added to.
    MenuItems::SetUp();
    for (ItemRecord *r : {&First, &Middle, &Last}) VornMenuAddItem(Menu, VornCreateMenuItem(r->Get()));
    // The middle item has a neighbour on each side, so an update that moves it or puts its
    // replacement elsewhere can be seen from the order of the children.
    Item = Children(Menu)[1];
  }
  ItemRecord First{"First", DataOf(100)};
  ItemRecord Middle{"&Middle", DataOf(101)};
  ItemRecord Last{"Last", DataOf(102)};
  GtkWidget *Item = nullptr;
};

TEST_F(MenuUpdates, UncheckedUpdateChangesCaptionAndVisibilityInPlace) {
  // Differs from the old record in every field but the check mark: caption, Data, shortcut
  // (Ctrl+R) and visibility. Only the caption and the visibility may take effect on an item kept
  // in place.
  ItemRecord update("Re&named && more", DataOf(999), 0x4052, false, false);
  GtkWidget *result = VornUpdateMenuItem(Item, update.Get());
  EXPECT_EQ(result, Item);
  EXPECT_FALSE(GTK_IS_CHECK_MENU_ITEM(result));
  EXPECT_STREQ(gtk_label_get_text(LabelOf(result)), "Renamed & more");
  EXPECT_EQ(gtk_label_get_mnemonic_keyval(LabelOf(result)), guint(GDK_KEY_n));
  EXPECT_FALSE(gtk_widget_get_visible(result));
  // Data, callback and shortcut of an item kept in place are unchanged.
  EXPECT_EQ(g_object_get_data(G_OBJECT(result), "vorn"), DataOf(101));
  EXPECT_EQ(gtk_menu_item_get_accel_path(GTK_MENU_ITEM(result)), nullptr);
  // The shortcut of the update is not registered under its Data either. No other test may register
  // 999, since the map outlives each test.
  EXPECT_FALSE(gtk_accel_map_lookup_entry("<menu>/999", nullptr));
  ItemRecord again("Back", DataOf(999));
  EXPECT_EQ(VornUpdateMenuItem(Item, again.Get()), Item);
  EXPECT_TRUE(gtk_widget_get_visible(Item));
  EXPECT_TRUE(Clicks.empty());
  gtk_menu_item_activate(GTK_MENU_ITEM(Item));
  ASSERT_EQ(Clicks.size(), 1u);
  // The second update carried 999 as well, yet the item still reports the Data it was created
  // with.
  EXPECT_EQ(Clicks[0], DataOf(101));
}

TEST_F(MenuUpdates, CheckingAPlainItemRebuildsItInPlace) {
  int destroyed = 0;
  menu_test::CountDestroy(Item, &destroyed);
  GtkWidget *sub = VornCreateMenu(Host.Handle);
  int sub_destroyed = 0;
  menu_test::CountDestroy(sub, &sub_destroyed);
  // Gives the item a submenu so that its fate shows: it is destroyed together with the old item
  // and not moved to the new one.
  VornSetSubmenu(Item, sub);

  ItemRecord update("&Checked one", DataOf(103), 0x4000 | 0x4B, true);
  GtkWidget *check = VornUpdateMenuItem(Item, update.Get());
  ASSERT_NE(check, Item);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(sub_destroyed, 1);
  ASSERT_TRUE(GTK_IS_CHECK_MENU_ITEM(check));
  std::vector<GtkWidget *> kids = Children(Menu);
  ASSERT_EQ(kids.size(), 3u);
  EXPECT_EQ(kids[1], check);
  EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(kids[0])), "First");
  EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(kids[2])), "Last");
  EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(check)));
  EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(check)), "_Checked one");
  EXPECT_TRUE(gtk_widget_get_visible(check));
  EXPECT_NE(g_object_get_data(G_OBJECT(check), "vorn_check"), nullptr);
  EXPECT_EQ(g_object_get_data(G_OBJECT(check), "vorn"), DataOf(103));
  // Unlike an update in place, a rebuild takes Data and shortcut from the new record: 0x4000 |
  // 0x4B is registered as Ctrl+K under "<menu>/103".
  EXPECT_STREQ(gtk_menu_item_get_accel_path(GTK_MENU_ITEM(check)), "<menu>/103");
  GtkAccelKey key{};
  ASSERT_TRUE(gtk_accel_map_lookup_entry("<menu>/103", &key));
  EXPECT_EQ(key.accel_key, 0x4Bu);
  EXPECT_EQ(key.accel_mods, GDK_CONTROL_MASK);
  EXPECT_TRUE(Clicks.empty());

  // Clearing the mark keeps the check item and reports nothing.
  ItemRecord clear("Unchecked", DataOf(555), 0, false, true);
  // An unchecked record does not turn a check item back into a plain one. The widget stays, so
  // pointers to it remain valid, and its Data 555 is ignored.
  EXPECT_EQ(VornUpdateMenuItem(check, clear.Get()), check);
  EXPECT_TRUE(GTK_IS_CHECK_MENU_ITEM(check));
  EXPECT_FALSE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(check)));
  EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(check)), "Unchecked");
  // Setting it again reuses the item as well.
  ItemRecord set("Checked again", DataOf(556), 0, true, false);
  EXPECT_EQ(VornUpdateMenuItem(check, set.Get()), check);
  EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(check)));
  EXPECT_FALSE(gtk_widget_get_visible(check));
  EXPECT_TRUE(Clicks.empty());

  // The new item reports the Data it was rebuilt with.
  gtk_menu_item_activate(GTK_MENU_ITEM(check));
  ASSERT_EQ(Clicks.size(), 1u);
  // Neither 555 nor 556 from the two updates in place has replaced the Data of the rebuild.
  EXPECT_EQ(Clicks[0], DataOf(103));
}

TEST_F(MenuUpdates, RebuildKeepsTheFirstAndLastPositions) {
  std::vector<GtkWidget *> kids = Children(Menu);
  ItemRecord a("A", DataOf(110), 0, true);
  ItemRecord c("C", DataOf(112), 0, true);
  // The first and last places are the edges where a position is easily lost when the old item is
  // removed. After these calls kids[0] and kids[2] point to replaced items, so the children are
  // read again into now.
  GtkWidget *na = VornUpdateMenuItem(kids[0], a.Get());
  GtkWidget *nc = VornUpdateMenuItem(kids[2], c.Get());
  std::vector<GtkWidget *> now = Children(Menu);
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(now[0], na);
  EXPECT_EQ(now[1], Item);
  EXPECT_EQ(now[2], nc);
}

TEST_F(MenuUpdates, UpdateTurnsNoDashIntoASeparator) {
  ItemRecord dash("-", DataOf(101));
  // The dash has its special meaning only at creation. On an update it is an ordinary caption, and
  // the item keeps its widget and kind.
  EXPECT_EQ(VornUpdateMenuItem(Item, dash.Get()), Item);
  EXPECT_FALSE(GTK_IS_SEPARATOR_MENU_ITEM(Item));
  EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(Item)), "-");
}

TEST_F(MenuUpdates, CheckingAnItemOutsideAnyMenuGivesAnUnplacedCheckItem) {
  ItemRecord loose_rec("Loose", DataOf(120));
  GtkWidget *loose = VornCreateMenuItem(loose_rec.Get());
  int destroyed = 0;
  menu_test::CountDestroy(loose, &destroyed);
  ItemRecord update("Loose &checked", DataOf(121), 0, true);
  // The old item has no parent, so there is no position to take over. The new check item comes
  // back without a parent as well, and the caller has to add it to a menu itself.
  GtkWidget *check = VornUpdateMenuItem(loose, update.Get());
  ASSERT_TRUE(GTK_IS_CHECK_MENU_ITEM(check));
  EXPECT_NE(check, loose);
  // The old item is destroyed even though no menu held it, so the caller must drop its pointer to
  // it.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(gtk_widget_get_parent(check), nullptr);
  EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(check)));
  EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(check)), "Loose _checked");
  VornMenuAddItem(Menu, check);
  EXPECT_EQ(Children(Menu).back(), check);
  EXPECT_TRUE(Clicks.empty());
}

// A click callback that updates another item while it runs: the update's
// own activations stay unreported, and the click after it is reported.
struct Reentry {
  // The checked item whose mark the callback clears while another item's click is still being
  // handled.
  GtkWidget *Target = nullptr;
  int Calls = 0;
};
// The callback receives only the Data, a plain number here, so it finds its state through this
// pointer. It is set only around the activations of the trigger item, and UpdateFromClick uses it
// without a null check.
Reentry *CurrentReentry = nullptr;
void UpdateFromClick(void *data) {
  menu_test::RecordClick(data);
  Reentry *r = CurrentReentry;
  r->Calls++;
  ItemRecord clear("Off", DataOf(131));
  // On the first click this turns the target's mark off, which makes GTK activate the target. On
  // the second click the mark is already off and does not change.
  VornUpdateMenuItem(r->Target, clear.Get());
}

TEST_F(MenuUpdates, UpdatesInsideAClickReportNothingAndLeaveClicksWorking) {
  ItemRecord target_rec("Target", DataOf(131), 0, true);
  GtkWidget *target = VornCreateMenuItem(target_rec.Get());
  VornMenuAddItem(Menu, target);
  ItemRecord trigger_rec("Trigger", DataOf(130));
  // Has to be set before the item is created from the record; otherwise the trigger would be built
  // with the callback that only records.
  trigger_rec.Rec.OnClick = UpdateFromClick;
  GtkWidget *trigger = VornCreateMenuItem(trigger_rec.Get());
  VornMenuAddItem(Menu, trigger);
  Reentry r{target};
  CurrentReentry = &r;
  gtk_menu_item_activate(GTK_MENU_ITEM(trigger));
  // The second click shows that the update nested in the first one left reporting switched on
  // again. Together they give two reports of 130 and none from the target.
  gtk_menu_item_activate(GTK_MENU_ITEM(trigger));
  CurrentReentry = nullptr;
  EXPECT_EQ(r.Calls, 2);
  EXPECT_FALSE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(target)));
  ASSERT_EQ(Clicks.size(), 2u);
  EXPECT_EQ(Clicks[0], DataOf(130));
  // The target was updated while reports were held back, so this checks that its own clicks are
  // still delivered afterwards.
  gtk_menu_item_activate(GTK_MENU_ITEM(target));
  ASSERT_EQ(Clicks.size(), 3u);
  EXPECT_EQ(Clicks[2], DataOf(131));
}

} // namespace

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // A toolkit critical (a null container, a wrong widget type) fails the run.
  g_log_set_always_fatal(GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_FATAL_MASK));
  return RUN_ALL_TESTS();
}
