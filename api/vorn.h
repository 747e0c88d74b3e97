/*
 * libvorn: the Linux back end of the Vorn user-interface framework.
 *
 * The public C interface: every record, enumeration, handle and callback type
 * that crosses the library boundary, and the prototypes of the exported
 * functions. Usable from C (C11) and C++. Records use natural alignment on
 * x86-64 Linux; Booleans are one byte holding 0 or 1; strings are
 * NUL-terminated UTF-16. Each function is documented above its line in
 * vorn-exports.def, which this header includes; what holds for all of them
 * is said here.
 *
 * Start-up
 *   Loading the library masks the floating-point exceptions of the loading
 *   thread (faults give infinities and NaN, not traps) and opens
 *   "libGL.so.1"; when that cannot be opened the process ends with "Could
 *   not load OpenGL from libGL.so.1". The host then calls VornInit once,
 *   creates its windows and runs VornRun. The library is an X11 back end:
 *   VornInit asks the toolkit for its X11 back end first, so on a Wayland
 *   desktop it runs through XWayland; a GDK_BACKEND the user set is
 *   honoured. Where no display at all can be opened, the toolkit ends the
 *   process inside VornInit. The library never changes the process's
 *   locale. The media player (libvlc) and the web view (WebKitGTK for
 *   GTK 3) are optional engines opened by file name when first needed;
 *   without them VornMediaInstalled and VornIsWebViewInstalled answer false
 *   and everything else works.
 *
 * Threads
 *   Everything runs on the thread that called VornInit and runs the loop:
 *   call every export there, except VornWakeMainThread, the one call another
 *   thread may make (it queues a procedure to run on the loop thread). The
 *   library holds no locks. Every callback into the host is made on that
 *   thread; none comes from a thread of the toolkit or an engine.
 *
 * Nested loops and callbacks
 *   These calls run the toolkit's main loop inside the call until an answer
 *   or a dialog result arrives: VornShowModal; the clipboard queries
 *   (VornClipboardHasText, VornClipboardGetText, VornClipboardHasImage,
 *   VornClipboardGetImage; the two Set calls return at once); the message,
 *   input and file dialogs (VornMessageDialog, VornInputQuery,
 *   VornFilesDialog); VornEnumPrinters; VornPrintDialog; VornPrinterRun;
 *   VornPageSetupDialog. While one runs, paints, timers, wake-ups, the idle
 *   tick of a running VornRun and the input that reaches the windows (a
 *   dialog keeps pointer and keys to itself, a disabled window gets none)
 *   come to the host, which must be ready for them (a timer may fire inside
 *   a clipboard query). Each such operation keeps its state in process-wide
 *   slots: run one of each kind at a time, never a second from inside its
 *   own callbacks.
 *   Other calls that call the host before they return: VornBitmapLoad
 *   (Read), VornBitmapSave (Write), VornSetClientSize (BoundsChanged),
 *   VornHandleMessage (whatever it dispatches), and the log from inside
 *   any call that logs. Everything else returns without calling back: the
 *   events a call causes (BoundsChanged after VornSetWindowRect, Paint after
 *   VornInvalidateRect, StateChanged after VornSetWindowState) come later,
 *   from the loop.
 *   Window, menu, web-view, idle, wake, modal, printer-enumeration,
 *   print-page, image read and image write callbacks are called without a
 *   null test: fill every slot. A window may be destroyed from inside its
 *   own callbacks; a timer from inside its own procedure.
 *
 * Strings
 *   Host strings are NUL-terminated UTF-16, read during the call and
 *   converted to UTF-8 for the toolkit; an unpaired surrogate becomes '?'. A
 *   null string counts as empty unless a comment says otherwise. Strings
 *   handed back are UTF-16; invalid UTF-8 from the toolkit or an engine
 *   becomes '?'. A string a function returns (VornClipboardGetText,
 *   VornGetFileType, VornGetFontName) belongs to the library: never free
 *   it; it stays valid until the next call of the same function (font names
 *   for the life of the process). Strings passed to callbacks are valid only
 *   during the call. Host text buffers (VornInputQuery, VornFilesDialog)
 *   receive at most MaxLen units and a NUL, so they hold MaxLen + 1 units,
 *   and are written only when the user accepts.
 *
 * Handles and ownership
 *   A handle with a destroy function belongs to the host until it calls
 *   that function: windows (VornDestroyWindow), timers (VornDestroyTimer),
 *   bitmaps (VornBitmapDestroy, also for the bitmaps VornBitmapLoad,
 *   VornTakeScreenshot and VornGetFileIcon make), drawing contexts from
 *   VornCreateContext (VornDestroyContext), text layouts
 *   (VornDestroyTextLayout), media (VornDestroyMedia), PDF surfaces
 *   (VornDestroyPDFContext) and web views (VornDestroyWebView). The drawing
 *   contexts of a window paint and of a printer page belong to the library
 *   and are valid only during that callback. Menu bars, menus and items
 *   have no destroy function: each belongs to the widget it is attached to
 *   (an item to its menu or bar, a menu to its item, a bar to its window)
 *   and goes with it. Printers from VornEnumPrinters stay valid for the
 *   life of the process. The OpenGL context of VornCreateSharedContext is
 *   kept for the process. A bitmap over host memory never frees it: the
 *   memory must outlive the bitmap and every context and brush made on it.
 *
 * Units and coordinates
 *   The resolution scale is the screen's dots per inch divided by 96
 *   (VornGetScreenScale). Window positions are device pixels; window sizes,
 *   client points, paint rectangles and invalidated areas are logical
 *   units, device pixels divided by the resolution scale. So are the fields
 *   of TVornCreateStruct (Left, Top in device pixels, Width, Height
 *   logical) and window bounds (Left, Top the position in device pixels,
 *   Right - Left and Bottom - Top the logical size).
 *   Screen pixels, never divided: VornGetMousePos, the pointer positions of
 *   TVornMotion, VornClientToScreen's answer, the screen and monitor
 *   rectangles and VornTakeScreenshot.
 *   Pixels of a window's client container, not divided either: the
 *   positions of TVornDrag and the bounds of VornMediaSetBounds and
 *   VornWebViewSetBounds.
 *   Drawing takes user units of the context; while a Paint callback runs,
 *   VornCanvasSetMatrix folds the menu bar and the resolution scale in, so
 *   the host draws in logical units. Text layouts are in pixels, printer
 *   pages in the print context's units (points), PDF surfaces in points,
 *   page and paper sizes in inches.
 *   Pixels in memory (TColor32) are premultiplied B, G, R, A, rows of
 *   exactly 4 x width bytes; colours (TAlphaColor) are straight 0xAARRGGBB.
 *   Images that leave the process (VornBitmapSave, VornClipboardSetImage)
 *   leave in straight colour.
 *
 * Failures
 *   Beyond the two ends of the process under Start-up, nothing raises or
 *   aborts toward the host: a failure gives a null handle, false, 0 or no
 *   effect, as each comment says, and some are also
 *   sent to the log (VornSetLog), such as "Error loading image". Arguments
 *   are not tested: handles must be valid and pointers writable, unless a
 *   comment says that null is accepted.
 */
#ifndef VORN_H
#define VORN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(VORN_BUILDING_LIBRARY)
/* Keeps the exported functions visible even when the library is compiled with hidden symbols by
   default. A host does not define the macro and gets plain declarations. */
#define VORN_API __attribute__((visibility("default")))
#else
#define VORN_API
#endif

/* ---- Basic types ------------------------------------------------------ */

typedef uint8_t TVornBool; /* 0 or 1 */

#ifdef __cplusplus
/* A distinct type in C++, so u"..." literals and std::u16string_view fit without a cast. */
typedef char16_t TVornChar; /* one UTF-16 code unit */
#else
typedef uint_least16_t TVornChar;
#endif

typedef uint32_t TAlphaColor; /* 0xAARRGGBB, straight alpha */
/* As an integer on little-endian x86-64 this is 0xAARRGGBB, the layout of cairo's ARGB32: opaque
   red is 0xFFFF0000, stored as 00 00 FF FF. */
typedef uint32_t TColor32;    /* one pixel, bytes B, G, R, A in memory */
typedef TColor32 *PColor32Array;

typedef struct TPointF {
  float X;
  float Y;
} TPointF;

/* Holds edges, not a size: {10, 20, 27, 29} is 17 wide and 9 high. */
typedef struct TRectF {
  float Left;
  float Top;
  float Right;
  float Bottom;
} TRectF;

typedef struct TPoint {
  int32_t X;
  int32_t Y;
} TPoint;

typedef struct TRect {
  int32_t Left;
  int32_t Top;
  int32_t Right;
  int32_t Bottom;
} TRect;

typedef TRect TRectI;
typedef TRectF *PRectFArray;

/* ---- Handles ----------------------------------------------------------
 * Opaque to the host. The tags are those of the toolkit objects behind
 * them, so the library and a host that also uses cairo or GTK see the
 * same types. */

typedef struct _cairo *TVornContext;            /* drawing context */
/* The tag is that of cairo_surface_t, so a TVornBitmap passes to cairo calls without a cast, as
   both benchmarks do. Renaming it would break them. */
typedef struct _cairo_surface *TVornBitmap;     /* bitmap, PDF surface */
typedef struct _PangoLayout *TVornTextLayout;   /* text layout */
typedef struct _GtkWidget *TVornWidget;         /* menu bar, menu, item */
typedef struct _GtkPrinter *TVornPrinter;       /* printer */
typedef struct _GtkPrintContext *TVornPrintContext;
typedef struct _WebKitWebView *TVornWebView;    /* web view */
typedef struct TVornTimer *TVornTimerHandle;    /* timer */
typedef struct TMedia *TVornMedia;              /* media object */
/* Names the structure itself, not a pointer to it as the handles above do, so declarations need
   TVornWindow *. */
typedef struct TVornWindow TVornWindow;         /* window object */

/* ---- Enumerations (32-bit ordinals) ------------------------------------
 * The values carry the type's name as a prefix, since several types share
 * value names (None, Regular, Down, ...). */

typedef int32_t TVornWrapMode;
/* The type is a separate int32_t, which fixes the size at four bytes whatever a compiler picks for
   its enums. The compiler therefore does not check that a value is one of these constants. */
enum {
  TVornWrapMode_Tile = 0,
  TVornWrapMode_TileOriginal = 1,
  TVornWrapMode_TileStretch = 2
};

typedef int32_t TVornStrokeCap;
enum { TVornStrokeCap_Flat = 0, TVornStrokeCap_Round = 1 };

typedef int32_t TVornStrokeJoin;
enum {
  TVornStrokeJoin_Miter = 0,
  TVornStrokeJoin_Round = 1,
  TVornStrokeJoin_Bevel = 2
};

typedef int32_t TVornPathPointKind;
/* CurveTo points come in threes, two control points and then the end point: the canvas benchmark
   matches three of them with one cairo_curve_to. A Close record still has a Point, which the
   benchmark fills with zeros. */
enum {
  TVornPathPointKind_MoveTo = 0,
  TVornPathPointKind_LineTo = 1,
  TVornPathPointKind_CurveTo = 2,
  TVornPathPointKind_Close = 3
};

typedef int32_t TVornFontWeight;
/* From Regular up, the ordinal times 100 equals Pango's weight (4 is 400, 10 is 1000), but not
   below: Light is 2 against 300 and SemiLight 3 against 350. A conversion needs a table. */
enum {
  TVornFontWeight_Thin = 0,
  TVornFontWeight_UltraLight = 1,
  TVornFontWeight_Light = 2,
  TVornFontWeight_SemiLight = 3,
  TVornFontWeight_Regular = 4,
  TVornFontWeight_Medium = 5,
  TVornFontWeight_Semibold = 6,
  TVornFontWeight_Bold = 7,
  TVornFontWeight_UltraBold = 8,
  TVornFontWeight_Black = 9,
  TVornFontWeight_UltraBlack = 10
};

typedef int32_t TVornFontSlant;
/* Italic and Oblique are in the reverse order of PangoStyle, where oblique is 1 and italic 2, so a
   plain cast would swap them. */
enum {
  TVornFontSlant_Regular = 0,
  TVornFontSlant_Italic = 1,
  TVornFontSlant_Oblique = 2
};

typedef int32_t TVornTextAlign;
/* Zero is centred, so a zero-filled value does not mean leading. PangoAlignment counts left,
   centre, right, so the numbers cannot be cast. */
enum { taCenter = 0, taLeading = 1, taTrailing = 2 };

typedef int32_t TVornTextTrimming;
enum {
  TVornTextTrimming_None = 0,
  TVornTextTrimming_Character = 1,
  TVornTextTrimming_Word = 2
};

typedef int32_t TVornBorderStyle;
enum {
  TVornBorderStyle_None = 0,
  TVornBorderStyle_Single = 1,
  TVornBorderStyle_Sizeable = 2,
  TVornBorderStyle_ToolWindow = 3,
  TVornBorderStyle_SizeToolWin = 4
};

typedef int32_t TVornWindowState;
enum {
  TVornWindowState_Normal = 0,
  TVornWindowState_Minimized = 1,
  TVornWindowState_Maximized = 2
};

typedef int32_t TVornMotionKind;
enum {
  TVornMotionKind_Move = 0,
  TVornMotionKind_Down = 1,
  TVornMotionKind_Up = 2,
  TVornMotionKind_Drag = 3,
  TVornMotionKind_Scroll = 4
};

typedef int32_t TVornKeyKind;
enum { TVornKeyKind_Down = 0, TVornKeyKind_Up = 1 };

typedef int32_t TVornDragAction;
enum {
  TVornDragAction_Over = 0,
  TVornDragAction_Drop = 1,
  TVornDragAction_Cancel = 2
};

typedef int32_t TVornDragOperation;
/* Ordinals, not flags: Link (3) has the bits of Move (1) and Copy (2), so values must be compared
   whole and not combined with |. */
enum {
  TVornDragOperation_None = 0,
  TVornDragOperation_Move = 1,
  TVornDragOperation_Copy = 2,
  TVornDragOperation_Link = 3
};

/* Pointer shapes of VornSetCursor: -1 none (blank), -2 arrow, -3 cross,
 * -4 text beam, -7 and -15 vertical double arrow, -9 and -14 horizontal
 * double arrow, -10 up arrow, -11 watch, -20 question arrow, -21 hand,
 * -22 four-way move; the other codes and any other value give the default
 * pointer. */
typedef int32_t TCursor;

typedef int32_t TPrintRange;
enum { prAllPages = 0, prSelection = 1, prPageNums = 2 };

typedef int32_t TVornPrinterOrientation;
enum {
  TVornPrinterOrientation_Portrait = 0,
  TVornPrinterOrientation_Landscape = 1
};

/* The page setup calls always report pmInches. */
typedef int32_t TPageMeasureUnits;
enum { pmDefault = 0, pmMillimeters = 1, pmInches = 2 };

/* ---- Callback types ----------------------------------------------------
 * All are called on the loop thread, synchronously; pointers they receive
 * are valid only during the call. */

/* VornRun's tick, about every 300 ms. */
typedef void (*TVornIdleProc)(void);
/* Runs once on the loop thread after VornWakeMainThread. */
typedef void (*TVornWakeMainThreadProc)(void);
/* One log text; an empty text is an empty string, never null. */
typedef void (*TVornLog)(const TVornChar *S);
/* A timer tick, with the Data and Proc given to VornCreateTimer. */
typedef void (*TVornTimerProc)(void *Data, void *Proc);

/* VornBitmapLoad: called with Bits null and Length 0, answer the image's
 * size in bytes; then called with a buffer of that size, fill all of it. */
typedef int32_t (*TVornReadFunc)(void *Param, void *Bits, uint32_t Length);
/* VornBitmapSave: takes the next Length bytes of the encoded image; the
 * answer is not read. */
typedef int32_t (*TVornWriteFunc)(void *Param, void *Bits, uint32_t Length);

/* Window callbacks, each with the creation record's Data. */

/* Paint the client area into Ctx (the library's, valid during the call);
 * Rects are the Count areas to repaint in logical units (not shifted by the
 * menu bar). After it returns, a texture handed over with VornFlushBuffer
 * is drawn over the result. */
typedef void (*TVornPaintCallback)(void *Data, TVornContext Ctx,
                                   const TRectF *Rects, int32_t Count);
/* The window moved or was resized: position in device pixels, size in
 * logical units. */
typedef void (*TVornBoundsChanged)(void *Data, TRectF NewBounds);
/* The window manager maximised, minimised or restored the window. */
typedef void (*TVornStateChanged)(void *Data, TVornWindowState State);
/* The user asked to close the window; it stays until the host destroys it. */
typedef void (*TVornClose)(void *Data);
/* Pointer input of the client area (none while the window is disabled, and
 * none over fully transparent pixels of a Transparency window). Move, Down
 * and Up give the pointer's screen position in X, Y (device pixels); Drag
 * is never sent (motion with a button held is a Move with its bit).
 * Scroll gives the wheel amount instead: Y +120 a notch away from the user,
 * -120 toward; horizontal notches are not reported. State holds the bits
 * Shift 1, Alt 2, Ctrl 4, left button 8, right button 16, double click 64:
 * Down and Up carry the button's own bit, and a double click gives a second
 * Down with 64 added after the second click's own Down. */
typedef void (*TVornMotion)(void *Data, TVornMotionKind Kind, float X,
                            float Y, int32_t State);
/* Key input of the focused window, for presses and releases alike. Keys
 * without text arrive as a virtual key with KeyChar 0: Backspace 8, Tab 9,
 * Enter 13, Escape 27, Page Up 33, Page Down 34, End 35, Home 36, arrows
 * 37-40, Insert 45, Delete 46, F1-F24 112-135. Every other key arrives as
 * its text, one call a UTF-16 unit, with Key 0 (with Ctrl held the
 * toolkit's text is a control character, Ctrl+A giving 1, or nothing). A
 * key with neither, such as a modifier alone, gives no call. State as in
 * TVornMotion. */
typedef void (*TVornKey)(void *Data, TVornKeyKind Kind, uint16_t Key,
                         TVornChar KeyChar, int32_t State);
/* The window became active (1) or stopped being active (0), once for each
 * change. Where the window manager publishes the focused window state
 * (_NET_WM_STATE_FOCUSED: mutter, kwin, xfwm4, metacity, icewm), that state
 * decides; where it does not (openbox, fluxbox), the window's keyboard
 * focus does, so moving to another window reports 0 for the window left and
 * 1 for the window entered. Which applies is taken at each change, as the
 * window manager can be replaced while the program runs. A shown window
 * that takes the focus is reported active; a window disabled by a modal
 * loop does not take the focus. */
typedef void (*TVornWindowActivate)(void *Data, TVornBool Active);
/* Drag and drop over the client area, X, Y in its pixels (not divided by
 * the resolution scale). Over: a drag moves over it; set *Operation (None
 * on entry) to anything but None to accept. Drop: the drop; Files is null
 * for a drag of the application (Internal 1), else the dropped files'
 * paths (from "file://" URIs, percent-decoded), a null-terminated list;
 * any *Operation but None accepts it. Cancel: the end of a drag this
 * window started with VornBeginDragDrop (Files null, Internal 1, X = Y =
 * 0), exactly once. */
typedef void (*TVornDrag)(void *Data, const TVornChar *const *Files,
                          TVornBool Internal, float X, float Y,
                          TVornDragAction Action,
                          TVornDragOperation *Operation);
/* VornShowModal's procedure: set *Result non-zero to end the loop. */
typedef void (*TVornModal)(void *Data, int32_t *Result);
/* Input-method composition (see VornImeEnterControl); Text may be null. */
typedef void (*TVornImeCommitProc)(void *Data, const TVornChar *Text);

/* A menu item was activated (click, mnemonic or shortcut). */
typedef void (*TVornMenuClick)(void *Data);
/* One printer of VornEnumPrinters; Title is its name. */
typedef void (*TVornPrintersEnum)(void *Data, TVornPrinter Printer,
                                  const TVornChar *Title);
/* Draw page Page (0-based) of a VornPrinterRun job on the context that
 * VornCreatePrinterContext gives for Context. */
typedef void (*TVornPrintProc)(int32_t Page, void *Data,
                               TVornPrintContext Context);
/* A web view's load started, finished or failed. */
typedef void (*TVornWebProc)(void *Data);

/* ---- Records ------------------------------------------------------------ */

/* A gradient stop: Color at Offset along the gradient. */
typedef struct TVornGradient {
  float Offset;      /* +0, 0 to 1 */
  TAlphaColor Color; /* +4 */
} TVornGradient;
typedef TVornGradient *PVornGradient;
typedef TVornGradient *PVornGradientArray;

/* A path entry. A cubic curve takes three consecutive entries: the two
 * control points and the end point (all written as CurveTo); the Point of
 * a Close is not read. */
typedef struct TVornPathPoint {
  TVornPathPointKind Kind; /* +0 */
  TPointF Point;           /* +4 */
} TVornPathPoint;
typedef TVornPathPoint *PVornPathPoint;
typedef TVornPathPoint *PVornPathPointArray;

/* A font. Family may be null. It is also read as a font description: style
 * words in it (such as "Bold Italic") count where Weight or Slant is
 * outside its enumeration, while the whole text stays the family name. */
typedef struct TVornFont {
  const TVornChar *Family; /* +0, may be null; also read as a description */
  float Size;              /* +8, pixels */
  TVornFontWeight Weight;  /* +12 */
  TVornFontSlant Slant;    /* +16 */
  TVornBool Underline;     /* +20 */
  TVornBool Strikeout;     /* +21 */
} TVornFont;

/* How VornCreateWindow makes a window; copied by the call. Every callback
 * slot must be filled: they are called without a null test, each with
 * Data. BorderStyle: Sizeable and SizeToolWin windows can be resized, the
 * others keep their size; None has no frame. Transparency gives the window
 * an alpha channel (where the screen offers one) and no frame. Popup makes
 * a popup window (not for the main window); TopMost keeps it above others
 * once shown. */
typedef struct TVornCreateStruct {
  TVornBool Reserved;           /* +0, not read */
  float Left;                   /* +4, device pixels */
  float Top;                    /* +8, device pixels */
  float Width;                  /* +12, logical */
  float Height;                 /* +16, logical */
  TVornBorderStyle BorderStyle; /* +20 */
  TVornBool Transparency;       /* +24 */
  TVornBool Popup;              /* +25 */
  TVornBool TopMost;            /* +26 */
  const TVornChar *Title;       /* +32, null is empty */
  void *Data;                   /* +40, first argument of every callback */
  /* Eight pointers run from here in steps of 8, so Drag, the last, is at 48 + 7 * 8 = 104 and the
     record ends at 112. */
  TVornPaintCallback PaintCallback;   /* +48 */
  TVornBoundsChanged BoundsChanged;   /* +56 */
  TVornStateChanged StateChanged;     /* +64 */
  TVornClose Close;                   /* +72 */
  TVornMotion Motion;                 /* +80 */
  TVornKey Key;                       /* +88 */
  TVornWindowActivate WindowActivate; /* +96 */
  TVornDrag Drag;                     /* +104 */
} TVornCreateStruct;

/* One monitor (VornGetDisplayInfo); rectangles in screen pixels. */
typedef struct TVornDisplayInfo {
  TVornBool Primary; /* +0 */
  TRect Bounds;      /* +4, the whole monitor */
  TRect WorkArea;    /* +20, without panels and docks */
} TVornDisplayInfo;

/* A menu item (VornCreateMenuItem, VornUpdateMenuItem). ShortCut: the low
 * byte a virtual key (letters and digits by their upper-case character,
 * the other keys as in TVornKey), 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt;
 * 0 for none. */
typedef struct TVornMenuItem {
  const TVornChar *Text;  /* +0, "-" makes a separator, '&' marks mnemonic */
  int32_t ShortCut;       /* +8 */
  void *Data;             /* +16, OnClick's argument; keys the shortcut */
  TVornBool Visible;      /* +24 */
  TVornBool Checked;      /* +25 */
  TVornBool Reserved;     /* +26 */
  TVornMenuClick OnClick; /* +32 */
} TVornMenuItem;

/* The printable page of the kept page setup (VornGetPageSettings). */
typedef struct TVornPageSettings {
  float Width;                         /* +0, inches */
  float Height;                        /* +4, inches */
  TVornPrinterOrientation Orientation; /* +8 */
} TVornPageSettings;

/* A web view's load callbacks; all three must be filled. */
typedef struct TVornWebViewCallbacks {
  TVornWebProc OnLoadError;    /* +0 */
  TVornWebProc OnLoadStarted;  /* +8 */
  TVornWebProc OnLoadFinished; /* +16 */
} TVornWebViewCallbacks;

/* ---- Layout checks ------------------------------------------------------ */

#ifdef __cplusplus
#define VORN_STATIC_ASSERT(c, m) static_assert(c, m)
#else
#define VORN_STATIC_ASSERT(c, m) _Static_assert(c, m)
#endif

/* These checks run in a host's build as well as the library's, so a packing option or a 32-bit
   target stops compilation instead of letting the two sides disagree on offsets. With 4-byte
   pointers, Font.Size would be at 4, not 8. */
VORN_STATIC_ASSERT(sizeof(TVornBool) == 1, "Boolean is one byte");
VORN_STATIC_ASSERT(sizeof(TVornChar) == 2, "UTF-16 unit is two bytes");
VORN_STATIC_ASSERT(sizeof(TPointF) == 8, "TPointF");
VORN_STATIC_ASSERT(sizeof(TRectF) == 16, "TRectF");
VORN_STATIC_ASSERT(sizeof(TRect) == 16, "TRect");
VORN_STATIC_ASSERT(sizeof(TVornGradient) == 8, "TVornGradient");
VORN_STATIC_ASSERT(offsetof(TVornGradient, Color) == 4, "Gradient.Color");
VORN_STATIC_ASSERT(sizeof(TVornPathPoint) == 12, "TVornPathPoint");
VORN_STATIC_ASSERT(offsetof(TVornPathPoint, Point) == 4, "PathPoint.Point");
VORN_STATIC_ASSERT(sizeof(TVornFont) == 24, "TVornFont");
VORN_STATIC_ASSERT(offsetof(TVornFont, Size) == 8, "Font.Size");
VORN_STATIC_ASSERT(offsetof(TVornFont, Weight) == 12, "Font.Weight");
VORN_STATIC_ASSERT(offsetof(TVornFont, Slant) == 16, "Font.Slant");
VORN_STATIC_ASSERT(offsetof(TVornFont, Underline) == 20, "Font.Underline");
VORN_STATIC_ASSERT(offsetof(TVornFont, Strikeout) == 21, "Font.Strikeout");
/* BoundsChanged and StateChanged are not listed; they are held only by the 24 bytes between
   PaintCallback and Close. Exchanging two such fields leaves the checks true, so their order must
   be kept by hand. */
VORN_STATIC_ASSERT(sizeof(TVornCreateStruct) == 112, "TVornCreateStruct");
VORN_STATIC_ASSERT(offsetof(TVornCreateStruct, Left) == 4, "CS.Left");
VORN_STATIC_ASSERT(offsetof(TVornCreateStruct, BorderStyle) == 20, "CS.Border");
VORN_STATIC_ASSERT(offsetof(TVornCreateStruct, Transparency) == 24, "CS.Transp");
VORN_STATIC_ASSERT(offsetof(TVornCreateStruct, Popup) == 25, "CS.Popup");
VORN_STATIC_ASSERT(offsetof(TVornCreateStruct, TopMost) == 26, "CS.TopMost");
VORN_STATIC_ASSERT(offsetof(TVornCreateStruct, Title) == 32, "CS.Title");
VORN_STATIC_ASSERT(offsetof(TVornCreateStruct, Data) == 40, "CS.Data");
VORN_STATIC_ASSERT(offsetof(TVornCreateStruct, PaintCallback) == 48, "CS.Paint");
VORN_STATIC_ASSERT(offsetof(TVornCreateStruct, Close) == 72, "CS.Close");
VORN_STATIC_ASSERT(offsetof(TVornCreateStruct, Drag) == 104, "CS.Drag");
VORN_STATIC_ASSERT(sizeof(TVornDisplayInfo) == 36, "TVornDisplayInfo");
VORN_STATIC_ASSERT(offsetof(TVornDisplayInfo, Bounds) == 4, "DI.Bounds");
VORN_STATIC_ASSERT(offsetof(TVornDisplayInfo, WorkArea) == 20, "DI.WorkArea");
VORN_STATIC_ASSERT(sizeof(TVornMenuItem) == 40, "TVornMenuItem");
VORN_STATIC_ASSERT(offsetof(TVornMenuItem, ShortCut) == 8, "MI.ShortCut");
VORN_STATIC_ASSERT(offsetof(TVornMenuItem, Data) == 16, "MI.Data");
VORN_STATIC_ASSERT(offsetof(TVornMenuItem, Visible) == 24, "MI.Visible");
VORN_STATIC_ASSERT(offsetof(TVornMenuItem, Checked) == 25, "MI.Checked");
VORN_STATIC_ASSERT(offsetof(TVornMenuItem, OnClick) == 32, "MI.OnClick");
VORN_STATIC_ASSERT(sizeof(TVornPageSettings) == 12, "TVornPageSettings");
VORN_STATIC_ASSERT(sizeof(TVornWebViewCallbacks) == 24, "TVornWebViewCallbacks");

/* ---- Exported functions ------------------------------------------------- */

#define VORN_EXPORT(ret, name, params) VORN_API ret name params;
#include "vorn-exports.def"
#undef VORN_EXPORT

#ifdef __cplusplus
}
#endif

#endif /* VORN_H */
