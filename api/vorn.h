/*
 * libvorn: the Linux back end of the Vorn user-interface framework.
 *
 * The public C interface: every record, enumeration, handle and callback type
 * that crosses the library boundary, and the prototypes of the exported
 * functions. Usable from C (C11) and C++. Records use natural alignment on
 * x86-64 Linux; Booleans are one byte holding 0 or 1; strings are
 * NUL-terminated UTF-16.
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

typedef int32_t TCursor; /* -22 .. -1 named shapes; anything else default */

typedef int32_t TPrintRange;
enum { prAllPages = 0, prSelection = 1, prPageNums = 2 };

typedef int32_t TVornPrinterOrientation;
enum {
  TVornPrinterOrientation_Portrait = 0,
  TVornPrinterOrientation_Landscape = 1
};

typedef int32_t TPageMeasureUnits;
enum { pmDefault = 0, pmMillimeters = 1, pmInches = 2 };

/* ---- Callback types ---------------------------------------------------- */

typedef void (*TVornIdleProc)(void);
typedef void (*TVornWakeMainThreadProc)(void);
typedef void (*TVornLog)(const TVornChar *S);
typedef void (*TVornTimerProc)(void *Data, void *Proc);

/* The image benchmark's reader shows both uses: with null Bits it returns the total size,
   otherwise it copies Length bytes to Bits and returns that count. */
typedef int32_t (*TVornReadFunc)(void *Param, void *Bits, uint32_t Length);
typedef int32_t (*TVornWriteFunc)(void *Param, void *Bits, uint32_t Length);

typedef void (*TVornPaintCallback)(void *Data, TVornContext Ctx,
                                   const TRectF *Rects, int32_t Count);
typedef void (*TVornBoundsChanged)(void *Data, TRectF NewBounds);
typedef void (*TVornStateChanged)(void *Data, TVornWindowState State);
typedef void (*TVornClose)(void *Data);
typedef void (*TVornMotion)(void *Data, TVornMotionKind Kind, float X,
                            float Y, int32_t State);
/* KeyChar holds one UTF-16 unit, so a single call cannot carry a character past U+FFFF;
   TVornImeCommitProc takes a whole string. */
typedef void (*TVornKey)(void *Data, TVornKeyKind Kind, uint16_t Key,
                         TVornChar KeyChar, int32_t State);
typedef void (*TVornWindowActivate)(void *Data, TVornBool Active);
/* Operation is passed by address so that the callback, which returns nothing, can write through
   it. Files comes without a count. */
typedef void (*TVornDrag)(void *Data, const TVornChar *const *Files,
                          TVornBool Internal, float X, float Y,
                          TVornDragAction Action,
                          TVornDragOperation *Operation);
typedef void (*TVornModal)(void *Data, int32_t *Result);
typedef void (*TVornImeCommitProc)(void *Data, const TVornChar *Text);

typedef void (*TVornMenuClick)(void *Data);
typedef void (*TVornPrintersEnum)(void *Data, TVornPrinter Printer,
                                  const TVornChar *Title);
/* Data is the second argument here, but the first in the other callbacks that have it. */
typedef void (*TVornPrintProc)(int32_t Page, void *Data,
                               TVornPrintContext Context);
typedef void (*TVornWebProc)(void *Data);

/* ---- Records ------------------------------------------------------------ */

typedef struct TVornGradient {
  float Offset;      /* +0, 0 to 1 */
  TAlphaColor Color; /* +4 */
} TVornGradient;
typedef TVornGradient *PVornGradient;
typedef TVornGradient *PVornGradientArray;

/* Four bytes plus eight leave no padding, so path arrays have a stride of 12 bytes: six points
   take 72. */
typedef struct TVornPathPoint {
  TVornPathPointKind Kind; /* +0 */
  TPointF Point;           /* +4 */
} TVornPathPoint;
typedef TVornPathPoint *PVornPathPoint;
typedef TVornPathPoint *PVornPathPointArray;

/* The fields end at byte 22; the pointer's 8-byte alignment rounds the size up to 24. */
typedef struct TVornFont {
  const TVornChar *Family; /* +0, may be null; also read as a description */
  float Size;              /* +8, pixels */
  TVornFontWeight Weight;  /* +12 */
  TVornFontSlant Slant;    /* +16 */
  TVornBool Underline;     /* +20 */
  TVornBool Strikeout;     /* +21 */
} TVornFont;

/* Three padding bytes follow Reserved, because a float starts on a multiple of four, and five
   follow TopMost to bring Title to 32. Moving a field breaks hosts already compiled against this
   layout. */
typedef struct TVornCreateStruct {
  TVornBool Reserved;           /* +0 */
  /* Position and size use different units: at a scale of 2, Left 100 is 100 device pixels but
     Width 100 covers 200. */
  float Left;                   /* +4, device pixels */
  float Top;                    /* +8, device pixels */
  float Width;                  /* +12, logical */
  float Height;                 /* +16, logical */
  TVornBorderStyle BorderStyle; /* +20 */
  TVornBool Transparency;       /* +24 */
  TVornBool Popup;              /* +25 */
  TVornBool TopMost;            /* +26 */
  const TVornChar *Title;       /* +32 */
  void *Data;                   /* +40 */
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

typedef struct TVornDisplayInfo {
  TVornBool Primary; /* +0 */
  TRect Bounds;      /* +4 */
  TRect WorkArea;    /* +20 */
} TVornDisplayInfo;

/* Four padding bytes follow ShortCut and five follow Reserved, because pointers start on multiples
   of eight. */
typedef struct TVornMenuItem {
  const TVornChar *Text;  /* +0, "-" makes a separator, '&' marks mnemonic */
  int32_t ShortCut;       /* +8 */
  void *Data;             /* +16 */
  TVornBool Visible;      /* +24 */
  TVornBool Checked;      /* +25 */
  TVornBool Reserved;     /* +26 */
  TVornMenuClick OnClick; /* +32 */
} TVornMenuItem;

/* A millimetre size has to be divided by 25.4 first: A4, 210 by 297, becomes 8.27 by 11.69. */
typedef struct TVornPageSettings {
  float Width;                         /* +0, inches */
  float Height;                        /* +4, inches */
  TVornPrinterOrientation Orientation; /* +8 */
} TVornPageSettings;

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
